#include "console/panel/PanelGlue.h"

CPanelGlue* gPanelGlue = nullptr;
