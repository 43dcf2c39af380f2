/*
 * Carries library edits from a screen to the manager as command objects. A constructor copies the
 * name or bytes it is given, so the caller's buffers need not outlive it. RunLibCommand opens the
 * popup and starts the command, Execute makes one manager call, and Finish reports its result.
 * Without a manager, Execute answers kLibRefused.
 */
#include "console/data/library/LibCommands.h"

#include <algorithm>

#include "console/data/library/LibData.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/TargetScene.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

// Gives 0 without a manager or library data, so a constructor can size a name buffer before any
// null check.
int NameLength(CLibManager* manager)
{
    return manager && manager->GetLibData() ? manager->GetLibData()->GetNameLength() : 0;
}

}  // namespace

void CCmdLibHandler::Finish(intptr_t result)
{
    // The message comes first: the base Finish ends the command, so no member may be touched after
    // it.
    if (result < 0) ShowLibResult(static_cast<int>(result), nullptr);
    CCmdHandler::Finish(result);
}

CCmdLibStore::CCmdLibStore(CLibManager* manager, int entry, int kind, int index, const char* name)
    : CCmdLibHandler(manager, entry), mKind(kind), mIndex(index)
{
    // Returning here leaves mName empty, which Execute passes on as null. An empty string that is
    // not null still gives a full blank record.
    if (!name || !manager || !manager->GetLibData()) return;
    const int length = NameLength(manager);
    mName.assign(static_cast<size_t>(manager->GetLibData()->GetNameFieldSize()), ' ');
    // Stops at the name length, the field size or the terminator. With a length of 16 and a field
    // of 32, "Intro" fills 5 bytes and 27 stay blank.
    for (int i = 0; i < length && i < static_cast<int>(mName.size()) && name[i]; ++i)
        mName[static_cast<size_t>(i)] = static_cast<uint8_t>(name[i]);
}

intptr_t CCmdLibStore::Execute(intptr_t)
{
    if (!mManager) return kLibRefused;
    return mManager->Store(mEntry, mKind, mIndex, mName.empty() ? nullptr : mName.data(), kLibFlagsLocal);
}

intptr_t CCmdLibClear::Execute(intptr_t)
{
    return mManager ? mManager->Clear(mEntry, kLibFlagsLocal) : kLibRefused;
}

intptr_t CCmdLibDelete::Execute(intptr_t)
{
    return mManager ? mManager->Delete(mEntry, kLibFlagsLocal) : kLibRefused;
}

// The extra zero byte ends the string: with a length of 12 the loop fills at most indexes 0 to 11.
// Without a manager only the terminator is left.
CCmdLibSetName::CCmdLibSetName(CLibManager* manager, int entry, const char* name)
    : CCmdLibHandler(manager, entry), mName(static_cast<size_t>(NameLength(manager) + 1), '\0')
{
    for (size_t i = 0; name && i + 1 < mName.size() && name[i]; ++i) mName[i] = name[i];
}

intptr_t CCmdLibSetName::Execute(intptr_t)
{
    return mManager ? mManager->SetName(mEntry, mName.data(), kLibFlagsLocal) : kLibRefused;
}

intptr_t CCmdLibSetLock::Execute(intptr_t argument)
{
    return mManager ? mManager->SetProtect(mEntry, argument != 0, kLibFlagsLocal) : kLibRefused;
}

CCmdSceneSetStatus::CCmdSceneSetStatus(CTargetScene* manager, int entry, const uint8_t* status)
    : CCmdLibHandler(manager, entry), mScenes(manager)
{
    // A null status leaves the record all zeros; otherwise the caller must supply kSceneStatusSize
    // bytes.
    if (status) std::copy(status, status + kSceneStatusSize, mStatus.begin());
}

intptr_t CCmdSceneSetStatus::Execute(intptr_t)
{
    return mScenes ? mScenes->SetStatus(mEntry, mStatus.data(), kLibFlagsLocal) : kLibRefused;
}

CCmdLibSetRawData::CCmdLibSetRawData(CLibManager* manager, int entry, const uint8_t* bytes, uint32_t length)
    : CCmdLibHandler(manager, entry)
{
    if (bytes) mBytes.assign(bytes, bytes + length);
}

intptr_t CCmdLibSetRawData::Execute(intptr_t)
{
    if (!mManager) return kLibRefused;
    return mManager->SetRawData(mEntry, mBytes.data(), static_cast<uint32_t>(mBytes.size()), kLibFlagsLocal);
}

intptr_t CCmdLibInsRawData::Execute(intptr_t)
{
    if (!mManager) return kLibRefused;
    return mManager->InsertRawData(mEntry, mBytes.data(), static_cast<uint32_t>(mBytes.size()), kLibFlagsLocal);
}

// ---- the progress popup

CLCDWinPopupLibProgress::CLCDWinPopupLibProgress(CDataStream& stream, CHMIPane* parent)
    : CLCDProgressWindow(stream, parent)
{
    SetWindowId(kWinIdLibProgress);
}

bool CLCDWinPopupLibProgress::OnKey(int key)
{
    if (CUIKeyManager::GetKeyGroup(key) == kUIKeyGroupScene) return true;
    // Calling CHMIWindow directly steps past any key handling of CLCDProgressWindow.
    return CHMIWindow::OnKey(key);
}

const CHMIScript& LibProgressPopupScript()
{
    // Built on the first call and kept, so the address given to OpenCmdProgressWindow stays valid.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDWinPopupLibProgress>(HMIPt(-1, -1), HMISz(-1, 183), nullptr, nullptr).Include(ProgressWindowBody());
        return b.Build();
    }();
    return script;
}

void RunLibCommand(CCmdLibHandler* command, intptr_t argument)
{
    if (!command) return;
    // The popup must be open before Start, because the command is gone when Start returns.
    OpenCmdProgressWindow(&LibProgressPopupScript(), nullptr, command, nullptr);
    command->Start(argument);
}
