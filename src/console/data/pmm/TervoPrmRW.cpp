/*
 * Describes the byte image of a unit in tables and uses them both to process a whole image and to
 * find the byte behind one parameter id. A store picks the image of the unit named in the id and
 * lets CTervoPrmRW resolve the rest. The two global stores share one array of images; a write
 * through the remote store notifies listeners and then transmits. CreateTervoMemory has to run
 * before the stores are used.
 */
#include "console/data/pmm/TervoPrmRW.h"

#include <cstring>

#include "console/params/id/PrmStorage.h"
#include "console/data/pmm/UnitPrmTable.h"

namespace {

// The offset counts bytes from the start of a record, and the elements of a row follow each other
// one byte apart. Offsets need not follow prm order: in kRecordRows prm 7 and 8 lie before prm 5.
struct STervoRow {
    int prm;
    int16_t offset;  // -1: no storage
    SPrmDesc desc;
};

// Values up to 255 need the unsigned byte (UnitU8) to read back as stored.
constexpr STervoRow kPatchRows[] = {{0, 0, UnitS8(1, 4, 1)}, {1, 1, UnitS8(0, 40, 40)}};
constexpr STervoRow kSwitchRows[] = {{0, 0, UnitS8(0, 1, 0)}};
constexpr STervoRow kTableRows[] = {{0, 0, UnitS8(0, 40, 0, 40)}};
constexpr STervoRow kRecordRows[] = {
    {0, 0, UnitU8(0, 255, 255, 6)},  {1, 6, UnitS8(0, 40, 0)},      {2, 7, UnitS8(0, 40, 0)},
    {3, 8, UnitS8(0, 39, 0)},        {4, 9, UnitS8(-1, 6, -1)},     {5, 22, UnitS8(0, 1, 0)},
    {6, 23, UnitS8(0, 127, 32, 16)}, {7, 10, UnitS8(0, 9, 0, 4)},   {8, 14, UnitS8(0, 9, 0, 8)},
    {9, 41, UnitS8(0, 127, 0)},      {10, 42, UnitU8(0, 9, 255)},
};
constexpr STervoRow kSetupRows[] = {
    {0, 0, UnitS8(0, 127, 32, 16)}, {1, 16, UnitS8(0, 9, 0, 4)}, {2, 20, UnitS8(0, 1, 0)},
    {3, 24, UnitS8(0, 1, 0)},       {4, 25, UnitS8(0, 3, 0)},
};
constexpr STervoRow kOnRows[] = {{0, 0, UnitS8(0, 1, 1)}};
constexpr STervoRow kLevelRows[] = {{0, 0, UnitS8(0, 63, 0, 14)}, {1, -1, UnitS8(0, 1, 0, 10)}};

using STervoBlock = SUnitPrmBlock<STervoRow>;

// Each entry gives block number, base, record count, stride and rows. The blocks must not overlap:
// 40 patch records of 2 bytes from 17 end at 97, where the tables begin, and 4 tables of 40 bytes
// end at 257.
constexpr STervoBlock kTervoBlocks[] = {
    UnitPrmBlock(7, 0, 1, 0, kOnRows),        UnitPrmBlock(2, 17, 40, 2, kPatchRows),
    UnitPrmBlock(4, 97, 4, 40, kTableRows),   UnitPrmBlock(5, 257, 5, 43, kRecordRows),
    UnitPrmBlock(3, 472, 40, 2, kSwitchRows), UnitPrmBlock(6, 552, 1, 0, kSetupRows),
    UnitPrmBlock(8, 580, 4, 14, kLevelRows),
};

constexpr char kPatchText[] = "PATCH MEMORY    ";

}  // namespace

bool ProcessTervoUnitImage(uint8_t* image, int op)
{
    if (!image)
        return false;
    // Clears the bytes that no row covers as well, since the loop below reaches described bytes
    // alone.
    if (op == kPrmOpReset)
        std::memset(image, 0, kTervoImageSize);
    bool ok = true;
    for (const STervoBlock& b : kTervoBlocks)
        for (int i = 0; i < b.records; ++i)
            for (int r = 0; r < b.rowCount; ++r) {
                const STervoRow& row = b.rows[r];
                // Rows with offset -1 have no byte in the image and are skipped.
                for (int e = 0; row.offset >= 0 && e < row.desc.mCount; ++e)
                    ok = ApplyPrmValueOp(op, &row.desc, image + b.base + i * b.stride + row.offset + e) && ok;
            }
    if (op == kPrmOpReset) {
        // These patterns come after the loop, which works on the same patch and table bytes and
        // would otherwise overwrite them. The 16 characters fill bytes 1 to 16; a copied
        // terminator would land on the first patch record at 17.
        std::memcpy(image + 1, kPatchText, sizeof kPatchText - 1);
        for (int i = 0; i < 40; ++i) {
            // The first 32 entries run through four groups of eight: entry 10 gets 2 and 2, entry
            // 31 gets 4 and 7. Entries 32 to 39 get 1 and 40.
            image[17 + 2 * i] = static_cast<uint8_t>(i < 32 ? i / 8 + 1 : 1);
            image[18 + 2 * i] = static_cast<uint8_t>(i < 32 ? i % 8 : 40);
        }
        for (int t = 0; t < 4; ++t)
            for (int i = 0; i < 40; ++i)
                image[97 + 40 * t + i] = static_cast<uint8_t>(i);
    }
    return ok;
}

bool CTervoPrmRW::Resolve(PrmId id, SPrmHandle* handle)
{
    if (!mImage)
        return false;
    // The id splits into block, index, element and prm, from the top byte down. For 0x05020307
    // that is block 5, record 2, element 3, prm 7, so the byte is 257 + 2 * 43 + 10 + 3 = 356.
    const uint32_t v = static_cast<uint32_t>(id);
    const int block = static_cast<int>(v >> 24 & 0x7F);
    const int index = static_cast<int>(v >> 16 & 0xFF);
    const int element = static_cast<int>(v >> 8 & 0xFF);
    const int prm = static_cast<int>(v & 0xFF);
    for (const STervoBlock& b : kTervoBlocks) {
        if (b.block != block)
            continue;
        if (index >= b.records)
            return false;
        for (int r = 0; r < b.rowCount; ++r) {
            const STervoRow& row = b.rows[r];
            if (row.prm != prm)
                continue;
            // On refusal the handle is left untouched, so callers must check the answer before
            // using it.
            if (row.offset < 0 || element >= row.desc.mCount)
                return false;
            handle->mData = mImage + b.base + index * b.stride + row.offset + element;
            handle->mDesc = &row.desc;
            return true;
        }
        return false;
    }
    return false;
}

uint8_t* CEveryTervoPrmRW::GetUnitImage(int unit) const
{
    return mImages && unit >= 0 && unit < mUnits ? mImages[unit].mBytes : nullptr;
}

bool CEveryTervoPrmRW::Resolve(PrmId id, SPrmHandle* handle)
{
    // A unit out of range yields a null image, which CTervoPrmRW::Resolve refuses.
    return CTervoPrmRW(GetUnitImage(TervoPrmId::Unit(id))).Resolve(id, handle);
}

void CRemoteTervoPrmRW::OnWritten(const SPrmHandle* handle, int value)
{
    if (gTervoNotifier)
        gTervoNotifier->NotifyChanged(handle->mId);
    TransmitPrm(handle->mId, value);
}

void CRemoteTervoPrmRW::OnUnitImageChanged()
{
    if (gTervoNotifier)
        gTervoNotifier->NotifyAll();
    TransmitUnitImage();
}

void CCurTervoPrmRW::TransmitPrm(PrmId id, int value)
{
    SendTervoParam(id, value);
}

void SendTervoParam(PrmId, int) {}

TervoUnitImage* gTervoUnitImages = nullptr;
CRemoteTervoPrmRW* gTervoRemoteStore = nullptr;
CCurTervoPrmRW* gTervoCurStore = nullptr;
CPrmNotifier32* gTervoNotifier = nullptr;

void CreateTervoMemory()
{
    if (gTervoUnitImages)
        return;
    gTervoUnitImages = new TervoUnitImage[kTervoUnitCount];
    for (int unit = 0; unit < kTervoUnitCount; ++unit)
        ProcessTervoUnitImage(gTervoUnitImages[unit].mBytes, kPrmOpReset);
    gTervoNotifier = new CPrmNotifier32;
    gTervoRemoteStore = new CRemoteTervoPrmRW(gTervoUnitImages);
    gTervoCurStore = new CCurTervoPrmRW(gTervoUnitImages);
}

void DestroyTervoMemory()
{
    // The stores go before the notifier and the images they use. Clearing gTervoUnitImages lets
    // CreateTervoMemory run again, as its guard tests that pointer.
    delete gTervoCurStore;
    gTervoCurStore = nullptr;
    delete gTervoRemoteStore;
    gTervoRemoteStore = nullptr;
    delete gTervoNotifier;
    gTervoNotifier = nullptr;
    delete[] gTervoUnitImages;
    gTervoUnitImages = nullptr;
}

void ResetTervoUnitImage(int unit)
{
    // Works on the bytes directly, so neither OnWritten nor OnUnitImageChanged is called from
    // here. An invalid unit gives a null image and nothing happens.
    if (gTervoCurStore)
        ProcessTervoUnitImage(gTervoCurStore->GetUnitImage(unit), kPrmOpReset);
}
