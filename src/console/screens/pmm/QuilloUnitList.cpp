/*
 * Keeps a list of one port's units, the globally selected unit and a set of per-row parameter
 * listeners in step, and draws and operates the rows. Input moves the list cursor, OnScrollChanged
 * passes the new row's unit to the selection server, and a change made elsewhere comes back
 * through OnUnitChanged; mSelecting stops the two directions from feeding each other. Rebind then
 * points the listeners at the units now visible, so drawing reads values by visible row, not by
 * list index. ReadRest must have run before scroll, selection and monitor notices are acted on.
 * The one-line variant changes only column limits and key handling.
 */
#include "console/screens/pmm/QuilloUnitList.h"

#include <cstdio>

#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/pmm/QuilloImages.h"
#include "console/screens/pmm/QuilloMemoryScreens.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloUnitEdit.h"

int8_t QuilloOneLineColumn = 1;

namespace {

constexpr int kNormalBack = 0;
// The picture lies in the gap between columns 0 and 1, so the cell cursor cannot stand on it and
// OnMouseDown tests for it separately.
constexpr int kPictureLeft = 53, kPictureRight = 95;
// Column x ranges, start inclusive, end exclusive.
constexpr int kColumnX[CLCDCrsQuilloListBase::kColumns][2] = {{1, 36}, {113, 204}, {205, 253}, {254, 302}, {303, 351}};
constexpr int kSeparators[] = {0, 36, 112, 204, 253, 302};

// Rebind uses setting 1 for the memory number and setting 4 for memory safe.
PrmId SettingPrm(int port, int unit, int prm) { return QuilloPrmId::Make(QuilloPrmId::kSystem, unit, port, 0, 0, prm); }
PrmId MutePrm(int port, int unit) { return QuilloPrmId::Make(QuilloPrmId::kMixMisc, unit, port, 0, 0, 5); }

void DrawAt(CHMIGraphPort& port, const CHMIRect& row, int x, int y, const char* text)
{
    port.MoveTo(row.left + x, row.top + y);
    port.DrawString(text);
}

}  // namespace

CLCDCrsQuilloListBase::CLCDCrsQuilloListBase(CDataStream& stream, CHMIPane* parent, int rows)
    : CLCDCrsScrollListV(stream, parent), CUIVeskStatusListener(nullptr), mRows(rows), mMonitor(this),
      mTarget(gTargetQuilloServer)
{
    // Each visible row owns one listener of each kind, so the four vectors have the same length
    // and share the row as index. They stay unbound until Rebind.
    for (int r = 0; r < rows; ++r) {
        mNames.push_back(std::make_unique<CPrmListenerQuilloName>(this));
        mMemoryNo.push_back(std::make_unique<CPrmListenerQuillo>(this));
        mMemorySafe.push_back(std::make_unique<CPrmListenerQuillo>(this));
        mMute.push_back(std::make_unique<CPrmListenerQuillo>(this));
    }
    SetItemPitch(kRowHeight);
    SetItemGap(0);
    mList.SetPageSize(rows);
    mMonitor.InitPrm(SysPrmId(kSysPrmEngMonDevId));
    if (mTarget) mPort = mTarget->GetPort();
}

CLCDCrsQuilloListBase::~CLCDCrsQuilloListBase()
{
    // The cursor column and the top row, not the current row, are written back here for ReadRest
    // to restore at the next opening, so both variables must outlive the list.
    if (mColumnMemory) *mColumnMemory = static_cast<int8_t>(mColumn);
    if (mRowMemory) *mRowMemory = static_cast<int16_t>(mList.GetTop());
    // Releases the listeners in the reverse of their creation order, last row first; testing one
    // vector is enough because all four have equal length.
    while (!mMute.empty()) {
        mMute.pop_back();
        mMemorySafe.pop_back();
        mMemoryNo.pop_back();
        mNames.pop_back();
    }
}

int CLCDCrsQuilloListBase::UnitAt(int index) const
{
    // The port's list is built anew on each call, so an index is resolved against the present
    // order; do not keep an index across a change of that order.
    const CTargetQuilloList list(mPort);
    return index >= 0 && index < list.GetCount() ? list.GetUnit(index) : -1;
}

int CLCDCrsQuilloListBase::SelectedIndex() const
{
    // A unit number means something only within its port, so a selection on another port has no
    // index here.
    if (!mTarget || mTarget->GetPort() != mPort) return -1;
    return CTargetQuilloList(mPort).IndexOf(mTarget->GetUnit());
}

int CLCDCrsQuilloListBase::ColumnAt(int x)
{
    // Separators belong to no column: x = 203 gives column 1, x = 204 gives -1 and x = 205 gives
    // column 2.
    for (int c = 0; c < kColumns; ++c)
        if (x >= kColumnX[c][0] && x < kColumnX[c][1]) return c;
    return -1;
}

void CLCDCrsQuilloListBase::ReadRest(CDataStream& stream)
{
    mColumnMemory = HMIReadRef<int8_t>(stream);
    mRowMemory = HMIReadRef<int16_t>(stream);
    CLCDCrsScrollListV::ReadRest(stream);
    mList.SetPageSize(mRows);
    // The count is set before the remembered top row is restored, and mReady is still false, so
    // scroll notices raised by these steps do not change the selected unit.
    mList.SetCount(CTargetQuilloList(mPort).GetCount());
    // A remembered column outside 0..4 is ignored and the name column from the initializer stays.
    if (mColumnMemory && *mColumnMemory >= 0 && *mColumnMemory < kColumns) mColumn = *mColumnMemory;
    if (mRowMemory) mList.SetTop(*mRowMemory);
    mReady = true;
    const int monitor = mMonitor.GetCachedValue();
    const int index = mTarget && mPort == 1 && mTarget->GetUnit() == monitor ? 0 : SelectedIndex();
    if (index >= 0) {
        // With mSelecting set, OnScrollChanged takes this move as following the selection and does
        // not write a unit back to the server.
        mSelecting = true;
        const bool moved = mList.SetCurrent(index);
        mSelecting = false;
        if (!moved && mTarget && UnitAt(index) >= 0) mTarget->SetUnit(UnitAt(index));
    }
    EnableByCount();
    Rebind();
}

void CLCDCrsQuilloListBase::Rebind()
{
    const int top = mList.GetTop();
    for (int r = 0; r < mRows; ++r) {
        const int unit = UnitAt(top + r);
        // Rows past the end of the list drop their parameters; otherwise they would go on
        // listening to a unit they no longer show.
        if (unit < 0) {
            mNames[r]->ClearPrm();
            mMemoryNo[r]->ClearPrm();
            mMemorySafe[r]->ClearPrm();
            mMute[r]->ClearPrm();
            continue;
        }
        mNames[r]->SetPrm(QuilloUnitNamePrm(mPort, unit, 0));
        mMemoryNo[r]->SetPrm(SettingPrm(mPort, unit, 1));
        mMemorySafe[r]->SetPrm(SettingPrm(mPort, unit, 4));
        mMute[r]->SetPrm(MutePrm(mPort, unit));
    }
    CHMIPane::Invalidate();
}

void CLCDCrsQuilloListBase::Refresh()
{
    mList.SetCount(CTargetQuilloList(mPort).GetCount());
    const int index = SelectedIndex();
    mSelecting = true;
    // Falls back to the first row when the selected unit is not in this port's list.
    mList.SetCurrent(index >= 0 ? index : 0);
    mSelecting = false;
    EnableByCount();
    Rebind();
}

void CLCDCrsQuilloListBase::OnScrollChanged()
{
    CLCDCrsScrollListV::OnScrollChanged();
    if (!mReady) return;
    // The current row moved: its unit becomes the selected unit.
    if (!mSelecting && mTarget) {
        // The port check keeps a list that shows one port from setting its unit number on a
        // selection that belongs to another.
        const int unit = UnitAt(mList.GetCurrent());
        if (unit >= 0 && mTarget->GetPort() == mPort) {
            // SetUnit can call back into OnUnitChanged; the flag makes that call return at once
            // instead of refreshing in the middle of this one.
            mSelecting = true;
            mTarget->SetUnit(unit);
            mSelecting = false;
        }
    }
    Rebind();
}

void CLCDCrsQuilloListBase::OnUnitChanged()
{
    if (mSelecting || !mReady) return;
    // The list follows the selection to another port, so the port is taken over before units are
    // counted and rows bound.
    if (mTarget) mPort = mTarget->GetPort();
    Refresh();
}

void CLCDCrsQuilloListBase::OnVeskUnitChanged(int port)
{
    if (port == mPort) Refresh();
}

void CLCDCrsQuilloListBase::OnMonitorChanged()
{
    if (!mReady) return;
    mList.SetCount(CTargetQuilloList(mPort).GetCount());
    // Unlike Refresh, this keeps the list position and selects whichever unit now stands there,
    // rather than looking for the unit selected before.
    const int unit = UnitAt(mList.GetCurrent());
    if (unit >= 0 && mTarget && mTarget->GetPort() == mPort) {
        mSelecting = true;
        mTarget->SetUnit(unit);
        mSelecting = false;
    }
    EnableByCount();
    Rebind();
}

bool CLCDCrsQuilloListBase::SetColumn(int column)
{
    if (column == mColumn || column < 0 || column >= kColumns) return false;
    mColumn = column;
    CHMIPane::Invalidate();
    return true;
}

bool CLCDCrsQuilloListBase::Toggle(CPrmListener& listener)
{
    // Any nonzero value counts as on and becomes 0.
    listener.SetValue(listener.GetValue() ? 0 : 1);
    return true;
}

bool CLCDCrsQuilloListBase::Execute()
{
    const int current = mList.GetCurrent();
    const int row = current - mList.GetTop();
    // The current row may be scrolled out of view; the row check keeps the listener vectors from
    // being indexed outside 0..mRows - 1.
    if (UnitAt(current) < 0 || row < 0 || row >= mRows) return false;
    const int count = mList.GetCount();
    const bool up = IsQuilloLinkUp();
    switch (mColumn) {
    case 0:
        // Arranging needs at least two units but no link; with one unit ENTER is still consumed
        // and nothing opens. The other cells refuse while the link is down.
        if (count >= 2) OpenWindowScriptWithArg(&QuilloArrangePopup(), GetRootWindow());
        return true;
    case 1:
        if (!up) return false;
        OpenWindowScriptWithArg(&QuilloSelNameEditPopup(), GetRootWindow());
        return true;
    case 2:
        if (!up) return false;
        OpenQuilloMemoryScreens(GetRootWindow());
        return true;
    case 3: return up && Toggle(*mMemorySafe[row]);
    case 4: return up && Toggle(*mMute[row]);
    default: return false;
    }
}

bool CLCDCrsQuilloListBase::OnKeyEvent(int code)
{
    CHMIKeyManager& keys = HMIKeyManager();
    int direction = 0;
    if (keys.GetCursorDirection(code, direction) && (direction == kHMIDirLeft || direction == kHMIDirRight)) {
        // At an edge SetColumn refuses, so the key goes on to the general cursor handling: from
        // column 4, right asks for 5 and is passed on.
        if (SetColumn(mColumn + (direction == kHMIDirLeft ? -1 : 1))) return true;
        return CHMICursor::OnKeyEvent(code);
    }
    const int plain = code & ~0x3000;
    if ((plain == kHMIKeyCursorUp || plain == kHMIKeyCursorDown) && keys.IsShiftDown()) {
        // Shift with up or down moves half a page, 4 rows in the 8-row list. When the cursor
        // cannot move further, key repeat is cancelled.
        const int half = mRows / 2;
        if (!mList.MoveCurrent(plain == kHMIKeyCursorUp ? -half : half)) keys.CancelRepeat();
        return true;
    }
    return CLCDCrsScrollListV::OnKeyEvent(code);
}

bool CLCDCrsQuilloListBase::OnMouseDown(int button, CHMIPoint point)
{
    // The position is noted before the base class handles the press, since that may already move
    // the current row; the comparison below needs the old cell.
    const int before = mList.GetCurrent();
    const int beforeColumn = mColumn;
    CLCDCrsScrollListV::OnMouseDown(button, point);
    const int index = PointToItem(point);
    if (button != 0 || UnitAt(index) < 0) return false;
    const int x = point.x;
    // A click on the picture switches the mute of the clicked row and leaves the cell cursor in
    // its column.
    if (x >= kPictureLeft && x < kPictureRight) {
        const int row = index - mList.GetTop();
        return IsQuilloLinkUp() && row >= 0 && row < mRows && Toggle(*mMute[row]);
    }
    const int column = ColumnAt(x);
    if (column < 0) return true;
    // The two switch columns act on the first click. SetColumn also answers false for an unchanged
    // column, so the test compares mColumn instead of using its result.
    if (column >= 3) {
        SetColumn(column);
        return column == mColumn && Execute();
    }
    // Number, name and memory cells act only when the clicked cell was already current; the first
    // click just moves the cursor there.
    if (index == before && column == beforeColumn) return Execute();
    SetColumn(column);
    return true;
}

// --- drawing ------------------------------------------------------------------------------------

void CLCDCrsQuilloListBase::CellColors(CHMIGraphPort& port, int n, int column)
{
    // At most one cell is highlighted: the cursor column of the current row. An empty list has
    // none, though its current index may equal n.
    const bool cell = mList.GetCount() > 0 && n == mList.GetCurrent() && column == mColumn;
    if (!cell) {
        port.SetForeColor(kQuilloTextColor);
        port.SetBackColor(kNormalBack);
    } else if (GetState() == kFocused) {
        port.SetForeColor(mSelForeFocused);
        port.SetBackColor(mSelBackFocused);
    } else {
        port.SetForeColor(mSelForeUnfocused);
        port.SetBackColor(mSelBackUnfocused);
    }
}

void CLCDCrsQuilloListBase::DrawRowBackground(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    port.SetForeColor(kQuilloTextColor);
    port.SetBackColor(kNormalBack);
    port.FillRect(rect);
    if (mList.GetCount() > 0 && n == mList.GetCurrent()) {
        CellColors(port, n, mColumn);
        port.FillRect(rect.left + kColumnX[mColumn][0], rect.top + 6, rect.left + kColumnX[mColumn][1], rect.top + 24);
    }
    port.SetForeColor(kQuilloLineColor);
    for (int x : kSeparators) port.DrawLine(rect.left + x, rect.top, rect.left + x, rect.bottom - 1);
    port.DrawLine(rect.right - 1, rect.top, rect.right - 1, rect.bottom - 1);
    port.DrawLine(rect.left, rect.bottom - 1, rect.right - 1, rect.bottom - 1);
}

void CLCDCrsQuilloListBase::DrawRow(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    const int row = n - mList.GetTop();
    if (row < 0 || row >= mRows || UnitAt(n) < 0) return;
    char text[16];
    port.SetFont(&gLCDTextFont12f);
    CellColors(port, n, 0);
    port.SetBackTransparent();
    // Index 98 is shown as "99" and index 99 as "100"; the three-digit form starts 4 pixels
    // further left.
    std::snprintf(text, sizeof text, n <= 98 ? "%02d" : "%03d", n + 1);
    DrawAt(port, rect, n <= 98 ? 11 : 7, 9, text);

    const bool muted = mMute[row]->GetCachedValue() != 0;
    port.MoveTo(rect.left + kPictureLeft, rect.top + 1);
    // The image holds two pictures of 26 rows, one above the other; the muted one starts at row
    // 26.
    port.DrawImageRows(GetQuilloImage(kQuilloImgUnitMute), muted ? 26 : 0, 26);

    CellColors(port, n, 1);
    port.SetBackTransparent();
    port.MoveTo(rect.left + 122, rect.top + 9);
    const char* name = mNames[row]->GetText();
    // A zero character is skipped and does not end the name, so characters after it are still
    // drawn.
    for (int i = 0; i < mNames[row]->GetCount(); ++i)
        if (name[i]) port.DrawChar(name[i]);

    CellColors(port, n, 2);
    port.SetBackTransparent();
    const int x = GetMemoryText(n, text, sizeof text);
    DrawAt(port, rect, x, 9, text);
    if (mMemorySafe[row]->GetCachedValue()) {
        CellColors(port, n, 3);
        port.MoveTo(rect.left + 273, rect.top + 9);
        DrawQuilloMark(port);
    }
    if (muted) {
        CellColors(port, n, 4);
        port.MoveTo(rect.left + 322, rect.top + 9);
        DrawQuilloMark(port);
    }
}

int CLCDCrsQuilloListBase::GetMemoryText(int n, char* out, int size) const
{
    const int row = n - mList.GetTop();
    if (!IsQuilloLinkUp() || row < 0 || row >= mRows) {
        std::snprintf(out, static_cast<size_t>(size), "---");
        return 219;
    }
    // Memory numbers are stored from 0 and shown from 1: a stored 98 gives "99" at x 220, a stored
    // 99 gives "100" at x 216.
    const int memory = mMemoryNo[row]->GetCachedValue() + 1;
    std::snprintf(out, static_cast<size_t>(size), memory >= 100 ? "%03d" : "%02d", memory);
    return memory >= 100 ? 216 : 220;
}

void CLCDCrsQuilloListBase::DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    DrawRowBackground(port, n, rect);
    DrawRow(port, n, rect);
}

void CLCDCrsQuilloListBase::DrawEmptyItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    DrawRowBackground(port, n, rect);
}

// --- one line --------------------------------------------------------------------------------------

CLCDCrsQuilloListOneLine::CLCDCrsQuilloListOneLine(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsQuilloListBase(stream, parent, 1)
{
}

// Its column lives in the setup popup's byte; the "NO." cell is never taken.
void CLCDCrsQuilloListOneLine::ReadRest(CDataStream& stream)
{
    CLCDCrsQuilloListBase::ReadRest(stream);
    // Without a variable of its own the list uses the shared byte, which the base destructor then
    // also writes, so the column survives reopening.
    if (!mColumnMemory) mColumnMemory = &QuilloOneLineColumn;
    if (*mColumnMemory >= 1 && *mColumnMemory < kColumns) mColumn = *mColumnMemory;
    // The base class accepts a remembered 0, which this list must not show, so it is raised to the
    // name column.
    if (mColumn < 1) mColumn = 1;
}

bool CLCDCrsQuilloListOneLine::SetColumn(int column)
{
    return column >= 1 && CLCDCrsQuilloListBase::SetColumn(column);
}

bool CLCDCrsQuilloListOneLine::OnKeyEvent(int code)
{
    CHMIKeyManager& keys = HMIKeyManager();
    int direction = 0;
    if (keys.GetCursorDirection(code, direction) && (direction == kHMIDirLeft || direction == kHMIDirRight)) {
        if (SetColumn(mColumn + (direction == kHMIDirLeft ? -1 : 1))) return true;
    }
    // Skips the scroll list's own key handling, so up and down do not change the unit here; left
    // from column 1 also ends up in this call.
    return CHMICursor::OnKeyEvent(code);
}
