// The library commands: every change a library screen makes to a library
// (store, clear, delete, rename, lock, raw entry bytes, a scene's status) runs as a command
// with the library progress popup, as a local operation (kLibFlagsLocal,
// mirrored to the console when it works), and a refusal is shown once when
// it finishes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/data/library/TargetScene.h"
#include "console/widgets/message/CmdHandler.h"

class CLibManager;

class CCmdLibHandler : public CCmdHandler {
public:
    CCmdLibHandler(CLibManager* manager, int entry) : mManager(manager), mEntry(entry) {}
    // A refusal (a negative code) is shown without a parent window, -1 not
    // at all; then the progress popup closes and the command goes.
    void Finish(intptr_t result) override;

    CLibManager* GetManager() const { return mManager; }
    int GetEntry() const { return mEntry; }

protected:
    CLibManager* mManager;
    int32_t mEntry;
};

// Stores the target's settings under a name: the name up to its end, at
// most the library's name length, blank-padded to the name field; no name
// (null) is passed on as none.
class CCmdLibStore : public CCmdLibHandler {
public:
    CCmdLibStore(CLibManager* manager, int entry, int kind, int index, const char* name);
    intptr_t Execute(intptr_t argument) override;
    const std::vector<uint8_t>& GetNameRecord() const { return mName; }

private:
    int mKind;
    int mIndex;
    std::vector<uint8_t> mName;  // empty: no name
};

class CCmdLibClear : public CCmdLibHandler {
public:
    using CCmdLibHandler::CCmdLibHandler;
    intptr_t Execute(intptr_t argument) override;
};

class CCmdLibDelete : public CCmdLibHandler {
public:
    using CCmdLibHandler::CCmdLibHandler;
    intptr_t Execute(intptr_t argument) override;
};

// Renames to at most the name length's characters of the name.
class CCmdLibSetName : public CCmdLibHandler {
public:
    CCmdLibSetName(CLibManager* manager, int entry, const char* name);
    intptr_t Execute(intptr_t argument) override;

private:
    std::vector<char> mName;
};

// The start argument is the new protect state.
class CCmdLibSetLock : public CCmdLibHandler {
public:
    using CCmdLibHandler::CCmdLibHandler;
    intptr_t Execute(intptr_t argument) override;
};

// Raw entry bytes (header and body) written over an entry, or inserted
// before it; the command keeps its own copy.
class CCmdLibSetRawData : public CCmdLibHandler {
public:
    CCmdLibSetRawData(CLibManager* manager, int entry, const uint8_t* bytes, uint32_t length);
    intptr_t Execute(intptr_t argument) override;

protected:
    std::vector<uint8_t> mBytes;
};

class CCmdLibInsRawData : public CCmdLibSetRawData {
public:
    using CCmdLibSetRawData::CCmdLibSetRawData;
    intptr_t Execute(intptr_t argument) override;
};

// Writes one scene's 16-byte status record (the command keeps its own
// copy); bit 7 of byte 0 keeps its stored value.
class CCmdSceneSetStatus : public CCmdLibHandler {
public:
    CCmdSceneSetStatus(CTargetScene* manager, int entry, const uint8_t* status);
    intptr_t Execute(intptr_t argument) override;

private:
    CTargetScene* mScenes;
    std::array<uint8_t, kSceneStatusSize> mStatus{};
};

// The progress popup of the library commands (window 200, "Now
// Processing..."): the scene keys do nothing while it is open; every other
// key has the plain window's handling.
class CLCDWinPopupLibProgress : public CLCDProgressWindow {
public:
    CLCDWinPopupLibProgress(CDataStream& stream, CHMIPane* parent);
    bool OnKey(int key) override;
};

const CHMIScript& LibProgressPopupScript();

// Opens the progress popup for the command and starts it with the
// argument; the command owns itself from here on and is gone on return.
void RunLibCommand(CCmdLibHandler* command, intptr_t argument = 0);
