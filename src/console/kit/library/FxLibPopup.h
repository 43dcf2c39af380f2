// The effect library popup.
#pragma once

#include <cstdint>

class CHMIPane;

// Opens the effect library popup for the selected effect over `pane`, with
// the pane's window as its context; true when a window opened.
bool OpenFxLibPopup(int32_t ignored, CHMIPane* pane);
