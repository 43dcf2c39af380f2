/*
 * Builds the by-id operations on the handle operations: each resolves the id first, then reads,
 * compares and writes through the handle. A store therefore mainly supplies Resolve. The second
 * half lets references follow a moving offset: CPrmOffset keeps a list of its listeners, each
 * listener points back at its source, and both destructors undo the link. SPrmRef adds the current
 * offset to its id at every access.
 */
#include "console/params/store/PrmRW.h"

#include <algorithm>

#include "console/runtime/DataStream.h"
#include "console/params/id/PrmStorage.h"

int CPrmRW::Get(PrmId id)
{
    SPrmHandle h;
    h.mId = id;
    if (!Resolve(id, &h))
        return 0;
    return ReadValue(&h);
}

int CPrmRW::GetDefault(PrmId id)
{
    SPrmHandle h;
    h.mId = id;
    if (!Resolve(id, &h))
        return 0;
    int min = 0, max = 0;
    ReadRange(&h, &min, &max);
    const int def = ReadDefault(&h);
    // The outer max wins, so a range with min above max yields min.
    return std::max(min, std::min(def, max));
}

bool CPrmRW::Set(PrmId id, int value)
{
    SPrmHandle h;
    h.mId = id;
    if (!Resolve(id, &h))
        return false;
    const int current = ReadValue(&h);
    int min = 0, max = 0;
    ReadRange(&h, &min, &max);
    value = std::max(min, std::min(value, max));
    // Compared after clamping: with a range of 0..127 and 127 stored, setting 200 becomes 127,
    // writes nothing and still answers true.
    if (value == current)
        return true;
    WriteValue(&h, value);
    OnWritten(&h, value);
    return true;
}

bool CPrmRW::ResetToDefault(PrmId id)
{
    SPrmHandle h;
    h.mId = id;
    if (!Resolve(id, &h))
        return false;
    // Not clamped, unlike GetDefault, so the two can differ when a descriptor's default lies
    // outside its range.
    const int def = ReadDefault(&h);
    if (ReadValue(&h) == def)
        return true;
    WriteValue(&h, def);
    OnWritten(&h, def);
    return true;
}

bool CPrmRW::GetRange(PrmId id, int* min, int* max)
{
    SPrmHandle h;
    h.mId = id;
    if (!Resolve(id, &h))
        return false;
    ReadRange(&h, min, max);
    return true;
}

// These defaults make a plain CPrmRW a store without parameters, which is what GetNullPrmRW hands
// out.
bool CPrmRW::Resolve(PrmId, SPrmHandle*) { return false; }
int CPrmRW::ReadValue(const SPrmHandle*) { return 0; }
int CPrmRW::ReadDefault(const SPrmHandle*) { return 0; }
void CPrmRW::WriteValue(const SPrmHandle*, int) {}
void CPrmRW::ReadRange(const SPrmHandle*, int* min, int* max)
{
    *min = 0;
    *max = 0;
}
void CPrmRW::OnWritten(const SPrmHandle*, int) {}

int CPrmRecordRW::ReadValue(const SPrmHandle* handle)
{
    return ReadPrmValue(handle->mDesc, handle->mData);
}

int CPrmRecordRW::ReadDefault(const SPrmHandle* handle)
{
    return handle->mDesc ? handle->mDesc->mDefault : 0;
}

void CPrmRecordRW::WriteValue(const SPrmHandle* handle, int value)
{
    WritePrmValue(handle->mDesc, handle->mData, value);
}

void CPrmRecordRW::ReadRange(const SPrmHandle* handle, int* min, int* max)
{
    *min = handle->mDesc ? handle->mDesc->mMin : 0;
    *max = handle->mDesc ? handle->mDesc->mMax : 0;
}

CPrmRW& GetNullPrmRW()
{
    // Constant-initialised: usable before and after every start-up step.
    static constinit CPrmRW sNull;
    return sNull;
}

CPrmRW* gCurPrmRW = &GetNullPrmRW();

// ---------------------------------------------------------------------------

CPrmOffset::~CPrmOffset()
{
    // Listeners that outlive their source forget it.
    while (CPrmOfstListener* l = mListeners.GetTop()) {
        // Unlinking comes before the call, so the loop always takes a new top and ends, and the
        // listener's own destructor later finds no source to leave.
        mListeners.Remove(l);
        l->mSource = nullptr;
        l->OnOffsetGone();
    }
}

void CPrmOffset::SetOffset(int v)
{
    // The mValid test matters: after Invalidate the offset is 0, and SetOffset(0) must still
    // notify.
    if (mValid && mOffset == v)
        return;
    mValid = true;
    mOffset = v;
    NotifyListeners();
}

void CPrmOffset::Invalidate()
{
    if (!mValid)
        return;
    mValid = false;
    mOffset = 0;
    NotifyListeners();
}

void CPrmOffset::NotifyListeners()
{
    for (CPrmOfstListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext())
        l->OnOffsetChanged();
}

int CPrmOffset::GetListenerCount() const
{
    return mListeners.GetCount();
}

CPrmOfstListener::CPrmOfstListener(CPrmOffset* source)
{
    AttachOffset(source);
}

CPrmOfstListener::~CPrmOfstListener()
{
    // Leaves the source's list, which would otherwise keep a pointer to a destroyed listener.
    AttachOffset(nullptr);
}

void CPrmOfstListener::AttachOffset(CPrmOffset* source)
{
    if (mSource)
        mSource->mListeners.Remove(this);
    mSource = source;
    if (mSource)
        mSource->mListeners.AddTail(this);
}

void CPrmOfstListener::ChangeOffset(CPrmOffset* source)
{
    if (source != mSource)
        AttachOffset(source);
    // Called even when the source is unchanged, so a caller can use this to force a refresh.
    OnOffsetChanged();
}

// ---------------------------------------------------------------------------

PrmId SPrmRef::GetId() const
{
    if (!mOffset)
        return mId;
    if (!mOffset->mValid)
        return kNoPrmId;
    // Added as unsigned, where overflow wraps instead of being undefined; a negative offset still
    // works, so id 10 with offset -3 gives 7.
    return static_cast<PrmId>(static_cast<uint32_t>(mId) + static_cast<uint32_t>(mOffset->mOffset));
}

void SPrmRef::Read(CDataStream* stream)
{
    int32_t id = 0;
    stream->Read(&id, 4);
    mId = id;
    mOffset = nullptr;
}

int SPrmRef::Get(CPrmRW* store) const
{
    // With an invalid offset the store is asked for kNoPrmId, and its Resolve has to refuse that.
    // The store must not be null here, whereas GetRange accepts null.
    return store->Get(GetId());
}

int SPrmRef::Set(CPrmRW* store, int value) const
{
    store->Set(GetId(), value);
    // The store may have clamped or refused the value; call Get to learn what is really held.
    return value;
}

int SPrmRef::GetRange(CPrmRW* store, int* min, int* max) const
{
    const PrmId id = GetId();
    // The range is filled before the value is read. If any test fails, the fallback below still
    // sets both outputs, so callers need not initialise them.
    if (id != kNoPrmId && store && store->GetRange(id, min, max))
        return store->Get(id);
    *min = 0;
    *max = 127;
    return 0;
}
