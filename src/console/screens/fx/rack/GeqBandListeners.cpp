/*
 * Binds one parametric band's parameters to listeners, converts their values into the record a PEQ
 * graph reads, and builds the half-step button's script.
 */
#include "console/screens/fx/rack/GeqBandListeners.h"

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/ui/UICtrlPrm.h"

// Uses the unit held at this moment, so SetUnit takes effect only with the next BindBand. Band 2's
// gain, for example, is element 5 x 2 + 2 + 2 = 14.
void CPrmListenersPeqGeq::BindBand(int band, CPrmListener* owner)
{
    for (int member = 0; member < kPeqBandMembers; ++member) {
        mMembers[member].SetOwner(owner);
        mMembers[member].InitPrm(GetGeqPrmId(mUnit, kUnitPrmValues, PeqBandElement(band, member)));
    }
}

void FillPeqBandRecord(CPrmListenersPeq& bands, SPEQBandRecord& record)
{
    record.active = bands.GetMemberValue(kPeqBandOn) != 0;
    record.type = bands.GetMemberValue(kPeqBandType);
    // Dividing by a double keeps the fraction: 65 becomes 6.5 here, and a Q of 70 becomes 0.7.
    record.prm.SetGain(CQ15(bands.GetMemberValue(kPeqBandGain) / 10.0));
    record.prm.SetFreq(CQ15(bands.GetMemberValue(kPeqBandFreq)));
    record.prm.SetQ(CQ15(bands.GetMemberValue(kPeqBandQ) / 100.0));
}

const CHMIScript& GeqHalfStepScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDPaneSelBtnBox>(HMIPt(454, 298), HMISz(105, 26), nullptr).Children([](CHMIScriptBuilder& box) {
            box.Add<CLCDCrsSelBtnBlue>(HMIPt(4, 6), HMICtrl<CUICtrlPrmSys>(SysPrmId(kSysPrmGeqHalfStep)),
                                       "0.5dB STEP");
        });
        return b.Build();
    }();
    return script;
}
