#include "host/os/os_thread.h"

#include <pthread.h>

#include <cstring>
#include <type_traits>

namespace os {

// The pthread_t a handle holds (its bytes are the storage of one).
struct ThreadHandleAccess {
    static_assert(sizeof(pthread_t) <= sizeof(ThreadHandle::mNative) && alignof(pthread_t) <= 8 &&
                  std::is_trivially_copyable_v<pthread_t>);
    static pthread_t* Slot(ThreadHandle& handle) { return reinterpret_cast<pthread_t*>(handle.mNative); }
    static pthread_t Get(const ThreadHandle& handle)
    {
        pthread_t thread;
        std::memcpy(&thread, handle.mNative, sizeof thread);
        return thread;
    }
};

int ThreadCreate(ThreadHandle* handle, const ThreadAttributes& attributes, ThreadEntry entry, void* arg)
{
    pthread_attr_t native;
    int r = pthread_attr_init(&native);
    if (r != 0) return r;
    if (attributes.stackSize != 0) r = pthread_attr_setstacksize(&native, attributes.stackSize);
    // The handle is filled in place: the new thread may look at it at once.
    if (r == 0) r = pthread_create(ThreadHandleAccess::Slot(*handle), &native, entry, arg);
    pthread_attr_destroy(&native);
    return r;
}

int ThreadJoin(const ThreadHandle& handle)
{
    return pthread_join(ThreadHandleAccess::Get(handle), nullptr);
}

ThreadHandle ThreadSelf()
{
    ThreadHandle handle;
    *ThreadHandleAccess::Slot(handle) = pthread_self();
    return handle;
}

bool ThreadIsCurrent(const ThreadHandle& handle)
{
    return pthread_equal(ThreadHandleAccess::Get(handle), pthread_self()) != 0;
}

}  // namespace os
