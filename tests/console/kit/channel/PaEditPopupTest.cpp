// PREAMP EDIT: the list of connected ports of the selected bank, the strips
// by unit kind with their meters, PAD, the locks of the gain and switches,
// and the focus and the page following each other.
#include "console/kit/channel/PaEditPopup.h"

#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/screens/channel/ChDispTestFixture.h"
#include "console/kit/patchbay/PBPanes.h"
#include "console/kit/channel/PaEditStrip.h"
#include "console/params/id/PrmNames.h"

namespace {

using chdisptest::ChDispTest;

// Sets up units and patches in the scene, opens the preamp popup on a bank and compares its
// strips, list and focus with the ports behind them. A strip's port comes from the selected bank
// and the scroll position, its controls from the port's unit kind, and its header and locks from
// the first channel patched from that port. The list counts connected ports from the bank's start
// up to the first gap. Units and patches are usually written before Open(), and later changes need
// ticks to reach the strips. The bank selection outlives a test, so TearDown() puts it back.
constexpr int kScenePorts = 104;  // the input ports the scene keeps settings of
constexpr int kConsole = kPBBankConsole;
// SHIFT with the cursor keys.
constexpr int kShiftLeft = static_cast<int>(kHMIKeyCursorLeft) | static_cast<int>(kUIKeyShiftFlag);
constexpr int kShiftRight = static_cast<int>(kHMIKeyCursorRight) | static_cast<int>(kUIKeyShiftFlag);

class PaEditTest : public ChDispTest {
protected:
    void TearDown() override
    {
        // The bank selection lives for the program's run.
        GetPBPortBankSelect().SelectBank(kConsole);
        ChDispTest::TearDown();
    }

    // Global input ports first..last get a unit of `kind` (0: none; the
    // kind byte reads back signed).
    static void Units(int first, int last, int kind)
    {
        for (int p = first; p <= last; ++p) {
            gCurSceneRW->Set(PortPrm(p, kPaEditPrmUnit), kind);
            // The mask undoes the sign: 0x80 reads back as -128, and -128 & 0xFF is 0x80 again.
            ASSERT_EQ(PortValue(p, kPaEditPrmUnit) & 0xFF, kind) << p;
        }
    }
    // No unit at any port and no channel patched: the console's own inputs
    // come connected and patched to CH 1-24.
    static void Bare()
    {
        Units(0, kScenePorts - 1, 0);
        for (int ch = 0; ch < 32; ++ch) Write(ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource), -1);
    }
    void Open(int bank)
    {
        // The bank is chosen first, so that the popup builds its list and strips for it from the
        // start.
        GetPBPortBankSelect().SelectBank(bank);
        ASSERT_TRUE(OpenPreampEditPopup(0, nullptr));
        Ticks(4);
        ASSERT_NE(Win(), nullptr);
    }
    static CPaEditWinPopup* Win() { return dynamic_cast<CPaEditWinPopup*>(Popup()); }
    // Null without an open popup. List() and Strip() use it unchecked and need Open() to have
    // succeeded.
    static CPaEditPaneChStripHolder* Holder() { return Win() ? Win()->GetHolder() : nullptr; }
    static CPaEditScrollList& List() { return Holder()->GetList(); }
    static CPBPanePreampChStrip* Strip(int k) { return Holder()->GetStrip(k); }
    template <class T>
    static T* In(int column, int n = 0)
    {
        return Find<T>(Strip(column), n);
    }
    static CHMICursor* Focused() { return Win()->GetOwnGroup()->GetCurrent(); }
    static int FocusColumn() { return Holder()->ColumnOf(Focused()); }
    // -99 means that the strip has no meter, a value no real index takes.
    static int MeterOf(int column)
    {
        auto* meter = dynamic_cast<CLCDPaneLvMeter*>(Strip(column)->GetMeterPane());
        return meter ? meter->GetMeterIndex() : -99;
    }
    static PrmId PortPrm(int port, int prm) { return ScenePrmId::Make(kPrmBlockInBrd, port, 0, prm); }
    static int PortValue(int port, int prm) { return gCurSceneRW->Get(PortPrm(port, prm)); }
    // Looks for the pair anywhere among the recorded messages, whatever their order. Tests clear
    // the record first when older messages could match.
    bool Sent(PrmId id, int value) const
    {
        for (const auto& s : sent)
            if (s.first == id && s.second == value) return true;
        return false;
    }
    // The sub-display shows what `drawer` draws, pixel for pixel.
    static bool SubDispShows(CLCDSubDispPrmDraw& drawer)
    {
        CLCDSubDispManager* m = GetLCDSubDispManager();
        if (m->GetCurrent() != &m->GetPrmLayer()) return false;
        // The shown pixels must be copied before Show(), which draws over the same layer.
        // Afterwards the display holds the expected picture, so this check changes what it looks
        // at.
        const std::vector<uint8_t> shown = PrmLayerPixels();
        drawer.Show(0);
        return shown == PrmLayerPixels();
    }
};

TEST_F(PaEditTest, TheListHoldsTheLeadingRunOfConnectedPorts)
{
    struct Case {
        const char* name;
        int bank;
        int firstUnit, lastUnit;  // global ports with a unit of kind 1
        int gap;                  // a port left without unit, -1 none
        int count;
    };
    // A bank gives at most its own 40 ports: units at 0 to 44 list 40, as 40 to 44 belong to the
    // next bank. A gap at port 4 leaves 0 to 3, so 4. Bank 1 begins at port 40, so units from 41
    // on leave its first port empty and the count at 0.
    const Case cases[] = {
        {"45 in a row on snake A", 0, 0, 44, -1, 40},
        {"a gap ends the list", 0, 0, 12, 4, 4},
        {"nothing at channel 0", 1, 41, 48, -1, 0},
        {"the console's inputs", kConsole, 80, 103, -1, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bare();
        Units(c.firstUnit, c.lastUnit, 1);
        if (c.gap >= 0) Units(c.gap, c.gap, 0x80);  // bit 7: nothing connected
        Open(c.bank);
        EXPECT_EQ(List().GetCount(), c.count);
        // An empty list has no current entry, hence -1.
        EXPECT_EQ(List().GetCurrent(), c.count > 0 ? 0 : -1);
        EXPECT_EQ(List().GetPageSize(), kPaEditStrips);
        for (int k = 0; k < kPaEditStrips; ++k) {
            const int port = GetPBPortBankSelect().GetInputPort(k);
            ASSERT_EQ(Strip(k)->GetPort(), port) << k;
            // The state depends on the port alone. With the gap at 4, port 5 still shows its
            // controls although the list has ended before it.
            const bool unit = port >= c.firstUnit && port <= c.lastUnit && port != c.gap;
            EXPECT_EQ(Strip(k)->GetState(), unit ? 1 : 0) << k << ": a strip shows its port in or out of the list";
        }
        FKey(7);
        EXPECT_EQ(Win(), nullptr) << "CLOSE";
    }
}

TEST_F(PaEditTest, AStripShowsTheControlsOfItsUnitAndRebuildsWhenTheUnitChanges)
{
    struct Case {
        int kind;
        int state, buttons, dials, boxes, empties;
        int gainPrm;
    };
    // Kind 2 is connected but has nothing to set, so it gets one empty cursor target and still a
    // meter. 0x81 is kind 1 with bit 7 set and must look the same as no unit.
    const Case cases[] = {
        {1, 1, 2, 1, 1, 0, kPaEditPrmGain1}, {3, 2, 1, 1, 1, 0, kPaEditPrmGain3},
        {5, 3, 0, 1, 1, 0, kPaEditPrmSens5}, {2, 4, 0, 0, 0, 1, -1},
        {0, 0, 0, 0, 0, 0, -1},              {0x81, 0, 0, 0, 0, 0, -1},
    };
    Units(80, 80, 1);
    Open(kConsole);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The popup stays open, so the strip itself must notice the new kind and replace its
        // controls.
        Units(80, 80, c.kind);
        Ticks(2);
        CPBPanePreampChStrip* strip = Strip(0);
        EXPECT_EQ(strip->GetState(), c.state);
        EXPECT_EQ(Count<CLCDCrsColorBtnSwBF>(strip), c.buttons);
        EXPECT_EQ(Count<CLCDCrsDialSP>(strip), c.dials);
        EXPECT_EQ(Count<CLCDPaneValueBoxDSV>(strip), c.boxes);
        EXPECT_EQ(Count<CLCDCrsEnterAction>(strip), c.empties);
        EXPECT_EQ(MeterOf(0), c.state != 0 ? 283 : -99) << "the meter of the console's channel 0";
        if (c.gainPrm >= 0) {
            // Dial and value box must share one parameter, and it differs by kind. Bound to
            // another kind's gain, they would edit a value this unit does not use.
            EXPECT_EQ(Bound(In<CLCDCrsDialSP>(0)), PortPrm(80, c.gainPrm));
            EXPECT_EQ(Bound(In<CLCDPaneValueBoxDSV>(0)), PortPrm(80, c.gainPrm));
        }
    }
}

TEST_F(PaEditTest, EachBankShowsItsOwnMetersAndPortsAndTheListFollowsTheBank)
{
    Bare();
    Units(0, 9, 1);
    Units(40, 52, 3);
    Units(80, 84, 5);
    Open(kConsole);
    struct Case {
        int bank, firstPort, meter, count;
    };
    // Meter indices run with the global port, 203 + port: port 40 has 243 and port 80 has 283.
    for (const Case& c : {Case{0, 0, 203, 10}, Case{1, 40, 243, 13}, Case{kConsole, 80, 283, 5}}) {
        SCOPED_TRACE(c.bank);
        // The focus is moved to column 3 first, since otherwise its return to column 0 could not
        // be seen.
        Click(In<CLCDCrsDialSP>(3));
        GetPBPortBankSelect().SelectBank(c.bank);
        Ticks(2);
        EXPECT_EQ(List().GetCount(), c.count);
        EXPECT_EQ(List().GetCurrent(), 0);
        EXPECT_EQ(FocusColumn(), 0) << "the focus goes with the first port";
        EXPECT_EQ(Focused()->GetPane(), In<CLCDCrsDialSP>(0)) << "to the dial beside the one it left";
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(Strip(k)->GetPort(), c.firstPort + k);
            EXPECT_EQ(MeterOf(k), c.meter + k);
        }
    }
}

TEST_F(PaEditTest, TheHeaderNamesTheFedChannelAndFollowsThePatch)
{
    Bare();
    Units(80, 81, 1);
    Open(kConsole);
    EXPECT_TRUE(Strip(0)->GetFedCh().IsNone());
    Write(ScenePrmId::Make(kPrmBlockInPb, 6, 0, kPbPrmSource), 81);
    // Channel 4 is patched after channel 6 to the same port, and the lower index wins, not the
    // earlier write.
    Write(ScenePrmId::Make(kPrmBlockInPb, 4, 0, kPbPrmSource), 81);
    Ticks(2);
    EXPECT_EQ(Strip(1)->GetFedCh().GetKind(), kTargetChCh);
    EXPECT_EQ(Strip(1)->GetFedCh().GetIndex(), 4) << "the first channel fed by the port";
    // Moving channel 4 to port 80 changes both strips: the first now names 4, and the second falls
    // back to 6, which is still patched from port 81.
    Write(ScenePrmId::Make(kPrmBlockInPb, 4, 0, kPbPrmSource), 80);
    Ticks(2);
    EXPECT_EQ(Strip(0)->GetFedCh().GetIndex(), 4);
    EXPECT_EQ(Strip(1)->GetFedCh().GetIndex(), 6);
}

TEST_F(PaEditTest, PadShowsTheGainTwentyLower)
{
    Units(80, 81, 1);
    SetPort(80, kPaEditPrmGain1, 30);
    // Port 81 becomes kind 3, whose gain is another parameter, so both strips show 30 from
    // different places.
    SetPort(81, kPaEditPrmUnit, 3);
    SetPort(81, kPaEditPrmGain3, 30);
    Open(kConsole);
    auto* box = In<CPaEditPaneVBoxGain>(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetDisplayValue(), 30);
    sent.clear();
    Click(In<CLCDCrsColorBtnSwBF>(0, 1));  // PAD
    EXPECT_EQ(PortValue(80, kPaEditPrmPad1), 1);
    EXPECT_TRUE(Sent(PortPrm(80, kPaEditPrmPad1), 1));
    // The pad takes 20 off the number shown, 30 - 20 = 10. Releasing it brings 30 back without
    // setting the gain again.
    EXPECT_EQ(box->GetDisplayValue(), 10);
    Click(In<CLCDCrsColorBtnSwBF>(0, 1));
    EXPECT_EQ(box->GetDisplayValue(), 30);
    ASSERT_NE(In<CPaEditPaneVBoxGain>(1), nullptr);
    EXPECT_EQ(In<CPaEditPaneVBoxGain>(1)->GetDisplayValue(), 30) << "kind 3 has no pad";
}

TEST_F(PaEditTest, TheTalkbackPortsGainIsRefusedWhileItsSwitchesStayAvailable)
{
    Units(80, 81, 1);
    SetPort(80, kPaEditPrmGain1, 30);
    Write(kTalkbackPortId, 80);
    Open(kConsole);
    sent.clear();
    // The click gives the dial the focus, and the step key then acts on the focused dial.
    Click(In<CLCDCrsDialSP>(0));
    Key(kHMIKeyStepUp);
    EXPECT_EQ(PortValue(80, kPaEditPrmGain1), 30);
    // The refusal has its own message, so it is compared with what the talkback alert draws, not
    // with the general denial.
    EXPECT_TRUE(SubDispShows(GetSubDispDrawTbAlert())) << "OPERATION DENIED (TALKBACK MIC)";
    Click(In<CLCDCrsColorBtnSwBF>(0, 0));  // +48V
    Click(In<CLCDCrsColorBtnSwBF>(0, 1));  // PAD
    EXPECT_EQ(PortValue(80, kPaEditPrmPhantom1), 1);
    EXPECT_EQ(PortValue(80, kPaEditPrmPad1), 1);
    Click(In<CLCDCrsDialSP>(1));
    Key(kHMIKeyStepUp);
    EXPECT_EQ(PortValue(81, kPaEditPrmGain1), 1) << "another port's gain";
    EXPECT_TRUE(Sent(PortPrm(81, kPaEditPrmGain1), 1));
    // Neither the stored value nor the messages may carry the refused step from 30 to 31.
    EXPECT_FALSE(Sent(PortPrm(80, kPaEditPrmGain1), 31));
}

TEST_F(PaEditTest, TheUsersRightsToTheFedChannelLockTheStrip)
{
    Bare();
    Units(80, 81, 1);
    // Port 81 feeds channel index 2, so that channel's rights apply to the second strip. Port 80
    // feeds none and serves as the free one.
    Write(ScenePrmId::Make(kPrmBlockInPb, 2, 0, kPbPrmSource), 81);
    struct Case {
        const char* name;
        PrmId user;
    };
    // Each right is taken away alone and given back at the end of the pass, so either one must be
    // enough to lock the strip.
    for (const Case& c : {Case{"channel access", UserPrmId(kUserPrmChannelAccess, 2)},
                          Case{"input permission 0", UserPrmId(kUserPrmInputSections, 0)}}) {
        SCOPED_TRACE(c.name);
        SetUser(c.user, 0);
        Open(kConsole);
        Click(In<CLCDCrsColorBtnSwBF>(1, 0));
        EXPECT_EQ(PortValue(81, kPaEditPrmPhantom1), 0);
        EXPECT_TRUE(ShowsOperationDenied());
        Click(In<CLCDCrsDialSP>(1));
        Key(kHMIKeyStepUp);
        EXPECT_EQ(PortValue(81, kPaEditPrmGain1), 0);
        Click(In<CLCDCrsColorBtnSwBF>(0, 0));
        EXPECT_EQ(PortValue(80, kPaEditPrmPhantom1), 1) << "a port that feeds no channel";
        // Switches the phantom power off again. The next pass expects one click to take it from 0
        // to 1.
        Click(In<CLCDCrsColorBtnSwBF>(0, 0));
        SetUser(c.user, 1);
        FKey(7);
    }
}

TEST_F(PaEditTest, FocusAndListFollowEachOtherAndScrollThePage)
{
    Units(0, 39, 1);
    Open(0);
    EXPECT_EQ(FocusColumn(), 0);
    Click(In<CLCDCrsDialSP>(7));
    EXPECT_EQ(FocusColumn(), 7);
    EXPECT_EQ(List().GetCurrent(), 7);

    // Two strips to the right edge, six more scroll the page.
    Key(kShiftRight);
    EXPECT_EQ(List().GetCurrent(), 15);
    EXPECT_EQ(List().GetTop(), 6);
    EXPECT_EQ(FocusColumn(), 9);
    EXPECT_EQ(Focused()->GetPane(), In<CLCDCrsDialSP>(9)) << "the focus stays on the dials";
    EXPECT_EQ(Strip(0)->GetPort(), 6);
    EXPECT_EQ(MeterOf(0), 203 + 6);

    // Back by eight, 15 - 8 = 7. Port 7 is still on the page that starts at 6, so only the focus
    // moves, to column 1.
    Key(kShiftLeft);
    EXPECT_EQ(FocusColumn(), 1);
    EXPECT_EQ(List().GetCurrent(), 7);
    EXPECT_EQ(List().GetTop(), 6);

    // A step past the left edge moves the page by one.
    Key(kHMIKeyCursorLeft);
    Key(kHMIKeyCursorLeft);
    EXPECT_EQ(List().GetCurrent(), 5);
    EXPECT_EQ(List().GetTop(), 5);
    EXPECT_EQ(FocusColumn(), 0);
    EXPECT_EQ(Strip(0)->GetPort(), 5);

    // The jumps stop at the ends of the list.
    for (int i = 0; i < 6; ++i) Key(kShiftRight);
    EXPECT_EQ(List().GetCurrent(), 39);
    EXPECT_EQ(List().GetTop(), 30);
    EXPECT_EQ(FocusColumn(), 9);
    Key(kHMIKeyCursorRight);
    EXPECT_EQ(List().GetCurrent(), 39);
    EXPECT_EQ(FocusColumn(), 9);

    // A press on the scroll bar left of its thumb pages back; the strips follow.
    auto* bar = Find<CLCDPaneScrollBarHwF>(Win());
    ASSERT_NE(bar, nullptr);
    Click(bar);
    // The distance paged is left open. What counts is that strips, list and focus agree on the new
    // top.
    EXPECT_LT(List().GetTop(), 30);
    EXPECT_EQ(Strip(0)->GetPort(), List().GetTop());
    EXPECT_EQ(FocusColumn(), List().GetCurrent() - List().GetTop());
}

TEST_F(PaEditTest, ThePatchbaysKeyOpensIt)
{
    // A bare window holding just the patchbay's key script is enough to test the key without the
    // rest of the patchbay. It is static because the window is opened from its address.
    static const CHMIScript patchbay =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopup2>(HMIPt(-1, -1), HMISz(-1, 100), "PATCHBAY", nullptr)
            .Children([](CHMIScriptBuilder& b) { b.Include(PatchbayPreampEditKeyScript()); })
            .Build();
    ASSERT_NE(OpenWindowScript(&patchbay), nullptr);
    Ticks(4);
    FKey(6);
    ASSERT_NE(Win(), nullptr);
    EXPECT_STREQ(Win()->GetTitle(), "PREAMP EDIT");
}

TEST_F(PaEditTest, PictureOnTheConsoleBank)
{
    Bare();
    Units(80, 84, 1);
    // Ports 82 to 84 get other kinds over the common kind 1, so the picture holds every strip
    // layout side by side.
    SetPort(82, kPaEditPrmUnit, 3);
    SetPort(83, kPaEditPrmUnit, 5);
    SetPort(84, kPaEditPrmUnit, 2);
    SetPort(80, kPaEditPrmPhantom1, 1);
    SetPort(80, kPaEditPrmGain1, 24);
    SetPort(81, kPaEditPrmPad1, 1);
    // With the pad on, this gain of 40 is displayed as 20.
    SetPort(81, kPaEditPrmGain1, 40);
    SetPort(82, kPaEditPrmGain3, 20);
    SetPort(83, kPaEditPrmSens5, 10);
    Units(86, 86, 1);  // after the gap: shown, not listed
    Write(ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource), 80);
    Write(ScenePrmId::Make(kPrmBlockInPb, 1, 0, kPbPrmSource), 81);
    Write(ScenePrmId::Make(kPrmBlockInPb, 2, 0, kPbPrmSource), 82);
    Open(kConsole);
    // Ports 80 to 84 count, kind 2 among them. The list ends at the empty port 85.
    EXPECT_EQ(List().GetCount(), 5);
    EXPECT_TRUE(MatchesLcd("preamp_edit_console"));
}

}  // namespace
