// Points a target channel at the aux bus in use as centre bus, and again
// whenever the centre-bus settings change.
#pragma once

#include "console/params/target/CenterBus.h"

class CTargetCh;

class CUICenterBusChSwitcher : public CUICenterBusListener {
public:
    // Joins the centre-bus list when asked, then applies quietly.
    CUICenterBusChSwitcher(CTargetCh* target, int auxIndex, bool join);

    // With an index of 0 or more the target becomes (AUX, index): quietly
    // with SelectQuiet, else with Select.  A negative index selects nothing.
    void Apply(bool quiet);
    void SetAux(int auxIndex, bool quiet);
    void OnCenterBusChanged() override { Apply(false); }

    int GetAux() const { return mAux; }

private:
    CTargetCh* mTarget;
    int mAux;
};
