// Converts X11 PCF bitmap fonts (gzip-compressed, as installed by xfonts-base)
// into the glyph tables of the host bitmap fonts.  See README.md.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadGz(const std::string& path)
{
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> out;
    uint8_t buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    gzclose(f);
    if (n < 0) throw std::runtime_error("cannot read " + path);
    return out;
}

// A bounds-checked reader of one PCF table.
struct Reader {
    const std::vector<uint8_t>& d;
    size_t pos;
    bool big = false;
    uint32_t U(int bytes)
    {
        if (pos + size_t(bytes) > d.size()) throw std::runtime_error("truncated font");
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            const uint32_t b = d[pos + size_t(i)];
            v |= big ? b << (8 * (bytes - 1 - i)) : b << (8 * i);
        }
        pos += size_t(bytes);
        return v;
    }
    int32_t I32() { return int32_t(U(4)); }
    int16_t I16() { return int16_t(U(2)); }
    uint8_t U8() { return uint8_t(U(1)); }
    uint32_t Format()
    {
        big = false;
        const uint32_t f = U(4);
        big = (f & 4) != 0;
        return f;
    }
};

struct Glyph {
    int lsb = 0, rsb = 0, ascent = 0, descent = 0;
    std::vector<std::vector<bool>> rows;  // [ascent + descent][rsb - lsb]
};

struct Font {
    int ascent = 0;
    std::vector<Glyph> glyphs;
    std::vector<int> byCode = std::vector<int>(256, -1);  // glyph index per code 0-255
};

Font LoadPcf(const std::string& path)
{
    const std::vector<uint8_t> d = ReadGz(path);
    Reader h{d, 0};
    if (h.U(4) != 0x70636601u) throw std::runtime_error(path + ": not a PCF font");
    const int tables = h.I32();
    struct Toc {
        uint32_t type, format, size, offset;
    };
    std::vector<Toc> toc;
    for (int i = 0; i < tables; ++i) toc.push_back(Toc{h.U(4), h.U(4), h.U(4), h.U(4)});
    auto find = [&](uint32_t type) -> const Toc& {
        for (const Toc& t : toc)
            if (t.type == type) return t;
        throw std::runtime_error(path + ": table missing");
    };
    Font font;

    {  // accelerators: the font's ascent (BDF accelerators preferred)
        const Toc* t = nullptr;
        for (const Toc& x : toc)
            if (x.type == (1u << 8)) t = &x;
        if (!t) t = &find(1u << 1);
        Reader r{d, t->offset};
        r.Format();
        r.pos += 8;
        font.ascent = r.I32();
    }
    {  // metrics
        Reader r{d, find(1u << 2).offset};
        const uint32_t f = r.Format();
        const bool compressed = (f & 0x100) != 0;
        const int count = compressed ? r.I16() : r.I32();
        for (int i = 0; i < count; ++i) {
            Glyph g;
            if (compressed) {
                g.lsb = r.U8() - 0x80;
                g.rsb = r.U8() - 0x80;
                r.U8();  // width
                g.ascent = r.U8() - 0x80;
                g.descent = r.U8() - 0x80;
            } else {
                g.lsb = r.I16();
                g.rsb = r.I16();
                r.I16();
                g.ascent = r.I16();
                g.descent = r.I16();
                r.U(2);
            }
            font.glyphs.push_back(g);
        }
    }
    {  // bitmaps
        Reader r{d, find(1u << 3).offset};
        const uint32_t f = r.Format();
        const int count = r.I32();
        if (count != int(font.glyphs.size())) throw std::runtime_error(path + ": glyph count mismatch");
        std::vector<uint32_t> offsets;
        for (int i = 0; i < count; ++i) offsets.push_back(r.U(4));
        uint32_t sizes[4];
        for (uint32_t& s : sizes) s = r.U(4);
        const size_t base = r.pos;
        const int pad = 1 << (f & 3);
        const bool msbBits = (f & 8) != 0;
        const int unit = 1 << ((f >> 4) & 3);
        const bool swap = unit > 1 && (((f & 4) != 0) != msbBits);
        if (base + sizes[f & 3] > d.size()) throw std::runtime_error(path + ": truncated bitmaps");
        for (int i = 0; i < count; ++i) {
            Glyph& g = font.glyphs[size_t(i)];
            const int w = g.rsb - g.lsb, rows = g.ascent + g.descent;
            const int rowBytes = ((w + 7) / 8 + pad - 1) / pad * pad;
            for (int y = 0; y < rows; ++y) {
                std::vector<bool> row(size_t(std::max(w, 0)));
                for (int x = 0; x < w; ++x) {
                    size_t byteIndex = size_t(y * rowBytes + x / 8);
                    if (swap) byteIndex = byteIndex / size_t(unit) * size_t(unit) + size_t(unit - 1) - byteIndex % size_t(unit);
                    const size_t at = base + offsets[size_t(i)] + byteIndex;
                    if (at >= d.size()) throw std::runtime_error(path + ": bitmap out of range");
                    const uint8_t b = d[at];
                    row[size_t(x)] = msbBits ? (b >> (7 - x % 8)) & 1 : (b >> (x % 8)) & 1;
                }
                g.rows.push_back(row);
            }
        }
    }
    {  // encodings
        Reader r{d, find(1u << 5).offset};
        r.Format();
        const int min2 = r.I16(), max2 = r.I16(), min1 = r.I16(), max1 = r.I16();
        r.I16();  // default character
        const int per = max2 - min2 + 1;
        for (int b1 = min1; b1 <= max1; ++b1)
            for (int b2 = min2; b2 <= max2; ++b2) {
                const int idx = uint16_t(r.I16());
                const int code = b1 * 256 + b2;
                if (code < 256 && idx != 0xFFFF && idx < int(font.glyphs.size())) font.byCode[size_t(code)] = idx;
            }
        (void)per;
    }
    return font;
}

// One record {offset, width, rows} for a cell of `cellWidth` x `height`.
std::vector<uint8_t> Record(const Font& font, int code, int cellWidth, int height)
{
    std::vector<std::vector<bool>> cell(static_cast<size_t>(height), std::vector<bool>(static_cast<size_t>(cellWidth)));
    int inkLeft = cellWidth, inkRight = -1;
    const int gi = font.byCode[size_t(code)];
    if (gi >= 0) {
        const Glyph& g = font.glyphs[size_t(gi)];
        for (int y = 0; y < int(g.rows.size()); ++y) {
            const int cy = font.ascent - g.ascent + y;
            if (cy < 0 || cy >= height) continue;
            for (int x = 0; x < int(g.rows[size_t(y)].size()); ++x) {
                const int cx = g.lsb + x;
                if (cx < 0 || cx >= cellWidth || !g.rows[size_t(y)][size_t(x)]) continue;
                cell[size_t(cy)][size_t(cx)] = true;
                inkLeft = std::min(inkLeft, cx);
                inkRight = std::max(inkRight, cx);
            }
        }
    }
    int offset = 0, width = 4;  // blank glyphs advance like a space
    if (inkRight >= 0) {
        offset = inkLeft;
        width = inkRight - inkLeft + 2;  // the ink and one blank column
    }
    const int bytes = (width + 7) / 8;
    if (offset + width > bytes * 8) throw std::runtime_error("glyph " + std::to_string(code) + " does not fit its bytes");
    std::vector<uint8_t> rec{uint8_t(offset), uint8_t(width)};
    for (int y = 0; y < height; ++y)
        for (int b = 0; b < bytes; ++b) {
            uint8_t v = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = b * 8 + bit;
                if (x < cellWidth && cell[size_t(y)][size_t(x)]) v |= uint8_t(0x80 >> bit);
            }
            rec.push_back(v);
        }
    return rec;
}

std::string Table(const std::string& name, const Font& font, int first, int last, int cellWidth, int height)
{
    std::ostringstream os;
    std::vector<uint8_t> all;
    os << "const uint8_t " << name << "[] = {\n";
    for (int code = first; code <= last; ++code) {
        const std::vector<uint8_t> rec = Record(font, code, cellWidth, height);
        os << "    ";
        for (uint8_t b : rec) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X,", b);
            os << hex;
        }
        os << "  // " << code << "\n";
        all.insert(all.end(), rec.begin(), rec.end());
    }
    os << "};\nconst size_t " << name << "Size = " << all.size() << ";\n";
    return os.str();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <misc font folder> <output .cpp>\n", argv[0]);
        return 2;
    }
    try {
        const std::string dir = argv[1];
        const Font f8 = LoadPcf(dir + "/5x8-ISO8859-1.pcf.gz");
        const Font f9 = LoadPcf(dir + "/6x9-ISO8859-1.pcf.gz");
        std::ofstream out(argv[2]);
        out << "// Generated by tools/hostglyphs from the public-domain X11 misc-fixed fonts\n"
               "// 5x8-ISO8859-1 and 6x9-ISO8859-1 (licence: tools/hostglyphs/FONT-LICENSE).\n"
               "// Do not edit; run the converter again.\n"
               "#include \"platform/draw/HostGlyphs.h\"\n\n"
            << Table("kHostGlyphs6x8", f8, 1, 255, 6, 8) << "\n"
            << Table("kHostGlyphs6x9", f9, 32, 127, 6, 9);
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hostglyphs: %s\n", e.what());
        return 1;
    }
    return 0;
}
