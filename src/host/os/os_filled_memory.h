// A block of memory made of equal segments whose bytes start as one fill
// value.  A filled segment shares its pages with one filled template until
// they are written (copy on write): a page only read takes no memory of its
// own (the system still counts it, with its mapped neighbours, as resident;
// a segment's first page maps alone), and a page never touched none at all.  Refill gives a segment's written
// pages back.
#pragma once

#include <cstddef>
#include <cstdint>

namespace os {

// Maps in at once the pages of a block that is about to be written whole,
// such as a picture's pixels: one call instead of one fault per page, which
// costs far more than the writes themselves.  Only whole pages inside the
// block are touched, their bytes stay as they are; a block smaller than a few
// pages, or a system without the call, is left to fault page by page.
void MapForWriting(void* block, size_t bytes);

class FilledMemory {
public:
    // segmentSize: a multiple of the system's page size.  The bytes of a
    // segment are undefined until its first Refill.
    FilledMemory(size_t segmentSize, int segmentCount, uint8_t fill);
    ~FilledMemory();
    FilledMemory(const FilledMemory&) = delete;
    FilledMemory& operator=(const FilledMemory&) = delete;

    uint8_t* Data() const { return mData; }
    // Segments first .. first + count - 1 hold the fill value again.
    void Refill(int first, int count);

private:
    bool MapTemplate(uint8_t* at);
    uint8_t* mData = nullptr;
    size_t mSegmentSize;
    int mSegmentCount;
    uint8_t mFill;
    int mTemplate = -1;  // the filled segment the others map; -1: they are written
};

}  // namespace os
