// stand-in: NAME EDIT, RECALL PARAMETER EDIT and the GLOBAL SCOPE pages are
// not built yet; their openers open nothing and the GLOBAL SCOPE memorizer
// holds no page.
#include "console/screens/library/ScenePopups.h"

#include "console/hmi/window/LCDWindow.h"

bool OpenSceneNameEditPopup(CHMIPane*) { return false; }

bool OpenSceneRecallPrmEditPopup(CHMIPane*) { return false; }

CUITabWindowMemorizer& SceneGlobalScopeTabs()
{
    static const CHMIScript* const kNoPages[8] = {};
    static CUITabWindowMemorizer tabs(kNoPages);
    return tabs;
}
