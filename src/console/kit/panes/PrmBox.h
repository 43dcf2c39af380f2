// Two plain panes the select and library popups place: a framed box on
// which a derived pane draws a parameter, and a pane with a background
// colour of its own.
#pragma once

#include <cstdint>

#include "console/graph/LCDFrameDraw.h"
#include "console/hmi/pane/HMIPane.h"

// 132 x 46 pixels in the dark-blue frame: an outline in colour 0 inset by 2,
// the inside filled with colour 32; derived panes draw their value there in
// colour 34 with the 14-pixel font, from the inside's top-left corner.
// Fields: position.
class CLCDPanePrmBox : public CHMIPane {
public:
    static constexpr int kWidth = 132, kHeight = 46;

    CLCDPanePrmBox(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override;
    // The value, drawn with the pen at the inside's top-left corner.
    virtual void DrawContent(CHMIGraphPort& /*port*/) {}

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }

protected:
    CLCDFrameDraw* mFramePainter;
};

// Fields: position, then the colour (255: the parent's).
class CLCDPaneBGC : public CHMIPane {
public:
    static constexpr int kParentColor = 255;

    CLCDPaneBGC(CDataStream& stream, CHMIPane* parent);
    int GetBackColor() const override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int color)
    {
        w.Point(position).U8(static_cast<uint8_t>(color));
    }

private:
    uint8_t mColor;
};
