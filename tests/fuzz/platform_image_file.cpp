// Image files as the image bank reads them from disk (LCGImageARGB::LoadFile):
// a file of any content loads as a whole picture within the size limits, or
// not at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/draw/LCGImage.h"
#include "host/os/os_image_file.h"
#include "support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::Files files;
    const std::string path = files.Write("image.png", data, size);
    if (path.empty()) return 0;
    LCGImageARGB image;
    if (!image.LoadFile(path)) {
        if (image.HasPixels() || image.IntWidth() != 0 || image.IntHeight() != 0) std::abort();
        return 0;
    }
    const int w = image.IntWidth(), h = image.IntHeight();
    if (w <= 0 || h <= 0 || w > os::kImageMaxSide || h > os::kImageMaxSide ||
        static_cast<size_t>(w) * static_cast<size_t>(h) > os::kImageMaxPixels)
        std::abort();
    // Every pixel can be read, premultiplied: no colour above its alpha.
    const uint32_t* p = image.Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = p[static_cast<size_t>(y) * (image.RowBytes() / 4) + static_cast<size_t>(x)];
            const uint32_t a = v >> 24;
            if (((v >> 16) & 0xFF) > a || ((v >> 8) & 0xFF) > a || (v & 0xFF) > a) std::abort();
        }
    return 0;
}
