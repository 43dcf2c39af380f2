// Panel keys, key repeat, panel LEDs and the HMI manager of the console
// software.  The managers here are abstract framework classes: the console's
// derived managers give the key tables, the key-code layout and the real
// LEDs.  Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "host/core/ScopedSetting.h"
#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"

class CHMIWindow;

// Key codes the framework meets (the console's key manager lays them out).
enum : uint16_t {
    kHMIKeyCursorUp = 128,
    kHMIKeyCursorDown = 129,
    kHMIKeyCursorLeft = 130,
    kHMIKeyCursorRight = 131,
    kHMIKeyStepUp = 1920,
    kHMIKeyStepDown = 1921,
    kHMIKeyEnter = 1922,
    kHMIKeyExit = 1923,
    kHMIKeyModifier1 = 2048,
    kHMIKeyModifier2 = 2049,
    kHMIKeyShiftMask = 0x1000,
};

// Cursor directions as the key manager reports them.
enum : int { kHMIDirUp = 0, kHMIDirDown = 1, kHMIDirLeft = 2, kHMIDirRight = 3 };

class CHMIKeyManager : public CHMIPeriodical {
public:
    explicit CHMIKeyManager(int count = 0);
    ~CHMIKeyManager() override;

    void OnPeriodical() override;
    virtual int GetTableIndex(int /*code*/) const { return 0; }
    virtual int GetTableBit(int /*code*/) const { return 0; }
    virtual int MakeKeyCode(int group, int index) const = 0;
    virtual int StripModifiers(int code) const { return code; }
    virtual bool IsEnterKey(int /*code*/) const { return false; }
    virtual bool GetCursorDirection(int /*code*/, int& /*direction*/) const { return false; }
    virtual int GetDialStep(int /*code*/) const { return 0; }
    virtual bool IsExitKey(int /*code*/) const { return false; }
    virtual bool IsModifierLocked() const { return false; }
    virtual int GetShiftMask() const { return 0; }
    virtual bool HasShift(int code) const { return GetShiftMask() != 0 && (code & GetShiftMask()) != 0; }
    // Milliseconds to the first repeat (first) or to each following one.
    virtual int GetRepeatDelay(bool first) const { return first ? 400 : 70; }
    virtual void NotifyModifiers(int oldBits) { OnModifiersChanged(oldBits); }
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void OnKeyDown(int code) = 0;
    virtual void OnKeyUp(int code);
    virtual void OnRepeatStart(int /*code*/) {}
    // The key tables: pressed (table 0) and repeatable (table 1).
    virtual bool TestTableBit(int /*table*/, int /*code*/) const { return false; }
    virtual void SetTableBit(int /*table*/, int /*code*/, bool /*on*/) {}
    virtual bool IsModifierKey(int /*code*/) const { return false; }
    virtual void OnModifierDown(int /*code*/) {}
    virtual void OnModifierUp(int /*code*/) {}
    virtual void OnModifiersChanged(int /*oldBits*/) {}
    // 0 latching while held, 1 one-shot toggle.
    virtual int GetModifierMode() const { return 0; }
    // The computer keyboard's Shift key is held (the steppers' fine mode).
    virtual bool IsShiftDown() { return false; }

    enum : int { kPressedTable = 0, kRepeatableTable = 1 };

    void KeyDown(int code);
    // A key pressed on the panel or the keyboard, not by the console
    // software itself: the active window group catches up first (a screen
    // asked for opens before its tick), then KeyDown.  Never from inside a
    // window's code: the catching up may close that window.
    void KeyDownFromOutside(int code);
    void KeyUp(int code);
    void CancelRepeat();
    void StopRepeat();
    void StartRepeat(int code);
    void SetKeyBit(int code, bool on) { SetTableBit(kPressedTable, code, on); }
    bool TestKeyBit(int code) const { return TestTableBit(kPressedTable, code); }
    void ModifierPressed();
    void ModifierReleased();
    void ClearOneShotModifier();

    int GetRepeatKey() const { return mRepeatKey; }
    int GetModifierBits() const { return mModifiers; }

protected:
    uint16_t mRepeatKey = 0;
    uint16_t mModifiers = 0;
    int mCount;
};

// The framework's own key manager: no tables, presses go nowhere.
class CHMIKeyManagerBase : public CHMIKeyManager {
public:
    using CHMIKeyManager::CHMIKeyManager;
    int MakeKeyCode(int group, int index) const override { return (group << 7) | index; }
    void OnKeyDown(int /*code*/) override {}
};

extern CHMIKeyManager* gHMIKeyManager;
void SetCurrentKeyManager(CHMIKeyManager* manager);
// A key manager made current for a scope (the one current before, again at its end).
class ScopedKeyManager : public ScopedSetting<CHMIKeyManager*, &SetCurrentKeyManager> {
public:
    explicit ScopedKeyManager(CHMIKeyManager* manager) : ScopedSetting(gHMIKeyManager, manager) {}
};
// The key manager in use; a base one when none was installed.
CHMIKeyManager& HMIKeyManager();

// A window's key handler.
class CHMIKeyHandler : public CObjLinker<CHMIKeyHandler> {
public:
    // Joins the owner's list of key handlers when there is an owner.
    explicit CHMIKeyHandler(CHMIWindow* owner);
    virtual ~CHMIKeyHandler();
    CHMIKeyHandler(const CHMIKeyHandler&) = delete;
    CHMIKeyHandler& operator=(const CHMIKeyHandler&) = delete;

    virtual bool OnKeyDown(int code) = 0;
    virtual bool OnKeyUp(int /*code*/) { return false; }

    void SetActive();
    void ClearActive();
    bool IsActive() const { return mActive != 0; }
    CHMIWindow* GetOwnerWindow() const { return mOwner; }
    // The owner went first: nothing to leave.
    void ForgetOwner() { mOwner = nullptr; }

    static CObjLinker<CHMIKeyHandler>* GetLinker(CHMIKeyHandler* h) { return h; }

private:
    CHMIWindow* mOwner;
    uint8_t mActive = 0;
};

// The last state an LED listener heard; told of changes through OnLEDChanged.
class CHMILEDStateListener {
public:
    virtual ~CHMILEDStateListener() = default;
    virtual void OnLEDChanged(int /*state*/) {}
    uint8_t mState = 0;
};

class CHMILEDManager {
public:
    enum : int { kOff = 0, kOn = 1, kBlink = 2 };

    // Installs itself as the current LED manager.
    explicit CHMILEDManager(int count);
    virtual ~CHMILEDManager();
    CHMILEDManager(const CHMILEDManager&) = delete;
    CHMILEDManager& operator=(const CHMILEDManager&) = delete;

    virtual int MapIndex(int led) const { return static_cast<int16_t>(led); }
    virtual void SetHardwareLED(int /*index*/, int /*state*/) {}
    virtual void SetAttentionLED(int /*state*/) {}

    // Immediate: clear the LED's pending work and use count, then apply.
    bool SetLED(int index, int state);
    bool SetOn(int index) { return Apply(index, kOn); }
    bool SetOff(int index) { return Apply(index, kOff); }
    bool SetBlink(int index) { return Apply(index, kBlink); }
    bool SetOnOff(int index, bool on) { return Apply(index, on ? kOn : kOff); }
    // Deferred: applied by the next Flush.
    bool RequestOn(int index);
    bool RequestOff(int index);
    bool Acquire(int index);
    bool Release(int index);
    void Flush();

    void SetStateListener(int index, CHMILEDStateListener* listener);
    int GetCount() const { return mCount; }
    int GetUseCount(int index) const { return Valid(index) ? mUse[index] : 0; }
    void SetAttentionChanged() { mAttentionChanged = 1; }

private:
    bool Valid(int index) const { return index >= 0 && index < mCount; }
    bool Apply(int index, int state);
    void ClearPending(int index);
    void Mark(std::unique_ptr<uint8_t[]>& set, int index, bool on);
    static bool Test(const std::unique_ptr<uint8_t[]>& set, int index) { return (set[index >> 3] >> (index & 7)) & 1; }

    int mCount;
    uint8_t mAttentionChanged = 0;
    uint8_t mLEDChanged = 0;
    std::unique_ptr<uint8_t[]> mOnMarks;
    std::unique_ptr<uint8_t[]> mOffMarks;
    std::unique_ptr<uint16_t[]> mUse;
    std::unique_ptr<CHMILEDStateListener*[]> mListeners;
};

extern CHMILEDManager* gHMILEDManager;
// Asks the current LED manager to re-evaluate its attention LED at its next flush.
void RequestLEDUpdate();

// A listener of the blink phase.
class CHMIBlinkListener : public CObjLinker<CHMIBlinkListener> {
public:
    CHMIBlinkListener();
    virtual ~CHMIBlinkListener();
    CHMIBlinkListener(const CHMIBlinkListener&) = delete;
    CHMIBlinkListener& operator=(const CHMIBlinkListener&) = delete;
    virtual void OnBlink(int phase) = 0;
};

// Flips a phase: 500 ms after a flip to 1, 300 ms after a flip to 0.
class CHMILEDBlinker : public CHMIPeriodical {
public:
    CHMILEDBlinker();
    void OnPeriodical() override;
    int GetPhase() const { return mPhase; }

private:
    uint8_t mPhase = 0;
};

// A receiver of console-software messages; members of one global list.
class CHMIMsgHandler : public CObjLinker<CHMIMsgHandler> {
public:
    CHMIMsgHandler();
    virtual ~CHMIMsgHandler();
    CHMIMsgHandler(const CHMIMsgHandler&) = delete;
    CHMIMsgHandler& operator=(const CHMIMsgHandler&) = delete;
    virtual void OnMessage(int code, intptr_t value) = 0;
};
CObjAnchor<CHMIMsgHandler>& HMIMsgHandlers();

class CHMIManager {
public:
    CHMIManager() = default;
    virtual ~CHMIManager() = default;
    CHMIManager(const CHMIManager&) = delete;
    CHMIManager& operator=(const CHMIManager&) = delete;

    virtual bool IsModal() const;
    virtual void KeyDown(int /*code*/) {}
    virtual void KeyUp(int /*code*/) {}
    virtual void Activate() {}
    virtual void Deactivate() {}
};

extern CHMIManager* gHMIManager;
void SetCurrentHMIManager(CHMIManager* manager);
// An HMI manager made current for a scope (the one current before, again at its end).
class ScopedHMIManager : public ScopedSetting<CHMIManager*, &SetCurrentHMIManager> {
public:
    explicit ScopedHMIManager(CHMIManager* manager) : ScopedSetting(gHMIManager, manager) {}
};
// The base HMI manager, which stands in while none is installed: the
// start-up makes and destroys it; outside the start-up (tests) it is made on
// first use.  Get answers it or null.
CHMIManager* CreateBaseHMIManager();
void DestroyBaseHMIManager();
CHMIManager* GetBaseHMIManager();
// The LED blinker, which the start-up makes once the console's periodic
// service exists and destroys before it (no blink listener in this system:
// the panel blinks its LEDs in state 2 itself).
void CreateHMILEDBlinker();
void DestroyHMILEDBlinker();
