// The library managers as the console link's senders read them.
#pragma once

#include <cstdint>
#include <vector>

#include "params/target/TargetCh.h"

class CLibRecallFilter;

// stand-in: the managers of the scene and user libraries (their entries,
// storage and editing) are not built yet.  This holds only what the library
// senders read (entry count, empty and protect state, stored bytes, name,
// current-data writer, scene status), the locked-entries question, the
// clearing of a whole library, which does nothing here, and the operations a
// received entry, edit or control message asks for, which are refused here; no kind has a
// manager until one is registered with CLibManagerServer::SetManager.
class CLibManager {
public:
    virtual ~CLibManager() = default;

    virtual int GetEntryCount() const = 0;
    // True when the entry holds data.
    virtual bool IsEntryPresent(int number) const = 0;
    virtual bool IsEntryProtected(int number) const = 0;
    virtual uint32_t GetRawEntrySize(int number) const = 0;
    // 1 on success.
    virtual int ReadRawEntry(int number, uint8_t* buffer, uint32_t size) const = 0;
    virtual int GetNameLength() const { return 0; }
    // GetNameLength bytes of the entry's name.
    virtual bool GetEntryName(int /*number*/, uint8_t* /*out*/) const { return false; }
    // The current settings of unit `number` (or the current scene) in the
    // library's entry format; false when there are none.
    virtual bool WriteCurrentLibData(int /*number*/, std::vector<uint8_t>& /*out*/) const { return false; }
    // The 16-byte status record of scene `number` (scene library only).
    virtual bool GetSceneStatus(int /*number*/, uint8_t* /*out16*/) const { return false; }
    // Clears every entry; protected ones too when includeProtected is set.
    virtual void ClearAllEntries(bool includeProtected) { (void)includeProtected; }
    // True when any entry of the library is protected.
    virtual bool HasLockedEntries() const;

    // What the console asks of a library (origin flags 0x1000 for received
    // entries, 0x1100 for edits).  Each answers 0 when done, a negative
    // library result code otherwise; here every one is refused.
    virtual int SetRawData(int number, const uint8_t* data, uint32_t size, int flags);
    virtual int SetProtect(int number, bool on, int flags);
    virtual int ClearEntry(int number, int flags);
    virtual int RenameEntry(int number, const uint8_t* name, int flags);
    virtual int DeleteEntry(int number, int flags);
    virtual int InsertRawData(int number, const uint8_t* data, uint32_t size, int flags);
    // Library operations 9 (entry number only) and 10 (with raw bytes).
    virtual int LibraryOperation(int operation, int number, const uint8_t* data, uint32_t size, int flags);
    // Recalls the entry into the current settings: into the target channel
    // for the channel kinds, keeping what the filter (null: none) marks.
    virtual int RecallEntry(int number, const CTargetCh& target, CLibRecallFilter* filter, int flags);
    // Stores the current settings (of the target channel for the channel
    // kinds) as the entry, named by GetNameLength bytes.
    virtual int StoreEntry(int number, const uint8_t* name, const CTargetCh& target, int flags);
    // Replaces a scene's 16-byte status record (scene library only).
    virtual int SetEntryStatus(int number, const uint8_t* status16, int flags);
};

// The result of a refused library operation.
inline constexpr int kLibRefused = -1;

// Library kinds of the twelve user libraries (one manager each).
enum : int {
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
};

class CLibManagerServer {
public:
    // The manager of a library kind (0 to 68), or null.
    static CLibManager* GetManager(int kind);
    static void SetManager(int kind, CLibManager* manager);
};

// ClearAllEntries on the twelve user libraries, in the order FX, GEQ, gate,
// compressor, EQ, output EQ, limiter, input patchbay, output patchbay,
// channel, output channel, personal mixer; a library without a manager is
// passed over.
void ClearAllLibraries(bool includeProtected);
