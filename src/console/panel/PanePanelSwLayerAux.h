// The AUX layer key of the panel.
#pragma once

#include "console/panel/PanePanelSwLED.h"

// A two-label key under its own class name: it draws and responds exactly
// as CPanePanelSwLEDwTS2 does.
class CPanePanelSwLayerAux : public CPanePanelSwLEDwTS2 {
public:
    using CPanePanelSwLEDwTS2::CPanePanelSwLEDwTS2;
};
