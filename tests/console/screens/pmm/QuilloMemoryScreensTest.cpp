// The personal-mixer memory screens: names fetched one at a time and again
// every 5 seconds, the keys' questions and refusals, the name and store
// popups, and the pictures of both pages.
#include "console/screens/pmm/QuilloMemoryScreens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/params/system/OnlineState.h"
#include "console/screens/pmm/QuilloUnitList.h"
#include "support/QuilloWidgetFixture.h"
#include "support/golden.h"

namespace {

using Requests = std::vector<std::tuple<int, int, int, int>>;

// Drives the memory pages through the focused window's key commands and checks the traffic
// recorded in `units`, the message boxes and the rendered pictures. OpenPage and Press tick the
// LCD themselves; Reply does not, so a test ticks after feeding names. Memories count from zero in
// the list cursor, in Reply and in the recall and store commands, but from one in name transfers
// and in the texts on screen.
class QuilloMemoryScreens : public quillotest::QuilloScreenTest {
protected:
    CHMIWindow* OpenPage(const CHMIScript& page)
    {
        CHMIWindow* w = OpenWindowScript(&page);
        lcdtest::Tick(2);
        return w;
    }
    static CLCDCrsQuilloMemoryListBase* List(CHMIWindow* w)
    {
        // The pane is found by id and then cast, so null means either no such pane or one of
        // another class.
        return dynamic_cast<CLCDCrsQuilloMemoryListBase*>(w->FindDescendant(CLCDPaneScrollListV::kPaneId));
    }
    CHMIWindow* Focus() const { return GetLCDWindowGroup()->GetFocusWindow(); }
    bool Press(int key)
    {
        // Focus is looked up at each press because a key may open or close a popup; the next press
        // then goes to whatever window is on top. No window or no command on the key gives false.
        CHMIWindow* w = Focus();
        CHMIFKeyCmdr* k = w ? w->FindCmdr(key, -1) : nullptr;
        const bool done = k && k->Execute();
        lcdtest::Tick(2);
        return done;
    }
    std::string BoxText() const
    {
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Focus());
        // "no box" keeps a missing message window apart from one with an empty text.
        return box ? std::string(box->GetText() ? box->GetText() : "") + " | " + box->GetBtnLabel() : "no box";
    }
    static void Reply(int port, int unit, int memory, const char* text)
    {
        uint8_t name[16];
        // A memory name is a blank-filled field of 16 bytes without terminator, so `text` may have
        // 16 characters at most.
        std::memset(name, ' ', sizeof name);
        std::memcpy(name, text, std::strlen(text));
        GetQuilloMemoryManager().OnMemoryInfoReceived(port, unit, memory, name);
    }
    static void TickMs(int ms)
    {
        // Runs the periodic service directly instead of waiting; the division drops a remainder
        // shorter than one tick.
        for (int t = 0; t < ms / CHMIPeriodicalService::kTickMs; ++t) GetHMIPeriodicalService()->TickAll();
    }
};

TEST_F(QuilloMemoryScreens, NamesComeOneAtATimeTopToBottomAndAgainEveryFiveSeconds)
{
    CHMIWindow* w = OpenPage(QuilloMemorySelectedPage());
    ASSERT_NE(List(w), nullptr);
    EXPECT_EQ(units->requests, (Requests{{0, 2, kQuilloTransferMemoryName, 1}})) << "the first row only";
    // Nine answers plus the request made on opening give the ten requests expected below.
    for (int m = 0; m < 9; ++m) Reply(0, 2, m, "SONG");
    lcdtest::Tick(2);
    Requests expected;
    for (int m = 0; m < 10; ++m) expected.push_back({0, 2, kQuilloTransferMemoryName, m + 1});
    EXPECT_EQ(units->requests, expected) << "each answer asks for the next visible row";
    Reply(0, 2, 9, "LAST");
    lcdtest::Tick(2);
    EXPECT_EQ(units->requests.size(), 10u) << "row 11 is not visible";

    units->Clear();
    // Five seconds bring exactly one request, not a new pass over the ten rows.
    TickMs(5000);
    EXPECT_EQ(units->requests, (Requests{{0, 2, kQuilloTransferMemoryName, 1}})) << "the cursor row again";
    // Another unit: its names are asked for from the top.
    units->Clear();
    gTargetQuilloServer->SetUnit(3);
    lcdtest::Tick(2);
    ASSERT_FALSE(units->requests.empty());
    EXPECT_EQ(units->requests[0], (std::tuple{0, 3, int{kQuilloTransferMemoryName}, 1}));
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    lcdtest::Tick(2);
    EXPECT_EQ(GetQuilloMemoryManager().GetList(), nullptr) << "closing drops the names";
}

TEST_F(QuilloMemoryScreens, TheKeysAskFirstAndRefuseWhileMemorySafeIsOn)
{
    CHMIWindow* w = OpenPage(QuilloMemorySelectedPage());
    // Row 2 is MEMORY 03 in the question, and the recall command below carries the zero-based 2.
    List(w)->GetList().SetCurrent(2);
    lcdtest::Tick(2);
    Press(3);
    EXPECT_EQ(BoxText(), "Recall from MEMORY 03? | RECALL");
    units->Clear();
    // This key reaches the question, which has the focus now, not the page under it.
    Press(7);
    EXPECT_EQ(units->unitParams, (std::vector<std::tuple<int, int, int, int>>{{0, 2, kQuilloCmdRecallMemory, 2}}));
    EXPECT_TRUE(Ids().empty()) << "recalling closes the popup";

    // The recall closed the page as well, so it is opened anew and `w` replaced.
    w = OpenPage(QuilloMemorySelectedPage());
    List(w)->GetList().SetCurrent(2);
    Press(5);
    EXPECT_EQ(BoxText(), "This clears the contents of MEMORY 03. | CLEAR");
    // The first press only dismisses the CLEAR question; the second one reaches the page and
    // switches the setting.
    Press(6);
    Press(6);  // MEMORY SAFE on
    EXPECT_EQ(gQuilloCurStore->Get(QuilloPrmId::Make(QuilloPrmId::kSystem, 2, 0, 0, 0, 4)), 1);
    for (int key : {2, 3, 4, 5}) {
        Press(key);
        EXPECT_EQ(BoxText(), "MEMORY SAFE is ON. | CLOSE") << key;
        // The refusal has to be closed before the next round, or that key would go to the box
        // instead of the page.
        Press(7);
    }
    // ALL UNITS tests no single unit.
    Press(1);
    // MEMORY SAFE is still on for unit 2, yet this page asks its question. It names MEMORY 01
    // because the cursor on row 2 belonged to the other page.
    ASSERT_NE(dynamic_cast<CLCDCrsQuilloMemoryListAll*>(List(Focus())), nullptr);
    Press(3);
    EXPECT_EQ(BoxText(), "Recall from MEMORY 01? | RECALL");
}

TEST_F(QuilloMemoryScreens, TheNameAndStorePopupsStartFromTheCachedOrDefaultName)
{
    CHMIWindow* w = OpenPage(QuilloMemorySelectedPage());
    List(w)->GetList().SetCurrent(8);
    Press(2);
    CLCDCrsNameEdit* edit = CLCDCrsNameEdit::GetCurrent();
    ASSERT_NE(edit, nullptr);
    // No name was received for row 8, so the popup offers the default, padded to the full 16
    // characters.
    EXPECT_EQ(std::string(edit->GetBuffer(), 16), "MEMORY 09       ");
    edit->SetName("CHORUS");
    units->Clear();
    Press(7);
    EXPECT_TRUE(GetQuilloMemoryManager().IsRenaming());
    EXPECT_EQ(units->libs, (std::vector<std::tuple<int, int, int, int, int>>{{0, 2, kQuilloTransferMemoryName, 9, -1}}));
    // This acknowledges the transfer by its one-based number 9, the same memory as row 8.
    GetQuilloMemoryManager().OnMemoryReply(0, 2, 9);
    lcdtest::Tick(2);

    Press(4);
    edit = CLCDCrsNameEdit::GetCurrent();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(std::string(edit->GetBuffer(), 16), "CHORUS          ") << "the cached name";
    Press(7);
    EXPECT_EQ(BoxText(), "Store to MEMORY 09? | STORE");
    // Cleared between the question and its confirmation, so the store command must come from the
    // second press alone.
    units->Clear();
    Press(7);
    EXPECT_EQ(units->unitParams, (std::vector<std::tuple<int, int, int, int>>{{0, 2, kQuilloCmdStoreMemory, 8}}));
    EXPECT_TRUE(Ids().empty()) << "the store and the memory popup close";
}

TEST_F(QuilloMemoryScreens, TheUnitListsMemoryCellAndTheScenesKeyOpenTheScreens)
{
    CHMIWindow* screen = OpenScreen([](CHMIScriptBuilder& b) { b.Add<CLCDCrsQuilloList>(HMIPt(10, 10), HMISz(352, 224)); });
    auto* list = Nth<CLCDCrsQuilloList>(screen, 0);
    list->SetColumn(2);
    EXPECT_TRUE(list->Execute());
    lcdtest::Tick(2);
    EXPECT_NE(List(Focus()), nullptr);
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    lcdtest::Tick(2);

    EXPECT_TRUE(OpenQuilloMemoryListWindow(nullptr));
    lcdtest::Tick(2);
    EXPECT_NE(List(Focus()), nullptr);
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    test::ListQuilloUnits(0, {});
    // Unit 2 is still made the target, so the refusal comes from the empty list and not from a
    // missing selection.
    gTargetQuilloServer->SetPortUnit(0, 2);
    EXPECT_FALSE(OpenQuilloMemoryListWindow(nullptr)) << "no unit listed";
}

TEST_F(QuilloMemoryScreens, PicturesOfBothPages)
{
    for (int i = 0; i < 8; ++i) gQuilloCurStore->Set(QuilloPrmId::Make(QuilloPrmId::kSystem, 2, 0, 0, i, 0), "VOCAL   "[i]);
    gQuilloCurStore->Set(QuilloPrmId::Make(QuilloPrmId::kSystem, 2, 0, 0, 0, 1), 1);
    // Earlier tests leave the pages' remembered rows elsewhere.
    List(OpenPage(QuilloMemorySelectedPage()))->GetList().SetCurrent(0);
    // One differing name in the second row makes a shifted or repeated row visible in the picture.
    for (int m = 0; m < 10; ++m) Reply(0, 2, m, m == 1 ? "CHORUS" : "SONG");
    lcdtest::Tick(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/memory_selected"));
    Press(1);
    // The ALL UNITS page keeps a row of its own, which has to be reset separately.
    List(Focus())->GetList().SetCurrent(0);
    lcdtest::Tick(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/memory_all"));
}

}  // namespace
