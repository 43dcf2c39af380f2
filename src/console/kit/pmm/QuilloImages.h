// The pictures of the personal-mixer widgets: 2-bit images whose pixels are
// drawn by tools/quilloart (QuilloImages.cpp is its output).
#pragma once

#include "console/graph/HMIGraphPort.h"

enum QuilloImage : int {
    kQuilloImgKnobFace,        // 28 x 28
    kQuilloImgFreqFace,        // 28 x 28
    kQuilloImgLevelStrip,      // 15 x 195: 13 rows of 15, row k = position k
    kQuilloImgPanStrip,        // 15 x 195
    kQuilloImgFreqStrip,       // 15 x 195
    kQuilloImgFillLowerLeft,   // 15 x 13
    kQuilloImgFillUpperLeft,   // 15 x 15
    kQuilloImgFillUpperRight,  // 15 x 13
    kQuilloImgCentreMark,      // 4 x 4
    kQuilloImgArrowLeft,       // 12 x 9
    kQuilloImgArrowRight,      // 12 x 9
    kQuilloImgVolFace,         // 19 x 19
    kQuilloImgVolKnob,         // 10 x 240: 24 frames of 10
    kQuilloImgFaderKnob,       // 9 x 8
    kQuilloImgFaderTrack,      // 13 x 39
    kQuilloImgUnit,            // 70 x 44: the personal mixer
    kQuilloImgUnitMute,        // 43 x 52: the unit, then the unit muted (26 rows each)
    kQuilloImgAssignMark,      // 13 x 13: an assigned cell of the source assign matrix
    kQuilloImgSolo,            // 18 x 22: a group's solo off, then on (11 rows each)
    kQuilloImageCount
};

// Null for a number outside the list.
const CHMIBitmap* GetQuilloImage(int which);

// Draws the list mark (a check) with its top-left at the pen.
inline void DrawQuilloMark(CHMIGraphPort& port)
{
    const CHMIPoint p = port.GetPen();
    port.DrawLine(p.x + 1, p.y + 5, p.x + 3, p.y + 8);
    port.DrawLine(p.x + 2, p.y + 5, p.x + 4, p.y + 8);
    port.DrawLine(p.x + 4, p.y + 8, p.x + 8, p.y + 1);
    port.DrawLine(p.x + 3, p.y + 8, p.x + 7, p.y + 1);
}
