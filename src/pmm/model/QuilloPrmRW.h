// The personal mixers' parameter images.
#pragma once

#include <cstdint>

#include "params/id/PrmId.h"

// A unit's image: the memory section (the current settings, its name at
// bytes 2-17), then the unit-settings section.
constexpr int kQuilloImageSize = 2042;
constexpr int kQuilloImageVersionOffset = 2012;
constexpr int kQuilloMemorySize = 2010;
constexpr int kQuilloUnitSectionOffset = 2010;
constexpr int kQuilloUnitSectionSize = 32;
constexpr int kQuilloNameOffset = 2;
constexpr int kQuilloNameSize = 16;

// stand-in: the all-units personal-mixer store is not built yet; images
// exist only for the units given one here (or written from a unit), and
// parameter values are kept by identifier beside them, not in the images.
class CEveryQuilloPrmRW {
public:
    static uint8_t* GetUnitImage(int port, int unit);
    // Makes (or, with version < 0, removes) the image of a unit with a version word.
    static void SetUnitImageVersion(int port, int unit, int version);
    // Copies of a unit's image or its sections; false when the unit has none.
    static bool CopyUnitImage(int port, int unit, uint8_t out[kQuilloImageSize]);
    static bool CopyMemorySection(int port, int unit, uint8_t out[kQuilloMemorySize]);
    static bool CopyUnitSection(int port, int unit, uint8_t out[kQuilloUnitSectionSize]);
    // What a unit sent: written into its image (made when missing), never
    // sent back.
    static void WriteUnitImage(int port, int unit, const uint8_t image[kQuilloImageSize]);
    static void WriteMemorySection(int port, int unit, const uint8_t section[kQuilloMemorySize]);
    static void WriteUnitSection(int port, int unit, const uint8_t section[kQuilloUnitSectionSize]);
    // A personal-mixer parameter by identifier (0 when never written).
    static int Get(PrmId id);
    // Every image and value gone.
    static void Clear();
};

// A parameter received from a unit, written into the personal-mixer stores
// without being sent back.
void WriteQuilloPrmFromUnit(PrmId id, int value);

// The parameter engine's byte-order operations on a whole image, its
// unit-settings section and its memory section; operation 3 converts between
// memory and transfer order.
// stand-in: the parameter engine is not built yet; the bytes are left as
// they are.
void ProcessQuilloUnitImage(uint8_t* image, int operation);
void ProcessQuilloUnitSection(uint8_t* section, int operation);
void ProcessQuilloMemorySection(uint8_t* section, int operation);
inline constexpr int kQuilloTransferOrder = 3;
