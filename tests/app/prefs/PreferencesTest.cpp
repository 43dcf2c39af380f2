// The preferences in the running program: what a first run without a file
// changes, how stored values are checked (the wrong type, unknown names, a
// number out of range), what the values do to the state, and what is written
// at quit (nothing without a change, every key after one, also when SIGTERM
// ends the run).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "app/AppDelegate.h"
#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "app/prefs/Preferences.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "link/online/OnlineManager.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"
#include "host/os/os_app.h"
#include "host/os/os_defaults.h"
#include "host/os/os_midi_alsa.h"
#include "host/runtime/HostFiles.h"
#include "host/ui/window/LShellDialogs.h"
#include "support/AppInProcess.h"
#include "support/FileContents.h"
#include "support/ModalAnswers.h"
#include "support/ScopedGlobal.h"

namespace {

namespace fs = std::filesystem;

// Fixture whose helpers let a test read a setting from several places: the record the program
// keeps (gTheApp->Preferences()), the live state gathered by Now(), and the single parameter
// stores behind User() and Sys(). A test that writes stored values before Start() checks what
// start-up reads; one that writes them afterwards has to call LoadPreferences itself.
class Preferences : public test::AppInProcess {
protected:
    // Returns void because a fatal assertion needs that; a failure leaves only this helper, and
    // the calling test goes on.
    void Start() { ASSERT_TRUE(StartInstance()); }
    static std::string File() { return os::UserDefaults::DefaultPath(); }
    // Collects the values in force now, so comparing the result with gTheApp->Preferences() shows
    // whether a loaded record was also applied.
    static PreferenceRecord Now()
    {
        PreferenceRecord r;
        GetPreferences(r);
        return r;
    }
    static int User(int group, int e = 0) { return gPrmUsrPrmRW->Get(UserPrmId(group, e)); }
    static int Sys(int prm) { return gPrmSysPrmRW->Get(SysPrmId(prm)); }
};

// The state of a first run, word by word.
const PreferenceRecord kFirstRun = {{1, 1, 1, 1, 0, 0, 1, 0, 0, -1, 1, 1, 0, 1}};

TEST_F(Preferences, AFirstRunChangesOnlyTheDelayUnitAndAQuitWithoutChangesWritesNothing)
{
    // With a leftover file the start would not be a first run, and the last check would say
    // nothing about the quit.
    ASSERT_FALSE(fs::exists(File()));
    Start();
    EXPECT_EQ(gTheApp->Preferences(), kFirstRun);
    EXPECT_EQ(Now(), kFirstRun);
    EXPECT_EQ(Sys(kSysPrmDelayUnit), -1) << "\"Sample\", not the system default (msec)";
    EXPECT_EQ(LevelMeterSwitch, 1);
    EXPECT_EQ(gTheApp->ExitInstance(), 0);
    EXPECT_FALSE(fs::exists(File())) << "nothing changed, nothing written";
}

TEST_F(Preferences, StoredValuesAreCheckedAndAppliedAndWrongOnesKeepTheCurrentValue)
{
    Start();
    WriteProfileInt("Preferences", "Level Meter", 0);            // a number where a word belongs
    WriteProfileString("Preferences", "Confrim Store", "off");   // the stored spelling
    WriteProfileString("Preferences", "Confirm Recall", "yes");  // anything but "on" is off
    WriteProfileString("Preferences", "Ch Select with SOLO", "on");
    WriteProfileString("Preferences", "Home Screen", "meter");   // lower case: not the meter screen
    WriteProfileInt("Preferences", "System Delay Unit", 3);      // the wrong type: "Sample"
    WriteProfileString("Preferences", "System CH-MUTE SEND", "off");
    WriteProfileInt("Preferences", "Synchronize Transfer", 9);   // out of range
    WriteProfileString("Preferences", "Synchronize User Libraries", "off");
    // Moves the unit away from -1 first, so that -1 after the load shows that the load set it and
    // did not just leave it alone.
    ASSERT_TRUE(gPrmSysPrmRW->SetChecked(SysPrmId(kSysPrmDelayUnit), 5, kPrmWriteSet));
    LoadPreferences(gTheApp);

    // The entries follow the order of the key table in the SIGTERM test. Against kFirstRun,
    // entries 1, 2, 10 and 13 drop to 0 and entry 4 rises to 1. Entry 0 stays 1 despite the stored
    // number, and entry 12 stays 0 because 9 is refused.
    const PreferenceRecord expected = {{1, 0, 0, 1, 1, 0, 1, 0, 0, -1, 0, 1, 0, 0}};
    EXPECT_EQ(gTheApp->Preferences(), expected);
    EXPECT_EQ(Now(), expected) << "applied";
    EXPECT_EQ(User(kUserPrmConfirm, 0), 0);
    EXPECT_EQ(User(kUserPrmConfirm, 1), 0);
    EXPECT_EQ(User(kUserPrmSelectWithSolo), 1);
    EXPECT_EQ(Sys(kSysPrmChMuteSends), 0);
    EXPECT_EQ(Sys(kSysPrmDelayUnit), -1);
    EXPECT_EQ(gOnlineManager->GetSyncUserLibraries(), 0);

    // Acceptable values this time: the exact spelling "Meter" gives 1 and the unit's name gives 6.
    // They also leave the next load something other than the defaults to keep or replace.
    WriteProfileString("Preferences", "Home Screen", "Meter");
    WriteProfileString("Preferences", "System Delay Unit", "Frame 29.97fps");
    WriteProfileInt("Preferences", "Synchronize Transfer", 2);
    LoadPreferences(gTheApp);
    EXPECT_EQ(User(kUserPrmHomeScreen), 1);
    EXPECT_EQ(Sys(kSysPrmDelayUnit), 6);
    EXPECT_EQ(gOnlineManager->GetTransferSetting(), 2);

    // Bad values are treated in two ways: the transfer setting keeps the 2 of the previous load,
    // while the delay unit does not keep its 6 but falls back to -1.
    WriteProfileString("Preferences", "Synchronize Transfer", "3");  // a word where a number belongs
    WriteProfileString("Preferences", "System Delay Unit", "Frames");
    LoadPreferences(gTheApp);
    EXPECT_EQ(gOnlineManager->GetTransferSetting(), 2);
    EXPECT_EQ(Sys(kSysPrmDelayUnit), -1) << "an unknown name reads \"Sample\"";
}

TEST_F(Preferences, AQuitWithoutChangesKeepsTheFileAsItIsBadValuesIncluded)
{
    WriteProfileString("Preferences", "Home Screen", "Meter");
    WriteProfileInt("Preferences", "Synchronize Transfer", 9);
    // Taken before the start, so the comparison at the end covers start-up and quit together; the
    // refused 9 must still be in the file, not a corrected number.
    const std::string before = test::ReadAll(File());
    Start();
    EXPECT_EQ(User(kUserPrmHomeScreen), 1);
    EXPECT_EQ(gTheApp->ExitInstance(), 0);
    EXPECT_EQ(test::ReadAll(File()), before);
}

TEST_F(Preferences, MidiRateOverridesAreReadAtStartAndKeptBySaving)
{
    // Must be stored before Start(), which reads it. One string holds several name=rate entries
    // parted by semicolons, and a rate of 0 is refused for its own entry only.
    WriteProfileString("Preferences", kMidiRatesKey, "Dalvo Velmar=12800; Other=0");
    Start();
    EXPECT_EQ(os::AlsaPacingFor(true, "Dalvo Velmar").bytesPerSecond, 12800u);
    EXPECT_EQ(os::AlsaPacingFor(true, "Other"), os::kUsbMidiPacing) << "a bad override is ignored";
    *gOnlineManager->TransferVariable() = 2;  // a change: every key is written
    EXPECT_EQ(gTheApp->ExitInstance(), 0);
    // The string is kept as it was stored, including the entry that was refused at start.
    EXPECT_NE(test::ReadAll(File()).find("Dalvo Velmar=12800; Other=0"), std::string::npos);
    EXPECT_NE(test::ReadAll(File()).find("Synchronize Transfer"), std::string::npos) << "the file was written";
    // Clears the overrides so that they do not reach tests that run later in the same process.
    os::SetMidiRateOverrides({});
}

TEST_F(Preferences, ChangingOnlyTheHomeScreenOnTheLcdWritesEveryKeyWhenSigtermEndsTheRun)
{
    Start();
    // The console software's own store, as the LCD's home-screen setting writes it.
    ASSERT_TRUE(gRemoteUsrPrmRW->SetChecked(UserPrmId(kUserPrmHomeScreen), 1, kPrmWriteEdit));
    // So far the change exists only in memory, so the file read below must come from the end of
    // the run.
    ASSERT_FALSE(fs::exists(File()));

    os::WatchQuitSignals([](int) { Dravo_YuboAppDelegate::RequestQuit(); });
    test::ModalAnswers answers;
    // Queued before the signal, because the question comes up while Pump runs below.
    answers.Press(IDNO);  // the save question
    // The handler only requests the quit, so raise returns here and the window closes during Pump.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(Pump([] { return gMainFrame->GetNSWindow() == nullptr; }, 10000)) << answers.Messages();
    os::StopWatchingQuitSignals();
    EXPECT_TRUE(answers.AllUsed());
    EXPECT_EQ(gTheApp->ExitInstance(), 0);

    os::UserDefaults stored(File());
    struct Key {
        const char* key;
        const char* text;  // null: the number below
        int number;
    } keys[] = {
        {"Level Meter", "on", 0},
        {"Confrim Store", "on", 0},
        {"Confirm Recall", "on", 0},
        {"Confirm Patchbay", "on", 0},
        {"Ch Select with SOLO", "off", 0},
        {"Ch Select with LAYER", "off", 0},
        {"Ch Display with Select", "on", 0},
        {"Home Screen", "Meter", 0},
        {"Main Fader SOF Master", "off", 0},
        {"System Delay Unit", "Sample", 0},
        {"System CH-MUTE SEND", "on", 0},
        {"System CH-MUTE DIR OUT", "on", 0},
        {"Synchronize Transfer", nullptr, 0},
        {"Synchronize User Libraries", "on", 0},
    };
    // The kind is checked as well as the value, since a number saved as text would be refused by
    // the next load, like the "3" in the test of stored values.
    for (const Key& k : keys) {
        const os::DefaultsValue v = stored.Get(k.key);
        if (k.text) {
            EXPECT_EQ(v.kind, os::DefaultsValue::String) << k.key;
            EXPECT_EQ(v.text, k.text) << k.key;
        } else {
            EXPECT_EQ(v.kind, os::DefaultsValue::Number) << k.key;
            EXPECT_EQ(v.number, k.number) << k.key;
        }
    }
    EXPECT_EQ(stored.Get("Confirm Store").kind, os::DefaultsValue::None) << "only the stored spelling";
}

TEST_F(Preferences, ApplyingTheMetersOffResetsThemOnceThroughTheMainFrame)
{
    // Notes the mask of each reset instead of carrying it out, so both the number of resets and
    // their kinds can be checked.
    struct CountingMeters : CLevelMeterManager {
        void ResetByKind(uint32_t mask) override { resets.push_back(mask); }
        std::vector<uint32_t> resets;
    } meters;
    Start();
    // Installed after Start(), so resets during start-up are not counted. The guard is declared
    // after meters and therefore goes first, while meters still exists.
    test::ScopedGlobal levelMeters(gLevelMeterManager, &meters);
    PreferenceRecord r = Now();
    ApplyPreferences(r);  // on: no reset
    EXPECT_TRUE(meters.IsRequestDirty()) << "the request follows the switch";
    r[kPrefLevelMeter] = 0;
    ApplyPreferences(r);
    EXPECT_EQ(LevelMeterSwitch, 0);
    // The first Pump waits up to 2 s for a reset. The second has a condition that is never true,
    // so it runs its 100 ms out and gives an unwanted second reset time to show up.
    Pump([&] { return !meters.resets.empty(); }, 2000);
    Pump([] { return false; }, 100);
    EXPECT_EQ(meters.resets, std::vector<uint32_t>{kLevelMeterKindsAll});
}

}  // namespace
