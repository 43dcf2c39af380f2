// Windows: the root panes of screens and popups, and the group that holds
// the open windows front to back.
//
// stand-in: this is the part of windows and window groups that panes,
// scripts, cursors, F-keys and the mouse need.  Missing: the window's own
// graph port with its visible-region clip mask, modality and ownership
// rules (owned windows closed first), key, dial, mouse and pane-event
// routing, the exit-key close, attention flag, uni-windows, and the group's
// incremental redraw with dirty rectangles.
#pragma once

#include <cstdint>
#include <vector>

#include "hmi/input/HMICursor.h"
#include "hmi/input/HMIFKey.h"
#include "hmi/input/HMIKey.h"
#include "hmi/input/HMIMouse.h"
#include "hmi/pane/HMIPane.h"

class CHMIWindowGroup;
class CHMIWindow;

// Notify callback: (code, value, window).
using HMIWindowNotifyProc = void(int code, intptr_t value, CHMIWindow* window);
// Key callback: (window, key) -> taken.
using HMIWindowKeyProc = bool(CHMIWindow* window, int key);

class CHMIWindow : public CHMIPaneRect,
                   public CHMICrsGroup,
                   public CHMIMsgHandler,
                   public CHMIFKeyHandler,
                   public CHMIMouseHandler {
public:
    enum : int { kNotifyOpened = 0, kNotifyClosed = 1, kNotifyActivated = 2, kNotifyDeactivated = 3,
                 kNotifyCursor = 4, kNotifyCursorUpdate = 5 };

    // CHMIPaneRect fields, then the title text and background draw script
    // references.  Takes the window-open argument as its owner.
    CHMIWindow(CDataStream& stream, CHMIPane* parent);
    ~CHMIWindow() override;

    // Pane part.
    void ReadRest(CDataStream& /*stream*/) override {}
    CHMICrsGroup* GetCrsGroup() override { return GetOwnGroup(); }
    void DrawSelf(CHMIGraphPort& port) override;
    void SetGraphPort(CHMIGraphPort* port) override;

    virtual void DrawBackground(CHMIGraphPort& /*port*/) {}
    virtual void Open();
    virtual void Close();
    virtual int RequestClose();
    virtual void Activate();
    virtual void Deactivate();
    virtual bool IsModal() const { return mModal != 0; }
    virtual bool IsModalForKeys() const { return mModal != 0; }
    virtual void NotifyUser(CHMICursor* cursor) { Notify(kNotifyCursor, reinterpret_cast<intptr_t>(cursor)); }
    virtual void Notify(int code, intptr_t value);

    // Cursor-group part.
    int GetDefaultCursorId() const override { return -1; }
    // Message part.
    void OnMessage(int code, intptr_t value) override { Notify(code, value); }
    // F-key part.
    CHMIPane* GetOwnerPane() const override { return const_cast<CHMIWindow*>(this); }
    // Own handler first, then every handler of the list; nothing unless in the group.
    bool FillBuffer(CHMIFKeyBuffer& buffer) override;

    CHMICrsGroup* GetOwnGroup() { return this; }
    CHMICrsGroup* GetFocusedGroup() const { return mFocusedGroup; }
    bool IsOpen() const { return mOpen != 0; }
    bool IsInGroup() const { return mInGroup != 0; }
    int GetWindowId() const { return mWindowId; }
    void SetWindowId(int id) { mWindowId = id; }
    CHMIPane* GetOwner() const { return mOwner; }
    const char* GetTitle() const { return mText; }
    void SetKeyCallback(HMIWindowKeyProc* fn) { mKeyCallback = fn; }
    HMIWindowKeyProc* GetKeyCallback() const { return mKeyCallback; }
    void SetNotifyCallback(HMIWindowNotifyProc* fn) { mNotifyCallback = fn; }
    CObjAnchor<CHMIKeyHandler>& GetKeyHandlers() { return mKeyHandlers; }
    CObjAnchor<CHMIFKeyHandler>& GetFKeyHandlers() { return mFKeyHandlers; }
    CObjAnchor<CHMICrsGroup>& GetCrsGroups() { return mCrsGroups; }
    CHMIWindowGroup* GetWindowGroup() const { return mGroup; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const char* title,
                            const uint8_t* background)
    {
        w.Point(position).Point(size).Ref(title).Ref(background);
    }

private:
    friend class CHMIWindowGroup;

    int mWindowId = 600;
    int mOpenFlags = 2;
    const uint8_t* mBackground = nullptr;
    uint8_t mOpen = 0;
    uint8_t mModal = 0;
    uint8_t mInGroup = 0;
    CHMIWindowGroup* mGroup;
    HMIWindowNotifyProc* mNotifyCallback = nullptr;
    HMIWindowKeyProc* mKeyCallback = nullptr;
    CHMIPane* mOwner = nullptr;
    CObjAnchor<CHMIKeyHandler> mKeyHandlers;
    CObjAnchor<CHMIFKeyHandler> mFKeyHandlers;
    CObjAnchor<CHMICrsGroup> mCrsGroups;
    CHMICrsGroup* mFocusedGroup = nullptr;
};

// stand-in: a window group is the list of its open windows, front first
// (lower ids in front); the front window has the focus.
class CHMIWindowGroup {
public:
    CHMIWindowGroup() = default;
    ~CHMIWindowGroup();
    CHMIWindowGroup(const CHMIWindowGroup&) = delete;
    CHMIWindowGroup& operator=(const CHMIWindowGroup&) = delete;

    void Insert(CHMIWindow* window);
    void Remove(CHMIWindow* window);
    CHMIWindow* GetFocusWindow() const { return mWindows.empty() ? nullptr : mWindows.front(); }
    const std::vector<CHMIWindow*>& GetWindows() const { return mWindows; }
    // Offers the buffer to the windows from the front; the first that takes it fills it.
    bool FillFKeyBuffer(CHMIFKeyBuffer& buffer);
    bool IsAttentionPending() const;
    bool AnyModalForKeys() const;
    void SetDefaultPort(CHMIGraphPort* port) { mPort = port; }
    CHMIGraphPort* GetDefaultPort() const { return mPort; }

private:
    std::vector<CHMIWindow*> mWindows;
    CHMIGraphPort* mPort = nullptr;
};

// The active window group (a default group until another is made active).
CHMIWindowGroup& HMIActiveWindowGroup();
void SetActiveWindowGroup(CHMIWindowGroup* group);
CHMIWindow* HMIFocusWindow();
bool HMIFillFKeyBuffer(CHMIFKeyBuffer& buffer);
bool HMIAnyModalForKeys();
// The pane with that id in every window of the active group is invalidated.
void HMIInvalidateInAllWindows(int id);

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
