/*
 * Holds the current panel handler of each kind and lights the encoder lamps from the current
 * encoder handler, falling back on the default one. Destructors clear a current pointer that still
 * points at the dying object, so the globals do not dangle.
 */
#include "console/hmi/window/PanelHandlers.h"

#include "console/hmi/input/HMIKey.h"

CUIPanelChStripHandler* gCurPanelChStripHandler = nullptr;
CUIPanelChSelHandler* gCurPanelChSelHandler = nullptr;
CUIPanelChSoloHandler* gCurPanelChSoloHandler = nullptr;
CUIPanelChMuteHandler* gCurPanelChMuteHandler = nullptr;
CUIPanelFaderHandler* gCurPanelFaderHandler = nullptr;
CUIPanelChMeterHandler* gCurPanelChMeterHandler = nullptr;
CUIPanelEncoderHandler* gCurPanelEncoderHandler = nullptr;
constinit Hook<CUIPanelEncoderHandler*> gDefaultPanelEncoderHandler;
constinit Hook<void (*)()> gPanelWindowsChangedHook;

namespace {
// Compares first, because another handler may have become current since; that one must stay.
template <class H>
void Forget(H*& current, H* handler)
{
    if (current == handler) current = nullptr;
}
}  // namespace

CUIPanelChSelHandler::~CUIPanelChSelHandler() { Forget(gCurPanelChSelHandler, this); }
CUIPanelChSoloHandler::~CUIPanelChSoloHandler() { Forget(gCurPanelChSoloHandler, this); }
CUIPanelChMuteHandler::~CUIPanelChMuteHandler() { Forget(gCurPanelChMuteHandler, this); }
CUIPanelFaderHandler::~CUIPanelFaderHandler() { Forget(gCurPanelFaderHandler, this); }
CUIPanelChMeterHandler::~CUIPanelChMeterHandler() { Forget(gCurPanelChMeterHandler, this); }
// Clears the whole-strip pointer; the base destructors that follow clear the five part pointers,
// each comparing its own part's address.
CUIPanelChStripHandler::~CUIPanelChStripHandler() { Forget(gCurPanelChStripHandler, this); }

CUIPanelEncoderHandler::~CUIPanelEncoderHandler() { Forget(gCurPanelEncoderHandler, this); }

void CUIPanelEncoderHandler::Activate() { RefreshPanelEncoderLeds(-1); }

int GetPanelEncoderLed(int encoder)
{
    static constexpr int kLeds[CUIPanelEncoderHandler::kEncoders] = {52, -1, -1, -1, 65, 66, -1, -1};
    return encoder >= 0 && encoder < CUIPanelEncoderHandler::kEncoders ? kLeds[encoder] : -1;
}

void RefreshPanelEncoderLeds(int encoder)
{
    if (encoder < 0) {
        for (int e = 0; e < CUIPanelEncoderHandler::kEncoders; ++e) RefreshPanelEncoderLeds(e);
        return;
    }
    const int led = GetPanelEncoderLed(encoder);
    if (led < 0 || !gHMILEDManager) return;
    // With no current handler, or an answer of -1, the default handler is asked. If that gives -1
    // too, the lamp is not touched. A current handler answering 0 does turn it off, since 0 is an
    // answer.
    int state = gCurPanelEncoderHandler ? gCurPanelEncoderHandler->GetEncoderLED(encoder) : -1;
    if (state == -1 && gDefaultPanelEncoderHandler) state = gDefaultPanelEncoderHandler->GetEncoderLED(encoder);
    if (state != -1) gHMILEDManager->SetLED(led, state);
}

void CUIEqBandHandler::Activate()
{
    if (!gHMILEDManager) return;
    for (int i = 0; i < 4; ++i) gHMILEDManager->SetOff(kFirstBandLed + i);
}
