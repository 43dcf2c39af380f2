// The LCD's focus frame and the panes built around it.
//
// CLCDCursorFrame is the cursor of every focusable LCD widget: while it is the
// focused cursor of the active window it draws nested one-pixel outlines
// around its pane (the pane's rectangle plus a margin); when it loses the
// focus it paints them once in the pane's background colour.  It can carry a
// sub-display drawer that shows the held control's value on the LCD's
// sub-display when the control updates.
//
// A frame over a picture (the vintage panels' legends and rules) redraws
// what lies under it instead: losing the focus, its window is drawn again
// within the frame's rectangle, and a change of the control draws the window
// again within the pane, so that a pane drawn with transparent pixels shows
// nothing of its last picture.
//
// Four pane-script items adjust the cursor frame built last (a script puts
// them straight after the widget): a margin, a margin preset, a sub-display
// drawer and the redraw of what lies under it.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>

#include "console/hmi/control/HMIControl.h"
#include "console/graph/HMIGeometry.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"

class CLCDSubDispPrmDraw;
class CUIValueFormatter;

// A factory of the drawer item: a new drawer, which then reads its fields.
using LCDSubDispPrmDrawFactory = CLCDSubDispPrmDraw*();

class CLCDCursorFrame : public CHMICursor {
public:
    // Binds the cursor to the pane and the holder (may be null), makes it the
    // pane's cursor and the cursor frame built last.
    CLCDCursorFrame(CHMIPane* pane, CHMICtrlHolder* holder);
    ~CLCDCursorFrame() override;

    // The pane drawn as the cursor's update flags say (and its window under
    // it, for a frame that redraws what lies under it), then the drawer told.
    void Update(int position) override;
    void OnFocus(int excess) override;
    // The pane's rectangle in its window plus the margin.
    CHMIRect GetRect() const override;
    void Draw() override;
    // Nothing shows yet: the frame's first draw has no older state to erase.
    void OnStateUnshown() override { mLastDrawn = GetState(); }
    // The pane's local bounds plus the margin; answers the number of outlines.
    virtual int GetFrameRect(CHMIRect& rect) const;
    // The colour that erases the frame: the pane's background colour.
    virtual int GetEraseColor() const;

    // Shows the held control's value through the attached drawer; nothing
    // without drawer, holder or control.
    void UpdateFromControl();

    // The drawer told of the control's value; `owned` drawers are deleted
    // with the frame (or when another one is attached).
    void AttachDrawer(CLCDSubDispPrmDraw* drawer, bool owned);
    CLCDSubDispPrmDraw* GetDrawer() const { return mDrawer; }

    void SetMargin(const CHMIRect& margin) { mMargin = margin; }
    const CHMIRect& GetMargin() const { return mMargin; }
    // Presets 0 to 6; any other number leaves the margin as it is.
    void SetMarginPreset(int preset);
    void SetFrameColor(int color) { mFrameColor = static_cast<uint8_t>(color); }
    int GetFrameColor() const { return mFrameColor; }
    int GetSecondColor() const { return mSecondColor; }
    void SetLineCount(int count) { mLineCount = count; }
    // Losing the focus and changing the control redraw the window under the
    // frame and the pane rather than erasing in the erase colour.
    void SetRedrawsUnder(bool on) { mRedrawsUnder = on; }
    int GetLastDrawnState() const { return mLastDrawn; }

    // The cursor frame built last; null once that frame is gone.
    static CLCDCursorFrame* GetLastCreated();

    // Pane-script items acting on the frame built last.
    static CHMIPane* ScriptAttachPrmDraw(CDataStream& stream, CHMIPane* parent);
    static CHMIPane* ScriptSetMargin(CDataStream& stream, CHMIPane* parent);
    static CHMIPane* ScriptSetMarginPreset(CDataStream& stream, CHMIPane* parent);
    static CHMIPane* ScriptSetRedrawsUnder(CDataStream& stream, CHMIPane* parent);

private:
    // The pane's window drawn again within `local` (the pane's coordinates);
    // false, drawing nothing, outside an open window or while the pane is
    // not whole.
    bool RedrawUnder(const CHMIRect& local) const;

    uint8_t mFrameColor = 36;
    uint8_t mSecondColor = 149;
    CHMIRect mMargin{-2, -2, 2, 2};
    int32_t mLineCount = 2;
    int32_t mLastDrawn = kPlain;
    CLCDSubDispPrmDraw* mDrawer = nullptr;
    std::unique_ptr<CLCDSubDispPrmDraw> mOwned;
    bool mGone = false;
    bool mRedrawsUnder = false;
};

// Script forms of the items: Add<CursorFrameMargin>(-28, -4, 27, 4),
// Add<CursorFrameMarginPreset>(4), Add<CursorFramePrmDraw>(factory, fields),
// Add<CursorFrameRedrawsUnder>().
struct CursorFrameMargin {
    static constexpr HMIItemProc* kItem = &CLCDCursorFrame::ScriptSetMargin;
    static void WriteScript(CHMIScriptWriter& w, int left, int top, int right, int bottom)
    {
        w.I16(static_cast<int16_t>(left)).I16(static_cast<int16_t>(top));
        w.I16(static_cast<int16_t>(right)).I16(static_cast<int16_t>(bottom));
    }
};
struct CursorFrameMarginPreset {
    static constexpr HMIItemProc* kItem = &CLCDCursorFrame::ScriptSetMarginPreset;
    static void WriteScript(CHMIScriptWriter& w, int preset) { w.I8(static_cast<int8_t>(preset)); }
};
// No fields.
struct CursorFrameRedrawsUnder {
    static constexpr HMIItemProc* kItem = &CLCDCursorFrame::ScriptSetRedrawsUnder;
    static void WriteScript(CHMIScriptWriter& /*w*/) {}
};
// The drawer's own fields follow the factory: its name and its formatter
// (null: the plain number), then, for the drawers that read them, a suffix
// or the fields that `more` writes; a drawer that reads nothing takes the
// factory alone.  The formatter is written as a CUIValueFormatter, the type
// the drawer resolves it as: a reference registered as a formatter's own
// class resolves to none, and the value would show as its raw number.
struct CursorFramePrmDraw {
    static constexpr HMIItemProc* kItem = &CLCDCursorFrame::ScriptAttachPrmDraw;
    static void WriteScript(CHMIScriptWriter& w, LCDSubDispPrmDrawFactory* factory);
    static void WriteScript(CHMIScriptWriter& w, LCDSubDispPrmDrawFactory* factory, const char* name,
                            const CUIValueFormatter* formatter);
    static void WriteScript(CHMIScriptWriter& w, LCDSubDispPrmDrawFactory* factory, const char* name,
                            const CUIValueFormatter* formatter, const char* suffix);
    template <class F>
    requires std::invocable<F, CHMIScriptWriter&>
    static void WriteScript(CHMIScriptWriter& w, LCDSubDispPrmDrawFactory* factory, const char* name,
                            const CUIValueFormatter* formatter, F&& more)
    {
        WriteScript(w, factory, name, formatter);
        more(w);
    }
};

// The LCD base of the panes that show a control (buttons, dials, faders).
class CLCDPaneCtrlHolder : public CHMIPaneCtrlHolder {
public:
    using CHMIPaneCtrlHolder::CHMIPaneCtrlHolder;
};

// A focusable pane whose click does what the enter key does: both call
// OnEnter, which screens override (the base does nothing and answers 0).
class CLCDCrsEnterAction : public CHMIPane, public CHMIMouseCommander, public CLCDCursorFrame {
public:
    // The pane's fields (int16 x, y; its size comes from a PaneSize item).
    CLCDCrsEnterAction(CDataStream& stream, CHMIPane* parent);

    bool OnMouseDown(int button, CHMIPoint point) override;
};
