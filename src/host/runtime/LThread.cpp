/*
 * Runs threads that receive messages through a queue, and binds handlers to them. A post stamps
 * the message with its target and serial, appends it to the owner thread's queue and raises an
 * event bit; the thread wakes, takes the bits, drains the queue and dispatches the messages whose
 * handlers are still bound. LThread waits on a condition, while the run-loop classes are woken
 * through a source. mEventLock guards the bits and the source, mHandlersLock the list of handlers,
 * and the queue has its own lock. DrainQueue holds none of them during dispatch.
 */
#include "host/runtime/LThread.h"

#include "host/os/os_runloop.h"

LThreadRunLoopMain* gMainRunLoop = nullptr;

// ---- LThreadMsgHandler

LThreadMsgHandler::LThreadMsgHandler() { AttachToThread(gMainRunLoop); }

LThreadMsgHandler::~LThreadMsgHandler() { AttachToThread(nullptr); }

void LThreadMsgHandler::AttachToThread(LThread* thread)
{
    // A thread is its own owner but is not in its own handler list. The two list locks are taken
    // one after the other, not together, so handlers moving opposite ways between two threads
    // cannot deadlock.
    if (mOwnerThread && mOwnerThread != this) {
        LExclusiveLockHolder hold(&mOwnerThread->mHandlersLock);
        mOwnerThread->mHandlers.Remove(this);
    }
    mOwnerThread = thread;
    if (thread && thread != this) {
        LExclusiveLockHolder hold(&thread->mHandlersLock);
        thread->mHandlers.AddTail(this);
    }
}

bool LThreadMsgHandler::PostMessageObj(LCmdMessage* message)
{
    if (!message) return false;
    if (!mOwnerThread) {
        message->Release();
        return false;
    }
    message->mTarget = this;
    // The serial tells this handler from a later one built at the same address.
    message->mTargetSerial = GetSerial();
    return mOwnerThread->QueueMessage(message);
}

bool LThreadMsgHandler::PostMessage(uint32_t number, uintptr_t wParam, intptr_t lParam)
{
    return PostMessageObj(new LCmdMessage(number, 0, wParam, lParam));
}

bool LThreadMsgHandler::SendMessage(uint32_t number, uintptr_t wParam, intptr_t lParam)
{
    // A thread that has not started is not the calling one either: the post
    // is refused until it accepts.
    if (mOwnerThread && !mOwnerThread->IsCurrentThread()) return PostMessage(number, wParam, lParam);
    LCmdMessage message(number, 0, wParam, lParam);
    OnCmdMsg(message);
    return true;
}

// ---- events and queue

void LThreadEvents::Raise(uint32_t bits)
{
    LExclusiveLockHolder hold(&mEventLock);
    mEventBits |= bits;
    Signal();
}

LThreadMsgQueue::~LThreadMsgQueue()
{
    while (LCmdMessage* m = Take()) m->Release();
}

bool LThreadMsgQueue::Append(LCmdMessage* message)
{
    {
        LExclusiveLockHolder hold(&mLock);
        // Tested under the same lock as the append: once SetAccepting(false) returns, nothing more
        // gets in, and the drain that follows in ExitThread finds all there is.
        if (mAccepting) {
            mMessages.AddTail(message);
            return true;
        }
    }
    message->Release();
    return false;
}

LCmdMessage* LThreadMsgQueue::Take()
{
    LExclusiveLockHolder hold(&mLock);
    LCmdMessage* m = mMessages.GetTop();
    if (m) mMessages.Remove(m);
    return m;
}

void LThreadMsgQueue::SetAccepting(bool on)
{
    LExclusiveLockHolder hold(&mLock);
    mAccepting = on ? 1 : 0;
}

bool LThreadMsgQueue::IsAccepting()
{
    LExclusiveLockHolder hold(&mLock);
    return mAccepting != 0;
}

// ---- LThread

LThread::LThread(bool keepHandlers) : mHandlers(keepHandlers)
{
    AttachToThread(nullptr);
    mOwnerThread = this;  // messages posted to the thread object go to its own queue
}

LThread::~LThread()
{
    // Virtual calls no longer reach derived classes here, so a class whose thread uses its own
    // members must join in its own destructor, as ~LThreadRunLoop does.
    if (mStarted && !IsCurrentThread()) {
        Raise(kQuit);
        os::ThreadJoin(mThread);
        mStarted = false;
    }
    // Handlers still bound forget this thread.
    LExclusiveLockHolder hold(&mHandlersLock);
    while (LThreadMsgHandler* h = mHandlers.GetTop()) {
        mHandlers.Remove(h);
        h->mOwnerThread = nullptr;
    }
    mOwnerThread = nullptr;
}

void LThread::OnPrepareAttributes(os::ThreadAttributes*) {}

bool LThread::IsCurrentThread() const
{
    return mStarted && os::ThreadIsCurrent(mThread);
}

bool LThread::Start()
{
    if (mStarted) return true;
    {
        LExclusiveLockHolder hold(&mEventLock);
        // A quit raised after the last loop had ended would otherwise end the new one at once.
        mEventBits = 0;
    }
    mInitDone = false;
    os::ThreadAttributes attributes;
    OnPrepareAttributes(&attributes);
    // Held from before the thread exists until Wait lets it go: Entry needs it to report, so it
    // cannot reach Run before mStarted is set, nor signal before Start waits.
    LExclusiveLockHolder hold(&mEventLock);
    if (os::ThreadCreate(&mThread, attributes, &LThread::Entry, this) != 0) return false;
    mStarted = true;
    while (!mInitDone) LThreadCondition::Wait(mEventLock);
    return true;
}

void* LThread::Entry(void* arg)
{
    auto* self = static_cast<LThread*>(arg);
    const bool ok = self->InitInstance();
    // Accept before Start returns, so that a post right after Start is not lost.
    if (ok) self->mQueue.SetAccepting(true);
    {
        LExclusiveLockHolder hold(&self->mEventLock);
        self->mInitDone = true;
        // The base version is named because LThreadRunLoop overrides Signal to wake its source,
        // while Start waits on the condition.
        self->LThreadCondition::Signal();
    }
    intptr_t result = 0;
    // After a failed InitInstance, Run is skipped, ExitInstance still runs and Start still answers
    // true.
    if (ok) result = self->Run();
    self->ExitInstance();
    return reinterpret_cast<void*>(result);
}

int LThread::Stop()
{
    if (!mStarted) return 0;
    // A thread cannot join itself; mStarted stays set, so another thread still has to join it
    // through Stop or the destructor.
    if (IsCurrentThread()) {
        ExitThread();
        return 0;
    }
    Raise(kQuit);
    const int r = os::ThreadJoin(mThread);
    mStarted = false;
    return r;
}

intptr_t LThread::Run()
{
    mQueue.SetAccepting(true);
    mRunning = 1;
    do {
        uint32_t bits;
        {
            LExclusiveLockHolder hold(&mEventLock);
            while (mEventBits == 0) LThreadCondition::Wait(mEventLock);
            // Copied and cleared under one lock, so bits raised while serving bring another pass.
            bits = mEventBits;
            mEventBits = 0;
        }
        OnIdle(&bits);
        DrainQueue();
        if (bits & kQuit) ExitThread();
    } while (mRunning);
    return 0;
}

bool LThread::QueueMessage(LCmdMessage* message)
{
    // The message goes in before the bit is raised, so the woken thread finds it.
    if (!mQueue.Append(message)) return false;
    Raise(kMessageQueued);
    return true;
}

void LThread::OnIdle(uint32_t*) {}

bool LThread::ServeRaised()
{
    if (!IsCurrentThread()) return false;
    bool raised;
    {
        LExclusiveLockHolder hold(&mEventLock);
        raised = mEventBits != 0;
    }
    if (raised && !ServeNow()) return false;
    return mQueue.IsAccepting();
}

bool LThread::HasHandler(const LCmdTarget* handler, uint32_t serial)
{
    LExclusiveLockHolder hold(&mHandlersLock);
    // `handler` is only compared, not read, since the object may be gone already.
    for (LThreadMsgHandler* h = mHandlers.GetTop(); h; h = h->GetNextObject())
        if (static_cast<const LCmdTarget*>(h) == handler && h->GetSerial() == serial) return true;
    return false;
}

void LThread::DispatchToHandler(LCmdMessage* message)
{
    LCmdTarget* target = message->mTarget;
    if (target && target != this) {
        // The handler may have gone since the post: only a handler still bound
        // here, at the same address and with the same serial, gets it.
        if (!HasHandler(target, message->mTargetSerial)) return;
        message->SendTo(target);
        return;
    }
    message->SendTo(this);
}

void LThread::DrainQueue()
{
    for (;;) {
        LCmdMessage* m;
        {
            LExclusiveLockHolder hold(&mEventLock);
            m = mQueue.Take();
        }
        if (!m) return;
        // No lock is held, so the handler may post, attach or detach; what it posts to this thread
        // is served in this same loop.
        DispatchToHandler(m);
        m->Release();
    }
}

void LThread::ExitThread()
{
    OnQuit();
    mRunning = 0;
    // OnQuit could still post; from here on posts are refused, and the drain serves what got in
    // before.
    mQueue.SetAccepting(false);
    DrainQueue();
}

// ---- LThreadRunLoop

LThreadRunLoop::~LThreadRunLoop()
{
    // A thread still running must end before its members go.
    if (mStarted && !IsCurrentThread()) {
        // Raised here, where Signal still wakes the run loop; in ~LThread it would only notify the
        // condition.
        Raise(kQuit);
        os::ThreadJoin(mThread);
        mStarted = false;
    }
}

bool LThreadRunLoop::InitInstance()
{
    mQueue.SetAccepting(true);
    mRunLoop = os::RunLoopCreateForThread();
    LExclusiveLockHolder hold(&mEventLock);
    mSource = new os::RunLoopSource(mRunLoop, [this] { ProcessMessages(); });
    return true;
}

intptr_t LThreadRunLoop::Run()
{
    mRunning = 1;
    os::RunLoopRun(mRunLoop);
    // The source goes before its loop, and a later Raise finds mSource null and wakes nothing.
    RemoveSource();
    os::RunLoopDestroy(mRunLoop);
    mRunLoop = nullptr;
    return 0;
}

void LThreadRunLoop::RemoveSource()
{
    LExclusiveLockHolder hold(&mEventLock);  // Raise signals the source under this lock
    delete mSource;
    mSource = nullptr;
}

void LThreadRunLoop::Wake()
{
    if (mSource) mSource->Signal();
}

bool LThreadRunLoop::ServeNow() { return mSource && mSource->ServeNow(); }

void LThreadRunLoop::ProcessMessages()
{
    for (;;) {
        uint32_t bits;
        {
            LExclusiveLockHolder hold(&mEventLock);
            bits = mEventBits;
            mEventBits = 0;
        }
        if (bits == 0) return;
        OnIdle(&bits);
        DrainQueue();
        if (bits & kQuit) {
            ExitThread();
            return;
        }
    }
}

void LThreadRunLoop::ExitThread()
{
    LThread::ExitThread();
    // Makes RunLoopRun return, so that Run can go on to remove the source and destroy the loop.
    os::RunLoopStop(mRunLoop);
}

// ---- LThreadRunLoopMain

LThreadRunLoopMain::LThreadRunLoopMain(bool keepHandlers) : LThreadRunLoop(keepHandlers) { gMainRunLoop = this; }

LThreadRunLoopMain::~LThreadRunLoopMain()
{
    RemoveSource();
    mStarted = false;  // the main thread is not ours to join
    mRunLoop = nullptr;
    if (gMainRunLoop == this) gMainRunLoop = nullptr;
}

bool LThreadRunLoopMain::Start()
{
    if (mStarted) return true;
    // The calling thread is adopted, so Start belongs on the main thread; until it has run, a
    // SendMessage to a bound handler becomes a post and is refused.
    mThread = os::ThreadSelf();
    mStarted = true;
    mRunning = 1;
    mQueue.SetAccepting(true);
    mRunLoop = os::MainRunLoop();
    LExclusiveLockHolder hold(&mEventLock);
    mSource = new os::RunLoopSource(mRunLoop, [this] { ProcessMessages(); });
    return true;
}

int LThreadRunLoopMain::Stop()
{
    if (mStarted && IsCurrentThread()) ExitThread();
    return 0;
}

void LThreadRunLoopMain::ExitThread()
{
    // The main run loop belongs to the toolkit: stop serving, leave it running.
    LThread::ExitThread();
}
