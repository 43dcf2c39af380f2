#include "console/panel/PanelGlue.h"

constinit Hook<CPanelGlue*> gPanelGlue;
