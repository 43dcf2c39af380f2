// Parameter controls of the personal-mixer screens: a fixed unit's parameter,
// the selected unit's and the engineer's-monitor unit's.  All read and write
// the current personal-mixer store and listen through its notifier.
#pragma once

#include "console/params/notify/PrmListenerKinds.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/widgets/ui/UICtrlPrm.h"

// The 4-byte id of the script, used as it is.
class CUICtrlPrmQuillo : public CUICtrlPrm {
public:
    CUICtrlPrmQuillo(CDataStream& stream, CHMICtrlHolder* holder);
    CPrmRW* GetPrmRW() override;
};

// The base id's block, index and parameter, the selector as its element, on
// the selected unit; a change of the selected unit moves it to the new unit
// and port.
class CUICtrlPrmSelQuillo : public CUICtrlPrmS, public CTargetQuilloListener {
public:
    CUICtrlPrmSelQuillo(CDataStream& stream, CHMICtrlHolder* holder);
    CPrmRW* GetPrmRW() override;
    void BindParam(PrmId baseId, int selector) override;
    void OnUnitChanged() override;

    // The id of base and selector on (port, unit).
    static PrmId FormId(PrmId baseId, int selector, int port, int unit);
};

// The same on the engineer's-monitor unit: port 1, the unit of system
// parameter 63, followed when that parameter changes.
class CUICtrlPrmEngMonQuillo : public CUICtrlPrmS {
public:
    CUICtrlPrmEngMonQuillo(CDataStream& stream, CHMICtrlHolder* holder);
    CPrmRW* GetPrmRW() override;
    void BindParam(PrmId baseId, int selector) override;
    void OnSubChange(CPrmListener* sub) override;

private:
    CPrmListenerSys mEngMonUnit{static_cast<CPrmListener*>(this)};
};
