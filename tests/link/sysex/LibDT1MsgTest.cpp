/*
 * Steps library data (DT1) messages to their end and checks the addresses, blocks and packed data
 * of the frames. The generators read from recording libraries registered with CLibManagerServer;
 * Step builds the next frame and returns its body length, until a value of zero or less ends the
 * series. The first body opens with a 16-byte block holding the number, the status or operation,
 * the protect flag and the packed length; the packed data follow and run on into later frames. The
 * last test covers the device information objects that supply ids, addresses and frame sizes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "console/data/library/LibManager.h"
#include "support/RecordingHandler.h"
#include "support/RecordingLibrary.h"
#include "support/FakePrmStore.h"
#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/MidiDevInfo.h"
#include "link/sysex/MidiLinkStores.h"
#include "console/params/id/PrmNames.h"

namespace {

using Bytes = std::vector<uint8_t>;

using test::RecordingLibrary;

struct DT1Frame {
    std::string address;
    Bytes body;
};

// Steps a generator to its end; checks every frame's framing and checksum.
std::vector<DT1Frame> StepAll(CLibDT1MsgBase& msg, int* last = nullptr)
{
    std::vector<DT1Frame> frames;
    int n;
    while ((n = msg.Step()) > 0) {
        const Bytes& f = msg.GetFrame();
        // Seven bytes up to the command 12, four of address, the checksum and F7 make 13 with an
        // empty body. EXPECT is used because a fatal ASSERT needs a function returning void.
        EXPECT_GE(f.size(), 13u);
        EXPECT_EQ(test::Hex(Bytes(f.begin(), f.begin() + 7)), "F0 41 10 00 00 24 12");
        EXPECT_EQ(f.back(), 0xF7);
        unsigned sum = 0;
        // Runs from the first address byte through the checksum and leaves out F7; a correct
        // checksum makes this sum a multiple of 128.
        for (size_t i = 7; i + 1 < f.size(); ++i) sum += f[i];
        EXPECT_EQ(sum % 128, 0u) << "checksum";
        frames.push_back({test::Hex(&f[7], 4), Bytes(f.begin() + 11, f.end() - 2)});
        EXPECT_EQ(static_cast<size_t>(n), frames.back().body.size());
    }
    // The value that ended the loop tells a finished series (kLibDT1End) from a refused one
    // (kLibDT1TooLong).
    if (last) *last = n;
    return frames;
}

class LibSend : public ::testing::Test {
protected:
    void SetUp() override
    {
        system.values[SysPrmId(kSysPrmMidiDeviceId)] = 0x10;
        system.values[SysPrmId(kSysPrmLibFrameBytes)] = 127;
    }

    test::FakePrmStore system;
    RecordingLibrary channels;
    RecordingLibrary effects;
    ScopedMidiLinkStores linkStores{SMidiLinkStores{nullptr, &system, nullptr, nullptr}};
    // Declared after the libraries they point to, so the slots are destroyed before them.
    CLibManagerServer::ScopedManager channelSlot{kLibKindCh, &channels}, effectSlot{kLibKindFx, &effects};
    const CMidiDevInfo& info = GetOstraMidiDevInfoVari();
};

TEST_F(LibSend, EntryGoesOutInFramesThatContinueTheAddress)
{
    Bytes entry(300);
    // The values use all 8 bits, so the round trip below also shows that top bits survive the
    // 7-bit packing.
    for (size_t i = 0; i < entry.size(); ++i) entry[i] = static_cast<uint8_t>(i * 7 + 0x80 * (i % 3 == 0));
    channels.entries[3] = entry;
    channels.protect[3] = true;
    // The parameter holds one less than the size: 127 gives 128.
    EXPECT_EQ(info.GetMaxDataBytes(), 128);

    CLibDT1Msg msg(info, 6, 3);
    int last = 0;
    const std::vector<DT1Frame> frames = StepAll(msg, &last);
    EXPECT_EQ(last, kLibDT1End);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].address, "20 06 00 00");
    EXPECT_EQ(frames[1].address, "20 06 01 00");
    EXPECT_EQ(frames[2].address, "20 06 02 00");
    EXPECT_EQ(frames[0].body.size(), 128u);
    EXPECT_EQ(frames[1].body.size(), 128u);
    // Seven bytes pack into eight, and a rest of n into n + 1: 300 = 42 * 7 + 6 gives 336 + 7 =
    // 343. With the 16-byte block that is 359 = 128 + 128 + 103.
    EXPECT_EQ(frames[2].body.size(), 103u);
    // Number 3, status 0, protected, packed length 343 (0x157) as nibbles.
    EXPECT_EQ(test::Hex(Bytes(frames[0].body.begin(), frames[0].body.begin() + 16)),
              "00 03 00 00 00 00 01 00 00 00 00 00 00 01 05 07");

    // Only the first frame carries the block, so the later bodies are appended whole.
    Bytes packed(frames[0].body.begin() + 16, frames[0].body.end());
    for (size_t i = 1; i < frames.size(); ++i) packed.insert(packed.end(), frames[i].body.begin(), frames[i].body.end());
    ASSERT_EQ(packed.size(), 343u);
    Bytes back(300);
    EXPECT_EQ(MidiExUnpack(packed.data(), packed.size(), back.data(), back.size()), 300);
    EXPECT_EQ(back, entry);
}

TEST_F(LibSend, EmptyEntryClearsWithOneBlock)
{
    CLibDT1Msg msg(info, 6, 3);
    const std::vector<DT1Frame> frames = StepAll(msg);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].address, "20 06 00 00");
    // 7F 7F 7F 7F in the place of the status marks a clear, and the packed length stays 0.
    EXPECT_EQ(test::Hex(frames[0].body), "00 03 7F 7F 7F 7F 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(LibSend, EditOperations)
{
    channels.entries[10] = Bytes(20, 0x41);
    channels.protect[10] = true;
    struct Case {
        int operation;
        std::vector<std::string> bodies;
    } cases[] = {
        {1, {"00 0A 01 00 00 00 00 00 00 00 00 00 00 00 00 00"}},  // delete
        {4, {"00 0A 04 00 00 00 00 00 00 00 00 00 00 00 00 00"}},  // clear
        {5, {"00 0A 05 00 00 00 00 00 00 00 00 00 00 00 00 02 01 00"}},  // protect flag 1, packed 01 00
        {0, {"00 0A 00 00 00 00 00 00 00 00 00 00 00 00 00 05 4E 41 4D 45 00"}},  // rename: "NAME"
        {6, {}},  // nothing is sent
        {8, {}},  // scene status of another library: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "operation " << c.operation);
        // The third body byte is the operation. Entry 10 is protected, yet the block's protect
        // byte stays 0 in these edits; operation 5 sends the flag as data instead.
        CLibEditDT1Msg msg(info, 6, 10, c.operation);
        std::vector<std::string> bodies;
        for (const DT1Frame& f : StepAll(msg)) {
            EXPECT_EQ(f.address, "23 06 00 00");
            bodies.push_back(test::Hex(f.body));
        }
        EXPECT_EQ(bodies, c.bodies) << "operation " << c.operation;
    }
    // Store sends the stored bytes after the block.
    CLibEditDT1Msg store(info, 6, 10, 7);
    const std::vector<DT1Frame> frames = StepAll(store);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].body.size(), 16u + MidiExPackedSize(20));
}

TEST_F(LibSend, FailedPreparationSendsNothing)
{
    struct Case {
        const char* what;
        int kind, number;
    } cases[] = {
        {"no manager", 1, 0}, {"number below 0", 6, -1}, {"number past the count", 6, 100},
        {"read fails", 6, 5}, {"kind above 68", 70, 0},
    };
    channels.entries[5] = Bytes(10, 1);
    channels.failRead = true;
    for (const Case& c : cases) {
        CLibDT1Msg msg(info, c.kind, c.number);
        EXPECT_EQ(msg.Step(), kLibDT1End) << c.what;
        EXPECT_EQ(msg.GetLength(), 6u) << c.what;  // the header only: no frame built
        // A further call must not start over: the end result stays.
        EXPECT_EQ(msg.Step(), kLibDT1End) << c.what;
    }
    // Even without a manager a setupper object comes back, marked by kind 255 and number -1, and
    // the caller has to delete it.
    std::unique_ptr<CLibSetupper> none(info.CreateLibSetupper(1, 0));
    EXPECT_EQ(none->GetKind(), 255);
    EXPECT_EQ(none->GetNumber(), -1);
}

TEST_F(LibSend, EntryTooLongForTheKindsAddressRangeIsRefused)
{
    // 16 + packed length must fit the 15-bit offset of the kind (32768 bytes).
    channels.entries[1] = Bytes(28658, 0x55);  // 32752 packed + 16 = 32768
    channels.entries[2] = Bytes(28659, 0x55);  // 32754 packed + 16 = 32770
    CLibDT1Msg fits(info, 6, 1);
    int last = 0;
    const std::vector<DT1Frame> frames = StepAll(fits, &last);
    ASSERT_FALSE(frames.empty());
    // The last byte lands at 20 07 7F 7F: a2's low bit is the offset's top bit,
    // so the whole transfer stays inside kind 6.
    unsigned a1, a2, a3, a4;
    // The address was kept as hex text, so it is read back into numbers. The last frame starts at
    // 20 07 7F 00; 128 bytes further lies 20 08 00 00, the first address past kind 6.
    std::sscanf(frames.back().address.c_str(), "%x %x %x %x", &a1, &a2, &a3, &a4);
    EXPECT_EQ(MidiExPackAddress(a1, a2, a3, a4) + frames.back().body.size(), MidiExPackAddress(0x20, 0x08, 0, 0));
    EXPECT_EQ(last, kLibDT1End);

    CLibDT1Msg refused(info, 6, 2);
    EXPECT_EQ(refused.Step(), kLibDT1TooLong);
    EXPECT_EQ(refused.GetLength(), 6u);
    EXPECT_EQ(refused.Step(), kLibDT1TooLong);
}

TEST_F(LibSend, CurrentEffectUnitUsesTheEffectLibrarysWriter)
{
    // The fixture registers no library under this kind and puts no entry into effects, yet a frame
    // with 10 data bytes (12 packed) has to go out.
    CLibDT1Msg msg(info, kLibKindCurrentFx, 2);
    const std::vector<DT1Frame> frames = StepAll(msg);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].address, "20 42 00 00");
    EXPECT_EQ(frames[0].body.size(), 16u + MidiExPackedSize(10));
}

TEST_F(LibSend, InformationFormCarriesHeaderAndInformationChunk)
{
    // Header, a chunk 01 02 of 2 bytes, the information chunk FF FF of 3, another FF FF.
    channels.entries[4] = {1, 2, 3, 4, 5, 6, 7, 8,  1, 2, 2, 0, 9, 9,  0xFF, 0xFF, 3, 0, 0x41, 0x42, 0x43,
                           0xFF, 0xFF, 1, 0, 0x44};
    // The setupper passed to the generator decides the address byte 24 and which parts of the
    // entry are sent; the stepping is the same.
    struct InfoMsg : CLibDT1MsgGen {
        InfoMsg(const CMidiDevInfo& i, int kind, int number) : CLibDT1MsgGen(i, i.CreateLibInfoSetupper(kind, number)) {}
    } msg(info, 6, 4);
    const std::vector<DT1Frame> frames = StepAll(msg);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].address, "24 06 00 00");
    // 8 + 7 bytes, then 15 mod 4 = 3 zero bytes: 18 data bytes.
    Bytes data(18);
    ASSERT_EQ(MidiExUnpack(frames[0].body.data() + 16, frames[0].body.size() - 16, data.data(), data.size()), 18);
    // Chunk lengths are little-endian (03 00). Chunk 01 02 is left out, and of the two FF FF
    // chunks only the first is sent.
    EXPECT_EQ(test::Hex(data), "01 02 03 04 05 06 07 08 FF FF 03 00 41 42 43 00 00 00");
}

TEST(MidiDevInfo, ConsoleAndPersonalMixerInformation)
{
    test::FakePrmStore system;
    // The console device id, not system parameter 28.
    system.values[SysPrmId(kSysPrmMidiDeviceId)] = 0x13;
    SetConsoleDeviceId(0x11);
    system.values[SysPrmId(kSysPrmLibFrameBytes)] = 63;
    system.values[SysPrmId(kSysPrmTransferOption)] = 3;
    std::optional<ScopedMidiLinkStores> stores(std::in_place, SMidiLinkStores{nullptr, &system, nullptr, nullptr});
    const COstraMidiDevInfoVari& vari = GetOstraMidiDevInfoVari();
    EXPECT_EQ(vari.GetDeviceId(), 0x11);
    EXPECT_EQ(vari.GetMaxDataBytes(), 64);
    EXPECT_EQ(vari.GetTransferOption(), 3);
    // The fixed information does not follow the frame size parameter, which is 63 here.
    EXPECT_EQ(GetOstraMidiDevInfo().GetMaxDataBytes(), 128);
    EXPECT_EQ(vari.GetLibDataAddress(6), 0x20060000);
    EXPECT_EQ(vari.GetLibReplyAddress(6), 0x21060000);
    EXPECT_EQ(vari.GetPrmValue(SysPrmId(kSysPrmLibFrameBytes)), 63);
    CMidiExMsg msg(vari);
    EXPECT_EQ(test::Hex(msg.GetFrame()), "F0 41 11 00 00 24");
    // The id outlives this test, so the default is put back; StepAll expects 10 as the device byte
    // of its frames.
    SetConsoleDeviceId(kDefaultConsoleDeviceId);
    stores.reset();

    CQuilloMidiDevInfoBase mixer(1, 9);
    EXPECT_EQ(mixer.GetDeviceId(), 9);
    EXPECT_EQ(mixer.GetLibDataAddress(0x13), 0x01130000);
    // The console marks a reply in the first address byte (20 becomes 21), the mixer by adding
    // 0x20 to the second: kind 2 becomes 22.
    EXPECT_EQ(mixer.GetLibReplyAddress(2), 0x01220000);
    EXPECT_EQ(GetMidiDevInfoDummy().GetDeviceId(), 127);
    uint32_t address;
    int kind;
    EXPECT_EQ(GetMidiDevInfoDummy().PrmIdToAddress(0x04000008, &address, &kind), -1);
}

}  // namespace
