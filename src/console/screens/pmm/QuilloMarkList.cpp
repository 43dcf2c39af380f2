/*
 * Keeps one mark bit per unit of a port and shows the port's units as a scroll list in which
 * Enter, a click or an F-key changes those bits. Marking and unmarking end in Changed, and a new
 * unit or status leads to RefreshQuilloMarkList; both tell the attached listeners. One such
 * listener is a pane inside a popup, which closes the popup once a unit it was opened for loses
 * its mark. ReadRest makes the bit map and the row names, so it has to run before marks are used.
 */
#include "console/screens/pmm/QuilloMarkList.h"

#include <cstdio>

#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/kit/pmm/QuilloImages.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloUnitList.h"

// --- listener ------------------------------------------------------------------------------------

void CUIQuilloMarkListener::Attach(CLCDCrsQuilloMarkList* list)
{
    if (mList == list) return;
    if (mList) mList->mListeners.Remove(this);
    mList = list;
    if (mList) mList->mListeners.AddTail(this);
}

// --- list ----------------------------------------------------------------------------------------

CLCDCrsQuilloMarkList::CLCDCrsQuilloMarkList(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsScrollListV(stream, parent), CUIVeskStatusListener(nullptr)
{
    SetItemPitch(kRowPitch);
    SetItemGap(0);
    if (gTargetQuilloServer) mPort = gTargetQuilloServer->GetPort();
}

// Each Attach(nullptr) takes the top listener out of mListeners, so the loop ends with the chain
// empty and no listener left pointing at a list that is gone.
CLCDCrsQuilloMarkList::~CLCDCrsQuilloMarkList()
{
    // A copy still running no longer reports to this list or its popup.
    if (CQuilloCopyManager* copy = GetQuilloCopyManager()) copy->Forget(this, GetRootWindow());
    while (CUIQuilloMarkListener* l = mListeners.GetTop()) l->Attach(nullptr);
}

void CLCDCrsQuilloMarkList::ReadRest(CDataStream& stream)
{
    mRows = HMIReadU8(stream);
    uint8_t* marks = HMIReadRef<uint8_t>(stream);
    mMarks = std::make_unique<CDataBitMap>(CVeskSplitDevMap::kUnitsPerPort, marks);
    // One listener per visible row, not per unit; Rebind points it at the unit scrolled into that
    // row.
    for (int r = 0; r < mRows; ++r) mNames.push_back(std::make_unique<CPrmListenerQuilloName>(this));
    CLCDCrsScrollListV::ReadRest(stream);
    mList.SetPageSize(mRows);
    // RefreshPort does nothing before this is set: mMarks is null from the constructor until the
    // lines above, and a unit or status change may come in between.
    mReady = true;
    RefreshQuilloMarkList();
    const int index = gTargetQuilloServer ? gTargetQuilloServer->GetListIndex() : -1;
    if (index >= 0) mList.SetCurrent(index);
    EnableByCount();
    Rebind();
}

// Takes a position in the list and gives the unit number there: with units 2, 5 and 9 listed,
// index 1 gives 5, while -1 or 3 gives -1. Callers rely on that -1 for empty rows and an empty
// port.
int CLCDCrsQuilloMarkList::UnitAt(int index) const
{
    const CTargetQuilloList list(mPort);
    return index >= 0 && index < list.GetCount() ? list.GetUnit(index) : -1;
}

void CLCDCrsQuilloMarkList::Rebind()
{
    const int top = mList.GetTop();
    for (int r = 0; r < static_cast<int>(mNames.size()); ++r) {
        // With the top at 4, row 2 gets index 6. A row past the end is cleared, or it would keep
        // the name of the unit it had before.
        const int unit = UnitAt(top + r);
        if (unit < 0)
            mNames[r]->ClearPrm();
        else
            mNames[r]->SetPrm(QuilloUnitNamePrm(mPort, unit, 0));
    }
    CHMIPane::Invalidate();
}

void CLCDCrsQuilloMarkList::RefreshQuilloMarkList()
{
    const CTargetQuilloList units(mPort);
    const int count = units.GetCount();
    mList.SetCount(count);
    if (mList.GetCurrent() >= count) mList.SetCurrent(count - 1);
    if (HasMarks()) {
        bool dropped = false;
        // A mark left on a unit that is gone would still count in HasMarks and could be returned
        // as the paste target, although no row shows it.
        for (int u = 0; u < mMarks->GetBitCount(); ++u)
            if (mMarks->Test(u) && units.IndexOf(u) < 0) {
                mMarks->Reset(u);
                dropped = true;
            }
        if (dropped) HMIFKeyManager().RequestUpdate();
    }
    // Told even when no mark was dropped: a check pane opened without marks watches the cursor's
    // unit, which the new count may have changed.
    NotifyQuilloMarkListeners();
    Rebind();
}

void CLCDCrsQuilloMarkList::RefreshPort()
{
    if (!mReady) return;
    if (gTargetQuilloServer) mPort = gTargetQuilloServer->GetPort();
    RefreshQuilloMarkList();
    EnableByCount();
    CHMIPane::Invalidate();
}

void CLCDCrsQuilloMarkList::NotifyQuilloMarkListeners()
{
    // The walk survives a listener that leaves.
    for (CUIQuilloMarkListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnMarksChanged();
}

void CLCDCrsQuilloMarkList::Changed()
{
    CHMIPane::Invalidate();
    HMIFKeyManager().RequestUpdate();
    NotifyQuilloMarkListeners();
}

void CLCDCrsQuilloMarkList::MarkQuilloUnits(int unit)
{
    if (unit < 0) {
        const CTargetQuilloList units(mPort);
        for (int i = 0; i < units.GetCount(); ++i) mMarks->Set(units.GetUnit(i));
    } else if (unit < mMarks->GetBitCount()) {
        mMarks->Set(unit);
    }
    Changed();
}

void CLCDCrsQuilloMarkList::UnmarkQuilloUnits(int unit)
{
    if (unit < 0)
        mMarks->ClearAll();
    else if (unit < mMarks->GetBitCount())
        mMarks->Reset(unit);
    Changed();
}

void CLCDCrsQuilloMarkList::ClearMarks(CVeskSplitDevMap& units)
{
    for (int u = 0; u < mMarks->GetBitCount(); ++u)
        if (units.Test(mPort, u)) mMarks->Reset(u);
    Changed();
}

int CLCDCrsQuilloMarkList::GetQuilloPasteTarget()
{
    if (HasMarks()) {
        for (int u = 0; u < mMarks->GetBitCount(); ++u)
            if (mMarks->Test(u)) return u;
    }
    return UnitAt(mList.GetCurrent());
}

bool CLCDCrsQuilloMarkList::ToggleCursorMark()
{
    const int unit = UnitAt(mList.GetCurrent());
    if (unit < 0) return false;
    if (IsMarked(unit))
        UnmarkQuilloUnits(unit);
    else
        MarkQuilloUnits(unit);
    return true;
}

void CLCDCrsQuilloMarkList::OnScrollChanged()
{
    CLCDCrsScrollListV::OnScrollChanged();
    // The names belong to rows, not to units, so after a scroll they must move on to the units now
    // shown.
    if (mReady && UnitAt(mList.GetCurrent()) >= 0) Rebind();
}

bool CLCDCrsQuilloMarkList::OnKeyEvent(int code)
{
    const int plain = code & ~0x3000;
    if (plain != kHMIKeyCursorUp && plain != kHMIKeyCursorDown) return CLCDCrsScrollListV::OnKeyEvent(code);
    CHMIKeyManager& keys = HMIKeyManager();
    // With 10 rows Shift moves by 5. A move that fails stops the key repeat, and the key still
    // counts as handled.
    const int step = keys.IsShiftDown() ? mRows / 2 : 1;
    if (!mList.MoveCurrent(plain == kHMIKeyCursorUp ? -step : step)) keys.CancelRepeat();
    return true;
}

bool CLCDCrsQuilloMarkList::OnMouseDown(int button, CHMIPoint point)
{
    // The base comes first because ToggleCursorMark works on the cursor row, not on index, and
    // relies on the click having moved the cursor there. A click at x 42 toggles, one at 43 does
    // not.
    const bool handled = CLCDCrsScrollListV::OnMouseDown(button, point);
    const int index = PointToItem(point);
    if (button != 0 || UnitAt(index) < 0 || point.x >= kMarkColumn) return handled;
    return ToggleCursorMark();
}

// --- drawing ---------------------------------------------------------------------------------------

namespace {

// The row filled, its column lines and bottom line.
void DrawRowFrame(CHMIGraphPort& port, const CHMIRect& rect, int back)
{
    port.SetBackColor(back);
    port.FillRect(rect);
    port.SetForeColor(kQuilloLineColor);
    const int left = rect.left;
    // For a left edge of 10 the inner lines stand at 53 and 97; DrawItem puts the mark, the number
    // and the name into the three columns between them.
    for (int x : {left, left + CLCDCrsQuilloMarkList::kMarkColumn, left + 87, rect.right - 1})
        port.DrawLine(x, rect.top, x, rect.bottom - 1);
    port.DrawLine(rect.left, rect.bottom - 1, rect.right - 1, rect.bottom - 1);
}

}  // namespace

void CLCDCrsQuilloMarkList::DrawEmptyItem(CHMIGraphPort& port, int, const CHMIRect& rect)
{
    DrawRowFrame(port, rect, mNormalBack);
}

void CLCDCrsQuilloMarkList::DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    const bool current = n == mList.GetCurrent();
    DrawRowFrame(port, rect, current ? mSelBack : mNormalBack);
    const int unit = UnitAt(n);
    if (unit < 0) return;
    port.SetForeColor(current ? mSelFore : mNormalFore);
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont12f);
    if (IsMarked(unit)) {
        port.MoveTo(rect.left + 17, rect.top + 4);
        DrawQuilloMark(port);
    }
    char number[12];  // room for any int in decimal
    // n counts from 0: n 98 prints 99, while n 99 prints 100 and starts 4 further left to make
    // room for the third digit.
    std::snprintf(number, sizeof number, n >= 99 ? "%03d" : "%02d", n + 1);
    port.MoveTo(rect.left + (n >= 99 ? 53 : 57), rect.top + 4);
    port.DrawString(number);
    const int row = n - mList.GetTop();
    if (row < 0 || row >= static_cast<int>(mNames.size())) return;
    port.MoveTo(rect.left + 97, rect.top + 4);
    const char* name = mNames[row]->GetText();
    for (int i = 0; i < mNames[row]->GetCount(); ++i)
        if (name[i]) port.DrawChar(name[i]);
}

// --- mark check ------------------------------------------------------------------------------------

CLCDPaneQuilloMarkCheck::CLCDPaneQuilloMarkCheck(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(GetDataStreamZero(), parent)
{
    const int id = HMIReadI16(stream);
    CHMIWindow* opener = HMIOpenerWindow(this);
    auto* list = opener ? dynamic_cast<CLCDCrsQuilloMarkList*>(opener->FindPane(id)) : nullptr;
    if (!list) return;
    CUIQuilloMarkListener::Attach(list);
    if (list->HasMarks()) {
        mSnapshot.Assign(&list->GetMarks());
    } else {
        const int unit = list->UnitAt(list->GetList().GetCurrent());
        if (unit >= 0) mSnapshot.Set(unit);
    }
}

// Extra marks do not matter, a lost one closes: a popup opened for units 3 and 5 stays with 3, 5
// and 8 marked and closes with 3 and 8. With no marks at all it stays only while the cursor is on
// a unit of the snapshot.
void CLCDPaneQuilloMarkCheck::OnMarksChanged()
{
    CLCDCrsQuilloMarkList* list = GetMarkList();
    CHMIWindow* root = GetRootWindow();
    if (!list || !root) return;
    bool close = false;
    if (list->HasMarks()) {
        for (int u = 0; u < mSnapshot.GetBitCount() && !close; ++u)
            close = mSnapshot.Test(u) && !list->IsMarked(u);
    } else {
        const int unit = list->UnitAt(list->GetList().GetCurrent());
        close = unit < 0 || !mSnapshot.Test(unit);
    }
    if (close) {
        // Heard once: the window goes.
        CUIQuilloMarkListener::Attach(nullptr);
        root->RequestClose();
    }
}

// --- CLEAR MARKS -----------------------------------------------------------------------------------

CLCDFKeyCmdrQuilloClearMark::CLCDFKeyCmdrQuilloClearMark(CDataStream& stream)
    : CLCDFKeyCmdrCtrl(stream), mListId(HMIReadI16(stream))
{
}

// Looked up afresh on each call, so the key holds no pointer to a pane that may go before it.
CLCDCrsQuilloMarkList* CLCDFKeyCmdrQuilloClearMark::FindList() const
{
    CHMIWindow* window = FKeyCmdrWindow(this);
    return window ? dynamic_cast<CLCDCrsQuilloMarkList*>(window->FindPane(mListId)) : nullptr;
}

bool CLCDFKeyCmdrQuilloClearMark::IsOn()
{
    CLCDCrsQuilloMarkList* list = FindList();
    return list && list->HasMarks();
}

bool CLCDFKeyCmdrQuilloClearMark::Execute()
{
    CLCDCrsQuilloMarkList* list = FindList();
    if (!list) return false;
    list->UnmarkQuilloUnits(-1);
    return true;
}
