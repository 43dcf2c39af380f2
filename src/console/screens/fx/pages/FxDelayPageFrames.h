// The frames of the single-region delay pages (LONG DELAY, M.TAP DELAY's
// third page, X.MOD DELAY) drawn by one pane: one draw script that sets the
// frame colours (34 on 63) and runs each frame's own script at its place.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "console/hmi/pane/HMIPane.h"

struct SFxFramePlace {
    CHMIPoint at;
    const uint8_t* draw;  // FxEditDelayUnitLabel, FxEditMixLabel, FxGroupFrame, ...
};

// The draw script of those frames; a page makes it once and keeps it for
// the run (the script refers to the frames' scripts, which stay).
std::vector<uint8_t> FxDelayFrameSet(std::initializer_list<SFxFramePlace> frames);
