/*
 * Turns a scene parameter id into a descriptor and a byte address inside the scene image or system
 * part, and carries changes through the checks and the follow-up steps. A single edit runs Set,
 * SetChecked, WriteChecked, PreWriteCheck, the store itself and then AfterWrite, which derived
 * stores extend with listeners and transmission. Scene and unit loads copy bytes instead, after
 * validation and checker repairs, and announce the result through AfterLoad or ReloadUnit. The two
 * global stores share one image and one system part, so a value written through one is at once
 * visible through the other.
 */
#include "console/params/store/SceneRW.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/rules/PrmSoloManager.h"
#include "console/params/store/PrmTransmitter.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"

constinit Hook<CScenePrmWriteListener*> gScenePrmWriteListener;

namespace {

CPrmSoloManager* MakeDefaultSoloManager(CDspSceneRW* store)
{
    return new CPrmSoloManager(store);
}

constinit CObjAnchor<CDspSceneRW> gSceneStores;

// Indices 0..103 lie in the scene image; the talkback port uses kSystemPartInBrdIndex and lies in
// the system part.
constexpr int kInBrdImageCount = 104;
constexpr int kMonPrmKeepNumber = kMonPrmTalkbackDim;  // never taken from a loaded project
constexpr PrmId kMonPrmKeep = ScenePrmId::Make(kPrmBlockMon, 0, 0, kMonPrmKeepNumber);

// The value of (prm, element) of a unit record with the group descriptors.
int ReadUnitPrm(int block, uint8_t* record, int prm, int element)
{
    // Algorithm -1 and sub-selector 0 ask for the descriptor that does not depend on the
    // algorithm, since this function is also what reads the algorithm.
    if (block == kPrmBlockFx)
        return ReadPrmValue(GetFxPrmDesc(prm, element, -1, 0), LocateFxPrm(record, prm, element, -1, 0));
    return ReadPrmValue(GetGeqPrmDesc(prm, element, -1, 0), LocateGeqPrm(record, prm, element, -1, 0));
}

// The place of a parameter of an effect or GEQ unit: prm 2 takes the
// descriptor of the unit's algorithm (type), and of its half for 12.
void LocateUnitPrm(int block, uint8_t* record, int prm, int sub, SPrmHandle* h)
{
    const int algo = ReadUnitPrm(block, record, 1, 0);
    int subSel = 0;
    // Only prm 2 of a GEQ algorithm needs a second selector. An effect unit holds two halves, each
    // with its own selector in its first element: sub 0 reads element 0, sub kFxAlgoHalfSize reads
    // element kFxAlgoHalfSize. A sub outside both halves keeps 0. A GEQ unit has one selector, at
    // element 0.
    if (prm == 2 && algo == kFxAlgoGeq) {
        if (block == kPrmBlockFx) {
            if (sub >= 0 && sub < kFxAlgoHalfSize)
                subSel = ReadUnitPrm(block, record, 2, 0);
            else if (sub >= kFxAlgoHalfSize && sub < 2 * kFxAlgoHalfSize)
                subSel = ReadUnitPrm(block, record, 2, kFxAlgoHalfSize);
        } else {
            subSel = ReadUnitPrm(block, record, 2, 0);
        }
    }
    if (block == kPrmBlockFx) {
        h->mDesc = GetFxPrmDesc(prm, sub, algo, subSel);
        h->mData = LocateFxPrm(record, prm, sub, algo, subSel);
    } else {
        h->mDesc = GetGeqPrmDesc(prm, sub, algo, subSel);
        h->mData = LocateGeqPrm(record, prm, sub, algo, subSel);
    }
}

int UnitPrmCount(int block, int algorithm)
{
    return block == kPrmBlockFx ? GetFxAlgoPrmCount(algorithm) : GetGeqTypePrmCount(algorithm);
}

const SPrmDesc* UnitGroupDesc(int block, int prm)
{
    return block == kPrmBlockFx ? GetFxPrmDesc(prm, 0, -1, 0) : GetGeqPrmDesc(prm, 0, -1, 0);
}

}  // namespace

// Constant initialisation puts the default in place before any dynamic initialiser runs, so
// start-up code can replace it in any order. Stores that already exist keep the manager they were
// built with.
constinit Hook<PrmSoloManagerFactory> gPrmSoloManagerFactory{&MakeDefaultSoloManager};
CCurSceneRW* gCurSceneRW = nullptr;
CDspSceneRW* gDspSceneRW = nullptr;

// ---------------------------------------------------------------------------

CSceneRW::CSceneRW(SceneImage* image, SystemPart* record) : mImage(image), mRecord(record)
{
    // Each position the factory leaves null gets the default checker, because later loops call
    // through the array without testing for null. The factory receives a store whose derived part
    // is not built yet, so virtual calls made from it reach the CSceneRW versions.
    for (int i = 0; i < kSceneCheckerCount; ++i) {
        CScenePrmChecker* c = gSceneCheckerFactory ? gSceneCheckerFactory(this, i) : nullptr;
        mCheckers[i] = c ? c : MakeDefaultSceneChecker(this, i);
    }
}

CSceneRW::~CSceneRW()
{
    for (CScenePrmChecker*& c : mCheckers) {
        delete c;
        c = nullptr;
    }
}

CScenePrmChecker* CSceneRW::GetChecker(int position) const
{
    return position >= 0 && position < kSceneCheckerCount ? mCheckers[position] : nullptr;
}

// Swaps the pointers only: no checker runs and no listener is told. The store does not own either
// block, so the caller must keep both alive while the store is in use.
void CSceneRW::Bind(SceneImage* image, SystemPart* record)
{
    mImage = image;
    mRecord = record;
}

bool CSceneRW::Set(PrmId id, int value)
{
    return SetChecked(id, value, kPrmWriteEdit);
}

bool CSceneRW::ResetToDefault(PrmId id)
{
    return SetDefaultChecked(id, kPrmWriteEdit);
}

void CSceneRW::OnWritten(const SPrmHandle* handle, int value)
{
    AfterWrite(handle, value, kPrmWriteEdit);
}

bool CSceneRW::Resolve(PrmId id, SPrmHandle* h)
{
    // The pointers are cleared first, so an early return leaves a handle with the id and no place.
    // A failure further down may still leave one of the two filled; callers must go by the return
    // value.
    h->mId = id;
    h->mData = nullptr;
    h->mDesc = nullptr;
    const int block = ScenePrmId::Block(id);
    if (block < kPrmBlockInBrd || block > kPrmBlockMainC)
        return false;
    const int index = ScenePrmId::Index(id), sub = ScenePrmId::Sub(id), prm = ScenePrmId::Prm(id);

    uint8_t* record = nullptr;
    // Input board ids are split between two blocks of memory, and monitor ids lie wholly in the
    // system part. Without a system part, the talkback port and all monitor parameters fail to
    // resolve while the rest of the scene still works.
    if (block == kPrmBlockInBrd) {
        if (index >= 0 && index < kInBrdImageCount)
            record = GetSceneRecord(mImage, block, index);
        else if (index == kSystemPartInBrdIndex && mRecord)
            record = mRecord->mBytes + kSystemPartInBrdOffset;
    } else if (block == kPrmBlockMon) {
        if (mRecord)
            record = mRecord->mBytes + kSystemPartMonOffset;
    } else {
        record = GetSceneRecord(mImage, block, index);
    }
    if (!record)
        return false;

    switch (block) {
    case kPrmBlockInBrd: h->mDesc = GetInBrdPrmDesc(prm); h->mData = LocateInBrdPrm(record, prm, sub); break;
    case kPrmBlockOutBrd: h->mDesc = GetOutBrdPrmDesc(prm); h->mData = LocateOutBrdPrm(record, prm, sub); break;
    case kPrmBlockInPb: h->mDesc = GetInPbPrmDesc(prm); h->mData = LocateInPbPrm(record, prm, sub); break;
    case kPrmBlockCh: h->mDesc = GetChPrmDesc(prm, sub); h->mData = LocateChPrm(record, prm, sub); break;
    case kPrmBlockTb: h->mDesc = GetTbPrmDesc(prm); h->mData = LocateTbPrm(record, prm, sub); break;
    case kPrmBlockOsc: h->mDesc = GetOscPrmDesc(prm); h->mData = LocateOscPrm(record, prm, sub); break;
    case kPrmBlockAux: h->mDesc = GetAuxPrmDesc(prm, sub); h->mData = LocateAuxPrm(record, prm, sub); break;
    case kPrmBlockMain:
    case kPrmBlockMainC: h->mDesc = GetMainPrmDesc(prm, sub); h->mData = LocateMainPrm(record, prm, sub); break;
    case kPrmBlockMon: h->mDesc = GetMonPrmDesc(prm); h->mData = LocateMonPrm(record, prm, sub); break;
    case kPrmBlockMuteGrp: h->mDesc = GetMuteGrpPrmDesc(prm); h->mData = LocateMuteGrpPrm(record, prm, sub); break;
    case kPrmBlockDcaGrp: h->mDesc = GetDcaGrpPrmDesc(prm); h->mData = LocateDcaGrpPrm(record, prm, sub); break;
    case kPrmBlockOutPb: h->mDesc = GetOutPbPrmDesc(prm); h->mData = LocateOutPbPrm(record, prm, sub); break;
    case kPrmBlockFx:
    case kPrmBlockGeq: LocateUnitPrm(block, record, prm, sub, h); break;
    case kPrmBlockExtIns: h->mDesc = GetExtInsPrmDesc(prm); h->mData = LocateExtInsPrm(record, prm, sub); break;
    case kPrmBlockMemRec: h->mDesc = GetMemRecPrmDesc(prm); h->mData = LocateMemRecPrm(record, prm, sub); break;
    case kPrmBlockMtx: h->mDesc = GetMtxPrmDesc(prm, sub); h->mData = LocateMtxPrm(record, prm, sub); break;
    case kPrmBlockTempo: h->mDesc = GetTempoPrmDesc(prm); h->mData = LocateTempoPrm(record, prm, sub); break;
    // A block inside the range test but without a case leaves both pointers null and so fails
    // below.
    default: break;
    }
    return h->mData && h->mDesc;
}

// ---------------------------------------------------------------------------

bool CSceneRW::WriteChecked(SPrmHandle* h, int value, int flags)
{
    // The comparison comes before the checkers, so writing 5 over a stored 5 causes no check, no
    // notification and no transmission. This is why ReloadUnit calls AfterWrite directly for
    // values that are already stored.
    if (value == ReadValue(h))
        return true;
    if ((flags & kPrmWriteCheck) && !PreWriteCheck(h->mId, value))
        return false;
    WriteValue(h, value);
    // Runs after the store, so checkers and listeners that read the parameter back see the new
    // value.
    AfterWrite(h, value, flags);
    return true;
}

bool CSceneRW::SetChecked(PrmId id, int value, int flags)
{
    SPrmHandle h;
    if (!Resolve(id, &h))
        return false;
    int min = 0, max = 0;
    ReadRange(&h, &min, &max);
    // std::clamp requires the upper bound not to be below the lower one. Should a descriptor give
    // min 5 and max 3, the upper bound becomes 5 and the value ends as 5. Without the clamp flag,
    // an out-of-range value is refused before any checker sees it.
    if (flags & kPrmWriteClamp)
        value = std::clamp(value, min, std::max(min, max));
    else if (value < min || value > max)
        return false;
    return WriteChecked(&h, value, flags);
}

bool CSceneRW::SetDefaultChecked(PrmId id, int flags)
{
    SPrmHandle h;
    if (!Resolve(id, &h))
        return false;
    // The default goes to the checkers without a range test or clamp, so a descriptor's default
    // has to lie within its own range.
    return WriteChecked(&h, ReadDefault(&h), flags);
}

bool CSceneRW::RunPreWriteChecks(PrmId id, int value)
{
    bool result = true;
    for (int i = 0; i < kSceneCheckerCount; ++i) {
        // A refusal normally does not end the walk, so the remaining checkers still see the write
        // and can update their fail counts. The link checker is the exception: its refusal ends
        // the walk, and positions behind it are not asked.
        if (mCheckers[i]->Check(id, value))
            continue;
        if (i == kSceneCheckerLink)
            return false;
        result = false;
    }
    return result;
}

bool CSceneRW::PreWriteCheck(PrmId id, int value)
{
    return RunPreWriteChecks(id, value);
}

void CSceneRW::AfterWrite(const SPrmHandle* handle, int value, int flags)
{
    // The check flag governs both halves of the chain: without it, the checkers neither judge a
    // write nor hear of it afterwards.
    if (!(flags & kPrmWriteCheck))
        return;
    for (CScenePrmChecker* c : mCheckers)
        c->AfterWrite(handle->mId, value);
}

// A plain store over an image has no console or listeners behind it, so these steps do nothing
// here; derived stores fill them.
void CSceneRW::SetSetupPrm(int, int, int) {}
void CSceneRW::Resend(PrmId, int, int) {}
void CSceneRW::AfterLoad(int) {}

// ---------------------------------------------------------------------------

void CSceneRW::LoadScene(SceneImage* image, int origin)
{
    if (!image || !mImage)
        return;
    // A loaded scene may come from a file or the console: a value that its
    // parameter cannot hold takes the default before any checker looks.
    ApplyScenePrmOp(image, kPrmOpValidate);
    // The checkers see the incoming image while this store still holds the previous scene, unless
    // both are the same buffer. Their repairs are made before the copy and so become part of what
    // is installed.
    for (CScenePrmChecker* c : mCheckers)
        c->CheckScene(image);
    // Loading the store's own image is allowed: validation and repairs have then happened in
    // place, and memcpy must not be given overlapping buffers.
    if (image != mImage)
        std::memcpy(mImage, image, sizeof(SceneImage));
    // The solo manager comes before AfterLoad, so it has reacted to the new scene by the time
    // listeners and the console are told.
    if (CPrmSoloManager* solo = GetSoloManager())
        solo->OnSceneLoaded();
    AfterLoad(origin);
}

void CSceneRW::LoadScenePart(SceneImage* image)
{
    LoadScene(image, 0);
    // Kind 1 stands for the gate checker and kind 2 for the compressor checker, as in
    // CCurSceneRW::PreWriteCheck. State 3 is used for loads; single edits report 0, 1 or 2.
    if (mCheckers[kSceneCheckerGateSw]->GetFailCount() != 0)
        GetScenePrmCheckNotifier().SetPending(1, 3);
    if (mCheckers[kSceneCheckerCompSw]->GetFailCount() != 0)
        GetScenePrmCheckNotifier().SetPending(2, 3);
}

void CSceneRW::LoadSystemPart(const SystemPart* incoming)
{
    if (!incoming)
        return;
    // Work on a copy: the caller's record (a loaded project) stays as it was.
    SystemPart record;
    std::memcpy(&record, incoming, sizeof record);
    if (gCurSceneRW && gCurSceneRW->GetSystemPart())
        WritePrmValue(GetMonPrmDesc(kMonPrmKeepNumber), LocateMonPrm(record.mBytes, kMonPrmKeepNumber, 0),
                      gCurSceneRW->Get(kMonPrmKeep));
    if (!mRecord)
        return;
    // Repairs go into the local copy. The store's own record changes only through the Set calls
    // below, so each value that differs is range-tested, checked and announced on its own, and a
    // refused one keeps its old setting.
    for (CScenePrmChecker* c : mCheckers)
        c->CheckSystemPart(&record);

    uint8_t* mon = record.mBytes + kSystemPartMonOffset;
    for (int prm = 0; prm < kMonPrmCount; ++prm) {
        const SPrmDesc* d = GetMonPrmDesc(prm);
        // A parameter without a descriptor has no elements to walk and is skipped.
        for (int e = 0; d && e < d->mCount; ++e)
            Set(ScenePrmId::Make(kPrmBlockMon, 0, e, prm), ReadPrmValue(d, LocateMonPrm(mon, prm, e)));
    }
    uint8_t* tb = record.mBytes + kSystemPartInBrdOffset;
    for (int prm = 14; prm <= 16; ++prm) {
        // The talkback port's head-amp settings; a record of another kind holds none.
        if (uint8_t* p = LocateInBrdPrm(tb, prm, 0))
            Set(ScenePrmId::Make(kPrmBlockInBrd, kSystemPartInBrdIndex, 0, prm), ReadPrmValue(GetInBrdPrmDesc(prm), p));
    }
}

bool CSceneRW::ApplyUnitData(int block, int unit, const uint8_t* data)
{
    // Units come from library data: anything but 0..3 would address outside
    // the unit records.
    if (unit < 0 || unit > 3 || !data || !mImage)
        return false;
    // CheckScene takes a whole scene, so the new unit is judged inside a scratch copy of the
    // current one. The copy is on the heap because a scene image is large for a stack frame.
    auto buffer = std::make_unique<SceneImage>();
    std::memcpy(buffer.get(), mImage, sizeof(SceneImage));
    uint8_t* unitData = GetSceneRecord(buffer.get(), block, unit);
    std::memcpy(unitData, data, kUnitDataSize);
    // Entry data checked against the unit's descriptors, as a loaded scene.
    if (block == kPrmBlockFx)
        ApplyFxOp(unitData, kPrmOpValidate, unit);
    else
        ApplyGeqOp(unitData, kPrmOpValidate, unit);
    for (CScenePrmChecker* c : mCheckers)
        c->CheckScene(buffer.get());
    // Only the unit's own bytes come back: whatever a checker altered elsewhere in the scratch
    // image is dropped. This must precede the reload, which reads its values from the store.
    std::memcpy(GetSceneRecord(mImage, block, unit), unitData, kUnitDataSize);
    // unitData points into this buffer and must not be used from here on.
    buffer.reset();
    // With -1 the reload takes the algorithm from the data just installed. The call is virtual, so
    // the derived stores add their setup command and console announcement.
    if (block == kPrmBlockFx)
        ReloadFxUnit(unit, -1);
    else
        ReloadGeqUnit(unit, -1);
    return true;
}

bool CSceneRW::ApplyFxUnitData(int unit, const uint8_t* data)
{
    return ApplyUnitData(kPrmBlockFx, unit, data);
}

bool CSceneRW::ApplyGeqUnitData(int unit, const uint8_t* data)
{
    return ApplyUnitData(kPrmBlockGeq, unit, data);
}

void CSceneRW::ReloadUnit(int block, int unit, int algorithm)
{
    SPrmHandle h;
    // A negative algorithm means the whole unit changed: prms 0 and 1 are announced too, and prm 1
    // supplies the algorithm, its last resolved element winning. A caller that passes an algorithm
    // gets only the values announced.
    if (algorithm < 0) {
        for (int prm = 0; prm <= 1; ++prm) {
            const SPrmDesc* d = UnitGroupDesc(block, prm);
            for (int e = 0; d && e < d->mCount; ++e) {
                if (!Resolve(ScenePrmId::Make(block, unit, e, prm), &h))
                    continue;
                const int value = ReadValue(&h);
                if (prm == 1)
                    algorithm = value;
                // The transmit flag is left out, so these parameters are not sent one by one;
                // CCurSceneRW announces the unit as a whole afterwards.
                AfterWrite(&h, value, kPrmWriteCheck | kPrmWriteUnused | kPrmWriteClamp);
            }
        }
        // Without an algorithm the number of values is unknown, so nothing more can be announced.
        if (algorithm < 0)
            return;
    }
    const int count = UnitPrmCount(block, algorithm);
    for (int e = 0; e < count; ++e) {
        if (!Resolve(ScenePrmId::Make(block, unit, e, kUnitPrmValues), &h))
            continue;
        AfterWrite(&h, ReadValue(&h), kPrmWritePlain);
    }
}

void CSceneRW::ReloadFxUnit(int unit, int algorithm)
{
    ReloadUnit(kPrmBlockFx, unit, algorithm);
}

void CSceneRW::ReloadGeqUnit(int unit, int type)
{
    ReloadUnit(kPrmBlockGeq, unit, type);
}

// ---------------------------------------------------------------------------

CDspSceneRW::CDspSceneRW(SceneImage* image, SystemPart* record) : CSceneRW(image, record)
{
    // Membership in the list is what lets RebindSceneStores reach this store; a plain CSceneRW
    // over a temporary image is not on it and keeps its own image.
    gSceneStores.AddTail(this);
    CPrmSoloManager* solo = gPrmSoloManagerFactory ? gPrmSoloManagerFactory(this) : nullptr;
    mSolo = solo ? solo : MakeDefaultSoloManager(this);
}

CDspSceneRW::~CDspSceneRW()
{
    // The manager goes first, while the store it was built over still has its checkers; the base
    // destructor deletes those later.
    delete mSolo;
    gSceneStores.Remove(this);
}

// Nothing is resolved or stored: the id only carries a command. Index 1 is used for effect units
// and index 2 for GEQ units, with the unit number as sub.
void CDspSceneRW::SetSetupPrm(int index, int sub, int value)
{
    const PrmId id = ScenePrmId::Make(kPrmBlockAllSetup, index, sub, 0);
    SendSetupCommand(id, sub, value);
}

void CDspSceneRW::ReloadFxUnit(int unit, int algorithm)
{
    // Listeners hear of the values first, then the setup command follows. For CCurSceneRW,
    // ReloadFxUnit(2, -1) ends by sending the setup id with index 1 and sub 2, then
    // AnnounceFxUnit(2, -1).
    CSceneRW::ReloadFxUnit(unit, algorithm);
    SetSetupPrm(1, unit, 0);
}

void CDspSceneRW::ReloadGeqUnit(int unit, int type)
{
    CSceneRW::ReloadGeqUnit(unit, type);
    SetSetupPrm(2, unit, 0);
}

void CDspSceneRW::AfterLoad(int)
{
    if (gPrmNotifierScene)
        gPrmNotifierScene->NotifyAll();
    AnnounceScene();
}

void CDspSceneRW::AfterWrite(const SPrmHandle* handle, int value, int flags)
{
    // The order is checkers, write listener, scene notifier, console. The listener and the
    // notifier run whatever the flags say; only the first and last steps depend on them.
    CSceneRW::AfterWrite(handle, value, flags);
    if (gScenePrmWriteListener)
        gScenePrmWriteListener->OnParamWritten(handle->mId, 0);
    if (gPrmNotifierScene)
        gPrmNotifierScene->NotifyChanged(handle->mId);
    if (flags & kPrmWriteTransmit)
        Transmit(handle->mId, value, flags);
}

// Console-side changes end at these empty steps, which keeps them from being echoed; CCurSceneRW
// overrides all three.
void CDspSceneRW::Transmit(PrmId, int, int) {}
void CDspSceneRW::AnnounceScene() {}
void CDspSceneRW::SendSetupCommand(PrmId, int, int) {}

// ---------------------------------------------------------------------------

void CCurSceneRW::ReloadFxUnit(int unit, int algorithm)
{
    CDspSceneRW::ReloadFxUnit(unit, algorithm);
    if (gPrmTransmitter)
        gPrmTransmitter->AnnounceFxUnit(unit, -1);
}

void CCurSceneRW::ReloadGeqUnit(int unit, int type)
{
    CDspSceneRW::ReloadGeqUnit(unit, type);
    if (gPrmTransmitter)
        gPrmTransmitter->AnnounceGeqUnit(unit, -1);
}

void CCurSceneRW::Resend(PrmId id, int value, int flags)
{
    // Bypasses the checkers, the image and the listeners, so the console can be told a value that
    // differs from the stored one.
    Transmit(id, value, flags);
}

bool CCurSceneRW::PreWriteCheck(PrmId id, int value)
{
    // The chain runs first because it is what updates the fail counts read below. The reports go
    // out whether the write is accepted or refused, and do not alter the result.
    const bool result = RunPreWriteChecks(id, value);
    const int positions[2] = {kSceneCheckerGateSw, kSceneCheckerCompSw};
    for (int kind = 1; kind <= 2; ++kind) {
        CScenePrmChecker* c = GetChecker(positions[kind - 1]);
        const int fails = c->GetFailCount();
        if (fails == 0)
            continue;
        // Fail kind 1 gives state 1 whatever the count. Otherwise the count decides: 1 failure
        // gives 0, and 2 or more give 2.
        const int state = c->GetFailKind() == 1 ? 1 : fails >= 2 ? 2 : 0;
        GetScenePrmCheckNotifier().SetPending(kind, state);
    }
    return result;
}

void CCurSceneRW::Transmit(PrmId id, int value, int)
{
    // Without a transmitter the change stays stored and announced locally, but is not sent.
    if (gPrmTransmitter)
        gPrmTransmitter->SendParam(id, value);
}

void CCurSceneRW::AnnounceScene()
{
    if (gPrmTransmitter)
        gPrmTransmitter->AnnounceCurrentScene(-1);
}

void CCurSceneRW::SendSetupCommand(PrmId id, int, int)
{
    // The unit number still arrives, because SetSetupPrm has already packed it into the id as sub.
    if (gPrmTransmitter)
        gPrmTransmitter->SendParam(id, 0);
}

// ---------------------------------------------------------------------------

void CreateSceneStores(SceneImage* image, SystemPart* record)
{
    // A second call leaves the existing stores and their image untouched; RebindSceneStores is the
    // way to move them.
    if (gCurSceneRW)
        return;
    gCurSceneRW = new CCurSceneRW(image, record);
    gDspSceneRW = new CDspSceneRW(image, record);
    gCurPrmRW = gCurSceneRW;
}

void DestroySceneStores()
{
    // The shared pointer is moved off the store before the delete, so later readers reach the null
    // store instead of freed memory. If it points elsewhere it is left alone.
    if (gCurPrmRW == gCurSceneRW)
        gCurPrmRW = &GetNullPrmRW();
    delete gDspSceneRW;
    gDspSceneRW = nullptr;
    delete gCurSceneRW;
    gCurSceneRW = nullptr;
}

// Listeners are not told about the new contents; a caller that needs that must announce it
// separately.
void RebindSceneStores(SceneImage* image, SystemPart* record)
{
    for (CDspSceneRW* s = gSceneStores.GetFirst(); s; s = gSceneStores.GetNext())
        s->Bind(image, record);
}

CObjAnchor<CDspSceneRW>& GetSceneStoreList()
{
    return gSceneStores;
}

CSceneRW* GetSceneStore(int origin)
{
    return origin == -1 ? static_cast<CSceneRW*>(gCurSceneRW) : gDspSceneRW;
}
