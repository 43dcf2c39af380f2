// The host preferences kept in the user defaults.
#pragma once

class Cquorin_emuApp;

// stand-in: the preference record, its keys and its apply step are not built
// yet; loading and saving change nothing.
// Loads the preferences at start-up and applies them.
void LoadPreferences(Cquorin_emuApp* app);
// Saves what changed since start-up (the caller holds the preference lock).
void SavePreferences(Cquorin_emuApp* app);
