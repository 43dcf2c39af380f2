// The GATE / EXPANDER popup: the GATE key, the columns that follow the gate
// type, the panel encoders on the two columns, the layout of a linked pair,
// and a gate type outside the table from a loaded project.
#include "console/kit/channel/ChEditGatePopup.h"

#include <string>
#include <vector>

#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/kit/channel/ChEditKeyIn.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/kit/channel/GateTestKit.h"
#include "console/panel/CurrentPanelHandlers.h"
#include "console/widgets/ui/UISelectedEqBand.h"

namespace {

using chedittest::ChEditTest;

// Drives the gate popup through keys, radios and encoders and checks the result in two places: the
// scene's parameter values and the rows, curve and meters on the screen. The selected band of the
// two-band handler decides which of the two columns the encoders 1 to 3 turn, and the gate type
// decides which parameter each row holds. Rows() gives the label and parameter number of a
// column's rows, so one comparison covers both layout and binding. Open() selects the channel
// before it presses the key.
class GatePopup : public ChEditTest {
protected:
    CLCDWinPopupGATE* Open(int ch)
    {
        Select(kTargetChCh, ch);
        Key(kKeyChEditGate);
        return Gate();
    }
    static CLCDWinPopupGATE* Gate() { return dynamic_cast<CLCDWinPopupGATE*>(Popup()); }
    static CGatePaneParamHeader* Column(int n) { return Find<CGatePaneParamHeader>(Popup(), n); }
    static void ChooseBand(int band) { ASSERT_TRUE(gUISelectedEqBand->GetHandler()->SelectBand(band) || band == 0); }
};

TEST_F(GatePopup, TheGateKeyOpensItAndTheTypeChoosesTheColumns)
{
    ASSERT_NE(Open(4), nullptr);
    EXPECT_STREQ(Popup()->GetTitle(), "GATE / EXPANDER");
    EXPECT_TRUE(LedLit(kLedChEditGate));
    // The cast to the handler base matters: the popup has several bases, and the global holds a
    // pointer to this one.
    EXPECT_EQ(gCurPanelEncoderHandler, static_cast<CUIPanelEncoderHandler*>(Gate()));
    EXPECT_EQ(Rows(Column(0)), (std::vector<std::string>{"THRESH:19", "ATTACK:21", "RELEASE:22"}));
    // Rows() leaves out empty rows, so the place in this list is not the encoder number. HOLD is
    // second here, yet encoder 3 turns it, because the middle row of this column is empty for a
    // gate.
    EXPECT_EQ(Rows(Column(1)), (std::vector<std::string>{"RANGE:20", "HOLD:23"}));

    PushRadio("EXPANDER");
    EXPECT_EQ(Get(kTargetChCh, 4, kGatePrmType), kGateTypeExpander);
    EXPECT_EQ(Rows(Column(0)), (std::vector<std::string>{"THRESH:24", "ATTACK:27", "RELEASE:28"}));
    EXPECT_EQ(Rows(Column(1)), (std::vector<std::string>{"RATIO:25", "KNEE:26"})) << "the HOLD row is empty";

    PushRadio("DUCKING");
    EXPECT_EQ(Rows(Column(0)), (std::vector<std::string>{"THRESH:29", "ATTACK:31", "RELEASE:32"}));
    EXPECT_EQ(Rows(Column(1)), (std::vector<std::string>{"RANGE:30", "HOLD:33"}));

    // The curve follows: the calculator holds the new type.
    auto* curve = Find<CChEditPaneGraphGateSelCh>(Popup());
    // The pane is kept across the GATE ON press below, so its colour is read before and after from
    // the same object: 6 while off, 22 while on.
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetPrms()->GetValue(CChEditGraphPrmsGate::kType), kGateTypeDucking);
    EXPECT_EQ(curve->GetCurveColor(), 6) << "the gate is off";
    FKey(1);  // GATE ON
    EXPECT_EQ(Get(kTargetChCh, 4, kGatePrmSw), 1);
    EXPECT_EQ(curve->GetCurveColor(), 22);

    Select(kTargetChAux, 0);
    EXPECT_EQ(Popup(), nullptr) << "AUX 1 has no gate";
}

TEST_F(GatePopup, EncodersTurnTheRowsOfTheSelectedColumn)
{
    ASSERT_NE(Open(0), nullptr);
    // The cases rely on this handler: SelectBand(0) makes encoders act on the first column,
    // SelectBand(1) on the second.
    ASSERT_EQ(gUISelectedEqBand->GetHandler(), &gUISelectedEqBand->TwoBandHandler());
    struct Case {
        int band, type, encoder, prm;  // prm -1: swallowed, nothing changes
    };
    static constexpr Case kCases[] = {
        {0, kGateTypeGate, 1, 19},     {0, kGateTypeGate, 2, 21},      {0, kGateTypeGate, 3, 22},
        {0, kGateTypeExpander, 1, 24}, {0, kGateTypeExpander, 3, 28},  {1, kGateTypeGate, 1, 20},
        {1, kGateTypeGate, 2, -1},     {1, kGateTypeGate, 3, 23},      {1, kGateTypeExpander, 1, 25},
        {1, kGateTypeExpander, 2, 26}, {1, kGateTypeExpander, 3, -1},  {1, kGateTypeDucking, 1, 30},
        {1, kGateTypeDucking, 3, 33},
    };
    // All parameters of the three types are watched, not just those of the current one, so a turn
    // that reaches another type's parameter is caught.
    static constexpr int kWatched[] = {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
    for (const Case& c : kCases) {
        Set(kTargetChCh, 0, kGatePrmType, c.type);
        gUISelectedEqBand->GetHandler()->SelectBand(c.band);
        std::vector<int> before;
        for (int prm : kWatched) before.push_back(Get(kTargetChCh, 0, prm));
        bool swallowed = false;
        // HandlerFor only reports what a turn would meet. The flag tells an empty row, which eats
        // the turn, from an encoder that the popup leaves to others. For a gate in band 1, encoder
        // 2 hits the empty middle row and sets it.
        Gate()->HandlerFor(c.encoder, swallowed);
        EXPECT_EQ(swallowed, c.prm < 0) << c.band << "/" << c.type << "/" << c.encoder;
        Turn(c.encoder, 1);
        Turn(c.encoder, 1);
        for (size_t i = 0; i < before.size(); ++i) {
            const int now = Get(kTargetChCh, 0, kWatched[i]);
            // Exactly one watched value may differ after the turns. With prm -1 no entry matches,
            // so every value must be unchanged.
            if (kWatched[i] == c.prm)
                EXPECT_NE(now, before[i]) << "prm " << c.prm << " band " << c.band << " type " << c.type;
            else
                EXPECT_EQ(now, before[i]) << "prm " << kWatched[i] << " moved for " << c.band << "/" << c.type << "/"
                                          << c.encoder;
        }
    }
    // Other encoders go to the default handler: pan still turns.
    const int pan = Get(kTargetChCh, 0, kChPrmPan);
    Turn(5, 1);
    EXPECT_NE(Get(kTargetChCh, 0, kChPrmPan), pan);
}

// A window above the gate popup that offers its own band handler.
class BandWindow : public CLCDWindowPopup2 {
public:
    using CLCDWindowPopup2::CLCDWindowPopup2;
    // Offering the four-band handler replaces the popup's two-band one, and with it the meaning of
    // the selected band as a column.
    CUIEqBandHandler* GetEqBandHandler() override { return &gUISelectedEqBand->FourBandHandler(); }
};

TEST_F(GatePopup, NothingIsTurnedWhileAnotherBandHandlerIsCurrent)
{
    ASSERT_NE(Open(0), nullptr);
    // Static, because the window is opened from the script's address and is still open when the
    // test body ends.
    static const CHMIScript other =
        CHMIScriptBuilder().Add<BandWindow>(HMIPt(-1, -1), HMISz(-1, 200), "OTHER", nullptr).Build();
    CLCDWinPopupGATE* gate = Gate();
    ASSERT_NE(OpenWindowScriptWithArg(&other, gate), nullptr);
    Ticks(2);
    ASSERT_EQ(gUISelectedEqBand->GetHandler(), &gUISelectedEqBand->FourBandHandler());
    const int threshold = Get(kTargetChCh, 0, kGatePrmThreshold);
    // The popup is called directly, past the panel's routing. False means it does not take the
    // turn, unlike an empty row, which swallows it.
    EXPECT_FALSE(gate->OnEncoder(1, -1));
    EXPECT_EQ(Get(kTargetChCh, 0, kGatePrmThreshold), threshold);
}

TEST_F(GatePopup, ALinkedPairShowsTwoMetersPerSwitcherAndTwoKeyInButtons)
{
    // Linking index 6 pairs it with 7. Three meter groups then hold two meters each, 3 * 2 = 6,
    // and each side gets its own key-in button.
    Set(kTargetChCh, 6, kChPrmLink, 1);
    ASSERT_NE(Open(6), nullptr);
    EXPECT_EQ(Count<CLCDPaneLvMeterVMF>(Popup()), 6);
    ASSERT_EQ(Count<CChEditCrsBtnKeyIn>(Popup()), 2);
    EXPECT_EQ(Find<CChEditCrsBtnKeyIn>(Popup(), 0)->GetSide(), 1);
    EXPECT_EQ(Find<CChEditCrsBtnKeyIn>(Popup(), 1)->GetSide(), 2);
    // The popup stays open over this selection and must rebuild itself for the mono channel,
    // dropping the second meters and the second button.
    Select(kTargetChCh, 0);
    EXPECT_EQ(Count<CLCDPaneLvMeterVMF>(Popup()), 3) << "a mono channel: one meter each";
    EXPECT_EQ(Count<CChEditCrsBtnKeyIn>(Popup()), 1);
}

TEST_F(GatePopup, AGateTypeOutsideTheTableLeavesEverythingEmpty)
{
    Loaded(2, kGatePrmType, 3);
    ASSERT_NE(Open(2), nullptr);
    // The first column keeps its labels with no parameter behind them, while the second has no
    // rows at all.
    EXPECT_EQ(Rows(Column(0)), (std::vector<std::string>{"THRESH:-", "ATTACK:-", "RELEASE:-"}));
    EXPECT_TRUE(Rows(Column(1)).empty()) << "no PARAM 2 rows";
    auto* curve = Find<CChEditPaneGraphGateSelCh>(Popup());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetPrms()->GetValue(CChEditGraphPrmsGate::kType), -1) << "no curve";
    std::vector<int> before;
    for (int prm = 19; prm <= 33; ++prm) before.push_back(Get(kTargetChCh, 2, prm));
    gatetest::ClearSubDisp();
    // Taken after clearing, so that the comparison at the end shows whether any of the six turns,
    // three encoders in two bands, drew a value.
    const std::vector<uint8_t> cleared = gatetest::PrmLayerPixels();
    for (int band = 0; band < 2; ++band) {
        gUISelectedEqBand->GetHandler()->SelectBand(band);
        for (int encoder = 1; encoder <= 3; ++encoder) Turn(encoder, 1);
    }
    for (int prm = 19; prm <= 33; ++prm) EXPECT_EQ(Get(kTargetChCh, 2, prm), before[prm - 19]) << prm;
    EXPECT_EQ(gatetest::PrmLayerPixels(), cleared) << "no value shown on the sub-display";
    EXPECT_TRUE(MatchesLcd("gate_popup_bad_type"));
}

}  // namespace
