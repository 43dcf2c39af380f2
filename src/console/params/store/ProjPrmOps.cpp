// The value operations over the records of a project data block (0 write
// defaults, 1 validate, 2 byte order for storage, 3 rewrite), with the
// defaults of a fresh project, and the comparison of two scene images.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/NetPrmRW.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/RangeTable.h"
#include "console/params/store/SysPrmRW.h"

namespace {

constexpr int kInBrdCount = 104;
constexpr int kOutBrdCount = 100;
constexpr int kInPbCount = 32;
constexpr int kGrpUnitCount = 4;  // mute groups, effects, GEQs, inserts
constexpr int kDcaCount = 8;
constexpr int kTbOscPrmCount = 11;
constexpr int kUnitPrmCount = 9;
constexpr int kUnitElements = 128;
constexpr int kSysRecordPrmCount = 55;
// This prm lies outside every range InBrdKindPrms gives (the highest is 17), so no kind's walk
// visits it. It is written only when a port's kind is set to its default.
constexpr int kInBrdRawPrm = 18;
// Visited by the walk of every output kind except 2, which has prms 1 to 6 instead.
constexpr int kOutBrdRawPrm = 7;
// Lies above kInBrdMaxKind, so a port with this kind gets an empty prm range: its walk touches
// nothing.
constexpr int kInBrdKindNone = 128;
constexpr int kInBrdMaxKind = 5;

using DescFn = const SPrmDesc* (*)(int prm, int element);
using LocFn = uint8_t* (*)(uint8_t* record, int prm, int element);

// While a range plan is being made (see SceneRangePlan below): the place
// and descriptor of every value a validation looks at, and the image it
// looks at.
struct SRangeRecorder {
    // Noted offsets count from here. It may also be the start of a single unit record, with size
    // set to that record's length.
    const uint8_t* image;
    // Descriptors are held by value because ApplyWithDefault passes one that lives only on its own
    // stack.
    std::vector<std::pair<uint32_t, SPrmDesc>> checks;
    bool outside = false;              // a value outside the image: no plan
    size_t size = sizeof(SceneImage);  // the image's bytes
};
// Null except while a plan is being noted. Per thread, so noting on one thread never catches the
// values another thread is walking.
thread_local SRangeRecorder* tRangeRecorder = nullptr;

// ApplyPrmValueOp of the fixed records' walks, noted by a recorder.
bool ValueOp(int op, const SPrmDesc* desc, uint8_t* storage)
{
    if (tRangeRecorder && desc && storage) {
        const std::ptrdiff_t at = storage - tRangeRecorder->image;
        if (at < 0 || at >= static_cast<std::ptrdiff_t>(tRangeRecorder->size))
            tRangeRecorder->outside = true;
        else
            tRangeRecorder->checks.emplace_back(static_cast<uint32_t>(at), *desc);
    }
    return ApplyPrmValueOp(op, desc, storage);
}

// One value with a default of its own.
bool ApplyWithDefault(int op, const SPrmDesc* desc, int def, uint8_t* storage)
{
    if (!desc)
        return true;
    SPrmDesc d = *desc;
    d.mDefault = def;
    return ValueOp(op, &d, storage);
}

// Every element of prm; def(element, descriptor default) gives the default.
template <class Def>
bool ApplyPrm(int op, uint8_t* record, int prm, DescFn descOf, LocFn locate, Def def)
{
    const SPrmDesc* first = descOf(prm, 0);
    if (!first)
        return true;
    bool ok = true;
    for (int e = 0; e < first->mCount; ++e) {
        const SPrmDesc* d = descOf(prm, e);
        uint8_t* s = locate(record, prm, e);
        if (d && s && !ApplyWithDefault(op, d, def(e, d->mDefault), s))
            ok = false;
    }
    return ok;
}

bool ApplyPrm(int op, uint8_t* record, int prm, DescFn descOf, LocFn locate)
{
    return ApplyPrm(op, record, prm, descOf, locate, [](int, int def) { return def; });
}

// Both ends are included. A range with first above last, such as the 1 to 0 that InBrdKindPrms
// gives for an unknown kind, does nothing and succeeds.
bool ApplyPrms(int op, uint8_t* record, int first, int last, DescFn descOf, LocFn locate)
{
    bool ok = true;
    for (int prm = first; prm <= last; ++prm)
        if (!ApplyPrm(op, record, prm, descOf, locate))
            ok = false;
    return ok;
}

// A name: op 0 writes the default; other ops write the whole default when
// any character fails.
bool ApplyName(int op, uint8_t* record, DescFn descOf, LocFn locate, const char* def, int length)
{
    char text[kUnitNameLength + 1];
    std::memset(text, ' ', sizeof(text));
    // The terminator is not copied, so the blanks after the default stay in place.
    if (def)
        std::memcpy(text, def, std::min(std::strlen(def), static_cast<size_t>(length)));
    auto writeDefault = [&] {
        for (int e = 0; e < length; ++e)
            WritePrmValue(descOf(0, e), locate(record, 0, e), static_cast<uint8_t>(text[e]));
    };
    if (op == kPrmOpReset) {
        writeDefault();
        return true;
    }
    bool ok = true;
    // All characters are processed before the result is looked at. One bad character then replaces
    // the complete name, so a stored name is never a mixture of old characters and defaults.
    for (int e = 0; e < length; ++e)
        if (!ValueOp(op, descOf(0, e), locate(record, 0, e))) ok = false;
    if (!ok)
        writeDefault();
    return ok;
}

// Gives a lookup that takes only a prm the shape of DescFn. The element is dropped, so all
// elements of such a prm share one descriptor.
template <const SPrmDesc* (*Get)(int)>
const SPrmDesc* Plain(int prm, int) { return Get(prm); }

// Algorithm -1 selects the view of the unit that does not depend on its algorithm. It is what the
// walks use to read the algorithm itself and every prm other than 2.
const SPrmDesc* FxGroupDesc(int prm, int e) { return GetFxPrmDesc(prm, e, -1, 0); }
const SPrmDesc* GeqGroupDesc(int prm, int e) { return GetGeqPrmDesc(prm, e, -1, 0); }
uint8_t* LocateFxGroup(uint8_t* r, int prm, int e) { return LocateFxPrm(r, prm, e, -1, 0); }
uint8_t* LocateGeqGroup(uint8_t* r, int prm, int e) { return LocateGeqPrm(r, prm, e, -1, 0); }

// Prms of one input-board kind.
void InBrdKindPrms(int kind, int* first, int* last)
{
    // Indexed by kind: kind 2, for example, has prms 5 to 10. Kind 0 has the empty range 1 to 0,
    // the same answer unknown kinds get below.
    static constexpr int kRanges[6][2] = {{1, 0}, {1, 4}, {5, 10}, {11, 13}, {14, 16}, {17, 17}};
    if (kind < 0 || kind > kInBrdMaxKind) {
        *first = 1, *last = 0;
        return;
    }
    *first = kRanges[kind][0];
    *last = kRanges[kind][1];
}

// Ports 0 to 79 start without a kind. Port 80 starts as kind 3 and so has prms 11 to 13, port 96
// as kind 5 with prm 17 alone, and the system part's own port as kind 4 with prms 14 to 16.
int InBrdDefaultKind(int port)
{
    if (port >= 80 && port <= 95) return 3;
    if (port >= 96 && port <= 103) return 5;
    if (port == kSystemPartInBrdIndex) return 4;
    return kInBrdKindNone;
}

// Traced: ports 0 to 5 give 7 to 12, 8 to 39 give 23 to 54, 80 to 87 give 7 to 14, and 88 and 89
// give 21 and 22. Ports 40 to 79 and 96 to 99 fall through to -1. Values may repeat: port 0 and
// port 80 both start at 7.
int OutPbDefault(int p)
{
    if (p >= 0 && p <= 5) return p + 7;
    if (p == 6) return 0;
    if (p == 7) return 1;
    if (p >= 8 && p <= 39) return p + 15;
    if (p >= 80 && p <= 87) return p - 73;
    if (p == 88 || p == 89) return p - 67;
    if (p == 90 || p == 92 || p == 94) return 0;
    if (p == 91 || p == 93 || p == 95) return 1;
    return -1;
}

// Channel-kind records: name, then every other prm.
bool ApplyBus(int op, uint8_t* record, DescFn descOf, LocFn locate, const char* name)
{
    bool ok = ApplyName(op, record, descOf, locate, name, kChNameLength);
    // Starts at 1 because prm 0 is the name, which ApplyName has to treat as a whole.
    for (int prm = 1; prm <= kChPrmLast; ++prm)
        if (!ApplyPrm(op, record, prm, descOf, locate))
            ok = false;
    return ok;
}

// Element e of an effect or GEQ unit's prm 2 with the algorithm's (type's)
// own descriptor, else the group descriptor.
void UnitElement(bool fx, uint8_t* record, int e, int algo, int subAlgo, const SPrmDesc** desc, uint8_t** storage)
{
    *desc = nullptr;
    *storage = nullptr;
    if (algo >= 0) {
        *desc = fx ? GetFxPrmDesc(2, e, algo, subAlgo) : GetGeqPrmDesc(2, e, algo, subAlgo);
        *storage = fx ? LocateFxPrm(record, 2, e, algo, subAlgo) : LocateGeqPrm(record, 2, e, algo, subAlgo);
    }
    // Descriptor and place must come from the same view. If the algorithm's view lacks either one,
    // both are replaced, so a group descriptor is never used on an algorithm's place or the other
    // way round.
    if (!*desc || !*storage) {
        *desc = fx ? FxGroupDesc(2, e) : GeqGroupDesc(2, e);
        *storage = fx ? LocateFxGroup(record, 2, e) : LocateGeqGroup(record, 2, e);
    }
}

// The sub-type of element e of a unit's prm 2: for the GEQ algorithm the
// value of its half's first element (effects) or of element 0 (GEQ units).
int UnitSubType(bool fx, uint8_t* record, int e, int algo)
{
    // Other algorithms have no sub-type, and neither do effect elements behind the second half;
    // both answer 0.
    if (algo != kFxAlgoGeq)
        return 0;
    int first = 0;
    if (fx) {
        if (e >= 2 * kFxAlgoHalfSize)
            return 0;
        first = e < kFxAlgoHalfSize ? 0 : kFxAlgoHalfSize;
    }
    // Read through the group view, because the algorithm's own view needs the sub-type that is
    // being looked up here.
    return fx ? ReadPrmValue(FxGroupDesc(2, first), LocateFxGroup(record, 2, first))
              : ReadPrmValue(GeqGroupDesc(2, first), LocateGeqGroup(record, 2, first));
}

bool ApplyUnitArray(int op, bool fx, uint8_t* record, int algo)
{
    bool ok = true;
    for (int e = 0; e < kUnitElements; ++e) {
        const SPrmDesc* d;
        uint8_t* s;
        // The sub-type is read again for each element. Once a half's first element has been reset,
        // repaired or swapped, the elements after it follow its new value; moving this read out of
        // the loop would change which values are visited.
        UnitElement(fx, record, e, algo, UnitSubType(fx, record, e, algo), &d, &s);
        if (!ValueOp(op, d, s)) ok = false;
    }
    return ok;
}

// The values an effect or GEQ unit's walk visits follow only the bytes it
// reads to choose them: the algorithm (type) word and, for the GEQ
// algorithm, the type elements of its halves.  The walk of one such choice
// is noted the first time it runs on a thread; later byte-order changes go
// straight to the noted values, and a validation whose noted values all lie
// in their ranges passes without the walk (which would change nothing).
// ApplyPrmValueOp(kPrmOpSwap) of one value of two or four bytes.
void SwapValue(const SPrmDesc& desc, uint8_t* at)
{
    if constexpr (std::endian::native == std::endian::little) {
        switch (desc.mType) {
        case kPrmS16:
        case kPrmU16: std::swap(at[0], at[1]); return;
        case kPrmS32:
            std::swap(at[0], at[3]);
            std::swap(at[1], at[2]);
            return;
        case kPrmSplit16:
            std::swap(at[0], at[1]);
            std::swap(at[2], at[3]);
            return;
        default: break;
        }
    }
    ApplyPrmValueOp(kPrmOpSwap, &desc, at);
}

// Apply forms a key from the bytes that steer the walk and looks for a plan noted under it. The
// plans belong to the calling thread, so no lock is needed, and each thread notes its own.
class CUnitPlans {
public:
    using Walk = bool (*)(uint8_t* record, int op, int unit);

    // fx: an effect unit (else a GEQ unit); record holds kFxRecordSize or
    // kGeqRecordSize bytes.
    static bool Apply(bool fx, uint8_t* record, int op, int unit, Walk walk);

private:
    using Key = std::array<uint8_t, 16>;
    using Values = std::vector<std::pair<uint32_t, SPrmDesc>>;
    // The operation is part of the key, so a plan serves just one: a swap goes through values, a
    // validation asks ranges.
    struct Plan {
        Values values;       // swapped
        CRangeTable ranges;  // checked
    };
    // A file brings any algorithm words it likes: the noted walks are
    // forgotten when there are this many.
    static constexpr size_t kMaxPlans = 64;

    // Key layout: byte 0 tells effect from GEQ, 1 is the operation, 2 the unit, 3 to 6 hold the
    // algorithm word, 7 to 10 and 11 to 14 the type elements of the two halves. Bytes not filled
    // stay zero. The record's bytes go in as stored, so the same algorithm in the two byte orders
    // gives two keys.
    static Key MakeKey(bool fx, const uint8_t* record, int op, int unit);
};

CUnitPlans::Key CUnitPlans::MakeKey(bool fx, const uint8_t* record, int op, int unit)
{
    Key key{};
    key[0] = fx ? 1 : 0;
    key[1] = static_cast<uint8_t>(op);
    // Unit -1 becomes 255 here. Apply lets through only -1 to 127, so no two units share this
    // byte.
    key[2] = static_cast<uint8_t>(unit);
    auto* bytes = const_cast<uint8_t*>(record);
    const SPrmDesc* algoDesc = fx ? FxGroupDesc(1, 0) : GeqGroupDesc(1, 0);
    const uint8_t* algoAt = fx ? LocateFxGroup(bytes, 1, 0) : LocateGeqGroup(bytes, 1, 0);
    const int width = algoDesc ? PrmStorageSize(algoDesc->mType) : 0;
    if (!algoAt || width == 0) return key;
    std::memcpy(key.data() + 3, algoAt, static_cast<size_t>(width));
    // The word as the walk reads it: swapped first when the walk swaps.
    uint8_t swapped[4] = {};
    std::memcpy(swapped, algoAt, static_cast<size_t>(width));
    ApplyPrmValueOp(kPrmOpSwap, algoDesc, swapped);
    // The key cannot tell which byte order the record is in, so the type elements are added if
    // either reading is the GEQ algorithm. A byte too many merely splits one plan into several; a
    // byte too few would let records with different layouts share a plan.
    if (ReadPrmValue(algoDesc, algoAt) != kFxAlgoGeq && ReadPrmValue(algoDesc, swapped) != kFxAlgoGeq) return key;
    // The halves' type elements (a GEQ unit has one).
    const int halves[2] = {0, kFxAlgoHalfSize};
    for (int h = 0; h < (fx ? 2 : 1); ++h) {
        const SPrmDesc* d = fx ? FxGroupDesc(2, halves[h]) : GeqGroupDesc(2, halves[h]);
        const uint8_t* at = fx ? LocateFxGroup(bytes, 2, halves[h]) : LocateGeqGroup(bytes, 2, halves[h]);
        if (const int w = d && at ? PrmStorageSize(d->mType) : 0; w > 0)
            std::memcpy(key.data() + 7 + 4 * h, at, static_cast<size_t>(w));
    }
    return key;
}

// Only swaps and validations are planned; resets and rewrites take the walk each time. A known key
// avoids the walk unless a value is out of range. For a new key the walk runs on the caller's own
// record with a recorder set, so this first call already does the work asked for.
bool CUnitPlans::Apply(bool fx, uint8_t* record, int op, int unit, Walk walk)
{
    // Another plan being noted sees every value of the walk itself.
    if ((op != kPrmOpSwap && op != kPrmOpValidate) || tRangeRecorder || unit < -1 || unit > 127)
        return walk(record, op, unit);
    thread_local std::map<Key, Plan> plans;
    const Key key = MakeKey(fx, record, op, unit);
    if (const auto found = plans.find(key); found != plans.end()) {
        if (op == kPrmOpSwap) {
            // Only walks that returned true are kept as plans, so this way answers true as well.
            for (const auto& [at, desc] : found->second.values) SwapValue(desc, record + at);
            return true;
        }
        if (found->second.ranges.Passes(record)) return true;
        return walk(record, op, unit);  // repairs what is out of range
    }
    // The record itself serves as the image. Offsets therefore count from the unit's start, and
    // the plan fits any other record with the same key.
    SRangeRecorder recorder{record, {}, false, static_cast<size_t>(fx ? kFxRecordSize : kGeqRecordSize)};
    tRangeRecorder = &recorder;
    const bool ok = walk(record, op, unit);
    // Must be cleared before leaving, or later walks on this thread would keep writing into a
    // recorder that no longer exists.
    tRangeRecorder = nullptr;
    // A validation that repaired a value may have walked another layout.
    if (ok && !recorder.outside) {
        // Drops every plan at once, and comes before the lookup below because clearing would leave
        // that reference dangling. Later calls simply note their walks again.
        if (plans.size() >= kMaxPlans) plans.clear();
        Plan& plan = plans[key];
        plan.values = std::move(recorder.checks);
        // Single bytes keep their order.
        if (op == kPrmOpSwap)
            std::erase_if(plan.values, [](const auto& value) { return PrmStorageSize(value.second.mType) < 2; });
        else
            plan.ranges = CRangeTable(plan.values);
    }
    return ok;
}

// Formats into the caller's buffer, which has to outlive the view. The view starts at the buffer
// and ends at its terminator, so callers may pass its data() on as a C string. The blanks that
// fill up a name are added later by ApplyName.
std::string_view Padded(char* buffer, size_t size, const char* format, int value)
{
    std::snprintf(buffer, size, format, value);
    return buffer;
}

}  // namespace

// ---------------------------------------------------------------------------

namespace {

// The values a board port's walk visits for one kind of port (they follow
// the kind, never the other values), noted once by running the walk over a
// scratch record of that kind: the byte-order change and the range check
// then go straight to them.
class CBoardKindPlan {
public:
    // walk(record, op) visits the kind's values of record.
    template <class Walk>
    CBoardKindPlan(const Walk& walk, const std::function<void(uint8_t*)>& makeKind)
    {
        // A whole scene image is used although one record is walked: the recorder accepts offsets
        // up to that size, so the scratch has to be as large. The record sits at offset 0, which
        // makes the noted offsets valid for any port's record.
        auto scratch = std::make_unique<SceneImage>();
        std::memset(scratch.get(), 0, sizeof(SceneImage));
        // The kind has to be in place before the walk, which reads it to choose its prms.
        makeKind(scratch->mBytes);
        SRangeRecorder recorder{scratch->mBytes, {}, false};
        tRangeRecorder = &recorder;
        // Which places are visited does not depend on the operation, so this one run serves both
        // swapping and range checks. The values under the walk are zero and stay zero when
        // swapped.
        walk(scratch->mBytes, kPrmOpSwap);
        tRangeRecorder = nullptr;
        mPlanned = !recorder.outside;
        mValues = std::move(recorder.checks);
        mRanges = CRangeTable(mValues);
        // Single bytes keep their order.
        std::copy_if(mValues.begin(), mValues.end(), std::back_inserter(mSwaps),
                     [](const auto& value) { return PrmStorageSize(value.second.mType) >= 2; });
    }
    bool IsPlanned() const { return mPlanned; }
    // Goes through the noted values of two bytes or more. The kind itself is not among them, as
    // the walks start at prm 1 or later.
    void Swap(uint8_t* record) const
    {
        for (const auto& [at, desc] : mSwaps) SwapValue(desc, record + at);
    }
    // True when every value lies in its range.
    bool Passes(const uint8_t* record) const { return mRanges.Passes(record); }

private:
    std::vector<std::pair<uint32_t, SPrmDesc>> mValues;
    CRangeTable mRanges;
    std::vector<std::pair<uint32_t, SPrmDesc>> mSwaps;  // the values of two bytes or more
    bool mPlanned = false;
};

// What the reset of a port's raw parameter writes, which never depends on
// the record's bytes: noted once by resetting scratch records of different
// fills, the bytes it set then set straight.  A reset that wrote part of a
// byte, or outside the record, gives no plan and runs itself.
class CRawResetPlan {
public:
    // Compares what the reset leaves behind on three different fills. A byte it never writes keeps
    // all three fills; a byte it writes completely ends up the same in all three. If it set only
    // the low four bits to 3, the results would be 0x03, 0xF3 and 0x53: neither case, so there is
    // no plan.
    explicit CRawResetPlan(void (*reset)(uint8_t* record)) : mReset(reset)
    {
        // This constructor can run in the middle of a recording. The recorder is set aside
        // meanwhile, because the scratch records lie outside its image and would spoil the plan
        // being noted; it is put back after the resets.
        SRangeRecorder* recording = std::exchange(tRangeRecorder, nullptr);
        constexpr uint8_t kFills[] = {0x00, 0xFF, 0x5A};
        // Four records long, so that a reset writing behind its record is seen in the comparison
        // instead of running off the array.
        std::array<std::array<uint8_t, kScratchSize>, std::size(kFills)> scratch{};
        for (size_t f = 0; f < std::size(kFills); ++f) {
            scratch[f].fill(kFills[f]);
            reset(scratch[f].data());
        }
        tRangeRecorder = recording;
        mPlanned = true;
        for (size_t i = 0; i < kScratchSize; ++i) {
            // A single fill would not do: a reset that writes 0x00 looks like no change on the
            // first fill and shows only on the other two.
            const bool kept = scratch[0][i] == kFills[0] && scratch[1][i] == kFills[1] && scratch[2][i] == kFills[2];
            const bool set = scratch[0][i] == scratch[1][i] && scratch[1][i] == scratch[2][i];
            if (kept) continue;
            // Either reason is enough to give up the plan; Apply then calls the reset itself.
            if (!set || i >= kRecordSize) mPlanned = false;
            if (set) mSet[i] = true, mBytes[i] = scratch[0][i];
        }
    }
    void Apply(uint8_t* record) const
    {
        // A plan being noted sees every value of the reset itself.
        if (!mPlanned || tRangeRecorder) {
            mReset(record);
            return;
        }
        for (size_t i = 0; i < kRecordSize; ++i)
            if (mSet[i]) record[i] = mBytes[i];
    }

private:
    static constexpr size_t kRecordSize = kInBrdRecordSize;
    static_assert(kInBrdRecordSize == kOutBrdRecordSize);
    static constexpr size_t kScratchSize = 4 * kRecordSize;
    // Kept for the calls on which Apply cannot use the noted bytes.
    void (*mReset)(uint8_t* record);
    std::array<bool, kScratchSize> mSet{};
    std::array<uint8_t, kScratchSize> mBytes{};
    bool mPlanned = false;
};

// The plan is made on the first call and shared by all ports, as the bytes written are the same
// for each of them. The static's initialisation is safe when threads arrive together.
void ResetInBrdRaw(uint8_t* record)
{
    static const CRawResetPlan plan(
        [](uint8_t* r) { ApplyPrm(kPrmOpReset, r, kInBrdRawPrm, Plain<GetInBrdPrmDesc>, LocateInBrdPrm); });
    plan.Apply(record);
}

void ResetOutBrdRaw(uint8_t* record)
{
    static const CRawResetPlan plan(
        [](uint8_t* r) { ApplyPrm(kPrmOpReset, r, kOutBrdRawPrm, Plain<GetOutBrdPrmDesc>, LocateOutBrdPrm); });
    plan.Apply(record);
}

// Takes the kind from the record's first byte, which makeKind has set, and visits that kind's prms
// only. ApplyInBrdOp ends with the same walk, so a change to one belongs in the other too.
bool WalkInBrdKind(uint8_t* record, int op)
{
    int first, last;
    InBrdKindPrms(record[0], &first, &last);
    return ApplyPrms(op, record, first, last, Plain<GetInBrdPrmDesc>, LocateInBrdPrm);
}

bool WalkOutBrdKind(uint8_t* record, int op)
{
    // Kind 2 has prms 1 to 6; every other kind has just the raw prm, so first and last are both 7.
    const bool ports = ReadPrmValue(GetOutBrdPrmDesc(0), record) == 2;
    return ApplyPrms(op, record, ports ? 1 : kOutBrdRawPrm, ports ? 6 : kOutBrdRawPrm, Plain<GetOutBrdPrmDesc>,
                     LocateOutBrdPrm);
}

// Input ports of kinds 0 to 5 (null for the others).
const CBoardKindPlan* InBrdKindPlan(int kind)
{
    // All six plans are made together on first use and never change afterwards. A kind whose walk
    // left the scratch image has no usable plan and answers null, which sends the caller to the
    // walk.
    static const auto plans = [] {
        std::vector<std::unique_ptr<CBoardKindPlan>> made;
        for (int k = 0; k <= kInBrdMaxKind; ++k)
            made.push_back(
                std::make_unique<CBoardKindPlan>(WalkInBrdKind, [k](uint8_t* r) { r[0] = static_cast<uint8_t>(k); }));
        return made;
    }();
    return kind >= 0 && kind <= kInBrdMaxKind && plans[size_t(kind)]->IsPlanned() ? plans[size_t(kind)].get() : nullptr;
}

// Output ports with ports (kind 2) or with the raw value alone.
const CBoardKindPlan* OutBrdKindPlan(bool ports)
{
    static const CBoardKindPlan withPorts(WalkOutBrdKind, [](uint8_t* r) { WritePrmValue(GetOutBrdPrmDesc(0), r, 2); });
    // Made with kind 0 but used for every kind other than 2, because WalkOutBrdKind asks only
    // whether the kind is 2.
    static const CBoardKindPlan raw(WalkOutBrdKind, [](uint8_t* r) { WritePrmValue(GetOutBrdPrmDesc(0), r, 0); });
    const CBoardKindPlan* plan = ports ? &withPorts : &raw;
    return plan->IsPlanned() ? plan : nullptr;
}

}  // namespace

// Tries the kind's plan first. Otherwise it settles the kind, then walks the prms of the kind that
// is now stored. The kind must be settled before the walk, since it decides which values the
// record has.
bool ApplyInBrdOp(uint8_t* record, int op, int port)
{
    if (!record)
        return true;
    bool ok = true;
    const SPrmDesc* kindDesc = GetInBrdPrmDesc(0);
    const int def = InBrdDefaultKind(port);
    const int stored = record[0];
    // A valid kind's values by its plan: swapped, or checked (a value out of
    // range takes the walk, which repairs it).
    if (op == kPrmOpSwap || (op == kPrmOpValidate && stored <= kInBrdMaxKind))
        if (const CBoardKindPlan* plan = InBrdKindPlan(stored)) {
            if (op == kPrmOpSwap) {
                plan->Swap(record);
                return true;
            }
            if (plan->Passes(record)) return true;
        }
    // Kinds above 5 are set back to the port's default. That is a failure only if the kind really
    // changes: port 10 holding 128 already has its default and passes, while port 82 holding 128
    // becomes kind 3, reports a failure and has prms 11 to 13 checked below.
    if (op == kPrmOpReset || (op == kPrmOpValidate && stored > kInBrdMaxKind)) {
        if (op == kPrmOpValidate && stored != def)
            ok = false;
        WritePrmValue(kindDesc, record, def);
        // The walk below never reaches the raw prm, so it has to be reset here along with the
        // kind.
        ResetInBrdRaw(record);
    }
    int first, last;
    // Read from the record again rather than from stored, because the kind may just have been
    // replaced.
    InBrdKindPrms(record[0], &first, &last);
    if (!ApplyPrms(op, record, first, last, Plain<GetInBrdPrmDesc>, LocateInBrdPrm))
        ok = false;
    return ok;
}

// Follows the same course as the input ports, with the kind's valid range taken from its
// descriptor. Here a kind outside that range is always a failure.
bool ApplyOutBrdOp(uint8_t* record, int op, int port)
{
    if (!record)
        return true;
    bool ok = true;
    const SPrmDesc* kindDesc = GetOutBrdPrmDesc(0);
    // Ports 0 to 79 start with kind 1, ports 80 to 99 with kind 0. Neither is kind 2, so a reset
    // port has only its raw prm walked.
    const int def = port >= 0 && port < 80 ? 1 : 0;
    const int stored = ReadPrmValue(kindDesc, record);
    if (op == kPrmOpSwap || (op == kPrmOpValidate && stored >= kindDesc->mMin && stored <= kindDesc->mMax))
        if (const CBoardKindPlan* plan = OutBrdKindPlan(stored == 2)) {
            if (op == kPrmOpSwap) {
                plan->Swap(record);
                return true;
            }
            if (plan->Passes(record)) return true;
        }
    if (op == kPrmOpReset || (op == kPrmOpValidate && (stored < kindDesc->mMin || stored > kindDesc->mMax))) {
        if (op == kPrmOpValidate)
            ok = false;
        WritePrmValue(kindDesc, record, def);
        ResetOutBrdRaw(record);
    }
    // Uses the kind as it is now, after a possible reset above.
    const bool ports = ReadPrmValue(kindDesc, record) == 2;
    if (!ApplyPrms(op, record, ports ? 1 : kOutBrdRawPrm, ports ? 6 : kOutBrdRawPrm, Plain<GetOutBrdPrmDesc>,
                   LocateOutBrdPrm))
        ok = false;
    return ok;
}

bool ApplyInPbOp(uint8_t* record, int op, int channel)
{
    // Traced: channels 0 to 23 give 80 to 103, channels 24 to 29 give 110 to 115, and channels 30
    // and 31 go back to 104 and 105.
    const int def = channel < 24 ? 80 + channel : channel < 30 ? 86 + channel : 74 + channel;
    return ApplyWithDefault(op, GetInPbPrmDesc(0), def, LocateInPbPrm(record, 0, 0));
}

bool ApplyOutPbOp(uint8_t* record, int op, int port)
{
    return ApplyWithDefault(op, GetOutPbPrmDesc(0), OutPbDefault(port), LocateOutPbPrm(record, 0, 0));
}

// Runs every prm through the operation with the table's default, except prms 3, 8 and 9, whose
// defaults depend on the channel. A failing prm does not keep the later ones from being processed.
bool ApplyChOp(uint8_t* record, int op, int channel)
{
    char name[16];
    // Channels count from 0 but names from 1: channel 0 is "CH1".
    Padded(name, sizeof(name), "CH%d", channel + 1);
    bool ok = ApplyName(op, record, GetChPrmDesc, LocateChPrm, name, kChNameLength);
    // True for channels 22, 24, 26, 28 and 30. Only the even channel of a pair gets prm 3 set to
    // 1; its odd neighbour gets 0.
    const bool linkedPair = channel >= 22 && channel <= 30 && channel % 2 == 0;
    for (int prm = 1; prm <= kChPrmLast; ++prm) {
        bool done = true;
        switch (prm) {
        case 3:
            done = ApplyPrm(op, record, prm, GetChPrmDesc, LocateChPrm, [&](int, int) { return linkedPair ? 1 : 0; });
            break;
        case 8:
            done = ApplyPrm(op, record, prm, GetChPrmDesc, LocateChPrm,
                            [&](int, int def) { return channel >= 24 && channel <= 27 ? 0 : def; });
            break;
        case 9:
            // From channel 22 on, even channels start at 1 and odd ones at 127, so 22 and 23 get
            // the two opposite values. Lower channels keep the table's default.
            done = ApplyPrm(op, record, prm, GetChPrmDesc, LocateChPrm, [&](int, int def) {
                return channel >= 22 ? (channel % 2 == 0 ? 1 : 127) : def;
            });
            break;
        default:
            done = ApplyPrm(op, record, prm, GetChPrmDesc, LocateChPrm);
            break;
        }
        if (!done)
            ok = false;
    }
    return ok;
}

bool ApplyMainOp(uint8_t* record, int op, int element)
{
    static constexpr char kSides[3] = {'L', 'R', 'C'};
    char name[16];
    // Any element other than 0 and 1 is named C, which also keeps the index inside kSides.
    std::snprintf(name, sizeof(name), "MAIN %c", kSides[element >= 0 && element < 3 ? element : 2]);
    bool ok = ApplyName(op, record, GetMainPrmDesc, LocateMainPrm, name, kChNameLength);
    for (int prm = 1; prm <= kChPrmLast; ++prm) {
        // Prm 87 is the only one that differs by element: 1 for element 0, 127 for element 1, the
        // table's default for the rest.
        const bool done = prm == 87 ? ApplyPrm(op, record, prm, GetMainPrmDesc, LocateMainPrm,
                                               [&](int, int def) { return element == 0 ? 1 : element == 1 ? 127 : def; })
                                    : ApplyPrm(op, record, prm, GetMainPrmDesc, LocateMainPrm);
        if (!done)
            ok = false;
    }
    return ok;
}

bool ApplyAuxOp(uint8_t* record, int op, int aux)
{
    char name[16];
    // Aux 0 is named "AUX1". The buffer lives until the full expression ends, so the name stays
    // valid throughout ApplyBus.
    return ApplyBus(op, record, GetAuxPrmDesc, LocateAuxPrm, Padded(name, sizeof(name), "AUX%d", aux + 1).data());
}

bool ApplyMtxOp(uint8_t* record, int op, int matrix)
{
    char name[16];
    return ApplyBus(op, record, GetMtxPrmDesc, LocateMtxPrm, Padded(name, sizeof(name), "MTX%d", matrix + 1).data());
}

bool ApplyTbOscOp(uint8_t* record, int op)
{
    return ApplyPrms(op, record, 0, kTbOscPrmCount - 1, Plain<GetTbOscPrmDesc>, LocateTbOscPrm);
}

bool ApplyMuteGrpOp(uint8_t* record, int op, int group)
{
    char name[16];
    Padded(name, sizeof(name), "MGP %d", group + 1);
    bool ok = ApplyName(op, record, Plain<GetMuteGrpPrmDesc>, LocateMuteGrpPrm, name, kChNameLength);
    if (!ApplyPrms(op, record, 1, 8, Plain<GetMuteGrpPrmDesc>, LocateMuteGrpPrm))
        ok = false;
    return ok;
}

bool ApplyDcaGrpOp(uint8_t* record, int op, int group)
{
    char name[16];
    Padded(name, sizeof(name), "DCA %d", group + 1);
    bool ok = ApplyName(op, record, Plain<GetDcaGrpPrmDesc>, LocateDcaGrpPrm, name, kChNameLength);
    if (!ApplyPrms(op, record, 1, 10, Plain<GetDcaGrpPrmDesc>, LocateDcaGrpPrm))
        ok = false;
    return ok;
}

namespace {

// The algorithm goes first: the default name and the layout of prm 2 both depend on it, so it must
// be written, repaired or swapped before anything else is visited.
bool WalkFxUnit(uint8_t* record, int op, int unit)
{
    static constexpr int kAlgorithms[kGrpUnitCount] = {12, 12, 4, 1};
    const SPrmDesc* algoDesc = FxGroupDesc(1, 0);
    // Units 0 and 1 start with algorithm 12, unit 2 with 4 and unit 3 with 1. A unit number
    // outside 0 to 3, such as -1, takes the descriptor's default.
    const int def = unit >= 0 && unit < kGrpUnitCount ? kAlgorithms[unit] : algoDesc->mDefault;
    bool ok = ApplyWithDefault(op, algoDesc, def, LocateFxGroup(record, 1, 0));
    // Read after the operation, so a reset or repaired unit goes on with its new algorithm.
    const int algo = ReadPrmValue(algoDesc, LocateFxGroup(record, 1, 0));
    if (!ApplyName(op, record, FxGroupDesc, LocateFxGroup, GetFxAlgoName(algo), kUnitNameLength))
        ok = false;
    if (!ApplyUnitArray(op, true, record, algo))
        ok = false;
    // These two units start with prm 3 at 1 and prm 5 at unit + 46, which is 48 for unit 2 and 49
    // for unit 3.
    const bool delayUnit = unit == 2 || unit == 3;
    for (int prm = 3; prm < kUnitPrmCount; ++prm) {
        bool done;
        if (delayUnit && prm == 3)
            done = ApplyPrm(op, record, prm, FxGroupDesc, LocateFxGroup, [](int, int) { return 1; });
        else if (delayUnit && prm == 5)
            done = ApplyPrm(op, record, prm, FxGroupDesc, LocateFxGroup, [&](int, int) { return unit + 46; });
        else
            done = ApplyPrm(op, record, prm, FxGroupDesc, LocateFxGroup);
        if (!done)
            ok = false;
    }
    return ok;
}

// As for effects, the type is settled before prm 2, whose layout it selects. The unit number is
// ignored: all GEQ units start alike, with the name "GEQ".
bool WalkGeqUnit(uint8_t* record, int op, int)
{
    bool ok = ApplyPrm(op, record, 1, GeqGroupDesc, LocateGeqGroup);
    const int type = ReadPrmValue(GeqGroupDesc(1, 0), LocateGeqGroup(record, 1, 0));
    if (!ApplyName(op, record, GeqGroupDesc, LocateGeqGroup, "GEQ", kUnitNameLength))
        ok = false;
    if (!ApplyUnitArray(op, false, record, type))
        ok = false;
    if (!ApplyPrms(op, record, 3, kUnitPrmCount - 1, GeqGroupDesc, LocateGeqGroup))
        ok = false;
    return ok;
}

}  // namespace

bool ApplyFxOp(uint8_t* record, int op, int unit)
{
    // A missing record counts as success and never reaches the plans, which read its bytes to form
    // their key.
    return !record || CUnitPlans::Apply(true, record, op, unit, WalkFxUnit);
}

bool ApplyGeqOp(uint8_t* record, int op, int unit)
{
    return !record || CUnitPlans::Apply(false, record, op, unit, WalkGeqUnit);
}

bool ApplyExtInsOp(uint8_t* record, int op, int)
{
    return ApplyPrms(op, record, 0, 5, Plain<GetExtInsPrmDesc>, LocateExtInsPrm);
}

bool ApplyMemRecOp(uint8_t* record, int op)
{
    // Element 1 starts at 1 and the other elements at 0, whatever the descriptor says.
    bool ok = ApplyPrm(op, record, 0, Plain<GetMemRecPrmDesc>, LocateMemRecPrm, [](int e, int) { return e == 1 ? 1 : 0; });
    if (!ApplyPrm(op, record, 1, Plain<GetMemRecPrmDesc>, LocateMemRecPrm))
        ok = false;
    return ok;
}

bool ApplyTempoOp(uint8_t* record, int op)
{
    return ApplyPrms(op, record, 0, 1, Plain<GetTempoPrmDesc>, LocateTempoPrm);
}

bool ApplyMonOp(uint8_t* record, int op)
{
    return ApplyPrms(op, record, 0, kMonPrmCount - 1, Plain<GetMonPrmDesc>, LocateMonPrm);
}

namespace {

// The records of a scene image whose values lie at the same places whatever
// the values (as for the byte-order plan): validating one of them looks at
// the same values with the same descriptors every time.  A plan notes them
// once, by running the validation over a scratch image; a record whose
// values all lie in their ranges then passes without the walk (which would
// change nothing), and any other record is walked and repaired as ever.
class CSceneRangePlan {
public:
    // Walks each record of fixed layout once over a zeroed scratch image and files its values by
    // type.
    CSceneRangePlan();
    // True when the plan has record i of block and each of its values is
    // inside its range.
    bool Passes(const SceneImage* image, int block, int index) const;
    // True when every record the plan has passes.
    bool AllPass(const SceneImage* image) const { return mAll.Passes(image->mBytes); }
    // A record without any check was never planned. Answering false for it matters:
    // ApplyScenePrmOp then walks it even when all planned records pass.
    bool Has(int block, int index) const
    {
        if (block < 0 || block >= kBlocks || index < 0 || index >= kMaxRecords) return false;
        const SSpan& span = mSpans[block][index];
        return span.bytes != span.end || span.checks != span.checksEnd;
    }

private:
    // A signed byte or word whose range fits a word: most of a scene's
    // some 6,800 values, checked without a descriptor.
    struct SNarrow {
        // Sixteen bits are enough: in the project block the scene image lies between bytes 8 and
        // 15028, so offsets stay below 15,020.
        uint16_t offset;
        int16_t min;
        int16_t max;
    };
    struct SCheck {
        uint16_t offset;
        // Index into mDescs, where values with equal ranges and types share one entry.
        uint16_t desc;
    };
    // A record's checks: its signed bytes and words in mNarrow (bytes to
    // words, words to end), the others in mChecks.
    struct SSpan {
        // Half-open index ranges: bytes up to words, words up to end, checks up to checksEnd. Two
        // equal ends mean an empty part.
        uint32_t bytes, words, end;
        uint32_t checks, checksEnd;
    };
    // Above the largest number of records planned for one block, the 100 output patches.
    static constexpr int kMaxRecords = 128;
    std::vector<SPrmDesc> mDescs;
    std::vector<SNarrow> mNarrow;
    std::vector<SCheck> mChecks;
    // Per block and record (no checks: no plan).
    static constexpr int kBlocks = kPrmBlockMainC + 1;
    SSpan mSpans[kBlocks][kMaxRecords] = {};

    CRangeTable mAll;  // every record's checks
};

CSceneRangePlan::CSceneRangePlan()
{
    auto scratch = std::make_unique<SceneImage>();
    std::memset(scratch.get(), 0, sizeof(SceneImage));
    // Finds the entry of mDescs for a combination of minimum, maximum, type and count. The default
    // is left out, as a range check never uses it.
    std::map<std::array<int32_t, 4>, uint16_t> known;
    CRangeTable::Checks all;
    auto narrow = [](const SPrmDesc& desc, int type) {
        // The range is tested as well as the type, because both limits are cut down to 16 bits
        // when they are stored.
        return desc.mType == type && desc.mMin >= INT16_MIN && desc.mMax <= INT16_MAX;
    };
    auto note = [&](int block, int index, auto walk) {
        uint8_t* record = GetSceneRecord(scratch.get(), block, index);
        if (!record || index >= kMaxRecords) return;
        SRangeRecorder recorder{scratch->mBytes, {}, false};
        tRangeRecorder = &recorder;
        // Validating may repair zeros that are out of range in the scratch image. That does no
        // harm, as only places and ranges are noted and these do not follow the values.
        walk(record, kPrmOpValidate);
        tRangeRecorder = nullptr;
        // Such a record keeps an empty span and is walked on every validation. Leaving before the
        // insert below keeps it out of mAll too, so AllPass covers exactly the records for which
        // Has is true.
        if (recorder.outside || recorder.checks.empty()) return;
        all.insert(all.end(), recorder.checks.begin(), recorder.checks.end());
        SSpan& span = mSpans[block][index];
        auto addNarrow = [&](int type) {
            for (const auto& [at, desc] : recorder.checks)
                if (narrow(desc, type))
                    mNarrow.push_back(
                        {static_cast<uint16_t>(at), static_cast<int16_t>(desc.mMin), static_cast<int16_t>(desc.mMax)});
        };
        // Each boundary is the list's size at that moment, so the order of these steps is the
        // layout: first all signed bytes of the record, then all its signed words. The record's
        // checks are gone through once for each type.
        span.bytes = static_cast<uint32_t>(mNarrow.size());
        addNarrow(kPrmS8);
        span.words = static_cast<uint32_t>(mNarrow.size());
        addNarrow(kPrmS16);
        span.end = static_cast<uint32_t>(mNarrow.size());
        span.checks = static_cast<uint32_t>(mChecks.size());
        for (const auto& [at, desc] : recorder.checks) {
            if (narrow(desc, kPrmS8) || narrow(desc, kPrmS16)) continue;
            const std::array<int32_t, 4> key{desc.mMin, desc.mMax, desc.mType, desc.mCount};
            // The proposed index is the next free place in mDescs. It holds only if the key is
            // new, and then the descriptor must be appended at once so that index and place agree;
            // a known key keeps its earlier index.
            auto [it, added] = known.try_emplace(key, static_cast<uint16_t>(mDescs.size()));
            if (added) mDescs.push_back(desc);
            mChecks.push_back({static_cast<uint16_t>(at), it->second});
        }
        span.checksEnd = static_cast<uint32_t>(mChecks.size());
    };
    // Input and output board ports, effects and GEQ units are missing from this list on purpose:
    // which values they hold follows from a kind or algorithm stored in the record, so one fixed
    // plan cannot cover them. They have plans of their own above.
    for (int i = 0; i < kInPbCount; ++i) note(kPrmBlockInPb, i, [i](uint8_t* r, int op) { ApplyInPbOp(r, op, i); });
    for (int i = 0; i < kOutPbCount; ++i) note(kPrmBlockOutPb, i, [i](uint8_t* r, int op) { ApplyOutPbOp(r, op, i); });
    for (int i = 0; i < kInputChannelCount; ++i) note(kPrmBlockCh, i, [i](uint8_t* r, int op) { ApplyChOp(r, op, i); });
    for (int i = 0; i < 2; ++i) note(kPrmBlockMain, i, [i](uint8_t* r, int op) { ApplyMainOp(r, op, i); });
    // MAIN C is record 0 of its own block, yet element 2 for ApplyMainOp.
    note(kPrmBlockMainC, 0, [](uint8_t* r, int op) { ApplyMainOp(r, op, 2); });
    for (int i = 0; i < kAuxBusCount; ++i) note(kPrmBlockAux, i, [i](uint8_t* r, int op) { ApplyAuxOp(r, op, i); });
    for (int i = 0; i < kMtxBusCount; ++i) note(kPrmBlockMtx, i, [i](uint8_t* r, int op) { ApplyMtxOp(r, op, i); });
    note(kPrmBlockTb, 0, [](uint8_t* r, int op) { ApplyTbOscOp(r, op); });
    for (int i = 0; i < kGrpUnitCount; ++i)
        note(kPrmBlockMuteGrp, i, [i](uint8_t* r, int op) { ApplyMuteGrpOp(r, op, i); });
    for (int i = 0; i < kDcaCount; ++i) note(kPrmBlockDcaGrp, i, [i](uint8_t* r, int op) { ApplyDcaGrpOp(r, op, i); });
    for (int i = 0; i < kGrpUnitCount; ++i)
        note(kPrmBlockExtIns, i, [i](uint8_t* r, int op) { ApplyExtInsOp(r, op, i); });
    note(kPrmBlockMemRec, 0, [](uint8_t* r, int op) { ApplyMemRecOp(r, op); });
    note(kPrmBlockTempo, 0, [](uint8_t* r, int op) { ApplyTempoOp(r, op); });
    mAll = CRangeTable(all);
}

bool CSceneRangePlan::Passes(const SceneImage* image, int block, int index) const
{
    if (block < 0 || block >= kBlocks || index < 0 || index >= kMaxRecords) return false;
    const SSpan& span = mSpans[block][index];
    // No plan means no verdict, and false makes the caller walk the record.
    if (span.bytes == span.end && span.checks == span.checksEnd) return false;
    const uint8_t* bytes = image->mBytes;
    for (uint32_t c = span.bytes; c < span.words; ++c) {
        // The bytes are unsigned, so the cast is what turns 0xFF into -1 before comparing.
        const int v = static_cast<int8_t>(bytes[mNarrow[c].offset]);
        if (v < mNarrow[c].min || v > mNarrow[c].max) return false;
    }
    for (uint32_t c = span.words; c < span.end; ++c) {
        int16_t v;
        // Copied out because an offset in the byte image need not be aligned for a word. The value
        // is taken in the host's byte order, so an image swapped for storage has to be swapped
        // back before it is validated.
        std::memcpy(&v, bytes + mNarrow[c].offset, sizeof v);
        if (v < mNarrow[c].min || v > mNarrow[c].max) return false;
    }
    for (uint32_t c = span.checks; c < span.checksEnd; ++c) {
        const SPrmDesc& desc = mDescs[mChecks[c].desc];
        const int v = ReadStoredValue(desc, bytes + mChecks[c].offset);
        if (v < desc.mMin || v > desc.mMax) return false;
    }
    return true;
}

const CSceneRangePlan& GetSceneRangePlan()
{
    // Made by the first validation, which bears the cost of all the noting walks. Afterwards it is
    // only read, so threads can share it.
    static const CSceneRangePlan plan;
    return plan;
}

}  // namespace

// Visits the selected block kinds record by record and collects one failure bit for each kind. A
// failure never ends the run, so after a validation every selected record has been looked at. A
// null image answers 0.
uint32_t ApplyScenePrmOp(SceneImage* image, int op, uint32_t parts)
{
    if (!image)
        return 0;
    uint32_t fail = 0;
    // Other operations have to touch every value, so only a validation can pass over records.
    const CSceneRangePlan* plan = op == kPrmOpValidate ? &GetSceneRangePlan() : nullptr;
    // Records are walked only when a value of theirs is out of range: when
    // none of the plan's is, its records pass without looking again.
    const bool allPass = plan && plan->AllPass(image);
    auto each = [&](int block, int count, uint32_t bit, auto apply) {
        // The mask is tested in the loop condition: a kind that was not asked for ends before its
        // first record.
        for (int i = 0; (parts & bit) && i < count; ++i) {
            // If all planned values pass, it is enough to know that the record is planned;
            // otherwise each planned record is checked by itself and only the ones at fault are
            // walked. Unplanned records reach apply in both cases.
            if (plan && (allPass ? plan->Has(block, i) : plan->Passes(image, block, i))) continue;
            if (!apply(GetSceneRecord(image, block, i), i))
                fail |= bit;
        }
    };
    each(kPrmBlockInBrd, kInBrdCount, kSceneFailInBrd, [&](uint8_t* r, int i) { return ApplyInBrdOp(r, op, i); });
    each(kPrmBlockOutBrd, kOutBrdCount, kSceneFailOutBrd, [&](uint8_t* r, int i) { return ApplyOutBrdOp(r, op, i); });
    each(kPrmBlockInPb, kInPbCount, kSceneFailInPb, [&](uint8_t* r, int i) { return ApplyInPbOp(r, op, i); });
    each(kPrmBlockOutPb, kOutPbCount, kSceneFailOutPb, [&](uint8_t* r, int i) { return ApplyOutPbOp(r, op, i); });
    each(kPrmBlockCh, kInputChannelCount, kSceneFailCh, [&](uint8_t* r, int i) { return ApplyChOp(r, op, i); });
    each(kPrmBlockMain, 2, kSceneFailMain, [&](uint8_t* r, int i) { return ApplyMainOp(r, op, i); });
    // Shares its failure bit with the other two main records, so the mask selects all three
    // together.
    each(kPrmBlockMainC, 1, kSceneFailMain, [&](uint8_t* r, int) { return ApplyMainOp(r, op, 2); });
    each(kPrmBlockAux, kAuxBusCount, kSceneFailAux, [&](uint8_t* r, int i) { return ApplyAuxOp(r, op, i); });
    each(kPrmBlockMtx, kMtxBusCount, kSceneFailMtx, [&](uint8_t* r, int i) { return ApplyMtxOp(r, op, i); });
    each(kPrmBlockTb, 1, kSceneFailTbOsc, [&](uint8_t* r, int) { return ApplyTbOscOp(r, op); });
    each(kPrmBlockMuteGrp, kGrpUnitCount, kSceneFailMuteGrp, [&](uint8_t* r, int i) { return ApplyMuteGrpOp(r, op, i); });
    each(kPrmBlockDcaGrp, kDcaCount, kSceneFailDcaGrp, [&](uint8_t* r, int i) { return ApplyDcaGrpOp(r, op, i); });
    each(kPrmBlockFx, kGrpUnitCount, kSceneFailFx, [&](uint8_t* r, int i) { return ApplyFxOp(r, op, i); });
    each(kPrmBlockGeq, kGrpUnitCount, kSceneFailGeq, [&](uint8_t* r, int i) { return ApplyGeqOp(r, op, i); });
    each(kPrmBlockExtIns, kGrpUnitCount, kSceneFailExtIns, [&](uint8_t* r, int i) { return ApplyExtInsOp(r, op, i); });
    each(kPrmBlockMemRec, 1, kSceneFailMemRec, [&](uint8_t* r, int) { return ApplyMemRecOp(r, op); });
    each(kPrmBlockTempo, 1, kSceneFailTempo, [&](uint8_t* r, int) { return ApplyTempoOp(r, op); });
    return fail;
}

// ---------------------------------------------------------------------------

bool ApplySystemPartOp(SystemPart* record, int op)
{
    if (!record)
        return true;
    if (op == kPrmOpReset)
        std::memset(record->mBytes, 0, sizeof(record->mBytes));
    const bool ok = ApplyMonOp(record->mBytes + kSystemPartMonOffset, op);
    // The index is no port of the scene. It gives this record default kind 4 and with it prms 14
    // to 16.
    ApplyInBrdOp(record->mBytes + kSystemPartInBrdOffset, op, kSystemPartInBrdIndex);
    return ok;
}

bool ApplySysRecordOp(uint8_t* record, int op)
{
    if (!record)
        return true;
    // Clears the bytes between the values as well, and those of prms without a descriptor, which
    // the loop below skips.
    if (op == kPrmOpReset)
        std::memset(record, 0, kSystemRecordSize);
    bool ok = true;
    for (int prm = 0; prm < kSysRecordPrmCount; ++prm) {
        int copies = 1;
        const SPrmDesc* desc = GetSysPrmDesc(prm, &copies);
        if (!desc)
            continue;
        for (int c = 0; c < copies; ++c) {
            for (int e = 0; e < desc->mCount; ++e) {
                int def = desc->mDefault;
                // Two exceptions to the table: element 2 of the second copy of prms 26 and 27
                // starts at 1, and so does element 0 of prm 50 in every copy.
                if ((prm == 26 || prm == 27) && c == 1 && e == 2)
                    def = 1;
                else if (prm == 50 && e == 0)
                    def = 1;
                if (!ApplyWithDefault(op, desc, def, LocateSysPrm(record, ScenePrmId::Make(kPrmBlockSystem, c, e, prm))))
                    ok = false;
            }
        }
    }
    return ok;
}

bool ApplySysExtRecordOp(uint8_t* record, int op)
{
    if (!record)
        return true;
    if (op == kPrmOpReset)
        std::memset(record, 0, kSysExtRecordSize);
    bool ok = true;
    // Continues the system prms in a record of their own, placed by LocateSysExtPrm. Defaults come
    // straight from the descriptors; no prm here has an exception.
    for (int prm = kSysFirstExtPrm; prm <= kSysLastPrm; ++prm) {
        int copies = 1;
        const SPrmDesc* desc = GetSysPrmDesc(prm, &copies);
        if (!desc)
            continue;
        for (int c = 0; c < copies; ++c)
            for (int e = 0; e < desc->mCount; ++e)
                if (!ApplyPrmValueOp(op, desc, LocateSysExtPrm(record, ScenePrmId::Make(kPrmBlockSystem, c, e, prm))))
                    ok = false;
    }
    return ok;
}

bool ApplyNetIfRecordOp(uint8_t* ifPart, int op)
{
    if (!ifPart)
        return true;
    // Clears this interface's part only, so resetting one interface leaves the other and the host
    // byte alone.
    if (op == kPrmOpReset)
        std::memset(ifPart, 0, kNetIfPartSize);
    bool ok = true;
    for (int type = 0; type < kNetInterfacePrmCount; ++type)
        if (!ApplyPrm(op, ifPart, type, GetNetPrmDesc, LocateNetPrm))
            ok = false;
    return ok;
}

bool ApplyNetHostOp(uint8_t* netRecord, int op)
{
    if (!netRecord)
        return true;
    uint8_t* host = LocateNetHostPrm(netRecord);
    // Clears just the one byte, since the rest of the record belongs to the interface parts.
    if (op == kPrmOpReset)
        *host = 0;
    return ApplyPrmValueOp(op, GetNetPrmDesc(kNetPrmDeviceNumber, 0), host);
}

bool ApplyNetRecordOp(uint8_t* record, int op)
{
    if (!record)
        return true;
    bool ok = true;
    // The interface parts lie one behind the other, so part i starts at i times kNetIfPartSize.
    // The device number exists once for the record and is handled after them.
    for (int i = 0; i < kNetInterfaceCount; ++i)
        if (!ApplyNetIfRecordOp(record + i * kNetIfPartSize, op))
            ok = false;
    if (!ApplyNetHostOp(record, op))
        ok = false;
    return ok;
}

bool ApplyNetStatusRecordOp(uint8_t* record, int op, int netInterface)
{
    if (!record)
        return true;
    if (op == kPrmOpReset)
        std::memset(record, 0, kNetStatusRecordSize);
    bool ok = true;
    for (int type = kNetFirstStatusType; type <= kNetLastType; ++type) {
        const SPrmDesc* desc = GetNetPrmDesc(type, 0);
        if (!desc)
            continue;
        for (int e = 0; e < desc->mCount; ++e) {
            // For interface 1 the first status type starts at 0 instead of the table's value. The
            // default comes from element 0's descriptor for all elements, while each element's
            // range comes from its own.
            const int def = type == kNetFirstStatusType && netInterface == 1 ? 0 : desc->mDefault;
            if (!ApplyWithDefault(op, GetNetPrmDesc(type, e), def, LocateNetStatusPrm(record, type, e)))
                ok = false;
        }
    }
    return ok;
}

// ---------------------------------------------------------------------------

namespace {

bool SameValue(const SPrmDesc* d, const uint8_t* a, const uint8_t* b)
{
    // Compares the values as read, not the raw record, so bytes that belong to no parameter cannot
    // make two images differ.
    return ReadPrmValue(d, a) == ReadPrmValue(d, b);
}

bool SamePrm(uint8_t* a, uint8_t* b, int prm, DescFn descOf, LocFn locate)
{
    const SPrmDesc* first = descOf(prm, 0);
    if (!first)
        return true;
    for (int e = 0; e < first->mCount; ++e)
        if (!SameValue(descOf(prm, e), locate(a, prm, e), locate(b, prm, e)))
            return false;
    return true;
}

// Stops at the first difference, unlike the value operations, which must go through everything.
bool SamePrms(uint8_t* a, uint8_t* b, int first, int last, DescFn descOf, LocFn locate)
{
    for (int prm = first; prm <= last; ++prm)
        if (!SamePrm(a, b, prm, descOf, locate))
            return false;
    return true;
}

// Prm 2 is compared last because its layout follows the algorithm. By then prm 1 is known to be
// equal in both units, so one algorithm value serves for both.
bool SameUnit(bool fx, uint8_t* a, uint8_t* b)
{
    const DescFn descOf = fx ? FxGroupDesc : GeqGroupDesc;
    const LocFn locate = fx ? LocateFxGroup : LocateGeqGroup;
    if (!SamePrms(a, b, 0, 1, descOf, locate) || !SamePrms(a, b, 3, kUnitPrmCount - 1, descOf, locate))
        return false;
    const int algo = ReadPrmValue(descOf(1, 0), locate(a, 1, 0));
    // Elements behind the algorithm's own count are ignored: leftovers of another algorithm do not
    // make two units differ.
    const int count = fx ? GetFxAlgoPrmCount(algo) : GetGeqTypePrmCount(algo);
    for (int e = 0; e < count && e < kUnitElements; ++e) {
        const SPrmDesc* d;
        uint8_t* sa;
        UnitElement(fx, a, e, algo, UnitSubType(fx, a, e, algo), &d, &sa);
        uint8_t* sb = nullptr;
        const SPrmDesc* db;
        // The second unit is read with the first one's sub-type, so both sides use one layout.
        // Each half's type element comes before the elements that depend on it, so a different
        // type has already ended the comparison when they are reached.
        UnitElement(fx, b, e, algo, UnitSubType(fx, a, e, algo), &db, &sb);
        if (!SameValue(d, sa, sb))
            return false;
    }
    return true;
}

}  // namespace

bool CompareSceneImages(SceneImage* a, SceneImage* b)
{
    // Two missing images are equal; one missing image differs from any present one.
    if (!a || !b)
        return a == b;
    // Compares records pairwise and stops at the first difference. The calls below are joined with
    // &&, so one differing block also saves the work for all the blocks after it.
    auto records = [&](int block, int count, auto same) {
        for (int i = 0; i < count; ++i)
            if (!same(GetSceneRecord(a, block, i), GetSceneRecord(b, block, i), i))
                return false;
        return true;
    };
    const bool equal =
        records(kPrmBlockInBrd, kInBrdCount,
                [](uint8_t* ra, uint8_t* rb, int) {
                    // A port without a kind in either image is left out: 128 against kind 3 counts
                    // as equal. Only two ports that both have a kind go on to the comparison of
                    // kinds and values.
                    if (ra[0] >= kInBrdKindNone || rb[0] >= kInBrdKindNone)
                        return true;
                    if (ra[0] != rb[0] || ra[0] > kInBrdMaxKind)
                        return false;
                    int first, last;
                    InBrdKindPrms(ra[0], &first, &last);
                    // Only the prms of the common kind count. The raw prm is in none of these
                    // ranges, so it has no influence on the result.
                    return SamePrms(ra, rb, first, last, Plain<GetInBrdPrmDesc>, LocateInBrdPrm);
                }) &&
        records(kPrmBlockOutBrd, kOutBrdCount,
                [](uint8_t* ra, uint8_t* rb, int) {
                    const SPrmDesc* kind = GetOutBrdPrmDesc(0);
                    if (!SameValue(kind, ra, rb))
                        return false;
                    // For kinds other than 2 equal kinds are enough and the raw prm is not looked
                    // at; kind 2 also needs equal prms 1 to 6.
                    return ReadPrmValue(kind, ra) != 2 || SamePrms(ra, rb, 1, 6, Plain<GetOutBrdPrmDesc>, LocateOutBrdPrm);
                }) &&
        records(kPrmBlockInPb, kInPbCount,
                [](uint8_t* ra, uint8_t* rb, int) { return SamePrm(ra, rb, 0, Plain<GetInPbPrmDesc>, LocateInPbPrm); }) &&
        records(kPrmBlockCh, kInputChannelCount,
                [](uint8_t* ra, uint8_t* rb, int) { return SamePrms(ra, rb, 0, kChPrmLast, GetChPrmDesc, LocateChPrm); }) &&
        records(kPrmBlockMain, 2,
                [](uint8_t* ra, uint8_t* rb, int) { return SamePrms(ra, rb, 0, kChPrmLast, GetMainPrmDesc, LocateMainPrm); }) &&
        records(kPrmBlockMainC, 1,
                [](uint8_t* ra, uint8_t* rb, int) { return SamePrms(ra, rb, 0, kChPrmLast, GetMainPrmDesc, LocateMainPrm); }) &&
        records(kPrmBlockAux, kAuxBusCount,
                [](uint8_t* ra, uint8_t* rb, int) { return SamePrms(ra, rb, 0, kChPrmLast, GetAuxPrmDesc, LocateAuxPrm); }) &&
        records(kPrmBlockMtx, kMtxBusCount,
                [](uint8_t* ra, uint8_t* rb, int) { return SamePrms(ra, rb, 0, kChPrmLast, GetMtxPrmDesc, LocateMtxPrm); }) &&
        records(kPrmBlockTb, 1,
                [](uint8_t* ra, uint8_t* rb, int) {
                    return SamePrms(ra, rb, 0, kTbOscPrmCount - 1, Plain<GetTbOscPrmDesc>, LocateTbOscPrm);
                }) &&
        records(kPrmBlockMuteGrp, kGrpUnitCount,
                [](uint8_t* ra, uint8_t* rb, int) { return SamePrms(ra, rb, 0, 8, Plain<GetMuteGrpPrmDesc>, LocateMuteGrpPrm); }) &&
        records(kPrmBlockDcaGrp, kDcaCount,
                [](uint8_t* ra, uint8_t* rb, int) { return SamePrms(ra, rb, 0, 10, Plain<GetDcaGrpPrmDesc>, LocateDcaGrpPrm); }) &&
        records(kPrmBlockOutPb, kOutPbCount,
                [](uint8_t* ra, uint8_t* rb, int) { return SamePrm(ra, rb, 0, Plain<GetOutPbPrmDesc>, LocateOutPbPrm); }) &&
        records(kPrmBlockFx, kGrpUnitCount, [](uint8_t* ra, uint8_t* rb, int) { return SameUnit(true, ra, rb); }) &&
        records(kPrmBlockGeq, kGrpUnitCount, [](uint8_t* ra, uint8_t* rb, int) { return SameUnit(false, ra, rb); }) &&
        records(kPrmBlockExtIns, kGrpUnitCount,
                [](uint8_t* ra, uint8_t* rb, int) { return SamePrms(ra, rb, 0, 5, Plain<GetExtInsPrmDesc>, LocateExtInsPrm); }) &&
        records(kPrmBlockMemRec, 1,
                [](uint8_t* ra, uint8_t* rb, int) { return SamePrms(ra, rb, 0, 1, Plain<GetMemRecPrmDesc>, LocateMemRecPrm); }) &&
        records(kPrmBlockTempo, 1,
                [](uint8_t* ra, uint8_t* rb, int) { return SamePrms(ra, rb, 0, 1, Plain<GetTempoPrmDesc>, LocateTempoPrm); });
    return equal;
}
