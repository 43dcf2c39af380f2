// A text field: the lines of text a pane draws over its own back colour.
//
// A line's cells are as high as its font and may reach past the pane that
// draws it (the 12 rows of the 14-pixel LCD font below a pane 10 rows high,
// the second of two lines 14 rows apart below one 24 rows high), or past its
// sides when the text is long.  The pane's fill alone would leave those parts
// of a text on the LCD when the text changes.  So before each drawing the
// field erases its pane's bounds and every cell of the text it drew the time
// before, and it keeps the cells of each line it draws: whatever the new
// text, nothing of the old one stays.  Main thread only.
#pragma once

#include "console/graph/HMIGeometry.h"

class CHMIGraphPort;

class CLCDTextField {
public:
    // Fills the cells drawn since the last Erase with `around`, the colour
    // around the pane, then the bounds with the port's back colour (pen,
    // colours and pattern stay).
    void Erase(CHMIGraphPort& port, const CHMIRect& bounds, int around);

    // The port's text drawing (its font, colours and pen), keeping the cells:
    // from the pen, ending at the pen, centred on the pen, and centred on the
    // pen as a field of `len` characters.
    void DrawString(CHMIGraphPort& port, const char* text);
    void DrawStringRight(CHMIGraphPort& port, const char* text);
    void DrawStringCentered(CHMIGraphPort& port, const char* text);
    void DrawStringFieldCentered(CHMIGraphPort& port, const char* text, int len);

    // The cells drawn since the last Erase (empty: none).
    const CHMIRect& GetDrawn() const { return mDrawn; }

private:
    // The cells of a text `width` pixels wide that moved the pen from `from`
    // to where it is now.
    void Keep(const CHMIGraphPort& port, CHMIPoint from, int width);

    CHMIRect mDrawn;
};
