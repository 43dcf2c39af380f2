// LCD widgets that the framework's popups, message boxes and progress window
// build from their scripts: the LCD F-key command and the blue frame pane.
//
// stand-in: CLCDFKeyCmdr reads the base command's fields only; missing is its
// drawing (the 78 x 48 key image and the caption lines).  CLCDPaneFrameBlueB
// draws the blue B painter around its rectangle (filling only when its fill
// flag is set); the other frame kinds are missing.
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
    CLCDPaneFrameBlueB(CDataStream& stream, CHMIPane* parent) : CHMIPaneFrameScript(stream, parent) {}
    void DrawFrame(CHMIGraphPort& port) override
    {
        if (gLCDFrameDrawBlueB) gLCDFrameDrawBlueB->Draw(port, GetLocalBounds());
    }
};
