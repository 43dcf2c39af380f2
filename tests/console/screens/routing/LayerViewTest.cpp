// LAYER VIEW: the strip servers follow the panel's layer (layer 1 keeps
// every strip built, layer 2's DCA strips move their fader to the DCA
// level), the cursor and
// the selected channel follow each other both ways without a loop, and the
// screen leaves no pointer into its servers behind.
#include "console/hmi/input/HMICursor.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/routing/meter/LayerView.h"
#include "console/screens/routing/meter/MeterScreen.h"
#include "console/screens/routing/RoutingTestFixture.h"

namespace {

// Drives the layer view with key presses, layer changes and channel selections, then reads the
// result back from the strip servers, the focused cursor and the scene store. Each test starts on
// layer 0, where strip i holds channel i. The helpers run a few ticks after a change, because
// strips, focus and selection catch up with one another only as the program runs. Screen() looks
// the window up on each call and is null while another screen is shown, so Open comes first.
constexpr int kKeySel = 512;  // + strip: the strip's SEL key

class LayerView : public routingtest::RoutingTest {
protected:
    void AfterStart() override
    {
        RoutingTest::AfterStart();
        gUIPanelLayer->SelectLayer(0, 0);
        // The cursor test reads Screen() right after a SEL key; if that key changed the screen,
        // Screen() would be null there.
        SetUser(projtest::UserId(kUserPrmChDisplayWithSelect), 0);  // SEL keys leave the screen shown
    }
    static CLCDScreenMeterLV* Screen() { return dynamic_cast<CLCDScreenMeterLV*>(Window(kWinIdScreen)); }
    void Open()
    {
        Key(kMeterScreenKey);
        Key(kMeterTabLayerView);  // F-key 1
        Ticks(3);
        ASSERT_NE(Screen(), nullptr);
    }
    void SetLayer(int layer)
    {
        ASSERT_TRUE(gUIPanelLayer->SelectLayer(layer, 0));
        Ticks(3);
    }
    void SelectCh(int kind, int index)
    {
        gUISelectedCh->Select(kind, index);
        Ticks(3);
    }
    static CTargetCh Selected() { return CTargetCh(gUISelectedCh->GetKind(), gUISelectedCh->GetIndex()); }
    static CTargetCh StripCh(int i)
    {
        const CTargetChServer& s = Screen()->GetStripServerAt(i);
        return CTargetCh(s.GetKind(), s.GetIndex());
    }
    // The strips' pane ids run on from the base, so strip 3 is base + 3.
    static CMeterLVPaneChStrip* Strip(int i)
    {
        return dynamic_cast<CMeterLVPaneChStrip*>(Screen()->FindPane(kMeterLVStripPaneIdBase + i));
    }
    static CHMICursor* Focused() { return Screen()->GetOwnGroup()->GetCurrent(); }
};

TEST_F(LayerView, StripsFollowThePanelsLayer)
{
    Open();
    for (int i = 0; i < kMeterLVStrips; ++i) {
        EXPECT_EQ(StripCh(i), CTargetCh(kTargetChCh, i)) << i;
        ASSERT_NE(Strip(i), nullptr) << i;
        EXPECT_TRUE(Strip(i)->IsActive()) << i;
        const CHMIRect r = GetStripRect(Screen(), i);
        EXPECT_EQ(r.Width(), 37) << "layout E's strips";
        // Strips 37 wide at a pitch of 40 leave gaps of 3; strip 2 starts 80 right of strip 0.
        EXPECT_EQ(r.left - GetStripRect(Screen(), 0).left, 40 * i) << "pitch 40";
    }
    EXPECT_EQ(GetStripRect(Screen(), kMeterLVStrips).Width(), 0) << "no strip 16";

    CMeterLVPaneChStrip* strip0 = Strip(0);
    SetLayer(1);
    EXPECT_EQ(Strip(0), strip0) << "the strips stay";
    for (int i = 0; i < kMeterLVStrips; ++i) EXPECT_EQ(StripCh(i), CTargetCh(kTargetChCh, 16 + i)) << i;
    CHMIControl* fader = strip0->GetControl();
    fader->SetValue(80);
    Ticks(2);
    // The default position, step 97, is stored as 0, so a value other than 0 proves that the fader
    // wrote.
    EXPECT_NE(gCurSceneRW->Get(0x04100008), 0) << "CH 17's level";
    EXPECT_TRUE(fader->ResetToDefault());
    EXPECT_EQ(fader->GetStepValue(), 97);
    EXPECT_EQ(gCurSceneRW->Get(0x04100008), 0) << "0.0 dB";

    SetLayer(2);
    EXPECT_EQ(StripCh(0), CTargetCh(kTargetChAux, 0));
    EXPECT_EQ(StripCh(8), CTargetCh(kTargetChMtx, 0));
    EXPECT_EQ(StripCh(12), CTargetCh(kTargetChDca, 0));
    EXPECT_EQ(StripCh(15), CTargetCh(kTargetChDca, 3));
    CHMIControl* dcaFader = Strip(12)->GetControl();
    // DCA 1 and CH 1 both have index 0. A fader still bound to the channel level would change this
    // value, so it is kept for comparison.
    const int ch1Level = gCurSceneRW->Get(0x04000008);
    dcaFader->SetValue(60);
    Ticks(2);
    EXPECT_NE(gCurSceneRW->Get(0x0B000005), 0) << "DCA 1's level, not a channel's";
    EXPECT_EQ(gCurSceneRW->Get(0x04000008), ch1Level);
    EXPECT_TRUE(dcaFader->ResetToDefault());
    EXPECT_EQ(gCurSceneRW->Get(0x0B000005), 0);
}

TEST_F(LayerView, TheCursorAndTheSelectedChannelFollowEachOther)
{
    SelectCh(kTargetChCh, 8);
    Open();
    EXPECT_EQ(Focused(), Strip(8)->CHMIPane::GetCursor()) << "opening focuses the selected channel's strip";

    Screen()->GetOwnGroup()->SetCurrent(Strip(3)->CHMIPane::GetCursor());
    Ticks(3);
    EXPECT_EQ(Selected(), CTargetCh(kTargetChCh, 3)) << "the cursor selects";

    Key(kKeySel + 9);  // CH 10's SEL key
    EXPECT_EQ(Selected(), CTargetCh(kTargetChCh, 9));
    EXPECT_EQ(Focused(), Strip(9)->CHMIPane::GetCursor());

    SelectCh(kTargetChAux, 0);
    // A selected channel without a strip on this layer leaves the cursor where it was.
    EXPECT_EQ(Focused(), Strip(9)->CHMIPane::GetCursor()) << "AUX 1 is not on layer 0";

    SetLayer(2);
    Screen()->GetOwnGroup()->SetCurrent(Strip(13)->CHMIPane::GetCursor());
    Ticks(3);
    // The layer change must not let the old cursor position select a channel either: AUX 1 is
    // still selected from before it.
    EXPECT_EQ(Selected(), CTargetCh(kTargetChAux, 0)) << "a DCA strip selects nothing";
    Screen()->GetOwnGroup()->SetCurrent(Strip(2)->CHMIPane::GetCursor());
    Ticks(3);
    EXPECT_EQ(Selected(), CTargetCh(kTargetChAux, 2));
    EXPECT_EQ(FindStripCursor(Screen()), nullptr) << "the cursor is in the selected channel's strip";
}

TEST_F(LayerView, TheStripContextOutlivesNoScreen)
{
    Open();
    CHMIWindow* screen = Screen();
    EXPECT_EQ(GetStripServer(Strip(3), 3), &Screen()->GetStripServerAt(3));
    EXPECT_EQ(GetStripServer(Strip(3), 16), nullptr);
    // Pane 3 is given with number 7, and the server of strip 7 is expected: the number decides,
    // not the pane.
    SetMeterLVStrip(Strip(3), 7);
    EXPECT_EQ(MeterLVStripServer(), &Screen()->GetStripServerAt(7));
    Key(kMeterTabMeter);
    Ticks(3);
    // The old pointer is only compared, never followed, since its screen has been replaced.
    EXPECT_NE(Window(kWinIdScreen), screen);
    EXPECT_EQ(MeterLVStripServer(), &MeterLVIdleServer());
    EXPECT_TRUE(MeterLVIdleServer().IsNone());
}

}  // namespace
