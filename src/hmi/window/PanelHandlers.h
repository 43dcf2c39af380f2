// Panel handlers that the LCD windows may substitute for the panel's own:
// channel strip keys, faders, meters, encoders and EQ band keys.  For each
// kind one handler is current at a time (the globals below); the panel
// (surface/) chooses them from the open windows and its own defaults every
// time the windows change, through the hook gPanelWindowsChangedHook that it
// installs.  A handler that is destroyed while current leaves its kind
// without a current handler.
#pragma once

#include <cstddef>

class CTargetCh;

class CUIPanelChSelHandler {
public:
    virtual ~CUIPanelChSelHandler();
    virtual void Activate() {}
    virtual void Deactivate() {}
    // The SEL lamp of one strip.
    virtual void UpdateLed(int strip) { (void)strip; }
    virtual void OnPress(int strip) { (void)strip; }
    virtual void OnRelease(int strip) { (void)strip; }
    // The SEL lamps of one strip, or of every strip for -1.
    virtual void RefreshLeds(int strip) { (void)strip; }
};
class CUIPanelChSoloHandler {
public:
    virtual ~CUIPanelChSoloHandler();
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void UpdateLed(int strip) { (void)strip; }
    virtual void OnPress(int strip) { (void)strip; }
    virtual void OnRelease(int strip) { (void)strip; }
};
class CUIPanelChMuteHandler {
public:
    virtual ~CUIPanelChMuteHandler();
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void UpdateLed(int strip) { (void)strip; }
    virtual void OnPress(int strip) { (void)strip; }
    virtual void OnRelease(int strip) { (void)strip; }
};
class CUIPanelFaderHandler {
public:
    // GetFrameMode's answer for "the model's frame mode with no layer".
    static constexpr int kModelFrameMode = -1;

    virtual ~CUIPanelFaderHandler();
    virtual void Activate() {}
    virtual void Deactivate() {}
    // MAIN C is on the main fader (system parameter 0x1700003A follows).
    virtual bool IsMainCOnFader() { return false; }
    // The channel of panel strip `strip`, or null when the strip has none.
    virtual const CTargetCh* GetAssignedStrip(int strip) { (void)strip; return nullptr; }
    // A layer key (with its modifier flags); true when taken.
    virtual bool OnLayerKey(int code) { (void)code; return false; }
    // The layer LEDs for this handler's layer.
    virtual void RefreshLayerLeds() {}
    // The replica's strip frame mode.
    virtual int GetFrameMode() { return kModelFrameMode; }
    // The title of strip group `group` (two lines split by a carriage
    // return); the base leaves the text as it is.
    virtual void GetGroupTitle(int group, char* text, size_t size) { (void)group, (void)text, (void)size; }
};
class CUIPanelChMeterHandler {
public:
    virtual ~CUIPanelChMeterHandler();
    // The meter number shown on strip `strip`, or -1.
    virtual int GetMeterSource(int strip) { (void)strip; return -1; }
    virtual void Activate() {}
    virtual void Deactivate() {}
};
// The five parts of a strip, in this order; the strip as a whole is
// activated and deactivated around the five parts' own swaps.
class CUIPanelChStripHandler : public CUIPanelChSelHandler,
                               public CUIPanelChSoloHandler,
                               public CUIPanelChMuteHandler,
                               public CUIPanelFaderHandler,
                               public CUIPanelChMeterHandler {
public:
    ~CUIPanelChStripHandler() override;
    virtual void ActivateStrip() {}
    virtual void DeactivateStrip() {}
};
class CUIPanelEncoderHandler {
public:
    virtual ~CUIPanelEncoderHandler() = default;
    // A turn of encoder `encoder` by `steps` detents; true when handled.
    virtual bool OnEncoder(int encoder, int steps) { (void)encoder, (void)steps; return false; }
};

// Which of the selected channel's EQ bands the EQ keys and encoders work on.
// The base is the handler of a channel without EQ bands: its Activate turns
// the four band LEDs (67 to 70) off, and it takes no band.
class CUIEqBandHandler {
public:
    static constexpr int kFirstBandLed = 67;

    CUIEqBandHandler() = default;
    virtual ~CUIEqBandHandler() = default;
    CUIEqBandHandler(const CUIEqBandHandler&) = delete;
    CUIEqBandHandler& operator=(const CUIEqBandHandler&) = delete;

    // Shows the band lamps.
    virtual void Activate();
    virtual int GetBand() const { return mBand; }
    // True when the band changed.
    virtual bool SelectBand(int band) { (void)band; return false; }
    // Band key n (0 to 3); true when the band changed.
    virtual bool OnBandKey(int n) { (void)n; return false; }

protected:
    int mBand = 0;
};

// The current handlers (null: none).
extern CUIPanelChStripHandler* gCurPanelChStripHandler;
extern CUIPanelChSelHandler* gCurPanelChSelHandler;
extern CUIPanelChSoloHandler* gCurPanelChSoloHandler;
extern CUIPanelChMuteHandler* gCurPanelChMuteHandler;
extern CUIPanelFaderHandler* gCurPanelFaderHandler;
extern CUIPanelChMeterHandler* gCurPanelChMeterHandler;

// Run by the LCD window group after a window opened, closed or was
// activated; installed by the panel (null: nothing happens).
extern void (*gPanelWindowsChangedHook)();
