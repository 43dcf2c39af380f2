// Panel handlers that the topmost LCD window may substitute for the panel's
// own: channel strip keys, faders, meters, encoders and EQ band keys.  The
// LCD windows hand them out; the panel (surface/) derives its handlers from
// these classes and picks the current ones.
//
// stand-in: only the class shapes the LCD windows' getters return, with the
// few operations the host's glue asks (a strip's channel, a group title, an
// encoder turn), which answer nothing here.  Missing:
// the handlers' key, fader, meter, encoder and EQ band behaviour, the default
// handlers and SelectCurrentPanelHandlers / SelectCurrentEncoderHandler /
// CUISelectedEqBand::UpdateHandler, which the LCD window group calls after
// the open windows changed.
#pragma once

#include <cstddef>

class CTargetCh;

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
    // The title of strip group `group` (two lines split by a carriage
    // return); the base leaves the text as it is.
    virtual void GetGroupTitle(int group, char* text, size_t size) { (void)group, (void)text, (void)size; }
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
                               public CUIPanelChMeterHandler {
public:
    // The channel of panel strip `strip`, or null when the strip has none.
    virtual const CTargetCh* GetAssignedStrip(int strip) { (void)strip; return nullptr; }
};
class CUIPanelEncoderHandler {
public:
    virtual ~CUIPanelEncoderHandler() = default;
    // A turn of encoder `encoder` by `steps` detents; true when handled.
    virtual bool OnEncoder(int encoder, int steps) { (void)encoder, (void)steps; return false; }
};
class CUIEqBandHandler {
public:
    virtual ~CUIEqBandHandler() = default;
};
