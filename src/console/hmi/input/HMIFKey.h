// Function keys: commands that windows declare in their scripts, the handlers
// that keep a window's commands sorted by key number, and the manager that
// decides which command each key shows.  Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "host/core/ScopedSetting.h"
#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"
#include "console/graph/HMIGeometry.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"

class CHMIFKeyCmdr;
class CHMIFKeyHandler;
class CHMIGraphPort;
class CHMIWindow;

// Action of a command: (user value, command) -> the key was used.
using HMIFKeyAction = bool(int32_t user, CHMIFKeyCmdr* cmdr);

class CHMIFKeyCmdr {
public:
    CHMIFKeyCmdr();
    // Reads label, action and user value (4 bytes each); becomes the command
    // created last.
    explicit CHMIFKeyCmdr(CDataStream& stream);
    CHMIFKeyCmdr(const char* label, HMIFKeyAction* action, int32_t user);
    // Clears its entry in the current manager when it is shown there.
    virtual ~CHMIFKeyCmdr();
    CHMIFKeyCmdr(const CHMIFKeyCmdr&) = delete;
    CHMIFKeyCmdr& operator=(const CHMIFKeyCmdr&) = delete;

    virtual const char* GetLabel() const { return mLabel; }
    virtual bool IsActive() const { return mActive && IsAvailable() && IsApplicable(); }
    virtual bool Press() { return Execute(); }
    virtual bool Execute();
    virtual void Draw(CHMIGraphPort& /*port*/, const CHMIRect& /*rect*/) {}
    virtual bool IsApplicable() const { return true; }
    virtual bool IsAvailable() const { return mEnabled != 0; }
    virtual CHMIPane* GetOwnerPane() const;

    // The owner pane's window gets its close request.
    void CloseWindow();

    void SetEnabled(bool on) { mEnabled = on ? 1 : 0; }
    void SetActive(bool on) { mActive = on ? 1 : 0; }
    int GetKeyNumber() const { return mKey; }
    int GetShownPosition() const { return mShown; }
    void SetShownPosition(int position) { mShown = static_cast<int16_t>(position); }
    CHMIFKeyHandler* GetHandler() const { return mHandler; }
    int32_t GetUserValue() const { return mUser; }

    // Script form: byte key number, then label, action and user value.
    static void WriteScript(CHMIScriptWriter& w, int key, const char* label, HMIFKeyAction* action, int32_t user)
    {
        w.U8(static_cast<uint8_t>(key)).Ref(label).Function(action).I32(user);
    }
    // An F-key item: reads the key number, builds a U and inserts it into the
    // handler being built.  Answers null (it builds no pane).
    template <class U>
    static CHMIPane* ScriptFactory(CDataStream& stream, CHMIPane* /*parent*/);

private:
    friend class CHMIFKeyHandler;
    friend void InsertFKeyCmdr(int key, CHMIFKeyCmdr* cmdr);

    uint8_t mEnabled = 1;
    uint8_t mActive = 0;
    int16_t mKey = 0;
    int16_t mShown = -1;
    CHMIFKeyHandler* mHandler = nullptr;
    CHMIFKeyCmdr* mNext = nullptr;
    const char* mLabel = "";
    HMIFKeyAction* mAction = nullptr;
    int32_t mUser = 0;
};

// Inserts after every command of the handler being built whose key number is
// not above `key`; deletes the command when no handler is being built.
void InsertFKeyCmdr(int key, CHMIFKeyCmdr* cmdr);

template <class U>
CHMIPane* CHMIFKeyCmdr::ScriptFactory(CDataStream& stream, CHMIPane* /*parent*/)
{
    const int key = HMIReadU8(stream);
    InsertFKeyCmdr(key, new U(stream));
    return nullptr;
}

// Marks the command created last active.
CHMIPane* SetFKeyCmdrActive(CDataStream& stream, CHMIPane* parent);
struct FKeyActive {
    static constexpr HMIItemProc* kItem = &SetFKeyCmdrActive;
    static void WriteScript(CHMIScriptWriter&) {}
};

class CHMIFKeyBuffer {
public:
    explicit CHMIFKeyBuffer(int count);
    virtual ~CHMIFKeyBuffer() = default;
    // Stores a command at an empty position; false for null or a taken position.
    virtual bool Offer(int position, CHMIFKeyCmdr* cmdr);
    void SetAt(int position, CHMIFKeyCmdr* cmdr)
    {
        if (position >= 0 && position < mCount) mCmdrs[position] = cmdr;
    }
    CHMIFKeyCmdr* GetAt(int position) const
    {
        return position >= 0 && position < mCount ? mCmdrs[position] : nullptr;
    }
    int GetCount() const { return mCount; }
    void Clear();

private:
    int mCount;
    std::unique_ptr<CHMIFKeyCmdr*[]> mCmdrs;
};

class CHMIFKeyHandler : public CObjLinker<CHMIFKeyHandler> {
public:
    // Joins the owner window's list of F-key handlers when there is an owner,
    // and becomes the handler being built.
    explicit CHMIFKeyHandler(CHMIWindow* owner);
    // Leaves the owner's list, stops being the handler being built, deletes its commands.
    virtual ~CHMIFKeyHandler();
    CHMIFKeyHandler(const CHMIFKeyHandler&) = delete;
    CHMIFKeyHandler& operator=(const CHMIFKeyHandler&) = delete;

    // For each position the last command numbered first key + position.
    virtual bool FillBuffer(CHMIFKeyBuffer& buffer);
    virtual CHMIPane* GetOwnerPane() const { return nullptr; }
    virtual bool OnFKey(int /*position*/, CHMIFKeyCmdr* /*cmdr*/) { return false; }
    virtual int GetFirstKeyNumber() const { return 0; }

    // The n-th command numbered `key`; the last one for n < 0.
    CHMIFKeyCmdr* FindCmdr(int key, int n) const;
    CHMIFKeyCmdr* GetFirstCmdr() const { return mFirst; }
    CHMIWindow* GetOwnerWindow() const { return mOwner; }
    // The owner went first: nothing to leave.
    void ForgetOwner() { mOwner = nullptr; }

    static CObjLinker<CHMIFKeyHandler>* GetLinker(CHMIFKeyHandler* h) { return h; }

private:
    friend class CHMIFKeyCmdr;
    friend void InsertFKeyCmdr(int key, CHMIFKeyCmdr* cmdr);
    CHMIWindow* mOwner;
    CHMIFKeyCmdr* mFirst = nullptr;
};

// A pane that owns an F-key handler bound to its root window; the F-key items
// after it in the script go to its handler.
class CHMIPaneFKeyHandler : public CHMIPane, public CHMIFKeyHandler {
public:
    CHMIPaneFKeyHandler(CDataStream& stream, CHMIPane* parent);
    CHMIPane* GetOwnerPane() const override { return const_cast<CHMIPaneFKeyHandler*>(this); }
};

class CHMIFKeyListener;

class CHMIFKeyManager : public CHMIPeriodical {
public:
    explicit CHMIFKeyManager(int keys);
    ~CHMIFKeyManager() override;

    void OnPeriodical() override { Update(); }
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual CHMIFKeyCmdr* GetDefaultCmdr() { return nullptr; }
    // Both bring a pending update forward, so that a key pressed right after
    // a window opened or closed acts on the windows that are there now.
    virtual bool PressKey(int position);
    virtual bool PressActive();
    virtual void Update();

    void RequestUpdate();
    void NotifyListeners(int position);
    void ClearShown();
    bool AnyActive() const;
    void AddListener(CHMIFKeyListener* listener);
    void RemoveListener(CHMIFKeyListener* listener);

    int GetKeyCount() const { return mKeys; }
    CHMIFKeyCmdr* GetShown(int position) const { return mShown.GetAt(position); }
    // Clears a position that shows `cmdr` (a command that goes).
    void Forget(CHMIFKeyCmdr* cmdr);
    // The windows changed: the next key press updates first.
    void MarkStale() { mStale = mKeys > 0; }
    // Whether the shown commands wait for an update.
    bool IsStale() const { return mStale; }

private:
    // Update when the shown commands were cleared since the last one.
    void CatchUp();

    int mKeys;
    bool mStale = false;
    CHMIFKeyBuffer mShown;
    CHMIFKeyBuffer mCollect;
    std::unique_ptr<CObjAnchor<CHMIFKeyListener>[]> mListeners;
    CObjAnchor<CHMIFKeyListener> mAllListeners;
};

class CHMIFKeyListener : public CObjLinker<CHMIFKeyListener> {
public:
    CHMIFKeyListener(int position, CHMIFKeyManager* manager);
    virtual ~CHMIFKeyListener();
    CHMIFKeyListener(const CHMIFKeyListener&) = delete;
    CHMIFKeyListener& operator=(const CHMIFKeyListener&) = delete;

    virtual void OnFKeyChanged() {}
    CHMIFKeyCmdr* GetCmdr() const;
    int GetPosition() const { return mPosition; }

private:
    friend class CHMIFKeyManager;
    int mPosition;
    CHMIFKeyManager* mManager;
};

// Closes the popup of the held command when the action that made it returns.
class CHMIFKeyWinCloser {
public:
    explicit CHMIFKeyWinCloser(CHMIFKeyCmdr* cmdr) : mCmdr(cmdr) {}
    ~CHMIFKeyWinCloser()
    {
        if (mCmdr) mCmdr->CloseWindow();
    }
    CHMIFKeyWinCloser(const CHMIFKeyWinCloser&) = delete;
    CHMIFKeyWinCloser& operator=(const CHMIFKeyWinCloser&) = delete;

private:
    CHMIFKeyCmdr* mCmdr;
};

extern CHMIFKeyManager* gHMIFKeyManager;
void SetCurrentFKeyManager(CHMIFKeyManager* manager);
// An F-key manager made current for a scope (the one current before, again at its end).
class ScopedFKeyManager : public ScopedSetting<CHMIFKeyManager*, &SetCurrentFKeyManager> {
public:
    explicit ScopedFKeyManager(CHMIFKeyManager* manager) : ScopedSetting(gHMIFKeyManager, manager) {}
};
// The manager in use; the base manager (0 keys) when none was installed.
CHMIFKeyManager& HMIFKeyManager();
// The base manager, a listener of the HMI periodic service: the start-up
// makes it after the service and destroys it before; code that runs outside
// the start-up (tests) gets it made on first use.  Get answers it or null.
CHMIFKeyManager* CreateBaseFKeyManager();
void DestroyBaseFKeyManager();
CHMIFKeyManager* GetBaseFKeyManager();

// F-key actions that open windows; the user value is a script reference
// (HMIScriptUserValue).  OpenWindowScriptFor makes the owner pane of the
// command's handler the new window's owner.
bool TryOpenWindowScriptAction(int32_t script, CHMIFKeyCmdr* cmdr);
bool OpenWindowScriptFor(int32_t script, CHMIFKeyCmdr* cmdr);
inline int32_t HMIScriptUserValue(const CHMIScript& script)
{
    return static_cast<int32_t>(RefRegistry::Register(const_cast<CHMIScript*>(&script)));
}
