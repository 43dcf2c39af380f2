// A user's preferences in a project file, the last child of the account
// record, bound to groups 15..28 of the user account.
//
//   "PREF" { "COM ", "FDR " (32 x "ASGN"), "BTN " (8 x "ASGN"), "CONF", "STUP" }
//
// The fader and button assignments and the start-up layer have codes of
// their own in the file; the translations go both ways and load a code they
// do not know as "no assignment".
#pragma once

#include <cstdint>

#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/format/DLPJListPrm.h"
#include "console/project/sections/DLPJGroupPrm.h"
#include "console/project/sections/KindIndexCode.h"
#include "console/project/sections/DLPJRecConv.h"
#include "console/project/sections/UserFlagsPrm.h"

class CModelConfig;

struct SUserPrefFdrAsgnBody {
    uint8_t mKind = 255;
    uint8_t mIndex = 0;
    void Swap() {}
};

// A user button in the file: function K, sub-function S, value V, target
// kind T, flag F.
struct SUserPrefBtnAsgnBody {
    uint8_t mFunction = 0;
    uint8_t mSub = 0;
    int16_t mValue = 0;
    uint8_t mTarget = 0;
    uint8_t mFlag = 0;
    void Swap() { SwapField(mValue); }
};
static_assert(sizeof(SUserPrefBtnAsgnBody) == 6);

struct SUserPrefStartupBody {
    uint8_t mHasScene = 0;
    uint8_t mChannelLayer = 0;
    uint16_t mScene = 0;
    uint16_t mFirstChannel = 0;  // the first channel of the start-up layer
    void Swap()
    {
        SwapField(mScene);
        SwapField(mFirstChannel);
    }
};
static_assert(sizeof(SUserPrefStartupBody) == 6);

// A user button as the account keeps it (groups 16, 17, 18).
struct SUserButton {
    int mFunction = 0;
    int mSub = 0;
    int mArgument = 0;
    bool operator==(const SUserButton&) const = default;
};

// Fader assignment (group 15, -1..54) as {kind, index}.
SKindIndex UserFaderToFile(int value);
int UserFaderFromFile(int kind, int index);
SUserPrefBtnAsgnBody UserButtonToFile(const SUserButton& button);
SUserButton UserButtonFromFile(const SUserPrefBtnAsgnBody& file);

// --- data classes ------------------------------------------------------------

class CDLPJUserPrefComPrm : public CDLPJFixedPrm<SDLPJBytes<0, 0, 0, 1, 0, 0, 0, 0>> {
public:
    explicit CDLPJUserPrefComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

class CDLPJUserPrefFdrAsgnPrm : public CDLPJFixedPrm<SUserPrefFdrAsgnBody> {
public:
    explicit CDLPJUserPrefFdrAsgnPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "ASGN") {}
};

class CDLPJUserPrefBtnAsgnPrm : public CDLPJFixedPrm<SUserPrefBtnAsgnBody> {
public:
    explicit CDLPJUserPrefBtnAsgnPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "ASGN") {}
};

// A counted list of assignments; GetAssign(i) is the element record of
// entry i, none beyond the list.
class CDLPJUserPrefAsgnListPrm : public CDLPJListPrm {
public:
    CDLPJUserPrefAsgnListPrm(CDLPJPrm* parent, const char* tag, int count) : CDLPJListPrm(parent, tag), mCount(count)
    {
    }
    virtual CDLPJPrm* GetAssign(int index) = 0;
    CDLPJPrm* GetElement(int index) override { return GetAssign(index); }
    int GetElementCount() override { return mCount; }

private:
    int mCount;
};

class CDLPJUserPrefFdrPrm : public CDLPJUserPrefAsgnListPrm {
public:
    static constexpr int kCount = 32;
    explicit CDLPJUserPrefFdrPrm(CDLPJPrm* parent) : CDLPJUserPrefAsgnListPrm(parent, "FDR ", kCount) {}
};

class CDLPJUserPrefBtnPrm : public CDLPJUserPrefAsgnListPrm {
public:
    static constexpr int kCount = 8;
    explicit CDLPJUserPrefBtnPrm(CDLPJPrm* parent) : CDLPJUserPrefAsgnListPrm(parent, "BTN ", kCount) {}
};

class CDLPJUserPrefStartupPrm : public CDLPJFixedPrm<SUserPrefStartupBody> {
public:
    explicit CDLPJUserPrefStartupPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "STUP") {}
};

class CDLPJUserPrefPrm : public CDLPJGroupPrm {
public:
    explicit CDLPJUserPrefPrm(CDLPJPrm* parent) : CDLPJGroupPrm(parent, "PREF") {}
};

// --- conversions ---------------------------------------------------------------

// Groups 20..26.
class CDLPJConvUserPrefComPrm : public CDLPJRecConv<CDLPJUserPrefComPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;
};

// Element mIndex of group 15.
class CDLPJConvUserPrefFdrAsgnPrm : public CDLPJRecConv<CDLPJUserPrefFdrAsgnPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;

    int mIndex = 0;
};

// Element mIndex of groups 16, 17, 18.
class CDLPJConvUserPrefBtnAsgnPrm : public CDLPJRecConv<CDLPJUserPrefBtnAsgnPrm> {
public:
    using CDLPJRecConv::CDLPJRecConv;
    void Import() override;
    void Export() override;

    int mIndex = 0;
};

class CDLPJConvUserPrefFdrPrm : public CDLPJUserPrefFdrPrm {
public:
    CDLPJConvUserPrefFdrPrm(CDLPJPrm* parent, const CMixRecBinding* account) : CDLPJUserPrefFdrPrm(parent), mAssign(this, account) {}
    CDLPJPrm* GetAssign(int index) override;

private:
    CDLPJConvUserPrefFdrAsgnPrm mAssign;  // rebound to each entry in turn
};

class CDLPJConvUserPrefBtnPrm : public CDLPJUserPrefBtnPrm {
public:
    CDLPJConvUserPrefBtnPrm(CDLPJPrm* parent, const CMixRecBinding* account) : CDLPJUserPrefBtnPrm(parent), mAssign(this, account) {}
    CDLPJPrm* GetAssign(int index) override;

private:
    CDLPJConvUserPrefBtnAsgnPrm mAssign;
};

// Groups 27 (start-up scene) and 28 (start-up layer); a channel layer is
// written as its first channel, through the model's channel strip count.
class CDLPJConvUserPrefStartupPrm : public CDLPJRecConv<CDLPJUserPrefStartupPrm> {
public:
    // model null: the current model configuration.
    CDLPJConvUserPrefStartupPrm(CDLPJPrm* parent, const CMixRecBinding* account, const CModelConfig* model)
        : CDLPJRecConv(parent, account), mModel(model)
    {
    }
    void Import() override;
    void Export() override;

private:
    int StripCount() const;

    const CModelConfig* mModel;
};

class CDLPJConvUserPrefPrm : public CDLPJUserPrefPrm {
public:
    // account: the binding of the 236-byte account; model null: the current one.
    CDLPJConvUserPrefPrm(CDLPJPrm* parent, const CMixRecBinding* account, const CModelConfig* model = nullptr);

private:
    CDLPJConvUserPrefComPrm mCom;
    CDLPJConvUserPrefFdrPrm mFdr;
    CDLPJConvUserPrefBtnPrm mBtn;
    CDLPJConvUserFlagsPrm mConf;
    CDLPJConvUserPrefStartupPrm mStartup;
};
