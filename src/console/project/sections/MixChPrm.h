// The strip record "STRP": one mixing strip (input channel, AUX, MAIN or
// matrix) of a project file or a channel-library entry, as a fixed sequence
// of child records and the counted lists of its sends.
//
// Children in file order (a child that the strip kind lacks is absent):
// "NAME", "LINK", "COM ", "MST ", "MAIN", "FLT ", "EQ  ", "GATE", "COMP",
// "LMT ", the lists "AUXS", "MTXS", "DIR " of "SEND" records ("CHRX" is never
// written), "DLY ", "GRP ".  Reading finds each child from where the previous
// one ended and, failing that, from the start of the strip, so their order in
// a file does not matter.
#pragma once

#include <cstdint>

#include "console/params/id/PrmNames.h"
#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/format/DLPJLayoutPlan.h"
#include "console/project/format/DLPJNamePrm.h"
#include "console/project/sections/MixChBinding.h"
#include "console/project/sections/MixDynPrm.h"
#include "console/project/sections/MixEqPrm.h"
#include "console/project/sections/MixNamePrm.h"
#include "console/project/sections/MixSendPrm.h"

class CDLPJMixChPrm : public CDLPJPrm {
public:
    explicit CDLPJMixChPrm(CDLPJPrm* parent);

    // The lists: how many items the strip kind has, and the record of item i
    // (null beyond the count).
    virtual int GetAuxsCount() { return 0; }
    virtual int GetMtxsCount() { return 0; }
    virtual int GetDirCount() { return 0; }
    virtual int GetChrxCount() { return 0; }
    virtual CDLPJPrm* GetAuxsItem(int) { return nullptr; }
    virtual CDLPJPrm* GetMtxsItem(int) { return nullptr; }
    virtual CDLPJPrm* GetDirItem(int) { return nullptr; }
    virtual CDLPJPrm* GetChrxItem(int) { return nullptr; }

    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;
    void VisitChildren(CDLPJRecordVisitor& visitor) override;

protected:
    // A strip's chunk has one shape for its kind: written and, when a file
    // holds that shape, read through a plan made on first use.
    bool WritePlanned(CDataStreamRW* stream, bool* written) override;
    bool ReadPlanned(const uint8_t* body, int size) override;

    enum Child : int { kName, kLink, kCom, kMst, kMain, kFlt, kEq, kGate, kComp, kLmt, kDly, kGrp, kChildCount };
    // The fixed children of the kind; null where the kind has none.
    CDLPJPrm* mChildren[kChildCount] = {};

private:
    const CDLPJLayoutPlan* Plan();

    CDLPJLayoutPlan mPlan;
    bool mPlanTried = false;
};

// ---------------------------------------------------------------------------
// Small children.

struct SMixChLinkBody {
    uint8_t mLink = 0;
    void Swap() {}
};
static_assert(sizeof(SMixChLinkBody) == 1);

struct SMixChComBody {
    int16_t mAtt = 0;      // prm 5, 0.1 dB
    uint8_t mSw4 = 0;
    uint8_t mSw6 = 0;
    uint8_t mSw7 = 0;
    uint8_t mReserved = 0;
    void Swap() { SwapField(mAtt); }
};
static_assert(sizeof(SMixChComBody) == 6);

struct SMixChMstBody {
    int16_t mLevel = -32768;  // prm 8, 0.1 dB, -32768 off
    uint8_t mBalance = 64;    // prm 9
    uint8_t mReserved = 0;
    void Swap() { SwapField(mLevel); }
};
static_assert(sizeof(SMixChMstBody) == 4);

class CDLPJMixChLinkPrm : public CDLPJFixedPrm<SMixChLinkBody> {
public:
    explicit CDLPJMixChLinkPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "LINK") {}
};

class CDLPJMixChComPrm : public CDLPJFixedPrm<SMixChComBody> {
public:
    explicit CDLPJMixChComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

class CDLPJMixChMstPrm : public CDLPJFixedPrm<SMixChMstBody> {
public:
    explicit CDLPJMixChMstPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "MST ") {}
};

// The 6 characters of prm 0 and the extension byte prm 1, limited by the
// input-channel ranges for every kind.
class CDLPJConvMixChNamePrm : public CDLPJConvMixNamePrm {
public:
    CDLPJConvMixChNamePrm(CDLPJPrm* parent, const CMixChBinding* strip);
};

// prm 3, limited by the input-channel range for every kind.
class CDLPJConvMixChLinkPrm : public CDLPJMixChLinkPrm {
public:
    CDLPJConvMixChLinkPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJMixChLinkPrm(parent), mStrip(strip) {}
    void Import() override;
    void Export() override;

private:
    const CMixChBinding* mStrip;
    CMixPrmValues<1> mValues;
};

// prm 5, 4, 6, 7 of an input channel (input-channel ranges).
class CDLPJConvMixChComPrm : public CDLPJMixChComPrm {
public:
    CDLPJConvMixChComPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJMixChComPrm(parent), mStrip(strip) {}
    void Import() override;
    void Export() override;

protected:
    void StoreBack(MixChDescFn limit);

    const CMixChBinding* mStrip;

private:
    CMixPrmValues<4> mValues;
};

// The same of the output strips (output ranges).
class CDLPJConvMixOutChComPrm : public CDLPJConvMixChComPrm {
public:
    using CDLPJConvMixChComPrm::CDLPJConvMixChComPrm;
    void Export() override;
};

// prm 8 level and 9 balance of the output strips.
class CDLPJConvMixOutChMstPrm : public CDLPJMixChMstPrm {
public:
    CDLPJConvMixOutChMstPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJMixChMstPrm(parent), mStrip(strip) {}
    void Import() override;
    void Export() override;

private:
    const CMixChBinding* mStrip;
    CMixPrmValues<2> mValues;
};

// ---------------------------------------------------------------------------
// The strip kinds.  Each is bound to one strip record of the parameter memory
// (or none: then nothing is imported or exported); Rebind points the strip and
// all its children at another record.

// Input channels (and the channel library's entries): NAME, LINK, COM, MAIN,
// FLT, EQ, GATE, COMP; 8 aux sends, 4 matrix sends, 1 direct out.
class CDLPJConvMixChPrm : public CDLPJMixChPrm {
public:
    CDLPJConvMixChPrm(CDLPJPrm* parent, uint8_t* record);

    void Rebind(uint8_t* record) { mStrip.Bind(record); }
    const CMixChBinding& GetBinding() const { return mStrip; }

    int GetAuxsCount() override { return kAuxBusCount; }
    int GetMtxsCount() override { return kMtxBusCount; }
    int GetDirCount() override { return 1; }
    CDLPJPrm* GetAuxsItem(int i) override;
    CDLPJPrm* GetMtxsItem(int i) override;
    CDLPJPrm* GetDirItem(int i) override;

private:
    CMixChBinding mStrip;
    CDLPJConvMixChNamePrm mName;
    CDLPJConvMixChLinkPrm mLink;
    CDLPJConvMixChComPrm mCom;
    CDLPJConvMixChMainSendPrm mMain;
    CDLPJConvMixFltPrm mFlt;
    CDLPJConvMixInEqPrm mEq;
    CDLPJConvMixGatePrm mGate;
    CDLPJConvMixCompPrm mComp;
    CDLPJConvMixAuxSendPrm mAuxSend;
    CDLPJConvMixMtxSendPrm mMtxSend;
    CDLPJConvMixDirOutPrm mDirOut;
};

// What the output strips share: every output child, of which each kind
// keeps its own; matrix sends where the kind has them.
class CDLPJConvMixOutStripPrm : public CDLPJMixChPrm {
public:
    void Rebind(uint8_t* record) { mStrip.Bind(record); }
    const CMixChBinding& GetBinding() const { return mStrip; }

    int GetMtxsCount() override { return mHasMtxSends ? kMtxBusCount : 0; }
    CDLPJPrm* GetMtxsItem(int i) override;
    // The delay's sampling rate source (tests; null: the global system store).
    void SetSystemStore(CPrmRW* store) { mDly.SetSystemStore(store); }

protected:
    CDLPJConvMixOutStripPrm(CDLPJPrm* parent, MixChKind kind, uint8_t* record);
    // Leaves out the children the kind does not have.
    void Without(std::initializer_list<Child> children);

    CMixChBinding mStrip;
    bool mHasMtxSends = true;

private:
    CDLPJConvMixChNamePrm mName;
    CDLPJConvMixChLinkPrm mLink;
    CDLPJConvMixOutChComPrm mCom;
    CDLPJConvMixOutChMstPrm mMst;
    CDLPJConvMixOutChMainSendPrm mMain;
    CDLPJConvMixOutEqPrm mEq;
    CDLPJConvMixOutCompPrm mComp;
    CDLPJConvMixLmtPrm mLmt;
    CDLPJConvMixDelayPrm mDly;
    CDLPJConvMixChGrpPrm mGrp;
    CDLPJConvMixMtxSendPrm mMtxSend;
};

// AUX buses: NAME, LINK, COM, MST, MAIN, EQ, COMP, LMT, DLY; 4 matrix sends.
class CDLPJConvMixAuxPrm : public CDLPJConvMixOutStripPrm {
public:
    CDLPJConvMixAuxPrm(CDLPJPrm* parent, uint8_t* record);
};

// MAIN L, R and C: NAME, LINK, COM, MST, EQ, COMP, LMT, DLY, GRP; 4 matrix sends.
class CDLPJConvMixMainPrm : public CDLPJConvMixOutStripPrm {
public:
    CDLPJConvMixMainPrm(CDLPJPrm* parent, uint8_t* record);
};

// Matrices: NAME, LINK, COM, MST, EQ, COMP, LMT, DLY; no lists.
class CDLPJConvMixMtxPrm : public CDLPJConvMixOutStripPrm {
public:
    CDLPJConvMixMtxPrm(CDLPJPrm* parent, uint8_t* record);
};

// The output-channel record of an output-channel library entry: every output
// child (NAME, LINK, COM, MST, MAIN, EQ, COMP, LMT, DLY, GRP); 4 matrix sends.
class CDLPJConvMixOutChPrm : public CDLPJConvMixOutStripPrm {
public:
    CDLPJConvMixOutChPrm(CDLPJPrm* parent, uint8_t* record);
};
