// The HMI task: the console software's user-interface task.
//
// Init binds the console software to its managers and the LCD window group;
// Start sets up the default accounts and the sub-display, opens the
// background window with the screen frame and shows the home screen; Exit
// closes every window and releases what the task made.  The host's 10 ms
// timer calls Tick, the handler of event bit 1.
#pragma once

#include <cstdint>
#include <memory>

#include "console/runtime/ObjList.h"
#include "console/runtime/RtmTask.h"
#include "console/params/target/TargetCh.h"

class CLCDWindowBG;
class CSysPrmListeners;

class CHMITask : public CRtmTask {
public:
    static constexpr int kBoxMessages = 96;
    enum : uint32_t { kEvPowerOff = 4, kEvNone = 8 };  // after kRtmEvTick and kRtmEvDispatch

    CHMITask();
    ~CHMITask() override;

    void Init() override;
    void Start() override;
    void Exit() override;

    // The console-software tick: the LCD window group redraws, then the HMI
    // periodic service ticks every listener once.
    void Tick();
    // Runs the handlers of the given event bits in bit order.
    void SignalEvents(uint32_t bits);

    // Posted calls; they run at once.
    void PostVeskStatusChanged();
    void PostVeskUnitChanged(int value);
    void PostKeyDown(int code);

    CRtmEvFlag& GetEvFlag() { return mEvFlag; }
    CRtmCyclicEvFlag& GetCyclic() { return mCyclic; }
    CRtmTaskMsgBox& GetMsgBox() { return mMsgBox; }
    CObjAnchor<CUIVeskStatusListener>& GetVeskStatusListeners() { return ::GetVeskStatusListeners(); }
    CLCDWindowBG* GetBackground() const { return mBackground; }
    // The system parameters' side effects, from Init to Exit.
    CSysPrmListeners* GetSysPrmListeners() const { return mSysPrmListeners.get(); }
    bool IsStarted() const { return mStarted; }

private:
    static const SRtmEvFlagHandler* HandlerTable();
    static void OnTick(void* owner, void* userData);
    static void OnDispatch(void* owner, void* userData);
    static void OnPowerOff(void* owner, void* userData);
    static void OnNothing(void*, void*) {}
    int DoVeskStatusChanged(ViaTaskParam* param);
    int DoVeskUnitChanged(ViaTaskParam* param);
    int DoKeyDown(ViaTaskParam* param);

    CRtmEvFlag mEvFlag;
    CRtmCyclicEvFlag mCyclic;
    CRtmTaskMsgBox mMsgBox;
    CLCDWindowBG* mBackground = nullptr;
    std::unique_ptr<CSysPrmListeners> mSysPrmListeners;
    bool mStarted = false;
};

// The console start-up: the HMI task with the sub-display, the screen title
// server, the LCD's F-key manager and the key manager (after the HMI periodic
// service, the LCD graphics, the scene stores and the target servers);
// destroyed in reverse.
CHMITask* CreateHMITask();
void DestroyHMITask();
CHMITask* GetHMITask();

// Default accounts: account 1 "GUEST" and account 0 "ADMIN", copies of the
// current user's record.
void InitDefaultAccounts();
