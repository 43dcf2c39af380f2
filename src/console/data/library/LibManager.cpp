/*
 * Runs the operations on a library's entries and reports their results. A writing operation checks
 * its number and the entry's state, then PostOperation wraps it in a packet that ExecuteOperation
 * runs before the call returns. Complete then hands the result to OnOperationDone, which mirrors
 * local successes to the console, and on success to OnEntryChanged, which a server passes on to
 * its listeners. Recalls and previews lay an entry over the target's captured settings and apply
 * the outcome. Managers share the kind table, the server list and the library lock, and some of
 * them share one preview.
 */
#include "console/data/library/LibManager.h"

#include <cstring>

#include "console/runtime/GlobalWinId.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/data/library/LibData.h"

constinit Hook<CLibConsoleLink*> gLibConsoleLink;

namespace {

// One slot per kind code, not owning. The manager constructed last for a kind holds the slot, and
// a manager with a kind outside the table is only in the server list.
CLibManager* sManagers[kLibKindCount] = {};
bool sLibraryLock = false;

// All four top bits must be set, so 0x1000 is not local, while 0xF200 is, because the lower bits
// are masked off.
bool IsLocal(int flags) { return (flags & kLibFlagsLocal) == kLibFlagsLocal; }

// Console command of each operation, -1 for none (operations 11 and 12 are
// the scene library's own).
int ConsoleCommand(int operation)
{
    // Indexed by the kLibOp codes, so the order must follow that enum. kLibOpRecalled (9) shares
    // command 6 with a recall and kLibOpStoreRaw (10) shares 7 with a store. Command 0 is a real
    // one (rename), which is why "none" has to be -1.
    static constexpr int kCommands[] = {6, 7, 4, 1, 0, 5, 2, 3, -1, 6, 7};
    return operation >= 0 && operation < static_cast<int>(std::size(kCommands)) ? kCommands[operation] : -1;
}

const CSysGlobalWinID& LibResultWinId()
{
    // A single id for all result boxes, since ShowLibResult recognises an open box by it.
    static const CSysGlobalWinID id;
    return id;
}

// A name record from the console or a library frame: the name's characters,
// then (where the kind's name field is longer, a scene's) its status bytes.
struct SNameRecord {
    std::vector<char> name;  // terminated; empty without a record
    const uint8_t* status = nullptr;
    const char* Name() const { return name.empty() ? nullptr : name.data(); }
};

SNameRecord SplitNameRecord(CLibData& data, const uint8_t* record)
{
    SNameRecord out;
    if (!record) return out;
    const int nameLength = data.GetNameLength();
    // The name is copied so that it can be terminated, but status points into the caller's record,
    // which must therefore outlive the result.
    out.name.assign(record, record + nameLength);
    out.name.push_back('\0');
    if (nameLength != data.GetNameFieldSize()) out.status = record + nameLength;
    return out;
}

}  // namespace

// kLibErrApply has no text of its own and falls to "Error.".
const char* LibResultText(int code)
{
    switch (code) {
    case kLibDone: return "No error.";
    case kLibWorking: return "Now working.";
    case kLibErrRange: return "Range over.";
    case kLibErrNotExist: return "Not exist.";
    case kLibErrRead: return "Read error.";
    case kLibErrWrite: return "Write error.";
    case kLibErrLocked: return "The data is locked.";
    case kLibErrPreview: return "Already preview.";
    case kLibErrNoPreview: return "No preview.";
    case kLibErrPreset: return "The data is preset.";
    case kLibErrNoNumber: return "No more number.";
    case kLibErrBusy: return "System busy.";
    case kLibErrSystemLock: return "The data is locked by system.";
    case kLibErrVersion: return "The data is unknown version.";
    default: return "Error.";
    }
}

// Origin 1 gives 0x1000. The mask keeps the result within 16 bits, so an origin of 16 would come
// out as 0.
int OriginToFlags(int origin) { return origin < 0 ? kLibFlagsLocal : (origin << 12) & 0xFFFF; }

int FlagsToOrigin(int flags) { return (flags & 0xFFFF) == kLibFlagsLocal ? -1 : (flags >> 12) & 0xF; }

void SetLibraryLock(bool value) { sLibraryLock = value; }
bool IsLibraryLocked() { return sLibraryLock; }

void CLibRawData::Set(const uint8_t* data, int length)
{
    // The old buffer goes before the copy is made, so data must not point into this object. Null
    // data or a length of zero or less leaves the object empty, with a null GetData.
    mBuffer.reset();
    mLength = 0;
    if (!data || length <= 0)
        return;
    mBuffer.reset(new uint8_t[static_cast<size_t>(length)]);
    std::memcpy(mBuffer.get(), data, static_cast<size_t>(length));
    mLength = length;
}

void SLibPreview::Reset()
{
    // Dropping mSaved is what ends the preview, because IsActive looks at nothing else.
    mSaved.reset();
    mFilter.reset();
    mNumber = mIndex = mKind = -1;
}

CObjAnchor<CLibManager>& GetLibServerList()
{
    // Built on first use, so a manager constructed during static initialisation finds the list
    // ready, and the list also outlives such a manager at exit.
    static CObjAnchor<CLibManager> list;
    return list;
}

int GetLibResultWinId() { return LibResultWinId().mId; }

bool ShowLibResult(int code, CHMIPane* parent)
{
    // kLibRefused counts as a failure but opens no box.
    if (code == -1)
        return false;
    if (code >= 0)
        return true;
    // While a box is open, a further refusal is dropped without being shown, though the caller
    // still gets false.
    if (HMIActiveWindowGroup().FindWindow(GetLibResultWinId()))
        return false;
    CUIMsgWinReqCaution request(LibResultText(code), nullptr);
    // The id has to be set before Open, or the check above would not find this box next time.
    request.mWinId = GetLibResultWinId();
    request.Open(parent);
    return false;
}

// ---------------------------------------------------------------------------

CLibManager::CLibManager(CLibData* data, SLibPreview* preview, int kind) : mData(data), mPreview(preview), mKind(kind)
{
    GetLibServerList().AddTail(this);
    if (kind >= 0 && kind < kLibKindCount)
        sManagers[kind] = this;
}

CLibManager::~CLibManager()
{
    // Puts the target's own settings back, so mData and mPreview must still exist here. Virtual
    // calls made from this destructor reach CLibManager's own versions: a derived ApplyEntry is
    // not used and listeners hear nothing.
    if (HasPreview() && mPreview->mNumber >= 0)
        EndPreview(nullptr, true);
    GetLibServerList().Remove(this);
    // The slot may meanwhile hold a later manager of the same kind or one put there by SetManager,
    // and that one must stay.
    if (mKind >= 0 && mKind < kLibKindCount && sManagers[mKind] == this)
        sManagers[mKind] = nullptr;
}

bool CLibManager::ApplyEntry(void* structure, int kind, int index, CLibRecallFilter* filter)
{
    return mData && mData->Recall(structure, kind, index, filter);
}

// Flags 0xF000 go to the console, 0x1000 to OnOtherOperationDone, and 0x1200 to neither, because
// the synchronisation bit is set. Data that came from the console is thus not sent back to it.
void CLibManager::OnOperationDone(int operation, int number, int result, int flags)
{
    if (IsLocal(flags))
        MirrorToConsole(operation, number, result, flags);
    else if ((flags & 0x0F00) == 0)
        OnOtherOperationDone(operation, number, result, flags);
}

void CLibManager::MirrorToConsole(int operation, int number, int result, int)
{
    const int command = ConsoleCommand(operation);
    // Only successes are mirrored. A failed operation changed no entry that the console would have
    // to follow.
    if (result == kLibDone && command >= 0 && gLibConsoleLink)
        gLibConsoleLink->SendLibEditMessage(mKind, number, command);
}

// True also means that mData is set, and callers use mData after it without a further test.
bool CLibManager::IsValidNumber(int number) const { return mData && number >= 0 && number < mData->GetEntryCount(); }

// The checks every writing operation begins with: preset, range.
int CLibManager::CheckWrite(int number) const
{
    // A manager without data answers like a preset library. A kLibDone from here therefore
    // guarantees both mData and a number in range, which the callers' next checks rely on.
    if (!mData || mData->IsPreset())
        return kLibErrPreset;
    return IsValidNumber(number) ? kLibDone : kLibErrRange;
}

void CLibManager::Complete(int operation, int number, int result, int flags)
{
    // Failures are reported here too, while OnEntryChanged below is kept for successes.
    OnOperationDone(operation, number, result, flags);
    if (result == kLibDone)
        OnEntryChanged(number);
}

// This manager's preview ends only if it is on the given target, but previews of other managers
// end whatever their target. A preview shared with another manager counts as that manager's too,
// so it ends in either case.
void CLibManager::EndPreviewsFor(int kind, int index, CLibRecallFilter* filter)
{
    if (HasPreview() && mPreview->mKind == kind && mPreview->mIndex == index)
        EndPreview(filter, true);
    EndOtherPreviews();
}

int CLibManager::Store(int number, int kind, int index, const uint8_t* nameRecord, int flags)
{
    int check = CheckWrite(number);
    // Each check runs only while the result is still kLibDone, so the first refusal decides the
    // code: a protected entry reports kLibErrLocked even when the library lock is set.
    if (check == kLibDone && mData->IsProtected(number))
        check = kLibErrLocked;
    if (check == kLibDone && sLibraryLock)
        check = kLibErrSystemLock;
    if (check != kLibDone)
        return check;
    // Must come before Capture, or the previewed values would be stored instead of the target's
    // own. It comes after the checks, so a refused store leaves previews running.
    EndPreviewsFor(kind, index, nullptr);
    const int field = mData->GetNameFieldSize();
    auto data = std::make_unique<CLibRawData>();
    // The packet is the name field followed by the settings: with a field of 16 and 100 data
    // bytes, the settings start at byte 16 of 116. Without a name record the field stays zero.
    std::vector<uint8_t> buffer(static_cast<size_t>(field + mData->GetDataSize()), 0);
    if (nameRecord)
        std::memcpy(buffer.data(), nameRecord, static_cast<size_t>(field));
    if (!mData->Capture(buffer.data() + field, kind, index))
        return kLibErrApply;
    data->Set(buffer.data(), static_cast<int>(buffer.size()));
    return PostOperation(kLibOpStore, number, std::move(data), flags);
}

// The target's settings as the entry's read finds them: in stored byte
// order, since the read turns the whole structure into host order.
bool CLibManager::CaptureUnder(void* buffer, int kind, int index)
{
    if (!mData->Capture(buffer, kind, index))
        return false;
    mData->ConvertEndian(buffer);
    return true;
}

int CLibManager::Recall(int number, int kind, int index, CLibRecallFilter* filter, int flags)
{
    if (!IsValidNumber(number))
        return kLibErrRange;
    if (!mData->IsUsed(number))
        return kLibErrNotExist;
    if (sLibraryLock)
        return kLibErrSystemLock;
    // A preview still open on this target would later restore its saved settings over the recalled
    // ones.
    EndPreviewsFor(kind, index, filter);
    std::vector<uint8_t> buffer(static_cast<size_t>(mData->GetDataSize()), 0);
    // The entry is read on top of the target's present settings, so whatever it does not hold
    // stays as it was.
    if (!CaptureUnder(buffer.data(), kind, index))
        return kLibErrApply;
    int result = ReadEntry(number, buffer.data());
    if (result == kLibDone && !ApplyEntry(buffer.data(), kind, index, filter))
        result = kLibErrApply;
    // From the read onwards a failure is reported through Complete as well, whereas the refusals
    // above only return their code.
    Complete(kLibOpRecall, number, result, flags);
    return result;
}

// Reports a recall that took place elsewhere: nothing is read or applied and previews are left
// alone.
int CLibManager::NotifyRecalled(int number, int flags)
{
    if (!IsValidNumber(number))
        return kLibErrRange;
    if (!mData->IsUsed(number))
        return kLibErrNotExist;
    if (sLibraryLock)
        return kLibErrSystemLock;
    Complete(kLibOpRecalled, number, kLibDone, flags);
    return kLibDone;
}

int CLibManager::Clear(int number, int flags)
{
    int check = CheckWrite(number);
    if (check == kLibDone && !mData->IsUsed(number))
        check = kLibErrNotExist;
    // Protection stops only local clears. With flags 0x1000 a protected entry is cleared, so data
    // from the console can replace it.
    if (check == kLibDone && IsLocal(flags) && mData->IsProtected(number))
        check = kLibErrLocked;
    if (check == kLibDone && sLibraryLock)
        check = kLibErrSystemLock;
    return check != kLibDone ? check : PostOperation(kLibOpClear, number, nullptr, flags);
}

// Unlike Clear, this refuses a protected entry for every origin and does not ask whether the entry
// is used.
int CLibManager::Delete(int number, int flags)
{
    int check = CheckWrite(number);
    if (check == kLibDone && mData->IsProtected(number))
        check = kLibErrLocked;
    if (check == kLibDone && sLibraryLock)
        check = kLibErrSystemLock;
    return check != kLibDone ? check : PostOperation(kLibOpDelete, number, nullptr, flags);
}

int CLibManager::SetName(int number, const char* name, int flags)
{
    int check = CheckWrite(number);
    if (check == kLibDone && !mData->IsUsed(number))
        check = kLibErrNotExist;
    if (check == kLibDone && mData->IsProtected(number))
        check = kLibErrLocked;
    if (check == kLibDone && sLibraryLock)
        check = kLibErrSystemLock;
    if (check != kLibDone)
        return check;
    // Up to the name's end or the name length, blank-padded, then a zero.
    const int length = mData->GetNameLength();
    std::vector<uint8_t> padded(static_cast<size_t>(length + 1), ' ');
    // With a name length of 8, "Hall" becomes four letters, four blanks and a zero, 9 bytes in
    // all. A null name gives only blanks.
    for (int i = 0; name && i < length && name[i]; ++i) padded[static_cast<size_t>(i)] = static_cast<uint8_t>(name[i]);
    padded[static_cast<size_t>(length)] = 0;
    // The zero travels with the name because ExecuteOperation passes the bytes on as a C string.
    return PostOperation(kLibOpRename, number, std::make_unique<CLibRawData>(padded.data(), length + 1), flags);
}

int CLibManager::SetProtect(int number, bool on, int flags)
{
    int check = CheckWrite(number);
    if (check == kLibDone && !mData->IsUsed(number))
        check = kLibErrNotExist;
    // Asking for the state the entry already has is refused with kLibErrLocked, for switching off
    // as well as on.
    if (check == kLibDone && mData->IsProtected(number) == on)
        check = kLibErrLocked;
    if (check == kLibDone && sLibraryLock)
        check = kLibErrSystemLock;
    if (check != kLibDone)
        return check;
    static const uint8_t kProtectOn = 1;
    // The presence of data carries the state: ExecuteOperation switches protection on for a packet
    // with data and off for one without. The byte's value is not read.
    return PostOperation(kLibOpProtect, number, on ? std::make_unique<CLibRawData>(&kProtectOn, 1) : nullptr, flags);
}

namespace {
// Copies the caller's bytes into the packet. Null bytes still travel as a data object, one of
// length 0, so they are not the same as a packet without data.
int PostRaw(CLibManager& manager, int operation, int number, const uint8_t* raw, uint32_t length, int flags)
{
    return manager.PostOperation(operation, number, std::make_unique<CLibRawData>(raw, static_cast<int>(length)),
                                 flags);
}
}  // namespace

// Raw writes: a protected entry refuses only local ones.
int CLibManager::CheckRawWrite(int number, int flags) const
{
    int check = CheckWrite(number);
    if (check == kLibDone && IsLocal(flags) && mData->IsProtected(number))
        check = kLibErrLocked;
    if (check == kLibDone && sLibraryLock)
        check = kLibErrSystemLock;
    return check;
}

int CLibManager::SetRawData(int number, const uint8_t* raw, uint32_t length, int flags)
{
    const int check = CheckRawWrite(number, flags);
    return check != kLibDone ? check : PostRaw(*this, kLibOpWriteRaw, number, raw, length, flags);
}

// Writes just as SetRawData does. Only the operation code differs, so a local call is mirrored as
// command 7, like a store, instead of 2.
int CLibManager::SetRawDataAsStore(int number, const uint8_t* raw, uint32_t length, int flags)
{
    const int check = CheckRawWrite(number, flags);
    return check != kLibDone ? check : PostRaw(*this, kLibOpStoreRaw, number, raw, length, flags);
}

int CLibManager::InsertRawData(int number, const uint8_t* raw, uint32_t length, int flags)
{
    int check = CheckWrite(number);
    // An insertion needs the highest number free: with 200 entries, it is refused as soon as
    // number 199 is used.
    if (check == kLibDone && mData->IsUsed(mData->GetEntryCount() - 1))
        check = kLibErrNoNumber;
    if (check == kLibDone && sLibraryLock)
        check = kLibErrSystemLock;
    return check != kLibDone ? check : PostRaw(*this, kLibOpInsertRaw, number, raw, length, flags);
}

int CLibManager::ClearAllEntries(bool includeProtected)
{
    // The number field carries the flag, 1 or 0, which ExecuteOperation turns back into a bool.
    // The operation has no console command, so nothing is mirrored despite the local flags.
    return PostOperation(kLibOpClearAll, includeProtected ? 1 : 0, nullptr, kLibFlagsLocal);
}

int CLibManager::PostOperation(int operation, int number, std::unique_ptr<CLibRawData> data, int flags)
{
    // The hook sees the data before anything is written. It only borrows the pointer, since the
    // packet takes ownership below and frees the data after the write.
    OnOperationStart(operation, number, data.get(), flags);
    // The library task runs each packet at once on the calling thread.
    SLibOperation packet;
    packet.mNumber = number;
    packet.mOperation = operation;
    packet.mFlags = flags & 0xFFFF;
    packet.mData = std::move(data);
    return ExecuteOperation(packet);
}

// Makes no checks on number or lock; those belong to the callers. Missing data, a failed write and
// an operation that ExecuteOther does not take all end as kLibErrWrite.
int CLibManager::ExecuteOperation(SLibOperation& packet)
{
    const int n = packet.mNumber;
    CLibRawData* data = packet.mData.get();
    bool ok = false;
    if (mData) {
        switch (packet.mOperation) {
        case kLibOpStore: {
            const int field = mData->GetNameFieldSize(), nameLength = mData->GetNameLength();
            // A packet too short for field and settings leaves ok false, before anything past its
            // end is read.
            if (!data || data->GetLength() < field + mData->GetDataSize())
                break;
            uint8_t* record = data->GetData();
            std::vector<char> name(record, record + nameLength);
            name.push_back('\0');
            // The settings start after the whole name field. Status bytes exist only where that
            // field is longer than the name, and they lie between the two.
            ok = mData->WriteEntry(n, record + field, name.data(), nameLength != field ? record + nameLength : nullptr,
                                   nullptr);
            break;
        }
        case kLibOpClear: ok = mData->ClearEntry(n); break;
        case kLibOpDelete: ok = mData->DeleteEntry(n); break;
        case kLibOpRename:
            ok = data && mData->RenameEntry(n, reinterpret_cast<const char*>(data->GetData()));
            break;
        case kLibOpProtect: ok = mData->SetProtect(n, data != nullptr); break;
        case kLibOpWriteRaw:
        case kLibOpStoreRaw: ok = data && mData->WriteRawEntry(n, data->GetData(), data->GetLength()); break;
        case kLibOpInsertRaw: ok = data && mData->InsertRawEntry(n, data->GetData(), data->GetLength()); break;
        // The clearing counts as done only if the index was flushed as well.
        case kLibOpClearAll: ok = mData->ClearAllEntries(n != 0) && mData->FlushIndex(); break;
        default: ok = ExecuteOther(packet.mOperation, n, data); break;
        }
    }
    // The bytes are freed before anyone is told, so data must not be used from here on.
    packet.mData.reset();
    const int result = ok ? kLibDone : kLibErrWrite;
    Complete(packet.mOperation, n, result, packet.mFlags);
    return result;
}

// ---------------------------------------------------------------------------
// Previews.

int CLibManager::StartPreview(int number, int kind, int index, CLibRecallFilter* filter)
{
    if (!IsValidNumber(number))
        return kLibErrRange;
    if (!mData->IsUsed(number))
        return kLibErrNotExist;
    // Also refuses when the preview belongs to another manager sharing the same SLibPreview.
    if (HasPreview())
        return kLibErrPreview;
    // What the entry does not hold keeps the target's own values.
    const size_t size = static_cast<size_t>(mData->GetDataSize());
    std::unique_ptr<uint8_t[]> saved(new uint8_t[size]());
    if (!mData->Capture(saved.get(), kind, index))
        return kLibErrApply;
    // Two copies are needed: saved stays as Capture delivered it, ready for the restore, while
    // scratch is turned into stored byte order for the entry to be read over it.
    std::vector<uint8_t> scratch(saved.get(), saved.get() + size);
    mData->ConvertEndian(scratch.data());
    const int read = ReadEntry(number, scratch.data());
    // Nothing has reached mPreview yet, so a failed read leaves the target untouched and no
    // preview open.
    if (read != kLibDone)
        return read;
    if (!mPreview)
        return kLibDone;
    // Recorded before the entry is applied, so that even after a failed ApplyEntry the preview is
    // open and EndPreview can restore the target.
    mPreview->mSaved = std::move(saved);
    mPreview->mNumber = number;
    mPreview->mKind = kind;
    mPreview->mIndex = index;
    // A copy, because the restore needs the filter after the caller's own may be gone.
    mPreview->mFilter.reset(filter ? new CLibRecallFilter(*filter) : nullptr);
    if (!ApplyEntry(scratch.data(), kind, index, filter))
        return kLibErrApply;
    OnPreviewChanged(number);
    return kLibDone;
}

void CLibManager::EndPreview(CLibRecallFilter* filter, bool restore)
{
    if (!HasPreview())
        return;
    // Without restore the previewed settings stay on the target, the saved ones are dropped and no
    // listener is told.
    if (restore) {
        CLibRecallFilter* own = mPreview->mFilter.get();
        if (filter) {
            // Joins both filters: if the caller's has bit 2 set and the preview's own has bit 5,
            // the restore runs with both. An own filter that is not enabled adds nothing.
            CLibPreviewFilter keep(*filter);
            if (own && own->IsEnabled())
                for (int bit = 0; bit < own->GetBitCount(); ++bit)
                    if (own->Test(bit))
                        keep.Set(bit);
            ApplyEntry(mPreview->mSaved.get(), mPreview->mKind, mPreview->mIndex, &keep);
        } else {
            ApplyEntry(mPreview->mSaved.get(), mPreview->mKind, mPreview->mIndex, own);
        }
        // Sent before Reset, while the number is still known, so HasPreview is still true during
        // this call.
        OnPreviewChanged(mPreview->mNumber);
    }
    mPreview->Reset();
}

void CLibManager::EndOtherPreviews()
{
    // The managers are gathered first because ending a preview calls virtual methods, which could
    // walk the same list while its GetNext position is in use here.
    std::vector<CLibManager*> others;
    CObjAnchor<CLibManager>& list = GetLibServerList();
    for (CLibManager* m = list.GetFirst(); m; m = list.GetNext())
        if (m != this)
            others.push_back(m);
    for (CLibManager* m : others) {
        // Tested only now, since managers can share a preview: once the first of them has ended
        // it, the others must be passed over.
        if (!m->HasPreview())
            continue;
        m->EndPreview(nullptr, true);
        // EndPreview has reported the entry's number; the -1 that follows belongs to no entry.
        m->OnPreviewChanged(-1);
    }
}

// ---------------------------------------------------------------------------

int CLibManager::ReadEntry(int number, void* destination)
{
    const int result = mData ? mData->ReadEntry(number, destination) : 0;
    // These are the storage's own codes: its -2 means an unknown version, not kLibErrRange.
    // Anything else, including the 0 used when there is no data, becomes a read error.
    return result == 1 ? kLibDone : result == -2 ? kLibErrVersion : kLibErrRead;
}

int CLibManager::ReadRawEntry(int number, uint8_t* destination)
{
    if (!IsValidNumber(number))
        return kLibErrRange;
    return mData->ReadRawEntry(number, destination) ? kLibDone : kLibErrNotExist;
}

uint32_t CLibManager::GetRawEntrySize(int number) const
{
    return IsValidNumber(number) ? static_cast<uint32_t>(mData->GetRawSize(number)) : 0;
}

bool CLibManager::PutEntryDirect(int number, void* structure, const CLibStat* stat, const uint8_t* nameRecord)
{
    if (!mData || !structure)
        return false;
    // record.status points into nameRecord, which has to stay valid through LoadEntry. Without a
    // record both name and status are null.
    const SNameRecord record = SplitNameRecord(*mData, nameRecord);
    return mData->LoadEntry(number, structure, record.Name(), record.status, stat);
}

bool CLibManager::HasProtectedEntry() const
{
    for (int n = 0; n < GetEntryCount(); ++n)
        if (IsEntryPresent(n) && IsEntryProtected(n))
            return true;
    return false;
}

int CLibManager::GetEntryType(int number)
{
    // Room for the largest entry information (a scene's status); the type
    // word of the effect and GEQ kinds is its first two bytes.
    uint8_t info[CLibData::kEntryInfoMax] = {};
    if (!mData || !mData->GetEntryInfo(number, info)) return -1;
    uint16_t type = 0;
    // Copied in host byte order, so on a little-endian machine the bytes 02 00 give 2. The value
    // fits 0 to 65535 and cannot be mistaken for the -1 above.
    std::memcpy(&type, info, sizeof type);
    return type;
}

bool CLibManager::CaptureCurrent(void* buffer, int kind, int index)
{
    // Ends previews as a side effect, so that the buffer receives the target's own settings and
    // not those of a previewed entry.
    EndPreviewsFor(kind, index, nullptr);
    return mData && mData->Capture(buffer, kind, index);
}

bool CLibManager::ApplyBuffer(void* buffer, int kind, int index, CLibRecallFilter* filter)
{
    // Otherwise the end of a preview on this target would overwrite what is applied here.
    EndPreviewsFor(kind, index, filter);
    return ApplyEntry(buffer, kind, index, filter);
}

bool CLibManager::SerializeCurrent(CLibByteStream& stream, int kind, int index, const uint8_t* nameRecord)
{
    if (!mData)
        return false;
    std::vector<uint8_t> buffer(static_cast<size_t>(mData->GetDataSize()), 0);
    if (!mData->Capture(buffer.data(), kind, index))
        return false;
    const SNameRecord record = SplitNameRecord(*mData, nameRecord);
    return mData->Serialize(stream, buffer.data(), record.Name(), record.status);
}

bool CLibManager::ReadFromStream(CLibByteStream& stream, void* destination)
{
    return mData && mData->Deserialize(stream, destination) == 1;
}

// ---------------------------------------------------------------------------
// What the console link reads and asks.

int CLibManager::GetEntryCount() const { return mData ? mData->GetEntryCount() : 0; }

bool CLibManager::IsEntryPresent(int number) const { return IsValidNumber(number) && mData->IsUsed(number); }

bool CLibManager::IsEntryProtected(int number) const { return IsValidNumber(number) && mData->IsProtected(number); }

// Returns 1 or 0, not library result codes as the overload without a size does. A buffer smaller
// than the raw entry is refused before anything is written.
int CLibManager::ReadRawEntry(int number, uint8_t* buffer, uint32_t size) const
{
    if (!IsValidNumber(number) || !buffer || size < GetRawEntrySize(number))
        return 0;
    return mData->ReadRawEntry(number, buffer) ? 1 : 0;
}

int CLibManager::GetNameLength() const { return mData ? mData->GetNameLength() : 0; }

bool CLibManager::GetEntryName(int number, uint8_t* out) const
{
    if (!IsValidNumber(number) || !out)
        return false;
    std::vector<char> name(static_cast<size_t>(mData->GetNameLength() + 1));
    if (!mData->GetName(number, name.data(), false))
        return false;
    // Copies exactly the name length, so out gets no terminating zero.
    std::memcpy(out, name.data(), static_cast<size_t>(mData->GetNameLength()));
    return true;
}

bool CLibManager::GetSceneStatus(int number, uint8_t* out16) const
{
    return mKind == kLibKindScene && IsValidNumber(number) && mData->GetEntryInfo(number, out16);
}

int CLibManager::RenameEntry(int number, const uint8_t* name, int flags)
{
    if (!name)
        return kLibErrNotExist;
    // Reads the full name length from the caller, who need not terminate it; SetName needs the
    // zero added below.
    std::vector<char> text(name, name + GetNameLength());
    text.push_back('\0');
    return SetName(number, text.data(), flags);
}

int CLibManager::LibraryOperation(int operation, int number, const uint8_t* data, uint32_t size, int flags)
{
    if (operation == kLibOpRecalled)
        return NotifyRecalled(number, flags);
    if (operation == kLibOpStoreRaw)
        return SetRawDataAsStore(number, data, size, flags);
    // Any other operation gives -1, for which ShowLibResult opens no box.
    return kLibRefused;
}

int CLibManager::StoreEntry(int number, const uint8_t* name, const CTargetCh& target, int flags)
{
    // Blanks fill whatever the name does not cover, including status bytes in a longer field. The
    // name length must not exceed the field size. Without data the record is empty and Store
    // answers kLibErrPreset.
    std::vector<uint8_t> record(static_cast<size_t>(mData ? mData->GetNameFieldSize() : 0), ' ');
    if (name)
        std::memcpy(record.data(), name, static_cast<size_t>(GetNameLength()));
    return Store(number, target.GetKind(), target.GetIndex(), record.data(), flags);
}

// ---------------------------------------------------------------------------

CLibManagerServer::~CLibManagerServer()
{
    // Listeners may outlive the server, and a null mServer keeps their destructors away from the
    // list that is about to go.
    for (CLibManagerListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->mServer = nullptr;
}

void CLibManagerServer::OnEntryChanged(int number)
{
    for (CLibManagerListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnEntryChanged(number);
}

// The number is that of the previewed entry, both when a preview starts and when it is restored,
// or -1 from EndOtherPreviews.
void CLibManagerServer::OnPreviewChanged(int number)
{
    for (CLibManagerListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnPreviewChanged(number);
}

CLibManager* CLibManagerServer::GetManager(int kind)
{
    return kind >= 0 && kind < kLibKindCount ? sManagers[kind] : nullptr;
}

// Changes only the lookup. A manager displaced here stays in the server list, so EndOtherPreviews
// still reaches it.
void CLibManagerServer::SetManager(int kind, CLibManager* manager)
{
    if (kind >= 0 && kind < kLibKindCount)
        sManagers[kind] = manager;
}

CLibManagerListener::CLibManagerListener(CLibManagerServer* server) : mServer(server)
{
    // A listener may be made without a server; it then hears nothing and has nothing to leave at
    // its end.
    if (mServer)
        mServer->GetListeners().AddTail(this);
}

CLibManagerListener::~CLibManagerListener()
{
    if (mServer)
        mServer->GetListeners().Remove(this);
}

void ClearAllLibraries(bool includeProtected)
{
    // Results are not looked at, so a failure in one library does not stop the rest. The scene,
    // output compressor and FX GEQ kinds are not in the list and keep their entries.
    for (int kind : {kLibKindFx, kLibKindGeq, kLibKindGate, kLibKindComp, kLibKindEq, kLibKindOutEq, kLibKindLmt,
                     kLibKindInPb, kLibKindOutPb, kLibKindCh, kLibKindOutCh, kLibKindQuillo}) {
        if (CLibManager* manager = CLibManagerServer::GetManager(kind))
            manager->ClearAllEntries(includeProtected);
    }
}
