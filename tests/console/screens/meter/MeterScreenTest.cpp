// The METER screen group: the strips (cursor and pane ids, meters, the
// parameters their faders write, the monitor strip's rules, layout B's
// strips without a channel), the layer frames and metering points of the
// layouts, the screen following the selected channel both ways, PEAK CLEAR,
// the home-screen rule and the tab key, METER SETUP and its hold-time
// formatter, and NAME LIST (rows, target, LINK, brackets, COPY).
#include <cstring>
#include <string>
#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "host/core/RefRegistry.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/ModelInfo.h"
#include "console/screens/meter/MeterLayer.h"
#include "console/screens/meter/MeterScreen.h"
#include "console/screens/meter/MeterSetup.h"
#include "console/screens/meter/MeterStrips.h"
#include "console/kit/channel/ChNameEditPopup.h"
#include "console/screens/meter/NameList.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/screens/RoutingTestFixture.h"
#include "console/screens/meter/MeteringPointFields.h"

namespace {

// The first two ids go through gLocalSysPrmRW. The home-screen id on the next line is a user
// parameter and goes through SetUser.
constexpr PrmId kBusPoint = 0x17000009, kOverLevel = 0x17000005;
constexpr PrmId kHomeScreen = 0x18000016;
constexpr int kMeterKeySel = 512;  // + strip: the strip's SEL key
constexpr int kKeyCursorDown = 129;

// Each test opens the screen itself, so that it can set a channel, model or parameter first.
// NameList derives from this fixture and reuses its helpers.
class MeterScreen : public routingtest::RoutingTest {
protected:
    // The panel on its first fader layer, as the program starts.
    void AfterStart() override
    {
        RoutingTest::AfterStart();
        gUIPanelLayer->SelectLayer(0, 0);
        SetUser(projtest::UserId(kUserPrmChDisplayWithSelect), 0);  // SEL keys leave the screen shown
    }
    static CHMIWindow* Screen() { return Window(kWinIdScreen); }
    static CHMIWindow* Popup() { return Window(kWinIdPopup); }
    // The METER key opens the tab shown last, so the check holds as long as METER was that tab, as
    // it is at the start of a test.
    void Open()
    {
        Key(kMeterScreenKey);
        ASSERT_NE(dynamic_cast<CLCDScreenMeter*>(Screen()), nullptr);
    }
    // Opens METER with the configuration of model index `model`.
    void OpenWithModel(int model)
    {
        // Must come before SelectModelConfig, which changes the global that is saved here.
        config.emplace(gModelConfig);  // the configuration found here comes back at the end
        CModelConfig::SelectModelConfig(model);
        Open();
        ASSERT_EQ(Layer()->GetModelIndex(), model);
    }
    static CLCDPaneMeterLayer* Layer() { return FindIn<CLCDPaneMeterLayer>(Screen()); }
    // The strip of a channel (its cursor id); null when none.
    template <class T = CLCDCrsMeterHolderCh>
    static T* Strip(int kind, int index)
    {
        CHMICursor* c = Screen()->GetOwnGroup()->FindCursor(MeterStripId(kind, index));
        return c ? dynamic_cast<T*>(c->GetPane()) : nullptr;
    }
    static int FocusedId()
    {
        CHMICursor* c = Screen()->GetOwnGroup()->GetCurrent();
        // Without a current cursor it returns a number that no strip id equals, so a comparison
        // fails instead of crashing.
        return c ? c->GetId() : -9999;
    }
    // Moves the cursor through the group, as a cursor move on the screen does. The ticks give the
    // selected channel time to follow before a test reads it.
    void Focus(CHMICursor* cursor)
    {
        ASSERT_NE(cursor, nullptr);
        Screen()->GetOwnGroup()->SetCurrent(cursor);
        Ticks(3);
    }
    void SelectCh(int kind, int index)
    {
        gUISelectedCh->Select(kind, index);
        Ticks(3);
    }
    static CTargetCh Selected() { return CTargetCh(gUISelectedCh->GetKind(), gUISelectedCh->GetIndex()); }
    void SetLayer(int layer)
    {
        ASSERT_TRUE(gUIPanelLayer->SelectLayer(layer, 0));
        Ticks(3);
    }
    // The palette colour of an LCD point of the layer pane's client area.
    static bool LayerPointIs(CHMIPoint p, int color)
    {
        const CHMIPoint o = Layer()->GetOrigin();
        const int x = o.x + CLCDPaneMeterLayer::kMargin + p.x, y = o.y + CLCDPaneMeterLayer::kMargin + p.y;
        return CHMIColor::FromWord(*GetLCDGraphDevice()->PixelWord(x, y)).Rgb() == kLCDPalette[color];
    }
    template <class T>
    static T* FindWithText(CHMIWindow* w, const char* text)
    {
        // Returns the first pane whose text matches exactly. Panes without text are passed over
        // before strcmp, which must not get null.
        for (T* p : test::AllPanesOfType<T>(w))
            if (p->GetText() && std::strcmp(p->GetText(), text) == 0) return p;
        return nullptr;
    }

    std::optional<test::ScopedGlobal<const CModelConfig*>> config;
};

// ---- strips

TEST_F(MeterScreen, ChannelStripsFollowTheirChannelAndWriteItsLevel)
{
    Open();
    auto* ch5 = Strip(kTargetChCh, 4);
    ASSERT_NE(ch5, nullptr);
    // The strip is a pane and a cursor with separate ids. CH 5's pane id is 1000 + 4, while its
    // cursor id is 4.
    EXPECT_EQ(ch5->CHMIPane::GetId(), 1004);
    ASSERT_NE(ch5->GetMeter(), nullptr);
    // Channel meters start at 48, so channel index 4 reads meter 52.
    EXPECT_EQ(ch5->GetMeter()->GetMeterIndex(), 52);
    EXPECT_EQ(ch5->GetLockTarget(), CTargetCh(kTargetChCh, 4));
    CHMIControl* fader = ch5->GetControl();
    fader->SetValue(80);
    Ticks(2);
    // In 0x04040008 the second byte is the channel index, 4 for CH 5. A stored 0 means 0.0 dB,
    // which is step 97, so a step below it must leave another value.
    EXPECT_NE(gCurSceneRW->Get(0x04040008), 0) << "step 80 is below 0 dB";
    EXPECT_TRUE(fader->ResetToDefault());
    EXPECT_EQ(fader->GetStepValue(), 97);
    EXPECT_EQ(gCurSceneRW->Get(0x04040008), 0) << "0.0 dB";

    auto* aux3 = Strip<CLCDCrsMeterHolderAux>(kTargetChAux, 2);
    ASSERT_NE(aux3, nullptr);
    EXPECT_EQ(aux3->GetMeter()->GetMeterIndex(), 42);

    auto* dca3 = Strip<CLCDCrsMeterHolderDCA>(kTargetChDca, 2);
    ASSERT_NE(dca3, nullptr);
    EXPECT_EQ(dca3->GetMeter(), nullptr) << "a DCA strip has no meter";
    dca3->GetControl()->SetValue(60);
    // 0x0B020005 is the level of DCA index 2. A DCA has its own block and parameter number, so a
    // strip that wrote like a channel would leave this at 0.
    EXPECT_NE(gCurSceneRW->Get(0x0B020005), 0);
    EXPECT_TRUE(dca3->GetControl()->ResetToDefault());
    EXPECT_EQ(dca3->GetControl()->GetStepValue(), 97);
    EXPECT_EQ(gCurSceneRW->Get(0x0B020005), 0);

    // Checks the absence of the stereo strip, since layout B does have one and there it takes MAIN
    // L's id.
    auto* main = FindIn<CLCDCrsMeterHolderMain>(Screen());
    EXPECT_EQ(main, nullptr) << "layout D shows MAIN L and R as mono strips";
    auto* mainR = Strip(kTargetChMain, 1);
    ASSERT_NE(mainR, nullptr);
    EXPECT_EQ(mainR->GetMeter()->GetMeterIndex(), 36);
}

TEST_F(MeterScreen, MainCStripAndTheMonitorStripsRules)
{
    OpenWithModel(kMeterLayoutC);
    auto* mainC = Strip(kTargetChMainC, 0);
    ASSERT_NE(mainC, nullptr);
    // 0x600 is 6 * 256 + 0.
    EXPECT_EQ(mainC->CHMICursor::GetId(), 0x600);
    EXPECT_EQ(mainC->GetMeter()->GetMeterIndex(), 37);

    auto* mon = FindIn<CLCDCrsMeterHolderMon>(Screen());
    ASSERT_NE(mon, nullptr);
    EXPECT_FALSE(mon->IsAvailable()) << "never focused";
    EXPECT_EQ(mon->GetMeter(0)->GetMeterIndex(), 38);
    EXPECT_EQ(mon->GetMeter(1)->GetMeterIndex(), 39);
    // Must be declared before the ScopedGlobal, so that the global is put back before this object
    // is destroyed.
    CModelInfoServer info;
    test::ScopedGlobal<CModelInfoServer*> server(gModelInfoServer, &info);
    const CHMIPoint pos = mon->GetKnobPos();
    // Two pixels inside the knob's corner, in LCD coordinates: the strip's origin plus the knob's
    // place in it.
    const CHMIPoint knob(mon->GetOrigin().x + pos.x + 2, mon->GetOrigin().y + pos.y + 2);
    // Code 4 comes first and takes the click, so the refusal under code 3 is due to the code and
    // not to the point.
    for (int code : {4, 3}) {
        info.SetModel(code, true);
        EXPECT_EQ(mon->OnMouseDown(0, knob), code == 4) << "model code " << code;
        // Ends the drag that an accepted press starts, so that it does not reach into the next
        // round.
        CHMIMouseTracker::EndTracking();
    }
}

TEST_F(MeterScreen, LayoutBsStripsPastTheChannelCountsHaveNoChannel)
{
    OpenWithModel(kMeterLayoutB);
    std::vector<CLCDCrsMeterHolderCh*> strips = test::AllPanesOfType<CLCDCrsMeterHolderCh>(Screen());
    int without = 0;
    for (CLCDCrsMeterHolderCh* s : strips)
        if (s->IsNone()) {
            ++without;
            // A strip without a channel may have no meter at all or a meter with index -1, and
            // both are accepted.
            EXPECT_EQ(s->GetMeter() ? s->GetMeter()->GetMeterIndex() : -1, -1);
            EXPECT_EQ(dynamic_cast<CPrmListener*>(s->GetControl())->GetPrmId(), kNoPrmId) << "it writes nothing";
        }
    EXPECT_EQ(without, 16 + 8 + 4) << "CH 33-48, AUX 9-16, MTX 5-8";
    auto* main = FindIn<CLCDCrsMeterHolderMain>(Screen());
    ASSERT_NE(main, nullptr);
    // The stereo strip covers both sides but carries one id, that of MAIN L: 2 * 256 + 0.
    EXPECT_EQ(main->CHMICursor::GetId(), 0x200) << "MAIN L's cursor id";
}

// ---- layouts

TEST_F(MeterScreen, TheLayerFrameMovesWithThePanelsLayer)
{
    OpenWithModel(kMeterLayoutC);
    Ticks(4);
    EXPECT_EQ(Layer()->GetHighlight(0).rect, CHMIRect(139, 258, 542, 379));
    // The rectangle's bottom, 379, is exclusive, so row 378 is the lower edge of the frame, and x
    // 300 lies between 139 and 542.
    EXPECT_TRUE(LayerPointIs(CHMIPoint(300, 378), ModelConfig().GetLayerColour(0)));
    SetLayer(2);
    EXPECT_EQ(Layer()->GetHighlight(0).rect, CHMIRect(139, 5, 446, 139));
    // Layer 2 needs two frames, so both rectangles are checked, and the points below lie on an
    // edge of each.
    EXPECT_EQ(Layer()->GetHighlight(1).rect, CHMIRect(603, 245, 702, 379));
    // The point that was on layer 0's lower edge. Were the old frame not erased, it would still
    // have layer 0's colour.
    EXPECT_TRUE(LayerPointIs(CHMIPoint(300, 378), 63)) << "the old frame erased";
    EXPECT_EQ(ModelConfig().GetLayerColour(2), 50);
    // x 139 is the left edge of the first frame, y 5 its top, and x 603 the left edge of the
    // second.
    EXPECT_TRUE(LayerPointIs(CHMIPoint(139, 60), 50));
    EXPECT_TRUE(LayerPointIs(CHMIPoint(300, 5), 50));
    EXPECT_TRUE(LayerPointIs(CHMIPoint(603, 300), 50));
    SetLayer(3);
    EXPECT_TRUE(Layer()->GetHighlight(0).rect.IsEmpty()) << "no frame on a user layer";
    // This point was on layer 2's top edge and had colour 50, so the frame was taken off the
    // screen and not just out of the list.
    EXPECT_TRUE(LayerPointIs(CHMIPoint(300, 5), 3));
}

TEST_F(MeterScreen, LayoutBsLayerTwoFrameEndsAtTheAuxStrips)
{
    OpenWithModel(kMeterLayoutB);
    SetLayer(2);
    EXPECT_EQ(Layer()->GetHighlight(0).rect, CHMIRect(63, 16, 455, 137)) << "the DCAs take the last faders";
    EXPECT_TRUE(Layer()->GetHighlight(1).rect.IsEmpty());
}

TEST_F(MeterScreen, MeteringPointPanesShowTheSetting)
{
    Open();
    auto* bus = FindIn<CMeterPaneMPInfoAux>(Screen());
    ASSERT_NE(bus, nullptr);
    const char* first = nullptr;
    const char* second = nullptr;
    ASSERT_TRUE(gLocalSysPrmRW->Set(kBusPoint, 2));
    Ticks(2);
    // The result tells whether there is anything to show, and the texts come back as pointers.
    // Setting 2 gives two lines, while setting 3 gives false.
    ASSERT_TRUE(bus->GetLines(bus->GetValue(), &first, &second));
    EXPECT_STREQ(first, "PRE");
    EXPECT_STREQ(second, "FD");
    ASSERT_TRUE(gLocalSysPrmRW->Set(kBusPoint, 3));
    Ticks(2);
    EXPECT_FALSE(bus->GetLines(bus->GetValue(), &first, &second)) << "3 shows nothing";
}

TEST_F(MeterScreen, AMeteringPointLeavesNothingOfTheOneBefore)
{
    Open();
    metertest::CheckMeteringPointFields(FindIn<CMeterPaneMPInfoCh>(Screen()), FindIn<CMeterPaneMPInfoAux>(Screen()),
                                        [&](PrmId id, int value) {
                                            gLocalSysPrmRW->Set(id, value);
                                            Ticks(2);
                                        });
}

TEST_F(MeterScreen, LayoutDGolden)
{
    // Selected before opening, so the picture has CH 3's strip focused.
    SelectCh(kTargetChCh, 2);
    Open();
    EXPECT_TRUE(MatchesLcd("meter_layout_d"));
}

// ---- the screen and the selected channel

TEST_F(MeterScreen, TheCursorAndTheSelectedChannelFollowEachOther)
{
    SelectCh(kTargetChCh, 8);
    Open();
    EXPECT_EQ(FocusedId(), 8) << "opening focuses the selected channel's strip";

    Key(kMeterKeySel + 4);  // CH 5's SEL key
    EXPECT_EQ(Selected(), CTargetCh(kTargetChCh, 4));
    EXPECT_EQ(FocusedId(), 4);

    SelectCh(kTargetChMainC, 0);
    EXPECT_EQ(Selected(), CTargetCh(kTargetChMainC, 0));
    // The selection is accepted although no strip shows it, and the cursor stays on CH 5.
    EXPECT_EQ(FocusedId(), 4) << "layout D has no MAIN C strip";

    Focus(Strip(kTargetChAux, 5));
    EXPECT_EQ(Selected(), CTargetCh(kTargetChAux, 5)) << "the cursor selects";
    Focus(Strip(kTargetChDca, 1));
    EXPECT_EQ(Selected(), CTargetCh(kTargetChAux, 5)) << "a DCA strip selects nothing";
    // The cursor does stand on DCA 2, 3 * 256 + 1, so cursor and selected channel may differ as
    // long as a DCA is focused.
    EXPECT_EQ(FocusedId(), 0x301);
}

TEST_F(MeterScreen, TheKeyOpensTheTabShownLastAndHomeScreenKeepsIt)
{
    Open();
    for (int tab : {kMeterTabLayerView, kMeterTabNameList}) {
        auto* key = dynamic_cast<CLCDFKeyTabScreen*>(GetLCDFKeyManager()->GetShown(tab));
        ASSERT_NE(key, nullptr) << "the tab key switches screens: " << tab;
        // The key's user value is an index into the RefRegistry and not a pointer. It must resolve
        // to the very script kept for that tab, hence the comparison of addresses.
        EXPECT_EQ(RefRegistry::Resolve<const CHMIScript>(static_cast<RefIndex>(key->GetUserValue())),
                  &MeterTabScriptPlace(tab));
        EXPECT_GT(MeterTabScriptPlace(tab).Size(), 4) << "built with the group: " << tab;
    }
    Key(kMeterTabNameList);  // F-key 2
    ASSERT_NE(dynamic_cast<CLCDScreenNameList*>(Screen()), nullptr);
    Key(kMeterScreenKey);
    EXPECT_EQ(dynamic_cast<CLCDScreenNameList*>(Screen()), nullptr) << "closed to the channel display";
    Key(kMeterScreenKey);
    EXPECT_NE(dynamic_cast<CLCDScreenNameList*>(Screen()), nullptr) << "NAME LIST again";
    // Back to METER, so that the loop below tests the home-screen rule on this screen and not on
    // NAME LIST.
    Key(kMeterTabMeter);
    ASSERT_NE(dynamic_cast<CLCDScreenMeter*>(Screen()), nullptr);

    // With the home screen set to 1, neither the METER key nor Esc may close the screen, whereas
    // the METER key closed NAME LIST above.
    SetUser(kHomeScreen, 1);
    for (int key : {static_cast<int>(kMeterScreenKey), kKeyEsc}) {
        Key(key);
        Ticks(3);
        EXPECT_NE(dynamic_cast<CLCDScreenMeter*>(Screen()), nullptr) << key;
    }
}

TEST_F(MeterScreen, PeakClearClearsMetersNotOnTheScreen)
{
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmMeterPeakHold), 1));
    // With CONTINUE the peak does not run out by itself, so a drop seen later comes from the PEAK
    // CLEAR key.
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmMeterHoldTime), kMeterHoldContinue));
    // Has to follow both writes, as it is the step that hands the settings to the meter manager.
    gLevelMeterManager->ApplySettings();
    constexpr int kOffScreen = 1;  // an input port's meter
    // Stays in scope to the end, so the meter has a listener although no strip on the screen shows
    // it.
    CLevelMeterListenerU listener(kOffScreen);
    CLevelMeter& meter = *gLevelMeterManager->GetMeter(kOffScreen);
    meter.SetLevel(30000);
    for (int i = 0; i < 4; ++i) gLevelMeterManager->OnPeriodical();
    // Makes sure there is a peak to clear; otherwise the check after the key would pass for
    // nothing.
    ASSERT_GT(meter.GetPeak(), 0);
    Open();
    Key(4);  // PEAK CLEAR
    EXPECT_LE(meter.GetPeak(), 0);
    EXPECT_FALSE(meter.GetOver());
}

// ---- METER SETUP

TEST_F(MeterScreen, HoldTimeTexts)
{
    struct Case {
        int value;
        int size;
        const char* text;
    };
    // The value counts from 0, so 0 is 1 second and 3 is 4 seconds, while 4 is the setting without
    // an end. The size includes the terminator: with 4, three characters fit and "1sec" becomes
    // "1se".
    for (const Case& c : {Case{0, 16, "1sec"}, Case{3, 16, "4sec"}, Case{4, 16, "CONTINUE"}, Case{0, 4, "1se"}}) {
        char text[16];
        // Filled with x so that a missing terminator shows up as extra characters in the
        // comparison.
        std::memset(text, 'x', sizeof text);
        sHoldTimeFormatter.Format(c.value, text, c.size);
        EXPECT_STREQ(text, c.text) << c.value << "/" << c.size;
    }
}

TEST_F(MeterScreen, SetupPopupsEditTheMeteringSettings)
{
    Open();
    Key(5);  // METER SETUP
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(FindWithText<CLCDCrsRadioBlue>(Popup(), "NORDIC"), nullptr) << "no meter mode here";
    EXPECT_TRUE(MatchesLcd("meter_setup"));

    std::vector<CLCDCrsDialSP*> dials = test::AllPanesOfType<CLCDCrsDialSP>(Popup());
    ASSERT_EQ(dials.size(), 2u);
    CHMIControl* over = dials[0]->GetControl();
    // Forty steps are more than the range holds, so the value stops at the lower end, -18, and the
    // way back stops at 0.
    over->Step(-40, 0);
    EXPECT_EQ(gLocalSysPrmRW->Get(kOverLevel), -18);
    over->Step(40, 0);
    EXPECT_EQ(gLocalSysPrmRW->Get(kOverLevel), 0);

    auto* postLimiter = FindWithText<CLCDCrsRadioBlue>(Popup(), "POST LIMITER");
    ASSERT_NE(postLimiter, nullptr);
    Popup()->GetOwnGroup()->SetCurrent(postLimiter);
    // Starts from another setting than the one the button stands for, so the 4 read below was
    // written by Enter.
    ASSERT_TRUE(gLocalSysPrmRW->Set(kBusPoint, 1));
    Key(kHMIKeyEnter);
    EXPECT_EQ(gLocalSysPrmRW->Get(kBusPoint), 4);
    Key(7);  // CLOSE
    EXPECT_EQ(Popup(), nullptr);
    auto* bus = FindIn<CMeterPaneMPInfoAux>(Screen());
    const char* first = nullptr;
    const char* second = nullptr;
    ASSERT_TRUE(bus->GetLines(bus->GetValue(), &first, &second));
    EXPECT_STREQ(first, "PST");
    EXPECT_STREQ(second, "LIM");

    // The same settings popup with the meter mode added; the F-key popup above must not have the
    // NORDIC button.
    Key(kMeterSetupExtKey);
    ASSERT_NE(Popup(), nullptr) << "key 4101: the extended popup";
    EXPECT_NE(FindWithText<CLCDCrsRadioBlue>(Popup(), "NORDIC"), nullptr);
    EXPECT_TRUE(MatchesLcd("meter_setup_ext"));
}

// ---- NAME LIST

class NameList : public MeterScreen {
protected:
    // Goes through METER first, because Open insists on that screen, and then changes the tab.
    void OpenList()
    {
        Open();
        Key(kMeterTabNameList);
        ASSERT_NE(dynamic_cast<CLCDScreenNameList*>(Screen()), nullptr);
    }
    // Rows use the same numbering as the strips: AUX 2 is 1 * 256 + 1 = 0x101. Null means there is
    // no such row.
    static CNameListCrsChName* Row(int kind, int index)
    {
        CHMICursor* c = Screen()->GetOwnGroup()->FindCursor(kind * 256 + index);
        return c ? dynamic_cast<CNameListCrsChName*>(c->GetPane()) : nullptr;
    }
    // The list keeps a target of its own beside the selected channel. The two part when a DCA row
    // is focused, since a DCA can be named but not selected.
    static CTargetCh Target() { return CTargetCh(sNameListTarget->GetKind(), sNameListTarget->GetIndex()); }
    static CHMIFKeyCmdr* FKey(int n) { return GetLCDFKeyManager() ? GetLCDFKeyManager()->GetShown(n) : nullptr; }
    // The shift binds before the OR and puts the index into the second byte: Link(4) is
    // 0x04040003. The tests use the even index, the first channel of the pair.
    static PrmId Link(int index) { return 0x04000003u | static_cast<PrmId>(index) << 16; }
};

TEST_F(NameList, RowsSelectTheirChannelAndFollowTheSelection)
{
    SelectCh(kTargetChAux, 1);
    OpenList();
    EXPECT_EQ(FocusedId(), 0x101) << "the selected channel's row";
    EXPECT_EQ(Target(), CTargetCh(kTargetChAux, 1));
    CNameListCrsChName* ch9 = Row(kTargetChCh, 8);
    ASSERT_NE(ch9, nullptr);
    EXPECT_EQ(ch9->CHMIPane::GetRect().left, 144);
    EXPECT_EQ(ch9->CHMIPane::GetRect().top, 2);
    // One bracket per pair: 8 AUX, 4 MTX and 32 channels make 4 + 2 + 16 = 22.
    EXPECT_EQ(test::AllPanesOfType<CNameListPaneChLink>(Screen()).size(), 4u + 2u + 16u) << "AUX, MTX and CH pairs";

    Focus(ch9);
    EXPECT_EQ(Selected(), CTargetCh(kTargetChCh, 8));
    EXPECT_EQ(Target(), CTargetCh(kTargetChCh, 8));
    Key(kKeyCursorDown);
    EXPECT_EQ(FocusedId(), 9) << "the row below";
    EXPECT_EQ(Selected(), CTargetCh(kTargetChCh, 9));
    Key(kMeterKeySel + 4);  // CH 5's SEL key
    EXPECT_EQ(FocusedId(), 4);
    EXPECT_EQ(Target(), CTargetCh(kTargetChCh, 4));

    Focus(Row(kTargetChDca, 2));
    EXPECT_EQ(Target(), CTargetCh(kTargetChDca, 2));
    EXPECT_EQ(Selected(), CTargetCh(kTargetChCh, 4)) << "a DCA is never the selected channel";
    ASSERT_NE(FKey(6), nullptr);
    // The key stays in the bar and is just not available. It must come back on the MTX row, so its
    // state is worked out again with each target.
    EXPECT_FALSE(FKey(6)->IsAvailable()) << "COPY hidden";
    Focus(Row(kTargetChMtx, 1));
    EXPECT_TRUE(FKey(6)->IsAvailable());
    EXPECT_TRUE(MatchesLcd("name_list"));
}

TEST_F(NameList, EnterRunsNameEditOnTheRowsChannel)
{
    SelectCh(kTargetChCh, 2);
    OpenList();
    Focus(Row(kTargetChDca, 3));  // a DCA row leaves the selection on CH 3
    EXPECT_EQ(Popup(), nullptr);
    Key(kHMIKeyEnter);  // NAME EDIT is the bar's default key
    ASSERT_NE(Popup(), nullptr) << "NAME EDIT opened";
    // The popup's target is a global pointer, so it is checked for null before its kind and index
    // are read.
    ASSERT_NE(gChNameTarget, nullptr);
    EXPECT_EQ(CTargetCh(gChNameTarget->GetKind(), gChNameTarget->GetIndex()), CTargetCh(kTargetChDca, 3))
        << "on the row's channel, not the selected one";
}

TEST_F(NameList, LinkAsksBeforeLinkingAndUnlinksAtOnce)
{
    // The spaces are there on purpose: the question keeps the leading one and drops the trailing
    // ones, giving "( VOX)".
    SetTargetChName(" VOX  ", kTargetChCh, 4);
    SetTargetChName("GTR", kTargetChCh, 5);
    SelectCh(kTargetChCh, 4);
    OpenList();
    Key(4);  // LINK
    ASSERT_NE(Message(), nullptr);
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Message());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetText(), "LINK CH5 ( VOX) and CH6 (GTR)?");
    // Nothing may be written until the question is answered, and Esc leaves the pair unlinked.
    EXPECT_EQ(gCurSceneRW->Get(Link(4)), 0);
    Key(kKeyEsc);
    Ticks(3);

    // Links the pair directly in the scene, without the question, so that the same key can be
    // tried on a linked pair.
    ASSERT_TRUE(gCurSceneRW->Set(Link(4), 1));
    Ticks(3);
    Key(4);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(gCurSceneRW->Get(Link(4)), 0) << "unlinked at once";

    // The brackets: a click on a linked pair unlinks it at once.
    ASSERT_TRUE(gCurSceneRW->Set(Link(8), 1));
    Ticks(3);
    // The bracket is a child of the row of the pair's first channel, here CH 9 for CH 9 and 10.
    CNameListPaneChLink* bracket = FindIn<CNameListPaneChLink>(Row(kTargetChCh, 8));
    ASSERT_NE(bracket, nullptr);
    EXPECT_TRUE(bracket->IsLinked());
    EXPECT_TRUE(bracket->OnMouseDown(0, bracket->GetOrigin()));
    Ticks(2);
    EXPECT_EQ(gCurSceneRW->Get(Link(8)), 0);
    // The same click as before, now on an unlinked pair, must ask and leave the parameter at 0.
    EXPECT_TRUE(bracket->OnMouseDown(0, bracket->GetOrigin()));
    EXPECT_NE(Message(), nullptr) << "linking asks first";
    EXPECT_EQ(gCurSceneRW->Get(Link(8)), 0);
}

TEST_F(NameList, ARefusingLockChangesNothing)
{
    // Linked while the rights are still there; the lock set afterwards then has something to
    // protect.
    ASSERT_TRUE(gCurSceneRW->Set(Link(8), 1));
    OpenList();
    SetUser(projtest::UserId(kUserPrmChannelAccess, 8), 0);  // no rights on CH 9
    Ticks(3);
    CNameListPaneChLink* bracket = FindIn<CNameListPaneChLink>(Row(kTargetChCh, 8));
    ASSERT_NE(bracket, nullptr);
    // The bracket still takes the click, so the result is true. The refusal shows in the link
    // value, which stays 1.
    EXPECT_TRUE(bracket->OnMouseDown(0, bracket->GetOrigin()));
    EXPECT_EQ(gCurSceneRW->Get(Link(8)), 1);
    Focus(Row(kTargetChCh, 8));
    // The LINK key has to obey the same lock as the bracket, and it does so without opening a
    // message.
    Key(4);
    EXPECT_EQ(gCurSceneRW->Get(Link(8)), 1);
    EXPECT_EQ(Message(), nullptr);
}

}  // namespace
