// The personal mixers' memories: the name cache of one unit, clearing,
// storing and recalling on one unit or a whole port, and renaming with its
// time-out.
#include "console/data/pmm/QuilloMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "console/widgets/message/CmdHandler.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/data/library/QuilloMemoryLink.h"
#include "support/LcdWindowFixture.h"
#include "support/PersonalMixers.h"

namespace {

using UnitParams = std::vector<std::tuple<int, int, int, int>>;

// Creating one is enough to be told of name changes: the tests make no registration call. It keeps
// memory numbers from 0, in the order heard.
class RecordingNameListener : public CQuilloMemoryNameListener {
public:
    void OnMemoryNameChanged(int memory) override { heard.push_back(memory); }
    std::vector<int> heard;
};

// Fixture with units 1, 2 and 5 on port 0. The mixers sit behind a pointer so that they are made
// after the window set-up and released before the window teardown, which plain members could not
// do.
class QuilloMemories : public lcdtest::LcdWindows {
protected:
    void SetUp() override
    {
        LcdWindows::SetUp();
        mixers = std::make_unique<test::PersonalMixers>();
        test::ListQuilloUnits(0, {1, 2, 5});
        units.Clear();
    }
    void TearDown() override
    {
        // Message boxes and progress windows close while the mixers still exist, and none is left
        // for the next test to find.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        mixers.reset();
        LcdWindows::TearDown();
    }
    static CQuilloMemoryManager& Manager() { return GetQuilloMemoryManager(); }
    static void SetMemorySafe(int port, int unit, int on)
    {
        // MEMORY SAFE is parameter 4 of the unit's system block. It is set through the current
        // store, like an edit at the console.
        gQuilloCurStore->Set(QuilloPrmId::Make(QuilloPrmId::kSystem, unit, port, 0, 0, 4), on);
    }
    static std::string Cached(int port, int unit, int memory)
    {
        // 16 characters and a terminator. The last argument of GetMemoryName asks for the text
        // without trailing blanks; a missing entry returns false and becomes "(none)".
        char name[17] = {};
        return Manager().GetMemoryName(port, unit, memory, name, true) ? name : "(none)";
    }
    static void Receive(int port, int unit, int memory, const char* text)
    {
        uint8_t name[16];
        // Names travel as 16 blank-padded characters without a terminator. The copy below has no
        // length check, so text may have at most 16 characters.
        std::memset(name, ' ', sizeof name);
        std::memcpy(name, text, std::strlen(text));
        Manager().OnMemoryInfoReceived(port, unit, memory, name);
    }
    static std::string ImageName(int port, int unit)
    {
        const uint8_t* image = gQuilloCurStore->GetUnitImage(port, unit);
        // The length is given because the field has no terminator; padding therefore stays in the
        // result and the tests compare it too.
        return std::string(reinterpret_cast<const char*>(image + kQuilloNameOffset), 16);
    }
    static void TickMs(int ms)
    {
        // The division drops a remainder, so ms should be a multiple of the tick length for exact
        // waits.
        for (int t = 0; t < ms / CHMIPeriodicalService::kTickMs; ++t) GetHMIPeriodicalService()->TickAll();
    }
    static std::string BoxText()
    {
        // Gives the first message box in the group as title and text. Other windows, such as the
        // progress window, fail the cast and are passed over.
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (auto* box = dynamic_cast<CLCDWindowPopupMsg*>(w))
                return std::string(box->mTitle.get()) + " | " + box->GetText();
        return "no box";
    }
    static bool ProgressShown()
    {
        // The progress window is recognised by a pane inside it, since it is no message box and
        // BoxText would not see it.
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (w->FindDescendant(kPaneIdCmdInfo)) return true;
        return false;
    }

    std::unique_ptr<test::PersonalMixers> mixers;
    test::RecordingQuilloTransmitter units;
};

TEST_F(QuilloMemories, NamesAreCachedForTheRequestedUnitOnly)
{
    RecordingNameListener listener;
    EXPECT_EQ(Cached(0, 2, 0), "(none)") << "no list yet";
    // Memories are numbered 0 to 15, so 16 is refused, and the request list checked below shows
    // that nothing was sent for it.
    EXPECT_FALSE(Manager().RequestMemoryName(0, 2, 16));
    ASSERT_TRUE(Manager().RequestMemoryName(0, 2, 3));
    EXPECT_EQ(units.requests, (UnitParams{{0, 2, kQuilloTransferMemoryName, 4}})) << "argument = memory + 1";
    EXPECT_EQ(Cached(0, 2, 3), "(none)") << "not arrived";

    Receive(0, 2, 3, "VOCALS");
    EXPECT_EQ(Cached(0, 2, 3), "VOCALS");
    char raw[16];
    // Without trimming exactly 16 characters are written and no terminator, so the buffer needs no
    // seventeenth byte but must not be read as a C string.
    ASSERT_TRUE(Manager().GetMemoryName(0, 2, 3, raw, false));
    EXPECT_EQ(std::string(raw, 16), "VOCALS          ") << "untrimmed: the 16 characters";

    // Argument 17 (memory 16) and another unit's name change nothing.
    Receive(0, 2, 16, "LOST");
    // Each of these two differs from the cached unit in one respect, first the unit and then the
    // port. Both must match for a name to be taken.
    Receive(0, 5, 3, "OTHER");
    Receive(1, 2, 3, "OTHER");
    EXPECT_EQ(listener.heard, (std::vector<int>{3}));
    EXPECT_EQ(Cached(0, 2, 3), "VOCALS");

    // Another unit: every entry of the first is forgotten.
    Manager().RequestMemoryName(0, 5, 0);
    EXPECT_EQ(Cached(0, 2, 3), "(none)");
    // Going back to unit 2 does not bring VOCALS back: the list holds one unit at a time and
    // starts empty on each change.
    Manager().RequestMemoryName(0, 2, 0);
    EXPECT_EQ(Cached(0, 2, 3), "(none)");
    // A negative unit drops the list.
    Manager().RequestMemoryName(0, -1, 0);
    EXPECT_EQ(Manager().GetList(), nullptr);
}

TEST_F(QuilloMemories, ClearingAPortSkipsMemorySafeUnits)
{
    SetMemorySafe(0, 2, 1);
    Manager().RequestMemoryName(0, 5, 2);
    Receive(0, 5, 2, "OLD");
    RecordingNameListener listener;
    units.Clear();
    // Unit -1 stands for the whole port. Of units 1, 2 and 5, unit 2 has MEMORY SAFE on and gets
    // no command.
    ASSERT_TRUE(Manager().ClearMemory(0, -1, 2));
    EXPECT_EQ(units.unitParams, (UnitParams{{0, 1, kQuilloCmdClearMemory, 2}, {0, 5, kQuilloCmdClearMemory, 2}}));
    // The default name counts from 1 with two digits, so memory 2 reads "MEMORY 03". The cache is
    // corrected here without asking the unit again.
    EXPECT_EQ(Cached(0, 5, 2), "MEMORY 03") << "the cached unit's name is the default again";
    EXPECT_EQ(listener.heard, (std::vector<int>{2}));

    // One unit is cleared even with MEMORY SAFE on; its cached name stays.
    Manager().RequestMemoryName(0, 2, 2);
    Receive(0, 2, 2, "KEEP");
    units.Clear();
    Manager().ClearMemory(0, 2, 2);
    EXPECT_EQ(units.unitParams, (UnitParams{{0, 2, kQuilloCmdClearMemory, 2}}));
    EXPECT_EQ(Cached(0, 2, 2), "KEEP");
    // A negative memory is refused; unlike the unit, it has no meaning of "all".
    EXPECT_FALSE(Manager().ClearMemory(0, 2, -1));
}

TEST_F(QuilloMemories, StoringNamesTheMemoryThenStoresIt)
{
    // Puts unit 1 in the name cache, so that the store to the whole port can be seen to update the
    // cached entry as well.
    Manager().RequestMemoryName(0, 1, 7);
    units.Clear();
    ASSERT_TRUE(Manager().StoreMemoryName(0, -1, 7, "ABCDEFGHIJKLMNOPQRST"));
    for (int unit : {1, 2, 5}) EXPECT_EQ(ImageName(0, unit), "ABCDEFGHIJKLMNOP") << "16 of 20 characters, unit " << unit;
    EXPECT_EQ(Cached(0, 1, 7), "ABCDEFGHIJKLMNOP");
    // Argument 0 means the name of the current memory, whereas a stored memory's name travels as
    // its number plus 1. Compare the rename test, where memory 4 goes out as 5.
    EXPECT_EQ(units.libs, (std::vector<std::tuple<int, int, int, int, int>>{
                              {0, 1, kQuilloTransferMemoryName, 0, -1},
                              {0, 2, kQuilloTransferMemoryName, 0, -1},
                              {0, 5, kQuilloTransferMemoryName, 0, -1}}))
        << "each unit's current memory name";
    // The store command carries the memory number from 0, without the added 1 of the name
    // transfers.
    EXPECT_EQ(units.unitParams, (UnitParams{{0, 1, kQuilloCmdStoreMemory, 7},
                                            {0, 2, kQuilloCmdStoreMemory, 7},
                                            {0, 5, kQuilloCmdStoreMemory, 7}}));

    // A short name is padded; no name keeps the present one.
    Manager().StoreMemoryName(0, 2, 7, "PAD");
    EXPECT_EQ(ImageName(0, 2), "PAD             ");
    Manager().StoreMemoryName(0, 2, 8, nullptr);
    EXPECT_EQ(ImageName(0, 2), "PAD             ");
}

TEST_F(QuilloMemories, RecallGoesToOneUnitOrTheWholePortAndScenesUseTheSameCommands)
{
    ASSERT_TRUE(SendQuilloMemoryCommand(0, 5, 15));
    ASSERT_TRUE(SendQuilloMemoryCommand(0, -1, 0));
    // 15 is the last memory. The refused 16 leaves no entry in the command list compared next.
    EXPECT_FALSE(SendQuilloMemoryCommand(0, 5, 16));
    EXPECT_EQ(units.unitParams, (UnitParams{{0, 5, kQuilloCmdRecallMemory, 15},
                                            {0, 1, kQuilloCmdRecallMemory, 0},
                                            {0, 2, kQuilloCmdRecallMemory, 0},
                                            {0, 5, kQuilloCmdRecallMemory, 0}}));
    // The scenes' link is installed with the personal mixers.
    ASSERT_NE(gQuilloMemoryLink, nullptr);
    units.Clear();
    // Through the link the same recall and store commands result as from the direct calls,
    // including the blank padding of the name.
    gQuilloMemoryLink->RecallMemory(0, 1, 4);
    gQuilloMemoryLink->StoreMemoryName(0, 2, 4, "SCENE");
    EXPECT_EQ(units.unitParams, (UnitParams{{0, 1, kQuilloCmdRecallMemory, 4}, {0, 2, kQuilloCmdStoreMemory, 4}}));
    EXPECT_EQ(ImageName(0, 2), "SCENE           ");
}

TEST_F(QuilloMemories, ARenameWaitsForItsReplyAndTimesOutAfterTwentySeconds)
{
    // A rename writes the new text into the name cache, so it needs the unit's list to have been
    // requested first.
    EXPECT_FALSE(Manager().RenameMemory(0, 2, 4, "NEW")) << "no name list";
    Manager().RequestMemoryName(0, 2, 4);
    units.Clear();
    ASSERT_TRUE(Manager().RenameMemory(0, 2, 4, "NEW"));
    EXPECT_EQ(Cached(0, 2, 4), "NEW");
    // The transfer names memory 4 as 5, and the reply that ends the rename carries that same 5.
    EXPECT_EQ(units.libs, (std::vector<std::tuple<int, int, int, int, int>>{{0, 2, kQuilloTransferMemoryName, 5, -1}}));
    uint8_t sent[16];
    ASSERT_TRUE(GetQuilloMemoryName(0, 2, 4, sent)) << "what the link sends as the name";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(sent), 16), "NEW             ");
    EXPECT_TRUE(ProgressShown());

    // Replies for another memory or unit do not end it; its own does.
    Manager().OnMemoryReply(0, 2, 4);
    Manager().OnMemoryReply(0, 5, 5);
    EXPECT_TRUE(Manager().IsRenaming());
    Manager().OnMemoryReply(0, 2, 5);
    EXPECT_FALSE(Manager().IsRenaming());
    // The rename ends at once on the reply, but its progress window is looked for only after a
    // tick.
    lcdtest::Tick();
    EXPECT_FALSE(ProgressShown());

    // Silence: after 10 s it waits once more, after 20 s the box.
    Manager().RenameMemory(0, 2, 4, "AGAIN");
    // The first 10 seconds pass without an end or a box; the time-out needs a second full wait, 20
    // seconds in total.
    TickMs(10000);
    EXPECT_TRUE(Manager().IsRenaming());
    EXPECT_EQ(BoxText(), "no box");
    TickMs(10000);
    EXPECT_FALSE(Manager().IsRenaming());
    EXPECT_EQ(BoxText(), "NAME EDIT | Communication timeout error.");
    EXPECT_EQ(Cached(0, 2, 4), "AGAIN") << "the cache keeps the new text";
}

}  // namespace
