// Byte layouts of the parameter records.
//
// Scene images, library entries and project files carry these records byte
// for byte, so every offset here is a stored format.  Values are kept in the
// host's byte order in memory (see PrmStorage.h for the file form).
//
// A locate operation answers the storage of (prm, element) inside a record,
// or null when the record kind holds no such parameter, or the element is
// negative or not below the descriptor's count.
#pragma once

#include <cstdint>

#include "console/params/id/PrmDesc.h"

// Record sizes.
constexpr int kInBrdRecordSize = 16;
constexpr int kOutBrdRecordSize = 16;
constexpr int kInPbRecordSize = 1;
constexpr int kOutPbRecordSize = 2;
constexpr int kChRecordSize = 210;
constexpr int kMainRecordSize = 124;     // Main and MainC
constexpr int kAuxRecordSize = 128;
constexpr int kMtxRecordSize = 96;
constexpr int kOutChRecordSize = 132;    // output-channel library record
constexpr int kTbOscRecordSize = 26;
constexpr int kMuteGrpRecordSize = 56;
constexpr int kDcaGrpRecordSize = 60;
constexpr int kFxRecordSize = 284;
constexpr int kGeqRecordSize = 278;
constexpr int kExtInsRecordSize = 8;
constexpr int kMemRecRecordSize = 8;
constexpr int kTempoRecordSize = 4;
constexpr int kMonRecordSize = 32;
constexpr int kOutDynRecordSize = 28;    // output-dynamics library record
constexpr int kSystemRecordSize = 274;
constexpr int kUserRecordSize = 236;
constexpr int kNetRecordSize = 1156;
constexpr int kNetIfPartSize = 576;      // interface i's part at 576 * i
constexpr int kNetHostOffset = 1152;     // network type 10

// Library payload groups of the input-channel record.
constexpr int kChFltGroupOffset = 24, kChFltGroupSize = 8;
constexpr int kChGateGroupOffset = 32, kChGateGroupSize = 40;
constexpr int kChCompGroupOffset = 72, kChCompGroupSize = 24;
constexpr int kChEqGroupOffset = 96, kChEqGroupSize = 36;
constexpr int kSendElementSize = 6;

// The scene image: the records of blocks 1-8 and 10-19.
constexpr int kSceneImageSize = 15020;
struct SceneImage {
    uint8_t mBytes[kSceneImageSize];
};
static_assert(sizeof(SceneImage) == kSceneImageSize);

// The system part that follows the scene image in the project record: the
// monitor record and input-board record 118.
constexpr int kSystemPartSize = 48;
constexpr int kSystemPartMonOffset = 0;
constexpr int kSystemPartInBrdOffset = 32;
constexpr int kSystemPartInBrdIndex = 118;
struct SystemPart {
    uint8_t mBytes[kSystemPartSize];
};
static_assert(sizeof(SystemPart) == kSystemPartSize);

// Where a block's records lie in the scene image.
struct SSceneBlockPlace {
    int mBlock;
    int mOffset;
    int mCount;  // records; 1 for blocks whose index is not used
    int mSize;   // bytes per record
    bool mIndexed;
};
// null for blocks the scene image does not hold (9, 20-22 and above 19).
const SSceneBlockPlace* GetSceneBlockPlace(int block);
// Record index of a block inside the image; null when the index is out of
// range (ignored for Tb, Osc, MemRec, Tempo and MainC).
uint8_t* GetSceneRecord(SceneImage* image, int block, int index);

// Locate operations, one per record kind.
uint8_t* LocateInBrdPrm(uint8_t* record, int prm, int element);
uint8_t* LocateOutBrdPrm(uint8_t* record, int prm, int element);
uint8_t* LocateInPbPrm(uint8_t* record, int prm, int element);
uint8_t* LocateOutPbPrm(uint8_t* record, int prm, int element);
uint8_t* LocateChPrm(uint8_t* record, int prm, int element);
uint8_t* LocateAuxPrm(uint8_t* record, int prm, int element);
uint8_t* LocateMainPrm(uint8_t* record, int prm, int element);
uint8_t* LocateMtxPrm(uint8_t* record, int prm, int element);
uint8_t* LocateOutChPrm(uint8_t* record, int prm, int element);
uint8_t* LocateTbPrm(uint8_t* record, int prm, int element);      // prms 4-10
uint8_t* LocateOscPrm(uint8_t* record, int prm, int element);     // prms 0-3, 7-10
uint8_t* LocateTbOscPrm(uint8_t* record, int prm, int element);   // prms 0-10
uint8_t* LocateMonPrm(uint8_t* record, int prm, int element);
uint8_t* LocateMuteGrpPrm(uint8_t* record, int prm, int element);
uint8_t* LocateDcaGrpPrm(uint8_t* record, int prm, int element);
// algo (type) and subAlgo (sub-type) as for GetFxPrmDesc / GetGeqPrmDesc.
uint8_t* LocateFxPrm(uint8_t* record, int prm, int element, int algo, int subAlgo);
uint8_t* LocateGeqPrm(uint8_t* record, int prm, int element, int type, int subType);
uint8_t* LocateExtInsPrm(uint8_t* record, int prm, int element);
uint8_t* LocateMemRecPrm(uint8_t* record, int prm, int element);
uint8_t* LocateTempoPrm(uint8_t* record, int prm, int element);
// System record (prms 0-54); id packs copy<<16 | element<<8 | prm as a
// ScenePrmId.  Negative copies and elements are refused.
uint8_t* LocateSysPrm(uint8_t* record, PrmId id);
// User record; prmAndElement = group | element<<8.
uint8_t* LocateUserPrm(uint8_t* record, int prmAndElement);
// One interface's part of the network record, types 0-9.
uint8_t* LocateNetPrm(uint8_t* ifPart, int type, int element);
// The host byte of the network record (type 10).
uint8_t* LocateNetHostPrm(uint8_t* netRecord);
// Output-dynamics library record (prms 61-69 and 42-48).
uint8_t* LocateOutDynPrm(uint8_t* record, int prm, int element);

// Group-relative places inside the library payloads of the input channel.
uint8_t* LocateFltRel(uint8_t* group, int prm);            // 11-15
uint8_t* LocateGateRel(uint8_t* group, int prm);           // 16-38
uint8_t* LocateCompRel(uint8_t* group, int prm);           // 39-53
uint8_t* LocateEqRel(uint8_t* group, int prm, int band);   // 54-60
// One 6-byte send element: aux sends 70-74, the main send 79-83, matrix sends 84-88.
uint8_t* LocateAuxSendRel(uint8_t* element, int prm);
uint8_t* LocateMainSendRel(uint8_t* element, int prm);
uint8_t* LocateMtxSendRel(uint8_t* element, int prm);
