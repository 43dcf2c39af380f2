// The mixer scene record "SCN ": one complete mixer state (boards,
// patchbays, every strip, talkback and oscillator, groups, effect and GEQ
// units, external inserts, memory recorder and tempo).  The same record
// serves the project's current scene, the scene memories and the scene
// library entries, each over its own scene image.
//
// Body, in order: "IBRD", "OBRD", "IPB ", "OPB ", the lists "CH  ", "RTN ",
// "MAIN", "AUX ", "MTX ", then "TB  ", "OSC ", the lists "MGRP", "DCA ",
// "FX  ", "GEQ ", "XINS", then "REC " and "TMP ".  A list of count 0 is
// neither written nor looked for; so is a fixed child the record lacks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "console/params/id/PrmLayout.h"
#include "console/project/format/DLPJPrm.h"
#include "console/project/sections/MixBrdPrm.h"
#include "console/project/sections/MixChPrm.h"
#include "console/project/sections/MixExtInsPrm.h"
#include "console/project/sections/MixFxPrm.h"
#include "console/project/sections/MixGrpPrm.h"
#include "console/project/sections/MixPbPrm.h"
#include "console/project/sections/MixRecPrm.h"
#include "console/project/sections/MixTbOscPrm.h"

class CDLPJMixScenePrm : public CDLPJPrm {
public:
    explicit CDLPJMixScenePrm(CDLPJPrm* parent) : CDLPJPrm(parent, "SCN ") {}

    // The lists: how many elements each has, and element i (null at and
    // above the count).
    virtual int GetChCount() { return 0; }
    virtual int GetRtnCount() { return 0; }
    virtual int GetMainCount() { return 0; }
    virtual int GetAuxCount() { return 0; }
    virtual int GetMtxCount() { return 0; }
    virtual int GetMuteGrpCount() { return 0; }
    virtual int GetDcaGrpCount() { return 0; }
    virtual int GetFxCount() { return 0; }
    virtual int GetGeqCount() { return 0; }
    virtual int GetExtInsCount() { return 0; }
    virtual CDLPJPrm* GetCh(int) { return nullptr; }
    virtual CDLPJPrm* GetRtn(int) { return nullptr; }
    virtual CDLPJPrm* GetMain(int) { return nullptr; }
    virtual CDLPJPrm* GetAux(int) { return nullptr; }
    virtual CDLPJPrm* GetMtx(int) { return nullptr; }
    virtual CDLPJPrm* GetMuteGrp(int) { return nullptr; }
    virtual CDLPJPrm* GetDcaGrp(int) { return nullptr; }
    virtual CDLPJPrm* GetFx(int) { return nullptr; }
    virtual CDLPJPrm* GetGeq(int) { return nullptr; }
    virtual CDLPJPrm* GetExtIns(int) { return nullptr; }

    // One list: its tag, count and element getter.
    struct SList;

    // Fixed children are found from where the previous one ended or, failing
    // that, from the start of the scene.  A list not found after the previous
    // item is looked for once more from the start only when its element 0
    // does not accept being absent; a list read in part does not end the
    // scene, a damaged one does.
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mInBrd = nullptr;
    CDLPJPrm* mOutBrd = nullptr;
    CDLPJPrm* mInPb = nullptr;
    CDLPJPrm* mOutPb = nullptr;
    CDLPJPrm* mTb = nullptr;
    CDLPJPrm* mOsc = nullptr;
    CDLPJPrm* mMemRec = nullptr;
    CDLPJPrm* mTempo = nullptr;

private:
    int ReadLists(CDLPJDataStreamChunk* chunk, const SList* lists, int count);
    bool WriteLists(CDLPJDataStreamChunk* chunk, const SList* lists, int count);
};

// A scene over one 15,020-byte scene image (null: nothing is bound).  The
// memory recorder is part of the scene only when the console is online as
// the record is made.  After a load the image passes once through a scene
// store's LoadScene, so that the scene checkers see and correct every
// loaded value.
class CDLPJConvMixScenePrm : public CDLPJMixScenePrm {
public:
    static constexpr int kMainCount = 3;
    static constexpr int kMuteGrpCount = 4, kDcaGrpCount = 8, kFxCount = 4, kGeqCount = 4, kExtInsCount = 4;

    CDLPJConvMixScenePrm(CDLPJPrm* parent, SceneImage* image);

    int GetChCount() override { return kInputChannelCount; }
    int GetMainCount() override { return kMainCount; }
    int GetAuxCount() override { return kAuxBusCount; }
    int GetMtxCount() override { return kMtxBusCount; }
    int GetMuteGrpCount() override { return kMuteGrpCount; }
    int GetDcaGrpCount() override { return kDcaGrpCount; }
    int GetFxCount() override { return kFxCount; }
    int GetGeqCount() override { return kGeqCount; }
    int GetExtInsCount() override { return kExtInsCount; }
    // Each re-binds the list's one element object to element i.  MAIN 0
    // and 1 are MAIN L and R, MAIN 2 is MAIN C.
    CDLPJPrm* GetCh(int i) override;
    CDLPJPrm* GetMain(int i) override;
    CDLPJPrm* GetAux(int i) override;
    CDLPJPrm* GetMtx(int i) override;
    CDLPJPrm* GetMuteGrp(int i) override;
    CDLPJPrm* GetDcaGrp(int i) override;
    CDLPJPrm* GetFx(int i) override;
    CDLPJPrm* GetGeq(int i) override;
    CDLPJPrm* GetExtIns(int i) override;

    void Export() override;

    bool HasMemRec() const { return mMemRecConv.has_value(); }

private:
    SceneImage* mImage;
    CDLPJConvMixInBrdPrm mInBrdConv;
    CDLPJConvMixOutBrdPrm mOutBrdConv;
    CDLPJConvMixInPbPrm mInPbConv;
    CDLPJConvMixOutPbPrm mOutPbConv;
    CDLPJConvMixChPrm mCh;
    CDLPJConvMixMainPrm mMain;
    CDLPJConvMixAuxPrm mAux;
    CDLPJConvMixMtxPrm mMtx;
    CDLPJConvMixTbPrm mTbConv;
    CDLPJConvMixOscPrm mOscConv;
    CDLPJConvMixMuteGrpPrm mMuteGrp;
    CDLPJConvMixDcaGrpPrm mDcaGrp;
    CDLPJConvMixFxPrm mFx;
    CDLPJConvMixGeqPrm mGeq;
    CDLPJConvMixExtInsPrm mExtIns;
    std::optional<CDLPJConvMixMemRecPrm> mMemRecConv;
    CDLPJConvMixTempoPrm mTempoConv;
    // The image's copy that the scene store loads; made on first use.
    std::unique_ptr<SceneImage> mCopy;
};
