// The pictures of the snake-unit models, by model code 0..13 (13 is the
// console itself), drawn by tools/unitart (UnitPictures.cpp is its output).
#pragma once

#include "console/graph/HMIGraphPort.h"

constexpr int kPBUnitPictureCount = 14;

struct SPBPictureSize {
    int halfWidth = 0;
    int halfHeight = 0;
};

// Null for a model code outside 0..13; `half`, when given, gets half the
// picture's width and height.
const CHMIBitmap* GetPBUnitPicture(int kind, SPBPictureSize* half = nullptr);
