// The project record: the one data block that holds every mixer, system,
// network and user setting of a project, the object that binds every store
// to the block in use, and the value operations over whole records.
#pragma once

#include <cstdint>

#include "console/params/id/PrmLayout.h"

// Layout of the project data block.
constexpr int kProjDataBlockSize = 16784;
constexpr int kProjSceneOffset = 8;
constexpr int kProjSystemPartOffset = 15028;
constexpr int kProjSysRecordOffset = 15076;
constexpr int kProjNetRecordOffset = 15352;
constexpr int kProjUserRecordOffset = 16508;
// The current scene travels in the block behind the user record; the value
// operations carry these bytes unchanged.
constexpr int kProjCurSceneAreaOffset = 16744;
constexpr int kProjCurSceneAreaSize = 36;
constexpr int kProjCurSceneStatusOffset = 16760;    // 16-byte status record
constexpr int kProjCurSceneNumberOffset = 16776;    // int16
constexpr int kProjCurSceneStatusByteOffset = 16778;
constexpr int kProjEndMarkOffset = 16780;

struct ProjDataBlock {
    uint8_t mBytes[kProjDataBlockSize];

    SceneImage* GetSceneImage() { return reinterpret_cast<SceneImage*>(mBytes + kProjSceneOffset); }
    SystemPart* GetSystemPart() { return reinterpret_cast<SystemPart*>(mBytes + kProjSystemPartOffset); }
    uint8_t* GetSysRecord() { return mBytes + kProjSysRecordOffset; }
    uint8_t* GetNetRecord() { return mBytes + kProjNetRecordOffset; }
    uint8_t* GetUserRecord() { return mBytes + kProjUserRecordOffset; }
};
static_assert(sizeof(ProjDataBlock) == kProjDataBlockSize);

constexpr int kNetStatusRecordSize = 132;
constexpr int kPmmUnitImageSize = 2042;

class CProjPrm {
public:
    // Starts on the built-in block (static); fills the extension record, the
    // personal-mixer image and the two network status records with defaults.
    CProjPrm();
    virtual ~CProjPrm();
    CProjPrm(const CProjPrm&) = delete;
    CProjPrm& operator=(const CProjPrm&) = delete;

    // Makes block (null: the built-in one) current and binds every store to
    // it.  The previous block is freed unless it was static or is the block
    // being installed.
    void Install(ProjDataBlock* block, bool isStatic);

    ProjDataBlock* GetCurrentBlock() const { return mCurrent; }
    ProjDataBlock* GetBuiltInBlock() const { return mBuiltIn; }
    bool IsCurrentStatic() const { return mCurStatic != 0; }
    uint8_t* GetSysExtRecord() { return mSysExt; }
    uint8_t* GetPmmUnitImage() { return mPmmImage; }
    // The two status records, interface 0 then interface 1, one after the other.
    uint8_t* GetNetStatusRecords() { return mNetStatus[0]; }

private:
    ProjDataBlock* mBuiltIn;
    uint8_t mBuiltInStatic;
    uint8_t mCurStatic;
    ProjDataBlock* mCurrent;
    uint8_t mSysExt[110];
    uint8_t mPmmImage[kPmmUnitImageSize];
    uint8_t mNetStatus[2][kNetStatusRecordSize];
};

// The global project record, null outside CreateProjectRecord ..
// DestroyProjectRecord.
extern CProjPrm* gProjPrm;
// Start-up: the project record, the user-record holder, the user accounts
// and the configuration block, in that order; destroyed in reverse.
void CreateProjectRecord();
void DestroyProjectRecord();

// The main frame's initialisation, after the flash data memories are open:
// the built-in block installed and defaulted, the configuration block loaded
// (or initialised), the user accounts reset and saved, and the project's
// permission switches reset.
void InitProjectRecord();

// The user record of the current block.
uint8_t* GetCurrentUserPrm();

// Failure bits of InitProjDataBlock.
enum : uint32_t {
    kProjFailSystemPart = 1u << 17,
    kProjFailSysRecord = 1u << 18,
    kProjFailNetRecord = 1u << 19,
    kProjFailUserRecord = 1u << 20,
};

// Value operation op (PrmValueOp) over the whole block; op 0 first zeroes it
// and writes both "PROJ" marks.  Answers the failure bits.
uint32_t InitProjDataBlock(ProjDataBlock* block, int op);

// Failure bits of the scene image, one per block kind (0x40 is never set).
enum : uint32_t {
    kSceneFailInBrd = 0x1,
    kSceneFailOutBrd = 0x2,
    kSceneFailInPb = 0x4,
    kSceneFailOutPb = 0x8,
    kSceneFailCh = 0x10,
    kSceneFailMain = 0x20,
    kSceneFailAux = 0x80,
    kSceneFailMtx = 0x100,
    kSceneFailTbOsc = 0x200,
    kSceneFailMuteGrp = 0x400,
    kSceneFailDcaGrp = 0x800,
    kSceneFailFx = 0x1000,
    kSceneFailGeq = 0x2000,
    kSceneFailExtIns = 0x4000,
    kSceneFailMemRec = 0x8000,
    kSceneFailTempo = 0x10000,
};
// parts: the failure bits of the block kinds to process (all by default).
uint32_t ApplyScenePrmOp(SceneImage* image, int op, uint32_t parts = ~0u);

// The output patches of a scene image (and of an output patchbay entry).
constexpr int kOutPbCount = 100;

// The per-part operations: true when nothing failed.
bool ApplyInBrdOp(uint8_t* record, int op, int port);
bool ApplyOutBrdOp(uint8_t* record, int op, int port);
bool ApplyInPbOp(uint8_t* record, int op, int channel);
bool ApplyOutPbOp(uint8_t* record, int op, int port);
bool ApplyChOp(uint8_t* record, int op, int channel);
bool ApplyMainOp(uint8_t* record, int op, int element);  // 2: MAIN C
bool ApplyAuxOp(uint8_t* record, int op, int aux);
bool ApplyMtxOp(uint8_t* record, int op, int matrix);
bool ApplyTbOscOp(uint8_t* record, int op);
bool ApplyMuteGrpOp(uint8_t* record, int op, int group);
bool ApplyDcaGrpOp(uint8_t* record, int op, int group);
bool ApplyFxOp(uint8_t* record, int op, int unit);
bool ApplyGeqOp(uint8_t* record, int op, int unit);
bool ApplyExtInsOp(uint8_t* record, int op, int insert);
bool ApplyMemRecOp(uint8_t* record, int op);
bool ApplyTempoOp(uint8_t* record, int op);
bool ApplyMonOp(uint8_t* record, int op);
bool ApplySystemPartOp(SystemPart* record, int op);
bool ApplySysRecordOp(uint8_t* record, int op);
bool ApplySysExtRecordOp(uint8_t* record, int op);
bool ApplyNetRecordOp(uint8_t* record, int op);
bool ApplyNetIfRecordOp(uint8_t* ifPart, int op);
bool ApplyNetHostOp(uint8_t* netRecord, int op);
bool ApplyNetStatusRecordOp(uint8_t* record, int op, int netInterface);

// True when both images hold the same value of every parameter.
bool CompareSceneImages(SceneImage* a, SceneImage* b);

// The permission switches of the current block's user record (bytes 24..124)
// from a freshly defaulted user record.
void ResetProjectUserPermissions();
