// The EFFECTS / GEQ rack through the key manager and the LCD mouse: the
// EFFECTS/GEQ key and the tabs with their cursor memories, the rows'
// focus selection, the EDIT keys (and EDIT FX1 on St.REVERB's own pages),
// PEAK CLEAR, the channel display's way in;
// the GEQ rows (views, link bracket, band-fader rights and reset); the EXT
// FX rows (ENABLE and its question); the reviewed pictures of the tabs.
#include <string>
#include <vector>

#include "console/graph/HMIGraphPort.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/FxUnitPrmDesc.h"
#include "console/screens/channel/ChDispInsert.h"
#include "console/screens/channel/ChDispScreen.h"
#include "console/screens/meter/MeterSetup.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/fx/rack/ExtInsBlock.h"
#include "console/screens/fx/rack/FxRackPanes.h"
#include "console/screens/fx/rack/FxSourceButtons.h"
#include "console/screens/fx/rack/GeqEditWindow.h"
#include "console/screens/fx/rack/GeqRackBlock.h"
#include "console/screens/fx/rack/RackScreen.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/meters/LevelMeter.h"
#include "support/LcdArea.h"
#include "support/PaneSearch.h"
#include "support/ScopedGlobal.h"

using namespace vfxtest;

namespace {


// Runs the rack screen with its three tabs, FX, GEQ and EXT FX, against the parameter store. The
// cases open a tab by key, find panes by type and position in the tree, then click, drag or focus
// them and read back parameters, target units, popups and pictures. Key handlers for the rack and
// both edit popups are created for each case, because the EDIT keys open windows that those
// handlers serve. Rights, patches and insert switches are written before the action whose outcome
// depends on them.
class RackCountingGeqListener : public CTargetGeqListener {
public:
    void OnTargetGeqChanged() override { ++calls; }
    int calls = 0;
};

class RackScreen : public VFxTest {
protected:
    void SetUp() override
    {
        VFxTest::SetUp();
        CreateRackScreenKey();
        // The popups that the EDIT keys open, with their keys as the program has them.
        CreateFxEditKeyHandler();
        CreateGeqEditKeyHandler();
    }
    void TearDown() override
    {
        // Open windows are closed before the handlers that serve them go, and the handlers go in
        // the reverse order of their creation.
        CloseAll();
        DestroyGeqEditKeyHandler();
        DestroyFxEditKeyHandler();
        DestroyRackScreenKey();
        VFxTest::TearDown();
    }
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        return ConsoleTaskTest::MatchesLcd("screens/vfx/" + name);
    }
    static CHMIWindow* Screen() { return Window(kWinIdScreen); }
    // LED 2 held by an open window.
    static bool RackLedLit() { return gHMILEDManager && gHMILEDManager->GetUseCount(kRackScreenLed) > 0; }
    static bool RackShown()
    {
        // The order of the tests matters: the window and then its title are checked for null
        // before a string is built from the title.
        return Screen() && Screen()->GetTitle() && std::string(Screen()->GetTitle()) == kRackScreenTitle;
    }
    // The tab shown: the pane that only that tab has.
    static int ShownTab()
    {
        // -1 means that the rack is not open, -2 that it is open but shows none of the three
        // marker panes, so a failed check tells the two apart.
        if (!RackShown()) return -1;
        if (FindIn<CLCDCrsRackFxInfo>(Screen())) return kRackTabFx;
        if (FindIn<CLCDPanePrmBlkGeqPeq>(Screen())) return kRackTabGeq;
        if (FindIn<CLCDPanePrmBlkRackExtIns>(Screen())) return kRackTabExtFx;
        return -2;
    }
    void OpenTab(int tab)
    {
        // The rack key closes a rack that is already shown, so it is pressed only when needed. The
        // tab numbers double as key numbers, which is why the tab itself can be passed to Key.
        if (!RackShown()) Key(kRackScreenKey);
        if (ShownTab() != tab) Key(tab);  // F-keys 0-2
        ASSERT_EQ(ShownTab(), tab) << (Screen() && Screen()->GetTitle() ? Screen()->GetTitle() : "none");
    }
    // The n-th pane of type T on the screen (depth first).
    template <class T>
    static T* OnScreen(int n = 0)
    {
        int i = 0;
        T* found = nullptr;
        Walk(Screen(), [&](CHMIPane* p) {
            // The counter advances on panes of type T alone, until one is found. With n = 1 the
            // first match raises i to 1 and the second is taken; too few matches give null.
            if (auto* t = dynamic_cast<T*>(p); t && !found && i++ == n) found = t;
        });
        return found;
    }
    void FocusOnScreen(CHMICursor* cursor)
    {
        ASSERT_NE(cursor, nullptr);
        // Focus is set directly in the window's group, without a click that could press the
        // control; the ticks let the selection take effect.
        Screen()->GetOwnGroup()->SetCurrent(cursor);
        Ticks(3);
    }
    static CHMICursor* Current() { return Screen() ? Screen()->GetOwnGroup()->GetCurrent() : nullptr; }
    static bool WindowTitled(const std::string& title)
    {
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (w->GetTitle() && title == w->GetTitle()) return true;
        return false;
    }
    // A press on the pane's middle, a move by dy and the release.
    void DragBy(CHMIPane* pane, int dy) { Drag(pane, 0, dy); }
    static CLCDPanePrmBlkGeqPeq* GeqBlock(int unit) { return OnScreen<CLCDPanePrmBlkGeqPeq>(unit); }
    static int ChildrenOf(CHMIPane* pane, bool faders)
    {
        int n = 0;
        Walk(pane, [&](CHMIPane* p) {
            // Adds 1 for each pane of the wanted kind, the comparison being a bool: band faders if
            // the flag is set, otherwise curve graphs.
            n += faders ? dynamic_cast<CLCDPaneFaderGEqVS*>(p) != nullptr : dynamic_cast<CLCDPaneRackPeqGraph*>(p) != nullptr;
        });
        return n;
    }
    // The first band fader of a GEQ row (null without graphic view).
    static CLCDPaneFaderGEqVS* BandFader(int unit, int band)
    {
        // Counts the band faders within one row, so the index is the band number from 0 to 30. A
        // row showing the curve, or neither view, gives null.
        CLCDPaneFaderGEqVS* found = nullptr;
        int i = 0;
        Walk(GeqBlock(unit), [&](CHMIPane* p) {
            if (auto* f = dynamic_cast<CLCDPaneFaderGEqVS*>(p); f && !found && i++ == band) found = f;
        });
        return found;
    }
    static CLCDCrsColorBtnXwBFRackExtInsDummy* EnableButton(int unit)
    {
        return OnScreen<CLCDCrsColorBtnXwBFRackExtInsDummy>(unit);
    }
    // Sets the source of an input channel, both counted from 0; a source of -1 leaves the channel
    // unpatched.
    static void Patch(int channel, int source) { Write(ScenePrmId::Make(kPrmBlockInPb, channel, 0, kPbPrmSource), source); }
    // The insert's send port without output assignment (a new project assigns every port).
    static void FreeSendPort(int unit) { Write(ScenePrmId::Make(kPrmBlockOutPb, GetExtInsSendPort(unit), 0, kPbPrmSource), -1); }
};

// ---- the key, the tabs and their cursors

TEST_F(RackScreen, TheKeyOpensTheTabShownLastAndClosesTheScreen)
{
    Key(kRackScreenKey);
    EXPECT_EQ(ShownTab(), kRackTabFx) << "FX the first time";
    EXPECT_TRUE(RackLedLit());
    Key(kRackTabGeq);
    EXPECT_EQ(ShownTab(), kRackTabGeq);
    EXPECT_EQ(RackTabs().mCurrent, kRackTabGeq);
    EXPECT_TRUE(RackLedLit()) << "lit on another tab";
    // The same key both opens and closes the rack. The tab is kept in RackTabs, outside the
    // window, so it survives the closing.
    Key(kRackScreenKey);
    EXPECT_FALSE(RackShown()) << "pressed again while shown: closed";
    EXPECT_FALSE(RackLedLit());
    Key(kRackScreenKey);
    EXPECT_EQ(ShownTab(), kRackTabGeq) << "the tab shown last";
    Key(kRackTabExtFx);
    EXPECT_EQ(ShownTab(), kRackTabExtFx);
    Key(kRackTabFx);
    EXPECT_EQ(ShownTab(), kRackTabFx);
    EXPECT_TRUE(RackLedLit());
}

TEST_F(RackScreen, EachTabComesBackWithItsOwnCursor)
{
    OpenTab(kRackTabFx);
    // Each FX row has three of these buttons, so index 3 * 2 = 6 is the first one of the third
    // row. GEQ rows have one each, so index 1 below is GEQ 2.
    FocusOnScreen(OnScreen<CLCDCrsColorBtnXwBFRackFx>(3 * 2));  // FX 3's LINK
    const CHMIRect fxCursor = Current()->GetRect();
    OpenTab(kRackTabGeq);
    FocusOnScreen(OnScreen<CLCDCrsColorBtnXwBFRackGeq>(1));  // GEQ 2's BYPASS
    const CHMIRect geqCursor = Current()->GetRect();
    // Were the two rectangles equal, the checks below could not tell a restored cursor from one
    // carried over from the other tab.
    ASSERT_FALSE(fxCursor == geqCursor);
    OpenTab(kRackTabFx);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->GetRect() == fxCursor);
    OpenTab(kRackTabGeq);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->GetRect() == geqCursor);
}

// Moving over the rows makes the row's unit the one edited, listeners told;
// a source button pressed in a row opens its popup for that row's unit.
TEST_F(RackScreen, AnEffectsInfoLeavesNothingOfTheAlgorithmBefore)
{
    // GEQ's Q reaches a row below the info's box.
    OpenTab(kRackTabFx);
    CHMIPane* info = OnScreen<CLCDCrsRackFxInfo>(0);
    ASSERT_NE(info, nullptr);
    // Nine pairs, including an algorithm followed by itself and the empty unit on either side. The
    // ticks between the loads let the first algorithm be drawn, so there is something that could
    // be left behind.
    for (int before : {kFxAlgoGeq, kFxAlgoStReverb, kFxAlgoNone})
        for (int after : {kFxAlgoGeq, kFxAlgoStReverb, kFxAlgoNone}) {
            Load(Fx(0, kUnitPrmAlgorithm), before);
            Ticks(2);
            Load(Fx(0, kUnitPrmAlgorithm), after);
            Ticks(2);
            EXPECT_TRUE(test::ShowsAsRedrawnWhole(*info, 2)) << before << " then " << after;
        }
}

TEST_F(RackScreen, TheCursorOnARowSelectsItsUnit)
{
    OpenTab(kRackTabFx);
    CountingFxListener fxHeard;
    // Each unit differs from the one before it, so every move is a real change and the listener
    // count has to reach exactly 3.
    for (int unit : {2, 0, 3}) {
        FocusOnScreen(OnScreen<CLCDCrsRackFxInfo>(unit));
        EXPECT_EQ(GetTargetFxServer().GetUnit(), unit);
    }
    EXPECT_EQ(fxHeard.calls, 3);
    // Two source buttons a row, L and R: index 2 * 2 + 1 = 5 is the R button of the third row. The
    // click sets both the unit and the side, sub 1.
    Click(OnScreen<CLCDCrsBtnSelSrcRackFx>(2 * 2 + 1));  // FX 3's source R
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 2);
    EXPECT_EQ(GetTargetFxServer().GetSub(), 1);
    EXPECT_TRUE(WindowTitled("FX INSERT/SOURCE SELECT"));
    Key(7);  // CLOSE

    OpenTab(kRackTabGeq);
    RackCountingGeqListener geqHeard;
    FocusOnScreen(OnScreen<CLCDCrsColorBtnXwBFRackGeq>(3));  // GEQ 4's BYPASS
    EXPECT_EQ(GetTargetGeqServer().GetUnit(), 3);
    EXPECT_EQ(geqHeard.calls, 1);
    Click(OnScreen<CLCDCrsBtnSelSrcRackGeq>(1));
    EXPECT_EQ(GetTargetGeqServer().GetUnit(), 1);
    EXPECT_TRUE(WindowTitled("GEQ INSERT SELECT"));
    Key(7);

    // Switched on before the tab opens, because a disabled insert's row has no level dials. With
    // EXT FX 3 alone enabled, dial index 1 is the second dial of its row.
    Write(ExtIns(2, kExtInsPrmOn), 1);
    OpenTab(kRackTabExtFx);
    FocusOnScreen(EnableButton(1));
    EXPECT_EQ(GetTargetExtInsServer().GetUnit(), 1);
    FocusOnScreen(OnScreen<CLCDCrsDialSPRackExtIns>(1));  // EXT FX 3's RETURN level
    EXPECT_EQ(GetTargetExtInsServer().GetUnit(), 2);
}

TEST_F(RackScreen, EditKeysSelectTheirUnitAndOpenItsPopup)
{
    OpenTab(kRackTabFx);
    // Starts from unit 0, so that the EDIT key has to change the unit itself. The four EDIT keys
    // begin at 4, hence key 6 is unit 2.
    FocusOnScreen(OnScreen<CLCDCrsColorBtnXwBFRackFx>(0));  // FX 1's LINK
    ASSERT_EQ(GetTargetFxServer().GetUnit(), 0);
    CountingFxListener fxHeard;
    Key(6);  // EDIT FX3
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 2);
    // No side is selected when a unit is opened for editing, unlike after a press on a source
    // button.
    EXPECT_EQ(GetTargetFxServer().GetSub(), -1);
    EXPECT_GE(fxHeard.calls, 1);
    EXPECT_NE(FxEditUniWindow().FindOpenWindow(), nullptr);
    Key(7);  // CLOSE
    EXPECT_EQ(FxEditUniWindow().FindOpenWindow(), nullptr);

    OpenTab(kRackTabGeq);
    RackCountingGeqListener geqHeard;
    Key(6);  // EDIT GEQ3
    EXPECT_EQ(GetTargetGeqServer().GetUnit(), 2);
    EXPECT_GE(geqHeard.calls, 1);
    EXPECT_NE(GeqEditWindow().FindOpenWindow(), nullptr);
}

TEST_F(RackScreen, PeakClearClearsEveryMeter)
{
    // Peaks are to stay until cleared: both settings are written first and then applied to the
    // meter manager, or a peak might fall by itself and the test would prove nothing.
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmMeterPeakHold), 1));
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmMeterHoldTime), kMeterHoldContinue));
    gLevelMeterManager->ApplySettings();
    // One meter that the rack shows and one that it does not, to prove that the key clears the
    // whole manager and not just the visible tab.
    constexpr int kOffTheRack = 1, kGeqTwoIn = 164;
    CLevelMeterListenerU off(kOffTheRack), on(kGeqTwoIn);
    for (int slot : {kOffTheRack, kGeqTwoIn}) gLevelMeterManager->GetMeter(slot)->SetLevel(32767);
    for (int i = 0; i < 4; ++i) gLevelMeterManager->OnPeriodical();
    OpenTab(kRackTabGeq);
    // Makes sure that there is a peak to clear, so the checks after the key cannot pass on empty
    // meters.
    for (int slot : {kOffTheRack, kGeqTwoIn}) ASSERT_GT(gLevelMeterManager->GetMeter(slot)->GetPeak(), 0) << slot;
    Key(3);  // PEAK CLEAR
    for (int slot : {kOffTheRack, kGeqTwoIn}) {
        EXPECT_LE(gLevelMeterManager->GetMeter(slot)->GetPeak(), 0) << slot;
        EXPECT_FALSE(gLevelMeterManager->GetMeter(slot)->GetOver()) << slot;
    }
}

TEST_F(RackScreen, TheChannelDisplaysGeqInsertOpensTheGeqTab)
{
    test::ScopedGlobal keepChDispCursor(GetChDispCrsMemo(), GetChDispCrsMemo());  // the next tests' start
    Write(Geq(1, kUnitPrmInsertPosition), 0);  // GEQ 2 on CH 1's insert
    // The insert is given both a position and its switch before the channel display opens, so that
    // the display has a GEQ insert to focus.
    Write(Geq(1, kGeqPrmSw), 1);
    gUISelectedCh->Select(kTargetChCh, 0);
    OpenLCDScreen(&ChDispScreenScript());
    Ticks(4);
    auto* insert = FindIn<CChDispCrsGeqIns>(Screen());
    ASSERT_NE(insert, nullptr);
    FocusOnScreen(insert);
    Key(kHMIKeyEnter);
    EXPECT_EQ(ShownTab(), kRackTabGeq);
    EXPECT_EQ(RackTabs().mCurrent, kRackTabGeq);
}

// ---- GEQ rows

TEST_F(RackScreen, GeqRowShowsFadersCurveOrNothing)
{
    OpenTab(kRackTabGeq);
    struct Case {
        int type, mode;
        int state, faders, graphs;
    } const cases[] = {
        {kGeqTypeGeq, 0, CLCDPanePrmBlkGeqPeq::kGeqViewGraphic, 31, 0},
        {kGeqTypeGeq, 1, CLCDPanePrmBlkGeqPeq::kGeqViewParametric, 0, 1},
        {kGeqTypeGeq, 0, CLCDPanePrmBlkGeqPeq::kGeqViewGraphic, 31, 0},
        {kGeqTypeV1, 0, CLCDPanePrmBlkGeqPeq::kGeqViewNone, 0, 0},
    };
    // The third case repeats the first to prove the way back from curve to faders. The mode is
    // unit value 0 and is written for the plain GEQ type alone; the V1 type has to show neither
    // view.
    for (const Case& c : cases) {
        Write(Geq(1, kUnitPrmAlgorithm), c.type);
        if (c.type == kGeqTypeGeq) Write(Geq(1, kUnitPrmValues, 0), c.mode);
        Ticks(3);
        // Looked up again for each case rather than kept from before the change of type or mode.
        CLCDPanePrmBlkGeqPeq* block = GeqBlock(1);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetState(), c.state) << "type " << c.type << " mode " << c.mode;
        EXPECT_EQ(ChildrenOf(block, true), c.faders) << "type " << c.type << " mode " << c.mode;
        EXPECT_EQ(ChildrenOf(block, false), c.graphs) << "type " << c.type << " mode " << c.mode;
    }
    EXPECT_EQ(GeqBlock(0)->GetState(), CLCDPanePrmBlkGeqPeq::kGeqViewGraphic) << "the other rows stay";
}

TEST_F(RackScreen, TheSecondBracketFollowsTheLinkOfGeqThree)
{
    OpenTab(kRackTabGeq);
    auto* bracket = OnScreen<CLCDPaneRackGeqLinkInfo>(1);
    ASSERT_NE(bracket, nullptr);
    // Draws the bracket into a port of its own and reads one pixel on its line, so the check does
    // not depend on what the screen shows around it.
    const auto colour = [bracket] {
        CHMIOffScreen8 port(50, 140);
        bracket->DrawSelf(port);
        return static_cast<int>(*port.Device().GetPixelAddress(41, 60));
    };
    EXPECT_EQ(colour(), CLCDPaneRackGeqLinkInfo::kUnlinkedColour);
    Write(Geq(2, kUnitPrmPairLink), 1);
    Ticks(2);
    EXPECT_EQ(colour(), CLCDPaneRackGeqLinkInfo::kLinkedColour);
    // The link was set on GEQ 3, so the first bracket must not react.
    EXPECT_EQ(OnScreen<CLCDPaneRackGeqLinkInfo>(0)->GetControl()->GetValue(), 0) << "GEQ 1/2 stays unlinked";
}

TEST_F(RackScreen, BandFadersFollowTheirUnitsRightAndResetToZero)
{
    OpenTab(kRackTabGeq);
    // Withdraws the right for GEQ 4 alone. The same drag is then tried on GEQ 4 and GEQ 3, so the
    // different outcome can only come from the right.
    SetUser(projtest::UserId(kUserPrmGeqAccess, 3), 0);
    const PrmId geq4Band1 = Geq(3, kUnitPrmValues, 2), geq3Band1 = Geq(2, kUnitPrmValues, 2);
    subdisptest::ClearSubDisp();
    // A negative dy is upwards on the LCD, which raises the gain where the drag is accepted.
    DragBy(BandFader(3, 0), -12);
    EXPECT_EQ(Get(geq4Band1), 0) << "GEQ 4 refused";
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
    subdisptest::ClearSubDisp();
    DragBy(BandFader(2, 0), -12);
    EXPECT_GT(Get(geq3Band1), 0) << "GEQ 3 took the drag";
    EXPECT_FALSE(subdisptest::ShowsOperationDenied());
    CHMIControl* control = BandFader(2, 0)->GetControl();
    ASSERT_NE(control, nullptr);
    // A band fader's control carries the band number as its id: 0 for the first and 30 for the
    // last, checked below.
    EXPECT_EQ(control->GetId(), 0);
    EXPECT_TRUE(control->ResetToDefault());
    Ticks(2);
    EXPECT_EQ(Get(geq3Band1), 0);
    EXPECT_EQ(BandFader(2, 30)->GetControl()->GetId(), 30);
}

// ---- EXT FX rows

TEST_F(RackScreen, EachInsertMeterStandsRightOfThePortItMeters)
{
    // As an effect's outputs (171-178) come before its inputs (179-186),
    // an insert's return (187 + n, back into the console) comes before its
    // send (191 + n).  Each meter stands right of its port's box.
    for (int unit = 0; unit < 4; ++unit) Write(ExtIns(unit, kExtInsPrmOn), 1);
    OpenTab(kRackTabExtFx);
    for (int unit = 0; unit < 4; ++unit) {
        SCOPED_TRACE(unit);
        auto* block = OnScreen<CLCDPanePrmBlkRackExtIns>(unit);
        ASSERT_NE(block, nullptr);
        const struct {
            CHMIPane* info;
            int meter;
        } ports[] = {{FindIn<CLCDPaneRackExtInsSendInfo>(block), 191 + unit},
                     {FindIn<CLCDPaneRackExtInsRtnInfo>(block), 187 + unit}};
        for (const auto& p : ports) {
            ASSERT_NE(p.info, nullptr);
            // The port's box: the frame where its info pane stands.
            CHMIPane* box = nullptr;
            // The info pane does not give its frame, so the frame is found by its origin, which is
            // the same as the info's.
            for (auto* frame : test::AllPanesOfType<CLCDPaneFrameVBoxDSH>(block))
                if (frame->GetOrigin() == p.info->GetOrigin()) box = frame;
            ASSERT_NE(box, nullptr) << p.meter;
            const CHMIRect rect = box->GetGlobalRect();
            std::vector<int> beside;
            for (auto* m : test::AllPanesOfType<CLCDPaneLvMeter>(block)) {
                const CHMIRect r = m->GetGlobalRect();
                // A meter counts as beside the box if it starts less than 30 pixels right of the
                // box's edge and overlaps it in height.
                if (r.left >= rect.right && r.left < rect.right + 30 && r.top < rect.bottom && r.bottom > rect.top)
                    beside.push_back(m->GetMeterIndex());
            }
            // The whole list is compared, so a missing, a wrong and an extra meter all fail. For
            // unit 2 the send expects meter 193 and the return 189.
            EXPECT_EQ(beside, std::vector<int>{p.meter});
        }
    }
}

TEST_F(RackScreen, EnableWithFreePortsSwitchesAtOnceAndFillsTheBlock)
{
    // Both the send port and the return have to be free, since an assignment on either one would
    // bring up the question.
    FreeSendPort(0);
    Patch(16, -1);  // CH 17 off INPUT 17, the insert's return
    OpenTab(kRackTabExtFx);
    // The pointer is kept over both clicks: the row's block changes its state and children in
    // place and is not replaced.
    auto* block = OnScreen<CLCDPanePrmBlkRackExtIns>(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(FindIn<CLCDCrsBtnSelSrcRackExtIns>(block), nullptr);
    Click(EnableButton(0));
    EXPECT_EQ(Get(ExtIns(0, kExtInsPrmOn)), 1);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(block->GetState(), 1);
    EXPECT_NE(FindIn<CLCDCrsBtnSelSrcRackExtIns>(block), nullptr);
    EXPECT_EQ(EnableButton(0)->GetControl()->GetValue(), 1) << "the button mirrors ENABLE";
    Click(EnableButton(0));
    EXPECT_EQ(Get(ExtIns(0, kExtInsPrmOn)), 0) << "disabling never asks";
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(block->GetState(), 0);
}

TEST_F(RackScreen, EnableAsksWhenAChannelTakesTheReturn)
{
    ASSERT_EQ(GetExtInsReturnPort(0), 96);
    // The send port and CH 17 are freed first, which leaves channel 7 as the one user of the
    // return and the sole reason for the question.
    FreeSendPort(0);
    Patch(16, -1);
    Patch(6, 96);  // input channel 7
    OpenTab(kRackTabExtFx);
    Click(EnableButton(0));
    ASSERT_NE(Message(), nullptr);
    // While the question is open the insert is still off; the switch is written after ENABLE is
    // pressed.
    EXPECT_EQ(Get(ExtIns(0, kExtInsPrmOn)), 0);
    EXPECT_TRUE(MatchesLcd("rack_ext_enable_question"));
    Key(6);  // CANCEL
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(Get(ExtIns(0, kExtInsPrmOn)), 0);
    EXPECT_EQ(OnScreen<CLCDPanePrmBlkRackExtIns>(0)->GetState(), 0) << "the block stays empty";

    // Asks anew after the cancel, which shows that cancelling left both the patch and the insert
    // as they were.
    Click(EnableButton(0));
    ASSERT_NE(Message(), nullptr);
    Key(7);  // ENABLE
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(Get(ExtIns(0, kExtInsPrmOn)), 1);
    EXPECT_EQ(Get(ScenePrmId::Make(kPrmBlockInPb, 6, 0, kPbPrmSource)), -1) << "the rule cleared channel 7's patch";
    EXPECT_EQ(OnScreen<CLCDPanePrmBlkRackExtIns>(0)->GetState(), 1);
}

TEST_F(RackScreen, EnableRefusedWithoutTheRights)
{
    struct Case {
        const char* right;
        PrmId id;
    } const cases[] = {
        {"EXT FX 2", projtest::UserId(kUserPrmExtInsAccess, 1)},
        {"input patchbay", projtest::UserId(kUserPrmFunctions, kUserFuncInPatchbay)},
        {"output patchbay", projtest::UserId(kUserPrmFunctions, kUserFuncOutPatchbay)},
    };
    // With this patch a press that is allowed has to ask. A missing box in the cases below
    // therefore means that the press was refused, not that there was nothing to ask.
    Patch(3, GetExtInsReturnPort(1));  // the box would open
    OpenTab(kRackTabExtFx);
    for (const Case& c : cases) {
        // One right at a time is withdrawn and given back at the end of the round, so each case
        // shows that its own right suffices to refuse.
        SetUser(c.id, 0);
        subdisptest::ClearSubDisp();
        Click(EnableButton(1));
        EXPECT_EQ(Message(), nullptr) << c.right;
        EXPECT_EQ(Get(ExtIns(1, kExtInsPrmOn)), 0) << c.right;
        EXPECT_TRUE(subdisptest::ShowsOperationDenied()) << c.right;
        SetUser(c.id, 1);
    }
    // The counterpart to the loop: the same click on the same patch, with all three rights back in
    // place.
    Click(EnableButton(1));
    EXPECT_NE(Message(), nullptr) << "with every right the box opens";
}

TEST_F(RackScreen, ADialStepLeavesEnableAlone)
{
    OpenTab(kRackTabExtFx);
    FocusOnScreen(EnableButton(2));
    // True means that the button takes the dial step as handled, yet the insert must stay off and
    // no question may appear.
    EXPECT_TRUE(Current()->OnValueStep(1, 0));
    EXPECT_TRUE(Current()->OnValueStep(-1, 0));
    Ticks(2);
    EXPECT_EQ(Get(ExtIns(2, kExtInsPrmOn)), 0);
    EXPECT_EQ(Message(), nullptr);
}

// ---- pictures

// FX 1 on St.REVERB at its defaults: EDIT FX1 shows its REVERB page, F2 its EQ page.
TEST_F(RackScreen, EditFxShowsTheAlgorithmsOwnPages)
{
    Load(Fx(0, kUnitPrmAlgorithm), kFxAlgoStReverb);
    // Loads every parameter's default after the algorithm, because the descriptor is looked up by
    // unit and so depends on what the unit runs. The pictures need these known values.
    for (int n = 0; n < GetFxAlgoPrmCount(kFxAlgoStReverb); ++n)
        Load(Fx(0, kUnitPrmValues, n), GetFxUnitPrmDesc(0, n)->mDefault);
    OpenTab(kRackTabFx);
    Key(4);  // EDIT FX1
    CHMIWindow* popup = FxEditUniWindow().FindOpenWindow();
    ASSERT_NE(popup, nullptr);
    auto* page = FindIn<CLCDPanePrmBlkEditFxPrms>(popup);
    ASSERT_NE(page, nullptr);
    // The state has two halves: the low 16 bits are the page, the high ones are 1 here. The shift
    // binds before the or, giving 65536 for page 0 and 65537 for page 1.
    EXPECT_EQ(page->GetState(), 1 << 16 | 0);
    EXPECT_TRUE(MatchesLcd("rack_edit_fx1_st_reverb"));
    Key(1);  // EQ
    EXPECT_EQ(page->GetState(), 1 << 16 | 1);
    EXPECT_TRUE(MatchesLcd("rack_edit_fx1_st_reverb_eq"));
}

TEST_F(RackScreen, TabPictures)
{
    // Twelve characters, padded with blanks, so that nothing of the unit's former name remains in
    // the picture.
    for (int i = 0; i < 12; ++i) Write(Fx(0, kUnitPrmName, i), "BIG HALL    "[i]);
    Write(Fx(1, kUnitPrmAlgorithm), kFxAlgoDelayX2);
    Write(Fx(0, kUnitPrmInsertPosition, 0), 42);  // AUX 1 out: the destination block
    Write(Fx(2, kUnitPrmInsertPosition, 1), 5);
    OpenTab(kRackTabFx);
    EXPECT_TRUE(MatchesLcd("rack_fx_tab"));

    // A repeating ramp over nine bands: band 0 gets -120, band 4 gets 0, band 8 gets 120, and band
    // 9 starts again at -120. Faders thus stand at many heights in one picture.
    for (int band = 0; band < 31; ++band) Write(Geq(0, kUnitPrmValues, band + 2), (band % 9 - 4) * 30);
    Write(Geq(1, kUnitPrmValues, 0), 1);  // GEQ 2: parametric
    Write(Geq(1, kUnitPrmValues, 4), 120);
    Write(Geq(2, kUnitPrmAlgorithm), kGeqTypeV1);  // GEQ 3: neither view
    // Linking GEQ 3 puts the second bracket in its linked colour while the first stays unlinked,
    // so the picture holds both.
    Write(Geq(2, kUnitPrmPairLink), 1);
    Write(Geq(3, kGeqPrmSw), 1);
    OpenTab(kRackTabGeq);
    EXPECT_TRUE(MatchesLcd("rack_geq_tab"));

    // One insert enabled and the others left off, so the picture shows a filled row beside empty
    // ones.
    Write(ExtIns(0, kExtInsPrmOn), 1);
    Write(ExtIns(0, kExtInsPrmPosition), 2);
    OpenTab(kRackTabExtFx);
    EXPECT_TRUE(MatchesLcd("rack_ext_fx_tab"));
}

}  // namespace
