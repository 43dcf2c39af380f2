#include "console/task/HMITask.h"

#include <cstring>

#include "console/runtime/DataStream.h"
#include "console/runtime/Periodical.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/frame/LCDScreen.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/screens/system/PowerOff.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/UserPrm.h"
#include "console/panel/UIEncoder.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelLayer.h"
#include "console/panel/UISelectedAux.h"
#include "console/panel/UISelChDirSwHandlers.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "console/widgets/ui/UIRtcManager.h"
#include "console/widgets/ui/TempoTask.h"
#include "console/widgets/ui/UISelectedCh.h"
#include "console/widgets/ui/UISelectedEqBand.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/task/userbtn/UserBtnManager.h"
#include "console/params/target/CenterBus.h"
#include "console/task/ScreenKeys.h"
#include "console/task/SysPrmEffects.h"

namespace {

CHMITask* gHMITask = nullptr;
constexpr int kHMITaskId = 0;

CHMITask* TaskOf(void* owner) { return static_cast<CHMITask*>(static_cast<CRtmTask*>(owner)); }

}  // namespace

const SRtmEvFlagHandler* CHMITask::HandlerTable()
{
    static constexpr SRtmEvFlagHandler table[] = {
        {kRtmEvTick, &CHMITask::OnTick, nullptr},
        {kRtmEvDispatch, &CHMITask::OnDispatch, nullptr},
        {kEvPowerOff, &CHMITask::OnPowerOff, nullptr},
        {kEvNone, &CHMITask::OnNothing, nullptr},
        {0, nullptr, nullptr},
    };
    return table;
}

CHMITask::CHMITask()
    : CRtmTask(kHMITaskId, &mEvFlag),
      mEvFlag(static_cast<CRtmTask*>(this), HandlerTable()),
      mCyclic(&mEvFlag, kRtmEvTick),
      mMsgBox(this, &mEvFlag, kRtmEvDispatch)
{
}

CHMITask::~CHMITask()
{
    if (mStarted) Exit();
    mSysPrmListeners.reset();  // made by Init, also when the task never started
    DestroyUIPanelLayer();
}

void CHMITask::OnTick(void* owner, void*) { TaskOf(owner)->Tick(); }

void CHMITask::OnDispatch(void* owner, void*) { TaskOf(owner)->mMsgBox.Dispatch(); }

void CHMITask::OnPowerOff(void*, void*) { GetSysPowerManager().OpenPowerOffWindow(); }

void CHMITask::Tick()
{
    HMIRedrawWindowGroups();  // the LCD's group is the only one with windows
    if (CHMIPeriodicalService* service = GetHMIPeriodicalService()) service->TickAll();
}

void CHMITask::SignalEvents(uint32_t bits)
{
    for (int slot = 0; slot < CRtmEvFlag::kSlots; ++slot) {
        if (!(bits & (1u << slot))) continue;
        const SRtmEvFlagHandler& h = mEvFlag.GetHandler(slot);
        if (h.callback) mEvFlag.CallHandler(h);
    }
}

void CHMITask::Init()
{
    // 1. Parameter listeners read the current scene store.
    if (gCurSceneRW) gCurPrmRW = gCurSceneRW;
    // 2. The configuration of the console model in use.
    CModelConfig::SelectModelConfig(0);
    // 3. The LCD device's colour lookup is a table built into the program
    // (kLCDNearestColor).
    // 4. The LCD window group becomes the active group.
    CHMIWindowGroup::SetActive(CreateLCDWindowGroup());
    // 5. The UI and key managers (with the home screens' keys), the panel's
    // current handlers, and the F-key manager.
    CreateUIManagers();
    CreateHomeScreenKeys();
    StartPanelHandlerScheme();
    SetCurrentFKeyManager(GetLCDFKeyManager());
    // 6. Centre bus and the selected channel.
    if (gCenterBusWatcher) gCenterBusWatcher->Start();
    if (gUISelectedCh)
        gUISelectedCh->Start();
    else if (gSelTargetCh)
        gSelTargetCh->Select(kTargetChCh, 0);
    CreateUISelectedEqBand();
    // The selected bus and the panel layer with its strips; the panel's
    // handlers become current.
    if (gUISelectedAux) gUISelectedAux->Start();
    CreateUIPanelLayer();
    SelectCurrentPanelHandlers(true);
    // The tempo task runs from here, ticking with the console.
    if (gTempoTask) {
        gTempoTask->Init();
        gTempoTask->Start();
    }
    // 7. Every periodic listener made so far gets its period.
    if (CHMIPeriodicalService* service = GetHMIPeriodicalService()) service->UpdatePeriods();
    // 8, 9. The direct-switch keys, the system parameters' side effects;
    // the panel encoders' default handler with its encoder handlers, made
    // current.
    CreateUISelChDirSwHandlers();
    mSysPrmListeners = std::make_unique<CSysPrmListeners>();
    CreateUIEncoder();
    // 10. The message box.
    (void)mEvFlag.IsCreated();
    mMsgBox.Create(kBoxMessages);
}

void CHMITask::Start()
{
    mCyclic.SetId(10);
    InitDefaultAccounts();
    // The user buttons.
    CreateUIUserBtnManager();
    gUIUserBtnManager->Start();
    // The level meters.
    if (gLevelMeterManager) gLevelMeterManager->CreateMeters();
    CreatePanelMeters();
    RefreshPanelMeters(-1);
    // Sub-display layers.
    DrawMuteLayer();
    InitOscLayer();
    InitRecLayers();
    if (gUIRtcManager) gUIRtcManager->StartDateFormatListener();
    // The background window with the screen frame.
    CDataStreamZero& zero = GetDataStreamZero();
    mBackground = new CLCDWindowBG(zero, nullptr, &GetLCDScreenFrameScript());
    mBackground->Create();
    mBackground->ReadRest(zero);
    mBackground->Open();
    if (CLCDWindowGroup* group = GetLCDWindowGroup()) group->Redraw();
    GoHomeScreen();
    mStarted = true;
}

void CHMITask::Exit()
{
    if (CLCDWindowGroup* group = GetLCDWindowGroup()) group->CloseWindows(-1, -1);
    mBackground = nullptr;
    if (gUIUserBtnManager) gUIUserBtnManager->ReleaseAll();
    mSysPrmListeners.reset();
    DestroyUISelChDirSwHandlers();
    DestroyUIEncoder();
    DestroyPanelMeters();
    if (gLevelMeterManager) gLevelMeterManager->ReleaseMeters();
    if (gHMIFKeyManager && gHMIFKeyManager == GetLCDFKeyManager()) SetCurrentFKeyManager(nullptr);
    mStarted = false;
}

int CHMITask::DoVeskStatusChanged(ViaTaskParam*)
{
    if (gPrmNotifierScene) gPrmNotifierScene->NotifyAll();
    CObjAnchor<CUIVeskStatusListener>& list = ::GetVeskStatusListeners();
    for (CUIVeskStatusListener* l = list.GetFirst(); l; l = list.GetNext()) l->OnVeskStatusChanged();
    return 0;
}

int CHMITask::DoVeskUnitChanged(ViaTaskParam* param)
{
    CObjAnchor<CUIVeskStatusListener>& list = ::GetVeskStatusListeners();
    for (CUIVeskStatusListener* l = list.GetFirst(); l; l = list.GetNext())
        l->OnVeskUnitChanged(static_cast<int>(param->mArg[0]));
    return 0;
}

int CHMITask::DoKeyDown(ViaTaskParam* param)
{
    HMIKeyManager().KeyDown(static_cast<int16_t>(param->mArg[0]));
    return 0;
}

void CHMITask::PostVeskStatusChanged()
{
    ViaTaskPacket<CHMITask> packet(this, &CHMITask::DoVeskStatusChanged);
    CallViaTask(&mMsgBox, packet);
}

void CHMITask::PostVeskUnitChanged(int value)
{
    ViaTaskPacket<CHMITask> packet(this, &CHMITask::DoVeskUnitChanged, value);
    CallViaTask(&mMsgBox, packet);
}

void CHMITask::PostKeyDown(int code)
{
    ViaTaskPacket<CHMITask> packet(this, &CHMITask::DoKeyDown, static_cast<int16_t>(code));
    CallViaTask(&mMsgBox, packet);
}

CHMITask* CreateHMITask()
{
    if (!gHMITask) {
        CreateLCDSubDisp();
        CreateLCDScreenFrame();
        CreateLCDFKeyManager();
        gHMITask = new CHMITask;
    }
    return gHMITask;
}

void DestroyHMITask()
{
    delete gHMITask;
    gHMITask = nullptr;
    DestroyUIUserBtnManager();
    // A task made ready but never started still made these.
    DestroyUISelChDirSwHandlers();
    DestroyUIEncoder();
    DestroyUISelectedEqBand();
    StopPanelHandlerScheme();
    DestroyHomeScreenKeys();
    DestroyUIManagers();
    DestroyLCDFKeyManager();
    DestroyLCDScreenFrame();
    DestroyLCDSubDisp();
}

CHMITask* GetHMITask() { return gHMITask; }

void InitDefaultAccounts()
{
    if (!gSysUserPrm || !gPrmUsrPrmRW) return;
    const uint8_t* current = gPrmUsrPrmRW->GetRecord();
    if (!current) return;
    struct Default {
        int index;
        const char* name;
        int admin;
    };
    for (const Default& d : {Default{1, "GUEST", 0}, Default{0, "ADMIN", 1}}) {
        uint8_t record[kUserRecordSize];
        std::memcpy(record, current, sizeof record);
        CUsrPrmRW store(record);
        bool ended = false;
        for (int k = 0; k < kUserNameLength; ++k) {
            if (!ended && !d.name[k]) ended = true;
            store.Set(ScenePrmId::Make(kPrmBlockUser, 0, k, 0), ended ? ' ' : d.name[k]);
        }
        store.Set(ScenePrmId::Make(kPrmBlockUser, 0, 0, 2), d.admin);
        gSysUserPrm->SetAccount(record, d.index, false);
    }
}
