// What the sub-display's parameter layer shows: its pixels, clearing it, and
// whether it shows the lock's refusal notice.
#pragma once

#include <cstdint>
#include <vector>

#include "console/hmi/subdisp/LCDSubDisp.h"

namespace subdisptest {

// The pixels of the sub-display's parameter layer.
inline std::vector<uint8_t> PrmLayerPixels()
{
    CLCDSubDispLayer& layer = GetLCDSubDispManager()->GetPrmLayer();
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kSubDispHeight; ++y)
        for (int x = 0; x < kSubDispWidth; ++x) pixels.push_back(*layer.Device().GetPixelAddress(x, y));
    return pixels;
}
// The parameter layer cleared and hidden.
inline void ClearSubDisp()
{
    CLCDSubDispLayer& layer = GetLCDSubDispManager()->GetPrmLayer();
    layer.ClearLayer();
    layer.SetMode(0);
}
// The sub-display shows the parameter layer with exactly what the refusal
// drawer draws.
inline bool ShowsOperationDenied()
{
    CLCDSubDispManager* m = GetLCDSubDispManager();
    if (m->GetCurrent() != &m->GetPrmLayer()) return false;
    const std::vector<uint8_t> shown = PrmLayerPixels();
    CLCDSubDispDrawLocked("OPERATION DENIED", nullptr, nullptr).Show(0);
    return shown == PrmLayerPixels();
}

}  // namespace subdisptest
