// Reviewed pictures of the whole LCD: the GATE / EXPANDER popup on CH 1 in
// GATE and in EXPANDER mode and on a linked pair.
#include "console/kit/channel/ChEditGatePopup.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/widgets/ui/UISelectedEqBand.h"

namespace {

using chedittest::ChEditTest;

class GateImages : public ChEditTest {
protected:
    void OpenGate(int ch)
    {
        Select(kTargetChCh, ch);
        Key(kKeyChEditGate);
        ASSERT_NE(dynamic_cast<CLCDWinPopupGATE*>(Popup()), nullptr);
    }
};

TEST_F(GateImages, GateModeOnCh1)
{
    Set(kTargetChCh, 0, kGatePrmSw, 1);
    Set(kTargetChCh, 0, kGatePrmRange, -400);
    OpenGate(0);
    EXPECT_TRUE(MatchesLcd("gate_popup_gate"));
}

TEST_F(GateImages, ExpanderModeOnCh1)
{
    Set(kTargetChCh, 0, kGatePrmType, kGateTypeExpander);
    Set(kTargetChCh, 0, kGatePrmKeyInFltSw, 1);
    Set(kTargetChCh, 0, kGatePrmKeyIn, 30);
    OpenGate(0);
    gUISelectedEqBand->GetHandler()->SelectBand(1);
    EXPECT_TRUE(MatchesLcd("gate_popup_expander"));
}

TEST_F(GateImages, LinkedPair)
{
    Set(kTargetChCh, 6, kChPrmLink, 1);
    Set(kTargetChCh, 6, kGatePrmType, kGateTypeDucking);
    OpenGate(7);
    EXPECT_TRUE(MatchesLcd("gate_popup_linked"));
}

}  // namespace
