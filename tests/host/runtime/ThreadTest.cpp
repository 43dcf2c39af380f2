// Messages between threads: posting order, handlers that went away, send on
// the owner thread, worker threads with their own run loops, stopping.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "host/os/os_runloop.h"
#include "host/runtime/LThread.h"

namespace {

// One delivered message and the thread its handler ran on; the tests number their messages in
// wParam to check the order.
struct Received {
    uint32_t message;
    uintptr_t wParam;
    std::thread::id thread;
};

// Handlers may add to a log on a worker thread while the test thread asks for its size.
std::mutex gLogLock;

class Recorder : public LThreadMsgHandler {
public:
    std::vector<Received> log;
    LMsgResult OnApp(uintptr_t w, intptr_t)
    {
        std::lock_guard<std::mutex> g(gLogLock);
        log.push_back({0x8001, w, std::this_thread::get_id()});
        return 0;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> g(gLogLock);
        return log.size();
    }
    DECLARE_MESSAGE_MAP();
};

BEGIN_MESSAGE_MAP(Recorder, LCmdTarget)
    ON_MESSAGE(0x8001, OnApp)
END_MESSAGE_MAP()

class MainLoopTest : public ::testing::Test {
protected:
    // The main loop has to be started before a test makes its handlers, since a new handler is
    // expected to belong to it without being attached.
    void SetUp() override
    {
        mMain = new LThreadRunLoopMain;
        ASSERT_TRUE(mMain->Start());
    }
    void TearDown() override { delete mMain; }
    // Turns the main loop until the condition holds or the time is up; the result tells which.
    bool Pump(const std::function<bool()>& done, int ms = 2000)
    {
        return os::RunLoopRunUntil(os::MainRunLoop(), done, ms);
    }
    LThreadRunLoopMain* mMain = nullptr;
};

TEST_F(MainLoopTest, MessagesPostedFromAWorkerArriveInOrderOnTheMainThread)
{
    Recorder r;
    ASSERT_EQ(r.GetOwnerThread(), mMain);
    std::thread worker([&] {
        for (uintptr_t i = 1; i <= 3; ++i) EXPECT_TRUE(r.PostMessage(0x8001, i, 0));
    });
    // After the join all three messages are posted, so the count of 0 below means queued and not
    // merely late.
    worker.join();
    EXPECT_EQ(r.Count(), 0u) << "nothing runs before the main loop turns";
    // An assertion, because the loop below reads three entries of the log.
    ASSERT_TRUE(Pump([&] { return r.Count() == 3; }));
    for (uintptr_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.log[i].wParam, i + 1);
        EXPECT_EQ(r.log[i].thread, std::this_thread::get_id());
    }
}

TEST_F(MainLoopTest, SendFromAnotherThreadIsQueuedAndSendOnTheOwnerThreadIsImmediate)
{
    Recorder r;
    EXPECT_TRUE(r.SendMessage(0x8001, 7, 0));
    // Already 1 without turning the loop: the handler ran inside SendMessage.
    ASSERT_EQ(r.Count(), 1u);
    EXPECT_TRUE(r.SendMessage(0x7777, 0, 0)) << "answers true even when nothing handles it";
    std::thread worker([&] { EXPECT_TRUE(r.SendMessage(0x8001, 8, 0)); });
    worker.join();
    // The worker's send has returned true and yet nothing has run, so it was queued like a post.
    EXPECT_EQ(r.Count(), 1u);
    ASSERT_TRUE(Pump([&] { return r.Count() == 2; }));
    EXPECT_EQ(r.log[1].thread, std::this_thread::get_id());
}

// Counts deliveries per construction, whatever the address.
std::atomic<int> gDelivered{0};
// Counts in a global, so the number outlives the object that was to get the message.
class Counter : public LThreadMsgHandler {
public:
    LMsgResult OnApp(uintptr_t, intptr_t)
    {
        ++gDelivered;
        return 0;
    }
    DECLARE_MESSAGE_MAP();
};
BEGIN_MESSAGE_MAP(Counter, LCmdTarget)
    ON_MESSAGE(0x8001, OnApp)
END_MESSAGE_MAP()

TEST_F(MainLoopTest, AHandlerDeletedBeforeDispatchGetsNothingNorDoesItsSuccessor)
{
    gDelivered = 0;
    // Building both objects in the same storage gives them the same address for certain, which the
    // heap would not promise.
    alignas(Counter) unsigned char storage[sizeof(Counter)];
    auto* first = new (storage) Counter;
    EXPECT_TRUE(first->PostMessage(0x8001));
    EXPECT_TRUE(first->PostMessage(0x8001));
    first->~Counter();
    auto* second = new (storage) Counter;  // same address, new serial
    // Posted after the two messages for the deleted handler. As messages keep their order, its
    // arrival shows that those two have been dealt with.
    Recorder marker;
    marker.PostMessage(0x8001, 1, 0);
    ASSERT_TRUE(Pump([&] { return marker.Count() == 1; }));
    EXPECT_EQ(gDelivered.load(), 0);
    // Placement new needs an explicit destructor call; the storage itself is a local array.
    second->~Counter();
}

TEST_F(MainLoopTest, PostingToAnUnboundHandlerFails)
{
    Recorder r;
    r.AttachToThread(nullptr);
    EXPECT_FALSE(r.PostMessage(0x8001, 1, 0));
    EXPECT_TRUE(r.SendMessage(0x8001, 2, 0));  // no owner: handled at once
    EXPECT_EQ(r.Count(), 1u);
}

TEST_F(MainLoopTest, StartingTheMainLoopTwiceBindsOnce)
{
    EXPECT_TRUE(mMain->Start());
    Recorder r;
    r.PostMessage(0x8001, 1, 0);
    ASSERT_TRUE(Pump([&] { return r.Count() == 1; }));
    // Turns the loop a little longer, so that a second delivery of the same message would have
    // time to arrive.
    Pump([] { return false; }, 50);
    EXPECT_EQ(r.Count(), 1u) << "one source: each message once";
}

// A worker thread with its own run loop, as the device checkers use.
class Worker : public LThreadRunLoop {
public:
    // Atomic, because the worker sets these while the test thread reads them.
    std::atomic<bool> initDone{false}, exited{false};
    std::thread::id id;
    bool InitInstance() override
    {
        id = std::this_thread::get_id();
        initDone = true;
        return LThreadRunLoop::InitInstance();
    }
    void ExitInstance() override { exited = true; }
};

TEST_F(MainLoopTest, RunLoopThreadServesItsHandlersAndStopJoins)
{
    Worker w;
    ASSERT_TRUE(w.Start());
    EXPECT_TRUE(w.initDone) << "Start returns after InitInstance";
    Recorder r;
    r.AttachToThread(&w);
    for (uintptr_t i = 1; i <= 3; ++i) EXPECT_TRUE(r.PostMessage(0x8001, i, 0));
    // Looks every 5 ms and gives up after 4000 rounds, about 20 seconds, so a lost message fails
    // the test instead of hanging it.
    for (int i = 0; i < 4000 && r.Count() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(r.Count(), 3u);
    for (uintptr_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.log[i].wParam, i + 1);
        // The handler ran on the worker it was attached to, not on the thread that posted.
        EXPECT_EQ(r.log[i].thread, w.id);
    }
    EXPECT_EQ(w.Stop(), 0);
    EXPECT_TRUE(w.exited) << "Stop returns after the thread ended";
    EXPECT_FALSE(w.IsStarted());
    EXPECT_FALSE(r.PostMessage(0x8001, 4, 0)) << "a stopped thread accepts nothing";
    // Stopping a thread that has already been stopped and joined does no harm and gives 0 again.
    EXPECT_EQ(w.Stop(), 0);
}

// Derives from LThread directly, so its messages go through that class's own waiting loop and not
// through a run loop.
class PlainWorker : public LThread {
public:
    std::atomic<bool> exited{false};
    void ExitInstance() override { exited = true; }
};

TEST_F(MainLoopTest, WaitingLoopThreadDispatchesAndStopJoins)
{
    PlainWorker w;
    Recorder r;
    // Attached before the thread starts, to show that belonging to a thread is not enough for a
    // post to be accepted.
    r.AttachToThread(&w);
    EXPECT_FALSE(r.PostMessage(0x8001, 0, 0)) << "not accepting before start";
    EXPECT_FALSE(r.SendMessage(0x8001, 0, 0)) << "a send to a thread not started is a refused post";
    ASSERT_TRUE(w.Start());
    EXPECT_TRUE(r.PostMessage(0x8001, 1, 0));
    for (int i = 0; i < 4000 && r.Count() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(r.Count(), 1u);
    // Comparing with the test's own thread is enough here, as this class does not record its id.
    EXPECT_NE(r.log[0].thread, std::this_thread::get_id());
    EXPECT_EQ(w.Stop(), 0);
    EXPECT_TRUE(w.exited);
}

// Ends its own thread from inside a message.
class SelfStopper : public LThreadMsgHandler {
public:
    std::atomic<int> handled{0};
    LMsgResult OnApp(uintptr_t, intptr_t)
    {
        ++handled;
        // Runs on the very thread it stops. A thread cannot join itself, so this call may only end
        // the loop and leave the joining to a later Stop from outside.
        GetOwnerThread()->Stop();
        return 0;
    }
    DECLARE_MESSAGE_MAP();
};
BEGIN_MESSAGE_MAP(SelfStopper, LCmdTarget)
    ON_MESSAGE(0x8001, OnApp)
END_MESSAGE_MAP()

TEST_F(MainLoopTest, StopFromTheThreadItselfEndsItsLoopWithoutJoining)
{
    Worker w;
    ASSERT_TRUE(w.Start());
    SelfStopper s;
    s.AttachToThread(&w);
    EXPECT_TRUE(s.PostMessage(0x8001));
    // Waits for ExitInstance without calling Stop, so the thread has to get there through the
    // handler alone.
    for (int i = 0; i < 4000 && !w.exited; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(w.exited) << "the thread ended by itself";
    EXPECT_EQ(s.handled.load(), 1);
    EXPECT_FALSE(s.PostMessage(0x8001));
    EXPECT_EQ(w.Stop(), 0) << "joining the ended thread";
}

// A thread the system refuses to create.
class Unstartable : public LThread {
public:
    // Asks for a stack of 2^46 bytes, 64 TiB, so that creating the thread fails.
    void OnPrepareAttributes(os::ThreadAttributes* attributes) override { attributes->stackSize = size_t(1) << 46; }
};

TEST(LThreadStart, AThreadThatCannotBeCreatedIsReportedNotWaitedFor)
{
    Unstartable t;
    // Start must not wait here for an InitInstance that will never run.
    EXPECT_FALSE(t.Start());
    EXPECT_FALSE(t.IsStarted());
    EXPECT_EQ(t.Stop(), 0);
}

// A thread that asks for a larger stack than threads get by default and reads
// back the one it got (the system may give a larger one it kept, never a
// smaller one).
class SizedStack : public LThread {
public:
    // The stack size that freshly initialised attributes carry, the one a thread gets without
    // asking.
    static size_t DefaultStack()
    {
        pthread_attr_t attributes;
        size_t size = 0;
        pthread_attr_init(&attributes);
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
        return size;
    }
    // Adds 4 MiB to the default, so a thread whose request was ignored would read back too small a
    // stack.
    const size_t asked = DefaultStack() + (size_t(4) << 20);
    size_t stack = 0;
    void OnPrepareAttributes(os::ThreadAttributes* attributes) override { attributes->stackSize = asked; }
    bool InitInstance() override
    {
        // Reads the attributes of the running thread itself, so the size is the one it got and not
        // the one it asked for.
        pthread_attr_t attributes;
        // The thread still starts if this fails; stack then stays 0 and the comparison in the test
        // reports it.
        if (pthread_getattr_np(pthread_self(), &attributes) != 0) return true;
        pthread_attr_getstacksize(&attributes, &stack);
        pthread_attr_destroy(&attributes);
        return true;
    }
};

TEST(LThreadStart, TheAttributesOfOnPrepareAttributesMakeTheThread)
{
    SizedStack t;
    ASSERT_TRUE(t.Start());  // InitInstance has run
    EXPECT_GE(t.stack, t.asked) << "default " << SizedStack::DefaultStack();
    EXPECT_EQ(t.Stop(), 0);
}

}  // namespace
