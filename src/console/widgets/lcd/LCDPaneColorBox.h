// Coloured boxes: a plain one, one with a draw script over it, and the
// information boxes (colour 32) on which screens write their text in the LCD
// label style.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"

class CLCDPaneColorBox : public CHMIPaneRect {
public:
    // Pane fields, size, one colour byte.
    CLCDPaneColorBox(CDataStream& stream, CHMIPane* parent);

    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return mColor; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int color)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.U8(static_cast<uint8_t>(color));
    }

protected:
    // Pane fields and size only, with a fixed colour.
    CLCDPaneColorBox(CDataStream& stream, CHMIPane* parent, int color);

    uint8_t mColor = 0;
};

class CLCDPaneColorBoxScript : public CLCDPaneColorBox {
public:
    // As the colour box, then a draw-script reference.
    CLCDPaneColorBoxScript(CDataStream& stream, CHMIPane* parent);

    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int color,
                            const uint8_t* draw)
    {
        CLCDPaneColorBox::WriteScript(w, position, size, color);
        w.Ref(draw);
    }

protected:
    const uint8_t* mDrawScript = nullptr;
};

// Colour 32; the pen stands at the centre, 4 pixels up, in the LCD label
// style when DrawInfo (the screen's text) runs.
class CLCDPaneInfoBox : public CLCDPaneColorBox {
public:
    // Pane fields and size.
    CLCDPaneInfoBox(CDataStream& stream, CHMIPane* parent);

    void DrawSelf(CHMIGraphPort& port) override;
    virtual void DrawInfo(CHMIGraphPort& /*port*/) {}

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size)
    {
        CHMIPaneRect::WriteScript(w, position, size);
    }
};

// The information box inside a blue sunken frame with two inner lines; the
// pen is left where the frame put it.
class CLCDPaneInfoBoxBFi2 : public CLCDPaneInfoBox {
public:
    using CLCDPaneInfoBox::CLCDPaneInfoBox;
    void DrawSelf(CHMIGraphPort& port) override;
};
