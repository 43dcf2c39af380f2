// The personal mixers' 16 memories: the unit keeps them itself, the program
// names, recalls, stores and clears them by unit commands.  The manager caches
// the names of one unit's memories while a memory screen shows them, tells
// its listeners when a name arrives, and renames a memory with a progress
// window that gives up when the unit does not answer.
#pragma once

#include <cstdint>
#include <memory>

#include "console/runtime/ObjList.h"
#include "console/data/pmm/QuilloPrmSync.h"

class CCmdHandler;
class CHMIPane;

constexpr int kQuilloMemoryCount = 16;
constexpr int kQuilloMemoryNameSize = 16;
// Unit command parameters that take a memory number.
constexpr int kQuilloCmdClearMemory = 1;
constexpr int kQuilloCmdRecallMemory = 2;
constexpr int kQuilloCmdStoreMemory = 3;

// "MEMORY 09" padded with blanks to 16 characters (memory 8); 17 bytes.
void GetQuilloDefaultMemoryName(int memory, char* out);
// Unit setting 4 of (port, unit): MEMORY SAFE.
bool IsQuilloMemorySafe(int port, int unit);

// The names of one unit's memories as far as they have arrived.
class CQuilloMemoryList {
public:
    virtual ~CQuilloMemoryList() = default;

    struct Entry {
        uint8_t mValid = 0;
        char mName[kQuilloMemoryNameSize] = {};
    };
    bool Caches(int port, int unit) const { return port == mPort && unit == mUnit; }
    // Another unit: every entry becomes invalid.
    void SwitchTo(int port, int unit);

    int8_t mPort = -1;
    int16_t mUnit = -1;
    Entry mEntries[kQuilloMemoryCount];
};

// Hears that a memory's name of the cached unit changed.
class CQuilloMemoryNameListener : public CObjLinker<CQuilloMemoryNameListener> {
public:
    CQuilloMemoryNameListener();
    virtual ~CQuilloMemoryNameListener();
    CQuilloMemoryNameListener(const CQuilloMemoryNameListener&) = delete;
    CQuilloMemoryNameListener& operator=(const CQuilloMemoryNameListener&) = delete;

    virtual void OnMemoryNameChanged(int /*memory*/) {}
};

class CQuilloMemoryManager {
public:
    static constexpr int kNameSize = kQuilloMemoryNameSize;
    static constexpr int kRenameTimeoutMs = 10000;

    CQuilloMemoryManager() = default;
    ~CQuilloMemoryManager();
    CQuilloMemoryManager(const CQuilloMemoryManager&) = delete;
    CQuilloMemoryManager& operator=(const CQuilloMemoryManager&) = delete;

    // Each answers false for a memory outside 0..15.
    // A negative port or unit destroys the name list; else the list takes
    // the unit and the unit is asked for the memory's name.
    bool RequestMemoryName(int port, int unit, int memory);
    // A name the unit sent (16 characters).
    bool OnMemoryInfoReceived(int port, int unit, int memory, const uint8_t info[kNameSize]);
    // The cached name; false when it is not cached.  With trim the text is
    // terminated (out: 17 bytes) and its trailing blanks cut.
    bool GetMemoryName(int port, int unit, int memory, char* out, bool trim) const;
    // Unit -1: every unit of the port's list whose MEMORY SAFE is off.
    bool ClearMemory(int port, int unit, int memory);
    // Unit -1: every unit of the port's list.  The name (at most 16
    // characters; null keeps the present one) becomes the unit's memory name,
    // then the unit stores its settings into the memory.
    bool StoreMemoryName(int port, int unit, int memory, const char* name);
    // Sends the memory's new name with a progress window until the unit
    // answers; a unit that stays silent 20 s gets "Communication timeout
    // error.".  False also without a name list.
    bool RenameMemory(int port, int unit, int memory, const char* name, CHMIPane* parent = nullptr);
    // A unit's answer to a sent name (number = memory + 1).
    void OnMemoryReply(int port, int unit, int number);
    bool IsRenaming() const { return mRename != nullptr; }
    // The name list and any rename go.
    void Reset();

    CQuilloMemoryList* GetList() const { return mList.get(); }

private:
    friend class CQuilloMemoryNameListener;
    class CCmdRenameHandler;
    class CRenameTimeoutWatcher : public CQuilloPrmSyncTimer {
    public:
        explicit CRenameTimeoutWatcher(CQuilloMemoryManager* owner) : CQuilloPrmSyncTimer(kRenameTimeoutMs), mOwner(owner) {}
        void OnTimer(int count) override;

    private:
        CQuilloMemoryManager* mOwner;
    };

    void Notify(int memory);
    void EndRename();
    // The cached entry of (port, unit) becomes the name, unless its MEMORY SAFE is on.
    void CacheName(int port, int unit, int memory, const char* name16);

    CObjAnchor<CQuilloMemoryNameListener> mListeners;
    std::unique_ptr<CQuilloMemoryList> mList;
    CCmdRenameHandler* mRename = nullptr;  // deletes itself when stopped
    std::unique_ptr<CRenameTimeoutWatcher> mWatcher;
};

CQuilloMemoryManager& GetQuilloMemoryManager();
// The cached name record of memory n of (port, unit); false when unknown.
bool GetQuilloMemoryName(int port, int unit, int n, uint8_t out[kQuilloMemoryNameSize]);
// Recall: command 2 with the memory to the unit, or with unit -1 to every
// unit of the port's list.  False for a memory outside 0..15.
bool SendQuilloMemoryCommand(int port, int unit, int memory);
// Start-up: the scenes' memory link goes to the manager.
void InstallQuilloMemoryLink();
void RemoveQuilloMemoryLink();
