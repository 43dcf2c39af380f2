// The top of a window's pane tree: an off-screen pane without parent whose
// image its view shows, the window's focus group and key-handler list, and
// the entry point of keys and the scroll wheel.  Main thread only.
#pragma once

#include "host/ui/pane/LKeyManager.h"
#include "host/ui/pane/LPaneOffScreen.h"
#include "host/runtime/LThread.h"
#include "host/ui/window/LCocoaViewHolder.h"

class LWindow;

class LPaneRoot : public LThreadMsgHandlerMain, public LPaneOffScreen, public LCocoaViewHolderPane {
public:
    LPaneRoot(LWindow* window, const LRect& rect);
    ~LPaneRoot() override;

    void AdjustSize(LDataStream& stream) override;
    // The root's bridge rectangle is its own image wherever the root is
    // placed: a point of its view is a point of its image (a window may move
    // its root to follow the view's scroll position).
    void UpdateOrigin() override;
    void DrawView(LCGContext* context, const LRect& r) override;
    bool ShowsOpaque(const LRect& r) override;
    // Marks the rectangle of the view as needing display.
    void Invalidate(const LRect& r, bool withParent) override;
    LCocoaViewHolder* GetViewHolder() override { return this; }
    LCrsGroup* GetCrsGroup() override { return &mFocusGroup; }
    virtual bool OnKeyDown(int code);
    virtual bool OnKeyUp(int code);
    virtual void OnModifierKeys() {}
    bool ScrollWheel(int flags, double delta, const LPoint& p) override;

    bool DispatchKey(int code, bool down);
    void RemoveCrsGroup(LCrsGroup* group);
    LObjAnchor<LCrsGroup>& Groups() { return mGroups; }
    LObjAnchor<LKeyHandler>& KeyHandlers() { return mKeyHandlers; }
    void SetActiveGroup(LCrsGroup* group) { mActiveGroup = group; }
    LCrsGroup* ActiveGroup() const { return mActiveGroup; }
    LWindow* Window() const { return mWindow; }

private:
    LWindow* mWindow;
    LObjAnchor<LCrsGroup> mGroups;       // before the focus group: it joins this list
    LObjAnchor<LKeyHandler> mKeyHandlers;
    LCrsGroup mFocusGroup;
    LCrsGroup* mActiveGroup = nullptr;
};
