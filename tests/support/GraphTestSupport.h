// Helpers of the graph tests: a memory write stream, small pictures as text,
// a port that records the glyphs it is asked to draw, and the LCD start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/runtime/DataStream.h"
#include "console/runtime/Periodical.h"
#include "console/graph/EmuGraphDeviceLCD.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDGraphStartup.h"
#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "host/os/os_image_file.h"

namespace graphtest {

// Rows of column x of a one-bit curve image that are set, top to bottom.
inline std::vector<int> CurveRows(CHMIOffScreen1& image, int x)
{
    std::vector<int> rows;
    for (int y = 0, h = image.GetBounds().bottom; y < h; ++y)
        if (EQCurveImageBit(image, x, y)) rows.push_back(y);
    return rows;
}

// Square one-bit curve images side by side, white on black, on grey: a
// sheet of curves for a reviewed picture.
struct CurveSheet {
    CurveSheet(int size, int count) : size(size), image((size + 4) * count + 4, size + 8, 0xFF808080u) {}
    void Put(int i, CHMIOffScreen1& curve)
    {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                image.at(4 + i * (size + 4) + x, 4 + y) = EQCurveImageBit(curve, x, y) ? 0xFFFFFFFFu : 0xFF000000u;
    }
    int size;
    os::RgbaImage image;
};

// Appends everything written; refuses writes beyond `limit` bytes when set.
class MemoryWriteStream : public CDataStreamRW {
public:
    explicit MemoryWriteStream(size_t limit = SIZE_MAX) : mLimit(limit) {}
    int ReadRaw(void*, int) override { return 0; }
    int WriteRaw(const void* buffer, int n) override
    {
        const size_t room = mLimit - bytes.size();
        const size_t take = static_cast<size_t>(n) < room ? static_cast<size_t>(n) : room;
        const auto* p = static_cast<const uint8_t*>(buffer);
        bytes.insert(bytes.end(), p, p + take);
        return static_cast<int>(take);
    }
    std::vector<uint8_t> bytes;

private:
    size_t mLimit;
};

// The pixels of an 8-bit device as rows of characters: '.' for `background`,
// '#' for `ink`, else the index's lowest hex digit.
inline std::vector<std::string> Picture(const CHMIGraphDevice& d, int background = 0, int ink = 1)
{
    std::vector<std::string> rows;
    for (int y = 0; y < d.Height(); ++y) {
        std::string row;
        for (int x = 0; x < d.Width(); ++x) {
            const int v = *d.GetPixelAddress(x, y);
            row += v == background ? '.' : v == ink ? '#' : "0123456789ABCDEF"[v & 15];
        }
        rows.push_back(row);
    }
    return rows;
}

// The lowest palette index of a 32-bit LCD pixel (-1 when none matches).
inline int PaletteIndexOf(uint32_t word)
{
    const CHMIColor c = CHMIColor::FromWord(word);
    for (int i = 0; i < 255; ++i)
        if (kLCDPalette[i] == c.Rgb() && c.opacity == 255) return i;
    return -1;
}

// Palette indexes of a rectangle of an LCD device.
inline std::vector<std::vector<int>> Indexes(const CHMIGraphDevice32& d, const CHMIRect& r)
{
    std::vector<std::vector<int>> out;
    for (int y = r.top; y < r.bottom; ++y) {
        std::vector<int> row;
        for (int x = r.left; x < r.right; ++x) row.push_back(PaletteIndexOf(*d.PixelWord(x, y)));
        out.push_back(row);
    }
    return out;
}

// An LCD device over its own pixels (the global one is left alone) and its port.
struct LcdCanvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(kLCDWidth) * kLCDHeight);
    CLCDGDeviceBase device{pixels.data()};
    CLCDGPortBase port{&device};
    LcdCanvas() { device.Clear(); }
};

inline os::RgbaImage ToImage(const CHMIGraphDevice32& d)
{
    os::RgbaImage img(d.Width(), d.Height());
    for (int y = 0; y < d.Height(); ++y)
        for (int x = 0; x < d.Width(); ++x) {
            const CHMIColor c = CHMIColor::FromWord(*d.PixelWord(x, y));
            img.at(x, y) = static_cast<uint32_t>(c.opacity) << 24 | c.Rgb();
        }
    return img;
}

// Records the rectangles the emulated LCD hands to its pane.
class RecordingSink : public CEmuLCDSink {
public:
    void InvalidateRect(int l, int t, int r, int b, int flag) override
    {
        rects.push_back(CHMIRect(l, t, r, b));
        flags.push_back(flag);
    }
    std::vector<CHMIRect> rects;
    std::vector<int> flags;
};

// A small 8-bit port that records the characters it is asked to draw and the
// pen at the first of them.
struct RecordingPort : CHMIOffScreen8 {
    RecordingPort() : CHMIOffScreen8(64, 16) {}
    void DrawGlyph(int ch) override
    {
        if (text.empty()) firstPen = GetPen();
        text += static_cast<char>(ch);
        CHMIOffScreen8::DrawGlyph(ch);
    }
    std::string text;
    CHMIPoint firstPen;
};

// Builds the LCD globals in start-up order and tears them down in reverse.
struct LcdGlobals {
    LcdGlobals()
    {
        CreateHMIPeriodicalService();
        CreateLCDGraphics();
        device = GetLCDGraphDevice();
        emu = GetEmuGraphDeviceLCD();
    }
    ~LcdGlobals() { DestroyLCDGraphics(); }
    CLCDGraphDevice* device;
    CEmuGraphDeviceLCD* emu;
};

// Builds draw scripts: opcodes and little-endian operands.
struct ScriptBuilder {
    std::vector<uint8_t> bytes;
    ScriptBuilder& Op(int op)
    {
        bytes.push_back(static_cast<uint8_t>(op));
        return *this;
    }
    ScriptBuilder& Byte(int v) { return Op(v); }
    ScriptBuilder& Int16(int v)
    {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    ScriptBuilder& Point(int x, int y) { return Int16(x).Int16(y); }
    ScriptBuilder& Ref(uint32_t index)
    {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(index >> (8 * i)));
        return *this;
    }
    const uint8_t* End()
    {
        bytes.push_back(0);
        return bytes.data();
    }
};

}  // namespace graphtest
