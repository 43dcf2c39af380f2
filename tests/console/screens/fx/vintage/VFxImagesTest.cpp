// The vintage panel pictures: each has the size and frame count its panel,
// control or page draws it with, in the 8-bit byte-swapped form.
#include <gtest/gtest.h>

#include <set>

#include "console/screens/fx/vintage/VFxImages.h"

namespace {

// Checks the picture set in two ways: its shape against a hand-written table, and the pixels of
// the VFD glyph strip. The first test fetches each row's picture by index, compares size and
// format, and collects the indexes in a set, so that a picture added without a row makes the test
// fail. The second reads the strip's raw bytes and counts on the layout the table states: 41
// cells, 10 wide and 15 high, one below the other.
struct VFxPictureSize {
    // Index handed to GetVFxImage, which the test expects to be answered from 0 up to
    // kVFxImageCount - 1.
    int which;
    int width;
    // Height of a single frame, not of the whole bitmap.
    int frameHeight;
    // Frames are stacked downwards, so the bitmap is frameHeight * frames high and one frame wide:
    // the 24 Retra knob frames of 24 rows make 576 rows.
    int frames;
};

// Sizes and frame layouts as the panels, controls and pages use them.
constexpr VFxPictureSize kVFxPictureSizes[] = {
    {kVFxImgFrontTop, 702, 1, 1},
    {kVFxImgFrontBody, 702, 4, 1},
    {kVFxImgFrontBottom, 702, 1, 1},
    {kVFxImgUnderTop, 702, 4, 1},
    {kVFxImgUnderBody, 702, 4, 1},
    {kVFxImgUnderBottom, 702, 1, 1},
    {kVFxImgFrontSinkCorners, 3, 3, 4},
    {kVFxImgTapellaGrnCorners, 4, 4, 4},
    {kVFxImgVfdCap, 10, 28, 2},
    {kVFxImgVfdGlyphs, 10, 15, 41},
    {kVFxImgRetraFace, 54, 51, 1},
    {kVFxImgRetraKnob, 25, 24, 24},
    {kVFxImgTapellaFace, 56, 56, 1},
    {kVFxImgTapellaKnob, 23, 23, 24},
    {kVFxImgSlideSwV, 16, 30, 2},
    {kVFxImgSlideSwH, 30, 16, 2},
    {kVFxImgSeesawSwV, 25, 25, 2},
    {kVFxImgDextalBtn, 44, 30, 1},
    {kVFxImgDextalLed, 10, 4, 1},
    {kVFxImgDimmoGray, 34, 24, 2},
    {kVFxImgDimmoBlack, 34, 24, 2},
    {kVFxImgDimmoAllOff, 34, 24, 1},
    {kVFxImgDimmoFrmCorners, 4, 4, 4},
    {kVFxImgHalvernFurther, 58, 13, 2},
    {kVFxImgHalvernReverb, 58, 13, 2},
    {kVFxImgHalvernNonLnr, 58, 13, 2},
    {kVFxImgChA, 31, 10, 1},
    {kVFxImgChB, 31, 10, 1},
    {kVFxImgOn, 13, 6, 1},
    {kVFxImgOff, 17, 6, 1},
    {kVFxImgEffect, 32, 6, 1},
    {kVFxImgDirect, 31, 6, 1},
    {kVFxImgVfdLevel, 27, 6, 1},
    {kVFxImgScaleMin, 5, 6, 1},
    {kVFxImgScaleMid, 5, 6, 1},
    {kVFxImgScaleMax, 9, 6, 1},
    {kVFxImgNorm, 25, 6, 1},
    {kVFxImgInv, 13, 6, 1},
    {kVFxImgChBMod, 43, 6, 1},
    {kVFxImgTapellaStrip, 583, 4, 1},
    {kVFxImgTapellaNamePlate, 192, 10, 1},
    {kVFxImgTapellaGraphic, 70, 38, 1},
    {kVFxImgTapellaEffect, 33, 6, 1},
    {kVFxImgTapellaRevStereo, 35, 14, 1},
    {kVFxImgTapellaOn, 12, 6, 1},
    {kVFxImgTapellaDirect, 30, 6, 1},
    {kVFxImgTapellaModeSel, 77, 7, 1},
    {kVFxImgTapellaModeScale, 121, 116, 1},
    {kVFxImgTapellaBass, 23, 6, 1},
    {kVFxImgTapellaTreble, 33, 6, 1},
    {kVFxImgTapellaRevVol, 51, 6, 1},
    {kVFxImgTapellaRepeat, 56, 6, 1},
    {kVFxImgTapellaIntensity, 43, 6, 1},
    {kVFxImgTapellaEchoVol, 41, 6, 1},
    {kVFxImgTapellaHeadPan, 47, 7, 1},
    {kVFxImgTapellaWowFlutter, 87, 7, 1},
    {kVFxImgVfdShort, 29, 6, 1},
    {kVFxImgVfdMiddle, 31, 6, 1},
    {kVFxImgVfdLong, 23, 6, 1},
    {kVFxImgVfdTapeDist, 43, 6, 1},
    {kVFxImgVfdRate, 21, 6, 1},
    {kVFxImgVfdDepth, 27, 6, 1},
    {kVFxImgModLink, 41, 6, 1},
    // Halvern
    {kVFxImgHalvernNamePlate, 83, 15, 1},
    {kVFxImgHalvernEqPlate, 58, 13, 1},
    {kVFxImgHalvernHi, 9, 7, 1},
    {kVFxImgHalvernMid, 17, 7, 1},
    {kVFxImgHalvernLow, 21, 7, 1},
    {kVFxImgVfdMixBalance, 57, 6, 1},
    {kVFxImgVfdPreDelay, 46, 6, 1},
    {kVFxImgVfdRevTime, 38, 6, 1},
    {kVFxImgVfdHfDamp, 39, 6, 1},
    {kVFxImgVfdRevSel, 35, 6, 1},
    {kVFxImgVfdOutput, 35, 6, 1},
    {kVFxImgVfdGateTime, 44, 6, 1},
    {kVFxImgVfdQ, 6, 6, 1},
    {kVFxImgVfdFrequency, 51, 6, 1},
    {kVFxImgVfdGain, 49, 6, 1},
    {kVFxImgVfdRevDensity, 55, 6, 1},
    {kVFxImgVfdAtkGain, 39, 6, 1},
    {kVFxImgVfdAtkTime, 38, 6, 1},
    {kVFxImgVfdDensity, 35, 6, 1},
    // Dextal
    {kVFxImgDextalNamePlate, 83, 16, 1},
    {kVFxImgDextalDelay, 36, 7, 1},
    {kVFxImgDextalModulation, 72, 7, 1},
    {kVFxImgDextalBtnEffect, 33, 6, 1},
    {kVFxImgDextalBtnFilter, 27, 6, 1},
    {kVFxImgDextalBtnTimeX2, 31, 6, 1},
    {kVFxImgDextalBtnDelayPhase, 26, 15, 1},
    {kVFxImgDextalBtnDirect, 29, 6, 1},
    {kVFxImgDextalBtnMod, 18, 6, 1},
    {kVFxImgDextalBtnFeedbackPhase, 42, 15, 1},
    {kVFxImgDextalBtnSync, 23, 6, 1},
    {kVFxImgDextalRateLamp, 12, 12, 2},
    {kVFxImgDextalMs, 11, 5, 1},
    {kVFxImgVfdTime, 24, 6, 1},
    {kVFxImgVfdFeedback, 43, 6, 1},
    {kVFxImgVfdOut, 21, 6, 1},
    {kVFxImgVfdModRate, 25, 6, 1},
    {kVFxImgVfdModDepth, 32, 6, 1},
    {kVFxImgVfdExpA, 25, 6, 1},
    {kVFxImgVfdExpB, 25, 6, 1},
    // Veltro
    {kVFxImgVeltroMultiMod, 91, 7, 1},
    {kVFxImgVeltroLfo1Depth, 53, 6, 1},
    {kVFxImgVeltroLfo1Rate, 48, 6, 1},
    {kVFxImgVeltroLfo2Depth, 53, 6, 1},
    {kVFxImgVeltroLfo2Rate, 48, 6, 1},
    {kVFxImgVeltroRate1Low, 25, 6, 1},
    {kVFxImgVeltroRate1High, 13, 6, 1},
    {kVFxImgVeltroRate2Low, 21, 6, 1},
    {kVFxImgVeltroRate2High, 18, 6, 1},
    {kVFxImgVeltroCenterFreq, 59, 7, 1},
    {kVFxImgVeltroResonance, 53, 6, 1},
    {kVFxImgVeltroShiftMode, 51, 6, 1},
    {kVFxImgVeltroFreqLow, 18, 6, 1},
    {kVFxImgVeltroFreqMid, 9, 6, 1},
    {kVFxImgVeltroFreqHigh, 21, 6, 1},
    {kVFxImgVeltro8Stage, 35, 6, 1},
    {kVFxImgVeltro4Stage, 35, 6, 1},
    {kVFxImgVeltroPhaseShifter, 96, 7, 1},
    {kVFxImgVeltroModel, 72, 8, 1},
    // Dimmo
    {kVFxImgDimmoDimensionMode, 94, 8, 1},
    {kVFxImgDimmoOff, 19, 7, 1},
    {kVFxImgDimmo1, 4, 7, 1},
    {kVFxImgDimmo2, 5, 7, 1},
    {kVFxImgDimmo3, 5, 7, 1},
    {kVFxImgDimmo4, 5, 7, 1},
    {kVFxImgDimmoUnit, 93, 7, 1},
    {kVFxImgDimmoModel, 74, 8, 1},
    {kVFxImgDimmoInputMode, 51, 6, 1},
    {kVFxImgDimmoMono, 25, 6, 1},
    {kVFxImgDimmoStereo, 34, 6, 1},
    // Sweepo
    {kVFxImgSweepoFeedback, 50, 7, 1},
    {kVFxImgSweepoModulation, 61, 7, 1},
    {kVFxImgSweepoCenterFreq, 59, 6, 1},
    {kVFxImgSweepoRate, 21, 6, 1},
    {kVFxImgSweepoDepth, 27, 6, 1},
    {kVFxImgSweepoEffectMode, 66, 7, 1},
    {kVFxImgSweepoFlanger1, 90, 13, 1},
    {kVFxImgSweepoFlanger2, 79, 13, 1},
    {kVFxImgSweepoFlanger3, 79, 13, 1},
    {kVFxImgSweepoModeOff, 50, 13, 1},
    {kVFxImgSweepoChorus, 91, 13, 1},
    {kVFxImgSweepoPhase, 32, 7, 1},
    {kVFxImgSweepoPhaseGraphic, 56, 75, 1},
    {kVFxImgArrowHead, 10, 7, 1},
    {kVFxImgSweepoUnit, 82, 18, 1},
    {kVFxImgSweepoModel, 72, 8, 1},
};

// A new picture needs a row in the table above, and a picture whose size or frame count changes
// needs its row changed with it.
TEST(VFxImages, EveryPictureHasItsSizeAndFramesIn8BitSwappedForm)
{
    // Holds the distinct indexes met so far. Each of them also has to yield a bitmap, so once the
    // set's size equals kVFxImageCount, no picture lacks a row. A repeated row fails on its own
    // and does not make the set grow, so it cannot hide a missing one.
    std::set<int> seen;
    for (const VFxPictureSize& s : kVFxPictureSizes) {
        // Adds the picture's index to any failure below, as the size and format checks do not name
        // the picture themselves.
        SCOPED_TRACE(s.which);
        EXPECT_TRUE(seen.insert(s.which).second) << "listed twice";
        const CHMIBitmap* bitmap = GetVFxImage(s.which);
        // A fatal check, because the lines below dereference the pointer. The first missing
        // picture therefore ends the test, and the later rows and the count go unchecked.
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->DepthCode(), 2);
        EXPECT_TRUE(bitmap->ByteSwapped());
        EXPECT_EQ(bitmap->Width(), s.width);
        EXPECT_EQ(bitmap->Height(), s.frameHeight * s.frames);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kVFxImageCount)) << "a picture without its size in the table";
    // The nearest index on either side of the valid range must give null and not some neighbouring
    // picture.
    EXPECT_EQ(GetVFxImage(-1), nullptr);
    EXPECT_EQ(GetVFxImage(kVFxImageCount), nullptr);
}

// The glyph strip's cells keep their last column dark so that the decimal
// point plotted there by the next cell stands alone; the space cell lights
// no segment.
TEST(VFxImages, VfdGlyphCellsLeaveTheDotColumnAndSpaceUnlit)
{
    const CHMIBitmap* strip = GetVFxImage(kVFxImgVfdGlyphs);
    ASSERT_NE(strip, nullptr);
    const uint8_t* rows = strip->Data();
    // Rows are padded to an even number of bytes: a width of 31 would take 32, while the strip's
    // 10 stays 10.
    const int rowBytes = (strip->Width() + 1) & ~1;
    // The checks compare with this one value only, so an unlit pixel may have any other value, and
    // the background need not be a single colour.
    constexpr uint8_t kLitSegment = 56;
    // Runs over the full height, 41 * 15 = 615 rows, and so covers every cell. Offset 9 is the
    // last byte of a 10-byte row.
    for (int y = 0; y < strip->Height(); ++y) EXPECT_NE(rows[y * rowBytes + 9], kLitSegment) << "row " << y;
    // The space is the first cell, so its pixels are rows 0 to 14 of the strip.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_NE(rows[y * rowBytes + x], kLitSegment) << x << ", " << y;
    // Cell n starts at row n * 15, so glyph 13 takes rows 195 to 209.
    int litInEight = 0;  // '8' is glyph 13
    for (int y = 13 * 15; y < 14 * 15; ++y)
        for (int x = 0; x < 10; ++x) litInEight += rows[y * rowBytes + x] == kLitSegment;
    // Gives the checks above their meaning: with a blank strip or a wrong kLitSegment they would
    // all pass, as they only ask for the value's absence. More than 20 of the 150 pixels in this
    // cell must have it.
    EXPECT_GT(litInEight, 20);
}

}  // namespace
