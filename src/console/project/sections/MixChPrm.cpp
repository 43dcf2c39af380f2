/*
 * Lays out one mixing strip as a sequence of child records and counted send lists, and moves the
 * strip's small fields between parameter memory and record bodies. Constructors of the strip kinds
 * put the addresses of their member records into mChildren, and the shared base reads, writes and
 * visits whatever those slots hold. The children point at the strip's single mStrip, so rebinding
 * it redirects them together. ReadBody, WriteBody and VisitChildren name the slots in the same
 * order, which has to stay aligned when a child is added.
 */
#include "console/project/sections/MixChPrm.h"

#include "console/params/id/PrmNames.h"

namespace {
enum : int { kChPrmSw4 = 4, kChPrmAtt = 5 };
constexpr int kLinkPrms[] = {kChPrmLink};
constexpr int kComPrms[] = {kChPrmAtt, kChPrmSw4, kChPrmMute, kChPrmSolo};
// Positions in kComPrms, not parameter ids: kSw4 is 1 and picks kComPrms[1], which is prm 4.
// Reordering either list alone would cross the fields.
enum : int { kAtt, kSw4, kMute, kSolo };
constexpr int kMstPrms[] = {kChPrmFader, kChPrmPan};
// Positions in kMstPrms, under the same pairing rule.
enum : int { kFader, kPan };
}  // namespace

CDLPJMixChPrm::CDLPJMixChPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "STRP")
{
    // Some forty small chunks in under 1 KB.
    SetInMemory(true);
}

int CDLPJMixChPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // The mark has to be set before the first child is read, because it is the strip start that
    // later searches go back to.
    chunk->SetMark();
    int result = ReadChildren(chunk, {mChildren[kName], mChildren[kLink], mChildren[kCom], mChildren[kMst],
                                      mChildren[kMain], mChildren[kFlt], mChildren[kEq], mChildren[kGate],
                                      mChildren[kComp], mChildren[kLmt]});
    if (result != 0)
        return result;
    // Counts are taken once here, while items are fetched through the lambdas one at a time. That
    // suits the kinds that hand out one shared record for a whole list.
    const struct {
        const char* tag;
        int count;
        DLPJListItem item;
    } lists[] = {
        {"AUXS", GetAuxsCount(), [this](int i) { return GetAuxsItem(i); }},
        {"MTXS", GetMtxsCount(), [this](int i) { return GetMtxsItem(i); }},
        {"DIR ", GetDirCount(), [this](int i) { return GetDirItem(i); }},
        {"CHRX", GetChrxCount(), [this](int i) { return GetChrxItem(i); }},
    };
    for (const auto& list : lists) {
        // A list chunk that is not where the previous child ended is looked
        // for once more from the start of the strip.
        result = ReadListFromMark(this, chunk, list.tag, list.count, list.item);
        if (result != 0)
            return result;
    }
    // These two follow the lists in the file, so they cannot join the first ReadChildren call.
    return ReadChildren(chunk, {mChildren[kDly], mChildren[kGrp]});
}

bool CDLPJMixChPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    if (!SaveChildren(chunk, {mChildren[kName], mChildren[kLink], mChildren[kCom], mChildren[kMst], mChildren[kMain],
                              mChildren[kFlt], mChildren[kEq], mChildren[kGate], mChildren[kComp], mChildren[kLmt]}))
        return false;
    // A kind with no items writes no list chunk at all, rather than a chunk with count 0.
    if (GetAuxsCount() != 0 && !WriteCountedList(chunk, "AUXS", GetAuxsCount(), [this](int i) { return GetAuxsItem(i); }))
        return false;
    if (GetMtxsCount() != 0 && !WriteCountedList(chunk, "MTXS", GetMtxsCount(), [this](int i) { return GetMtxsItem(i); }))
        return false;
    if (GetDirCount() != 0 && !WriteCountedList(chunk, "DIR ", GetDirCount(), [this](int i) { return GetDirItem(i); }))
        return false;
    return SaveChildren(chunk, {mChildren[kDly], mChildren[kGrp]});
}

void CDLPJMixChPrm::VisitChildren(CDLPJRecordVisitor& visitor)
{
    VisitEach(visitor, {mChildren[kName], mChildren[kLink], mChildren[kCom], mChildren[kMst], mChildren[kMain],
                        mChildren[kFlt], mChildren[kEq], mChildren[kGate], mChildren[kComp], mChildren[kLmt]});
    // Each item is visited before the next is requested, since the next request may retarget the
    // same object.
    for (int i = 0; i < GetAuxsCount(); ++i) VisitEach(visitor, {GetAuxsItem(i)});
    for (int i = 0; i < GetMtxsCount(); ++i) VisitEach(visitor, {GetMtxsItem(i)});
    for (int i = 0; i < GetDirCount(); ++i) VisitEach(visitor, {GetDirItem(i)});
    VisitEach(visitor, {mChildren[kDly], mChildren[kGrp]});
}

const CDLPJLayoutPlan* CDLPJMixChPrm::Plan()
{
    // The flag is set before recording, so recording is attempted once per strip object whatever
    // its outcome, and a nested call would not start it again.
    if (!mPlanTried) {
        mPlanTried = true;
        mPlan.Record(this);
    }
    return &mPlan;
}

bool CDLPJMixChPrm::WritePlanned(CDataStreamRW* stream, bool* written)
{
    return Plan()->Write(this, stream, written);
}

bool CDLPJMixChPrm::ReadPlanned(const uint8_t* body, int size)
{
    return Plan()->Read(this, body, size);
}

// ---------------------------------------------------------------------------

CDLPJConvMixChNamePrm::CDLPJConvMixChNamePrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJConvMixNamePrm(parent, strip, kChNameLength, true, InputChLimit)
{
}

void CDLPJConvMixChLinkPrm::Import()
{
    mValues.Of(*mStrip, kLinkPrms, InputChLimit)->Fetch(*mStrip, mBody.mLink);
}

void CDLPJConvMixChLinkPrm::Export()
{
    mValues.Of(*mStrip, kLinkPrms, InputChLimit)->StoreLimited(*mStrip, mBody.mLink);
}

void CDLPJConvMixChComPrm::Import()
{
    // No range is passed here because input and output strips share this Import; the range matters
    // to StoreBack, which gets it from the Export of each class.
    const CMixValue* v = mValues.ToRead(*mStrip, kComPrms);
    v[kAtt].Fetch(*mStrip, mBody.mAtt);
    v[kSw4].Fetch(*mStrip, mBody.mSw4);
    v[kMute].Fetch(*mStrip, mBody.mSw6);
    v[kSolo].Fetch(*mStrip, mBody.mSw7);
}

// Common part of both Exports. A given object passes the same limit each time, since the output
// class overrides Export.
void CDLPJConvMixChComPrm::StoreBack(MixChDescFn limit)
{
    const CMixValue* v = mValues.Of(*mStrip, kComPrms, limit);
    v[kSw4].StoreLimited(*mStrip, mBody.mSw4);
    v[kMute].StoreLimited(*mStrip, mBody.mSw6);
    v[kSolo].StoreLimited(*mStrip, mBody.mSw7);
    v[kAtt].StoreLimited(*mStrip, mBody.mAtt);
}

void CDLPJConvMixChComPrm::Export()
{
    StoreBack(InputChLimit);
}

void CDLPJConvMixOutChComPrm::Export()
{
    StoreBack(OutputChLimit);
}

void CDLPJConvMixOutChMstPrm::Import()
{
    // The two positions map to prm 8 and prm 9, so the pan parameter travels in the body's balance
    // byte.
    const CMixValue* v = mValues.Of(*mStrip, kMstPrms, OutputChLimit);
    v[kFader].Fetch(*mStrip, mBody.mLevel);
    v[kPan].Fetch(*mStrip, mBody.mBalance);
}

void CDLPJConvMixOutChMstPrm::Export()
{
    const CMixValue* v = mValues.Of(*mStrip, kMstPrms, OutputChLimit);
    v[kFader].StoreLimited(*mStrip, mBody.mLevel);
    v[kPan].StoreLimited(*mStrip, mBody.mBalance);
}

// ---------------------------------------------------------------------------

CDLPJConvMixChPrm::CDLPJConvMixChPrm(CDLPJPrm* parent, uint8_t* record)
    : CDLPJMixChPrm(parent), mStrip(MixChKind::kInput, record), mName(this, &mStrip), mLink(this, &mStrip),
      mCom(this, &mStrip), mMain(this, &mStrip), mFlt(this, &mStrip), mEq(this, &mStrip), mGate(this, &mStrip),
      mComp(this, &mStrip), mAuxSend(this, &mStrip), mMtxSend(this, &mStrip), mDirOut(this, &mStrip)
{
    // The slots kMst, kLmt, kDly and kGrp are not assigned and stay null, which marks those
    // records as lacking in an input channel.
    mChildren[kName] = &mName;
    mChildren[kLink] = &mLink;
    mChildren[kCom] = &mCom;
    mChildren[kMain] = &mMain;
    mChildren[kFlt] = &mFlt;
    mChildren[kEq] = &mEq;
    mChildren[kGate] = &mGate;
    mChildren[kComp] = &mComp;
}

CDLPJPrm* CDLPJConvMixChPrm::GetAuxsItem(int i)
{
    if (i < 0 || i >= kAuxBusCount)
        return nullptr;
    // One record object serves all aux sends: asking for item 3 after item 2 returns the same
    // pointer, now set to element 3. A caller must finish with an item before requesting another.
    mAuxSend.SetElement(i);
    return &mAuxSend;
}

CDLPJPrm* CDLPJConvMixChPrm::GetMtxsItem(int i)
{
    if (i < 0 || i >= kMtxBusCount)
        return nullptr;
    // Shared and retargeted in the same way as the aux send record.
    mMtxSend.SetElement(i);
    return &mMtxSend;
}

CDLPJPrm* CDLPJConvMixChPrm::GetDirItem(int i)
{
    return i == 0 ? &mDirOut : nullptr;
}

CDLPJConvMixOutStripPrm::CDLPJConvMixOutStripPrm(CDLPJPrm* parent, MixChKind kind, uint8_t* record)
    : CDLPJMixChPrm(parent), mStrip(kind, record), mName(this, &mStrip), mLink(this, &mStrip), mCom(this, &mStrip),
      mMst(this, &mStrip), mMain(this, &mStrip), mEq(this, &mStrip), mComp(this, &mStrip), mLmt(this, &mStrip),
      mDly(this, &mStrip), mGrp(this, &mStrip), mMtxSend(this, &mStrip)
{
    // Fills ten of the twelve slots; kFlt and kGate stay null for every output kind. Derived
    // constructors then clear what their own kind lacks.
    mChildren[kName] = &mName;
    mChildren[kLink] = &mLink;
    mChildren[kCom] = &mCom;
    mChildren[kMst] = &mMst;
    mChildren[kMain] = &mMain;
    mChildren[kEq] = &mEq;
    mChildren[kComp] = &mComp;
    mChildren[kLmt] = &mLmt;
    mChildren[kDly] = &mDly;
    mChildren[kGrp] = &mGrp;
}

void CDLPJConvMixOutStripPrm::Without(std::initializer_list<Child> children)
{
    // Only the slot is cleared; the member record still exists but is no longer reached through
    // mChildren. This works only after the base constructor has filled the slots.
    for (Child c : children)
        mChildren[c] = nullptr;
}

CDLPJPrm* CDLPJConvMixOutStripPrm::GetMtxsItem(int i)
{
    // Tests the same flag as GetMtxsCount, so the count and the items agree for a kind without
    // matrix sends.
    if (!mHasMtxSends || i < 0 || i >= kMtxBusCount)
        return nullptr;
    mMtxSend.SetElement(i);
    return &mMtxSend;
}

CDLPJConvMixAuxPrm::CDLPJConvMixAuxPrm(CDLPJPrm* parent, uint8_t* record)
    : CDLPJConvMixOutStripPrm(parent, MixChKind::kAux, record)
{
    Without({kGrp});
}

CDLPJConvMixMainPrm::CDLPJConvMixMainPrm(CDLPJPrm* parent, uint8_t* record)
    : CDLPJConvMixOutStripPrm(parent, MixChKind::kMain, record)
{
    Without({kMain});
}

CDLPJConvMixMtxPrm::CDLPJConvMixMtxPrm(CDLPJPrm* parent, uint8_t* record)
    : CDLPJConvMixOutStripPrm(parent, MixChKind::kMtx, record)
{
    Without({kMain, kGrp});
    // Without handles fixed children only, so the send list has to be switched off separately.
    mHasMtxSends = false;
}

CDLPJConvMixOutChPrm::CDLPJConvMixOutChPrm(CDLPJPrm* parent, uint8_t* record)
    : CDLPJConvMixOutStripPrm(parent, MixChKind::kOutCh, record)
{
}
