// A block of memory made of equal segments whose bytes start as one fill
// value.  A filled segment shares its pages with one filled template: a page
// only read takes no memory of its own (the system still counts it, with its
// mapped neighbours, as resident; a segment's first page maps alone), and a
// page never touched none at all.  A segment about to be written is given
// pages of its own first (Own), all in one step: a write into a shared page
// would copy it in a fault of its own, which costs far more than the write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace os {

// Maps in at once the pages of a block that is about to be written whole,
// such as a picture's pixels: one call instead of one fault per page, which
// costs far more than the writes themselves.  Only whole pages inside the
// block are touched, their bytes stay as they are; a block smaller than a few
// pages, or a system without the call, is left to fault page by page.
void MapForWriting(void* block, size_t bytes);

// The huge page: mapped in about as fast as one small page.
constexpr size_t kHugePageBytes = size_t{2} << 20;
// Blocks of this size or more are worth a mapping of their own (MapZeroed).
constexpr size_t kMappedBlockMin = kHugePageBytes;

// A zeroed block of `bytes` mapped on its own at a huge-page boundary, its
// pages mapped in at once, in huge pages where the system allows it: mapping
// a huge page costs about what mapping one small page does, and a small page
// costs far more here than writing it.  Null when the system refuses; freed
// with Unmap and the same size.
void* MapZeroed(size_t bytes);
// As MapZeroed, the block perhaps larger (a kept one, KeepFreedMemory): its
// length in `length`, which Unmap takes.
void* MapZeroedAtLeast(size_t bytes, size_t& length);
void Unmap(void* block, size_t bytes);
// Makes a block of MapZeroed newBytes long without copying its bytes.
// Growing, it stays where it is when the addresses after it are free, else
// its pages move whole (no byte copied) to a huge-page boundary elsewhere;
// the new bytes are zero and their pages mapped in at once, as MapZeroed's.
// Shrinking gives back the pages past newBytes.  The block's address, to be
// freed with Unmap and newBytes; null when the system refuses or newBytes is
// 0, the block then staying as it was.
void* Remap(void* block, size_t oldBytes, size_t newBytes);

// The bytes that blocks of MapZeroed hold now, and the most they held since
// RestartMappedPeak: for measuring a task's memory beside the heap's.
size_t MappedBytes();
size_t MappedPeakBytes();
void RestartMappedPeak();

// The process's heap policy for large documents: memory freed by a load or a
// save (megabytes of library entries in small blocks) stays with the program
// for the next one, instead of going back to the system and being faulted in
// again page by page, which costs far more than using it; heap blocks of a
// megabyte or more are mapped and given back on their own.  Of the blocks of
// MapZeroed freed, the largest (up to 32 MB: a project file's image) stays
// too, its pages mapped in, for the next MapZeroed of its size or less.  Set
// once at start, before any thread runs.
void KeepFreedMemory();

class FilledMemory {
public:
    // segmentSize: a multiple of the system's page size.  The bytes of a
    // segment are undefined until its first Refill.
    FilledMemory(size_t segmentSize, int segmentCount, uint8_t fill);
    ~FilledMemory();
    FilledMemory(const FilledMemory&) = delete;
    FilledMemory& operator=(const FilledMemory&) = delete;

    uint8_t* Data() const { return mData; }
    // Segments first .. first + count - 1 hold the fill value again: one
    // with pages of its own keeps them, the others share the template.
    void Refill(int first, int count);
    // Segments first .. first + count - 1 get pages of their own, their
    // bytes kept (a segment never refilled: the fill value).
    void Own(int first, int count);

private:
    bool MapTemplate(uint8_t* at);
    uint8_t* Segment(int n) const { return mData + static_cast<size_t>(n) * mSegmentSize; }
    uint8_t* mData = nullptr;
    size_t mSegmentSize;
    int mSegmentCount;
    uint8_t mFill;
    int mTemplate = -1;  // the filled segment the others map; -1: they are written
    enum class State : uint8_t { Unfilled, Shared, Own };
    std::vector<State> mStates;
};

}  // namespace os
