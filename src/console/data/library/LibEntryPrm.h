// The data of library entries: the parameter records that the entry bodies
// carry.  In memory every multi-byte value is in host byte order; the stored
// form is big-endian (see CLibData::ConvertEndian).
#pragma once

#include <cstdint>

#include "console/params/id/PrmLayout.h"

// A whole input channel: the channel record of the scene image.
struct SLibChPrm {
    uint8_t mBytes[kChRecordSize];
};
// A whole aux, main or matrix bus in their common form: name 0-13,
// 14 fader, 16 balance, 18-26 assignment and insert, EQ at 28, dynamics at
// 64, matrix sends at 92, delay at 116, main extras at 128.
struct SLibOutChPrm {
    uint8_t mBytes[kOutChRecordSize];
};
// Gate section of the channel record (prms 16-38; byte 1 the type: 0
// expander, 1 gate, 2 ducking).
struct SLibGatePrm {
    uint8_t mBytes[kChGateGroupSize];
};
// Compressor section (prms 39-53; byte 1, prm 40, 0 when 42-48 are used).
struct SLibCompPrm {
    uint8_t mBytes[kChCompGroupSize];
};
// Output dynamics (prms 61-69, compressor 42-48 at 16; byte 1 the type: 0
// limiter, 1 compressor).
struct SLibLmtPrm {
    uint8_t mBytes[kOutDynRecordSize];
};
// Input filter (prms 11-15) and EQ at 8.
struct SLibFltEqPrm {
    uint8_t mBytes[kChFltGroupSize + kChEqGroupSize];
};
// Output EQ (prms 54-60).
struct SLibOutEqPrm {
    uint8_t mBytes[kChEqGroupSize];
};
// One FX unit record: name 0-11, algorithm 12, parameters 14-269.
struct SLibFxPrm {
    uint8_t mBytes[kFxRecordSize];
};
// One GEQ unit record: name 0-11, type 12, bands 14-269.
struct SLibGeqPrm {
    uint8_t mBytes[kGeqRecordSize];
};
// The input patch of each input channel.
struct SLibInPbPrm {
    uint8_t mBytes[32];
};
// The output patch of each output port (16 bits each).
struct SLibOutPbPrm {
    uint8_t mBytes[200];
};
// One personal-mixer unit image (its memory section, the memory's name at
// 2-17, then the unit section at 2010).
struct SLibQuilloPrm {
    uint8_t mBytes[2042];
};
// A scene: the scene image, its 16-character name and its status record.
struct SLibScenePrm {
    SceneImage mImage;
    char mName[16];
    uint8_t mStatus[16];
};

static_assert(sizeof(SLibChPrm) == 210 && sizeof(SLibOutChPrm) == 132 && sizeof(SLibGatePrm) == 40);
static_assert(sizeof(SLibCompPrm) == 24 && sizeof(SLibLmtPrm) == 28 && sizeof(SLibFltEqPrm) == 44);
static_assert(sizeof(SLibOutEqPrm) == 36 && sizeof(SLibFxPrm) == 284 && sizeof(SLibGeqPrm) == 278);
static_assert(sizeof(SLibScenePrm) == 15052 && sizeof(SLibQuilloPrm) == 2042);

// Offsets inside the whole-channel forms.
constexpr int kLibOutChEqOffset = 28;
constexpr int kLibOutChDynOffset = 64;
