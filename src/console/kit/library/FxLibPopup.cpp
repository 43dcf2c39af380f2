/*
 * Builds the effect library popup's script and opens it. The window holds a block that shows
 * either the list view or the DETAIL view, and the DETAIL key switches them by writing
 * gFxLibDetail, the flag the block is bound to. Each script is a function-local static, built on
 * first use and kept for the rest of the run, so the pointers that other scripts hold to it stay
 * valid.
 */
#include "console/kit/library/FxLibPopup.h"

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/kit/library/FxLibList.h"
#include "console/kit/library/LibFrame.h"
#include "console/kit/pmm/QuilloCopyMixPopup.h"

namespace {

const CHMIScript* gFxLibWord = nullptr;
// One position for both views: switching keeps the top and current rows.
SHMIScrollPosition gFxPosition;

void DrawRamAccessUsed(CHMIGraphPort& port, CDataStream&)
{
    SetLCDTextStyle(port);
    port.SetBackColor(0);
    port.MoveTo(0, 0);
    port.DrawString("RAM Access Used");
}

const CHMIScript& FxListView()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddWideLibView<CLCDCrsFxLibList, CLCDPaneFxLibTargetFxInfo>(b, false, &gFxPosition);
        return b.Build();
    }();
    return script;
}

const CHMIScript& FxDetailView()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddWideLibView<CLCDCrsFxLibListDetail, CLCDPaneFxLibTargetFxInfo>(b, true, &gFxPosition);
        // The memory panel goes in the column left of the list, which starts at x 175: 4 + 171 =
        // 175, so the two just meet.
        b.Add<CLCDPaneFxLibRamAcsInfo>(HMIPt(4, 124), HMISz(171, 126));
        b.Add<CHMIPaneScript>(HMIPt(26, 104), HMINativeDrawScript<&DrawRamAccessUsed>());
        return b.Build();
    }();
    return script;
}

}  // namespace

const CHMIScript& FxLibPopupScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDWinPopupFxLib>(HMIPt(-1, -1), HMISz(-1, 333), "FX LIBRARY", nullptr);
        b.Children([](CHMIScriptBuilder& w) {
            w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                f.Add<CLCDPanePrmBlkFxLibListType>(HMIPt(16, 7), HMISz(669, 263), &FxListView(), &FxDetailView());
            });
            // Only the address of `script` is used here, as its initializer may still be running;
            // its contents must not be read until Build has returned.
            AddStoreScriptWord(w, &gFxLibWord, &script);
            w.Include(LibUserBar());
            // The range 0 to 1 matches the two views: GetBlockState turns 0 into the list and any
            // other value into DETAIL.
            w.Add<CLCDFKeyCmdrCtrl>(0, HMICtrl<CUICtrlVarCharRange>(&gFxLibDetail, 0, 1), "DETAIL");
        });
        return b.Build();
    }();
    return script;
}

bool OpenFxLibPopup(int32_t, CHMIPane* pane)
{
    return OpenLibraryPopup(LibPopupWord(&gFxLibWord, FxLibPopupScript()), pane);
}
