/*
 * Drives the console's user-interface task tick by tick and checks what the user would see. A test
 * presses keys, writes parameters or posts events, runs some ticks so that the task can act on
 * them, then reads the outcome from the window group, the frame's panes or the LCD's pixels.
 * Checks made without a tick in between demand that the effect is immediate. Tick counts are
 * therefore part of what is tested: blink phases and the two-second parameter display are sampled
 * at chosen ticks. Selection, parameters, unit data and the key record are global, so the order of
 * steps matters.
 */
#include "support/HMITaskFixture.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/input/HMIKey.h"
#include "console/kit/ScreenKeyCodes.h"
#include "console/kit/fx/FxControls.h"
#include "console/params/id/PrmNames.h"
#include "console/params/target/FxTarget.h"
#include "console/params/system/VeskInfoPrms.h"
#include "console/task/ScreenKeys.h"
#include "support/golden.h"
#include "console/widgets/ui/UICtrlPrm.h"

using namespace hmitasktest;

namespace {

TEST_F(HMITaskTest, StartDrawsTheFrameAndOpensTheHomeScreen)
{
    Ticks(5);
    CHMIWindow* screen = Screen();
    ASSERT_NE(screen, nullptr) << "the home screen is open";
    EXPECT_STREQ(screen->GetTitle(), "CHANNEL\rDISPLAY") << "key 0x101: the channel display";
    EXPECT_EQ(gSelTargetCh->GetKind(), kTargetChCh);
    EXPECT_EQ(gSelTargetCh->GetIndex(), 0);

    const CLCDGraphDevice& d = *GetLCDGraphDevice();
    // The background frame: lines at y 45 and 427 and x 721 in colour 0.
    for (int x : {10, 400, 790}) {
        EXPECT_EQ(graphtest::PaletteIndexOf(*d.PixelWord(x, 45)), 0) << x;
        // The lower line is probed at x 10, 400 and 700: 790 is replaced by 700, which keeps the
        // probe left of the vertical line at 721.
        EXPECT_EQ(graphtest::PaletteIndexOf(*d.PixelWord(x < 633 ? x : 700, 427)), 0) << x;
    }
    for (int y : {50, 200, 420}) EXPECT_EQ(graphtest::PaletteIndexOf(*d.PixelWord(721, y)), 0) << y;
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(d), "hmi/task/hmi_task_start"));
}

TEST_F(HMITaskTest, TheTaskFillsTheMeterSlotsAtStartAndReleasesThemAtItsEnd)
{
    ASSERT_NE(gLevelMeterManager, nullptr);
    EXPECT_NE(gLevelMeterManager->GetMeter(48), nullptr);
    EXPECT_TRUE(gLevelMeterManager->GetMeter(31)->IsActive()) << "the frame's MAIN meters";
    task->Exit();
    for (int slot = 0; slot < kLevelMeterCount; ++slot) ASSERT_EQ(gLevelMeterManager->GetMeter(slot), nullptr) << slot;
    // The same task object must be able to start again after Exit and fill the slots the loop has
    // just found empty.
    task->Start();
    EXPECT_NE(gLevelMeterManager->GetMeter(438), nullptr);
}

TEST_F(HMITaskTest, HomeScreenFollowsTheUserSetting)
{
    // Writing the setting changes the answer of IsHomeScreenMeter at once, but the METER screen
    // appears only when the open screen is closed.
    ASSERT_TRUE(gLocalUsrPrmRW->Set(UserPrmId(kUserPrmHomeScreen), 1));
    EXPECT_TRUE(IsHomeScreenMeter());
    HMIKeyManager().KeyDown(kKeyEsc);  // Esc closes the screen: the home screen follows
    Ticks(3);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_STREQ(Screen()->GetTitle(), "METER");

    ASSERT_TRUE(gLocalUsrPrmRW->Set(UserPrmId(kUserPrmHomeScreen), 0));
    // This Esc goes through the task instead of straight to the key manager and must lead to the
    // same result.
    task->PostKeyDown(kKeyEsc);
    Ticks(3);
    EXPECT_STREQ(Screen()->GetTitle(), "CHANNEL\rDISPLAY");
}

class KeepScreen : public CLCDScreen {
public:
    using CLCDScreen::CLCDScreen;
    // A nonzero return refuses the close, so Esc leaves this screen open and no home screen
    // follows.
    int OnScreenClose() override { return 1; }
};

TEST_F(HMITaskTest, ScreenKeyAndEscCloseAScreenUnlessItKeepsTheClose)
{
    // Static, so that the script address given to OpenLCDScreen stays valid after the test body
    // ends, when KEPT is still the open screen.
    static const CHMIScript keyed = [] {
        CHMIScriptBuilder b;
        // ScreenKey ties key 0x33 to this screen: pressing it while the screen is open closes it,
        // and the home screen takes over.
        b.Add<CLCDScreen>("KEYED", nullptr).Add<ScreenKey>(0x33);
        return b.Build();
    }();
    static const CHMIScript kept = [] {
        CHMIScriptBuilder b;
        b.Add<KeepScreen>("KEPT", nullptr);
        return b.Build();
    }();
    OpenLCDScreen(&keyed);
    Ticks(3);
    ASSERT_STREQ(Screen()->GetTitle(), "KEYED");
    HMIKeyManager().KeyDown(0x33);
    Ticks(3);
    EXPECT_STREQ(Screen()->GetTitle(), "CHANNEL\rDISPLAY");

    OpenLCDScreen(&kept);
    Ticks(3);
    ASSERT_STREQ(Screen()->GetTitle(), "KEPT");
    HMIKeyManager().KeyDown(kKeyEsc);
    Ticks(3);
    EXPECT_STREQ(Screen()->GetTitle(), "KEPT") << "the screen stays in charge";
}

// Keys from outside (the panel, the keyboard) pressed faster than the
// console software ticks end where the same keys end with ticks between
// them: each acts on the screen the keys before it asked for.  The screen
// keys keep what they do: a second press closes their screen.
TEST_F(HMITaskTest, KeysFromOutsideEndAsWithTicksBetweenThem)
{
    // F-keys are numbered from 0, so F8 is 7.
    constexpr int kF8 = 7;
    struct Case {
        const char* what;
        std::vector<int> keys;
        const char* front;   // the front window's title
        const char* screen;  // the screen's
    };
    // For EFFECTS/GEQ, F8 the popup FX EDIT is in front while the rack stays the screen below, so
    // the two titles differ. Pressed twice, EFFECTS/GEQ opens and closes its screen, and the home
    // screen gives both titles. Without ticks, F8 must already count for the rack screen that was
    // only asked for.
    const Case cases[] = {
        {"EFFECTS/GEQ, F8", {kKeyEffectsGeq, kF8}, "FX EDIT", "EFFECTS /\rGEQ"},
        {"EFFECTS/GEQ twice", {kKeyEffectsGeq, kKeyEffectsGeq}, "CHANNEL\rDISPLAY", "CHANNEL\rDISPLAY"},
        {"METER, EFFECTS/GEQ, F8", {kKeyHomeMeter, kKeyEffectsGeq, kF8}, "FX EDIT", "EFFECTS /\rGEQ"},
        {"METER, CH DISP", {kKeyHomeMeter, kKeyHomeChannel}, "CHANNEL\rDISPLAY", "CHANNEL\rDISPLAY"},
    };
    // What the start-up adds: the keys of the screens and popups (EFFECTS/GEQ
    // among them) and the units' locks.
    struct ScreenKeys {
        // Tied to a scope, so that a failed ASSERT, which returns from the test early, still
        // undoes the set-up.
        ScreenKeys()
        {
            CreateGlobalScreenKeys();
            CreateFxCtrlLocks();
        }
        ~ScreenKeys()
        {
            // The windows go first, while the locks and keys they may use still exist; the rest is
            // undone in reverse order of creation.
            GetLCDWindowGroup()->CloseWindows(201, 699);
            DestroyFxCtrlLocks();
            DestroyGlobalScreenKeys();
        }
    } screenKeys;
    // The dash stands in for a missing window or title, because building a std::string from null
    // is undefined.
    auto title = [](const CHMIWindow* w) { return std::string(w && w->GetTitle() ? w->GetTitle() : "-"); };
    for (const Case& c : cases) {
        // The run with ticks comes first and shows that the expected titles are right; the second
        // run must reach them with no tick until the last key is up.
        for (int between : {3, 0}) {
            SCOPED_TRACE(std::string(c.what) + (between ? ", ticks between" : ", no tick between"));
            // Each round starts from the channel display, because the one before may have left FX
            // EDIT or another screen open.
            GetLCDWindowGroup()->CloseWindows(201, 699);
            HMIKeyManager().KeyDownFromOutside(kKeyHomeChannel);
            Ticks(3);
            ASSERT_EQ(title(Screen()), "CHANNEL\rDISPLAY");
            ASSERT_EQ(title(GetLCDWindowGroup()->GetFocusWindow()), "CHANNEL\rDISPLAY");
            for (int key : c.keys) {
                HMIKeyManager().KeyDownFromOutside(key);
                HMIKeyManager().KeyUp(key);
                Ticks(between);
            }
            Ticks(3);
            EXPECT_EQ(title(GetLCDWindowGroup()->GetFocusWindow()), c.front);
            EXPECT_EQ(title(Screen()), c.screen);
        }
    }
}

// Global because the F-key handlers are plain functions that receive only their user value and the
// command. The value tells who got the key: 1 for the screen, 2 for the popup.
std::vector<int> gFKeysPressed;
bool RecordFKey(int32_t user, CHMIFKeyCmdr*)
{
    gFKeysPressed.push_back(user);
    return true;
}
// Closes the popup of its command, as a popup's OK key does.
bool CloseByFKey(int32_t user, CHMIFKeyCmdr* command)
{
    gFKeysPressed.push_back(user);
    // The popup must be gone once the key has been handled, since the test checks the focus window
    // before running a tick.
    CHMIFKeyWinCloser closer(command);
    return true;
}

TEST_F(HMITaskTest, AnFKeyPressedInTheTickAfterAPopupClosesReachesTheScreenBelow)
{
    static const char kLabel[] = "KEY";
    static const CHMIScript screen = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDScreen>("KEYED", nullptr);
        // Both scripts use key 2, so only the recorded user value shows which window answered.
        b.Add<CHMIFKeyCmdr>(2, kLabel, &RecordFKey, 1);
        return b.Build();
    }();
    static const CHMIScript popup = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(300, 100), nullptr, nullptr);
        b.Add<CHMIFKeyCmdr>(2, kLabel, &CloseByFKey, 2);
        return b.Build();
    }();
    gFKeysPressed.clear();
    OpenLCDScreen(&screen);
    Ticks(5);
    ASSERT_STREQ(Screen()->GetTitle(), "KEYED");
    struct Case {
        const char* what;
        int ticks;  // between the close and the key
    };
    // The second press falls in the same tick as the close, one tick later or two ticks later,
    // around the moment when the F-keys change hands.
    for (const Case& c : {Case{"at once", 0}, Case{"in the next tick", 1}, Case{"two ticks later", 2}}) {
        SCOPED_TRACE(c.what);
        CHMIWindow* front = OpenWindowScript(&popup);
        ASSERT_NE(front, nullptr);
        Ticks(5);
        // The round before ended with 2, 1 in the record, which would spoil the exact comparison
        // below.
        gFKeysPressed.clear();
        HMIKeyManager().KeyDown(2);
        HMIKeyManager().KeyUp(2);
        ASSERT_EQ(gFKeysPressed, std::vector<int>{2}) << "the popup's key, which closes it";
        ASSERT_EQ(GetLCDWindowGroup()->GetFocusWindow(), Screen());
        Ticks(c.ticks);
        HMIKeyManager().KeyDown(2);
        HMIKeyManager().KeyUp(2);
        EXPECT_EQ(gFKeysPressed, (std::vector<int>{2, 1})) << "the screen below has the key";
    }
}

// Rows of the title pane (in LCD coordinates) that hold text of colour 15,
// down to the bottom of a second line, which reaches below the pane.
std::vector<int> TitleInkRows()
{
    const CLCDGraphDevice& d = *GetLCDGraphDevice();
    std::vector<int> rows;
    // Scans 28 rows, two lines of 14: y 11 becomes row 0 and y 38 becomes row 27.
    for (int y = 11; y < 11 + 14 + 14; ++y)
        for (int x = 6; x < 6 + 114; ++x)
            if (graphtest::PaletteIndexOf(*d.PixelWord(x, y)) == 15) {
                rows.push_back(y - 11);
                // One pixel is enough for a row, so each row is listed once and in ascending
                // order; front and back are then the top and bottom of the ink.
                break;
            }
    return rows;
}

TEST_F(HMITaskTest, TitleLinesAreSplitAtCarriageReturns)
{
    struct Case {
        const char* title;
        // A single line sits at row 7 and the first of two lines at row 0. Two carriage returns in
        // a row still give two lines, not three.
        int firstRow;  // the first line's top, relative to the pane
        bool twoLines;
    };
    // The last one follows a two-line title: nothing of the old second line stays.
    const Case cases[] = {{"METER", 7, false},
                          {"CHANNEL\rDISPLAY", 0, true},
                          {"CHANNEL\r\rDISPLAY", 0, true},
                          {"PATCHBAY", 7, false}};
    for (const Case& c : cases) {
        GetLCDScrTitleServer()->SetTitle(c.title);
        Ticks(2);
        const std::vector<int> rows = TitleInkRows();
        // An assertion that ends the test, since front and back of an empty vector are undefined.
        ASSERT_FALSE(rows.empty()) << c.title;
        EXPECT_GE(rows.front(), c.firstRow) << c.title;
        // Glyphs need not touch the top of their line, so the ink may begin up to three rows
        // lower.
        EXPECT_LE(rows.front(), c.firstRow + 3) << c.title;
        // A single line covers rows 7 to 20 and a second line rows 14 to 27, so ink from row 21 on
        // can only come from a second line.
        const bool second = rows.back() >= 21;  // a line at y 14 reaches below a line at y 7
        EXPECT_EQ(second, c.twoLines) << c.title;
        if (!c.twoLines) {
            EXPECT_LT(rows.back(), 7 + 14) << c.title;
        }
    }
}

TEST_F(HMITaskTest, SceneNumberBlinksOnlyWhenTheCurrentSceneDiffers)
{
    auto* scene = FramePane<CLCDPaneCurScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_GE(GetCurSceneNumber(), 0);
    SetSelectedSceneNumber(GetCurSceneNumber());
    EXPECT_FALSE(scene->IsBlinking());
    SetSelectedSceneNumber(GetCurSceneNumber() + 1);
    EXPECT_TRUE(scene->IsBlinking());
    std::vector<int> phases;
    for (int i = 0; i < 3; ++i) {
        // Each step of 28 ticks moves the blink on by one phase: from 1 to 2, then to 0, the dark
        // one, then back to 1.
        Ticks(28);
        phases.push_back(scene->GetVisible());
    }
    EXPECT_EQ(phases, (std::vector<int>{2, 0, 1})) << "two periods on, one off";
    SetSelectedSceneNumber(GetCurSceneNumber());
    EXPECT_FALSE(scene->IsBlinking());
    EXPECT_EQ(scene->GetVisible(), 1);
}

}  // namespace

namespace {

// Pixels of the help frame's sub-display image (LCD (646,438) onwards) that
// are not the layer's back colour 32.
int SubDispInk()
{
    const CLCDGraphDevice& d = *GetLCDGraphDevice();
    int n = 0;
    for (int y = 438; y < 438 + kSubDispHeight; ++y)
        for (int x = 646; x < 646 + kSubDispWidth; ++x) n += graphtest::PaletteIndexOf(*d.PixelWord(x, y)) != 32;
    return n;
}

// Pixels of the help frame's sub-display image that differ from `layer`.
int DifferFromLayer(CLCDSubDispLayer& layer)
{
    const CLCDGraphDevice& d = *GetLCDGraphDevice();
    int n = 0;
    // Layer pixel (0, 0) lies at LCD (646, 438). The LCD holds colour words and the layer palette
    // indexes, so the LCD's word is turned into an index before the two are compared.
    for (int y = 0; y < kSubDispHeight; ++y)
        for (int x = 0; x < kSubDispWidth; ++x)
            n += graphtest::PaletteIndexOf(*d.PixelWord(646 + x, 438 + y)) != *layer.Device().GetPixelAddress(x, y);
    return n;
}

TEST_F(HMITaskTest, ParameterLayerReachesTheHelpFrameAndLeavesAfterTwoSeconds)
{
    Ticks(10);
    EXPECT_EQ(SubDispInk(), 0) << "the default layer is clear";
    CLCDSubDispPrmDraw drawer("GAIN", nullptr, nullptr);
    drawer.Show(-12);
    Ticks(5);
    EXPECT_GT(SubDispInk(), 30) << "name and value within 40 ms";
    EXPECT_EQ(DifferFromLayer(GetLCDSubDispManager()->GetPrmLayer()), 0) << "the parameter layer, pixel for pixel";
    // Together with the 5 ticks above, 195 have passed since Show, just short of two seconds at 10
    // ms a tick. The 10 ticks further down make it 205, just past the limit.
    Ticks(190);
    EXPECT_GT(SubDispInk(), 30);
    EXPECT_EQ(DifferFromLayer(GetLCDSubDispManager()->GetPrmLayer()), 0);
    Ticks(10);
    EXPECT_EQ(SubDispInk(), 0) << "2 s after the last Show the layer below returns";
    EXPECT_EQ(DifferFromLayer(GetLCDSubDispManager()->GetDefaultLayer()), 0);
}

}  // namespace

namespace {

TEST_F(HMITaskTest, InputPatchOfTheSelectedChannelBlinksWhenItsSourceIsMissing)
{
    auto* asgn = FramePane<CLCDPaneSelChAsgn>();
    ASSERT_NE(asgn, nullptr);
    CVeskInfo& unitB = GetVeskInfo(1);
    unitB.Reset(kVeskModelMarvik);  // 8 inputs
    const PrmId patch = ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource);
    struct Case {
        int source;
        bool steady;
    };
    // Sources from 40 on belong to this unit here: 40 + 12 lies beyond its 8 inputs and blinks,
    // while 40 + 3 exists and is steady. -1 is not steady either, and 90 is steady although the
    // unit is so small.
    for (const Case& c : {Case{40 + 12, false}, Case{40 + 3, true}, Case{-1, false}, Case{90, true}}) {
        ASSERT_TRUE(gCurSceneRW->SetChecked(patch, c.source, kPrmWriteEdit)) << c.source;
        Ticks(1);
        EXPECT_EQ(asgn->IsSteady(), c.steady) << c.source;
    }
    // No tick follows, so the pane must answer for the newly selected target at once.
    gSelTargetCh->Select(kTargetChDca, 2);
    EXPECT_FALSE(asgn->IsSteady()) << "a DCA has no input patch";
    // The unit data is global; without this the model would stay set for the tests that follow.
    unitB.Reset(-1);
}

}  // namespace

namespace {

// A snake-status listener that notes what it hears, and a parameter
// listener it refreshes.
struct NotingListener : CPrmListener {
    void OnChange() override { ++changes; }
    int changes = 0;
};
struct NotingStatus : CUIVeskStatusListener {
    // The listener passed in is the one refreshed on a status change; it may be null, as for the
    // second listener in the test.
    explicit NotingStatus(CPrmListener* l) : CUIVeskStatusListener(l) {}
    void OnVeskUnitChanged(int value) override { units.push_back(value); }
    std::vector<int> units;
};

TEST_F(HMITaskTest, SnakeStatusAndUnitChangesReachEverySnakeStatusListener)
{
    // Declared before the status listeners and so destroyed after them, which keeps the pointer
    // held by the first one valid for its whole life.
    NotingListener refreshed;
    NotingStatus first(&refreshed), second(nullptr);
    refreshed.InitPrm(ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmFader));
    // Delivers what is pending before the posts, so that the dirty anchors checked below come from
    // the status change.
    gPrmNotifierScene->FlushAll();

    task->PostVeskUnitChanged(3);
    EXPECT_EQ(first.units, std::vector<int>{3}) << "posted calls run at once";
    EXPECT_EQ(second.units, std::vector<int>{3});

    task->PostVeskStatusChanged();
    // The listener is also bound to a scene parameter, but that route only marks anchors dirty and
    // no flush has run yet. The single call therefore comes from the first status listener.
    EXPECT_EQ(refreshed.changes, 1) << "a listener's own refresh";
    EXPECT_TRUE(gPrmNotifierScene->GetAnchor(0)->IsDirty()) << "every scene listener is told too";
    EXPECT_TRUE(gPrmNotifierScene->GetAnchor(31)->IsDirty());
    // Unbinds the listener from its scene parameter before it goes out of scope.
    refreshed.ClearPrm();
}

TEST_F(HMITaskTest, SnakeLinkIconBlinksWhileConnecting)
{
    auto* vesk = FramePane<CLCDPaneVeskStatus>();
    ASSERT_NE(vesk, nullptr);
    auto* control = dynamic_cast<CUICtrlPrmSys*>(vesk->GetControl());
    ASSERT_NE(control, nullptr) << "the icon holds a system parameter control";
    EXPECT_EQ(control->GetPrmId(), SysPrmId(kSysPrmVeskLinkState));
    EXPECT_FALSE(vesk->IsLit());
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmVeskLinkState), 1));
    // One tick lets the parameter change reach the icon.
    Ticks(1);
    std::vector<bool> lit;
    for (int i = 0; i < 3; ++i) {
        // Samples fall 28, 55 and 82 ticks after the change: two in the lit phases and one in the
        // dark phase.
        Ticks(27);
        lit.push_back(vesk->IsLit());
    }
    EXPECT_EQ(lit, (std::vector<bool>{true, true, false}));
    // The icon was dark at the last sample, so being lit one tick later shows that state 2 lights
    // it instead of freezing the phase it was in.
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmVeskLinkState), 2));
    Ticks(1);
    EXPECT_TRUE(vesk->IsLit());
    Ticks(100);
    EXPECT_TRUE(vesk->IsLit()) << "steady";
}

}  // namespace
