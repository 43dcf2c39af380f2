/*
 * Draws vertical list rows and moves the current row from keys, dial and clicks, with mList
 * holding the count and the current row. Setup ends in ReadRest, where the scroll bar is looked up
 * by id and the cursor learns whether there are rows. The cursor form handles a key itself when it
 * moves the list and otherwise passes it to CHMICursor. The data-tree form takes its rows from a
 * node, and a change in the list it watches leads through OnScrollChanged and FollowWatchedList to
 * SetTree.
 */
#include "console/widgets/lcd/LCDPaneScrollList.h"

#include "console/runtime/DataTree.h"
#include "console/graph/HMIGraphPort.h"
#include "console/hmi/input/HMIKey.h"

namespace {
constexpr CHMIPoint kTextPen(9, 4);
}

// ---- vertical and horizontal lists

CLCDPaneScrollListV::CLCDPaneScrollListV(CDataStream& stream, CHMIPane* parent) : CHMIPaneScrollListV(stream, parent)
{
    SetItemPitch(kRowPitch);
    SetItemGap(kRowGap);
    SetId(kPaneId);
}

void CLCDPaneScrollListV::ReadRest(CDataStream& stream)
{
    CHMIPaneScrollListV::ReadRest(stream);
    // The default 0xFF02 reads as -254 in the 16-bit field, so it is not mistaken for -1, which
    // means no bar.
    if (mScrollBarId == -1) return;
    CHMIPane* pane = GetRoot()->FindPane(mScrollBarId);
    // The cast gives null for a missing pane and for one of another type, so the list then works
    // without a bar.
    if (auto* bar = dynamic_cast<CHMIPaneScrollBar*>(pane)) {
        static_cast<CHMIScrollListener*>(bar)->Attach(&mList);
        bar->OnScrollChanged();
    }
}

void CLCDPaneScrollListV::DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    const bool current = n == mList.GetCurrent();
    port.SetForeColor(current ? 0 : 15);
    port.SetBackColor(current ? 36 : 0);
    port.FillRect(rect);
    port.MoveTo(kTextPen.x, kTextPen.y);
    DrawItemText(port, n);
}

CLCDPaneScrollListH::CLCDPaneScrollListH(CDataStream& stream, CHMIPane* parent) : CHMIPaneScrollListH(stream, parent)
{
    SetId(kPaneId);
}

// ---- list cursor

CLCDCrsScrollListV::CLCDCrsScrollListV(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneScrollListV(stream, parent), CHMICursor(this, nullptr)
{
}

void CLCDCrsScrollListV::EnableByCount()
{
    SetEnabled(mList.GetCount() > 0);
}

void CLCDCrsScrollListV::ReadRest(CDataStream& stream)
{
    CLCDPaneScrollListV::ReadRest(stream);
    EnableByCount();
}

void CLCDCrsScrollListV::DrawSelf(CHMIGraphPort& port)
{
    const bool focused = GetState() == kFocused;
    // DrawItem reads mSelFore and mSelBack, so they are chosen before the base draws the rows.
    mSelFore = focused ? mSelForeFocused : mSelForeUnfocused;
    mSelBack = focused ? mSelBackFocused : mSelBackUnfocused;
    CLCDPaneScrollListV::DrawSelf(port);
}

void CLCDCrsScrollListV::DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    const bool current = n == mList.GetCurrent();
    port.SetForeColor(current ? mSelFore : mNormalFore);
    port.SetBackColor(current ? mSelBack : mNormalBack);
    port.FillRect(rect);
    port.MoveTo(kTextPen.x, kTextPen.y);
    DrawItemText(port, n);
}

void CLCDCrsScrollListV::OnScrollChanged()
{
    Invalidate();
    EnableByCount();
}

bool CLCDCrsScrollListV::OnMouseDown(int button, CHMIPoint point)
{
    const bool selected = CLCDPaneScrollListV::OnMouseDown(button, point);
    // The row is selected by now. The base's answer stands unless the focus moves here, which
    // counts as handled.
    if (!mFocusOnClick || !IsAvailable() || !GetGroup() || IsCurrent()) return selected;
    GetGroup()->SetCurrent(this);
    return true;
}

bool CLCDCrsScrollListV::OnKeyEvent(int code)
{
    CHMIKeyManager& keys = HMIKeyManager();
    int direction = 0;
    if (keys.GetCursorDirection(code, direction) && KeyToDelta(direction) != 0) {
        // A move that fails at an end has its repeat cancelled by the list.
        if (CHMIPaneScrollList::OnKey(code)) return true;
        return CHMICursor::OnKeyEvent(code);
    }
    // The dial's keys step the list as the dial does (the cursor holds no control).
    if (const int step = keys.GetDialStep(code)) return OnValueStep(step, 0);
    return CHMICursor::OnKeyEvent(code);
}

bool CLCDCrsScrollListV::OnValueStep(int step, int /*flag*/)
{
    // Positive steps go towards row 0: from row 5 a step of 2 asks for row 3.
    mList.SetCurrent(mList.GetCurrent() - step);
    return true;
}

// ---- data-tree list

CLCDCrsScrollDTree::CLCDCrsScrollDTree(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsScrollListV(stream, parent), mDelayDraw(this, kRedrawDelayMs)
{
    mWatch.SetClient(&mWatchClient);
}

void CLCDCrsScrollDTree::ReadRest(CDataStream& stream)
{
    CLCDCrsScrollListV::ReadRest(stream);
    FollowWatchedList();
}

void CLCDCrsScrollDTree::DrawItemText(CHMIGraphPort& port, int n)
{
    if (!mTree) return;
    if (const char* text = mTree->GetItemText(mTree->MapIndex(n))) port.DrawString(text);
}

void CLCDCrsScrollDTree::OnScrollChanged()
{
    CLCDCrsScrollListV::OnScrollChanged();
    FollowWatchedList();
}

void CLCDCrsScrollDTree::AdjustScrollInfo(SHMIScrollInfo& info)
{
    info.element = mTree ? mTree->GetChild(mTree->MapIndex(mList.GetCurrent())) : nullptr;
}

void CLCDCrsScrollDTree::FollowWatchedList()
{
    SHMIScrollInfo info;
    if (!mWatch.QueryScrollInfo(info)) return;
    // Without this test a notice with an unchanged element would send the current row back to 0.
    if (info.element != mTree) SetTree(info.element);
}

void CLCDCrsScrollDTree::SetTree(CDataTree* node)
{
    // Stored before mList changes, so a notice that reaches FollowWatchedList meanwhile finds the
    // node already shown.
    mTree = node;
    mList.SetCount(node ? node->GetCount() : 0);
    if (!mList.SetCurrent(0)) mList.Update(true);
    EnableByCount();
    Invalidate();
}
