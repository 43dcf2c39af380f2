/*
 * Translates one user's preferences between the account's numbered groups and the bodies of the
 * "PREF" records. Import reads groups through mRec and fills mBody for the file; Export turns
 * mBody back into group values. The free functions carry the code translations in pairs, so a
 * change in one direction needs its match in the other. The fader and button lists each reuse one
 * element record, which GetAssign sets to an entry before that entry is converted.
 */
#include "console/project/sections/UserPrefPrm.h"

#include <algorithm>

#include "console/widgets/ui/ModelConfig.h"

namespace {

enum : int {
    kFaderGroup = 15, kBtnFunctionGroup = 16, kBtnSubGroup = 17, kBtnArgGroup = 18, kConfirmGroup = 19,
    kSoloSelGroup = 20, kHomeGroup = 22, kDisplayGroup = 23, kSwitch24Group = 24, kSwitch25Group = 25,
    kSofGroup = 26, kStartSceneGroup = 27, kStartLayerGroup = 28,
};

constexpr int kFirstChannelLayer = 3;
constexpr int kNoScene = -1;

// Each run is kind, first value, count, and they join without a gap: 32 + 3 = 35, 35 + 8 = 43, up
// to 47 + 8 = 55, so 54 is the last value.
constexpr SKindIndexRun kFaderRuns[] = {{0, 0, 32}, {2, 32, 3}, {3, 35, 8}, {4, 43, 4}, {5, 47, 8}};

// The target codes of button functions 3 and 11 as (V, T).
struct STarget {
    int mValue;
    int mKind;
};

// Codes up to 11 mean the same for both functions and part from 12 on: code 14 gives {6, 2} for
// function 3 but {2, 2} for function 11. A code past the last one gives {0, 2} or {0, 0}, which
// TargetFromFile reads back as 12 or 0.
STarget TargetToFile(int function, int code)
{
    if (code <= 7)
        return {code, 3};
    if (code <= 11)
        return {code - 8, 4};
    if (function == 3) {
        constexpr STarget kOthers[] = {{0, 2}, {2, 2}, {6, 2}, {3, 2}, {0, 6}};  // 12..16
        return code <= 16 ? kOthers[code - 12] : STarget{0, 2};
    }
    return code <= 14 ? STarget{code - 12, 2} : STarget{0, 0};
}

int TargetFromFile(int function, int value, int kind)
{
    const int unknown = function == 3 ? 12 : 0;
    switch (kind) {
    case 3: return value <= 7 ? value : unknown;
    case 4: return value <= 3 ? value + 8 : unknown;
    case 2:
        if (function == 3)
            return value == 2 ? 13 : value == 3 ? 15 : value == 6 ? 14 : 12;
        return value >= 0 && value <= 2 ? 12 + value : 0;
    case 6: return function == 3 && value == 0 ? 16 : unknown;
    default: return unknown;
    }
}

// Highest sub-function that functions 1, 7, 8, 9 keep (-1: the function
// has no such run).
int LastPlainSub(int function)
{
    switch (function) {
    case 1: return 7;
    case 7: return 1;
    case 8: return 5;
    case 9: return 3;
    default: return -1;
    }
}

// Function 4: account sub-function -> file sub-function.
constexpr int kFn4SubToFile[] = {0, 2, 4, 1, 3};

}  // namespace

SKindIndex UserFaderToFile(int value)
{
    return EncodeKindIndex(kFaderRuns, value);
}

int UserFaderFromFile(int kind, int index)
{
    return DecodeKindIndex(kFaderRuns, kind, index);
}

// An unknown function gives file(0, 0), as does a sub-function outside the range its case checks.
SUserPrefBtnAsgnBody UserButtonToFile(const SUserButton& button)
{
    const int fn = button.mFunction, sub = button.mSub, arg = button.mArgument;
    auto file = [](int k, int s, int v = 0, int t = 0, int f = 0) {
        return SUserPrefBtnAsgnBody{static_cast<uint8_t>(k), static_cast<uint8_t>(s), static_cast<int16_t>(v),
                                    static_cast<uint8_t>(t), static_cast<uint8_t>(f)};
    };
    if (const int last = LastPlainSub(fn); last >= 0)
        return sub >= 0 && sub <= last ? file(fn, sub, fn == 1 && sub == 2 ? arg : 0) : file(0, 0);
    switch (fn) {
    case 2: return sub == 0 ? file(2, 0) : file(0, 0);
    case 3:
        if (sub == 0) {
            const STarget t = TargetToFile(3, arg);
            return file(3, 0, t.mValue, t.mKind);
        }
        return sub >= 1 && sub <= 3 ? file(3, sub, sub == 2 ? arg : 0) : file(0, 0);
    case 4:
        // The argument is split at 4: 6 becomes value 2 with target 1, while 2 stays 2 with target
        // 0. The way back adds the 4 again for target 1.
        if (sub == 4)
            return file(4, 3, arg > 3 ? arg - 4 : arg, arg > 3 ? 1 : 0);
        return sub >= 0 && sub <= 3 ? file(4, kFn4SubToFile[sub], sub == 2 ? 0 : arg) : file(0, 0);
    // The sub-function travels in the value field; UserButtonFromFile takes back its low byte.
    case 5: return file(5, 0, sub);
    case 6: return sub == 0 || sub == 1 ? file(6, sub, sub == 1 ? arg : 0) : file(0, 0);
    case 10: return file(10, 0, sub == 1 ? 2 : 0, 2);
    case 11: {
        const STarget t = TargetToFile(11, arg);
        return file(11, 0, t.mValue, t.mKind);
    }
    case 12:
        if (sub < 0 || sub > 2)
            return file(0, 0);
        // Sub-functions 0, 1 and 2 become the target and flag pairs 1/0, 1/1 and 0/0. An argument
        // outside 0..10 is written as 2.
        return file(12, 0, (arg >= 0 && arg <= 10 && arg != 2) ? arg : 2, sub == 2 ? 0 : 1, sub == 1 ? 1 : 0);
    case 13: return sub == 0 ? file(13, 0) : file(0, 0);
    default: return file(0, 0);
    }
}

SUserButton UserButtonFromFile(const SUserPrefBtnAsgnBody& file)
{
    const int k = file.mFunction, s = file.mSub, v = file.mValue, t = file.mTarget;
    if (const int last = LastPlainSub(k); last >= 0)
        return s <= last ? SUserButton{k, s, k == 1 && s == 2 ? v : 0} : SUserButton{};
    if (k == 3 && s <= 3)
        return {3, s, s == 0 ? TargetFromFile(3, v, t) : s == 2 ? v : 0};
    if (k == 4 && s <= 4) {
        // The table holds each of 0..4 once and s is at most 4, so the search always hits. File
        // sub-function 1 sits at place 3, which is the account's code.
        const int sub = static_cast<int>(std::find(std::begin(kFn4SubToFile), std::end(kFn4SubToFile), s) -
                                         std::begin(kFn4SubToFile));
        if (sub == 4)
            return {4, 4, t == 0 ? v : t == 1 ? v + 4 : 0};
        return {4, sub, sub == 2 ? 0 : v};
    }
    if (k == 6 && s <= 1)
        return {6, s, s == 1 ? v : 0};
    // Functions 3, 4 and 6 also get here when their sub-function is above its range, and leave as
    // no assignment.
    if (s != 0)
        return {};
    switch (k) {
    case 2: return {2, 0, 0};
    case 5: return {5, v & 0xFF, 0};
    case 10: return {10, t == 2 && v == 2 ? 1 : 0, 0};
    case 11: return {11, 0, TargetFromFile(11, v, t)};
    case 12: {
        const int sub = t == 0 ? 2 : (t == 1 && file.mFlag == 1 ? 1 : 0);
        // The cast makes a negative value large, so one comparison rejects both ends: -1 becomes
        // 65535 and gives 0.
        return {12, sub, static_cast<uint16_t>(v) <= 10 ? v : 0};
    }
    case 13: return {13, 0, 0};
    default: return {};
    }
}

// ---------------------------------------------------------------------------

void CDLPJConvUserPrefComPrm::Import()
{
    uint8_t* b = mBody.mBytes;
    int v = 0;
    mRec->Fetch(kSoloSelGroup, 0, b[0]);
    mRec->Fetch(kSoloSelGroup + 1, 0, b[1]);
    // When Read fails the byte keeps what it held; a value that is read but out of range becomes
    // 0.
    if (mRec->Read(kHomeGroup, 0, &v))
        b[2] = v == 1 ? 1 : 0;
    mRec->Fetch(kDisplayGroup, 0, b[3]);
    if (mRec->Read(kSwitch24Group, 0, &v))
        b[4] = static_cast<uint8_t>(v >= 0 && v <= 2 ? v : 0);
    if (mRec->Read(kSwitch25Group, 0, &v))
        b[5] = v == 1 ? 1 : 0;
    // Byte 6 has no group behind it, and Export passes over it.
    b[6] = 0;
    mRec->Fetch(kSofGroup, 0, b[7]);
}

void CDLPJConvUserPrefComPrm::Export()
{
    const uint8_t* b = mBody.mBytes;
    mRec->StoreLimited(kSoloSelGroup, 0, b[0]);
    mRec->StoreLimited(kSoloSelGroup + 1, 0, b[1]);
    mRec->StoreLimited(kHomeGroup, 0, b[2]);
    mRec->StoreLimited(kDisplayGroup, 0, b[3]);
    mRec->StoreLimited(kSwitch24Group, 0, b[4] == 1 || b[4] == 2 ? b[4] : 0);
    mRec->StoreLimited(kSwitch25Group, 0, b[5]);
    mRec->StoreLimited(kSofGroup, 0, b[7]);
}

void CDLPJConvUserPrefFdrAsgnPrm::Import()
{
    int v = -1;
    if (!mRec->Read(kFaderGroup, mIndex, &v))
        return;
    const SKindIndex code = UserFaderToFile(v);
    mBody.mKind = code.mKind;
    mBody.mIndex = code.mIndex;
}

void CDLPJConvUserPrefFdrAsgnPrm::Export()
{
    mRec->StoreLimited(kFaderGroup, mIndex, UserFaderFromFile(mBody.mKind, mBody.mIndex));
}

void CDLPJConvUserPrefBtnAsgnPrm::Import()
{
    SUserButton button;
    // Without a function the body is left alone. The next two reads may fail, since SUserButton
    // starts both fields at 0.
    if (!mRec->Read(kBtnFunctionGroup, mIndex, &button.mFunction))
        return;
    mRec->Read(kBtnSubGroup, mIndex, &button.mSub);
    mRec->Read(kBtnArgGroup, mIndex, &button.mArgument);
    mBody = UserButtonToFile(button);
}

void CDLPJConvUserPrefBtnAsgnPrm::Export()
{
    const SUserButton button = UserButtonFromFile(mBody);
    mRec->StoreLimited(kBtnFunctionGroup, mIndex, button.mFunction);
    mRec->StoreLimited(kBtnSubGroup, mIndex, button.mSub);
    mRec->StoreLimited(kBtnArgGroup, mIndex, button.mArgument);
}

CDLPJPrm* CDLPJConvUserPrefFdrPrm::GetAssign(int index)
{
    if (index < 0 || index >= kCount)
        return nullptr;
    // The same record serves every index, so finish with one entry before asking for the next: the
    // earlier pointer then stands for the new entry.
    mAssign.mIndex = index;
    return &mAssign;
}

CDLPJPrm* CDLPJConvUserPrefBtnPrm::GetAssign(int index)
{
    if (index < 0 || index >= kCount)
        return nullptr;
    mAssign.mIndex = index;
    return &mAssign;
}

int CDLPJConvUserPrefStartupPrm::StripCount() const
{
    const int strips = (mModel ? *mModel : ModelConfig()).GetChannelStripCount();
    // Export divides by this count, so it must not be 0.
    return std::max(strips, 1);
}

void CDLPJConvUserPrefStartupPrm::Import()
{
    int scene = kNoScene, layer = 0;
    mRec->Read(kStartSceneGroup, 0, &scene);
    mRec->Read(kStartLayerGroup, 0, &layer);
    // Only layers 3 and 4 count as channel layers. With 16 strips, layer 4 gives first channel (4
    // - 3) * 16 = 16; any other layer is saved without a channel and loads as layer 0.
    const bool channelLayer = layer == kFirstChannelLayer || layer == kFirstChannelLayer + 1;
    mBody.mHasScene = scene >= 0 ? 1 : 0;
    mBody.mChannelLayer = channelLayer ? 1 : 0;
    mBody.mScene = static_cast<uint16_t>(scene >= 0 ? scene : 0);
    mBody.mFirstChannel = static_cast<uint16_t>(channelLayer ? (layer - kFirstChannelLayer) * StripCount() : 0);
}

void CDLPJConvUserPrefStartupPrm::Export()
{
    mRec->StoreLimited(kStartSceneGroup, 0, mBody.mHasScene ? mBody.mScene : kNoScene);
    // The division rounds down, so a channel inside a layer selects that layer: with 16 strips, 20
    // / 16 + 3 = 4.
    mRec->StoreLimited(kStartLayerGroup, 0,
                       mBody.mChannelLayer ? mBody.mFirstChannel / StripCount() + kFirstChannelLayer : 0);
}

CDLPJConvUserPrefPrm::CDLPJConvUserPrefPrm(CDLPJPrm* parent, const CMixRecBinding* account, const CModelConfig* model)
    : CDLPJUserPrefPrm(parent), mCom(this, account), mFdr(this, account), mBtn(this, account),
      mConf(this, "CONF", account, kConfirmGroup, {0, 1, 2}), mStartup(this, account, model)
{
    SetChildren({&mCom, &mFdr, &mBtn, &mConf, &mStartup});
}
