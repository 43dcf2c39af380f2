/*
 * Reads and writes a mixer scene as a fixed sequence of single children and counted lists, and
 * binds that sequence to a scene image. The base class walks the sequence through child pointers
 * and tables of virtual getters, which the derived class fills in. Its lists keep one element
 * object each, moved from record to record as the walk asks for the next item. Export then checks
 * the effect units and passes the whole image through a scene store.
 */
#include "console/project/sections/MixScenePrm.h"

#include <cstring>
#include <string>

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/system/OnlineState.h"
#include "console/project/ReplacedValues.h"

// The member pointers name virtual functions, so an entry written against the base class reaches
// the derived class's override when called.
struct CDLPJMixScenePrm::SList {
    const char* tag;
    int (CDLPJMixScenePrm::*count)();
    CDLPJPrm* (CDLPJMixScenePrm::*item)(int);
};

namespace {

using Scene = CDLPJMixScenePrm;

// The lists between the patchbays and talkback, and those after the
// oscillator.
const Scene::SList kStripLists[] = {
    {"CH  ", &Scene::GetChCount, &Scene::GetCh},    {"RTN ", &Scene::GetRtnCount, &Scene::GetRtn},
    {"MAIN", &Scene::GetMainCount, &Scene::GetMain}, {"AUX ", &Scene::GetAuxCount, &Scene::GetAux},
    {"MTX ", &Scene::GetMtxCount, &Scene::GetMtx},
};
// ReadLists and WriteLists walk the same tables, so the order of entries is the order in the
// stream. Moving an entry changes both what is written and where a list is expected.
const Scene::SList kUnitLists[] = {
    {"MGRP", &Scene::GetMuteGrpCount, &Scene::GetMuteGrp}, {"DCA ", &Scene::GetDcaGrpCount, &Scene::GetDcaGrp},
    {"FX  ", &Scene::GetFxCount, &Scene::GetFx},           {"GEQ ", &Scene::GetGeqCount, &Scene::GetGeq},
    {"XINS", &Scene::GetExtInsCount, &Scene::GetExtIns},
};
constexpr int kStripListCount = static_cast<int>(sizeof kStripLists / sizeof kStripLists[0]);
constexpr int kUnitListCount = static_cast<int>(sizeof kUnitLists / sizeof kUnitLists[0]);

}  // namespace

int CDLPJMixScenePrm::ReadLists(CDLPJDataStreamChunk* chunk, const SList* lists, int count)
{
    for (int l = 0; l < count; ++l) {
        const SList& list = lists[l];
        // Count and elements come from this object, not from the table. The first nonzero result
        // is handed up at once and the remaining lists stay unread.
        const int result =
            ReadListFromMark(this, chunk, list.tag, (this->*list.count)(), [&](int i) { return (this->*list.item)(i); });
        if (result != 0)
            return result;
    }
    return 0;
}

bool CDLPJMixScenePrm::WriteLists(CDLPJDataStreamChunk* chunk, const SList* lists, int count)
{
    for (int l = 0; l < count; ++l) {
        const SList& list = lists[l];
        const int n = (this->*list.count)();
        // A zero count writes no tag at all and is not a failure. CDLPJConvMixScenePrm does not
        // override GetRtnCount, so its scenes carry no "RTN " list.
        if (n != 0 && !WriteCountedList(chunk, list.tag, n, [&](int i) { return (this->*list.item)(i); }))
            return false;
    }
    return true;
}

int CDLPJMixScenePrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // The mark stands for the start of the scene, where later searches fall back to, so it has to
    // be set before the first child is read.
    chunk->SetMark();
    // A scene saved online holds the recorder, which one read offline leaves.
    if (!mMemRec) chunk->NoteKnownTag("REC ");
    // Each following step runs only while result is 0, so the first nonzero code skips the rest
    // and becomes the return value.
    int result = ReadTaggedChildren(chunk, {{mInBrd, "IBRD"}, {mOutBrd, "OBRD"}, {mInPb, "IPB "}, {mOutPb, "OPB "}});
    if (result == 0)
        result = ReadLists(chunk, kStripLists, kStripListCount);
    if (result == 0)
        result = ReadChildren(chunk, {mTb, mOsc});
    if (result == 0)
        result = ReadLists(chunk, kUnitLists, kUnitListCount);
    if (result == 0)
        result = ReadChildren(chunk, {mMemRec, mTempo});
    return result;
}

bool CDLPJMixScenePrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    // The order must match ReadBody step for step. The && chain stops at the first part that fails
    // to save.
    return SaveTaggedChildren(chunk, {{mInBrd, "IBRD"}, {mOutBrd, "OBRD"}, {mInPb, "IPB "}, {mOutPb, "OPB "}}) &&
           WriteLists(chunk, kStripLists, kStripListCount) && SaveChildren(chunk, {mTb, mOsc}) &&
           WriteLists(chunk, kUnitLists, kUnitListCount) && SaveChildren(chunk, {mMemRec, mTempo});
}

// ---------------------------------------------------------------------------

CDLPJConvMixScenePrm::CDLPJConvMixScenePrm(CDLPJPrm* parent, SceneImage* image)
    : CDLPJMixScenePrm(parent), mImage(image), mInBrdConv(this, GetSceneRecord(image, kPrmBlockInBrd, 0)),
      mOutBrdConv(this, GetSceneRecord(image, kPrmBlockOutBrd, 0)),
      mInPbConv(this, GetSceneRecord(image, kPrmBlockInPb, 0)),
      mOutPbConv(this, GetSceneRecord(image, kPrmBlockOutPb, 0)), mCh(this, nullptr), mMain(this, nullptr),
      mAux(this, nullptr), mMtx(this, nullptr), mTbConv(this, GetSceneRecord(image, kPrmBlockTb, 0)),
      mOscConv(this, GetSceneRecord(image, kPrmBlockOsc, 0)), mMuteGrp(this, nullptr), mDcaGrp(this, nullptr),
      mFx(this, nullptr), mGeq(this, nullptr), mExtIns(this, nullptr),
      mTempoConv(this, GetSceneRecord(image, kPrmBlockTempo, 0))
{
    // The base class reaches the fixed children only through these pointers, which aim at members
    // of this object. The list elements were built with a null record and get a real one from the
    // getters.
    mInBrd = &mInBrdConv;
    mOutBrd = &mOutBrdConv;
    mInPb = &mInPbConv;
    mOutPb = &mOutPbConv;
    mTb = &mTbConv;
    mOsc = &mOscConv;
    mTempo = &mTempoConv;
    // Offline, mMemRec stays null, so ReadBody announces "REC " as a known tag and WriteBody
    // passes a null child in its place.
    if (IsConsoleOnline()) {
        mMemRecConv.emplace(this, GetSceneRecord(image, kPrmBlockMemRec, 0));
        mMemRec = &*mMemRecConv;
    }
}

namespace {

// The list's one element object, bound to record, when i is below count.
template <class Element>
CDLPJPrm* Rebound(Element& element, int i, int count, uint8_t* record)
{
    // An index out of range returns before Rebind, so the element keeps its earlier record. Since
    // one object serves the whole list, a pointer obtained for element 0 shows element 1 after the
    // next call; finish with one element before asking for another.
    if (i < 0 || i >= count)
        return nullptr;
    element.Rebind(record);
    return &element;
}

constexpr int kMainLR = 2;

}  // namespace

CDLPJPrm* CDLPJConvMixScenePrm::GetCh(int i)
{
    return Rebound(mCh, i, kInputChannelCount, GetSceneRecord(mImage, kPrmBlockCh, i));
}

CDLPJPrm* CDLPJConvMixScenePrm::GetMain(int i)
{
    // Indexes 0 and 1 select records of kPrmBlockMain; index 2 fails the test and takes record 0
    // of kPrmBlockMainC.
    uint8_t* record = i < kMainLR ? GetSceneRecord(mImage, kPrmBlockMain, i) : GetSceneRecord(mImage, kPrmBlockMainC, 0);
    return Rebound(mMain, i, kMainCount, record);
}

CDLPJPrm* CDLPJConvMixScenePrm::GetAux(int i)
{
    return Rebound(mAux, i, kAuxBusCount, GetSceneRecord(mImage, kPrmBlockAux, i));
}

CDLPJPrm* CDLPJConvMixScenePrm::GetMtx(int i)
{
    return Rebound(mMtx, i, kMtxBusCount, GetSceneRecord(mImage, kPrmBlockMtx, i));
}

CDLPJPrm* CDLPJConvMixScenePrm::GetMuteGrp(int i)
{
    return Rebound(mMuteGrp, i, kMuteGrpCount, GetSceneRecord(mImage, kPrmBlockMuteGrp, i));
}

CDLPJPrm* CDLPJConvMixScenePrm::GetDcaGrp(int i)
{
    return Rebound(mDcaGrp, i, kDcaGrpCount, GetSceneRecord(mImage, kPrmBlockDcaGrp, i));
}

CDLPJPrm* CDLPJConvMixScenePrm::GetFx(int i)
{
    // The same object stands for each unit in turn, so the label has to follow the index together
    // with the record.
    mFx.SetLabel("FX", i);
    return Rebound(mFx, i, kFxCount, GetSceneRecord(mImage, kPrmBlockFx, i));
}

CDLPJPrm* CDLPJConvMixScenePrm::GetGeq(int i)
{
    mGeq.SetLabel("GEQ", i);
    return Rebound(mGeq, i, kGeqCount, GetSceneRecord(mImage, kPrmBlockGeq, i));
}

CDLPJPrm* CDLPJConvMixScenePrm::GetExtIns(int i)
{
    return Rebound(mExtIns, i, kExtInsCount, GetSceneRecord(mImage, kPrmBlockExtIns, i));
}

void CDLPJConvMixScenePrm::Export()
{
    // Without an image there is nothing to check, and the memcpy below would read from null.
    if (!mImage)
        return;
    // The effect units first, where a replaced value can still be named
    // (the scene load below replaces whatever its parameter cannot hold).
    for (int unit = 0; unit < kFxCount; ++unit) {
        // A false result is noted under a name counted from one: unit 0 gives "FX1", unit 3 gives
        // "FX4".
        if (!ApplyFxOp(GetSceneRecord(mImage, kPrmBlockFx, unit), kPrmOpValidate, unit))
            NoteReplacedValue("FX" + std::to_string(unit + 1));
        if (!ApplyGeqOp(GetSceneRecord(mImage, kPrmBlockGeq, unit), kPrmOpValidate, unit))
            NoteReplacedValue("GEQ" + std::to_string(unit + 1));
    }
    if (!mCopy)
        mCopy = std::make_unique<SceneImage>();
    // The store is built over mImage, so the scene it loads is handed over as a separate copy;
    // otherwise the load would read the image it is rewriting. The buffer is kept between calls
    // and overwritten in full each time.
    std::memcpy(mCopy.get(), mImage, sizeof(SceneImage));
    CSceneRW store(mImage, nullptr);
    store.LoadScene(mCopy.get(), 0);
}
