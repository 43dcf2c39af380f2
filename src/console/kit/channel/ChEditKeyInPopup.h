// The KEY-IN SELECT popup: chooses the key-in source of the gate or the
// compressor of an input channel (the parameter, channel and lock that the
// opening key-in button left in gKeyInPrmRef, gKeyInChIndex, gKeyInLock).
// Four pages: "CH 1-32", "BUS", "Vesk" (snake inputs), "CONSOLE"; while it
// is open the channel SEL keys assign the source too.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/widgets/lcd/LCDPaneColorBox.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/notify/PrmListener.h"
#include "console/kit/channel/ChEditKeyIn.h"

class CHMIFKeyCmdr;

enum : int { kWinIdKeyInSelect = 630 };

class CLCDWinPopupKeyIn : public CLCDWindowPopup2, public CUIPanelChSelHandler, public CPrmListener {
public:
    CLCDWinPopupKeyIn(CDataStream& stream, CHMIPane* parent);

    CUIPanelChSelHandler* GetChSelHandler() override { return this; }
    // The SEL lamp of the current source's strip blinks.
    void UpdateLed(int strip) override;
    void OnPress(int strip) override;
    void RefreshLeds(int strip) override;
    void OnChange() override;

    // A SEL key of channel `pressed`: the next source, written unless the
    // lock refuses or there is none.
    void AssignSelKey(const CTargetCh& pressed);
    // The source after `source` for the SEL key of `pressed`: the key of the
    // current source gives SELF, MAIN steps L, R, C, SELF; -2 for DCA, MUTE.
    static int NextKeyInSource(const CTargetCh& pressed, int source);
};

// The parameter of every button of the popup: gKeyInPrmRef, locked by
// gKeyInLock.  Script: the reference's address.
class CChEditCtrlPrmKeyIn : public CHMICtrlPrmPtrID {
public:
    CChEditCtrlPrmKeyIn(CDataStream& stream, CHMICtrlHolder* holder);
};

// A column of channel radios, 20 pixels apart, eight to a column.
// Script: position, kind, first index, count.
class CChEditPaneKeyInHolder : public CHMIPane {
public:
    CChEditPaneKeyInHolder(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int kind, int first, int count)
    {
        w.Point(position).U8(static_cast<uint8_t>(kind)).U8(static_cast<uint8_t>(first)).U8(static_cast<uint8_t>(count));
    }

private:
    int mKind, mFirst, mCount;
};

// A column of input-port radios.  Script: position, first source number
// (int16), first button index, count.
class CChEditPaneKeyInHolderP : public CHMIPane {
public:
    CChEditPaneKeyInHolderP(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int firstSource, int firstIndex, int count)
    {
        w.Point(position).I16(static_cast<int16_t>(firstSource)).U8(static_cast<uint8_t>(firstIndex));
        w.U8(static_cast<uint8_t>(count));
    }

private:
    int mFirstSource, mFirstIndex, mCount;
};

// A radio of one source number (any int): on while the parameter holds it.
// Script: position, control, source number (int16), button index (byte).
class CChEditCrsRadioKeyInP : public CLCDCrsRadioBlue {
public:
    CChEditCrsRadioKeyInP(CDataStream& stream, CHMIPane* parent);
    int GetImageIndex() override;
    bool Push() override;
    // The port's label, or "IN" and the button number.
    void DrawTitle(CHMIGraphPort& port) override;

    int GetSource() const { return mSource; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int source,
                            int index)
    {
        CLCDCrsRadioBlue::WriteScript(w, position, control, nullptr, 0);
        w.I16(static_cast<int16_t>(source)).U8(static_cast<uint8_t>(index));
    }

private:
    int mSource = 0;
    int mIndex = 0;
};

// The current source: SELF with where it is taken, a channel's label and
// name with "OUTPUT" or "DIRECT OUT", or a port's label with the first
// channel patched from it.  Script: the rectangle.
class CLCDPaneInfoKeyInSrc : public CLCDPaneInfoBox, public CPrmListenerChNumber {
public:
    CLCDPaneInfoKeyInSrc(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    // The channel of a source (none for SELF and the input ports): its name
    // is followed, so renaming it redraws the box.
    CTargetCh GetChannelOfValue(int value) override;
    // The first of CH 1..32 patched from input port `port`, or -1.
    static int FirstChannelFromPort(int port);
};

// The channel whose dynamics use the key-in, and which dynamics.
class CLCDPaneInfoKeyInDst : public CLCDPaneInfoBox {
public:
    CLCDPaneInfoKeyInDst(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

private:
    CPrmListenerChName mName;
};

// The pages: 0 "CH 1-32", 1 "BUS", 2 "Vesk", 3 "CONSOLE".
const CHMIScript& KeyInSelectPageScript(int page);
inline const CHMIScript& KeyInSelectPopupScript() { return KeyInSelectPageScript(0); }

// "SELECT\rSELF": SELF, unless the lock refuses.
bool KeyInSelectSelfAction(int32_t user, CHMIFKeyCmdr* command);
