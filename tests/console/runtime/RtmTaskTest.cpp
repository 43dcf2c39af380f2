/*
 * Checks the task runtime from event flags up to a whole task. Handler tables are given to a flag,
 * and a static recorder notes which owner and user pointers its callbacks receive, so the tests
 * that read it empty it first. Packets carry a bound member or plain function with its argument
 * words and run on the calling thread instead of going through a queue. The message box, the task
 * steps and the command task are then checked in the states before and after their buffers exist.
 * Tests that create the command task destroy it again, because a second create returns the task
 * that is already there.
 */
#include "console/runtime/RtmTask.h"

#include <gtest/gtest.h>

#include <thread>
#include <type_traits>
#include <vector>

namespace {

struct Calls {
    std::vector<std::pair<void*, void*>> seen;
};
Calls gCalls;
// Gets the owner given to the flag's constructor first and the user pointer of the table entry
// second, so one function can serve several slots and still show which one ran.
void Record(void* owner, void* user)
{
    gCalls.seen.emplace_back(owner, user);
}

TEST(RtmEvFlag, TableEntriesGoToTheSlotOfTheirLowestBit)
{
    int ownerTag = 0, user1 = 0, user2 = 0;
    // An entry's slot is the index of its lowest set bit: 0x0C is binary 1100, so it goes to slot
    // 2 and leaves slot 3 empty. The entry after the zero mask is not read, which is why slot 4
    // stays empty too.
    const SRtmEvFlagHandler table[] = {
        {0x1, &Record, &user1},
        {0x0C, &Record, &user2},  // lowest set bit 2
        {0x80000000u, nullptr, nullptr},
        {0, &Record, nullptr},  // ends the table
        {0x10, &Record, nullptr},
    };
    CRtmEvFlag flag(&ownerTag, table);
    // Bits 0, 2 and 31 make 0x80000005. Bit 31 counts although its entry has no callback, and bit
    // 3 does not although it is part of 0x0C.
    EXPECT_EQ(flag.GetHandledMask(), 0x80000005u);
    EXPECT_EQ(flag.GetHandler(2).mask, 0x0Cu);
    EXPECT_EQ(flag.GetHandler(3).callback, nullptr);
    EXPECT_EQ(flag.GetHandler(4).callback, nullptr);
    // There are 32 slots, so an index of 40 must give an empty entry and not read past them.
    EXPECT_EQ(flag.GetHandler(40).callback, nullptr);
    EXPECT_FALSE(flag.IsCreated());

    gCalls.seen.clear();
    flag.CallHandler(flag.GetHandler(2));
    flag.CallHandler(flag.GetHandler(31));  // no callback: nothing
    ASSERT_EQ(gCalls.seen.size(), 1u);
    EXPECT_EQ(gCalls.seen[0].first, &ownerTag);
    EXPECT_EQ(gCalls.seen[0].second, &user2);

    EXPECT_EQ(flag.SetBits(0x4), 1);
    CRtmCyclicEvFlag cyclic(&flag, 0x1);
    EXPECT_EQ(cyclic.GetId(), -1);
    EXPECT_EQ(cyclic.GetKind(), 2);
    EXPECT_TRUE(cyclic.SetId(10));
    EXPECT_FALSE(cyclic.SetId(-3));
    // Firing adds the cyclic's bit to the pending ones, 0x4 | 0x1 = 0x5. Bit 0 stays pending
    // although slot 0 has a callback, unlike with Raise.
    cyclic.Fire();
    EXPECT_EQ(flag.GetPendingBits(), 0x5u);
}

TEST(RtmEvFlag, RaiseRunsTheHandlersOfTheRaisedBitsAtOnce)
{
    int ownerTag = 0, low = 0, high = 0;
    const SRtmEvFlagHandler table[] = {{0x1, &Record, &low}, {0x10, &Record, &high}, {0, nullptr, nullptr}};
    CRtmEvFlag flag(&ownerTag, table);
    // Bit 0 is left pending before the raise to show that Raise(0x30) serves its own bits only.
    // Bit 4 has a handler and is cleared, bit 5 has none and stays, so 0x31 becomes 0x21.
    flag.SetBits(0x1);
    gCalls.seen.clear();
    flag.Raise(0x30);
    ASSERT_EQ(gCalls.seen.size(), 1u) << "only the raised bit with a handler";
    EXPECT_EQ(gCalls.seen[0].second, &high);
    EXPECT_EQ(flag.GetPendingBits(), 0x21u) << "a bit without handler stays, as does one set but not raised";
    flag.Raise(0x11);
    ASSERT_EQ(gCalls.seen.size(), 3u);
    EXPECT_EQ(gCalls.seen[1].second, &low) << "lowest slot first";
    EXPECT_EQ(gCalls.seen[2].second, &high);
    EXPECT_EQ(flag.GetPendingBits(), 0x20u);
}

class Shape {
public:
    virtual ~Shape() = default;
    virtual int Area(ViaTaskParam* p) { return static_cast<int>(p->mArg[0]); }
    // Notes the thread it runs on, which is how the packet test tells a direct call from one
    // handed to another thread.
    int Sum(ViaTaskParam* p)
    {
        lastThread = std::this_thread::get_id();
        return static_cast<int>(p->mArg[0] + p->mArg[1] + p->mArg[2]);
    }
    std::thread::id lastThread;
};
class Square : public Shape {
public:
    int Area(ViaTaskParam* p) override
    {
        *p->GetPtr<int>(1) += 1;  // a pointer argument
        return static_cast<int>(p->mArg[0] * p->mArg[0]);
    }
};

int Twice(ViaTaskParam* p)
{
    return static_cast<int>(p->mArg[0] * 2);
}

TEST(ViaTaskPacket, RunsAtOnceOnTheCallersThreadAndReturnsTheResult)
{
    CCommandTask* task = CreateCommandTask();
    Shape s;
    // The three arguments differ in magnitude, so a lost word would show in the digits of 321.
    ViaTaskPacket<Shape> packet(&s, &Shape::Sum, 1, 20, 300);
    EXPECT_EQ(CallViaTask(task->GetMsgBox(), packet), 321);
    EXPECT_EQ(s.lastThread, std::this_thread::get_id());

    // From another thread the call runs on that thread, before CallViaTask returns.
    std::thread::id worker;
    int result = 0;
    std::thread t([&] {
        worker = std::this_thread::get_id();
        ViaTaskPacket<Shape> p(&s, &Shape::Sum, 2, 2, 2);
        result = CallViaTask(task->GetMsgBox(), p);
    });
    // The lambda writes `worker` and `result` by reference, so they may be read only after the
    // join.
    t.join();
    EXPECT_EQ(result, 6);
    EXPECT_EQ(s.lastThread, worker);
    EXPECT_TRUE(task->GetMsgBox()->IsEmpty()) << "nothing is queued";
    DestroyCommandTask();
}

TEST(ViaTaskPacket, BoundVirtualMemberRunsTheOverride)
{
    Square sq;
    int touched = 0;
    // The packet is typed on the base and holds &Shape::Area, yet the call goes through the
    // virtual table to Square: 7 * 7 = 49, and `touched` goes from 0 to 1 through the pointer
    // passed as a word.
    ViaTaskPacket<Shape> packet(&sq, &Shape::Area, 7, ViaTaskParam::Word(&touched));
    EXPECT_EQ(CallViaTask(nullptr, packet), 49);
    EXPECT_EQ(touched, 1);

    ViaTaskPacketStatic plain(&Twice, 21);
    EXPECT_EQ(CallViaTask(nullptr, plain), 42);
}

TEST(ViaTaskPacket, PacketsAreSevenWordValues)
{
    EXPECT_EQ(sizeof(ViaTaskPacket<Shape>), CRtmTaskMsgBox::kMsgBytes);
    EXPECT_EQ(sizeof(ViaTaskPacketStatic), CRtmTaskMsgBox::kMsgBytes);
    // Trivially copyable means a packet can be moved through a message buffer as plain bytes.
    EXPECT_TRUE(std::is_trivially_copyable_v<ViaTaskPacket<Shape>>);
}

TEST(RtmTaskMsgBox, CreateAndDispatchOfAnEmptyBox)
{
    CRtmTaskMsgBox box(nullptr, nullptr, 2);
    // A size of 0 leaves the box without buffer and scratch; Dispatch must still return and not
    // stay busy. The same box is then created again with 96.
    box.Create(0);
    EXPECT_FALSE(box.HasBuffer());
    EXPECT_FALSE(box.HasScratch());
    EXPECT_EQ(box.GetCapacity(), 0);
    box.Dispatch();
    EXPECT_FALSE(box.IsBusy());

    box.Create(96);
    EXPECT_TRUE(box.HasBuffer());
    EXPECT_TRUE(box.HasScratch());
    EXPECT_EQ(box.GetCapacity(), 96);
    EXPECT_TRUE(box.IsEmpty());
    box.Dispatch();
    EXPECT_FALSE(box.IsBusy());
    EXPECT_EQ(box.GetCounter(1), 0) << "the second counter does not pass the first";
}

class StepTask : public CRtmTask {
public:
    explicit StepTask(int id) : CRtmTask(id, nullptr) {}
    void Init() override { steps.push_back("Init"); }
    void Start() override { steps.push_back("Start"); }
    // Calls the base body as well, to show that it comes back by itself when no work is waiting.
    void Body() override
    {
        steps.push_back("Body");
        CRtmTask::Body();  // returns: there is nothing to wait for
    }
    void Exit() override { steps.push_back("Exit"); }
    std::vector<std::string> steps;
};

TEST(RtmTask, TasksJoinAndLeaveTheGlobalListAndRunInOrder)
{
    // The list is global and may already hold other tasks, so counts are compared with the one at
    // the start. The inner block makes both destructors run before the last comparison.
    const int before = GetRtmTaskList().GetCount();
    {
        StepTask a(6), b(19);
        EXPECT_EQ(GetRtmTaskList().GetCount(), before + 2);
        EXPECT_EQ(GetRtmTaskList().GetEnd(), &b);
        int arg = 0;
        a.Run(&arg);
        EXPECT_EQ(a.steps, (std::vector<std::string>{"Init", "Start", "Body", "Exit"}));
        EXPECT_EQ(a.GetRunArgument(), &arg);
        EXPECT_EQ(a.GetHandle(), -1);
    }
    EXPECT_EQ(GetRtmTaskList().GetCount(), before);
}

TEST(RtmTask, CommandTaskFlagDispatchesItsBox)
{
    CCommandTask* task = CreateCommandTask();
    EXPECT_EQ(CreateCommandTask(), task);
    EXPECT_EQ(task->GetTaskId(), kRtmTaskCommand);
    EXPECT_EQ(task->GetEvFlag()->GetHandledMask(), 0x2u);
    // The box signals the same bit the flag handles, 0x2, which is slot 1; that match is what
    // leads a signal to the handler called below. The buffer exists only after Init.
    EXPECT_EQ(task->GetMsgBox()->GetSignalBits(), 0x2u);
    EXPECT_FALSE(task->GetMsgBox()->HasBuffer());
    task->Init();
    EXPECT_EQ(task->GetMsgBox()->GetCapacity(), 32);
    task->GetEvFlag()->CallHandler(task->GetEvFlag()->GetHandler(1));
    EXPECT_FALSE(task->GetMsgBox()->IsBusy());
    DestroyCommandTask();
    EXPECT_EQ(GetCommandTask(), nullptr);
}

TEST(RtmRuntime, LocksAndGuardsOnlyMark)
{
    uint8_t state = 0;
    RtmLock(&state);
    EXPECT_EQ(state, 1);
    RtmUnlock(&state);
    EXPECT_EQ(state, 0);
    {
        CRtmGuard guard;
        EXPECT_EQ(guard.mState, 1);
        // Leaving by hand clears the mark while the guard is still in scope, so its state can be
        // read before the destructor runs.
        RtmGuardLeave(&guard);
        EXPECT_EQ(guard.mState, 0);
    }
    EXPECT_TRUE(RtmIsOnTask(nullptr));
    const uint32_t t0 = RtmGetTickMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF6 to 10 gives 20. The
    // limit is 19 because whole milliseconds can cut one off.
    const uint32_t elapsed = RtmGetTickMs() - t0;
    EXPECT_GE(elapsed, 19u);
}

}  // namespace
