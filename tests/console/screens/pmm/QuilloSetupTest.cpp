// The personal-mixer setup popup: the unit keys of port 1 through the key
// manager, the channel keys that also open the channel display, the unit
// arrows, what focusing a source fader selects, and the keys that lead to
// the other screens.
#include "console/screens/pmm/QuilloSetupWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/frame/LCDScreen.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/pmm/QuilloFKeys.h"
#include "console/screens/pmm/QuilloLedDial.h"
#include "console/screens/pmm/QuilloScreenLinks.h"
#include "console/screens/pmm/QuilloSourceWindows.h"
#include "console/screens/pmm/QuilloUnitPanes.h"
#include "support/FakePrmStore.h"
#include "support/QuilloConsoleKeysFixture.h"
#include "support/ScopedGlobal.h"
#include "support/StripLedCounter.h"

namespace {

// Unit keys run on from here in the order of port 1's units: 398 selects unit 5 and 400 unit 7,
// while 401 is a fourth place with no unit.
constexpr int kFirstUnitKey = 398;

class QuilloSetup : public quillotest::QuilloConsoleKeysTest {
protected:
    // Looked up afresh on each call, since a unit key can close the popup; null while it is
    // closed.
    CHMIWindow* SetupPopup() const { return QuilloSetupWindow().FindOpenWindow(); }
    std::string Selected() const
    {
        return std::to_string(gTargetQuilloServer->GetPort()) + "/" + std::to_string(gTargetQuilloServer->GetUnit());
    }
};

TEST_F(QuilloSetup, AUnitKeySelectsPort1sUnitAndOpensAgainClosesAndAnEmptyPlaceDoesNothing)
{
    ASSERT_EQ(Selected(), "0/2");
    ConsoleKey(kFirstUnitKey);
    EXPECT_EQ(Selected(), "1/5") << "the first of port 1's units, with its port";
    ASSERT_NE(SetupPopup(), nullptr);
    EXPECT_EQ(FocusTitle(), "Pimbo SETUP");
    ConsoleKey(kFirstUnitKey);
    EXPECT_EQ(SetupPopup(), nullptr) << "its own key closes it";

    ConsoleKey(kFirstUnitKey + 3);
    EXPECT_EQ(SetupPopup(), nullptr) << "no fourth unit";
    EXPECT_EQ(Selected(), "1/5");

    // The key of the unit already selected opens the closed popup; another
    // unit's key moves the open popup to that unit.
    ConsoleKey(kFirstUnitKey);
    ASSERT_NE(SetupPopup(), nullptr);
    CHMIWindow* popup = SetupPopup();
    ConsoleKey(kFirstUnitKey + 2);
    EXPECT_EQ(Selected(), "1/7");
    EXPECT_EQ(SetupPopup(), popup);
}

TEST_F(QuilloSetup, PrevUnitStopsAtTheFirstAndNextMovesTheControls)
{
    ConsoleKey(kFirstUnitKey);
    ASSERT_NE(SetupPopup(), nullptr);
    // The key is still taken at the first unit (true); only the selection stays put.
    EXPECT_TRUE(PressFKey(0));
    EXPECT_EQ(Selected(), "1/5") << "already the first";
    // The first knob is group 9's (the upper row).
    const PrmId level = QuilloPrmId::Make(QuilloPrmId::kMixGrp, 6, 1, 8, 0, 6);
    // The id names unit 6, port 1, group index 8. The value is stored while unit 5 is selected, so
    // the dial can show -123 only after its control has moved to unit 6.
    gQuilloCurStore->Set(level, -123);
    EXPECT_TRUE(PressFKey(1));
    EXPECT_EQ(Selected(), "1/6");
    auto* dial = Find<CLCDCrsQuilloLedDialGrpLevel>(SetupPopup());
    ASSERT_NE(dial, nullptr);
    ASSERT_NE(dial->GetControl(), nullptr);
    EXPECT_EQ(dial->GetControl()->GetValue(), -123) << "the knobs follow the unit";
}

TEST_F(QuilloSetup, FocusingASourceFaderSelectsItsSource)
{
    ConsoleKey(kFirstUnitKey);
    CHMIWindow* popup = SetupPopup();
    ASSERT_NE(popup, nullptr);
    auto* fader = Find<CLCDCrsFaderQuilloChV>(popup);
    ASSERT_NE(fader, nullptr);
    // The 17th fader is source 17 (index 16).
    CLCDCrsFaderQuilloChV* f17 = fader;
    // Sixteen steps from fader 0 reach index 16. A sibling of another type turns f17 null, which
    // ends the loop and fails the check below.
    for (int i = 0; i < 16 && f17; ++i) f17 = dynamic_cast<CLCDCrsFaderQuilloChV*>(f17->GetNextSibling());
    ASSERT_NE(f17, nullptr);
    ClickPane(f17, 6, 20);
    EXPECT_EQ(gTargetQuilloServer->GetSource(), 16);
}

TEST_F(QuilloSetup, TheLinkedScreensOpenFromTheirKeys)
{
    const std::string pref = TitleOf(QuilloPreferencesPopup());
    ConsoleKey(kFirstUnitKey);
    ASSERT_NE(SetupPopup(), nullptr);
    EXPECT_TRUE(PressFKey(5));
    EXPECT_EQ(FocusTitle(), pref);
    // The preferences popup has the focus, so it closes first and key 2 then goes to the setup
    // popup.
    FocusWindow()->RequestClose();
    lcdtest::Tick(2);
    EXPECT_TRUE(PressFKey(2));
    EXPECT_EQ(FocusTitle(), "Pimbo SOURCE LEV/PAN");
}

// --- channel keys ---------------------------------------------------------------------------

// Strip 0 holds `channel`; SEL and SOLO presses are counted.
class OneStrip : public test::StripLedCounter {
public:
    // Strips other than 0 answer null, which the table of cases uses as a strip with no channel.
    const CTargetCh* GetAssignedStrip(int strip) override { return strip == 0 ? &channel : nullptr; }
    void OnSelPress(int) override { ++selPresses; }
    void OnSoloPress(int) override { ++soloPresses; }
    CTargetCh channel{kTargetChCh, 0};
    int selPresses = 0, soloPresses = 0;
};

// The channel display's key.
class HomeKey : public CUIGlobalKeyHandler {
public:
    HomeKey() : CUIGlobalKeyHandler(kKeyHomeChannel) {}
    // Counting the press takes the place of opening the channel display; true reports the key as
    // handled.
    bool OnKeyAction(int) override
    {
        ++presses;
        return true;
    }
    int presses = 0;
};

class QuilloSetupChannelKeys : public QuilloSetup {
protected:
    // The globals are replaced only after the base SetUp, which is why the guards are optionals
    // filled here rather than plain members. TearDown empties them in reverse order before the
    // base cleans up.
    void SetUp() override
    {
        QuilloSetup::SetUp();
        localUser.emplace(gLocalUsrPrmRW, &user);
        curScene.emplace(gCurPrmRW, &scene);
        stripHandler.emplace(gCurPanelChStripHandler, &strips);
    }
    void TearDown() override
    {
        stripHandler.reset();
        curScene.reset();
        localUser.reset();
        QuilloSetup::TearDown();
    }

    test::FakePrmStore user, scene;
    OneStrip strips;
    HomeKey home;
    // The stores and the strips from SetUp to TearDown.
    std::optional<test::ScopedGlobal<CPrmRW*>> localUser, curScene;
    std::optional<test::ScopedGlobal<CUIPanelChStripHandler*>> stripHandler;
};

TEST_F(QuilloSetupChannelKeys, ChannelKeysOpenTheChannelDisplayOnlyAsTheSettingsSay)
{
    // A key code is the group shifted up seven bits with the strip in the low bits, so kSel | 5 is
    // SEL on strip 5, where OneStrip has no channel.
    constexpr int kSel = kUIKeyGroupSel << 7, kSolo = kUIKeyGroupSolo << 7;
    struct Case {
        const char* what;
        int key;
        bool displayWithSelect, selectWithSolo;
        int kind;
        bool soloOn;
        bool opens;
    };
    // SEL opens the display on displayWithSelect alone. SOLO needs both settings and a solo that
    // is still off. A DCA or a mute group does not open it even with both settings on.
    const Case cases[] = {
        {"SEL, display with select", kSel, true, false, kTargetChCh, false, true},
        {"SEL, setting off", kSel, false, true, kTargetChCh, false, false},
        {"SOLO about to go on, both settings", kSolo, true, true, kTargetChAux, false, true},
        {"SOLO already on", kSolo, true, true, kTargetChCh, true, false},
        {"SOLO, select with solo off", kSolo, true, false, kTargetChCh, false, false},
        {"SEL of a DCA", kSel, true, true, kTargetChDca, false, false},
        {"SEL of a mute group", kSel, true, true, kTargetChMute, false, false},
        {"SEL of a strip with no channel", kSel | 5, true, true, kTargetChCh, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass closes the windows at its end; with the popup still open, this key would close
        // it instead of opening it.
        ConsoleKey(kFirstUnitKey);
        ASSERT_NE(SetupPopup(), nullptr);
        user.values[UserPrmId(kUserPrmChDisplayWithSelect)] = c.displayWithSelect;
        user.values[UserPrmId(kUserPrmSelectWithSolo)] = c.selectWithSolo;
        // Set before the solo value, whose parameter id is derived from this channel.
        strips.channel = CTargetCh(c.kind, 0);
        scene.values[strips.channel.GetPrmId(0, kChPrmSolo, 0)] = c.soloOn;
        home.presses = strips.selPresses = strips.soloPresses = 0;
        ConsoleKey(c.key);
        EXPECT_EQ(home.presses, c.opens ? 1 : 0);
        // Shifting the strip away leaves the group. The press is counted for strip 5 too, so the
        // key's own action does not depend on a channel being there.
        const bool sel = (c.key >> 7) == kUIKeyGroupSel;
        EXPECT_EQ(strips.selPresses, sel ? 1 : 0) << "the key's own action follows";
        EXPECT_EQ(strips.soloPresses, sel ? 0 : 1);
        // Drops this case's solo, whose id depends on the channel, so that it cannot leak into a
        // later case.
        scene.values.clear();
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick(2);
    }
}

}  // namespace
