// The host preferences kept in the user defaults: the level-meter switch,
// the confirmations, channel-selection behaviours and home screen of the
// current user, the system delay unit and channel-mute options, and the
// synchronisation settings.  Most are parameters of the console software;
// the preference record is the host's copy of them.  They are loaded and
// applied at start-up, edited in the preferences and system setup dialogs,
// and saved at quit when anything differs from what was loaded.
#pragma once

#include <cstdint>
#include <string>

class Cquorin_emuApp;

// The words of the preference record.
enum PreferenceWord : int {
    kPrefLevelMeter = 0,          // the host's level-meter switch
    kPrefConfirmStore = 1,        // user parameters of the current user ...
    kPrefConfirmRecall = 2,
    kPrefConfirmPatchbay = 3,
    kPrefSelectWithSolo = 4,
    kPrefSelectWithLayer = 5,
    kPrefChDisplayWithSelect = 6,
    kPrefHomeScreen = 7,          // non-zero: the meter screen
    kPrefMainFaderSofMaster = 8,
    kPrefDelayUnit = 9,           // system parameters: -1 (samples) .. 7
    kPrefChMuteSends = 10,
    kPrefChMuteDirectOut = 11,
    kPrefSyncTransfer = 12,       // the online manager's settings
    kPrefSyncUserLibraries = 13,
    kPreferenceWords = 14,
};

struct PreferenceRecord {
    int32_t words[kPreferenceWords] = {};

    int32_t& operator[](int word) { return words[word]; }
    int32_t operator[](int word) const { return words[word]; }
    bool operator==(const PreferenceRecord&) const = default;
};

// The user-defaults key of each word, spelled as stored.
extern const char* const kPreferenceKeys[kPreferenceWords];
// The delay units by value + 1: "Sample" (-1), "msec" (0) .. "Frame 30fps" (7).
constexpr int kDelayUnitNameCount = 9;
extern const char* const kDelayUnitNames[kDelayUnitNameCount];
// The synchronisation's transfer setting runs 0..3.
constexpr int kSyncTransferMax = 3;

// The record from the current state.
void GetPreferences(PreferenceRecord& record);
// The state from the record: the level-meter switch (switching the meters
// off posts the meter reset to the main frame), the current user's eight
// parameters, the three system parameters, the online manager's settings.
void ApplyPreferences(const PreferenceRecord& record);
// At start-up: the stored values over the current state (a key that is
// missing, of the wrong type or out of range keeps the current value, but
// the delay unit reads "Sample" then), kept as the application's record and
// applied.
void LoadPreferences(Cquorin_emuApp* app);
// The per-device output rates of the MIDI devices: the key holds
// "device name=bytes per second" entries separated by ";" (no dialog edits
// it; saving the preferences leaves it as it is).  An entry with a rate that
// is not a whole number above 0 is logged and ignored.
inline constexpr const char* kMidiRatesKey = "MIDI Output Rates";
void LoadMidiRateOverrides();
// The text the preferences file holds under kMidiRatesKey; empty for none.
std::string GetMidiRatesText();
// At quit (the caller holds the preference lock): every key is written when
// the state differs from the application's record, none otherwise.
void SavePreferences(Cquorin_emuApp* app);

// True only when the key holds exactly "on"; the default when it holds no text.
bool GetPreferenceBool(const char* key, bool def);
// The index of the first table entry equal to the key's text; 0 when none is.
int GetPreferenceChoice(const char* key, const char* const* table, int count);
// Writes table entry index, the empty text for an index outside the table.
void PutPreferenceChoice(const char* key, int index, const char* const* table, int count);
