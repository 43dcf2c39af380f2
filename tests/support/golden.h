// Pixel tests against reviewed pictures in tests/golden/.
//
//   EXPECT_TRUE(test::MatchesGolden(image, "hmi/message/progress_window"));
//
// On a mismatch the actual picture and a diff (changed pixels red on a dimmed
// copy of the golden) are written to <build>/golden-out/<name>.actual.png and
// .diff.png for a person to look at.  With YUBO_UPDATE_GOLDEN=1 in the
// environment a missing or different golden is (re)written instead; look at it
// before committing it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "host/os/os_image_file.h"

namespace test {

// Where mismatch pictures go: $YUBO_BUILD_DIR/golden-out, else ./golden-out.
std::string GoldenOutputDir();

// Compares `actual` with tests/golden/<name>.png pixel by pixel.
::testing::AssertionResult MatchesGolden(const os::RgbaImage& actual, const std::string& name);

// Takes pictures with `take` until one is the reviewed picture `name`, then
// compares the last one taken (for a program that draws on its own time).
// `waitUntil`(done, ms) calls done() now and again, letting the program run
// in between, until it answers true or ms milliseconds have passed; it is
// given 10 s, or 3 s while there is no such picture yet.
using WaitUntil = std::function<void(const std::function<bool()>& done, int ms)>;
::testing::AssertionResult BecomesGolden(const std::function<os::RgbaImage()>& take, const std::string& name,
                                         const WaitUntil& waitUntil);
// The WaitUntil for a program running in another process: sleeps a tenth of
// a second between the calls of done().
void SleepUntil(const std::function<bool()>& done, int ms);

// An 8-bit indexed buffer (the LCD's colour indexes) turned into a picture
// through a palette of 256 0xRRGGBB entries.
os::RgbaImage FromIndexed(const uint8_t* pixels, int width, int height, int stride, const uint32_t* palette);

}  // namespace test
