#include "host/ui/window/LFrameWnd.h"

#include "host/core/LDataStream.h"
#include "host/os/os_view.h"
#include "host/ui/window/LAppDelegate.h"
#include "host/ui/window/LShellDialogs.h"

constinit Hook<MyAppDelegate*> gAppDelegate;

namespace {
// Window flags of the toolkit window (as the window base keeps them).
constexpr unsigned kWindowMiniaturizable = 4;
constexpr unsigned kWindowResizable = 8;
}  // namespace

BEGIN_MESSAGE_MAP(LFrameWnd, LCmdTarget)
    ON_WM_CLOSE(OnClose)
END_MESSAGE_MAP()

LFrameWnd::LFrameWnd(const LPaneTable* table, LWindow* parent) : LWindow(table, parent) {}

LFrameWnd::~LFrameWnd()
{
    mTimer.Stop();
    delete mPendingWindow;
}

bool LFrameWnd::Create(int32_t templateId)
{
    mTemplateId = templateId;
    LCreateParams params;
    delete mPendingWindow;
    mPendingWindow = gAppDelegate ? gAppDelegate->GetWindowById(templateId) : nullptr;
    if (!mPendingWindow && gAppDelegate && NeedsTemplateWindow()) return false;
    if (mPendingWindow && mPendingWindow->Native())
        mPendingWindow->Native()->GetNaturalContentSize(params.width, params.height);
    if (!PreCreateWindow(params)) {
        delete mPendingWindow;
        mPendingWindow = nullptr;
        return false;
    }
    mRect = LRect{0, 0, params.width, params.height};
    mScrollable = (params.style & (WS_HSCROLL | WS_VSCROLL)) != 0;
    if (params.style & WS_THICKFRAME) mStyle |= kWindowResizable;
    if (params.style & WS_MINIMIZEBOX) mStyle |= kWindowMiniaturizable;
    LWindow::Create();
    delete mPendingWindow;  // not taken: the window base made its own
    mPendingWindow = nullptr;
    if (!mNSWindow) return false;
    mFrameTitle.SetString(mNSWindow->Native() ? mNSWindow->Native()->GetTitle().c_str() : "");
    OnCreateClient(gNullDataStream);
    PostMessage(WM_CREATE, 0, 0);
    return true;
}

MyCocoaWindow* LFrameWnd::CreateCocoaWindow()
{
    if (MyCocoaWindow* w = mPendingWindow) {
        mPendingWindow = nullptr;
        return w;
    }
    return LWindow::CreateCocoaWindow();
}

void LFrameWnd::OnCocoaWindowCreated()
{
    LWindow::OnCocoaWindowCreated();
    mCocoaWindow = mNSWindow.get();
}

void LFrameWnd::OnCocoaWindowGone()
{
    if (!mNSWindow) return;
    mNSWindow->SetOwner(nullptr);
    mNSWindow.reset();
    mCocoaWindow = nullptr;
}

void LFrameWnd::DestroyCocoaWindow()
{
    if (!mNSWindow) return;
    mNSWindow->SetOwner(nullptr);
    mNSWindow.reset();  // the toolkit window goes with it
    mCocoaWindow = nullptr;
}

void LFrameWnd::CloseWindow()
{
    CloseChildWindows();
    DestroyCocoaWindow();
    LObjLinker<LWindow>::AttachTo(nullptr);
    mOwner = nullptr;
}

void LFrameWnd::OnTimerFired()
{
    // The tick is handled in the timer's own turn of the loop, behind the
    // messages queued before it: an idle loop wakes once per tick.  On the
    // frame's own thread, once those are served, it goes straight through the
    // message map (no message object, queue or lock per tick); elsewhere it
    // is posted.
    if (LThread* thread = GetOwnerThread(); thread && thread->ServeRaised()) {
        SendMessage(WM_TIMER, 0, 0);
        return;
    }
    PostMessage(WM_TIMER, 0, 0);
}

bool LFrameWnd::QueryClose()
{
    mCloseAllowed = 0;
    SendMessage(WM_CLOSE, 0, 0);
    return mCloseAllowed != 0;
}

void LFrameWnd::OnSized(const LRect& content)
{
    LWindow::OnSized(content);
    LCmdMsgWmSize message(content.Width(), content.Height());
    OnCmdMsg(message);
}

void LFrameWnd::SetTimer(uint32_t, unsigned milliseconds)
{
    mTimer.SetRecursive(true);  // its messages may open a modal loop
    mTimer.Start(milliseconds);
}

void LFrameWnd::KillTimer(uint32_t) { mTimer.Stop(); }

void LFrameWnd::SetWindowTitle(const char* text)
{
    if (mNSWindow && mNSWindow->Native()) mNSWindow->Native()->SetTitle(text ? text : "");
}

LVariString LFrameWnd::GetWindowTitle() const
{
    LVariString title;
    if (mNSWindow && mNSWindow->Native()) title.SetString(mNSWindow->Native()->GetTitle().c_str());
    return title;
}

void LFrameWnd::RequestClose()
{
    if (mNSWindow && mNSWindow->Native()) mNSWindow->Native()->RequestClose();
}

int LFrameWnd::MessageBox(const char* text, const char* title, int style) { return ShowAlert(text, style, title); }
