/*
 * Holds the shared pointer to the selected bus, null at start-up.
 */
#include "surface/UISelectedAux.h"

CUISelectedAux* gUISelectedAux = nullptr;
