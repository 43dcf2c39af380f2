/*
 * Ties the current-handler pointers to the life of the handlers they name, and holds the lamps-off
 * default for EQ bands. Each destructor clears the global of its own kind.
 */
#include "hmi/window/PanelHandlers.h"

#include "hmi/input/HMIKey.h"

CUIPanelChStripHandler* gCurPanelChStripHandler = nullptr;
CUIPanelChSelHandler* gCurPanelChSelHandler = nullptr;
CUIPanelChSoloHandler* gCurPanelChSoloHandler = nullptr;
CUIPanelChMuteHandler* gCurPanelChMuteHandler = nullptr;
CUIPanelFaderHandler* gCurPanelFaderHandler = nullptr;
CUIPanelChMeterHandler* gCurPanelChMeterHandler = nullptr;
void (*gPanelWindowsChangedHook)() = nullptr;

namespace {
template <class H>
void Forget(H*& current, H* handler)
{
    // A handler that was already replaced must not wipe out its successor, so only a match is
    // cleared.
    if (current == handler) current = nullptr;
}
}  // namespace

CUIPanelChSelHandler::~CUIPanelChSelHandler() { Forget(gCurPanelChSelHandler, this); }
CUIPanelChSoloHandler::~CUIPanelChSoloHandler() { Forget(gCurPanelChSoloHandler, this); }
CUIPanelChMuteHandler::~CUIPanelChMuteHandler() { Forget(gCurPanelChMuteHandler, this); }
CUIPanelFaderHandler::~CUIPanelFaderHandler() { Forget(gCurPanelFaderHandler, this); }
CUIPanelChMeterHandler::~CUIPanelChMeterHandler() { Forget(gCurPanelChMeterHandler, this); }
// The five base destructors run after this one, so deleting one strip handler can empty all six
// globals.
CUIPanelChStripHandler::~CUIPanelChStripHandler() { Forget(gCurPanelChStripHandler, this); }

void CUIEqBandHandler::Activate()
{
    if (!gHMILEDManager) return;
    for (int i = 0; i < 4; ++i) gHMILEDManager->SetOff(kFirstBandLed + i);
}
