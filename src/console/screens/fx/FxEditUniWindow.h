// The FX edit popup and its launcher, through which screens and user buttons open it.
#pragma once

#include "console/widgets/ui/UIWindowStatus.h"

// stand-in: the effect pages are not built yet; the popup shows only its title and CLOSE.
class CLCDWinPopupEditFx : public CLCDWinStatusPopup {
public:
    using CLCDWinStatusPopup::CLCDWinStatusPopup;
};

// The FX edit popup (for the selected FX).
CLCDUniStatusWindow& FxEditUniWindow();
