/*
 * Saves and loads a record tree through a recorded picture of its chunk. Record visits the tree
 * and writes it once in memory to learn the bytes and the place of each held body. Write copies
 * those bytes and lets CSave fill the places; Read compares the bytes outside the places and then
 * lets CLoad hand the bodies out. Both walk mPlaces with a running index, so records must be
 * visited in the order they had when recorded. A false result sends the caller back to the
 * ordinary record walk.
 */
#include "console/project/format/DLPJLayoutPlan.h"

#include <algorithm>
#include <cstring>

#include "console/project/format/DLPJFlatChunk.h"

namespace {
constexpr int kHeader = CDLPJFlatChunk::kHeaderSize;
}  // namespace

// The held bodies in visiting order, and whether every record's version
// bytes are 0.
class CDLPJLayoutPlan::CCollect final : public CDLPJRecordVisitor {
public:
    explicit CCollect(bool loading) : mLoading(loading) {}
    void Enter(CDLPJPrm* record) override
    {
        mZero = mZero && VersionsAreZero(record);
        if (const std::span<uint8_t> held = record->HeldBody(); !held.empty()) mBodies.push_back(held);
    }
    void Leave(CDLPJPrm*) override {}
    bool Loading() const override { return mLoading; }

    std::vector<std::span<uint8_t>> mBodies;
    bool mZero = true;

private:
    bool mLoading;
};

// Each record as CDLPJPrm::Save leaves it, its body copied to its place.
class CDLPJLayoutPlan::CSave final : public CDLPJRecordVisitor {
public:
    CSave(const CDLPJLayoutPlan& plan, uint8_t* body) : mPlan(plan), mBody(body) {}
    void Enter(CDLPJPrm* record) override
    {
        // After the first failure the remaining records are visited but left untouched.
        if (!mGood || !VersionsAreZero(record)) {
            mGood = false;
            return;
        }
        const bool placed = mNext < mPlan.mPlaces.size();
        // Once the places are used up the record gets a null target, which a fixed record answers
        // with kMisfit, so an extra body makes the save fail.
        const SPlace place = placed ? mPlan.mPlaces[mNext] : SPlace{0, 0};
        switch (record->SaveHeld(placed ? mBody + place.at : nullptr, place.size)) {
        case CDLPJPrm::PlanStep::kNoBody: return;
        case CDLPJPrm::PlanStep::kCopied: ++mNext; return;
        case CDLPJPrm::PlanStep::kMisfit: mGood = false; return;
        }
    }
    void Leave(CDLPJPrm*) override {}
    bool Loading() const override { return false; }
    // Every place must have been filled; otherwise the chunk would carry old values from the
    // recording.
    bool Done() const { return mGood && mNext == mPlan.mPlaces.size(); }

private:
    const CDLPJLayoutPlan& mPlan;
    uint8_t* mBody;
    std::size_t mNext = 0;
    bool mGood = true;
};

// Each record as CDLPJPrm::Load leaves it, its body taken from its place.
class CDLPJLayoutPlan::CLoad final : public CDLPJRecordVisitor {
public:
    CLoad(const CDLPJLayoutPlan& plan, const uint8_t* body) : mPlan(plan), mBody(body) {}
    void Enter(CDLPJPrm* record) override
    {
        // The plan holds a place of the held body's size for each (Record).
        const bool placed = mNext < mPlan.mPlaces.size();
        // The index moves on only when the record took a body, so records without one do not use
        // up a place.
        if (record->LoadHeld(placed ? mBody + mPlan.mPlaces[mNext].at : nullptr) && placed) ++mNext;
        NoteVersions(record);
    }
    void Leave(CDLPJPrm* record) override
    {
        // Set before StoreLoaded, so that an Export run from there already finds the record marked
        // as read.
        NoteRead(record);
        record->StoreLoaded();
    }
    bool Loading() const override { return true; }

private:
    const CDLPJLayoutPlan& mPlan;
    const uint8_t* mBody;
    std::size_t mNext = 0;
};

bool CDLPJLayoutPlan::Record(CDLPJPrm* record)
{
    // Cleared first, so any failure below leaves the plan unrecorded and Write and Read decline.
    mImage.clear();
    mShape.clear();
    mPlaces.clear();
    // A record may visit different children when loading than when saving, so both walks are
    // collected and must agree in number and sizes of bodies.
    CCollect saving(false), loading(true);
    record->VisitChildren(saving);
    record->VisitChildren(loading);
    if (!saving.mZero || !loading.mZero || saving.mBodies.size() != loading.mBodies.size()) return false;
    for (std::size_t i = 0; i < saving.mBodies.size(); ++i)
        if (saving.mBodies[i].size() != loading.mBodies[i].size()) return false;

    // The chunk written in memory, each write noted.
    uint8_t bytes[kHeader + CDLPJPrm::kInMemoryMax];
    SDLPJFlatBytes flat{bytes, sizeof bytes};
    std::vector<SDLPJWriteNote> notes;
    int size = 0;
    bool written = false;
    {
        CDLPJFlatChunk root(&flat, CDLPJFlatChunk::Root::kWrite, record->mTag, record->mVersion0, record->mVersion1);
        CDLPJFlatChunk::NoteWrites(&notes);
        written = record->WriteBody(&root) && root.IsOK();
        CDLPJFlatChunk::NoteWrites(nullptr);
        // Taken before Close, which resets the chunk's size to 0.
        size = root.GetSize();
        root.Close();  // patches the size
    }
    if (!written || flat.overflow) return false;

    // Each body in one write, in visiting order; the other writes are the
    // shape's (counts, lengths).
    std::vector<SPlace> places;
    std::size_t next = 0;
    for (const SDLPJWriteNote& note : notes) {
        const auto& bodies = saving.mBodies;
        // A write is a body only if it comes from that body's own memory, in full, and is the next
        // one in visiting order.
        if (next < bodies.size() && note.source == bodies[next].data() &&
            static_cast<std::size_t>(note.size) == bodies[next].size()) {
            // Notes count from the header, places from the version bytes: a write at 20 gets place
            // 12.
            places.push_back({note.at - kHeader, static_cast<uint32_t>(note.size)});
            ++next;
        } else if (std::any_of(bodies.begin(), bodies.end(), [&](auto b) { return b.data() == note.source; })) {
            // A held body written in part, twice or out of order has no single place, so no plan
            // is possible.
            return false;
        }
    }
    if (next != saving.mBodies.size()) return false;

    // The members are filled only after every check has passed, as a non-empty image is what marks
    // the plan as recorded.
    mImage.assign(bytes, bytes + kHeader + size);
    mShape.assign(static_cast<std::size_t>(size), 0xFF);
    // Left out of the comparison; the version bytes of child chunks stay in it and must match as
    // recorded.
    mShape[0] = mShape[1] = 0;  // the record's own version bytes
    for (const SPlace& place : places) std::fill_n(mShape.begin() + place.at, place.size, 0);
    mPlaces = std::move(places);
    return true;
}

void CDLPJLayoutPlan::PatchVersions(const CDLPJPrm* record, uint8_t* image)
{
    image[kHeader] = record->mVersion0;
    image[kHeader + 1] = record->mVersion1;
}

bool CDLPJLayoutPlan::Write(CDLPJPrm* record, CDataStreamRW* stream, bool* written) const
{
    if (!IsRecorded()) return false;
    uint8_t bytes[kHeader + CDLPJPrm::kInMemoryMax];
    std::memcpy(bytes, mImage.data(), mImage.size());
    PatchVersions(record, bytes);
    CSave save(*this, bytes + kHeader);
    record->VisitChildren(save);
    // Nothing has reached the stream yet, so the caller can still write the chunk by walking the
    // records.
    if (!save.Done()) return false;
    *written = stream->WriteFull(bytes, static_cast<int>(mImage.size()));
    // True even if the stream refuses the bytes; that outcome is reported through *written alone.
    return true;
}

bool CDLPJLayoutPlan::Read(CDLPJPrm* record, const uint8_t* body, int size) const
{
    if (!IsRecorded() || size < 0 || static_cast<std::size_t>(size) != mShape.size()) return false;
    const uint8_t* recorded = mImage.data() + kHeader;
    const uint8_t* shape = mShape.data();
    const std::size_t n = mShape.size();
    std::size_t i = 0;
    // Compares eight bytes at a time, copied out because the buffers need not be aligned. A chunk
    // of 21 bytes takes two such steps and then five single bytes.
    for (; i + 8 <= n; i += 8) {
        uint64_t a, b, m;
        std::memcpy(&a, body + i, 8);
        std::memcpy(&b, recorded + i, 8);
        std::memcpy(&m, shape + i, 8);
        // The XOR leaves the differing bits and the mask drops those inside bodies: 02 against 03
        // gives 01, which counts under FF and vanishes under 00. A mismatch returns before any
        // record is changed.
        if ((a ^ b) & m) return false;
    }
    for (; i < n; ++i)
        if ((body[i] ^ recorded[i]) & shape[i]) return false;
    CLoad load(*this, body);
    record->VisitChildren(load);
    return true;
}
