/*
 * Gathers raw library entries in memory while a transfer runs and rewrites the libraries only once
 * it is complete. CPrmSyncManager::Start creates the command and opens the progress window, the
 * manager's setters pass incoming data to that command, and StartCommand releases it to run.
 * Execute then lets the synchronizer of each marked library clear and refill its manager, and
 * Finish posts the current scene number. The setters do nothing while the manager holds no
 * command.
 */
#include "console/data/library/LibSynchronizer.h"

#include <cstring>

#include "console/runtime/GlobalWinId.h"
#include "console/widgets/message/SystemMessages.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"

CPrmSyncManager gPrmSyncManager;

namespace {

// Stays true after StartCommand has cleared mCommand, so Start can still refuse a second transfer
// while the first command exists.
bool sCommandAlive = false;

struct SSyncLibrary {
    int kind;
    const char* text;
};
// A row's position is the library index taken by MarkLibrary and SetEntry. Row 0 has to stay the
// scene memory, because the command's constructor gives index 0 gSceneManager without looking at
// the kind.
constexpr SSyncLibrary kLibraries[CCmdPrmSynchronizer::kLibraryCount] = {
    {kLibKindScene, "SCENE MEMORY"},   {kLibKindFx, "FX LIBRARY"},         {kLibKindGeq, "GEQ LIBRARY"},
    {kLibKindGate, "GATE LIBRARY"},    {kLibKindComp, "COMP LIBRARY"},     {kLibKindEq, "EQ LIBRARY"},
    {kLibKindOutEq, "8-BAND EQ LIBRARY"}, {kLibKindLmt, "LIMITER LIBRARY"}, {kLibKindInPb, "IN PATCH LIBRARY"},
    {kLibKindOutPb, "OUT PATCH LIBRARY"}, {kLibKindCh, "CHANNEL LIBRARY"}, {kLibKindOutCh, "AUX/MTX/MAIN LIBRARY"},
    {kLibKindQuillo, "Pimbo LIBRARY"},
};

}  // namespace

bool IsPrmSyncCommandAlive() { return sCommandAlive; }

// ---------------------------------------------------------------------------

CLibSynchronizer::CLibSynchronizer(CLibManager* manager, int origin)
    : mManager(manager), mOrigin(static_cast<int8_t>(origin)), mEntries(manager ? manager->GetEntryCount() : 0)
{
}

CLibSynchronizer::~CLibSynchronizer()
{
    for (int i = 0; i < mEntries.GetCount(); ++i) delete[] mEntries.At(i)->mData;
}

// A second arrival for a slot replaces the first. Null data or a length of 0 or less still returns
// true but leaves mLength at 0, which Apply takes as nothing received.
bool CLibSynchronizer::SetInfo(int entry, const uint8_t* data, int length, int flag)
{
    SInfo* info = mEntries.At(entry);
    if (!info)
        return false;
    delete[] info->mData;
    *info = SInfo{nullptr, 0, static_cast<uint8_t>(flag)};
    if (data && length > 0) {
        info->mData = new uint8_t[static_cast<size_t>(length)];
        std::memcpy(info->mData, data, static_cast<size_t>(length));
        info->mLength = length;
    }
    return true;
}

// Works from the copies kept by SetInfo. The clear comes before the writes, so a slot that
// received nothing is not refilled.
int CLibSynchronizer::Apply(CProgressCount* parent)
{
    if (!mManager)
        return 1;
    // Only filled slots count as progress steps: 3 entries received for a library of 200 slots
    // give Begin(3).
    int received = 0;
    for (int i = 0; i < mEntries.GetCount(); ++i)
        if (mEntries.At(i)->mLength != 0)
            ++received;
    mManager->ClearAllEntries(true);
    for (int i = 0; i < mEntries.GetCount(); ++i) OnEntryPrepared(i, 4);
    {
        CCmdHolder progress(parent, nullptr);
        if (parent)
            progress.Begin(received);
        const int flags = OriginToFlags(mOrigin) | kLibFlagSync;
        for (int i = 0; i < mEntries.GetCount(); ++i) {
            const SInfo& info = *mEntries.At(i);
            if (info.mLength == 0)
                continue;
            if (mManager->SetRawData(i, info.mData, static_cast<uint32_t>(info.mLength), flags) != kLibDone)
                continue;
            // A raw write leaves the entry unprotected: the received flag
            // restores the console's protection.
            if (info.mFlag & 1)
                mManager->SetProtect(i, true, flags);
            if (parent)
                progress.Advance();
            OnEntryWritten(i);
        }
    }
    // Called once after the loop, with -1 in place of a slot number because the whole library was
    // rewritten.
    mManager->OnEntryChanged(-1);
    return 1;
}

// ---------------------------------------------------------------------------

CCmdPrmSynchronizer::CCmdPrmSynchronizer(int origin) : mOrigin(origin)
{
    for (int i = 0; i < kLibraryCount; ++i) {
        // With a null manager the synchronizer gets zero slots and its Apply returns at once.
        CLibManager* manager = i == 0 ? static_cast<CLibManager*>(gSceneManager)
                                      : CLibManagerServer::GetManager(kLibraries[i].kind);
        if (i == 0)
            mSync[i] = std::make_unique<CSceneSynchronizer>(manager, origin);
        else
            mSync[i] = std::make_unique<CLibSynchronizer>(manager, origin);
    }
    sCommandAlive = true;
}

CCmdPrmSynchronizer::~CCmdPrmSynchronizer() { sCommandAlive = false; }

const char* CCmdPrmSynchronizer::LibraryText(int index)
{
    return index >= 0 && index < kLibraryCount ? kLibraries[index].text : "";
}

const char* CCmdPrmSynchronizer::LibraryTextOfKind(int kind)
{
    for (const SSyncLibrary& library : kLibraries)
        if (library.kind == kind) return library.text;
    return "";
}

// Marking alone is enough for Execute to call Apply, so a library marked without entries is
// cleared and stays empty.
void CCmdPrmSynchronizer::MarkLibrary(int index) { mSelection.Set(index); }

void CCmdPrmSynchronizer::SetEntry(int index, int number, const uint8_t* data, int length, int flag)
{
    if (index < 0 || index >= kLibraryCount)
        return;
    // The bit is set before the slot is checked, so an entry refused by SetInfo still gets its
    // library cleared and rewritten.
    mSelection.Set(index);
    mSync[index]->SetInfo(number, data, length, flag);
}

bool CCmdPrmSynchronizer::SetCurrentSceneImage(const uint8_t* image, int length)
{
    if (!image || length < kSceneImageSize)
        return false;
    if (!mSceneImage)
        mSceneImage.reset(new uint8_t[kSceneImageSize]);
    // Copies exactly kSceneImageSize bytes; the tail of a longer image is ignored, and a later
    // image overwrites the earlier one in the same buffer.
    std::memcpy(mSceneImage.get(), image, kSceneImageSize);
    return true;
}

intptr_t CCmdPrmSynchronizer::Execute(intptr_t)
{
    // The total counts marked libraries, not all thirteen: with indexes 0, 4 and 9 marked, the
    // position runs 1, 2, 3.
    SetTotal(mSelection.GetSetCount());
    int done = 0;
    for (int i = 0; i < kLibraryCount; ++i) {
        if (!mSelection.Test(i))
            continue;
        SetProgressText(kLibraries[i].text);
        mSync[i]->Apply(this);
        SetPos(++done);
    }
    return 0;
}

void CCmdPrmSynchronizer::Finish(intptr_t result)
{
    // The number starts at -1, so nothing is posted unless a scene number of 0 or more was set.
    if (result != 2 && mSceneNumber >= 0 && gSceneManager)
        gSceneManager->PostCurrentScene(mSceneNumber, OriginToFlags(mOrigin) | kLibFlagSync, false);
    CCmdHandler::Finish(result);
}

// ---------------------------------------------------------------------------

namespace {

bool CancelSynchronize(int32_t, CHMIFKeyCmdr*)
{
    gPrmSyncManager.Stop();
    return true;
}

}  // namespace

int CPrmSyncManager::GetWindowId() const
{
    // Made on the first call and then kept, so Stop closes the window under the same id that Start
    // gave it.
    static const CSysGlobalWinID id;
    return id.mId;
}

void CPrmSyncManager::Start(int origin, int mode)
{
    if (CHMIPaneCmdInfo::Count() > 0 || sCommandAlive)
        return;
    CCmdPrmSynchronizer* command = nullptr;
    if (mode & 2)
        command = mCommand = new CCmdPrmSynchronizer(origin);
    CLCDProgressWindow* window = OpenCmdProgressWindow(&ProgressWindowCancelScript(), "SYNCHRONIZE", command, nullptr, true);
    if (!window)
        return;
    window->SetWindowId(GetWindowId());
    window->mCancel = &CancelSynchronize;
    mWindowOpen = 1;
    // Modes 0x3F and 0x7F both give 0x7F here and leave mOrigin as it was; other modes store the
    // origin, cut to 8 bits.
    if ((mode | 0x40) != 0x7F)
        mOrigin = static_cast<uint8_t>(origin);
}

void CPrmSyncManager::Stop()
{
    if (mCommand) {
        // The member is cleared before RequestStop, so the manager no longer reaches a command
        // that may be deleted. The window is closed directly only when no command is held.
        CCmdPrmSynchronizer* command = mCommand;
        mCommand = nullptr;
        command->RequestStop();
    } else if (mWindowOpen) {
        CloseMessageWindow(GetWindowId());
    }
    mWindowOpen = 0;
    mOrigin = 255;
}

void CPrmSyncManager::MarkLibrary(int index)
{
    if (mCommand)
        mCommand->MarkLibrary(index);
}

void CPrmSyncManager::SetEntry(int index, int number, const uint8_t* data, int length, int flag)
{
    if (mCommand)
        mCommand->SetEntry(index, number, data, length, flag);
}

void CPrmSyncManager::SetCurrentSceneImage(const uint8_t* image, int length)
{
    if (mCommand)
        mCommand->SetCurrentSceneImage(image, length);
}

void CPrmSyncManager::SetCurrentSceneNumber(int number)
{
    if (mCommand)
        mCommand->SetCurrentSceneNumber(number);
}

void CPrmSyncManager::StartCommand()
{
    // Ownership leaves the manager before the command starts, so later setter calls or a Stop
    // cannot touch a command that has finished and gone.
    CCmdPrmSynchronizer* command = mCommand;
    mCommand = nullptr;
    mWindowOpen = 0;
    if (command)
        command->Start(0);
}
