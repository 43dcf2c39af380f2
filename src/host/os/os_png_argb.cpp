#include "host/os/os_png_argb.h"

#include <png.h>

#include <csetjmp>

#include <cstddef>
#include <cstring>
#include <fstream>

#include "host/os/os_image_file.h"

namespace os {

namespace {

// The whole file, when it is no larger than the limit.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kImageMaxFileSize) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The signature, then the header chunk first (as the format demands) with a
// picture size within the limits.
bool HeaderWithinLimits(const std::vector<uint8_t>& bytes)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 + 8 + 13 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    const uint8_t* chunk = bytes.data() + 8;
    if (BigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
    const uint32_t w = BigEndian32(chunk + 8), h = BigEndian32(chunk + 12);
    return w > 0 && h > 0 && w <= uint32_t(kImageMaxSide) && h <= uint32_t(kImageMaxSide) &&
           size_t{w} * size_t{h} <= kImageMaxPixels;
}

struct Reader {
    const std::vector<uint8_t>* bytes;
    size_t pos;
};

void ReadBytes(png_structp png, png_bytep out, size_t length)
{
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (length > r->bytes->size() - r->pos) png_error(png, "truncated");
    std::memcpy(out, r->bytes->data() + r->pos, length);
    r->pos += length;
}

// libpng reports errors by jumping back to Decode; warnings are not news.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Premultiplied 0xAARRGGBB, rounded as cairo rounds (alpha x colour / 255).
inline uint32_t MultiplyAlpha(uint32_t alpha, uint32_t colour)
{
    const uint32_t t = alpha * colour + 0x80;
    return (t + (t >> 8)) >> 8;
}

// The decoder's last step on each row: R, G, B bytes (every flavour is
// expanded to them first) or R, G, B, A bytes become premultiplied native
// words in place; a row of three channels is widened from its end.
void ToPremultipliedWords(png_structp, png_row_infop row, png_bytep data)
{
    const size_t width = row->width;
    if (row->channels == 3) {
        for (size_t i = width; i-- > 0;) {
            const png_bytep p = data + 3 * i;
            const uint32_t word = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            std::memcpy(data + 4 * i, &word, 4);
        }
        return;
    }
    for (size_t i = 0; i < width; ++i) {
        const png_bytep p = data + 4 * i;
        const uint32_t a = p[3];
        uint32_t word = 0;
        if (a == 0xFF)
            word = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        else if (a != 0)
            word = a << 24 | MultiplyAlpha(a, p[0]) << 16 | MultiplyAlpha(a, p[1]) << 8 | MultiplyAlpha(a, p[2]);
        std::memcpy(p, &word, 4);
    }
}

struct Decoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    ~Decoder() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Kept free of objects with destructors between the jump point and the
// decoder's calls: libpng leaves through longjmp on bad data.
bool Decode(Decoder& d, Reader& reader, const ArgbTarget& target, bool* opaque)
{
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_set_read_fn(d.png, &reader, &ReadBytes);
#ifdef PNG_IGNORE_ADLER32
    // Each chunk's CRC is still checked; the second checksum over the
    // decompressed rows (a sixth of the decoding) is not computed.
    png_set_option(d.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(d.png, d.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(d.png, d.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    const bool transparent = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(d.png, d.info, PNG_INFO_tRNS);
    // Every flavour becomes 8-bit R, G, B (A), then native words (below).
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(d.png);
    if (colour == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(d.png);
    if (png_get_valid(d.png, d.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(d.png);
    if (depth == 16) png_set_strip_16(d.png);
    if (depth < 8) png_set_packing(d.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(d.png);
    if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(d.png);
    png_set_read_user_transform_fn(d.png, &ToPremultipliedWords);
    png_set_user_transform_info(d.png, nullptr, 8, 4);
    png_read_update_info(d.png, d.info);
    png_get_IHDR(d.png, d.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (depth != 8 || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGB_ALPHA) || w == 0 || h == 0 ||
        h != d.rows.size() || png_get_rowbytes(d.png, d.info) != size_t{w} * 4)
        return false;
    size_t rowWords = 0;
    uint32_t* out = target(static_cast<int>(w), static_cast<int>(h), rowWords);
    if (!out || rowWords < w) return false;
    for (png_uint_32 y = 0; y < h; ++y) d.rows[y] = reinterpret_cast<png_bytep>(out + size_t{y} * rowWords);
    png_read_image(d.png, d.rows.data());
    if (opaque) *opaque = !transparent;
    return true;
}

}  // namespace

bool ReadPngPremultipliedArgb(const std::string& path, const ArgbTarget& target, bool* opaque)
{
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes) || !HeaderWithinLimits(bytes)) return false;
    Decoder d;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &PngError, &PngWarning);
    if (!d.png) return false;
    d.info = png_create_info_struct(d.png);
    if (!d.info) return false;
    // The rows' pointers before the jump point: the header gave the height.
    d.rows.resize(BigEndian32(bytes.data() + 8 + 12));
    Reader reader{&bytes, 0};
    return Decode(d, reader, target, opaque);
}

bool ReadPngPremultipliedArgb(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height)
{
    pixels.clear();
    width = height = 0;
    const bool ok = ReadPngPremultipliedArgb(path, [&](int w, int h, size_t& rowWords) {
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        rowWords = static_cast<size_t>(w);
        width = w;
        height = h;
        return pixels.data();
    });
    if (!ok) {
        pixels.clear();
        width = height = 0;
    }
    return ok;
}

}  // namespace os
