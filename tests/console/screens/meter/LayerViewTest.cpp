// LAYER VIEW: the strip servers follow the panel's layer (layer 1 keeps
// every strip built, layer 2's DCA strips move fader, mute and solo to the
// DCA's, a user layer's empty element empties its strip), the cursor and
// the selected channel follow each other both ways without a loop, the
// strips' blocks, meters and names follow their channel, the layouts follow
// the model and the fader split, and the screen leaves no pointer into its
// servers behind.
#include <optional>
#include <utility>
#include <vector>

#include "support/ScopedGlobal.h"
#include "console/hmi/input/HMICursor.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/meter/LayerView.h"
#include "console/screens/meter/LayerViewBlocks.h"
#include "console/screens/meter/LayerViewControls.h"
#include "console/screens/meter/LayerViewLayouts.h"
#include "console/screens/meter/LayerViewPanes.h"
#include "console/screens/meter/MeterScreen.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/screens/RoutingTestFixture.h"
#include "console/screens/meter/MeteringPointFields.h"

namespace {

// Strips count from 0, so 512 + 9 = 521 is the SEL key of strip 9, which stands for CH 10 on layer
// 0.
constexpr int kKeySel = 512;  // + strip: the strip's SEL key
// The two ports must differ, because a unit's kind is stored per port and not per channel.
constexpr int kLayerViewPortA = 80, kLayerViewPortB = 84;

// A model whose meter layout index is none of 0-4.
class CModelConfigUnknown : public CModelConfigQuorin {
public:
    int GetMeterLayerKind() const override { return 7; }
};
// UseModel hands on just the address, so the object has static lifetime and outlives the fixture
// that points to it.
const CModelConfigUnknown kUnknownModel;

// No test finds the screen open. Each calls Open itself, which leaves room to choose the model,
// patch ports or select a channel before the strips are built.
class LayerView : public routingtest::RoutingTest {
protected:
    void AfterStart() override
    {
        RoutingTest::AfterStart();
        // Layer 0 makes strip i stand for channel index i, which the tests that never change the
        // layer rely on.
        gUIPanelLayer->SelectLayer(0, 0);
        SetUser(projtest::UserId(kUserPrmChDisplayWithSelect), 0);  // SEL keys leave the screen shown
    }
    // The cast gives null while another screen occupies the window. The tests look the screen up
    // again instead of keeping it, since a tab key or the METER key replaces the window.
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
    // Reads the strip's server and not its pane, so it also answers for a strip that has been
    // emptied (IsNone).
    static CTargetCh StripCh(int i)
    {
        const CTargetChServer& s = Screen()->GetStripServerAt(i);
        return CTargetCh(s.GetKind(), s.GetIndex());
    }
    static CMeterLVPaneChStrip* Strip(int i)
    {
        return dynamic_cast<CMeterLVPaneChStrip*>(Screen()->FindPane(kMeterLVStripPaneIdBase + i));
    }
    static CHMICursor* Focused() { return Screen()->GetOwnGroup()->GetCurrent(); }
    // The strip's controls: its solo (0) and mute (1) buttons.
    static CLCDCrsVImgBtn2S* Button(int strip, int n) { return Find<CLCDCrsVImgBtn2S>(Strip(strip), n); }
    // The pane passed in must be a CHMICtrlHolder. The result -1 means that its control is of
    // another type than CUICtrlPrmMeterLVX.
    static int BoundPrm(CHMIPane* holder)
    {
        auto* control = dynamic_cast<CUICtrlPrmMeterLVX*>(dynamic_cast<CHMICtrlHolder*>(holder)->GetControl());
        return control ? control->GetBoundPrm() : -1;
    }
    // The base ids of the controls of a strip's preamp block, in order.
    static std::vector<int> PreampPrms(int strip)
    {
        std::vector<int> prms;
        auto* block = Find<CMeterLVPanePrmBlkIB>(Strip(strip));
        // A missing block gives the same empty list as a block without preamp controls. The kind-0
        // case therefore also looks for the phase switch, to show that the strip still has its
        // parameter block.
        if (!block) return prms;
        // Walks the children in sibling order, so a comparison with the list checks the order too.
        // The mask keeps the low byte of each id, which drops the port and leaves numbers such as
        // 3, 2, 1.
        for (CHMIPane* p = block->GetFirstChild(); p; p = p->GetNextSibling())
            if (auto* h = dynamic_cast<CHMICtrlHolder*>(p))
                if (auto* c = dynamic_cast<CUICtrlPrmMeterLVIB*>(h->GetControl())) prms.push_back(c->GetPrmId() & 0xFF);
        return prms;
    }
    // The source is written at the channel, the kind at the port: PatchUnit(0, 80, 1) makes port
    // 80 the source of channel 0 and gives port 80 kind 1.
    void PatchUnit(int ch, int port, int kind)
    {
        Write(ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource), port);
        gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockInBrd, port, 0, kInBrdPrmKind), kind);
        Ticks(3);
    }
    // Call it before Open. emplace destroys the earlier ScopedGlobal first, which puts the
    // original configuration back before the new one is saved, so several calls in one test still
    // end at the original.
    void UseModel(const CModelConfig& model) { config.emplace(gModelConfig, &model); }

    std::optional<test::ScopedGlobal<const CModelConfig*>> config;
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
        // Strips are placed in banks of eight, so the distance is taken from the first strip of
        // the own bank: strip 11 is measured from strip 8 and lies 40 * 3 = 120 to its right.
        EXPECT_EQ(r.left - GetStripRect(Screen(), 8 * (i / 8)).left, 40 * (i % 8)) << "pitch 40";
    }
    EXPECT_EQ(GetStripRect(Screen(), kMeterLVStrips).Width(), 0) << "no strip 16";

    // Kept across the layer change to show that the pane is bound to another channel and not built
    // again.
    CMeterLVPaneChStrip* strip0 = Strip(0);
    SetLayer(1);
    EXPECT_EQ(Strip(0), strip0) << "the strips stay";
    for (int i = 0; i < kMeterLVStrips; ++i) EXPECT_EQ(StripCh(i), CTargetCh(kTargetChCh, 16 + i)) << i;
    CHMIControl* fader = strip0->GetControl();
    // Step 97 is 0.0 dB and is stored as 0, so any test of a written level needs another step; 80
    // gives a value other than 0.
    fader->SetValue(80);
    Ticks(2);
    // The second byte of the id is the channel index: 0x10 is 16, CH 17. CH 1's level, read
    // further down, has 0x00 there.
    EXPECT_NE(gCurSceneRW->Get(0x04100008), 0) << "CH 17's level";
    EXPECT_TRUE(fader->ResetToDefault());
    EXPECT_EQ(fader->GetStepValue(), 97);
    EXPECT_EQ(gCurSceneRW->Get(0x04100008), 0) << "0.0 dB";

    SetLayer(2);
    EXPECT_EQ(StripCh(0), CTargetCh(kTargetChAux, 0));
    EXPECT_EQ(StripCh(8), CTargetCh(kTargetChMtx, 0));
    EXPECT_EQ(StripCh(12), CTargetCh(kTargetChDca, 0));
    EXPECT_EQ(StripCh(15), CTargetCh(kTargetChDca, 3));
    // A DCA numbers its parameters differently from a channel: fader 5, solo 4 and mute 3, against
    // mute 6 on the MTX strip. A control left on the channel's numbering would show up here.
    EXPECT_EQ(BoundPrm(Strip(12)), 5);
    EXPECT_EQ(BoundPrm(Button(12, 0)), 4) << "the DCA's solo";
    EXPECT_EQ(BoundPrm(Button(12, 1)), 3) << "the DCA's mute";
    EXPECT_EQ(BoundPrm(Button(11, 1)), 6) << "MTX 4's own mute";
    CHMIControl* dcaFader = Strip(12)->GetControl();
    // Read before the fader moves, so that a strip still bound to layer 0's channels would be
    // noticed as a change of this value.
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
    // A strip is both a pane and a cursor, so the base is named to get the cursor that its pane
    // part holds.
    EXPECT_EQ(Focused(), Strip(8)->CHMIPane::GetCursor()) << "opening focuses the selected channel's strip";

    Screen()->GetOwnGroup()->SetCurrent(Strip(3)->CHMIPane::GetCursor());
    Ticks(3);
    EXPECT_EQ(Selected(), CTargetCh(kTargetChCh, 3)) << "the cursor selects";

    Key(kKeySel + 9);  // CH 10's SEL key
    EXPECT_EQ(Selected(), CTargetCh(kTargetChCh, 9));
    EXPECT_EQ(Focused(), Strip(9)->CHMIPane::GetCursor());

    SelectCh(kTargetChAux, 0);
    // A selected channel without a strip on the layer leaves the cursor where it was, here on CH
    // 10's strip.
    EXPECT_EQ(Focused(), Strip(9)->CHMIPane::GetCursor()) << "AUX 1 is not on layer 0";

    SetLayer(2);
    Screen()->GetOwnGroup()->SetCurrent(Strip(13)->CHMIPane::GetCursor());
    Ticks(3);
    // The selection is still the AUX 1 chosen before the layer change, although the cursor now
    // stands on DCA 2's strip.
    EXPECT_EQ(Selected(), CTargetCh(kTargetChAux, 0)) << "a DCA strip selects nothing";
    Screen()->GetOwnGroup()->SetCurrent(Strip(2)->CHMIPane::GetCursor());
    Ticks(3);
    EXPECT_EQ(Selected(), CTargetCh(kTargetChAux, 2));
    // Null means there is no cursor to move. This ends the exchange: a selection caused by the
    // cursor does not send the cursor anywhere again.
    EXPECT_EQ(FindStripCursor(Screen()), nullptr) << "the cursor is in the selected channel's strip";
}

TEST_F(LayerView, TheStripContextOutlivesNoScreen)
{
    Open();
    // Used after the screen has closed for comparing addresses, not for access.
    CHMIWindow* screen = Screen();
    EXPECT_EQ(GetStripServer(Strip(3), 3), &Screen()->GetStripServerAt(3));
    EXPECT_EQ(GetStripServer(Strip(3), 16), nullptr);
    // The number decides, not the pane: strip 3's pane with number 7 yields the server of strip 7.
    // This also leaves the shared context pointing into the screen when the tab key closes it.
    SetMeterLVStrip(Strip(3), 7);
    EXPECT_EQ(MeterLVStripServer(), &Screen()->GetStripServerAt(7));
    Key(kMeterTabMeter);
    Ticks(3);
    EXPECT_NE(Window(kWinIdScreen), screen);
    // The context must fall back to the idle server, because the server it pointed to belonged to
    // the closed screen.
    EXPECT_EQ(MeterLVStripServer(), &MeterLVIdleServer());
    EXPECT_TRUE(MeterLVIdleServer().IsNone());
}

TEST_F(LayerView, AUserLayersEmptyElementEmptiesItsStrip)
{
    // Slots 0 and 1 feed the first two strips of user layer 3. Slot values count channels from 0,
    // so 5 is CH 6.
    SetUser(UserPrmId(kUserPrmStripSlots, 0), 33);  // MAIN R's slot: no channel strip
    SetUser(UserPrmId(kUserPrmStripSlots, 1), 5);   // CH 6
    SelectCh(kTargetChCh, 0);
    Open();
    // Puts the cursor on the strip that is about to be emptied, so the layer change has to move it
    // away.
    Screen()->GetOwnGroup()->SetCurrent(Strip(0)->CHMIPane::GetCursor());
    Ticks(3);
    // Shows that the strip had children, without which the later count of 0 would prove nothing.
    ASSERT_GT(Strip(0)->GetChildCount(), 0);

    SetLayer(3);
    EXPECT_TRUE(StripCh(0).IsNone());
    EXPECT_FALSE(Strip(0)->IsActive());
    EXPECT_EQ(Strip(0)->GetChildCount(), 0) << "no children";
    EXPECT_FALSE(Strip(0)->CHMICursor::IsAvailable()) << "not focusable";
    const CHMIRect r = Strip(0)->GetGlobalRect();
    EXPECT_FALSE(Strip(0)->HitTest(CHMIPoint(r.left + 13, r.bottom - 40))) << "no mouse";
    // The same height on a strip that has a channel is hit, so the miss on strip 0 comes from its
    // being empty and not from a badly chosen point.
    EXPECT_TRUE(Strip(1)->HitTest(CHMIPoint(Strip(1)->GetGlobalRect().left + 18, r.bottom - 40)));
    EXPECT_EQ(StripCh(1), CTargetCh(kTargetChCh, 5));
    EXPECT_TRUE(Strip(1)->IsActive());
    EXPECT_NE(Focused(), Strip(0)->CHMIPane::GetCursor()) << "the focus moved out of the emptied strip";
    // A focus change forced by the layer must not count as a choice of the user, otherwise
    // emptying a strip would change the selected channel.
    EXPECT_EQ(Selected(), CTargetCh(kTargetChCh, 0)) << "and selected nothing";
}

TEST_F(LayerView, ASelectedChannelMovesTheCursorToTheSameRowOfItsStrip)
{
    Open();
    // Focuses a button inside the strip and not the strip itself, since the row within the strip
    // is what has to carry over from CH 4 to CH 10.
    CHMICursor* mute3 = Button(3, 1)->CHMIPane::GetCursor();
    ASSERT_NE(mute3, nullptr);
    Screen()->GetOwnGroup()->SetCurrent(mute3);
    Ticks(3);
    EXPECT_EQ(Selected(), CTargetCh(kTargetChCh, 3));
    Key(kKeySel + 9);
    EXPECT_EQ(Focused(), Button(9, 1)->CHMIPane::GetCursor()) << "strip 9's mute";
    EXPECT_EQ(Selected(), CTargetCh(kTargetChCh, 9)) << "no loop changed the selection";
}

TEST_F(LayerView, ThePreampFollowsThePortPatchedToTheChannel)
{
    PatchUnit(0, kLayerViewPortA, 1);
    PatchUnit(1, kLayerViewPortB, 0);
    Open();
    EXPECT_EQ(PreampPrms(0), (std::vector<int>{3, 2, 1})) << "+48V, PAD, gain of a kind-1 port";
    EXPECT_TRUE(PreampPrms(1).empty()) << "kind 0: empty";
    // The phase switch belongs to the channel's block and does not depend on the kind of the port.
    EXPECT_NE(Find<CLCDCrsVImgBtn2S>(Find<CMeterLVPanePrmBlk>(Strip(1))), nullptr) << "the phase switch stays";

    auto* gain = Find<CMeterLVCrsPreampGain>(Strip(0));
    ASSERT_NE(gain, nullptr);
    EXPECT_STREQ(gain->mName, "PREAMP SENS");
    gain->Show(20);
    const std::vector<uint8_t> at20 = PrmLayerPixels();
    gain->Show(40);
    const std::vector<uint8_t> at40 = PrmLayerPixels();
    // Both pictures must differ, or the comparison with at20 below would pass even if the pad had
    // no effect.
    ASSERT_NE(at20, at40);
    Write(ScenePrmId::Make(kPrmBlockInBrd, kLayerViewPortA, 0, 2), 1);  // PAD on
    gain->Show(40);
    // The value passed is still 40; with the pad on it is drawn as 40 - 20 = 20, the picture taken
    // first.
    EXPECT_EQ(PrmLayerPixels(), at20) << "20 lower while the pad is on";

    // Port B gets its kind before channel 0 is patched to it, so the strip finds kind 3 when it
    // moves to the new port.
    gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockInBrd, kLayerViewPortB, 0, kInBrdPrmKind), 3);
    Write(ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource), kLayerViewPortB);
    Ticks(3);
    EXPECT_EQ(PreampPrms(0), (std::vector<int>{13, 12, 11})) << "the new port's kind-3 controls";
}

TEST_F(LayerView, PanBalanceAndEqFollowTheStripsChannel)
{
    Open();
    auto pan = [](int strip) { return Find<CMeterLVPanePrmBlkPan>(Strip(strip))->GetState(); };
    auto eq = [](int strip) {
        // Counting both types in one pair shows that one thumbnail is there and that the other is
        // gone.
        return std::pair(Count<CMeterLVPaneEQGraph>(Strip(strip)), Count<CMeterLVPaneEQGraph8>(Strip(strip)));
    };
    EXPECT_EQ(pan(0), 1) << "CH 1: PAN";
    EXPECT_EQ(eq(0), std::pair(1, 0)) << "CH 1: the 4-band thumbnail";
    SetLayer(2);
    EXPECT_EQ(pan(0), 0) << "unlinked AUX 1: no pan";
    EXPECT_EQ(eq(0), std::pair(0, 1)) << "AUX 1: the 8-band thumbnail";
    EXPECT_EQ(eq(12), std::pair(0, 0)) << "DCA 1: none";
    // Written to AUX 1 alone; AUX 2 must follow as the other half of the pair.
    Set(kTargetChAux, 0, kChPrmLink, 1);
    Ticks(2);
    EXPECT_EQ(pan(0), 2) << "AUX 1 linked: BALANCE";
    EXPECT_EQ(pan(1), 2) << "and AUX 2";
    auto* dial = Find<CLCDCrsDialSSN>(Strip(1));
    ASSERT_NE(dial, nullptr);
    EXPECT_STREQ(static_cast<CLCDCursorFrame*>(dial)->GetDrawer()->mName, "BALANCE");
}

TEST_F(LayerView, MetersAndNamesFollowTheStripsChannel)
{
    Open();
    auto* gcl = Find<CMeterLVPaneMeterGCL>(Strip(2));
    ASSERT_NE(gcl, nullptr);
    EXPECT_EQ(gcl->GetShown(), CMeterLVPaneMeterGCL::kGate | CMeterLVPaneMeterGCL::kComp) << "CH 3: G and C";
    EXPECT_EQ(gcl->GetMeterOf(0), 82);
    EXPECT_EQ(gcl->GetMeterOf(1), 114);
    auto* level = Find<CMeterLVPaneMeterVSF>(Strip(2));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetMeterIndex(), 48 + 2);

    auto* name = Find<CMeterLVPaneChNameBelvo>(Screen(), 4);
    ASSERT_EQ(name->GetStripIndex(), 4);
    SetTargetChName("VOX", kTargetChCh, 4);
    Ticks(2);
    char first[16], second[16];
    // Fills both buffers. The first line is the number counted from 1, so channel index 4 reads 5.
    name->GetLines(first, second);
    EXPECT_STREQ(first, "5");
    EXPECT_STREQ(second, "VOX") << "CH 5's new name";

    SetLayer(2);
    // Because the pane is kept, gcl and level stay valid here and now report AUX 3. Its level
    // meter is 40 + 2, where CH 3 had 48 + 2.
    EXPECT_EQ(Find<CMeterLVPaneMeterGCL>(Strip(2)), gcl) << "the strip kept its panes";
    EXPECT_EQ(gcl->GetShown(), CMeterLVPaneMeterGCL::kOutDyn) << "AUX 3: one output meter";
    EXPECT_EQ(gcl->GetMeterOf(0), 149);
    EXPECT_EQ(gcl->GetFirstChild()->GetRect().left, 8);
    EXPECT_EQ(level->GetMeterIndex(), 40 + 2);
    // A DCA strip loses the level pane altogether, while its G/C pane stays and is merely left
    // without children.
    EXPECT_EQ(Find<CMeterLVPaneMeterVSF>(Strip(12)), nullptr) << "DCA 1: no level meter";
    EXPECT_EQ(Find<CMeterLVPaneMeterGCL>(Strip(12))->GetChildCount(), 0);
    const char *left = nullptr, *right = nullptr;
    Find<CMeterLVPaneNameBoxBelvo>(Screen(), 1)->GetCaptions(&left, &right);
    EXPECT_STREQ(left, "MTX");
    EXPECT_STREQ(right, "DCA");
}

TEST_F(LayerView, AMeteringPointLeavesNothingOfTheOneBefore)
{
    UseModel(gModelConfigKalder);  // a layout with the metering points
    Open();
    // The check is shared with the METER screen. The callback lets it write a setting and then run
    // the ticks in which the panes take the value up.
    metertest::CheckMeteringPointFields(Find<CMeterLVPaneMPInfoCh>(Screen()), Find<CMeterLVPaneMPInfoAux>(Screen()),
                                        [&](PrmId id, int value) {
                                            gLocalSysPrmRW->Set(id, value);
                                            Ticks(2);
                                        });
}

TEST_F(LayerView, TheOtherModelsLayouts)
{
    // Index 0, 24 strips: strips 16-23 have no server; user labels alternate rows.
    UseModel(gModelConfigKalder);
    Open();
    auto* switcher = Find<CMeterLVPaneSwitcher>(Screen());
    EXPECT_EQ(switcher->GetType(), 0);
    for (int i = 0; i < 24; ++i) {
        ASSERT_NE(Strip(i), nullptr) << i;
        // The layout has a pane for each of its 24 strips, but the servers end at 16, so strips
        // 16-23 exist and stay inactive.
        EXPECT_EQ(Strip(i)->IsActive(), i < 16) << i;
        EXPECT_EQ(GetStripRect(Screen(), i).Width(), 26) << i;
    }
    Sys(SysPrmId(kSysPrmMeterChPoint), 6);
    Ticks(2);
    auto* ch = Find<CMeterLVPaneMPInfoCh>(Screen());
    ASSERT_NE(ch, nullptr);
    EXPECT_STREQ(ch->GetPointText(ch->GetValue()), "PRE FADER");
    EXPECT_STREQ(Find<CMeterLVPaneMPInfoAux>(Screen())->GetPointText(4), "OUTPUT LEVEL");
    EXPECT_STREQ(Find<CMeterLVPaneChNameWG>(Screen(), 2)->GetKindWord(), nullptr) << "strip 16: no channel";
    EXPECT_EQ(Find<CMeterLVPaneChName>(Screen(), 0)->GetLabelRect(), CHMIRect(-8, 0, 44, 15)) << "even: lower row";
    EXPECT_EQ(Find<CMeterLVPaneChName>(Screen(), 1)->GetLabelRect(), CHMIRect(-8, -16, 44, -1)) << "odd: 16 higher";
    Key(kMeterScreenKey);  // closes; the key opens LAYER VIEW again, built anew
    Ticks(2);

    // Index 2: C, and D on the AUX layer, through the fader split.
    UseModel(gModelConfigOstelYubo);
    Open();
    // Looked up again, because the switcher found before belonged to the screen that was closed.
    switcher = Find<CMeterLVPaneSwitcher>(Screen());
    EXPECT_EQ(switcher->GetType(), 2);
    CHMIPane* first = switcher->GetFirstChild();
    ShowFaderHandlerFrameMode();
    EXPECT_EQ(switcher->GetFirstChild(), first) << "the same type rebuilds nothing";
    SetLayer(2);
    EXPECT_EQ(switcher->GetType(), 3);
    // 478 - 22 - 15 * 28 = 36, against a pitch of 28 within the first 16 strips: the second group
    // stands 8 further off.
    EXPECT_EQ(GetStripRect(Screen(), 16).left - GetStripRect(Screen(), 15).left, 478 - 22 - 15 * 28) << "16 + 8";
    SetLayer(0);
    EXPECT_EQ(switcher->GetType(), 2);
    Key(kMeterScreenKey);
    Ticks(2);

    // An index outside 0-4: an empty body.
    UseModel(kUnknownModel);
    Open();
    EXPECT_EQ(Find<CMeterLVPaneSwitcher>(Screen())->GetChildCount(), 0);
}

}  // namespace
