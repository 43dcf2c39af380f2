// The console's keys: the key manager that turns key presses into key
// codes with modifier flags, the UI manager that routes each code to the
// open LCD windows, to the panel items that own its group or to the global
// key handlers, and the global key handlers themselves.  Main thread only.
//
// A key code is group << 7 | index; as the key manager passes it on it
// carries the modifier flags 0x1000 (Shift) and 0x2000 (Control).
#pragma once

#include <cstdint>
#include <functional>

#include "host/core/Hook.h"
#include "console/runtime/ObjList.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"

class CHMIScript;

// Key groups and codes.
enum UIKeyGroup : int {
    kUIKeyGroupFKey = 0,
    kUIKeyGroupCursor = 1,
    kUIKeyGroupScreen = 2,
    kUIKeyGroupPopup = 3,
    kUIKeyGroupSel = 4,
    kUIKeyGroupSolo = 5,
    kUIKeyGroupMute = 6,
    kUIKeyGroupSofAux = 7,
    kUIKeyGroupSofMtx = 8,
    kUIKeyGroupEqBand = 9,
    kUIKeyGroupLayer = 11,
    kUIKeyGroupScene = 13,
    kUIKeyGroupUserButton = 14,
    kUIKeyGroupValue = 15,
    kUIKeyGroupModifier = 16,
    kUIKeyGroupCharacter = 17,
};
enum : int {
    kUIKeyShiftFlag = 0x1000,
    kUIKeyControlFlag = 0x2000,
    kUIKeyModifierFlags = kUIKeyShiftFlag | kUIKeyControlFlag,
    kUIKeyShift = 2048,
    kUIKeyControl = 2049,
    kUIKeyTouchSelect = 1924,
    // The panel's scene keys (group 13).
    kUIKeyScenePrev = 1664,
    kUIKeySceneNext = 1665,
    kUIKeySceneRecall = 1666,
    kUIKeySceneStore = 1667,
    kUILedShift = 74,
};

// Told when the Shift flag changes; joins the key manager's list at
// construction and leaves it at destruction.
class CUIShiftKeyListener : public CObjLinker<CUIShiftKeyListener> {
public:
    CUIShiftKeyListener();
    virtual ~CUIShiftKeyListener();
    CUIShiftKeyListener(const CUIShiftKeyListener&) = delete;
    CUIShiftKeyListener& operator=(const CUIShiftKeyListener&) = delete;
    virtual void OnShiftChanged() {}
};
CObjAnchor<CUIShiftKeyListener>& UIShiftKeyListeners();

class CUIKeyManager : public CHMIKeyManager {
public:
    static constexpr int kGroups = 18;

    CUIKeyManager();
    ~CUIKeyManager() override;

    static int GetKeyGroup(int code) { return (code >> 7) & 31; }
    static int GetKeyIndex(int code) { return code & 127; }
    int GetTableIndex(int code) const override { return GetKeyGroup(code); }
    int GetTableBit(int code) const override { return GetKeyIndex(code) % 32; }
    int MakeKeyCode(int group, int index) const override { return ((group << 7) & 0xFFF) | (index & 127); }
    int StripModifiers(int code) const override { return code & ~kUIKeyModifierFlags; }
    bool IsEnterKey(int code) const override { return code == kHMIKeyEnter; }
    bool GetCursorDirection(int code, int& direction) const override;
    // +1 for INC, -1 for DEC, modifiers ignored; else 0.
    int GetDialStep(int code) const override;
    bool IsExitKey(int code) const override { return code == kHMIKeyExit; }
    int GetShiftMask() const override { return kUIKeyShiftFlag; }
    // Only indexes 0 to 15 of a group leave a trace in the tables.
    bool TestTableBit(int table, int code) const override;
    void SetTableBit(int table, int code, bool on) override;
    bool IsModifierKey(int code) const override { return GetKeyGroup(code) == kUIKeyGroupModifier; }
    void OnModifierDown(int code) override;
    void OnModifierUp(int code) override;
    // Flags 0 while the UI manager has a console-lock window; the SHIFT LED
    // follows the keyboard's Shift key; the shift listeners hear a change of
    // the Shift flag.
    void OnModifiersChanged(int oldBits) override;
    // Records the code as the last key and passes code | flags on.
    void OnKeyDown(int code) override;
    void OnKeyUp(int code) override;
    // The computer keyboard's Shift and Control keys.
    bool IsShiftDown() override;
    virtual bool IsControlDown();
    // The modifier flags follow the computer keyboard: 0x1000 while Shift is
    // held, 0x2000 while Control is (run before every key event).
    void UpdateModifiers();

    // Drops the Shift flag (a user change ends a Shift the keyboard no
    // longer holds); the listeners hear of it.
    void ClearShiftFlag()
    {
        const int old = mModifiers;
        mModifiers &= ~kUIKeyShiftFlag;
        OnModifiersChanged(old);
    }

    int GetLastKey() const { return mLastKey; }
    // Set by a SHIFT + key switch toggle; cleared at every key press and
    // release.
    void SetSwitchUsed() { mSwitchUsed = true; }
    bool IsSwitchUsed() const { return mSwitchUsed; }

private:
    uint16_t mTables[2][kGroups] = {};
    uint16_t mLastKey = 0;
    bool mSwitchUsed = false;
};

// What the panel's owners of key groups do with their keys: the selected
// bus (sends-on-fader AUX and MTX keys) and the user buttons.  The panel
// installs one in gUIPanelKeyOwners; without one the keys pass on.
class CUIPanelKeyOwners {
public:
    virtual ~CUIPanelKeyOwners() = default;
    virtual void OnSofAuxKey(int index, bool down) = 0;
    virtual void OnSofMtxKey(int index) = 0;
    // True when the user button took the press or release.
    virtual bool OnUserButton(int index, bool down) = 0;
};
extern Hook<CUIPanelKeyOwners*> gUIPanelKeyOwners;

// The owner of the user-button keys (the user-button manager installs
// itself); the panel's key owners pass the keys of that group on to it.
class CUIUserButtonKeys {
public:
    virtual ~CUIUserButtonKeys() = default;
    // True when the press or release was handled.
    virtual bool OnUserButtonKey(int index, bool down) = 0;
};
extern Hook<CUIUserButtonKeys*> gUIUserButtonKeys;

class CUIManager : public CHMIManager {
public:
    CUIManager() = default;
    ~CUIManager() override = default;

    void KeyDown(int code) override { OnKeyDown(code); }
    void KeyUp(int code) override { OnKeyUp(code); }
    bool IsModal() const override { return IsBusy(); }

    // The routing of one key code (flags included).
    void OnKeyDown(int code);
    void OnKeyUp(int code);
    // Null ends the lock; the key manager re-evaluates its flags.
    void SetConsoleLock(CHMIWindow* window);
    CHMIWindow* GetConsoleLock() const { return mConsoleLock; }
    bool IsBusy() const { return CHMIManager::IsModal() || mConsoleLock != nullptr; }

private:
    // Steps 4 of the routing: the owner of the group; true when it ends the routing.
    bool RouteToGroupOwner(int code);

    CHMIWindow* mConsoleLock = nullptr;
};

// A key with an action, asked after the panel owners in construction order.
class CUIGlobalKeyHandler : public CObjLinker<CUIGlobalKeyHandler> {
public:
    explicit CUIGlobalKeyHandler(int code);
    virtual ~CUIGlobalKeyHandler();
    CUIGlobalKeyHandler(const CUIGlobalKeyHandler&) = delete;
    CUIGlobalKeyHandler& operator=(const CUIGlobalKeyHandler&) = delete;

    // Runs the action when the code is this handler's.
    virtual bool OnKeyDown(int code) { return code == mCode && OnKeyAction(code); }
    virtual bool OnKeyUp(int code) { (void)code; return false; }
    virtual bool OnKeyAction(int code) { (void)code; return false; }

    int GetCode() const { return mCode; }

protected:
    uint16_t mCode;
};
CObjAnchor<CUIGlobalKeyHandler>& UIGlobalKeyHandlers();

// A key that opens a screen.
class CUIScrKeyHandler : public CUIGlobalKeyHandler {
public:
    CUIScrKeyHandler(int code, const CHMIScript* script) : CUIGlobalKeyHandler(code), mScript(script) {}
    virtual const CHMIScript* GetScreenScript() const { return mScript; }
    bool OnKeyAction(int code) override;

private:
    const CHMIScript* mScript;
};

// A key that opens the tab of its screen family shown last.
class CUITabScrKeyHandler : public CUIScrKeyHandler, public CLCDTabScreenMemorizer {
public:
    CUITabScrKeyHandler(int code, const CHMIScript* const (&tabs)[8])
        : CUIScrKeyHandler(code, nullptr), CLCDTabScreenMemorizer(tabs)
    {
    }
    // The current tab; an index set out of range opens nothing.
    const CHMIScript* GetScreenScript() const override { return GetTabScript(-1); }
};

// A key that opens its popup, or closes it when open.  Before opening, the
// windows 201 to 400 are closed; the popup opens only when none remains.
class CUIPUWKeyHandler : public CUIGlobalKeyHandler, public CHMIUniWindow {
public:
    CUIPUWKeyHandler(int code, const CHMIScript* popup) : CUIGlobalKeyHandler(code), CHMIUniWindow(popup) {}
    bool OnKeyAction(int code) override;
};

// A key whose action is a callback; taken when the callback answers true.
class CUIActionKeyHandler : public CUIGlobalKeyHandler {
public:
    using Callback = std::function<bool(int code)>;
    CUIActionKeyHandler(int code, Callback callback) : CUIGlobalKeyHandler(code), mCallback(std::move(callback)) {}
    bool OnKeyAction(int code) override { return mCallback && mCallback(code); }

private:
    Callback mCallback;
};

// Every code from first to last (inclusive) goes to the callback.
class CUIActionRangeKeyHandler : public CUIActionKeyHandler {
public:
    CUIActionRangeKeyHandler(int first, int last, Callback callback)
        : CUIActionKeyHandler(first, std::move(callback)), mLast(static_cast<uint16_t>(last))
    {
    }
    bool OnKeyDown(int code) override { return code >= mCode && code <= mLast && OnKeyAction(code); }

private:
    uint16_t mLast;
};

// The key manager and the UI manager; null outside CreateUIManagers ..
// DestroyUIManagers.  Create installs both as the current managers.
extern CUIKeyManager* gUIKeyManager;
extern CUIManager* gUIManager;
void CreateUIManagers();
void DestroyUIManagers();
