// Power off: the full-screen "POWER OFF" window that mutes every output,
// counts a fade level down with a progress bar and says "Goodbye".
#pragma once

#include <cstdint>
#include <memory>

#include "console/hmi/control/HMIControl.h"
#include "console/runtime/Periodical.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/notify/PrmListenerKinds.h"

class CSysPowerManager {
public:
    CSysPowerManager();
    ~CSysPowerManager();
    CSysPowerManager(const CSysPowerManager&) = delete;
    CSysPowerManager& operator=(const CSysPowerManager&) = delete;

    // Opens the power-off window (at most one; no owner).
    void OpenPowerOffWindow();
    // Set by every change of the scene, system, user and network notifiers
    // (NoteSettingsChanged); 0 at construction.
    bool GetSettingsChanged() const { return mSettingsChanged != 0; }
    void SetSettingsChanged() { mSettingsChanged = 1; }
    void ClearSettingsChanged() { mSettingsChanged = 0; }

private:
    std::unique_ptr<CHMIUniWindow> mWindow;
    uint8_t mSettingsChanged = 0;
};
// The power manager: the start-up makes it after the LCD window group,
// through which its window opens, and destroys it before the group; outside
// the start-up (tests) it is made on first use.  Find answers it or null.
CSysPowerManager& GetSysPowerManager();
CSysPowerManager* CreateSysPowerManager();
void DestroySysPowerManager();
CSysPowerManager* FindSysPowerManager();
// The settings changed: sets the power manager's flag when it exists (the
// start-up installs it in gPrmSettingsChangedHook).
void NoteSettingsChanged();

// The fade level the window's panes watch: 100 at load, nothing resets it.
extern int8_t gPowerOffFadeLevel;
const CHMIScript& GetPowerOffWindowScript();

class CLCDPowerOffWindow : public CLCDWindowPopup {
public:
    CLCDPowerOffWindow(CDataStream& stream, CHMIPane* parent);
    CHMIRect GetLocalRect() const override { return GetLocalBounds(); }
    void DrawBackground(CHMIGraphPort& port) override;
    // Every key is taken and nothing happens.
    bool OnKey(int /*key*/) override { return true; }
    int32_t mExtra = 100;
};

class CLCDPanePowerOffTimer : public CHMIPane, public CHMIPeriodical {
public:
    CLCDPanePowerOffTimer(CDataStream& stream, CHMIPane* parent);
    void OnPeriodical() override;

private:
    CPrmListenerVarChar mLevel;
};

class CLCDPanePowerOffFadeOut : public CHMIPaneCtrlHolder {
public:
    CLCDPanePowerOffFadeOut(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        w.Point(position).Raw(control.bytes);
    }

private:
    CPrmListenerSys mLedIntensity;
    int mLedMin = 0;
    int mLedMax = 0;
};

class CLCDPanePrmBlkPowerOff : public CHMIPaneRect, public CPrmListenerVarChar {
public:
    CLCDPanePrmBlkPowerOff(CDataStream& stream, CHMIPane* parent);
    // 1 while the fade level is above 0.
    int GetBlockState() const { return gPowerOffFadeLevel > 0 ? 1 : 0; }
    const CHMIScript* GetChildScript() const override;
    // The block builds its child sub-script once it is built.
    void OnBuilt() override { BuildChildren(); }
    void DrawSelf(CHMIGraphPort& port) override;
    void OnChange() override;

private:
    int mState;
};
