// Byte-order plans.
//
// Turning a structure between host order and the stored big-endian order by
// walking every parameter through its descriptor costs a descriptor look-up
// and a locate per value.  Where the places of the multi-byte values depend
// only on the layout (never on the values), the walk moves the same bytes
// every time: a plan records that once, by running the walk over marked
// bytes, and afterwards reverses the same byte runs directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CLibSwapPlan {
public:
    using Walk = std::function<void(uint8_t* data)>;

    // Runs walk over marked buffers of size bytes (at most 65,536).  A walk
    // that does more than reverse byte runs (it writes a value, or moves a
    // byte elsewhere) gives no plan: Apply then runs the walk itself.
    CLibSwapPlan(int size, Walk walk);

    // The walk's change to data (size bytes).
    void Apply(uint8_t* data) const;

    // False when the plan fell back to the walk.
    bool IsPlanned() const { return mPlanned; }
    int GetSize() const { return mSize; }
    // How many byte runs the plan reverses.
    int GetRunCount() const { return static_cast<int>(mRuns.size()); }

private:
    struct SRun {
        uint16_t mOffset;
        uint8_t mWidth;
    };

    static constexpr size_t kLaneBytes = 16;
    void SwapMaskedWords(uint8_t* data) const;

    int mSize;
    Walk mWalk;
    std::vector<SRun> mRuns;
    // The runs by width: most values are words or double words.
    std::vector<uint16_t> mWords, mDoubles;
    // Per word of the data: 0xFFFF where a word at an even place is swapped
    // (those words are then not in mWords); empty when they are few.
    std::vector<uint16_t> mWordMask;
    std::vector<SRun> mWide;
    bool mPlanned = false;
};

struct SceneImage;

// The plans of the scene entries: the blocks of a scene image whose layout
// is fixed (patchbays, channels, buses, talkback and oscillator, groups,
// inserts, memory recorder, tempo; not the boards, whose parameters follow
// their kind, nor the effect and GEQ units, which follow their algorithm),
// and the bus records of the scene body.
const CLibSwapPlan& GetSceneFixedSwapPlan();
// The byte-order change of a whole scene image (what ApplyScenePrmOp does
// with kPrmOpSwap): the fixed blocks by their plan, the others walked.
void SwapSceneImage(SceneImage* image);
// bus: kLibBusMain, kLibBusAux or kLibBusMtx; the others give the main plan.
const CLibSwapPlan& GetBusSwapPlan(int bus);
// The output-channel entry form.
const CLibSwapPlan& GetOutChSwapPlan();
// A personal-mixer unit image (what ProcessQuilloUnitImage does with
// kPrmOpSwap), and its change by that plan.
const CLibSwapPlan& GetQuilloSwapPlan();
void SwapQuilloUnitImage(uint8_t* image);
