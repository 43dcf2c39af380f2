#include "host/os/os_filled_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>

namespace os {

FilledMemory::FilledMemory(size_t segmentSize, int segmentCount, uint8_t fill)
    : mSegmentSize(segmentSize), mSegmentCount(segmentCount), mFill(fill)
{
    void* p = mmap(nullptr, mSegmentSize * static_cast<size_t>(mSegmentCount), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    mData = static_cast<uint8_t*>(p);
    // One filled segment in memory of its own, which every filled segment
    // maps privately; without it the segments are written byte by byte.
    const int fd = memfd_create("filled-memory", MFD_CLOEXEC);
    if (fd < 0) return;
    bool ok = ftruncate(fd, static_cast<off_t>(mSegmentSize)) == 0;
    void* shared = ok ? mmap(nullptr, mSegmentSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (shared != MAP_FAILED) {
        std::memset(shared, mFill, mSegmentSize);
        munmap(shared, mSegmentSize);
        mTemplate = fd;
    } else {
        close(fd);
    }
}

FilledMemory::~FilledMemory()
{
    munmap(mData, mSegmentSize * static_cast<size_t>(mSegmentCount));
    if (mTemplate >= 0) close(mTemplate);
}

bool FilledMemory::MapTemplate(uint8_t* at)
{
    return mTemplate >= 0 &&
           mmap(at, mSegmentSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, mTemplate, 0) != MAP_FAILED;
}

void FilledMemory::Refill(int first, int count)
{
    for (int n = first; n < first + count; ++n) {
        if (n < 0 || n >= mSegmentCount) continue;
        uint8_t* at = mData + static_cast<size_t>(n) * mSegmentSize;
        if (MapTemplate(at)) continue;
        // A failed fixed mapping may have taken the old pages with it.
        mmap(at, mSegmentSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        std::memset(at, mFill, mSegmentSize);
    }
}

}  // namespace os
