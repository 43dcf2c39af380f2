/*
 * Keeps one project data block current and hands the scene, system, network and user stores their
 * places inside it. CreateProjectRecord has to run first; InitProjectRecord then installs the
 * built-in block before writing defaults, so the values land in the block the stores were just
 * bound to. InitProjDataBlock runs one value operation over the parts of a block and gathers their
 * failures in one mask. Teardown deletes the holders in the opposite order and clears each global
 * after its delete.
 */
#include "console/params/store/ProjPrm.h"

#include <cstring>

#include "console/params/store/ConfigPrm.h"
#include "console/params/store/NetPrmRW.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"

namespace {

constexpr char kProjMark[4] = {'P', 'R', 'O', 'J'};

// The built-in block the program starts with; never freed.
ProjDataBlock gBuiltInProjBlock;

}  // namespace

CProjPrm* gProjPrm = nullptr;

CProjPrm::CProjPrm()
    : mBuiltIn(&gBuiltInProjBlock), mBuiltInStatic(1), mCurStatic(1), mCurrent(&gBuiltInProjBlock)
{
    ApplySysExtRecordOp(mSysExt, kPrmOpReset);
    // The personal-mixer unit image is filled by the personal-mixer set-up.
    std::memset(mPmmImage, 0, sizeof(mPmmImage));
    for (int i = 0; i < kNetInterfaceCount; ++i)
        ApplyNetStatusRecordOp(mNetStatus[i], kPrmOpReset, i);
}

CProjPrm::~CProjPrm()
{
    if (!mCurStatic)
        delete mCurrent;
}

void CProjPrm::Install(ProjDataBlock* block, bool isStatic)
{
    ProjDataBlock* const next = block ? block : mBuiltIn;
    // Installing the current block again must not free it.
    if (!mCurStatic && mCurrent != next)
        delete mCurrent;
    mCurrent = next;
    // With a null block the built-in block's own flag counts and isStatic is ignored, so the
    // static built-in block never reaches a delete.
    mCurStatic = block ? static_cast<uint8_t>(isStatic) : mBuiltInStatic;
    // The stores get addresses inside the new block; the former block may already be freed here,
    // so this must follow every switch.
    RebindSceneStores(mCurrent->GetSceneImage(), mCurrent->GetSystemPart());
    CPrmSysPrmRW::AttachSystemRecord(mCurrent->GetSysRecord());
    CPrmNetPrmRW::AttachNetRecord(mCurrent->GetNetRecord());
    CPrmUsrPrmRW::AttachUserRecord(mCurrent->GetUserRecord());
}

void CreateProjectRecord()
{
    if (gProjPrm)
        return;
    gProjPrm = new CProjPrm;
    gUserPrm = new CUserPrm;
    gSysUserPrm = new CSysUserPrm(GetStaticAccountsBlock(), nullptr);
    gConfigPrm = new CConfigPrm;
}

void DestroyProjectRecord()
{
    delete gConfigPrm;
    gConfigPrm = nullptr;
    delete gSysUserPrm;
    gSysUserPrm = nullptr;
    delete gUserPrm;
    gUserPrm = nullptr;
    delete gProjPrm;
    gProjPrm = nullptr;
}

void InitProjectRecord()
{
    if (!gProjPrm)
        return;
    gProjPrm->Install(nullptr, false);
    InitProjDataBlock(gProjPrm->GetCurrentBlock(), kPrmOpReset);
    if (gConfigPrm)
        gConfigPrm->LoadOrInit();
    if (gSysUserPrm)
        gSysUserPrm->InitDefaults(true);
    ResetProjectUserPermissions();
}

uint8_t* GetCurrentUserPrm()
{
    return gProjPrm ? gProjPrm->GetCurrentBlock()->GetUserRecord() : nullptr;
}

uint32_t InitProjDataBlock(ProjDataBlock* block, int op)
{
    if (!block)
        return 0;
    if (op == kPrmOpReset) {
        std::memset(block->mBytes, 0, sizeof(block->mBytes));
        std::memcpy(block->mBytes, kProjMark, 4);
        std::memcpy(block->mBytes + kProjEndMarkOffset, kProjMark, 4);
    }
    // The scene part answers bits 0 to 16 and the parts below add bits 17 to 20, so no two
    // failures share a bit.
    uint32_t fail = ApplyScenePrmOp(block->GetSceneImage(), op);
    if (!ApplySystemPartOp(block->GetSystemPart(), op))
        fail |= kProjFailSystemPart;
    if (!ApplySysRecordOp(block->GetSysRecord(), op))
        fail |= kProjFailSysRecord;
    if (!ApplyNetRecordOp(block->GetNetRecord(), op))
        fail |= kProjFailNetRecord;
    if (!CUserPrm::Init(block->GetUserRecord(), op, "USER", 1))
        fail |= kProjFailUserRecord;
    return fail;
}

void ResetProjectUserPermissions()
{
    uint8_t* current = GetCurrentUserPrm();
    if (!current)
        return;
    // A scratch record takes the full reset, so that only the permission bytes of the current
    // record change and its other settings survive.
    uint8_t fresh[kUserRecordSize];
    CUserPrm::Init(fresh, kPrmOpReset, nullptr, 1);
    std::memcpy(current + kUserPermissionsOffset, fresh + kUserPermissionsOffset, kUserPermissionsSize);
}
