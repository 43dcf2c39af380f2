/*
 * Learns which bytes a byte-order walk moves, then repeats those moves without the walk. The
 * constructor runs the walk on marked buffers and turns the outcome into lists of reversed runs;
 * Apply replays the lists, or calls the walk itself when no plan could be made. A scene image
 * takes one plan for its fixed blocks, followed by direct calls for the board, effect and GEQ
 * records. The shared plans are function statics, built on first use.
 */
#include "console/data/library/LibSwapPlan.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "console/data/library/LibData.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"

namespace {

// An offset is split over two byte marks and kept in 16 bits, so 65535 is the highest that fits.
constexpr int kMaxPlanSize = 1 << 16;
// A run's width is stored in one byte.
constexpr int kMaxRunWidth = 255;

}  // namespace

// The walk is run on made-up bytes here, so it must cope with arbitrary values and stay within
// size bytes.
CLibSwapPlan::CLibSwapPlan(int size, Walk walk) : mSize(std::max(size, 0)), mWalk(std::move(walk))
{
    if (mSize == 0 || mSize > kMaxPlanSize || !mWalk)
        return;
    // Each byte marked with its own offset, low and high byte apart: after
    // the walk, the two marks at a place name the byte that moved there.
    // A third buffer, the low marks inverted, shows a value the walk wrote
    // where it happens to equal the marks.
    std::vector<uint8_t> low(static_cast<size_t>(mSize)), high(low.size()), inverted(low.size());
    // Offset 300, for example, is marked 0x2C in low, 0x01 in high and 0xD3 in inverted.
    for (int i = 0; i < mSize; ++i) {
        low[size_t(i)] = static_cast<uint8_t>(i);
        high[size_t(i)] = static_cast<uint8_t>(i >> 8);
        inverted[size_t(i)] = static_cast<uint8_t>(~i);
    }
    mWalk(low.data());
    mWalk(high.data());
    mWalk(inverted.data());
    auto source = [&](int i) { return low[size_t(i)] | high[size_t(i)] << 8; };
    // If the walk wrote a constant 0 at place 0, low and high would still name byte 0 as the
    // source, but inverted would hold 0 instead of 255, and the plan is refused.
    for (int i = 0; i < mSize; ++i)
        if (source(i) >= mSize || inverted[size_t(i)] != static_cast<uint8_t>(~source(i)))
            return;
    // Between rounds i stands just past the last run. A 4-byte swap at 8 shows the sources 11, 10,
    // 9, 8: the first gives a width of 4 and the inner loop confirms the rest. A source below i
    // gives a width of 0 or less, which is no reversal.
    for (int i = 0; i < mSize;) {
        const int from = source(i);
        if (from == i) {
            ++i;
            continue;
        }
        // A reversed run starts with its last byte.
        const int width = from - i + 1;
        if (width < 2 || width > kMaxRunWidth || i + width > mSize) {
            mRuns.clear();
            return;
        }
        for (int k = 0; k < width; ++k)
            if (source(i + k) != from - k) {
                mRuns.clear();
                return;
            }
        mRuns.push_back({static_cast<uint16_t>(i), static_cast<uint8_t>(width)});
        i += width;
    }
    for (const SRun& run : mRuns) {
        if (run.mWidth == 2)
            mWords.push_back(run.mOffset);
        else if (run.mWidth == 4)
            mDoubles.push_back(run.mOffset);
        else
            mWide.push_back(run);
    }
    // Words at even places, when they are many, swapped a lane of 8 words
    // at a time under a mask of the swapped ones.
    const auto even = std::count_if(mWords.begin(), mWords.end(), [](uint16_t offset) { return offset % 2 == 0; });
    // A lane costs the same however many of its words are swapped, so the mask is used only when
    // there is more than one even word per lane on average. With 16-byte lanes and a size of 1600,
    // that means at least 101 words.
    if (static_cast<size_t>(even) * kLaneBytes > static_cast<size_t>(mSize)) {
        mWordMask.assign(static_cast<size_t>(mSize) / 2, 0);
        std::erase_if(mWords, [&](uint16_t offset) {
            // Words at odd offsets straddle two mask places, so they stay in the list and are
            // swapped singly.
            if (offset % 2 != 0) return false;
            mWordMask[offset / 2] = 0xFFFF;
            return true;
        });
    }
    // Set only at the very end, so every earlier return leaves Apply to use the walk.
    mPlanned = true;
}

void CLibSwapPlan::SwapMaskedWords(uint8_t* data) const
{
    using Lanes = uint16_t __attribute__((vector_size(kLaneBytes)));
    constexpr size_t kLaneWords = kLaneBytes / 2;
    const size_t words = mWordMask.size();
    // With 20 words and lanes of 8, 16 go through the lanes and the last 4 through the loop at the
    // end.
    const size_t whole = words / kLaneWords * kLaneWords;
    for (size_t w = 0; w < whole; w += kLaneWords) {
        Lanes value, mask;
        // Copying through memcpy puts no alignment demand on data.
        std::memcpy(&value, data + 2 * w, kLaneBytes);
        std::memcpy(&mask, mWordMask.data() + w, kLaneBytes);
        // Each 16-bit element shifts on its own: 0x1234 becomes 0x3400 | 0x0012 = 0x3412. The mask
        // then picks the swapped or the old value word by word.
        const Lanes swapped = (value << 8) | (value >> 8);
        value = (swapped & mask) | (value & ~mask);
        std::memcpy(data + 2 * w, &value, kLaneBytes);
    }
    for (size_t w = whole; w < words; ++w)
        if (mWordMask[w]) std::swap(data[2 * w], data[2 * w + 1]);
}

// Swaps data in place; it must hold the size the plan was built for. The runs never overlap, so
// the order of the passes does not matter, and applying a plan twice restores the bytes.
void CLibSwapPlan::Apply(uint8_t* data) const
{
    if (!data)
        return;
    if (!mPlanned) {
        if (mWalk)
            mWalk(data);
        return;
    }
    if (!mWordMask.empty()) SwapMaskedWords(data);
    for (const uint16_t offset : mWords) std::swap(data[offset], data[offset + 1]);
    for (const uint16_t offset : mDoubles) {
        uint32_t value;
        std::memcpy(&value, data + offset, sizeof value);
        value = __builtin_bswap32(value);
        std::memcpy(data + offset, &value, sizeof value);
    }
    for (const SRun& run : mWide) std::reverse(data + run.mOffset, data + run.mOffset + run.mWidth);
}

// ---------------------------------------------------------------------------

namespace {

// The blocks of ApplyScenePrmOp whose walk visits the same places whatever
// the values.
void SwapSceneFixedBlocks(uint8_t* bytes)
{
    auto* image = reinterpret_cast<SceneImage*>(bytes);
    auto each = [&](int block, int count, auto apply) {
        for (int i = 0; i < count; ++i)
            if (uint8_t* record = GetSceneRecord(image, block, i))
                apply(record, i);
    };
    each(kPrmBlockInPb, 32, [](uint8_t* r, int i) { ApplyInPbOp(r, kPrmOpSwap, i); });
    each(kPrmBlockOutPb, 100, [](uint8_t* r, int i) { ApplyOutPbOp(r, kPrmOpSwap, i); });
    each(kPrmBlockCh, 32, [](uint8_t* r, int i) { ApplyChOp(r, kPrmOpSwap, i); });
    each(kPrmBlockMain, 2, [](uint8_t* r, int i) { ApplyMainOp(r, kPrmOpSwap, i); });
    // The centre bus has its own block but uses the walk of the mains, as index 2.
    each(kPrmBlockMainC, 1, [](uint8_t* r, int) { ApplyMainOp(r, kPrmOpSwap, 2); });
    each(kPrmBlockAux, 8, [](uint8_t* r, int i) { ApplyAuxOp(r, kPrmOpSwap, i); });
    each(kPrmBlockMtx, 4, [](uint8_t* r, int i) { ApplyMtxOp(r, kPrmOpSwap, i); });
    each(kPrmBlockTb, 1, [](uint8_t* r, int) { ApplyTbOscOp(r, kPrmOpSwap); });
    each(kPrmBlockMuteGrp, 4, [](uint8_t* r, int i) { ApplyMuteGrpOp(r, kPrmOpSwap, i); });
    each(kPrmBlockDcaGrp, 8, [](uint8_t* r, int i) { ApplyDcaGrpOp(r, kPrmOpSwap, i); });
    each(kPrmBlockExtIns, 4, [](uint8_t* r, int i) { ApplyExtInsOp(r, kPrmOpSwap, i); });
    each(kPrmBlockMemRec, 1, [](uint8_t* r, int) { ApplyMemRecOp(r, kPrmOpSwap); });
    each(kPrmBlockTempo, 1, [](uint8_t* r, int) { ApplyTempoOp(r, kPrmOpSwap); });
}

}  // namespace

const CLibSwapPlan& GetSceneFixedSwapPlan()
{
    static const CLibSwapPlan plan(static_cast<int>(sizeof(SceneImage)), SwapSceneFixedBlocks);
    return plan;
}

void SwapSceneImage(SceneImage* image)
{
    if (!image)
        return;
    // The plan covers only the fixed blocks. The records below are walked anew on each call, with
    // their actual contents, because a plan learned from marked bytes would not hold for them.
    GetSceneFixedSwapPlan().Apply(image->mBytes);
    for (int port = 0; port < 104; ++port) ApplyInBrdOp(GetSceneRecord(image, kPrmBlockInBrd, port), kPrmOpSwap, port);
    for (int port = 0; port < 100; ++port)
        ApplyOutBrdOp(GetSceneRecord(image, kPrmBlockOutBrd, port), kPrmOpSwap, port);
    for (int unit = 0; unit < 4; ++unit) {
        ApplyFxOp(GetSceneRecord(image, kPrmBlockFx, unit), kPrmOpSwap, unit);
        ApplyGeqOp(GetSceneRecord(image, kPrmBlockGeq, unit), kPrmOpSwap, unit);
    }
}

// The plan made with index 0 serves every bus of its kind. Any value other than the aux and matrix
// ones gets the main plan.
const CLibSwapPlan& GetBusSwapPlan(int bus)
{
    static const CLibSwapPlan aux(kAuxRecordSize, [](uint8_t* r) { ApplyAuxOp(r, kPrmOpSwap, 0); });
    static const CLibSwapPlan main(kMainRecordSize, [](uint8_t* r) { ApplyMainOp(r, kPrmOpSwap, 0); });
    static const CLibSwapPlan mtx(kMtxRecordSize, [](uint8_t* r) { ApplyMtxOp(r, kPrmOpSwap, 0); });
    return bus == kLibBusAux ? aux : bus == kLibBusMtx ? mtx : main;
}

const CLibSwapPlan& GetOutChSwapPlan()
{
    // The lambda captures nothing and makes its helpers on each call, so the static plan can hold
    // it for good.
    static const CLibSwapPlan plan(static_cast<int>(sizeof(SLibOutChPrm)), [](uint8_t* form) {
        CLibDataOutCh layout(nullptr);  // its walk needs no storage
        CLibValueCtrlConvEndian swap;
        layout.EnumPrms(form, swap);
    });
    return plan;
}

const CLibSwapPlan& GetQuilloSwapPlan()
{
    static const CLibSwapPlan plan(kQuilloImageSize, [](uint8_t* data) { ProcessQuilloUnitImage(data, kPrmOpSwap); });
    return plan;
}

// The image must hold kQuilloImageSize bytes; null is ignored.
void SwapQuilloUnitImage(uint8_t* image)
{
    if (image) GetQuilloSwapPlan().Apply(image);
}
