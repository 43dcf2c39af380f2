/*
 * Resets chosen parts of the console's data in three stages: the live parameter stores, then the
 * stored memories, then the choice of the current scene. InitializeDirect chains the stages as
 * packets, from the caller to the command task and on to the HMI task, while CCmdInitialize
 * spreads the same three over its Start, Execute and Finish. The mask travels unchanged through
 * all stages, and each one picks out the bits it handles. The order matters, because the last
 * stage makes scene 0 current and must find the memories already cleared.
 */
#include "console/task/Initialize.h"

#include <memory>

#include "console/runtime/RtmTask.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIScript.h"
#include "console/task/HMITask.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/TargetScene.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/NetPrmRW.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"

namespace {

// The parameters the current-scene part resets besides the scene image.
constexpr PrmId kTalkbackPrm4 = ScenePrmId::Make(kPrmBlockTb, 0, 0, 4);
constexpr PrmId kMonitorPrm13 = ScenePrmId::Make(kPrmBlockMon, 0, 0, 13);
constexpr int kSysPrmKeptAccount = 53, kSysPrmKept54 = 54;
constexpr int kSysPrmResetFirst = 5, kSysPrmResetLast = 10;
constexpr int kSysPrmSceneFirst = 12, kSysPrmSceneLast = 25;

// Calls f (copy, element) for every copy and element of a system parameter.
template <class F>
void ForEachSysPrmElement(int prm, F f)
{
    // Starts at one copy and is overwritten by the descriptor lookup. A parameter without a
    // descriptor is skipped, so f is not called at all.
    int copies = 1;
    const SPrmDesc* desc = GetSysPrmDesc(prm, &copies);
    if (!desc) return;
    for (int copy = 0; copy < copies; ++copy)
        for (int element = 0; element < desc->mCount; ++element) f(SysPrmId(prm, copy, element));
}

// Declared ahead because InitializeDirect starts the chain that these two steps continue.
int ClearStorageStep(ViaTaskParam* param);
int FinishStep(ViaTaskParam* param);

}  // namespace

void ResetSysPrmGroup(CPrmRW* store, int prm)
{
    // InitializeConsoleData passes its system store unchecked in the scene parts and relies on
    // this test.
    if (!store) return;
    ForEachSysPrmElement(prm, [&](PrmId id) { store->ResetToDefault(id); });
}

void CopySysPrmGroup(CPrmRW* from, CPrmRW* to, int prm)
{
    if (!from || !to) return;
    ForEachSysPrmElement(prm, [&](PrmId id) { to->Set(id, from->Get(id)); });
}

void InitializeConsoleData(int mask)
{
    CSceneRW* scene = GetSceneStore(-1);
    CPrmSysPrmRW* system = GetSysPrmStore(-1);  // the transmitting one
    if (mask & kInitCurrentScene) {
        auto image = std::make_unique<SceneImage>();
        // The image is brought to its defaults before loading, so the store takes over a complete
        // default scene in one go.
        ApplyScenePrmOp(image.get(), kPrmOpReset);
        if (scene) {
            scene->LoadScenePart(image.get());
            scene->SetDefaultChecked(kTalkbackPrm4, kPrmWriteEdit);
            scene->SetDefaultChecked(kMonitorPrm13, kPrmWriteEdit);
        }
        ResetSysPrmGroup(system, kSysPrmQuilloMonitorAtt);
        if (gSceneManager) gSceneManager->OnParamWritten(kNoPrmId, 1);
    }
    if ((mask & kInitSystem) && system) {
        // The new system record is built aside in this buffer. The store named copy writes into
        // it, so values to be kept can be put over the defaults before the live store is replaced.
        uint8_t record[kSystemRecordSize] = {};
        ApplySysRecordOp(record, kPrmOpReset);
        CSysPrmRW copy(record, nullptr);
        CopySysPrmGroup(system, &copy, kSysPrmKeptAccount);
        CopySysPrmGroup(system, &copy, kSysPrmKept54);
        for (int prm = kSysPrmResetFirst; prm <= kSysPrmResetLast; ++prm) {
            // The live store is reset first and then copied, so the record receives the values the
            // store really holds after the reset.
            ResetSysPrmGroup(system, prm);  // announced and sent
            CopySysPrmGroup(system, &copy, prm);
        }
        for (int prm = kSysPrmSceneFirst; prm <= kSysPrmSceneLast; ++prm) CopySysPrmGroup(system, &copy, prm);
        // Must come after all the copies above: loading replaces the live values, and a kept
        // parameter not yet in the record would be lost.
        CPrmSysPrmRW::LoadSystemRecord(system, record);
        SystemPart part{};
        ApplySystemPartOp(&part, kPrmOpReset);
        if (scene) scene->LoadSystemPart(&part);
    }
    if ((mask & kInitNetwork) && gRemoteNetPrmRW) {
        uint8_t record[kNetRecordSize] = {};
        ApplyNetRecordOp(record, kPrmOpReset);
        CPrmNetPrmRW::LoadNetRecord(gRemoteNetPrmRW, record);
    }
    if (mask & kInitSceneMemories) {
        // The system part above keeps these parameters. With both bits set they are first kept
        // there and then reset here, so this block has to stay behind it.
        for (int prm = kSysPrmSceneFirst; prm <= kSysPrmSceneLast; ++prm) ResetSysPrmGroup(system, prm);
        if (ProjDataBlock* block = gProjPrm ? gProjPrm->GetCurrentBlock() : nullptr)
            ClearSceneStatus(block->mBytes + kProjCurSceneStatusOffset);
    }
}

void ClearInitializedStorage(int mask, bool includeLocked)
{
    const int both = kInitSceneMemories | kInitLibraries;
    // Formatting spares nothing, so it needs both bits and the locked entries included. Mask 0x0C
    // with includeLocked formats; 0x0C without it runs both clears with false; 0x04 clears only
    // the scene memories.
    if (includeLocked && (mask & both) == both) {
        FormatLibraryStorage();
    } else {
        if (mask & kInitSceneMemories) ClearSceneMemories(includeLocked);
        if (mask & kInitLibraries) ClearAllLibraries(includeLocked);
    }
    if (mask & kInitUsers) ResetUserPrms();
}

void FinishInitialize(int mask)
{
    if (!(mask & kInitSceneMemories)) return;
    if (!gSceneManager) return;
    gSceneManager->PostCurrentScene(0, kLibFlagsLocal, true);
    gSceneManager->SelectNumber(0, false);
}

void InitializeDirect(int mask, bool includeLocked)
{
    InitializeConsoleData(mask);
    // The storage on the command task, which hands the end to the HMI task;
    // both run their packets at once.
    ViaTaskPacketStatic clear(&ClearStorageStep, mask, includeLocked ? 1 : 0);
    CCommandTask* task = GetCommandTask();
    CallViaTask(task ? task->GetMsgBox() : nullptr, clear);
}

namespace {

int ClearStorageStep(ViaTaskParam* param)
{
    // The arguments come in the order InitializeDirect packed them: the mask, then 1 or 0 for the
    // locked entries.
    const int mask = static_cast<int>(param->mArg[0]);
    ClearInitializedStorage(mask, param->mArg[1] != 0);
    ViaTaskPacketStatic finish(&FinishStep, mask);
    CHMITask* hmi = GetHMITask();
    CallViaTask(hmi ? &hmi->GetMsgBox() : nullptr, finish);
    return 0;
}

int FinishStep(ViaTaskParam* param)
{
    FinishInitialize(static_cast<int>(param->mArg[0]));
    return 0;
}

}  // namespace

// ---- the command -----------------------------------------------------------------------------------

void CCmdInitialize::Start(intptr_t includeLocked)
{
    // The stores are reset before the base Start, which leads to Execute, so the storage is
    // cleared only after the live data is at its defaults.
    InitializeConsoleData(mMask);
    CCmdHandler::Start(includeLocked);
}

intptr_t CCmdInitialize::Execute(intptr_t includeLocked)
{
    ClearInitializedStorage(mMask, includeLocked != 0);
    return 0;
}

void CCmdInitialize::Finish(intptr_t result)
{
    FinishInitialize(mMask);
    if (mShowCompletion && result == 0) {
        CUIMsgWinReqMessage message;
        message.mTitle = kTitle;
        message.mText = "Completed.";
        message.Open();
    }
    // Has to stay last, since no member may be touched once the command is gone.
    CCmdHandler::Finish(result);  // the command goes
}

bool CCmdInitialize::Run(int mask, bool includeLocked, CHMIWindow* window)
{
    // Not deleted here, because the command disposes of itself in Finish. Run therefore opens the
    // progress window before Start and does not use the pointer after it.
    auto* command = new CCmdInitialize(mask, true);
    OpenCmdProgressWindow(nullptr, kTitle, command, window);
    command->Start(includeLocked ? 1 : 0);
    if (!window) return true;
    CHMIPane* owner = window->GetOwner();
    CHMIWindow* target = owner && owner->GetRootWindow() ? owner->GetRootWindow() : window;
    return target->RequestClose() != 0;
}

// Mask 0 selects no part, so every stage passes without changing data, yet the completion message
// still appears and the window is asked to close.
bool InitializeSkipFKeyAction(int32_t, CHMIFKeyCmdr* command)
{
    CHMIPane* pane = command ? command->GetOwnerPane() : nullptr;
    CCmdInitialize::Run(0, false, pane ? pane->GetRootWindow() : nullptr);
    return true;
}
