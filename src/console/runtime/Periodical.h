// Periodic services and countdown listeners of the console software.
//
// A service ticks its listeners in list order; each listener counts its period
// down in service ticks and runs OnPeriodical when the count runs out.  The
// HMI periodic service (10 ms ticks) is the console software's only one; the
// host timer ticks it through the HMI task.  Main thread only.
#pragma once

#include <vector>

#include <cstdint>

#include "console/runtime/ObjList.h"

class CPeriodicalListener;

class CPeriodicalService {
public:
    // keep: see CObjAnchorBase.
    explicit CPeriodicalService(bool keep);
    virtual ~CPeriodicalService();

    CPeriodicalService(const CPeriodicalService&) = delete;
    CPeriodicalService& operator=(const CPeriodicalService&) = delete;

    // Applies the period again to every listener with a period above 0, so
    // that listeners made while the service was not running get their reload.
    virtual void UpdatePeriods();
    // One tick (elapsed 1) for every listener, in list order.  A listener
    // may run a modal loop that ticks the service again: each tick walks the
    // list with a place of its own, so the outer one goes on where it was.
    virtual void TickAll();
    // Length of one tick in milliseconds.
    virtual int GetTickLength() const = 0;

    void AddListener(CPeriodicalListener* listener, bool atHead);
    bool RemoveListener(CPeriodicalListener* listener);

    bool IsRunning() const { return mRunning != 0; }
    int GetListenerCount() const;
    CObjAnchor<CPeriodicalListener>& GetListeners() { return mListeners; }

protected:
    friend class CPeriodicalListener;

    CObjAnchor<CPeriodicalListener> mListeners;
    uint8_t mRunning;  // set by the constructor, never cleared
    // Every listener made for this service, in its list or not: a service that
    // goes first must cut all of them loose, not only the registered ones.
    std::vector<CPeriodicalListener*> mBound;
    // The next listener of each tick in progress, outermost first; a listener
    // that leaves the list passes its place on to its successor.
    std::vector<CPeriodicalListener**> mTickPlaces;
};

class CPeriodicalListener : public CObjLinker<CPeriodicalListener> {
public:
    // Joins the tail of the service's list when reg is true.  The listener
    // starts with period 0, reload 0 and waiting to start (countdown -1).
    CPeriodicalListener(CPeriodicalService* service, bool reg);
    virtual ~CPeriodicalListener();

    CPeriodicalListener(const CPeriodicalListener&) = delete;
    CPeriodicalListener& operator=(const CPeriodicalListener&) = delete;

    // Counts elapsed ticks down; at 0 or below reloads and calls OnPeriodical once.
    virtual void Tick(int elapsed);
    virtual void OnPeriodical() = 0;

    static CObjLinker<CPeriodicalListener>* GetLinker(CPeriodicalListener* listener) { return listener; }

    // Moves itself to the head or the tail of the service's list and applies its period.
    void Register(bool atHead = false);
    void Unregister();

    // Period in milliseconds; see the countdown rules in the implementation.
    void SetPeriod(double ms);
    void SetPeriodAndRestart(double ms);
    void Start();
    void Stop() { mCountdown = 0; }
    void Restart() { mCountdown = mReload; }

    CPeriodicalService* GetService() const { return mService; }
    double GetPeriod() const { return mPeriod; }
    int GetReload() const { return mReload; }
    // > 0 ticks left; 0 stopped; -1 waiting to start.
    int GetCountdown() const { return mCountdown; }
    bool IsRunning() const { return mCountdown > 0; }

private:
    friend class CPeriodicalService;

    CPeriodicalService* mService;
    double mPeriod = 0;
    int mReload = 0;
    int mCountdown = -1;
};

// The console software's periodic service: one tick is 10 ms.
class CHMIPeriodicalService : public CPeriodicalService {
public:
    static constexpr int kTickMs = 10;

    explicit CHMIPeriodicalService(bool keep = true) : CPeriodicalService(keep) {}
    int GetTickLength() const override { return kTickMs; }
};

// Start-up and shut-down of the global HMI periodic service.  Create is called
// by the start-up sequence before any console-software object; it answers the
// existing service when there is one.  Destroy comes after the last listener.
CHMIPeriodicalService* CreateHMIPeriodicalService();
void DestroyHMIPeriodicalService();
// The global service, null before CreateHMIPeriodicalService.
CHMIPeriodicalService* GetHMIPeriodicalService();

// The usual periodic object of the console software: a listener of the HMI
// periodic service with a period of 100 ms, started at construction.
class CHMIPeriodical : public CPeriodicalListener {
public:
    explicit CHMIPeriodical(bool reg = true);
};
