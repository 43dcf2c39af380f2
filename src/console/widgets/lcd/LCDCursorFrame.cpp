#include "console/widgets/lcd/LCDCursorFrame.h"

#include "console/graph/HMIGraphPort.h"
#include "console/hmi/control/UIValueFormatter.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/hmi/window/HMIWindow.h"

namespace {

CLCDCursorFrame* gLastCursorFrame = nullptr;

// Deltas added to the pane's left, top, right and bottom edges.
constexpr CHMIRect kMarginPresets[7] = {
    {-16, -2, 16, 22}, {-2, -2, 59, 2}, {-17, -8, 17, 40}, {-7, -8, 69, 8},
    {-4, -5, 84, 5},   {-2, -2, 60, 2}, {-23, -2, 22, 40},
};

CHMIRect WithMargin(CHMIRect rect, const CHMIRect& margin)
{
    HMIRectAddEdges(rect, margin);
    return rect;
}

}  // namespace

CLCDCursorFrame::CLCDCursorFrame(CHMIPane* pane, CHMICtrlHolder* holder) : CHMICursor(pane, holder)
{
    if (pane) pane->SetCursor(this);
    gLastCursorFrame = this;
}

CLCDCursorFrame::~CLCDCursorFrame()
{
    // Leaving the group first, while this is still a cursor frame: losing the
    // focus on the way out draws nothing (the widget around the pane may
    // already be gone).
    mGone = true;
    if (CHMICrsGroup* group = GetGroup()) group->RemoveCursor(this);
    mDrawer = nullptr;
    mOwned.reset();
    // The items of a later script must not reach a frame that is gone.
    if (gLastCursorFrame == this) gLastCursorFrame = nullptr;
}

CLCDCursorFrame* CLCDCursorFrame::GetLastCreated()
{
    return gLastCursorFrame;
}

void CLCDCursorFrame::Update(int position)
{
    CHMICursor::Update(position);
    if (mRedrawsUnder)
        if (CHMIPane* pane = GetPane()) RedrawUnder(pane->GetLocalBounds());
    UpdateFromControl();
}

void CLCDCursorFrame::OnFocus(int /*excess*/)
{
    UpdateFromControl();
}

CHMIRect CLCDCursorFrame::GetRect() const
{
    CHMIPane* pane = GetPane();
    return pane ? WithMargin(pane->GetRectInRoot(), mMargin) : CHMIRect();
}

int CLCDCursorFrame::GetFrameRect(CHMIRect& rect) const
{
    CHMIPane* pane = GetPane();
    rect = WithMargin(pane ? pane->GetLocalBounds() : CHMIRect(), mMargin);
    return mLineCount;
}

int CLCDCursorFrame::GetEraseColor() const
{
    CHMIPane* pane = GetPane();
    return pane ? pane->GetBackColor() & 0xFF : 0;
}

bool CLCDCursorFrame::RedrawUnder(const CHMIRect& local) const
{
    CHMIPane* pane = GetPane();
    CHMIWindow* window = pane ? pane->GetRootWindow() : nullptr;
    if (!window || !window->IsOpen() || !window->IsInGroup() || !pane->IsVisible()) return false;
    if (CHMIPaneBuild::IsUnfinished(pane)) return false;  // drawn with its window once whole
    // The whole window, clipped to the area: what lies under the pane and
    // over it as a fresh draw shows it.  The window's own dirty area stays
    // for the group's redraw, which knows which parts other windows cover.
    CHMIClipSaver clip(*window->GetGraphPort(), local.OffsetBy(pane->GetOrigin()));
    window->Draw();
    return true;
}

void CLCDCursorFrame::Draw()
{
    CHMIPane* pane = GetPane();
    if (!pane || mGone) return;
    if (CHMIPaneBuild::IsUnfinished(pane)) {
        CHMIPaneBuild::RefuseDraw(pane);
        return;
    }
    const int previous = mLastDrawn;
    const int current = GetState();
    mLastDrawn = current;
    if (current != kFocused && previous == current) return;
    CHMIRect rect;
    const int lines = GetFrameRect(rect);
    // Drawn over again without the frame (this Draw, reached again from the
    // window, finds nothing left to erase); outside an open window, erased.
    if (current != kFocused && mRedrawsUnder && RedrawUnder(rect)) return;
    CHMIGraphPort& port = *pane->GetGraphPort();
    CHMIGraphPortOriginSaver origin(port);
    CHMIGraphPortColorSaver colors(port);
    port.SetOrigin(pane->GetOrigin());
    port.SetForeColor(current == kFocused ? mFrameColor : GetEraseColor());
    for (int i = 0; i < lines; ++i) {
        port.FrameRect(rect);
        rect.Inset(1, 1);
    }
}

void CLCDCursorFrame::UpdateFromControl()
{
    CHMICtrlHolder* holder = GetHolder();
    if (!mDrawer || !holder) return;
    if (CHMIControl* control = holder->GetControl()) mDrawer->Show(control->GetValue());
}

void CLCDCursorFrame::AttachDrawer(CLCDSubDispPrmDraw* drawer, bool owned)
{
    if (mOwned.get() != drawer) mOwned.reset(owned ? drawer : nullptr);
    mDrawer = drawer;
}

void CLCDCursorFrame::SetMarginPreset(int preset)
{
    if (preset >= 0 && preset < 7) mMargin = kMarginPresets[preset];
}

CHMIPane* CLCDCursorFrame::ScriptAttachPrmDraw(CDataStream& stream, CHMIPane* /*parent*/)
{
    LCDSubDispPrmDrawFactory* factory = HMIReadFunction<LCDSubDispPrmDrawFactory>(stream);
    CLCDSubDispPrmDraw* drawer = factory ? factory() : nullptr;
    if (!drawer) {
        stream.SetResult(kHMIScriptBadItem);  // the drawer's fields can't be skipped
        return nullptr;
    }
    drawer->ReadStream(stream);
    if (gLastCursorFrame)
        gLastCursorFrame->AttachDrawer(drawer, true);
    else
        delete drawer;  // nothing to show it: read and dropped
    return nullptr;
}

void CursorFramePrmDraw::WriteScript(CHMIScriptWriter& w, LCDSubDispPrmDrawFactory* factory)
{
    w.Function(factory);
}

void CursorFramePrmDraw::WriteScript(CHMIScriptWriter& w, LCDSubDispPrmDrawFactory* factory, const char* name,
                                     const CUIValueFormatter* formatter)
{
    w.Function(factory).Ref(name).Ref(formatter);
}

void CursorFramePrmDraw::WriteScript(CHMIScriptWriter& w, LCDSubDispPrmDrawFactory* factory, const char* name,
                                     const CUIValueFormatter* formatter, const char* suffix)
{
    WriteScript(w, factory, name, formatter);
    w.Ref(suffix);
}

CHMIPane* CLCDCursorFrame::ScriptSetMargin(CDataStream& stream, CHMIPane* /*parent*/)
{
    const int left = HMIReadI16(stream);
    const int top = HMIReadI16(stream);
    const int right = HMIReadI16(stream);
    const int bottom = HMIReadI16(stream);
    if (gLastCursorFrame) gLastCursorFrame->SetMargin(CHMIRect(left, top, right, bottom));
    return nullptr;
}

CHMIPane* CLCDCursorFrame::ScriptSetMarginPreset(CDataStream& stream, CHMIPane* /*parent*/)
{
    const int preset = static_cast<int8_t>(HMIReadU8(stream));
    if (gLastCursorFrame) gLastCursorFrame->SetMarginPreset(preset);
    return nullptr;
}

CHMIPane* CLCDCursorFrame::ScriptSetRedrawsUnder(CDataStream& /*stream*/, CHMIPane* /*parent*/)
{
    if (gLastCursorFrame) gLastCursorFrame->SetRedrawsUnder(true);
    return nullptr;
}

// ---- enter action

CLCDCrsEnterAction::CLCDCrsEnterAction(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CHMIMouseCommander(this), CLCDCursorFrame(this, nullptr)
{
}

bool CLCDCrsEnterAction::OnMouseDown(int /*button*/, CHMIPoint /*point*/)
{
    return (static_cast<int>(OnEnter()) & 0xFF) != 0;
}
