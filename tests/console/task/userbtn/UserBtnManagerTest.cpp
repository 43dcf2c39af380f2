// The user buttons through the key manager: handlers built from the user
// parameters and rebuilt after any user change, SHIFT, the LEDs, and the
// scene, meter-point, window and channel-switch functions.
#include "host/core/Hook.h"
#include "console/task/userbtn/UserBtnManager.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <vector>
#include <optional>
#include <typeinfo>

#include "console/data/library/LibData.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/target/FxTarget.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "support/ConsoleTaskFixture.h"
#include "support/ScopedGlobal.h"
#include "console/screens/system/LcdBacklightOff.h"
#include "console/panel/UIPanelChFader.h"
#include "console/widgets/ui/TempoTask.h"
#include "console/params/id/PrmNames.h"

namespace {

// A key code carries its group above bit 7 and its index below, so button 3 is 14 << 7 | 3 = 1795.
// The SEL keys pressed further down are group 4: 4 << 7 | 2 is the key of strip 2.
constexpr int kUserButtonKey = 14 << 7;

// What the console software shows on the replica's SEL lamps.
class SelLamps : public CPanelReplicaView {
public:
    // The last state written for each strip. A strip never written reads 0 through operator[], the
    // same as one switched off, so a check for 0 does not prove that a write took place.
    std::map<int, int> sel;
    void SetFader(int, int) override {}
    void SetChSelLED(int strip, int state) override { sel[strip] = state; }
    void SetChSoloLED(int, int) override {}
    void SetChMuteLED(int, int) override {}
    void ShowSendsOnFader(bool) override {}
    void UpdateStripPane(int) override {}
    void UpdateLayerPanes() override {}
};

// Drives the buttons as the panel would: Assign stores a function, Press and Release send key
// codes to gUIKeyManager, and the result is read back from parameters, LEDs or the recorded SEL
// lamps. Effects that arrive with a tick need Ticks between the key and the check.
class UserButtons : public consoletest::ConsoleTaskTest {
protected:
    void SetUp() override
    {
        ConsoleTaskTest::SetUp();
        lampsHook.emplace(gPanelReplicaView, &lamps);
    }
    void TearDown() override
    {
        // The hook comes off before the base fixture goes down, the reverse of SetUp.
        lampsHook.reset();
        ConsoleTaskTest::TearDown();
    }
    // Button b's function (the three user parameters), applied on the next tick.
    void Assign(int b, int l1, int l2, int l3 = 0)
    {
        // All three levels are stored before the one tick, so the rebuild sees the whole function
        // and not a new level 1 beside an old level 2. The button number is the index within each
        // of the ids 0x10, 0x11 and 0x12.
        SetUser(UserPrmId(0x10, b), l1);
        SetUser(UserPrmId(0x11, b), l2);
        SetUser(UserPrmId(0x12, b), l3);
        Ticks(1);
    }
    // The handlers belong to the manager and are rebuilt after a user change, so fetch the pointer
    // again after Assign or SetUser instead of keeping it.
    static CUIUserBtnHandler* Handler(int b) { return gUIUserBtnManager->GetHandler(b); }
    // Goes through the key manager and so yields no result; tests that need to know whether a key
    // was handled call OnKeyDown on the button manager directly.
    static void Press(int b) { gUIKeyManager->KeyDown(kUserButtonKey | b); }
    static void Release(int b) { gUIKeyManager->KeyUp(kUserButtonKey | b); }
    static int Sys(PrmId id) { return gLocalSysPrmRW->Get(id); }

    SelLamps lamps;
    std::optional<HookInstaller<CPanelReplicaView*>> lampsHook;  // lamps, from SetUp to TearDown
};

TEST_F(UserButtons, UnassignedButtonsAreNoneAndDark)
{
    for (int b = 0; b < kUserButtons; ++b) {
        ASSERT_NE(Handler(b), nullptr) << b;
        // typeid on a reference to a polymorphic class gives the dynamic type, so these checks
        // name the exact handler class and a class derived from it would fail them.
        const CUIUserBtnHandler& h = *Handler(b);
        EXPECT_EQ(typeid(h), typeid(CUIUserBtnHndlNONE)) << b;
        EXPECT_EQ(h.GetButton(), b);
        EXPECT_FALSE(gUIUserBtnManager->OnKeyDown(b)) << "not handled: " << b;
        EXPECT_FALSE(gUIUserBtnManager->OnKeyUp(b));
        EXPECT_EQ(Led(kUserBtnFirstLed + b), 0) << b;
    }
    // The function has a name in the tree but makes no handler, so the button stays NONE even
    // though it is assigned.
    Assign(2, 9, 2);  // RECORDER PLAY/STOP
    const CUIUserBtnHandler& recorder = *Handler(2);
    EXPECT_EQ(typeid(recorder), typeid(CUIUserBtnHndlNONE));
}

TEST_F(UserButtons, AButtonsFunctionIsNamedByItsLevelsInTheTree)
{
    // The expected name joins the texts along the path: {6, 1, 1} gives METER, CHANGE METER POINT
    // and BUS. A function without items ends at its own text, so {5, 1, 0} is MUTE GROUP plus the
    // text of function 1, which is "2". A path the tree lacks gives an empty name.
    struct Case {
        int l1, l2, l3;
        const char* name;
    } cases[] = {
        {1, 1, 0, "SCENE NEXT RECALL"},
        {1, 2, 42, "SCENE DIRECT RECALL 042"},
        {5, 1, 0, "MUTE GROUP 2"},
        {6, 1, 1, "METER CHANGE METER POINT BUS"},
        {9, 2, 0, "RECORDER PLAY/STOP"},
        {0, 0, 0, ""},    // NONE
        {1, 99, 0, ""},   // a function the category does not have
        {120, 0, 0, ""},  // outside the tree
    };
    for (const Case& c : cases) {
        Assign(3, c.l1, c.l2, c.l3);
        EXPECT_EQ(gUIUserBtnManager->GetFunctionName(3), c.name) << c.l1 << " " << c.l2 << " " << c.l3;
    }
    // Index 8 is one past the last button and also gets an empty name.
    EXPECT_EQ(gUIUserBtnManager->GetFunctionName(8), "");
}

TEST_F(UserButtons, EachLevelsChoicesAreTheTreesTextsInDisplayOrderWithTheirStoredValues)
{
    using Texts = std::vector<std::string>;
    using Values = std::vector<int>;
    // One question to GetChoices: level 1 lists the functions of category l1, level 2 the items of
    // function l1/l2.
    struct Case {
        int level;
        int l1, l2;
        Texts texts;    // empty: nothing to choose
        Values values;  // empty: 0, 1, 2, ...
    } cases[] = {
        {0,
         0,
         0,
         {"NONE", "SCENE", "OSCILLATOR", "MONITOR", "EFFECT", "MUTE GROUP", "METER", "CH SELECT", "CH EDIT", "RECORDER",
          "MUTE", "TALKBACK", "Lumbo", "SYSTEM"},
         {}},
        {1, 0, 0, {}, {}},  // NONE
        {1, 4, 0, {"BYPASS FX", "BYPASS GEQ", "EDIT FX", "EDIT GEQ", "TAP TEMPO"}, {0, 3, 1, 4, 2}},
        {1, 8, 0, {"+48V SW", "PAD SW", "PHASE SW", "GATE SW", "COMP SW", "SET UNITY"}, {0, 5, 1, 2, 3, 4}},
        {1, 5, 0, {"1", "2", "3", "4"}, {}},  // MUTE GROUP: the groups are its functions
        {2, 5, 1, {}, {}},
        {2, 6, 1, {"CH", "BUS"}, {}},
        {2,
         11,
         0,
         {"AUX 1", "AUX 2", "AUX 3", "AUX 4", "AUX 5", "AUX 6", "AUX 7", "AUX 8", "MTX 1", "MTX 2", "MTX 3", "MTX 4",
          "MAIN L", "MAIN R", "MAIN C"},
         {}},
        {2,
         12,
         2,
         {"REWIND", "FORWARD", "PLAY/STOP", "REC", "CALL", "A-B REPEAT", "MARKER PREV", "MARKER NEXT", "MARKER SET",
          "MARKER CLEAR", "Lumbo QUICKVIEW"},
         {}},
        {2, 1, 1, {}, {}},   // NEXT RECALL has no items
        {1, 99, 0, {}, {}},  // outside the tree
        {2, 1, 99, {}, {}},
    };
    // Place in the list and stored value are separate things. In EFFECT, BYPASS GEQ is shown
    // second but stored as 3, so the stored form of BYPASS GEQ 2 is {4, 3, 1}. Texts and values
    // are therefore compared as two lists.
    for (const Case& c : cases) {
        const int levels[3] = {c.l1, c.l2, 0};
        Texts texts;
        Values values;
        for (const SUserBtnChoice& choice : gUIUserBtnManager->GetChoices(c.level, levels)) {
            texts.push_back(choice.text);
            values.push_back(choice.value);
        }
        Values expected = c.values;
        // No listed values means that display order and stored values agree. The list is sized
        // from the texts, so a row with nothing to choose also expects no values.
        if (expected.empty()) {
            expected.resize(c.texts.size());
            std::iota(expected.begin(), expected.end(), 0);
        }
        EXPECT_EQ(texts, c.texts) << c.level << ": " << c.l1 << " " << c.l2;
        EXPECT_EQ(values, expected) << c.level << ": " << c.l1 << " " << c.l2;
    }
    const int direct[3] = {1, 2, 0};
    const std::vector<SUserBtnChoice> scenes = gUIUserBtnManager->GetChoices(2, direct);
    // Fatal on failure, because the checks below index up to 299.
    ASSERT_EQ(scenes.size(), 300u);
    EXPECT_EQ(scenes[7].text, "007");
    EXPECT_EQ(scenes[299].value, 299);
}

TEST_F(UserButtons, AnAssignmentIsWrittenAsTheThreeUserParametersAndRefusedOutOfRange)
{
    // 5 is the stored value of PAD SW, although the list shows it second.
    const int pad[3] = {8, 5, 0};
    // The call only stores the parameters; the handler changes with the rebuild on the tick that
    // follows.
    EXPECT_TRUE(CUIUserBtnManager::SetAssignment(6, pad));
    Ticks(1);
    const CUIUserBtnHandler& handler = *Handler(6);
    EXPECT_EQ(typeid(handler), typeid(CUIUserBtnHndlChPadSw));
    int stored[3] = {};
    CUIUserBtnManager::GetAssignment(6, stored);
    EXPECT_EQ(std::vector<int>(stored, stored + 3), (std::vector<int>{8, 5, 0}));

    // Only level 1 is out of range here. It must still read 8 from the accepted assignment, which
    // shows that a refused call leaves the stored value alone.
    const int tooHigh[3] = {200, 0, 0};
    EXPECT_FALSE(CUIUserBtnManager::SetAssignment(6, tooHigh));
    EXPECT_EQ(gLocalUsrPrmRW->Get(UserPrmId(0x10, 6)), 8) << "refused, not clamped";
    EXPECT_FALSE(CUIUserBtnManager::SetAssignment(8, pad)) << "no ninth key";
}

TEST_F(UserButtons, AnyUserChangeRebuildsEveryButton)
{
    // Written into the record behind the notifier's back: only a rebuild sees it.
    CUsrPrmRW record(gPrmUsrPrmRW->GetRecord());
    record.Set(UserPrmId(0x10, 5), 7);
    record.Set(UserPrmId(0x11, 5), 1);
    // Still NONE, since nothing has announced the two writes. The reference is not used after the
    // rebuild below, which replaces the handler.
    const CUIUserBtnHandler& before = *Handler(5);
    EXPECT_EQ(typeid(before), typeid(CUIUserBtnHndlNONE));
    // This goes through the notifier and has nothing to do with button 5. That button changing all
    // the same shows that a rebuild does not depend on which user parameter was written.
    SetUser(UserPrmId(kUserPrmHomeScreen), 1);  // another user parameter
    Ticks(1);
    const CUIUserBtnHandler& after = *Handler(5);
    EXPECT_EQ(typeid(after), typeid(CUIUserBtnHndlChSelect));
    EXPECT_EQ(Handler(5)->GetLevel2(), 1);
}

TEST_F(UserButtons, ShiftMakesButtonsUnhandledAndReleasesAHeldOne)
{
    Assign(0, 7, 1);  // CH SELECT NEXT: lit while held
    Press(0);
    EXPECT_TRUE(gUIUserBtnManager->IsPressed(0));
    EXPECT_EQ(Led(kUserBtnFirstLed), 1);
    // The button is still physically down here: SHIFT alone ends the press, with no key-up from
    // the button.
    gUIKeyManager->OnModifierDown(kUIKeyShift);
    EXPECT_EQ(gUIUserBtnManager->GetPressedMask(), 0u) << "released at once";
    EXPECT_FALSE(gUIUserBtnManager->OnKeyDown(0)) << "SHIFT + button is not handled";
    // A refused press must not enter the mask, or the button would count as held with nobody
    // holding it.
    EXPECT_EQ(gUIUserBtnManager->GetPressedMask(), 0u);
    gUIKeyManager->OnModifierUp(kUIKeyShift);
    EXPECT_EQ(Led(kUserBtnFirstLed), 0);
}

TEST_F(UserButtons, ChangeMeterPointStepsThroughItsCycle)
{
    const PrmId point = SysPrmId(kSysPrmMeterChPoint);
    Assign(1, 6, 1, 0);
    // The first press gives 6, so the point starts at 0 and the cycle is 0, 6, 7 and back to 0.
    for (int expected : {6, 7, 0}) {
        Press(1);
        Release(1);
        EXPECT_EQ(Sys(point), expected);
    }
    // 3 is not one of the cycle's values. The press goes to the cycle's first value, 0, and not to
    // the next higher one, 6.
    ASSERT_TRUE(gRemoteSysPrmRW->Set(point, 3));
    Press(1);
    EXPECT_EQ(Sys(point), 0) << "a value outside the cycle starts it over";
}

TEST_F(UserButtons, EditFxClosesItsWindowOnItsFxAndSwitchesFromAnother)
{
    Assign(3, 4, 1, 1);  // EDIT FX, FX2
    CLCDUniStatusWindow& fx = FxEditUniWindow();
    // Passes when Select reports success and also when unit 1 was the target already. Units count
    // from 0, so unit 1 is FX2, the same as item 1 of the assignment.
    ASSERT_TRUE(GetTargetFxServer().Select(1, -1, true) || GetTargetFxServer().GetUnit() == 1);
    ASSERT_TRUE(fx.Open(nullptr, 0));
    Ticks(2);
    EXPECT_EQ(Led(kUserBtnFirstLed + 3), 1) << "the window shows FX2";
    // The window is open on the button's own FX, so this press closes it.
    Press(3);
    Release(3);
    Ticks(2);
    EXPECT_EQ(fx.FindOpenWindow(), nullptr) << "closed";
    EXPECT_EQ(Led(kUserBtnFirstLed + 3), 0);

    // The target moves to FX1 before the window opens again. The same button now finds another FX
    // shown, and must retarget the open window instead of closing it.
    GetTargetFxServer().Select(0, -1, false);
    ASSERT_TRUE(fx.Open(nullptr, 0));
    EXPECT_EQ(Led(kUserBtnFirstLed + 3), 0) << "another FX";
    Press(3);
    Release(3);
    Ticks(2);
    EXPECT_NE(fx.FindOpenWindow(), nullptr) << "stays open";
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 1) << "switched to FX2";
    EXPECT_EQ(Led(kUserBtnFirstLed + 3), 1);
}

TEST_F(UserButtons, PhantomPowerButtonTurnsTheSelKeysIntoSwitches)
{
    // CH 1 (strip 0) patched to input port 4 of type 1.
    ASSERT_TRUE(gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockInBrd, 4, 0, kInBrdPrmKind), 1));
    ASSERT_TRUE(gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource), 4));
    const PrmId phantom = ScenePrmId::Make(kPrmBlockInBrd, 4, 0, 3);
    Assign(4, 8, 0);  // CH EDIT +48V SW
    // Taken before the press, to show later that the handler comes back and that the SEL keys
    // selected no channel in between.
    CUIPanelChSelHandler* normal = gCurPanelChSelHandler;
    const int selected = gSelTargetCh->GetIndex();

    Press(4);
    // The button's handler also serves as the SEL keys' handler while the button is held. The cast
    // below turns it into that interface, so that both sides of the comparison are pointers of the
    // same type.
    auto* sw = dynamic_cast<CUIUserBtnHandlerChSw*>(Handler(4));
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(gCurPanelChSelHandler, static_cast<CUIPanelChSelHandler*>(sw)) << "the SEL keys' handler";
    EXPECT_EQ(Led(kUserBtnFirstLed + 4), 1);
    ASSERT_NE(GetLCDSubDispManager(), nullptr);
    CLCDSubDispLayer& shown = *GetLCDSubDispManager()->GetLayer(kSubDispUbChEd);
    EXPECT_EQ(shown.GetMode(), 1) << "its text is on the sub-display";
    // The expected picture is drawn by the same routine into a layer of its own and compared pixel
    // by pixel. Each differing pixel adds 1, so a failure reports how many are wrong.
    CLCDSubDispLayer expected;
    DrawSubDispSelText(expected, sw->GetMessage());
    int differing = 0;
    for (int y = 0; y < kSubDispHeight; ++y)
        for (int x = 0; x < kSubDispWidth; ++x)
            differing += *shown.Device().GetPixelAddress(x, y) != *expected.Device().GetPixelAddress(x, y);
    EXPECT_EQ(differing, 0) << "\"[SEL]:\" and the function's text, centred together";
    Key(4 << 7 | 0);
    EXPECT_EQ(gCurSceneRW->Get(phantom), 1) << "SEL 1 switched +48V of the patched port";
    EXPECT_EQ(lamps.sel[0], 2) << "its lamp blinks while on";
    EXPECT_EQ(lamps.sel[1], 0);
    Key(4 << 7 | 1);  // CH 2 has no type-1 port: nothing
    EXPECT_EQ(gSelTargetCh->GetIndex(), selected) << "nothing selected meanwhile";
    // A second press on the same strip switches the port back, so the key toggles.
    Key(4 << 7 | 0);
    EXPECT_EQ(gCurSceneRW->Get(phantom), 0);
    EXPECT_EQ(lamps.sel[0], 0);

    Release(4);
    EXPECT_EQ(gCurPanelChSelHandler, normal) << "release restores the select handler";
    EXPECT_EQ(Led(kUserBtnFirstLed + 4), 0);
}

TEST_F(UserButtons, SetUnityHomesTheStripFader)
{
    const PrmId fader = CTargetCh(kTargetChCh, 2).GetPrmId(2, 8, 0);
    // Starts the fader far from unity, so that the 0 read below can only come from the key.
    ASSERT_TRUE(gCurSceneRW->Set(fader, -32768));
    Assign(0, 8, 4);  // CH EDIT SET UNITY
    Press(0);
    // Pressed while button 0 is still held, since the SEL keys act as switches only until its
    // release.
    Key(4 << 7 | 2);
    EXPECT_EQ(gCurSceneRW->Get(fader), 0) << "0 dB";
    EXPECT_EQ(lamps.sel[2], 1) << "lit at unity";
    Release(0);
}

TEST_F(UserButtons, SwitchButtonsToggleTheirParameterAndShowIt)
{
    // Items with a left and right side take two numbers per unit: in BYPASS FX2 R, item 3 is unit
    // 3 / 2 = 1 and side 3 % 2 = 1, the two indexes given to Make.
    struct Case {
        const char* name;
        int l1, l2, l3;
        PrmId id;
        int on;  // the value the press writes from the default
    };
    const Case cases[] = {
        {"OSC ON", 2, 0, 0, ScenePrmId::Make(kPrmBlockOsc, 0, 0, 0), 1},
        {"MUTE GROUP 3", 5, 2, 0, ScenePrmId::Make(kPrmBlockMuteGrp, 2, 0, kGrpPrmMute), 1},
        {"BYPASS GEQ 2", 4, 3, 1, ScenePrmId::Make(kPrmBlockGeq, 1, 0, 4), 1},
        {"BYPASS FX2 R", 4, 0, 3, ScenePrmId::Make(kPrmBlockFx, 1, 1, 4), 1},
        {"TALKBACK to MAIN R", 11, 0, 13, ScenePrmId::Make(kPrmBlockTb, 0, 1, 7), 1},
        {"MUTE MAIN L/R", 10, 0, 0, CTargetCh(kTargetChMain, 0).GetPrmId(0, kChPrmMute, 0), 1},
    };
    for (const Case& c : cases) {
        Assign(6, c.l1, c.l2, c.l3);
        // Reading the value first lets a row start from either state: a parameter that is 0 must
        // become c.on, any other value must become 0, and the LED must follow.
        const int before = gCurSceneRW->Get(c.id);
        EXPECT_EQ(Led(kUserBtnFirstLed + 6), before ? 1 : 0) << c.name;
        Press(6);
        Release(6);
        Ticks(1);
        EXPECT_EQ(gCurSceneRW->Get(c.id), before ? 0 : c.on) << c.name;
        EXPECT_EQ(Led(kUserBtnFirstLed + 6), before ? 0 : 1) << "lit while on: " << c.name;
    }
    // A user lock refuses: the mute groups are the user's to switch.
    SetUser(UserPrmId(kUserPrmMuteGrpAccess), 0);
    // Group 1 is untouched by the rows above, which switched group 3, so it still holds 0 and a
    // refused press must leave it there.
    Assign(6, 5, 0, 0);
    const PrmId group1 = ScenePrmId::Make(kPrmBlockMuteGrp, 0, 0, kGrpPrmMute);
    EXPECT_FALSE(gUIUserBtnManager->OnKeyDown(6));
    gUIUserBtnManager->OnKeyUp(6);
    EXPECT_EQ(gCurSceneRW->Get(group1), 0) << "refused";
}

TEST_F(UserButtons, MonitorSourceButtonsWriteTheirSource)
{
    const PrmId source = ScenePrmId::Make(kPrmBlockMon, 0, 0, 1);
    struct Case {
        int item, value;
    };
    // Items and source values run in different orders. Item 0, AUX 1, writes 7 and item 11, MTX 4,
    // writes 7 + 11 = 18, while item 12 goes back to 0 and item 16, REC L/R, writes 19.
    for (const Case& c : {Case{0, 7}, Case{11, 18}, Case{12, 0}, Case{16, 19}}) {
        Assign(7, 3, 0, c.item);
        Press(7);
        Release(7);
        Ticks(1);
        EXPECT_EQ(gCurSceneRW->Get(source), c.value) << c.item;
        EXPECT_EQ(Led(kUserBtnFirstLed + 7), 1) << c.item;
    }
    // The last row left the source at 19, so a button for item 13 has to come up dark.
    Assign(6, 3, 0, 13);
    EXPECT_EQ(Led(kUserBtnFirstLed + 6), 0) << "another source";
}

TEST_F(UserButtons, TapTempoHandsItsLedToTheTempoTask)
{
    // The tempo task has to exist before the assignment, because the new handler registers its LED
    // with it.
    CreateTempoTask();
    Assign(2, 4, 2);  // TAP TEMPO
    EXPECT_NE(gTempoTask->FindIndicator(kUserBtnFirstLed + 2), nullptr) << "a beat lamp";
    Press(2);
    Release(2);
    EXPECT_EQ(gTempoTask->GetTap().GetTapCount(), 1);
    // Unassigned while the task still exists, so the handler can take its LED back before
    // DestroyTempoTask.
    Assign(2, 0, 0);
    EXPECT_EQ(gTempoTask->FindIndicator(kUserBtnFirstLed + 2), nullptr) << "taken back with the handler";
    EXPECT_EQ(Led(kUserBtnFirstLed + 2), 0);
    DestroyTempoTask();
}

TEST_F(UserButtons, DisplayBlackoutOpensTheBacklightOffWindow)
{
    Assign(0, 13, 0);
    Press(0);
    Release(0);
    Ticks(1);
    CHMIWindow* dark = LcdBacklightOffWindow().FindOpenWindow();
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(Led(kUserBtnFirstLed), 2) << "blinking while open";
    Press(0);  // a waking key: closes on the next flush
    Release(0);
    Ticks(1);
    EXPECT_EQ(LcdBacklightOffWindow().FindOpenWindow(), nullptr);
    EXPECT_EQ(Led(kUserBtnFirstLed), 0);
}

// With the program's scene manager over its library storage.
class UserButtonScenes : public UserButtons {
protected:
    // Built from the bottom up: storage is opened and formatted, then come the libraries, their
    // managers and last the scene manager.
    void SetUp() override
    {
        UserButtons::SetUp();
        CreateLibDataMemory();
        ASSERT_TRUE(GetLibDataMemory()->Open());
        ASSERT_TRUE(FormatLibraryStorage());
        CreateLibraries();
        CreateLibManagers();
        // Remembers gSceneManager before CreateSceneManager replaces it. The listener hook has to
        // wait until afterwards, as it takes the new pointer.
        sceneManagerBack.emplace(gSceneManager);
        CreateSceneManager();
        sceneEdits.emplace(gScenePrmWriteListener, gSceneManager);
        SetUser(UserPrmId(kUserPrmFunctions, 6), 1);  // scene store and recall allowed, no confirmations
        SetUser(UserPrmId(kUserPrmFunctions, 7), 1);
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 0);
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 0);
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(kWinIdMessage, kWinIdMessage);
        // The listener is unhooked before its scene manager is destroyed, and the remembered
        // pointer goes back only after that. The rest comes down in the reverse order of SetUp.
        sceneEdits.reset();
        DestroySceneManager();
        sceneManagerBack.reset();
        DestroyLibManagers();
        DestroyLibraries();
        DestroyLibDataMemory();
        UserButtons::TearDown();
    }
    std::optional<test::ScopedGlobal<CSceneManager*>> sceneManagerBack;  // around the program's own scene manager
    std::optional<HookInstaller<CScenePrmWriteListener*>> sceneEdits;  // the scene manager, from SetUp to TearDown
};

TEST_F(UserButtonScenes, DirectRecallRecallsTheFullSceneNumberAndUndoLightsUp)
{
    ASSERT_TRUE(gSceneCtrl.StoreSceneNamed(123, "SCENE 123", SSceneLinkOptions{}, nullptr));
    ASSERT_TRUE(gSceneCtrl.StoreSceneNamed(5, "SCENE 5", SSceneLinkOptions{}, nullptr));
    // For DIRECT RECALL the third level is the scene number itself, counted from 0 and shown with
    // three digits.
    Assign(0, 1, 2, 123);  // DIRECT RECALL 123
    Assign(1, 1, 3);       // UNDO RECALL
    // Two scenes have been stored by now, so a store alone leaves nothing to undo; the recall
    // makes the step.
    EXPECT_EQ(Led(kUserBtnFirstLed + 1), 0) << "nothing to undo";
    Press(0);
    Release(0);
    EXPECT_EQ(GetCurrentSceneNumber(), 123);
    Ticks(1);
    EXPECT_EQ(Led(kUserBtnFirstLed + 1), 1) << "an undo step exists";
}

}  // namespace
