// The panel's keys with a lamp: a two-state picture button whose owned
// control (range 0-2: off, on, blinking) is the lamp, with the host key word
// that a press and a release send through the host glue.  The LCD software
// sets the lamps by control id (11000 + the key's LED number).
#pragma once

#include "platform/pane/LPaneControls.h"

// stand-in: a blinking lamp (state 2) shows lit instead of following the
// LED blink server.
class CPanePanelSwLED : public LPaneImgBtn2sV {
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

    int GetKeyWord() const { return mKeyWord; }
    int GetLedNumber() const { return mLed; }

protected:
    int mKeyWord = kNoKey;
    int mLed = -1;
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

// The ONLINE key: no key word, no label.
//
// stand-in: a click does not ask the online manager to go online or
// offline, and the lamp does not follow the online state.
class CPanePanelSwOnline : public CPanePanelSwLED {
public:
    using CPanePanelSwLED::CPanePanelSwLED;
};
