/*
 * Shows the full-screen power-off window, mutes the outputs and runs the countdown. The power
 * manager owns the window, whose script holds three panes. One sets the mute as it is read, one
 * lowers gPowerOffFadeLevel step by step, and one watches that level to swap the progress bar for
 * "Goodbye". The panes don't call each other; the level is all the last two share. The manager
 * also keeps the flag that the settings have changed.
 */
#include "console/screens/system/PowerOff.h"

#include "console/graph/LCDTextFont.h"
#include "console/widgets/message/CmdHandler.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/id/PrmNames.h"
#include "console/widgets/ui/UICtrlPrm.h"

// Runs from 100 down to -5 in steps of 5, which fits the signed byte; an unsigned type would break
// the end test in OnPeriodical.
int8_t gPowerOffFadeLevel = 100;

namespace {

constexpr PrmId kSysAllOutputsMute = SysPrmId(kSysPrmAllOutputsMute);  // system parameter 56
constexpr PrmId kSysLedIntensity = SysPrmId(kSysPrmLedIntensity);    // system parameter 39

// x is the middle of the text, so 400 centres it on the 800-wide window.
void DrawCentredText(CHMIGraphPort& port, const char* text, int x, int y)
{
    port.SetFont(&gLCDTextFont14p);
    port.SetForeColor(0x22);
    port.SetBackColor(0x43);
    port.MoveTo(x, y);
    port.DrawStringCentered(text);
}

class CPowerOffUniWindow : public CHMIUniWindow {
public:
    CPowerOffUniWindow() : CHMIUniWindow(&GetPowerOffWindowScript()) {}
};

}  // namespace

namespace {
CSysPowerManager* gSysPowerManager = nullptr;
}

// Makes the manager when there is none, so the reference is valid; use FindSysPowerManager where
// making one is not wanted.
CSysPowerManager& GetSysPowerManager() { return *CreateSysPowerManager(); }

CSysPowerManager* CreateSysPowerManager()
{
    if (!gSysPowerManager) gSysPowerManager = new CSysPowerManager;
    return gSysPowerManager;
}

void DestroySysPowerManager()
{
    delete gSysPowerManager;
    // Cleared so that Find and NoteSettingsChanged see no manager, and a later Create makes a new
    // one.
    gSysPowerManager = nullptr;
}

CSysPowerManager* FindSysPowerManager() { return gSysPowerManager; }

void NoteSettingsChanged()
{
    // Tests the pointer instead of calling GetSysPowerManager, so a notification does not create
    // the manager. Changes made before it exists are not recorded.
    if (gSysPowerManager) gSysPowerManager->SetSettingsChanged();
}

CSysPowerManager::CSysPowerManager() : mWindow(std::make_unique<CPowerOffUniWindow>()) {}

CSysPowerManager::~CSysPowerManager() = default;

void CSysPowerManager::OpenPowerOffWindow() { mWindow->Open(nullptr, 0); }

const CHMIScript& GetPowerOffWindowScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDPowerOffWindow>(HMIPt(-1, -1), HMISz(-1, -1), nullptr, nullptr).Children([](CHMIScriptBuilder& k) {
            k.Add<CLCDPanePowerOffTimer>(HMIPt(0, 0));
            k.Add<CLCDPanePowerOffFadeOut>(HMIPt(0, 0), HMICtrl<CUICtrlPrmSys>(kSysAllOutputsMute));
            k.Add<CLCDPanePrmBlkPowerOff>(HMIPt(0, 250), HMISz(800, 20));
        });
        return b.Build();
    }();
    return script;
}

CLCDPowerOffWindow::CLCDPowerOffWindow(CDataStream& stream, CHMIPane* parent) : CLCDWindowPopup(stream, parent)
{
    SetWindowId(kWinIdPowerOff);
    // The window fixes its own rectangle; the script passes only -1 for position and size.
    SetWindowRect(0, 0, 800, 480);
}

void CLCDPowerOffWindow::DrawBackground(CHMIGraphPort& port)
{
    port.SetBackColor(GetBackColor());
    port.FillRect(GetLocalRect());
    DrawCentredText(port, "POWER OFF", 400, 220);
}

CLCDPanePowerOffTimer::CLCDPanePowerOffTimer(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CHMIPeriodical(true)
{
    mLevel.BindVar(&gPowerOffFadeLevel);
    SetPeriod(100);
}

void CLCDPanePowerOffTimer::OnPeriodical()
{
    const int level = mLevel.GetValue();
    // Zero still counts as running: 20 ticks bring the level from 100 to 0, the 21st sets -5, and
    // only the 22nd gets past this test.
    if (level >= 0) {
        mLevel.SetValue(level - 5);
        return;
    }
    // The recorder transport never reports activity here; a running command waits.
    if (CHMIPaneCmdInfo::Count() > 0) return;
    // Reached once the level is negative and no command pane is counted; until then each tick
    // comes back and looks again.
    Stop();
}

CLCDPanePowerOffFadeOut::CLCDPanePowerOffFadeOut(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneCtrlHolder(stream, parent), mLedIntensity(static_cast<CPrmDrawTarget*>(nullptr))
{
    mLedIntensity.InitPrm(kSysLedIntensity);
    mLedIntensity.GetRange(&mLedMin, &mLedMax);
}

void CLCDPanePowerOffFadeOut::ReadRest(CDataStream& stream)
{
    // The base reads the control first, since SetValue works through it. Building the window is
    // therefore enough to mute.
    CHMIPaneCtrlHolder::ReadRest(stream);
    // All outputs are muted.
    SetValue(1);
}

CLCDPanePrmBlkPowerOff::CLCDPanePrmBlkPowerOff(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), mState(GetBlockState())
{
    // Bound to the variable the timer lowers, so its steps arrive in OnChange.
    BindVar(&gPowerOffFadeLevel);
    SetPane(nullptr);
}

const CHMIScript* CLCDPanePrmBlkPowerOff::GetChildScript() const
{
    static const CHMIScript bar = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDProgressBar>(HMIPt(20, 0), HMISz(760, 20), -1);
        return b.Build();
    }();
    // A null script leaves the block without a child, and DrawSelf then writes the farewell in the
    // empty space.
    return GetBlockState() == 1 ? &bar : nullptr;
}

void CLCDPanePrmBlkPowerOff::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(0x43);
    port.FillRect(GetLocalBounds());
    if (GetBlockState() != 1) DrawCentredText(port, "Goodbye", 400, 0);
}

void CLCDPanePrmBlkPowerOff::OnChange()
{
    const int state = GetBlockState();
    // The level changes at each tick but the state only once. The steps from 95 to 5 return here,
    // 0 rebuilds the block without its bar, and -5 returns again.
    if (state == mState) return;
    mState = state;
    Rebuild();
}
