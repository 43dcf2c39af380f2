/*
 * Builds the SCENE QUICKVIEW popup from one script and keeps its single launcher. The window
 * callback turns the panel's RECALL and STORE keys into presses of F-keys 0 and 1, so panel and
 * screen run the same actions. CLEAR and LOCK work on the three-row scene list that the same
 * script places in the window.
 */
#include "console/screens/library/SceneMemoryWindow.h"

#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/screens/library/SceneList.h"
#include "console/screens/library/SceneScreen.h"
#include "console/kit/panes/ScrollFrame.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/ui/UIKeyManager.h"

bool SceneQuickViewKeys(CHMIWindow*, int key)
{
    int fkey = -1;
    // The modifier bits are masked off first, so RECALL or STORE pressed with a modifier still
    // matches its case.
    switch (key & ~kUIKeyModifierFlags) {
    case kUIKeySceneRecall: fkey = 0; break;
    case kUIKeySceneStore: fkey = 1; break;
    default: return false;
    }
    if (gHMIFKeyManager) gHMIFKeyManager->PressKey(fkey);
    return true;
}

const CHMIScript& SceneQuickViewScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDWinPopupSceneMemory>(HMIPt(-1, -1), HMISz(-1, 167), "SCENE QUICKVIEW", nullptr);
        b.Add<WindowInFront>();  // Console > SCENE QUICKVIEW opens it over any popup
        b.Add<WindowKeyCallback>(&SceneQuickViewKeys);
        b.Children([](CHMIScriptBuilder& w) {
            w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                f.Add<CHMIPane>(HMIPt(7, 11)).Children([](CHMIScriptBuilder& g) {
                    g.Add<CLCDPaneScrollFrameTSH>(HMIPt(0, 0), HMISz(688, 99), SceneRecallHeader(), 32, 0);
                    // Three rows at the list's row height of 20 fill the 60 pixels given here, so
                    // the two numbers change together.
                    g.Add<CLCDCrsSceneList>(HMIPt(3, 36), HMISz(682, 60), 3);
                });
            });
            // The last value, 1, makes RECALL and STORE pass this window on to be closed
            // afterwards; with 0 no window is passed.
            w.Add<CLCDFKeyCmdr>(0, "RECALL", &SceneRecallKeyAction, 1).Add<FKeyActive>();
            w.Add<CLCDFKeyCmdr>(1, "STORE", &SceneStoreKeyAction, 1);
            w.Add<CLCDFKeyCmdr>(3, "CLEAR", &SceneClearKeyAction, 0);
            w.Add<CLCDFKeyLibList>(5, "LOCK", &SceneLockKeyAction, 0, 2);
            w.Add<CLCDFKeyCmdr>(6, "UNDO\rRECALL", &SceneUndoRecallKeyAction, 0);
            w.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        });
        return b.Build();
    }();
    return script;
}

CLCDUniStatusWindow& SceneMemoryWindow()
{
    static CLCDUniStatusWindow window(&SceneQuickViewScript());
    return window;
}
