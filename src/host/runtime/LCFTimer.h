// Timed work: repeating run-loop timers and periodic services.
//
// An LCFTimer calls its LTimerHandler at a fixed interval on the run loop of
// its thread.  An LPeriodicalService ticks a list of LPeriodicalListener
// objects, each of which fires when its countdown runs out.
// gHMIPeriodicalService passes the real milliseconds since its last tick, so
// its listeners keep their periods when a tick comes late.
#pragma once

#include <cstdint>
#include <memory>

#include "host/core/LObjAnchor.h"
#include "host/runtime/GetTickMs.h"

namespace os {
class RunLoop;
class RepeatingTimer;
}  // namespace os

class LCFTimer;

class LTimerHandler {
public:
    virtual ~LTimerHandler() = default;
    virtual void OnTimer(LCFTimer* timer) = 0;
};

class LCFTimer {
public:
    explicit LCFTimer(LTimerHandler* handler = nullptr) : mHandler(handler) {}
    virtual ~LCFTimer() { Stop(); }
    LCFTimer(const LCFTimer&) = delete;
    LCFTimer& operator=(const LCFTimer&) = delete;

    // The run loop of the LThreadRunLoop this timer is part of, else the
    // calling thread's.
    virtual os::RunLoop* GetRunLoop();
    virtual void Fire();

    // (Re)starts a repeating timer of `milliseconds`.  Without a handler the
    // object itself must be an LTimerHandler.
    void Start(unsigned milliseconds);
    void Stop();
    // A handler that serves its loop's messages itself, modal loops among
    // them, keeps the timer firing inside them (takes effect at Start).
    void SetRecursive(bool recursive) { mRecursive = recursive; }
    bool IsRunning() const { return mTimer != nullptr; }
    // The period of the running timer (0 when stopped).
    unsigned GetInterval() const { return mTimer ? mInterval : 0; }

private:
    LTimerHandler* mHandler;
    unsigned mInterval = 0;
    bool mRecursive = false;
    os::RepeatingTimer* mTimer = nullptr;
};

class LPeriodicalService;

class LPeriodicalListener : public LObjLinker<LPeriodicalListener> {
public:
    LPeriodicalListener(LPeriodicalService* service, bool registerNow);
    ~LPeriodicalListener() override;

    virtual void Tick(int32_t elapsed);
    virtual void OnPeriodical(int32_t elapsed) = 0;

    // Stores the period (ms) and derives the reload; answers the countdown.
    int32_t SetPeriod(double milliseconds);
    void Start();
    void Stop() { mCountdown = 0; }
    void Reattach();

    LPeriodicalService* GetService() const { return mService; }
    double GetPeriod() const { return mPeriod; }
    int32_t GetReload() const { return mReload; }
    int32_t GetCountdown() const { return mCountdown; }

private:
    friend class LPeriodicalService;
    LPeriodicalService* mService;
    double mPeriod = 0;
    int32_t mReload = 0;
    int32_t mCountdown = 0;
    LPeriodicalListener* mPendingNext = nullptr;
};

class LPeriodicalService : public LCFTimer, public LTimerHandler {
public:
    explicit LPeriodicalService(bool keepPending = false);
    ~LPeriodicalService() override;

    virtual void Tick();
    // Milliseconds per tick unit.
    virtual double GetTickLength() const = 0;
    void OnTimer(LCFTimer*) override { Tick(); }

    // Moves listeners that registered before the service ran into its list.
    void FlushPending();
    bool IsRunning() const { return mRunning != 0; }

protected:
    friend class LPeriodicalListener;
    LObjAnchor<LPeriodicalListener> mListeners;
    LPeriodicalListener* mPending;
    uint8_t mRunning;
};

class LHMIPeriodicalService : public LPeriodicalService {
public:
    explicit LHMIPeriodicalService(bool keepPending = false);

    void Tick() override;
    double GetTickLength() const override { return 1.0; }
    uint32_t GetLastTickTime() const { return mLastTick; }

private:
    uint32_t mLastTick;
};

// A listener of gHMIPeriodicalService.
class LHMIPeriodical : public LPeriodicalListener {
public:
    explicit LHMIPeriodical(bool registerNow = true);
};

// The host periodic service that the main frame ticks every 10 ms; built
// first by the start-up sequence.
extern std::unique_ptr<LHMIPeriodicalService> gHMIPeriodicalService;
