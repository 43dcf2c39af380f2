// Scene entries: the store of the current scene image and the recall that
// merges a stored scene with the current one by the scene's own recall
// filter and the console's recall-safe settings.
#include <cstring>
#include <memory>

#include "console/data/library/LibChPrmWriter.h"
#include "console/data/library/LibData.h"
#include "console/data/library/TargetScene.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"

namespace {


// Reads one element of a system parameter. Without a system store the result is 0, so the tests
// for a safe setting of 1 all fail and the centre-bus mode counts as off.
int SysValue(int prm, int sub = 0)
{
    return gPrmSysPrmRW ? gPrmSysPrmRW->Get(SysPrmId(prm, 0, sub)) : 0;
}

// Scene filter bits (a set bit keeps that part).
enum : int {
    kKeepInPb = 0,
    kKeepInBrd = 1,
    kKeepCh = 2,
    kKeepTbOsc = 3,
    // Bit 4 has no name: RecallData loads it from the status with the others, but no step tests
    // it.
    kKeepMains = 5,
    kKeepAuxes = 6,
    kKeepMuteGrps = 7,
    kKeepDcaGrps = 8,
    kKeepOutPb = 9,
    kKeepFx = 10,
    kKeepGeq = 11,
    kKeepExtIns = 12,
    kKeepMemRec = 13,
    kKeepMtxes = 14,
};

// Channel-filter bits of the input items 1-13 and of the output items 0-9
// (item 5 of the outputs keeps both dynamics groups).
constexpr int kInItemBits[14] = {-1, 3, 4, 5, 6, 7, 8, 12, 13, 15, 10, 14, 2, 11};
// Each row has room for two bits, and -1 fills an unused place, so a reader must skip negative
// values before setting a bit.
constexpr int kOutItemBits[10][2] = {{4, -1},  {8, -1}, {12, -1}, {13, -1}, {15, -1},
                                     {7, 9},   {16, -1}, {10, -1}, {2, -1}, {11, -1}};

// Merges in place: the recalled image starts as the stored scene, and each Keep call overwrites a
// part of it with the same bytes of the current image. What no call touches stays as stored. Both
// images must share the layout given by GetSceneBlockPlace, and neither buffer is owned.
class CSceneMerge {
public:
    CSceneMerge(uint8_t* recalled, uint8_t* current) : mRec(recalled), mCur(current) {}

    void Keep(int offset, int size) { std::memcpy(mRec + offset, mCur + offset, static_cast<size_t>(size)); }
    // A negative byte count keeps the whole record; otherwise only that many bytes from its start
    // are kept.
    void KeepRecord(int block, int index, int bytes = -1)
    {
        const SSceneBlockPlace* place = GetSceneBlockPlace(block);
        Keep(place->mOffset + index * place->mSize, bytes < 0 ? place->mSize : bytes);
    }
    void KeepByte(int block, int index, int byte)
    {
        const SSceneBlockPlace* place = GetSceneBlockPlace(block);
        Keep(place->mOffset + index * place->mSize + byte, 1);
    }
    void KeepBlock(int block)
    {
        const SSceneBlockPlace* place = GetSceneBlockPlace(block);
        Keep(place->mOffset, place->mCount * place->mSize);
    }
    uint8_t* Recalled(int block, int index) { return Record(mRec, block, index); }
    uint8_t* Current(int block, int index) { return Record(mCur, block, index); }

private:
    static uint8_t* Record(uint8_t* image, int block, int index)
    {
        const SSceneBlockPlace* place = GetSceneBlockPlace(block);
        return image + place->mOffset + index * place->mSize;
    }
    uint8_t* mRec;
    uint8_t* mCur;
};

// Copies the groups the filter lets through from the recalled record into
// a copy of the current one, which then replaces the recalled record.
template <class Writer, class Control>
void MergeRecord(CSceneMerge& merge, int block, int index, CLibRecallFilter& filter)
{
    const int size = GetSceneBlockPlace(block)->mSize;
    // The scratch copy lets the writer read an untouched recalled record while it builds the
    // result, and leaves the current image unchanged. A group that the filter keeps is simply not
    // written, so the copy still holds its current values.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[static_cast<size_t>(size)]);
    std::memcpy(copy.get(), merge.Current(block, index), static_cast<size_t>(size));
    Writer writer(merge.Recalled(block, index));
    Control control(copy.get());
    writer.Run(&filter, control);
    std::memcpy(merge.Recalled(block, index), copy.get(), static_cast<size_t>(size));
}

void InputItemFilter(CLibRecallFilter& filter)
{
    // Item 0 has no channel bit, so the loop starts at 1; RecallData reads that setting for the
    // input board ports instead. As an example, a setting of 1 on item 7 sets filter bit 12.
    for (int item = 1; item < 14; ++item)
        if (SysValue(kSysPrmSafeInItem, item) == 1)
            filter.Set(kInItemBits[item]);
}

void OutputItemFilter(CLibRecallFilter& filter)
{
    for (int item = 0; item < 10; ++item)
        if (SysValue(kSysPrmSafeOutItem, item) == 1)
            for (int bit : kOutItemBits[item])
                if (bit >= 0)
                    filter.Set(bit);
}

// One bus kind: byte 11 always kept, the whole kind by its filter bit, each
// bus by its safe setting, else merged by the output items.
template <class Writer, class Control>
void MergeBuses(CSceneMerge& merge, CLibRecallFilter& scene, int block, int count, int keepBit, int safePrm)
{
    // This runs before the records are merged, so the record the writer reads already carries the
    // current byte 11. The result is then the current value whichever group that byte falls in.
    for (int i = 0; i < count; ++i) merge.KeepByte(block, i, 11);
    if (scene.Test(keepBit)) {
        merge.KeepBlock(block);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (SysValue(safePrm, block == kPrmBlockMainC ? 0 : i) == 1) {
            merge.KeepRecord(block, i);
            continue;
        }
        CChLibManagerBase::CFilter items;
        OutputItemFilter(items);
        MergeRecord<Writer, Control>(merge, block, i, items);
    }
}

}  // namespace

// Stamps the entry with the centre-bus mode in force at the time of writing, replacing whatever
// the caller's flag said. RecallData later compares this flag with the mode of that moment. The
// change is made in a local copy of the 16 status bytes, so the caller's array is not altered;
// without a status there is nothing to stamp.
bool CLibDataScene::WriteEntry(int number, void* source, const char* name, const uint8_t* status,
                               const CLibStat* stat)
{
    if (!status)
        return CLibData::WriteEntry(number, source, name, nullptr, stat);
    uint8_t marked[16];
    std::memcpy(marked, status, sizeof marked);
    if (SysValue(kSysPrmMainC) != 0)
        marked[0] |= kSceneStatusLcr;
    else
        marked[0] &= static_cast<uint8_t>(~kSceneStatusLcr);
    return CLibData::WriteEntry(number, source, name, marked, stat);
}

// Goes straight to the base class, so the LCR flag stays as it came in the status instead of being
// taken from the present console mode.
bool CLibDataScene::LoadEntry(int number, void* source, const char* name, const uint8_t* status,
                              const CLibStat* stat)
{
    return CLibData::WriteEntry(number, source, name, status, stat);
}

// Fills output with the 16 status bytes from the start of chunk 0. The output buffer must have
// room for 16 bytes, and it is written only after a complete read, so a failure leaves it as it
// was.
bool CLibDataScene::GetEntryInfo(int number, void* output)
{
    CLibDataStream stream(mStorage, number);
    if (!output || !stream.OpenRead())
        return false;
    CLibDataStreamChunk chunk(&stream, 0);
    uint8_t status[16];
    if (!chunk.OpenRead() || chunk.Read(status, sizeof status) != static_cast<int>(sizeof status))
        return false;
    // Bytes 2 and 3 change places, so a stored pair 12 34 is handed out as 34 12. The flags in
    // byte 0 and the filter bits from byte 4 on are passed as stored.
    std::swap(status[2], status[3]);
    std::memcpy(output, status, sizeof status);
    return true;
}

// Copies just the scene image; the status part of the destination is left alone and must be filled
// by the caller.
bool CLibDataScene::CaptureData(void* destination, int, int)
{
    if (!destination || !gCurSceneRW || !gCurSceneRW->GetImage())
        return false;
    std::memcpy(&static_cast<SLibScenePrm*>(destination)->mImage, gCurSceneRW->GetImage(), sizeof(SceneImage));
    return true;
}

// Merges inside the source buffer and then loads it, so after the call the source holds the merged
// scene, not the stored one. A kind of -2 skips the merge, with its filter and safe settings, and
// loads the stored image whole. The filter argument is not used, because the scene carries its own
// in the status.
bool CLibDataScene::RecallData(void* source, int kind, int, CLibRecallFilter*)
{
    if (!source || !gCurSceneRW || !gCurSceneRW->GetImage())
        return false;
    auto* scene = static_cast<SLibScenePrm*>(source);
    const bool storedLcr = (scene->mStatus[0] & kSceneStatusLcr) != 0;
    const bool lcrDiffers = storedLcr != (SysValue(kSysPrmMainC) != 0);
    if (kind != -2) {
        CLibRecallFilter filter(15);
        // Without the filter-on flag the stored bits are ignored and the filter stays empty; the
        // safe settings still apply. Bit 9, for the output patchbay, is found in status byte 5
        // under mask 2.
        if (scene->mStatus[0] & kSceneStatusFilterOn)
            for (int bit = 0; bit < 15; ++bit)
                if (scene->mStatus[4 + bit / 8] & (1 << (bit % 8)))
                    filter.Set(bit);
        CSceneMerge merge(scene->mImage.mBytes, gCurSceneRW->GetImage()->mBytes);

        // Input board ports: all, or those patched to a channel kept safe.
        if (filter.Test(kKeepInBrd)) {
            merge.KeepBlock(kPrmBlockInBrd);
        } else {
            // Input item 0 set to 1 extends the protection to the ports patched to all 32
            // channels, safe or not.
            const bool allPorts = SysValue(kSysPrmSafeInItem, 0) == 1;
            for (int ch = 0; ch < 32; ++ch) {
                if (!allPorts && SysValue(kSysPrmSafeCh, ch) != 1)
                    continue;
                // The port is looked up in the current patchbay, not the recalled one, since it is
                // the port feeding the channel now that must not change. A patch value at or above
                // the block's count has no board record, and copying with it would run past the
                // block.
                const int port = *merge.Current(kPrmBlockInPb, ch);
                if (port < GetSceneBlockPlace(kPrmBlockInBrd)->mCount)
                    merge.KeepRecord(kPrmBlockInBrd, port);
            }
        }
        // The output board block is kept whatever the filter and the safe settings say.
        merge.KeepBlock(kPrmBlockOutBrd);
        if (filter.Test(kKeepInPb) || SysValue(kSysPrmSafeInPb) == 1)
            merge.KeepBlock(kPrmBlockInPb);
        if (filter.Test(kKeepOutPb) || SysValue(kSysPrmSafeOutPb) == 1)
            merge.KeepBlock(kPrmBlockOutPb);

        // Byte 11 is treated as for the buses: it is copied ahead of the merge, so it stays
        // current on each of the paths below.
        for (int ch = 0; ch < 32; ++ch) merge.KeepByte(kPrmBlockCh, ch, 11);
        if (filter.Test(kKeepCh)) {
            merge.KeepBlock(kPrmBlockCh);
        } else {
            for (int ch = 0; ch < 32; ++ch) {
                if (SysValue(kSysPrmSafeCh, ch) == 1) {
                    merge.KeepRecord(kPrmBlockCh, ch);
                    continue;
                }
                CChLibManagerBase::CFilter items;
                InputItemFilter(items);
                MergeRecord<CLibChPrmWriterCh, CLibValueCtrlChBuf>(merge, kPrmBlockCh, ch, items);
            }
        }

        // The mains and the centre bus share one filter bit.
        MergeBuses<CLibChPrmWriterMain, CLibValueCtrlMainBuf>(merge, filter, kPrmBlockMain, 2, kKeepMains,
                                                              kSysPrmSafeMain);
        MergeBuses<CLibChPrmWriterMain, CLibValueCtrlMainBuf>(merge, filter, kPrmBlockMainC, 1, kKeepMains,
                                                              kSysPrmSafeMainC);
        MergeBuses<CLibChPrmWriterAux, CLibValueCtrlAuxBuf>(merge, filter, kPrmBlockAux, 8, kKeepAuxes, kSysPrmSafeAux);
        MergeBuses<CLibChPrmWriterMtx, CLibValueCtrlMtxBuf>(merge, filter, kPrmBlockMtx, 4, kKeepMtxes, kSysPrmSafeMtx);

        // Talkback and oscillator: the first byte always, the rest by bit 3.
        merge.KeepRecord(kPrmBlockTb, 0, filter.Test(kKeepTbOsc) ? kTbOscRecordSize - 1 : 1);

        for (int g = 0; g < 4; ++g)
            if (filter.Test(kKeepMuteGrps) || SysValue(kSysPrmSafeMuteGrp, g) == 1)
                merge.KeepRecord(kPrmBlockMuteGrp, g);
        for (int g = 0; g < 8; ++g) {
            // Byte 9 of a DCA group is kept even when the rest of the group is recalled.
            merge.KeepByte(kPrmBlockDcaGrp, g, 9);
            if (filter.Test(kKeepDcaGrps) || SysValue(kSysPrmSafeDcaGrp, g) == 1)
                merge.KeepRecord(kPrmBlockDcaGrp, g);
        }
        if (filter.Test(kKeepFx) || SysValue(kSysPrmSafeFx) == 1)
            merge.KeepBlock(kPrmBlockFx);
        if (filter.Test(kKeepGeq) || SysValue(kSysPrmSafeGeq) == 1)
            merge.KeepBlock(kPrmBlockGeq);
        if (filter.Test(kKeepExtIns) || SysValue(kSysPrmSafeExtIns) == 1)
            merge.KeepBlock(kPrmBlockExtIns);
        // This block has no safe setting here, so the filter bit alone decides.
        if (filter.Test(kKeepMemRec))
            merge.KeepBlock(kPrmBlockMemRec);
    }
    // The second argument is 1 when the scene was stored under the other centre-bus mode. It is
    // worked out before the merge, from the status flag and the system setting.
    gCurSceneRW->LoadScene(&scene->mImage, lcrDiffers ? 1 : 0);
    return true;
}
