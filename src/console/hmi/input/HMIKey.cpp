/*
 * Turns key codes into key, modifier and repeat calls, and drives the LEDs. The key manager
 * records each key in a pressed table, which its timer consults to decide whether a held key still
 * repeats. LED requests are only marked at first; Flush later carries them out and works out the
 * attention LED from the window group and the function keys. The rest keeps the blink listeners,
 * the message handlers and the current and base HMI managers.
 */
#include "console/hmi/input/HMIKey.h"

#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/hmi/window/HMIWindow.h"

CHMIKeyManager* gHMIKeyManager = nullptr;
CHMILEDManager* gHMILEDManager = nullptr;
CHMIManager* gHMIManager = nullptr;

namespace {
CHMIManager* gBaseHMIManager = nullptr;
CHMILEDBlinker* gHMILEDBlinker = nullptr;
CObjAnchor<CHMIBlinkListener>& BlinkListeners()
{
    // Built on first use, so a listener constructed during static initialization already finds the
    // list.
    static CObjAnchor<CHMIBlinkListener> anchor;
    return anchor;
}
}  // namespace

// ---- key manager

CHMIKeyManager::CHMIKeyManager(int count) : CHMIPeriodical(true), mCount(count)
{
    Stop();
}

CHMIKeyManager::~CHMIKeyManager()
{
    if (gHMIKeyManager == this) gHMIKeyManager = nullptr;
}

CHMIKeyManager& HMIKeyManager()
{
    if (gHMIKeyManager) return *gHMIKeyManager;
    static CHMIKeyManagerBase base(0);
    return base;
}

void SetCurrentKeyManager(CHMIKeyManager* manager)
{
    if (gHMIKeyManager) gHMIKeyManager->Deactivate();
    gHMIKeyManager = manager;
    if (manager) manager->Activate();
}

void CHMIKeyManager::OnKeyUp(int code)
{
    if (gHMIManager) gHMIManager->KeyUp(code);
}

void CHMIKeyManager::KeyDown(int code)
{
    CancelRepeat();
    // The bit is set before any handler runs, and the repeat timer relies on it later.
    SetKeyBit(code, true);
    if (TestTableBit(kRepeatableTable, code)) {
        // The repeat starts before the key is handled, so a handler that cancels it has the last
        // word.
        StartRepeat(code);
        OnRepeatStart(code);
    }
    if (IsModifierKey(code)) {
        OnModifierDown(code);
    } else {
        OnKeyDown(code);
        // The one-shot modifier goes only after OnKeyDown, so that this key still sees it.
        ClearOneShotModifier();
    }
    HMICurrentMouse().SetActivity();
}

void CHMIKeyManager::KeyDownFromOutside(int code)
{
    // KeyDown does not do this itself; the window group has to catch up before the key reaches it.
    HMIActiveWindowGroup().CatchUp();
    KeyDown(code);
}

void CHMIKeyManager::KeyUp(int code)
{
    // This also ends a repeat: the next tick finds the bit clear and cancels. Unlike OnKeyDown,
    // OnKeyUp is called for modifier keys too.
    SetKeyBit(code, false);
    if (IsModifierKey(code)) OnModifierUp(code);
    OnKeyUp(code);
    HMICurrentMouse().SetActivity();
}

void CHMIKeyManager::CancelRepeat()
{
    StopRepeat();
    CancelMouseRepeat();
}

void CHMIKeyManager::StopRepeat()
{
    Stop();
}

void CHMIKeyManager::StartRepeat(int code)
{
    CancelMouseRepeat();
    // One key repeats at a time; a new repeatable key replaces the one before.
    mRepeatKey = static_cast<uint16_t>(code);
    SetPeriodAndRestart(GetRepeatDelay(true));
}

void CHMIKeyManager::OnPeriodical()
{
    if (TestTableBit(kPressedTable, mRepeatKey) && TestTableBit(kRepeatableTable, mRepeatKey)) {
        // Restarted before the call, so that OnKeyDown can still stop the repeat. Repeats bypass
        // KeyDown and therefore leave a one-shot modifier alone.
        SetPeriodAndRestart(GetRepeatDelay(false));
        OnKeyDown(mRepeatKey);
    } else {
        CancelRepeat();
    }
}

void CHMIKeyManager::ModifierPressed()
{
    const int old = mModifiers;
    // In mode 0 the modifier lasts while its key is held. In the other modes each press toggles
    // it: with mask 1, the bits go from 0 to 1 and back to 0 on the second press.
    if (GetModifierMode() == 0)
        mModifiers |= GetShiftMask();
    else
        mModifiers ^= GetShiftMask();
    NotifyModifiers(old);
}

void CHMIKeyManager::ModifierReleased()
{
    const int old = mModifiers;
    if (GetModifierMode() == 0) mModifiers &= ~GetShiftMask();
    NotifyModifiers(old);
}

void CHMIKeyManager::ClearOneShotModifier()
{
    const int old = mModifiers;
    // Mode 1 drops the modifier after one ordinary key, unless it is locked.
    if (GetModifierMode() == 1 && !IsModifierLocked()) mModifiers &= ~GetShiftMask();
    NotifyModifiers(old);
}

// ---- key handlers

CHMIKeyHandler::CHMIKeyHandler(CHMIWindow* owner) : mOwner(owner)
{
    if (owner) owner->GetKeyHandlers().AddTail(this);
}

CHMIKeyHandler::~CHMIKeyHandler()
{
    if (mOwner) mOwner->GetKeyHandlers().Remove(this);
    // The attention LED is worked out anew once the handler has left its window.
    ClearActive();
}

void CHMIKeyHandler::SetActive()
{
    mActive = 1;
    RequestLEDUpdate();
}

void CHMIKeyHandler::ClearActive()
{
    mActive = 0;
    RequestLEDUpdate();
}

// ---- LED manager

CHMILEDManager::CHMILEDManager(int count) : mCount(count < 0 ? 0 : count)
{
    // Ten LEDs give 17 / 8 + 1 = 3 bytes, one more than their bits need; the spare byte keeps the
    // arrays non-empty for a count of 0.
    const int bytes = (mCount + 7) / 8 + 1;
    mOnMarks = std::make_unique<uint8_t[]>(bytes);
    mOffMarks = std::make_unique<uint8_t[]>(bytes);
    mUse = std::make_unique<uint16_t[]>(mCount + 1);
    mListeners = std::make_unique<CHMILEDStateListener*[]>(mCount + 1);
    gHMILEDManager = this;
}

CHMILEDManager::~CHMILEDManager()
{
    if (gHMILEDManager == this) gHMILEDManager = nullptr;
}

void CHMILEDManager::Mark(std::unique_ptr<uint8_t[]>& set, int index, bool on)
{
    // Index 10 is bit 2 of byte 1.
    if (on)
        set[index >> 3] |= static_cast<uint8_t>(1u << (index & 7));
    else
        set[index >> 3] &= static_cast<uint8_t>(~(1u << (index & 7)));
}

void CHMILEDManager::ClearPending(int index)
{
    Mark(mOnMarks, index, false);
    Mark(mOffMarks, index, false);
    // The use count goes as well, so callers that must keep it save it first.
    mUse[index] = 0;
}

bool CHMILEDManager::Apply(int index, int state)
{
    if (!Valid(index)) return false;
    // A state set directly overrides a request still waiting for Flush.
    ClearPending(index);
    SetHardwareLED(MapIndex(index), state);
    if (CHMILEDStateListener* l = mListeners[index]; l && l->mState != state) {
        // Stored before the call, so that the listener already sees the new state and the same
        // state is not reported twice.
        l->mState = static_cast<uint8_t>(state);
        l->OnLEDChanged(state);
    }
    return true;
}

bool CHMILEDManager::SetLED(int index, int state)
{
    if (!Valid(index)) return false;
    switch (state) {
    case kOff: return SetOff(index);
    case kOn: return SetOn(index);
    case kBlink: return SetBlink(index);
    default: return true;
    }
}

bool CHMILEDManager::RequestOn(int index)
{
    if (!Valid(index)) return false;
    // Dropping both marks first makes the last request win.
    ClearPending(index);
    Mark(mOnMarks, index, true);
    mLEDChanged = 1;
    return true;
}

bool CHMILEDManager::RequestOff(int index)
{
    if (!Valid(index)) return false;
    ClearPending(index);
    Mark(mOffMarks, index, true);
    mLEDChanged = 1;
    return true;
}

bool CHMILEDManager::Acquire(int index)
{
    if (!Valid(index)) return false;
    // RequestOn zeroes the count, so it is saved: a second user turns 1 into 0 and then into 2.
    const uint16_t use = mUse[index];
    RequestOn(index);
    mUse[index] = static_cast<uint16_t>(use + 1);
    return true;
}

bool CHMILEDManager::Release(int index)
{
    if (!Valid(index)) return false;
    // Only the last user's release switches the LED off; releasing an LED nobody holds changes
    // nothing.
    if (mUse[index] > 0 && --mUse[index] == 0) {
        RequestOff(index);
    }
    return true;
}

void CHMILEDManager::Flush()
{
    if (mAttentionChanged) {
        // Cleared first, so that a request raised during the work waits for the next Flush instead
        // of being lost.
        mAttentionChanged = 0;
        const bool pending = HMIActiveWindowGroup().IsAttentionPending() || HMIFKeyManager().AnyActive();
        SetAttentionLED(pending ? kBlink : kOff);
    }
    if (mLEDChanged) {
        mLEDChanged = 0;
        for (int i = 0; i < mCount; ++i) {
            // Kept across the switching, because Apply zeroes the count through ClearPending while
            // the users still hold the LED.
            const uint16_t use = mUse[i];
            if (Test(mOnMarks, i))
                SetOn(i);
            else if (Test(mOffMarks, i))
                SetOff(i);
            else
                continue;
            mUse[i] = use;
        }
    }
}

void CHMILEDManager::SetStateListener(int index, CHMILEDStateListener* listener)
{
    if (Valid(index)) mListeners[index] = listener;
}

void RequestLEDUpdate()
{
    // Only sets a flag, so many calls before a Flush cost one evaluation.
    if (gHMILEDManager) gHMILEDManager->SetAttentionChanged();
}

// ---- blinker, message handlers, HMI manager

CHMIBlinkListener::CHMIBlinkListener()
{
    BlinkListeners().AddTail(this);
}

CHMIBlinkListener::~CHMIBlinkListener()
{
    BlinkListeners().Remove(this);
}

CHMILEDBlinker::CHMILEDBlinker() : CHMIPeriodical(true)
{
    SetPeriodAndRestart(300);
}

void CHMILEDBlinker::OnPeriodical()
{
    mPhase ^= 1;
    // The phases are uneven: 500 in phase 1 and 300 in phase 0, a cycle of 800.
    SetPeriodAndRestart(mPhase ? 500 : 300);
    CObjAnchor<CHMIBlinkListener>& list = BlinkListeners();
    for (CHMIBlinkListener* l = list.GetFirst(); l; l = list.GetNext()) l->OnBlink(mPhase);
}

CObjAnchor<CHMIMsgHandler>& HMIMsgHandlers()
{
    static CObjAnchor<CHMIMsgHandler> anchor;
    return anchor;
}

CHMIMsgHandler::CHMIMsgHandler()
{
    HMIMsgHandlers().AddTail(this);
}

CHMIMsgHandler::~CHMIMsgHandler()
{
    HMIMsgHandlers().Remove(this);
}

bool CHMIManager::IsModal() const
{
    return HMIAnyModalForKeys();
}

CHMIManager* CreateBaseHMIManager()
{
    if (!gBaseHMIManager) gBaseHMIManager = new CHMIManager;
    return gBaseHMIManager;
}

void DestroyBaseHMIManager()
{
    // The current pointer is cleared before the deletion, so it is not left pointing at a deleted
    // manager.
    if (gHMIManager == gBaseHMIManager) gHMIManager = nullptr;
    delete gBaseHMIManager;
    gBaseHMIManager = nullptr;
}

CHMIManager* GetBaseHMIManager() { return gBaseHMIManager; }

void CreateHMILEDBlinker()
{
    if (!gHMILEDBlinker) gHMILEDBlinker = new CHMILEDBlinker;
}

void DestroyHMILEDBlinker()
{
    delete gHMILEDBlinker;
    gHMILEDBlinker = nullptr;
}

void SetCurrentHMIManager(CHMIManager* manager)
{
    // With no manager installed the base one counts as the old one, and is created if necessary,
    // so there is always one to deactivate.
    CHMIManager* old = gHMIManager ? gHMIManager : CreateBaseHMIManager();
    old->Deactivate();
    gHMIManager = manager;
    if (manager) manager->Activate();
}
