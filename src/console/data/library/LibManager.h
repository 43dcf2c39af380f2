// Library managers: every operation on a library's entries with its checks
// and result codes, the previews, the listeners, and the mirroring of local
// operations to the console.
//
// One manager owns one library (a CLibData over its storage).  Operations
// return library result codes: 1 done, a negative code for a refusal that
// changed nothing.  Everything runs on the main thread and finishes before
// the call returns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/Hook.h"
#include "console/runtime/ObjList.h"
#include "console/params/target/TargetCh.h"

class CHMIPane;
class CLibByteStream;
class CLibData;
class CLibRecallFilter;
class CLibStat;
class CLibManagerListener;

// Library result codes.
enum : int {
    kLibDone = 1,
    kLibWorking = 0,
    kLibErrRange = -2,
    kLibErrNotExist = -3,
    kLibErrRead = -4,
    kLibErrWrite = -5,
    kLibErrLocked = -6,
    kLibErrPreview = -7,
    kLibErrNoPreview = -8,
    kLibErrPreset = -9,
    kLibErrNoNumber = -10,
    kLibErrBusy = -11,
    kLibErrSystemLock = -12,
    kLibErrApply = -13,
    kLibErrVersion = -14,
};
// The text of a result code ("Error." for an unknown one).
const char* LibResultText(int code);

// Library operations (the code carried by the completion and mirroring).
enum : int {
    kLibOpRecall = 0,
    kLibOpStore = 1,
    kLibOpClear = 2,
    kLibOpDelete = 3,
    kLibOpRename = 4,
    kLibOpProtect = 5,
    kLibOpWriteRaw = 6,
    kLibOpInsertRaw = 7,
    kLibOpClearAll = 8,
    kLibOpRecalled = 9,
    kLibOpStoreRaw = 10,
    kLibOpSetStatus = 11,
    kLibOpSetStatusByEdit = 12,
};

// Operation flags: the top four bits are the origin (0xF: this program's
// own screens, mirrored to the console); 0x0200 marks a synchronisation write.
constexpr int kLibFlagsLocal = 0xF000;
constexpr int kLibFlagsConsole = 0x1000;  // origin 1: data from the console, not mirrored back
constexpr int kLibFlagSync = 0x0200;
// Origin -1 (local) gives 0xF000, any other origin its value << 12.
int OriginToFlags(int origin);
int FlagsToOrigin(int flags);

// The library lock: while set every operation is refused with -12.
void SetLibraryLock(bool value);
bool IsLibraryLocked();

// Raw entry bytes (entry header and body) in transit.
class CLibRawData {
public:
    CLibRawData() = default;
    CLibRawData(const uint8_t* data, int length) { Set(data, length); }
    virtual ~CLibRawData() = default;
    void Set(const uint8_t* data, int length);
    int GetLength() const { return mLength; }
    uint8_t* GetData() { return mBuffer.get(); }

private:
    int mLength = 0;
    std::unique_ptr<uint8_t[]> mBuffer;
};

// The preview of one class of managers (shared by its preset and user
// managers): the target's saved settings while an entry is previewed.
struct SLibPreview {
    std::unique_ptr<uint8_t[]> mSaved;  // null: no preview
    int mNumber = -1;
    int mIndex = -1;
    int mKind = -1;
    std::unique_ptr<CLibRecallFilter> mFilter;

    bool IsActive() const { return mSaved != nullptr; }
    void Reset();
};

// An operation handed to the library task, which runs it at once.
struct SLibOperation {
    int mNumber = -1;
    int mOperation = -1;
    int mFlags = 0;
    std::unique_ptr<CLibRawData> mData;
};

// Hook to the console link for what the libraries send (installed at
// start-up; without one nothing is sent).
class CLibConsoleLink {
public:
    virtual ~CLibConsoleLink() = default;
    // Library edit message: kind code, entry number, console command 0-8.
    virtual void SendLibEditMessage(int kind, int number, int command) = 0;
    // The current scene number (data set to 22 00 00 08).
    virtual void SendCurrentSceneNumber(int number) = 0;
    // The console's own undo of its last recall.
    virtual void SendConsoleUndo() = 0;
};
extern Hook<CLibConsoleLink*> gLibConsoleLink;

class CLibManager : public CObjLinker<CLibManager> {
public:
    // Joins the library-server list (and the kind's slot of the lookup).
    CLibManager(CLibData* data = nullptr, SLibPreview* preview = nullptr, int kind = -1);
    virtual ~CLibManager();
    CLibManager(const CLibManager&) = delete;
    CLibManager& operator=(const CLibManager&) = delete;

    virtual int QueryZero() { return 0; }
    virtual void OnEntryChanged(int /*number*/) {}
    virtual void OnPreviewChanged(int /*number*/) {}
    virtual bool ApplyEntry(void* structure, int kind, int index, CLibRecallFilter* filter);
    virtual void OnOperationStart(int /*operation*/, int /*number*/, CLibRawData* /*data*/, int /*flags*/) {}
    virtual bool ExecuteOther(int /*operation*/, int /*number*/, CLibRawData* /*data*/) { return false; }
    virtual void OnOperationDone(int operation, int number, int result, int flags);
    virtual void MirrorToConsole(int operation, int number, int result, int flags);
    virtual void OnOtherOperationDone(int /*operation*/, int /*number*/, int /*result*/, int /*flags*/) {}

    // The operations (result codes).
    int Store(int number, int kind, int index, const uint8_t* nameRecord, int flags);
    int Recall(int number, int kind, int index, CLibRecallFilter* filter, int flags);
    int NotifyRecalled(int number, int flags);
    int Clear(int number, int flags);
    int Delete(int number, int flags);
    // The name up to its end or the name length, padded with blanks.
    int SetName(int number, const char* name, int flags);
    virtual int SetProtect(int number, bool on, int flags);
    virtual int SetRawData(int number, const uint8_t* raw, uint32_t length, int flags);
    int SetRawDataAsStore(int number, const uint8_t* raw, uint32_t length, int flags);
    virtual int InsertRawData(int number, const uint8_t* raw, uint32_t length, int flags);
    virtual int ClearAllEntries(bool includeProtected);

    int StartPreview(int number, int kind, int index, CLibRecallFilter* filter);
    void EndPreview(CLibRecallFilter* filter, bool restore);
    void EndOtherPreviews();
    bool HasPreview() const { return mPreview && mPreview->IsActive(); }

    // 1, -14 (newer version) or -4.
    int ReadEntry(int number, void* destination);
    // 1, -2 or -3; the destination holds GetRawEntrySize bytes.
    int ReadRawEntry(int number, uint8_t* destination);
    // Raw entry length (header included), 0 when empty.
    virtual uint32_t GetRawEntrySize(int number) const;
    // Project loading: no checks, no listeners, no mirroring.
    bool PutEntryDirect(int number, void* structure, const CLibStat* stat, const uint8_t* nameRecord);
    virtual bool HasProtectedEntry() const;
    bool IsValidNumber(int number) const;
    // The entry model's entry information as a number (FX algorithm, GEQ
    // type), -1 when there is none.
    int GetEntryType(int number);
    bool CaptureCurrent(void* buffer, int kind, int index);
    bool ApplyBuffer(void* buffer, int kind, int index, CLibRecallFilter* filter);
    bool SerializeCurrent(CLibByteStream& stream, int kind, int index, const uint8_t* nameRecord);
    bool ReadFromStream(CLibByteStream& stream, void* destination);

    int PostOperation(int operation, int number, std::unique_ptr<CLibRawData> data, int flags);
    int ExecuteOperation(SLibOperation& packet);

    CLibData* GetLibData() const { return mData; }
    int GetKindCode() const { return mKind; }

    // --- what the console link reads and asks ------------------------------------
    virtual int GetEntryCount() const;
    virtual bool IsEntryPresent(int number) const;
    virtual bool IsEntryProtected(int number) const;
    // 1 when the raw entry (header and body) fitted into size bytes.
    virtual int ReadRawEntry(int number, uint8_t* buffer, uint32_t size) const;
    virtual int GetNameLength() const;
    // GetNameLength bytes of the entry's name.
    virtual bool GetEntryName(int number, uint8_t* out) const;
    // The current settings of unit `number` (or of the current scene) as
    // the console's current-data transfer carries them; false without any.
    virtual bool WriteCurrentLibData(int /*number*/, std::vector<uint8_t>& /*out*/) const { return false; }
    // The 16-byte status record of scene `number` (scene library only).
    virtual bool GetSceneStatus(int number, uint8_t* out16) const;
    virtual int ClearEntry(int number, int flags) { return Clear(number, flags); }
    // GetNameLength bytes of name.
    virtual int RenameEntry(int number, const uint8_t* name, int flags);
    virtual int DeleteEntry(int number, int flags) { return Delete(number, flags); }
    // Operation 9 (the recall report) and 10 (raw bytes written as a store).
    virtual int LibraryOperation(int operation, int number, const uint8_t* data, uint32_t size, int flags);
    virtual int RecallEntry(int number, const CTargetCh& target, CLibRecallFilter* filter, int flags)
    {
        return Recall(number, target.GetKind(), target.GetIndex(), filter, flags);
    }
    // Stores under GetNameLength bytes of name.
    virtual int StoreEntry(int number, const uint8_t* name, const CTargetCh& target, int flags);
    // Replaces a scene's status record (scene library only).
    virtual int SetEntryStatus(int /*number*/, const uint8_t* /*status16*/, int /*flags*/) { return kLibErrPreset; }

protected:
    int CheckWrite(int number) const;
    int CheckRawWrite(int number, int flags) const;
    bool CaptureUnder(void* buffer, int kind, int index);
    void Complete(int operation, int number, int result, int flags);
    void EndPreviewsFor(int kind, int index, CLibRecallFilter* filter);

    CLibData* mData;
    SLibPreview* mPreview;
    int mKind;
};

// A library with listeners and, where it has one, a preset library.
class CLibManagerServer : public CLibManager {
public:
    CLibManagerServer(CLibData* data = nullptr, SLibPreview* preview = nullptr, int kind = -1,
                      CLibManager* presets = nullptr)
        : CLibManager(data, preview, kind), mPresets(presets)
    {
    }
    ~CLibManagerServer() override;

    void OnEntryChanged(int number) override;
    void OnPreviewChanged(int number) override;

    CLibManager* GetPresetManager() const { return mPresets; }
    CObjAnchor<CLibManagerListener>& GetListeners() { return mListeners; }

    // The manager of a library kind code (0 to 68), or null.
    static CLibManager* GetManager(int kind);
    // Puts a manager in a kind's slot (null empties it).
    static void SetManager(int kind, CLibManager* manager);
    // A manager put in a kind's slot for a scope (the slot's manager before,
    // again at its end).
    class ScopedManager {
    public:
        ScopedManager(int kind, CLibManager* manager) : mKind(kind), mPrevious(GetManager(kind)) { SetManager(kind, manager); }
        ~ScopedManager() { SetManager(mKind, mPrevious); }
        ScopedManager(const ScopedManager&) = delete;
        ScopedManager& operator=(const ScopedManager&) = delete;

    private:
        int mKind;
        CLibManager* mPrevious;
    };

private:
    CObjAnchor<CLibManagerListener> mListeners;
    CLibManager* mPresets;
};

class CLibManagerListener : public CObjLinker<CLibManagerListener> {
public:
    explicit CLibManagerListener(CLibManagerServer* server);
    virtual ~CLibManagerListener();
    CLibManagerListener(const CLibManagerListener&) = delete;
    CLibManagerListener& operator=(const CLibManagerListener&) = delete;

    virtual void OnEntryChanged(int /*number*/) {}
    virtual void OnPreviewChanged(int /*number*/) {}
    CLibManagerServer* GetServer() const { return mServer; }

private:
    friend class CLibManagerServer;
    CLibManagerServer* mServer;
};

// The list of every manager in construction order.
CObjAnchor<CLibManager>& GetLibServerList();

// Shows a refusal as a caution box (one at a time) as a child of parent;
// true for codes 0 and above, false otherwise.
bool ShowLibResult(int code, CHMIPane* parent);
// The window id of the library result boxes.
int GetLibResultWinId();

// Library kind codes of the user libraries.
enum : int {
    kLibKindScene = 0,
    kLibKindFx = 2,
    kLibKindGeq = 4,
    kLibKindCh = 6,
    kLibKindOutCh = 8,
    kLibKindGate = 10,
    kLibKindComp = 12,
    kLibKindLmt = 14,
    kLibKindEq = 16,
    kLibKindOutEq = 18,
    kLibKindInPb = 20,
    kLibKindOutPb = 22,
    kLibKindQuillo = 24,
    kLibKindOutComp = 26,
    kLibKindFxGeq = 28,
    kLibKindPreset = 32,  // added to a user kind for its preset library
    // The console's current scene, effect unit and GEQ unit, exchanged like
    // library entries: the scene, FX and GEQ kinds plus 64.
    kLibKindCurrentScene = 64,
    kLibKindCurrentFx = 66,
    kLibKindCurrentGeq = 68,
    kLibKindCount = 69,  // kind codes run from 0 to 68
};
// True for the current scene, effect unit and GEQ unit (no library holds them).
constexpr bool IsLibKindCurrent(int kind)
{
    return kind == kLibKindCurrentScene || kind == kLibKindCurrentFx || kind == kLibKindCurrentGeq;
}

// The result of a refused operation of a library without a manager.
inline constexpr int kLibRefused = -1;

// ClearAllEntries on the twelve user libraries, in the order FX, GEQ, gate,
// compressor, EQ, output EQ, limiter, input patchbay, output patchbay,
// channel, output channel, personal mixer; a kind without a manager is
// passed over.
void ClearAllLibraries(bool includeProtected);

// Start-up, after CreateLibraries: the preset and user managers in their
// order; DestroyLibManagers removes them in reverse order.
void CreateLibManagers();
void DestroyLibManagers();
