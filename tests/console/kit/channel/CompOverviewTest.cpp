// The COMPRESSOR OVERVIEW: where the strips stand, each strip on its own
// channel (curve, meter, threshold dial), a rename redrawing its strip, and
// the compressor right.
#include "console/kit/channel/ChEditCompOverview.h"

#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/kit/channel/ChEditCompPopup.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/kit/channel/GateTestKit.h"

namespace {

using chedittest::ChEditTest;

// Opens the compressor overview and checks its 32 strips against the scene, the LCD and the
// sub-display. Open goes through the compressor popup, whose first F-key replaces it with the
// overview. Strip and In then find a channel's strip and a control inside it by channel index. The
// tests work mostly on strips of channels that are not selected, to show that a strip edits and
// draws its own channel.
class CompOverview : public ChEditTest {
protected:
    // Opens the compressor popup of `ch`, then its OVERVIEW.
    void Open(int ch)
    {
        Select(kTargetChCh, ch);
        Key(kKeyChEditComp);
        ASSERT_NE(dynamic_cast<CLCDWinPopupCOMP*>(Popup()), nullptr);
        FKey(0);
        ASSERT_NE(Overview(), nullptr);
    }
    static CLCDPaneCompOvChStrip* Strip(int ch) { return StripOf<CLCDPaneCompOvChStrip>(ch); }
    template <class T>
    static T* In(int ch)
    {
        // Find accepts a null pane, so a missing strip gives null here just as a missing control
        // does.
        return Find<T>(Strip(ch));
    }
};

TEST_F(CompOverview, StripsStandInTwoRowsWithTheirOwnMeters)
{
    Open(0);
    EXPECT_STREQ(Overview()->GetTitle(), "COMPRESSOR OVERVIEW");
    EXPECT_EQ(Count<CLCDPaneCompOvChStrip>(Overview()), 32);
    struct Case {
        int ch, x, y;
    };
    // Channels 0 and 8 stand in the lower row, 16 and 31 in the upper. The columns fit a pitch of
    // 40 from x = 30 with 6 more in the right half: 30 + 8 * 40 + 6 = 356 and 30 + 15 * 40 + 6 =
    // 636.
    for (const Case c : {Case{16, 30, 8}, Case{8, 356, 166}, Case{31, 636, 8}, Case{0, 30, 166}}) {
        ASSERT_NE(Strip(c.ch), nullptr);
        EXPECT_EQ(Strip(c.ch)->GetRect().left, c.x) << c.ch;
        EXPECT_EQ(Strip(c.ch)->GetRect().top, c.y) << c.ch;
        EXPECT_EQ(Strip(c.ch)->GetSize(), CHMIPoint(37, 153));
    }
    // The gain reduction meters are numbered by channel from 112, so the last strip, channel 31,
    // uses meter 143.
    for (int ch = 0; ch < 32; ++ch) EXPECT_EQ(In<CLCDPaneLvMeterGrVSSF>(ch)->GetMeterIndex(), 112 + ch) << ch;
    EXPECT_EQ(gatetest::DrawnText(*Strip(3)).find("COMP") != std::string::npos, true);
}

TEST_F(CompOverview, AStripsControlsEditItsOwnChannel)
{
    Set(kTargetChCh, 11, kCompPrmThreshold, -200);
    Open(0);
    const int ch1 = Get(kTargetChCh, 0, kCompPrmThreshold);
    // Emptying the sub-display first makes sure that the pixels read below come from this step of
    // the dial.
    gatetest::ClearSubDisp();
    In<CLCDCrsDialSSP>(11)->Step(1, 0);
    Ticks(1);
    // One step is 1.0 dB: -200 becomes -190.
    EXPECT_EQ(Get(kTargetChCh, 11, kCompPrmThreshold), -190);
    EXPECT_EQ(Get(kTargetChCh, 0, kCompPrmThreshold), ch1);
    EXPECT_EQ(gUISelectedCh->GetIndex(), 0) << "CH 1 stays selected";
    // The sub-display's title: CH 12's label, "COMP", "THRE" (the value
    // to the right of it is the dial's).
    const std::vector<uint8_t> shown = gatetest::PrmLayerPixels();
    // A separate server is pointed at CH 12, because CH 1 is still the selected channel. The
    // expected title is drawn into the same layer as the real one, so the real pixels have to be
    // copied before Show.
    CTargetChServer ch12;
    ch12.Select(kTargetChCh, 11);
    CLCDSubDispDrawSelCh2S expected(&ch12);
    expected.mName = "COMP";
    expected.mSuffix = "THRE";
    expected.Show(0);
    const std::vector<uint8_t> wanted = gatetest::PrmLayerPixels();
    // Only the left 80 columns hold the title and are compared.
    for (int y = 0; y < kSubDispHeight; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(shown[y * kSubDispWidth + x], wanted[y * kSubDispWidth + x]) << x << "," << y;

    In<CDynOvPaneSw>(11)->Push();
    Ticks(1);
    EXPECT_EQ(Get(kTargetChCh, 11, kCompPrmSw), 1);
    // Colour 22 marks a compressor that is on and 6 one that is off, so CH 12's strip has changed
    // and CH 1's has not.
    EXPECT_EQ(In<CCompOvPaneCompGraph>(11)->GetCurveColor(), 22);
    EXPECT_EQ(In<CCompOvPaneCompGraph>(11)->GetPrms()->GetValue(CChEditGraphPrmsComp::kThreshold), -190);
    EXPECT_EQ(In<CCompOvPaneCompGraph>(0)->GetCurveColor(), 6);
}

TEST_F(CompOverview, RenamingAChannelRedrawsItsStrip)
{
    Open(0);
    // Lets the opening finish drawing, so that a later difference comes from the rename.
    Ticks(4);
    const CHMIRect r = Strip(3)->GetGlobalRect();
    // The number and name bands of the strip on the LCD.
    auto pixels = [&] {
        std::vector<uint32_t> p;
        CHMIGraphDevice32& lcd = *GetLCDGraphDevice();
        // Only the top 29 rows are read, which keeps the meter and curve below them out of the
        // comparison.
        for (int y = r.top; y < r.top + 29; ++y)
            for (int x = r.left; x < r.right; ++x) p.push_back(*lcd.PixelWord(x, y));
        return p;
    };
    const std::vector<uint32_t> before = pixels();
    SetTargetChName("XXXX", kTargetChCh, 3);
    Ticks(4);
    EXPECT_NE(pixels(), before) << "the name band shows the new name";
    EXPECT_NE(gatetest::DrawnText(*Strip(3)).find("XXXX"), std::string::npos);
    // A new baseline is taken after the rename, so the next difference can come only from the
    // colour.
    const std::vector<uint32_t> renamed = pixels();
    Set(kTargetChCh, 3, kChPrmColour, 3);
    Ticks(4);
    EXPECT_NE(pixels(), renamed) << "the number band takes the new colour";
}

TEST_F(CompOverview, WithoutTheCompressorRightStripsChangeNothing)
{
    Open(0);
    // The right is taken away with the overview already open, so the strips' controls themselves
    // have to refuse the change.
    SetUser(projtest::UserId(kUserPrmInputSections, 5), 0);
    const int threshold = Get(kTargetChCh, 11, kCompPrmThreshold);
    gatetest::ClearSubDisp();
    In<CLCDCrsDialSSP>(11)->Step(1, 0);
    In<CDynOvPaneSw>(11)->Push();
    Ticks(1);
    EXPECT_EQ(Get(kTargetChCh, 11, kCompPrmThreshold), threshold);
    EXPECT_EQ(Get(kTargetChCh, 11, kCompPrmSw), 0);
    EXPECT_TRUE(gatetest::ShowsOperationDenied());
}

}  // namespace
