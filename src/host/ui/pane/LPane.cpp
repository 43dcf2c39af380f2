/*
 * Builds trees of panes from byte tables, places and draws them, and routes the mouse to them.
 * BuildPanes creates panes through factories and settles each size with AdjustSize, while SetFrame
 * carries any change of place down the subtree. Drawing runs inside an LGPFocusDraw scope, and
 * DrawNow does nothing while sBuildNestCount is not zero. Mouse presses are searched through the
 * bridges to a handler, which then holds gCapture and gets the drags until release or cancel.
 */
#include "host/ui/pane/LPane.h"

#include "host/core/RefRegistry.h"
#include "host/draw/LImageData.h"
#include "host/ui/pane/LGPFocusDraw.h"

int LPane::sBuildingContextValue = 0;
int LPane::sBuildNestCount = 0;

namespace {

LMouseHandler* gCapture;  // the handler that tracks the mouse

uint32_t ReadU32(LDataStream& s)
{
    uint8_t b[4] = {0, 0, 0, 0};
    s.ReadExact(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

}  // namespace

int16_t ReadPaneInt16(LDataStream& s)
{
    uint8_t b[2] = {0, 0};
    s.ReadExact(b, 2);
    // The value is signed: bytes FF FF give -1, and negative sizes have a meaning in AdjustSize.
    return int16_t(uint16_t(b[0] | b[1] << 8));
}

int32_t ReadPaneInt32(LDataStream& s) { return int32_t(ReadU32(s)); }

uint8_t ReadPaneUInt8(LDataStream& s)
{
    uint8_t b = 0;
    s.ReadExact(&b, 1);
    return b;
}

// --- construction ----------------------------------------------------------------------------

namespace {
LRect ReadPaneRect(LDataStream& s)
{
    // Declarators in one statement are evaluated from left to right, which keeps the stream order.
    // Passing the four reads as function arguments would not guarantee it.
    const int x = ReadPaneInt16(s), y = ReadPaneInt16(s), w = ReadPaneInt16(s), h = ReadPaneInt16(s);
    return LRect{x, y, x + w, y + h};
}
}  // namespace

LPane::LPane(LDataStream& stream, LPane* parent) { CommonConstruct(parent, ReadPaneRect(stream)); }

LPane::LPane(const LRect& rect) { CommonConstruct(nullptr, rect); }

void LPane::CommonConstruct(LPane* parent, const LRect& r)
{
    mId = -1;
    mUserValue = sBuildingContextValue;
    mParent = parent;
    if (parent) {
        mRoot = parent->mRoot;
        mBridge = parent->GetCoordinateBridge();
        mPort = parent->GetGraphPort();
    }
    mLocal = LRect{};
    SetFrame(r, true);
    mInitialSize = LSize{mFrame.Width(), mFrame.Height()};
    mFlags = 0;
    mTransparent = false;
    if (parent) parent->mChildren.AddTail(this);
    if (AncestorHidden()) mFlags |= 2;
}

LPane::~LPane()
{
    // Leaving the parent's list here is what lets the loops that destroy the top child come to an
    // end.
    if (LObjAnchor<LPane>* a = GetAnchor()) a->Remove(this);
    while (LPane* child = mChildren.GetTop()) child->Destroy();
}

// Children go first, while their parent is still whole. The pane must come from new, and the
// caller must not touch it afterwards.
void LPane::Destroy()
{
    while (LPane* child = mChildren.GetTop()) child->Destroy();
    // A pane that tracks the mouse ends the capture while it is still whole,
    // so its own cancel and end handling run.
    if (auto* h = dynamic_cast<LMouseHandler*>(this); h && LMouseHandler::Capture() == h) LMouseHandler::EndCapture();
    delete this;
}

bool LPane::AncestorHidden() { return mParent && !mParent->IsVisible(); }

// --- geometry --------------------------------------------------------------------------------

void LPane::SetFrame(const LRect& r, bool redraw)
{
    // Taken before mLocal is overwritten, so children hear of a resize only when the size differs;
    // a plain move just updates origins.
    const LSize old{mLocal.Width(), mLocal.Height()};
    mFrame = r;
    if (mParent) {
        // The given rectangle is relative to the parent's client area, but mFrame is kept with the
        // client offset added.
        const LPoint off = mParent->GetClientOffset();
        mFrame.Offset(off.x, off.y);
    }
    mLocal = LRect{0, 0, mFrame.Width(), mFrame.Height()};
    // Origins are brought up to date before OnSize, so a size handler already sees the new
    // position.
    UpdateOriginTree();
    OnSize(redraw);
    if (old.width != mLocal.Width() || old.height != mLocal.Height()) BroadcastToChildren(old);
}

void LPane::UpdateOriginTree()
{
    // The pane comes before its children because their origins are computed from its own.
    UpdateOrigin();
    for (LPane* c = mChildren.GetTop(); c; c = c->GetNextObject()) c->UpdateOriginTree();
}

void LPane::UpdateOrigin()
{
    if (mParent) {
        const LPoint po = mParent->GetOrigin();
        mOrigin = LPoint{mFrame.left + po.x, mFrame.top + po.y};
    } else {
        mOrigin = LPoint{};
    }
    mBridgeRect = GetRootRect();
    if (mBridge && mBridge->BridgePane()) {
        // Makes the rectangle relative to the bridge's pane: root position 120,80 with the bridge
        // pane at 100,50 gives 20,30.
        const LRect br = mBridge->BridgePane()->GetRootRect();
        mBridgeRect.Offset(-br.left, -br.top);
    }
}

void LPane::BroadcastToChildren(LSize oldSize)
{
    for (LPane* c = mChildren.GetTop(); c; c = c->GetNextObject()) c->OnBroadcast(oldSize);
}

void LPane::MoveTo(const LPoint& p, bool redraw)
{
    SetFrame(LRect{p.x, p.y, p.x + mLocal.Width(), p.y + mLocal.Height()}, redraw);
}

void LPane::SetSize(int w, int h, bool redraw)
{
    if (mParent) {
        const LRect b = mParent->GetBounds();
        // A negative size counts back from the parent's: in a parent 200 wide, -1 gives 200 and
        // -11 gives 190. The pane's own position is not subtracted here, unlike in AdjustSize.
        if (w < 0) w += b.Width() + 1;
        if (h < 0) h += b.Height() + 1;
    }
    const LPoint p = GetPosition();
    SetFrame(LRect{p.x, p.y, p.x + w, p.y + h}, redraw);
}

LRect LPane::GetRect()
{
    LRect r = mFrame;
    if (mParent) {
        const LRect b = mParent->GetBounds();
        r.Offset(-b.left, -b.top);
    }
    return r;
}

LRect LPane::GetRootRect()
{
    LRect r = mFrame;
    for (LPane* a = mParent; a; a = a->mParent) r.Offset(a->mFrame.left, a->mFrame.top);
    return r;
}

void LPane::AdjustSize(LDataStream&)
{
    const LRect r = GetRect();
    int w = r.Width(), h = r.Height();
    if (w > 0 && h > 0) {
        OnSize(false);
        return;
    }
    if (mParent) {
        const LRect b = mParent->GetBounds();
        // A negative size reaches towards the parent's far edge from where the pane starts. With
        // bounds 0 to 200, a left of 30 and a width of -1, it becomes -1 + 200 + 1 - 30 = 170.
        if (w < 0) w += b.right + 1 - r.left - b.left;
        if (h < 0) h += b.bottom + 1 - r.top - b.top;
    }
    // A size that is still not positive falls back to the initial one, if that is positive.
    if (w <= 0 && mInitialSize.width > 0) w = mInitialSize.width;
    if (h <= 0 && mInitialSize.height > 0) h = mInitialSize.height;
    SetSize(w, h, false);
}

// --- drawing ---------------------------------------------------------------------------------

void LPane::DrawNow()
{
    // Panes may be half built at this point; the outermost LBuildPanesNestCount updates its pane
    // at the end instead.
    if (sBuildNestCount != 0) return;
    LGraphPort* port = GetGraphPort();
    {
        // The inner block ends this pane's origin and clip before the children set their own.
        LGPFocusDraw focus(port, this);
        if (port) OnDraw(port);
        focus.Flush();
    }
    for (LPane* c = mChildren.GetTop(); c; c = c->GetNextObject()) c->Refresh();
}

void LPane::Update()
{
    // A transparent pane can't repaint alone, since its old pixels would show through, so the
    // parents are redrawn beneath it first.
    if (mTransparent && mParent) {
        Invalidate(mLocal, true);
        for (LPane* c = mChildren.GetTop(); c; c = c->GetNextObject()) c->Refresh();
    } else {
        Refresh();
    }
}

void LPane::Invalidate(const LRect& r, bool withParent)
{
    // This comes before the visibility test because a hidden pane still needs its area repainted
    // by the parents, though it draws nothing itself.
    if (withParent && (mTransparent || !IsVisible()) && mParent)
        mParent->RedrawUnder(r.Moved(mFrame.TopLeft()));
    if (!IsVisible()) return;
    LGraphPort* port = GetGraphPort();
    LGPFocusDraw focus(port, this, &r);
    if (port) OnDraw(port);
    focus.Flush();
}

void LPane::RedrawUnder(const LRect& r)
{
    // Recurses to the topmost pane before drawing, so layers are painted from the bottom up. Each
    // step moves the rectangle into the parent's coordinates: 5,5 in a pane at 20,10 becomes
    // 25,15.
    if (mParent) mParent->RedrawUnder(r.Moved(mFrame.TopLeft()));
    Invalidate(r, false);
}

void LPane::Show(bool show)
{
    // Bit 1 is the pane's own hidden state and bit 2 says that an ancestor is hidden. Only the
    // first changes here.
    const uint8_t flags = uint8_t((mFlags & ~1) | (show ? 0 : 1));
    if (flags == mFlags) return;
    mFlags = flags;
    const bool visible = IsVisible();
    // SetGraphPort also refreshes bit 2 in the descendants, so this has to follow the change of
    // mFlags. Hiding repaints nothing here.
    for (LPane* c = mChildren.GetTop(); c; c = c->GetNextObject()) c->SetGraphPort(visible ? GetGraphPort() : nullptr);
    if (visible) DrawNow();
}

void LPane::SetGraphPort(LGraphPort* port)
{
    mPort = port ? port : DefaultGraphPort();
    mFlags = uint8_t((mFlags & ~2) | (AncestorHidden() ? 2 : 0));
    // Passes on the resolved port, not the argument, so a null argument gives the children this
    // pane's fallback.
    for (LPane* c = mChildren.GetTop(); c; c = c->GetNextObject()) c->SetGraphPort(GetGraphPort());
}

// --- searches --------------------------------------------------------------------------------

LPane* LPane::FindPaneById(int id)
{
    // Searches depth first and returns the first match in list order; the pane it is called on is
    // not tested itself.
    for (LPane* c = mChildren.GetTop(); c; c = c->GetNextObject()) {
        if (c->mId == id) return c;
        if (LPane* found = c->FindPaneById(id)) return found;
    }
    return nullptr;
}

LPane* LPane::FindAncestorById(int id)
{
    if (!mParent) return nullptr;
    return mParent->mId == id ? mParent : mParent->FindAncestorById(id);
}

LValueCtrl* LPane::FindValueCtrl(int controlId)
{
    for (LPane* c = mChildren.GetTop(); c; c = c->GetNextObject())
        if (LValueCtrl* found = c->FindValueCtrl(controlId)) return found;
    return nullptr;
}

bool LPane::SetCtrlValue(int controlId, int value)
{
    bool any = false;
    // The |= doesn't stop at the first success, so each child gets the value, whereas
    // FindValueCtrl ends at its first hit.
    for (LPane* c = mChildren.GetTop(); c; c = c->GetNextObject()) any |= c->SetCtrlValue(controlId, value);
    return any;
}

// --- building ----------------------------------------------------------------------------------

LPane* LPane::BuildPanes(LDataStream& stream, LPane* parent, LPane* last)
{
    // Reads one level of codes: 2 creates a pane, 3 opens a level below the last pane, 1 includes
    // another table, 4 applies an attribute to the last pane, and any other code ends the level.
    // Leaving out parameters, 2 3 2 0 0 builds a pane with one child: the first 0 closes the
    // child's level, the second the outer one. The result is the first pane made on this level, or
    // null.
    LPane* first = nullptr;
    for (;;) {
        uint8_t code = 0;
        if (!stream.ReadExact(&code, 1)) break;
        if (code == 2) {
            PaneFactory* factory = RefRegistry::ResolveFunction<PaneFactory>(ReadU32(stream));
            if (!factory) break;  // its parameters can't be skipped: the level ends here
            LPane* pane = factory(stream, parent);
            if (pane) {
                pane->AdjustSize(stream);
                if (!first) first = pane;
                // With no parent given, the first pane becomes the parent of the rest of the
                // level.
                if (!parent) parent = pane;
                last = pane;
            }
        } else if (code == 3) {
            BuildPanes(stream, last, nullptr);
        } else if (code == 1) {
            const LPaneTable* table = RefRegistry::Resolve<LPaneTable>(ReadU32(stream));
            if (!table || !table->bytes) break;
            // The included table has its own stream, so its end code doesn't end this level. Since
            // `last` is passed by value, a following 3 or 4 still refers to the pane before the
            // include.
            LDataStreamPane included(table->bytes);
            LPane* r = BuildPanes(included, parent, last);
            if (!first) first = r;
        } else if (code == 4) {
            PaneAttribute* attribute = RefRegistry::ResolveFunction<PaneAttribute>(ReadU32(stream));
            if (!attribute) break;
            attribute(stream, last);
        } else {
            break;
        }
    }
    // Runs once for each level read into the parent, so an included table calls it for the same
    // parent again.
    if (parent) parent->OnCreate(stream);
    return first;
}

LPane* LPane::BuildFromTable(const LPaneTable* table)
{
    if (!table || !table->bytes) return nullptr;
    LBuildPanesNestCount guard(this);
    LDataStreamPane stream(table->bytes);
    // Passing this pane as `last` too lets an attribute ahead of the first pane in the table apply
    // to it.
    return BuildPanes(stream, this, this);
}

LBuildPanesNestCount::~LBuildPanesNestCount()
{
    // Only the outermost guard draws. The count drops to 0 for the update, as DrawNow would
    // otherwise return at once, and is then put back.
    if (LPane::sBuildNestCount == 1 && mPane) {
        LPane::sBuildNestCount = 0;
        mPane->Update();
        LPane::sBuildNestCount = 1;
    }
}

void PaneIdAttribute(LDataStream& stream, LPane* pane)
{
    // The id is read even without a pane, so that the stream stands at the next code.
    const int32_t id = ReadPaneInt32(stream);
    if (pane) pane->mId = id;
}

// --- image pane and sub-pane builder -------------------------------------------------------------

LPaneImage::LPaneImage(LDataStream& stream, LPane* parent, int imageId) : LPane(stream, parent), mImage(imageId)
{
    const LSize s = mImage->GetSize();
    // Replaces the size from the stream, so AdjustSize gives a pane with a width and height of 0
    // the size of its image.
    mInitialSize = s;
}

void LPaneImage::OnDraw(LGraphPort* port) { mImage->DrawAt(port, nullptr, nullptr); }

LPaneSubPanesBuilder::LPaneSubPanesBuilder(LDataStream& stream, LPane* parent) : LPane(stream, parent)
{
    mTransparent = true;
}

void LPaneSubPanesBuilder::AdjustSize(LDataStream& stream)
{
    // The pane's own size must be settled first, because sub-panes with negative sizes are
    // measured against it.
    LPane::AdjustSize(stream);
    RebuildSubPanes();
}

void LPaneSubPanesBuilder::RebuildSubPanes()
{
    // Spans both the removal and the rebuild, so the guard inside BuildFromTable is a nested one
    // and doesn't draw.
    LBuildPanesNestCount guard(this);
    while (LPane* child = mChildren.GetTop()) child->Destroy();
    if (const LPaneTable* table = GetPaneTable()) BuildFromTable(table);
}

// --- mouse handlers and bridges ------------------------------------------------------------------

LMouseHandler::LMouseHandler(LPane* pane) : mPane(pane)
{
    // Added at the head, so FindMouseHandler tries the newest handler first.
    if (pane && pane->Bridge()) pane->Bridge()->mHandlers.AddHead(this);
}

LMouseHandler::~LMouseHandler()
{
    // Derived overrides no longer run at this point, which is why LPane::Destroy ends the capture
    // earlier.
    if (gCapture == this) EndCapture();
}

LMouseHandler* LMouseHandler::Capture() { return gCapture; }

bool LMouseHandler::HitTest(const LPoint& p) { return mPane && mPane->IsVisible() && mPane->BridgeRect().Contains(p); }

bool LMouseHandler::HandleMouseUp(int flags, const LPoint& local)
{
    if (gCapture == this) ReleaseCapture(flags, local);
    return true;
}

LPoint LMouseHandler::ToLocal(const LPoint& p)
{
    LPoint q = p;
    if (!mPane) return q;
    if (mPane->Bridge()) mPane->Bridge()->ConvertPoint(q);
    q.x -= mPane->BridgeRect().left;
    q.y -= mPane->BridgeRect().top;
    return q;
}

void LMouseHandler::StartTracking(int flags, const LPoint& local)
{
    // The previous handler gets its cancel before the new one starts. A handler that already holds
    // the capture is cancelled and started afresh.
    EndCapture();
    gCapture = this;
    OnMouseDown(flags, local);
}

void LMouseHandler::EndCapture()
{
    if (LMouseHandler* h = gCapture) {
        // Cleared before the callbacks, so one that calls EndCapture again finds nothing to end,
        // and a capture started inside one is not wiped out.
        gCapture = nullptr;
        h->OnTrackingCancel();
        h->OnTrackingEnd();
    }
}

void LMouseHandler::ReleaseCapture(int flags, const LPoint& local)
{
    if (LMouseHandler* h = gCapture) {
        gCapture = nullptr;
        h->OnMouseUp(flags, local);
        h->OnTrackingEnd();
    }
}

void LCoodinateBridge::ConvertPoint(LPoint& p)
{
    if (LCoodinateBridge* outer = GetOuterBridge()) outer->ConvertPoint(p);
}

LMouseHandler* LCoodinateBridge::FindMouseHandler(const LPoint& p)
{
    LPoint q = p;
    ConvertPoint(q);
    for (LMouseHandler* h = mHandlers.GetTop(); h; h = h->GetNextObject()) {
        if (!h->HitTest(q)) continue;
        // The inner bridge gets the unconverted point because its own ConvertPoint starts again
        // from the outermost bridge; passing q could shift it twice. If it finds nothing, the
        // handlers behind it are not tried.
        if (auto* inner = dynamic_cast<LCoodinateBridge*>(h)) return inner->FindMouseHandler(p);
        return h;
    }
    return nullptr;
}

void LCoodinateBridge::MouseDown(int flags, const LPoint& p)
{
    LMouseHandler* h = FindMouseHandler(p);
    if (!h) return;
    const LPoint local = h->ToLocal(p);
    if (!h->AcceptsMouseDown(flags, local)) return;
    // Stored before tracking starts, so OnMouseDown can already read it. MouseDownRepeat leaves
    // the earlier point in place.
    h->mDownPoint = local;
    h->StartTracking(flags, local);
}

void LCoodinateBridge::MouseDownRepeat(int flags, const LPoint& p)
{
    LMouseHandler* h = FindMouseHandler(p);
    if (!h) return;
    const LPoint local = h->ToLocal(p);
    if (h->AcceptsMouseDownRepeat(flags, local)) h->StartTracking(flags, local);
}

void LCoodinateBridge::MouseDragged(int flags, const LPoint& p)
{
    // There is no hit test here: the capturing handler gets drags wherever the mouse is, so the
    // local point can be negative or beyond the pane.
    if (LMouseHandler* h = gCapture) h->OnMouseDrag(flags, h->ToLocal(p));
}

void LCoodinateBridge::MouseUp(int flags, const LPoint& p)
{
    if (LMouseHandler* h = gCapture) h->HandleMouseUp(flags, h->ToLocal(p));
}
