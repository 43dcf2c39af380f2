// The personal-mixer manager and setup (overview) popups and their launchers.
#pragma once

#include "surface/ui/UIWindowStatus.h"

// stand-in: the personal-mixer screens are not built yet; the popups show only their titles and CLOSE.
class CLCDWinPopupQuilloManager : public CLCDWinStatusPopup {
public:
    using CLCDWinStatusPopup::CLCDWinStatusPopup;
};
class CLCDWinPopupQuilloOverview : public CLCDWinStatusPopup {
public:
    using CLCDWinStatusPopup::CLCDWinStatusPopup;
};

// The manager popup (for the selected port).
CLCDUniStatusWindow& QuilloManagerWindow();
// The setup popup (for the selected unit).
CLCDUniStatusWindow& QuilloOverviewWindow();
