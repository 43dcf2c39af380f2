// Panel handlers that the LCD windows may substitute for the panel's own:
// channel strip keys, faders, meters, encoders and EQ band keys.  For each
// kind one handler is current at a time (the globals below); the panel
// (surface/) chooses them from the open windows and its own defaults every
// time the windows change, through the hook gPanelWindowsChangedHook that it
// installs.  A handler that is destroyed while current leaves its kind
// without a current handler.
#pragma once

#include <cstddef>

#include "host/core/Hook.h"

class CTargetCh;
class CUIPanelChFader;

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
    // A panel fader was touched (the panel selects its strip's channel).
    virtual void OnFaderTouched(CUIPanelChFader* fader) { (void)fader; }
    // The fader object that strip `strip`'s fader drives (null: none).
    virtual CUIPanelChFader* GetFader(int strip) { (void)strip; return nullptr; }
    // The main strip's fader; null leaves it to the panel's own main fader.
    virtual CUIPanelChFader* GetMainFader() { return nullptr; }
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
    // GetMainMeterSource's answer for "the panel's main strip decides".
    static constexpr int kPanelMainMeter = -2;

    // The meter number shown on strip `strip`, or -1.
    virtual int GetMeterSource(int strip) { (void)strip; return -1; }
    // The meter number of main meter i, or -1.
    virtual int GetMainMeterSource(int i) { (void)i; return kPanelMainMeter; }
    virtual void Activate() {}
    virtual void Deactivate() {}
};
// The three key kinds of a strip handler under names of their own, so that
// one object can light and answer its SEL, SOLO and MUTE keys differently.
class CUIPanelChStripSelPart : public CUIPanelChSelHandler {
public:
    void UpdateLed(int strip) override { UpdateSelLed(strip); }
    void OnPress(int strip) override { OnSelPress(strip); }
    virtual void UpdateSelLed(int strip) { (void)strip; }
    virtual void OnSelPress(int strip) { (void)strip; }
};
class CUIPanelChStripSoloPart : public CUIPanelChSoloHandler {
public:
    void UpdateLed(int strip) override { UpdateSoloLed(strip); }
    void OnPress(int strip) override { OnSoloPress(strip); }
    virtual void UpdateSoloLed(int strip) { (void)strip; }
    virtual void OnSoloPress(int strip) { (void)strip; }
};
class CUIPanelChStripMutePart : public CUIPanelChMuteHandler {
public:
    void UpdateLed(int strip) override { UpdateMuteLed(strip); }
    void OnPress(int strip) override { OnMutePress(strip); }
    virtual void UpdateMuteLed(int strip) { (void)strip; }
    virtual void OnMutePress(int strip) { (void)strip; }
};

// The five parts of a strip, in this order; the strip as a whole is
// activated and deactivated around the five parts' own swaps.
class CUIPanelChStripHandler : public CUIPanelChStripSelPart,
                               public CUIPanelChStripSoloPart,
                               public CUIPanelChStripMutePart,
                               public CUIPanelFaderHandler,
                               public CUIPanelChMeterHandler {
public:
    ~CUIPanelChStripHandler() override;
    virtual void ActivateStrip() {}
    virtual void DeactivateStrip() {}
};
// The panel's eight encoders (0 to 7).  One encoder handler is current: the
// one the topmost open LCD window offers, else the global default handler,
// which binds the encoders to the selected channel.
class CUIPanelEncoderHandler {
public:
    static constexpr int kEncoders = 8;

    CUIPanelEncoderHandler() = default;
    // Leaves the current and the default handler's place when it holds one.
    virtual ~CUIPanelEncoderHandler();
    CUIPanelEncoderHandler(const CUIPanelEncoderHandler&) = delete;
    CUIPanelEncoderHandler& operator=(const CUIPanelEncoderHandler&) = delete;

    // A turn of encoder `encoder` by `detents`; true when handled.
    virtual bool OnEncoder(int encoder, int detents) { (void)encoder, (void)detents; return false; }
    // Became current: the encoder lamps are shown again.
    virtual void Activate();
    virtual void Deactivate() {}
    // The lamp state of encoder `encoder` (0 off, 1 on, 2 blinking); -1
    // leaves it to the default handler.
    virtual int GetEncoderLED(int encoder) { (void)encoder; return -1; }
};

// The lamp (LED index) of encoder `encoder`, -1 for an encoder without one.
int GetPanelEncoderLed(int encoder);
// The lamp of one encoder (every encoder for -1): the current handler's
// state, else the default handler's; an encoder without a lamp or with no
// answer is left as it is.
void RefreshPanelEncoderLeds(int encoder = -1);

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
extern CUIPanelEncoderHandler* gCurPanelEncoderHandler;
// The global default encoder handler (null: none).
extern Hook<CUIPanelEncoderHandler*> gDefaultPanelEncoderHandler;

// Run by the LCD window group after a window opened, closed or was
// activated; installed by the panel (null: nothing happens).
extern Hook<void (*)()> gPanelWindowsChangedHook;
