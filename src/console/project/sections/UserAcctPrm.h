// The user account record "USER" of a project file, bound to a 236-byte user
// account (block 0x18, groups 0..28).
//
//   "USER" { "NAME", "COM ",
//            "ACS " { "PRM " { "CH  ", "OCH " },
//                     "CATE" { "CH  ", "MAIN", "AUX ", "MTX ", "MGRP", "DCA ", "FX  ", "GEQ ",
//                              "XINS", "OTH " },
//                     "OPE "? { "LY16"?, "PNL "? } },
//            "PREF" (see UserPrefPrm.h) }
//
// The program reads accounts from files that carry one; Save writes the same
// form.  The password is kept scrambled in the file (never in the clear, never
// shown or logged); files written by the console itself may scramble it
// differently, and their passwords then do not read back.
#pragma once

#include <cstdint>

#include "console/project/format/DLPJNamePrm.h"
#include "console/project/format/DLPJTablePrm.h"
#include "console/project/sections/DLPJGroupPrm.h"
#include "console/project/sections/MixNamePrm.h"
#include "console/project/sections/UserFlagsPrm.h"
#include "console/project/sections/UserPrefPrm.h"

class CModelConfig;

constexpr int kUserNameChars = 8;
constexpr int kUserPasswordLength = 8;

// The file form of a password and back (the same call both ways): bit i of
// the 64 bits changes places with bit 63 - i (bit i is bit i mod 8 of byte
// i / 8).
void ScrambleUserPassword(uint8_t (&password)[kUserPasswordLength]);

// Body: u8 password length n, n scrambled bytes, u8 administrator flag, u32
// big-endian creation date.  Reading keeps the first 8 bytes of a longer
// password; a shorter one is zero padded before it is unscrambled.
class CDLPJUserComPrm : public CDLPJPrm {
public:
    explicit CDLPJUserComPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "COM ") {}
    // The password does not outlive the record.
    ~CDLPJUserComPrm() override;

    void Clear() override;
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    uint8_t mPasswordLength = kUserPasswordLength;
    uint8_t mPassword[kUserPasswordLength] = {};  // in the clear
    uint8_t mAdmin = 0;
    uint32_t mDate = 0;
};

// Groups 1 (password), 2 (administrator: any non-zero byte loads 1) and 3.
class CDLPJConvUserComPrm : public CDLPJRecConv<CDLPJUserComPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

class CDLPJConvUserNamePrm : public CDLPJConvMixNamePrm {
public:
    CDLPJConvUserNamePrm(CDLPJPrm* parent, const CMixRecBinding* account);
};

// A byte table of switches bound to elements first.. of a group; Clear sets
// every entry to 1, so entries a shorter file lacks load as permitted.
class CDLPJConvUserAcsPermitCatePrm : public CDLPJTablePrm<char> {
public:
    CDLPJConvUserAcsPermitCatePrm(CDLPJPrm* parent, const char* tag, const CMixRecBinding* account, int group,
                                  int first, int count);

    void Clear() override;
    void Import() override;
    void Export() override;

protected:
    const CMixRecBinding* mAccount;
    int mGroup;
    int mFirst;
};

// A table of count entries that all stand for the group's one switch: saved
// into every entry, loaded as 1 when any entry is set.
class CDLPJConvUserAcsPermitCateMltPrm : public CDLPJConvUserAcsPermitCatePrm {
public:
    CDLPJConvUserAcsPermitCateMltPrm(CDLPJPrm* parent, const char* tag, const CMixRecBinding* account, int group,
                                     int count)
        : CDLPJConvUserAcsPermitCatePrm(parent, tag, account, group, 0, count)
    {
    }

    void Import() override;
    void Export() override;
};

// "LY16": u8 count (5), then the layer switches of group 13.
class CDLPJUserAcsPermitLayerPrm : public CDLPJPrm {
public:
    static constexpr int kLayers = 5;

    CDLPJUserAcsPermitLayerPrm(CDLPJPrm* parent, const char* tag) : CDLPJPrm(parent, tag) {}

    void Clear() override;
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;
    bool IsRequired(uint16_t, int16_t) override { return false; }

    uint8_t mLayers[kLayers] = {};
};

class CDLPJUserAcsPermitLayer16Prm : public CDLPJUserAcsPermitLayerPrm {
public:
    explicit CDLPJUserAcsPermitLayer16Prm(CDLPJPrm* parent) : CDLPJUserAcsPermitLayerPrm(parent, "LY16") {}
};

class CDLPJConvUserAcsPermitLayer16Prm : public CDLPJRecConv<CDLPJUserAcsPermitLayer16Prm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

// "ACS ": the chunk "PRM " of the parameter-group switches, the chunk "CATE"
// of the category tables, then the operation record "OPE ".
class CDLPJUserAcsPermitPrm : public CDLPJPrm {
public:
    explicit CDLPJUserAcsPermitPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "ACS ") {}

    // Each reads its chunk after the previous one or, failing that, from the
    // start of the body.
    virtual int ReadPrmChunk(CDataStream* stream);
    virtual int ReadCateChunk(CDataStream* stream);

    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mPrm = nullptr;
    CDLPJPrm* mCate = nullptr;
    CDLPJPrm* mOperate = nullptr;
};

// Bound to the switches from account offset 24 (groups 4..14).
class CDLPJConvUserAcsPermitPrm : public CDLPJUserAcsPermitPrm {
public:
    CDLPJConvUserAcsPermitPrm(CDLPJPrm* parent, const CMixRecBinding* account);

private:
    CDLPJGroupPrm mPrmChunk;
    CDLPJConvUserFlagsPrm mCh;
    CDLPJConvUserFlagsPrm mOutCh;
    CDLPJGroupPrm mCateChunk;
    CDLPJConvUserAcsPermitCatePrm mCateCh;
    CDLPJConvUserAcsPermitCatePrm mCateMain;
    CDLPJConvUserAcsPermitCatePrm mCateAux;
    CDLPJConvUserAcsPermitCatePrm mCateMtx;
    CDLPJConvUserAcsPermitCateMltPrm mCateMuteGrp;
    CDLPJConvUserAcsPermitCateMltPrm mCateDca;
    CDLPJConvUserAcsPermitCatePrm mCateFx;
    CDLPJConvUserAcsPermitCatePrm mCateGeq;
    CDLPJConvUserAcsPermitCatePrm mCateExtIns;
    CDLPJConvUserFlagsPrm mCateOther;
    CDLPJOptionalGroupPrm mOperateRec;
    CDLPJConvUserAcsPermitLayer16Prm mLayers;
    CDLPJConvUserOptionalFlagsPrm mPanel;
};

class CDLPJUserPrm : public CDLPJGroupPrm {
public:
    explicit CDLPJUserPrm(CDLPJPrm* parent) : CDLPJGroupPrm(parent, "USER") {}
};

// account: the 236-byte user account; model: the configuration whose channel
// strip count the start-up layer goes through (null: the current one).
class CDLPJConvUserPrm : public CDLPJUserPrm {
public:
    CDLPJConvUserPrm(CDLPJPrm* parent, uint8_t* account, const CModelConfig* model = nullptr);

private:
    CUserRecBinding mAccount;
    CDLPJConvUserNamePrm mName;
    CDLPJConvUserComPrm mCom;
    CDLPJConvUserAcsPermitPrm mAcs;
    CDLPJConvUserPrefPrm mPref;
};
