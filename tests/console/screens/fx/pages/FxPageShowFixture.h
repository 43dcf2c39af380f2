// What the reverb and modulation page tests add to the effect page fixture:
// the switch buttons and radio buttons of the shown page, its value boxes'
// title and text together, and the edited unit's parameters by number.
#pragma once

#include <string>

#include "FxPageTestFixture.h"

namespace fxpagetest {

class FxPageShowTest : public FxPageTest {
protected:
    static CLCDCrsColorBtnSwBF* Switch(int n) { return OnParam<CLCDCrsColorBtnSwBF>(n); }
    static CLCDCrsRadioBlue* Radio(const std::string& caption)
    {
        for (CLCDCrsRadioBlue* r : Radios())
            if (r->GetText() && caption == r->GetText()) return r;
        return nullptr;
    }
    // A value box's title and value text, as "title|text".
    static std::string Labelled(CLCDPaneValueBox* box) { return Title(box) + "|" + Shown(box); }
    // Parameter n of the unit being edited.
    static int Value(int n) { return Get(Fx(GetTargetFxServer().GetUnit(), kUnitPrmValues, n)); }
    static void SetValue(int n, int value) { Load(Fx(GetTargetFxServer().GetUnit(), kUnitPrmValues, n), value); }
};

}  // namespace fxpagetest
