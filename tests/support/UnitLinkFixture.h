// The console link of the snake units and personal mixers over a recording
// console output: what goes out is kept as frames, frames can be handed to
// the routers, and what the routers post to the main frame is kept.  The
// personal-mixer stand-ins are emptied before and after.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "link/online/LibraryRouting.h"
#include "link/online/OnlineManager.h"
#include "link/online/UnitRouting.h"
#include "link/sysex/LibMsgParser.h"
#include "link/sysex/MidiDevInfo.h"
#include "link/sysex/MidiLinkStores.h"
#include "console/params/id/PrmNames.h"
#include "console/data/pmm/QuilloManagers.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/VeskSplitDevInfo.h"
#include "support/PersonalMixers.h"
#include "support/FakePrmStore.h"
#include "support/RecordingHandler.h"

namespace test {

// One data set as it went out: device id, address word, body.
struct SentFrame {
    int device;
    uint32_t address;
    std::vector<uint8_t> body;
};

struct PostedParser {
    uint32_t message;
    uintptr_t wParam;
    std::unique_ptr<CLibMsgParserGen> parser;
};

inline std::vector<PostedParser>& PostedParsers()
{
    static std::vector<PostedParser> posted;
    return posted;
}

inline bool KeepPosted(uint32_t message, uintptr_t wParam, intptr_t parser)
{
    PostedParsers().push_back({message, wParam, std::unique_ptr<CLibMsgParserGen>(reinterpret_cast<CLibMsgParserGen*>(parser))});
    return true;
}

class UnitLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetConsoleDeviceId(kDefaultConsoleDeviceId);
        system.values[SysPrmId(kSysPrmMidiDeviceId)] = 0x10;
        system.values[SysPrmId(kSysPrmLibFrameBytes)] = 127;
        linkStores.emplace(SMidiLinkStores{nullptr, &system, nullptr, nullptr});
        manager.SetConsoleOutput(&out, true);
        hooks.Install(gOnlineManager, &manager);
        hooks.Install(gMainFramePoster, &KeepPosted);
        Empty();
    }
    void TearDown() override
    {
        DeleteVeskUnitListParser();
        DeletePimboParser();
        hooks.Release();
        PostedParsers().clear();
        linkStores.reset();
        Empty();
    }
    void Empty()
    {
        mixers.Renew();
        GetQuilloMemoryManager().Reset();
    }

    // Every message sent, with F0 and F7, in hex.
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> all;
        for (const auto& m : out.sysex) all.push_back("F0 " + Hex(m) + " F7");
        return all;
    }
    // The data sets sent, split up (41 dd 00 00 mm 12 a1 a2 a3 a4 body checksum).
    std::vector<SentFrame> SentFrames() const
    {
        std::vector<SentFrame> frames;
        for (const auto& m : out.sysex) {
            if (m.size() < 11 || m[5] != 0x12) continue;
            frames.push_back({m[1], uint32_t(m[6]) << 24 | uint32_t(m[7]) << 16 | uint32_t(m[8]) << 8 | m[9],
                              std::vector<uint8_t>(m.begin() + 10, m.end() - 1)});
        }
        return frames;
    }

    PersonalMixers mixers;
    RecordingHandler out;
    FakePrmStore system;
    std::optional<ScopedMidiLinkStores> linkStores;  // `system`, from SetUp to TearDown
    COnlineManager manager;
    HookList hooks;  // manager and KeepPosted, from SetUp to TearDown
};

}  // namespace test
