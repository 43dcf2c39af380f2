/*
 * Carries a key press from the key manager to whatever acts on it. The key manager keeps the
 * modifier flags, adds them to the code and hands it to the current HMI manager, which
 * CreateUIManagers sets to the UI manager. That one offers the code to the LCD windows, the owner
 * of the key group and the global handlers in turn, stopping at the first that takes it. Handlers
 * and Shift listeners join shared lists in their constructors and leave in their destructors. The
 * console lock is held by the UI manager, but the key manager reads it to clear its flags.
 */
#include "console/widgets/ui/UIKeyManager.h"

#include "console/hmi/input/HMIFKey.h"
#include "host/ui/pane/LKeyManager.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "console/widgets/ui/UISelectedEqBand.h"

CUIKeyManager* gUIKeyManager = nullptr;
CUIManager* gUIManager = nullptr;
constinit Hook<CUIPanelKeyOwners*> gUIPanelKeyOwners;
constinit Hook<CUIUserButtonKeys*> gUIUserButtonKeys;

CObjAnchor<CUIShiftKeyListener>& UIShiftKeyListeners()
{
    // Built on first use, so a listener with static storage can register whatever the
    // initialisation order of the source files, and the list outlives it.
    static CObjAnchor<CUIShiftKeyListener> anchor;
    return anchor;
}

CObjAnchor<CUIGlobalKeyHandler>& UIGlobalKeyHandlers()
{
    static CObjAnchor<CUIGlobalKeyHandler> anchor;
    return anchor;
}

CUIShiftKeyListener::CUIShiftKeyListener() { UIShiftKeyListeners().AddTail(this); }
CUIShiftKeyListener::~CUIShiftKeyListener() { UIShiftKeyListeners().Remove(this); }

// ---- key manager

// The console asked for the cursor keys to repeat on hold, which the base
// key manager of this program never does: no key repeats.
CUIKeyManager::CUIKeyManager() : CHMIKeyManager(kGroups * 128) {}

CUIKeyManager::~CUIKeyManager()
{
    // Another manager may have been installed since; that one stays.
    if (gHMIKeyManager == this) SetCurrentKeyManager(nullptr);
}

bool CUIKeyManager::GetCursorDirection(int code, int& direction) const
{
    // The modifier flags lie above the group bits and are masked off here: 4226 is Shift with 130,
    // which is group 1, index 2, and gives direction 2.
    if (GetKeyGroup(code) != kUIKeyGroupCursor || GetKeyIndex(code) > 3) return false;
    direction = GetKeyIndex(code);
    return true;
}

int CUIKeyManager::GetDialStep(int code) const
{
    switch (StripModifiers(code)) {
    case kHMIKeyStepUp: return 1;
    case kHMIKeyStepDown: return -1;
    default: return 0;
    }
}

bool CUIKeyManager::TestTableBit(int table, int code) const
{
    const int group = GetKeyGroup(code), bit = GetTableBit(code);
    // The group field of a code reaches 31 but the tables have 18 rows, and a row holds 16 bits,
    // so both need a bound.
    if (table < 0 || table > 1 || group >= kGroups || bit >= 16) return false;
    return (mTables[table][group] >> bit) & 1;
}

void CUIKeyManager::SetTableBit(int table, int code, bool on)
{
    const int group = GetKeyGroup(code), bit = GetTableBit(code);
    if (table < 0 || table > 1 || group >= kGroups || bit >= 16) return;
    if (on)
        mTables[table][group] = static_cast<uint16_t>(mTables[table][group] | (1u << bit));
    else
        mTables[table][group] = static_cast<uint16_t>(mTables[table][group] & ~(1u << bit));
}

void CUIKeyManager::OnModifierDown(int code)
{
    mLastKey = static_cast<uint16_t>(code);
    // Kept for the comparison in OnModifiersChanged: a second press of a held Shift changes no bit
    // and tells no listener.
    const int old = mModifiers;
    if (code == kUIKeyShift) mModifiers |= kUIKeyShiftFlag;
    if (code == kUIKeyControl) mModifiers |= kUIKeyControlFlag;
    OnModifiersChanged(old);
}

void CUIKeyManager::OnModifierUp(int code)
{
    const int old = mModifiers;
    if (code == kUIKeyShift) mModifiers &= ~kUIKeyShiftFlag;
    if (code == kUIKeyControl) mModifiers &= ~kUIKeyControlFlag;
    OnModifiersChanged(old);
}

void CUIKeyManager::OnModifiersChanged(int oldBits)
{
    // Done before the comparison, so that a lock that opens while Shift is held counts as a
    // release: 0x1000 becomes 0 and the listeners hear of it.
    if (gUIManager && gUIManager->GetConsoleLock()) mModifiers = 0;
    if (gHMILEDManager) gHMILEDManager->SetOnOff(kUILedShift, IsShiftDown());
    if (!((oldBits ^ mModifiers) & kUIKeyShiftFlag)) return;
    CObjAnchor<CUIShiftKeyListener>& list = UIShiftKeyListeners();
    for (CUIShiftKeyListener* l = list.GetFirst(); l; l = list.GetNext()) l->OnShiftChanged();
}

void CUIKeyManager::OnKeyDown(int code)
{
    mLastKey = static_cast<uint16_t>(code);
    // Cleared before the key is passed on, so a mark set while the key is handled lasts until the
    // next press or release.
    mSwitchUsed = false;
    if (gHMIManager) gHMIManager->KeyDown(code | mModifiers);
}

void CUIKeyManager::OnKeyUp(int code)
{
    mSwitchUsed = false;
    if (gHMIManager) gHMIManager->KeyUp(code | mModifiers);
}

bool CUIKeyManager::IsShiftDown()
{
    LKeyManager* keys = KeyManager();
    return keys && keys->IsShiftDown();
}

bool CUIKeyManager::IsControlDown()
{
    LKeyManager* keys = KeyManager();
    return keys && keys->IsControlDown();
}

// Rebuilds both flags from the keyboard, dropping any it does not confirm. Going through
// OnModifiersChanged lets the console lock clear them again.
void CUIKeyManager::UpdateModifiers()
{
    const int old = mModifiers;
    mModifiers = static_cast<uint16_t>((IsShiftDown() ? kUIKeyShiftFlag : 0) | (IsControlDown() ? kUIKeyControlFlag : 0));
    OnModifiersChanged(old);
}

// ---- UI manager

namespace {
bool PressFKey(int index) { return gHMIFKeyManager && gHMIFKeyManager->PressKey(index); }
}  // namespace

void CUIManager::OnKeyDown(int code)
{
    // Comes before the lock test, so open windows still receive keys while the console is locked.
    if (CLCDWindowGroup* windows = GetLCDWindowGroup(); windows && windows->RouteKey(code)) return;
    const int group = CUIKeyManager::GetKeyGroup(code);
    if (mConsoleLock) {
        // Only the function keys pass the lock.
        if (group == kUIKeyGroupFKey) PressFKey(CUIKeyManager::GetKeyIndex(code));
        return;
    }
    if (RouteToGroupOwner(code)) return;
    CObjAnchor<CUIGlobalKeyHandler>& list = UIGlobalKeyHandlers();
    // The code still carries its flags: a plain handler for 1664 does not match Shift with that
    // key, which is 5760.
    for (CUIGlobalKeyHandler* h = list.GetFirst(); h; h = list.GetNext())
        if (h->OnKeyDown(code)) return;
    if (code == kHMIKeyEnter && gHMIFKeyManager) gHMIFKeyManager->PressActive();
}

// Owners mostly get the bare index, so Shift with a strip key acts like the key alone; the layer
// handler gets the full code.
bool CUIManager::RouteToGroupOwner(int code)
{
    const int index = CUIKeyManager::GetKeyIndex(code);
    switch (CUIKeyManager::GetKeyGroup(code)) {
    case kUIKeyGroupFKey: return PressFKey(index);
    case kUIKeyGroupSel:
    case kUIKeyGroupSolo:
    case kUIKeyGroupMute:
        // The strip key's packet to the console task runs at once.
        PanelStripKey(CUIKeyManager::GetKeyGroup(code), index, true);
        return true;
    case kUIKeyGroupSofAux:
        // Returns false even after the owner has acted, so the global handlers see AUX and MTX
        // keys too.
        if (gUIPanelKeyOwners) gUIPanelKeyOwners->OnSofAuxKey(index, true);
        return false;
    case kUIKeyGroupSofMtx:
        if (gUIPanelKeyOwners) gUIPanelKeyOwners->OnSofMtxKey(index);
        return false;
    case kUIKeyGroupEqBand:
        // The key ends here even when no band selection exists.
        if (gUISelectedEqBand) gUISelectedEqBand->OnBandKey(index);
        return true;
    case kUIKeyGroupLayer: return gCurPanelFaderHandler && gCurPanelFaderHandler->OnLayerKey(code);
    case kUIKeyGroupUserButton: return gUIPanelKeyOwners && gUIPanelKeyOwners->OnUserButton(index, true);
    default: return false;
    }
}

// Does not test the lock, so an AUX or user button held when the lock opens still reports its
// release to its owner.
void CUIManager::OnKeyUp(int code)
{
    if (CLCDWindowGroup* windows = GetLCDWindowGroup(); windows && windows->RouteKeyUp(code)) return;
    const int index = CUIKeyManager::GetKeyIndex(code);
    switch (CUIKeyManager::GetKeyGroup(code)) {
    case kUIKeyGroupSofAux:
        if (gUIPanelKeyOwners) gUIPanelKeyOwners->OnSofAuxKey(index, false);
        break;
    case kUIKeyGroupUserButton:
        if (gUIPanelKeyOwners && gUIPanelKeyOwners->OnUserButton(index, false)) return;
        break;
    default: break;
    }
    CObjAnchor<CUIGlobalKeyHandler>& list = UIGlobalKeyHandlers();
    for (CUIGlobalKeyHandler* h = list.GetFirst(); h; h = list.GetNext())
        if (h->OnKeyUp(code)) return;
}

void CUIManager::SetConsoleLock(CHMIWindow* window)
{
    // Must be set before the call below, which reads it through gUIManager. After unlocking, the
    // flags stay 0 until the next modifier event or UpdateModifiers.
    mConsoleLock = window;
    if (gHMIKeyManager) gHMIKeyManager->OnModifiersChanged(gHMIKeyManager->GetModifierBits());
}

// ---- global key handlers

CUIGlobalKeyHandler::CUIGlobalKeyHandler(int code) : mCode(static_cast<uint16_t>(code))
{
    UIGlobalKeyHandlers().AddTail(this);
}

CUIGlobalKeyHandler::~CUIGlobalKeyHandler() { UIGlobalKeyHandlers().Remove(this); }

bool CUIScrKeyHandler::OnKeyAction(int)
{
    // The virtual call lets a tab key supply the script of its current tab.
    OpenLCDScreen(GetScreenScript());
    return true;
}

bool CUIPUWKeyHandler::OnKeyAction(int)
{
    if (Close()) return true;
    if (CLCDWindowGroup* windows = GetLCDWindowGroup()) {
        windows->CloseWindows(201, 400);
        // A window may remain after CloseWindows; the key still counts as taken, so no later
        // handler acts on it.
        if (windows->CountWindows(201, 400) > 0) return true;
    }
    Open(nullptr, 0);
    return true;
}

// ---- start-up

void CreateUIManagers()
{
    // A repeated call keeps the existing objects and only installs them again.
    if (!gUIManager) gUIManager = new CUIManager;
    if (!gUIKeyManager) gUIKeyManager = new CUIKeyManager;
    SetCurrentHMIManager(gUIManager);
    SetCurrentKeyManager(gUIKeyManager);
}

// Uninstalls each manager before deleting it, so the current pointers never refer to a deleted
// object, and leaves a manager installed by others alone. The globals are nulled, so Create can
// run again.
void DestroyUIManagers()
{
    if (gHMIKeyManager == gUIKeyManager) SetCurrentKeyManager(nullptr);
    if (gHMIManager == gUIManager) SetCurrentHMIManager(nullptr);
    delete gUIKeyManager;
    gUIKeyManager = nullptr;
    delete gUIManager;
    gUIManager = nullptr;
}
