/*
 * Moves the fourteen preference words between the profile's text and the live stores, with a
 * PreferenceRecord as the go-between. Loading fills the application's record from the live state,
 * lays the stored texts over it and applies the result; saving reads the live state afresh and
 * compares it with that record. A store that does not exist is skipped in both directions, so the
 * user, system and online objects must be up before loading and still be there when saving.
 */
#include "app/prefs/Preferences.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "link/online/OnlineManager.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"
#include "host/os/os_midi_alsa.h"
#include "host/runtime/HostFiles.h"
#include "console/panel/UserInfoListeners.h"

// Indexed by PreferenceWord, so the order must follow the enum. The strings are the literal keys
// read and written: respelling one, "Confrim Store" included, would orphan the values already
// saved under it.
const char* const kPreferenceKeys[kPreferenceWords] = {
    "Level Meter",
    "Confrim Store",
    "Confirm Recall",
    "Confirm Patchbay",
    "Ch Select with SOLO",
    "Ch Select with LAYER",
    "Ch Display with Select",
    "Home Screen",
    "Main Fader SOF Master",
    "System Delay Unit",
    "System CH-MUTE SEND",
    "System CH-MUTE DIR OUT",
    "Synchronize Transfer",
    "Synchronize User Libraries",
};

// These texts are themselves what the profile stores, so a reworded entry no longer matches older
// saved values. The index is the parameter value plus one: "Note" is entry 2 and stands for value
// 1.
const char* const kDelayUnitNames[kDelayUnitNameCount] = {
    "Sample", "msec", "Note", "Meter", "Feet", "Frame 24fps", "Frame 25fps", "Frame 29.97fps", "Frame 30fps",
};

namespace {

constexpr const char* kSection = "Preferences";
constexpr const char* kHomeMeter = "Meter";
constexpr const char* kHomeChDisplay = "Ch Display";

// Words 1-8: user parameters of the current user.
constexpr PrmId kUserWordPrms[] = {
    UserPrmId(kUserPrmConfirm, kUserConfirmStore),    UserPrmId(kUserPrmConfirm, kUserConfirmRecall),
    UserPrmId(kUserPrmConfirm, kUserConfirmPatchbay), UserPrmId(kUserPrmSelectWithSolo),
    UserPrmId(kUserPrmSelectWithLayer),               UserPrmId(kUserPrmChDisplayWithSelect),
    UserPrmId(kUserPrmHomeScreen),                    UserPrmId(kUserPrmMainFaderSofMaster),
};
// Entry i of kUserWordPrms belongs to word 1 + i, so the table must keep the enum's order: entry
// 6, the home screen, is word 7.
constexpr int kFirstUserWord = kPrefConfirmStore;

// Words 9-11: system parameters.
constexpr PrmId kSysWordPrms[] = {SysPrmId(kSysPrmDelayUnit), SysPrmId(kSysPrmChMuteSends),
                                  SysPrmId(kSysPrmChMuteDirectOut)};
constexpr int kFirstSysWord = kPrefDelayUnit;

// The words stored as "on" / "off".
constexpr int kBoolWords[] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 13};

}  // namespace

// Words whose store is absent keep what the caller put in the record.
void GetPreferences(PreferenceRecord& record)
{
    record[kPrefLevelMeter] = LevelMeterSwitch;
    if (uint8_t* user = GetCurrentUserPrm()) {
        CUsrPrmRW store(user);  // a temporary store over the current user's record
        for (int i = 0; i < int(std::size(kUserWordPrms)); ++i) record[kFirstUserWord + i] = store.Get(kUserWordPrms[i]);
    }
    if (CPrmSysPrmRW* sys = gPrmSysPrmRW) {
        for (int i = 0; i < int(std::size(kSysWordPrms)); ++i) record[kFirstSysWord + i] = sys->Get(kSysWordPrms[i]);
    }
    if (gOnlineManager) {
        record[kPrefSyncTransfer] = gOnlineManager->GetTransferSetting();
        record[kPrefSyncUserLibraries] = gOnlineManager->GetSyncUserLibraries();
    }
}

void ApplyPreferences(const PreferenceRecord& record)
{
    LevelMeterSwitch = record[kPrefLevelMeter] != 0;
    if (gLevelMeterManager) gLevelMeterManager->SetRequestDirty();
    if (!LevelMeterSwitch && gMainFrame) gMainFrame->PostMessage(kMsgResetMeters);

    // Filled and used only when there is a user record; both uses test the same pointer.
    uint8_t copy[kUserRecordSize];
    const uint8_t* user = gPrmUsrPrmRW ? gPrmUsrPrmRW->GetRecord() : nullptr;
    if (user) {
        std::memcpy(copy, user, sizeof copy);
        // The eight words are set in the copy, so the user's other parameters keep their values
        // when the whole record is loaded back below.
        CUsrPrmRW store(copy);
        for (int i = 0; i < int(std::size(kUserWordPrms)); ++i) store.Set(kUserWordPrms[i], record[kFirstUserWord + i]);
    }
    if (CPrmSysPrmRW* sys = gPrmSysPrmRW) {
        for (int i = 0; i < int(std::size(kSysWordPrms)); ++i)
            sys->SetChecked(kSysWordPrms[i], record[kFirstSysWord + i], kPrmWriteSet);
    }
    if (user) {
        CPrmUsrPrmRW::LoadUserRecord(gPrmUsrPrmRW, copy);
        RefreshUserInfoListeners();
    }
    if (gOnlineManager) {
        gOnlineManager->SetTransferSetting(record[kPrefSyncTransfer]);
        gOnlineManager->SetSyncUserLibraries(record[kPrefSyncUserLibraries]);
    }
}

void LoadPreferences(Cquorin_emuApp* app)
{
    if (!app) return;
    PreferenceRecord& record = app->Preferences();
    GetPreferences(record);
    // The current value serves as the default. Words 7, 9 and 12 are not in the list because they
    // are stored as a name or a number.
    for (int word : kBoolWords) record[word] = GetPreferenceBool(kPreferenceKeys[word], record[word] != 0);
    const std::string home = GetProfileString(kSection, kPreferenceKeys[kPrefHomeScreen],
                                              record[kPrefHomeScreen] ? kHomeMeter : kHomeChDisplay);
    record[kPrefHomeScreen] = home == kHomeMeter;
    // Undoes the table's offset: "msec" is found at 1 and gives 0, while unknown text gives 0 - 1
    // = -1, samples.
    record[kPrefDelayUnit] = GetPreferenceChoice(kPreferenceKeys[kPrefDelayUnit], kDelayUnitNames, kDelayUnitNameCount) - 1;
    // A number the synchronisation cannot use is not taken.
    const int transfer = GetProfileInt(kSection, kPreferenceKeys[kPrefSyncTransfer], record[kPrefSyncTransfer]);
    // A stored 5 is logged and the word keeps the value GetPreferences read from the live state.
    if (transfer >= 0 && transfer <= kSyncTransferMax)
        record[kPrefSyncTransfer] = transfer;
    else
        std::fprintf(stderr, "%s: preference \"%s\" holds %d, which is not 0..%d; it is not used\n",
                     YUBO_DISPLAY_NAME, kPreferenceKeys[kPrefSyncTransfer], transfer, kSyncTransferMax);
    ApplyPreferences(record);
    LoadMidiRateOverrides();
}

void LoadMidiRateOverrides()
{
    // The parser collects the bad entries here, so one of them does not stop the others from being
    // set.
    std::vector<std::string> rejected;
    os::SetMidiRateOverrides(os::ParseMidiRateOverrides(GetMidiRatesText(), &rejected));
    for (const std::string& entry : rejected)
        std::fprintf(stderr, "%s: preference \"%s\": \"%s\" is not a device name with a rate above 0; it is not used\n",
                     YUBO_DISPLAY_NAME, kMidiRatesKey, entry.c_str());
}

void SavePreferences(Cquorin_emuApp* app)
{
    if (!app) return;
    // Starts as all zeros, so a store missing at this point would compare, and be written, as 0.
    PreferenceRecord now;
    GetPreferences(now);
    if (now == app->Preferences()) return;
    auto putBool = [&](int word) { WriteProfileString(kSection, kPreferenceKeys[word], now[word] ? "on" : "off"); };
    // Words 0 to 6 are consecutive switches; the home screen at 7 breaks the run and is written by
    // name.
    for (int word = kPrefLevelMeter; word <= kPrefChDisplayWithSelect; ++word) putBool(word);
    putBool(kPrefMainFaderSofMaster);
    WriteProfileString(kSection, kPreferenceKeys[kPrefHomeScreen], now[kPrefHomeScreen] ? kHomeMeter : kHomeChDisplay);
    PutPreferenceChoice(kPreferenceKeys[kPrefDelayUnit], now[kPrefDelayUnit] + 1, kDelayUnitNames, kDelayUnitNameCount);
    putBool(kPrefChMuteSends);
    putBool(kPrefChMuteDirectOut);
    WriteProfileInt(kSection, kPreferenceKeys[kPrefSyncTransfer], now[kPrefSyncTransfer]);
    putBool(kPrefSyncUserLibraries);
}

std::string GetMidiRatesText()
{
    return GetProfileString(kSection, kMidiRatesKey, "");
}

bool GetPreferenceBool(const char* key, bool def)
{
    // The comparison is exact: "ON" or "1" reads as false even when the default is true.
    return GetProfileString(kSection, key, def ? "on" : "off") == "on";
}

int GetPreferenceChoice(const char* key, const char* const* table, int count)
{
    const std::string text = GetProfileString(kSection, key, "");
    for (int i = 0; i < count; ++i)
        if (text == table[i]) return i;
    // Not found and first entry look alike to the caller, so entry 0 of a table has to be a usable
    // default.
    return 0;
}

void PutPreferenceChoice(const char* key, int index, const char* const* table, int count)
{
    // The range test comes before the table is read: a delay unit of 8 would arrive as index 9,
    // past the nine names.
    WriteProfileString(kSection, key, index >= 0 && index < count ? table[index] : "");
}
