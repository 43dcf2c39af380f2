// The "Pimbo COPY" popup: the selected personal mixer's settings, in the
// sections chosen, pasted into the units marked in its list (or the unit
// under the cursor when none is marked).
#pragma once

#include <cstdint>
#include <functional>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/script/HMIScript.h"

class CHMIFKeyCmdr;

// The sections PASTE copies (bit 1 sources, 2 assignments, 4 groups and
// reverb, 8 preferences); all four until the engineer changes them.
extern uint8_t QuilloCopyParamMask;

// PASTE: asks "Are you sure you want to paste Pimbo settings?"; the user value
// is the registered address of the section mask.  False without a mask or
// without a mark list in the key's window.
bool ConfirmQuilloPaste(int32_t mask, CHMIFKeyCmdr* key);
// The answer's PASTE: the copy to the destinations (argument: the mask's
// address); with none but the source "Completed." at once.
int PasteQuilloSettings(intptr_t mask, CHMIFKeyCmdr* key);

// Opened with the opening key's window as argument.
const CHMIScript& QuilloCopyPopup();

// The section buttons of the copy and library popups, one per bit of
// `variable`, in their box.
struct SQuilloSectionButton {
    int y, bit;
    const char* caption;
};
inline constexpr SQuilloSectionButton kQuilloSectionButtons[] = {
    {55, 0, "SOURCE LEV/PAN"}, {75, 1, "SOURCE ASSIGN"}, {95, 3, "PREFERRENCES"}, {115, 2, "GROUP MIX"}};
// A popup about the selected unit, 291 high, in a blue frame: `area` fills
// the pane at (7, 7), `buttons` the 193 x 136 box titled `box` at (481, 50);
// `keys` adds the keys.
using QuilloScriptPart = std::function<void(CHMIScriptBuilder&)>;
CHMIScript QuilloSectionPopup(const char* title, const char* box, const QuilloScriptPart& area,
                              const QuilloScriptPart& buttons, const QuilloScriptPart& keys);
template <class Button, class Control, class Variable>
void AddQuilloSectionButtons(CHMIScriptBuilder& box, Variable* variable)
{
    for (const SQuilloSectionButton& k : kQuilloSectionButtons)
        box.Add<Button>(HMIPt(5, k.y), HMICtrl<Control>(variable, k.bit), k.caption);
}
