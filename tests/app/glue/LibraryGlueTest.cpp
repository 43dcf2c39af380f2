// The main thread's end of a library series: applied, deleted and answered
// with 1, or 0 when it was refused; current effect units reach the
// console-side scene store.
#include "host/core/Hook.h"
#include "app/glue/LibraryGlue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/data/library/LibManager.h"
#include "link/online/OnlineManager.h"
#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/LibMsgParser.h"
#include "link/sysex/MidiDevInfo.h"
#include "link/sysex/MidiLinkStores.h"
#include "console/params/id/PrmNames.h"
#include "support/RecordingLibrary.h"
#include "support/ProjectFixture.h"
#include "support/RecordingHandler.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A library whose current data are the given bytes.
struct CurrentWriter : test::RecordingLibrary {
    // The number is ignored: whatever `bytes` holds is the current data, so a test sets `bytes`
    // before each Receive to choose what travels. Returning true counts as having data, even when
    // they are too short for the entry.
    bool WriteCurrentLibData(int, std::vector<uint8_t>& o) const override
    {
        o = bytes;
        return true;
    }
    Bytes bytes;
};

class LibraryGlue : public projtest::ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        gPrmSysPrmRW->SetChecked(SysPrmId(kSysPrmMidiDeviceId), 0x10, kPrmWriteClamp);
        gPrmSysPrmRW->SetChecked(SysPrmId(kSysPrmLibFrameBytes), 127, kPrmWriteClamp);
        // The slots and the hook go in only after the base fixture is up, and TearDown takes them
        // out in reverse before the base goes down, so the global tables never point at members of
        // a finished test.
        channelSlot.emplace(kLibKindCh, &channels);
        effectSlot.emplace(kLibKindFx, &effects);
        // Whatever the manager sends as an answer lands in `out`, which is where Replies() looks
        // for it.
        manager.SetConsoleOutput(&out, false);
        managerHook.emplace(gOnlineManager, &manager);
    }
    void TearDown() override
    {
        managerHook.reset();
        effectSlot.reset();
        channelSlot.reset();
        ProjectTest::TearDown();
    }
    // The entry's frames through a parser; null unless complete.
    CLibMsgParser* Receive(int kind, int number)
    {
        CLibDT1Msg msg(GetOstraMidiDevInfoVari(), kind, number);
        // A parser that completes belongs to the caller. The tests pass it to FinishLibraryEntry
        // and do not touch it afterwards; one that does not complete is deleted here.
        auto* parser = new CLibMsgParser;
        // Starting from the error value makes a message without any frame come out as null. After
        // that only the last frame's result counts.
        int result = kLibRxError;
        while (msg.Step() > 0) {
            const Bytes& f = msg.GetFrame();
            // Byte 8 holds the kind with its lowest bit lent to the number as bit 14; bytes 9 and
            // 10 add seven bits each. So 06 00 03 is kind 6, number 3, while 07 00 03 would be
            // kind 6, number 16387. The data start at byte 11 and two bytes follow them, hence the
            // 13 taken off the size.
            result = parser->Receive(f[8] & 0x7E, ((f[8] & 1) << 14) | (f[9] << 7) | f[10], &f[11], f.size() - 13);
        }
        if (result == kLibRxComplete) return parser;
        delete parser;
        return nullptr;
    }
    // The replies sent: "kind number result".
    std::vector<std::string> Replies() const
    {
        std::vector<std::string> r;
        // The size test has to come first, as it guards the index 6. Byte 7 is the kind, bytes 8
        // to 11 carry the number and byte 12 the result; the closing byte is left out.
        for (const Bytes& m : out.sysex)
            if (m.size() == 14 && m[6] == 0x21) r.push_back(test::Hex(&m[7], 1) + " " + test::Hex(&m[8], 5));
        return r;
    }

    test::RecordingHandler out;
    test::RecordingLibrary channels, effects;
    std::optional<CLibManagerServer::ScopedManager> channelSlot, effectSlot;  // from SetUp to TearDown
    COnlineManager manager;
    std::optional<HookInstaller<COnlineManager*>> managerHook;  // manager, from SetUp to TearDown
};

TEST_F(LibraryGlue, AppliedEntriesAreAnsweredOneRefusedZero)
{
    channels.entries[3] = Bytes(300, 0x42);
    CLibMsgParser* parser = Receive(kLibKindCh, 3);
    ASSERT_NE(parser, nullptr);
    test::RecordingLibrary target;
    {
        // Another library takes the slot before the entry is finished. Written back into
        // `channels`, the data would equal their source whether or not anything had been applied.
        CLibManagerServer::ScopedManager slot(kLibKindCh, &target);
        FinishLibraryEntry(parser);
    }
    EXPECT_EQ(target.entries[3], channels.entries[3]);

    parser = Receive(kLibKindCh, 3);
    ASSERT_NE(parser, nullptr);
    struct Refusing : test::RecordingLibrary {
        // Refuses every entry, so the second reply ends in 00 although the same entry was received
        // whole.
        int SetRawData(int, const uint8_t*, uint32_t, int) override { return kLibRefused; }
    } refusing;
    {
        CLibManagerServer::ScopedManager slot(kLibKindCh, &refusing);
        FinishLibraryEntry(parser);
    }
    EXPECT_EQ(Replies(), (std::vector<std::string>{"06 00 00 00 03 01", "06 00 00 00 03 00"}));
    // A null parser has to be accepted; the call only needs to return.
    FinishLibraryEntry(nullptr);
}

TEST_F(LibraryGlue, CurrentEffectUnitsReachTheSceneOnlyWhole)
{
    // The unit's 270 data bytes as the effect library writes them, then
    // padding to the 284-byte current-unit entry.
    CurrentWriter unit;
    CLibManagerServer::ScopedManager slot(kLibKindFx, &unit);
    const PrmId algorithm1 = ScenePrmId::Make(kPrmBlockFx, 1, 0, kUnitPrmAlgorithm);
    const int before = gDspSceneRW->Get(algorithm1);

    unit.bytes = Bytes(100, 0);  // too short
    // Receiving succeeds with the 100 bytes, because the parser only needs its frames complete.
    // The length is turned down when the entry is finished.
    CLibMsgParser* parser = Receive(66, 1);
    ASSERT_NE(parser, nullptr);
    FinishLibraryEntry(parser);
    EXPECT_EQ(gDspSceneRW->Get(algorithm1), before);

    unit.bytes = Bytes(284, 0);
    // The live record is the starting point, so the entry differs from the scene in nothing but
    // the letter changed below.
    for (size_t i = 0; i < 270; ++i) unit.bytes[i] = reinterpret_cast<const uint8_t*>(
        GetSceneRecord(Block()->GetSceneImage(), kPrmBlockFx, 1))[i];
    // Switching between two letters guarantees a difference whatever the name held, so the
    // comparison below can pass only if the unit was really written.
    unit.bytes[4] = unit.bytes[4] == 'X' ? 'Y' : 'X';  // a letter of the unit's name changes
    parser = Receive(66, 1);
    ASSERT_NE(parser, nullptr);
    FinishLibraryEntry(parser);
    EXPECT_EQ(Bytes(GetSceneRecord(Block()->GetSceneImage(), kPrmBlockFx, 1),
                    GetSceneRecord(Block()->GetSceneImage(), kPrmBlockFx, 1) + 270),
              Bytes(unit.bytes.begin(), unit.bytes.begin() + 270));

    // The bytes are still the 284 accepted a moment ago, so the number alone causes this refusal.
    parser = Receive(66, 4);  // no unit 4
    ASSERT_NE(parser, nullptr);
    FinishLibraryEntry(parser);
    // Each is answered by the parser for the kind (number 0), then for the entry.
    EXPECT_EQ(Replies(), (std::vector<std::string>{"42 00 00 00 00 00", "42 00 00 00 01 00", "42 00 00 00 00 01",
                                                  "42 00 00 00 01 01", "42 00 00 00 00 00", "42 00 00 00 04 00"}));
}

}  // namespace

namespace {

TEST_F(LibraryGlue, CurrentSceneIsImageNameAndStatus)
{
    CurrentWriter scenes;
    CLibManagerServer::ScopedManager slot(0, &scenes);
    const PrmId fader = ScenePrmId::Make(kPrmBlockCh, 2, 0, kChPrmFader);
    // The fader is -200 while the image is copied and goes back to 0 afterwards. Reading -200
    // later therefore proves that the image was loaded.
    ASSERT_TRUE(gCurSceneRW->SetChecked(fader, -200, kPrmWriteClamp));
    const uint8_t* image = Block()->GetSceneImage()->mBytes;
    scenes.bytes.assign(image, image + kSceneImageSize);
    ASSERT_TRUE(gCurSceneRW->SetChecked(fader, 0, kPrmWriteClamp));
    const std::string name = "FROM THE DESK   ";
    scenes.bytes.insert(scenes.bytes.end(), name.begin(), name.end());
    Bytes status(16, 0x5A);
    scenes.bytes.insert(scenes.bytes.end(), status.begin(), status.end());
    // Drops what the fader writes above may have sent, so the check at the end sees only what the
    // loads send.
    sent.clear();

    // One byte short: nothing changes.
    Bytes whole = scenes.bytes;
    // The missing byte is the last one of the status, so image and name are complete and still
    // must not be applied.
    scenes.bytes.pop_back();
    CLibMsgParser* parser = Receive(64, 0);
    ASSERT_NE(parser, nullptr);
    FinishLibraryEntry(parser);
    EXPECT_EQ(gDspSceneRW->Get(fader), 0);

    scenes.bytes = whole;
    parser = Receive(64, 0);
    ASSERT_NE(parser, nullptr);
    FinishLibraryEntry(parser);
    EXPECT_EQ(gDspSceneRW->Get(fader), -200);
    const uint8_t* record = Block()->mBytes;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + kProjCurSceneAreaOffset), 16), name);
    EXPECT_EQ(Bytes(record + kProjCurSceneStatusOffset, record + kProjCurSceneStatusOffset + 16), status);
    EXPECT_TRUE(sent.empty()) << "nothing goes back to the console";
    // The entry's own number is 0 here, so its answer looks the same as the one for the kind: two
    // refusals for the short scene, then two acceptances for the whole one.
    EXPECT_EQ(Replies(), (std::vector<std::string>{"40 00 00 00 00 00", "40 00 00 00 00 00", "40 00 00 00 00 01",
                                                  "40 00 00 00 00 01"}));
}

}  // namespace
