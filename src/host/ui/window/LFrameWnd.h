// Frame windows: a host window whose toolkit window comes from a window
// template (found by id through the application delegate), with a message
// map of its own, one repeating timer that posts WM_TIMER to it, a close
// question through WM_CLOSE and WM_SIZE when it is resized.  The main frame
// and every host dialog are frame windows.  Main thread only.
//
// A frame window belongs to whoever made it (the application, or the stack
// of the command that runs a dialog): closing its toolkit window never
// deletes the object.
#pragma once

#include <cstdint>

#include "host/core/LVariString.h"
#include "host/runtime/LCFTimer.h"
#include "host/ui/window/LWindow.h"

class LDataStream;

// Window-style bits of the creation parameters.
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;  // resizable border
constexpr uint32_t WS_HSCROLL = 0x00100000;
constexpr uint32_t WS_VSCROLL = 0x00200000;

struct LCreateParams {
    uint32_t style = 0;
    uint32_t exStyle = 0;
    void* menu = nullptr;
    int32_t width = 100;
    int32_t height = 200;
};

class LFrameWnd : public LWindow {
public:
    LFrameWnd(const LPaneTable* table, LWindow* parent);
    ~LFrameWnd() override;

    using LWindow::Create;
    // Creates the toolkit window of the template (or a plain one when the
    // application delegate gives none, unless NeedsTemplateWindow) with its
    // panes, then posts WM_CREATE.  False when PreCreateWindow refuses or no
    // window could be made.
    bool Create(int32_t templateId);
    // Whether the frame is nothing without its template's window (a dialog,
    // whose controls are the template's): then Create fails when the
    // installed delegate gives none.
    virtual bool NeedsTemplateWindow() const { return false; }
    // Subclasses change the parameters (style, size); true to go on.
    virtual bool PreCreateWindow(LCreateParams& params)
    {
        (void)params;
        return true;
    }
    // After the window and its panes exist (the stream is the null stream).
    virtual void OnCreateClient(LDataStream& stream) { (void)stream; }
    // The timer fired: WM_TIMER (0, 0) is posted to the frame.
    virtual void OnTimerFired();

    // WM_CLOSE through the message map, at once: whether it allowed the close.
    bool QueryClose() override;
    bool WantsScrollView() override { return IsScrollable(); }
    // WM_SIZE (content width, height) through the message map, at once.
    void OnSized(const LRect& content) override;
    void OnCocoaWindowGone() override;
    void OnCocoaWindowCreated() override;
    MyCocoaWindow* CreateCocoaWindow() override;
    // Closes the child windows and the toolkit window; the object stays.
    void CloseWindow() override;

    // Map entry of WM_CLOSE: the close may go on.
    void OnClose() { mCloseAllowed = 1; }

    // The frame has one timer: a second call restarts it with the new period.
    void SetTimer(uint32_t id, unsigned milliseconds);
    void KillTimer(uint32_t id);
    bool IsTimerRunning() const { return mTimer.IsRunning(); }
    unsigned GetTimerInterval() const { return mTimer.GetInterval(); }

    bool IsScrollable() const { return mScrollable != 0; }
    int32_t GetTemplateId() const { return mTemplateId; }
    // The template window's title as it was when the window was created.
    const LVariString& GetTemplateTitle() const { return mFrameTitle; }
    void SetWindowTitle(const char* text);
    // The toolkit window's title now (empty without a window).
    LVariString GetWindowTitle() const;
    // Asks the window to close, as its close button does.
    void RequestClose();
    // An alert (ShowAlert).
    int MessageBox(const char* text, const char* title, int style);

    DECLARE_MESSAGE_MAP();

protected:
    // Closes and forgets the toolkit window.
    void DestroyCocoaWindow();

    // The frame's timer handler (a member, so that the frame's own message
    // handlers may be called OnTimer).
    class TimerHandler : public LTimerHandler {
    public:
        explicit TimerHandler(LFrameWnd* frame) : mFrame(frame) {}
        void OnTimer(LCFTimer*) override { mFrame->OnTimerFired(); }

    private:
        LFrameWnd* mFrame;
    };

    TimerHandler mTimerHandler{this};
    LCFTimer mTimer{&mTimerHandler};
    LVariString mFrameTitle;
    int32_t mTemplateId = -1;
    uint8_t mScrollable = 0;
    uint8_t mCloseAllowed = 0;
    MyCocoaWindow* mCocoaWindow = nullptr;   // the open toolkit window (a cache)
    MyCocoaWindow* mPendingWindow = nullptr;  // the template's, until the window base takes it
};
