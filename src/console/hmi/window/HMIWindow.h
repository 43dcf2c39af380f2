// Windows: the root panes of screens, popups, message boxes and progress
// displays, and the window groups that hold the open windows front to back.
//
// A group is one display surface.  Lower window ids stand in front; the focus
// window is the front-most window that can activate.  Keys, F-keys and dial
// turns are offered to the windows of the active group from the front down to
// the focus window.  The group keeps, for each window, the region that no
// window in front of it covers (the clip mask of the window's own port) and
// redraws one window per console-software tick.  Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/hmi/pane/HMIPane.h"

class CHMIWindowGroup;
class CHMIWindow;
class CHMIOffScreen1;

// Notify callback: (code, value, window).
using HMIWindowNotifyProc = void(int code, intptr_t value, CHMIWindow* window);
// Key callback: (window, key) -> taken.
using HMIWindowKeyProc = bool(CHMIWindow* window, int key);

// A listener of pane events of one window (pane-event listeners of a screen).
class CHMIPaneEventListener : public CObjLinker<CHMIPaneEventListener> {
public:
    CHMIPaneEventListener() = default;
    virtual ~CHMIPaneEventListener() = default;
    CHMIPaneEventListener(const CHMIPaneEventListener&) = delete;
    CHMIPaneEventListener& operator=(const CHMIPaneEventListener&) = delete;
    virtual bool OnPaneEvent(CHMIPane* pane) = 0;
    static CObjLinker<CHMIPaneEventListener>* GetLinker(CHMIPaneEventListener* l) { return l; }
};

class CHMIValueDialHandler;

class CHMIWindow : public CHMIPaneRect,
                   public CHMICrsGroup,
                   public CHMIMsgHandler,
                   public CHMIFKeyHandler,
                   public CHMIMouseHandler {
public:
    enum : int { kNotifyOpened = 0, kNotifyClosed = 1, kNotifyActivated = 2, kNotifyDeactivated = 3,
                 kNotifyCursor = 4, kNotifyCursorUpdate = 5 };
    enum : int { kOpenModal = 1, kOpenExitKeyCloses = 2 };

    // CHMIPaneRect fields, then the title text and background draw script
    // references.  Takes the owner its build was given
    // (gHMIBuild.windowOwner), once.  The window belongs to the active window
    // group.
    CHMIWindow(CDataStream& stream, CHMIPane* parent);
    // The same in a given group.
    CHMIWindow(CDataStream& stream, CHMIPane* parent, CHMIWindowGroup* group);
    ~CHMIWindow() override;

    // Pane part.
    void ReadRest(CDataStream& /*stream*/) override {}
    CHMICrsGroup* GetCrsGroup() override { return GetOwnGroup(); }
    void DrawSelf(CHMIGraphPort& port) override;
    // No port: the window's own port to the window and every child; a port:
    // only the children get it.
    void SetGraphPort(CHMIGraphPort* port) override;

    virtual void Create();
    virtual void Close();
    virtual CHMIGraphPort* GetDefaultPort();
    virtual void DrawBackground(CHMIGraphPort& /*port*/) {}
    virtual void Open();
    virtual int RequestClose();
    virtual bool CanActivate() const { return true; }
    virtual bool FocusFirstCursor();
    virtual bool IsModal() const { return mModal != 0; }
    virtual bool IsModalForKeys() const { return mModal != 0; }
    virtual void NotifyUser(CHMICursor* cursor) { Notify(kNotifyCursor, reinterpret_cast<intptr_t>(cursor)); }
    virtual void Activate();
    virtual void Deactivate();
    virtual void PaintShape(CHMIGraphPort& port);
    virtual void Notify(int code, intptr_t value);
    virtual bool HitTest(CHMIPoint point) const;
    virtual bool OnMouse(int button, CHMIPoint point);
    virtual int CloseByKey() { return RequestClose(); }
    virtual bool OnKey(int key);
    virtual bool OnKeyUp(int key);
    virtual bool OnValueDial(int a, int b);
    virtual bool OnPaneEvent(CHMIPane* pane);
    virtual void OnClose();
    virtual bool IsTransient() const { return mWindowId >= 400 && mWindowId <= 999; }
    virtual void EraseWindow();
    virtual void OnOpened() {}
    virtual void OnClosing() {}
    virtual void RedrawDirty();
    virtual bool IntersectsPort(const CHMIRect& rect) const;
    virtual void EraseArea();
    virtual const char* GetTitle() const { return mText; }

    // Cursor-group part.
    int GetDefaultCursorId() const override { return -1; }
    // Message part.
    void OnMessage(int code, intptr_t value) override { Notify(code, value); }
    // F-key part.
    CHMIPane* GetOwnerPane() const override { return const_cast<CHMIWindow*>(this); }
    // Own handler first, then every handler of the list; nothing unless in the group.
    bool FillBuffer(CHMIFKeyBuffer& buffer) override;

    // The window's group is the active group and the window its focus window.
    bool IsActive() const;
    void SetModal(bool on) { mModal = on ? 1 : 0; }
    void SetWindowRect(const CHMIRect& rect);
    void SetWindowRect(int left, int top, int right, int bottom) { SetWindowRect(CHMIRect(left, top, right, bottom)); }
    void AddFKeyHandler(CHMIFKeyHandler* handler) { mFKeyHandlers.AddTail(handler); }
    void RemoveFKeyHandler(CHMIFKeyHandler* handler) { mFKeyHandlers.Remove(handler); }
    void AddPaneEventListener(CHMIPaneEventListener* l) { mPaneEventListeners.AddTail(l); }
    void RemovePaneEventListener(CHMIPaneEventListener* l) { mPaneEventListeners.Remove(l); }
    // The attention flag (the LED manager re-evaluates on every change).
    void SetAttention();
    void ClearAttention();
    bool HasAttention() const { return mAttention != 0; }

    CHMICrsGroup* GetOwnGroup() { return this; }
    CHMICrsGroup* GetFocusedGroup() const { return mFocusedGroup; }
    bool IsOpen() const { return mOpen != 0; }
    bool IsInGroup() const { return mInGroup != 0; }
    int GetWindowId() const { return mWindowId; }
    void SetWindowId(int id) { mWindowId = id; }
    int GetOpenFlags() const { return mOpenFlags; }
    void SetOpenFlags(int flags) { mOpenFlags = flags; }
    CHMIPane* GetOwner() const { return mOwner; }
    void SetTitle(const char* title) { mText = title; }
    void SetKeyCallback(HMIWindowKeyProc* fn) { mKeyCallback = fn; }
    HMIWindowKeyProc* GetKeyCallback() const { return mKeyCallback; }
    void SetKeyUpCallback(HMIWindowKeyProc* fn) { mKeyUpCallback = fn; }
    void SetNotifyCallback(HMIWindowNotifyProc* fn) { mNotifyCallback = fn; }
    int GetUniWindowNumber() const { return mUniNumber; }
    void SetUniWindowNumber(int number) { mUniNumber = static_cast<int16_t>(number); }
    const CHMIRect& GetDirtyRect() const { return mDirty; }
    void AddDirty(const CHMIRect& rect) { mDirty.Union(rect); }
    CHMIGraphPort* GetOwnPort() const { return mOwnPort; }
    CObjAnchor<CHMIKeyHandler>& GetKeyHandlers() { return mKeyHandlers; }
    const CObjAnchor<CHMIKeyHandler>& GetKeyHandlers() const { return mKeyHandlers; }
    CObjAnchor<CHMIFKeyHandler>& GetFKeyHandlers() { return mFKeyHandlers; }
    CObjAnchor<CHMICrsGroup>& GetCrsGroups() { return mCrsGroups; }
    CObjAnchor<CHMIValueDialHandler>& GetValueDialHandlers() { return mDialHandlers; }
    CHMIWindowGroup* GetWindowGroup() const { return mGroup; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const char* title,
                            const uint8_t* background)
    {
        w.Point(position).Point(size).Ref(title).Ref(background);
    }

protected:
    CHMIRect GetAbsRect() const { return GetGlobalRect(); }
    // The own port, taken from the group the first time.
    CHMIGraphPort* EnsureOwnPort();

private:
    friend class CHMIWindowGroup;
    void Init(CDataStream& stream, CHMIWindowGroup* group);

    int mWindowId = 600;
    int mOpenFlags = kOpenExitKeyCloses;
    uint8_t mAttention = 0;
    const uint8_t* mBackground = nullptr;
    uint8_t mOpen = 0;
    uint8_t mModal = 0;
    uint8_t mInGroup = 0;
    uint8_t mCreated = 0;
    CHMIRect mDirty;
    CHMIWindowGroup* mGroup = nullptr;
    HMIWindowNotifyProc* mNotifyCallback = nullptr;
    HMIWindowKeyProc* mKeyCallback = nullptr;
    HMIWindowKeyProc* mKeyUpCallback = nullptr;
    CHMIPane* mOwner = nullptr;
    int16_t mUniNumber = -1;
    CHMIGraphPort* mOwnPort = nullptr;
    uint8_t mOwnsPort = 0;
    CObjAnchor<CHMIKeyHandler> mKeyHandlers;
    CObjAnchor<CHMIFKeyHandler> mFKeyHandlers;
    CObjAnchor<CHMIValueDialHandler> mDialHandlers;
    CObjAnchor<CHMICrsGroup> mCrsGroups;
    CObjAnchor<CHMIPaneEventListener> mPaneEventListeners;
    CHMICrsGroup* mFocusedGroup = nullptr;
};

// A handler of value-dial turns in a window (newest first).
class CHMIValueDialHandler : public CObjLinker<CHMIValueDialHandler> {
public:
    explicit CHMIValueDialHandler(CHMIWindow* window);
    virtual ~CHMIValueDialHandler();
    CHMIValueDialHandler(const CHMIValueDialHandler&) = delete;
    CHMIValueDialHandler& operator=(const CHMIValueDialHandler&) = delete;
    virtual bool OnValueDial(int a, int b) = 0;
    CHMIWindow* GetWindow() const { return mWindow; }
    void ForgetWindow() { mWindow = nullptr; }
    static CObjLinker<CHMIValueDialHandler>* GetLinker(CHMIValueDialHandler* h) { return h; }

private:
    CHMIWindow* mWindow;
};

// One display surface and its open windows, front first.  Every group is in
// the global list of groups; one is the active group.
class CHMIWindowGroup {
public:
    CHMIWindowGroup();
    virtual ~CHMIWindowGroup();
    CHMIWindowGroup(const CHMIWindowGroup&) = delete;
    CHMIWindowGroup& operator=(const CHMIWindowGroup&) = delete;

    // A graph port for a window of the group.  The base hands out the one
    // port set by SetDefaultPort (shared, so no visible-region masks).
    virtual CHMIGraphPort* GetDefaultPort() { return mPort; }
    // True when GetDefaultPort makes a new port on every call, which the
    // window then owns and releases.
    virtual bool GivesOwnPorts() const { return false; }
    virtual void OnFocusChanged() {}
    virtual void Hook() {}
    virtual void OnWindowsChanged() {}
    virtual CHMIPoint GetScreenSize() const { return CHMIPoint(0, 0); }
    // Before a key from outside (the panel, the keyboard) is routed: what
    // waits for the next tick and decides where the key goes is done now,
    // so that the key acts on the windows the keys before it asked for.
    // The base: OnWindowsChanged when the windows changed since the last
    // redraw (which calls it again, changing nothing more).
    virtual void CatchUp();

    static void SetActive(CHMIWindowGroup* group);
    static CHMIWindowGroup* GetActive();

    void Insert(CHMIWindow* window);
    void Remove(CHMIWindow* window, bool erase);
    void RecomputeFocus();
    void BringToFront(CHMIWindow* window);
    void Redraw();
    void RedrawStep(CHMIWindow* window);

    bool RouteKey(int key);
    bool RouteKeyUp(int key);
    bool RouteValueDial(int a, int b);
    // Only the front-most window fills the buffer.
    bool FillFKeyBuffer(CHMIFKeyBuffer& buffer);
    bool HasModalWindow() const;
    bool AnyModalForKeys() const { return HasModalWindow(); }
    bool IsAttentionPending() const;
    int CloseWindows(int first, int last);
    int CountWindows(int first, int last) const;
    void CloseTransientWindows();
    CHMIWindow* FindUniWindow(int number) const;
    CHMIWindow* FindWindow(int id) const;
    void InvalidatePaneById(int id);
    CHMIMouseHandler* WindowAt(CHMIPoint point);
    CHMIMouseCommander* FindMouseCommander(CHMIPoint point);
    bool CanReplace();
    bool OpenScreen(const CHMIScript* script);

    CHMIWindow* GetFocusWindow() const { return mFocus; }
    const std::vector<CHMIWindow*>& GetWindows() const { return mWindows; }
    const CHMIScript* GetScreenScript() const { return mScreenScript; }
    bool IsLayoutChanged() const { return mLayoutChanged != 0; }
    CHMIWindow* GetRedrawPosition() const { return mRedrawPos; }
    void SetDefaultPort(CHMIGraphPort* port) { mPort = port; }

private:
    friend class CHMIWindow;
    // Offers an event to the windows from the front down to the focus window.
    template <class Offer>
    bool Route(Offer offer);
    // Closes the first window that matches until none does; answers how many.
    template <class Pred>
    int CloseEach(Pred pred, bool request);
    void RebuildVisibleRegions();
    CHMIWindow* NextOf(CHMIWindow* window) const;

    CHMIWindow* mFocus = nullptr;
    std::vector<CHMIWindow*> mWindows;
    const CHMIScript* mScreenScript = nullptr;
    uint8_t mLayoutChanged = 0;
    CHMIWindow* mRedrawPos = nullptr;
    std::unique_ptr<CHMIOffScreen1> mPainted;
    std::unique_ptr<CHMIOffScreen1> mCovered;
    CHMIGraphPort* mPort = nullptr;
};

// A window script that is open at most once.
class CHMIUniWindow {
public:
    explicit CHMIUniWindow(const CHMIScript* script) : mScript(script) {}
    virtual ~CHMIUniWindow() = default;
    CHMIUniWindow(const CHMIUniWindow&) = delete;
    CHMIUniWindow& operator=(const CHMIUniWindow&) = delete;

    virtual const CHMIScript* GetScript() const { return mScript; }
    virtual bool Open(CHMIPane* owner, uint8_t flags);
    virtual bool Close();
    virtual bool CanOpen(uint8_t /*flags*/) const { return true; }

    bool Toggle();
    CHMIWindow* FindOpenWindow() const;
    int GetNumber() const { return mNumber; }

private:
    const CHMIScript* mScript;
    int16_t mNumber = -1;
};

// F-key action: the command's window gets its close request.
bool FKeyCloseWindow(int32_t user, CHMIFKeyCmdr* cmdr);
// The window a command's key belongs to: the root window of its handler's
// pane, else the handler's owner window; null for none.
CHMIWindow* FKeyCmdrWindow(const CHMIFKeyCmdr* cmdr);
// The window that `pane`'s window was opened over (the root window of its
// owner), null when none.  HMIOpenerWindow(FKeyCmdrWindow(key)) in a box's
// OK action is the window the box was asked over: read it before the box
// closes, which deletes the key.
CHMIWindow* HMIOpenerWindow(CHMIPane* pane);

// The active window group (a default group until another is made active).
CHMIWindowGroup& HMIActiveWindowGroup();
void SetActiveWindowGroup(CHMIWindowGroup* group);
// A window group made active for a scope (the one active before, again at its end).
class ScopedActiveWindowGroup : public ScopedSetting<CHMIWindowGroup*, &SetActiveWindowGroup> {
public:
    explicit ScopedActiveWindowGroup(CHMIWindowGroup* group) : ScopedSetting(CHMIWindowGroup::GetActive(), group) {}
};
CHMIWindow* HMIFocusWindow();
bool HMIFillFKeyBuffer(CHMIFKeyBuffer& buffer);
bool HMIAnyModalForKeys();
// The pane with that id in every window of every window group is invalidated.
void HMIInvalidateInAllWindows(int id);
// The console-software tick's redraw of every window group; runs before the
// periodic services are ticked.
void HMIRedrawWindowGroups();
// The window with that id, searched in every group, asked to close; -1 does nothing.
bool CloseWindowById(int id);

// Attribute items of the window built last.
CHMIPane* SetCrsMemoItem(CDataStream& stream, CHMIPane* parent);
CHMIPane* SetWindowKeyCallbackItem(CDataStream& stream, CHMIPane* parent);

struct CrsMemo {
    static constexpr HMIItemProc* kItem = &SetCrsMemoItem;
    static void WriteScript(CHMIScriptWriter& w, const CHMICrsMemo* memo) { w.Ref(memo); }
};
struct WindowKeyCallback {
    static constexpr HMIItemProc* kItem = &SetWindowKeyCallbackItem;
    static void WriteScript(CHMIScriptWriter& w, HMIWindowKeyProc* fn) { w.Function(fn); }
};
