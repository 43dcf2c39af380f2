/*
 * Sends console messages through the free functions, gMidiTxHub and CConsoleOutput and compares
 * the resulting SysEx frames byte by byte. They reach the manager that gOnlineManager points to,
 * which passes them to the handler given to SetConsoleOutput, here a recorder. The data comes from
 * two fake parameter stores and a fake effect library put in place by the fixture. The recorder
 * keeps messages without F0 and F7. The console device id is global, so SetUp and TearDown both
 * put back its default.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "console/data/library/LibManager.h"
#include "link/online/ConsoleOutput.h"
#include "link/online/MidiTxHub.h"
#include "link/online/OnlineManager.h"
#include "link/online/VariDataSysExOstra.h"
#include "link/sysex/MidiLinkStores.h"
#include "console/params/id/PrmNames.h"
#include "console/params/target/TargetCh.h"
#include "support/RecordingLibrary.h"
#include "support/FakePrmStore.h"
#include "support/RecordingHandler.h"
#include "support/SyncDialogsClosed.h"

namespace {

// The bridge over a recording console output; no identity reply yet.
class ConsoleOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetConsoleDeviceId(kDefaultConsoleDeviceId);
        system.values[SysPrmId(kSysPrmMidiDeviceId)] = 0x10;
        system.values[SysPrmId(kSysPrmLibFrameBytes)] = 127;
        manager.SetConsoleOutput(&out, true);
        managerHook.emplace(gOnlineManager, &manager);
    }
    void TearDown() override
    {
        managerHook.reset();
        SetConsoleDeviceId(kDefaultConsoleDeviceId);
    }

    // Every message sent, with F0 and F7, in hex.
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> all;
        for (const auto& m : out.sysex) all.push_back("F0 " + test::Hex(m) + " F7");
        return all;
    }
    std::string Last() const { return out.sysex.empty() ? "" : "F0 " + test::Hex(out.sysex.back()) + " F7"; }

    test::RecordingHandler out;
    test::FakePrmStore scene, system;
    test::RecordingLibrary effects;
    // Points at scene and system, so it is declared after them and destroyed before them.
    ScopedMidiLinkStores linkStores{SMidiLinkStores{&scene, &system, nullptr, nullptr}};
    CLibManagerServer::ScopedManager effectSlot{kLibKindFx, &effects};
    COnlineManager manager;
    test::SyncDialogsClosed syncDialogs;
    std::optional<HookInstaller<COnlineManager*>> managerHook;  // manager, from SetUp to TearDown
};

TEST_F(ConsoleOutputTest, RecordsBeforeAnyIdentityReply)
{
    // 300 is sent as 2 * 128 + 44, so 02 2C. The checksum brings address and data to a multiple of
    // 128: 22 + 08 + 02 + 2C is 58 hex, and 80 - 58 gives 28.
    SendCurrentSceneNumber(300);
    EXPECT_EQ(Last(), "F0 41 10 00 00 24 12 22 00 00 08 02 2C 28 F7");
    gMidiTxHub.SendLibReply(6, 3, 1);
    EXPECT_EQ(Last(), "F0 41 10 00 00 24 12 21 06 00 00 00 03 01 55 F7");
    // A request has command 11 instead of 12 and carries the size, 300 again, as four 7-bit bytes.
    SendConsoleRQ1(0x20060000, 300);
    EXPECT_EQ(Last(), "F0 41 10 00 00 24 11 20 06 00 00 00 00 02 2C 2C F7");
    SendConsoleDT1Byte(0x10000005, 0x85);
    EXPECT_EQ(Last(), "F0 41 10 00 00 24 12 10 00 00 05 05 66 F7") << "data bytes are 7-bit";
    const uint8_t payload[] = {0x7E, 0x7F, 0x06, 0x01};
    // Raw bytes get F0 and F7 but no header, address or checksum.
    SendRawSysEx(payload, sizeof payload);
    EXPECT_EQ(Last(), "F0 7E 7F 06 01 F7");
}

TEST_F(ConsoleOutputTest, ParametersGoToTheirAddresses)
{
    // A nibble setting goes whole: high nibble, then low, from the first address.
    scene.values[ScenePrmId::Make(kPrmBlockInBrd, 2, 0, kInBrdPrmKind)] = 2;
    SendConsoleParam(ScenePrmId::Make(kPrmBlockInBrd, 2, 0, 7), 0xA5);
    EXPECT_EQ(Last(), "F0 41 10 00 00 24 12 00 02 00 03 0A 05 6C F7");
    // Negative values in their 7-bit bytes, most significant first.
    out.sysex.clear();
    SendConsoleParam(ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmFader), -1);
    ASSERT_EQ(out.sysex.size(), 1u);
    const std::vector<uint8_t>& m = out.sysex[0];
    ASSERT_GE(m.size(), 12u);
    // The last byte of the record is the checksum, so the two before it are the value.
    EXPECT_EQ(test::Hex(&m[m.size() - 3], 2), "7F 7F");
}

TEST_F(ConsoleOutputTest, IdentifierWithoutAddressSendsNothing)
{
    SendConsoleParam(0x17000031, 1);
    SendConsoleParam(kNoPrmId, 1);
    SendQuilloParam(0x40580003, 1);  // personal-mixer block 8 has no address
    EXPECT_TRUE(out.sysex.empty());
}

TEST_F(ConsoleOutputTest, DeviceIdFollowsTheIdentityReply)
{
    // Changes the third byte of the frames. The library frame keeps checksum 55, because the sum
    // covers address and data and leaves out the header.
    SetConsoleDeviceId(0x12);
    SendConsoleDT1Byte(0x10000005, 1);
    EXPECT_EQ(Last(), "F0 41 12 00 00 24 12 10 00 00 05 01 6A F7");
    // Library frames too, whatever system parameter 28 holds.
    gMidiTxHub.SendLibReply(6, 3, 1);
    EXPECT_EQ(Last(), "F0 41 12 00 00 24 12 21 06 00 00 00 03 01 55 F7");
    // These frames take their device byte from the unit argument, not from the id set above.
    SendQuilloDT1Byte(5, 0x00100000, 3);
    EXPECT_EQ(Last(), "F0 41 05 00 00 38 12 00 10 00 00 03 6D F7");
    SendQuilloRQ1(-4, 0x00100000, 2);
    EXPECT_EQ(Last(), "F0 41 00 00 00 38 11 00 10 00 00 00 00 00 02 6E F7") << "a negative unit gives 0";
}

TEST_F(ConsoleOutputTest, WaitingSendOnlyOnAnOpenDevice)
{
    struct Kinds : test::RecordingHandler {
        std::vector<bool> waited;
        int HandleSysEx(const LMidiPacketSysEx& p) override
        {
            // The dynamic type of the packet tells a waiting send from a plain one, so it is noted
            // before the base class records the bytes.
            waited.push_back(dynamic_cast<const CMidiPacketSysExWithReply*>(&p) != nullptr);
            return RecordingHandler::HandleSysEx(p);
        }
    } kinds;
    const uint8_t data[] = {1, 2};
    manager.SetConsoleOutput(&kinds, true);
    SendConsoleDT1(0x10000000, data, 2, true);
    SendConsoleDT1(0x10000000, data, 2, false);
    manager.SetConsoleOutput(&kinds, false);
    SendConsoleDT1(0x10000000, data, 2, true);
    // A reply is waited for when the caller asks for it and the output was set with true; with
    // false the message still goes, as a plain packet.
    EXPECT_EQ(kinds.waited, (std::vector<bool>{true, false, false}));
}

TEST_F(ConsoleOutputTest, WithoutOnlineManagerNothingIsSent)
{
    // Lies over the fixture's hook and ends with the test body, so TearDown finds manager
    // installed again.
    HookInstaller noManager(gOnlineManager, nullptr);
    SendCurrentSceneNumber(1);
    gMidiTxHub.SendLibReply(0, 0, 1);
    EXPECT_TRUE(out.sysex.empty());
}

TEST_F(ConsoleOutputTest, LibraryEntryFramesGoOutWithoutTheirFraming)
{
    effects.entries[5] = std::vector<uint8_t>(20, 0x11);
    EXPECT_EQ(gMidiTxHub.SendLibEntry(kLibKindFx, 5), -1);
    ASSERT_EQ(out.sysex.size(), 1u);
    EXPECT_EQ(test::Hex(&out.sysex[0][0], 10), "41 10 00 00 24 12 20 02 00 00");
    EXPECT_NE(out.sysex[0].back(), 0xF7);
}

TEST_F(ConsoleOutputTest, LibraryControlGoesAsOneMessage)
{
    // -1 goes out as 7F 7F. A target, as in the second call, appends four bytes after the
    // position, before the checksum.
    EXPECT_TRUE(gMidiTxHub.SendLibCtrl(kLibKindCurrentScene, 1, -1));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"F0 41 10 00 00 24 12 28 40 01 00 7F 7F 19 F7"}));
    const CTargetCh mainC(kTargetChMainC, 0);
    EXPECT_TRUE(gMidiTxHub.SendLibCtrl(kLibKindCh, 1, 3, &mainC));
    EXPECT_EQ(Last(), "F0 41 10 00 00 24 12 28 06 01 00 00 03 05 02 02 10 35 F7");
    EXPECT_FALSE(gMidiTxHub.SendLibCtrl(200, 1, 0));
    EXPECT_EQ(out.sysex.size(), 2u);
}

TEST_F(ConsoleOutputTest, CurrentDataUnlessFromTheConsole)
{
    gMidiTxHub.SendCurrentFxEntry(3, 1);
    gMidiTxHub.SendCurrentGeqEntry(3, 1);
    gMidiTxHub.SendCurrentScene(1);
    EXPECT_TRUE(out.sysex.empty()) << "mode 1 sends nothing";
    gMidiTxHub.SendCurrentFxEntry(3, 0);
    ASSERT_EQ(out.sysex.size(), 1u);
    EXPECT_EQ(test::Hex(&out.sysex[0][6], 4), "20 42 00 00");
    // The transmitter's announcements take the same road.
    CConsoleOutput transmitter;
    transmitter.AnnounceFxUnit(1, -1);
    ASSERT_EQ(out.sysex.size(), 2u);
    // 6 header bytes, 4 address bytes, 16 and 1 make index 27.
    EXPECT_EQ(out.sysex[1][27], 1) << "the unit's data (first byte after the 16-byte block and the packing byte)";
    transmitter.AnnounceFxUnit(1, 1);
    EXPECT_EQ(out.sysex.size(), 2u);
}

TEST_F(ConsoleOutputTest, LibraryEditsOnlyForMirroredKinds)
{
    struct Case {
        OnlineState state;
        bool scenes, libraries;
        int kind;
        bool mirrored;
    };
    // Offline and while synchronising, the kinds tried are mirrored with nothing chosen. Online,
    // kind 0 follows the scenes choice, kinds 2 and 24 follow the libraries choice, and kinds 64,
    // 66 and 68 are mirrored although libraries are not chosen.
    const Case cases[] = {
        {OnlineState::Offline, false, false, 2, true},     {OnlineState::Synchronising, false, false, 0, true},
        {OnlineState::Online, true, false, 2, false},      {OnlineState::Online, true, false, 66, true},
        {OnlineState::Online, false, false, 64, true},     {OnlineState::Online, false, false, 68, true},
        {OnlineState::Online, false, true, 0, false},      {OnlineState::Online, true, false, 0, true},
        {OnlineState::Online, false, true, 24, true},
    };
    for (const Case& c : cases) {
        manager.SetState(c.state);
        manager.SetScenesChosen(c.scenes);
        manager.SetLibrariesChosen(c.libraries);
        EXPECT_EQ(IsLibKindMirrored(c.kind), c.mirrored) << "kind " << c.kind << " state " << int(c.state);
    }

    // Online without libraries chosen: an edit of the effect library stays
    // here, one of the current effect data goes out.
    manager.SetState(OnlineState::Online);
    manager.SetScenesChosen(true);
    manager.SetLibrariesChosen(false);
    out.sysex.clear();  // what the state changes sent
    gMidiTxHub.SendLibEdit(kLibKindFx, 1, 1);
    EXPECT_TRUE(out.sysex.empty());
    gMidiTxHub.SendLibEdit(kLibKindCurrentFx, 1, 1);
    ASSERT_EQ(out.sysex.size(), 1u);
    // 23 is the edit bank where whole entries use 20, and 42 hex is kind 66, the current effect
    // data.
    EXPECT_EQ(test::Hex(&out.sysex[0][6], 4), "23 42 00 00");
}

}  // namespace
