/*
 * Keeps one 2042-byte parameter image per unit and maps packed identifiers to bytes through
 * constant block and row tables. The same tables drive single reads and writes, whole-image
 * operations (defaults, range check, byte order) and the section resets and copies. The stores
 * share one set of images: a write first lands in the unit's image, then virtual hooks update the
 * current image, tell the notifier and, in the current store, transmit. CreateQuilloMemory must
 * run before listeners are built, because they take the notifier pointer in their constructors.
 */
#include "console/data/pmm/QuilloPrmRW.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "console/params/id/PrmStorage.h"
#include "console/data/pmm/UnitPrmTable.h"
#include "console/data/pmm/TargetQuillo.h"

namespace {

// The smallest int16_t value. It serves as the lower bound of several 16-bit ranges and as the
// default of some of them.
constexpr int kInf = -32768;

// One parameter of a block: its place in the block's record (-1: no
// storage) and its descriptor.
struct SQuilloPrmRow {
    int16_t offset;
    SPrmDesc desc;
};

constexpr SPrmDesc S8(int min, int max, int def, int count = 1) { return UnitS8(min, max, def, count); }
constexpr SPrmDesc S16(int min, int max, int def) { return UnitS16(min, max, def); }

// A row's position is its parameter number, so rows must not be reordered or removed. Offsets need
// not rise with the number: number 10 lies at byte 5 and number 15 at byte 3, while number 14 lies
// at byte 24 of the 38-byte record.
constexpr SQuilloPrmRow kSourceRows[] = {
    {0, S8(0, 1, 0)},           {1, S8(0, 1, 0)},           {2, S8(0, 1, 0)},           {4, S8(0, 1, 0)},
    {6, S16(-150, 150, 0)},     {8, S16(20, 1000, 120)},    {10, S16(36, 1600, 200)},   {12, S16(-150, 150, 0)},
    {14, S16(20, 20000, 1000)}, {16, S16(36, 1600, 200)},   {5, S8(0, 1, 0)},           {18, S16(-150, 150, 0)},
    {20, S16(1000, 20000, 10000)}, {22, S16(36, 1600, 200)}, {24, S16(kInf, 100, 0)},  {3, S8(1, 127, 64)},
    {26, S8(0, 1, 1)},          {27, S8(1, 3, 3)},          {28, S16(kInf, 100, 0)},    {30, S8(1, 127, 64)},
    {32, S8(0, 1, 1)},          {33, S8(1, 3, 3)},          {34, S16(kInf, 100, 0)},
};
constexpr SQuilloPrmRow kOutputRows[] = {
    {0, S8(0, 2, 0)}, {1, S8(0, 2, 0)}, {2, S16(kInf, 100, kInf)}, {4, S8(0, 1, 0)}, {5, S8(0, 1, 0)},
};
constexpr SQuilloPrmRow kMasterRows[] = {
    {0, S16(-150, 150, 0)}, {2, S16(20, 1000, 120)}, {4, S16(-150, 150, 0)}, {6, S16(1000, 20000, 10000)},
    {12, S16(kInf, 100, kInf)}, {8, S16(-400, 0, 0)}, {10, S16(0, 8000, 200)}, {14, S8(0, 1, 0)},
};
constexpr SQuilloPrmRow kReverbRows[] = {
    {0, S8(0, 1, 0)}, {1, S8(0, 6, 2)}, {2, S16(0, 2000, 200)}, {4, S16(100, 5000, 1500)},
    {6, S16(kInf, 100, 0)}, {8, S16(kInf, 100, 0)},
};
constexpr SQuilloPrmRow kPanelRows[] = {
    {0, S8(-64, 0, 0)}, {1, S8(0, 3, 2)}, {2, S16(kInf, 100, kInf)}, {4, S8(-64, 18, 0)},
    {6, S16(kInf, 0, kInf)}, {8, S8(0, 1, 0)},
};
// The name fills bytes 0..5 as six one-byte elements, and the last row ends at byte 22, which is
// the record stride given in kBlocks.
constexpr SQuilloPrmRow kGroupRows[] = {
    {0, S8(32, 127, 32, kQuilloGroupNameSize)}, {6, S8(0, 1, 0)}, {8, S16(-150, 150, 0)},
    {10, S16(-150, 150, 0)}, {12, S16(20, 20000, 1000)}, {14, S16(-150, 150, 0)},
    {16, S16(kInf, 200, 0)}, {18, S8(1, 127, 64)}, {20, S16(kInf, 100, kInf)},
};
constexpr SQuilloPrmRow kAssignRows[] = {{0, S8(-1, 16, -1)}};
// Numbers 1..7 sit at bytes 8..14, right behind the eight name characters. Numbers 8..18 have
// offset -1: GetQuilloPrmDesc still gives their descriptor, but ResolveQuilloPrm refuses them and
// ForEachValue skips them.
constexpr SQuilloPrmRow kUnitRows[] = {
    {0, S8(32, 127, 32, kQuilloUnitNameSize)}, {8, S8(0, 15, 0)}, {9, S8(0, 1, 0)}, {10, S8(0, 1, 0)},
    {11, S8(0, 1, 0)}, {12, S8(0, 1, 0)}, {13, S8(0, 1, 0)}, {14, S8(0, 1, 1)},
    {-1, S8(0, 1, 0)}, {-1, S8(0, 1, 0)}, {-1, S8(0, 1, 0)}, {-1, S8(0, 1, 0)}, {-1, S8(0, 1, 0)},
    {-1, S8(0, 1, 0)}, {-1, S8(0, 1, 0)}, {-1, S8(0, 1, 0)}, {-1, S8(0, 1, 0)}, {-1, S8(0, 1, 0)},
    {-1, S8(0, 1, 0)},
};

using SQuilloBlock = SUnitPrmBlock<SQuilloPrmRow>;

// Memory-section blocks first, the unit section's block last.
constexpr SQuilloBlock kBlocks[] = {
    UnitPrmBlock(QuilloPrmId::kMixCh, 18, kQuilloSourceCount, 38, kSourceRows),
    UnitPrmBlock(QuilloPrmId::kMixFx, 1538, 1, 0, kReverbRows),
    UnitPrmBlock(QuilloPrmId::kMixGrp, 1548, kQuilloGroupCount, 22, kGroupRows),
    UnitPrmBlock(QuilloPrmId::kMixAsgn, 1900, kQuilloSourceCount, 1, kAssignRows),
    UnitPrmBlock(QuilloPrmId::kMixMain, 1940, 1, 0, kMasterRows),
    UnitPrmBlock(QuilloPrmId::kMixAux, 1956, 1, 0, kOutputRows),
    UnitPrmBlock(QuilloPrmId::kMixMisc, 1962, 1, 0, kPanelRows),
    UnitPrmBlock(QuilloPrmId::kSystem, kQuilloUnitNameOffset, 1, 0, kUnitRows),
};
// These two counts index kBlocks: entries 0..6 are the memory section and entry 7 is the unit
// section. A block added to the table must keep that split and change both counts.
constexpr int kMemoryBlockCount = 7;
constexpr int kAllBlockCount = 8;

// Block numbers are not positions in kBlocks (block 4 is the second entry), hence the search.
// Blocks without an entry, such as 11 to 13, give null.
const SQuilloBlock* FindBlock(int block)
{
    for (const SQuilloBlock& b : kBlocks)
        if (b.block == block)
            return &b;
    return nullptr;
}

// The place of row r, record i, element e relative to the block's records.
int PlaceOf(const SQuilloBlock& b, const SQuilloPrmRow& r, int i, int e)
{
    return b.base + i * b.stride + r.offset + e * PrmStorageSize(r.desc.mType);
}

// Calls fn(desc, storage) for every stored value of blocks [first, last);
// `origin` is the image offset that `data` stands for.
template <class Fn>
void ForEachValue(uint8_t* data, int origin, int first, int last, Fn fn)
{
    for (int k = first; k < last; ++k) {
        const SQuilloBlock& b = kBlocks[k];
        for (int i = 0; i < b.records; ++i)
            for (int p = 0; p < b.rowCount; ++p) {
                const SQuilloPrmRow& r = b.rows[p];
                if (r.offset < 0)
                    continue;
                for (int e = 0; e < r.desc.mCount; ++e)
                    fn(&r.desc, data + PlaceOf(b, r, i, e) - origin);
            }
    }
}

void SwapWord(uint8_t* p)
{
    std::swap(p[0], p[1]);
}

// Op 3 on a header word: the units send least significant byte first.
void ToTransferOrder(uint8_t* p)
{
    if constexpr (std::endian::native == std::endian::big)
        SwapWord(p);
}

// Stores the low 16 bits in host order. The memcpy avoids an aligned uint16_t access through a
// byte pointer.
void WriteWord(uint8_t* p, int value)
{
    const uint16_t w = static_cast<uint16_t>(value);
    std::memcpy(p, &w, sizeof w);
}

// The word is read as unsigned, so the result lies in 0..65535 and version comparisons never see a
// negative number.
int ReadWord(const uint8_t* p)
{
    uint16_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

bool ApplyToValues(uint8_t* data, int origin, int first, int last, int op)
{
    bool ok = true;
    // ApplyPrmValueOp stands left of && so that it runs for every value even after one has failed.
    // With the operands swapped, the first failure would leave the remaining values unprocessed.
    ForEachValue(data, origin, first, last, [&](const SPrmDesc* d, uint8_t* s) { ok = ApplyPrmValueOp(op, d, s) && ok; });
    return ok;
}

// Header words have no row in the tables, so ForEachValue never reaches them and their byte order
// is handled here. Reset and range check leave them alone.
void ApplyToWord(uint8_t* p, int op)
{
    if (op == kPrmOpSwap)
        SwapWord(p);
    else if (op == kPrmOpRewrite)
        ToTransferOrder(p);
}

PrmId SourcePrm(int source, int prm) { return QuilloPrmId::Make(QuilloPrmId::kMixCh, 0, 0, source, 0, prm); }

// Does nothing when the id resolves to no storage. A bare memory section may be passed instead of
// an image, as both start at byte 0, but only with ids of the memory blocks: a kSystem id would
// point beyond its 2010 bytes.
void SetValue(uint8_t* image, PrmId id, int value)
{
    SPrmHandle h;
    if (ResolveQuilloPrm(image, id, &h))
        WritePrmValue(h.mDesc, h.mData, value);
}


constexpr char kNewMemoryName[] = "MEMORY";
// Exactly kQuilloUnitNameSize characters, blank included.
constexpr char kNoName[] = "NO NAME ";

}  // namespace

// --- descriptors and layout ----------------------------------------------------

const SPrmDesc* GetQuilloPrmDesc(PrmId id)
{
    const SQuilloBlock* b = FindBlock(QuilloPrmId::Block(id));
    const int prm = QuilloPrmId::Number(id);
    // A descriptor does not prove that there is storage: the rows with offset -1 are returned too.
    return b && prm < b->rowCount ? &b->rows[prm].desc : nullptr;
}

// Example: 0x0800400E splits into block 1, index 2, element 0, number 14 and so lands on byte 118.
// The handle is filled only on success, and only its mData and mDesc.
bool ResolveQuilloPrm(uint8_t* image, PrmId id, SPrmHandle* handle)
{
    // The unsigned comparison also turns away negative ids such as the list terminator -1.
    if (!image || static_cast<uint32_t>(id) >= QuilloPrmId::kFirstUnresolved)
        return false;
    const int block = QuilloPrmId::Block(id);
    const int index = QuilloPrmId::Index(id);
    const int element = QuilloPrmId::Element(id);
    const int prm = QuilloPrmId::Number(id);
    const SQuilloBlock* b = FindBlock(block);
    if (!b || prm >= b->rowCount || index >= b->records)
        return false;
    if (block == QuilloPrmId::kMixAsgn && (prm != 0 || element != 0))
        return false;
    const SQuilloPrmRow& r = b->rows[prm];
    // The element test keeps a name id inside its own field: element 6 of a group name would
    // otherwise address the byte behind the name.
    if (r.offset < 0 || element >= r.desc.mCount)
        return false;
    handle->mData = image + PlaceOf(*b, r, index, element);
    handle->mDesc = &r.desc;
    return true;
}

bool ProcessQuilloMemorySection(uint8_t* section, int op)
{
    if (!section)
        return false;
    // Clearing first also zeroes the section word and the gaps between values, which no row
    // covers. It has to precede ApplyToValues, or it would wipe the defaults.
    if (op == kPrmOpReset) {
        std::memset(section, 0, kQuilloMemorySize);
        std::memcpy(section + kQuilloNameOffset, kNewMemoryName, sizeof kNewMemoryName - 1);
    }
    // The memory's name at bytes 2..17 belongs to no block, so swaps and range checks pass it by.
    const bool ok = ApplyToValues(section, 0, 0, kMemoryBlockCount, op);
    ApplyToWord(section, op);
    if (op != kPrmOpReset)
        return ok;
    // A new memory departs from the table defaults: sources 0..15 get 0 for number 14 and are
    // assigned to the group of the same index, while sources 16..39 get kInf and -1, which is no
    // group.
    for (int i = 0; i < kQuilloSourceCount; ++i) {
        SetValue(section, SourcePrm(i, 14), i < 16 ? 0 : kInf);
        SetValue(section, QuilloPrmId::Make(QuilloPrmId::kMixAsgn, 0, 0, i, 0, 0), i < 16 ? i : -1);
    }
    for (int g = 0; g < kQuilloGroupCount; ++g) {
        char name[16];
        // Left-justified padding makes the text exactly six characters, "GRP1  " for the first
        // group and "GRP16 " for the last. The terminator is not copied, since the field has no
        // room for it.
        std::snprintf(name, sizeof name, "GRP%-3d", g + 1);
        std::memcpy(section + 1548 + 22 * g, name, kQuilloGroupNameSize);
    }
    return ok;
}

bool ProcessQuilloUnitSection(uint8_t* section, int op, const char* name)
{
    if (!section)
        return false;
    if (op == kPrmOpReset)
        std::memset(section, 0, kQuilloUnitSectionSize);
    // Only the last block is walked, with the section's own offset as origin because the buffer
    // starts at image byte 2010.
    const bool ok = ApplyToValues(section, kQuilloUnitSectionOffset, kMemoryBlockCount, kAllBlockCount, op);
    // The three words at bytes 0, 2 and 4 are the format word, the system version and the panel
    // version.
    for (int w = 0; w < 3; ++w)
        ApplyToWord(section + 2 * w, op);
    if (op == kPrmOpReset) {
        WriteWord(section, 1);
        // This version is above kQuilloLastOldVersion, so CopyQuilloSettings does not treat a new
        // image as one from an old unit.
        WriteWord(section + 2, 0x1003);
        WriteWord(section + 4, 0x1000);
        uint8_t* unitName = section + (kQuilloUnitNameOffset - kQuilloUnitSectionOffset);
        if (!name)
            name = kNoName;
        // Blanks go in first so that a short name is padded: "AB" becomes "AB" and six blanks. A
        // longer name is cut at eight characters, and no terminator is stored.
        std::memset(unitName, ' ', kQuilloUnitNameSize);
        std::memcpy(unitName, name, std::min<size_t>(std::strlen(name), kQuilloUnitNameSize));
    }
    return ok;
}

bool ProcessQuilloUnitImage(uint8_t* image, int op, const char* name)
{
    if (!image)
        return false;
    // Both results are taken before they are combined, so a failure in the memory section cannot
    // skip the unit section. For a byte swap that would leave the image in mixed order.
    const bool memory = ProcessQuilloMemorySection(image, op);
    const bool unit = ProcessQuilloUnitSection(image + kQuilloUnitSectionOffset, op, name);
    return memory && unit;
}

// --- stores ---------------------------------------------------------------------

bool CQuilloPrmRW::Resolve(PrmId id, SPrmHandle* handle)
{
    return ResolveQuilloPrm(mImage, id, handle);
}

// Negative counts become 0, which makes Get refuse every request. The array is allocated without
// an initialiser so its bytes stay unwritten, and mNew is the template that Get copies from.
CQuilloUnitImages::CQuilloUnitImages(int ports, int units)
    : mPorts(std::max(ports, 0)),
      mUnits(std::max(units, 0)),
      mImages(new QuilloUnitImage[static_cast<size_t>(mPorts) * static_cast<size_t>(mUnits)]),
      mSet(static_cast<size_t>(mPorts) * static_cast<size_t>(mUnits), false)
{
    ProcessQuilloUnitImage(mNew.mBytes, kPrmOpReset);
}

uint8_t* CQuilloUnitImages::Get(int port, int unit)
{
    if (port < 0 || port >= mPorts || unit < 0 || unit >= mUnits) return nullptr;
    // With 128 units per port, port 1 unit 5 is entry 1 * 128 + 5 = 133.
    const size_t index = static_cast<size_t>(port) * static_cast<size_t>(mUnits) + static_cast<size_t>(unit);
    // The template is copied on the first request only; copying again would discard the unit's
    // edits. The array is never reallocated, so a returned pointer holds as long as this object
    // lives.
    if (!mSet[index]) {
        mImages[index] = mNew;
        mSet[index] = true;
    }
    return mImages[index].mBytes;
}

CEveryQuilloPrmRW::CEveryQuilloPrmRW(CQuilloUnitImages* images) : mImages(images) {}

// Although const, this may fill in an image that is asked for the first time.
uint8_t* CEveryQuilloPrmRW::GetUnitImage(int port, int unit) const
{
    return mImages ? mImages->Get(port, unit) : nullptr;
}

// A port or unit without an image gives a null pointer, which ResolveQuilloPrm answers with false.
bool CEveryQuilloPrmRW::Resolve(PrmId id, SPrmHandle* handle)
{
    return ResolveQuilloPrm(GetUnitImage(QuilloPrmId::Port(id), QuilloPrmId::Unit(id)), id, handle);
}

// Here TransmitPrm is an empty virtual; CCurQuilloPrmRW overrides it to send. The handle's id
// still carries the port and unit bits that tell where the value belongs.
void CEveryQuilloPrmRW::OnWritten(const SPrmHandle* handle, int value)
{
    TransmitPrm(handle->mId, value);
}

namespace {
bool CopyOut(const uint8_t* image, int offset, int size, uint8_t* out)
{
    if (!image || !out)
        return false;
    std::memcpy(out, image + offset, static_cast<size_t>(size));
    return true;
}
bool CopyIn(uint8_t* image, int offset, int size, const uint8_t* in)
{
    if (!image || !in)
        return false;
    // memmove allows the input to overlap the destination, for instance when a caller passes a
    // pointer obtained from GetUnitImage.
    std::memmove(image + offset, in, static_cast<size_t>(size));
    return true;
}
}  // namespace

bool CEveryQuilloPrmRW::CopyUnitImage(int port, int unit, uint8_t* out) const
{
    return CopyOut(GetUnitImage(port, unit), 0, kQuilloImageSize, out);
}

bool CEveryQuilloPrmRW::CopyMemorySection(int port, int unit, uint8_t* out) const
{
    return CopyOut(GetUnitImage(port, unit), 0, kQuilloMemorySize, out);
}

bool CEveryQuilloPrmRW::GetUnitHeader(int port, int unit, uint8_t* out) const
{
    return CopyOut(GetUnitImage(port, unit), kQuilloUnitSectionOffset, kQuilloUnitSectionSize, out);
}

// The bytes go in unchecked and unconverted, so the input must already be in host order. The
// change hook runs after the copy because overrides read the stored image, and it does not run
// when the copy is refused.
bool CEveryQuilloPrmRW::SetUnitImage(int port, int unit, const uint8_t* image)
{
    if (!CopyIn(GetUnitImage(port, unit), 0, kQuilloImageSize, image))
        return false;
    OnUnitImageChanged(port, unit);
    return true;
}

bool CEveryQuilloPrmRW::SetMemorySection(int port, int unit, const uint8_t* data)
{
    if (!CopyIn(GetUnitImage(port, unit), 0, kQuilloMemorySize, data))
        return false;
    OnMemorySectionChanged(port, unit);
    return true;
}

bool CEveryQuilloPrmRW::SetUnitSection(int port, int unit, const uint8_t* data)
{
    if (!CopyIn(GetUnitImage(port, unit), kQuilloUnitSectionOffset, kQuilloUnitSectionSize, data))
        return false;
    OnUnitSectionChanged(port, unit);
    return true;
}

bool CEveryQuilloPrmRW::CopySettingsFrom(int port, int unit, const uint8_t* image)
{
    uint8_t* dest = GetUnitImage(port, unit);
    if (!dest || !image)
        return false;
    CopyQuilloSettings(dest, image);
    // The copied settings are scattered through both sections, so the change is announced as one
    // of the whole image.
    OnUnitImageChanged(port, unit);
    return true;
}

bool CEveryQuilloPrmRW::CopyUnitSettings(int port, int unit, int fromPort, int fromUnit)
{
    return CopySettingsFrom(port, unit, GetUnitImage(fromPort, fromUnit));
}

void CEveryQuilloPrmRW::OnUnitImageChanged(int port, int unit)
{
    TransmitUnitImage(port, unit);
}

void CEveryQuilloPrmRW::OnMemorySectionChanged(int port, int unit)
{
    TransmitMemorySection(port, unit);
}

void CEveryQuilloPrmRW::OnUnitSectionChanged(int port, int unit)
{
    TransmitUnitSection(port, unit);
}

CRemoteQuilloPrmRW::CRemoteQuilloPrmRW(CQuilloUnitImages* images, uint8_t* currentImage)
    : CEveryQuilloPrmRW(images), mCurrent(currentImage)
{
}

namespace {
// Without a target server no unit counts as selected.
bool IsSelectedUnit(int port, int unit)
{
    return gTargetQuilloServer && gTargetQuilloServer->GetPort() == port && gTargetQuilloServer->GetUnit() == unit;
}
void NotifyAllQuillo()
{
    if (gQuilloNotifier)
        gQuilloNotifier->NotifyAll();
}
}  // namespace

void CRemoteQuilloPrmRW::OnWritten(const SPrmHandle* handle, int value)
{
    const PrmId id = handle->mId;
    // The current image is updated before the notifier runs, so a listener that reads it in
    // response finds the new value. The port and unit bits may stay in the id, since a
    // single-image store ignores them.
    if (mCurrent && IsSelectedUnit(QuilloPrmId::Port(id), QuilloPrmId::Unit(id)))
        CQuilloPrmRW(mCurrent).Set(id, value);
    if (gQuilloNotifier)
        gQuilloNotifier->NotifyChanged(id);
    TransmitPrm(id, value);
}

void CRemoteQuilloPrmRW::RefreshCurrentImage(int port, int unit)
{
    if (!mCurrent)
        return;
    // Negative numbers are dealt with before the selection test, because CopyUnitImage has no
    // image to copy for them.
    if (port < 0 || unit < 0)
        ProcessQuilloUnitImage(mCurrent, kPrmOpReset);
    else if (IsSelectedUnit(port, unit))
        CopyUnitImage(port, unit, mCurrent);
}

void CRemoteQuilloPrmRW::OnUnitImageChanged(int port, int unit)
{
    // The refresh copies from the unit's stored image, so it relies on the setter having written
    // that first. It precedes the notification so that listeners do not read the old current
    // image.
    RefreshCurrentImage(port, unit);
    NotifyAllQuillo();
    TransmitUnitImage(port, unit);
}

void CRemoteQuilloPrmRW::OnMemorySectionChanged(int port, int unit)
{
    RefreshCurrentImage(port, unit);
    NotifyAllQuillo();
    TransmitMemorySection(port, unit);
}

void CRemoteQuilloPrmRW::OnUnitSectionChanged(int port, int unit)
{
    NotifyAllQuillo();
    TransmitUnitSection(port, unit);
}

// constinit forces constant initialisation, so the hook is usable by initialisers in other
// translation units whatever their order.
constinit Hook<CQuilloTransmitter*> gQuilloTransmitter;

void CCurQuilloPrmRW::TransmitPrm(PrmId id, int value)
{
    // Mode 1 is tested here because SendQuilloParam takes no mode; the section transfers below
    // pass theirs on to the transmitter.
    if (mTransmitMode != 1 && gQuilloTransmitter)
        gQuilloTransmitter->SendQuilloParam(id, value);
}

void CCurQuilloPrmRW::TransmitUnitImage(int port, int unit)
{
    if (gQuilloTransmitter)
        gQuilloTransmitter->SendQuilloLibMessage(port, unit, kQuilloTransferImage, 0, mTransmitMode);
}

void CCurQuilloPrmRW::TransmitMemorySection(int port, int unit)
{
    if (gQuilloTransmitter)
        gQuilloTransmitter->SendQuilloLibMessage(port, unit, kQuilloTransferMemory, 0, mTransmitMode);
}

void CCurQuilloPrmRW::TransmitUnitSection(int port, int unit)
{
    if (gQuilloTransmitter)
        gQuilloTransmitter->SendQuilloLibMessage(port, unit, kQuilloTransferSettings, 0, mTransmitMode);
}

// --- globals ----------------------------------------------------------------------

CQuilloUnitImages* gQuilloUnitImages = nullptr;
CRemoteQuilloPrmRW* gQuilloRemoteStore = nullptr;
CCurQuilloPrmRW* gQuilloCurStore = nullptr;
CPrmNotifier32* gQuilloNotifier = nullptr;

// A second call returns at once and leaves the existing memory alone. Both stores get the same
// images and the same current image, so an edit through one is visible through the other. The
// current image stays the caller's and must outlive the stores.
void CreateQuilloMemory(uint8_t* currentImage)
{
    if (gQuilloUnitImages) return;
    gQuilloUnitImages = new CQuilloUnitImages(kQuilloPortCount, kQuilloUnitsPerPort);
    if (currentImage)
        ProcessQuilloUnitImage(currentImage, kPrmOpReset);
    gQuilloNotifier = new CPrmNotifier32;
    gQuilloRemoteStore = new CRemoteQuilloPrmRW(gQuilloUnitImages, currentImage);
    gQuilloCurStore = new CCurQuilloPrmRW(gQuilloUnitImages, currentImage);
}

// The stores go before the images, to which they hold plain pointers. Each global is nulled so
// that later checks see no memory and CreateQuilloMemory can run again. Listeners keep their own
// copy of the notifier pointer, which is stale from here on.
void DestroyQuilloMemory()
{
    delete gQuilloCurStore;
    gQuilloCurStore = nullptr;
    delete gQuilloRemoteStore;
    gQuilloRemoteStore = nullptr;
    delete gQuilloNotifier;
    gQuilloNotifier = nullptr;
    delete gQuilloUnitImages;
    gQuilloUnitImages = nullptr;
}

// Both choices write the same images; what differs is whether the change is transmitted. The
// result is null while no memory exists.
CEveryQuilloPrmRW* GetQuilloStore(int origin)
{
    if (origin == -1)
        return gQuilloCurStore;
    return gQuilloRemoteStore;
}

void WriteQuilloPrmFromUnit(PrmId id, int value)
{
    if (gQuilloRemoteStore)
        gQuilloRemoteStore->Set(id, value);
}

// --- sections ---------------------------------------------------------------------

namespace {
constexpr int kSourcesBegin = 18, kSourcesEnd = 1538;
// This range joins two neighbouring blocks: the reverb at 1538..1547 and the 16 group records of
// 22 bytes from 1548.
constexpr int kGroupMixBegin = 1538, kGroupMixEnd = 1900;
constexpr int kAssignBegin = 1900, kAssignEnd = 1940;

// Writes only the values that have rows and leaves gap bytes as they were. Origin 0 means that
// image must begin at the first byte of the memory section.
void ResetBlock(uint8_t* image, int block)
{
    for (int k = 0; k < kAllBlockCount; ++k)
        if (kBlocks[k].block == block)
            ApplyToValues(image, 0, k, k + 1, kPrmOpReset);
}

void CopyRange(uint8_t* dest, const uint8_t* src, int begin, int end)
{
    std::memmove(dest + begin, src + begin, static_cast<size_t>(end - begin));
}

constexpr int kAllSectionBits = 63;
}  // namespace

bool ResetQuilloSources(uint8_t* image)
{
    ResetBlock(image, QuilloPrmId::kMixCh);
    // The table default for number 14 is 0, so it is overwritten with kInf for all 40 sources,
    // unlike a new memory, where the first 16 keep 0.
    for (int i = 0; i < kQuilloSourceCount; ++i)
        SetValue(image, SourcePrm(i, 14), kInf);
    return true;
}

bool ClearQuilloAssignments(uint8_t* image)
{
    // Assignments are single signed bytes, so 0xFF in each of the 40 is -1, the row's default.
    std::memset(image + kAssignBegin, 0xFF, kAssignEnd - kAssignBegin);
    return true;
}

bool ResetQuilloGroupMix(uint8_t* image)
{
    // The block reset would turn the names into blanks, their default, so they are set aside and
    // put back afterwards.
    uint8_t names[kQuilloGroupCount][kQuilloGroupNameSize];
    for (int g = 0; g < kQuilloGroupCount; ++g)
        std::memcpy(names[g], image + 1548 + 22 * g, kQuilloGroupNameSize);
    ResetBlock(image, QuilloPrmId::kMixGrp);
    for (int g = 0; g < kQuilloGroupCount; ++g)
        std::memcpy(image + 1548 + 22 * g, names[g], kQuilloGroupNameSize);
    ResetBlock(image, QuilloPrmId::kMixFx);
    return true;
}

// The first four ids are numbers 2, 3, 5 and 6 of the unit settings (block 10), the others numbers
// 0, 1 and 3 of the output block (block 2). ForEachPreference runs until the closing -1, which
// must stay last.
const int32_t QuilloPreferenceList[] = {0x50000002, 0x50000003, 0x50000005, 0x50000006,
                                        0x10000000, 0x10000001, 0x10000003, -1};

namespace {
// Calls fn(id) for every element of every preference.
template <class Fn>
void ForEachPreference(Fn fn)
{
    for (const int32_t* p = QuilloPreferenceList; *p != -1; ++p) {
        const PrmId id = static_cast<PrmId>(*p);
        const SPrmDesc* d = GetQuilloPrmDesc(id);
        // The element field starts at bit 7, so adding 128 moves to the next element. An id
        // without a descriptor is skipped.
        for (int e = 0; d && e < d->mCount; ++e)
            fn(static_cast<PrmId>(static_cast<uint32_t>(id) + 128u * static_cast<uint32_t>(e)));
    }
}
}  // namespace

bool ResetQuilloPreferences(uint8_t* image)
{
    CQuilloPrmRW store(image);
    ForEachPreference([&](PrmId id) { store.ResetToDefault(id); });
    return true;
}

bool CopyQuilloSourceRecords(uint8_t* dest, const uint8_t* src)
{
    CopyRange(dest, src, kSourcesBegin, kSourcesEnd);
    return true;
}

bool CopyQuilloAssignments(uint8_t* dest, const uint8_t* src)
{
    CopyRange(dest, src, kAssignBegin, kAssignEnd);
    return true;
}

bool CopyQuilloGroupMix(uint8_t* dest, const uint8_t* src)
{
    CopyRange(dest, src, kGroupMixBegin, kGroupMixEnd);
    return true;
}

bool CopyQuilloPreferences(uint8_t* dest, const uint8_t* src)
{
    // The store takes a writable pointer, hence the const_cast; src is only read. The preferences
    // lie in both sections of the image, so they are copied one by one and not as a range.
    CQuilloPrmRW to(dest), from(const_cast<uint8_t*>(src));
    ForEachPreference([&](PrmId id) { to.Set(id, from.Get(id)); });
    return true;
}

// The sections do not overlap, so any mix of bits may be set. The answer reflects the mask alone:
// 16 gives true though nothing is reset for it, and 64 gives false.
bool InitializeQuilloSections(uint8_t* image, int mask)
{
    if (mask & kQuilloSectionSources)
        ResetQuilloSources(image);
    if (mask & kQuilloSectionAssign)
        ClearQuilloAssignments(image);
    if (mask & kQuilloSectionGroupMix)
        ResetQuilloGroupMix(image);
    if (mask & kQuilloSectionPreferences)
        ResetQuilloPreferences(image);
    return (mask & kAllSectionBits) != 0;
}

bool CopyQuilloSections(uint8_t* dest, const uint8_t* src, int mask)
{
    if (mask & kQuilloSectionSources)
        CopyQuilloSourceRecords(dest, src);
    if (mask & kQuilloSectionAssign)
        CopyQuilloAssignments(dest, src);
    if (mask & kQuilloSectionGroupMix)
        CopyQuilloGroupMix(dest, src);
    if (mask & kQuilloSectionPreferences)
        CopyQuilloPreferences(dest, src);
    if (mask & kQuilloSectionUnitName)
        CopyRange(dest, src, kQuilloUnitNameOffset, kQuilloUnitNameOffset + kQuilloUnitNameSize);
    return (mask & kAllSectionBits) != 0;
}

namespace {
// One step in the index field, 1 << 13, which moves an id to the next source or group.
constexpr uint32_t kSourceStep = 0x2000;
constexpr uint32_t kMixOnlyAssigned = 0x50000007;
}  // namespace

// Each row stands for count records, with ids step apart. Only listed parameters are copied:
// source numbers 1 and 2, group number 1, the master and panel blocks and the unit's name are
// absent, so the destination keeps its own.
const SQuilloCopyRow QuilloCopyTable[] = {
    {40, 0x08000000, kSourceStep}, {40, 0x08000003, kSourceStep}, {40, 0x08000004, kSourceStep},
    {40, 0x08000005, kSourceStep}, {40, 0x08000006, kSourceStep}, {40, 0x08000007, kSourceStep},
    {40, 0x08000008, kSourceStep}, {40, 0x08000009, kSourceStep}, {40, 0x0800000A, kSourceStep},
    {40, 0x0800000B, kSourceStep}, {40, 0x0800000C, kSourceStep}, {40, 0x0800000D, kSourceStep},
    {40, 0x0800000E, kSourceStep}, {40, 0x0800000F, kSourceStep}, {40, 0x08000010, kSourceStep},
    {40, 0x08000011, kSourceStep}, {40, 0x08000012, kSourceStep}, {40, 0x08000013, kSourceStep},
    {40, 0x08000014, kSourceStep}, {40, 0x08000015, kSourceStep}, {40, 0x08000016, kSourceStep},
    {16, 0x30000000, kSourceStep}, {16, 0x30000002, kSourceStep}, {16, 0x30000003, kSourceStep},
    {16, 0x30000004, kSourceStep}, {16, 0x30000005, kSourceStep}, {16, 0x30000006, kSourceStep},
    {16, 0x30000007, kSourceStep}, {16, 0x30000008, kSourceStep}, {40, 0x38000000, kSourceStep},
    {1, 0x20000000, 0},            {1, 0x20000001, 0},            {1, 0x20000002, 0},
    {1, 0x20000003, 0},            {1, 0x20000004, 0},            {1, 0x20000005, 0},
    {1, 0x10000001, 0},            {1, 0x10000000, 0},            {1, kMixOnlyAssigned, 0},
};
const int kQuilloCopyTableRows = static_cast<int>(sizeof QuilloCopyTable / sizeof QuilloCopyTable[0]);

void CopyQuilloSettings(uint8_t* dest, const uint8_t* src)
{
    CQuilloPrmRW to(dest), from(const_cast<uint8_t*>(src));
    // src must be a whole image in host order, because the version word at 2012 lies in the unit
    // section. 0x1002 counts as old, 0x1003 does not.
    const bool oldUnit = ReadWord(src + kQuilloImageVersionOffset) <= kQuilloLastOldVersion;
    for (const SQuilloCopyRow& row : QuilloCopyTable) {
        const SPrmDesc* d = GetQuilloPrmDesc(static_cast<PrmId>(row.id));
        for (int n = 0; d && n < row.count; ++n)
            for (int e = 0; e < d->mCount; ++e) {
                // Example: row 0x30000000 with n = 3 and e = 2 gives 0x30006100, the third
                // character of group 3's name.
                const PrmId id = static_cast<PrmId>(row.id + row.step * static_cast<uint32_t>(n) + 128u * static_cast<uint32_t>(e));
                to.Set(id, row.id == kMixOnlyAssigned && oldUnit ? 0 : from.Get(id));
            }
    }
}

// --- listeners ----------------------------------------------------------------------

namespace {
// Looked up at each call, so a listener gets the null store when no memory exists and never a null
// pointer.
CPrmRW* QuilloListenerStore()
{
    return gQuilloCurStore ? static_cast<CPrmRW*>(gQuilloCurStore) : &GetNullPrmRW();
}
}  // namespace

// The notifier is read once, at construction; a listener built before CreateQuilloMemory holds
// null and does not pick up the later one.
CPrmListenerQuillo::CPrmListenerQuillo() { mNotifier = gQuilloNotifier; }
CPrmListenerQuillo::CPrmListenerQuillo(CPrmListener* owner) : CPrmListener(owner) { mNotifier = gQuilloNotifier; }
CPrmListenerQuillo::CPrmListenerQuillo(CPrmDrawTarget* pane) : CPrmListener(pane) { mNotifier = gQuilloNotifier; }
CPrmRW* CPrmListenerQuillo::GetPrmRW() { return QuilloListenerStore(); }

CPrmListenerQuilloSub::CPrmListenerQuilloSub(CPrmListener* owner) : CPrmListenerSub(owner) { mNotifier = gQuilloNotifier; }
CPrmRW* CPrmListenerQuilloSub::GetPrmRW() { return QuilloListenerStore(); }

CPrmListenerQuilloNameBase::CPrmListenerQuilloNameBase(int length, CPrmDrawTarget* pane)
    : CPrmListenerName(length, 128, pane)
{
    mNotifier = gQuilloNotifier;
}
CPrmRW* CPrmListenerQuilloNameBase::GetPrmRW() { return QuilloListenerStore(); }

void CopyQuilloNameText(const CPrmListenerName& listener, char* out)
{
    const int n = listener.GetCount();
    std::memcpy(out, listener.GetText(), static_cast<size_t>(n));
    out[n] = '\0';
    // Stopping at index 1 keeps the first character, so an all-blank name becomes a single blank
    // and not an empty string. With a count of 0 the loop does not run and out is empty.
    for (int k = n - 1; k >= 1 && out[k] == ' '; --k)
        out[k] = '\0';
}
