/*
 * Polls a clock function, turns changed seconds into listener ticks, and formats local time and
 * date as text. Listeners link themselves into the manager's list and remember which manager they
 * joined, so either side may be destroyed first. Date-format changes reach the same listeners by a
 * separate path, through OnChange.
 */
#include "console/widgets/ui/UIRtcManager.h"

#include <cstdio>
#include <cstring>

#include "console/params/id/PrmNames.h"
#include "host/os/os_time.h"

CUIRtcManager* gUIRtcManager = nullptr;

namespace {
time_t SystemClock() { return time(nullptr); }
}  // namespace

CUIRtcListener::CUIRtcListener() : mManager(gUIRtcManager)
{
    if (mManager) mManager->mListeners.AddTail(this);
}

CUIRtcListener::~CUIRtcListener()
{
    if (mManager) mManager->mListeners.Remove(this);
}

CUIRtcManager::CUIRtcManager(RtcClock clock) : CHMIPeriodical(true), mClock(clock ? clock : &SystemClock)
{
    SetPeriod(200);
    mLast = mClock();
}

CUIRtcManager::~CUIRtcManager()
{
    // Clearing mManager keeps a listener that outlives the manager from removing itself from a
    // dead list.
    while (CUIRtcListener* l = mListeners.GetTop()) {
        mListeners.Remove(l);
        l->mManager = nullptr;
    }
}

void CUIRtcManager::StartDateFormatListener() { SetPrm(SysPrmId(kSysPrmDateFormat)); }

void CUIRtcManager::SetClock(RtcClock clock)
{
    mClock = clock ? clock : &SystemClock;
    // The new clock's reading becomes the baseline, so the switch alone causes no tick.
    mLast = mClock();
}

void CUIRtcManager::OnPeriodical()
{
    const time_t now = mClock();
    // Tests for any difference, so a clock set back also ticks; a jump over several seconds gives
    // one tick.
    if (now == mLast) return;
    mLast = now;
    for (CUIRtcListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnClockTick();
}

void CUIRtcManager::OnChange()
{
    for (CUIRtcListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnDateFormatChanged();
}

struct tm CUIRtcManager::ReadLocal()
{
    const time_t now = mClock();
    struct tm t {};
    // After a failed conversion all fields are zero, and format 0 then prints "01/00/1900".
    if (!os::LocalTime(now, &t)) std::memset(&t, 0, sizeof t);
    return t;
}

int CUIRtcManager::GetDateFormat() { return gLocalSysPrmRW->Get(SysPrmId(kSysPrmDateFormat)); }

void CUIRtcManager::FormatTime(char* buffer, size_t size)
{
    const struct tm t = ReadLocal();
    std::snprintf(buffer, size, "%02d:%02d:%02d", t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
}

void CUIRtcManager::FormatDate(char* buffer, size_t size)
{
    const struct tm t = ReadLocal();
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become 2024 and 1.
    const int year = (t.tm_year + 1900) % 10000, month = (t.tm_mon + 1) % 100, day = t.tm_mday % 100;
    switch (GetDateFormat()) {
    case 0: std::snprintf(buffer, size, "%02d/%02d/%04d", month, day, year); break;
    case 1: std::snprintf(buffer, size, "%02d/%02d/%04d", day, month, year); break;
    default: std::snprintf(buffer, size, "%04d/%02d/%02d", year, month, day); break;
    }
}

void CreateUIRtcManager()
{
    if (!gUIRtcManager) gUIRtcManager = new CUIRtcManager;
}

void DestroyUIRtcManager()
{
    delete gUIRtcManager;
    gUIRtcManager = nullptr;
}
