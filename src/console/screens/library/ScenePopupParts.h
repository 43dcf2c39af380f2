// What the scene popups share: the colours of their titles and the
// "Pimbo MEMORY" box that links a scene to a personal-mixer memory (a button
// and the memory number).
#pragma once

#include <cstdint>

#include "console/hmi/script/HMIScript.h"

class CHMIPane;

// The title panes' text on this background colour.
inline constexpr int kSceneTitleBackColor = 67;

// The "Pimbo MEMORY" box at `at` (177 x 65): the personal-mixer picture, the
// button `caption` on `linked` (0..1) and the memory number 0..16 ("---" for
// 0); the button, and the number when `lockNumber`, obey the scene store's
// user lock.
void AddPimboMemoryBox(CHMIScriptBuilder& b, CHMIPoint at, const char* caption, int8_t* linked, int16_t* number,
                       bool lockNumber);
