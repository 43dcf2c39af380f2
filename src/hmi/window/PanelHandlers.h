// Panel handlers that the topmost LCD window may substitute for the panel's
// own: channel strip keys, faders, meters, encoders and EQ band keys.  The
// LCD windows hand them out; the panel (surface/) derives its handlers from
// these classes and picks the current ones.
//
// stand-in: only the class shapes the LCD windows' getters return.  Missing:
// the handlers' key, fader, meter, encoder and EQ band behaviour, the default
// handlers and SelectCurrentPanelHandlers / SelectCurrentEncoderHandler /
// CUISelectedEqBand::UpdateHandler, which the LCD window group calls after
// the open windows changed.
#pragma once

class CUIPanelChSelHandler {
public:
    virtual ~CUIPanelChSelHandler() = default;
};
class CUIPanelChSoloHandler {
public:
    virtual ~CUIPanelChSoloHandler() = default;
};
class CUIPanelChMuteHandler {
public:
    virtual ~CUIPanelChMuteHandler() = default;
};
class CUIPanelFaderHandler {
public:
    virtual ~CUIPanelFaderHandler() = default;
};
class CUIPanelChMeterHandler {
public:
    virtual ~CUIPanelChMeterHandler() = default;
};
// The five parts of a strip, in this order.
class CUIPanelChStripHandler : public CUIPanelChSelHandler,
                               public CUIPanelChSoloHandler,
                               public CUIPanelChMuteHandler,
                               public CUIPanelFaderHandler,
                               public CUIPanelChMeterHandler {};
class CUIPanelEncoderHandler {
public:
    virtual ~CUIPanelEncoderHandler() = default;
};
class CUIEqBandHandler {
public:
    virtual ~CUIEqBandHandler() = default;
};
