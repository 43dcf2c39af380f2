// The top-level sections of a project file, each one root record whose
// children are bound to the reader's or writer's snapshot:
//
//   "MIX "  { "SCN " (the mixer scene), "MON ", "METR" }
//   "SCN "  { "DATA" (the scene memories as a library pack), "GFLT" }
//   "USER"  { "CUR " { "USER" (the account) } }      read only, never written
//   "PIBO"  { "DATA" (u16 count, unit records "PIBO") }
//   "Vesk"  { "CONF", "PORT" (u16 count, port records written as "INFO") }
#pragma once

#include <cstdint>
#include <memory>

#include "host/core/Secret.h"
#include "console/params/id/PrmLayout.h"
#include "console/project/format/DLPJPrm.h"
#include "console/project/sections/LibPackPrm.h"
#include "console/project/sections/MixMonPrm.h"
#include "console/project/sections/MixScenePrm.h"
#include "console/project/sections/QuilloPrm.h"
#include "console/project/sections/SceneRecallPrm.h"
#include "console/project/sections/SysPrm.h"
#include "console/project/sections/UserAcctPrm.h"
#include "console/project/sections/VeskPrm.h"

struct ProjDataBlock;

// "MIX ": the children present are read in order, each found after the
// previous one or from the start of the section.
class CDLPJConvProjMixPrm : public CDLPJPrm {
public:
    // Which halves of the section a root carries.
    enum Contents { kScene = 1, kSystem = 2, kAll = 3 };
    CDLPJConvProjMixPrm(CDLPJPrm* parent, ProjDataBlock* block, int contents = kAll);

    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

private:
    std::unique_ptr<CDLPJConvMixScenePrm> mScene;
    std::unique_ptr<CDLPJConvMixMonPrm> mMon;
    std::unique_ptr<CDLPJConvMeterPrm> mMeter;
};

// The mixer scene alone.
class CDLPJConvProjMixScenePrm : public CDLPJConvProjMixPrm {
public:
    CDLPJConvProjMixScenePrm(CDLPJPrm* parent, ProjDataBlock* block) : CDLPJConvProjMixPrm(parent, block, kScene) {}
};

// The monitor and meter settings alone.
class CDLPJConvProjMixSysPrm : public CDLPJConvProjMixPrm {
public:
    CDLPJConvProjMixSysPrm(CDLPJPrm* parent, ProjDataBlock* block) : CDLPJConvProjMixPrm(parent, block, kSystem) {}
};

// "SCN ": the scene memories (kept aside while reading, see CLibPending) and
// the global scope in the system record.
class CDLPJConvProjScenePrm : public CDLPJPrm {
public:
    CDLPJConvProjScenePrm(CDLPJPrm* parent, ProjDataBlock* block);

    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    // The scene memories read (null without a scene library).
    CLibPending* GetPending() { return mScenes ? &mScenes->GetPending() : nullptr; }
    // The scene list held a scene number twice (the first was kept).
    bool HadDuplicates() const { return mScenes && mScenes->HadDuplicates(); }
    // The scene memories loaded in part (see CDLPJLibPackPrm).
    const CDLPJLibPackPrm* GetScenePack() const { return mScenes.get(); }

private:
    std::unique_ptr<CDLPJConvLibPackBase> mScenes;
    CDLPJConvSceneGlobalFltPrm mGlobal;
};

// "USER": only the "CUR " account is read, into an account buffer that
// starts at the administrator account's defaults.
class CDLPJConvProjUserPrm : public CDLPJPrm {
public:
    explicit CDLPJConvProjUserPrm(CDLPJPrm* parent);

    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    const uint8_t* GetAccount() const { return mAccount.data(); }

private:
    LSecretBytes<kUserRecordSize> mAccount;  // holds a password
    CDLPJConvUserPrm mUser;
};

// "PIBO": one personal-mixer unit image; further units in the list are
// skipped.
class CDLPJConvProjQuilloPrm : public CDLPJPrm {
public:
    CDLPJConvProjQuilloPrm(CDLPJPrm* parent, uint8_t* image);

    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

private:
    CDLPJConvQuilloPrm mUnit;
};

// "Vesk": the unit lists of snake ports 0 and 1.  An older layout (a u16
// count followed directly by "PORT" records) is read too.
class CDLPJConvProjVeskPrm : public CDLPJPrm {
public:
    static constexpr int kPortCount = 2;
    // units: the two 40-byte unit lists, one after the other; config: the
    // console configuration block (null: none).
    CDLPJConvProjVeskPrm(CDLPJPrm* parent, uint8_t* units, const uint8_t* config);

    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

private:
    int ReadPorts(CDataStream* stream, const char* tag);

    uint8_t* mUnits;
    CDLPJConvVeskConfPrm mConf;
    CDLPJConvVeskPortPrm mPort;
};
