/*
 * Moves library entries between their stored chunks, a host-order structure in memory and the
 * current scene. Reading opens a stream, reads the body and then swaps its bytes; writing swaps
 * the structure in place first and then writes it. Capture fills a structure from the live
 * parameters, and recall puts one back after applying the kind's rules or filter. Effect and GEQ
 * units share one walk over their elements, and the control object passed to it decides whether a
 * value is swapped, read or gathered. Default names, captures and recalls depend on shared state
 * such as gCurSceneRW and gSelTargetCh.
 */
#include "console/data/library/LibData.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "console/data/library/LibSwapPlan.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/rules/PrmChecker.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/FxTarget.h"
#include "console/params/target/TargetCh.h"
#include "console/data/pmm/QuilloPrmRW.h"

bool IsExcluded(CLibRecallFilter* filter, int item)
{
    if (!filter || filter->IsEnabled() == 0 || item < 0)
        return false;
    return filter->Test(item);
}

// ---------------------------------------------------------------------------

int CLibData::ReadEntry(int number, void* destination)
{
    if (!destination)
        return 0;
    CLibDataStream stream(mStorage, number);
    if (!stream.OpenRead())
        return 0;
    // The result can be -2 as well as 0 or 1, so callers compare with 1; a plain truth test would
    // take -2 for success.
    return Deserialize(stream, destination);
}

bool CLibData::WriteEntry(int number, void* source, const char* name, const uint8_t* status, const CLibStat* stat)
{
    if (!source)
        return false;
    CLibDataStream stream(mStorage, number, stat);
    if (!stream.OpenWrite())
        return false;
    if (!Serialize(stream, source, name, status)) {
        // A body that stopped part-way is never stored.
        stream.Discard();
        return false;
    }
    // IsOK is asked after Close, so that the answer covers the closing step too.
    stream.Close();
    return stream.IsOK();
}

bool CLibData::LoadEntry(int number, void* source, const char* name, const uint8_t* status, const CLibStat* stat)
{
    // A virtual call, so a kind that overrides only WriteEntry gets its own version here. The
    // scene kind overrides both, to keep a loaded status record unaltered.
    return WriteEntry(number, source, name, status, stat);
}

bool CLibData::RenameEntry(int number, const char* name)
{
    const int size = GetDataSize();
    // A rename rewrites the whole entry, so the body is first read into a zeroed scratch structure
    // of the kind's size.
    std::unique_ptr<uint8_t[]> data(new uint8_t[static_cast<size_t>(size)]());
    if (ReadEntry(number, data.get()) != 1)
        return false;
    // Date and protection are fetched before the write, while the slot still holds the old entry.
    // If the date can't be read, nothing is written.
    CLibStat stat;
    if (!GetDate(number, &stat.mDate))
        return false;
    stat.mProtect = IsProtected(number) ? 1 : 0;
    // Naming the class skips a kind's own WriteEntry, such as the scene's. The scratch data is in
    // stored byte order afterwards and can't be used again as host values.
    return CLibData::WriteEntry(number, data.get(), name, nullptr, &stat);
}

bool CLibData::ReadRawEntry(int number, uint8_t* destination)
{
    int length = 0;
    const uint8_t* raw = mStorage->GetRaw(number, &length);
    if (!raw || !destination)
        return false;
    // No buffer size is passed in, so the caller must ask GetRawSize first. The bytes are copied
    // as stored, without any swap.
    std::memcpy(destination, raw, static_cast<size_t>(length));
    return true;
}

int CLibData::GetRawSize(int number)
{
    int length = 0;
    return mStorage->GetRaw(number, &length) ? length : 0;
}

int CLibData::DeserializeBody(CLibByteStream& stream, void* destination)
{
    const int result = ReadBody(stream, destination);
    // Only a complete body is swapped. After any other result the destination may hold part of an
    // entry in stored order, so its contents must not be used.
    if (result == 1)
        ConvertEndian(destination);
    return result;
}

bool CLibData::SerializeBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status)
{
    // The source stays swapped even when WriteBody fails. Serializing the same structure again
    // would swap it back and write host order.
    ConvertEndian(source);
    return WriteBody(stream, source, name, status);
}

bool CLibData::ReadName(CLibByteStream& stream, char* buffer, int length)
{
    return ReadLibNameChunk(stream, buffer, length) == 1;
}

bool CLibData::GetName(int number, char* buffer, bool trim)
{
    if (!buffer)
        return false;
    const int length = GetNameLength();
    bool found = false;
    {
        CLibDataStream stream(mStorage, number);
        found = stream.OpenRead() && ReadName(stream, buffer, length);
    }
    if (!found) {
        // The whole field is blanked first, which also covers anything a failed read left behind.
        // With a length of 12 the text is followed by 5 blanks.
        std::memset(buffer, ' ', static_cast<size_t>(length));
        std::memcpy(buffer, "NO DATA", 7);
    }
    buffer[length] = '\0';
    if (trim) {
        // Stops at 1, so an all-blank name becomes a single blank. "Kick" padded to 12 brings end
        // from 12 down to 4.
        int end = length;
        while (end > 1 && buffer[end - 1] == ' ') --end;
        buffer[end] = '\0';
    }
    return found;
}

bool CLibData::GetNameOrDefault(int number, char* buffer)
{
    // A failed GetName has already put "NO DATA" in the buffer. A kind whose GetDefaultName writes
    // nothing therefore leaves that text there, with a false result.
    return GetName(number, buffer, true) || GetDefaultName(number, buffer);
}

bool CLibData::WordAndNumber(const char* word, int number, char* buffer)
{
    // The limit of 13 is a 12-character name and its terminator; "OutPatch 007" fills it exactly.
    // The remainder keeps the number to three digits, so 1005 prints as 005.
    if (number < 0)
        std::snprintf(buffer, 13, "%s", word);
    else
        std::snprintf(buffer, 13, "%s %03d", word, number % 1000);
    return true;
}

// ---------------------------------------------------------------------------
// Default names of the channel kinds.

namespace {

bool SelectedChannelName(char* buffer)
{
    // Clearing the buffer also removes the "NO DATA" that GetNameOrDefault may have left, so with
    // no channel selected the name is empty.
    buffer[0] = '\0';
    return gSelTargetCh && GetTargetChName(gSelTargetCh->GetKind(), gSelTargetCh->GetIndex(), buffer);
}

}  // namespace

bool CLibDataCh::GetDefaultName(int, char* buffer) { return SelectedChannelName(buffer); }
bool CLibDataOutCh::GetDefaultName(int, char* buffer) { return SelectedChannelName(buffer); }

bool CLibDataGate::GetDefaultName(int number, char* buffer)
{
    // Starting at 1 gives "Gate" when there is no selected channel or no scene, as does any value
    // other than 0 and 2. The word follows the channel selected now, not the type stored in the
    // entry.
    int type = 1;
    if (gSelTargetCh && !gSelTargetCh->IsNone() && gCurSceneRW)
        type = gCurSceneRW->Get(gSelTargetCh->GetPrmId(gSelTargetCh->GetIndex(), 17, 0));
    return WordAndNumber(type == 0 ? "Expander" : type == 2 ? "Ducking" : "Gate", number, buffer);
}

// ---------------------------------------------------------------------------
// Effect and GEQ units.

namespace {

// Hands the descriptor and place of each element of parameters 0 to 2 to the control. Element 0's
// descriptor gives the element count, and a parameter without one is skipped. Swap, capture and
// recall all use this walk, so they cover the same elements; a change here affects all three.
void WalkUnit(int block, uint8_t* unit, CLibValueCtrl& control)
{
    for (int prm = 0; prm <= 2; ++prm) {
        const SPrmDesc* first = block == kPrmBlockFx ? GetFxPrmDesc(prm, 0, -1, 0) : GetGeqPrmDesc(prm, 0, -1, 0);
        for (int e = 0; first && e < first->mCount; ++e) {
            const SPrmDesc* d = block == kPrmBlockFx ? GetFxPrmDesc(prm, e, -1, 0) : GetGeqPrmDesc(prm, e, -1, 0);
            uint8_t* at = block == kPrmBlockFx ? LocateFxPrm(unit, prm, e, -1, 0) : LocateGeqPrm(unit, prm, e, -1, 0);
            control.Apply(d, at, prm, e);
        }
    }
}

// The first word of chunk 0 (version 0) of an entry.
bool ReadTypeWord(CLibDataInfo* storage, int number, void* output)
{
    CLibDataStream stream(storage, number);
    if (!output || !stream.OpenRead())
        return false;
    CLibDataStreamChunk chunk(&stream, 0);
    uint8_t word[2];
    if (!chunk.OpenRead() || chunk.GetVersion() != 0 || chunk.Read(word, 2) != 2)
        return false;
    // The word is stored high byte first: bytes 0x01 0x2C give 0x012C, or 300. It is copied out
    // bytewise because the output pointer promises neither a type nor an alignment.
    const uint16_t value = static_cast<uint16_t>(word[0] << 8 | word[1]);
    std::memcpy(output, &value, 2);
    return true;
}

bool UnitName(int block, int unit, char* buffer)
{
    buffer[0] = '\0';
    if (!gCurSceneRW)
        return false;
    const uint8_t* record = GetSceneRecord(gCurSceneRW->GetImage(), block, unit);
    if (!record)
        return false;
    // The record begins with a 12-byte name without a terminator, so the buffer needs 13 bytes.
    // Unlike GetName, the trimming can go down to an empty string.
    std::memcpy(buffer, record, 12);
    int end = 12;
    while (end > 0 && buffer[end - 1] == ' ') --end;
    buffer[end] = '\0';
    return true;
}

}  // namespace

bool CLibDataFx::GetEntryInfo(int number, void* output) { return ReadTypeWord(mStorage, number, output); }
bool CLibDataGeq::GetEntryInfo(int number, void* output) { return ReadTypeWord(mStorage, number, output); }

// The entry number is ignored in both kinds: the name offered is that of the unit the target
// server points at, read from the current scene.
bool CLibDataFx::GetNameOrDefault(int, char* buffer) { return UnitName(kPrmBlockFx, GetTargetFxServer().GetUnit(), buffer); }
bool CLibDataGeq::GetNameOrDefault(int, char* buffer)
{
    return UnitName(kPrmBlockGeq, GetTargetGeqServer().GetUnit(), buffer);
}

void CLibDataFx::ConvertEndian(void* structure)
{
    // Swapping twice restores the bytes, so the same routine serves reading and writing.
    CLibValueCtrlConvEndian swap;
    WalkUnit(kPrmBlockFx, static_cast<SLibFxPrm*>(structure)->mBytes, swap);
}
void CLibDataGeq::ConvertEndian(void* structure)
{
    CLibValueCtrlConvEndian swap;
    WalkUnit(kPrmBlockGeq, static_cast<SLibGeqPrm*>(structure)->mBytes, swap);
}

bool CLibDataFx::CaptureData(void* destination, int, int index)
{
    if (!destination || index < 0 || index > 3)
        return false;
    // The control is bound to one unit, and the walk has it fill every place in the destination.
    // The kind argument plays no part.
    CLibValueCtrlFx read(index);
    WalkUnit(kPrmBlockFx, static_cast<SLibFxPrm*>(destination)->mBytes, read);
    return true;
}

bool CLibDataGeq::CaptureData(void* destination, int, int index)
{
    if (!destination || index < 0 || index > 3)
        return false;
    CLibValueCtrlGeq read(index);
    WalkUnit(kPrmBlockGeq, static_cast<SLibGeqPrm*>(destination)->mBytes, read);
    return true;
}

bool IsFxAlgoRecallable(int algorithm)
{
    // Both bounds are exclusive: kGeqTypeV1 itself and kFxAlgoCount are refused.
    return algorithm == kFxAlgoNone || (algorithm > kGeqTypeV1 && algorithm < kFxAlgoCount);
}

bool IsFxStereoReverbFree(int unit, int algorithm, const int (&algorithms)[4])
{
    if (algorithm != kFxAlgoStReverb) return true;
    for (int w = 0; w < 4; ++w)
        if (w != unit && algorithms[w] == kFxAlgoStReverb) return false;
    return true;
}

int GetOtherFxCost(int unit, const int (&algorithms)[4])
{
    int sum = 0;
    for (int w = 0; w < 4; ++w)
        if (w != unit) sum += GetFxAlgoCost(algorithms[w]);
    return sum;
}

// The target unit's present cost is left out, since its algorithm goes. If the others use 40, 30
// and 20, an algorithm of cost 10 reaches exactly 100 and passes this test, while one of 20 makes
// 110 and gives kMemory. The type is tested last, so an algorithm that breaks several rules
// reports an earlier one.
EFxRecall CheckFxRecall(int unit, int algorithm, const int (&algorithms)[4])
{
    if (!IsFxStereoReverbFree(unit, algorithm, algorithms)) return EFxRecall::kSecondStReverb;
    if (GetFxAlgoCost(algorithm) + GetOtherFxCost(unit, algorithms) > kFxMemoryCapacity) return EFxRecall::kMemory;
    return IsFxAlgoRecallable(algorithm) ? EFxRecall::kAllowed : EFxRecall::kType;
}

bool IsGeqTypeRecallable(int type)
{
    return type == kGeqTypeGeq;
}

namespace {

// The algorithm or type word of a unit structure (host order).
int UnitType(int block, uint8_t* unit)
{
    return block == kPrmBlockFx ? ReadPrmValue(GetFxPrmDesc(1, 0, -1, 0), LocateFxPrm(unit, 1, 0, -1, 0))
                                : ReadPrmValue(GetGeqPrmDesc(1, 0, -1, 0), LocateGeqPrm(unit, 1, 0, -1, 0));
}

}  // namespace

// The rules are asked before anything is written: a refused entry leaves
// every unit as it was.  The unit then takes the entry as a loaded scene
// would (values checked against the algorithm's descriptors).
bool CLibDataFx::RecallData(void* source, int, int index, CLibRecallFilter*)
{
    if (!source || index < 0 || index > 3 || !gCurSceneRW)
        return false;
    uint8_t* entry = static_cast<SLibFxPrm*>(source)->mBytes;
    int algorithms[4];
    // Read from the scene at each recall, so the rules weigh what the other units run now.
    for (int w = 0; w < 4; ++w)
        algorithms[w] = gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockFx, w, 0, kUnitPrmAlgorithm));
    if (CheckFxRecall(index, UnitType(kPrmBlockFx, entry), algorithms) != EFxRecall::kAllowed) return false;
    // The walk only gathers the entry's values; the unit itself changes in the single
    // ApplyFxUnitData call.
    CLibValueCtrlFxWriteBuf buffer;
    WalkUnit(kPrmBlockFx, entry, buffer);
    return gCurSceneRW->ApplyFxUnitData(index, buffer.GetBuffer());
}

bool CLibDataGeq::RecallData(void* source, int, int index, CLibRecallFilter*)
{
    if (!source || index < 0 || index > 3 || !gCurSceneRW)
        return false;
    uint8_t* entry = static_cast<SLibGeqPrm*>(source)->mBytes;
    // Only the entry's own type decides here; the other units play no part, as they do for
    // effects.
    if (!IsGeqTypeRecallable(UnitType(kPrmBlockGeq, entry))) return false;
    CLibValueCtrlGeqWriteBuf buffer;
    WalkUnit(kPrmBlockGeq, entry, buffer);
    return gCurSceneRW->ApplyGeqUnitData(index, buffer.GetBuffer());
}

// ---------------------------------------------------------------------------
// Patchbays.

bool CLibDataInPb::CaptureData(void* destination, int, int)
{
    if (!destination)
        return false;
    uint8_t* b = static_cast<SLibInPbPrm*>(destination)->mBytes;
    CLibValueCtrlInPb read(0);
    for (int ch = 0; ch < 32; ++ch) {
        // One control is reused and pointed at each channel in turn. A channel takes one byte, so
        // channel 5 lies at b[5].
        read.SetNumber(ch);
        read.Apply(GetInPbPrmDesc(0), b + ch, 0, 0);
    }
    return true;
}

bool CLibDataInPb::RecallData(void* source, int, int, CLibRecallFilter* filter)
{
    if (!source || !gCurSceneRW)
        return false;
    uint8_t* b = static_cast<SLibInPbPrm*>(source)->mBytes;
    const SPrmDesc* desc = GetInPbPrmDesc(0);
    CLibValueCtrlInPbWrite write(0);
    for (int ch = 0; ch < 32; ++ch) {
        // A local copy, so the source stays as it was. The filter is asked about the patch source
        // found in the entry, not the channel: if b[3] is 7 and bit 7 is set, channel 3 gets the
        // descriptor's default rather than keeping its present patch.
        uint8_t value = b[ch];
        if (IsExcluded(filter, value) && desc)
            WritePrmValue(desc, &value, desc->mDefault);
        write.SetNumber(ch);
        write.Apply(desc, &value, 0, 0);
    }
    return true;
}

void CLibDataOutPb::ConvertEndian(void* structure)
{
    CLibValueCtrlConvEndian swap;
    uint8_t* b = static_cast<SLibOutPbPrm*>(structure)->mBytes;
    // Each port has a two-byte value, so port 40 lies at bytes 80 and 81.
    for (int port = 0; port < 100; ++port) swap.Apply(GetOutPbPrmDesc(0), b + 2 * port, 0, 0);
}

bool CLibDataOutPb::CaptureData(void* destination, int, int)
{
    if (!destination)
        return false;
    uint8_t* b = static_cast<SLibOutPbPrm*>(destination)->mBytes;
    CLibValueCtrlOutPb read(0);
    for (int port = 0; port < 100; ++port) {
        read.SetNumber(port);
        read.Apply(GetOutPbPrmDesc(0), b + 2 * port, 0, 0);
    }
    return true;
}

bool CLibDataOutPb::RecallData(void* source, int, int, CLibRecallFilter* filter)
{
    if (!source || !gCurSceneRW)
        return false;
    uint8_t* b = static_cast<SLibOutPbPrm*>(source)->mBytes;
    CLibValueCtrlOutPbWrite write(0);
    for (int port = 0; port < 100; ++port) {
        // An excluded port is skipped and keeps its present patch, whereas the input patchbay
        // writes a default.
        if (IsExcluded(filter, port))
            continue;
        write.SetNumber(port);
        write.Apply(GetOutPbPrmDesc(0), b + 2 * port, 0, 0);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Personal-mixer memories.

static_assert(sizeof(SLibQuilloPrm) == sizeof(QuilloUnitImage));

bool CLibDataQuillo::CaptureData(void* destination, int port, int unit)
{
    CEveryQuilloPrmRW* store = GetQuilloStore(-1);
    return destination && store && store->CopyUnitImage(port, unit, static_cast<SLibQuilloPrm*>(destination)->mBytes);
}

bool CLibDataQuillo::RecallData(void* source, int port, int unit, CLibRecallFilter* filter)
{
    CEveryQuilloPrmRW* store = GetQuilloStore(-1);
    SLibQuilloPrm merged;
    // Starts from the unit's present image, so that sections the filter holds back are written
    // back with their own values.
    if (!source || !store || !store->CopyUnitImage(port, unit, merged.mBytes))
        return false;
    // Filter bit n stands for section mask bit n.
    static_assert(kQuilloSectionSources == 1 && kQuilloSectionAssign == 2 && kQuilloSectionGroupMix == 4 &&
                  kQuilloSectionPreferences == 8);
    // Collects the sections to take from the entry. With filter bits 1 and 3 set the mask is 1 + 4
    // = 5, so the sources and the group mix are taken; without a filter it is 15, all four.
    int sections = 0;
    for (int bit = 0; bit < 4; ++bit)
        if (!IsExcluded(filter, bit))
            sections |= 1 << bit;
    CopyQuilloSections(merged.mBytes, static_cast<SLibQuilloPrm*>(source)->mBytes, sections);
    return store->SetUnitImage(port, unit, merged.mBytes);
}

void CLibDataQuillo::ConvertEndian(void* structure)
{
    SwapQuilloUnitImage(static_cast<SLibQuilloPrm*>(structure)->mBytes);
}

// ---------------------------------------------------------------------------
// Scenes.

bool CLibDataScene::SetEntryStatus(int number, const uint8_t* status)
{
    if (!status)
        return false;
    std::unique_ptr<SLibScenePrm> scene(new SLibScenePrm());
    if (ReadEntry(number, scene.get()) != 1)
        return false;
    CLibStat stat;
    if (!GetDate(number, &stat.mDate))
        return false;
    stat.mProtect = IsProtected(number) ? 1 : 0;
    // Naming the class stores the status as given; the scene's own WriteEntry would set bit 7 of
    // byte 0 from the LCR mode of the moment.
    return CLibData::WriteEntry(number, scene.get(), nullptr, status, &stat);
}

bool CLibDataScene::GetNameOrDefault(int, char* buffer)
{
    // Stays -1 without a project or its current block, which leads to the fixed name below.
    int16_t current = -1;
    if (gProjPrm && gProjPrm->GetCurrentBlock())
        std::memcpy(&current, gProjPrm->GetCurrentBlock()->mBytes + kProjCurSceneNumberOffset, sizeof current);
    if (current >= 0 && GetName(current, buffer, true))
        return true;
    // Also replaces the "NO DATA" a failed GetName has left, so the caller gets a usable name and
    // true in every case.
    std::strcpy(buffer, "SCENE");
    return true;
}

void CLibDataScene::ConvertEndian(void* structure)
{
    auto* scene = static_cast<SLibScenePrm*>(structure);
    SwapSceneImage(&scene->mImage);
    // The status record lies outside mImage, so the image swap doesn't reach it. Bytes 2 and 3
    // form one 16-bit value: 0x12 0x34 becomes 0x34 0x12, and the other status bytes stay put.
    std::swap(scene->mStatus[2], scene->mStatus[3]);
}
