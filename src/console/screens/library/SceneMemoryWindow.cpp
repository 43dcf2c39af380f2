#include "console/screens/library/SceneMemoryWindow.h"

CLCDUniStatusWindow& SceneMemoryWindow()
{
    static const CHMIScript script = PlainStatusPopupScript<CLCDWinPopupSceneMemory>("SCENE MEMORY");
    static CLCDUniStatusWindow window(&script);
    return window;
}
