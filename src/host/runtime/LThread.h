// Threads, run loops and message handlers.
//
// Every receiver of command messages is an LThreadMsgHandler bound to one
// thread.  Sending to a handler from its own thread calls its message map at
// once; from any other thread the message is queued on the handler's thread
// and dispatched there, in posting order.  A message whose handler has gone
// (destroyed or moved to another thread) is dropped at dispatch.
//
// LThread is a thread with an event word, a message queue and a waiting loop;
// LThreadRunLoop runs a run loop instead, woken through a run-loop source;
// LThreadRunLoopMain adopts the main thread and the main run loop (run by the
// toolkit), so that main-thread handlers are served between user events.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "host/core/LCmdTarget.h"
#include "host/core/LObjAnchor.h"
#include "host/os/os_thread.h"
#include "host/runtime/LExclusiveLock.h"

namespace os {
class RunLoop;
class RunLoopSource;
}  // namespace os

class LThread;
class LThreadRunLoopMain;

class LThreadMsgHandler : public LCmdTarget, public LObjLinker<LThreadMsgHandler> {
public:
    // Bound to the main loop (gMainRunLoop) when it exists, else unbound.
    LThreadMsgHandler();
    ~LThreadMsgHandler() override;

    // Leaves the current owner thread and joins `thread` (null: unbound).
    void AttachToThread(LThread* thread);
    LThread* GetOwnerThread() const { return mOwnerThread; }

    // Queues a heap message on the owner thread, which takes it over in any
    // case; false (and the message released) when unbound or not accepting.
    bool PostMessageObj(LCmdMessage* message) override;
    virtual bool PostMessage(uint32_t number, uintptr_t wParam = 0, intptr_t lParam = 0);
    // On the owner thread (or unbound): the message map at once, true.
    // From any other thread: a post, answering the post's result.
    virtual bool SendMessage(uint32_t number, uintptr_t wParam = 0, intptr_t lParam = 0);

protected:
    friend class LThread;
    LThread* mOwnerThread = nullptr;
};

// A handler of the main thread (same class, own type only).
class LThreadMsgHandlerMain : public LThreadMsgHandler {};

class LThreadCondition {
public:
    LThreadCondition() = default;
    virtual ~LThreadCondition() = default;
    LThreadCondition(const LThreadCondition&) = delete;
    LThreadCondition& operator=(const LThreadCondition&) = delete;

    virtual void Signal() { mCond.notify_all(); }
    // Waits on the condition; `lock` must be held, and is held again on return.
    void Wait(LMutexPThread& lock)
    {
        std::unique_lock<std::mutex> held(lock.Native(), std::adopt_lock);
        mCond.wait(held);
        held.release();
    }

private:
    std::condition_variable mCond;
};

class LThreadEvents : public LThreadCondition {
public:
    static constexpr uint32_t kQuit = 1;
    static constexpr uint32_t kMessageQueued = 2;

    // Raises `bits` and signals (under the event lock).
    void Raise(uint32_t bits);

protected:
    LMutexPThread mEventLock;
    uint32_t mEventBits = 0;
};

class LThreadMsgQueue : public LThreadCondition {
public:
    LThreadMsgQueue() = default;
    ~LThreadMsgQueue() override;

    // Appends when accepting (true); else releases the message (false).
    bool Append(LCmdMessage* message);
    // The oldest message, taken off the queue, or null.
    LCmdMessage* Take();
    void SetAccepting(bool on);
    bool IsAccepting();

private:
    LMutexPThread mLock;
    LObjAnchor<LCmdMessage> mMessages;
    uint8_t mAccepting = 0;
};

class LThread : public LThreadMsgHandler, public LThreadEvents {
public:
    explicit LThread(bool keepHandlers = false);
    ~LThread() override;

    // Sets how the thread is made (its stack size) before Start makes it.
    virtual void OnPrepareAttributes(os::ThreadAttributes* attributes);
    // Starts the thread and returns once its InitInstance has run; false when
    // the thread could not be created.  Started threads use the default
    // scheduling of the process.
    virtual bool Start();
    // From another thread: raises quit and joins (the join status); from the
    // thread itself: ends its loop.  0 when not started.
    virtual int Stop();
    virtual void OnQuit() {}
    virtual bool InitInstance() { return true; }
    virtual intptr_t Run();
    virtual void ExitInstance() {}
    virtual bool QueueMessage(LCmdMessage* message);
    virtual void OnIdle(uint32_t* eventBits);
    virtual void DispatchToHandler(LCmdMessage* message);
    virtual void ExitThread();

    // Dispatches every queued message, oldest first, with no lock held.
    void DrainQueue();

    bool IsStarted() const { return mStarted; }
    bool IsCurrentThread() const;
    // On this thread: handles the raised events now instead of when the
    // thread next looks; false when it can't (this base never can).
    virtual bool ServeNow() { return false; }
    // On this thread: handles what was raised so far (the messages queued
    // before the call) now; true when nothing raised is left waiting and the
    // thread still takes messages, so that the caller may handle its own
    // message at once instead of queuing it behind them.
    bool ServeRaised();
    bool IsRunning() const { return mRunning != 0; }
    // True when `handler` (with `serial`) is bound to this thread.
    bool HasHandler(const LCmdTarget* handler, uint32_t serial);

protected:
    friend class LThreadMsgHandler;
    static void* Entry(void* self);

    LThreadMsgQueue mQueue;
    LObjAnchor<LThreadMsgHandler> mHandlers;
    LMutexPThread mHandlersLock;
    os::ThreadHandle mThread;
    bool mStarted = false;  // mThread is valid
    bool mInitDone = false; // InitInstance finished (Start waits for it)
    uint8_t mRunning = 0;
};

class LThreadRunLoop : public LThread {
public:
    explicit LThreadRunLoop(bool keepHandlers = false) : LThread(keepHandlers) {}
    ~LThreadRunLoop() override;

    bool InitInstance() override;
    intptr_t Run() override;
    void ExitThread() override;
    // Signals the run-loop source, which wakes its run loop.
    virtual void Wake();
    // The source's perform callback: handles raised events until none are left.
    virtual void ProcessMessages();
    // On this loop's thread: handles the raised events now instead of in the
    // loop's next turn; false elsewhere.
    bool ServeNow() override;

    void Signal() override { Wake(); }
    os::RunLoop* GetRunLoop() const { return mRunLoop; }

protected:
    void RemoveSource();

    os::RunLoop* mRunLoop = nullptr;
    os::RunLoopSource* mSource = nullptr;
};

// The main thread's loop object; no thread is created.
class LThreadRunLoopMain : public LThreadRunLoop {
public:
    explicit LThreadRunLoopMain(bool keepHandlers = false);
    ~LThreadRunLoopMain() override;

    // Binds the calling thread and the main run loop once.
    bool Start() override;
    int Stop() override;
    void ExitThread() override;
};

// The main loop object; null until built by the start-up sequence.
extern LThreadRunLoopMain* gMainRunLoop;
