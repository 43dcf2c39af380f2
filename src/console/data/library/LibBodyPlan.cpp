/*
 * Learns a body layout by running a writer three times over marked bytes, then replays it as plain
 * byte copies. The constructor sorts the three bodies into header runs and copy runs, and sets
 * mPlanned only in its last line, so a layout refused halfway leaves an object whose methods all
 * decline. Write and Read walk the same two run lists in opposite directions, while Covers and
 * BodyOffsetOf answer from a reverse map filled along with the copy runs.
 */
#include "console/data/library/LibBodyPlan.h"

#include <cstring>
#include <numeric>
#include <utility>

#include "console/data/library/LibDataStream.h"

namespace {

// Two marker bytes can name offsets 0 to 65,535, so this is the largest total a plan can tell
// apart.
constexpr int kMaxSources = 1 << 16;

// One run of the writer over marked sources: the body it wrote, or none.
std::vector<uint8_t> WriteMarked(const CLibBodyPlan::Writer& writer, std::vector<uint8_t> sources, bool* ok)
{
    CLibDataStream stream(static_cast<CLibDataInfo*>(nullptr), -1);
    *ok = stream.OpenWrite() && writer(stream, sources.data()) && stream.IsOK();
    if (!*ok || !stream.GetWritten()) return {};
    return std::vector<uint8_t>(stream.GetWritten(), stream.GetWritten() + stream.GetSize());
}

// A body's runs are mostly a few bytes long (a chunk header, a value):
// those are moved and compared without a call, as two words that may
// overlap.
template <class Word>
Word Load(const uint8_t* at)
{
    Word word;
    // The address may have any alignment, so the word is fetched with memcpy rather than through a
    // cast pointer.
    std::memcpy(&word, at, sizeof word);
    return word;
}

void CopyRun(uint8_t* to, const uint8_t* from, size_t n)
{
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        // For 11 bytes the words cover 0 to 7 and 3 to 10; the shared bytes are stored twice with
        // the same values.
        const auto head = Load<uint64_t>(from), tail = Load<uint64_t>(from + n - 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        const auto head = Load<uint32_t>(from), tail = Load<uint32_t>(from + n - 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else {
        for (size_t i = 0; i < n; ++i) to[i] = from[i];
    }
}

bool SameRun(const uint8_t* a, const uint8_t* b, size_t n)
{
    if (n > 16) return std::memcmp(a, b, n) == 0;
    if (n >= 8) return Load<uint64_t>(a) == Load<uint64_t>(b) && Load<uint64_t>(a + n - 8) == Load<uint64_t>(b + n - 8);
    if (n >= 4) return Load<uint32_t>(a) == Load<uint32_t>(b) && Load<uint32_t>(a + n - 4) == Load<uint32_t>(b + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

CLibBodyPlan::CLibBodyPlan(std::vector<int> sizes, Writer writer) : mSizes(std::move(sizes))
{
    int total = 0;
    for (int size : mSizes) {
        if (size <= 0) return;
        total += size;
    }
    // A copy run stores its source index in one byte, hence the limit on the number of sources.
    if (total == 0 || total > kMaxSources || mSizes.size() > 255 || !writer) return;
    // Each source byte marked with its offset, low and high byte apart, and
    // the low byte inverted: a header byte is the same in all three, a copied
    // byte names its source.
    std::vector<uint8_t> low(static_cast<size_t>(total)), high(low.size()), inverted(low.size());
    for (int i = 0; i < total; ++i) {
        low[size_t(i)] = static_cast<uint8_t>(i);
        high[size_t(i)] = static_cast<uint8_t>(i >> 8);
        // Offset 300 is marked 0x2C, 0x01 and 0xD3. The low and the inverted byte always differ,
        // so a copied byte can never pass for a header byte.
        inverted[size_t(i)] = static_cast<uint8_t>(~i);
    }
    bool ok[3];
    const std::vector<uint8_t> bodies[3] = {WriteMarked(writer, low, &ok[0]), WriteMarked(writer, high, &ok[1]),
                                            WriteMarked(writer, inverted, &ok[2])};
    const size_t length = bodies[0].size();
    // Body offsets and run lengths are kept in 16 bits, so a body longer than 0xFFFF gets no plan.
    if (!ok[0] || !ok[1] || !ok[2] || length == 0 || length > 0xFFFF || bodies[1].size() != length ||
        bodies[2].size() != length)
        return;

    std::vector<int> starts(mSizes.size());
    std::exclusive_scan(mSizes.begin(), mSizes.end(), starts.begin(), 0);
    // With sizes 4 and 2 the starts are 0 and 4, so offset 5 belongs to source 1.
    auto indexOf = [&](int at) {
        size_t index = 0;
        while (index + 1 < starts.size() && at >= starts[index + 1]) ++index;
        return index;
    };
    mBodyOf.assign(static_cast<size_t>(total), -1);
    for (size_t b = 0; b < length;) {
        const uint8_t l = bodies[0][b], h = bodies[1][b], v = bodies[2][b];
        if (l == h && h == v) {
            // A header run: every byte the same in the three bodies.
            size_t end = b;
            while (end < length && bodies[0][end] == bodies[1][end] && bodies[1][end] == bodies[2][end]) ++end;
            mFixed.push_back(
                {static_cast<uint16_t>(b), static_cast<uint16_t>(end - b), static_cast<uint32_t>(mFixedBytes.size())});
            mFixedBytes.insert(mFixedBytes.end(), bodies[0].begin() + static_cast<long>(b),
                               bodies[0].begin() + static_cast<long>(end));
            b = end;
            continue;
        }
        auto sourceAt = [&](size_t at) { return bodies[0][at] | bodies[1][at] << 8; };
        auto copied = [&](size_t at) {
            const int from = sourceAt(at);
            // Source byte 5 written plus one would read 6, 1 and 0xFB; that names offset 262,
            // whose inverted byte is 0xF9, so it is refused.
            return from < total && bodies[2][at] == static_cast<uint8_t>(~from);
        };
        if (!copied(b)) {
            mCopies.clear();
            mFixed.clear();
            return;
        }
        // A copy run: consecutive bytes of one source.
        const int from = sourceAt(b);
        const size_t index = indexOf(from);
        // A run ends with its source even when the next source follows directly in the body, since
        // Write and Read get a separate pointer for each source.
        const int limit = starts[index] + mSizes[index];
        size_t end = b + 1;
        while (end < length && copied(end) && sourceAt(end) == from + static_cast<int>(end - b) &&
               sourceAt(end) < limit)
            ++end;
        mCopies.push_back({static_cast<uint16_t>(b), static_cast<uint16_t>(from - starts[index]),
                           static_cast<uint16_t>(end - b), static_cast<uint8_t>(index)});
        // If a source byte is written twice, the later place replaces the earlier one, which is
        // also the copy that Read leaves in the source.
        for (size_t k = b; k < end; ++k) mBodyOf[size_t(from) + (k - b)] = static_cast<int>(k);
        b = end;
    }
    mLength = static_cast<int>(length);
    mPlanned = true;
}

bool CLibBodyPlan::Covers(int source) const
{
    if (!mPlanned || source < 0 || source >= static_cast<int>(mSizes.size())) return false;
    const int start = std::accumulate(mSizes.begin(), mSizes.begin() + source, 0);
    for (int i = 0; i < mSizes[size_t(source)]; ++i)
        if (mBodyOf[size_t(start + i)] < 0) return false;
    return true;
}

int CLibBodyPlan::BodyOffsetOf(int source, int offset) const
{
    if (!mPlanned || source < 0 || source >= static_cast<int>(mSizes.size()) || offset < 0 ||
        offset >= mSizes[size_t(source)])
        return -1;
    return mBodyOf[size_t(std::accumulate(mSizes.begin(), mSizes.begin() + source, 0) + offset)];
}

void CLibBodyPlan::Write(const uint8_t* const* sources, uint8_t* body) const
{
    if (!mPlanned) return;
    for (const SFixed& f : mFixed) CopyRun(body + f.mBody, mFixedBytes.data() + f.mAt, f.mLength);
    for (const SCopy& c : mCopies) CopyRun(body + c.mBody, sources[c.mIndex] + c.mSource, c.mLength);
}

bool CLibBodyPlan::Read(const uint8_t* body, int length, uint8_t* const* sources) const
{
    if (!mPlanned || !body || length < mLength) return false;
    // This loop must finish before the copying starts: a mismatch found later would leave the
    // sources half overwritten.
    for (const SFixed& f : mFixed)
        if (!SameRun(body + f.mBody, mFixedBytes.data() + f.mAt, f.mLength)) return false;
    for (const SCopy& c : mCopies) CopyRun(sources[c.mIndex] + c.mSource, body + c.mBody, c.mLength);
    return true;
}
