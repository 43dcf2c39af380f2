/*
 * Implements a byte stream over a caller's memory or a growing buffer of its own, together with
 * helpers for message windows and resets. In the stream, mOwn decides the mode: when it is set,
 * the size is mLength and a write may reallocate; otherwise the size is the full capacity and
 * writes are cut. Reading and writing share mPosition. The reset helpers reach their data through
 * global stores and managers and pass over those that are absent.
 */
#include "params/MemDataStream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "hmi/lcd/LCDMsgWindow.h"
#include "hmi/pane/HMIWindow.h"
#include "library/LibManager.h"
#include "library/PackDate.h"
#include "library/SceneManager_standin.h"
#include "params/PrmDesc.h"
#include "params/ProjPrm.h"
#include "params/SysPrmRW.h"
#include "params/UserPrm.h"

CDataStreamBuffer::CDataStreamBuffer(void* data, int size)
    : mData(static_cast<uint8_t*>(data)), mCapacity(data ? std::max(size, 0) : 0)
{
}

CDataStreamBuffer::CDataStreamBuffer(int growthStep) : mGrowthStep(growthStep > 0 ? growthStep : 1024) {}

bool CDataStreamBuffer::OpenRead()
{
    // Opening for reading just rewinds, so bytes written to an own buffer can be read back,
    // provided Close has not freed them first.
    if (!mData) return false;
    mPosition = 0;
    return true;
}

void CDataStreamBuffer::Close()
{
    // An own buffer is lost with its contents, while a caller's buffer stays attached and can be
    // opened again.
    if (mOwn) {
        mOwn.reset();
        mData = nullptr;
        mCapacity = 0;
    }
    mLength = mPosition = mMark = 0;
}

int CDataStreamBuffer::GetSize() const
{
    return mOwn ? mLength : mCapacity;
}

int CDataStreamBuffer::ReadRaw(void* buffer, int n)
{
    if (!mData) return -1;
    // At position 90 of 100 a request for 20 copies 10; at the end, or for a negative n, the
    // result is 0.
    const int count = std::clamp(GetSize() - mPosition, 0, std::max(n, 0));
    if (count > 0) std::memcpy(buffer, mData + mPosition, static_cast<size_t>(count));
    mPosition += count;
    return count;
}

bool CDataStreamBuffer::Seek(int position)
{
    // The position just past the last byte is allowed, so that writing can continue at the end.
    if (position < 0 || position > GetSize()) return false;
    mPosition = position;
    return true;
}

bool CDataStreamBuffer::OpenWrite()
{
    // An own buffer kept from earlier writing is reused at its grown capacity; its old contents
    // merely stop counting.
    mLength = mPosition = 0;
    if (!mData) {
        mOwn = std::make_unique<uint8_t[]>(static_cast<size_t>(mGrowthStep));
        mData = mOwn.get();
        mCapacity = mGrowthStep;
    }
    return true;
}

int CDataStreamBuffer::WriteRaw(const void* buffer, int n)
{
    if (!mData) return -2;
    if (n <= 0) return 0;
    if (mOwn) {
        const int64_t end = static_cast<int64_t>(mPosition) + n;
        // Rounds up to whole growth steps: with step 1024, position 1000 and n = 100, end is 1100
        // and (1100 + 1023) / 1024 = 2, so 2048 bytes. The 64-bit arithmetic keeps the sum from
        // overflowing before the limit check.
        const int64_t needed = (end + mGrowthStep - 1) / mGrowthStep * mGrowthStep;
        if (needed > INT32_MAX) return 0;
        if (mCapacity < needed) {
            auto grown = std::make_unique<uint8_t[]>(static_cast<size_t>(needed));
            std::memcpy(grown.get(), mOwn.get(), static_cast<size_t>(mLength));
            mOwn = std::move(grown);
            mData = mOwn.get();
            mCapacity = static_cast<int>(needed);
        }
    } else {
        n = std::min(n, mCapacity - mPosition);
        if (n <= 0) return 0;
    }
    std::memcpy(mData + mPosition, buffer, static_cast<size_t>(n));
    mPosition += n;
    // Writing over earlier bytes after a Seek back must not shorten the stream.
    mLength = std::max(mLength, mPosition);
    return n;
}

void PostMessageWindow(int kind, const char* text, const char* text2, int windowId)
{
    if (kind < kMsgWinCaution || kind > kMsgWinConfirm) return;
    // The copies live until the box has copied them in turn.
    std::string first = text ? text : "", second = text2 ? text2 : "";
    if (!text && !text2) first = "Error.";
    // The first line is null only when text2 alone was given; with neither text it carries the
    // fallback.
    const char* t1 = (text || !text2) ? first.c_str() : nullptr;
    const char* t2 = text2 ? second.c_str() : nullptr;
    // The HMI task runs the posted packet at once.
    CloseWindowById(windowId);
    switch (kind) {
    case kMsgWinCaution: {
        CUIMsgWinReqCaution r(t1, t2);
        r.mWinId = windowId;
        r.Open(nullptr);
        break;
    }
    case kMsgWinCautionOK: {
        CUIMsgWinReqCautionOK r(t1, t2);
        r.mWinId = windowId;
        r.Open(nullptr);
        break;
    }
    case kMsgWinError: {
        CUIMsgWinReqError r(t1, t2);
        r.mWinId = windowId;
        r.Open(nullptr);
        break;
    }
    default: {
        CUIMsgWinReqConfirm r;
        r.mText = t2;
        r.mWinId = windowId;
        r.Open(nullptr);
        break;
    }
    }
}

void CloseMessageWindow(int windowId)
{
    if (windowId == -1) return;
    CloseWindowById(windowId);
}

namespace {

// Make takes the element before the parameter, so the group goes last.
PrmId UserPrmId(int group, int element) { return ScenePrmId::Make(kPrmBlockUser, 0, element, group); }

// The system parameter that holds the logged-in account.
constexpr int kSysPrmLoggedInAccount = 53;

}  // namespace

void ResetUserPrms()
{
    constexpr int kFlags = 13;  // check, transmit, clamp
    CPrmUsrPrmRW* store = GetUsrPrmStore(-1);
    if (!store) return;
    store->SetChecked(UserPrmId(3, 0), static_cast<int>(CurrentDateWord()), kFlags);
    for (int group : {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 30, 27, 28, 25}) {
        const SPrmDesc* desc = GetUserPrmDesc(group);
        if (!desc) continue;
        for (int e = 0; e < desc->mCount; ++e) {
            if (group == 15)
                store->SetChecked(UserPrmId(group, e), e, kFlags);
            else
                store->SetDefaultChecked(UserPrmId(group, e), kFlags);
        }
    }
    CPrmSysPrmRW* sys = GetSysPrmStore(-1);
    // The save comes after the resets so that the account receives the new values; without a
    // current project block it is left out.
    if (gSysUserPrmManager && sys && gProjPrm && gProjPrm->GetCurrentBlock())
        gSysUserPrmManager->SaveAccount(sys->Get(ScenePrmId::Make(kPrmBlockSystem, 0, 0, kSysPrmLoggedInAccount)),
                                        gProjPrm->GetCurrentBlock()->GetUserRecord());
}

void ClearAllLibraries(bool includeProtected)
{
    for (int kind : {kLibKindFx, kLibKindGeq, kLibKindGate, kLibKindComp, kLibKindEq, kLibKindOutEq, kLibKindLmt,
                     kLibKindInPb, kLibKindOutPb, kLibKindCh, kLibKindOutCh, kLibKindQuillo}) {
        if (CLibManager* manager = CLibManagerServer::GetManager(kind))
            manager->ClearAllEntries(includeProtected);
    }
}

void ClearSceneMemories(bool includeProtected)
{
    if (!gSceneManager) return;
    if (CLibManager* library = gSceneManager->GetLibrary())
        library->ClearAllEntries(includeProtected);
}
