// The GEQ edit popup and its launcher, through which screens and user buttons open it.
#pragma once

#include "console/widgets/ui/UIWindowStatus.h"

// stand-in: until the GEQ EDIT popup replaces it, the popup shows only its
// title, the selected-GEQ strip, the "0.5dB STEP" switch and CLOSE.
class CLCDWinPopupEditGeq : public CLCDWinStatusPopup {
public:
    using CLCDWinStatusPopup::CLCDWinStatusPopup;
};

// The GEQ edit popup (for the selected GEQ).
CLCDUniStatusWindow& GeqEditWindow();
