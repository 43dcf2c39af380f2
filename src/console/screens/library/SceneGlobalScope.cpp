/*
 * Builds the three window scripts of the GLOBAL SCOPE popup and hands out its tab and cursor
 * memory objects. SceneGlobalScopeTabs is the way in: its first call fills the scripts, which then
 * stay for the rest of the run. A page is a frame with the body from BuildCh, BuildBus or
 * BuildOther, plus the tab keys and CLOSE. The item buttons are tied to system parameters by
 * number and element and carry the scene store lock, so no code here reads or writes a flag
 * itself.
 */
#include "console/screens/library/SceneGlobalScope.h"

#include <initializer_list>

#include "console/data/library/SceneManager.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/target/TargetCh.h"
#include "console/kit/library/LibSelBtnRev.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UICtrlPrm.h"

namespace {

constexpr const char* kTitle = "GLOBAL SCOPE";
constexpr const char* kTabLabels[kSceneScopePages] = {"CH 1-32", "AUX/MTX\rMAIN", "OTHER"};
constexpr int kButtonRowPitch = 20, kFirstRow = 42;

// Returns a reference to a slot that keeps its address for the whole run. The tab table and the
// page keys can therefore refer to a page that is still empty; BuildPages later assigns into the
// same slot. The page is not range-checked.
CHMIScript& PageScript(int page)
{
    static CHMIScript scripts[kSceneScopePages];
    return scripts[page];
}

SHMICtrlFields ScopeCtrl(int prm, int element = 0)
{
    return HMICtrl<CUICtrlPrmSys>(SysPrmId(prm, 0, element));
}

// Row 0 lies below the box's heading and its ALL and CLR keys; row 7, for example, comes to y = 42
// + 20 * 7 = 182.
CHMIPoint Row(int x, int row)
{
    return HMIPt(x, kFirstRow + kButtonRowPitch * row);
}

void AddChannel(CHMIScriptBuilder& b, CHMIPoint at, int prm, int element, int kind, int index)
{
    b.Add<CLCDCrsSelBtnChNameBoxRev>(at, ScopeCtrl(prm, element), nullptr, kind, index)
        .Add<CtrlLock>(&GetSceneStoreLock());
}

void AddItem(CHMIScriptBuilder& b, CHMIPoint at, int prm, int element, const char* caption)
{
    b.Add<CLCDCrsSelBtnBlueRev>(at, ScopeCtrl(prm, element), caption).Add<CtrlLock>(&GetSceneStoreLock());
}

// ALL (every flag 0) and CLR (every flag 1) of a box.
void AddAllClr(CHMIScriptBuilder& b, int x)
{
    b.Add<CLCDCrsSelBtnAllRev>(HMIPt(x, 3), 0, "ALL");
    b.Add<CLCDCrsSelBtnAllRev>(HMIPt(x + 50, 3), 1, "CLR");
}

// One button of a box: the parameter element it switches, its caption, its x in pixels and its row
// as a count for Row().
struct SItem {
    int element;
    const char* caption;
    int x, row;
};

void AddParameterBox(CHMIScriptBuilder& f, int prm, std::initializer_list<SItem> items)
{
    f.Add<CHMIPane>(HMIPt(43, 10)).Children([&](CHMIScriptBuilder& p) {
        p.Add<CLCDPaneSelBtnBox>(HMIPt(0, 0), HMISz(616, 83), "PARAMETER SCOPE");
        p.Children([&](CHMIScriptBuilder& box) {
            for (const SItem& item : items) AddItem(box, Row(item.x, item.row), prm, item.element, item.caption);
            AddAllClr(box, 521);
        });
    });
}

void BuildCh(CHMIScriptBuilder& f)
{
    // The elements are indexes into the parameter, not positions on the page. They skip 9, so they
    // are written out instead of being counted.
    AddParameterBox(f, kSysPrmSafeInItem,
                    {{0, "Preamp", 5, 0},
                     {1, "Polarity", 85, 0},
                     {2, "ATT", 165, 0},
                     {3, "HPF", 245, 0},
                     {4, "Gate", 325, 0},
                     {5, "Comp", 405, 0},
                     {6, "EQ", 485, 0},
                     {7, "Fader", 5, 1},
                     {8, "Pan", 85, 1},
                     {10, "Send", 165, 1},
                     {11, "Direct", 245, 1},
                     {12, "Mute", 325, 1},
                     {13, "To MAIN", 405, 1}});
    f.Add<CLCDPaneSelBtnBox>(HMIPt(43, 103), HMISz(616, 204), "CHANNEL SCOPE");
    f.Children([](CHMIScriptBuilder& box) {
        // Four columns of eight: channel index 17 gives column 2 and row 1, so x = 5 + 320 = 325
        // and y = 62.
        for (int i = 0; i < 32; ++i) AddChannel(box, Row(5 + 160 * (i / 8), i % 8), kSysPrmSafeCh, i, kTargetChCh, i);
        AddAllClr(box, 521);
    });
}

void BuildBus(CHMIScriptBuilder& f)
{
    // Here the element numbers skip 4, so a new item must be given its own index, not the next
    // free place in the list.
    AddParameterBox(f, kSysPrmSafeOutItem,
                    {{0, "ATT", 45, 0},
                     {1, "EQ", 145, 0},
                     {2, "Fader", 245, 0},
                     {3, "Balance", 345, 0},
                     {5, "Comp/Limiter", 445, 0},
                     {6, "Delay", 45, 1},
                     {7, "MTX Send", 145, 1},
                     {8, "Mute", 245, 1},
                     {9, "To MAIN", 345, 1}});
    f.Add<CLCDPaneSelBtnBox>(HMIPt(43, 103), HMISz(616, 204), "CHANNEL SCOPE");
    f.Children([](CHMIScriptBuilder& box) {
        for (int i = 0; i < 8; ++i) AddChannel(box, Row(145, i), kSysPrmSafeAux, i, kTargetChAux, i);
        for (int i = 0; i < 4; ++i) AddChannel(box, Row(345, i), kSysPrmSafeMtx, i, kTargetChMtx, i);
        // The rows start at 5, which leaves row 4 empty between the four matrix buttons and the
        // two main ones.
        for (int i = 0; i < 2; ++i) AddChannel(box, Row(345, 5 + i), kSysPrmSafeMain, i, kTargetChMain, i);
        AddAllClr(box, 521);
    });
}

void BuildOther(CHMIScriptBuilder& f)
{
    f.Add<CLCDPaneSelBtnBox>(HMIPt(45, 96), HMISz(337, 203), "DCA/MUTE GROUP");
    f.Children([](CHMIScriptBuilder& box) {
        for (int i = 0; i < 8; ++i) AddChannel(box, Row(5, i), kSysPrmSafeDcaGrp, i, kTargetChDca, i);
        for (int i = 0; i < 4; ++i) AddChannel(box, Row(205, i), kSysPrmSafeMuteGrp, i, kTargetChMute, i);
        AddAllClr(box, 236);
    });
    f.Add<CLCDPaneSelBtnBox>(HMIPt(466, 96), HMISz(177, 142), "OTHER");
    f.Children([](CHMIScriptBuilder& box) {
        // In this table the element field holds a parameter number instead: each area has its own
        // parameter, and the loop below passes element 0 for all of them.
        const SItem items[] = {{kSysPrmSafeFx, "FX1-4", 5, 0},
                               {kSysPrmSafeGeq, "GEQ1-4", 5, 1},
                               {kSysPrmSafeExtIns, "EXT FX1-4", 5, 2},
                               {kSysPrmSafeInPb, "IN PATCH", 5, 3},
                               {kSysPrmSafeOutPb, "OUT PATCH", 5, 4}};
        for (const SItem& item : items) AddItem(box, Row(item.x, item.row), item.element, 0, item.caption);
        AddAllClr(box, 82);
    });
}

// The page keys: the page's own tab, the other pages (each opened in place
// of this one, with its argument), and CLOSE.
void AddPageKeys(CHMIScriptBuilder& b, int page)
{
    for (int t = 0; t < kSceneScopePages; ++t)
        if (t == page)
            b.Add<CLCDFKeyTabCurrentG>(t, kTabLabels[t]);
        else
            b.Add<CLCDFKeyTabOthersG>(t, kTabLabels[t], &FKeySwitchWindow, HMIScriptUserValue(PageScript(t)));
    b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
}

void BuildPages()
{
    static bool built = false;
    if (built) return;
    // Set before the loop because the page bodies call SceneGlobalScopeTabs, which calls this
    // function again; the nested call must return at once or it would recurse without end.
    built = true;
    void (*const bodies[kSceneScopePages])(CHMIScriptBuilder&) = {&BuildCh, &BuildBus, &BuildOther};
    for (int page = 0; page < kSceneScopePages; ++page) {
        PageScript(page) = CHMIScriptBuilder()
                               .Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, 370), kTitle, nullptr)
                               .Children([page, &bodies](CHMIScriptBuilder& b) {
                                   b.Add<CrsMemo>(&SceneGlobalScopeCrsMemo(page));
                                   b.Add<TabIndex>(&SceneGlobalScopeTabs(), page);
                                   b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr)
                                       .Children([page, &bodies](CHMIScriptBuilder& f) { bodies[page](f); });
                                   b.Add<CLCDPaneTabCurLineG>(HMIPt(page + 1, 0));
                                   AddPageKeys(b, page);
                               })
                               .Build();
    }
}

}  // namespace

CUITabWindowMemorizer& SceneGlobalScopeTabs()
{
    // The table needs just the addresses of the slots, so it can be made before the pages exist.
    // Building comes after it because the pages refer to this object, and a call from inside its
    // own initializer would re-enter that initializer.
    static CUITabWindowMemorizer tabs(
        {&PageScript(0), &PageScript(1), &PageScript(2), nullptr, nullptr, nullptr, nullptr, nullptr});
    BuildPages();
    return tabs;
}

CHMICrsMemo& SceneGlobalScopeCrsMemo(int page)
{
    static CHMICrsMemo memos[kSceneScopePages];
    // A page outside 0 to 2 gets the memo of page 0 instead of reading past the array.
    return memos[page >= 0 && page < kSceneScopePages ? page : 0];
}
