/*
 * Unpacks a gzip-compressed PCF font into memory and decodes it into glyph metrics, pixel rows and
 * a code-to-glyph index. The table of contents is read first, and then each table through a Reader
 * of its own placed at that table's offset. Metrics must come before bitmaps and encodings,
 * because the bitmaps take their dimensions from the glyphs and the encodings check their indexes
 * against the glyph count. Malformed input ends in a std::runtime_error that carries the font's
 * name.
 */
#include "pcf_reader.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace pcf {
namespace {

enum : uint32_t {
    kAccelerators = 1u << 1,
    kMetrics = 1u << 2,
    kBitmaps = 1u << 3,
    kEncodings = 1u << 5,
    kBdfAccelerators = 1u << 8,
};

// A bounds-checked reader of one PCF table; each table starts with its format
// word (always least significant byte first), whose bit 2 gives the byte order
// of the rest.
struct Reader {
    const std::vector<uint8_t>& d;
    const std::string& name;
    size_t pos;
    bool big = false;

    // Reads an unsigned value of up to four bytes and advances. The bytes 00 00 01 02 give 0x102
    // in big order and 0x02010000 in little order.
    uint32_t U(int bytes)
    {
        // Comparing the remaining length avoids a sum that could wrap round for a huge offset.
        if (pos > d.size() || d.size() - pos < size_t(bytes)) throw std::runtime_error(name + ": truncated font");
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
    // Compressed metrics are stored with 0x80 added: 0x7F means -1.
    int U8Biased() { return int(U(1)) - 0x80; }
    uint32_t Format()
    {
        // Must be the first read of a table: the format word is little-endian whatever order the
        // rest has.
        big = false;
        const uint32_t f = U(4);
        big = (f & 4) != 0;
        return f;
    }
};

struct Toc {
    uint32_t type, format, size, offset;
};

}  // namespace

const Glyph* Font::Find(int code) const
{
    // Entries of -1 mean the code has no glyph.
    if (code < 0 || code >= int(byCode.size()) || byCode[size_t(code)] < 0) return nullptr;
    return &glyphs[size_t(byCode[size_t(code)])];
}

Font ParsePcf(const std::vector<uint8_t>& d, const std::string& name)
{
    Reader h{d, name, 0};
    if (h.U(4) != 0x70636601u) throw std::runtime_error(name + ": not a PCF font");
    const uint32_t tables = h.U(4);
    // The header takes 8 bytes and each entry 16. Both reads above have succeeded, so the
    // subtraction can't go below zero.
    if (tables > (d.size() - 8) / 16) throw std::runtime_error(name + ": truncated table of contents");
    std::vector<Toc> toc;
    // Braced initialisers are evaluated left to right, so the four reads match the order of the
    // fields.
    for (uint32_t i = 0; i < tables; ++i) toc.push_back(Toc{h.U(4), h.U(4), h.U(4), h.U(4)});
    auto find = [&](uint32_t type) -> const Toc* {
        for (const Toc& t : toc)
            if (t.type == type) return &t;
        return nullptr;
    };
    auto need = [&](uint32_t type) -> const Toc& {
        if (const Toc* t = find(type)) return *t;
        throw std::runtime_error(name + ": table " + std::to_string(type) + " missing");
    };
    Font font;

    {  // accelerators: the font's ascent and descent (BDF accelerators preferred)
        const Toc* t = find(kBdfAccelerators);
        // The plain accelerators are required only when the BDF ones are absent.
        Reader r{d, name, (t ? *t : need(kAccelerators)).offset};
        r.Format();
        r.pos += 8;  // flags, default direction and padding
        font.ascent = r.I32();
        font.descent = r.I32();
    }
    {  // metrics
        Reader r{d, name, need(kMetrics).offset};
        const bool compressed = (r.Format() & 0x100) != 0;
        const int count = compressed ? r.I16() : r.I32();
        // Each glyph takes several bytes, so a count above the file size can't be real and is
        // stopped before the loop.
        if (count < 0 || size_t(count) > d.size()) throw std::runtime_error(name + ": bad glyph count");
        for (int i = 0; i < count; ++i) {
            Glyph g;
            if (compressed) {
                g.left = r.U8Biased();
                g.right = r.U8Biased();
                g.width = r.U8Biased();
                g.ascent = r.U8Biased();
                g.descent = r.U8Biased();
            } else {
                g.left = r.I16();
                g.right = r.I16();
                g.width = r.I16();
                g.ascent = r.I16();
                g.descent = r.I16();
                r.U(2);  // attributes
            }
            font.glyphs.push_back(g);
        }
    }
    {  // bitmaps
        Reader r{d, name, need(kBitmaps).offset};
        const uint32_t f = r.Format();
        const int count = r.I32();
        // Offset i belongs to glyph i of the metrics, so both tables must agree on the count.
        if (count != int(font.glyphs.size())) throw std::runtime_error(name + ": glyph count mismatch");
        std::vector<uint32_t> offsets;
        for (int i = 0; i < count; ++i) offsets.push_back(r.U(4));
        // One total for each of the four possible row paddings; only the one for this font's
        // padding is used.
        uint32_t sizes[4];
        for (uint32_t& s : sizes) s = r.U(4);
        // The glyph offsets count from here, just behind the four sizes.
        const size_t base = r.pos;
        const int pad = 1 << (f & 3);
        const bool msbBits = (f & 8) != 0;
        const int unit = 1 << ((f >> 4) & 3);
        // Bytes of a scan unit are stored in the byte order; the leftmost
        // pixel sits in the first byte only when that order equals the bit order.
        const bool swap = unit > 1 && (((f & 4) != 0) != msbBits);
        if (sizes[f & 3] > d.size() - base) throw std::runtime_error(name + ": truncated bitmaps");
        for (int i = 0; i < count; ++i) {
            Glyph& g = font.glyphs[size_t(i)];
            const int w = g.right - g.left, rows = g.ascent + g.descent;
            // Bounds the metrics before they size any row: a negative width would turn into a huge
            // vector length.
            if (w < 0 || w > 256 || rows < 0 || rows > 256) throw std::runtime_error(name + ": bad glyph metrics");
            // Rounds up to whole bytes and then to the padding: 10 pixels need 2 bytes, which
            // become 4 with a padding of 4.
            const int rowBytes = ((w + 7) / 8 + pad - 1) / pad * pad;
            for (int y = 0; y < rows; ++y) {
                std::vector<bool> row(static_cast<size_t>(w));
                for (int x = 0; x < w; ++x) {
                    size_t byteIndex = size_t(y * rowBytes + x / 8);
                    // Mirrors the byte within its scan unit: with units of 4, byte 1 becomes 2 and
                    // byte 5 becomes 6.
                    if (swap) byteIndex = byteIndex / size_t(unit) * size_t(unit) + size_t(unit - 1) - byteIndex % size_t(unit);
                    const size_t at = base + offsets[size_t(i)] + byteIndex;
                    // Checked for every pixel, since the offsets come from the file and may point
                    // anywhere.
                    if (at >= d.size()) throw std::runtime_error(name + ": bitmap out of range");
                    const uint8_t b = d[at];
                    row[size_t(x)] = msbBits ? (b >> (7 - x % 8)) & 1 : (b >> (x % 8)) & 1;
                }
                g.rows.push_back(std::move(row));
            }
        }
    }
    {  // encodings: codes 0-255 only
        Reader r{d, name, need(kEncodings).offset};
        r.Format();
        const int min2 = r.I16(), max2 = r.I16(), min1 = r.I16(), max1 = r.I16();
        r.I16();  // default character
        for (int b1 = min1; b1 <= max1; ++b1)
            for (int b2 = min2; b2 <= max2; ++b2) {
                // Read even for codes that are not kept, so that the position stays in step. The
                // cast makes the "no glyph" mark compare as 0xFFFF rather than -1.
                const int idx = uint16_t(r.I16());
                const int code = b1 * 256 + b2;
                if (code >= 0 && code < 256 && idx != 0xFFFF && idx < int(font.glyphs.size()))
                    font.byCode[size_t(code)] = idx;
            }
    }
    return font;
}

Font LoadPcfGz(const std::string& path)
{
    // zlib also passes uncompressed files through unchanged, so a plain PCF file loads too.
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    gzclose(f);
    // gzread returns 0 at the end and a negative number on an error; the file is already closed by
    // the time this throws.
    if (n < 0) throw std::runtime_error("cannot read " + path);
    return ParsePcf(data, path);
}

}  // namespace pcf
