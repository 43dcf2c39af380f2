/*
 * Holds the shared pointer to the panel layer, null at start-up.
 */
#include "surface/UIPanelLayer.h"

CUIPanelLayer* gUIPanelLayer = nullptr;
