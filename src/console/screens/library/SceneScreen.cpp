/*
 * Draws the two list headers and builds the scripts of the SCENE screen and its SCENE LIST EDIT
 * popup, each once on first use. CreateSceneScreen ties the screen script to the SCENE key; the
 * screen's LIST EDIT key carries the popup's script as its user value, and GLOBAL SCOPE carries
 * the tab memorizer. The recall header is the plain one with more columns drawn to its right. Both
 * headers rely on the list standing at (3, 36) in the pane that holds the frame, so positions in
 * the scripts and the drawing code must move together.
 */
#include "console/screens/library/SceneScreen.h"

#include <memory>

#include "console/frame/LCDScreen.h"
#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/kit/library/LibFrame.h"
#include "console/screens/library/SceneGlobalScope.h"
#include "console/screens/library/SceneList.h"
#include "console/screens/library/ScenePopups.h"
#include "console/kit/pmm/QuilloImages.h"
#include "console/kit/panes/ScrollFrame.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

constexpr int kHeaderLineColor = 0;
constexpr int kHeaderHeight = 32;

// Owns the key handler; while it is set, CreateSceneScreen does nothing.
std::unique_ptr<CUIScrKeyHandler> gSceneKey;

void DrawHeaderLine(CHMIGraphPort& port, int x)
{
    port.DrawLine(x, 3, x, kHeaderHeight + 2);
}

void DrawPlainTitles(CHMIGraphPort& port)
{
    SetLCDTextStyle(port);
    port.SetBackTransparent();
    port.SetForeColor(kLibColumnTitleColor);
    const struct {
        int x;
        const char* text;
    } titles[] = {{14, "NO."}, {108, "NAME"}, {261, "TIME"}, {380, "STATUS"}};
    for (const auto& t : titles) {
        port.MoveTo(t.x, 14);
        port.DrawString(t.text);
    }
    // The row columns of the list at (3, 36).
    port.SetForeColor(kHeaderLineColor);
    // Each x is the list's left edge, 3, plus the column's offset within a row, giving 43, 207 and
    // 345.
    for (int x : {3 + 40, 3 + 204, 3 + 342}) DrawHeaderLine(port, x);
}

void DrawPlainHeader(CHMIGraphPort& port, CDataStream&) { DrawPlainTitles(port); }

void DrawRecallHeader(CHMIGraphPort& port, CDataStream&)
{
    DrawPlainTitles(port);
    port.SetForeColor(kHeaderLineColor);
    DrawHeaderLine(port, 3 + 465);
    // Nine columns of 19 pixels run from x 468 to 639. The horizontal line parts the common title
    // from the group titles, and the shorter verticals start just under it; the one for k = 9
    // closes the last column.
    port.DrawLine(3 + 465, 20, 3 + 465 + 19 * 9, 20);
    for (int k = 1; k < 10; ++k) port.DrawLine(3 + 465 + 19 * k, 21, 3 + 465 + 19 * k, kHeaderHeight + 2);
    port.SetForeColor(kLibColumnTitleColor);
    port.MoveTo(484, 6);
    port.DrawString("RECALL");
    port.MoveTo(541, 6);
    port.DrawString("PARAMETERS");
    const struct {
        int x;
        const char* text;
    } groups[] = {{473, "IN"}, {488, "OUT"}, {508, "PRE"}, {529, "CH"}, {546, "BUS"},
                  {567, "FX"}, {584, "GRP"}, {603, "REC"}, {624, "TB"}};
    port.SetFont(&gLCDTextFont5x9pl);  // the group titles fit their 19-pixel columns
    // The titles stand in the same order as the groups of the RECALL PARAMETER EDIT popup, INPUT
    // first and Talkback last.
    for (const auto& g : groups) {
        port.MoveTo(g.x, 24);
        port.DrawString(g.text);
    }
    // The personal mixer: the first of the two unit pictures.
    if (const CHMIBitmap* unit = GetQuilloImage(kQuilloImgUnitMute)) {
        port.MoveTo(641, 6);
        port.DrawImageRows(unit, 0, 26);
    }
}

int32_t ScopeTabsUserValue()
{
    // The cast makes the registered address that of the CUITabMemorizer part; the key then carries
    // the registry index as its 32-bit user value.
    return static_cast<int32_t>(RefRegistry::Register(static_cast<CUITabMemorizer*>(&SceneGlobalScopeTabs())));
}

}  // namespace

const uint8_t* ScenePlainHeader() { return HMINativeDrawScript<&DrawPlainHeader>(); }
const uint8_t* SceneRecallHeader() { return HMINativeDrawScript<&DrawRecallHeader>(); }

const CHMIScript& SceneListEditScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, 367), "SCENE LIST EDIT", nullptr);
        b.Children([](CHMIScriptBuilder& w) {
            w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                // This pane only shifts the origin, so the list and header keep the same
                // coordinates as on the SCENE screen.
                f.Add<CHMIPane>(HMIPt(106, 7)).Children([](CHMIScriptBuilder& g) {
                    g.Add<CLCDPaneScrollBarVwF>(HMIPt(473, 39), HMISz(CLCDPaneScrollBarVwF::kWidth, 260));
                    g.Add<CLCDPaneScrollFrameTSH>(HMIPt(0, 0), HMISz(472, 299), ScenePlainHeader(), kHeaderHeight, 0);
                    // The list ends at x 469 and y 296, three pixels inside the 472 x 299 frame;
                    // the scroll bar begins one pixel right of the frame and ends level with it at
                    // y 299.
                    g.Add<CLCDCrsSceneListBase>(HMIPt(3, 36), HMISz(466, 260), 13);
                });
            });
            w.Add<CLCDFKeyCmdr>(0, "NAME\rEDIT", &SceneNameEditKeyAction, 0);
            w.Add<CLCDFKeyCmdr>(1, "COPY", &SceneCopyKeyAction, 0);
            w.Add<CLCDFKeyCmdr>(2, "CUT", &SceneCutKeyAction, 0);
            w.Add<CLCDFKeyCmdr>(3, "PASTE", &ScenePasteKeyAction, 0);
            w.Add<CLCDFKeyCmdr>(4, "INSERT", &SceneInsertKeyAction, 0);
            w.Add<CLCDFKeyCmdr>(5, "CLEAR", &SceneClearKeyAction, 0);
            w.Add<CLCDFKeyLibList>(6, "LOCK", &SceneLockKeyAction, 0, 2);
            w.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        });
        return b.Build();
    }();
    return script;
}

const CHMIScript& SceneScreenScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDScreen>("SCENE", nullptr);
        b.Add<ScreenKey>(kKeyScene).Add<WindowLED>(kSceneLed);
        b.Children([](CHMIScriptBuilder& s) {
            s.Add<CHMIPane>(HMIPt(7, 11)).Children([](CHMIScriptBuilder& g) {
                g.Add<CLCDPaneScrollBarVwF>(HMIPt(689, 34), HMISz(CLCDPaneScrollBarVwF::kWidth, 325));
                g.Add<CLCDPaneScrollFrameTSH>(HMIPt(0, 0), HMISz(688, 359), SceneRecallHeader(), kHeaderHeight, 0);
                g.Add<CLCDCrsSceneList>(HMIPt(3, 36), HMISz(682, 320), 16);
            });
            s.Add<CLCDFKeyCmdr>(0, "RECALL", &SceneRecallKeyAction, 0);
            s.Add<CLCDFKeyCmdr>(1, "STORE", &SceneStoreKeyAction, 0);
            // Taking the user value builds the popup's script while this one is still being built.
            // The popup's script must therefore never call SceneScreenScript, which would enter
            // this static's initialisation again.
            s.Add<CLCDFKeyCmdr>(2, "LIST\rEDIT", &OpenWindowScriptFor, HMIScriptUserValue(SceneListEditScript()));
            s.Add<CLCDFKeyCmdr>(3, "PARAM\rEDIT", &SceneParamEditKeyAction, 0);
            s.Add<CLCDFKeyCmdr>(4, "CLEAR", &SceneClearKeyAction, 0);
            s.Add<CLCDFKeyCmdr>(5, "GLOBAL\rSCOPE", &OpenCurrentTabAction, ScopeTabsUserValue());
            s.Add<CLCDFKeyLibList>(6, "LOCK", &SceneLockKeyAction, 0, 2);
            s.Add<CLCDFKeyCmdr>(7, "UNDO\rRECALL", &SceneUndoRecallKeyAction, 0);
        });
        return b.Build();
    }();
    return script;
}

void CreateSceneScreen()
{
    // A repeated call leaves the GLOBAL SCOPE page and cursors as they are; only after
    // DestroySceneScreen does the reset below run again.
    if (gSceneKey) return;
    // A new console session opens GLOBAL SCOPE on its first page and cursors.
    SceneGlobalScopeTabs().mCurrent = 0;
    for (int page = 0; page < kSceneScopePages; ++page) SceneGlobalScopeCrsMemo(page) = CHMICrsMemo();
    gSceneKey = std::make_unique<CUIScrKeyHandler>(kKeyScene, &SceneScreenScript());
}

void DestroySceneScreen() { gSceneKey.reset(); }
