#include "host/os/os_filled_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace os {

namespace {

size_t PageSize()
{
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

std::atomic<size_t> gMapped{0}, gMappedPeak{0};

// The block of MapZeroed kept for the next one (KeepFreedMemory).
constexpr size_t kSpareMax = size_t{32} << 20;
std::atomic<bool> gKeepSpare{false};
std::mutex gSpareMutex;
void* gSpare = nullptr;
size_t gSpareLength = 0;

// The spare block when it holds at least `length` bytes (its own length in
// `taken`); null without one.
void* TakeSpare(size_t length, size_t& taken)
{
    if (!gKeepSpare) return nullptr;
    std::lock_guard<std::mutex> lock(gSpareMutex);
    if (!gSpare || gSpareLength < length) return nullptr;
    taken = std::exchange(gSpareLength, 0);
    return std::exchange(gSpare, nullptr);
}

size_t PageRounded(size_t bytes)
{
    const size_t page = PageSize();
    return bytes > SIZE_MAX - page ? 0 : (bytes + page - 1) & ~(page - 1);
}

void AddMapped(size_t length)
{
    const size_t now = gMapped += length;
    size_t peak = gMappedPeak.load();
    while (now > peak && !gMappedPeak.compare_exchange_weak(peak, now)) {
    }
}

// `length` bytes (a multiple of the page) mapped at a huge-page boundary,
// readable and writable or (for a place to move a block to) neither; null
// when the system refuses.
void* MapAligned(size_t length, int protection)
{
    // Room to start at a huge-page boundary; the rest goes back at once.
    const size_t huge = std::max(kHugePageBytes, PageSize());
    if (length == 0 || length > SIZE_MAX - huge) return nullptr;
    void* area = mmap(nullptr, length + huge, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) return nullptr;
    const auto begin = reinterpret_cast<uintptr_t>(area);
    const uintptr_t start = (begin + huge - 1) & ~(huge - 1);
    if (start > begin) munmap(area, start - begin);
    if (const size_t after = begin + length + huge - (start + length); after > 0)
        munmap(reinterpret_cast<void*>(start + length), after);
    return reinterpret_cast<void*>(start);
}

}  // namespace

void MapForWriting(void* block, size_t bytes)
{
#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; older headers lack it
#endif
    const size_t page = PageSize();
    if (!block || bytes < 4 * page) return;
    const auto begin = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = (begin + page - 1) & ~(page - 1);
    const uintptr_t end = (begin + bytes) & ~(page - 1);
    if (end <= first) return;
    // Refused by an older system: the pages then fault in as they are written.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

void* MapZeroedAtLeast(size_t bytes, size_t& length)
{
    const size_t wanted = PageRounded(bytes);
    if (wanted == 0) return nullptr;
    void* block = TakeSpare(wanted, length);
    if (block) {
        std::memset(block, 0, length);
    } else {
        block = MapAligned(wanted, PROT_READ | PROT_WRITE);
        if (!block) return nullptr;
        length = wanted;
        // Refused by a system without huge pages: the block then takes small ones.
        madvise(block, length, MADV_HUGEPAGE);
        MapForWriting(block, length);
    }
    AddMapped(length);
    return block;
}

void* MapZeroed(size_t bytes)
{
    const size_t wanted = PageRounded(bytes);
    size_t length = 0;
    if (void* spare = wanted ? TakeSpare(wanted, length) : nullptr) {
        // Cut to the size asked for, with which it is freed.
        if (length > wanted) munmap(static_cast<uint8_t*>(spare) + wanted, length - wanted);
        std::memset(spare, 0, wanted);
        AddMapped(wanted);
        return spare;
    }
    return MapZeroedAtLeast(bytes, length);
}

void Unmap(void* block, size_t bytes)
{
    if (!block || bytes == 0) return;
    size_t length = PageRounded(bytes);
    gMapped -= length;
    if (gKeepSpare && length <= kSpareMax) {
        // The larger of the two stays; the other goes.
        std::lock_guard<std::mutex> lock(gSpareMutex);
        if (length >= gSpareLength) {
            std::swap(block, gSpare);
            std::swap(length, gSpareLength);
        }
    }
    if (block) munmap(block, length);
}

void* Remap(void* block, size_t oldBytes, size_t newBytes)
{
    const size_t oldLength = PageRounded(oldBytes), newLength = PageRounded(newBytes);
    if (!block || oldLength == 0 || newLength == 0) return nullptr;
    auto* bytes = static_cast<uint8_t*>(block);
    if (newLength <= oldLength) {
        if (newLength < oldLength && munmap(bytes + newLength, oldLength - newLength) == 0)
            gMapped -= oldLength - newLength;
        return block;
    }
    void* grown = mremap(block, oldLength, newLength, 0);
    if (grown == MAP_FAILED) {
        // A place of its own at a huge-page boundary, which the move takes
        // over: the block's huge pages move as they are.
        void* place = MapAligned(newLength, PROT_NONE);
        if (!place) return nullptr;
        grown = mremap(block, oldLength, newLength, MREMAP_MAYMOVE | MREMAP_FIXED, place);
        if (grown == MAP_FAILED) {
            munmap(place, newLength);
            return nullptr;
        }
    }
    uint8_t* added = static_cast<uint8_t*>(grown) + oldLength;
    madvise(added, newLength - oldLength, MADV_HUGEPAGE);
    MapForWriting(added, newLength - oldLength);
    AddMapped(newLength - oldLength);
    return grown;
}

size_t MappedBytes()
{
    return gMapped.load();
}

size_t MappedPeakBytes()
{
    return gMappedPeak.load();
}

void RestartMappedPeak()
{
    gMappedPeak = gMapped.load();
}

void KeepFreedMemory()
{
    gKeepSpare = true;
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

FilledMemory::FilledMemory(size_t segmentSize, int segmentCount, uint8_t fill)
    : mSegmentSize(segmentSize),
      mSegmentCount(segmentCount),
      mFill(fill),
      mStates(static_cast<size_t>(segmentCount), State::Unfilled)
{
    void* p = mmap(nullptr, mSegmentSize * static_cast<size_t>(mSegmentCount), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    mData = static_cast<uint8_t*>(p);
    // One filled segment in memory of its own, which every filled segment
    // maps privately; without it the segments are written byte by byte.
    const int fd = memfd_create("filled-memory", MFD_CLOEXEC);
    if (fd < 0) return;
    // One page more: see MapTemplate.
    const size_t bytes = mSegmentSize + PageSize();
    bool ok = ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    void* shared = ok ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (shared != MAP_FAILED) {
        std::memset(shared, mFill, bytes);
        munmap(shared, bytes);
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
    // A read maps the template's pages around the one it reads (up to 16),
    // and each segment counts them as its own resident memory.  Readers look
    // at a segment's first bytes, so its first page is a mapping of its own
    // (the template's extra page, at an offset that keeps the two mappings
    // apart): reading it maps that one page.
    if (mTemplate < 0) return false;
    const size_t page = PageSize();
    const int flags = MAP_PRIVATE | MAP_FIXED;
    if (mSegmentSize <= page)
        return mmap(at, mSegmentSize, PROT_READ | PROT_WRITE, flags, mTemplate, 0) != MAP_FAILED;
    return mmap(at, page, PROT_READ | PROT_WRITE, flags, mTemplate, static_cast<off_t>(mSegmentSize)) != MAP_FAILED &&
           mmap(at + page, mSegmentSize - page, PROT_READ | PROT_WRITE, flags, mTemplate, static_cast<off_t>(page)) !=
               MAP_FAILED;
}

void FilledMemory::Refill(int first, int count)
{
    for (int n = std::max(first, 0); n < first + count && n < mSegmentCount; ++n) {
        uint8_t* at = Segment(n);
        State& state = mStates[static_cast<size_t>(n)];
        if (state == State::Own) {
            std::memset(at, mFill, mSegmentSize);
            continue;
        }
        if (MapTemplate(at)) {
            state = State::Shared;
            continue;
        }
        // A failed fixed mapping may have taken the old pages with it.
        mmap(at, mSegmentSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        std::memset(at, mFill, mSegmentSize);
        state = State::Own;
    }
}

void FilledMemory::Own(int first, int count)
{
    for (int n = std::max(first, 0); n < first + count && n < mSegmentCount; ++n) {
        State& state = mStates[static_cast<size_t>(n)];
        if (state == State::Own) continue;
        uint8_t* at = Segment(n);
        if (state == State::Unfilled) {
            // Its anonymous pages, mapped in and filled.
            MapForWriting(at, mSegmentSize);
            std::memset(at, mFill, mSegmentSize);
            state = State::Own;
            continue;
        }
        // The shared pages, and any the segment copied, into fresh pages
        // that then take the segment's place in one step: one fault-free
        // copy instead of a copy-on-write fault (and its flush of every
        // core's address cache) per page.
        void* fresh = mmap(nullptr, mSegmentSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (fresh == MAP_FAILED) continue;  // the pages are then copied as they are written
        MapForWriting(fresh, mSegmentSize);
        std::memcpy(fresh, at, mSegmentSize);
        if (mremap(fresh, mSegmentSize, mSegmentSize, MREMAP_MAYMOVE | MREMAP_FIXED, at) == MAP_FAILED) {
            munmap(fresh, mSegmentSize);
            continue;
        }
        state = State::Own;
    }
}

}  // namespace os
