#include "link/sysex/LibCtrlMsgHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/runtime/DataBitMap.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/TargetScene.h"
#include "link/sysex/MidiLinkStores.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/ProjPrm.h"
#include "support/RecordingLibrary.h"
#include "support/FakePrmStore.h"
#include "support/ScopedGlobal.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Log = std::vector<std::string>;

// Stands in for the scene manager. Setting result makes recall and store fail, which shows whether
// the handler passes the failure on.
class FakeScenes : public CSceneManager {
public:
    int RecallScene(int number, int flags) override
    {
        log.push_back("recall " + std::to_string(number) + " " + std::to_string(flags));
        return result;
    }
    int StoreScene(int number, const uint8_t* name16, const uint8_t* status16, int) override
    {
        log.push_back("store " + std::to_string(number));
        // Exactly 16 characters are taken, with no terminator expected, so the padding blanks stay
        // visible to the test.
        name.assign(reinterpret_cast<const char*>(name16), 16);
        status.assign(status16, status16 + 16);
        return result;
    }
    int result = 0;
    Log log;
    std::string name;
    Bytes status;
};

class LibCtrlHandler : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler gets the device id from this store. Messages built here and the hand-written
        // one further down carry the same 0x10.
        system.values[SysPrmId(kSysPrmMidiDeviceId)] = 0x10;
    }

    // Hands the frame to the handler without its F0 and F7.
    int Handle(const CLibCtrlMsg& msg)
    {
        const Bytes& f = msg.GetFrame();
        return handler.HandlePayload(f.data() + 1, f.size() - 2);
    }
    int Send(int kind, int command, int number, const CTargetCh* target = nullptr)
    {
        CLibCtrlMsg msg;
        EXPECT_TRUE(msg.Set(kind, command, number, target));
        return Handle(msg);
    }
    // Begin, the options the callback appends, Finish, then handled.
    template <class F>
    int SendWith(int kind, int command, int number, F options)
    {
        // The options have to go in between Begin and Finish, since Finish closes the frame.
        CLibCtrlMsg msg;
        EXPECT_TRUE(msg.Begin(kind, command, number));
        options(msg);
        msg.Finish();
        return Handle(msg);
    }
    static void Items(CLibCtrlMsg& msg, std::initializer_list<int> items)
    {
        CDataBitMap map(128);
        for (int i : items) map.Set(i);
        msg.AppendFilterItems(map);
    }

    test::FakePrmStore system;
    // These are declared before the slots that point to them, and members are destroyed in reverse
    // order, so no slot outlives its library.
    test::RecordingLibrary channels, outputs, patchbays, sceneLibrary;
    FakeScenes scenes;
    test::ScopedGlobal<CSceneManager*> sceneManager{gSceneManager, &scenes};
    // After the scene manager, whose library takes kind 0's slot as it is made.
    ScopedMidiLinkStores linkStores{SMidiLinkStores{nullptr, &system, nullptr, nullptr}};
    CLibManagerServer::ScopedManager channelSlot{kLibKindCh, &channels}, outputSlot{kLibKindOutCh, &outputs},
        patchbaySlot{kLibKindInPb, &patchbays}, sceneSlot{0, &sceneLibrary};
    CLibCtrlMsgHandler handler;
};

// Protecting and unprotecting are one command told apart by the option's value. The log is
// compared as a whole, so an extra or reordered call would fail as well.
TEST_F(LibCtrlHandler, ClearProtectAndRenameReachTheLibrary)
{
    EXPECT_EQ(Send(kLibKindCh, kLibCtrlClear, 12), 0);
    EXPECT_EQ(SendWith(kLibKindCh, kLibCtrlProtect, 13, [](CLibCtrlMsg& m) { m.AppendProtect(true); }), 0);
    EXPECT_EQ(SendWith(kLibKindCh, kLibCtrlProtect, 13, [](CLibCtrlMsg& m) { m.AppendProtect(false); }), 0);
    // The name is padded with blanks to the library's four characters.
    EXPECT_EQ(SendWith(kLibKindCh, kLibCtrlRename, 14, [](CLibCtrlMsg& m) { m.AppendName("AB"); }), 0);
    EXPECT_EQ(channels.log, (Log{"clear 12 1000", "protect 13 1000", "unprotect 13 1000", "rename 14 1000"}));
    EXPECT_EQ(channels.names[14], "AB  ");
}

// The same recall command is read differently for each kind: the number of filter items and the
// rule for filling them in depend on the library.
TEST_F(LibCtrlHandler, RecallTakesTheTargetChannelAndTheFilterOfTheKind)
{
    const CTargetCh mainC(kTargetChMainC, 0);
    EXPECT_EQ(SendWith(kLibKindCh, kLibCtrlRecall, 4,
                       [&](CLibCtrlMsg& m) {
                           Items(m, {5});
                           m.AppendTarget(mainC);
                       }),
              0);
    EXPECT_EQ(channels.log, Log{"recall 4 1000"});
    EXPECT_EQ(channels.recallTarget.GetKind(), kTargetChMainC);
    // A channel entry keeping any item keeps items 0 and 1 as well.
    EXPECT_EQ(channels.recallItems, (std::vector<int>{0, 1, 5}));

    // Sent without options, so the library gets the default target and an empty filter.
    EXPECT_EQ(Send(kLibKindOutCh, kLibCtrlRecall, 2), 0);
    EXPECT_TRUE(outputs.recallItems.empty()) << "17 items, none set";
    EXPECT_EQ(outputs.recallTarget.GetKind(), CTargetCh().GetKind());

    // The input patchbay has 118 items; an item past them is dropped.
    EXPECT_EQ(SendWith(kLibKindInPb, kLibCtrlRecall, 1, [](CLibCtrlMsg& m) { Items(m, {117, 120}); }), 0);
    EXPECT_EQ(patchbays.recallItems, std::vector<int>{117});
}

// The handler keeps one buffer together with the kind it came from. Copy and cut fill it, replace
// and insert read it, and a mismatch of kind is refused before the library is called.
TEST_F(LibCtrlHandler, CopyCutReplaceAndInsertGoThroughTheBuffer)
{
    channels.entries[5] = {1, 2, 3};
    channels.entries[6] = {9};
    channels.protect[8] = true;
    EXPECT_EQ(Send(kLibKindOutCh, kLibCtrlReplace, 1), kLibRefused) << "empty buffer";
    EXPECT_EQ(Send(kLibKindCh, kLibCtrlCopy, 9), kLibRefused) << "empty entry";
    // The failed copy must leave the buffer unset, not holding an empty entry of the channel kind.
    EXPECT_EQ(handler.GetBufferKind(), -1);

    EXPECT_EQ(Send(kLibKindCh, kLibCtrlCopy, 5), 0);
    EXPECT_EQ(handler.GetBufferKind(), kLibKindCh);
    EXPECT_EQ(Send(kLibKindCh, kLibCtrlReplace, 7), 0);
    EXPECT_EQ(channels.entries[7], (Bytes{1, 2, 3}));
    EXPECT_EQ(Send(kLibKindCh, kLibCtrlReplace, 8), kLibRefused) << "protected";
    EXPECT_EQ(Send(kLibKindOutCh, kLibCtrlInsert, 0), kLibRefused) << "buffer of another kind";
    EXPECT_TRUE(outputs.log.empty());

    // Cut puts the entry in the buffer before deleting it, so {9} replaces the copied {1, 2, 3}
    // and is what the insert writes.
    EXPECT_EQ(Send(kLibKindCh, kLibCtrlCut, 6), 0);
    EXPECT_EQ(handler.GetBuffer(), Bytes{9});
    EXPECT_EQ(Send(kLibKindCh, kLibCtrlInsert, 2), 0);
    // Copying and the refused calls leave no trace in the log; the three changes to the library
    // do.
    EXPECT_EQ(channels.log, (Log{"raw 7 1000", "delete 6 1000", "insert 2 1000"}));
    EXPECT_EQ(channels.entries[2], Bytes{9});
}

// A channel entry takes its name and target from the message. A scene instead starts from the name
// and status in the project record, and the options overwrite parts of them.
TEST_F(LibCtrlHandler, StoreNamesTheEntryAndTheSceneStartsFromTheCurrentScene)
{
    const CTargetCh aux(kTargetChAux, 3);
    EXPECT_EQ(SendWith(kLibKindCh, kLibCtrlStore, 20,
                       [&](CLibCtrlMsg& m) {
                           m.AppendName("Kick drum");  // cut to four
                           m.AppendTarget(aux);
                       }),
              0);
    EXPECT_EQ(channels.log, Log{"store 20 1000"});
    EXPECT_EQ(channels.names[20], "Kick");
    EXPECT_EQ(channels.recallTarget.GetKind(), kTargetChAux);
    EXPECT_EQ(channels.recallTarget.GetIndex(), 3);

    CreateProjectRecord();
    // The record is needed for the scene half of the test, since the current name and status are
    // read from its current block.
    gProjPrm->Install(nullptr, false);
    uint8_t* block = gProjPrm->GetCurrentBlock()->mBytes;
    std::memcpy(block + kProjCurSceneAreaOffset, "Current scene 01", 16);
    const Bytes current{0x80, 7, 0x12, 0x34, 0xFF, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::memcpy(block + kProjCurSceneStatusOffset, current.data(), 16);
    SetSelectedSceneNumber(0);

    // Without options the current scene's name and status are stored.
    EXPECT_EQ(Send(0, kLibCtrlStore, 30), 0);
    EXPECT_EQ(scenes.name, "Current scene 01");
    EXPECT_EQ(scenes.status, current);
    // A successful store selects the scene it wrote.
    EXPECT_EQ(GetSelectedSceneNumber(), 30);

    // Name, flag byte and items 0 (filter on) and 5 (bits 5, 6 and 14).
    EXPECT_EQ(SendWith(0, kLibCtrlStore, 31,
                       [](CLibCtrlMsg& m) {
                           m.AppendName("Intro");
                           m.AppendSceneFlag(0x04);
                           Items(m, {0, 5});
                       }),
              0);
    EXPECT_EQ(scenes.name, "Intro           ");
    Bytes expected = current;
    // The flag option replaces the whole first byte, so the 0x80 of the current status is gone.
    // Item 0 then sets bit 1, the filter switch.
    expected[0] = 0x04 | 0x02;
    // Item 5 stands for bits 5, 6 and 14. The first two give 0x60 in byte 4; bit 14 is bit 6 of
    // byte 5, 0x40. The earlier 0xFF and 0x7F are replaced, not merged.
    expected[4] = 0x60;
    expected[5] = 0x40;
    EXPECT_EQ(scenes.status, expected);

    // A refused store leaves the selection alone.
    scenes.result = kLibRefused;
    EXPECT_EQ(Send(0, kLibCtrlStore, 32), kLibRefused);
    EXPECT_EQ(GetSelectedSceneNumber(), 31);
    DestroyProjectRecord();
    // This store never reaches the scene manager: 33 is missing from the log below, while the
    // refused 32 is in it.
    EXPECT_EQ(Send(0, kLibCtrlStore, 33), kLibRefused) << "no project record";

    // The result is still kLibRefused from above, so this shows that a recall's failure is handed
    // back too.
    EXPECT_EQ(Send(0, kLibCtrlRecall, 3), kLibRefused);
    // The recall flags are logged in decimal here: 4096 is 0x1000.
    EXPECT_EQ(scenes.log, (Log{"store 30", "store 31", "store 32", "recall 3 4096"}));
    EXPECT_TRUE(sceneLibrary.log.empty());
    // The selection is global, so it is reset for the tests that follow.
    SetSelectedSceneNumber(0);
}

// Items and filter bits are numbered differently, and one item may cover several bits. Item 10
// covers none, so it leaves the filter empty.
TEST_F(LibCtrlHandler, SceneFilterItemsMapOntoTheRecallFilterBits)
{
    // Item -> recall-filter bits (bytes 4-5, bit n at byte 4 + n / 8).
    const struct {
        int item;
        std::vector<int> bits;
    } cases[] = {{1, {0}}, {2, {9}}, {3, {1}}, {4, {2}}, {5, {5, 6, 14}},
                 {6, {10, 11, 12}}, {7, {7, 8}}, {8, {13}}, {9, {3, 4}}, {10, {}}};
    for (const auto& c : cases) {
        uint8_t status[16];
        // Starting from all ones shows that the bits of absent items are cleared, not just that
        // those of present items are set.
        std::memset(status, 0xFF, sizeof status);
        CLibCtrlMsgHandler::SetSceneFilterItems({static_cast<uint8_t>(c.item)}, status);
        uint16_t want = 0;
        for (int bit : c.bits) want = static_cast<uint16_t>(want | 1 << bit);
        // The filter is a 16-bit value with its low byte first. Item 5 gives 0x20 + 0x40 + 0x4000
        // = 0x4060, stored as 0x60, 0x40.
        EXPECT_EQ(status[4] | status[5] << 8, want) << "item " << c.item;
        EXPECT_EQ(status[0], 0xFD) << "item " << c.item << ": the filter is off without item 0";
        EXPECT_EQ(status[3], 0xFF);
    }
}

TEST_F(LibCtrlHandler, SceneStatusChangesTheStoredRecord)
{
    sceneLibrary.status[7] = Bytes{0x82, 1, 0, 0, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(SendWith(0, kLibCtrlSceneStatus, 7, [](CLibCtrlMsg& m) { Items(m, {1, 2}); }), 0);
    EXPECT_EQ(sceneLibrary.log, Log{"status 7 1000"});
    // Items 1 and 2 are bits 0 and 9, hence 0x01 in byte 4 and 0x02 in byte 5. Item 0 is absent,
    // so 0x82 loses bit 1 and becomes 0x80.
    EXPECT_EQ(sceneLibrary.status[7], (Bytes{0x80, 1, 0, 0, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A flag with the linked memory; the filter stays without items.
    EXPECT_EQ(SendWith(0, kLibCtrlSceneStatus, 7, [](CLibCtrlMsg& m) { m.AppendSceneFlag(0x06, 5); }), 0);
    // The flag goes to byte 0 and the linked memory to byte 1; bytes 4 and 5 keep the filter set
    // by the message before.
    EXPECT_EQ(sceneLibrary.status[7], (Bytes{0x06, 5, 0, 0, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    EXPECT_EQ(Send(0, kLibCtrlSceneStatus, 8), kLibRefused) << "no status to change";
    EXPECT_EQ(Send(kLibKindCh, kLibCtrlSceneStatus, 7), kLibCtrlBadMessage) << "scenes only";
}

// Two results are kept apart: kLibCtrlBadMessage for a message that can't be read or understood,
// kLibRefused for a readable one that can't be carried out.
TEST_F(LibCtrlHandler, BadMessagesAndMissingLibrariesAreRefused)
{
    EXPECT_EQ(Send(kLibKindCh, 11, 0), kLibCtrlBadMessage);
    EXPECT_EQ(Send(kLibKindCh, kLibCtrlProtect, 0), kLibCtrlBadMessage) << "no protect option";
    EXPECT_EQ(Send(kLibKindCh, kLibCtrlRename, 0), kLibCtrlBadMessage) << "no name";
    EXPECT_EQ(Send(kLibKindGeq, kLibCtrlClear, 0), kLibRefused) << "no manager";
    EXPECT_EQ(Send(kLibKindCurrentScene, kLibCtrlClear, 0), kLibRefused) << "current data";
    EXPECT_EQ(Send(kLibKindCh, kLibCtrlOwn, 0), kLibRefused);

    // An option running past the body, a body without number, another bank.
    const uint8_t longOption[] = {0, 1, 0, 5, 0};
    EXPECT_EQ(handler.Handle(kLibKindCh, kLibCtrlClear, longOption, sizeof longOption), kLibCtrlBadMessage);
    EXPECT_EQ(handler.Handle(kLibKindCh, kLibCtrlClear, longOption, 1), kLibCtrlBadMessage);
    // Device id and checksum are right, so neither can cause the refusal: the bytes from 0x20 to 1
    // add up to 0x2A, and 0x80 - 0x2A = 0x56.
    const uint8_t otherBank[] = {0x41, 0x10, 0, 0, 0x24, 0x12, 0x20, 6, 3, 0, 0, 1, 0x56};
    EXPECT_EQ(handler.HandlePayload(otherBank, sizeof otherBank), kLibCtrlBadMessage);
    EXPECT_TRUE(channels.log.empty());

    // Unknown options are skipped by their length.
    const uint8_t unknown[] = {0, 4, 9, 2, 0x55, 0x66, 2, 1, 1};
    EXPECT_EQ(handler.Handle(kLibKindCh, kLibCtrlProtect, unknown, sizeof unknown), 0);
    EXPECT_EQ(channels.log, Log{"protect 4 1000"});
}

// Command 0 goes to the virtual OwnOperation. The plain handler refuses it, as the test before
// shows; a derived class decides for itself and its result is returned.
TEST_F(LibCtrlHandler, CommandZeroIsTheOwnersOperation)
{
    struct Owner : CLibCtrlMsgHandler {
        int OwnOperation(int kind, const SLibCtrlRequest& request) override
        {
            // Kind and number are folded into one value, so a single comparison checks both
            // arguments; -1 would mean that the call never came.
            seen = kind * 1000 + request.number;
            return 0;
        }
        int seen = -1;
    } owner;
    const uint8_t body[] = {0, 42};
    EXPECT_EQ(owner.Handle(kLibKindOutCh, kLibCtrlOwn, body, sizeof body), 0);
    EXPECT_EQ(owner.seen, kLibKindOutCh * 1000 + 42);
}

}  // namespace
