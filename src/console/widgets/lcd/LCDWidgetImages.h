// The pictures of the LCD's buttons, dials, faders and send bars, drawn by
// code at start-up (8-bit palette images, 255 transparent): radio and check
// strips, the ALL/CLR face, popup-button caps and arrow, the coloured
// buttons' faces and caps, dial faces and knob strips in five colours and
// grey, fader knobs and tracks, and the corner images of the send bars.
#pragma once

#include "console/graph/HMIGraphPort.h"

// The colour sets of the dials.
inline constexpr int kDialP = 0;
inline constexpr int kDialG = 1;
inline constexpr int kDialN = 2;
inline constexpr int kDialB = 3;
inline constexpr int kDialR = 4;
inline constexpr int kDialGrey = 5;
inline constexpr int kDialColorCount = 6;

enum LCDWidgetImage : int {
    kImgRadioBlue,      // 16 x 32: off, on
    kImgCheckBlue,      // 16 x 48: off, on, third state
    kImgAllClrFace,     // 40 x 20
    kImgPopupCaps,      // 15 x 14: left cap band, right cap band (7 rows each)
    kImgPopupArrow,     // 12 x 6
    kImgColorBtnSS,     // 20 x 44: four 20 x 11 faces
    kImgColorBtnSML,    // 3 x 40: four frames of two 5-row cap bands
    kImgDialSSFace,     // + dial colour: 19 x 19
    kImgDialSSKnob = kImgDialSSFace + kDialColorCount,  // + dial colour: 10 x 240 (24 frames)
    kImgDialSFace = kImgDialSSKnob + kDialColorCount,   // + dial colour: 30 x 30
    kImgDialSKnob = kImgDialSFace + kDialColorCount,    // + dial colour: 15 x 360 (24 frames)
    kImgFaderKnobV = kImgDialSKnob + kDialColorCount,   // 15 x 22
    kImgFaderKnobVSS,       // 15 x 10
    kImgFaderKnobGEqVS,     // 9 x 8
    kImgFaderKnobPanHM,     // 12 x 17
    kImgFaderKnobPanHS,     // 6 x 12
    kImgFaderTrackVS,       // 21 x 85
    kImgFaderTrackVM,       // 31 x 160
    kImgFaderTrackVSS,      // 15 x 41
    kImgFaderTrackGEqVM,    // 18 x 90
    kImgFaderTrackGEqVS,    // 9 x 38
    kImgFaderTrackPanHS,    // 50 x 14
    kImgFaderTrackPanHS71,  // 50 x 14, on a background of colour 71
    kImgFaderPanHMCaps,     // 2 x 6: left and right groove end (3 rows each)
    kImgSendBarCorners,     // 2 x 18: three variants of two 3-row side bands
    kImgSendBarCorners2,    // the same for the range above the nominal level
    kImgFaderKnobOnFader,   // 15 x 22: a GEQ band's knob while the band is on the panel faders
    kLCDWidgetImageCount
};

// Null before CreateLCDWidgetImages, after DestroyLCDWidgetImages and for a
// number outside the list.
const CHMIBitmap* GetLCDWidgetImage(int which);
void CreateLCDWidgetImages();
void DestroyLCDWidgetImages();
