#include "console/data/library/LibBodyPlan.h"

#include <cstring>
#include <numeric>
#include <utility>

#include "console/data/library/LibDataStream.h"

namespace {

constexpr int kMaxSources = 1 << 16;

// One run of the writer over marked sources: the body it wrote, or none.
std::vector<uint8_t> WriteMarked(const CLibBodyPlan::Writer& writer, std::vector<uint8_t> sources, bool* ok)
{
    CLibDataStream stream(static_cast<CLibDataInfo*>(nullptr), -1);
    *ok = stream.OpenWrite() && writer(stream, sources.data()) && stream.IsOK();
    if (!*ok || !stream.GetWritten()) return {};
    return std::vector<uint8_t>(stream.GetWritten(), stream.GetWritten() + stream.GetSize());
}

}  // namespace

CLibBodyPlan::CLibBodyPlan(std::vector<int> sizes, Writer writer) : mSizes(std::move(sizes))
{
    int total = 0;
    for (int size : mSizes) {
        if (size <= 0) return;
        total += size;
    }
    if (total == 0 || total > kMaxSources || mSizes.size() > 255 || !writer) return;
    // Each source byte marked with its offset, low and high byte apart, and
    // the low byte inverted: a header byte is the same in all three, a copied
    // byte names its source.
    std::vector<uint8_t> low(static_cast<size_t>(total)), high(low.size()), inverted(low.size());
    for (int i = 0; i < total; ++i) {
        low[size_t(i)] = static_cast<uint8_t>(i);
        high[size_t(i)] = static_cast<uint8_t>(i >> 8);
        inverted[size_t(i)] = static_cast<uint8_t>(~i);
    }
    bool ok[3];
    const std::vector<uint8_t> bodies[3] = {WriteMarked(writer, low, &ok[0]), WriteMarked(writer, high, &ok[1]),
                                            WriteMarked(writer, inverted, &ok[2])};
    const size_t length = bodies[0].size();
    if (!ok[0] || !ok[1] || !ok[2] || length == 0 || length > 0xFFFF || bodies[1].size() != length ||
        bodies[2].size() != length)
        return;

    std::vector<int> starts(mSizes.size());
    std::exclusive_scan(mSizes.begin(), mSizes.end(), starts.begin(), 0);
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
        const int limit = starts[index] + mSizes[index];
        size_t end = b + 1;
        while (end < length && copied(end) && sourceAt(end) == from + static_cast<int>(end - b) &&
               sourceAt(end) < limit)
            ++end;
        mCopies.push_back({static_cast<uint16_t>(b), static_cast<uint16_t>(from - starts[index]),
                           static_cast<uint16_t>(end - b), static_cast<uint8_t>(index)});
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
    for (const SFixed& f : mFixed) std::memcpy(body + f.mBody, mFixedBytes.data() + f.mAt, f.mLength);
    for (const SCopy& c : mCopies) std::memcpy(body + c.mBody, sources[c.mIndex] + c.mSource, c.mLength);
}

bool CLibBodyPlan::Read(const uint8_t* body, int length, uint8_t* const* sources) const
{
    if (!mPlanned || !body || length < mLength) return false;
    for (const SFixed& f : mFixed)
        if (std::memcmp(body + f.mBody, mFixedBytes.data() + f.mAt, f.mLength) != 0) return false;
    for (const SCopy& c : mCopies) std::memcpy(sources[c.mIndex] + c.mSource, body + c.mBody, c.mLength);
    return true;
}
