// The panel's keys with a lamp: a two-state picture button whose owned
// control (range 0-2: off, on, blinking) is the lamp, with the host key word
// that a press and a release send through the host glue.  The LCD software
// sets the lamps by control id (11000 + the key's LED number).
#pragma once

#include <memory>

#include "console/params/system/OnlineState.h"
#include "host/draw/LCGImage.h"
#include "host/draw/LGraphPort.h"
#include "host/ui/pane/LPaneControls.h"
#include "console/widgets/ui/LEDBlinkServer.h"

// A lamp in state 2 shows the blink server's phase, so that every blinking
// lamp flashes in step.
class CPanePanelSwLED : public LPaneImgBtn2sV, public CLEDBlinkListener {
public:
    static constexpr int kNoKey = 0xFFFF;
    static constexpr int kLedCtrlBase = 11000;

    // After the button's fields (control item, image id): the host key word
    // (16 bits, 0xFFFF none) and the LED number (signed 16 bits, -1 none);
    // the control's id becomes 11000 + the LED number.
    CPanePanelSwLED(LDataStream& stream, LPane* parent);

    // The key goes down and up through the glue; the lamp keeps the state
    // the console software set (a click does not toggle it).
    void OnPress() override;
    void OnRelease() override;
    // Frame 0 dark, 1 dark pressed, 2 lit, 3 lit pressed.
    int GetImageIndex() override;
    // A blinking lamp shows its other picture.
    void OnBlink() override;
    // Any drawing but a blink's forgets the kept pictures.
    void OnDraw(LGraphPort* port) override;
    // The lamp state the console software set (0 off, 1 on, 2 blinking).
    int GetLedState() { return GetValue(0); }
    // The lamp shows lit.
    bool ShowsLit();

    int GetKeyWord() const { return mKeyWord; }
    int GetLedNumber() const { return mLed; }

protected:
    int mKeyWord = kNoKey;
    int mLed = -1;

private:
    // A blinking key alternates between two pictures of itself on its
    // background: each is kept once drawn, and a phase change puts the kept
    // one back instead of drawing background, key and label again.  Drawing
    // for any other reason (a press, a new background or label) drops them.
    static constexpr int kKeptCount = 6;
    void Keep(LGraphPortCGImage& port, int index);
    bool PutBack(LGraphPort& port, int index);
    std::unique_ptr<LCGImageARGB> mKept[kKeptCount];
    bool mKeeping = false;
};

// A key with one label line, centred in the key.
class CPanePanelSwLEDwTS : public CPanePanelSwLED {
public:
    // Then a label reference (4 bytes).
    CPanePanelSwLEDwTS(LDataStream& stream, LPane* parent);
    void OnDraw(LGraphPort* port) override;
    const char* GetLabel() const { return mLabel; }

protected:
    // Draws `text` centred across the key with its top at `y`.
    void DrawLabel(LGraphPort* port, const char* text, int y);
    const char* mLabel = nullptr;
};

// A key with two label lines.
class CPanePanelSwLEDwTS2 : public CPanePanelSwLEDwTS {
public:
    // Then a second label reference (4 bytes).
    CPanePanelSwLEDwTS2(LDataStream& stream, LPane* parent);
    void OnDraw(LGraphPort* port) override;
    const char* GetLabel2() const { return mLabel2; }

protected:
    const char* mLabel2 = nullptr;
};

// A key of a channel strip: the strip number is added to the key word and
// the LED number; its picture holds six frames.
class CPanePanelChSwLED : public CPanePanelSwLED {
public:
    CPanePanelChSwLED(LDataStream& stream, LPane* parent);
    void LayoutSprites() override;
    int GetStrip() const { return mStrip; }

protected:
    int mStrip;
};

// The SEL key of a strip: pane id 5000 + strip; frame 4 while the strip has
// no channel.
class CPanePanelChSelSwLED : public CPanePanelChSwLED {
public:
    static constexpr int kPaneIdBase = 5000;
    CPanePanelChSelSwLED(LDataStream& stream, LPane* parent);
    int GetImageIndex() override;
};

// The ONLINE key: no key word, no label; a click asks for going online or
// offline through the glue, and the host's online listener sets its lamp.
class CPanePanelSwOnline : public CPanePanelSwLED {
public:
    static constexpr int kCtrlId = 11900;
    using CPanePanelSwLED::CPanePanelSwLED;
    void OnRelease() override;
    // The lamp of an online state: lit online, dark offline and while a
    // connection is asked for, blinking otherwise.
    static int LedStateFor(OnlineState state);
};
