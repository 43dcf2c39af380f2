// The Preferences and System Setup dialogs worked as a user does, in the
// running program: what they show of the current state, what OK applies (the
// meters switched off reset them once), what Cancel leaves, the MIDI rates
// popup (a long device name shortened), the frame-rate popup, and the delay
// unit of each button.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Cquorin_emuApp.h"
#include "app/dialogs/DlgPreferences.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"
#include "host/os/os_dialog.h"
#include "host/runtime/HostFiles.h"
#include "support/AppInProcess.h"
#include "support/ModalDialogs.h"
#include "support/ScopedGlobal.h"

namespace {

// Stands in for the level meter manager and notes the mask of each reset, so that a test can tell
// how many resets came and for which meters.
class CountingMeters : public CLevelMeterManager {
public:
    void ResetByKind(uint32_t mask) override { resets.push_back(mask); }
    std::vector<uint32_t> resets;
};

class PreferenceDialogs : public test::AppInProcess {
protected:
    void SetUp() override
    {
        AppInProcess::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(StartInstance());
        // From here on the global manager pointer leads to the counting meters, so the resets that
        // the dialog causes land in their list.
        levelMeters.emplace(gLevelMeterManager, &meters);
    }
    void TearDown() override
    {
        // The global pointer is given back first, before the base class takes the program down and
        // before the meters it points to are destroyed.
        levelMeters.reset();
        AppInProcess::TearDown();
    }
    static int User(int group, int e = 0) { return gPrmUsrPrmRW->Get(UserPrmId(group, e)); }
    // ASSERT_TRUE leaves only this helper when it fails; the test that called it runs on with the
    // failure recorded.
    static void SetUser(int group, int e, int v) { ASSERT_TRUE(gPrmUsrPrmRW->Set(UserPrmId(group, e), v)); }
    static int Sys(int prm) { return gPrmSysPrmRW->Get(SysPrmId(prm)); }
    static void SetSys(int prm, int v) { ASSERT_TRUE(gPrmSysPrmRW->SetChecked(SysPrmId(prm), v, kPrmWriteSet)); }
    static int Control(LFrameDialog& d, int tag) { return os::GetControlInt(d.GetControl(tag)); }

    // Declared before levelMeters and therefore destroyed after it, so the global never points to
    // meters that are gone.
    CountingMeters meters;
    std::optional<test::ScopedGlobal<CLevelMeterManager*>> levelMeters;  // from the start to TearDown
};

TEST_F(PreferenceDialogs, PreferencesShowTheStateAndOkAppliesTheChangesMetersOffResettingThemOnce)
{
    // Confirm element 1 is the box 1005 (recall) and element 0 the box 1004. Only element 1 is
    // switched off, so the two boxes must show different values and can't be mixed up unnoticed.
    SetUser(kUserPrmConfirm, 1, 0);
    SetUser(kUserPrmSelectWithLayer, 0, 1);
    SetUser(kUserPrmHomeScreen, 0, 1);
    test::ModalDialogs dialogs;
    dialogs.Then(CDlgPreferences::kTemplateId, [](LFrameDialog& d) {
        EXPECT_EQ(Control(d, 1003), 1) << "level meters";
        EXPECT_EQ(Control(d, 1004), 1);
        EXPECT_EQ(Control(d, 1005), 0) << "confirm recall";
        EXPECT_EQ(Control(d, 1033), 1) << "select with LAYER";
        EXPECT_EQ(Control(d, 1039), 0);
        EXPECT_EQ(Control(d, 1035), 1) << "the meter screen";
        // Three controls are changed and the others left alone, so that after OK both the written
        // and the untouched values can be checked.
        os::WorkControl(d.GetControl(1003), 0);
        os::WorkControl(d.GetControl(1032), 1);
        os::WorkControl(d.GetControl(1035), 0);
        os::WorkControl(d.GetControl(1), 0);
    });
    Command(kCmdPreferences);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(dialogs.Seen(), std::vector<int>{CDlgPreferences::kTemplateId});
    EXPECT_EQ(LevelMeterSwitch, 0);
    EXPECT_EQ(User(kUserPrmSelectWithSolo), 1);
    EXPECT_EQ(User(kUserPrmHomeScreen), 0);
    EXPECT_EQ(User(kUserPrmConfirm, 1), 0) << "unchanged values stay";
    EXPECT_EQ(User(kUserPrmSelectWithLayer), 1);
    // The reset does not have to be there when the command returns, so the loop runs until the
    // first one arrives, for 2000 ms at most.
    Pump([&] { return !meters.resets.empty(); }, 2000);
    // The condition is never met, so this runs for the whole 100 ms and gives a second, unwanted
    // reset the time to show up.
    Pump([] { return false; }, 100);
    EXPECT_EQ(meters.resets, std::vector<uint32_t>{kLevelMeterKindsAll}) << "one reset, all meters";
}

TEST_F(PreferenceDialogs, CancelInPreferencesChangesNothing)
{
    test::ModalDialogs dialogs;
    dialogs.Then(CDlgPreferences::kTemplateId, [](LFrameDialog& d) {
        os::WorkControl(d.GetControl(1003), 0);
        os::WorkControl(d.GetControl(1004), 0);
        os::WorkControl(d.GetControl(2), 0);
    });
    // Opened directly and not by the menu command, because the value that DoModal returns is
    // checked.
    CDlgPreferences dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(LevelMeterSwitch, 1);
    EXPECT_EQ(User(kUserPrmConfirm, 0), 1);
    // A reset may come late, so an empty list means something only after the loop has run for a
    // while.
    Pump([] { return false; }, 100);
    EXPECT_TRUE(meters.resets.empty());
}

TEST_F(PreferenceDialogs, ThePopupListsTheMidiOutputRatesOfThePreferencesFileOrNone)
{
    // Entries the preferences file holds that are no rate stay out.
    const struct {
        // In the second text one entry has the rate 0 and the other no name, which leaves "none".
        // In the third, "slow=x" drops out for want of a number, and the two others appear sorted
        // by name, not in the order of the file.
        const char* stored;
        std::vector<std::string> shown;
    } cases[] = {
        {"", {"none"}},
        {"zero=0; =3125", {"none"}},
        {"UM-ONE=3125; Console USB=25600; slow=x", {"Console USB: 25600 bytes/s", "UM-ONE: 3125 bytes/s"}},
    };
    for (const auto& c : cases) {
        // Has to be written before the dialog opens, as the popup is read in its first step.
        WriteProfileString("Preferences", kMidiRatesKey, c.stored);
        test::ModalDialogs dialogs;
        dialogs.Then(CDlgPreferences::kTemplateId, [&c](LFrameDialog& d) {
            void* popup = d.GetControl(1052);
            std::vector<std::string> shown;
            for (int i = 0; i < os::PopupCount(popup); ++i) shown.push_back(os::PopupItemTitle(popup, i));
            EXPECT_EQ(shown, c.shown) << c.stored;
            EXPECT_EQ(os::PopupSelected(popup), 0) << "the first shows";
            os::WorkControl(d.GetControl(2), 0);
        });
        Command(kCmdPreferences);
        EXPECT_TRUE(dialogs.AllUsed()) << c.stored;
    }
}

// A device name of the preferences file can be of any length: a long one is
// shortened in the middle on the screen (its rate stays readable) so that
// the dialog keeps its width, while the item and the file keep it whole.
TEST_F(PreferenceDialogs, ALongDeviceNameIsShortenedAndTheDialogKeepsASensibleWidth)
{
    // Stores one device with the given name, opens the dialog, ends it with OK and returns the
    // width of its frame. The title of the popup's first item goes to item unless that is null.
    const auto open = [&](const std::string& name, std::string* item) {
        const std::string stored = name + "=3125";
        WriteProfileString("Preferences", kMidiRatesKey, stored.c_str());
        // Stays 0 if the frame can't be read, which the check of the plain width against 100 would
        // then report.
        int width = 0;
        test::ModalDialogs dialogs;
        dialogs.Then(CDlgPreferences::kTemplateId, [&](LFrameDialog& d) {
            LRect frame;
            if (d.GetFrameRect(frame)) width = frame.Width();
            if (item) *item = os::PopupItemTitle(d.GetControl(1052), 0);
            // With OK and not Cancel the dialog applies its values, so the check of the stored
            // text also covers the way out of the dialog.
            os::WorkControl(d.GetControl(1), 0);  // OK
        });
        Command(kCmdPreferences);
        EXPECT_TRUE(dialogs.AllUsed()) << name.size();
        EXPECT_EQ(GetMidiRatesText(), stored) << "the file's text stays whole";
        return width;
    };
    const int plain = open("UM-ONE", nullptr);
    // The last two bytes are one UTF-8 character. The start has 12 bytes and each part 13, so the
    // loop below stops after 23 parts with a name of 311 bytes.
    const std::string start = "Dalvo Velmar", part = " MIDI Port \xC3\xA9";  // two-byte characters too
    std::string name = start;
    while (name.size() < 300) name += part;
    std::string item;
    const int longest = open(name, &item);
    // Cut after eight whole parts, 12 + 8 * 13 = 116 bytes, so the shorter name does not end
    // inside a two-byte character. Both names must be past the limit for their widths to agree.
    const int longer = open(name.substr(0, start.size() + 8 * part.size()), nullptr);
    EXPECT_EQ(item, name + ": 3125 bytes/s") << "the item keeps the whole name";
    EXPECT_GT(plain, 100);
    EXPECT_EQ(longest, longer) << "any name past the limit takes the same room";
    EXPECT_LE(longest, 640) << "the dialog fits a small screen (the name alone would take thousands of pixels)";
}

TEST_F(PreferenceDialogs, TheFrameRatePopupWorksOnlyWithTheFrameButtonAnd2997fpsIsUnit6)
{
    ASSERT_EQ(Sys(kSysPrmDelayUnit), -1) << "a first run: Sample";
    test::ModalDialogs dialogs;
    // Each step changes the button and the next one looks at the popup: Sample leaves it disabled,
    // Frame enables it, Feet disables it again. Only the last step picks a rate and presses OK.
    dialogs
        .Then(CDlgSystemSetup::kTemplateId,
              [](LFrameDialog& d) {
                  void* popup = d.GetControl(1062);
                  EXPECT_EQ(Control(d, 1058), CDlgSystemSetup::kButtonSample);
                  EXPECT_FALSE(os::IsControlEnabled(popup));
                  ASSERT_EQ(os::PopupCount(popup), 4);
                  EXPECT_EQ(os::PopupItemTitle(popup, 2), "29.97fps");
                  os::WorkControl(d.GetControl(1058), CDlgSystemSetup::kButtonFrame);
              })
        .Then(CDlgSystemSetup::kTemplateId,
              [](LFrameDialog& d) {
                  EXPECT_TRUE(os::IsControlEnabled(d.GetControl(1062)));
                  EXPECT_EQ(os::PopupSelected(d.GetControl(1062)), 0);
                  os::WorkControl(d.GetControl(1058), CDlgSystemSetup::kButtonFeet);
              })
        .Then(CDlgSystemSetup::kTemplateId,
              [](LFrameDialog& d) {
                  EXPECT_FALSE(os::IsControlEnabled(d.GetControl(1062)));
                  os::WorkControl(d.GetControl(1058), CDlgSystemSetup::kButtonFrame);
                  os::WorkControl(d.GetControl(1062), 2);
                  os::WorkControl(d.GetControl(1063), 0);
                  os::WorkControl(d.GetControl(1), 0);
              });
    Command(kCmdSystemSetup);
    EXPECT_TRUE(dialogs.AllUsed());
    // The frame units start at 4 and follow the order of the popup, so its entry 2, 29.97fps,
    // gives 4 + 2 = 6.
    EXPECT_EQ(Sys(kSysPrmDelayUnit), 6);
    // Box 1063 was cleared in the last step and belongs to this parameter; the one for the direct
    // outs was not touched and keeps its 1.
    EXPECT_EQ(Sys(kSysPrmChMuteSends), 0);
    EXPECT_EQ(Sys(kSysPrmChMuteDirectOut), 1);
}

TEST_F(PreferenceDialogs, EachButtonGivesItsUnitAndAUnitWithoutAButtonStays)
{
    constexpr int kNone = -1;
    struct Case {
        int unit;    // before
        int shown;   // the button the dialog shows
        int chosen;  // the button the user chooses (kNone: none)
        // Here -1 is a real unit, the one of the Sample button, and not the kNone of the column
        // before.
        int result;
    } cases[] = {
        {0, CDlgSystemSetup::kButtonMsec, CDlgSystemSetup::kButtonFeet, 3},
        {3, CDlgSystemSetup::kButtonFeet, CDlgSystemSetup::kButtonMeter, 2},
        {2, CDlgSystemSetup::kButtonMeter, CDlgSystemSetup::kButtonSample, -1},
        {6, CDlgSystemSetup::kButtonFrame, CDlgSystemSetup::kButtonMsec, 0},
        {7, CDlgSystemSetup::kButtonFrame, kNone, 7},
        {1, CDlgSystemSetup::kButtonNone, kNone, 1},  // Note has no button: it stays
    };
    for (const Case& c : cases) {
        SetSys(kSysPrmDelayUnit, c.unit);
        test::ModalDialogs dialogs;
        dialogs.Then(CDlgSystemSetup::kTemplateId, [&c](LFrameDialog& d) {
            EXPECT_EQ(Control(d, 1058), c.shown) << c.unit;
            // The popup tells a rate only under the Frame button: unit 6 must show entry 2 and
            // unit 7 entry 3.
            if (c.shown == CDlgSystemSetup::kButtonFrame) {
                EXPECT_EQ(os::PopupSelected(d.GetControl(1062)), c.unit - 4) << c.unit;
            }
            // Without a choice OK is pressed on the dialog as it opened, so units 7 and 1 must
            // come through unchanged.
            if (c.chosen != kNone) os::WorkControl(d.GetControl(1058), c.chosen);
            os::WorkControl(d.GetControl(1), 0);
        });
        CDlgSystemSetup dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.unit;
        EXPECT_EQ(Sys(kSysPrmDelayUnit), c.result) << c.unit;
    }
}

}  // namespace
