/*
 * Holds the shared pointer to the panel glue, null at start-up.
 */
#include "surface/PanelGlue.h"

CPanelGlue* gPanelGlue = nullptr;
