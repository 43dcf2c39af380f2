/*
 * Builds an assignment matrix from a row list, a column list, lines of cells and a cursor frame,
 * all tied together by the two lists' scroll positions. A key or mouse press moves a list, and the
 * frame and the lines follow in OnScrollChanged. Each line keeps its computed cell states apart
 * from those last drawn and repaints just the cells that differ; the frame remembers the outline
 * it drew so that it can erase it. The parts find each other by fixed pane ids in the root window.
 * Input lines are rows of the matrix, output lines are columns.
 */
#include "console/kit/panes/AssignMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/HMIWindow.h"

namespace {

constexpr int kMatrixGridColor = 0;
constexpr int kRowShiftStep = 6, kColumnShiftStep = 8;

void MatrixFrameTwice(CHMIGraphPort& port, CHMIRect r)
{
    // Two nested outlines, the second one pixel further in. Drawing and erasing both go through
    // here, so they touch the same pixels.
    for (int i = 0; i < 2; ++i) {
        port.FrameRect(r);
        r.Inset(1, 1);
    }
}

}  // namespace

// The states come from the lines' UpdateCellStates: 0 and 5 are unusable cells, 1 and 3 usable
// ones, 2 and 4 cells in the cursor's row or column. The second of each pair holds the assignment
// and shares the colour of the first, so the mark alone tells them apart. A state out of range
// gets the colour of state 0.
int MatrixCellColor(int state)
{
    static constexpr int kColors[kMatrixCellStates] = {6, 32, 8, 32, 8, 6};
    return state >= 0 && state < kMatrixCellStates ? kColors[state] : 6;
}

bool MatrixFrameIsCurrent(CHMIPane* pane)
{
    CHMIWindow* window = pane ? pane->GetRootWindow() : nullptr;
    CHMICrsGroup* group = window ? window->GetCrsGroup() : nullptr;
    CHMICursor* current = group ? group->GetCurrent() : nullptr;
    CHMIPane* currentPane = current ? current->GetPane() : nullptr;
    // Both ids are cut to 16 bits before they are compared, so a difference in width or sign
    // extension doesn't matter.
    return currentPane && static_cast<int16_t>(currentPane->GetId()) == static_cast<int16_t>(kMatrixFrameId);
}

// --- row list ---------------------------------------------------------------------------------------

CLCDPaneMatrixScrollListV::CLCDPaneMatrixScrollListV(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneScrollListV(stream, parent)
{
    SetId(kMatrixRowListId);
    SetScrollBarId(kMatrixRowBarId);
}

void CLCDPaneMatrixScrollListV::ReadRest(CDataStream& stream)
{
    CLCDPaneScrollListV::ReadRest(stream);
    // The rows are refreshed before the list is bound to its position.
    RefreshRows();
    mList.BindPosition(mPosition);
}

void CLCDPaneMatrixScrollListV::DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    const bool current = n == mList.GetCurrent();
    port.SetForeColor(current ? kMatrixCurrentFore : kMatrixOtherFore);
    port.SetBackColor(current ? kMatrixCurrentBack : kMatrixOtherBack);
    port.FillRect(rect);
    port.MoveTo(rect.left + 2, rect.top + 4);
    DrawItemText(port, n);
}

int CLCDPaneMatrixScrollListV::KeyToDelta(int direction) const
{
    // Up gives -1 and down 1, or -6 and 6 with shift held. Left and right give 0, so this list
    // stays put while the column list moves.
    const int step = direction == kHMIDirUp ? -1 : direction == kHMIDirDown ? 1 : 0;
    return HMIKeyManager().IsShiftDown() ? step * kRowShiftStep : step;
}

bool CLCDPaneMatrixScrollListV::OnKey(int key)
{
    // The list takes keys only while the matrix frame is the current cursor; otherwise false
    // leaves the key to others.
    return MatrixFrameIsCurrent(this) && CLCDPaneScrollListV::OnKey(key);
}

void CLCDPaneMatrixScrollListV::OnScrollChanged()
{
    RefreshRows();
    CHMIPane::Invalidate();
}

// --- column list ------------------------------------------------------------------------------------

CLCDPaneMatrixScrollListH::CLCDPaneMatrixScrollListH(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneScrollListH(stream, parent)
{
    SetId(kMatrixColumnListId);
    SetItemPitch(25);
    SetItemGap(2);
}

void CLCDPaneMatrixScrollListH::ReadRest(CDataStream& stream)
{
    CLCDPaneScrollListH::ReadRest(stream);
    // The scroll bar is optional: without a root or a bar of that id the list works on its own.
    // The bar is told once by hand, so it starts from the list's present state.
    if (CHMIPane* root = GetRoot())
        if (auto* bar = dynamic_cast<CHMIPaneScrollBar*>(root->FindPane(kMatrixColumnBarId))) {
            static_cast<CHMIScrollListener*>(bar)->Attach(&mList);
            bar->OnScrollChanged();
        }
    mList.BindPosition(mPosition);
    // Pulls the top back so that the last page is full: 40 columns with 16 to a page allow a top
    // of at most 24. A list shorter than a page gives 0.
    const int lastTop = std::max(0, mList.GetCount() - mList.GetPageSize());
    if (mList.GetTop() > lastTop) mList.SetTop(lastTop);
}

void CLCDPaneMatrixScrollListH::DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect)
{
    const bool current = n == mList.GetCurrent();
    port.SetForeColor(current ? kMatrixCurrentFore : kMatrixOtherFore);
    port.SetBackColor(current ? kMatrixCurrentBack : kMatrixOtherBack);
    port.FillRect(rect);
    port.MoveTo((rect.left + rect.right) / 2, rect.top + 3);
    DrawItemText(port, n);
}

void CLCDPaneMatrixScrollListH::DrawItemText(CHMIGraphPort& port, int n)
{
    char number[12];
    // Columns are counted from 0 but shown from 1.
    std::snprintf(number, sizeof number, "%d", n + 1);
    port.SetFont(&gLCDTextFont14p);
    port.SetBackTransparent();
    port.DrawStringCentered(number);
}

int CLCDPaneMatrixScrollListH::KeyToDelta(int direction) const
{
    // The counterpart of the row list: left and right step by 1, or by 8 with shift, and up and
    // down give 0.
    const int step = direction == kHMIDirLeft ? -1 : direction == kHMIDirRight ? 1 : 0;
    return HMIKeyManager().IsShiftDown() ? step * kColumnShiftStep : step;
}

bool CLCDPaneMatrixScrollListH::OnKey(int key)
{
    return MatrixFrameIsCurrent(this) && CLCDPaneScrollListH::OnKey(key);
}

// --- cursor frame ------------------------------------------------------------------------------------

CLCDCrsMatrixFrame::CLCDCrsMatrixFrame(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFrameBlueS(stream, parent), CLCDCursorFrame(this, this)
{
    SetId(kMatrixFrameId);
    // The frame listens to the rows through its own listener base and to the columns through this
    // member, which reports back to the frame.
    mColumns.SetClient(this);
}

void CLCDCrsMatrixFrame::SetGrid(int x0, int y0, int columnPitch, int rowPitch)
{
    mX0 = static_cast<int16_t>(x0);
    mY0 = static_cast<int16_t>(y0);
    // A pitch of at least 1 is needed, because DrawSelf steps its grid loops by the pitch and
    // would never end with 0.
    mColumnPitch = static_cast<int16_t>(std::max(1, columnPitch));
    mRowPitch = static_cast<int16_t>(std::max(1, rowPitch));
}

void CLCDCrsMatrixFrame::OnBuilt()
{
    CLCDPaneFrameBlueS::OnBuilt();
    if (CHMIPane* root = GetRootWindow()) {
        AttachById(root, kMatrixRowListId);
        mColumns.AttachById(root, kMatrixColumnListId);
    }
    ComputeCell();
}

void CLCDCrsMatrixFrame::ComputeCell()
{
    SHMIScrollInfo rows, columns;
    // Cleared first, so that each early return leaves no cell: a missing list, no current item, or
    // a current item scrolled off above or to the left.
    mCell = CHMIRect();
    if (!QueryRows(rows) || !QueryColumns(columns)) return;
    const int a = columns.current - columns.top, d = rows.current - rows.top;
    if (columns.current < 0 || rows.current < 0 || a < 0 || d < 0) return;
    // The cell takes in the 2-pixel grid lines on all its sides. With mX0 40, a pitch of 25 and
    // the third visible column, a is 2, so x is 88 and the right edge 115; the grid lines there
    // run from 88 to 90 and from 113 to 115.
    const int x = mX0 + mColumnPitch * a - 2, y = mY0 + mRowPitch * d;
    mCell = CHMIRect(x, y, x + mColumnPitch + 2, y + mRowPitch + 2);
}

void CLCDCrsMatrixFrame::OnScrollChanged()
{
    // The old outline must go before the new cell is computed and drawn, or it would stay on the
    // grid.
    EraseDrawnCell();
    ComputeCell();
    DrawCellCursor();
}

void CLCDCrsMatrixFrame::OnStateChanged() { DrawCellCursor(); }

void CLCDCrsMatrixFrame::DrawSelf(CHMIGraphPort& port)
{
    CLCDPaneFrameBlueS::DrawSelf(port);
    CHMIGraphPortColorSaver colors(port);
    const CHMIRect bounds = GetLocalBounds();
    port.SetForeColor(kMatrixGridColor);
    port.SetBackColor(kMatrixGridColor);
    CHMIRect inner = bounds;
    inner.Inset(2, 2);
    port.FrameRect(inner);
    // Vertical lines start 2 left of mX0 while horizontal ones start at mY0 itself; ComputeCell
    // uses the same offsets, and both must change together.
    for (int x = mX0 - 2; x + 2 <= bounds.right; x += mColumnPitch) port.FillRect(x, bounds.top, x + 2, bounds.bottom);
    for (int y = mY0; y + 2 <= bounds.bottom; y += mRowPitch) port.FillRect(bounds.left, y, bounds.right, y + 2);
    port.FillRect(mX0, 19, bounds.right, 21);
    // The grid has just covered the cursor drawn last.
    mDrawnCell = CHMIRect();
    if (GetState() == kFocused && !mCell.IsEmpty()) {
        port.SetForeColor(GetFrameColor());
        MatrixFrameTwice(port, mCell);
        mDrawnCell = mCell;
    }
}

void CLCDCrsMatrixFrame::EraseDrawnCell()
{
    CHMIGraphPort* port = GetGraphPort();
    if (mDrawnCell.IsEmpty() || !port) return;
    CHMIGraphPortOriginSaver origin(*port);
    CHMIGraphPortColorSaver colors(*port);
    port->SetOrigin(GetOrigin());
    // Repaints the outline in the erase colour instead of redrawing the pane. The record is then
    // cleared, so a second call does nothing.
    port->SetForeColor(GetEraseColor());
    MatrixFrameTwice(*port, mDrawnCell);
    mDrawnCell = CHMIRect();
}

void CLCDCrsMatrixFrame::DrawCellCursor()
{
    if (!GetGraphPort()) return;
    CLCDCursorFrame::Draw();
    // Only a focused frame is recorded for erasing; in the other states there is nothing to take
    // back.
    mDrawnCell = GetState() == kFocused ? mCell : CHMIRect();
}

int CLCDCrsMatrixFrame::GetFrameRect(CHMIRect& rect) const
{
    rect = mCell;
    return mCell.IsEmpty() ? 0 : 2;
}

CHMIRect CLCDCrsMatrixFrame::GetRect() const
{
    auto* self = const_cast<CLCDCrsMatrixFrame*>(this);
    // While current, the frame reports the inside of its cell in root coordinates and not the
    // whole pane. A frame at (100, 50) with the cell (23, 20, 50, 42) gives (125, 72, 148, 90).
    if (!IsCurrent() || mCell.IsEmpty()) return CLCDCursorFrame::GetRect();
    CHMIRect cell = mCell;
    cell.Inset(2, 2);
    const CHMIRect frame = self->GetRectInRoot();
    return cell.OffsetBy(CHMIPoint(frame.left, frame.top));
}

bool CLCDCrsMatrixFrame::OnKeyEvent(int code)
{
    CHMIKeyManager& keys = HMIKeyManager();
    if (keys.IsEnterKey(code)) return OnEnterCell();
    int direction = 0;
    // Keys other than enter and the arrows go straight to the base cursor.
    if (!keys.GetCursorDirection(code, direction)) return CLCDCursorFrame::OnKeyEvent(code);
    SHMIScrollInfo rows, columns;
    const bool hasRows = QueryRows(rows), hasColumns = QueryColumns(columns);
    bool atEdge = false;
    switch (direction) {
    // Up and left need both top and current at 0, down and right need the last item. A missing
    // list counts as an edge, and so does an empty one for down and right, as count - 1 is then
    // -1.
    case kHMIDirUp: atEdge = !hasRows || (rows.top == 0 && rows.current == 0); break;
    case kHMIDirLeft: atEdge = !hasColumns || (columns.top == 0 && columns.current == 0); break;
    case kHMIDirDown: atEdge = !hasRows || rows.current >= rows.count - 1; break;
    case kHMIDirRight: atEdge = !hasColumns || columns.current >= columns.count - 1; break;
    default: break;
    }
    // The base cursor gets an arrow only at the edge, where the selection can't go further.
    // Elsewhere false leaves the key to the lists, which accept it while this frame is current.
    return atEdge && CLCDCursorFrame::OnKeyEvent(code);
}

// --- marks ---------------------------------------------------------------------------------------------

void DrawMatrixMark(CHMIGraphPort& port, int x, int y, int size)
{
    static constexpr int kRim = 0, kFill = 48, kShine = 19;
    CHMIGraphPortColorSaver colors(port);
    // A disc of radius r around the centre, in rows of pixels whose centres lie inside.
    auto disc = [&](double cx, double cy, double r, int color) {
        port.SetBackColor(color);
        for (int row = 0; row < size; ++row) {
            const double dy = row + 0.5 - cy;
            if (dy * dy > r * r) continue;
            const double half = std::sqrt(r * r - dy * dy);
            const int left = static_cast<int>(std::ceil(cx - half - 0.5));
            const int right = static_cast<int>(std::floor(cx + half - 0.5));
            if (right >= left) port.FillRect(x + left, y + row, x + right + 1, y + row + 1);
        }
    };
    const double c = size / 2.0;
    // The discs are painted over one another, so their order matters: the smaller fill leaves a
    // rim 1.2 pixels wide, and the shine sits on top, up and left of the centre.
    disc(c, c, c - 0.1, kRim);
    disc(c, c, c - 1.3, kFill);
    disc(c - size * 0.12, c - size * 0.12, size / 10.0, kShine);
}

// --- lines ---------------------------------------------------------------------------------------------

CLCDPaneMatrixLine::CLCDPaneMatrixLine(CDataStream& stream, CHMIPane* parent, int cells)
    : CHMIPaneRect(stream, parent),
      CHMIMouseCommander(this),
      CPrmListener(static_cast<CPrmDrawTarget*>(nullptr)),
      mShown(static_cast<size_t>(std::max(0, cells)), 0),
      mComputed(static_cast<size_t>(std::max(0, cells)), 0)
{
    // The line's place in the visible page, read after what the base classes take from the stream.
    // It also makes the pane id, so no two lines in a window may share it.
    mK = static_cast<int8_t>(HMIReadU8(stream));
    SetId(kMatrixFirstLineId + mK);
    mCross.SetClient(this);
}

void CLCDPaneMatrixLine::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    if (CHMIWindow* root = GetRootWindow()) {
        Own().AttachById(root, GetOwnListId());
        mCross.AttachById(root, GetCrossListId());
    }
    // The states are worked out from the parameter id and its cached value, so the parameter has
    // to be updated first, here as in OnScrollChanged.
    UpdateParam();
    UpdateCellStates();
}

int CLCDPaneMatrixLine::GetAssignedCell(const SHMIScrollInfo& cross)
{
    if (GetPrmId() == kNoPrmId) return -1;
    // Turns the value into a cell of the visible page: value 12 with top 8 is cell 4. Value 5
    // gives -3, which matches no cell, so an assignment scrolled out of view needs no test of its
    // own.
    return GetCachedValue() - cross.top;
}

int CLCDPaneMatrixLine::GetUsableColumns() const
{
    // The usable limit belongs to the column list, which is the own list of an output line and the
    // cross list of an input line. Without a column list the large result makes every column
    // usable.
    const CHMIScrollListener& columns = GetOwnListId() == kMatrixColumnListId ? Own() : Cross();
    CHMIScrollList* list = columns.GetScrollList();
    auto* owner = list ? dynamic_cast<CLCDPaneMatrixScrollListH*>(list->GetOwner()) : nullptr;
    return owner ? owner->GetUsableCount() : 0x7FFF;
}

void CLCDPaneMatrixLine::DrawAssignedMark(CHMIGraphPort& port, const CHMIRect& cell)
{
    DrawMatrixMark(port, cell.left + 4, cell.top + 1, kMatrixMarkLarge);
}

void CLCDPaneMatrixLine::DrawCell(CHMIGraphPort& port, int i)
{
    const int state = mComputed[i];
    // Records what is now on screen; Refresh compares against it to skip unchanged cells.
    mShown[i] = mComputed[i];
    ++mDrawnCells;
    const CHMIRect cell = GetCellRect(i);
    port.SetBackColor(MatrixCellColor(state));
    port.FillRect(cell);
    if (MatrixCellMarked(state)) DrawAssignedMark(port, cell);
}

void CLCDPaneMatrixLine::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortColorSaver colors(port);
    for (int i = 0; i < GetCellCount(); ++i) DrawCell(port, i);
}

void CLCDPaneMatrixLine::Refresh()
{
    // The states are brought up to date even when nothing can be drawn. mShown then keeps the old
    // ones, so the difference is still there for the next Refresh.
    UpdateCellStates();
    CHMIGraphPort* port = GetGraphPort();
    if (!port || !IsVisible()) return;
    CHMIGraphPortOriginSaver origin(*port);
    CHMIGraphPortColorSaver colors(*port);
    port->SetOrigin(GetOrigin());
    for (int i = 0; i < GetCellCount(); ++i)
        if (mShown[i] != mComputed[i]) DrawCell(*port, i);
}

void CLCDPaneMatrixLine::OnScrollChanged()
{
    UpdateParam();
    Refresh();
}

void CLCDPaneMatrixLine::OnChange() { Refresh(); }

bool CLCDPaneMatrixLine::OnMouseDown(int /*button*/, CHMIPoint point)
{
    CHMIScrollList* own = Own().GetScrollList();
    CHMIScrollList* cross = mCross.GetScrollList();
    if (!own || !cross) return true;
    const int item = own->GetTop() + mK;
    // When a list refuses the new item the click ends here, still reported as handled, and no cell
    // is entered.
    if (item != own->GetCurrent() && !own->SetCurrent(item)) return true;
    const int crossItem = cross->GetTop() + CellFromPoint(point);
    if (crossItem != cross->GetCurrent() && !cross->SetCurrent(crossItem)) return true;
    CHMIWindow* window = GetRootWindow();
    if (auto* frame = window ? dynamic_cast<CLCDCrsMatrixFrame*>(window->FindPane(kMatrixFrameId)) : nullptr) {
        // Both lists are on the clicked cell by now, so OnEnterCell acts as the enter key would
        // after moving there.
        if (frame->IsAvailable() && frame->GetGroup() && !frame->IsCurrent()) frame->GetGroup()->SetCurrent(frame);
        frame->OnEnterCell();
    }
    return true;
}

void CLCDPaneMatrixLineInput::UpdateCellStates()
{
    SHMIScrollInfo rows, columns;
    const bool hasColumns = Cross().QueryScrollInfo(columns);
    // Cursor and assignment as cells of this row, -1 when there is none. With top 8, current 10
    // and value 12, c is 2 and a is 4: off the cursor's row, cell 2 gets state 2, cell 4 state 3
    // and the other usable cells state 1.
    const int c = hasColumns && columns.current >= 0 ? columns.current - columns.top : -1;
    const int a = hasColumns ? GetAssignedCell(columns) : -1;
    const bool onRow = Own().QueryScrollInfo(rows) && rows.current >= 0 && rows.current - rows.top == mK;
    const int usable = GetUsableColumns() - columns.top;
    for (int i = 0; i < GetCellCount(); ++i) {
        int state;
        // The order of the tests matters. The cursor's row and column win over all else, even past
        // the usable columns; cells past the last column are blank even if assigned; an assignment
        // in an unusable column still shows, as state 5.
        if (onRow || i == c)
            state = i == a ? 4 : 2;
        else if (columns.top + i >= columns.count)
            state = 0;
        else if (i < usable)
            state = i == a ? 3 : 1;
        else
            state = i == a ? 5 : 0;
        SetState(i, state);
    }
}

CHMIRect CLCDPaneMatrixLineInput::GetCellRect(int i) const
{
    // Input cells lie side by side at full line height, and the rest of the pitch stays free
    // between them for the grid.
    return CHMIRect(kPitch * i, 0, kPitch * i + kCellWidth, GetLocalBounds().Height());
}

void CLCDPaneMatrixLineInput::DrawAssignedMark(CHMIGraphPort& port, const CHMIRect& cell)
{
    DrawMatrixMark(port, cell.left + 3, cell.top + 3, kMatrixMarkSmall);
}

void CLCDPaneMatrixLineOutput::UpdateCellStates()
{
    SHMIScrollInfo rows, columns;
    const bool hasRows = Cross().QueryScrollInfo(rows);
    const int r = hasRows && rows.current >= 0 ? rows.current - rows.top : -1;
    const bool hasColumns = Own().QueryScrollInfo(columns);
    const int column = columns.top + mK;
    const bool onColumn = hasColumns && column == columns.current;
    // A column past the end of the list shows no assignment, because a becomes -1.
    const int a = hasColumns && hasRows && column < columns.count ? GetAssignedCell(rows) : -1;
    // Usability holds for the whole line, as an output line is a single column. With top 8, mK 3
    // and 10 usable columns, column 11 is unusable: its assigned cell gets state 5 and the others
    // 0, apart from those under the cursor.
    const bool usable = column < GetUsableColumns();
    for (int i = 0; i < GetCellCount(); ++i) {
        int state;
        if (onColumn || i == r)
            state = i == a ? 4 : 2;
        else if (i == a)
            state = usable ? 3 : 5;
        else
            state = usable ? 1 : 0;
        SetState(i, state);
    }
}

CHMIRect CLCDPaneMatrixLineOutput::GetCellRect(int i) const
{
    // Output cells are stacked from the top at full line width, the other way round from input
    // cells.
    return CHMIRect(0, kPitch * i, GetLocalBounds().Width(), kPitch * i + kCellHeight);
}

void CLCDPaneMatrixLineOutput::DrawAssignedMark(CHMIGraphPort& port, const CHMIRect& cell)
{
    DrawMatrixMark(port, cell.left + 6, cell.top + 3, kMatrixMarkSmall);
}
