// The scene memory popup and its launcher.
#pragma once

#include "console/widgets/ui/UIWindowStatus.h"

// stand-in: the scene list screens are not built yet; the popup shows only its title and CLOSE.
class CLCDWinPopupSceneMemory : public CLCDWinStatusPopup {
public:
    using CLCDWinStatusPopup::CLCDWinStatusPopup;
};

// The scene memory popup.
CLCDUniStatusWindow& SceneMemoryWindow();
