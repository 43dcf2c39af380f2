// The parameter store interface.
//
// Every parameter memory (scene, system, user, network, test mode, personal
// mixers, engine, recorder) is read and written through CPrmRW by PrmId.  A
// store resolves an id to a handle (storage and descriptor) and implements
// the five handle operations; the by-id operations are written once here on
// top of them.
//
// SPrmRef addresses a parameter relative to a moving offset (CPrmOffset), so
// that listeners and controls follow "parameter p of the selected channel".
#pragma once

#include "console/runtime/ObjList.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmId.h"

class CDataStream;

struct SPrmHandle {
    PrmId mId = kNoPrmId;             // set by the caller before Resolve
    void* mData = nullptr;            // the value's storage in the store's record
    const SPrmDesc* mDesc = nullptr;  // the parameter's descriptor
};

class CPrmRW {
public:
    constexpr CPrmRW() = default;
    virtual ~CPrmRW() = default;

    // By-id operations.
    virtual int Get(PrmId id);
    virtual int GetDefault(PrmId id);              // clamped into the range
    virtual bool Set(PrmId id, int value);         // clamps; OnWritten only on change
    virtual bool ResetToDefault(PrmId id);         // default written as it is
    virtual bool GetRange(PrmId id, int* min, int* max);

    // Handle operations.  No store range-checks or notifies in WriteValue.
    virtual bool Resolve(PrmId id, SPrmHandle* handle);
    virtual int ReadValue(const SPrmHandle* handle);
    virtual int ReadDefault(const SPrmHandle* handle);
    virtual void WriteValue(const SPrmHandle* handle, int value);
    virtual void ReadRange(const SPrmHandle* handle, int* min, int* max);

    // Hook after Set or ResetToDefault wrote a value.
    virtual void OnWritten(const SPrmHandle* handle, int value);

protected:
    CPrmRW(const CPrmRW&) = default;
    CPrmRW& operator=(const CPrmRW&) = default;
};

// Base of the record stores: handle operations through the storage-type
// tables, range and default from the handle's descriptor.  Concrete stores
// override Resolve.
class CPrmRecordRW : public CPrmRW {
public:
    int ReadValue(const SPrmHandle* handle) override;
    int ReadDefault(const SPrmHandle* handle) override;
    void WriteValue(const SPrmHandle* handle, int value) override;
    void ReadRange(const SPrmHandle* handle, int* min, int* max) override;
};

// The store that resolves nothing: every by-id operation answers 0 or false.
CPrmRW& GetNullPrmRW();

// The store CPrmListener reads and writes through by default.  It starts as
// the parameterless store; the scene-store set-up points it at the current
// scene store.
extern CPrmRW* gCurPrmRW;

class CPrmOfstListener;

// An offset source: "which channel" for every reference that follows it.
struct CPrmOffset {
    bool mValid = false;
    int mOffset = 0;

    CPrmOffset() = default;
    CPrmOffset(const CPrmOffset&) = delete;
    CPrmOffset& operator=(const CPrmOffset&) = delete;
    ~CPrmOffset();

    // Valid with offset v; the listeners hear of it unless nothing changed.
    void SetOffset(int v);
    // Invalid with offset 0; the listeners hear of it unless already invalid.
    void Invalidate();
    // Calls every listener; a listener may leave the list during its call.
    void NotifyListeners();

    int GetListenerCount() const;

private:
    friend class CPrmOfstListener;
    CObjAnchor<CPrmOfstListener> mListeners;
};

// Follows one offset source.
class CPrmOfstListener : public CObjLinker<CPrmOfstListener> {
public:
    explicit CPrmOfstListener(CPrmOffset* source = nullptr);
    virtual ~CPrmOfstListener();
    CPrmOfstListener(const CPrmOfstListener&) = delete;
    CPrmOfstListener& operator=(const CPrmOfstListener&) = delete;

    virtual void OnOffsetChanged() {}
    // The source is being destroyed; it has already let go of this listener.
    // Nothing may be drawn or read here: the source's owner is going.
    virtual void OnOffsetGone() {}

    // Leaves the old source's list and joins the new one, without a call.
    void AttachOffset(CPrmOffset* source);
    // The same when the source differs, then OnOffsetChanged.
    void ChangeOffset(CPrmOffset* source);

    CPrmOffset* GetOffset() const { return mSource; }

private:
    friend struct CPrmOffset;
    CPrmOffset* mSource = nullptr;
};

// A parameter reference: an id, optionally relative to an offset source.
struct SPrmRef {
    PrmId mId = 0;
    CPrmOffset* mOffset = nullptr;

    SPrmRef() = default;
    explicit SPrmRef(PrmId id, CPrmOffset* offset = nullptr) : mId(id), mOffset(offset) {}

    void Clear() { mId = 0; mOffset = nullptr; }
    // Reads a 4-byte id (machine order) from a pane-script stream; no source.
    void Read(CDataStream* stream);

    // mId without a source, mId + offset with a valid one, -1 with an invalid one.
    PrmId GetId() const;
    bool IsValid() const { return GetId() != kNoPrmId; }

    int Get(CPrmRW* store) const;
    int Set(CPrmRW* store, int value) const;  // answers the value passed
    // The current value with min and max filled; 0 with 0..127 when the
    // reference or the store cannot answer.
    int GetRange(CPrmRW* store, int* min, int* max) const;
};
