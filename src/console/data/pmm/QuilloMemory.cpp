/*
 * Handles the named memories of the personal mixers: it caches names for one unit at a time and
 * sends clear, store, rename and recall commands to one unit or to all units of a port. Names are
 * requested from a unit, arrive in OnMemoryInfoReceived and are then told to the listeners.
 * Commands update the cache at once, without waiting for an answer. A rename also opens a progress
 * window, which closes on the matching reply or on a timeout. The link at the end gives the scene
 * library access to recall and store.
 */
#include "console/data/pmm/QuilloMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/widgets/message/CmdHandler.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/data/library/QuilloMemoryLink.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"

namespace {

// Memories count from 0 in this code, but from 1 in name requests and renames sent to a unit.
bool ValidMemory(int memory) { return memory >= 0 && memory < kQuilloMemoryCount; }

PrmId MemorySafeId(int port, int unit) { return QuilloPrmId::Make(QuilloPrmId::kSystem, unit, port, 0, 0, 4); }

void SendUnitCommand(int port, int unit, int command, int memory)
{
    if (gQuilloTransmitter) gQuilloTransmitter->SendQuilloUnitParam(port, unit, command, memory);
}

// The units a call names: the one given, or every unit of the port's list.
template <class F>
void ForUnits(int port, int unit, F&& each)
{
    if (unit >= 0) {
        each(unit);
        return;
    }
    const CTargetQuilloList list(port);
    for (int i = 0; i < list.GetCount(); ++i) each(list.GetUnit(i));
}

// A name cut to 16 characters and padded with blanks.
void PadName(const char* name, char out[kQuilloMemoryNameSize])
{
    std::memset(out, ' ', kQuilloMemoryNameSize);
    std::memcpy(out, name, std::min(std::strlen(name), static_cast<size_t>(kQuilloMemoryNameSize)));
}

}  // namespace

// The number has at least two digits: memory 0 gives "MEMORY 01", 98 gives "MEMORY 99" and 99
// gives "MEMORY 100". The buffer needs kQuilloMemoryNameSize + 1 bytes, as a terminator follows
// the padding.
void GetQuilloDefaultMemoryName(int memory, char* out)
{
    char text[kQuilloMemoryNameSize + 8];
    std::snprintf(text, sizeof text, memory + 1 >= 100 ? "%s %03d" : "%s %02d", "MEMORY", memory + 1);
    PadName(text, out);
    out[kQuilloMemoryNameSize] = '\0';
}

// Answers false without a store or for a negative unit, so a call meant for all units has to ask
// for each unit in turn.
bool IsQuilloMemorySafe(int port, int unit)
{
    return gQuilloCurStore && unit >= 0 && gQuilloCurStore->Get(MemorySafeId(port, unit)) != 0;
}

void CQuilloMemoryList::SwitchTo(int port, int unit)
{
    mPort = static_cast<int8_t>(port);
    mUnit = static_cast<int16_t>(unit);
    // The old names belong to another unit. They stay in memory, but GetMemoryName refuses them
    // until new ones arrive.
    for (Entry& e : mEntries) e.mValid = 0;
}

// Asking for the manager here builds it before the first listener is finished, so a static
// listener is destroyed before the manager whose list it leaves.
CQuilloMemoryNameListener::CQuilloMemoryNameListener() { GetQuilloMemoryManager().mListeners.AddTail(this); }
CQuilloMemoryNameListener::~CQuilloMemoryNameListener() { GetQuilloMemoryManager().mListeners.Remove(this); }

// The rename's progress: it runs until the manager stops it.
class CQuilloMemoryManager::CCmdRenameHandler : public CCmdHandler {
public:
    CCmdRenameHandler(int port, int unit, int number) : mPort(port), mUnit(unit), mNumber(number) {}
    bool Names(int port, int unit, int number) const { return port == mPort && unit == mUnit && number == mNumber; }

private:
    int mPort, mUnit, mNumber;  // number: memory + 1
};

CQuilloMemoryManager::~CQuilloMemoryManager() { Reset(); }

// Ends a running rename and drops the cache, but leaves the listeners registered.
void CQuilloMemoryManager::Reset()
{
    EndRename();
    mList.reset();
}

void CQuilloMemoryManager::Notify(int memory)
{
    for (CQuilloMemoryNameListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnMemoryNameChanged(memory);
}

// A negative port or unit drops the cache and asks for nothing. Otherwise the cache changes to
// this unit before the request goes out, because the reply is accepted only for the cached unit.
bool CQuilloMemoryManager::RequestMemoryName(int port, int unit, int memory)
{
    if (!ValidMemory(memory)) return false;
    if (port < 0 || unit < 0) {
        mList.reset();
        return true;
    }
    if (!mList) mList = std::make_unique<CQuilloMemoryList>();
    if (!mList->Caches(port, unit)) mList->SwitchTo(port, unit);
    if (gQuilloTransmitter) gQuilloTransmitter->RequestQuilloLibData(port, unit, kQuilloTransferMemoryName, memory + 1);
    return true;
}

// A late reply for a unit that is no longer cached is refused, so it cannot put a foreign name
// into the list.
bool CQuilloMemoryManager::OnMemoryInfoReceived(int port, int unit, int memory, const uint8_t info[kNameSize])
{
    if (!ValidMemory(memory) || !info || !mList || !mList->Caches(port, unit)) return false;
    CQuilloMemoryList::Entry& e = mList->mEntries[memory];
    std::memcpy(e.mName, info, kNameSize);
    e.mValid = 1;
    Notify(memory);
    return true;
}

// Without trim, exactly kNameSize bytes are written and no terminator, so the text must not be
// used as a C string. With trim the buffer needs one byte more, since a full-length name puts the
// terminator after the last character.
bool CQuilloMemoryManager::GetMemoryName(int port, int unit, int memory, char* out, bool trim) const
{
    if (!ValidMemory(memory) || !out || !mList || !mList->Caches(port, unit)) return false;
    const CQuilloMemoryList::Entry& e = mList->mEntries[memory];
    if (!e.mValid) return false;
    std::memcpy(out, e.mName, kNameSize);
    if (trim) {
        int n = kNameSize;
        while (n > 0 && (out[n - 1] == ' ' || out[n - 1] == '\0')) --n;
        out[n] = '\0';
    }
    return true;
}

// Does not check the memory number; the callers have done so. The name is left alone for units
// that are not cached or whose memories are protected, since a protected unit is expected to keep
// its old name.
void CQuilloMemoryManager::CacheName(int port, int unit, int memory, const char* name16)
{
    if (!mList || !mList->Caches(port, unit) || IsQuilloMemorySafe(port, unit)) return;
    CQuilloMemoryList::Entry& e = mList->mEntries[memory];
    std::memcpy(e.mName, name16, kNameSize);
    e.mValid = 1;
}

bool CQuilloMemoryManager::ClearMemory(int port, int unit, int memory)
{
    if (!ValidMemory(memory)) return false;
    char name[kNameSize + 1];
    GetQuilloDefaultMemoryName(memory, name);
    const bool every = unit < 0;
    ForUnits(port, unit, [&](int u) {
        // Protected units are skipped only when the command goes to all units. A unit named by the
        // caller still gets the command, though CacheName leaves its cached name alone.
        if (every && IsQuilloMemorySafe(port, u)) return;
        CacheName(port, u, memory, name);
        SendUnitCommand(port, u, kQuilloCmdClearMemory, memory);
    });
    Notify(memory);
    return true;
}

bool CQuilloMemoryManager::StoreMemoryName(int port, int unit, int memory, const char* name)
{
    if (!ValidMemory(memory)) return false;
    char padded[kNameSize];
    // A null name stores under the name already in the unit's settings image.
    if (name) PadName(name, padded);
    ForUnits(port, unit, [&](int u) {
        uint8_t* image = gQuilloCurStore ? gQuilloCurStore->GetUnitImage(port, u) : nullptr;
        // The image is changed first, because CacheName then reads the name back from it, whether
        // it was given or already there.
        if (image && name) std::memcpy(image + kQuilloNameOffset, padded, kNameSize);
        if (image) CacheName(port, u, memory, reinterpret_cast<const char*>(image + kQuilloNameOffset));
        // The name goes out before the store command, so the unit has it when it stores the
        // memory.
        if (gQuilloTransmitter) gQuilloTransmitter->SendQuilloLibMessage(port, u, kQuilloTransferMemoryName, 0, -1);
        SendUnitCommand(port, u, kQuilloCmdStoreMemory, memory);
    });
    Notify(memory);
    return true;
}

// Needs an existing cache list but not this unit's: if another unit is cached, the rename is still
// sent and only the local name is skipped.
bool CQuilloMemoryManager::RenameMemory(int port, int unit, int memory, const char* name, CHMIPane* parent)
{
    if (!ValidMemory(memory) || !mList || !name) return false;
    if (mList->Caches(port, unit)) {
        CQuilloMemoryList::Entry& e = mList->mEntries[memory];
        PadName(name, e.mName);
        e.mValid = 1;
    }
    // Only one rename runs at a time, so an earlier one is ended before its handler and watcher
    // are replaced.
    EndRename();
    mRename = new CCmdRenameHandler(port, unit, memory + 1);
    OpenCmdProgressWindow(nullptr, "NAME EDIT", mRename, parent);
    mWatcher = std::make_unique<CRenameTimeoutWatcher>(this);
    mWatcher->StartTimer();
    if (gQuilloTransmitter) gQuilloTransmitter->SendQuilloLibMessage(port, unit, kQuilloTransferMemoryName, memory + 1, -1);
    return true;
}

// The number counts from 1, as in the handler: renaming memory 4 waits for 5. Replies for another
// unit or memory leave the rename running.
void CQuilloMemoryManager::OnMemoryReply(int port, int unit, int number)
{
    if (mRename && mRename->Names(port, unit, number)) EndRename();
}

void CQuilloMemoryManager::EndRename()
{
    // Removing the watcher first stops a timeout from being reported for a rename that has ended.
    // With no rename running, the whole call does nothing.
    mWatcher.reset();
    // Forgotten first: stopping deletes the command.
    if (CCmdRenameHandler* command = mRename) {
        mRename = nullptr;
        command->RequestStop();
    }
}

void CQuilloMemoryManager::CRenameTimeoutWatcher::OnTimer(int count)
{
    // A count of 0 only starts the timer again, so the rename gets a further period before it is
    // given up.
    if (count == 0) {
        StartTimer();
        return;
    }
    // From here on only local variables may be used, because the members went with the watcher.
    mOwner->EndRename();  // deletes this watcher
    // No owner: the screen that started the rename may have gone meanwhile.
    CUIMsgWinRequest request;
    request.mTitle = "NAME EDIT";
    request.mText = "Communication timeout error.";
    request.mBtnLabel = "CLOSE";
    request.mSubScript = &MsgSubScriptMessage();
    request.Open(nullptr);
}

CQuilloMemoryManager& GetQuilloMemoryManager()
{
    static CQuilloMemoryManager manager;
    return manager;
}

bool GetQuilloMemoryName(int port, int unit, int n, uint8_t out[kQuilloMemoryNameSize])
{
    return GetQuilloMemoryManager().GetMemoryName(port, unit, n, reinterpret_cast<char*>(out), false);
}

// Recalls a memory on one unit, or with a negative unit on all units of the port. True means the
// number was valid, not that a unit received anything.
bool SendQuilloMemoryCommand(int port, int unit, int memory)
{
    if (!ValidMemory(memory)) return false;
    ForUnits(port, unit, [&](int u) { SendUnitCommand(port, u, kQuilloCmdRecallMemory, memory); });
    return true;
}

namespace {
class CQuilloMemoryLinkImpl : public CQuilloMemoryLink {
public:
    void RecallMemory(int port, int unit, int memory) override { SendQuilloMemoryCommand(port, unit, memory); }
    void StoreMemoryName(int port, int unit, int memory, const char* name) override
    {
        GetQuilloMemoryManager().StoreMemoryName(port, unit, memory, name);
    }
};
CQuilloMemoryLinkImpl* gQuilloMemoryLinkImpl = nullptr;
}  // namespace

void InstallQuilloMemoryLink()
{
    // A second call keeps the existing link, so nothing is leaked.
    if (gQuilloMemoryLinkImpl) return;
    gQuilloMemoryLinkImpl = new CQuilloMemoryLinkImpl;
    gQuilloMemoryLink = gQuilloMemoryLinkImpl;
}

void RemoveQuilloMemoryLink()
{
    // The shared pointer is cleared before the object is deleted, and only if it still points to
    // this link; one installed by someone else stays.
    if (gQuilloMemoryLink == gQuilloMemoryLinkImpl) gQuilloMemoryLink = nullptr;
    delete gQuilloMemoryLinkImpl;
    gQuilloMemoryLinkImpl = nullptr;
}
