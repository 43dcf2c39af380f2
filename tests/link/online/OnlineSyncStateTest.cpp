// The synchronisation state base: its time-out countdown and failure, the
// idle and wait-for-identity states, and the order in which the online
// manager switches states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "support/OnlineFixture.h"

namespace {

class OnlineSyncStateTest : public ::testing::Test {
protected:
    void TearDown() override { manager.SetSyncState(&IdleSyncState()); }
    // Declared before the hook that takes its address: members are built in this order and
    // destroyed in reverse, so the manager outlives the hook.
    test::RecordingOnlineManager manager;
    HookInstaller<COnlineManager*> installed{gOnlineManager, &manager};
};

TEST_F(OnlineSyncStateTest, TheCountdownRunsOutIntoTheCommunicationError)
{
    manager.SetState(OnlineState::Synchronising, &IdleSyncState());  // a link to stop
    // This state is not made current in the manager; the test enters and ticks it by hand.
    COnlineSyncState state;
    state.Enter();
    state.Tick();
    EXPECT_EQ(state.GetCountdown(), 0) << "no time-out: nothing runs";
    EXPECT_TRUE(manager.alerts.empty());

    // Entering loads the countdown from the time-out, one count for each 100 ms: 300 gives 3, so
    // two ticks pass quietly and the third fails.
    state.SetTimeout(300);
    state.Enter();
    EXPECT_EQ(state.GetCountdown(), 3);
    state.Tick();
    state.Tick();
    EXPECT_TRUE(manager.alerts.empty());
    state.Tick();
    EXPECT_EQ(manager.GetState(), OnlineState::Stopping);
    ASSERT_EQ(manager.alerts.size(), 1u);
    EXPECT_EQ(manager.alerts[0].text, COnlineSyncState::kCommunicationError);
    // The countdown has already run out, so another tick must not raise a second alert.
    state.Tick();
    EXPECT_EQ(manager.alerts.size(), 1u) << "it fires once";

    EXPECT_EQ(state.NextStep(7), 7);
    EXPECT_TRUE(state.Throttle());
}

TEST_F(OnlineSyncStateTest, TheWaitForIdentityNamesTheConsoleWhenItTimesOut)
{
    COnlineSyncStateWaitID wait;
    // 100 ms is a single count, so the first tick after Enter already times out.
    wait.SetTimeout(100);
    wait.Enter();
    wait.Tick();
    ASSERT_EQ(manager.alerts.size(), 1u);
    EXPECT_EQ(manager.alerts[0].text,
              "The Velmar console does not respond.\n\n- Make sure the console is set to receive SysEx message "
              "from USB MIDI.\t\n- Make sure the console is set to send SysEx message to USB MIDI.\t");
}

TEST_F(OnlineSyncStateTest, TheOwnerDialogIsForgottenOnlyByItself)
{
    COnlineSyncState state;
    // Made-up addresses, good enough because the dialogs are just compared and not used.
    auto* a = reinterpret_cast<CDlgOnlineSync*>(0x1000);
    auto* b = reinterpret_cast<CDlgOnlineSync*>(0x2000);
    state.SetOwnerDialog(a);
    state.ClearOwnerDialog(b);
    EXPECT_EQ(state.GetOwnerDialog(), a);
    state.ClearOwnerDialog(a);
    EXPECT_EQ(state.GetOwnerDialog(), nullptr);
}

// Notes the order of the calls and which state is current meanwhile.
class OrderState : public COnlineSyncState {
public:
    // The log is held by reference and shared by the states of a test, which puts their calls into
    // one sequence. It must outlive them.
    OrderState(const char* name, std::vector<std::string>& log) : mName(name), mLog(log) {}
    void Enter() override { Note("Enter"); }
    void Reset() override
    {
        COnlineSyncState::Reset();
        Note("Reset");
    }

private:
    void Note(const char* what)
    {
        // The mark tells whether the manager already names this state as current at the moment of
        // the call.
        mLog.push_back(mName + "." + what + (gOnlineManager->GetSyncState() == this ? " (current)" : ""));
    }
    std::string mName;
    std::vector<std::string>& mLog;
};

TEST_F(OnlineSyncStateTest, ANewStateIsCurrentBeforeTheOldOneIsResetAndThenEntered)
{
    std::vector<std::string> log;
    OrderState a("a", log), b("b", log);
    manager.SetSyncState(&a);
    // Drops the Enter of the first state, which is not part of the switch under test.
    log.clear();
    manager.SetSyncState(&b);
    manager.SetSyncState(&b);
    // "a.Reset" carries no mark, which shows that b had already taken its place when a was reset.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Reset", "b.Enter (current)"})) << "the same state again: nothing";

    // A state given with the state change goes before the one it would choose.
    log.clear();
    manager.SetState(OnlineState::Stopping, &a);
    EXPECT_EQ(manager.GetSyncState(), &a);
    // With no state given, the manager picks one itself, and for Offline that is the idle state.
    manager.SetState(OnlineState::Offline);
    EXPECT_EQ(manager.GetSyncState(), &IdleSyncState());
}

}  // namespace
