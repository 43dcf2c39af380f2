/*
 * Provides repeating timers and the countdown services built on them. Start puts an
 * os::RepeatingTimer on a run loop; each firing goes through Fire to OnTimer, and a service's
 * OnTimer runs its Tick, which counts the attached listeners down. Listeners made before their
 * service runs wait on a pending list that Tick flushes first. Service and listener point at each
 * other, so whichever is destroyed first unhooks itself from the other.
 */
#include "host/runtime/LCFTimer.h"

#include "host/os/os_runloop.h"
#include "host/runtime/LThread.h"

constinit std::unique_ptr<LHMIPeriodicalService> gHMIPeriodicalService;

// ---- LCFTimer

os::RunLoop* LCFTimer::GetRunLoop()
{
    if (auto* thread = dynamic_cast<LThreadRunLoop*>(this); thread && thread->GetRunLoop())
        return thread->GetRunLoop();
    return os::CurrentRunLoop();
}

void LCFTimer::Fire()
{
    if (mHandler) mHandler->OnTimer(this);
}

void LCFTimer::Start(unsigned milliseconds)
{
    Stop();
    // Looked up here and not in the constructor, where the derived part does not exist yet and the
    // cast would find nothing.
    if (!mHandler) mHandler = dynamic_cast<LTimerHandler*>(this);
    mInterval = milliseconds ? milliseconds : 1;
    mTimer = new os::RepeatingTimer(GetRunLoop(), mInterval, [this] { Fire(); }, mRecursive);
}

void LCFTimer::Stop()
{
    delete mTimer;
    mTimer = nullptr;
}

// ---- LPeriodicalListener

LPeriodicalListener::LPeriodicalListener(LPeriodicalService* service, bool registerNow) : mService(service)
{
    if (!registerNow || !service) return;
    if (service->mRunning) {
        AttachTo(&service->mListeners);
    } else {
        // Pushed without touching mListeners, which may not be constructed yet; FlushPending puts
        // the order right.
        mPendingNext = service->mPending;
        service->mPending = this;
    }
}

LPeriodicalListener::~LPeriodicalListener()
{
    if (!mService) return;
    // A listener still waiting on the pending list leaves it too.
    for (LPeriodicalListener** p = &mService->mPending; *p; p = &(*p)->mPendingNext) {
        if (*p == this) {
            *p = mPendingNext;
            break;
        }
    }
    if (GetAnchor() == &mService->mListeners) mService->mListeners.Remove(this);
}

int32_t LPeriodicalListener::SetPeriod(double milliseconds)
{
    mPeriod = milliseconds;
    if (!mService || !mService->mRunning) return 0;
    // The period in whole ticks, rounded down but at least 1: with 10 ms ticks, 25 ms gives 2 and
    // 4 ms gives 1.
    mReload = int32_t(milliseconds / mService->GetTickLength());
    if (milliseconds > 0 && mReload == 0) mReload = 1;
    // A countdown of 0 (stopped) stays 0, and -1 (started before the service ran) becomes a full
    // reload; a running one changes only when it exceeds the new reload.
    if (mCountdown < 0 || mCountdown > mReload) mCountdown = mReload;
    return mCountdown;
}

void LPeriodicalListener::Start()
{
    if (!mService || !mService->mRunning)
        mCountdown = -1;
    else if (mCountdown == 0)
        mCountdown = mReload;
}

void LPeriodicalListener::Reattach()
{
    if (!mService) return;
    if (GetAnchor() == &mService->mListeners) mService->mListeners.Remove(this);
    AttachTo(&mService->mListeners);
}

void LPeriodicalListener::Tick(int32_t elapsed)
{
    if (mCountdown <= 0) return;
    mCountdown -= elapsed;
    // Adding the reload to the overshoot keeps the phase: reload 10, countdown 3, elapsed 5 gives
    // -2, then 8. After a long gap the sum is still below 1 and is set to 1, so missed periods
    // shrink to one call now and one on the next tick.
    if (mCountdown < 1) {
        mCountdown += mReload;
        if (mCountdown < 1) mCountdown = 1;
        // Called last, so a Stop or SetPeriod made inside OnPeriodical is not overwritten.
        OnPeriodical(elapsed);
    }
}

// ---- services

LPeriodicalService::LPeriodicalService(bool keepPending) : LCFTimer(nullptr)
{
    // keepPending: a service in zeroed static storage keeps the listeners that
    // registered before it was built.
    if (!keepPending) mPending = nullptr;
    mRunning = 1;
}

LPeriodicalService::~LPeriodicalService()
{
    Stop();
    for (LPeriodicalListener* l = mListeners.GetTop(); l; l = l->GetNextObject()) l->mService = nullptr;
    for (LPeriodicalListener* l = mPending; l; l = l->mPendingNext) l->mService = nullptr;
    mRunning = 0;
}

void LPeriodicalService::FlushPending()
{
    // The pending list is pushed at the front; move in registration order.
    LPeriodicalListener* reversed = nullptr;
    while (LPeriodicalListener* l = mPending) {
        mPending = l->mPendingNext;
        l->mPendingNext = reversed;
        reversed = l;
    }
    while (LPeriodicalListener* l = reversed) {
        reversed = l->mPendingNext;
        l->mPendingNext = nullptr;
        l->AttachTo(&mListeners);
        // Before the service ran, SetPeriod could only store the period; this second call derives
        // the reload and turns a countdown of -1 into a real one.
        if (l->mPeriod > 0) l->SetPeriod(l->mPeriod);
    }
}

void LPeriodicalService::Tick()
{
    FlushPending();
    for (LPeriodicalListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->Tick(1);
}

LHMIPeriodicalService::LHMIPeriodicalService(bool keepPending) : LPeriodicalService(keepPending), mLastTick(GetTickMs())
{
}

void LHMIPeriodicalService::Tick()
{
    FlushPending();
    const uint32_t now = GetTickMs();
    const uint32_t elapsed = now - mLastTick;  // right across the 32-bit wrap
    mLastTick = now;
    if (elapsed == 0) return;
    const int32_t e = elapsed > uint32_t(INT32_MAX) ? INT32_MAX : int32_t(elapsed);
    for (LPeriodicalListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->Tick(e);
}

LHMIPeriodical::LHMIPeriodical(bool registerNow) : LPeriodicalListener(gHMIPeriodicalService.get(), registerNow) {}
