// The personal mixers' parameter images.
#pragma once

#include <cstdint>

constexpr int kQuilloImageSize = 2042;
constexpr int kQuilloImageVersionOffset = 2012;

// stand-in: the all-units personal-mixer store is not built yet; images
// exist only for the units given one here.
class CEveryQuilloPrmRW {
public:
    static uint8_t* GetUnitImage(int port, int unit);
    // Makes (or, with version < 0, removes) the image of a unit with a version word.
    static void SetUnitImageVersion(int port, int unit, int version);
};
