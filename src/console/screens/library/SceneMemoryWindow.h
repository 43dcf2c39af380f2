// The scene memory popup and its launcher.
#pragma once

#include "console/widgets/ui/UIWindowStatus.h"

// stand-in: until the SCENE screen with its scene list replaces it, the popup
// shows only its title and CLOSE.
class CLCDWinPopupSceneMemory : public CLCDWinStatusPopup {
public:
    using CLCDWinStatusPopup::CLCDWinStatusPopup;
};

// The scene memory popup.
CLCDUniStatusWindow& SceneMemoryWindow();
