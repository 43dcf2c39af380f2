/*
 * Drawing code of the ports: lines, rectangles, triangles, text and images go from coordinates
 * relative to a port's origin down to pixels of its graph device. The base class holds the
 * colours, pen, pattern, font and clip, and breaks larger shapes into horizontal lines, vertical
 * lines and single pixels; the 1, 8 and 32 bit ports write those, glyph bits and blits in their
 * own pixel format, then report the changed area with AddDirty. Images reach the ports as a
 * CHMIBlitInfo plus the blit method that fits their depth, and are drawn at the pen. Text runs
 * from BeginText through the glyphs to EndText, and that order matters because some ports take
 * over the text colours in BeginText. Helpers that must change colours or the pattern for a while
 * save the port's state first and restore it afterwards.
 */
#include "console/graph/HMIGraphPort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/runtime/DataStream.h"
#include "console/graph/HMITextFont.h"
#include "console/graph/HMITextUtil.h"

// Constant-initialised, so a port constructed during static initialisation in another source file
// can already point at these patterns. Ports keep a pointer to a pattern, not a copy.
constinit const CHMIPattern gHMIPatternSolid;
constinit const CHMIPattern gHMIPatternChecker(0xAA55AA55u, 0xAA55AA55u);
constinit const CHMIPattern gHMIPatternChecker2(0x55AA55AAu, 0x55AA55AAu);
constinit const CHMIPattern gHMIPatternEvenColumns(0xAAAAAAAAu, 0xAAAAAAAAu);
constinit const CHMIPattern gHMIPatternOddColumns(0x55555555u, 0x55555555u);
constinit const CHMIPattern gHMIPatternEvenRows(0xFF00FF00u, 0xFF00FF00u);
constinit const CHMIPattern gHMIPatternOddRows(0x00FF00FFu, 0x00FF00FFu);

static_assert(std::endian::native == std::endian::little, "pixel words are read in memory order");

namespace {

// 64-bit fixed point with 31 fraction bits, rounded half up to the pixel.
constexpr int kFix = 31;
// Widened to 64 bits before scaling: 3 becomes 3 * 2^31 = 6442450944, which no longer fits an int.
// Multiplying instead of shifting keeps negative coordinates plain arithmetic.
int64_t ToFix(int v)
{
    return static_cast<int64_t>(v) * (int64_t{1} << kFix);
}
// Rounds to the nearest fixed-point step: a slope of 1/3 becomes 715827883. The small error adds
// up with each step of a walk, so the callers set exact corner or end points themselves.
int64_t SlopeFix(double s)
{
    return static_cast<int64_t>(std::llround(s * static_cast<double>(int64_t{1} << kFix)));
}
// Adds one half and shifts down, which floors, so ties go up for negative values too: 2.5 gives 3,
// -2.5 gives -2 and -2.6 gives -3.
int RoundFix(int64_t v)
{
    return static_cast<int>((v + (int64_t{1} << (kFix - 1))) >> kFix);
}

// Builds the unit from single bytes, so image rows need no alignment. With swap the first byte is
// the high one: bytes 12 34 (hex) give 0x1234, without it 0x3412.
uint16_t ReadUnit(const uint8_t* p, bool swap)
{
    return swap ? static_cast<uint16_t>(p[0] << 8 | p[1]) : static_cast<uint16_t>(p[1] << 8 | p[0]);
}

// Bit of column c of a 1-bit row; the first unit also passes the first-unit mask.
// Answers -1 for a masked-out pixel, else 0 or 1.
int Bit1(const uint8_t* row, int c, const CHMIBlitInfo& info)
{
    // Sixteen pixels a unit, leftmost in the top bit. Column 18 lies in the unit at byte 2 and is
    // tested with 0x8000 >> 2 = 0x2000. Both bytes of a unit are read even for a row of eight
    // columns or fewer.
    const uint16_t unit = ReadUnit(row + 2 * (c / 16), info.mByteSwap != 0);
    const uint16_t bit = static_cast<uint16_t>(0x8000u >> (c & 15));
    // The mask applies to columns 0 to 15 only; CHMIGraphPort1::CopyTo uses it to hide the columns
    // it had to add on the left.
    if (c < 16 && !(info.mFirstMask & bit)) return -1;
    return (unit & bit) ? 1 : 0;
}

// Colour-table entry of column c of a 2-bit row.
int Value2(const uint8_t* row, int c, bool swap)
{
    // Eight pixels a unit, leftmost in the top two bits. Column 10 is in the unit at byte 2,
    // shifted right by 14 - 4 = 10.
    const uint16_t unit = ReadUnit(row + 2 * (c / 8), swap);
    return (unit >> (14 - 2 * (c & 7))) & 3;
}

// Index of column c of an 8-bit row: a unit's high byte is the left pixel.
uint8_t Index8(const uint8_t* row, int c, bool swap)
{
    // Without swap, neighbouring bytes trade places: column 0 reads byte 1 and column 1 reads byte
    // 0. A row of odd width therefore reads one byte past its last column (column 4 reads byte 5),
    // so rows must be padded to an even length.
    return row[swap ? c : (c ^ 1)];
}

uint16_t Value16(const uint8_t* row, int c, bool swap)
{
    return ReadUnit(row + 2 * c, swap);
}

// Walks the rows of a blit.
struct RowWalker {
    // A reference, so the blit description must outlive the walker.
    const CHMIBlitInfo& info;
    const uint8_t* row;
    int index = 0;
    explicit RowWalker(const CHMIBlitInfo& i) : info(i), row(i.mData) {}
    void Next()
    {
        // A row length of zero or more is a constant step, and zero repeats the same row, which
        // DrawImageStretchV relies on. A negative length means the steps come from mRowTable, one
        // for each row. The blit loops call Next after the last row as well, so the table needs as
        // many entries as the blit has rows.
        if (info.mRowBytes >= 0)
            row += info.mRowBytes;
        else
            row += info.mRowTable[index];
        ++index;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// CHMIGraphPort

CHMIGraphPort::CHMIGraphPort(CHMIGraphDevice* device) : mDevice(device), mDefaultFont(&HMISystemFont())
{
    // The object is still only a base port here, so colour setters of a derived class do not run.
    // Derived classes with other defaults set them in their own constructor bodies.
    CHMIGraphPort::Reset();
    // Set by hand because the setters raise the flag only when an index differs from the one
    // already held.
    mColorsChanged = 1;
}

// A negative index selects the default colour. The index is kept in a byte, so callers pass 0 to
// 255. The answer is the colour before the call, which the caller can hand back later to restore
// it.
int CHMIGraphPort::SetForeColor(int index)
{
    if (index < 0) index = mDefaultFore;
    const int previous = mFore;
    if (index != mFore) {
        // The reversed pair mirrors the normal one: the foreground becomes the background of
        // reversed drawing, and SetBackColor does the same the other way round.
        mFore = mRevBack = static_cast<uint8_t>(index);
        mColorsChanged = 1;
    }
    return previous;
}

int CHMIGraphPort::SetBackColor(int index)
{
    if (index < 0) index = mDefaultBack;
    const int previous = mBack;
    if (index != mBack) {
        mBack = mRevFore = static_cast<uint8_t>(index);
        mColorsChanged = 1;
    }
    return previous;
}

// Replaces all four colours at once, so the reversed pair can differ from the mirrored normal
// pair. It stays so until a setter changes the foreground or background and overwrites its half.
void CHMIGraphPort::SetColorSet(const CHMIGPColorSet& set)
{
    static_cast<CHMIGPColorSet&>(*this) = set;
    mColorsChanged = 1;
}

// Only the two normal indices are recorded; the reversed pair, the pattern and the pen are not
// part of the record.
void CHMIGraphPort::SaveColors(CHMIGraphPortColorSaver& record) const
{
    record.mFore = mFore;
    record.mBack = mBack;
}

// Goes through the setters, so a colour that really changes also raises mColorsChanged and updates
// the reversed pair.
void CHMIGraphPort::RestoreColors(const CHMIGraphPortColorSaver& record)
{
    SetForeColor(record.mFore);
    SetBackColor(record.mBack);
}

// The colours are saved before the stream is read, so the record holds the ones from before this
// object. One byte is read as the new foreground; when the read fails, the port keeps its colour.
// A byte is never negative, so it cannot select the default.
CHMIGraphPortColorSaver::CHMIGraphPortColorSaver(CHMIGraphPort& port, CDataStream& stream) : mPort(port)
{
    port.SaveColors(*this);
    uint8_t fore = 0;
    if (stream.Read(&fore, 1) == 1) port.SetForeColor(fore);
}


// Brings back the pen, pattern, reverse flag and the two colours. Font, origin, bounds and clip
// are not restored, so code between save and restore must leave them alone or put them back
// itself.
void CHMIGraphPort::RestoreState(const State& s)
{
    mPen = s.pen;
    mPattern = s.pattern;
    mReverse = s.reverse;
    SetForeColor(s.fore);
    SetBackColor(s.back);
}

// Returns the drawing state to the defaults but leaves origin, bounds and clip as they are. The
// colours come from mDefaultFore and mDefaultBack, so those have to be set before this call to
// have an effect.
void CHMIGraphPort::Reset()
{
    mPen = CHMIPoint();
    SetForeColor(mDefaultFore);
    SetBackColor(mDefaultBack);
    mFont = mDefaultFont;
    mReverse = 0;
    mPattern = &gHMIPatternSolid;
}

// Straight lines go to DrawVLine and DrawHLine, which follow the pattern and add the origin
// themselves. Slanted lines are plotted pixel by pixel in the foreground colour, without the
// pattern.
void CHMIGraphPort::DrawLine(int x1, int y1, int x2, int y2)
{
    if (x1 == x2) {
        DrawVLine(x1, y1, y2);
        return;
    }
    if (y1 == y2) {
        DrawHLine(x1, y1, x2);
        return;
    }
    // Set before the origin is added, because the pen is kept relative to the origin while
    // PlotPixel takes device coordinates.
    mPen = CHMIPoint(x2, y2);
    x1 += mOrigin.x, x2 += mOrigin.x;
    y1 += mOrigin.y, y2 += mOrigin.y;
    const int dx = x2 - x1, dy = y2 - y1;
    // Steps one pixel at a time along the longer axis, so the other axis moves by at most one
    // pixel and the line has no gaps. From (0,0) to (5,2) the step in y is 0.4, and x = 0 to 4 get
    // y = 0, 0, 1, 1, 2. Neither divisor can be zero, since straight lines have already returned.
    if (std::abs(dx) < std::abs(dy)) {
        const int step = dy > 0 ? 1 : -1;
        const int64_t inc = SlopeFix(static_cast<double>(dx) / std::abs(dy));
        int64_t x = ToFix(x1);
        for (int y = y1; y != y2; y += step, x += inc) PlotPixel(RoundFix(x), y);
    } else {
        const int step = dx > 0 ? 1 : -1;
        const int64_t inc = SlopeFix(static_cast<double>(dy) / std::abs(dx));
        int64_t y = ToFix(y1);
        for (int x = x1; x != x2; x += step, y += inc) PlotPixel(x, RoundFix(y));
    }
    // The loops stop before the end point; it is plotted from its exact coordinates, free of
    // accumulated rounding.
    PlotPixel(x2, y2);
}

// Works on an inclusive span whose ends may come in either order: 12 to -3 with limit 10 becomes 0
// to 9. False means nothing is left, and a and b are then no longer meaningful.
bool CHMIGraphPort::ClipSpan(int& a, int& b, int limit) const
{
    if (b < a) std::swap(a, b);
    if (a < 0) a = 0;
    if (b > limit - 1) b = limit - 1;
    return a <= b;
}

// Narrows an ordered inclusive span to lo up to but not including hi. It does not sort, so
// ClipSpan has to run first.
bool CHMIGraphPort::ClipToRect(int& a, int& b, int lo, int hi) const
{
    if (a < lo) a = lo;
    if (b > hi - 1) b = hi - 1;
    return a <= b;
}

// The right and bottom edges are exclusive, whereas DrawHLine includes both of its ends, hence r -
// 1. The pen is moved by each row; callers that need it save it first.
void CHMIGraphPort::FillRectPattern(int l, int t, int r, int b)
{
    for (int y = t; y < b; ++y) DrawHLine(l, y, r - 1);
}

// The source is told the width first, then asked for one colour a row from top to bottom. Rows
// that the clip drops still take their colour, so the gradient or sequence does not shift when
// part of the rectangle is hidden.
void CHMIGraphPort::FillRectRows(const CHMIRect& rect, CHMIRowColorSource& source)
{
    CHMIGraphPortColorSaver saver(*this);
    source.BeginRect(rect.Width());
    for (int y = rect.top; y < rect.bottom; ++y) {
        SetForeColor(source.NextColor());
        DrawHLine(rect.left, y, rect.right - 1);
    }
}

// BeginText must come first: the 1 and 8 bit ports draw glyphs with the text colours it stores,
// not with the current ones.
void CHMIGraphPort::DrawChar(int ch)
{
    BeginText();
    DrawGlyph(ch);
    EndText();
}

// Fills with the erase colour, whatever pattern and foreground are set. Restoring the state also
// puts back the pen that the fill moved.
void CHMIGraphPort::EraseRect(const CHMIRect& rect)
{
    const State saved = SaveState();
    SetForeColor(mEraseColor);
    mPattern = &gHMIPatternSolid;
    // Relative like every other rectangle: a pane erases its own area.
    FillRectPattern(rect.left, rect.top, rect.right, rect.bottom);
    RestoreState(saved);
}

void CHMIGraphPort::GetPresetColors(int, CHMIGPColorSet& out) const
{
    out.mFore = 0;
    out.mBack = 1;
    out.mRevFore = 1;
    out.mRevBack = 0;
}

// Only the low byte of the number counts, so -1 asks for preset 255 and 256 for preset 0.
void CHMIGraphPort::SetPresetColors(int n)
{
    CHMIGPColorSet set;
    GetPresetColors(n & 0xFF, set);
    SetColorSet(set);
}

// Draws a glyph's bitmap as a 1-bit image at the pen, in this port's own BlitBits1. Bits are read
// in 16-bit units, so each row must have whole units readable, however narrow the glyph is.
void CHMIGraphPort::DrawMask(const CHMIGlyphInfo& glyph)
{
    CHMIBlitInfo info;
    info.mData = glyph.mBits;
    info.mRowBytes = glyph.mBytesPerRow;
    info.mWidth = glyph.mWidth;
    info.mHeight = glyph.mHeight;
    info.mReverse = mReverse;
    BlitBits1(info);
}

void CHMIGraphPort::DrawGlyph(int ch)
{
    if (mFont) mFont->DrawChar(*this, ch);
}

// Paints the font's centre gap, a strip as high as the font, in the background colour at the pen.
// The state is restored, so the pen stays in front of the strip and text drawn next covers it.
void CHMIGraphPort::EndText()
{
    if (!mFont) return;
    const int gap = mFont->GetCenterGap();
    if (gap == 0) return;
    const State saved = SaveState();
    const int height = mFont->GetHeight();
    mPattern = &gHMIPatternSolid;
    UseBackColorAsFore();
    if (gap == 1)
        DrawVLine(mPen.x, mPen.y, mPen.y + height - 1);
    else
        FillRectPattern(mPen.x, mPen.y, mPen.x + gap, mPen.y + height);
    RestoreState(saved);
}

// Turns a size into exclusive right and bottom edges and resets the clip to the new bounds, so a
// narrower clip set earlier is lost and must be set again. The origin is not touched.
void CHMIGraphPort::SetBounds(int x, int y, int w, int h)
{
    mBounds = CHMIRect(x, y, x + w, y + h);
    SetClipRect(mBounds);
}

// Cuts the rectangle to the device, so a clip set here cannot reach outside the pixel memory.
// Needs a device.
void CHMIGraphPort::SetBoundsInDevice(const CHMIRect& rect)
{
    mBounds = rect.Intersection(mDevice->Bounds());
    SetClipRect(mBounds);
}

// Copies the part of a 1-bit port that lies under this port's bounds into a mask of its own. It is
// a snapshot: later drawing in the mask port, or a change of bounds here, needs another call.
// Without a device of depth 1, or with empty bounds, the mask is removed instead.
void CHMIGraphPort::SetClipMask(const CHMIGraphPort& maskPort)
{
    const CHMIGraphDevice* dev = maskPort.GetDevice();
    if (!dev || dev->GetDepth() != 1 || mBounds.IsEmpty()) {
        ClearClipMask();
        return;
    }
    const int l = mBounds.left, t = mBounds.top, r = mBounds.right, b = mBounds.bottom;
    const int firstCol = l & ~31;  // rounds down, also left of the device
    // The copy consists of whole 32-bit words. For l = 40 and r = 100, firstCol is 32 and lastCol
    // 128, so a row has words starting at 32, 64, 96 and 128, which is 96 / 8 + 4 = 16 bytes.
    const int lastCol = (r + 30) & ~31;
    const int rowBytes = (lastCol - firstCol) / 8 + 4;
    const size_t words = static_cast<size_t>(rowBytes / 4) * static_cast<size_t>(b - t);
    // The buffer only grows. A smaller mask reuses it, so mMaskWords is the capacity and not the
    // size in use.
    if (words > mClipRegion.mMaskWords || !mClipRegion.mMask) {
        mClipRegion.mMask = std::make_unique<uint32_t[]>(words);
        mClipRegion.mMaskWords = words;
    }
    mClipRegion.mMaskRowBytes = static_cast<uint16_t>(rowBytes);
    // Byte position the first mask word would have in a plane of this row length starting at
    // device pixel (0,0). With 16 bytes a row, t = 10 and firstCol = 32 it is 160 + 4 = 164;
    // subtracting it from a pixel's position in that plane gives the index in the buffer.
    mClipRegion.mMaskOffset = rowBytes * t + firstCol / 8;
    mClipRegion.mMaskArea = CHMIRect(firstCol, t, lastCol + 32, b);
    // The span may run past the mask device (its edges or its last row); what
    // lies outside the device reads as clear bits.
    uint8_t* out = reinterpret_cast<uint8_t*>(mClipRegion.mMask.get());
    // The bytes i of a row whose source byte firstCol / 8 + i lies in the device.
    const int from = std::max(0, -firstCol / 8);
    // With a device of 8 bytes a row, firstCol = 32 and rowBytes = 16, this is 8 - 4 = 4: bytes 0
    // to 3 are copied and 4 to 15 cleared. When the span misses the device, from >= to and the
    // whole row is cleared.
    const int to = std::min(rowBytes, dev->RowBytes() - firstCol / 8);
    for (int y = t; y < b; ++y, out += rowBytes) {
        // Tested before the address is taken, because GetPixelAddress does no range check.
        if (y < 0 || y >= dev->Height() || !dev->Pixels() || from >= to) {
            std::memset(out, 0, static_cast<size_t>(rowBytes));
            continue;
        }
        const uint8_t* row = dev->GetPixelAddress(0, y);
        std::memset(out, 0, static_cast<size_t>(from));
        std::memcpy(out + from, row + firstCol / 8 + from, static_cast<size_t>(to - from));
        std::memset(out + to, 0, static_cast<size_t>(rowBytes - to));
    }
}

// Without a mask the answer is true at once, even for a rectangle outside the clip. With one, the
// part inside the clip is searched pixel by pixel up to the first set bit.
bool CHMIGraphPort::AnyMaskBitIn(const CHMIRect& rect) const
{
    if (!mClipRegion.mMask) return true;
    const CHMIRect r = rect.Intersection(mClipRegion.mClip);
    if (r.IsEmpty()) return false;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (mClipRegion.MaskBit(x, y)) return true;
    return false;
}

// The right and bottom edges are exclusive, so the frame's last lines lie at r - 1 and b - 1. The
// bottom line is drawn last and leaves the pen at the lower right corner.
void CHMIGraphPort::FrameRect(int l, int t, int r, int b)
{
    DrawHLine(l, t, r - 1);
    DrawVLine(r - 1, t, b - 1);
    DrawVLine(l, t, b - 1);
    DrawHLine(l, b - 1, r - 1);
}

// Fills with the background colour and the solid pattern; FillRectPattern is the one that uses the
// current foreground and pattern.
void CHMIGraphPort::FillRect(int l, int t, int r, int b)
{
    const State saved = SaveState();
    SetForeColor(mBack);
    mPattern = &gHMIPatternSolid;
    FillRectPattern(l, t, r, b);
    RestoreState(saved);
}

// Sorts p0 to the top and p1 to the left of p2, then draws one horizontal line a row between two
// edge walkers. For (4,0), (0,4), (8,8) the steps are -1 and 0.5: row 3 covers 1 to 6, row 4
// starts at the corner 0 and covers 0 to 6, and row 8 is the single pixel 8. The walkers may
// cross, since DrawHLine accepts its ends in either order.
void CHMIGraphPort::FillTriangle(CHMIPoint p0, CHMIPoint p1, CHMIPoint p2)
{
    if (p1.y < p0.y) std::swap(p0, p1);
    if (p2.y < p0.y) std::swap(p0, p2);
    if (p2.x < p1.x) std::swap(p1, p2);
    // A horizontal edge has no slope; zero avoids the division. Its walker is never stepped down
    // that edge, because the first loop is then empty and the walker restarts at the corner below.
    auto slope = [](CHMIPoint a, CHMIPoint b) -> int64_t {
        return b.y == a.y ? 0 : SlopeFix(static_cast<double>(b.x - a.x) / (b.y - a.y));
    };
    // Left walker along p0->p1, right walker along p0->p2.
    int64_t left = ToFix(p0.x), right = ToFix(p0.x);
    int64_t stepL = slope(p0, p1), stepR = slope(p0, p2);
    const int yMid = std::min(p1.y, p2.y);
    const int yEnd = std::max(p1.y, p2.y);
    int y = p0.y;
    for (; y < yMid; ++y, left += stepL, right += stepR) DrawHLine(RoundFix(left), y, RoundFix(right));
    // The edge that ended first turns at its corner and heads for the lowest point. Starting from
    // the exact corner also drops the rounding gathered so far. When both corners share a row,
    // only that last row remains to be drawn.
    if (p1.y < p2.y) {
        left = ToFix(p1.x);
        stepL = slope(p1, p2);
    } else if (p2.y < p1.y) {
        right = ToFix(p2.x);
        stepR = slope(p2, p1);
    } else {
        left = ToFix(p1.x);
        right = ToFix(p2.x);
    }
    // Includes yEnd, so the lowest corner is drawn, whereas the first loop leaves row yMid to this
    // one.
    for (; y <= yEnd; ++y, left += stepL, right += stepR) DrawHLine(RoundFix(left), y, RoundFix(right));
}

// BeginText runs even for a null or empty text, so the text colours are taken over, but no gap is
// painted then. The cast keeps characters from 0x80 up at 128 to 255 where char is signed.
void CHMIGraphPort::DrawString(const char* text)
{
    BeginText();
    if (!text || !*text) return;
    for (const char* p = text; *p; ++p) DrawGlyph(static_cast<uint8_t>(*p));
    EndText();
}

// Moves the pen left by the text's width first, so the text ends where the pen was: from x = 100,
// a text 30 wide starts at 70.
void CHMIGraphPort::DrawStringRight(const char* text)
{
    if (mFont) Move(-mFont->GetStringWidth(text), 0);
    DrawString(text);
}

// The centre gap counts as part of the text. With a width of 41 and a gap of 1 the pen moves 21 to
// the left; an odd sum is rounded toward zero.
void CHMIGraphPort::DrawStringCentered(const char* text)
{
    if (mFont) Move(-(mFont->GetStringWidth(text) + mFont->GetCenterGap()) / 2, 0);
    DrawString(text);
}

void CHMIGraphPort::DrawCharRepeat(int ch, int n)
{
    BeginText();
    if (n <= 0) return;
    for (int i = 0; i < n; ++i) DrawGlyph(ch);
    EndText();
}

namespace {
// Fits the text to exactly |len| characters; the sign chooses the side. "abc" gives "abc  " for 5
// and "  abc" for -5, while "abcde" gives "abc" for 3 and "cde" for -3. A null text counts as
// empty and yields only spaces.
std::string FieldText(const char* text, int len)
{
    const std::string s = text ? text : "";
    const size_t n = static_cast<size_t>(len > 0 ? len : -len);
    if (len > 0) {
        std::string out = s.substr(0, n);
        out.resize(n, ' ');
        return out;
    }
    if (len < 0) {
        if (s.size() >= n) return s.substr(s.size() - n);
        return std::string(n - s.size(), ' ') + s;
    }
    return {};
}
}  // namespace

// A length of 0 returns before BeginText, unlike an empty text in DrawString, so the stored text
// colours stay as they were. The temporary string lives until DrawString returns.
void CHMIGraphPort::DrawStringField(const char* text, int len)
{
    if (len == 0) return;
    DrawString(FieldText(text, len).c_str());
}

// Measures the padded or cut text, not the original. Only a positive length has a width here; zero
// and negative lengths answer 0.
int CHMIGraphPort::GetStringFieldWidth(const char* text, int len) const
{
    if (len <= 0 || !mFont) return 0;
    return mFont->GetStringWidth(FieldText(text, len).c_str());
}

void CHMIGraphPort::DrawStringFieldCentered(const char* text, int len)
{
    if (mFont) Move(-(GetStringFieldWidth(text, len) + mFont->GetCenterGap()) / 2, 0);
    DrawStringField(text, len);
}

// A space only moves the pen by spaceWidth, so nothing is painted there and the old pixels show
// through, unlike a space drawn as a glyph.
void CHMIGraphPort::DrawStringSpaced(const char* text, int spaceWidth)
{
    BeginText();
    if (!text || !*text) return;
    for (const char* p = text; *p; ++p) {
        if (*p == ' ')
            Move(spaceWidth, 0);
        else
            DrawGlyph(static_cast<uint8_t>(*p));
    }
    EndText();
}

void CHMIGraphPort::DrawNumber(int value, int width)
{
    ::DrawNumber(*this, value, width);
}

void CHMIGraphPort::DrawNumberRight(int value)
{
    char buf[32];
    FormatDecimalField(buf, value, 31, -1);
    DrawStringRight(buf);
}

void CHMIGraphPort::DrawNumberCentered(int value)
{
    char buf[32];
    FormatDecimalField(buf, value, 31, -1);
    DrawStringCentered(buf);
}

void CHMIGraphPort::DrawNumberZeroPad(int value, int digits)
{
    DrawPaddedNumber(*this, value, digits);
}

// Picks the blit method for a depth code and fills in the row length. The code goes in the top two
// bits of a 16-bit word above the width: code 1 and width 40 give 0x4028. Codes outside 0 to 3
// answer null, so callers test the result before using it.
HMIBlitProc GetBlitInfo(int depthCode, int width, CHMIBlitInfo& info)
{
    info.mRowBytes = GetImageRowBytes(static_cast<uint16_t>((depthCode & 3) << 14 | (width & 0x37FF)));
    switch (depthCode) {
    case 0: return &CHMIGraphPort::BlitBits1;
    case 1: return &CHMIGraphPort::BlitBits2;
    case 2: return &CHMIGraphPort::BlitBits8;
    case 3: return &CHMIGraphPort::BlitBits16;
    default: return nullptr;
    }
}

namespace {
// The blit description of a bitmap's rows first..first+count-1.
HMIBlitProc ImageBlit(const CHMIBitmap* bitmap, int first, int count, CHMIBlitInfo& info)
{
    // Checks neither the pointer nor the row range; the callers do that.
    const HMIBlitProc proc = GetBlitInfo(bitmap->DepthCode(), bitmap->Width(), info);
    const uint8_t* data = bitmap->Data();
    // Images of depth code 1 start with four bytes, one colour index for each pixel value 0 to 3.
    // The rows begin after them, so the table must be taken off before the first row's address is
    // computed.
    if (bitmap->DepthCode() == 1) {
        info.mColorTable = data;
        data += 4;
    }
    info.mData = data + static_cast<ptrdiff_t>(first) * info.mRowBytes;
    info.mWidth = static_cast<int16_t>(bitmap->Width());
    info.mHeight = static_cast<int16_t>(count);
    info.mByteSwap = bitmap->ByteSwapped() ? 1 : 0;
    return proc;
}
}  // namespace

// Draws at the pen without moving it. A null bitmap or one with an unknown depth code draws
// nothing.
void CHMIGraphPort::DrawImage(const CHMIBitmap* bitmap)
{
    if (!bitmap) return;
    CHMIBlitInfo info;
    if (const HMIBlitProc proc = ImageBlit(bitmap, 0, bitmap->Height(), info)) (this->*proc)(info);
}

void CHMIGraphPort::DrawImageRows(const CHMIBitmap* bitmap, int first, int count)
{
    // A first row outside the image draws nothing, while a count that runs past the end is cut to
    // the rows that exist. The pen stays put, so the caller moves it between bands.
    if (!bitmap || first < 0 || first >= bitmap->Height()) return;
    count = std::min(count, bitmap->Height() - first);
    if (count <= 0) return;
    CHMIBlitInfo info;
    if (const HMIBlitProc proc = ImageBlit(bitmap, first, count, info)) (this->*proc)(info);
}

// Stretches a band of rows vertically: the top and bottom e rows keep their size and the middle
// row is repeated between them. With a band of 9 and a target of 20, e is 4: rows 0 to 3, row 4
// twelve times, then rows 5 to 8. A target lower than the band draws nothing. The pen ends at the
// start of the bottom part, not where it began.
void CHMIGraphPort::DrawImageStretchV(const CHMIBitmap* bitmap, int targetHeight, int startRow, int bandHeight)
{
    if (!bitmap) return;
    if (bandHeight < 1) bandHeight = bitmap->Height();
    if (targetHeight < bandHeight) return;
    const int e = (bandHeight - 1) / 2;
    DrawImageRows(bitmap, startRow, e);
    Move(0, e);
    const int middle = startRow + e;
    // ImageBlit does no range check, so the middle row is tested here; DrawImageRows tests its own
    // rows.
    if (middle >= 0 && middle < bitmap->Height()) {
        CHMIBlitInfo info;
        if (const HMIBlitProc proc = ImageBlit(bitmap, middle, targetHeight - 2 * e, info)) {
            info.mRowBytes = 0;  // one row, repeated
            (this->*proc)(info);
        }
    }
    Move(0, targetHeight - 2 * e);
    DrawImageRows(bitmap, middle + 1, e);
}

// ---------------------------------------------------------------------------
// CHMIGraphPort1

CHMIGraphPort1::CHMIGraphPort1(CHMIGraphDevice* device) : CHMIGraphPort(device)
{
    // The base constructor has already set the colours from its own defaults, so after new
    // defaults the current pair has to be set again.
    SetDefaultColors(1, 0);
    SetForeColor(1);
    SetBackColor(0);
}

// Half the pixels come out set and half clear, because the lines of this port also write the
// pixels that the pattern leaves out.
void CHMIGraphPort1::SetGrayMode()
{
    SetForeColor(1);
    mPattern = &gHMIPatternChecker;
}

void CHMIGraphPort1::GetPresetColors(int, CHMIGPColorSet& out) const
{
    out.mFore = 1;
    out.mBack = 0;
    out.mRevFore = 0;
    out.mRevBack = 1;
}

// No checks: the caller has clipped x and y and made sure there are pixels. For x = 10 it changes
// bit 0x20 of the row's second byte.
void CHMIGraphPort1::PutBit(int x, int y, bool on)
{
    uint8_t* p = mDevice->GetPixelAddress(x, y);
    const uint8_t bit = static_cast<uint8_t>(0x80u >> (x & 7));
    *p = on ? static_cast<uint8_t>(*p | bit) : static_cast<uint8_t>(*p & ~bit);
}

// Writes each pixel of the span: the foreground where the pattern has a bit, the opposite value
// elsewhere. The 8 and 32 bit ports leave those other pixels alone. The pen moves to the given end
// even when the line is clipped away.
void CHMIGraphPort1::DrawHLine(int x1, int y, int x2)
{
    mPen = CHMIPoint(x2, y);
    x1 += mOrigin.x, x2 += mOrigin.x, y += mOrigin.y;
    if (!mDevice->Pixels() || y < 0 || y >= mDevice->Height()) return;
    if (!ClipSpan(x1, x2, mDevice->Width())) return;
    const CHMIRect& c = mClipRegion.mClip;
    if (y < c.top || y >= c.bottom || !ClipToRect(x1, x2, c.left, c.right)) return;
    // The pattern's row byte (or its inverse): under a mask of the span's
    // bits in its first and last bytes, whole in the bytes between.
    const uint8_t pattern = static_cast<uint8_t>(mPattern->mRows[y & 7]);
    const uint8_t value = mFore != 0 ? pattern : static_cast<uint8_t>(~pattern);
    uint8_t* row = mDevice->GetPixelAddress(0, y);
    const int head = x1 / 8, tail = x2 / 8;
    auto put = [&](int index, unsigned mask) {
        row[index] = static_cast<uint8_t>((row[index] & ~mask) | (value & mask));
    };
    // For x1 = 3 and x2 = 12 the head is byte 0 with mask 0x1F and the tail byte 1 with mask 0xF8.
    const unsigned headMask = 0xFFu >> (x1 & 7), tailMask = (0xFFu << (7 - (x2 & 7))) & 0xFFu;
    // Both ends in one byte need the overlap of the masks: x1 = 2 and x2 = 5 give 0x3F & 0xFC =
    // 0x3C. Writing them one after the other would change pixels outside the span.
    if (head == tail) {
        put(head, headMask & tailMask);
    } else {
        put(head, headMask);
        std::memset(row + head + 1, value, static_cast<size_t>(tail - head - 1));
        put(tail, tailMask);
    }
    mDevice->AddDirty(x1, y, x2, y);
}

void CHMIGraphPort1::DrawVLine(int x, int y1, int y2)
{
    mPen = CHMIPoint(x, y2);
    x += mOrigin.x, y1 += mOrigin.y, y2 += mOrigin.y;
    if (!mDevice->Pixels() || x < 0 || x >= mDevice->Width()) return;
    if (!ClipSpan(y1, y2, mDevice->Height())) return;
    const CHMIRect& c = mClipRegion.mClip;
    if (x < c.left || x >= c.right || !ClipToRect(y1, y2, c.top, c.bottom)) return;
    const bool on = mFore != 0;
    for (int y = y1; y <= y2; ++y) PutBit(x, y, mPattern->Covers(x, y) ? on : !on);
    mDevice->AddDirty(x, y1, x, y2);
}

// Takes device coordinates with the origin already added. The clip rectangle is the only range
// check, so it has to lie within the device.
void CHMIGraphPort1::PlotPixel(int x, int y)
{
    if (!mDevice->Pixels() || !mClipRegion.mClip.Contains(CHMIPoint(x, y))) return;
    PutBit(x, y, mFore != 0);
    mDevice->AddDirty(x, y, x, y);
}

// Only ever sets pixels: clear source bits leave the picture as it is, and mReverse makes the
// clear bits the ones that draw. Rows outside the clip are skipped but still stepped over, so the
// source stays in line.
void CHMIGraphPort1::BlitBits1(const CHMIBlitInfo& info)
{
    if (!mDevice->Pixels()) return;
    const int x0 = mPen.x + mOrigin.x, y0 = mPen.y + mOrigin.y;
    const CHMIRect& c = mClipRegion.mClip;
    RowWalker rows(info);
    for (int r = 0; r < info.mHeight; ++r, rows.Next()) {
        const int y = y0 + r;
        if (y < c.top || y >= c.bottom) continue;
        for (int col = 0; col < info.mWidth; ++col) {
            const int x = x0 + col;
            if (x < c.left || x >= c.right) continue;
            const int bit = Bit1(rows.row, col, info);
            if (bit < 0) continue;
            if ((bit != 0) != (info.mReverse != 0)) PutBit(x, y, true);
        }
    }
    mDevice->AddDirty(x0, y0, x0 + info.mWidth - 1, y0 + info.mHeight - 1);
}

void CHMIGraphPort1::CopyTo(const CHMIRect& src, CHMIGraphPort& target, CHMIPoint at)
{
    const CHMIRect r = src.Intersection(mDevice->Bounds());
    if (r.IsEmpty() || !mDevice->Pixels()) return;
    // The blit reads 16-pixel units, so the source has to start on a multiple of 16. For r.left =
    // 35, rem is 3: data starts at column 32, the width grows by 3, the mask 0x1FFF hides the
    // three extra columns, and the target's pen goes 3 to the left to make up for them.
    const int rem = r.left & 15;
    CHMIBlitInfo info;
    info.mData = mDevice->GetPixelAddress(r.left - rem, r.top);
    info.mRowBytes = mDevice->RowBytes();
    info.mWidth = static_cast<int16_t>(r.Width() + rem);
    info.mHeight = static_cast<int16_t>(r.Height());
    info.mFirstMask = static_cast<uint16_t>(0xFFFFu >> rem);
    // The device keeps the leftmost pixel in the top bit of the first byte, so the first byte of a
    // unit is its high one.
    info.mByteSwap = 1;
    target.MoveTo(at.x - rem, at.y);
    target.BlitBits1(info);
}

// Stores the text colours as all ones or all zeros for DrawGlyphBits, which does not look at mFore
// or mReverse itself. A colour change therefore shows in glyphs only after the next BeginText.
void CHMIGraphPort1::BeginText()
{
    mForeWord = (mReverse ? mRevFore : mFore) ? ~0u : 0u;
    mBackWord = (mReverse ? mRevBack : mBack) ? ~0u : 0u;
}

void CHMIGraphPort1::DrawGlyphBits(const CHMIGlyphInfo& glyph)
{
    if (!mDevice->Pixels()) return;
    const int x0 = mPen.x + mOrigin.x, y0 = mPen.y + mOrigin.y;
    const CHMIRect& c = mClipRegion.mClip;
    const int shift = glyph.mXOffset;
    for (int r = 0; r < glyph.mHeight; ++r) {
        const int y = y0 + r;
        if (y < c.top || y >= c.bottom) continue;
        // Each glyph row is one byte. A positive mXOffset drops that many columns on the left:
        // with 2, the first column shows source bit 0x20. A negative one adds background columns:
        // with -2 the test starts at 0x200 and reaches the first source bit 0x80 in column 2.
        // Columns past the last bit are background too, since the test has become zero.
        const unsigned bits = shift >= 0 ? static_cast<unsigned>(glyph.mBits[r]) << shift : glyph.mBits[r];
        unsigned test = shift >= 0 ? 0x80u : 0x80u << -shift;
        for (int col = 0; col < glyph.mWidth; ++col, test >>= 1) {
            const int x = x0 + col;
            if (x < c.left || x >= c.right) continue;
            PutBit(x, y, ((bits & test) ? mForeWord : mBackWord) != 0);
        }
    }
    mDevice->AddDirty(x0, y0, x0 + glyph.mWidth - 1, y0 + glyph.mHeight - 1);
}

// ---------------------------------------------------------------------------
// CHMIGraphPort8

CHMIGraphPort8::CHMIGraphPort8(CHMIGraphDevice* device) : CHMIGraphPort(device)
{
    SetDefaultColors(254, 0);
    SetForeColor(254);
    SetBackColor(0);
}

void CHMIGraphPort8::DrawHLine(int x1, int y, int x2)
{
    mPen = CHMIPoint(x2, y);
    x1 += mOrigin.x, x2 += mOrigin.x, y += mOrigin.y;
    // Index 255 draws nothing in lines of this port, though the pen has moved already.
    if (mFore == 255 || !mDevice->Pixels() || y < 0 || y >= mDevice->Height()) return;
    if (!ClipSpan(x1, x2, mDevice->Width())) return;
    const CHMIRect& c = mClipRegion.mClip;
    if (y < c.top || y >= c.bottom || !ClipToRect(x1, x2, c.left, c.right)) return;
    uint8_t* p = mDevice->GetPixelAddress(x1, y);
    // The mask reader has to advance with x and p on each pixel, drawn or not, or the mask slides
    // against the line.
    CHMIGMaskReader1 reader(mClipRegion);
    reader.Seek(x1, y);
    for (int x = x1; x <= x2; ++x, ++p, reader.Advance())
        if (mPattern->Covers(x, y) && reader.IsInside()) *p = mFore;
    mDevice->AddDirty(x1, y, x2, y);
}

void CHMIGraphPort8::DrawVLine(int x, int y1, int y2)
{
    mPen = CHMIPoint(x, y2);
    x += mOrigin.x, y1 += mOrigin.y, y2 += mOrigin.y;
    if (mFore == 255 || !mDevice->Pixels() || x < 0 || x >= mDevice->Width()) return;
    if (!ClipSpan(y1, y2, mDevice->Height())) return;
    const CHMIRect& c = mClipRegion.mClip;
    if (x < c.left || x >= c.right || !ClipToRect(y1, y2, c.top, c.bottom)) return;
    for (int y = y1; y <= y2; ++y)
        if (mPattern->Covers(x, y) && mClipRegion.Contains(x, y)) *mDevice->GetPixelAddress(x, y) = mFore;
    mDevice->AddDirty(x, y1, x, y2);
}

// Replaces the line-by-line base version and leaves the pen at the top left corner instead of the
// end of the last row. The dirty area is reported before the clip is applied, so it can be larger
// than what is written.
void CHMIGraphPort8::FillRectPattern(int l, int t, int r, int b)
{
    mPen = CHMIPoint(l, t);
    l += mOrigin.x, r += mOrigin.x, t += mOrigin.y, b += mOrigin.y;
    if (!mDevice->Pixels()) return;
    int x1 = l, x2 = r - 1, y1 = t, y2 = b - 1;
    // Rejects an empty rectangle before ClipSpan, which would swap the reversed ends and fill
    // pixels.
    if (x2 < x1 || y2 < y1) return;
    if (!ClipSpan(x1, x2, mDevice->Width()) || !ClipSpan(y1, y2, mDevice->Height())) return;
    mDevice->AddDirty(x1, y1, x2, y2);
    const CHMIRect& c = mClipRegion.mClip;
    if (!ClipToRect(x1, x2, c.left, c.right) || !ClipToRect(y1, y2, c.top, c.bottom)) return;
    if (!mClipRegion.mMask && mPattern->mSolid) {
        // Solid without a mask: each row at once.
        for (int y = y1; y <= y2; ++y)
            std::memset(mDevice->GetPixelAddress(x1, y), mFore, static_cast<size_t>(x2 - x1 + 1));
        return;
    }
    for (int y = y1; y <= y2; ++y) {
        uint8_t* p = mDevice->GetPixelAddress(x1, y);
        CHMIGMaskReader1 reader(mClipRegion);
        reader.Seek(x1, y);
        for (int x = x1; x <= x2; ++x, ++p, reader.Advance())
            if (mPattern->Covers(x, y) && reader.IsInside()) *p = mFore;
    }
}

// Takes device coordinates and ignores origin, pattern, clip rectangle and mask; only the bounds
// and the device limit it. The low byte of the value is the colour index.
void CHMIGraphPort8::FillPixels(const CHMIRect& rect, uint32_t value)
{
    const CHMIRect r = rect.Intersection(mBounds).Intersection(mDevice->Bounds());
    if (r.IsEmpty() || !mDevice->Pixels()) return;
    for (int y = r.top; y < r.bottom; ++y)
        std::memset(mDevice->GetPixelAddress(r.left, y), static_cast<uint8_t>(value), static_cast<size_t>(r.Width()));
    mDevice->AddDirty(r.left, r.top, r.right - 1, r.bottom - 1);
}

void CHMIGraphPort8::PlotPixel(int x, int y)
{
    if (!mDevice->Pixels() || !mClipRegion.Contains(x, y)) return;
    *mDevice->GetPixelAddress(x, y) = mFore;
    mDevice->AddDirty(x, y, x, y);
}

void CHMIGraphPort8::BlitBits1(const CHMIBlitInfo& info)
{
    if (!mDevice->Pixels()) return;
    // The colours are chosen once for the blit, by the reverse flag of the blit description and
    // not the port's. Clear bits are put in the background colour, whereas the 1-bit port leaves
    // those pixels alone.
    const uint8_t fore = info.mReverse ? mRevFore : mFore;
    const uint8_t back = info.mReverse ? mRevBack : mBack;
    const int x0 = mPen.x + mOrigin.x, y0 = mPen.y + mOrigin.y;
    RowWalker rows(info);
    for (int r = 0; r < info.mHeight; ++r, rows.Next())
        for (int col = 0; col < info.mWidth; ++col) {
            const int bit = Bit1(rows.row, col, info);
            if (bit >= 0) Put(x0 + col, y0 + r, bit ? fore : back);
        }
    mDevice->AddDirty(x0, y0, x0 + info.mWidth - 1, y0 + info.mHeight - 1);
}

void CHMIGraphPort8::BlitBits2(const CHMIBlitInfo& info)
{
    // Without a colour table the 2-bit values have no meaning, so nothing is drawn.
    if (!mDevice->Pixels() || !info.mColorTable) return;
    const int x0 = mPen.x + mOrigin.x, y0 = mPen.y + mOrigin.y;
    RowWalker rows(info);
    for (int r = 0; r < info.mHeight; ++r, rows.Next())
        for (int col = 0; col < info.mWidth; ++col)
            Put(x0 + col, y0 + r, info.mColorTable[Value2(rows.row, col, info.mByteSwap)]);
    mDevice->AddDirty(x0, y0, x0 + info.mWidth - 1, y0 + info.mHeight - 1);
}

void CHMIGraphPort8::BlitBits8(const CHMIBlitInfo& info)
{
    if (!mDevice->Pixels()) return;
    const int x0 = mPen.x + mOrigin.x, y0 = mPen.y + mOrigin.y;
    RowWalker rows(info);
    for (int r = 0; r < info.mHeight; ++r, rows.Next())
        for (int col = 0; col < info.mWidth; ++col) {
            const uint8_t v = Index8(rows.row, col, info.mByteSwap);
            const int x = x0 + col, y = y0 + r;
            // An opaque blit stores each index as it is and checks only the clip, bypassing Put.
            if (info.mOpaque) {
                if (mClipRegion.Contains(x, y)) *mDevice->GetPixelAddress(x, y) = v;
            } else {
                Put(x, y, v);
            }
        }
    mDevice->AddDirty(x0, y0, x0 + info.mWidth - 1, y0 + info.mHeight - 1);
}

// Hands the target a view straight into this device's memory, so no pixels are copied in between.
// The target's pen is moved to the destination and stays there.
void CHMIGraphPort8::CopyTo(const CHMIRect& src, CHMIGraphPort& target, CHMIPoint at)
{
    const CHMIRect r = src.Intersection(mDevice->Bounds());
    if (r.IsEmpty() || !mDevice->Pixels()) return;
    CHMIBlitInfo info;
    info.mData = mDevice->GetPixelAddress(r.left, r.top);
    info.mRowBytes = mDevice->RowBytes();
    info.mWidth = static_cast<int16_t>(r.Width());
    info.mHeight = static_cast<int16_t>(r.Height());
    info.mByteSwap = 1;  // the device keeps its pixels in order
    target.MoveTo(at.x, at.y);
    target.BlitBits8(info);
}

// Stores the colours that DrawGlyphBits uses, reversed if the port is, and clears the flag because
// the stored pair is now current.
void CHMIGraphPort8::BeginText()
{
    mTextFore = mReverse ? mRevFore : mFore;
    mTextBack = mReverse ? mRevBack : mBack;
    mColorsChanged = 0;
}

void CHMIGraphPort8::DrawGlyphBits(const CHMIGlyphInfo& glyph)
{
    if (!mDevice->Pixels()) return;
    const int x0 = mPen.x + mOrigin.x, y0 = mPen.y + mOrigin.y;
    // A glyph wholly outside the clip writes nothing and changes nothing.
    if (!CHMIRect(x0, y0, x0 + glyph.mWidth, y0 + glyph.mHeight).Intersects(mClipRegion.mClip)) return;
    // Selects the glyph's columns from its row byte in the same way as the 1-bit port, offset
    // included.
    const int shift = glyph.mXOffset;
    for (int r = 0; r < glyph.mHeight; ++r) {
        const unsigned bits = shift >= 0 ? static_cast<unsigned>(glyph.mBits[r]) << shift : glyph.mBits[r];
        unsigned test = shift >= 0 ? 0x80u : 0x80u << -shift;
        for (int col = 0; col < glyph.mWidth; ++col, test >>= 1)
            Put(x0 + col, y0 + r, (bits & test) ? mTextFore : mTextBack);
    }
    mDevice->AddDirty(x0, y0, x0 + glyph.mWidth - 1, y0 + glyph.mHeight - 1);
}

// ---------------------------------------------------------------------------
// CHMIGraphPort32

CHMIGraphPort32::CHMIGraphPort32(CHMIGraphDevice* device) : CHMIGraphPort(device) {}

// The pixel is looked up from mFore, not from the argument, because a negative index has been
// replaced by the default in the base call. It is looked up even for an unchanged index, so a
// pixel value set directly is replaced by the palette colour.
int CHMIGraphPort32::SetForeColor(int index)
{
    const int previous = CHMIGraphPort::SetForeColor(index);
    SetForePixel(IndexToPixel(mFore));
    return previous;
}

int CHMIGraphPort32::SetBackColor(int index)
{
    const int previous = CHMIGraphPort::SetBackColor(index);
    SetBackPixel(IndexToPixel(mBack));
    return previous;
}

void CHMIGraphPort32::SetColorSet(const CHMIGPColorSet& set)
{
    CHMIGraphPort::SetColorSet(set);
    SetForePixel(IndexToPixel(mFore));
    SetBackPixel(IndexToPixel(mBack));
}

void CHMIGraphPort32::DrawHLine(int x1, int y, int x2)
{
    mPen = CHMIPoint(x2, y);
    x1 += mOrigin.x, x2 += mOrigin.x, y += mOrigin.y;
    if (Transparent(mForePixel) || !mDevice->Pixels() || y < 0 || y >= mDevice->Height()) return;
    if (!ClipSpan(x1, x2, mDevice->Width())) return;
    const CHMIRect& c = mClipRegion.mClip;
    if (y < c.top || y >= c.bottom || !ClipToRect(x1, x2, c.left, c.right)) return;
    uint32_t* p = Device32()->PixelWord(x1, y);
    // Three ways by cost: no mask and a solid pattern fills the span at once, a solid pattern
    // under a mask fills run by run, and any other pattern is tested pixel by pixel.
    if (!mClipRegion.mMask && mPattern->mSolid) {
        std::fill(p, p + (x2 - x1 + 1), mForePixel);
    } else if (mPattern->mSolid) {
        // Solid through a mask: each stretch of set mask bits at once.
        mClipRegion.ForEachMaskRun(x1, x2 + 1, y, [&](int from, int to) { std::fill(p + (from - x1), p + (to - x1), mForePixel); });
    } else {
        // The pattern is picked by device coordinates, so it does not depend on where a shape
        // starts, and neighbouring fills join without a seam.
        const uint32_t row = mPattern->mRows[y & 7];
        CHMIGMaskReader1 reader(mClipRegion);
        reader.Seek(x1, y);
        for (int x = x1; x <= x2; ++x, ++p, reader.Advance())
            if ((row & (0x80u >> (x & 7))) && reader.IsInside()) *p = mForePixel;
    }
    mDevice->AddDirty(x1, y, x2, y);
}

void CHMIGraphPort32::DrawVLine(int x, int y1, int y2)
{
    mPen = CHMIPoint(x, y2);
    x += mOrigin.x, y1 += mOrigin.y, y2 += mOrigin.y;
    if (Transparent(mForePixel) || !mDevice->Pixels() || x < 0 || x >= mDevice->Width()) return;
    if (!ClipSpan(y1, y2, mDevice->Height())) return;
    const CHMIRect& c = mClipRegion.mClip;
    if (x < c.left || x >= c.right || !ClipToRect(y1, y2, c.top, c.bottom)) return;
    for (int y = y1; y <= y2; ++y)
        if (mPattern->Covers(x, y) && mClipRegion.Contains(x, y)) *Device32()->PixelWord(x, y) = mForePixel;
    mDevice->AddDirty(x, y1, x, y2);
}

void CHMIGraphPort32::FillPixels(const CHMIRect& rect, uint32_t value)
{
    const CHMIRect r = rect.Intersection(mBounds).Intersection(mDevice->Bounds());
    if (r.IsEmpty() || !mDevice->Pixels()) return;
    // Converted once, so the rows are plain word fills.
    const uint32_t word = CHMIColor::FromPacked(value).AsWord();
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* p = Device32()->PixelWord(r.left, y);
        std::fill(p, p + r.Width(), word);
    }
    mDevice->AddDirty(r.left, r.top, r.right - 1, r.bottom - 1);
}

void CHMIGraphPort32::PlotPixel(int x, int y)
{
    if (!mDevice->Pixels() || !mClipRegion.Contains(x, y)) return;
    *Device32()->PixelWord(x, y) = mForePixel;
    mDevice->AddDirty(x, y, x, y);
}

// Common loop of this port's blits. pixelOf gets the row, the column and a word to fill in, and
// answers false to leave the pixel alone; with skipTransparent, transparent words are left out as
// well. Clipping is done here, so the callbacks only decode.
template <class PixelOf>
void CHMIGraphPort32::BlitRows(const CHMIBlitInfo& info, PixelOf pixelOf, bool skipTransparent)
{
    if (!mDevice->Pixels() || info.mWidth <= 0 || info.mHeight <= 0) return;
    const int x0 = mPen.x + mOrigin.x, y0 = mPen.y + mOrigin.y;
    const CHMIRect& c = mClipRegion.mClip;
    const bool masked = mClipRegion.mMask != nullptr;
    // Limits the columns to the clip before the loops: at x0 = -5 with a clip from 0 to 10, an
    // image 20 wide visits columns 5 to 14.
    const int colFirst = std::max(0, c.left - x0);
    const int colEnd = std::min<int>(info.mWidth, c.right - x0);
    RowWalker rows(info);
    for (int r = 0; r < info.mHeight; ++r, rows.Next()) {
        const int y = y0 + r;
        // Must come before the address is formed, since PixelWord has no range check. The continue
        // still runs rows.Next, which keeps the source row in step with y.
        if (y < c.top || y >= c.bottom || colFirst >= colEnd) continue;
        uint32_t* const out = Device32()->PixelWord(x0 + colFirst, y);  // column col at out[col - colFirst]
        auto copy = [&](int from, int to) {
            for (int col = from; col < to; ++col) {
                uint32_t word;
                if (!pixelOf(rows.row, col, word)) continue;
                if (skipTransparent && Transparent(word)) continue;
                out[col - colFirst] = word;
            }
        };
        // Under a window's mask only the stretches of set bits, found a mask
        // byte at a time.
        if (masked)
            mClipRegion.ForEachMaskRun(x0 + colFirst, x0 + colEnd, y, [&](int from, int to) { copy(from - x0, to - x0); });
        else
            copy(colFirst, colEnd);
    }
    // Reports the whole image, clipped or not; AddDirty limits it to the device.
    mDevice->AddDirty(x0, y0, x0 + info.mWidth - 1, y0 + info.mHeight - 1);
}

void CHMIGraphPort32::BlitBits1(const CHMIBlitInfo& info)
{
    // Transparent words are skipped in this blit, so a transparent background colour lets the old
    // picture show through the clear bits.
    const uint32_t fore = info.mReverse ? mRevForePixel : mForePixel;
    const uint32_t back = info.mReverse ? mRevBackPixel : mBackPixel;
    BlitRows(
        info,
        [&](const uint8_t* row, int col, uint32_t& word) {
            const int bit = Bit1(row, col, info);
            if (bit < 0) return false;
            word = bit ? fore : back;
            return true;
        },
        true);
}

void CHMIGraphPort32::BlitBits2(const CHMIBlitInfo& info)
{
    if (!info.mColorTable) return;
    // Only four values can occur, so their pixels are looked up once instead of for each pixel.
    uint32_t colors[4];
    for (int i = 0; i < 4; ++i) colors[i] = IndexToPixel(info.mColorTable[i]).AsWord();
    BlitRows(
        info,
        [&](const uint8_t* row, int col, uint32_t& word) {
            word = colors[Value2(row, col, info.mByteSwap)];
            return true;
        },
        true);
}

void CHMIGraphPort32::BlitBits8(const CHMIBlitInfo& info)
{
    // Small images (frame corners) convert their few pixels one by one; larger
    // ones go through a table of the whole palette.
    if (info.mWidth * info.mHeight < 256) {
        BlitRows(
            info,
            [&](const uint8_t* row, int col, uint32_t& word) {
                word = IndexToPixel(Index8(row, col, info.mByteSwap)).AsWord();
                return true;
            },
            !info.mOpaque);
        return;
    }
    uint32_t lookup[256];
    for (int i = 0; i < 256; ++i) lookup[i] = IndexToPixel(i).AsWord();
    BlitRows(
        info,
        [&](const uint8_t* row, int col, uint32_t& word) {
            word = lookup[Index8(row, col, info.mByteSwap)];
            return true;
        },
        !info.mOpaque);
}

// These pixels carry their own colour, so the port's colours play no part and no pixel is skipped
// as transparent.
void CHMIGraphPort32::BlitBits16(const CHMIBlitInfo& info)
{
    BlitRows(
        info,
        [&](const uint8_t* row, int col, uint32_t& word) {
            word = RGB565ToPixel(RGB565{Value16(row, col, info.mByteSwap), false}).AsWord();
            return true;
        },
        false);
}

void CHMIGraphPort32::DrawGlyphBits(const CHMIGlyphInfo& glyph)
{
    if (!mDevice->Pixels()) return;
    // Read from the port for each glyph, not stored by BeginText as in the 1 and 8 bit ports.
    const uint32_t fore = mReverse ? mRevForePixel : mForePixel;
    const uint32_t back = mReverse ? mRevBackPixel : mBackPixel;
    const int x0 = mPen.x + mOrigin.x, y0 = mPen.y + mOrigin.y;
    // A glyph wholly outside the clip writes nothing and changes nothing;
    // of one partly inside, only the rows and columns inside are visited.
    const CHMIRect& clip = mClipRegion.mClip;
    if (!CHMIRect(x0, y0, x0 + glyph.mWidth, y0 + glyph.mHeight).Intersects(clip)) return;
    const int shift = glyph.mXOffset;
    const int firstRow = std::max(0, clip.top - y0), endRow = std::min<int>(glyph.mHeight, clip.bottom - y0);
    const int firstCol = std::max(0, clip.left - x0), endCol = std::min<int>(glyph.mWidth, clip.right - x0);
    for (int r = firstRow; r < endRow; ++r) {
        const int y = y0 + r;
        const unsigned bits = shift >= 0 ? static_cast<unsigned>(glyph.mBits[r]) << shift : glyph.mBits[r];
        // Starts at the first visible column: with no offset and three columns clipped on the
        // left, the test begins at 0x80 >> 3 = 0x10.
        unsigned test = (shift >= 0 ? 0x80u : 0x80u << -shift) >> firstCol;
        for (int col = firstCol; col < endCol; ++col, test >>= 1) {
            const uint32_t word = (bits & test) ? fore : back;
            const int x = x0 + col;
            if (!Transparent(word) && mClipRegion.Contains(x, y)) *Device32()->PixelWord(x, y) = word;
        }
    }
    mDevice->AddDirty(x0, y0, x0 + glyph.mWidth - 1, y0 + glyph.mHeight - 1);
}

// ---------------------------------------------------------------------------
// Null port and off-screen ports

CHMIGraphPortNull::CHMIGraphPortNull() : CHMIGraphPort(&HMINullGraphDevice()) {}

// Created on the first call and shared by all callers, so colours or a pen set by one are seen by
// the next. Its device has no pixels, so drawing on it has no visible result.
CHMIGraphPort& HMINullGraphPort()
{
    static CHMIGraphPortNull port;
    return port;
}

CHMIOffScreen8::CHMIOffScreen8(int width, int height, void* buffer)
    : CHMIGraphPort8(&mDevice8), CHMIOffScreenBuffer(mDevice8), mDevice8(width, height, buffer)
{
    // Memory is allocated only when the caller gave none and the width is not zero. A caller's
    // buffer must hold height rows of the device's row length, which is rounded up to 4 bytes: a
    // width of 10 takes 12 bytes a row. The base classes are constructed before mDevice8 and may
    // only keep its address, so work on the device belongs in this body.
    if (!buffer && width != 0) Allocate();
    SetBounds(0, 0, width, height);
}

// The buffer and device change first, then bounds and clip follow the new size; any narrower clip
// has to be set again.
void CHMIOffScreen8::Resize(int width, int height)
{
    CHMIOffScreenBuffer::Resize(width, height);
    SetBounds(0, 0, width, height);
}

CHMIOffScreen1::CHMIOffScreen1(CHMIPoint size, void* buffer)
    : CHMIGraphPort1(&mDevice1), CHMIOffScreenBuffer(mDevice1), mDevice1(size.x, size.y, buffer)
{
    // Follows the same rules as the 8-bit version, but rows are whole 32-bit words of single bits:
    // a width of 40 takes 8 bytes a row.
    if (!buffer && size.x != 0) Allocate();
    SetBounds(0, 0, size.x, size.y);
}

