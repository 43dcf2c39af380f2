// The COMPRESSOR / LIMITER popup of the output channels: the controls that
// follow the dynamics type, the encoders of the two columns, the F-keys,
// the fresh limiter's curve, and a type outside the table.
#include "console/kit/channel/ChEditLmtPopup.h"

#include <string>
#include <vector>

#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/kit/channel/GateTestKit.h"
#include "console/panel/CurrentPanelHandlers.h"
#include "console/widgets/ui/UISelectedEqBand.h"

namespace {

using chedittest::ChEditTest;

// Drives the output channels' dynamics popup for both types and checks rows, meters, key labels,
// curve and scene values. The type picks one of two parameter sets, 42 to 48 for the compressor
// and 61 to 69 for the limiter, and the selected band picks the column that encoders 1 to 3 turn.
// Dynamics() takes a snapshot of both sets, so comparing two snapshots shows any write, also one
// that lands in the set of the other type. Open() selects the channel and then presses the COMP
// key.
class LmtPopup : public ChEditTest {
protected:
    CLCDWinPopupLMT* Open(int kind, int index)
    {
        Select(kind, index);
        Key(kKeyChEditComp);
        return Lmt();
    }
    static CLCDWinPopupLMT* Lmt() { return dynamic_cast<CLCDWinPopupLMT*>(Popup()); }
    static CChEditPaneDynParamHeader* Column(int n) { return Find<CChEditPaneDynParamHeader>(Popup(), n); }
    // Walks the meters in the order Find gives them until none is left, so an empty result means
    // that no meter is shown.
    static std::vector<int> MeterIndices()
    {
        std::vector<int> indices;
        for (int i = 0; CLCDPaneLvMeter* m = Find<CLCDPaneLvMeter>(Popup(), i); ++i)
            indices.push_back(m->GetMeterIndex());
        return indices;
    }
    // A key that is not shown and a key without a label both give an empty string.
    static std::string Label(int key)
    {
        CHMIFKeyCmdr* c = HMIFKeyManager().GetShown(key);
        return c && c->GetLabel() ? c->GetLabel() : "";
    }
    // The sub-display's left part, where the title stands.
    static std::vector<uint8_t> Title()
    {
        const std::vector<uint8_t> all = gatetest::PrmLayerPixels();
        std::vector<uint8_t> left;
        // The layer is stored row by row, so the first 90 bytes of each row are cut out. This
        // keeps the value on the right, which changes with each step, out of the comparison.
        for (int y = 0; y < kSubDispHeight; ++y)
            left.insert(left.end(), all.begin() + y * kSubDispWidth, all.begin() + y * kSubDispWidth + 90);
        return left;
    }
    // Seven values of 42 to 48 come first, then nine of 61 to 69. Parameter 66 is therefore found
    // at 66 - 61 + 7 = 12.
    std::vector<int> Dynamics(int kind, int index)
    {
        std::vector<int> values;
        for (int prm = 42; prm <= 48; ++prm) values.push_back(Get(kind, index, prm));
        for (int prm = 61; prm <= 69; ++prm) values.push_back(Get(kind, index, prm));
        return values;
    }
};

TEST_F(LmtPopup, TheTypeChoosesParametersMetersAndKeys)
{
    Set(kTargetChMtx, 0, kLmtPrmType, kLmtTypeLimiter);
    ASSERT_NE(Open(kTargetChMtx, 0), nullptr);
    EXPECT_STREQ(Popup()->GetTitle(), "COMPRESSOR / LIMITER");
    EXPECT_TRUE(LedLit(kLedChEditComp));
    EXPECT_EQ(Bound(Find<CLCDPaneValueBox>(Column(0))), static_cast<PrmId>(0x11000040));
    EXPECT_EQ(Rows(Column(0)), (std::vector<std::string>{"THRESH:64", "ATTACK:67", "RELEASE:68"}));
    EXPECT_EQ(Rows(Column(1)), (std::vector<std::string>{"KNEE:66"}));
    EXPECT_EQ(MeterIndices(), (std::vector<int>{19, 21, 23}));
    EXPECT_EQ(Label(0), "LIMITER\rON");
    // The limiter uses two words: the long one with the threshold and the short one with the
    // attack. The compressor has COMP for every handler, as the loop below checks.
    EXPECT_EQ(Lmt()->GetHandler(CLCDWinPopupLMT::kThreshold).mName, std::string("LIMITER"));
    EXPECT_EQ(Lmt()->GetHandler(CLCDWinPopupLMT::kAttack).mName, std::string("LMT"));
    const std::vector<int> before = Dynamics(kTargetChMtx, 0);
    FKey(2);  // AUTO GAIN: not for the limiter
    EXPECT_EQ(Dynamics(kTargetChMtx, 0), before);
    // The key stays on screen for the limiter but is unavailable, so pressing it changes nothing.
    EXPECT_FALSE(HMIFKeyManager().GetShown(2)->IsAvailable());

    PushRadio("COMPRESSOR");
    EXPECT_EQ(Get(kTargetChMtx, 0, kLmtPrmType), kLmtTypeComp);
    EXPECT_EQ(Rows(Column(0)), (std::vector<std::string>{"THRESH:42", "ATTACK:45", "RELEASE:46"}));
    EXPECT_EQ(Rows(Column(1)), (std::vector<std::string>{"RATIO:43", "KNEE:44", "GAIN:47"}));
    EXPECT_EQ(MeterIndices(), (std::vector<int>{11, 13, 15}));
    // The key label is read only after ticks, whereas the rows and meters above are compared
    // straight after the push.
    Ticks(2);
    EXPECT_EQ(Label(0), "COMP\rON");
    for (int h = 0; h < CLCDWinPopupLMT::kHandlers; ++h)
        EXPECT_EQ(Lmt()->GetHandler(h).mName, std::string("COMP")) << h;
    FKey(2);
    EXPECT_EQ(Get(kTargetChMtx, 0, kCompPrmAutoGain), 1);
    FKey(0);
    EXPECT_EQ(Get(kTargetChMtx, 0, kLmtPrmSw), 1);
}

TEST_F(LmtPopup, LibraryOpensTheLibraryOfTheType)
{
    for (int type : {kLmtTypeLimiter, kLmtTypeComp}) {
        // The type is set while the popup is closed, so each pass opens it with the right library
        // behind the key.
        Set(kTargetChAux, 1, kLmtPrmType, type);
        ASSERT_NE(Open(kTargetChAux, 1), nullptr);
        FKey(3);
        CHMIWindow* library = GetLCDWindowGroup()->FindWindow(kWinIdPopup2);
        ASSERT_NE(library, nullptr) << type;
        EXPECT_STREQ(library->GetTitle(), type == kLmtTypeComp ? "COMP LIBRARY" : "LIMITER LIBRARY");
        FKey(7);
        EXPECT_EQ(GetLCDWindowGroup()->FindWindow(kWinIdPopup2), nullptr);
        // The same key closes the popup again. The next pass needs it closed, since its Open()
        // would otherwise shut it instead of showing it.
        Key(kKeyChEditComp);
        ASSERT_EQ(Popup(), nullptr);
    }
}

TEST_F(LmtPopup, ADialsSubDisplayNamesTheType)
{
    Set(kTargetChMtx, 0, kLmtPrmType, kLmtTypeLimiter);
    ASSERT_NE(Open(kTargetChMtx, 0), nullptr);
    // The title part of the sub-display (channel, word, row) after a step
    // of a dial of PARAM 1, and the title that `word` gives.
    auto titleAfterStep = [&](int row) {
        gatetest::ClearSubDisp();
        // The row index picks the dial within the first column: 0 is the threshold, 1 the attack.
        Find<CLCDPaneDial>(Column(0), row)->Step(1, 0);
        Ticks(1);
        return Title();
    };
    auto titleOf = [&](const char* word, const char* row) {
        gatetest::ClearSubDisp();
        // Draws the expected title with the real drawer for the selected channel, so the test
        // holds no picture of the text.
        CLCDSubDispDrawSelCh2S drawer(gSelTargetCh);
        drawer.mName = word;
        drawer.mSuffix = row;
        drawer.Show(0);
        return Title();
    };
    EXPECT_EQ(titleAfterStep(0), titleOf("LIMITER", "THRESH"));
    EXPECT_EQ(titleAfterStep(1), titleOf("LMT", "ATTACK"));
    PushRadio("COMPRESSOR");
    EXPECT_EQ(titleAfterStep(0), titleOf("COMP", "THRESH"));
    EXPECT_EQ(titleAfterStep(1), titleOf("COMP", "ATTACK"));
}

TEST_F(LmtPopup, EncodersFollowTheType)
{
    Set(kTargetChMtx, 0, kLmtPrmType, kLmtTypeLimiter);
    // Starting at -100 leaves room above the value, so that the turn up by one can change the
    // threshold.
    Set(kTargetChMtx, 0, kLmtRefThreshold, -100);
    ASSERT_NE(Open(kTargetChMtx, 0), nullptr);
    struct Case {
        int type, band, encoder, prm;  // prm -1: taken, nothing changes
    };
    // The limiter's second column has only the knee, on encoder 2. Encoders 1 and 3 meet empty
    // rows there, and the compressor fills all three.
    static constexpr Case kCases[] = {
        {0, 0, 1, 64}, {0, 0, 2, 67}, {0, 0, 3, 68}, {0, 1, 1, -1}, {0, 1, 2, 66}, {0, 1, 3, -1},
        {1, 0, 1, 42}, {1, 0, 2, 45}, {1, 0, 3, 46}, {1, 1, 1, 43}, {1, 1, 2, 44}, {1, 1, 3, 47},
    };
    for (const Case& c : kCases) {
        Set(kTargetChMtx, 0, kLmtPrmType, c.type);
        gUISelectedEqBand->GetHandler()->SelectBand(c.band);
        const std::vector<int> before = Dynamics(kTargetChMtx, 0);
        // True is expected for the empty rows too: the popup takes the turn, so it does not pass
        // on to another handler.
        EXPECT_TRUE(Lmt()->OnEncoder(c.encoder, 1)) << c.type << "/" << c.band << "/" << c.encoder;
        Ticks(1);
        std::vector<int> expected = before;
        if (c.prm >= 0) {
            // Turns the parameter number into its place in the snapshot: 47 gives 47 - 42 = 5, and
            // 64 gives 64 - 61 + 7 = 10.
            const size_t at = c.prm <= 48 ? c.prm - 42 : c.prm - 61 + 7;
            EXPECT_NE(Get(kTargetChMtx, 0, c.prm), before[at]) << "prm " << c.prm;
            // The changed value is copied into the expectation, so the comparison below checks
            // that the other fifteen stayed as they were.
            expected[at] = Get(kTargetChMtx, 0, c.prm);
        }
        EXPECT_EQ(Dynamics(kTargetChMtx, 0), expected) << c.type << "/" << c.band << "/" << c.encoder;
    }
    // Through the panel: the popup is the current encoder handler.
    Set(kTargetChMtx, 0, kLmtPrmType, kLmtTypeLimiter);
    gUISelectedEqBand->GetHandler()->SelectBand(1);
    const int knee = Get(kTargetChMtx, 0, kLmtRefKnee);
    Turn(2, 1);
    EXPECT_EQ(Get(kTargetChMtx, 0, kLmtRefKnee), knee + 1);
}

TEST_F(LmtPopup, AFreshLimiterDrawsTheDiagonalIntoTheKneeInTheOffColour)
{
    Set(kTargetChMtx, 0, kLmtPrmType, kLmtTypeLimiter);
    ASSERT_NE(Open(kTargetChMtx, 0), nullptr);
    auto* curve = Find<CChEditPaneGraphLmt>(Popup());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetCurveColor(), 6);
    const auto* prms = static_cast<CChEditGraphPrmsLmt*>(curve->GetPrms());
    EXPECT_EQ(prms->GetValue(CChEditGraphPrmsLmt::kThreshold), 0);
    EXPECT_EQ(prms->GetValue(CChEditGraphPrmsLmt::kKnee), 2);
    // The knee starts at threshold minus knee width on the curve's 0 to 1 scale.
    EXPECT_NEAR(prms->GetCurve().t - prms->GetCurve().k, 0.944, 0.001) << "the knee starts at x = 0.944";
    // The diagonal up to the knee, then bending below it.
    CHMIOffScreen1& image = curve->GetCurveImage();
    // The point 0.5 lies below 0.944, so the curve still runs on the diagonal there. The corner at
    // 1 lies beyond it, where the curve must have left the diagonal.
    const CHMIPoint mid = CChEditGraphPrms::ToPoint(image, 0.5, 0.5);
    EXPECT_TRUE(EQCurveImageBit(image, mid.x, mid.y));
    const CHMIPoint corner = CChEditGraphPrms::ToPoint(image, 1, 1);
    EXPECT_FALSE(EQCurveImageBit(image, corner.x, corner.y)) << "the knee bends away from the corner";
    EXPECT_TRUE(MatchesLcd("lmt_popup_fresh_limiter"));
}

TEST_F(LmtPopup, ATypeOutsideTheTableShowsAndWritesNothing)
{
    Select(kTargetChMtx, 2);
    // The value goes straight into the scene's storage, not through Set, so NotifyAll has to
    // announce it before the popup is opened.
    WritePrmValue(GetMtxPrmDesc(kLmtPrmType, 0), LocateMtxPrm(Scene(kPrmBlockMtx, 2), kLmtPrmType, 0), 2);
    gPrmNotifierScene->NotifyAll();
    Ticks(2);
    ASSERT_NE(Open(kTargetChMtx, 2), nullptr);
    EXPECT_EQ(Rows(Column(0)), (std::vector<std::string>{"THRESH:-", "ATTACK:-", "RELEASE:-"}));
    // The labels are those of the limiter's layout, one KNEE row in the second column, but with no
    // parameter bound.
    EXPECT_EQ(Rows(Column(1)), (std::vector<std::string>{"KNEE:-"}));
    EXPECT_TRUE(MeterIndices().empty()) << "both type blocks empty";
    auto* curve = Find<CChEditPaneGraphLmt>(Popup());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetPrms()->GetValue(CChEditGraphPrmsLmt::kType), -1) << "no curve";
    const std::vector<int> before = Dynamics(kTargetChMtx, 2);
    for (int band = 0; band < 2; ++band) {
        gUISelectedEqBand->GetHandler()->SelectBand(band);
        for (int encoder = 1; encoder <= 3; ++encoder) Turn(encoder, 1);
    }
    // Six turns, three encoders in each band, must leave both parameter sets untouched.
    EXPECT_EQ(Dynamics(kTargetChMtx, 2), before);
}

}  // namespace
