/*
 * Switches the backlight-off state on while its window exists and off again when the window goes.
 * Waking is indirect: a key or a deactivation sets the bound variable mWake, the listener's
 * OnChange sees it and asks the window to close, and the destructor restores the light. Changes of
 * the blackout setting during that time are passed on by OnSubChange.
 */
#include "console/screens/system/LcdBacklightOff.h"

#include "console/hmi/input/HMIKey.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SysPrmRW.h"
#include "console/panel/UIPanelLayer.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {
constexpr PrmId kPanelBlackout = SysPrmId(kSysPrmLedBlackoutEnable);
constexpr PrmId kBacklightOff = SysPrmId(kSysPrmLedBlackout);
constexpr PrmId kMuteKeysLit = SysPrmId(kSysPrmLedBlackoutParts, 0, 1);

// Without a local parameter store the settings read as 0, so blackout counts as off.
int BlackoutSys(PrmId id) { return gLocalSysPrmRW ? gLocalSysPrmRW->Get(id) : 0; }
}  // namespace

void SetBacklightOff(int value, bool force)
{
    // The setting is read from the local store but the state is written through the remote one.
    // Force is for writes that must get through when the setting is already off.
    if (!force && BlackoutSys(kPanelBlackout) == 0) return;
    if (gRemoteSysPrmRW) gRemoteSysPrmRW->SetChecked(kBacklightOff, value, kPrmWriteSet);
}

CLCDWinLcdBacklightOff::CLCDWinLcdBacklightOff(CDataStream& stream, CHMIPane* parent)
    : CLCDWindow(stream, parent), mBlackout(static_cast<CPrmListener*>(this))
{
    SetWindowId(kWinIdPopup);
    BindVar(&mWake);
    mBlackout.InitPrm(kPanelBlackout);
    // Not forced, so with the setting off the window opens and leaves the light alone.
    SetBacklightOff(1, false);
}

CLCDWinLcdBacklightOff::~CLCDWinLcdBacklightOff()
{
    // Forced, because the setting may have been turned off since the constructor wrote 1, and the
    // display would otherwise stay dark.
    SetBacklightOff(0, true);
    mBlackout.ClearPrm();
    ClearPrm();
}

void CLCDWinLcdBacklightOff::OnWake() { RequestClose(); }

void CLCDWinLcdBacklightOff::OnChange()
{
    if (mWake != 0) OnWake();
}

void CLCDWinLcdBacklightOff::OnSubChange(CPrmListener* sub)
{
    // When the setting drops to 0, an unforced call would return at its own test and never write
    // the 0 that brings the light back.
    if (sub == &mBlackout) SetBacklightOff(BlackoutSys(kPanelBlackout), true);
}

void CLCDWinLcdBacklightOff::Wake() { SetValue(1); }

void CLCDWinLcdBacklightOff::Deactivate()
{
    CLCDWindow::Deactivate();
    // A window that is no longer active wakes itself, so the blackout does not outlast its turn.
    Wake();
}

bool CLCDWinLcdBacklightOff::OnKey(int key)
{
    // The two flags are independent: function, screen and popup keys wake but are not reported as
    // swallowed, while a SEL key is swallowed without waking.
    bool swallowed = false, wakes = false;
    const int index = CUIKeyManager::GetKeyIndex(key);
    switch (CUIKeyManager::GetKeyGroup(key)) {
    case kUIKeyGroupFKey:
    case kUIKeyGroupScreen:
    case kUIKeyGroupPopup: wakes = true; break;
    case kUIKeyGroupSel:
        if (gCurPanelChStripHandler && gUIPanelLayer) {
            CUIPanelChStrip* strip = gUIPanelLayer->GetStrip(index);
            // DCA strips are left out, so their SEL key is neither handled nor swallowed here.
            if (strip && strip->GetKind() != kTargetChDca) {
                strip->SelectChannel(false);
                swallowed = true;
            }
        }
        break;
    // With blackout on and the mute keys unlit, the press just wakes the display and is swallowed,
    // so no channel is muted blindly. Otherwise the key passes through without waking.
    case kUIKeyGroupMute: swallowed = wakes = BlackoutSys(kPanelBlackout) != 0 && BlackoutSys(kMuteKeysLit) == 0; break;
    default: break;
    }
    // Tested outside the switch with the modifier bits masked off, so Exit wakes whatever its key
    // group and held modifiers.
    if ((key & ~kUIKeyModifierFlags) == kHMIKeyExit) wakes = true;
    if (wakes) Wake();
    return swallowed;
}

const CHMIScript& LcdBacklightOffScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder().Add<CLCDWinLcdBacklightOff>(HMIPt(0, 0), HMISz(1, 1), nullptr, nullptr).Build();
    return script;
}

CLCDUniStatusWindow& LcdBacklightOffWindow()
{
    // The launcher keeps the script's address, which stays valid because the script is a function
    // static too.
    static CLCDUniStatusWindow window(&LcdBacklightOffScript());
    return window;
}

CSysLcd& GetSysLcd()
{
    static CSysLcd lcd;
    return lcd;
}
