// The preference popups of the personal mixers: "Pimbo PREFERENCES" for the
// selected unit (solo, memory-key locks, line output) and "Pimbo ENGINEER'S
// MONITOR SETUP" for the unit serving as the engineer's monitor (the same
// solo settings, its mono switch, the console's MONITOR-ONLY switch and the
// key that ends the engineer's-monitor role).
#pragma once

#include <cstdint>

#include "console/hmi/input/HMIFKey.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIScript.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/screens/pmm/QuilloPopups.h"

// A selected-unit control that never stores: a choice still reaches its
// change callback, which asks before anything is written.
class CUICtrlPrmSelQuilloDummy : public CUICtrlPrmSelQuillo {
public:
    using CUICtrlPrmSelQuillo::CUICtrlPrmSelQuillo;
    void PutValue(int) override {}
};

const CHMIScript& QuilloPreferencesPopup();
const CHMIScript& QuilloEngMonSetupPopup();

// RESET: asks, then the seven preferences of the selected unit go back to
// their defaults, sent to the unit as one whole image.
bool ConfirmResetQuilloPreferences(int32_t user, CHMIFKeyCmdr* key);
int ApplyResetQuilloPreferences(intptr_t user, CHMIFKeyCmdr* key);
// Edits a copy of the selected unit's image and writes it back, stored,
// heard and sent to the unit as the whole image or as the memory section;
// false when no unit is selected or it lies out of range.
bool EditSelectedQuilloImage(bool (*edit)(uint8_t* image), bool wholeImage);
// "PHONES" chosen: asks first (the ambient microphone may feed back); the
// line-out source changes only when confirmed.
void ConfirmQuilloPhones(CHMIControl* control, int position);
int ApplyQuilloPhones(intptr_t id, CHMIFKeyCmdr* key);
// "RELEASE\rENG MON": on port 1 only; asks when there is a monitor unit,
// then writes -2 to system parameter 63, which closes the popup and gives
// the unit back to port 1's list.
bool ConfirmReleaseQuilloEngMon(int32_t user, CHMIFKeyCmdr* key);
int ReleaseQuilloEngMon(intptr_t user, CHMIFKeyCmdr* key);
// The release question's first line for a unit name (blanks at the end are
// cut, the first character stays).
void FormatQuilloReleaseQuestion(const char* name, char* out, int size);
