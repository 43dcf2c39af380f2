/*
 * Draws the tick rows, numbers and mark pictures beside the level meters, and builds the small
 * bitmaps for bar frames, indicators and the clip lamp. Each scale routine takes its position from
 * a script stream through ReadPoint, and DrawMeterScaleItem wraps plain coordinates in such a
 * stream so that direct callers share the same path. Ticks and Numbers hold the common layouts,
 * and the public routines mostly just choose spacing and values. Pictures live in function
 * statics, so they are drawn once and the returned pointers stay valid.
 */
#include "console/widgets/meters/LevelMeterScale.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIScript.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/lcd/LCDDrawnImage.h"

namespace {

constexpr int kTickColor = 213;
constexpr int kNominalTickColor = 15;
constexpr int kPlainTickColor = 37;
constexpr int kNumberColor = 10;
constexpr int kFrameEdge = 210;
constexpr int kFrameInside = 0;
constexpr int kVariantBit = 0x8000;

struct Point {
    int x;
    int y;
    bool variant;
};

// Takes x first, then y with the variant flag in bit 15: 0x8064 becomes y = 100 with variant set.
// A negative y therefore cannot be expressed; -1 would read as 32767 with variant set.
Point ReadPoint(CDataStream& stream)
{
    const int x = HMIReadI16(stream);
    const int raw = static_cast<uint16_t>(HMIReadI16(stream));
    return Point{x, static_cast<int16_t>(raw & ~kVariantBit), (raw & kVariantBit) != 0};
}

// 13 ticks `spacing` apart; the seventh is the nominal level's.
void Ticks(CHMIGraphPort& port, CDataStream& stream, int spacing, bool nominal)
{
    Point p = ReadPoint(stream);
    // Applies to all four tick items, the plain one included.
    if (p.variant) ++p.x;
    CHMIGraphPortColorSaver colors(port);
    for (int i = 0; i < 13; ++i) {
        // Index 6 is the middle of the 13 ticks; at spacing 25 it lies 150 pixels below the first.
        const bool wide = nominal && i == 6;
        port.SetForeColor(nominal ? (wide ? kNominalTickColor : kTickColor) : kPlainTickColor);
        const int y = p.y + i * spacing;
        port.DrawHLine(p.x, y, p.x + (wide ? 2 : 1));
    }
}

// 13 numbers `spacing` apart, right-aligned at x + 9 in the 5 x 9 font, colour
// 10; `plus` puts "+" before positive values, `zeroChar` (when not 0) stands
// for 0 at x itself.
void Numbers(CHMIGraphPort& port, CDataStream& stream, int spacing, const int (&values)[13], bool plus, int zeroChar)
{
    const Point p = ReadPoint(stream);
    CHMIGraphPortTextStateSaver saver(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetForeColor(kNumberColor);
    port.SetBackTransparent();
    // The longest texts, such as "+12" or "-30", need four bytes with the terminator.
    char text[8];
    for (int i = 0; i < 13; ++i) {
        const int y = p.y + i * spacing;
        // With zeroChar 0 this branch is never taken and a zero is printed as the digit.
        if (values[i] == 0 && zeroChar) {
            port.MoveTo(p.x, y);
            port.DrawChar(zeroChar);
            continue;
        }
        std::snprintf(text, sizeof text, plus && values[i] > 0 ? "+%d" : "%d", values[i]);
        port.MoveTo(p.x + 9, y);
        port.DrawStringRight(text);
    }
}

// Printed without a sign. Rows are evenly spaced although the step grows from 3 to 6 after 24. The
// seventh value, 18, lines up with the nominal tick when both are drawn at the same y and spacing.
constexpr int kDbfsValues[13] = {0, 3, 6, 9, 12, 15, 18, 21, 24, 30, 36, 42, 48};
constexpr int kNordicValues[13] = {12, 9, 6, 3, 0, -3, -6, -9, -12, -15, -18, -24, -30};

// A tick-pattern picture: one mark row every `every` rows from the top.
CLCDDrawnImage MarkImage(int width, int height, const std::vector<int>& rows, int color, int shortFrom)
{
    CLCDDrawnImage image(width, height);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Even entries span the full width, odd ones start at shortFrom, so long and short marks
        // alternate from the first row down.
        const bool longMark = i % 2 == 0;
        const int x1 = longMark ? 0 : shortFrom;
        image.HLine(x1, rows[i], width - 1, color);
    }
    return image;
}

// The rows of the 0, -6, ... -48 dB marks beside a small bar (37 rows).
std::vector<int> SmallBarRows()
{
    std::vector<int> rows;
    for (int db = 0; db >= -48; db -= 6) {
        // Uses 1024/3 level steps per dB, the same scale as the over threshold in the manager. The
        // multiples of 6 divide exactly: -6 gives -2048 and -48 gives -16384.
        const int level = kLevelMeterFull + db * 1024 / 3;
        // Rows count from the top while the bar grows from the bottom. A level of 0 pixels would
        // land on row 37, just outside the picture, so it is held at row 36.
        rows.push_back(std::min(36, 37 - LevelMeterPixels(LvMeterScale::VS, level)));
    }
    return rows;
}

}  // namespace

void DrawMeterTicks25(CHMIGraphPort& port, CDataStream& stream) { Ticks(port, stream, 25, true); }
void DrawMeterTicks20(CHMIGraphPort& port, CDataStream& stream) { Ticks(port, stream, 20, true); }
void DrawMeterTicks10(CHMIGraphPort& port, CDataStream& stream) { Ticks(port, stream, 10, true); }
void DrawMeterTicks10Plain(CHMIGraphPort& port, CDataStream& stream) { Ticks(port, stream, 10, false); }
void DrawScaleDbfs25(CHMIGraphPort& port, CDataStream& stream) { Numbers(port, stream, 25, kDbfsValues, false, 0); }
void DrawScaleDbfs10(CHMIGraphPort& port, CDataStream& stream) { Numbers(port, stream, 10, kDbfsValues, false, 0); }

// Zero is the fifth value, so its special character is drawn 100 pixels below the first number.
void DrawScaleNordic(CHMIGraphPort& port, CDataStream& stream) { Numbers(port, stream, 25, kNordicValues, true, 84); }

void DrawScaleBbc(CHMIGraphPort& port, CDataStream& stream)
{
    const Point p = ReadPoint(stream);
    CHMIGraphPortTextStateSaver saver(port);
    port.SetBackTransparent();
    for (int i = 0; i < 7; ++i) {
        // The 40-pixel step is two ticks of DrawMeterTicks20, and both scales span 240 pixels: 6 *
        // 40 and 12 * 20.
        port.MoveTo(p.x + 3, p.y + i * 40);
        port.DrawChar('7' - i);
    }
}

void DrawMeterMarksS(CHMIGraphPort& port, CDataStream& stream)
{
    // Long marks are two pixels wide and short ones one, at the right edge. The variant bit is
    // stripped from y but has no effect here.
    static const CLCDDrawnImage image = MarkImage(2, 37, SmallBarRows(), kTickColor, 1);
    const Point p = ReadPoint(stream);
    port.MoveTo(p.x, p.y);
    port.DrawImage(image.Get());
}

void DrawMeterMarksS2(CHMIGraphPort& port, CDataStream& stream)
{
    // The second faces the other way: its short marks start at the left.
    static const CLCDDrawnImage right = MarkImage(3, 37, SmallBarRows(), kTickColor, 1);
    // Drawn by hand because MarkImage can only align short marks to the right edge; here they
    // cover x 0 to 1 and the long ones x 0 to 2.
    static const CLCDDrawnImage left = [] {
        CLCDDrawnImage image(3, 37);
        const std::vector<int> rows = SmallBarRows();
        for (size_t i = 0; i < rows.size(); ++i) image.HLine(0, rows[i], i % 2 == 0 ? 2 : 1, kTickColor);
        return image;
    }();
    const Point p = ReadPoint(stream);
    port.MoveTo(p.x, p.y);
    port.DrawImage(p.variant ? left.Get() : right.Get());
}

void DrawMeterMarksM(CHMIGraphPort& port, CDataStream& stream)
{
    static const CLCDDrawnImage image = [] {
        std::vector<int> rows;
        // Nine rows from 0 to 40, which is why the picture is 41 high.
        for (int i = 0; i < 9; ++i) rows.push_back(i * 5);
        return MarkImage(7, 41, rows, kTickColor, 3);
    }();
    const Point p = ReadPoint(stream);
    port.MoveTo(p.x, p.y);
    port.DrawImage(image.Get());
}

void DrawMeterScaleItem(void (*item)(CHMIGraphPort&, CDataStream&), CHMIGraphPort& port, int x, int y)
{
    CHMIScriptWriter w;
    // Going through uint16_t keeps the bit pattern, so a y of 0x8064 still carries its variant bit
    // when ReadPoint takes it back.
    w.I16(static_cast<int16_t>(x)).I16(static_cast<int16_t>(static_cast<uint16_t>(y)));
    // Has to outlive the item call, since the stream is given only a pointer to these bytes. They
    // hold a single point, so an item must not read more than that.
    std::vector<uint8_t> bytes = w.TakeBytes();
    CHMIStream stream(bytes.data());
    item(port, stream);
}

const CHMIBitmap* GetLevelMeterFrameImage(int width, bool leftEdge)
{
    static std::map<int, std::unique_ptr<CLCDDrawnImage>> frames;
    // Doubling the width leaves the low bit for the edge flag, so no two combinations collide:
    // width 8 gives 16 or 17, width 9 gives 18 or 19.
    const int key = width * 2 + (leftEdge ? 1 : 0);
    // The map owns each image through a pointer, so adding further widths does not move those
    // already handed out.
    std::unique_ptr<CLCDDrawnImage>& image = frames[key];
    if (!image) {
        image = std::make_unique<CLCDDrawnImage>(width, 5, kFrameInside);
        // Only the top and bottom rows are border; rows 1 to 3 are identical.
        image->HLine(0, 0, width - 1, kFrameEdge);
        image->HLine(0, 4, width - 1, kFrameEdge);
        image->VLine(width - 1, 0, 4, kFrameEdge);
        if (leftEdge) image->VLine(0, 0, 4, kFrameEdge);
    }
    return image->Get();
}

const CHMIBitmap* GetLevelIndicatorStrip()
{
    static const CLCDDrawnImage strip = [] {
        static const int kFill[4] = {72, 162, 57, 36};
        CLCDDrawnImage image(10, 40);
        for (int n = 0; n < 4; ++n) {
            // State n starts at row n * 10, so a caller selects one by its vertical offset. The
            // fill is inset by one pixel, leaving the edge colour as a frame.
            const int top = n * 10;
            image.Fill(CHMIRect(0, top, 10, top + 10), kFrameEdge);
            image.Fill(CHMIRect(1, top + 1, 9, top + 9), kFill[n]);
        }
        return image;
    }();
    return strip.Get();
}

const CHMIBitmap* GetClipLampImage()
{
    static const CLCDDrawnImage lamp = [] {
        CLCDDrawnImage image(10, 20);
        for (int half = 0; half < 2; ++half) {
            const int top = half * 10;
            image.Fill(CHMIRect(0, top, 10, top + 10), kFrameEdge);
            // The lit half uses the same colour as the strip's last state.
            image.Fill(CHMIRect(1, top + 1, 9, top + 9), half ? 36 : 168);
            // Follows both fills, because a later fill would square the corners again.
            image.RoundCorners(CHMIRect(0, top, 10, top + 10), 1);
        }
        return image;
    }();
    return lamp.Get();
}
