// Parameter descriptors: range, default, storage type and element count of
// every parameter, and the look-ups that find them by parameter number.
//
// Descriptors are constant rows of tables that live for the whole run; a
// look-up answers a pointer to a row, or null when the block has no such
// parameter.  Rows are shared: every element of a group answers the group's
// row unless the group has a row per element (EQ bands, network addresses).
#pragma once

#include <cstdint>

#include "console/params/id/PrmId.h"

// How a value is stored in its record (the mType of SPrmDesc).
enum PrmStorageType : int16_t {
    kPrmS8 = 0,
    kPrmS16 = 1,
    kPrmS32 = 2,
    kPrmU8 = 3,
    kPrmU16 = 4,
    kPrmSplit16 = 5,  // two 16-bit words, high half first
    kPrmNone = 6,     // no storage: reads 0, ignores writes
};

constexpr int kPrmStorageTypeCount = 7;

// Bytes a value of the given storage type occupies (0 for none or unknown).
constexpr int PrmStorageSize(int type)
{
    switch (type) {
    case kPrmS8: case kPrmU8: return 1;
    case kPrmS16: case kPrmU16: return 2;
    case kPrmS32: case kPrmSplit16: return 4;
    default: return 0;
    }
}

struct SPrmDesc {
    int32_t mMin;
    int32_t mMax;
    int32_t mDefault;
    int16_t mType;   // PrmStorageType
    int16_t mCount;  // elements: sub values 0 .. mCount-1
};
static_assert(sizeof(SPrmDesc) == 16);

// Any id of blocks 1-19, 23, 24 and 26 (the index field is not looked at);
// null for every other block and for prm numbers the block does not have.
// FX and GEQ prm 2 answer the 128-element group row.
const SPrmDesc* GetPrmDesc(PrmId id);

// Plain blocks: row prm of the block's table, every element sharing it.
const SPrmDesc* GetInBrdPrmDesc(int prm);    // 0-18
const SPrmDesc* GetOutBrdPrmDesc(int prm);   // 0-7
const SPrmDesc* GetInPbPrmDesc(int prm);     // 0
const SPrmDesc* GetOutPbPrmDesc(int prm);    // 0
const SPrmDesc* GetTbOscPrmDesc(int prm);    // 0-10
const SPrmDesc* GetTbPrmDesc(int prm);       // the same rows as GetTbOscPrmDesc
const SPrmDesc* GetOscPrmDesc(int prm);      // the same rows as GetTbOscPrmDesc
const SPrmDesc* GetMonPrmDesc(int prm);      // 0-15
const SPrmDesc* GetMuteGrpPrmDesc(int prm);  // 0-8
const SPrmDesc* GetDcaGrpPrmDesc(int prm);   // 0-10
const SPrmDesc* GetExtInsPrmDesc(int prm);   // 0-5
const SPrmDesc* GetMemRecPrmDesc(int prm);   // 0-1
const SPrmDesc* GetTempoPrmDesc(int prm);    // 0-1
const SPrmDesc* GetUserPrmDesc(int group);   // 0-28

// Channel kinds, by (prm, element).
const SPrmDesc* GetChPrmDesc(int prm, int sub);
const SPrmDesc* GetAuxPrmDesc(int prm, int sub);
const SPrmDesc* GetMainPrmDesc(int prm, int sub);  // also MainC
const SPrmDesc* GetMtxPrmDesc(int prm, int sub);
const SPrmDesc* GetOutChPrmDesc(int prm, int sub);  // Aux, else Main, else Mtx

// The groups the channel look-ups are made of (absolute prm numbers).
const SPrmDesc* GetChFltPrmDesc(int prm);            // 11-15 input filter
const SPrmDesc* GetChGatePrmDesc(int prm);           // 16-38 gate and its key-in filter
const SPrmDesc* GetChCompPrmDesc(int prm);           // 39-53 compressor (every kind)
const SPrmDesc* GetChEqPrmDesc(int prm, int band);   // 54-60 input EQ
const SPrmDesc* GetOutChEqPrmDesc(int prm, int band);  // 54-60 output EQ
const SPrmDesc* GetOutChCompPrmDesc(int prm);        // 61-69 output dynamics

// Effect and GEQ units.  prm 2 with algorithm (type) >= 0 answers the
// algorithm's own row for element sub; with algorithm < 0 the group row.
// subAlgo is the TYPE of the element's half for algorithm (type) 12, else 0.
const SPrmDesc* GetFxPrmDesc(int prm, int sub, int algo, int subAlgo);
const SPrmDesc* GetGeqPrmDesc(int prm, int sub, int type, int subType);

// System parameters 0-82; copies (when given) receives the number of copies
// the index field may select: 4 for prms 26 and 27, 2 for 71 and 73, else 1.
const SPrmDesc* GetSysPrmDesc(int prm, int* copies = nullptr);

// Network types 0-21; types 2-4 have a row per address byte.
const SPrmDesc* GetNetPrmDesc(int type, int sub);
