// Host windows: an LWindow owns a toolkit window (MyCocoaWindow, or the
// key-handling MyPaneWindow) and the pane tree shown in it.  The toolkit
// window reports closing, resizing, focus and its destruction back to the
// LWindow; MyPaneWindow turns key events into host key codes for the key
// manager.  Main thread only.
#pragma once

#include <memory>
#include <string>

#include "host/core/LObjAnchor.h"
#include "host/core/ScopedSetting.h"
#include "host/draw/LGeometry.h"
#include "host/runtime/LThread.h"

namespace os {
class PaneWindow;
}

struct LPaneTable;
class LPaneRoot;
class LWindow;
class MyViewForPane;
class LWinRectMemorizer;

class LWindowListener : public LObjLinker<LWindowListener> {
public:
    LWindowListener() = default;
    ~LWindowListener() override;
    virtual void OnAttach(LWindow* window) { (void)window; }
    virtual void OnDetach() {}
    virtual void ReservedHook1() {}
    virtual bool ReservedHook2() { return true; }
    virtual void ReservedHook3() {}

    void Attach(LWindow* window);
    void Detach();
    LWindow* GetWindow() const { return mWindow; }

private:
    LWindow* mWindow = nullptr;
};

// The toolkit window of an LWindow.
class MyCocoaWindow {
public:
    explicit MyCocoaWindow(LWindow* owner);
    virtual ~MyCocoaWindow();
    MyCocoaWindow(const MyCocoaWindow&) = delete;
    MyCocoaWindow& operator=(const MyCocoaWindow&) = delete;

    // Creates the toolkit window over the content rectangle; false without a display.
    bool Init(const std::string& title, const LRect& content, unsigned style);
    // Takes a window loaded from a template, then AwakeFromNib.
    bool Adopt(void* gtkWindow, void* builder);
    // A window from a template is complete (its controls exist).
    virtual void AwakeFromNib() {}

    void SetOwner(LWindow* owner) { mOwnerWindow = owner; }
    LWindow* GetOwnerWindow() const { return mOwnerWindow; }
    void* FindViewWithTag(const std::string& id) const;
    // The control with tag N (builder id "tagN"), or null.
    void* FindViewWithTag(int tag) const { return FindViewWithTag("tag" + std::to_string(tag)); }
    os::PaneWindow* Native() const { return mNative.get(); }

    virtual bool WindowShouldClose();
    virtual void WindowDidResize(const LRect& content);
    virtual void UpdateWindow();
    virtual void BecomeKeyWindow() {}
    virtual bool KeyEvent(int code, bool down) { (void)code, (void)down; return false; }
    virtual void UpdateModifierKeys(bool shift, bool control) { (void)shift, (void)control; }
    // The scrolled view moved: `offset` of the content shows at its top-left.
    virtual void ViewDidScroll(const LPoint& offset);
    // The toolkit window is gone: tells the owner.
    void Dealloc();

protected:
    LWindow* mOwnerWindow;
    std::unique_ptr<os::PaneWindow> mNative;
};

// A toolkit window whose keys go to the key manager and thus to its panes.
class MyPaneWindow : public MyCocoaWindow {
public:
    using MyCocoaWindow::MyCocoaWindow;
    void BecomeKeyWindow() override;
    bool KeyEvent(int code, bool down) override;
    // Key-down 264, key-up 264, key-down 265, key-up 265, on every key and modifier event.
    void UpdateModifierKeys(bool shift, bool control) override;
};

// The toolkit window of a dialog: its controls' actions become WM_COMMAND
// messages posted to the owner window, with the control's tag as id (OK is
// tag 1, Cancel tag 2).  Without an owner OK and Cancel close the window and
// other controls do nothing.
class MyDialogWindow : public MyCocoaWindow {
public:
    using MyCocoaWindow::MyCocoaWindow;
    void AwakeFromNib() override;
    // Escape is Cancel (PerformDialogCancel), as on the desktop's dialogs;
    // every other key goes to the dialog's controls.
    bool KeyEvent(int code, bool down) override;
    void ActionControlChanged(int tag);
    void PerformDialogOK();
    void PerformDialogCancel();
};

// Windows designed as GtkBuilder files in resources/ui (object id "window").
class MyWindowTemplate {
public:
    // Null when the file can't be used (missing, damaged, without its window)
    // or there is no display; a file that can't be used is named on standard
    // error (once a run, ReportResourceFault) and kept as LastFault.
    static MyCocoaWindow* CreateByTemplate(const std::string& name);
    // The same into a window object of the caller's class (taken over: it is
    // deleted when the template cannot be loaded).
    static MyCocoaWindow* CreateByTemplate(const std::string& name, MyCocoaWindow* window);
    static std::string TemplatePath(const std::string& name);

    // Folder the templates are read from (default: the resources' ui folder).
    static void SetFolder(const std::string& dir);
    static const std::string& Folder();
    // A folder set for a scope (the folder before, again at its end).
    class ScopedFolder : public ScopedSetting<std::string, &SetFolder> {
    public:
        explicit ScopedFolder(const std::string& dir) : ScopedSetting(Folder(), dir) {}
    };

    // The template file the last CreateByTemplate could not use, and why;
    // both empty after one that worked or found no display.
    struct Fault {
        std::string path;
        std::string why;
    };
    static const Fault& LastFault();
};

class LWindow : public LThreadMsgHandler, public LObjLinker<LWindow> {
public:
    LWindow(const LPaneTable* table, LWindow* owner);
    ~LWindow() override;

    virtual void Show();
    virtual void DestroyContents();
    virtual bool QueryClose() { return true; }
    virtual void Create();
    virtual bool WantsScrollView() { return false; }
    virtual void CloseWindow();
    virtual LPaneRoot* CreateRootPane(const LRect& rect);
    virtual void OnSized(const LRect& content) { (void)content; }
    // The scrolled view moved: `offset` of the root's image shows at the
    // view's top-left.
    virtual void OnViewScrolled(const LPoint& offset) { (void)offset; }
    virtual void OnCocoaWindowGone();
    virtual void OnCocoaWindowCreated() {}
    virtual MyCocoaWindow* CreateCocoaWindow();
    virtual void Center();

    void SetVisible(bool visible);
    bool GetFrameRect(LRect& out);
    bool SetFrameRect(const LRect& r, bool display);
    // Scrolls the view so that `offset` of the root's image shows at its
    // top-left (kept inside the image); false without a scrolled view.
    bool SetViewScroll(const LPoint& offset);
    // The part of the root's image the scrolled view shows; false without one.
    bool GetViewArea(LRect& out);
    void CloseChildWindows();
    // Puts the root's view into the toolkit window (inside a scroller when asked).
    void InstallRootView(MyViewForPane* view);
    void SetTitle(const std::string& title) { mTitle = title; }
    void SetRect(const LRect& r) { mRect = r; }
    void SetStyle(unsigned style) { mStyle = style; }
    void SetCenterOnCreate(bool centre) { mCentre = centre; }

    LPaneRoot* GetRoot() const { return mRoot; }
    MyCocoaWindow* GetNSWindow() const { return mNSWindow.get(); }
    LObjAnchor<LWindowListener>& Listeners() { return mListeners; }
    LObjAnchor<LWindow>& ChildWindows() { return mChildWindows; }
    LWindow* GetOwner() const { return mOwner; }

protected:
    LRect mRect{0, 0, 200, 100};
    unsigned mStyle = 3;  // titled, closable
    bool mCentre = true;
    LWindow* mOwner;
    std::unique_ptr<MyCocoaWindow> mNSWindow;
    const LPaneTable* mTable;
    LPaneRoot* mRoot = nullptr;
    LObjAnchor<LWindowListener> mListeners;
    LObjAnchor<LWindow> mChildWindows;
    bool mFlag = false;
    LWinRectMemorizer* mMemorizer = nullptr;
    std::string mTitle;
};
