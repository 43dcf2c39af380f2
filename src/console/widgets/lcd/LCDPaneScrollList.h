// The LCD's list panes and list cursors.
//
// A vertical list draws rows 20 pixels apart and 18 high: the current row 0
// on 36, the others 15 on 0, the row's text (the screen's class draws it) at
// (9, 4).  It drives the window's vertical framed scroll bar (id 0xFF02) when
// that bar is built before it.  The list cursor is the focusable form: its
// current row shows 0 on 37 while it is not focused, the up and down keys
// move the current row and leave the list at its ends, the value dial moves
// it too, a click selects the row and takes the focus.  The data-tree list
// shows the children of a data-tree node, which may be the element chosen in
// another list it watches.
#pragma once

#include <cstdint>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/list/HMIScrollList.h"
#include "console/widgets/lcd/LCDDelayPaneDraw.h"

class CDataTree;

class CLCDPaneScrollListV : public CHMIPaneScrollListV {
public:
    static constexpr int kPaneId = 0xFF04;
    static constexpr int kRowPitch = 20;
    static constexpr int kRowGap = 2;

    // Pane fields and size (the page size is the screen's to set).
    CLCDPaneScrollListV(CDataStream& stream, CHMIPane* parent);

    // Attaches the scroll bar with the bar id, when the window has built it.
    void ReadRest(CDataStream& stream) override;
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    // The row's text; the pen stands at (9, 4) of the row.  Nothing here.
    virtual void DrawItemText(CHMIGraphPort& /*port*/, int /*n*/) {}

    int GetScrollBarId() const { return mScrollBarId; }
    void SetScrollBarId(int id) { mScrollBarId = static_cast<int16_t>(id); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size)
    {
        CHMIPaneRect::WriteScript(w, position, size);
    }

protected:
    int16_t mScrollBarId = static_cast<int16_t>(0xFF02);
};

// The horizontal list; the screen's class draws its items.
class CLCDPaneScrollListH : public CHMIPaneScrollListH {
public:
    static constexpr int kPaneId = 0xFF05;
    CLCDPaneScrollListH(CDataStream& stream, CHMIPane* parent);

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size)
    {
        CHMIPaneRect::WriteScript(w, position, size);
    }
};

class CLCDCrsScrollListV : public CLCDPaneScrollListV, public CHMICursor {
public:
    CLCDCrsScrollListV(CDataStream& stream, CHMIPane* parent);

    // The list's step, then the cursor is enabled only while there are rows.
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect& rect) override;
    // The list changed: redraw; the cursor is enabled only while there are rows.
    void OnScrollChanged() override;
    // Selects the clicked row, then takes the focus (focus on click).
    bool OnMouseDown(int button, CHMIPoint point) override;
    // Up and down move the current row; at an end the key goes on to the
    // cursor, which may move the focus out of the list.
    bool OnKeyEvent(int code) override;
    // A step s makes row (current - s) current.
    bool OnValueStep(int step, int flag) override;

    void SetFocusOnClick(bool on) { mFocusOnClick = on ? 1 : 0; }

protected:
    void EnableByCount();

    uint8_t mNormalFore = 15;
    uint8_t mNormalBack = 0;
    uint8_t mSelFore = 0;
    uint8_t mSelBack = 37;
    uint8_t mSelForeFocused = 0;
    uint8_t mSelBackFocused = 36;
    uint8_t mSelForeUnfocused = 0;
    uint8_t mSelBackUnfocused = 37;
    uint8_t mFocusOnClick = 1;
};

// Rows are the children of a data-tree node: the text of child MapIndex(row).
// The element of the current row is handed to lists that watch this one.
class CLCDCrsScrollDTree : public CLCDCrsScrollListV {
public:
    static constexpr int kRedrawDelayMs = 20;

    CLCDCrsScrollDTree(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    void DrawItemText(CHMIGraphPort& port, int n) override;
    // Redraws after the delay (several changes within it draw once).
    void Invalidate() override { mDelayDraw.Request(); }
    void OnScrollChanged() override;
    // Puts the current row's element into the record.
    void AdjustScrollInfo(SHMIScrollInfo& info) override;

    // Shows the children of `node` (none: an empty list), the first row current.
    void SetTree(CDataTree* node);
    CDataTree* GetTree() const { return mTree; }
    // The listener on the list this one follows; a screen attaches it.
    CHMIScrollListener& GetWatch() { return mWatch; }
    // Shows the element of the watched list's current row when it differs.
    void FollowWatchedList();

private:
    struct WatchClient : CHMIScrollClient {
        explicit WatchClient(CLCDCrsScrollDTree* owner) : mOwner(owner) {}
        void OnScrollChanged() override { mOwner->OnScrollChanged(); }
        CLCDCrsScrollDTree* mOwner;
    };

    WatchClient mWatchClient{this};
    CHMIScrollListener mWatch;
    CDataTree* mTree = nullptr;
    CLCDDelayPaneDraw mDelayDraw;
};
