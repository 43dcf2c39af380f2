// Routing values in project files.
//
// The parameter memory names sources and destinations by small numbers of
// this console; project files store a model-independent patch point instead:
// the kind of port, a group within the kind and an index within the group.
// Four number spaces convert to and from it: input sources (-1, 0..119),
// output ports (-1, 0..99), bus sources (-1, 0..175) and insert points
// (-1, 0..54).  A number outside every run of its table encodes to "none";
// anything the table does not know decodes to -1.
#pragma once

#include <cstdint>

// 4 bytes, stored as they are (no byte order).
struct SPatchPoint {
    uint8_t mKind;
    uint8_t mGroup;
    uint8_t mIndex;
    uint8_t mReserved;  // written 0, not read
};
static_assert(sizeof(SPatchPoint) == 4);

// Kinds of SPatchPoint.
enum PatchKind : uint8_t {
    kPatchMixerBus = 0,
    kPatchAnalog = 1,
    kPatchDigital = 2,
    kPatchInternal = 3,
    kPatchVesk = 4,
    kPatchNone = 0xFF,
};

// 2 bytes: type and index; types 0 input channel, 2 MAIN, 3 AUX, 4 MTX,
// 5 AUX send output; 0xFF none.
struct SInsertPoint {
    uint8_t mType;
    uint8_t mIndex;
};
static_assert(sizeof(SInsertPoint) == 2);

constexpr uint8_t kInsertNone = 0xFF;

void SetPatchPoint(SPatchPoint& point, int kind, int group, int index);
void SetInsertPoint(SInsertPoint& point, int type, int index);

void EncodeInputSource(SPatchPoint& point, int number);
int DecodeInputSource(const SPatchPoint& point);
void EncodeOutputPort(SPatchPoint& point, int number);
int DecodeOutputPort(const SPatchPoint& point);
void EncodeBusSource(SPatchPoint& point, int number);
int DecodeBusSource(const SPatchPoint& point);
void EncodeInsertPoint(SInsertPoint& point, int number);
int DecodeInsertPoint(const SInsertPoint& point);
