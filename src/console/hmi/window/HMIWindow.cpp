/*
 * Manages script-built windows in groups. A group keeps its windows sorted by id, front first, and
 * that order decides focus, event routing, hit tests and which pixels a window may draw. Opening
 * or removing a window recomputes the focus and marks the layout as changed; the next redraw then
 * rebuilds the visible regions and repaints window by window over several calls. Windows delete
 * themselves when closed, so code that runs handlers or closes windows must not touch a window
 * afterwards unless it knows that it survived.
 */
#include "console/hmi/window/HMIWindow.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphDevice.h"
#include "console/graph/HMIGraphPort.h"
#include "console/hmi/script/HMIPaneStream.h"

namespace {
// Null means the built-in group of HMIActiveWindowGroup is in charge.
CHMIWindowGroup* gActiveGroup = nullptr;
int16_t gUniWindowCounter = 0;
// The window lists of the event routes under way (a route may start another
// one); a window that goes is struck out of each.
std::vector<std::vector<CHMIWindow*>*> gRouteWalks;

// A function-local static, so that groups constructed during static initialisation find the list
// ready.
std::vector<CHMIWindowGroup*>& GroupList()
{
    static std::vector<CHMIWindowGroup*> groups;
    return groups;
}
}  // namespace

// ---- window

CHMIWindow::CHMIWindow(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CHMICrsGroup(nullptr), CHMIFKeyHandler(nullptr)
{
    Init(stream, &HMIActiveWindowGroup());
}

CHMIWindow::CHMIWindow(CDataStream& stream, CHMIPane* parent, CHMIWindowGroup* group)
    : CHMIPaneRect(stream, parent), CHMICrsGroup(nullptr), CHMIFKeyHandler(nullptr)
{
    Init(stream, group ? group : &HMIActiveWindowGroup());
}

// Reads the text reference, then the background script, in stream order after the part the
// rectangle base has consumed. The pending owner is taken and reset, so the next window built does
// not inherit it. Setting gHMIBuild.window directs later script items, such as the key callback,
// to this window.
void CHMIWindow::Init(CDataStream& stream, CHMIWindowGroup* group)
{
    mGroup = group;
    mText = HMIReadRef<const char>(stream);
    mBackground = HMIReadRef<const uint8_t>(stream);
    mOwner = std::exchange(gHMIBuild.windowOwner, nullptr);
    mCrsGroups.AddTail(GetOwnGroup());
    gHMIBuild.window = this;
}

CHMIWindow::~CHMIWindow()
{
    // Strikes the window out of the routes under way, which would otherwise visit freed memory.
    for (std::vector<CHMIWindow*>* walk : gRouteWalks)
        std::replace(walk->begin(), walk->end(), this, static_cast<CHMIWindow*>(nullptr));
    // Not erased here: a window closed in the normal way has already left the group through
    // OnClose.
    if (mInGroup) mGroup->Remove(this, false);
    if (gHMIBuild.window == this) gHMIBuild.window = nullptr;
    ReleaseCommanderOf(this);
    // Panes with cursors, commanders and handlers go first, while the lists they leave still exist.
    DestroyChildren();
    // The window's own cursor group is a part of this object, so it is taken out before the loop
    // below tells the remaining groups to forget their owner.
    mCrsGroups.Remove(GetOwnGroup());
    // Handlers and groups that other objects own outlive the window's lists.
    while (CHMIKeyHandler* h = mKeyHandlers.GetTop()) {
        mKeyHandlers.Remove(h);
        h->ForgetOwner();
    }
    while (CHMIFKeyHandler* h = mFKeyHandlers.GetTop()) {
        mFKeyHandlers.Remove(h);
        h->ForgetOwner();
    }
    while (CHMIValueDialHandler* h = mDialHandlers.GetTop()) {
        mDialHandlers.Remove(h);
        h->ForgetWindow();
    }
    while (CHMICrsGroup* g = mCrsGroups.GetTop()) {
        mCrsGroups.Remove(g);
        g->ForgetOwner();
    }
    while (CHMIPaneEventListener* l = mPaneEventListeners.GetTop()) mPaneEventListeners.Remove(l);
    while (CHMIMouseCommander* c = GetCommanders().GetTop()) {
        GetCommanders().Remove(c);
        c->ForgetOwner();
    }
    // A port shared with the group is left alone.
    if (mOwnsPort && mOwnPort) mOwnPort->Release();
}

void CHMIWindow::DrawSelf(CHMIGraphPort& port)
{
    DrawBackground(port);
    if (mBackground) CHMIDrawScript::RunScript(gHMIDrawScript, port, mBackground);
}

// Asks for the port once and keeps it. It counts as owned, with bounds that follow the window and
// a release at the end, when the group gives out own ports; otherwise it is shared and its bounds
// are not changed.
CHMIGraphPort* CHMIWindow::EnsureOwnPort()
{
    if (!mOwnPort) {
        mOwnPort = GetDefaultPort();
        mOwnsPort = (mOwnPort && mGroup->GivesOwnPorts()) ? 1 : 0;
        if (mOwnsPort) mOwnPort->SetBoundsInDevice(GetAbsRect());
    }
    return mOwnPort;
}

// Null puts the window back on its own port. Any other port is passed to the children, and the
// window keeps the one it has.
void CHMIWindow::SetGraphPort(CHMIGraphPort* port)
{
    if (!port) {
        CHMIPane::SetGraphPort(EnsureOwnPort());
        return;
    }
    for (CHMIPane* child = mChildren.GetTop(); child; child = child->next) child->SetGraphPort(port);
}

void CHMIWindow::Create()
{
    mCreated = 1;
    EnsureOwnPort();
}

CHMIGraphPort* CHMIWindow::GetDefaultPort()
{
    return mGroup->GetDefaultPort();
}

void CHMIWindow::SetWindowRect(const CHMIRect& rect)
{
    SetRect(rect);
    if (mOwnsPort && mOwnPort) mOwnPort->SetBoundsInDevice(GetAbsRect());
}

// The port must exist and the cursors be numbered before Insert, which may give this window the
// focus at once. The callback can therefore receive kNotifyActivated before kNotifyOpened. mOpen
// is set after the first redraw step and the notification.
void CHMIWindow::Open()
{
    if (!mCreated) Create();
    if (mOpenFlags & kOpenModal) mModal = 1;
    for (CHMICrsGroup* g = mCrsGroups.GetTop(); g; g = g->next) g->Renumber();
    mGroup->Insert(this);
    mDirty = GetAbsRect();
    mGroup->Redraw();
    Notify(kNotifyOpened, 0);
    mOpen = 1;
    OnOpened();
}

// Ends with "delete this", so callers must not use the window afterwards. An owned window that
// refuses to close does not stop this one.
void CHMIWindow::Close()
{
    // Owned windows (also those owned indirectly) go first.
    mGroup->CloseEach([this](CHMIWindow* w) { return w != this && w->mOwner == this; }, true);
    OnClose();
    // The children go here while a derived window is still whole; in the base destructor its own
    // parts would already be gone.
    DestroyChildren();
    delete this;
}

// Takes the window off the screen without freeing it. The steps need the window still in its group
// with a port, because Remove erases its area.
void CHMIWindow::OnClose()
{
    OnClosing();
    if (!mInGroup) return;
    for (CHMIPane* child = mChildren.GetTop(); child; child = child->next) child->SetGraphPort(nullptr);
    if (mFocusedGroup) mFocusedGroup->LoseFocus();
    // Done before Remove, so that the callback hears of the deactivation before the closing and
    // Remove does not find this window as the focus.
    if (mGroup->mFocus == this) {
        Deactivate();
        mGroup->mFocus = nullptr;
    }
    Notify(kNotifyClosed, 0);
    mGroup->Remove(this, true);
}

// The answer 1 means the request was accepted; the object is already deleted when it is returned.
int CHMIWindow::RequestClose()
{
    Close();
    return 1;
}

// Tries the cursor groups in list order and stops at the first that can restore its cursor.
bool CHMIWindow::FocusFirstCursor()
{
    for (CHMICrsGroup* g = mCrsGroups.GetTop(); g; g = g->next)
        if (g->RestoreFocusByIndex()) return true;
    return false;
}

// Having the focus within its group is not enough: that group must also be the active one.
bool CHMIWindow::IsActive() const
{
    return mGroup == CHMIWindowGroup::GetActive() && mGroup->GetFocusWindow() == this;
}

void CHMIWindow::Activate()
{
    // A window without a focused cursor group starts with the first in its list.
    if (!mFocusedGroup) mFocusedGroup = mCrsGroups.GetTop();
    if (mFocusedGroup) mFocusedGroup->GetChecker().Start();
    Notify(kNotifyActivated, 0);
}

void CHMIWindow::Deactivate()
{
    if (mFocusedGroup && mFocusedGroup->GetCurrent()) mFocusedGroup->GetCurrent()->UpdateState();
    ReleaseCommanderOf(this);
    Notify(kNotifyDeactivated, 0);
}

// IsAttentionPending reports this flag while the window has the focus of the active group.
void CHMIWindow::SetAttention()
{
    mAttention = 1;
    RequestLEDUpdate();
}

void CHMIWindow::ClearAttention()
{
    mAttention = 0;
    RequestLEDUpdate();
}

// The shape that RebuildVisibleRegions paints into its one-bit mask: here the full rectangle.
void CHMIWindow::PaintShape(CHMIGraphPort& port)
{
    port.PaintRect(GetLocalBounds());
}

void CHMIWindow::Notify(int code, intptr_t value)
{
    if (mNotifyCallback) mNotifyCallback(code, value, this);
}

// Answers true for any window in a group, even if no entry was added, so FillFKeyBuffer stops at
// the first such window.
bool CHMIWindow::FillBuffer(CHMIFKeyBuffer& buffer)
{
    if (!mInGroup) return false;
    CHMIFKeyHandler::FillBuffer(buffer);
    for (CHMIFKeyHandler* h = mFKeyHandlers.GetTop(); h; h = h->next) h->FillBuffer(buffer);
    return true;
}

// With an own port the clip region decides after the rectangle, so a point covered by a window in
// front is a miss. With a shared port the rectangle alone counts.
bool CHMIWindow::HitTest(CHMIPoint point) const
{
    if (!GetAbsRect().Contains(point)) return false;
    if (!mOwnPort || !mOwnsPort) return true;
    const CHMIClipRegion& region = mOwnPort->ClipRegion();
    return region.Contains(point.x, point.y);
}

// Raises the window but answers false, so the press is not counted as handled here.
bool CHMIWindow::OnMouse(int button, CHMIPoint /*point*/)
{
    if (button == 0) mGroup->BringToFront(this);
    return false;
}

// Offers the key to the focused cursor, the callback, the key handlers and last the exit key; the
// first taker ends the search. The cursor is asked only if it belongs to this window. Any taker
// may have closed the window, so nothing of it is used after a true answer.
bool CHMIWindow::OnKey(int key)
{
    if (CHMICursor* cursor = GetFocusedCursor())
        if (cursor->GetOwnerWindow() == this && cursor->OnKeyEvent(key)) return true;
    if (mKeyCallback && mKeyCallback(this, key)) return true;
    for (CHMIKeyHandler* h = mKeyHandlers.GetTop(); h; h = h->next)
        if (h->OnKeyDown(key)) return true;
    if ((mOpenFlags & kOpenExitKeyCloses) && HMIKeyManager().IsExitKey(key)) return RequestClose() != 0;
    return false;
}

// No cursor and no exit key here: a release goes to the callback and then the handlers.
bool CHMIWindow::OnKeyUp(int key)
{
    if (mKeyUpCallback && mKeyUpCallback(this, key)) return true;
    for (CHMIKeyHandler* h = mKeyHandlers.GetTop(); h; h = h->next)
        if (h->OnKeyUp(key)) return true;
    return false;
}

bool CHMIWindow::OnValueDial(int a, int b)
{
    for (CHMIValueDialHandler* h = mDialHandlers.GetTop(); h; h = h->next)
        if (h->OnValueDial(a, b)) return true;
    return false;
}

bool CHMIWindow::OnPaneEvent(CHMIPane* pane)
{
    for (CHMIPaneEventListener* l = mPaneEventListeners.GetTop(); l; l = l->next)
        if (l->OnPaneEvent(pane)) return true;
    return false;
}

// mDirty is in screen coordinates, so the origin is cleared for the fill; the saver puts it back
// on return.
void CHMIWindow::EraseWindow()
{
    if (mDirty.IsEmpty()) return;
    CHMIGraphPort& port = *mPort;
    CHMIGraphPortOriginSaver origin(port);
    port.Reset();
    port.ClearOrigin();
    port.SetBackColor(GetBackColor());
    port.FillRect(mDirty);
}

void CHMIWindow::RedrawDirty()
{
    // Gives the window its own port again, which the code below uses through mPort.
    SetGraphPort(nullptr);
    if (!mDirty.IsEmpty() && IntersectsPort(mDirty)) {
        CHMIGraphPort& port = *mPort;
        const CHMIRect saved = port.GetClipRect();
        // Draw paints the complete window, so the clip is narrowed to the dirty part. The old clip
        // is restored afterwards.
        port.SetClipRect(saved.Intersection(mDirty));
        EraseWindow();
        Draw();
        port.SetClipRect(saved);
    }
    // Reset even when nothing was drawn, so an area outside the window does not linger.
    mDirty = CHMIRect();
}

bool CHMIWindow::IntersectsPort(const CHMIRect& rect) const
{
    return GetAbsRect().Intersects(rect);
}

// Works in screen coordinates like EraseWindow, but covers the full window. Remove calls it while
// the window is still in the list.
void CHMIWindow::EraseArea()
{
    CHMIGraphPort* own = EnsureOwnPort();
    CHMIGraphPort& port = own ? *own : *mPort;
    CHMIGraphPortOriginSaver origin(port);
    port.ClearOrigin();
    port.EraseRect(GetAbsRect());
}

// ---- value-dial handlers

CHMIValueDialHandler::CHMIValueDialHandler(CHMIWindow* window) : mWindow(window)
{
    // Added at the head, so the newest handler is asked first in OnValueDial.
    if (mWindow) mWindow->GetValueDialHandlers().AddHead(this);
}

CHMIValueDialHandler::~CHMIValueDialHandler()
{
    if (mWindow) mWindow->GetValueDialHandlers().Remove(this);
}

// ---- group

CHMIWindowGroup::CHMIWindowGroup()
{
    GroupList().push_back(this);
}

CHMIWindowGroup::~CHMIWindowGroup()
{
    // The windows are not deleted with the group. Clearing the flag keeps their destructors from
    // calling Remove on a group that no longer exists.
    for (CHMIWindow* w : mWindows) w->mInGroup = 0;
    auto& groups = GroupList();
    groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
    if (gActiveGroup == this) gActiveGroup = nullptr;
}

void CHMIWindowGroup::SetActive(CHMIWindowGroup* group)
{
    CHMIWindowGroup* old = gActiveGroup;
    gActiveGroup = group;
    // Draws the new group when one explicit group replaces another. Leaving or entering the
    // built-in group through null draws nothing here.
    if (old && group && old != group)
        for (CHMIWindow* w : group->mWindows) w->Draw();
}

CHMIWindowGroup* CHMIWindowGroup::GetActive()
{
    return &HMIActiveWindowGroup();
}

// Places the window before the first one with an equal or higher id: 300 put into 100, 300, 500
// lands directly after 100, in front of the older 300. Inserting it twice does nothing.
void CHMIWindowGroup::Insert(CHMIWindow* window)
{
    if (window->mInGroup) return;
    window->mInGroup = 1;
    auto at = std::find_if(mWindows.begin(), mWindows.end(),
                           [&](CHMIWindow* w) { return w->GetWindowId() >= window->GetWindowId(); });
    mWindows.insert(at, window);
    RecomputeFocus();
    mLayoutChanged = 1;
    if (gHMIFKeyManager) gHMIFKeyManager->MarkStale();
}

// With erase, the window gives up its cursor focus and clears its area first, and the windows
// behind it are told to repaint what it covered. Without erase the list and the focus change but
// no pixels do, which suits the destructor and BringToFront.
void CHMIWindowGroup::Remove(CHMIWindow* window, bool erase)
{
    auto at = std::find(mWindows.begin(), mWindows.end(), window);
    if (at == mWindows.end()) {
        window->mInGroup = 0;
        return;
    }
    if (erase) {
        if (CHMICrsGroup* g = window->GetFocusedGroup()) g->LoseFocus();
        window->EraseArea();
    }
    // Fetched before the list changes; the iterator returned by the erase then points at the first
    // window behind, and those in front were never covered by this one.
    const CHMIRect area = window->GetAbsRect();
    at = mWindows.erase(at);
    if (erase)
        for (; at != mWindows.end(); ++at) (*at)->AddDirty((*at)->GetAbsRect().Intersection(area));
    // Neither the redraw position nor the focus may keep pointing at a window that may soon be
    // freed. Clearing mFocus also keeps RecomputeFocus from deactivating it.
    if (mRedrawPos == window) mRedrawPos = nullptr;
    window->mInGroup = 0;
    if (mFocus == window) mFocus = nullptr;
    RecomputeFocus();
    mLayoutChanged = 1;
    if (gHMIFKeyManager) gHMIFKeyManager->MarkStale();
}

// The focus belongs to the frontmost window that can be activated, or to none.
void CHMIWindowGroup::RecomputeFocus()
{
    CHMIWindow* focus = nullptr;
    for (CHMIWindow* w : mWindows)
        if (w->CanActivate()) {
            focus = w;
            break;
        }
    if (focus == mFocus) return;
    CHMIWindow* old = mFocus;
    // Stored before the callbacks, so IsActive already gives the new answer inside both of them.
    mFocus = focus;
    if (old) old->Deactivate();
    if (focus) focus->Activate();
    OnFocusChanged();
}

// Moves a window ahead of those with the same id; it never passes a lower id.
void CHMIWindowGroup::BringToFront(CHMIWindow* window)
{
    auto at = std::find(mWindows.begin(), mWindows.end(), window);
    if (at == mWindows.end() || at == mWindows.begin()) return;
    // In 100, 300a, 300b the window 300b may move, but 300a is already first of its id and stays.
    if ((*(at - 1))->GetWindowId() < window->GetWindowId()) return;
    if (gHMIManager ? gHMIManager->IsModal() : HMIAnyModalForKeys()) return;
    // Closes the windows it owns before it moves.
    CloseEach([window](CHMIWindow* w) { return w != window && w->GetOwner() == window; }, true);
    // Taking the window out and inserting it again puts it in front of its equals. Its full area
    // is marked because parts that were covered have to be painted.
    Remove(window, false);
    window->mDirty = window->GetAbsRect();
    Insert(window);
}

CHMIWindow* CHMIWindowGroup::NextOf(CHMIWindow* window) const
{
    auto at = std::find(mWindows.begin(), mWindows.end(), window);
    if (at == mWindows.end() || ++at == mWindows.end()) return nullptr;
    return *at;
}

// Walks front to back, collecting in mCovered what the windows so far occupy. A window's visible
// mask is its shape minus that collection. If the group gives no own ports or has no screen size,
// clip masks are removed instead.
void CHMIWindowGroup::RebuildVisibleRegions()
{
    const CHMIPoint size = GetScreenSize();
    const bool masks = GivesOwnPorts() && size.x > 0 && size.y > 0;
    if (masks && !mPainted) {
        // The two bitmaps are made on first use with the screen size of that moment and then
        // reused.
        mPainted = std::make_unique<CHMIOffScreen1>(size);
        mCovered = std::make_unique<CHMIOffScreen1>(size);
    }
    if (masks) mCovered->Device().Clear();
    for (CHMIWindow* w : mWindows) {
        CHMIGraphPort* own = w->EnsureOwnPort();
        if (!own || !w->mOwnsPort) continue;
        if (!masks) {
            own->ClearClipMask();
            continue;
        }
        CHMIOffScreen1& painted = *mPainted;
        painted.Device().Clear();
        painted.Reset();
        // PaintShape draws in window coordinates; the origin moves them to the window's place on
        // the screen.
        painted.SetOrigin(w->GetOrigin());
        painted.SetClipRect(w->GetAbsRect());
        painted.SetForeColor(1);
        w->PaintShape(painted);
        painted.ClearOrigin();
        painted.SetClipRect(painted.GetBounds());
        CHMIGraphDevice& pd = painted.Device();
        CHMIGraphDevice& cd = mCovered->Device();
        const size_t bytes = static_cast<size_t>(pd.RowBytes()) * static_cast<size_t>(pd.Height());
        uint8_t* p = pd.Pixels();
        uint8_t* c = cd.Pixels();
        // Eight bytes a step, then the rest.
        size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            uint64_t pw, cw;
            std::memcpy(&pw, p + i, 8);
            std::memcpy(&cw, c + i, 8);
            // With shape 11110000 and covered 11000000, the visible part is 00110000 and covered
            // becomes 11110000. The operations are bitwise, so the byte order of the 64-bit words
            // does not matter, and memcpy avoids any alignment demand.
            pw &= ~cw;
            cw |= pw;
            std::memcpy(p + i, &pw, 8);
            std::memcpy(c + i, &cw, 8);
        }
        for (; i < bytes; ++i) {
            p[i] = static_cast<uint8_t>(p[i] & ~c[i]);
            c[i] = static_cast<uint8_t>(c[i] | p[i]);
        }
        own->SetBoundsInDevice(w->GetAbsRect());
        own->SetClipMask(painted);
    }
}

// Reports a pending change without clearing the flag, so the next Redraw still rebuilds the
// regions and reports it again.
void CHMIWindowGroup::CatchUp()
{
    if (mLayoutChanged) OnWindowsChanged();
}

// Handles one window per call. After a layout change with windows A, B and C, this call rebuilds
// the regions and paints A, and the next two calls paint B and C.
void CHMIWindowGroup::Redraw()
{
    if (!mLayoutChanged) {
        RedrawStep(mRedrawPos);
        return;
    }
    // Cleared before the work, so a change made during it is picked up by the next call.
    mLayoutChanged = 0;
    RebuildVisibleRegions();
    RedrawStep(mWindows.empty() ? nullptr : mWindows.front());
    OnWindowsChanged();
    RequestLEDUpdate();
}

void CHMIWindowGroup::RedrawStep(CHMIWindow* window)
{
    if (!window) return;
    // Without an installed F-key manager there is no F-key row to refresh.
    if (gHMIFKeyManager) gHMIFKeyManager->ClearShown();
    window->RedrawDirty();
    mRedrawPos = NextOf(window);
    // The front-to-back pass has reached its end, so the F-key row is brought up to date once.
    if (!mRedrawPos && gHMIFKeyManager) gHMIFKeyManager->RequestUpdate();
}

// Offers an event front to back until a window takes it. The focus window is the last to be asked,
// so windows behind it get nothing.
template <class Offer>
bool CHMIWindowGroup::Route(Offer offer)
{
    // A copy: a window offered the event may close windows, also ones still
    // to be visited; those are struck out of the copy and skipped, as are
    // windows that left the group.
    std::vector<CHMIWindow*> windows = mWindows;
    // Registered so that the window destructor can strike entries out; nested routes add and
    // remove theirs in stack order.
    gRouteWalks.push_back(&windows);
    bool taken = false;
    for (size_t i = 0; i < windows.size() && !taken; ++i) {
        CHMIWindow* w = windows[i];
        if (!w || !w->mInGroup || w->mGroup != this) continue;
        taken = offer(w);
        if (w == mFocus) break;  // compares the address only: w may be gone
    }
    gRouteWalks.pop_back();
    return taken;
}

bool CHMIWindowGroup::RouteKey(int key)
{
    return Route([&](CHMIWindow* w) { return w->OnKey(key); });
}

bool CHMIWindowGroup::RouteKeyUp(int key)
{
    return Route([&](CHMIWindow* w) { return w->OnKeyUp(key); });
}

bool CHMIWindowGroup::RouteValueDial(int a, int b)
{
    return Route([&](CHMIWindow* w) { return w->OnValueDial(a, b); });
}

// The first window that answers true supplies the whole buffer.
bool CHMIWindowGroup::FillFKeyBuffer(CHMIFKeyBuffer& buffer)
{
    for (CHMIWindow* w : mWindows)
        if (w->FillBuffer(buffer)) return true;
    return false;
}

bool CHMIWindowGroup::HasModalWindow() const
{
    for (CHMIWindow* w : mWindows)
        if (w->IsModalForKeys()) return true;
    return false;
}

// Looks at the focus window of the active group, whichever group it is called on. An active key
// handler there counts as well as the window's own flag.
bool CHMIWindowGroup::IsAttentionPending() const
{
    const CHMIWindow* w = HMIActiveWindowGroup().mFocus;
    if (!w) return false;
    if (w->HasAttention()) return true;
    for (CHMIKeyHandler* h = w->GetKeyHandlers().GetTop(); h; h = h->next)
        if (h->IsActive()) return true;
    return false;
}

namespace {
// The id range first..last of CloseWindows and CountWindows.
bool InRange(int id, int first, int last)
{
    // A negative first accepts any id, a negative last means first alone, and reversed limits are
    // swapped: (700, -1) matches just 700, and (20, 10) matches 10 to 20.
    if (first < 0) return true;
    if (last < 0) last = first;
    if (last < first) std::swap(first, last);
    return id >= first && id <= last;
}
}  // namespace

// Searches from the front again after each close, because closing one window can take others with
// it and would invalidate an iterator.
template <class Pred>
int CHMIWindowGroup::CloseEach(Pred pred, bool request)
{
    int closed = 0;
    for (;;) {
        auto at = std::find_if(mWindows.begin(), mWindows.end(), pred);
        if (at == mWindows.end()) return closed;
        CHMIWindow* w = *at;
        if (request)
            w->RequestClose();
        else
            w->Close();
        // Counted before the check below, so a window that refused is part of the result. That
        // check compares addresses, since w may already be deleted.
        ++closed;
        // A window that refused its close request ends the scan.
        if (std::find(mWindows.begin(), mWindows.end(), w) != mWindows.end()) return closed;
    }
}

int CHMIWindowGroup::CloseWindows(int first, int last)
{
    // Closes directly without a request, so a window cannot refuse.
    return CloseEach([&](CHMIWindow* w) { return InRange(w->GetWindowId(), first, last); }, false);
}

// A negative first is not a wildcard here as it is in CloseWindows; it is compared as a plain id.
int CHMIWindowGroup::CountWindows(int first, int last) const
{
    if (last < 0) last = first;
    if (last < first) std::swap(first, last);
    int n = 0;
    for (CHMIWindow* w : mWindows)
        if (w->GetWindowId() >= first && w->GetWindowId() <= last) ++n;
    return n;
}

void CHMIWindowGroup::CloseTransientWindows()
{
    CloseEach([](CHMIWindow* w) { return w->IsTransient(); }, false);
}

CHMIWindow* CHMIWindowGroup::FindUniWindow(int number) const
{
    for (CHMIWindow* w : mWindows)
        if (w->GetUniWindowNumber() == number) return w;
    return nullptr;
}

CHMIWindow* CHMIWindowGroup::FindWindow(int id) const
{
    for (CHMIWindow* w : mWindows)
        if (w->GetWindowId() == id) return w;
    return nullptr;
}

void CHMIWindowGroup::InvalidatePaneById(int id)
{
    // Walks a copy, so the list may change meanwhile, but the windows themselves must live until
    // the loop ends.
    const std::vector<CHMIWindow*> windows = mWindows;
    for (CHMIWindow* w : windows) w->InvalidateById(id);
}

CHMIMouseHandler* CHMIWindowGroup::WindowAt(CHMIPoint point)
{
    // HitTest relies on the clip regions, so a pending layout change is worked off first.
    if (mLayoutChanged) Redraw();
    for (CHMIWindow* w : mWindows)
        if (w->HitTest(point)) return w;
    return nullptr;
}

// The frontmost window under the point decides, even if it has no commander there. Behind the
// focus window a commander is given out only if it keeps hover.
CHMIMouseCommander* CHMIWindowGroup::FindMouseCommander(CHMIPoint point)
{
    if (mLayoutChanged) Redraw();
    bool behindFocus = false;
    for (CHMIWindow* w : mWindows) {
        if (w->HitTest(point)) {
            CHMIMouseCommander* c = w->FindCommanderAt(point);
            if (behindFocus && c && !c->KeepsHover()) return nullptr;
            return c;
        }
        if (w == mFocus) behindFocus = true;
    }
    return nullptr;
}

// More than a question: unless a modal window blocks it, in which case nothing is closed, this
// closes the transient windows and those with id 700.
bool CHMIWindowGroup::CanReplace()
{
    for (CHMIWindow* w : mWindows)
        if (w->IsModal()) return false;
    CloseTransientWindows();
    CloseWindows(700, -1);
    return true;
}

bool CHMIWindowGroup::OpenScreen(const CHMIScript* script)
{
    if (!script) return false;
    CHMIPaneStreamNew stream(script);
    // The script's condition is tested before CanReplace, so a screen that may not open leaves the
    // present windows alone.
    if (!CHMIPaneStream::TestCondition(stream)) return false;
    if (!CanReplace()) return false;
    CHMIWindow* window = BuildWindowFromStream(stream);
    if (!window) return false;
    mScreenScript = script;
    window->Open();
    return true;
}

// ---- uni-windows

bool CHMIUniWindow::Open(CHMIPane* owner, uint8_t flags)
{
    // The number is given on the first attempt and then kept. From then on a window found under it
    // is brought to the front instead of a second one being built.
    if (!CanOpen(flags)) return false;
    if (mNumber < 0) {
        mNumber = gUniWindowCounter++;
    } else if (CHMIWindow* w = FindOpenWindow()) {
        w->GetWindowGroup()->BringToFront(w);
        return true;
    }
    const CHMIScript* script = GetScript();
    if (!script) return false;
    CHMIWindow* w = OpenWindowScriptWithArg(script, owner);
    if (!w) return false;
    // Set after the window has been opened, so FindOpenWindow does not find it by this number
    // during its opening.
    w->SetUniWindowNumber(mNumber);
    return true;
}

// True means a window was found and asked to close, not that it agreed.
bool CHMIUniWindow::Close()
{
    CHMIWindow* w = FindOpenWindow();
    if (!w) return false;
    w->RequestClose();
    return true;
}

bool CHMIUniWindow::Toggle()
{
    // A window that is open counts as handled even if it refuses; otherwise a new one opens
    // without an owner.
    if (Close()) return true;
    return Open(nullptr, 0);
}

CHMIWindow* CHMIUniWindow::FindOpenWindow() const
{
    if (mNumber < 0) return nullptr;
    // Searches all groups, not just the active one.
    for (CHMIWindowGroup* g : GroupList())
        if (CHMIWindow* w = g->FindUniWindow(mNumber)) return w;
    return nullptr;
}

// Prefers the window of the handler and falls back to the one containing the commander's pane.
// FKeyCmdrWindow looks in the opposite order.
bool FKeyCloseWindow(int32_t /*user*/, CHMIFKeyCmdr* cmdr)
{
    if (!cmdr || !cmdr->GetHandler()) return false;
    CHMIWindow* window = cmdr->GetHandler()->GetOwnerWindow();
    if (!window)
        if (CHMIPane* pane = cmdr->GetOwnerPane()) window = pane->GetRootWindow();
    return window ? window->RequestClose() != 0 : false;
}

CHMIWindow* FKeyCmdrWindow(const CHMIFKeyCmdr* cmdr)
{
    CHMIPane* pane = cmdr ? cmdr->GetOwnerPane() : nullptr;
    if (pane) return pane->GetRootWindow();
    return cmdr && cmdr->GetHandler() ? cmdr->GetHandler()->GetOwnerWindow() : nullptr;
}

// Goes from the pane to its window, then through that window's owner pane to the window that pane
// lies in; null if any link is missing.
CHMIWindow* HMIOpenerWindow(CHMIPane* pane)
{
    CHMIWindow* window = pane ? pane->GetRootWindow() : nullptr;
    CHMIPane* owner = window ? window->GetOwner() : nullptr;
    return owner ? owner->GetRootWindow() : nullptr;
}

// ---- globals

CHMIWindowGroup& HMIActiveWindowGroup()
{
    // The built-in group is constructed on the first call that finds no active group, and its
    // constructor enters it in GroupList.
    if (gActiveGroup) return *gActiveGroup;
    static CHMIWindowGroup group;
    return group;
}

void SetActiveWindowGroup(CHMIWindowGroup* group)
{
    CHMIWindowGroup::SetActive(group);
}

CHMIWindow* HMIFocusWindow()
{
    return HMIActiveWindowGroup().GetFocusWindow();
}

bool HMIFillFKeyBuffer(CHMIFKeyBuffer& buffer)
{
    return HMIActiveWindowGroup().FillFKeyBuffer(buffer);
}

bool HMIAnyModalForKeys()
{
    for (CHMIWindowGroup* g : GroupList())
        if (g->HasModalWindow()) return true;
    return HMIActiveWindowGroup().HasModalWindow();
}

void HMIInvalidateInAllWindows(int id)
{
    const std::vector<CHMIWindowGroup*> groups = GroupList();
    for (CHMIWindowGroup* g : groups) g->InvalidatePaneById(id);
}

void HMIRedrawWindowGroups()
{
    // A copy: a group's redraw may add or remove groups.  There are few (the
    // LCD's), so on every tick the copy stays on the stack.
    const std::vector<CHMIWindowGroup*>& list = GroupList();
    std::array<CHMIWindowGroup*, 4> few;
    std::vector<CHMIWindowGroup*> many;
    CHMIWindowGroup* const* groups = few.data();
    // Fixed before the loop, so groups added during a redraw wait for the next call. Up to four
    // pointers fit the array; a fifth moves the copy to the vector.
    const size_t n = list.size();
    if (n <= few.size())
        std::copy(list.begin(), list.end(), few.begin());
    else
        groups = (many = list).data();
    for (size_t i = 0; i < n; ++i) groups[i]->Redraw();
}

// Takes -1 as no id. The first group holding the id is used, and true means the request was made,
// even if the window refused it.
bool CloseWindowById(int id)
{
    if (id == -1) return false;
    for (CHMIWindowGroup* g : GroupList())
        if (CHMIWindow* w = g->FindWindow(id)) {
            w->RequestClose();
            return true;
        }
    return false;
}

CHMIPane* SetCrsMemoItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    // Read even when no window is being built, so the stream stays in step for the next item. Null
    // is returned because the item creates no pane.
    CHMICrsMemo* memo = HMIReadRef<CHMICrsMemo>(stream);
    if (gHMIBuild.window) gHMIBuild.window->GetOwnGroup()->SetMemo(memo);
    return nullptr;
}

CHMIPane* SetWindowKeyCallbackItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    // Consumes its reference in the same way and attaches the callback that OnKey asks after the
    // cursor.
    HMIWindowKeyProc* fn = HMIReadFunction<HMIWindowKeyProc>(stream);
    if (gHMIBuild.window) gHMIBuild.window->SetKeyCallback(fn);
    return nullptr;
}
