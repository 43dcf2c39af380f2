// Parameter data sets through the whole MIDI layer and a simulated console on
// the in-process backend, both ways.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "link/midi/LMidiBackendLocal.h"
#include "link/midi/LMidiClient.h"
#include "link/midi/LMidiPort.h"
#include "link/midi/LVariDataSysEx.h"
#include "support/FakePrmStore.h"
#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiExFrame.h"

namespace {

using Applied = std::vector<std::pair<PrmId, int>>;

// Takes the console's data sets apart as the receivers do.
class DataSetHandler : public LMidiHandler {
public:
    // The store is not owned; it is handed to the walk, which consults it to resolve addresses,
    // while the received values are collected in `applied`.
    explicit DataSetHandler(CPrmRW* store) : mStore(store) {}
    Applied applied;
    int HandleSysEx(const LMidiPacketSysEx& p) override
    {
        SMidiExFrameView frame;
        // Anything but a well-formed frame of the console's model is left out and answered with 0.
        if (!MidiExParseFrame(p.GetData(), p.GetLength(), frame) || frame.model != kMidiExModelConsole) return 0;
        MidiExWalkDataSet(
            frame.address, frame.body, frame.bodyLength, [&](PrmId id, int v) { applied.emplace_back(id, v); },
            mStore);
        return 1;
    }

private:
    CPrmRW* mStore;
};

TEST(LinkLoopback, ParameterDataSetsBothWays)
{
    LMidiBackendLocal backend;
    os::SetMidiBackend(&backend);
    {
        // The inner block ends the ports and the client before the backend is taken away below.
        test::FakePrmStore store;
        LMidiClient client;
        LMidiVirtualDevice* console = backend.CreateVirtualDevice("Dalvo Console", 0x5150);
        backend.Plug(console);
        LMidiInDevices ins;
        LMidiOutDevices outs;
        // The lists are read after Plug, so that the lookups by unique id below can find the
        // console.
        ins.Update();
        outs.Update();

        // The console side: its own parser over what the program sends.
        LMidiParser consoleIn(512);
        DataSetHandler atConsole(&store);
        consoleIn.SetHandler(&atConsole, -1);
        console->SetReceiver([&](const uint8_t* b, size_t n) { consoleIn.ParseBytes(0, b, n); });

        LMidiPortOutput out("Console Out");
        ASSERT_TRUE(out.Open(outs.FindByUniqueId(console->GetDestinationUniqueId())));
        // The level -100 travels as the 14-bit value 7F 1C. Minus infinity, -32768, does not fit
        // 14 bits: it goes out as -8192 (40 00) and has to come back as -32768.
        const std::pair<PrmId, int> sent[] = {{0x04000008, -100}, {0x04050008, -32768}, {0x1700010D, 1}};
        for (const auto& [id, value] : sent) {
            LVariDataSysEx payload;
            ASSERT_TRUE(MidiExBuildParamDT1(id, value, 0x10, payload, &store));
            out.HandleSysEx(LMidiPacketSysEx(payload));
        }
        EXPECT_EQ(atConsole.applied, (Applied{{0x04000008, -100}, {0x04050008, -32768}, {0x1700010D, 1}}));

        // The console answers with one data set of several values: system 0 to 4.
        LMidiPortInput in("Console In");
        DataSetHandler atProgram(&store);
        in.SetHandler(&atProgram, LMidiParser::kSystemSlot);
        ASSERT_TRUE(in.Open(ins.FindByUniqueId(0x5150)));
        LVariDataSysEx reply;
        reply.AppendByte(0xF0);
        for (uint8_t b : {0x41, 0x10, 0x00, 0x00, 0x24, 0x12}) reply.AppendByte(b);
        // The mark stands before the address and Close follows the last value, so the checksum
        // covers both but not the header: 0x10 + 15 = 31 gives 128 - 31 = 97.
        reply.SetChecksumMark();
        reply.AppendPacked32(0x10000000);
        for (uint8_t v : {1, 2, 3, 4, 5}) reply.AppendByte(v);
        reply.Close();
        reply.AppendByte(0xF7);
        // Delivered in two packets, as a driver may.
        ASSERT_TRUE(console->Emit(reply.GetData(), 9));
        // The cut after 9 of 18 bytes falls inside the address (7 header bytes, then 2 of 4), so
        // the parser has to keep the unfinished message until the rest arrives.
        ASSERT_TRUE(console->Emit(reply.GetData() + 9, reply.GetLength() - 9));
        EXPECT_EQ(atProgram.applied,
                  (Applied{{0x17000000, 1}, {0x17000001, 2}, {0x17000002, 3}, {0x17000003, 4}, {0x17000004, 5}}));
    }
    // The backend is a local object, so the global pointer to it is withdrawn before it goes out
    // of scope.
    os::SetMidiBackend(nullptr);
}

}  // namespace
