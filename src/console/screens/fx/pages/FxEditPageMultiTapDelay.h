// M.TAP DELAY (algorithm 5), three pages: taps 1-6, taps 7-12 (each with its
// delay time, level and pan), then the feedback delay, damping and mix.
// Every delay time follows the one UNIT, which each page shows.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"

const CHMIScript& FxEditPageMultiTapDelay1();
const CHMIScript& FxEditPageMultiTapDelay2();
const CHMIScript& FxEditPageMultiTapDelay3();

// The taps.
constexpr int kFxMultiTapCount = 12;
// The label of tap k (0 for the first): "DELAY1" .. "DELAY12"; empty for
// another k.
void FormatMultiTapLabel(int k, char* text, int size);
// A tap pane's label (CHMIPaneGen, the user value is k): the label in 34 on
// 63 centred on x 92 with the pen at y 4.
void DrawMultiTapLabel(CHMIPane* pane, CHMIGraphPort& port, int32_t k);
