#include "console/panel/PanelLeds.h"

#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UIPanelHandlers.h"

namespace {

template <class H>
void UpdateLeds(H* handler, int strip)
{
    if (!handler) return;
    if (strip >= 0) {
        if (strip < ModelConfig().GetStripCount()) handler->UpdateLed(strip);
        return;
    }
    const int strips = ModelConfig().GetStripCount();
    for (int s = 0; s < strips; ++s) handler->UpdateLed(s);
}

}  // namespace

void UpdatePanelSelLeds(int strip) { UpdateLeds(gCurPanelChSelHandler, strip); }
void RefreshPanelSoloLeds(int strip) { UpdateLeds(gCurPanelChSoloHandler, strip); }
void RefreshPanelMuteLeds(int strip) { UpdateLeds(gCurPanelChMuteHandler, strip); }
