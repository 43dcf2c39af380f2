#include "app/prefs/Preferences.h"

void LoadPreferences(Cquorin_emuApp*) {}

void SavePreferences(Cquorin_emuApp*) {}
