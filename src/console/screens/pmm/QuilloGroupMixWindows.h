// The personal-mixer group mix screen ("Pimbo GROUP MIX"): two pages of 8
// groups (1-8 and 9-16) sharing one F-key bar, each with a mix view (name,
// solo, EQ curve, reverb send, pan and level of every group) and an EQ view
// (name, EQ curve, high gain, mid gain and frequency, low gain); the reverb
// switch, the clearing of every solo, and resetting the whole group mix of
// the selected unit.
#pragma once

#include <cstdint>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/screens/pmm/QuilloGroupEq.h"

// The views' block: the mix view's children while QuilloGrpMixEqView is 0,
// the EQ view's while it is 1; a change of the view rebuilds the children
// and the F-key bar.  Fields: position, size, the mix view's script, no draw
// script, the EQ view's script.
class CLCDPanePrmBlkGrpMix : public CLCDPanePrmBlk, public CPrmListenerVarChar {
public:
    CLCDPanePrmBlkGrpMix(CDataStream& stream, CHMIPane* parent);

    // 2 in the EQ view, else 1.
    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override { return nullptr; }
    void OnChange() override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* mixView,
                            const CHMIScript* eqView)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, mixView, nullptr);
        w.Ref(eqView);
    }

private:
    const CHMIScript* mEqScript = nullptr;
};

// A group's solo key: focused, it makes its group (the index of its
// control's parameter) the selected group.  The focus frame is erased in
// colour 0.
class CLCDCrsVImgBtnQuilloGrp : public CLCDCrsVImgBtn2S {
public:
    using CLCDCrsVImgBtn2S::CLCDCrsVImgBtn2S;
    void OnStateChanged() override;
    int GetEraseColor() const override { return 0; }
    using CLCDPaneVImgBtn2S::WriteScript;
};

// Tab 0 the page of groups 1-8, tab 1 the page of groups 9-16; the page
// opened last is the current tab.
CUITabWindowMemorizer& QuilloGrpMixTabs();
const CHMIScript& QuilloGrpMixPage(int page);
// The focused cursor of each page, kept across closing.
CHMICrsMemo& QuilloGrpMixCrsMemo(int page);

// RESET: asks "This resets Group Mix (Group Names not changed)"; answers
// whether the box opened.
bool ConfirmResetQuilloGroupMix(int32_t user, CHMIFKeyCmdr* key);
// Every group of the selected unit but its name, and the reverb block, to
// their defaults, sent to the unit as one memory section; the confirmation
// closes.  Answers 1.
int ApplyResetQuilloGroupMix(intptr_t user, CHMIFKeyCmdr* key);
