#include "console/runtime/Periodical.h"

#include <climits>
#include <cmath>
#include <vector>

CPeriodicalService::CPeriodicalService(bool keep) : mListeners(keep), mRunning(1) {}

CPeriodicalService::~CPeriodicalService()
{
    // Members stay linked to each other, but a listener that outlives its
    // service must not reach back into it when it unregisters.
    for (CPeriodicalListener* l = mListeners.GetFirst(&CPeriodicalListener::GetLinker); l;
         l = mListeners.GetNext(&CPeriodicalListener::GetLinker))
        l->mService = nullptr;
    for (CPeriodicalListener* l : mBound) l->mService = nullptr;
}

void CPeriodicalService::UpdatePeriods()
{
    for (CPeriodicalListener* l = mListeners.GetFirst(&CPeriodicalListener::GetLinker); l;
         l = mListeners.GetNext(&CPeriodicalListener::GetLinker)) {
        if (l->GetPeriod() > 0) l->SetPeriod(l->GetPeriod());
    }
}

void CPeriodicalService::TickAll()
{
    // Not the anchor's one cursor: a nested tick would move it to its own end.
    CPeriodicalListener* next = mListeners.GetTop();
    mTickPlaces.push_back(&next);
    while (CPeriodicalListener* l = next) {
        next = CPeriodicalListener::GetLinker(l)->next;
        l->Tick(1);  // may remove any listener, or run a nested tick
    }
    std::erase(mTickPlaces, &next);
}

void CPeriodicalService::AddListener(CPeriodicalListener* listener, bool atHead)
{
    if (atHead)
        mListeners.AddHead(listener, &CPeriodicalListener::GetLinker);
    else
        mListeners.AddTail(listener, &CPeriodicalListener::GetLinker);
}

bool CPeriodicalService::RemoveListener(CPeriodicalListener* listener)
{
    for (CPeriodicalListener** place : mTickPlaces)
        if (*place == listener) *place = CPeriodicalListener::GetLinker(listener)->next;
    return mListeners.Remove(listener, &CPeriodicalListener::GetLinker);
}

int CPeriodicalService::GetListenerCount() const
{
    return mListeners.GetCount(&CPeriodicalListener::GetLinker);
}

CPeriodicalListener::CPeriodicalListener(CPeriodicalService* service, bool reg) : mService(service)
{
    if (mService) mService->mBound.push_back(this);
    // Joining the list is all that registering does here: period, reload and
    // countdown start as 0, 0 and -1 whatever the service's state.
    if (reg && mService) mService->AddListener(this, false);
}

CPeriodicalListener::~CPeriodicalListener()
{
    Unregister();
    if (mService) std::erase(mService->mBound, this);
}

void CPeriodicalListener::Register(bool atHead)
{
    if (!mService) return;
    mService->RemoveListener(this);
    mService->AddListener(this, atHead);
    SetPeriod(mPeriod);
}

void CPeriodicalListener::Unregister()
{
    if (mService) mService->RemoveListener(this);
}

void CPeriodicalListener::SetPeriod(double ms)
{
    mPeriod = ms;
    if (!mService || !mService->IsRunning()) return;

    // Ticks per period, truncated toward zero; any positive period is at least one tick.
    const double ticks = std::trunc(ms / mService->GetTickLength());
    int reload;
    if (std::isnan(ticks))
        reload = 0;
    else if (ticks >= INT_MAX)
        reload = INT_MAX;
    else if (ticks <= INT_MIN)
        reload = INT_MIN;
    else
        reload = static_cast<int>(ticks);
    if (ms > 0 && reload == 0) reload = 1;
    mReload = reload;

    // A waiting listener starts; a stopped one stays stopped; a running count
    // longer than the new period is cut to it.
    if (mCountdown < 0 || mCountdown > mReload) mCountdown = mReload;
}

void CPeriodicalListener::SetPeriodAndRestart(double ms)
{
    SetPeriod(ms);
    mCountdown = mReload;
}

void CPeriodicalListener::Start()
{
    if (!mService || !mService->IsRunning())
        mCountdown = -1;
    else if (mCountdown == 0)
        mCountdown = mReload;
}

void CPeriodicalListener::Tick(int elapsed)
{
    if (mCountdown < 1) return;
    mCountdown -= elapsed;
    if (mCountdown > 0) return;
    mCountdown = mReload;
    OnPeriodical();  // may delete this listener: nothing follows
}

namespace {
CHMIPeriodicalService* gHMIPeriodicalService = nullptr;
}

CHMIPeriodicalService* CreateHMIPeriodicalService()
{
    if (!gHMIPeriodicalService) gHMIPeriodicalService = new CHMIPeriodicalService(true);
    return gHMIPeriodicalService;
}

void DestroyHMIPeriodicalService()
{
    delete gHMIPeriodicalService;
    gHMIPeriodicalService = nullptr;
}

CHMIPeriodicalService* GetHMIPeriodicalService()
{
    return gHMIPeriodicalService;
}

CHMIPeriodical::CHMIPeriodical(bool reg) : CPeriodicalListener(CreateHMIPeriodicalService(), reg)
{
    SetPeriod(100);
    Start();
}
