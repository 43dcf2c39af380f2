/*
 * Runs a window from its script to its deletion and keeps the open ones in a group sorted by id.
 * Open sets the port, numbers the cursors, joins the group, activates and draws; Close notifies,
 * deactivates, leaves the group and deletes the window. F-key filling, modality checks and
 * invalidation walk the active group's list. That list holds bare pointers, so a window has to
 * leave it before it dies.
 */
#include "hmi/pane/HMIWindow.h"

#include <algorithm>

#include "hmi/graph/HMIDrawScript.h"
#include "hmi/graph/HMIGraphPort.h"

namespace {
CHMIWindowGroup* gActiveGroup = nullptr;
}  // namespace

CHMIWindow::CHMIWindow(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CHMICrsGroup(nullptr), CHMIFKeyHandler(nullptr), mGroup(&HMIActiveWindowGroup())
{
    // Both references are read in the order WriteScript writes them.
    mText = HMIReadRef<const char>(stream);
    mBackground = HMIReadRef<const uint8_t>(stream);
    mOwner = gHMIWindowOpenArg;
    // The argument serves one window; cleared, it cannot become the owner of the next one built.
    gHMIWindowOpenArg = nullptr;
    mCrsGroups.AddTail(GetOwnGroup());
    gHMIBuild.window = this;
}

CHMIWindow::~CHMIWindow()
{
    if (mInGroup) mGroup->Remove(this);
    if (gHMIBuild.window == this) gHMIBuild.window = nullptr;
    ReleaseCommanderOf(this);
    // Panes with cursors, commanders and handlers go first, while the lists they leave still exist.
    DestroyChildren();
    // The window's own group is taken out by hand, so the loop below calls ForgetOwner only on
    // other groups.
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
    while (CHMICrsGroup* g = mCrsGroups.GetTop()) {
        mCrsGroups.Remove(g);
        g->ForgetOwner();
    }
    while (CHMIMouseCommander* c = GetCommanders().GetTop()) {
        GetCommanders().Remove(c);
        c->ForgetOwner();
    }
}

void CHMIWindow::DrawSelf(CHMIGraphPort& port)
{
    DrawBackground(port);
    if (mBackground) CHMIDrawScript::RunScript(gHMIDrawScript, port, mBackground);
}

void CHMIWindow::SetGraphPort(CHMIGraphPort* port)
{
    // Null gives the window its group's default port; any other port is passed to the children
    // only.
    if (!port) {
        CHMIGraphPort* own = mGroup->GetDefaultPort();
        CHMIPane::SetGraphPort(own);
        return;
    }
    for (CHMIPane* child = mChildren.GetTop(); child; child = child->next) child->SetGraphPort(port);
}

void CHMIWindow::Open()
{
    SetGraphPort(nullptr);
    for (CHMICrsGroup* g = mCrsGroups.GetTop(); g; g = g->next) g->Renumber();
    // Bit 0 of the flags makes the window modal; the initial value 2 leaves it clear.
    mModal = (mOpenFlags & 1) ? 1 : 0;
    // Joining comes before the F-key update request, because FillBuffer refuses a window outside
    // the group.
    mGroup->Insert(this);
    Activate();
    Notify(kNotifyOpened, 0);
    HMIFKeyManager().RequestUpdate();
    mOpen = 1;
    Draw();
}

void CHMIWindow::Close()
{
    // The callback still finds the window open and in its group here.
    Notify(kNotifyClosed, 0);
    Deactivate();
    if (mInGroup) mGroup->Remove(this);
    mOpen = 0;
    HMIFKeyManager().RequestUpdate();
    // The window must have been made with new, and callers must not touch it after Close or
    // RequestClose.
    delete this;
}

int CHMIWindow::RequestClose()
{
    Close();
    return 1;
}

void CHMIWindow::Activate()
{
    // A group focused earlier keeps the focus; the first in the list is taken only when there is
    // none.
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

void CHMIWindow::Notify(int code, intptr_t value)
{
    if (mNotifyCallback) mNotifyCallback(code, value, this);
}

bool CHMIWindow::FillBuffer(CHMIFKeyBuffer& buffer)
{
    if (!mInGroup) return false;
    CHMIFKeyHandler::FillBuffer(buffer);
    for (CHMIFKeyHandler* h = mFKeyHandlers.GetTop(); h; h = h->next) h->FillBuffer(buffer);
    // True even if no handler added anything, so the windows behind are not asked.
    return true;
}

// ---- group

CHMIWindowGroup::~CHMIWindowGroup()
{
    // A window may outlive its group; the cleared flag keeps its destructor and Close from calling
    // Remove on a dead group.
    for (CHMIWindow* w : mWindows) w->mInGroup = 0;
    if (gActiveGroup == this) gActiveGroup = nullptr;
}

void CHMIWindowGroup::Insert(CHMIWindow* window)
{
    if (window->mInGroup) return;
    // Equal ids keep their order of arrival: with 500, 600, 700 open, another 600 goes in just
    // before 700.
    auto at = std::find_if(mWindows.begin(), mWindows.end(),
                           [&](CHMIWindow* w) { return w->GetWindowId() > window->GetWindowId(); });
    mWindows.insert(at, window);
    window->mInGroup = 1;
}

void CHMIWindowGroup::Remove(CHMIWindow* window)
{
    mWindows.erase(std::remove(mWindows.begin(), mWindows.end(), window), mWindows.end());
    window->mInGroup = 0;
}

bool CHMIWindowGroup::FillFKeyBuffer(CHMIFKeyBuffer& buffer)
{
    for (CHMIWindow* w : mWindows)
        if (w->FillBuffer(buffer)) return true;
    return false;
}

bool CHMIWindowGroup::IsAttentionPending() const
{
    // Only the front window's key handlers count; those of windows behind it are ignored.
    CHMIWindow* w = GetFocusWindow();
    if (!w) return false;
    for (CHMIKeyHandler* h = w->GetKeyHandlers().GetTop(); h; h = h->next)
        if (h->IsActive()) return true;
    return false;
}

bool CHMIWindowGroup::AnyModalForKeys() const
{
    for (CHMIWindow* w : mWindows)
        if (w->IsModalForKeys()) return true;
    return false;
}

CHMIWindowGroup& HMIActiveWindowGroup()
{
    if (gActiveGroup) return *gActiveGroup;
    // Built on the first call that finds no active group, and kept from then on.
    static CHMIWindowGroup group;
    return group;
}

void SetActiveWindowGroup(CHMIWindowGroup* group)
{
    // Windows already built stay with the group that was active at their construction.
    gActiveGroup = group;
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
    return HMIActiveWindowGroup().AnyModalForKeys();
}

void HMIInvalidateInAllWindows(int id)
{
    // The loop walks the live list, so invalidating must not open or close a window.
    for (CHMIWindow* w : HMIActiveWindowGroup().GetWindows()) w->InvalidateById(id);
}

CHMIPane* SetCrsMemoItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    // Read even without a window, so the stream still moves past the reference; null is returned
    // as no pane is made.
    CHMICrsMemo* memo = HMIReadRef<CHMICrsMemo>(stream);
    if (gHMIBuild.window) gHMIBuild.window->GetOwnGroup()->SetMemo(memo);
    return nullptr;
}

CHMIPane* SetWindowKeyCallbackItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    // As with the memo, the function is read first and dropped if there is no window to take it.
    HMIWindowKeyProc* fn = HMIReadFunction<HMIWindowKeyProc>(stream);
    if (gHMIBuild.window) gHMIBuild.window->SetKeyCallback(fn);
    return nullptr;
}
