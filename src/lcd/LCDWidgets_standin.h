// LCD widgets that the framework's popups, message boxes and progress window
// build from their scripts: the LCD F-key command and the blue frame pane.
//
// stand-in: CLCDFKeyCmdr reads the base command's fields only; missing is its
// drawing (the 78 x 48 key image and the caption lines).  CLCDPaneFrameBlueB
// fills its rectangle with the window's back colour and draws the blue B
// painter; the other frame kinds are missing.
#pragma once

#include "hmi/graph/LCDFrameDraw.h"
#include "hmi/input/HMIFKey.h"
#include "hmi/pane/HMIPane.h"

class CLCDFKeyCmdr : public CHMIFKeyCmdr {
public:
    explicit CLCDFKeyCmdr(CDataStream& stream) : CHMIFKeyCmdr(stream) {}
};

class CLCDPaneFrameBlueB : public CHMIPaneFrameScript {
public:
    CLCDPaneFrameBlueB(CDataStream& stream, CHMIPane* parent) : CHMIPaneFrameScript(stream, parent) { SetFill(true); }
    void DrawFrame(CHMIGraphPort& port) override
    {
        if (gLCDFrameDrawBlueB) gLCDFrameDrawBlueB->Draw(port, GetLocalBounds());
    }
};
