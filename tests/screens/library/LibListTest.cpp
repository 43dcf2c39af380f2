// The library list over a library with factory presets (the gate library):
// preset rows first with their letter, number and PRESET box, the dial's
// steps gathered for the periodic tick, Shift's half page, and preset rows
// refusing clear, store and name edit without a word.
#include "screens/library/LibList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hmi/input/HMIKey.h"
#include "hmi/message/LCDMsgWindow.h"
#include "library/LibData.h"
#include "support/GraphTestSupport.h"
#include "support/LibraryStack.h"
#include "support/LcdWidgetFixture.h"

namespace {

// Lets a test hold Shift down by setting a flag, which starts released; the other keys behave as
// in the base.
struct ShiftWidgetKeys : lcdwidgettest::WidgetKeys {
    bool IsShiftDown() override { return shift; }
    bool shift = false;
};

class LibListTest : public lcdwidgettest::LcdWidgets {
protected:
    void SetUp() override
    {
        LcdWidgets::SetUp();
        SetCurrentKeyManager(&shiftKeys);
        // The libraries have to exist before the gate manager is asked for, and the list is then
        // built on that manager.
        libraries = std::make_unique<test::LibraryStack>();
        CLibManager* gate = CLibManagerServer::GetManager(kLibKindGate);
        ASSERT_NE(gate, nullptr);
        // The list gets 8 visible rows, which the half-page test relies on, and the address of the
        // fixture's position, which therefore has to outlive the window.
        OpenScreen([gate, this](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsLibList>(HMIPt(10, 10), HMISz(282, 165), 8, nullptr, gate, &position);
        });
        list = FindLibList(GetLCDWindowGroup()->GetFocusWindow());
        ASSERT_NE(list, nullptr);
    }
    // Takes things down in the reverse order of SetUp: the window goes first, with a tick after
    // it, because its list was given a manager that belongs to the libraries freed next.
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        libraries.reset();
        LcdWidgets::TearDown();
    }
    // Draws one row into a port that records text, so the tests check what the user would read
    // without comparing pixels.
    std::string RowText(int row)
    {
        graphtest::RecordingPort port;
        list->DrawItemText(port, row);
        return port.text;
    }
    static int Windows() { return static_cast<int>(GetLCDWindowGroup()->GetWindows().size()); }
    // Runs the periodic services directly instead of waiting for real time. The division drops a
    // remainder, so a time shorter than kTickMs runs no tick at all.
    static void TickMs(int ms)
    {
        for (int t = 0; t < ms / CHMIPeriodicalService::kTickMs; ++t) GetHMIPeriodicalService()->TickAll();
    }

    std::unique_ptr<test::LibraryStack> libraries;
    ShiftWidgetKeys shiftKeys;
    SHMIScrollPosition position;
    // Found in SetUp and not deleted here; it is good only while the window is open.
    CLCDCrsLibList* list = nullptr;
};

TEST_F(LibListTest, PresetRowsComeFirstThenTheUserEntriesNumberedFromZero)
{
    // The preset count doubles as the row of the first user entry. User numbers restart there, so
    // row presets + 12 reads "U012".
    const int presets = list->GetPresetCount();
    ASSERT_GT(presets, 0);
    CLibData* users = CLibManagerServer::GetManager(kLibKindGate)->GetLibData();
    EXPECT_EQ(list->GetList().GetCount(), presets + users->GetEntryCount());

    const std::string first = RowText(0);
    EXPECT_EQ(first.substr(0, 4), "P000");
    EXPECT_NE(first.find("PRESET"), std::string::npos) << first;
    const std::string user = RowText(presets);
    EXPECT_EQ(user.substr(0, 4), "U000");
    EXPECT_NE(user.find("NO DATA"), std::string::npos) << user;
    EXPECT_EQ(user.find("PRESET"), std::string::npos);
    EXPECT_EQ(RowText(presets + 12).substr(0, 4), "U012");
}

TEST_F(LibListTest, DialStepsWaitForTheNextTickAndMoveOnce)
{
    list->GetList().SetCurrent(10);
    // A step of -1 moves down the list: five of them gather to take row 10 to row 15 in one move.
    for (int i = 0; i < 5; ++i) list->OnValueStep(-1, 0);
    EXPECT_EQ(list->GetList().GetCurrent(), 10) << "nothing moves at once";
    TickMs(100);
    EXPECT_EQ(list->GetList().GetCurrent(), 15);
    EXPECT_EQ(list->GetPendingSteps(), 0);
    // A second round of ticks shows that the gathered steps were used up and aren't applied again.
    TickMs(100);
    EXPECT_EQ(list->GetList().GetCurrent(), 15);
}

TEST_F(LibListTest, CursorKeysMoveOneRowOrHalfAPageWithShift)
{
    list->GetList().SetCurrent(10);
    EXPECT_TRUE(list->OnKeyEvent(kHMIKeyCursorDown));
    EXPECT_EQ(list->GetList().GetCurrent(), 11);
    // Shift stays down for the rest of the test. Half of 8 rows is 4, so the cursor goes from 11
    // to 15 and back to 11.
    shiftKeys.shift = true;
    EXPECT_TRUE(list->OnKeyEvent(kHMIKeyCursorDown));
    EXPECT_EQ(list->GetList().GetCurrent(), 15) << "8 rows: 4";
    EXPECT_TRUE(list->OnKeyEvent(kHMIKeyCursorUp));
    EXPECT_EQ(list->GetList().GetCurrent(), 11);
    // On the last row there is nowhere to go, yet the key still has to report itself as handled.
    list->GetList().SetCurrent(list->GetList().GetCount() - 1);
    EXPECT_TRUE(list->OnKeyEvent(kHMIKeyCursorDown)) << "taken at the end too";
}

TEST_F(LibListTest, PresetRowsRefuseClearStoreAndNameEditSilently)
{
    list->GetList().SetCurrent(0);
    // The window count is compared after the refusals, since a message would show up as one more
    // window.
    const int before = Windows();
    EXPECT_FALSE(list->RequestClear());
    EXPECT_FALSE(list->CanModifyCurrent());
    EXPECT_FALSE(list->ToggleLock());
    EXPECT_EQ(Windows(), before) << "no message";
    // An empty user row: nothing to recall or clear either.
    list->GetList().SetCurrent(list->GetPresetCount());
    EXPECT_FALSE(list->RequestRecall(nullptr));
    EXPECT_FALSE(list->RequestClear());
    EXPECT_EQ(Windows(), before);
}

}  // namespace
