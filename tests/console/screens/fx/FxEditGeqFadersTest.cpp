// GEQ bands on the panel strips: the band row of a GEQ editor (a test row
// on GEQ 1 stands for the effect page's and the GEQ EDIT popup's), its
// range keys and layer keys, the strips' faders and MUTE keys, the band
// fader cursors and the pane whose F-keys take the window's places.
#include <map>
#include <optional>

#include "console/graph/LCDGraph.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelLayer.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/FxEditGeqFaders.h"
#include "console/screens/fx/GeqRowTestKit.h"
#include "console/screens/fx/rack/GeqFaderPopup.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "support/GraphTestSupport.h"

using namespace vfxtest;
using namespace geqrowtest;

namespace {

// Entry r - 1 is the label of range r. Open gives these strings to the keys and the first test
// compares the bar with the same strings.
constexpr const char* kGeqRowTestKeys[3] = {"20-630\rON FADER", "125-4k\rON FADER", "630-20k\rON FADER"};

// Opens a test popup with a GEQ row over a replica of the panel. Tests press keys and move strips
// through the panel side, then look at the parameters, the lamps, the current handlers and the LCD
// pixels.
class GeqOnFaderTest : public VFxTest {
protected:
    void SetUp() override
    {
        // The hooks and the range sit in optionals so that they are made only after the base
        // fixture is up, and can be taken down again before it goes.
        VFxTest::SetUp();
        replica.emplace(gUIPanelReplica, &panel);
        view.emplace(gPanelReplicaView, &panel);
        // The range outlives a popup, so each test has to start from range 0, where the strips
        // belong to the channels.
        range.emplace(0);
        GeqRowLock().refuse = false;
        SelectCurrentPanelHandlers(true);
        Ticks(2);
    }
    void TearDown() override
    {
        // The windows close while the hooks still point to the panel. The hooks then go in the
        // reverse order of SetUp, before the base fixture.
        CloseAll();
        range.reset();
        view.reset();
        replica.reset();
        // The lock object lives outside the fixture, so a test that stops halfway with refuse set
        // would pass the refusal on to the next one.
        GeqRowLock().refuse = false;
        VFxTest::TearDown();
    }
    // The popup: the row at (8, 40), window keys "WIN" on F6 and "CLOSE" on
    // F8, the range keys on F5-F7 in an F-key holder (so F5-F7 are the range
    // keys), and after the holder and another pane a window key "AFTER" on F4.
    GeqRowTestHolder* Open()
    {
        // Key positions count from 0, so 5 is F6 and 7 is F8. Position 5 is given twice, to "WIN"
        // and to the key of range 2 (3 + 2), which lets a test see which of the two the bar shows.
        script = CHMIScriptBuilder()
                     .Add<GeqRowTestPopup>(HMIPt(-1, -1), HMISz(-1, 381), "GEQ ROW", nullptr)
                     .Children([](CHMIScriptBuilder& b) {
                         b.Add<CLCDFKeyCmdr>(5, "WIN", nullptr, 0);
                         b.Add<CLCDFKeyCmdr>(7, "CLOSE", nullptr, 0);
                         b.Add<GeqRowTestHolder>(HMIPt(8, 40));
                         b.Add<CFxEditPaneFKeyHolder>(HMIPt(0, 0)).Children([](CHMIScriptBuilder& keys) {
                             for (int r = 1; r <= 3; ++r)
                                 keys.Add<CFxEditFKeyGeqOnFader>(3 + r, kGeqRowTestKeys[r - 1], r);
                         });
                         b.Add<CHMIPane>(HMIPt(0, 0));  // the holder is built
                         b.Add<CLCDFKeyCmdr>(3, "AFTER", nullptr, 0);
                     })
                     .Build();
        // The script is a member, so it stays alive for as long as the popup built from it is
        // open.
        OpenWindowScript(&script);
        Ticks(6);
        return Nth<GeqRowTestHolder>(0);
    }
    // A key code is the key group shifted left by 7 bits with the key's number from 0 in the low
    // bits, so FKey(4) presses F5, the key of range 1.
    void FKey(int n) { Key(kUIKeyGroupFKey << 7 | n); }
    void LayerKey(int n) { Key(kUIKeyGroupLayer << 7 | n); }
    void MuteKey(int strip) { Key(kUIKeyGroupMute << 7 | strip); }
    static PrmId Band(int band) { return GeqOneBand(band); }
    // An empty position gives "" rather than null, so the string comparisons fail cleanly instead
    // of reading a null pointer.
    static const char* Shown(int position)
    {
        CHMIFKeyCmdr* c = HMIFKeyManager().GetShown(position);
        return c ? c->GetLabel() : "";
    }
    // Takes x and y relative to the pane, adds the pane's origin and turns the LCD word found
    // there into its palette index.
    static int Pixel(CHMIPane* pane, int x, int y)
    {
        const CHMIPoint o = pane->GetOrigin();
        return graphtest::PaletteIndexOf(*GetLCDGraphDevice()->PixelWord(o.x + x, o.y + y));
    }

    // Declared before the two hooks that point to it, so it is destroyed after them.
    GeqRowTestReplica panel;
    std::optional<HookInstaller<CUIPanelReplica*>> replica;
    std::optional<HookInstaller<CPanelReplicaView*>> view;
    std::optional<ScopedGeqOnFaderRange> range;
    CHMIScript script;
};

TEST_F(GeqOnFaderTest, RangeTwoLaysBandsEightToTwentyThreeOnTheSixteenStrips)
{
    // The band numbers below hold only for 16 strips: range 2 begins at band 8, so strip s has
    // band 8 + s and strip 15 has band 23.
    ASSERT_EQ(ModelConfig().GetChannelStripCount(), 16);
    GeqRowTestHolder* row = Open();
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(Shown(4), kGeqRowTestKeys[0]) << "the holder's keys take the window's places";
    EXPECT_STREQ(Shown(5), kGeqRowTestKeys[1]);
    EXPECT_STREQ(Shown(7), "CLOSE");
    ASSERT_NE(HMIFKeyManager().GetShown(3), nullptr);
    EXPECT_STREQ(Shown(3), "AFTER");
    EXPECT_EQ(HMIFKeyManager().GetShown(3)->GetHandler(), static_cast<CHMIFKeyHandler*>(Popup()))
        << "keys after the holder are the window's again";
    EXPECT_EQ(gCurPanelFaderHandler, static_cast<CUIPanelFaderHandler*>(gUIPanelLayer)) << "range 0: channels";

    FKey(5);
    ASSERT_EQ(GeqOnFaderRange, 2);
    // A range other than 0 makes the row itself the panel's fader handler in place of the layer.
    EXPECT_EQ(gCurPanelFaderHandler, static_cast<CUIPanelFaderHandler*>(row));
    EXPECT_EQ(Led(kGeqRowTestLayerLed2), CModelConfig::kLedBlink);
    struct Case {
        int strip, band;
        const char* label;
    } const cases[] = {{0, 8, "125"}, {15, 23, "4k"}};
    for (const Case& c : cases) {
        auto* fader = dynamic_cast<CUIPanelGeqFaderPrm*>(GetPanelFaderEntry(c.strip));
        ASSERT_NE(fader, nullptr) << c.strip;
        EXPECT_EQ(fader->GetBand(), c.band);
        EXPECT_STREQ(GeqBandFreqLabels[c.band], c.label);
        // The top fader position, 255, must arrive as 150. The band below is read too, to catch a
        // strip that writes one band off.
        PostPanelFaderMove(c.strip, 255);
        Ticks(8);
        EXPECT_EQ(Get(Band(c.band)), 150) << "strip " << c.strip;
        EXPECT_EQ(Get(Band(c.band - 1)), 0);
    }
    // Tests both edges of the range: 7 and 24 lie just outside, 8 and 23 are its first and last
    // bands.
    for (int band : {7, 8, 23, 24})
        EXPECT_EQ(row->GetBandFaderPane(band)->IsBandOnFader(), band >= 8 && band <= 23) << band;
    // Highlighted: the top band of bands 8-23 in colour 93, strip numbers below.
    EXPECT_EQ(Pixel(row, 20 * 8 + 5, 4), 93);
    // Each band is 20 pixels wide, so band 23 is sampled at x = 20 * 23 + 5 = 465 and band 7 at
    // 145. Bands off the faders show colour 64.
    EXPECT_EQ(Pixel(row, 20 * 23 + 5, 4), 93);
    EXPECT_EQ(Pixel(row, 20 * 7 + 5, 4), 64);
    EXPECT_EQ(Pixel(row, 20 * 24 + 5, 4), 64);
    EXPECT_TRUE(MatchesLcd("geq_row_range2"));

    LayerKey(2);
    EXPECT_EQ(GeqOnFaderRange, 3) << "the third layer key";
    // Range 3 ends at the last band, 30, so its 16 strips begin at band 15 and it shares bands 15
    // to 23 with range 2.
    EXPECT_EQ(dynamic_cast<CUIPanelGeqFaderPrm*>(GetPanelFaderEntry(0))->GetBand(), 15);
    LayerKey(3);
    EXPECT_EQ(GeqOnFaderRange, 3) << "the fourth layer key does nothing";
    // F7 is the key of range 3, which is current, so this press switches the range off.
    FKey(6);
    EXPECT_EQ(GeqOnFaderRange, 0) << "the current range key again";
    EXPECT_EQ(gCurPanelFaderHandler, static_cast<CUIPanelFaderHandler*>(gUIPanelLayer));
    // The cast gives null because the strip's entry is no longer a band fader.
    EXPECT_EQ(dynamic_cast<CUIPanelGeqFaderPrm*>(GetPanelFaderEntry(0)), nullptr) << "strips back on their channels";
    EXPECT_EQ(Led(kGeqRowTestLayerLed2), CModelConfig::kLedOff) << "the layer lamps are the layer's again";
    EXPECT_FALSE(row->GetBandFaderPane(8)->IsBandOnFader());
}

TEST_F(GeqOnFaderTest, MuteFlattensTheStripsBandUnlessTheLockRefuses)
{
    GeqRowTestHolder* row = Open();
    ASSERT_NE(row, nullptr);
    FKey(4);
    ASSERT_EQ(GeqOnFaderRange, 1);
    // In range 1 strip n has band n, so strip 3 shows this value. Values count tenths of a dB: 30
    // is +3 dB.
    Write(Band(3), 30);
    Ticks(3);
    EXPECT_EQ(panel.mute[3], CModelConfig::kLedBlink) << "+3 dB: lit";
    EXPECT_EQ(panel.mute[2], CModelConfig::kLedOff);

    MuteKey(3);
    EXPECT_EQ(Get(Band(3)), 0);
    EXPECT_EQ(panel.mute[3], CModelConfig::kLedOff);
    // Cleared first, so that a refusal seen afterwards can only come from the next key press.
    subdisptest::ClearSubDisp();
    // A second press must not bring the old +3 dB back: MUTE here flattens the band and does not
    // toggle it.
    MuteKey(3);
    EXPECT_EQ(Get(Band(3)), 0) << "at 0 nothing changes";
    EXPECT_EQ(panel.mute[3], CModelConfig::kLedOff);
    EXPECT_FALSE(subdisptest::ShowsOperationDenied());

    Write(Band(3), 30);
    Ticks(3);
    GeqRowLock().refuse = true;
    subdisptest::ClearSubDisp();
    MuteKey(3);
    // A refused press leaves both the value and the lamp as they were.
    EXPECT_EQ(Get(Band(3)), 30);
    EXPECT_EQ(panel.mute[3], CModelConfig::kLedBlink);
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
    // The Control-click on the strip's fader is refused alike, then flattens.
    PostPanelFaderHome(3);
    EXPECT_EQ(Get(Band(3)), 30);
    GeqRowLock().refuse = false;
    PostPanelFaderHome(3);
    Ticks(3);
    EXPECT_EQ(Get(Band(3)), 0);
    EXPECT_EQ(panel.mute[3], CModelConfig::kLedOff);
}

TEST_F(GeqOnFaderTest, TouchedStripFocusesItsBandAndTheSubDisplayFollowsWithinATick)
{
    GeqRowTestHolder* row = Open();
    ASSERT_NE(row, nullptr);
    FKey(4);
    Write(Band(3), 75);
    // Another band takes the focus first, and its own sub-display update passes during the ticks,
    // so what is seen later comes from the touch alone.
    Focus(row->GetBandFaderPane(0));
    Ticks(12);
    subdisptest::ClearSubDisp();

    GetPanelFaderEntry(3)->SetTouch(3, true);
    CHMICursor* current = Popup()->GetOwnGroup()->GetCurrent();
    ASSERT_NE(current, nullptr);
    // A band fader's cursor has the band number as its id.
    EXPECT_EQ(current->GetId(), 3);
    Ticks(CLCDCrsFaderEditGeq::kFocusTickMs / CHMIPeriodicalService::kTickMs);
    GetPanelFaderEntry(3)->SetTouch(3, false);
    // The pixels are saved before the expected text is drawn, because that drawing goes to the
    // same layer and would replace them.
    const std::vector<uint8_t> shown = subdisptest::PrmLayerPixels();
    CLCDSubDispPrmDraw("40Hz GAIN", nullptr, &gUIFormatters->db01).Show(75);
    EXPECT_EQ(shown, subdisptest::PrmLayerPixels()) << "band 3's gain on the sub-display";
    EXPECT_FALSE(row->GetBandFaderPane(3)->IsFocusMarked());
}

TEST_F(GeqOnFaderTest, BandsOnTheFadersHaveTheirOwnKnob)
{
    GeqRowTestHolder* row = Open();
    ASSERT_NE(row, nullptr);
    FKey(6);
    ASSERT_EQ(GeqOnFaderRange, 3);
    Ticks(4);
    const CHMIBitmap* onFader = GetLCDWidgetImage(kImgFaderKnobOnFader);
    ASSERT_NE(onFader, nullptr);
    // Range 3 begins at band 15, so 14 is the last band with the plain knob, while 15 and 30 are
    // the ends of the range.
    for (int band : {14, 15, 30}) {
        CFxEditPaneGeqFader* fader = row->GetBandFaderPane(band);
        const CHMIPoint knob = fader->GetKnobPos();
        // The knob position is relative to the fader's pane, as Pixel expects. The point (7, 5)
        // inside the knob has colour 93 only for a band on the faders.
        EXPECT_EQ(Pixel(fader, knob.x + 7, knob.y + 5) == 93, band >= 15) << band;
    }
}

TEST_F(GeqOnFaderTest, DisabledRangeKeyDoesNothingAndTheRowLeavesWithItsPopup)
{
    GeqRowTestHolder* row = Open();
    ASSERT_NE(row, nullptr);
    auto* key = dynamic_cast<CFxEditFKeyGeqOnFader*>(HMIFKeyManager().GetShown(4));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetRange(), 1);
    key->SetEnabled(false);
    // Execute is called directly, so its result shows whether the key itself refused.
    EXPECT_FALSE(key->Execute());
    EXPECT_EQ(GeqOnFaderRange, 0);
    key->SetEnabled(true);
    EXPECT_TRUE(key->Execute());
    Ticks(3);
    EXPECT_EQ(gCurPanelFaderHandler, static_cast<CUIPanelFaderHandler*>(row));

    CloseAll();
    EXPECT_EQ(GeqOnFaderRange, 1) << "the range outlives the popup";
    // Only the handlers return to the layer when the row goes. The chosen range stays at 1 for the
    // next row that opens.
    EXPECT_EQ(gCurPanelFaderHandler, static_cast<CUIPanelFaderHandler*>(gUIPanelLayer));
    EXPECT_EQ(gCurPanelChMuteHandler, static_cast<CUIPanelChMuteHandler*>(gUIPanelLayer));
}

}  // namespace
