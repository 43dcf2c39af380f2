/*
 * Checks the two-way link between the selected target channel and the current cursor of a window's
 * group. Selecting a channel moves the cursor to the same row in that channel's column, and
 * focusing a cursor selects the channel of its column. SetUp creates the target servers before the
 * window, and TearDown destroys them only after the windows are closed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/HMITestPanes.h"
#include "console/hmi/control/HMIControl.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/TargetChCrsSync.h"

namespace {

using hmitest::CursorPane;

// Four channel columns of 50 x 60, each with a cursor at the top and one at the bottom.
class Columns : public CUITargetChCrsSync {
public:
    using CUITargetChCrsSync::CUITargetChCrsSync;
    int GetItemCount() override { return 4; }
    CHMIRect GetItemRect(int item) override { return CHMIRect(item * 50, 0, item * 50 + 50, 60); }
    CTargetCh GetItemTarget(int item) override { return CTargetCh(kTargetChCh, item); }
    CTargetCh GetTargetAt(const CHMIRect& r) override
    {
        // The lower bound is needed because integer division truncates towards zero: a left edge
        // of -10 would otherwise give -10 / 50 = 0, the first channel.
        return r.left >= 0 && r.left < 200 ? CTargetCh(kTargetChCh, r.left / 50) : CTargetCh();
    }
};

class CrsSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateTargetChServers();
        CHMIScriptBuilder b;
        hmitest::AddWindow(b, HMIPt(0, 0), HMISz(400, 300));
        // Rows are the inner loop, so an id is column * 2 + row: column 2, bottom row is 5 and
        // column 3, top row is 6.
        int id = 0;
        for (int col = 0; col < 4; ++col)
            for (int y : {0, 30}) b.Add<CursorPane>(HMIPt(col * 50 + 10, y)).Add<PaneSize>(20, 20).Add<CtrlId>(id++);
        script = b.Build();
        window = OpenWindowScript(&script);
        hmitest::Tick();
    }
    void TearDown() override
    {
        hmitest::CloseAllWindows();
        DestroyTargetChServers();
    }
    CHMICursor* Cursor(int id) { return window->GetOwnGroup()->FindCursor(id); }
    int CurrentId() { return window->GetOwnGroup()->GetCurrent() ? window->GetOwnGroup()->GetCurrent()->GetId() : -1; }

    CHMIScript script;
    CHMIWindow* window = nullptr;
};

TEST_F(CrsSync, CursorFollowsTheSelectedChannelKeepingItsRow)
{
    Columns sync(gSelTargetCh, window->GetOwnGroup());
    window->GetOwnGroup()->SetCurrent(Cursor(1));  // column 0, bottom row
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 2));
    EXPECT_EQ(CurrentId(), 5) << "column 2, bottom row";

    window->GetOwnGroup()->SetCurrent(Cursor(6));  // column 3, top row
    sync.OnCursorFocused(Cursor(6));
    EXPECT_EQ(gSelTargetCh->GetIndex(), 3) << "the focused cursor selects its channel";
    EXPECT_EQ(CurrentId(), 6) << "the cursor already shows the target: it stays";

    ASSERT_TRUE(gSelTargetCh->Select(kTargetChAux, 0));
    EXPECT_EQ(CurrentId(), 6) << "no item shows the target";
}

TEST_F(CrsSync, MemoOnlyRecordsTheCursor)
{
    Columns sync(gSelTargetCh, window->GetOwnGroup());
    window->GetOwnGroup()->SetCurrent(Cursor(0));
    // The quiet selection moves no cursor, and SyncMemo then stores only the memo: channel 1 in
    // the top row is cursor 2, while cursor 0 stays current.
    gSelTargetCh->SelectQuiet(kTargetChCh, 1);
    sync.SyncMemo();
    EXPECT_EQ(CurrentId(), 0);
    EXPECT_EQ(window->GetOwnGroup()->GetMemo()->index, 2);
    EXPECT_EQ(window->GetOwnGroup()->GetMemo()->rect, Cursor(2)->GetRect());
}

}  // namespace
