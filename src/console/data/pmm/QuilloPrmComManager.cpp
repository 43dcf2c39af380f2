/*
 * Runs one long exchange with a set of marked units: pasting an image, sending a project's image
 * and memories, or collecting memories into a project. A Start copies the unit map through Begin,
 * opens the progress window and makes the first request. From then on unit replies and watcher
 * expiries drive the walk, until completion, a second silence, a cancel or a lost link ends it
 * through Reset. The senders wait for one unit at a time; the save asks the whole group for one
 * memory and waits for the group. A set mCommand marks an operation as running, so replies
 * arriving after Reset are dropped.
 */
#include "console/data/pmm/QuilloPrmComManager.h"

#include <cstdio>
#include <cstring>

#include "console/widgets/message/LCDMsgWindow.h"

// --- the project's data ----------------------------------------------------------

namespace {
constexpr int kUnitSlots = 2 * CVeskSplitDevMap::kUnitsPerPort;

// Null data leaves the stored bytes as they were, so a failed set does not erase an earlier one.
// Otherwise exactly size bytes are read from data.
bool Assign(std::vector<uint8_t>& to, const uint8_t* data, int size)
{
    if (!data) return false;
    to.assign(data, data + size);
    return true;
}
// An empty vector means that nothing was stored. The whole vector is copied, so out needs room for
// the size the setter used, kQuilloImageSize or kQuilloMemorySize.
bool CopyOut(const std::vector<uint8_t>& from, uint8_t* out)
{
    if (from.empty() || !out) return false;
    std::memcpy(out, from.data(), from.size());
    return true;
}
bool ValidUnit(int port, int unit)
{
    return port >= 0 && port <= 1 && unit >= 0 && unit < CVeskSplitDevMap::kUnitsPerPort;
}
}  // namespace

void CQuilloProjData::SetUnitImage(const uint8_t* image)
{
    Assign(mImage, image, kQuilloImageSize);
}
bool CQuilloProjData::GetUnitImage(uint8_t* out) const
{
    return CopyOut(mImage, out);
}

bool CQuilloProjData::SetMemory(int m, const uint8_t* data)
{
    return m >= 0 && m < kMemories && Assign(mMemories[m], data, kQuilloMemorySize);
}

bool CQuilloProjData::GetMemory(int m, uint8_t* out) const
{
    return m >= 0 && m < kMemories && CopyOut(mMemories[m], out);
}

bool CQuilloProjData::SetUnitMemory(int port, int unit, int m, const uint8_t* data)
{
    if (!ValidUnit(port, unit) || m < 0 || m >= kMemories) return false;
    // The table gets its full size at the first call; later calls resize to the same size and keep
    // what is stored. With 128 units per port, port 1, unit 3, memory 5 lands at (1 * 128 + 3) *
    // 16 + 5 = 2101.
    mUnitMemories.resize(kUnitSlots * kMemories);
    return Assign(mUnitMemories[static_cast<size_t>(CVeskSplitDevMap::IndexOf(port, unit) * kMemories + m)], data,
                  kQuilloMemorySize);
}

bool CQuilloProjData::GetUnitMemory(int port, int unit, int m, uint8_t* out) const
{
    // The table stays empty until the first SetUnitMemory, and indexing it then would run past its
    // end. A slot that was not filled is an empty vector, which CopyOut answers with false.
    if (!ValidUnit(port, unit) || m < 0 || m >= kMemories || mUnitMemories.empty()) return false;
    return CopyOut(mUnitMemories[static_cast<size_t>(CVeskSplitDevMap::IndexOf(port, unit) * kMemories + m)], out);
}

// --- the common part ----------------------------------------------------------------

CQuilloPrmComManager::~CQuilloPrmComManager() = default;

bool CQuilloPrmComManager::Begin(CVeskSplitDevMap& units, CQuilloUnitMarks* owner)
{
    // Reset is virtual, so this also clears the fields of the derived manager; a Start must
    // therefore set its source or project after Begin, not before. It also ends an operation still
    // running, even when the new map turns out to mark no unit.
    Reset();
    if (units.GetSetCount() == 0) return false;
    mOwner = owner;
    mUnits = std::make_unique<CVeskSplitDevMap>();
    // The operation walks its own copy, so the save can drop silent units without touching the
    // caller's map.
    mUnits->CopyFrom(units);
    mWatcher = std::make_unique<CTimeoutWatcher>(this);
    return true;
}

void CQuilloPrmComManager::Reset()
{
    mWatcher.reset();
    // Forgotten first: stopping deletes the command, and its canceler with it.
    if (CCmdHandler* command = mCommand) {
        mCommand = nullptr;
        command->RequestStop();
    }
    // The map must outlive this loop, which tells its units that the transfer is over. Units the
    // save has dropped as silent are no longer in it and are not told.
    if (mUnits) {
        for (int i = mUnits->FindNext(-1); i >= 0; i = mUnits->FindNext(i))
            if (gQuilloTransmitter)
                gQuilloTransmitter->SendQuilloEndOfTransfer(CVeskSplitDevMap::PortOf(i), CVeskSplitDevMap::UnitOf(i));
    }
    mUnits.reset();
    mOwner = nullptr;
    mParent = nullptr;
    mCounter = 0;
}

namespace {
// The progress window's CANCEL: the operation of the command's manager ends.
CQuilloPrmComManager* ManagerOf(CCmdHandler* command)
{
    // An idle manager's command is null, so without the test of command a null argument would
    // match the first idle manager.
    for (CQuilloPrmComManager* m : {static_cast<CQuilloPrmComManager*>(GetQuilloCopyManager()),
                                    static_cast<CQuilloPrmComManager*>(GetQuilloProjLoadManager()),
                                    static_cast<CQuilloPrmComManager*>(GetQuilloProjSaveManager())})
        if (m && command && m->GetCommand() == command) return m;
    return nullptr;
}

// The key leads to its pane, the root window, the command info pane and so to the command, by
// which the manager is found. A window whose command belongs to none of the managers is just asked
// to close.
bool CancelTransfer(int32_t /*user*/, CHMIFKeyCmdr* key)
{
    CHMIPane* pane = key ? key->GetOwnerPane() : nullptr;
    CHMIWindow* window = pane ? pane->GetRootWindow() : nullptr;
    auto* info = window ? dynamic_cast<CHMIPaneCmdInfo*>(window->FindDescendant(kPaneIdCmdInfo)) : nullptr;
    if (CQuilloPrmComManager* manager = ManagerOf(info ? info->GetCommand() : nullptr))
        manager->Reset();
    else if (window)
        window->RequestClose();
    return true;
}
}  // namespace

void CQuilloPrmComManager::OpenProgress(CHMIPane* parent, int total)
{
    mParent = parent;
    // From here on IsIdle is false and replies are accepted. The manager does not delete the
    // command itself; Reset asks it to stop.
    mCommand = new CCmdQuilloCopyPrm(this);
    if (total > 1) mCommand->SetTotal(total);
    if (CLCDProgressWindow* window = OpenCmdProgressWindow(nullptr, GetTitle(), mCommand, parent, true))
        window->mCancel = &CancelTransfer;
}

void CQuilloPrmComManager::SetProgressText(const char* text)
{
    if (mCommand) mCommand->SetProgressText(text);
}

void CQuilloPrmComManager::AdvanceProgress()
{
    if (!mCommand) return;
    mCommand->SetPos(mCommand->mStep + 1);
    mCommand->UpdateProgressBar();
}

void CQuilloPrmComManager::StartWatcher()
{
    if (mWatcher) mWatcher->StartTimer();
}

void CQuilloPrmComManager::StopWatcher()
{
    if (mWatcher) mWatcher->StopTimer();
}

void CQuilloPrmComManager::ShowMessage(const char* text, const char* text2)
{
    CUIMsgWinRequest request;
    request.mTitle = GetTitle();
    request.mText = text;
    request.mText2 = text2;
    request.mBtnLabel = "CLOSE";
    request.mSubScript = &MsgSubScriptMessage();
    // The box opens over mParent, which Reset clears, so callers show their message before they
    // call Reset.
    request.Open(mParent);
}

void CQuilloPrmComManager::ShowFailure()
{
    char text[64];
    std::snprintf(text, sizeof text, "Some units were not %s correctly.", GetVerb());
    ShowMessage(text, "(Checkmark on those units will not be cleared)");
}

void CQuilloPrmComManager::FormatMemoryText(char* out, int size, const char* verb, int m)
{
    // Memories count from 0 inside and from 1 on the screen: "Sending" with m = 8 gives "Sending
    // MEMORY 09...".
    std::snprintf(out, static_cast<size_t>(size), m + 1 >= 100 ? "%s %s %03d..." : "%s %s %02d...", verb, "MEMORY",
                  m + 1);
}

// --- sending to many units ---------------------------------------------------------

void CQuilloPrmTxManager::Reset()
{
    CQuilloPrmComManager::Reset();
    mCurrent = -1;
    mMemoryPhase = false;
}

bool CQuilloPrmTxManager::BuildUnitData(int, int, uint8_t*)
{
    return false;
}
bool CQuilloPrmTxManager::GetMemory(int, uint8_t*)
{
    return false;
}

void CQuilloPrmTxManager::OnUnitReply(int port, int unit, int result)
{
    if (IsIdle() || !ValidUnit(port, unit)) return;
    AdvanceProgress();
    // Only the awaited unit's reply stops the watcher and moves the walk on. A negative result
    // continues with the images, any other with the memories.
    if (CVeskSplitDevMap::IndexOf(port, unit) != mCurrent) return;
    StopWatcher();
    if (result < 0)
        SendNextCurrent();
    else
        SendNextMemory();
}

void CQuilloPrmTxManager::SendCurrent(int port, int unit)
{
    SetProgressText("Sending the current data...");
    QuilloUnitImage image;
    // The data is built anew for each send, the repeat included. If it cannot be built nothing is
    // stored, but the callers start the watcher all the same, so the wait ends in a timeout.
    if (BuildUnitData(port, unit, image.mBytes) && gQuilloCurStore)
        gQuilloCurStore->SetUnitImage(port, unit, image.mBytes);
}

void CQuilloPrmTxManager::SendNextCurrent()
{
    const int next = mUnits ? mUnits->FindNext(mCurrent) : -1;
    if (next < 0) {
        // Back to -1 so that the memory walk begins at the first marked unit again. The phase flag
        // tells OnTimeout which kind of data to repeat. SendNextMemory is virtual: for a copy it
        // goes straight to Finish.
        mCurrent = -1;
        mMemoryPhase = true;
        SendNextMemory();
        return;
    }
    mCurrent = next;
    SendCurrent(CVeskSplitDevMap::PortOf(next), CVeskSplitDevMap::UnitOf(next));
    StartWatcher();
}

void CQuilloPrmTxManager::SendMemory(int port, int unit, int m)
{
    char text[48];
    FormatMemoryText(text, sizeof text, "Sending", m);
    SetProgressText(text);
    if (gQuilloTransmitter) gQuilloTransmitter->SendQuilloLibMessage(port, unit, kQuilloTransferAllMemory, m, -1);
}

void CQuilloPrmTxManager::SendNextMemory()
{
    if (!mUnits) return;
    // One memory goes to all units before the next one starts. With units 3 and 7 marked the order
    // is memory 0 to 3, memory 0 to 7, then no unit follows, mCounter becomes 1 and the walk
    // restarts at 3. After memory 15 has gone to unit 7, mCounter reaches 16 and the transfer
    // finishes.
    int next = mUnits->FindNext(mCurrent);
    if (next < 0) {
        ++mCounter;
        next = mUnits->FindNext(-1);
    }
    if (mCounter >= CQuilloProjData::kMemories || next < 0) {
        Finish(0);
        return;
    }
    mCurrent = next;
    SendMemory(CVeskSplitDevMap::PortOf(next), CVeskSplitDevMap::UnitOf(next), mCounter);
    StartWatcher();
}

void CQuilloPrmTxManager::OnTimeout(int count)
{
    // The first expiry repeats the same step for the same unit. A later one gives up the whole
    // operation, units not yet reached included, and leaves the marks in the list alone.
    if (count == 0 && mCurrent >= 0) {
        const int port = CVeskSplitDevMap::PortOf(mCurrent), unit = CVeskSplitDevMap::UnitOf(mCurrent);
        if (mMemoryPhase)
            SendMemory(port, unit, mCounter);
        else
            SendCurrent(port, unit);
        StartWatcher();
        return;
    }
    ShowFailure();
    Reset();
}

void CQuilloPrmTxManager::Finish(int)
{
    if (mOwner && mUnits) mOwner->ClearMarks(*mUnits);
    ShowMessage("Completed.");
    Reset();
}

// --- copy --------------------------------------------------------------------------------

void CQuilloCopyManager::Start(const uint8_t* source, int mask, CVeskSplitDevMap& units, CQuilloUnitMarks* owner,
                               CHMIPane* parent)
{
    if (!source || !Begin(units, owner)) return;
    // The source is copied because images are built from it long after this call returns, once per
    // unit and again on a repeat.
    mSource = std::make_unique<QuilloUnitImage>();
    std::memcpy(mSource->mBytes, source, kQuilloImageSize);
    mMask = mask;
    OpenProgress(parent, mUnits->GetSetCount());
    SendNextCurrent();
}

void CQuilloCopyManager::Reset()
{
    CQuilloPrmTxManager::Reset();
    mSource.reset();
    mMask = 0;
}

bool CQuilloCopyManager::BuildUnitData(int port, int unit, uint8_t* buffer)
{
    // The buffer starts as the unit's own image and only the sections chosen by mMask are laid
    // over it, so the rest of the unit's settings stay.
    if (!mSource || !gQuilloCurStore || !gQuilloCurStore->CopyUnitImage(port, unit, buffer)) return false;
    CopyQuilloSections(buffer, mSource->mBytes, mMask);
    return true;
}

// --- project load ----------------------------------------------------------------------

void CQuilloProjLoadManager::Start(CQuilloProjData* project, bool loadUnitNames, CVeskSplitDevMap& units,
                                   CQuilloUnitMarks* owner, CHMIPane* parent)
{
    if (!project || !Begin(units, owner)) return;
    // Only the pointer is kept, so the project must live until Reset.
    mProject = project;
    mLoadUnitNames = loadUnitNames;
    // Each unit answers once for its image and once per memory: two units give 2 * (1 + 16) = 34
    // steps.
    OpenProgress(parent, mUnits->GetSetCount() * (1 + CQuilloProjData::kMemories));
    SendNextCurrent();
}

void CQuilloProjLoadManager::Reset()
{
    CQuilloPrmTxManager::Reset();
    mProject = nullptr;
    mLoadUnitNames = false;
}

bool CQuilloProjLoadManager::BuildUnitData(int port, int unit, uint8_t* buffer)
{
    const uint8_t* own = gQuilloCurStore ? gQuilloCurStore->GetUnitImage(port, unit) : nullptr;
    // The project's image fills the whole buffer first; the unit's own bytes are put back over it
    // afterwards, so this order matters.
    if (!own || !mProject || !mProject->GetUnitImage(buffer)) return false;
    // The format word and both versions are the unit's own.
    std::memcpy(buffer + kQuilloUnitSectionOffset, own + kQuilloUnitSectionOffset, 6);
    if (!mLoadUnitNames) std::memcpy(buffer + kQuilloUnitNameOffset, own + kQuilloUnitNameOffset, kQuilloUnitNameSize);
    return true;
}

bool CQuilloProjLoadManager::GetMemory(int index, uint8_t* buffer)
{
    return mProject && mProject->GetMemory(index, buffer);
}

// --- project save ----------------------------------------------------------------------

void CQuilloProjSaveManager::Start(CQuilloProjData* project, CVeskSplitDevMap& units, CQuilloUnitMarks* owner,
                                   CHMIPane* parent)
{
    if (!project || !Begin(units, owner)) return;
    mProject = project;
    mAnswered = std::make_unique<CVeskSplitDevMap>();
    // OnTimeout may shrink mUnits; Finish compares against this count to see whether a unit was
    // lost on the way.
    mStartCount = mUnits->GetSetCount();
    OpenProgress(parent, mStartCount * CQuilloProjData::kMemories);
    RequestMemory();
}

void CQuilloProjSaveManager::Reset()
{
    CQuilloPrmComManager::Reset();
    mAnswered.reset();
    mProject = nullptr;
    mStartCount = 0;
}

void CQuilloProjSaveManager::RequestMemory()
{
    if (!mUnits || !mAnswered) return;
    char text[48];
    FormatMemoryText(text, sizeof text, "Receiving", mCounter);
    SetProgressText(text);
    for (int i = mUnits->FindNext(-1); i >= 0; i = mUnits->FindNext(i))
        if (!mAnswered->Test(i) && gQuilloTransmitter)
            gQuilloTransmitter->RequestQuilloLibData(CVeskSplitDevMap::PortOf(i), CVeskSplitDevMap::UnitOf(i),
                                                     kQuilloTransferAllMemory, mCounter);
    StartWatcher();
}

void CQuilloProjSaveManager::NextMemory()
{
    StopWatcher();
    // The answers must be cleared before the next request, since RequestMemory skips units marked
    // as answered.
    if (mAnswered) mAnswered->ClearAll();
    if (++mCounter >= CQuilloProjData::kMemories)
        Finish(0);
    else
        RequestMemory();
}

void CQuilloProjSaveManager::OnUnitImageReceived(int port, int unit, int memory, const uint8_t* data, size_t length)
{
    // A late answer for an earlier memory fails the mCounter test. The length must match exactly
    // because SetUnitMemory reads kQuilloMemorySize bytes whatever was received.
    if (IsIdle() || !mUnits || !mAnswered || !ValidUnit(port, unit) || memory != mCounter || !data ||
        length != kQuilloMemorySize)
        return;
    const int i = CVeskSplitDevMap::IndexOf(port, unit);
    // After a repeated request a unit may answer twice; the second answer must not advance the
    // progress again.
    if (!mUnits->Test(i) || mAnswered->Test(i)) return;
    mProject->SetUnitMemory(port, unit, memory, data);
    AdvanceProgress();
    mAnswered->Set(i);
    if (mAnswered->GetSetCount() == mUnits->GetSetCount()) NextMemory();
}

void CQuilloProjSaveManager::OnTimeout(int count)
{
    if (!mUnits || !mAnswered) return;
    if (count == 0) {
        RequestMemory();
        return;
    }
    // When no unit at all answered even the repeat, the whole save fails. If some did, only the
    // silent ones are dropped below and the save goes on with the rest.
    if (mUnits->GetSetCount() == 0 || mAnswered->GetSetCount() == 0) {
        Finish(1);
        return;
    }
    for (int i = mUnits->FindNext(-1); i >= 0; i = mUnits->FindNext(i))
        if (!mAnswered->Test(i)) mUnits->Reset(i);
    NextMemory();
}

void CQuilloProjSaveManager::Finish(int result)
{
    if (result != 0) {
        // The one failure a save reports by code.
        ShowMessage("Communication timeout error.");
    } else {
        // Dropped units are no longer in mUnits, so their marks stay in the list, as the text of
        // ShowFailure says.
        if (mOwner && mUnits) mOwner->ClearMarks(*mUnits);
        if (mUnits && mUnits->GetSetCount() == mStartCount)
            ShowMessage("Completed.");
        else
            ShowFailure();
    }
    Reset();
}

// --- link loss -----------------------------------------------------------------------------

void CQuilloPrmComManager::OnLinkBroken()
{
    if (IsIdle()) return;
    ShowMessage("Vesk connection was broken.");
    Reset();
}

void CQuilloPrmComCanceler::OnVeskStatusChanged()
{
    // Ends the operation, which deletes this canceler with its command.
    mManager->OnLinkBroken();
}

// --- the managers of the run -------------------------------------------------------------

namespace {
CQuilloCopyManager* gCopyManager = nullptr;
CQuilloProjLoadManager* gProjLoadManager = nullptr;
CQuilloProjSaveManager* gProjSaveManager = nullptr;
}  // namespace

CQuilloCopyManager* GetQuilloCopyManager()
{
    return gCopyManager;
}
CQuilloProjLoadManager* GetQuilloProjLoadManager()
{
    return gProjLoadManager;
}
CQuilloProjSaveManager* GetQuilloProjSaveManager()
{
    return gProjSaveManager;
}

void CreateQuilloTransferManagers()
{
    // The three managers are made and destroyed together, so the first one stands for all and a
    // second call does nothing.
    if (gCopyManager) return;
    gCopyManager = new CQuilloCopyManager;
    gProjLoadManager = new CQuilloProjLoadManager;
    gProjSaveManager = new CQuilloProjSaveManager;
}

namespace {
template <class T>
void EndAndDelete(T*& manager)
{
    // The destructor does not stop the command or tell the units, so a running operation has to be
    // ended by Reset before the delete.
    if (manager) manager->Reset();
    delete manager;
    manager = nullptr;
}
}  // namespace

void DestroyQuilloTransferManagers()
{
    EndAndDelete(gProjSaveManager);
    EndAndDelete(gProjLoadManager);
    EndAndDelete(gCopyManager);
}
