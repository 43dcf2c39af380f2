// Threads of the system: made with attributes of our own, joined, and told
// apart.  Threads keep the process's default scheduling.
#pragma once

#include <cstddef>
#include <cstdint>

namespace os {

// How a new thread is made; the defaults are the system's.
struct ThreadAttributes {
    size_t stackSize = 0;  // bytes; 0: the system's default
};

// Names a thread made by ThreadCreate or answered by ThreadSelf; a default
// handle names none.
class ThreadHandle {
public:
    ThreadHandle() = default;

private:
    friend struct ThreadHandleAccess;
    alignas(8) unsigned char mNative[8] = {};
};

using ThreadEntry = void* (*)(void* arg);

// Runs entry(arg) on a new thread: 0 and its handle, else the system's error
// number (a stack size it refuses too).
int ThreadCreate(ThreadHandle* handle, const ThreadAttributes& attributes, ThreadEntry entry, void* arg);
// Waits until the thread has ended: 0, else the system's error number.
int ThreadJoin(const ThreadHandle& handle);
// The calling thread.
ThreadHandle ThreadSelf();
// Whether `handle` names the calling thread.
bool ThreadIsCurrent(const ThreadHandle& handle);

}  // namespace os
