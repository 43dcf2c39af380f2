// The scrolling assignment matrix: a grid whose rows (a vertical list, pane
// id 0xFF04) and columns (a horizontal list, 0xFF05) both scroll, and the
// cursor frame (0xFF0D) that draws the grid and the cell cursor and performs
// the assignment of the current cell.  The panes find each other by pane id
// inside one window; the lists decide what is shown, the frame only watches
// them; the matrix lines (0xFF0E + k, a row or a column of cells each)
// light the assigned cell and the crosshair.
#pragma once

#include <cstdint>
#include <vector>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/hmi/list/HMIScrollList.h"
#include "console/params/notify/PrmListener.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"

// Pane ids of the matrix panes (the bars and lists keep their own ids).
enum : int {
    kMatrixRowBarId = CLCDPaneScrollBarVwF::kPaneId,
    kMatrixColumnBarId = CLCDPaneScrollBarHwF::kPaneId,
    kMatrixRowListId = CLCDPaneScrollListV::kPaneId,
    kMatrixColumnListId = CLCDPaneScrollListH::kPaneId,
    kMatrixFrameId = 0xFF0D,
    kMatrixFirstLineId = 0xFF0E,
};

// The label colours of a matrix's rows and columns: the current one's and
// the others'.
inline constexpr int kMatrixCurrentFore = 0, kMatrixCurrentBack = 8;
inline constexpr int kMatrixOtherFore = 34, kMatrixOtherBack = 66;

// The fill colours of the cell states (0 outside the usable range, 1 free,
// 2 free on the crosshair, 3 assigned, 4 assigned on the crosshair, 5
// assigned outside the usable range); states 3 to 5 show the mark.
enum : int { kMatrixCellStates = 6 };
int MatrixCellColor(int state);
inline bool MatrixCellMarked(int state) { return state >= 3 && state <= 5; }

// The mark of an assigned cell, drawn by code: a yellow dot with a dark rim
// and a small highlight, `size` pixels square with its top-left corner at
// (x, y).
inline constexpr int kMatrixMarkLarge = 16, kMatrixMarkSmall = 13;
void DrawMatrixMark(CHMIGraphPort& port, int x, int y, int size);

// Whether the window of `pane` has the matrix frame as its current cursor:
// only then do the lists take the cursor keys.
bool MatrixFrameIsCurrent(CHMIPane* pane);

// The row list: items 20 pixels apart (18 high), the current row 0 on 8 and
// the others 34 on 66, the text pen at (2, 4).  Up and down move the current
// row, by 6 while SHIFT is held.
class CLCDPaneMatrixScrollListV : public CLCDPaneScrollListV {
public:
    CLCDPaneMatrixScrollListV(CDataStream& stream, CHMIPane* parent);

    // The list base (which attaches the bar 0xFF02), RefreshRows, then the
    // position store.
    void ReadRest(CDataStream& stream) override;
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    void DrawItemText(CHMIGraphPort& port, int n) override = 0;
    int KeyToDelta(int direction) const override;
    bool OnKey(int key) override;
    void OnScrollChanged() override;
    // Reloads per-row data before the rows are drawn again; nothing here.
    virtual void RefreshRows() {}

    void SetPositionStore(SHMIScrollPosition* store) { mPosition = store; }

protected:
    SHMIScrollPosition* mPosition = nullptr;
};

// The column list: items 25 pixels apart (23 wide), coloured as the rows,
// the text pen at the item's middle 3 from the top.  Left and right move the
// current column, by 8 while SHIFT is held.  Columns from the usable count
// on are drawn as outside the range; columns from the selectable count on
// cannot become current.
class CLCDPaneMatrixScrollListH : public CLCDPaneScrollListH {
public:
    CLCDPaneMatrixScrollListH(CDataStream& stream, CHMIPane* parent);

    // Attaches the bar 0xFF03, binds the position store, then keeps the page
    // full.
    void ReadRest(CDataStream& stream) override;
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    // The item number (n + 1) centred at the pen in the 14-pixel font.
    virtual void DrawItemText(CHMIGraphPort& port, int n);
    int KeyToDelta(int direction) const override;
    bool OnKey(int key) override;
    bool CanSelect(int n) override { return n < mSelectable; }

    int GetUsableCount() const { return mUsable; }
    void SetUsableCount(int n) { mUsable = n; }
    void SetSelectableCount(int n) { mSelectable = n; }
    void SetPositionStore(SHMIScrollPosition* store) { mPosition = store; }

protected:
    int mUsable = 0x7FFF;
    int mSelectable = 0x7FFF;
    SHMIScrollPosition* mPosition = nullptr;
};

// The grid and its cell cursor.  Fields: those of the blue sunken frame
// (position, size, frame draw script, null allowed).  The grid's origin and
// pitches are the screen's (150, 38, 25 and 20 unless set).
class CLCDCrsMatrixFrame : public CLCDPaneFrameBlueS,
                           public CHMICtrlHolder,
                           public CHMIScrollListener,
                           public CHMIScrollClient,
                           public CLCDCursorFrame {
public:
    CLCDCrsMatrixFrame(CDataStream& stream, CHMIPane* parent);

    // Attaches to the row list and the column list and computes the cell.
    void OnBuilt() override;
    // The frame's script, the inner outline, the grid lines and the double
    // line under the column headings; then the cell cursor when focused.
    void DrawSelf(CHMIGraphPort& port) override;
    // The assignment of the current cell; answers whether it was handled.
    virtual bool OnEnterCell() = 0;

    // ENTER assigns; a cursor key leaves the matrix only at the grid's edge
    // in its direction, else the lists take it.
    bool OnKeyEvent(int code) override;
    CHMIRect GetRect() const override;
    // The cell rectangle: the cursor frame draws (and erases) it there.
    int GetFrameRect(CHMIRect& rect) const override;
    void OnStateChanged() override;
    // Either list changed: the cell is computed again and the cursor redrawn.
    void OnScrollChanged() override;

    void SetGrid(int x0, int y0, int columnPitch, int rowPitch);
    // The cell rectangle (frame coordinates), empty when there is no cell.
    const CHMIRect& GetCellRect() const { return mCell; }
    bool QueryRows(SHMIScrollInfo& info) const { return QueryScrollInfo(info); }
    bool QueryColumns(SHMIScrollInfo& info) const { return mColumns.QueryScrollInfo(info); }
    CHMIScrollList* GetRowList() const { return GetScrollList(); }
    CHMIScrollList* GetColumnList() const { return mColumns.GetScrollList(); }

    using CHMIPane::Draw;
    using CHMIPane::GetId;

protected:
    void ComputeCell();
    // Paints the cell cursor drawn last in the erase colour.
    void EraseDrawnCell();
    // The cursor frame's drawing, remembering where it drew.
    void DrawCellCursor();

    int16_t mX0 = 150;
    int16_t mY0 = 38;
    int16_t mColumnPitch = 25;
    int16_t mRowPitch = 20;
    CHMIScrollListener mColumns;
    CHMIRect mCell;
    CHMIRect mDrawnCell;
};

// One row or one column of cells.  Fields: position, size, the page
// position k (signed byte; the pane id becomes 0xFF0E + k).  The line hears
// both lists and its parameter (which a derived line binds in UpdateParam);
// after each change only the cells whose state changed are drawn again.
class CLCDPaneMatrixLine : public CHMIPaneRect,
                           public CHMIMouseCommander,
                           public CHMIScrollListener,
                           public CHMIScrollClient,
                           public CPrmListener {
public:
    CLCDPaneMatrixLine(CDataStream& stream, CHMIPane* parent, int cells);

    // Attaches the own and the cross list, then UpdateParam and UpdateCellStates.
    void ReadRest(CDataStream& stream) override;
    // Shows every computed state.
    void DrawSelf(CHMIGraphPort& port) override;

    virtual void UpdateCellStates() = 0;
    // Binds the parameter of what the line shows; nothing here.
    virtual void UpdateParam() {}
    // Cell i in the line's coordinates.
    virtual CHMIRect GetCellRect(int i) const = 0;
    virtual int CellFromPoint(CHMIPoint point) const = 0;
    // The 16 x 16 mark at (left + 4, top + 1).
    virtual void DrawAssignedMark(CHMIGraphPort& port, const CHMIRect& cell);
    // The assigned cell on the page: the parameter's value minus the cross
    // list's top (-1 when the line has no parameter).
    virtual int GetAssignedCell(const SHMIScrollInfo& cross);

    // The own list's current item := its top + k, the cross list's the
    // pressed cell; then the matrix frame assigns.  Always handled.
    bool OnMouseDown(int button, CHMIPoint point) override;
    // Either list changed: UpdateParam, then the changed cells.
    void OnScrollChanged() override;
    // The parameter changed: the changed cells.
    void OnChange() override;

    int GetCellCount() const { return static_cast<int>(mComputed.size()); }
    int GetCellState(int i) const { return i >= 0 && i < GetCellCount() ? mComputed[i] : -1; }
    int GetPagePosition() const { return mK; }
    // How many cells were drawn since the counter was last cleared.
    int GetDrawnCells() const { return mDrawnCells; }
    void ClearDrawnCells() { mDrawnCells = 0; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int k)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.I8(static_cast<int8_t>(k));
    }

protected:
    // The ids of the line's own list and cross list.
    virtual int GetOwnListId() const = 0;
    virtual int GetCrossListId() const = 0;
    // The column list's usable count (all of them without a matrix list).
    int GetUsableColumns() const;
    CHMIScrollListener& Own() { return *this; }
    const CHMIScrollListener& Own() const { return *this; }
    CHMIScrollListener& Cross() { return mCross; }
    const CHMIScrollListener& Cross() const { return mCross; }
    // Recomputes and draws the cells whose state changed.
    void Refresh();
    void DrawCell(CHMIGraphPort& port, int i);
    void SetState(int i, int state) { mComputed[i] = static_cast<uint8_t>(state); }

    int mK = 0;
    CHMIScrollListener mCross;
    std::vector<uint8_t> mShown;
    std::vector<uint8_t> mComputed;
    int mDrawnCells = 0;
};

// A line that is a row: its own list the rows, the cross list the columns;
// cell i at (25 i, 0), 23 wide, with the 13 x 13 mark at (3, 3).
class CLCDPaneMatrixLineInput : public CLCDPaneMatrixLine {
public:
    static constexpr int kPitch = 25, kCellWidth = 23;

    using CLCDPaneMatrixLine::CLCDPaneMatrixLine;
    void UpdateCellStates() override;
    CHMIRect GetCellRect(int i) const override;
    int CellFromPoint(CHMIPoint point) const override { return point.x / kPitch; }
    void DrawAssignedMark(CHMIGraphPort& port, const CHMIRect& cell) override;

protected:
    int GetOwnListId() const override { return kMatrixRowListId; }
    int GetCrossListId() const override { return kMatrixColumnListId; }
};

// A line that is a column: its own list the columns, the cross list the
// rows; cell i at (0, 20 i), 18 high, with the 13 x 13 mark at (6, 3).
class CLCDPaneMatrixLineOutput : public CLCDPaneMatrixLine {
public:
    static constexpr int kPitch = 20, kCellHeight = 18;

    using CLCDPaneMatrixLine::CLCDPaneMatrixLine;
    void UpdateCellStates() override;
    CHMIRect GetCellRect(int i) const override;
    int CellFromPoint(CHMIPoint point) const override { return point.y / kPitch; }
    void DrawAssignedMark(CHMIGraphPort& port, const CHMIRect& cell) override;

protected:
    int GetOwnListId() const override { return kMatrixColumnListId; }
    int GetCrossListId() const override { return kMatrixRowListId; }
};
