// Graph ports: the drawing interface of the console software.  A port works in
// colour indexes (255 is transparent), keeps a pen, an origin, a clip region,
// an 8 x 8 fill pattern fixed to the device grid, a reverse flag and a font,
// and writes pixels into a graph device.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "console/graph/HMIGraphDevice.h"

class CHMITextFont;
class CHMIGraphPort;
class CDataStream;

// An 8 x 8 fill pattern; row r serves device rows with y mod 8 = r, bit
// 0x80 >> (x mod 8) of the row byte device column x.
struct CHMIPattern {
    uint8_t mSolid = 1;
    uint32_t mRows[8] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};

    constexpr CHMIPattern() = default;
    // Rows 0-3 from the bytes of `a`, rows 4-7 from those of `b`, top byte first.
    constexpr CHMIPattern(uint32_t a, uint32_t b) : mSolid(0)
    {
        for (int r = 0; r < 8; ++r) {
            const uint32_t byte = ((r < 4 ? a : b) >> (24 - 8 * (r & 3))) & 0xFF;
            mRows[r] = byte * 0x01010101u;
        }
    }
    constexpr bool Covers(int x, int y) const { return (mRows[y & 7] & (0x80u >> (x & 7))) != 0; }
};

// Patterns shared by all ports (constant data).
extern const CHMIPattern gHMIPatternSolid;
extern const CHMIPattern gHMIPatternChecker;      // 0xAA55AA55, the grey pattern
extern const CHMIPattern gHMIPatternChecker2;     // 0x55AA55AA
extern const CHMIPattern gHMIPatternEvenColumns;  // 0xAAAAAAAA
extern const CHMIPattern gHMIPatternOddColumns;   // 0x55555555
extern const CHMIPattern gHMIPatternEvenRows;     // 0xFF00FF00
extern const CHMIPattern gHMIPatternOddRows;      // 0x00FF00FF

// A packed image: 16-bit format word, 16-bit height, then the rows.  Format
// bits 14-15 depth code (0: 1 bit, 1: 2 bits, 2: 8 bits, 3: 16 bits), bit 11
// bytes of each 16-bit unit swapped, the rest (mask 0x37FF) the width.
struct CHMIBitmap {
    uint16_t mFormat;
    uint16_t mHeight;

    int DepthCode() const { return mFormat >> 14; }
    bool ByteSwapped() const { return (mFormat & 0x0800) != 0; }
    int Width() const { return mFormat & 0x37FF; }
    int Height() const { return mHeight; }
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(this) + 4; }
};

// Storage for a CHMIBitmap in program data.
template <size_t N>
struct CHMIBitmapData {
    CHMIBitmap head;
    uint8_t rows[N];
    const CHMIBitmap* get() const { return &head; }
};

enum : uint16_t {
    kHMIBitmap1 = 0x0000,
    kHMIBitmap2 = 0x4000,
    kHMIBitmap8 = 0x8000,
    kHMIBitmap16 = 0xC000,
    kHMIBitmapSwap = 0x0800,
};

// One blit, built on the stack.
struct CHMIBlitInfo {
    const uint8_t* mData = nullptr;
    int32_t mRowBytes = 0;  // negative: each row's length from mRowTable
    int16_t mWidth = 0;
    int16_t mHeight = 0;
    uint16_t mFirstMask = 0xFFFF;
    uint8_t mReverse = 0;
    uint8_t mByteSwap = 0;
    uint8_t mOpaque = 0;
    const uint16_t* mRowTable = nullptr;
    const uint8_t* mColorTable = nullptr;  // the four indexes of a 2-bit image
};

// What a font hands a port to draw one glyph.
struct CHMIGlyphInfo {
    int16_t mWidth = 0;
    int16_t mHeight = 0;
    int16_t mXOffset = 0;
    int16_t mReserved = 0;
    int16_t mBytesPerRow = 0;
    const uint8_t* mBits = nullptr;
};

struct CHMIGPColorSet {
    uint8_t mFore = 0;
    uint8_t mBack = 0;
    uint8_t mRevFore = 0;  // set together with the back colour
    uint8_t mRevBack = 0;  // set together with the fore colour
};

struct CHMIClipRegion {
    CHMIRect mClip;
    std::unique_ptr<uint32_t[]> mMask;  // null: no mask
    size_t mMaskWords = 0;
    int32_t mMaskOffset = 0;   // bytes before the buffer start of the (0, 0) row base
    uint16_t mMaskRowBytes = 0;

    CHMIRect mMaskArea;  // the pixels the mask words cover; outside them the bits read clear

    const uint8_t* MaskByte(int x, int y) const
    {
        return reinterpret_cast<const uint8_t*>(mMask.get()) - mMaskOffset + y * mMaskRowBytes + x / 8;
    }
    bool MaskBit(int x, int y) const
    {
        return mMaskArea.Contains(CHMIPoint(x, y)) && (*MaskByte(x, y) & (0x80u >> (x & 7))) != 0;
    }
    bool Contains(int x, int y) const
    {
        if (x < mClip.left || x >= mClip.right || y < mClip.top || y >= mClip.bottom) return false;
        return !mMask || MaskBit(x, y);
    }
    // Calls run(from, to) for each stretch [from, to) of pixels of row y
    // within [xBegin, xEnd) whose mask bits are set (x >= 0; the caller
    // clips to mClip and checks that there is a mask).  The mask is read a
    // byte (eight pixels) at a time: full and empty bytes join or end a
    // stretch at once, only partial bytes are tested bit by bit.
    template <class Run>
    void ForEachMaskRun(int xBegin, int xEnd, int y, Run run) const
    {
        if (y < mMaskArea.top || y >= mMaskArea.bottom) return;
        const int end = std::min(xEnd, static_cast<int>(mMaskArea.right));
        int from = -1;  // the open stretch's first pixel, -1 while none is open
        for (int x = std::max(xBegin, static_cast<int>(mMaskArea.left)); x < end;) {
            const int byteEnd = std::min(end, (x | 7) + 1);
            const unsigned bits = *MaskByte(x, y);
            if (bits == 0xFF) {
                if (from < 0) from = x;
            } else if (bits == 0) {
                if (from >= 0) run(from, x);
                from = -1;
            } else {
                for (int i = x; i < byteEnd; ++i) {
                    const bool on = (bits & (0x80u >> (i & 7))) != 0;
                    if (on && from < 0) from = i;
                    if (!on && from >= 0) {
                        run(from, i);
                        from = -1;
                    }
                }
            }
            x = byteEnd;
        }
        if (from >= 0) run(from, end);
    }
};

// Reads a port's clip region along a row: Seek positions it, IsInside tests
// the current pixel, Advance moves it by the reader's step (1, 2 or 4 pixels).
class CHMIGMaskReader {
public:
    explicit CHMIGMaskReader(const CHMIClipRegion& region) : mRegion(region) {}
    void Seek(int x, int y)
    {
        mX = x;
        mY = y;
    }
    bool IsInside() const { return mRegion.Contains(mX, mY); }
    void Advance() { (this->*mStep)(); }
    int X() const { return mX; }

    // The steps a reader kind installs.
    void Step1() { mX += 1; }
    void Step2() { mX += 2; }
    void Step4() { mX += 4; }

protected:
    using Step = void (CHMIGMaskReader::*)();
    Step mStep = &CHMIGMaskReader::Step1;

private:
    const CHMIClipRegion& mRegion;
    int mX = 0;
    int mY = 0;
};

class CHMIGMaskReader1 : public CHMIGMaskReader {
public:
    explicit CHMIGMaskReader1(const CHMIClipRegion& r) : CHMIGMaskReader(r) { mStep = &CHMIGMaskReader::Step1; }
};
class CHMIGMaskReader2 : public CHMIGMaskReader {
public:
    explicit CHMIGMaskReader2(const CHMIClipRegion& r) : CHMIGMaskReader(r) { mStep = &CHMIGMaskReader::Step2; }
};
class CHMIGMaskReader2W : public CHMIGMaskReader2 {
public:
    using CHMIGMaskReader2::CHMIGMaskReader2;
};
class CHMIGMaskReader4L : public CHMIGMaskReader {
public:
    explicit CHMIGMaskReader4L(const CHMIClipRegion& r) : CHMIGMaskReader(r) { mStep = &CHMIGMaskReader::Step4; }
};

// A source of one colour index per row for FillRectRows.
class CHMIRowColorSource {
public:
    virtual ~CHMIRowColorSource() = default;
    virtual void BeginRect(int width) = 0;
    virtual int NextColor() = 0;
};

class CHMIGraphPortColorSaver;

using HMIBlitProc = void (CHMIGraphPort::*)(const CHMIBlitInfo&);

class CHMIGraphPort : public CHMIGPColorSet {
public:
    explicit CHMIGraphPort(CHMIGraphDevice* device);
    virtual ~CHMIGraphPort() = default;
    CHMIGraphPort(const CHMIGraphPort&) = delete;
    CHMIGraphPort& operator=(const CHMIGraphPort&) = delete;

    // Virtual operations.
    virtual void Release() { delete this; }
    virtual int SetForeColor(int index);
    virtual void SetForePixel(const CHMIColor&) {}
    virtual int SetBackColor(int index);
    virtual void SetBackPixel(const CHMIColor&) {}
    virtual void SetBackTransparent() { SetBackColor(255); }
    virtual void SetColorSet(const CHMIGPColorSet& set);
    virtual void SetGrayMode() {}
    virtual void UseBackColorAsFore() { SetForeColor(mReverse ? mRevBack : mBack); }
    virtual void SaveColors(CHMIGraphPortColorSaver& record) const;
    virtual void RestoreColors(const CHMIGraphPortColorSaver& record);
    virtual void DrawLine(int x1, int y1, int x2, int y2);
    virtual void DrawHLine(int, int, int) {}
    virtual void DrawVLine(int, int, int) {}
    virtual bool ClipSpan(int& a, int& b, int limit) const;
    virtual void Hook1() {}
    virtual void Hook2() {}
    virtual void DrawPoint(int x, int y) { PlotPixel(x + mOrigin.x, y + mOrigin.y); }
    virtual void FillRectPattern(int l, int t, int r, int b);
    virtual void FillPixels(const CHMIRect&, uint32_t) {}
    virtual void FillRectRows(const CHMIRect& rect, CHMIRowColorSource& source);
    virtual void SetReverse(bool on) { mReverse = on ? 1 : 0; }
    virtual void Reset();
    virtual void SetFont(const CHMITextFont* font) { mFont = font; }
    virtual void DrawChar(int ch);
    virtual void BlitBits1(const CHMIBlitInfo&) {}
    virtual void BlitBits2(const CHMIBlitInfo&) {}
    virtual void BlitBits8(const CHMIBlitInfo&) {}
    virtual void BlitBits16(const CHMIBlitInfo&) {}
    virtual void CopyTo(const CHMIRect&, CHMIGraphPort&, CHMIPoint) {}
    // Fills the rectangle (relative to the origin, like every other one) in
    // the erase colour; pen, pattern, reverse flag, colours and origin stay.
    virtual void EraseRect(const CHMIRect& rect);
    virtual void GetPresetColors(int n, CHMIGPColorSet& out) const;
    virtual void DrawGlyphBits(const CHMIGlyphInfo&) {}
    virtual void DrawMask(const CHMIGlyphInfo& glyph);
    virtual void BeginText() {}
    virtual void PlotPixel(int, int) {}
    virtual void DrawGlyph(int ch);
    virtual void EndText();
    virtual void ClearDevice() { mDevice->Clear(); }

    // Geometry.
    void SetBounds(int x, int y, int w, int h);
    void SetBoundsInDevice(const CHMIRect& rect);
    // The clip stays inside the bounds and inside the device's pixels, so that
    // a port whose bounds reach past the device never writes outside it.
    void SetClipRect(const CHMIRect& rect) { mClipRegion.mClip = rect.Intersection(mBounds).Intersection(mDevice->Bounds()); }
    const CHMIRect& GetClipRect() const { return mClipRegion.mClip; }
    const CHMIRect& GetBounds() const { return mBounds; }
    void SetOrigin(int x, int y) { mOrigin = CHMIPoint(x, y); }
    void SetOrigin(CHMIPoint p) { mOrigin = p; }
    void ClearOrigin() { mOrigin = CHMIPoint(); }
    CHMIPoint GetOrigin() const { return mOrigin; }
    bool IsRectVisible(const CHMIRect& rect) const { return rect.OffsetBy(mOrigin).Intersects(mClipRegion.mClip); }
    CHMIGraphDevice* GetDevice() const { return mDevice; }

    // Clip mask from a 1-bit port covering this port's bounds.
    void SetClipMask(const CHMIGraphPort& maskPort);
    void ClearClipMask() { mClipRegion.mMask.reset(), mClipRegion.mMaskWords = 0; }
    bool AnyMaskBitIn(const CHMIRect& rect) const;
    bool HasClipMask() const { return mClipRegion.mMask != nullptr; }
    const CHMIClipRegion& ClipRegion() const { return mClipRegion; }

    // Pen.
    CHMIPoint GetPen() const { return mPen; }
    void MoveTo(int x, int y) { mPen = CHMIPoint(x, y); }
    void Move(int dx, int dy) { mPen = CHMIPoint(mPen.x + dx, mPen.y + dy); }

    // Colours, pattern, font.
    int GetForeColor() const { return mFore; }
    int GetBackColor() const { return mBack; }
    void SetPresetColors(int n);
    const CHMIPattern* GetPattern() const { return mPattern; }
    void SetPattern(const CHMIPattern* p) { mPattern = p ? p : &gHMIPatternSolid; }
    void SetSolidPattern() { mPattern = &gHMIPatternSolid; }
    bool GetReverse() const { return mReverse != 0; }
    const CHMITextFont* GetFont() const { return mFont; }
    const CHMITextFont* GetDefaultFont() const { return mDefaultFont; }
    void SetDefaultFont(const CHMITextFont* f) { mDefaultFont = f; }
    void SetDefaultColors(int fore, int back)
    {
        mDefaultFore = static_cast<uint8_t>(fore);
        mDefaultBack = static_cast<uint8_t>(back);
    }
    int GetDefaultFore() const { return mDefaultFore; }
    int GetDefaultBack() const { return mDefaultBack; }
    int GetEraseColor() const { return mEraseColor; }
    void SetEraseColor(int c) { mEraseColor = static_cast<uint8_t>(c); }
    bool ColorsChanged() const { return mColorsChanged != 0; }
    void ClearColorsChanged() { mColorsChanged = 0; }

    // Shapes.
    void FrameRect(int l, int t, int r, int b);
    void FrameRect(const CHMIRect& r) { FrameRect(r.left, r.top, r.right, r.bottom); }
    void PaintRect(const CHMIRect& r) { FillRectPattern(r.left, r.top, r.right, r.bottom); }
    void FillRect(int l, int t, int r, int b);
    void FillRect(const CHMIRect& r) { FillRect(r.left, r.top, r.right, r.bottom); }
    void FillTriangle(CHMIPoint a, CHMIPoint b, CHMIPoint c);

    // Text.
    void DrawString(const char* text);
    void DrawStringRight(const char* text);
    void DrawStringCentered(const char* text);
    void DrawCharRepeat(int ch, int n);
    void DrawStringField(const char* text, int len);
    int GetStringFieldWidth(const char* text, int len) const;
    void DrawStringFieldCentered(const char* text, int len);
    void DrawStringSpaced(const char* text, int spaceWidth);

    // Numbers.
    void DrawNumber(int value, int width);
    void DrawNumberRight(int value);
    void DrawNumberCentered(int value);
    void DrawNumberZeroPad(int value, int digits);

    // Images.
    void DrawImage(const CHMIBitmap* bitmap);
    void DrawImageRows(const CHMIBitmap* bitmap, int first, int count);
    void DrawImageStretchV(const CHMIBitmap* bitmap, int targetHeight, int startRow, int bandHeight);

protected:
    // Saved pen, pattern, reverse flag and colours around a helper drawing.
    struct State {
        CHMIPoint pen;
        const CHMIPattern* pattern;
        uint8_t reverse;
        uint8_t fore, back;
    };
    State SaveState() const { return State{mPen, mPattern, mReverse, mFore, mBack}; }
    void RestoreState(const State& s);
    // Absolute span of a horizontal or vertical line limited to the device and the clip
    // rectangle; false when nothing is left.
    bool ClipToRect(int& a, int& b, int lo, int hi) const;
    void MarkColorsChanged() { mColorsChanged = 1; }

    uint8_t mDefaultFore = 1;
    uint8_t mDefaultBack = 0;
    uint8_t mEraseColor = 0;
    const CHMIPattern* mPattern = &gHMIPatternSolid;
    CHMIGraphDevice* mDevice;
    CHMIRect mBounds;
    CHMIClipRegion mClipRegion;
    CHMIPoint mOrigin;
    CHMIPoint mPen;
    uint8_t mColorsChanged = 1;
    uint8_t mReverse = 0;
    const CHMITextFont* mFont = nullptr;
    const CHMITextFont* mDefaultFont = nullptr;

    friend class CHMIGraphPortStateSaver;
    friend class CHMIGraphPortTextStateSaver;
};

// Fills the row length of `info` for a depth code and answers the blit of that depth.
HMIBlitProc GetBlitInfo(int depthCode, int width, CHMIBlitInfo& info);

// 1 bit a pixel: window visibility masks.
class CHMIGraphPort1 : public CHMIGraphPort {
public:
    explicit CHMIGraphPort1(CHMIGraphDevice* device);
    void SetGrayMode() override;
    void DrawHLine(int x1, int y, int x2) override;
    void DrawVLine(int x, int y1, int y2) override;
    void GetPresetColors(int n, CHMIGPColorSet& out) const override;
    void BlitBits1(const CHMIBlitInfo& info) override;
    void CopyTo(const CHMIRect& src, CHMIGraphPort& target, CHMIPoint at) override;
    void DrawGlyphBits(const CHMIGlyphInfo& glyph) override;
    void BeginText() override;
    void PlotPixel(int x, int y) override;

private:
    void PutBit(int x, int y, bool on);
    uint32_t mForeWord = ~0u;
    uint32_t mBackWord = 0;
};

// 8 bits a pixel: the sub-display layers.
class CHMIGraphPort8 : public CHMIGraphPort {
public:
    explicit CHMIGraphPort8(CHMIGraphDevice* device);
    void DrawHLine(int x1, int y, int x2) override;
    void DrawVLine(int x, int y1, int y2) override;
    void FillRectPattern(int l, int t, int r, int b) override;
    void FillPixels(const CHMIRect& rect, uint32_t value) override;
    void BlitBits1(const CHMIBlitInfo& info) override;
    void BlitBits2(const CHMIBlitInfo& info) override;
    void BlitBits8(const CHMIBlitInfo& info) override;
    void CopyTo(const CHMIRect& src, CHMIGraphPort& target, CHMIPoint at) override;
    void DrawGlyphBits(const CHMIGlyphInfo& glyph) override;
    void BeginText() override;
    void PlotPixel(int x, int y) override;

private:
    void Put(int x, int y, uint8_t index)
    {
        if (index != 255 && mClipRegion.Contains(x, y)) *mDevice->GetPixelAddress(x, y) = index;
    }
    uint8_t mTextFore = 0;
    uint8_t mTextBack = 0;
};

// 32 bits a pixel: the base of the LCD port.
class CHMIGraphPort32 : public CHMIGraphPort {
public:
    explicit CHMIGraphPort32(CHMIGraphDevice* device);
    int SetForeColor(int index) override;
    void SetForePixel(const CHMIColor& c) override { mForePixel = mRevForePixel = c.AsWord(); }
    int SetBackColor(int index) override;
    void SetBackPixel(const CHMIColor& c) override { mBackPixel = mRevBackPixel = c.AsWord(); }
    void SetColorSet(const CHMIGPColorSet& set) override;
    void DrawHLine(int x1, int y, int x2) override;
    void DrawVLine(int x, int y1, int y2) override;
    void FillPixels(const CHMIRect& rect, uint32_t value) override;
    void BlitBits1(const CHMIBlitInfo& info) override;
    void BlitBits2(const CHMIBlitInfo& info) override;
    void BlitBits8(const CHMIBlitInfo& info) override;
    void BlitBits16(const CHMIBlitInfo& info) override;
    void DrawGlyphBits(const CHMIGlyphInfo& glyph) override;
    void PlotPixel(int x, int y) override;

    // The palette conversions of the concrete port.
    struct RGB565 {
        uint16_t value;
        bool transparent;
    };
    virtual CHMIColor IndexToPixel(int index) const = 0;
    virtual CHMIColor RGB565ToPixel(const RGB565& record) const = 0;

protected:
    static bool Transparent(uint32_t word) { return (word & 0xFF) == 0; }  // opacity is the first byte
    CHMIGraphDevice32* Device32() const { return static_cast<CHMIGraphDevice32*>(mDevice); }
    // Writes one row of an image: pixel(i) gives the word, skip when transparent.
    template <class PixelOf>
    void BlitRows(const CHMIBlitInfo& info, PixelOf pixelOf, bool skipTransparent);

    uint32_t mForePixel = 0;
    uint32_t mBackPixel = 0;
    uint32_t mRevForePixel = 0;
    uint32_t mRevBackPixel = 0;
};

// The port that is never deleted; its device has no pixels.
class CHMIGraphPortNull : public CHMIGraphPort {
public:
    CHMIGraphPortNull();
    void Release() override {}
};
CHMIGraphPort& HMINullGraphPort();

// Off-screen ports: a port, its own device and the buffer behind it.
class CHMIOffScreen8 : public CHMIGraphPort8, public CHMIOffScreenBuffer {
public:
    CHMIOffScreen8(int width, int height, void* buffer = nullptr);
    void Resize(int width, int height);
    CHMIGraphDevice8& Device() { return mDevice8; }
    const CHMIGraphDevice8& Device() const { return mDevice8; }

private:
    CHMIGraphDevice8 mDevice8;
};

class CHMIOffScreen1 : public CHMIGraphPort1, public CHMIOffScreenBuffer {
public:
    CHMIOffScreen1(CHMIPoint size, void* buffer = nullptr);
    CHMIGraphDevice1& Device() { return mDevice1; }

private:
    CHMIGraphDevice1 mDevice1;
};

// Stack objects that restore port state when they go.
class CHMIGraphPortColorSaver {
public:
    explicit CHMIGraphPortColorSaver(CHMIGraphPort& port) : mPort(port) { port.SaveColors(*this); }
    // Also makes the next byte of the stream the fore colour.
    CHMIGraphPortColorSaver(CHMIGraphPort& port, CDataStream& stream);
    ~CHMIGraphPortColorSaver() { mPort.RestoreColors(*this); }
    CHMIGraphPortColorSaver(const CHMIGraphPortColorSaver&) = delete;
    CHMIGraphPortColorSaver& operator=(const CHMIGraphPortColorSaver&) = delete;
    uint8_t mFore = 0;
    uint8_t mBack = 0;

private:
    CHMIGraphPort& mPort;
};

class CHMIGraphPortStateSaver {
public:
    explicit CHMIGraphPortStateSaver(CHMIGraphPort& port) : mPort(port), mState(port.SaveState()) {}
    ~CHMIGraphPortStateSaver() { mPort.RestoreState(mState); }
    CHMIGraphPortStateSaver(const CHMIGraphPortStateSaver&) = delete;
    CHMIGraphPortStateSaver& operator=(const CHMIGraphPortStateSaver&) = delete;

private:
    CHMIGraphPort& mPort;
    CHMIGraphPort::State mState;
};

class CHMIGraphPortTextStateSaver {
public:
    explicit CHMIGraphPortTextStateSaver(CHMIGraphPort& port)
        : mPort(port), mState(port.SaveState()), mFont(port.GetFont())
    {
    }
    ~CHMIGraphPortTextStateSaver()
    {
        mPort.RestoreState(mState);
        mPort.SetFont(mFont);
    }
    CHMIGraphPortTextStateSaver(const CHMIGraphPortTextStateSaver&) = delete;
    CHMIGraphPortTextStateSaver& operator=(const CHMIGraphPortTextStateSaver&) = delete;

private:
    CHMIGraphPort& mPort;
    CHMIGraphPort::State mState;
    const CHMITextFont* mFont;
};

class CHMIGraphPortOriginSaver {
public:
    explicit CHMIGraphPortOriginSaver(CHMIGraphPort& port) : mPort(port), mOrigin(port.GetOrigin()) {}
    ~CHMIGraphPortOriginSaver() { mPort.SetOrigin(mOrigin); }
    CHMIGraphPortOriginSaver(const CHMIGraphPortOriginSaver&) = delete;
    CHMIGraphPortOriginSaver& operator=(const CHMIGraphPortOriginSaver&) = delete;
    void Offset(int dx, int dy) { mPort.SetOrigin(mOrigin.x + dx, mOrigin.y + dy); }

private:
    CHMIGraphPort& mPort;
    CHMIPoint mOrigin;
};

class CHMIClipSaver {
public:
    // Narrows the clip to its intersection with `rect` (device coordinates).
    CHMIClipSaver(CHMIGraphPort& port, const CHMIRect& rect) : mPort(port), mClip(port.GetClipRect())
    {
        port.SetClipRect(mClip.Intersection(rect));
    }
    ~CHMIClipSaver() { mPort.SetClipRect(mClip); }
    CHMIClipSaver(const CHMIClipSaver&) = delete;
    CHMIClipSaver& operator=(const CHMIClipSaver&) = delete;

private:
    CHMIGraphPort& mPort;
    CHMIRect mClip;
};
