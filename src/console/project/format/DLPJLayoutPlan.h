// The layout of a record whose chunk always has the same shape (the same
// children, lists, counts and sizes), so that from one file to the next only
// the values in the records' bodies change.
//
// Recorded once from the record written in memory, the plan keeps the chunk's
// bytes as written then and the place of every body in them
// (CDLPJPrm::HeldBody, in the order of CDLPJPrm::VisitRecords).  A save
// copies those bytes and puts each record's imported body in its place; a
// load whose chunk has the recorded shape (every byte outside the bodies as
// recorded, the version bytes 0) takes each body from its place and exports
// it, with the calls and in the order of the record walk.  Any other chunk,
// and a record whose version bytes are not 0, is walked as ever.
#pragma once

#include <cstdint>
#include <vector>

#include "console/project/format/DLPJPrm.h"

class CDLPJLayoutPlan {
public:
    // Records the layout of record's chunk; false when it has none (a body
    // written in pieces, version bytes other than 0, a chunk larger than
    // CDLPJPrm::kInMemoryMax).
    bool Record(CDLPJPrm* record);
    bool IsRecorded() const { return !mImage.empty(); }

    // record's chunk written to stream in one write (*written: whether it
    // was); false: nothing written, the records are to be walked.
    bool Write(CDLPJPrm* record, CDataStreamRW* stream, bool* written) const;
    // The chunk's bytes from the version bytes on; false when they are not
    // of the recorded shape: nothing read, the records are to be walked.
    bool Read(CDLPJPrm* record, const uint8_t* body, int size) const;

private:
    struct SPlace {
        uint32_t at;  // from the version bytes on
        uint32_t size;
    };
    class CCollect;
    class CSave;
    class CLoad;

    static bool VersionsAreZero(const CDLPJPrm* record) { return record->mVersion0 == 0 && record->mVersion1 == 0; }
    static void NoteVersions(CDLPJPrm* record) { record->mVersion1 = 0; }
    static void NoteRead(CDLPJPrm* record) { record->mWasRead = true; }
    static void PatchVersions(const CDLPJPrm* record, uint8_t* image);

    std::vector<uint8_t> mImage;  // header, version bytes, body
    std::vector<uint8_t> mShape;  // 0xFF over each byte of the chunk (from the version bytes) outside the bodies
    std::vector<SPlace> mPlaces;
};
