// A rectangle of what the console's LCD shows, to compare with the same
// rectangle at another moment (a fresh console, a whole redraw of a window);
// a failure tells how many pixels differ and where the first one is.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/graph/LCDGraph.h"
#include "console/hmi/window/HMIWindow.h"

namespace test {

struct LcdArea {
    CHMIRect rect;
    std::vector<uint32_t> pixels;  // row by row
};

// The LCD's pixels in r (inside the LCD).
inline LcdArea TakeLcdArea(const CHMIRect& r)
{
    const CLCDGraphDevice& lcd = *GetLCDGraphDevice();
    LcdArea area{r, {}};
    for (int y = r.top; y < r.bottom; ++y)
        area.pixels.insert(area.pixels.end(), lcd.PixelWord(r.left, y), lcd.PixelWord(r.right, y));
    return area;
}

// The same pixels in the same rectangle.
inline ::testing::AssertionResult SameLcdArea(const LcdArea& shown, const LcdArea& expected)
{
    if (!(shown.rect == expected.rect) || shown.pixels.size() != expected.pixels.size())
        return ::testing::AssertionFailure() << "not the same rectangle";
    const int width = shown.rect.Width();
    int differ = 0;
    size_t first = 0;
    for (size_t i = 0; i < shown.pixels.size(); ++i)
        if (shown.pixels[i] != expected.pixels[i] && differ++ == 0) first = i;
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, the first at ("
                                         << shown.rect.left + first % width << ", " << shown.rect.top + first / width
                                         << ")";
}

// The rectangle once the window is drawn again whole (its background, then
// every pane).
inline LcdArea RedrawnWhole(CHMIWindow& window, const CHMIRect& r)
{
    window.Draw();
    return TakeLcdArea(r);
}

// The pane and `margin` pixels around it show what a whole redraw of its
// window shows there.
inline ::testing::AssertionResult ShowsAsRedrawnWhole(CHMIPane& pane, int margin)
{
    CHMIWindow* window = pane.GetRootWindow();
    if (!window) return ::testing::AssertionFailure() << "the pane is in no window";
    CHMIRect r = pane.GetGlobalRect();
    r.Inset(-margin, -margin);
    r = r.Intersection(GetLCDGraphDevice()->Bounds());
    const LcdArea shown = TakeLcdArea(r);
    return SameLcdArea(shown, RedrawnWhole(*window, r));
}

}  // namespace test
