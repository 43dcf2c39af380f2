// The test harness itself: the golden-image comparison, the GUI runner and
// the names of table rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/CaseName.h"
#include "support/golden.h"
#include "support/gui_smoke.h"

namespace {

// An opaque 16 x 8 picture in two colours: (0, 0) has an even sum and gets 0xFF385670, (1, 0) an
// odd one and gets white. The tests that compare it rely on it matching the stored golden exactly.
os::RgbaImage Checkerboard()
{
    os::RgbaImage img(16, 8);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.at(x, y) = ((x + y) & 1) ? 0xFFFFFFFFu : 0xFF385670u;
    return img;
}

// The mismatch tests run in parallel processes and write their pictures under
// the same golden name: each gets an output directory of its own.
void UseOwnOutputDir()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // An unset or empty variable falls back to the current folder.
    const char* build = std::getenv("YUBO_BUILD_DIR");
    const std::string dir = std::string(build && *build ? build : ".") + "/golden-out-" + info->name();
    // The new value holds for the whole process and is not restored, so a second call in the same
    // process would nest its folder inside the first one.
    setenv("YUBO_BUILD_DIR", dir.c_str(), 1);
}

TEST(Golden, IdenticalPictureMatches)
{
    EXPECT_TRUE(test::MatchesGolden(Checkerboard(), "support/checkerboard"));
}

TEST(Golden, OneChangedPixelFailsAndLeavesActualAndDiff)
{
    unsetenv("YUBO_UPDATE_GOLDEN");  // a mismatch must never rewrite the golden here
    UseOwnOutputDir();
    os::RgbaImage img = Checkerboard();
    // 5 + 3 is even, so this pixel was 0xFF385670 and green is a real change.
    img.at(5, 3) = 0xFF00FF00u;
    const auto result = test::MatchesGolden(img, "support/checkerboard");
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("1 pixel(s) differ, first at (5, 3)"), std::string::npos)
        << result.message();
    const std::string base = test::GoldenOutputDir() + "/support/checkerboard";
    os::RgbaImage actual, diff;
    // ASSERT rather than EXPECT, because the pixel reads below need both pictures loaded.
    ASSERT_TRUE(os::LoadPng(base + ".actual.png", actual));
    ASSERT_TRUE(os::LoadPng(base + ".diff.png", diff));
    EXPECT_EQ(actual.at(5, 3), 0xFF00FF00u);
    EXPECT_EQ(diff.at(5, 3), 0xFFFF0000u);
    // The neighbour was not changed, so the diff must not paint it in the marking red.
    EXPECT_NE(diff.at(4, 3), 0xFFFF0000u);
}

TEST(Golden, SizeMismatchFails)
{
    unsetenv("YUBO_UPDATE_GOLDEN");
    UseOwnOutputDir();
    // Only the width differs from the golden, 15 against 16.
    os::RgbaImage img(15, 8, 0xFF385670u);
    EXPECT_FALSE(test::MatchesGolden(img, "support/checkerboard"));
}

TEST(Golden, PngRoundTripKeepsTranslucentPixels)
{
    os::RgbaImage img(3, 1);
    // The top byte is alpha: one half-transparent, one fully transparent and one opaque pixel.
    img.at(0, 0) = 0x80FF0000u;
    img.at(1, 0) = 0x00000000u;
    img.at(2, 0) = 0xFF123456u;
    const std::string path = test::GoldenOutputDir() + "/roundtrip.png";
    // No comparison has run in this test, so it makes the folder itself before saving.
    std::filesystem::create_directories(test::GoldenOutputDir());
    ASSERT_TRUE(os::SavePng(path, img));
    os::RgbaImage back;
    ASSERT_TRUE(os::LoadPng(path, back));
    EXPECT_EQ(back.pixels, img.pixels);
    EXPECT_FALSE(os::LoadPng(path + ".missing", back));
}

TEST(CaseName, SentencesBecomeTestNamesThatKeepTheirWordsAndNumbersApart)
{
    EXPECT_EQ(test::CaseName("on at the odd channel moves to the even one"), "OnAtTheOddChannelMovesToTheEvenOne");
    // A run of signs between two numbers shrinks to one underscore, while a word after a number
    // needs only its capital.
    EXPECT_EQ(test::CaseName("44 + 28 + 28 = 100 fits"), "44_28_28_100Fits");
    EXPECT_EQ(test::CaseName("50[2] with 49 off"), "50_2With49Off");
    // An apostrophe is dropped without starting a new word.
    EXPECT_EQ(test::CaseName("synced delays follow the image's tempo"), "SyncedDelaysFollowTheImagesTempo");
    EXPECT_EQ(test::CaseName("MAIN C alike"), "MAINCAlike");
    // With no letter or digit left, a fixed name stands in, as a test name can't be empty.
    EXPECT_EQ(test::CaseName(" -- "), "Unnamed");
}

}  // namespace
