/*
 * Compares rendered pictures with stored PNG files pixel by pixel and leaves the evidence of a
 * mismatch on disk. MatchesGolden does the judging: it loads the golden, counts differences, and
 * then either rewrites the golden or saves the actual picture and a diff. BecomesGolden polls a
 * picture source first and hands its last picture to MatchesGolden, so both give the same report.
 * The environment is read on each call, so nothing is kept between comparisons.
 */
#include "support/golden.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace test {

namespace fs = std::filesystem;

std::string GoldenOutputDir()
{
    const char* build = std::getenv("YUBO_BUILD_DIR");
    return (fs::path(build && *build ? build : ".") / "golden-out").string();
}

namespace {

os::RgbaImage MakeDiff(const os::RgbaImage& golden, const os::RgbaImage& actual)
{
    const int w = std::max(golden.width, actual.width);
    const int h = std::max(golden.height, actual.height);
    // Starts all red at the larger of both sizes; only equal pixels are painted over, so areas
    // that one picture lacks stay red.
    os::RgbaImage diff(w, h, 0xFFFF0000u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inG = x < golden.width && y < golden.height;
            const bool inA = x < actual.width && y < actual.height;
            if (inG && inA && golden.at(x, y) == actual.at(x, y)) {
                const uint32_t p = golden.at(x, y);
                // A quarter of each channel dims the match: 0x80 becomes 0x20.
                const uint32_t r = ((p >> 16) & 0xFF) / 4, g = ((p >> 8) & 0xFF) / 4, b = (p & 0xFF) / 4;
                diff.at(x, y) = 0xFF000000u | (r << 16) | (g << 8) | b;
            }
        }
    return diff;
}

}  // namespace

::testing::AssertionResult MatchesGolden(const os::RgbaImage& actual, const std::string& name)
{
    const fs::path goldenPath = fs::path(YUBO_GOLDEN_DIR) / (name + ".png");
    const char* update = std::getenv("YUBO_UPDATE_GOLDEN");
    const bool mayUpdate = update && std::string(update) == "1";

    os::RgbaImage golden;
    const bool haveGolden = os::LoadPng(goldenPath.string(), golden);
    long differing = 0;
    int firstX = -1, firstY = -1;
    if (haveGolden && golden.width == actual.width && golden.height == actual.height) {
        for (int y = 0; y < actual.height; ++y)
            for (int x = 0; x < actual.width; ++x)
                if (golden.at(x, y) != actual.at(x, y)) {
                    // The scan goes row by row, so this is the topmost difference, and the
                    // leftmost in its row.
                    if (differing++ == 0) firstX = x, firstY = y;
                }
        if (differing == 0) return ::testing::AssertionSuccess();
    }
    // Reached only when the golden is missing or different, so a matching file is not rewritten.
    // If saving fails, the normal failure report follows.
    if (mayUpdate) {
        fs::create_directories(goldenPath.parent_path());
        if (os::SavePng(goldenPath.string(), actual))
            return ::testing::AssertionSuccess() << "golden written: " << goldenPath;
    }

    const fs::path outBase = fs::path(GoldenOutputDir()) / name;
    // The name may contain folders, as in "hmi/message/progress_window", so the parent has to
    // exist before saving.
    fs::create_directories(outBase.parent_path());
    os::SavePng(outBase.string() + ".actual.png", actual);
    std::ostringstream msg;
    if (!haveGolden) {
        msg << "no golden picture " << goldenPath << "; actual written to " << outBase.string()
            << ".actual.png (YUBO_UPDATE_GOLDEN=1 writes the golden)";
        return ::testing::AssertionFailure() << msg.str();
    }
    os::SavePng(outBase.string() + ".diff.png", MakeDiff(golden, actual));
    // With equal sizes at least one pixel differed, so firstX and firstY are valid below; with
    // unequal sizes they are still -1.
    if (golden.width != actual.width || golden.height != actual.height) {
        msg << name << ": size " << actual.width << "x" << actual.height << ", golden " << golden.width << "x"
            << golden.height;
    } else {
        msg << name << ": " << differing << " pixel(s) differ, first at (" << firstX << ", " << firstY << "): 0x"
            << std::hex << actual.at(firstX, firstY) << " instead of 0x" << golden.at(firstX, firstY);
    }
    msg << "; see " << outBase.string() << ".actual.png and .diff.png";
    return ::testing::AssertionFailure() << msg.str();
}

::testing::AssertionResult BecomesGolden(const std::function<os::RgbaImage()>& take, const std::string& name,
                                         const WaitUntil& waitUntil)
{
    os::RgbaImage golden, shot;
    const bool have = os::LoadPng((fs::path(YUBO_GOLDEN_DIR) / (name + ".png")).string(), golden);
    waitUntil(
        [&] {
            shot = take();
            // Without a golden this stays false, so the whole wait passes and the last picture is
            // the one reported.
            return have && shot.width == golden.width && shot.pixels == golden.pixels;
        },
        have ? 10000 : 3000);
    return MatchesGolden(shot, name);
}

void SleepUntil(const std::function<bool()>& done, int ms)
{
    // Only the sleeps are counted, in steps of 100: ms = 250 allows three sleeps, and done() is
    // asked once more after the last.
    for (int waited = 0; !done() && waited < ms; waited += 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

os::RgbaImage FromIndexed(const uint8_t* pixels, int width, int height, int stride, const uint32_t* palette)
{
    os::RgbaImage img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.at(x, y) = 0xFF000000u | (palette[pixels[static_cast<size_t>(y) * stride + x]] & 0xFFFFFFu);
    return img;
}

}  // namespace test
