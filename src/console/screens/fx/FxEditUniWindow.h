// The FX edit popup and its launcher, through which screens and user buttons open it.
#pragma once

#include "console/widgets/ui/UIWindowStatus.h"

// stand-in: until the FX EDIT popup with its effect pages replaces it, the
// popup shows only its title and CLOSE.
class CLCDWinPopupEditFx : public CLCDWinStatusPopup {
public:
    using CLCDWinStatusPopup::CLCDWinStatusPopup;
};

// The FX edit popup (for the selected FX).
CLCDUniStatusWindow& FxEditUniWindow();
