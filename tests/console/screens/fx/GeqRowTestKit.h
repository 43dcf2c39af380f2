// A GEQ band row for the tests and benchmarks where the real editors are
// not needed: a popup whose band lock can refuse, a row on GEQ 1 (band b is
// element b + 2 of its values) and a replica whose faders and meters follow
// the panel handlers and which records the MUTE lamps.
#pragma once

#include <map>

#include "console/hmi/control/HMIControl.h"
#include "console/panel/UIPanelChFader.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmRW.h"
#include "console/screens/fx/FxEditGeqFaders.h"
#include "console/screens/fx/rack/GeqFaderPopup.h"
#include "console/widgets/ui/UIPanelHandlers.h"

namespace geqrowtest {

constexpr PrmId GeqOneBand(int band) { return ScenePrmId::Make(kPrmBlockGeq, 0, band + kGeqBandPrmFirst, kUnitPrmValues); }

constexpr int kGeqRowTestLayerLed2 = 24;  // the 16-strip model's second layer LED

// Refuses every change while `refuse` is set (the user lacks the GEQ's right).
class GeqRowTestLock : public CUICtrlLock {
public:
    bool IsLocked() const override { return refuse; }
    bool refuse = false;
};
inline GeqRowTestLock& GeqRowLock()
{
    static GeqRowTestLock lock;
    return lock;
}

class GeqRowTestPopup : public CLCDWinPopupGeqFader {
public:
    using CLCDWinPopupGeqFader::CLCDWinPopupGeqFader;
    CHMICtrlLock* GetGeqBandLock() override { return &GeqRowLock(); }
};

// The bands of GEQ 1: band b is element b + 2 of its values.
class GeqRowTestHolder : public CFxEditPaneGeqFaderHolderBase {
public:
    using CFxEditPaneGeqFaderHolderBase::CFxEditPaneGeqFaderHolderBase;
    SPrmRef GetBandPrmRef(int band) override { return SPrmRef(GeqOneBand(band)); }
    CHMIControl* CreateBandControl(int prm, CHMICtrlHolder* holder) override
    {
        auto* control = new CHMICtrlPrm(holder, SPrmRef(GeqOneBand(prm - kGeqBandPrmFirst)));
        control->SetLock(&GeqRowLock());
        return control;
    }
};

// The replica: faders and meters follow the handlers, lamps are recorded.
class GeqRowTestReplica : public CUIPanelReplica, public CPanelReplicaView {
public:
    void SuspendFaderUpdates(bool suspended) override { SuspendPanelFaderUpdates(suspended); }
    void AssignAllFaders() override { AssignAllPanelFaders(); }
    void SetStripFrameMode(int) override {}
    void RefreshMeters() override { RefreshPanelMeters(-1); }
    void RefreshStripLabels() override {}
    void SetFader(int strip, int position) override { faders[strip] = position; }
    void SetChSelLED(int, int) override {}
    void SetChSoloLED(int, int) override {}
    void SetChMuteLED(int strip, int state) override { mute[strip] = state; }
    void ShowSendsOnFader(bool) override {}
    void UpdateStripPane(int) override {}
    void UpdateLayerPanes() override {}

    std::map<int, int> faders, mute;
};

}  // namespace geqrowtest
