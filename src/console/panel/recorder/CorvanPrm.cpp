/*
 * Keeps each recorder unit's parameters in a packed byte image and reads and writes them by
 * identifier. Descriptor tables give each item's range, default, type and element count; SLayout
 * turns them into byte offsets once, and Locate and InitCorvanImage work from these. A store
 * resolves an identifier to an address in one unit's image, and the changes are then told to
 * gCorvanPrmNotifier. The current and the remote store share the same images, so a value set
 * through one is read through the other. CreateCorvanPrm must run before the globals lead to real
 * memory; until then gCorvanPrmRW is the null store.
 */
#include "console/panel/recorder/CorvanPrm.h"

#include <climits>
#include <cstring>

#include "console/params/id/PrmStorage.h"

CPrmRW* gCorvanPrmRW = &GetNullPrmRW();
CPrmNotifier* gCorvanPrmNotifier = nullptr;
CCurCorvanPrmRW* gCurCorvanPrmRW = nullptr;
CRemoteCorvanPrmRW* gRemoteCorvanPrmRW = nullptr;
CCorvanPrmInfoManager* gCorvanPrmInfoManager = nullptr;

namespace {

constexpr SPrmDesc D(int min, int max, int def = 0, int type = kPrmS8, int count = 1)
{
    return SPrmDesc{min, max, def, static_cast<int16_t>(type), static_cast<int16_t>(count)};
}
// Holds the place of an item number without storage, so that later items keep their numbers;
// Locate refuses it because its size is 0.
constexpr SPrmDesc kNone = D(0, 0, 0, kPrmNone);
constexpr SPrmDesc kPos = D(0, INT_MAX, 0, kPrmS32);

constexpr SPrmDesc kStatus[] = {D(0, 1, 1), D(0, 1), D(-1, 8, -1), D(0, 255, 0, kPrmU8, 2)};
constexpr SPrmDesc kSong[] = {kPos, kPos};
// The first eight entries also describe block 4 (see BlockOf), so a change among them alters both
// blocks.
constexpr SPrmDesc kSettings[] = {
    D(0, 127, 0, kPrmS8, 16), kPos, kPos, kPos, D(0, 2), D(0, 2), D(0, 2), D(0, 4), D(0, 1),
    D(0, 16777215, 0, kPrmS32), D(0, 2), D(0, 1), D(0, 3, 1), D(0, 1), D(0, 55, 0, kPrmS8, 80),
    D(0, 1, 0, kPrmS8, 80), D(0, 1, 0, kPrmS8, 80), D(0, 127, 0, kPrmS8, 80), D(0, 127, 0, kPrmS8, 32), D(0, 5),
};
constexpr SPrmDesc kTrack[] = {
    D(0, 127, 0, kPrmS8, 6), D(-1, 159, -1, kPrmS16), D(-1, 159, -1, kPrmS16), D(0, 1), D(0, 2),
    D(-32768, 0, 0, kPrmS16), D(0, 1), D(0, 1), D(0, 1), D(-1, 75, 0, kPrmS16), D(0, 74, 0, kPrmS16), D(0, 99),
};
constexpr SPrmDesc kMarker[] = {D(0, 2147483646, 0, kPrmS32), D(0, 127, 0, kPrmS8, 16), D(0, 1)};
constexpr SPrmDesc kSetup[] = {
    D(0, 6, 6), D(0, 1), D(0, 2), D(0, 127, 0, kPrmS8, 2), D(0, 1, 1), D(0, 1), D(0, 4),
    D(0, 18, 18), D(0, 2, 1), D(0, 1), D(0, 36, 18), D(0, 25, 1), D(0, 1, 1), D(0, 1),
};
constexpr SPrmDesc kTransport[] = {
    D(0, 2147483646, 0, kPrmS32), D(1, INT_MAX, 1, kPrmS32), D(0, 2), D(0, 4, 0, kPrmS8, 2),
    kNone, kNone, kNone, kNone,
    D(0, 2, 0, kPrmS8, 4), D(0, 40, 0, kPrmS8, 4), D(0, 40, 0, kPrmS8, 4), D(0, 127, 32, kPrmS8, 16),
    D(0, 2), D(0, 2), D(0, 2, 2), D(0, 1), kNone, kNone, kNone,
    D(0, 16777215, 0, kPrmS32), D(0, 1), D(1, 48, 0), D(-1, 6, -1), D(0, 100),
    kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
};
// BlockOf repeats these sizes as literals; a table that gains or loses an entry stops the build
// here until both agree.
static_assert(std::size(kSettings) == 20 && std::size(kTrack) == 12 && std::size(kSetup) == 14);
static_assert(std::size(kTransport) == 34);

struct SBlock {
    const SPrmDesc* descs;
    int count;
};

SBlock BlockOf(int block)
{
    switch (block) {
    case kCorvanBlockStatus: return {kStatus, 4};
    case kCorvanBlockSong:
    // Same descriptors as block 1 but separate storage, since SLayout gives each block number its
    // own offsets.
    case kCorvanBlockSong2: return {kSong, 2};
    case kCorvanBlockSettings: return {kSettings, 20};
    case kCorvanBlockSongInfo: return {kSettings, 8};
    case kCorvanBlockTrack: return {kTrack, 12};
    case kCorvanBlockMarker: return {kMarker, 3};
    case kCorvanBlockSetup: return {kSetup, 14};
    case kCorvanBlockTransport: return {kTransport, 34};
    default: return {nullptr, 0};
    }
}

// How many groups an item has.
int GroupsOf(int block, int item)
{
    if (block == kCorvanBlockTrack) return kCorvanTracks;
    if (block == kCorvanBlockMarker) return kCorvanMarkers;
    // With 80 elements in each of the 4 groups, every one of these items stores 320 values.
    if (block == kCorvanBlockSettings && item >= 14 && item <= 17) return 4;
    if (block == kCorvanBlockTransport && item >= 8 && item <= 11) return 4;
    return 1;
}

// The place of every item in an image: blocks one after another in this
// order, each item's groups one after another, elements in a row.
constexpr int kBlockOrder[] = {12, 1, 2, 3, 4, 5, 7, 8, 9};
constexpr int kMaxItems = 34;

struct SLayout {
    // The first index is the 4-bit block number. kMaxItems must not fall below the longest table,
    // which is kTransport with 34 entries.
    size_t offset[16][kMaxItems] = {};
    size_t size = 0;
    SLayout()
    {
        for (int block : kBlockOrder) {
            const SBlock b = BlockOf(block);
            for (int item = 0; item < b.count; ++item) {
                // Taken before size grows, so it is the item's first byte; no padding is added
                // between items.
                offset[block][item] = size;
                const SPrmDesc& d = b.descs[item];
                size += static_cast<size_t>(PrmStorageSize(d.mType) * d.mCount * GroupsOf(block, item));
            }
        }
    }
};

const SLayout& Layout()
{
    // Built on the first call and shared by every image, because the offsets depend on the tables
    // alone.
    static const SLayout layout;
    return layout;
}

// The storage of one element, or null when the identifier does not resolve.
uint8_t* Locate(uint8_t* image, PrmId id, const SPrmDesc** desc)
{
    // Example: 0x05020300 is block 5, group 2, element 3, item 0. A track name has 6 elements, so
    // the index is 2 * 6 + 3 = 15, counted in elements from the item's offset. The unit bits are
    // masked off because the caller has already chosen the image.
    const uint32_t v = static_cast<uint32_t>(id);
    const int block = (v >> 24) & 15, group = (v >> 16) & 255, element = (v >> 8) & 255, item = v & 255;
    const SBlock b = BlockOf(block);
    if (item >= b.count) return nullptr;
    const SPrmDesc& d = b.descs[item];
    const int size = PrmStorageSize(d.mType);
    if (size == 0 || element >= d.mCount || group >= GroupsOf(block, item)) return nullptr;
    *desc = &d;
    return image + Layout().offset[block][item] + static_cast<size_t>((group * d.mCount + element) * size);
}

}  // namespace

const SPrmDesc* GetCorvanPrmDesc(int block, int item)
{
    // A placeholder entry still yields its descriptor; null means an unknown block or an item
    // number outside the table.
    const SBlock b = BlockOf(block);
    return item >= 0 && item < b.count ? &b.descs[item] : nullptr;
}

// ---- images

CorvanImage::CorvanImage() : mBytes(new uint8_t[Size()]()) {}

size_t CorvanImage::Size() { return Layout().size; }

void CorvanImage::CopyFrom(const CorvanImage& other) { std::memcpy(Data(), other.Data(), Size()); }

bool InitCorvanImage(CorvanImage& image, int operation)
{
    if (operation == kPrmOpReset) std::memset(image.Data(), 0, CorvanImage::Size());
    bool ok = true;
    for (int block : kBlockOrder) {
        const SBlock b = BlockOf(block);
        for (int item = 0; item < b.count; ++item) {
            const SPrmDesc& d = b.descs[item];
            const int size = PrmStorageSize(d.mType);
            if (size == 0) continue;
            uint8_t* p = image.Data() + Layout().offset[block][item];
            // Runs through the elements of all groups in a row. The operation stands to the left
            // of "&& ok", so after a failure the remaining elements are still processed.
            for (int n = d.mCount * GroupsOf(block, item); n > 0; --n, p += size)
                ok = ApplyPrmValueOp(operation, &d, p) && ok;
        }
    }
    return ok;
}

// ---- stores

bool CCorvanPrmRW::Resolve(PrmId id, SPrmHandle* handle)
{
    // The handle is filled only on success. A null image, which is what a unit out of range gives,
    // fails like an unknown identifier.
    const SPrmDesc* desc = nullptr;
    uint8_t* p = mImage ? Locate(mImage->Data(), id, &desc) : nullptr;
    if (!p) return false;
    handle->mId = id;
    handle->mData = p;
    handle->mDesc = desc;
    return true;
}

CorvanImage* CEveryCorvanPrmRW::GetUnitImage(int unit) { return unit >= 0 && unit < mCount ? &mImages[unit] : nullptr; }

bool CEveryCorvanPrmRW::Resolve(PrmId id, SPrmHandle* handle)
{
    // The temporary store serves only the lookup; the handle points into the unit's image and
    // stays usable after the temporary is gone.
    CCorvanPrmRW unit(GetUnitImage(CorvanPrmId::Unit(id)));
    return unit.Resolve(id, handle);
}

void CEveryCorvanPrmRW::SetUnitImage(int unit, const CorvanImage& image)
{
    CorvanImage* target = GetUnitImage(unit);
    if (!target) return;
    target->CopyFrom(image);
    // One notice covers the whole image in place of one for each value.
    OnAllWritten();
}

void CEveryCorvanPrmRW::OnWritten(const SPrmHandle* handle, int value) { AfterWritten(handle, value); }
void CEveryCorvanPrmRW::OnAllWritten() { AfterAllWritten(); }
void CEveryCorvanPrmRW::OnRangeWritten(PrmId first, int step, int count) { AfterRangeWritten(first, step, count); }

void CRemoteCorvanPrmRW::OnWritten(const SPrmHandle* handle, int value)
{
    // The notifier is told before the AfterWritten hook of a derived store runs.
    if (gCorvanPrmNotifier) gCorvanPrmNotifier->NotifyChanged(handle->mId);
    CEveryCorvanPrmRW::OnWritten(handle, value);
}

void CRemoteCorvanPrmRW::OnAllWritten()
{
    if (gCorvanPrmNotifier) gCorvanPrmNotifier->NotifyAll();
    CEveryCorvanPrmRW::OnAllWritten();
}

void CRemoteCorvanPrmRW::OnRangeWritten(PrmId first, int step, int count)
{
    // The step is added to the raw identifier, so it decides which field varies: from 0x05000000
    // with step 0x10000 and count 3, tracks 0, 1 and 2 are told.
    if (gCorvanPrmNotifier)
        for (int i = 0; i < count; ++i) gCorvanPrmNotifier->NotifyChanged(static_cast<PrmId>(first + i * step));
    CEveryCorvanPrmRW::OnRangeWritten(first, step, count);
}

bool SetCorvanPrmByOrigin(PrmId id, int value, int origin)
{
    // False as well when the stores do not exist yet.
    CPrmRW* store = origin == -1 ? static_cast<CPrmRW*>(gCurCorvanPrmRW) : gRemoteCorvanPrmRW;
    return store && store->Set(id, value);
}

// ---- units present

namespace {
constexpr PrmId PresentId(int unit) { return CorvanPrmId::Make(unit, kCorvanBlockStatus, 0, 0, kCorvanStatusPresent); }
}  // namespace

bool CCorvanPrmInfoManager::IsUnitPresent(int unit) { return gCorvanPrmRW->Get(PresentId(unit)) == 1; }

int CCorvanPrmInfoManager::DoResetUnit(ViaTaskParam* param)
{
    if (!gCurCorvanPrmRW) return 0;
    const int unit = static_cast<int>(param->mArg[0]);
    // Prepared aside and copied over in one go, so the unit's present flag does not turn back to 1
    // on the way. The identifier's unit does not matter for this image, since CCorvanPrmRW ignores
    // those bits.
    CorvanImage fresh;
    InitCorvanImage(fresh, kPrmOpReset);
    // The fresh image says "present" (the default); the unit that left
    // stays absent.
    CCorvanPrmRW(&fresh).Set(PresentId(unit), 0);
    gCurCorvanPrmRW->SetUnitImage(unit, fresh);
    return 1;
}

void CCorvanPrmInfoManager::SetUnitPresent(int unit, bool present)
{
    // A repeated report ends here, so a unit that is already absent is not reset a second time.
    if (unit < 0 || unit >= kCorvanUnits || IsUnitPresent(unit) == present) return;
    SetCorvanPrmByOrigin(PresentId(unit), present ? 1 : 0, unit);  // the unit's own origin: the remote store
    if (present) return;
    ViaTaskPacket<CCorvanPrmInfoManager> packet(this, &CCorvanPrmInfoManager::DoResetUnit, unit);
    CallViaTask(nullptr, packet);
}

// ---- start-up

namespace {
struct SCorvanMemory {
    // Declared before the stores, which keep a pointer to it, so the images are built first and
    // destroyed last.
    CorvanImage images[kCorvanUnits];
    CCurCorvanPrmRW current{images, kCorvanUnits};
    CRemoteCorvanPrmRW remote{images, kCorvanUnits};
    CPrmNotifier32 notifier;
    CCorvanPrmInfoManager info;
    SCorvanMemory()
    {
        // The defaults include the present flag at 1, so each unit reads as present until
        // SetUnitPresent clears it.
        CorvanImage defaults;
        InitCorvanImage(defaults, kPrmOpReset);
        for (CorvanImage& image : images) image.CopyFrom(defaults);
    }
};
SCorvanMemory* gMemory = nullptr;
}  // namespace

void CreateCorvanPrm()
{
    // A second call changes nothing. CPrmListenerCorvan copies gCorvanPrmNotifier when it is
    // constructed, so a listener made before this call holds a null notifier.
    if (gMemory) return;
    gMemory = new SCorvanMemory;
    gCurCorvanPrmRW = &gMemory->current;
    gRemoteCorvanPrmRW = &gMemory->remote;
    gCorvanPrmRW = gCurCorvanPrmRW;
    gCorvanPrmNotifier = &gMemory->notifier;
    gCorvanPrmInfoManager = &gMemory->info;
}

void DestroyCorvanPrm()
{
    // The globals let go of the memory before it is deleted. gCorvanPrmRW returns to the null
    // store and not to null, because its users call it without a check.
    gCorvanPrmInfoManager = nullptr;
    gCorvanPrmNotifier = nullptr;
    gCorvanPrmRW = &GetNullPrmRW();
    gRemoteCorvanPrmRW = nullptr;
    gCurCorvanPrmRW = nullptr;
    delete gMemory;
    gMemory = nullptr;
}
