// The "COPY MIX LEVEL" popup of the source level and pan screen: which
// console mix (an aux or a linked aux pair, a matrix or pair, or the main
// mix) is copied into the selected personal mixer, and whether pans are
// copied too.
#pragma once

#include <cstdint>
#include <memory>

#include "console/hmi/control/UICtrlVar.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/params/notify/PrmListenerKinds.h"

// A control on a signed byte variable, with the range from the script
// (signed bytes min and max after the variable).
class CUICtrlVarCharRange : public CUICtrlVarChar {
public:
    CUICtrlVarCharRange(CDataStream& stream, CHMICtrlHolder* holder);
    static void WriteScript(CHMIScriptWriter& w, int8_t* variable, int min, int max)
    {
        CUICtrlVarChar::WriteScript(w, variable);
        w.I8(static_cast<int8_t>(min)).I8(static_cast<int8_t>(max));
    }
};

// Invisible: keeps the chosen aux on the first of a linked pair, at
// opening and whenever the choice or a pair's link changes.
class CLCDPaneQuilloCopyMixLevel : public CHMIPane, public CPrmListenerVarChar {
public:
    CLCDPaneQuilloCopyMixLevel(CDataStream& stream, CHMIPane* parent);
    void OnChange() override { Keep(); }
    void OnSubChange(CPrmListener*) override { Keep(); }
    void Keep();

private:
    std::unique_ptr<CPrmListener> mLinks[4];
};

const CHMIScript& QuilloCopyMixLevelPopup();
// "COPY MIX\rLEVEL": the popup over the key's window.
bool OpenQuilloCopyMixLevel(int32_t user, CHMIFKeyCmdr* key);
// OK: asks "Are you sure you want to copy <mix> MIX levels" / "to the Pimbo?".
bool ConfirmCopyQuilloMixLevels(int32_t user, CHMIFKeyCmdr* key);
int DoCopyQuilloMixLevels(intptr_t user, CHMIFKeyCmdr* key);
// The confirmation's first line for a choice; false for no mix.
bool FormatQuilloCopyMixQuestion(int mix, char* out, int size);
