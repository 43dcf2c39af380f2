/*
 * Connects the top pane's image to the window's view and passes input on to the window's focus and
 * key handlers. AdjustSize sizes the image, attaches the view and installs it in the window. From
 * then on Invalidate marks parts of the view, and DrawView copies the requested part from the
 * image. Keys and the wheel start from the active group's focus.
 */
#include "host/ui/pane/LPaneRoot.h"

#include "host/ui/pane/LValueCtrl.h"
#include "host/ui/window/LWindow.h"

LPaneRoot::LPaneRoot(LWindow* window, const LRect& rect)
    : LPaneOffScreen(rect), LCocoaViewHolderPane(static_cast<LPaneOffScreen*>(this)), mWindow(window),
      mFocusGroup(this)
{
    mRoot = this;
    mOffPort.SetShownByWindow();
}

// The focus group leaves the group list first (it is the last member), then
// the view holder releases the view, then the off-screen part goes.
LPaneRoot::~LPaneRoot() = default;

void LPaneRoot::AdjustSize(LDataStream& stream)
{
    LPaneOffScreen::AdjustSize(stream);
    AttachView();
    if (mWindow && mView) mWindow->InstallRootView(mView.get());
}

void LPaneRoot::UpdateOrigin()
{
    LPaneOffScreen::UpdateOrigin();
    // ConvertPoint subtracts this rectangle's corner, so the root's own position must not be in
    // it. Setting it after the base call makes this value the one that stays.
    mBridgeRect = mLocal;
}

void LPaneRoot::DrawView(LCGContext* context, const LRect& r)
{
    if (!context) return;
    LCGImageARGB* image = Image();
    LRect part = r;
    part.Intersect(LRect{0, 0, image->IntWidth(), image->IntHeight()});
    if (part.IsEmpty()) return;
    // One rectangle serves as source and target, so image and view coordinates match without
    // scaling.
    const LCGRect cg{float(part.left), float(part.top), float(part.Width()), float(part.Height())};
    context->DrawImagePart(image, cg, cg);
}

bool LPaneRoot::ShowsOpaque(const LRect& r)
{
    const LCGImageARGB* image = Image();
    if (!image || !image->HasPixels() || r.IsEmpty() || r.left < 0 || r.top < 0 || r.right > image->IntWidth() ||
        r.bottom > image->IntHeight())
        return false;
    // Rows are stepped by their byte length, which may exceed the visible width.
    const unsigned stride = image->RowBytes() / 4;
    uint32_t alpha = 0xFF000000u;
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* row = image->Pixels() + size_t(y) * stride;
        // ANDing keeps an alpha bit only if every pixel has it: a single 0x80FFFFFF leaves
        // 0x80000000, and the answer is false.
        for (int x = r.left; x < r.right; ++x) alpha &= row[x];
    }
    return alpha == 0xFF000000u;
}

void LPaneRoot::Invalidate(const LRect& r, bool)
{
    // Before AdjustSize has attached a view there is nothing to mark.
    if (mView) mView->SetNeedsDisplayInRect(r);
}

bool LPaneRoot::OnKeyDown(int code) { return DispatchKey(code, true); }
bool LPaneRoot::OnKeyUp(int code) { return DispatchKey(code, false); }

bool LPaneRoot::DispatchKey(int code, bool down)
{
    if (code == -1) return false;
    // The focused cursor is asked first, then its group, then the handler list from its head; the
    // first true ends the search. Without a focused cursor the group is skipped.
    if (mActiveGroup) {
        if (LCursor* cursor = mActiveGroup->GetFocus()) {
            if (down ? cursor->OnKeyDown(&code) : cursor->OnKeyUp(&code)) return true;
            if (LCrsGroup* group = cursor->Group())
                if (down ? group->OnKeyDown(&code) : group->OnKeyUp(&code)) return true;
        }
    }
    for (LKeyHandler* h = mKeyHandlers.GetTop(); h; h = h->LObjLinker<LKeyHandler>::GetNextObject())
        if (down ? h->OnKeyDown(&code) : h->OnKeyUp(&code)) return true;
    return false;
}

void LPaneRoot::RemoveCrsGroup(LCrsGroup* group)
{
    mGroups.Remove(group);
    // Keys and the wheel go through this pointer, so it must not outlive the group's membership.
    if (mActiveGroup == group) mActiveGroup = nullptr;
}

bool LPaneRoot::ScrollWheel(int, double delta, const LPoint&)
{
    if (!mActiveGroup) return false;
    LCursor* cursor = mActiveGroup->GetFocus();
    // The cast also yields null when there is no focus, so one test covers both cases.
    auto* control = dynamic_cast<LValueCtrl*>(cursor);
    if (!control) return false;
    control->StepBy(delta * 10.0);
    return true;
}
