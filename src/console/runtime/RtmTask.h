// Tasks, event flags, cyclic handlers, message boxes and task packets of the
// console software.
//
// Tasks here are plain objects, not threads: the host's 10 ms timer calls the
// HMI task's tick handler directly, and a packet posted to a task runs at once
// on the caller's thread (CallViaTask).  Locks and guards only mark their
// state.  Post task packets from the main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/runtime/ObjList.h"

class CRtmEvFlag;
class CRtmTaskMsgBox;

// Task ids.
enum : int {
    kRtmTaskHMI = 0,
    kRtmTaskTempo = 6,
    kRtmTaskDisk = 19,
    kRtmTaskCommand = 20,
    kRtmTaskFileList = 21,
    kRtmTaskPlayList = 22,
};

// The messages a task's message box holds (the HMI task's holds more).
inline constexpr int kRtmTaskBoxMessages = 32;
// The event bits of a task's cyclic tick and of its message box.
enum : uint32_t { kRtmEvTick = 1, kRtmEvDispatch = 2 };

class CRtmTask : public CObjLinker<CRtmTask> {
public:
    // Joins the global task list; starts nothing.
    CRtmTask(int taskId, CRtmEvFlag* evFlag);
    virtual ~CRtmTask();

    CRtmTask(const CRtmTask&) = delete;
    CRtmTask& operator=(const CRtmTask&) = delete;

    // Stores the argument, then Init, Start, Body and Exit in this order.  The
    // HMI task's steps are called one by one by the host instead.
    virtual void Run(void* argument);
    virtual void Init() {}
    virtual void Start() {}
    // A task body would wait for its event flag for ever; with no task threads
    // there is nothing to wait for, so the base body returns at once.
    virtual void Body() {}
    virtual void Exit() {}

    int GetTaskId() const { return mTaskId; }
    CRtmEvFlag* GetEvFlag() const { return mEvFlag; }
    void* GetRunArgument() const { return mRunArgument; }
    int GetHandle() const { return mHandle; }  // always -1: no system task

private:
    int mTaskId;
    void* mRunArgument = nullptr;
    CRtmEvFlag* mEvFlag;
    int mHandle = -1;
};

// Every task object, in construction order.
CObjAnchor<CRtmTask>& GetRtmTaskList();

// One record of an event-flag handler table; a table ends with mask 0.
using RtmEvFlagCallback = void (*)(void* owner, void* userData);
struct SRtmEvFlagHandler {
    uint32_t mask;
    RtmEvFlagCallback callback;
    void* userData;
};

class CRtmEvFlag {
public:
    static constexpr int kSlots = 32;

    // Each table record goes to the slot of the lowest set bit of its mask.
    CRtmEvFlag(void* owner, const SRtmEvFlagHandler* table);
    virtual ~CRtmEvFlag() = default;

    // Calls the entry's callback with the owner and the entry's user data.
    virtual void CallHandler(const SRtmEvFlagHandler& entry);

    bool IsCreated() const { return mHandle >= 0; }  // never: there is no system flag
    int SetBits(uint32_t bits)
    {
        mPending |= bits;
        return 1;
    }
    // Sets the bits and, since no task thread waits for them, runs the
    // handlers of those that have one at once, lowest slot first; those bits
    // are then no longer pending.
    void Raise(uint32_t bits);

    void* GetOwner() const { return mOwner; }
    uint32_t GetHandledMask() const { return mHandled; }
    uint32_t GetPendingBits() const { return mPending; }
    // The handler of slot 0..31; an empty record for any other slot.
    const SRtmEvFlagHandler& GetHandler(int slot) const;

private:
    void* mOwner;
    int mHandle = -1;
    uint32_t mHandled = 0;
    uint32_t mPending = 0;
    SRtmEvFlagHandler mHandlers[kSlots] = {};
};

class CRtmCyclic {
public:
    virtual ~CRtmCyclic() = default;
    virtual void Fire() = 0;

    // True when the id is not negative.
    bool SetId(int id)
    {
        mId = id;
        return id >= 0;
    }
    int GetId() const { return mId; }
    int GetKind() const { return mKind; }

private:
    int mId = -1;
    int mKind = 2;
};

// A cyclic handler that sets bits of an event flag.
class CRtmCyclicEvFlag : public CRtmCyclic {
public:
    CRtmCyclicEvFlag(CRtmEvFlag* evFlag, uint32_t bits) : mEvFlag(evFlag), mBits(bits) {}
    void Fire() override;

private:
    CRtmEvFlag* mEvFlag;
    uint32_t mBits;
};

// The argument block of a task packet: three words whose meaning the called
// function sets.
struct ViaTaskParam {
    intptr_t mArg[3];

    template <class P>
    P* GetPtr(int i) const
    {
        return reinterpret_cast<P*>(mArg[i]);
    }
    template <class P>
    static intptr_t Word(P* p)
    {
        return reinterpret_cast<intptr_t>(p);
    }
};

// A task packet: seven words, built on the sender's stack.  Word 0 names the
// packet's kind (its execute function), words 1-3 are the argument block and
// words 4-6 belong to the kind.  Packets are plain values, so a message box
// can hold copies of them.
class TaskMsgBase {
public:
    // Runs the packet; answers the called function's result.
    int Execute() { return mExecute(this); }

protected:
    using ExecuteFn = int (*)(TaskMsgBase*);
    TaskMsgBase(ExecuteFn execute, intptr_t a0, intptr_t a1, intptr_t a2) : mExecute(execute), mParam{{a0, a1, a2}} {}

    ExecuteFn mExecute;

public:
    ViaTaskParam mParam;
};

// A bound member-function call: the function is called on the object with a
// pointer to the argument block.  A virtual member runs the object's override.
template <class T>
class ViaTaskPacket : public TaskMsgBase {
public:
    using Function = int (T::*)(ViaTaskParam*);

    ViaTaskPacket(T* object, Function function, intptr_t a0 = 0, intptr_t a1 = 0, intptr_t a2 = 0)
        : TaskMsgBase(&Run, a0, a1, a2), mObject(object), mFunction(function)
    {
    }

private:
    static int Run(TaskMsgBase* msg)
    {
        auto* self = static_cast<ViaTaskPacket*>(msg);
        if (!self->mObject || !self->mFunction) return 0;
        return (self->mObject->*(self->mFunction))(&self->mParam);
    }

    T* mObject;
    Function mFunction;
};

// A bound plain-function call.
class ViaTaskPacketStatic : public TaskMsgBase {
public:
    using Function = int (*)(ViaTaskParam*);

    ViaTaskPacketStatic(Function function, intptr_t a0 = 0, intptr_t a1 = 0, intptr_t a2 = 0)
        : TaskMsgBase(&Run, a0, a1, a2), mFunction(function)
    {
    }

private:
    static int Run(TaskMsgBase* msg)
    {
        auto* self = static_cast<ViaTaskPacketStatic*>(msg);
        return self->mFunction ? self->mFunction(&self->mParam) : 0;
    }

    Function mFunction;
    // Words 5-6, unused by this kind: a message box copies every packet as
    // seven words.
    [[maybe_unused]] intptr_t mUnused[2] = {0, 0};
};

// A task's message box: a ring of packets that Dispatch runs in order.  No
// code of this system queues into a box; posted packets run at once instead.
class CRtmTaskMsgBox {
public:
    static constexpr int kMsgWords = 7;
    static constexpr size_t kMsgBytes = kMsgWords * sizeof(intptr_t);

    CRtmTaskMsgBox(CRtmTask* owner, CRtmEvFlag* evFlag, uint32_t signalBits);
    virtual ~CRtmTaskMsgBox();

    CRtmTaskMsgBox(const CRtmTaskMsgBox&) = delete;
    CRtmTaskMsgBox& operator=(const CRtmTaskMsgBox&) = delete;

    // Room for count messages and one scratch message; 0 leaves the box without any buffer.
    void Create(int count);
    // Runs every queued message.
    void Dispatch();

    CRtmTask* GetOwner() const { return mOwner; }
    CRtmEvFlag* GetEvFlag() const { return mEvFlag; }
    uint32_t GetSignalBits() const { return mSignalBits; }
    int GetCapacity() const { return mCapacity; }
    bool HasBuffer() const { return mRing != nullptr; }
    bool HasScratch() const { return mScratch != nullptr; }
    bool IsEmpty() const { return mReadPos == mWritePos; }
    bool IsBusy() const { return mBusy != 0; }
    int GetCounter(int which) const { return which == 0 ? mCounter1 : mCounter2; }

private:
    void Free();

    CRtmTask* mOwner;
    CRtmEvFlag* mEvFlag;
    uint32_t mSignalBits;
    std::byte* mRing = nullptr;  // capacity messages
    std::byte* mRingEnd = nullptr;
    std::byte* mWritePos = nullptr;  // the message written last
    std::byte* mReadPos = nullptr;   // the message read last
    std::byte* mScratch = nullptr;
    int mCapacity = 0;
    uint8_t mBusy = 0;
    uint8_t mCounter1 = 0;
    uint8_t mCounter2 = 0;
};

// Runs the packet at once on the caller's thread and answers its result; the
// box names the addressee and is not used.
int CallViaTask(CRtmTaskMsgBox* box, TaskMsgBase& packet);
// Always true: there are no task threads.
bool RtmIsOnTask(const CRtmTask* task);
// Mark / clear a lock's state byte; no locking is done.
void RtmLock(uint8_t* state);
void RtmUnlock(uint8_t* state);

// A critical section on the caller's stack: Enter and Leave mark its state byte.
class CRtmGuard;
void RtmGuardEnter(CRtmGuard* guard);
void RtmGuardLeave(CRtmGuard* guard);
class CRtmGuard {
public:
    CRtmGuard() { RtmGuardEnter(this); }
    ~CRtmGuard() { RtmGuardLeave(this); }
    CRtmGuard(const CRtmGuard&) = delete;
    CRtmGuard& operator=(const CRtmGuard&) = delete;

    uint8_t mState = 0;
};

// Milliseconds of the monotonic clock, truncated to 32 bits (wraps).
uint32_t RtmGetTickMs();

// The command task (id 20): the addressee of command packets, which run at
// once.  Its flag's only handler (mask 2) dispatches its box.
class CCommandTask : public CRtmTask {
public:

    CCommandTask();
    void Init() override;

    CRtmTaskMsgBox* GetMsgBox() { return &mMsgBox; }

private:
    static const SRtmEvFlagHandler* HandlerTable();
    static void OnDispatch(void* owner, void* userData);

    CRtmEvFlag mEvFlag;
    CRtmTaskMsgBox mMsgBox;
};

// Start-up and shut-down of the global command task.
CCommandTask* CreateCommandTask();
void DestroyCommandTask();
CCommandTask* GetCommandTask();
