// Whole libraries received from the console: the entries of up to thirteen
// libraries are collected while they arrive and, once the transfer is
// complete, each library that received data is cleared (protected entries
// too) and rewritten, under the "SYNCHRONIZE" progress window.
#pragma once

#include <cstdint>
#include <memory>

#include "console/runtime/DataBitMap.h"
#include "console/runtime/DataBuffer.h"
#include "console/widgets/message/CmdHandler.h"

class CLibManager;

// The received entries of one library, one element per entry slot.
class CLibSynchronizer {
public:
    struct SInfo {
        uint8_t* mData;  // owned raw entry, null when nothing came
        int mLength;
        uint8_t mFlag;
    };

    CLibSynchronizer(CLibManager* manager, int origin);
    virtual ~CLibSynchronizer();
    CLibSynchronizer(const CLibSynchronizer&) = delete;
    CLibSynchronizer& operator=(const CLibSynchronizer&) = delete;

    virtual void OnEntryPrepared(int /*entry*/, int /*state*/) {}
    virtual void OnEntryWritten(int /*entry*/) {}

    // Keeps a copy of a received raw entry; false for a slot outside the library.
    bool SetInfo(int entry, const uint8_t* data, int length, int flag);
    // Clears the library and writes every received entry into its slot; 1.
    int Apply(CProgressCount* parent);

    CDataBuffer<SInfo>& GetEntries() { return mEntries; }

private:
    CLibManager* mManager;
    int8_t mOrigin;
    CDataBuffer<SInfo> mEntries;
};

class CSceneSynchronizer : public CLibSynchronizer {
public:
    using CLibSynchronizer::CLibSynchronizer;
};

class CCmdPrmSynchronizer : public CCmdHandler {
public:
    static constexpr int kLibraryCount = 13;

    explicit CCmdPrmSynchronizer(int origin);
    ~CCmdPrmSynchronizer() override;

    intptr_t Execute(intptr_t argument) override;
    // Result 2 is a cancel: nothing more is done.
    void Finish(intptr_t result) override;

    void MarkLibrary(int index);
    // Sets the library's bit; entries for an index outside 0-12 or a slot
    // outside the library are dropped.
    void SetEntry(int index, int number, const uint8_t* data, int length, int flag);
    // A current-scene image of less than 15,020 bytes is refused.
    bool SetCurrentSceneImage(const uint8_t* image, int length);
    void SetCurrentSceneNumber(int number) { mSceneNumber = number; }

    CDataBitMap& GetSelection() { return mSelection; }
    CLibSynchronizer* GetSynchronizer(int index) { return mSync[index].get(); }

    // The progress text of each library.
    static const char* LibraryText(int index);
    // The same text for a library kind ("" for a kind without one).
    static const char* LibraryTextOfKind(int kind);

private:
    CDataBitMap mSelection{kLibraryCount};
    std::unique_ptr<CLibSynchronizer> mSync[kLibraryCount];
    std::unique_ptr<uint8_t[]> mSceneImage;
    std::unique_ptr<uint8_t[]> mSecondBuffer;
    int mSceneNumber = -1;
    int mOrigin;
};

// True while a synchronisation command exists.
bool IsPrmSyncCommandAlive();

class CPrmSyncManager {
public:
    CPrmSyncManager() = default;
    virtual ~CPrmSyncManager() = default;
    CPrmSyncManager(const CPrmSyncManager&) = delete;
    CPrmSyncManager& operator=(const CPrmSyncManager&) = delete;

    // Mode bit 1 (2): a command collects the libraries; without it only the
    // window opens.  Ignored while a command shows progress or exists.
    void Start(int origin, int mode);
    // "CANCEL": a command that has not run is deleted, else the window closes.
    void Stop();
    void MarkLibrary(int index);
    void SetEntry(int index, int number, const uint8_t* data, int length, int flag);
    void SetCurrentSceneImage(const uint8_t* image, int length);
    void SetCurrentSceneNumber(int number);
    // The transfer is complete: the command runs, finishes and is gone.
    void StartCommand();

    CCmdPrmSynchronizer* GetCommand() const { return mCommand; }
    bool IsWindowOpen() const { return mWindowOpen != 0; }
    int GetOrigin() const { return mOrigin; }
    int GetWindowId() const;

private:
    CCmdPrmSynchronizer* mCommand = nullptr;
    uint8_t mWindowOpen = 0;
    uint8_t mOrigin = 255;
};

extern CPrmSyncManager gPrmSyncManager;
