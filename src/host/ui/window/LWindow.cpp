/*
 * Ties a host window (LWindow) to its toolkit window (MyCocoaWindow and its subclasses), which
 * wraps a native os::PaneWindow. Native events run through the callbacks of EventsFor to the
 * toolkit window and from there to the owning LWindow, the key manager or, in a dialog, the
 * owner's message queue. LWindow::Create makes the toolkit window first and the pane tree second.
 * Before LWindow drops its toolkit window it cuts the link back with SetOwner(nullptr), so that no
 * late event reaches a window being torn down.
 */
#include "host/ui/window/LWindow.h"

#include "host/core/LDataStream.h"
#include "host/os/os_dialog.h"
#include "host/os/os_resources.h"
#include "host/os/os_view.h"
#include "host/runtime/ResourceFaults.h"
#include "host/ui/pane/LKeyManager.h"
#include "host/ui/pane/LPaneRoot.h"
#include "host/ui/window/LCocoaViewHolder.h"

// --- listeners ---------------------------------------------------------------------------------

LWindowListener::~LWindowListener() { Detach(); }

// A listener watches one window at a time: it leaves the old one first, and a null window just
// leaves it detached.
void LWindowListener::Attach(LWindow* window)
{
    Detach();
    if (!window) return;
    window->Listeners().AddTail(this);
    mWindow = window;
    OnAttach(window);
}

// Must unlink the listener, since DestroyContents detaches the top of the list until the list is
// empty. mWindow is cleared before OnDetach, so a nested Detach returns at once.
void LWindowListener::Detach()
{
    if (!mWindow) return;
    AttachTo(nullptr);
    mWindow = nullptr;
    OnDetach();
}

// --- toolkit windows ------------------------------------------------------------------------------

namespace {
// The callbacks hold the bare pointer w, so the toolkit window has to live as long as its native
// window can raise events. Sizes arrive as width and height and become right and bottom edges
// here.
os::PaneWindowEvents EventsFor(MyCocoaWindow* w)
{
    os::PaneWindowEvents e;
    e.queryClose = [w] { return w->WindowShouldClose(); };
    e.sized = [w](int x, int y, int width, int height) { w->WindowDidResize(LRect{x, y, x + width, y + height}); };
    e.becameKey = [w] { w->BecomeKeyWindow(); };
    e.key = [w](int code, bool down) { return w->KeyEvent(code, down); };
    e.modifiers = [w](bool shift, bool control) { w->UpdateModifierKeys(shift, control); };
    e.gone = [w] { w->Dealloc(); };
    e.scrolled = [w](int x, int y) { w->ViewDidScroll(LPoint{x, y}); };
    return e;
}
}  // namespace

MyCocoaWindow::MyCocoaWindow(LWindow* owner) : mOwnerWindow(owner) {}
MyCocoaWindow::~MyCocoaWindow() = default;

bool MyCocoaWindow::Init(const std::string& title, const LRect& c, unsigned style)
{
    mNative = os::PaneWindow::Create(title, c.left, c.top, c.Width(), c.Height(), (style & 2) != 0, EventsFor(this));
    return mNative != nullptr;
}

// AwakeFromNib runs only once mNative is set, because the dialog's version connects its controls
// through it.
bool MyCocoaWindow::Adopt(void* gtkWindow, void* builder)
{
    mNative = os::PaneWindow::Adopt(gtkWindow, builder, EventsFor(this));
    if (mNative) AwakeFromNib();
    return mNative != nullptr;
}

void* MyCocoaWindow::FindViewWithTag(const std::string& id) const
{
    return mNative ? mNative->FindWidget(id) : nullptr;
}

bool MyCocoaWindow::WindowShouldClose() { return mOwnerWindow ? mOwnerWindow->QueryClose() : true; }

void MyCocoaWindow::WindowDidResize(const LRect& content)
{
    if (mOwnerWindow) mOwnerWindow->OnSized(content);
}

void MyCocoaWindow::ViewDidScroll(const LPoint& offset)
{
    if (mOwnerWindow) mOwnerWindow->OnViewScrolled(offset);
}

void MyCocoaWindow::UpdateWindow()
{
    if (!mOwnerWindow || !mOwnerWindow->GetRoot()) return;
    LPaneRoot* root = mOwnerWindow->GetRoot();
    root->LPaneRoot::Invalidate(root->GetFrame(), false);
}

// The owner drops this object in OnCocoaWindowGone, so nothing may use a member after the call.
void MyCocoaWindow::Dealloc()
{
    if (mOwnerWindow) mOwnerWindow->OnCocoaWindowGone();
}

// Keys follow the window that has the focus; a window without a root pane leaves the key manager's
// root as it was.
void MyPaneWindow::BecomeKeyWindow()
{
    if (mOwnerWindow && mOwnerWindow->GetRoot() && KeyManager()) KeyManager()->SetRoot(mOwnerWindow->GetRoot());
}

bool MyPaneWindow::KeyEvent(int code, bool down)
{
    LKeyManager* km = KeyManager();
    if (code < 0 || !km) return false;
    if (down)
        km->KeyDown(code);
    else
        km->KeyUp(code);
    return true;
}

void MyPaneWindow::UpdateModifierKeys(bool shift, bool control)
{
    LKeyManager* km = KeyManager();
    if (!km) return;
    // The new state is set before the key events, so that whoever handles them finds it in place.
    // Both codes get a down and an up on every call, whichever modifier changed.
    km->SetModifiers(shift, control);
    km->KeyDown(264);
    km->KeyUp(264);
    km->KeyDown(265);
    km->KeyUp(265);
}

namespace {
// The default is worked out at the first call and handed out by reference, which lets SetFolder
// replace it.
std::string& TemplateFolder()
{
    static std::string dir = os::ResourceDir() + "/ui";
    return dir;
}
}  // namespace

void MyWindowTemplate::SetFolder(const std::string& dir)
{
    TemplateFolder() = dir;
}
const std::string& MyWindowTemplate::Folder()
{
    return TemplateFolder();
}

std::string MyWindowTemplate::TemplatePath(const std::string& name)
{
    return Folder() + "/" + name + ".ui";
}

// The window starts without an owner; LWindow::Create sets one when it takes the window over.
MyCocoaWindow* MyWindowTemplate::CreateByTemplate(const std::string& name)
{
    return CreateByTemplate(name, new MyCocoaWindow(nullptr));
}

namespace {
MyWindowTemplate::Fault& TemplateFault()
{
    static MyWindowTemplate::Fault fault;
    return fault;
}
}  // namespace

const MyWindowTemplate::Fault& MyWindowTemplate::LastFault()
{
    return TemplateFault();
}

// Takes over w: it comes back filled on success and is deleted on failure, so the caller must not
// use it after a null answer. The fault is cleared first, so LastFault speaks of the latest call
// only.
MyCocoaWindow* MyWindowTemplate::CreateByTemplate(const std::string& name, MyCocoaWindow* w)
{
    TemplateFault() = Fault();
    // Template names are the program's own; nothing that could leave the folder.
    void* window = nullptr;
    void* builder = nullptr;
    std::string why;
    // Built before the name is checked, because a refused name is reported with its path too.
    const std::string path = TemplatePath(name);
    if (!name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos)
        window = os::LoadWindowTemplate(path, &builder, &why);
    else
        why = "not a template name";
    if (!window || !w->Adopt(window, builder)) {
        delete w;
        if (!why.empty()) {
            TemplateFault() = Fault{path, why};
            ReportResourceFault("window template", path, why, "");
        }
        return nullptr;
    }
    return w;
}

// --- dialog windows -------------------------------------------------------------------------------

void MyDialogWindow::AwakeFromNib()
{
    // Tags 1 and 2 are the OK and Cancel buttons; another control's tag goes on as a command of
    // its own.
    os::ConnectControlActions(mNative.get(), [this](int tag) {
        if (tag == 1)
            PerformDialogOK();
        else if (tag == 2)
            PerformDialogCancel();
        else
            ActionControlChanged(tag);
    });
}

bool MyDialogWindow::KeyEvent(int code, bool down)
{
    constexpr int kEscapeKey = 1024 + 0x1B;  // the host code of the key's character
    if (code != kEscapeKey) return false;
    // Escape cancels on the press alone; the release is still answered as handled, so one stroke
    // posts one Cancel.
    if (down) PerformDialogCancel();
    return true;
}

void MyDialogWindow::ActionControlChanged(int tag)
{
    // The tag doubles as the command number: a control with tag 1003 posts WM_COMMAND 1003. It is
    // posted, not sent, so the command is not handled inside the control's own callback.
    if (mOwnerWindow) mOwnerWindow->PostMessageObj(new LCmdMessage(WM_COMMAND, uint32_t(tag)));
}

// Without an owner there is no message map to end the dialog, so the native window is asked to
// close instead.
void MyDialogWindow::PerformDialogOK()
{
    if (mOwnerWindow)
        mOwnerWindow->PostMessageObj(new LCmdMessage(WM_COMMAND, 1));
    else if (mNative)
        mNative->RequestClose();
}

void MyDialogWindow::PerformDialogCancel()
{
    if (mOwnerWindow)
        mOwnerWindow->PostMessageObj(new LCmdMessage(WM_COMMAND, 2));
    else if (mNative)
        mNative->RequestClose();
}

// --- LWindow ----------------------------------------------------------------------------------------

LWindow::LWindow(const LPaneTable* table, LWindow* owner) : mOwner(owner), mTable(table)
{
    if (owner) owner->ChildWindows().AddTail(this);
}

LWindow::~LWindow()
{
    DestroyContents();
    if (mNSWindow) {
        // With the owner cleared, a gone event raised while the native window is destroyed stops
        // in Dealloc and does not reach this half-destroyed object.
        mNSWindow->SetOwner(nullptr);
        mNSWindow.reset();
    }
}

void LWindow::Show()
{
    Create();
    SetVisible(true);
}

MyCocoaWindow* LWindow::CreateCocoaWindow()
{
    auto* w = new MyPaneWindow(this);
    if (!w->Init(mTitle, mRect, mStyle)) {
        delete w;
        return nullptr;
    }
    return w;
}

void LWindow::Create()
{
    if (!mNSWindow) {
        mNSWindow.reset(CreateCocoaWindow());
        if (mNSWindow) {
            // A window made from a template has no owner until now, and its events would be
            // dropped.
            mNSWindow->SetOwner(this);
            OnCocoaWindowCreated();
        }
    }
    // A window whose CreateRootPane gives null does not stop here, so a repeated Create sizes it
    // again.
    if (mRoot) return;
    // The root starts at the content's origin: an mRect of {100, 50, 740, 530} gives {0, 0, 640,
    // 480}.
    mRoot = CreateRootPane(LRect{0, 0, mRect.Width(), mRect.Height()});
    if (mRoot) {
        mRoot->AdjustSize(gNullDataStream);
        if (mTable && mTable->bytes) {
            LDataStreamPane stream(mTable->bytes);
            LPane::BuildPanes(stream, mRoot, nullptr);
        }
        mRoot->Refresh();
    }
    // A template's window was adopted without a size, so it gets the one in mRect here.
    if (!mRect.IsEmpty() && mNSWindow && mNSWindow->Native())
        mNSWindow->Native()->SetContentSize(mRect.Width(), mRect.Height());
    if (mCentre) Center();
}

LPaneRoot* LWindow::CreateRootPane(const LRect& rect) { return new LPaneRoot(this, rect); }

void LWindow::InstallRootView(MyViewForPane* view)
{
    if (!view || !view->NativeWidget() || !mNSWindow || !mNSWindow->Native()) return;
    os::PaneWindow* native = mNSWindow->Native();
    const bool scroll = native->HasScrollContent() || WantsScrollView();
    native->SetContent(view->NativeWidget(), scroll, view->Frame().Width(), view->Frame().Height());
}

void LWindow::DestroyContents()
{
    // The key manager must let go of the root before the root is destroyed below.
    if (KeyManager()) KeyManager()->ForgetRoot(mRoot);
    CloseChildWindows();
    while (LWindowListener* l = mListeners.GetTop()) l->Detach();
    if (mRoot) {
        LPaneRoot* root = mRoot;
        // Cleared before Destroy, so that calls coming back during the teardown find no root.
        mRoot = nullptr;
        root->Destroy();
    }
    LObjLinker<LWindow>::AttachTo(nullptr);
    mOwner = nullptr;
}

// Ends only because CloseWindow takes the child off this list: the base deletes the child, whose
// destructor unlinks it, and a frame window unlinks itself but stays alive. An override has to do
// the same.
void LWindow::CloseChildWindows()
{
    while (LWindow* child = mChildWindows.GetTop()) child->CloseWindow();
}

// Deletes the object, so it must have been made with new and the caller may not touch it
// afterwards. LFrameWnd overrides this because its maker owns it.
void LWindow::CloseWindow()
{
    CloseChildWindows();
    delete this;
}

void LWindow::OnCocoaWindowGone()
{
    if (!mNSWindow) return;
    mNSWindow->SetOwner(nullptr);
    mNSWindow.reset();
    // Has to come last, since the base version deletes this window.
    CloseWindow();
}

void LWindow::Center()
{
    if (mNSWindow && mNSWindow->Native()) mNSWindow->Native()->Center();
}

void LWindow::SetVisible(bool visible)
{
    if (mNSWindow && mNSWindow->Native()) mNSWindow->Native()->Show(visible);
}

bool LWindow::GetFrameRect(LRect& out)
{
    int x, y, w, h;
    if (!mNSWindow || !mNSWindow->Native() || !mNSWindow->Native()->GetFrameRect(x, y, w, h)) return false;
    // Position and size become edges: 10, 20, 300, 200 gives {10, 20, 310, 220}. On failure out
    // keeps its old value.
    out = LRect{x, y, x + w, y + h};
    return true;
}

bool LWindow::SetViewScroll(const LPoint& offset)
{
    return mNSWindow && mNSWindow->Native() && mNSWindow->Native()->SetScrollPosition(offset.x, offset.y);
}

bool LWindow::GetViewArea(LRect& out)
{
    int x, y, w, h;
    if (!mNSWindow || !mNSWindow->Native() || !mNSWindow->Native()->GetScrollArea(x, y, w, h)) return false;
    out = LRect{x, y, x + w, y + h};
    return true;
}

bool LWindow::SetFrameRect(const LRect& r, bool)
{
    if (!mNSWindow || !mNSWindow->Native()) return false;
    return mNSWindow->Native()->SetFrameRect(r.left, r.top, r.Width(), r.Height());
}
