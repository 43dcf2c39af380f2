// SCENE QUICKVIEW: three rows of the scene memory with RECALL, STORE, CLEAR,
// LOCK, UNDO RECALL and CLOSE; the panel's RECALL and STORE keys run its
// RECALL and STORE keys.  Opened through its launcher (open at most once,
// its listeners told when it opens and closes).
#pragma once

#include "console/widgets/ui/UIWindowStatus.h"

class CLCDWinPopupSceneMemory : public CLCDWinStatusPopup {
public:
    using CLCDWinStatusPopup::CLCDWinStatusPopup;
};

// The window key callback: the panel's RECALL key presses F-key 0, STORE
// F-key 1; other keys are not taken.
bool SceneQuickViewKeys(CHMIWindow* window, int key);
const CHMIScript& SceneQuickViewScript();

// The SCENE QUICKVIEW launcher.
CLCDUniStatusWindow& SceneMemoryWindow();
