/*
 * Remembers where text landed as a single rectangle that grows with each line. The drawing methods
 * note the pen, let the port draw, then pass the text's width to Keep. Erase consumes the
 * rectangle, so it has to run before the new lines are drawn.
 */
#include "console/widgets/lcd/LCDTextField.h"

#include <algorithm>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/HMITextFont.h"

void CLCDTextField::Erase(CHMIGraphPort& port, const CHMIRect& bounds, int around)
{
    // The old cells go first because they usually overlap the pane; in the other order the
    // surrounding colour would cover the fresh background.
    if (!mDrawn.IsEmpty()) {
        const int back = port.GetBackColor();
        port.SetBackColor(around);
        port.FillRect(mDrawn);
        port.SetBackColor(back);
        mDrawn.SetEmpty();
    }
    port.FillRect(bounds);
}

void CLCDTextField::DrawString(CHMIGraphPort& port, const char* text)
{
    // Taken before drawing, which may move the pen.
    const CHMIPoint from = port.GetPen();
    port.DrawString(text);
    Keep(port, from, port.GetFont() ? port.GetFont()->GetStringWidth(text) : 0);
}

void CLCDTextField::DrawStringRight(CHMIGraphPort& port, const char* text)
{
    const CHMIPoint from = port.GetPen();
    port.DrawStringRight(text);
    Keep(port, from, port.GetFont() ? port.GetFont()->GetStringWidth(text) : 0);
}

void CLCDTextField::DrawStringCentered(CHMIGraphPort& port, const char* text)
{
    const CHMIPoint from = port.GetPen();
    port.DrawStringCentered(text);
    Keep(port, from, port.GetFont() ? port.GetFont()->GetStringWidth(text) : 0);
}

void CLCDTextField::DrawStringFieldCentered(CHMIGraphPort& port, const char* text, int len)
{
    const CHMIPoint from = port.GetPen();
    port.DrawStringFieldCentered(text, len);
    Keep(port, from, port.GetStringFieldWidth(text, len));
}

void CLCDTextField::Keep(const CHMIGraphPort& port, CHMIPoint from, int width)
{
    const CHMITextFont* font = port.GetFont();
    if (!font) return;
    // The glyphs run from the pen's left end to where it stopped, and the
    // text's end draws the font's gap column there.
    const CHMIPoint to = port.GetPen();
    // Serves both directions: a text 30 wide with the pen ending at 40 gives left 10, whether the
    // pen began at 10 or at 40.
    const int left = std::min<int>(from.x, to.x - width);
    const int right = std::max<int>(from.x, to.x) + font->GetCenterGap();
    mDrawn.Union(CHMIRect(left, to.y, right, to.y + font->GetHeight()));
}
