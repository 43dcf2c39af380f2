/*
 * Runs task packets and event-flag handlers on the calling thread and keeps the task objects in
 * one global list. CallViaTask executes a packet immediately and bypasses the box. The other path
 * goes through an event flag: Raise looks up the handler of a bit, and the command task's handler
 * drains its message box through Dispatch. A box has no buffers until Create, which the command
 * task calls from Init.
 */
#include "console/runtime/RtmTask.h"

#include <bit>
#include <chrono>
#include <cstring>
#include <new>

namespace {
// Constant initialization lets tasks built during other files' static initialization join safely.
constinit CObjAnchor<CRtmTask> gRtmTaskList;
CCommandTask* gCommandTask = nullptr;
constexpr SRtmEvFlagHandler kNoHandler = {0, nullptr, nullptr};
}  // namespace

CObjAnchor<CRtmTask>& GetRtmTaskList()
{
    return gRtmTaskList;
}

CRtmTask::CRtmTask(int taskId, CRtmEvFlag* evFlag) : mTaskId(taskId), mEvFlag(evFlag)
{
    gRtmTaskList.AddTail(this);
}

CRtmTask::~CRtmTask()
{
    gRtmTaskList.Remove(this);
}

void CRtmTask::Run(void* argument)
{
    mRunArgument = argument;
    Init();
    Start();
    Body();
    Exit();
}

CRtmEvFlag::CRtmEvFlag(void* owner, const SRtmEvFlagHandler* table) : mOwner(owner)
{
    // Mask 2 fills slot 1. Mask 6 also fills only slot 1, so bit 4 gets no handler; a later record
    // for the same slot replaces the earlier one.
    for (; table && table->mask != 0; ++table) {
        const int slot = std::countr_zero(table->mask);
        mHandlers[slot] = *table;
        mHandled |= 1u << slot;
    }
}

void CRtmEvFlag::CallHandler(const SRtmEvFlagHandler& entry)
{
    if (entry.callback) entry.callback(mOwner, entry.userData);
}

void CRtmEvFlag::Raise(uint32_t bits)
{
    mPending |= bits;
    // Tests the bits passed in, not mPending, so bits left by SetBits do not run here. Each bit is
    // cleared before its callback, which keeps a bit the callback sets again.
    for (int slot = 0; slot < kSlots; ++slot) {
        const uint32_t bit = 1u << slot;
        if (!(bits & mHandled & bit)) continue;
        mPending &= ~bit;
        CallHandler(mHandlers[slot]);
    }
}

const SRtmEvFlagHandler& CRtmEvFlag::GetHandler(int slot) const
{
    if (slot < 0 || slot >= kSlots) return kNoHandler;
    return mHandlers[slot];
}

void CRtmCyclicEvFlag::Fire()
{
    // Only marks the bits pending; no handler runs.
    if (mEvFlag) mEvFlag->SetBits(mBits);
}

CRtmTaskMsgBox::CRtmTaskMsgBox(CRtmTask* owner, CRtmEvFlag* evFlag, uint32_t signalBits)
    : mOwner(owner), mEvFlag(evFlag), mSignalBits(signalBits)
{
}

CRtmTaskMsgBox::~CRtmTaskMsgBox()
{
    Free();
}

void CRtmTaskMsgBox::Free()
{
    delete[] mRing;
    delete[] mScratch;
    mRing = mRingEnd = mWritePos = mReadPos = mScratch = nullptr;
    mCapacity = 0;
}

void CRtmTaskMsgBox::Create(int count)
{
    Free();
    if (count <= 0) return;
    mRing = new std::byte[static_cast<size_t>(count) * kMsgBytes]();
    mRingEnd = mRing + static_cast<size_t>(count) * kMsgBytes;
    mReadPos = mWritePos = mRing;
    mScratch = new std::byte[kMsgBytes]();
    mCapacity = count;
}

void CRtmTaskMsgBox::Dispatch()
{
    const auto advance = [this] {
        if (mCounter2 != mCounter1) mCounter2 = static_cast<uint8_t>((mCounter2 + 1) % 32);
    };
    mBusy = 1;
    // mReadPos is the slot already read, so step first, then read. With 32 slots, slot 31 steps to
    // mRingEnd and wraps to slot 0. Without buffers both positions are null and the loop is
    // skipped.
    while (mReadPos != mWritePos) {
        std::byte* next = mReadPos + kMsgBytes;
        if (next + kMsgBytes > mRingEnd) next = mRing;
        std::memcpy(mScratch, next, kMsgBytes);
        mReadPos = next;
        advance();
        std::launder(reinterpret_cast<TaskMsgBase*>(mScratch))->Execute();
    }
    advance();
    mBusy = 0;
}

int CallViaTask(CRtmTaskMsgBox* /*box*/, TaskMsgBase& packet)
{
    return packet.Execute();
}

bool RtmIsOnTask(const CRtmTask* /*task*/)
{
    return true;
}

void RtmLock(uint8_t* state)
{
    if (state) *state = 1;
}

void RtmUnlock(uint8_t* state)
{
    if (state) *state = 0;
}

void RtmGuardEnter(CRtmGuard* guard)
{
    if (guard) guard->mState = 1;
}

void RtmGuardLeave(CRtmGuard* guard)
{
    if (guard) guard->mState = 0;
}

uint32_t RtmGetTickMs()
{
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    // Unsigned subtraction of two readings survives one wrap: 5 - 4294967291 gives 10.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));
}

const SRtmEvFlagHandler* CCommandTask::HandlerTable()
{
    static constexpr SRtmEvFlagHandler table[] = {
        {kRtmEvDispatch, &CCommandTask::OnDispatch, nullptr},
        {0, nullptr, nullptr},
    };
    return table;
}

// The base receives the flag's address before the flag is constructed, so it may only store it.
CCommandTask::CCommandTask()
    : CRtmTask(kRtmTaskCommand, &mEvFlag),
      mEvFlag(static_cast<CRtmTask*>(this), HandlerTable()),
      mMsgBox(this, &mEvFlag, kRtmEvDispatch)
{
}

void CCommandTask::Init()
{
    (void)mEvFlag.IsCreated();
    mMsgBox.Create(kRtmTaskBoxMessages);
}

void CCommandTask::OnDispatch(void* owner, void* /*userData*/)
{
    // The owner was stored as a CRtmTask pointer, so the void pointer must return to that type
    // first.
    static_cast<CCommandTask*>(static_cast<CRtmTask*>(owner))->mMsgBox.Dispatch();
}

CCommandTask* CreateCommandTask()
{
    if (!gCommandTask) gCommandTask = new CCommandTask;
    return gCommandTask;
}

void DestroyCommandTask()
{
    delete gCommandTask;
    gCommandTask = nullptr;
}

CCommandTask* GetCommandTask()
{
    return gCommandTask;
}
