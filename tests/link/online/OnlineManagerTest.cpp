// The online manager against simulated consoles: connecting, the identity
// reply and its faults, refused data sets, losing the USB link, closing
// (and a stop of the link already offline, which changes nothing), sleep
// and wake, the confirmation before connecting.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "console/data/library/LibSynchronizer.h"
#include "console/data/library/SceneManager.h"
#include "link/online/OnlineGlue.h"
#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "console/params/flash/FlashMemory.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "support/OnlineFixture.h"
#include "support/ScopedGlobal.h"
#include "support/SentParams.h"

namespace {

using test::SimConsole;

// The alert texts are compared in full, so the blank before the line break here and the tabs in
// the two texts below count as well.
constexpr const char* kVersionMismatch =
    "The software version of the console and this software does not match. \n\n- Update to the latest version of "
    "the console.\n- Use the latest version of this software.";
constexpr const char* kNoResponse =
    "The Velmar console does not respond.\n\n- Make sure the console is set to receive SysEx message from USB "
    "MIDI.\t\n- Make sure the console is set to send SysEx message to USB MIDI.\t";
constexpr const char* kCannotFind =
    "Cannot find Velmar console.\n\n- Check the Dalvo driver works correctly.\t\n- Make sure the console is turned "
    "on.\t\n- Check the USB connection.\t\n- Make sure the USB cable is not damaged.\t";

// Keeps what the console handler hands to the current state.
class RecordingSyncState : public COnlineSyncState {
public:
    // Addresses in order of arrival, repeats included, so a test can count how often one came
    // through.
    std::vector<uint32_t> addresses;
    void OnDataReceived(uint32_t address, const uint8_t*, size_t) override { addresses.push_back(address); }
};

// Notes every state the manager's listeners are told of.
struct StatesSeen : COnlineListener {
    // The state is read back from the manager inside the callback, so the lists compared below
    // also prove that the manager has already changed state when it tells its listeners.
    std::vector<OnlineState> seen;
    void OnOnlineStateChanged() override { seen.push_back(gOnlineManager->GetState()); }
};

// Adds the parameter stores to the online fixture, because a connection writes system parameters
// and a scene number from the console lands in the project record.
class OnlineManagerTest : public test::OnlineFixture {
protected:
    // The order matters: the scene stores are built from the scene image and system part of the
    // project's current block, so the project record has to exist before them.
    void SetUp() override
    {
        OnlineFixture::SetUp();
        CreateEmuFlashMemory();
        CreatePrmNotifiers();
        CreateProjectRecord();
        ProjDataBlock* block = gProjPrm->GetCurrentBlock();
        CreateSceneStores(block->GetSceneImage(), block->GetSystemPart());
        CreateSysPrmStores();
        gProjPrm->Install(nullptr, false);
    }
    void TearDown() override
    {
        // A test may leave the manager in a synchronising state, so it goes back to the idle one
        // while the stores still exist. They are then destroyed in the reverse order of their
        // creation.
        if (manager) manager->SetSyncState(&IdleSyncState());
        DestroySysPrmStores();
        DestroySceneStores();
        DestroyProjectRecord();
        DestroyPrmNotifiers();
        DestroyEmuFlashMemory();
        OnlineFixture::TearDown();
    }
    static int Sys(uint32_t id) { return gPrmSysPrmRW->Get(static_cast<PrmId>(id)); }
    // A console found by the scan.
    SimConsole& FoundConsole(uint8_t deviceId = 0x11)
    {
        SimConsole& console = AddConsole("Dalvo USB MIDI", 0x100, "FOH-001");
        // Set before the scan, so that the checker already gets this identifier in its reply.
        console.deviceId = deviceId;
        Rescan();
        // An EXPECT, since a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(Pump(ChecksDone));
        // Drops what the scan itself sent, such as the checker's identity request, so that a test
        // sees just the manager's messages.
        console.ClearReceived();
        return console;
    }
    // Connect request, the tick that opens the console, the identity reply.
    void Synchronising(SimConsole& console)
    {
        // Connect merely records the request; the console is opened in the tick that follows. A
        // failed ASSERT here leaves this helper but not the test that called it.
        manager->Connect(console.SourceId());
        Step();
        ASSERT_EQ(manager->GetState(), OnlineState::WaitingForIdentity);
        ASSERT_TRUE(Pump([&] { return manager->GetState() == OnlineState::Synchronising; }));
    }
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const auto& a : manager->alerts) texts.push_back(a.text);
        return texts;
    }
    // The frame for device identifier 0x11, the third byte; a test that compares with it must use
    // a console of that identifier. The address bytes 10 10 00 00 add up to 0x20 and the 66 zero
    // data bytes add nothing, so the checksum is 0x80 - 0x20 = 0x60.
    static SimConsole::Frame MeterOff()
    {
        SimConsole::Frame f = {0xF0, 0x41, 0x11, 0x00, 0x00, 0x24, 0x12, 0x10, 0x10, 0x00, 0x00};
        f.insert(f.end(), 66, 0x00);
        f.push_back(0x60);
        f.push_back(0xF7);
        return f;
    }
    test::SentParams sent;
};

TEST_F(OnlineManagerTest, ConnectingOpensTheConsoleAsksItsIdentityAndSynchronises)
{
    SimConsole& console = FoundConsole(0x11);
    StatesSeen listener;

    manager->Connect(console.SourceId());
    EXPECT_EQ(manager->GetState(), OnlineState::ConnectRequested);
    EXPECT_TRUE(console.Received().empty()) << "nothing before the next tick";
    Step();
    EXPECT_EQ(manager->GetState(), OnlineState::WaitingForIdentity);
    EXPECT_EQ(manager->GetSyncState(), &WaitIdSyncState());
    EXPECT_EQ(WaitIdSyncState().GetCountdown(), 9) << "1000 ms, of which the opening tick is the first";
    EXPECT_STREQ(manager->GetConsoleName().CStr(), "Velmar (FOH-001)");
    // Waits for a first message, because the next line indexes the list and would read past the
    // end of an empty one.
    ASSERT_TRUE(console.WaitForReceived([](auto& r) { return !r.empty(); }));
    EXPECT_EQ(console.Received()[0], SimConsole::IdentityRequest());

    ASSERT_TRUE(Pump([&] { return manager->GetState() == OnlineState::Synchronising; }));
    EXPECT_EQ(GetConsoleDeviceId(), 0x11);
    EXPECT_EQ(Sys(kSysPrmConsoleDeviceId), 0x11) << "system parameter 28 holds the reply's device identifier";
    EXPECT_EQ(manager->GetSyncState(), &ConsoleToComputerSyncState()) << "direction 0";
    EXPECT_TRUE(manager->alerts.empty());
    EXPECT_EQ(listener.seen, (std::vector<OnlineState>{OnlineState::ConnectRequested, OnlineState::WaitingForIdentity,
                                                       OnlineState::Synchronising}));

    // A scan while the console is in use finds it again under its name.
    Rescan();
    ASSERT_TRUE(Pump(ChecksDone));
    CDalvoDevChecker* checker = gDalvoDeviceManager->FindChecker(console.SourceId());
    ASSERT_TRUE(checker);
    EXPECT_EQ(checker->GetState(), CDalvoDevChecker::kFound);
    EXPECT_STREQ(checker->GetResultText().CStr(), "Velmar (FOH-001)");
}

TEST_F(OnlineManagerTest, ARevisionOtherThanZeroEndsTheAttemptAndTheNextTickGoesOffline)
{
    SimConsole& console = FoundConsole();
    console.revision = 0x00000001;
    // Sets these parameters to 1 beforehand; otherwise the zeros at the end of the test would not
    // show that going offline clears them.
    for (uint32_t id : kOnlineOnlySysPrms)
        ASSERT_TRUE(gPrmSysPrmRW->SetChecked(static_cast<PrmId>(id), 1, kPrmWriteSet));
    manager->Connect(console.SourceId());
    Step();
    // Waits for the waiting state to end rather than for Stopping, so a wrong successor shows up
    // in the next line by its value and not as a mere time-out.
    ASSERT_TRUE(Pump([&] { return manager->GetState() != OnlineState::WaitingForIdentity; }));
    EXPECT_EQ(manager->GetState(), OnlineState::Stopping);
    ASSERT_EQ(Alerts(), std::vector<std::string>{kVersionMismatch});
    EXPECT_EQ(manager->alerts[0].style, 0);
    EXPECT_EQ(manager->GetSyncState(), &IdleSyncState());
    // Stopping lasts until the next tick, and it is that tick which closes the link, empties the
    // console name and clears the parameters.
    Step();
    EXPECT_EQ(manager->GetState(), OnlineState::Offline);
    EXPECT_FALSE(manager->ConsoleOutputHasDevice()) << "the link is closed";
    EXPECT_STREQ(manager->GetConsoleName().CStr(), "");
    for (uint32_t id : kOnlineOnlySysPrms) EXPECT_EQ(Sys(id), 0) << std::hex << id;
}

TEST_F(OnlineManagerTest, SilenceForASecondGivesTheDoesNotRespondMessage)
{
    SimConsole& console = FoundConsole();
    console.silent = true;
    manager->Connect(console.SourceId());
    Step();  // the identity request goes out
    // The opening tick left the countdown at 9. These eight ticks bring it to 1, still waiting,
    // and the Step after the check takes it to 0 and ends the attempt.
    for (int tick = 1; tick < 9; ++tick) Step();
    EXPECT_EQ(manager->GetState(), OnlineState::WaitingForIdentity) << "800 ms later";
    Step();
    EXPECT_EQ(manager->GetState(), OnlineState::Stopping);
    EXPECT_EQ(Alerts(), std::vector<std::string>{kNoResponse});
}

TEST_F(OnlineManagerTest, AConsoleThatCannotBeFoundOrIsUsedElsewhereIsNotOpened)
{
    SimConsole& console = FoundConsole();
    // No console has this source identifier; the one that was found has 0x100.
    manager->Connect(0x999);
    Step();
    EXPECT_EQ(manager->GetState(), OnlineState::Stopping);
    EXPECT_EQ(Alerts(), std::vector<std::string>{kCannotFind});
    // Takes the manager from Stopping to Offline, so that the second attempt starts from rest.
    Step();

    LMutex other;  // a second instance holds the console
    // The lock's name ends in the MIDI device name without its blanks: "Dalvo USB MIDI" becomes
    // DalvoUSBMIDI. With another spelling the manager would not see the console as taken.
    ASSERT_TRUE(other.LockWithRetry("VelmarYubo : Device Lock : DalvoUSBMIDI"));
    manager->alerts.clear();
    manager->Connect(console.SourceId());
    Step();
    EXPECT_EQ(manager->GetState(), OnlineState::Stopping);
    ASSERT_EQ(Alerts(), std::vector<std::string>{"This unit is already used.\t"});
    EXPECT_EQ(manager->alerts[0].style, 48);
    EXPECT_FALSE(manager->ConsoleOutputHasDevice());
    // The lock is tested before the console is opened, so not even an identity request goes out.
    EXPECT_TRUE(console.Received().empty());
}

TEST_F(OnlineManagerTest, OnlyDataSetsOfTheConsoleDeviceIdentifierReachTheState)
{
    SimConsole& console = FoundConsole(0x11);
    Synchronising(console);
    RecordingSyncState recorder;
    // The recorder lives on this test's stack, so the idle state replaces it before the test ends.
    // Both frames have to be handled within Emit, as the replacement follows at once.
    manager->SetSyncState(&recorder);
    console.Emit(SimConsole::DataSet(0x12, 0x22000008, {0x00, 0x05}));
    console.Emit(SimConsole::DataSet(0x11, 0x22000008, {0x00, 0x06}));
    manager->SetSyncState(&IdleSyncState());
    // The transfer's own requests may be answered meanwhile (snake records);
    // of the two frames at 0x22000008 only the console's own arrives.
    EXPECT_EQ(std::count(recorder.addresses.begin(), recorder.addresses.end(), 0x22000008u), 1)
        << "another device identifier is refused";
}

TEST_F(OnlineManagerTest, AnIdentityReplyWhileOnlineOnlyUpdatesTheIdentifier)
{
    SimConsole& console = FoundConsole(0x11);
    Synchronising(console);
    // Sets the state by hand instead of running a whole transfer; the later tests that need an
    // online link do the same.
    manager->SetState(OnlineState::Online);
    console.deviceId = 0x15;
    // While waiting for the identity, a revision other than 0 ends the attempt with an alert. Once
    // online, the same reply must change the identifier and nothing else.
    console.revision = 7;
    console.Emit(console.IdentityReply());
    ASSERT_TRUE(Pump([] { return GetConsoleDeviceId() == 0x15; }));
    EXPECT_EQ(manager->GetState(), OnlineState::Online);
    EXPECT_TRUE(manager->alerts.empty());
}

TEST_F(OnlineManagerTest, UnpluggingWhileOnlineReportsTheBrokenLinkOnceAndGoesOffline)
{
    SimConsole& console = FoundConsole(0x11);
    Synchronising(console);
    manager->SetState(OnlineState::Online);
    console.Unplug();
    // Here the loss is merely noted as LinkLost. The first tick after it shows the alert and goes
    // to Stopping, the second closes the link and reaches Offline.
    manager->OnDeviceChange();  // the set-up change, as the main frame's timer runs it
    EXPECT_EQ(manager->GetState(), OnlineState::LinkLost);
    Step();
    EXPECT_EQ(manager->GetState(), OnlineState::Stopping);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"The USB connection was broken.\t"});
    Step();
    EXPECT_EQ(manager->GetState(), OnlineState::Offline);
    EXPECT_FALSE(manager->ConsoleOutputHasDevice());
    Step();
    EXPECT_EQ(manager->alerts.size(), 1u) << "shown once";
}

TEST_F(OnlineManagerTest, ANormalCloseTurnsTheMetersOffFirst)
{
    SimConsole& console = FoundConsole(0x11);
    Synchronising(console);
    manager->SetState(OnlineState::Online);
    // Synchronising has already sent requests to the console; they are cleared so that the list
    // can be compared with the meter frame alone.
    console.ClearReceived();
    // The stop is complete when the call returns: no tick is needed to get from Online to Offline,
    // unlike after a lost link or a failed attempt.
    manager->RequestStop(true);
    EXPECT_EQ(manager->GetState(), OnlineState::Offline);
    EXPECT_EQ(console.Received(), std::vector<SimConsole::Frame>{MeterOff()});
}

// A stop asked of the link while it is offline: no state passes and no
// listener hears of one; an open link then still stops.
TEST_F(OnlineManagerTest, StoppingTheStoppedLinkChangesNothing)
{
    SimConsole& console = FoundConsole(0x11);
    StatesSeen listener;
    // Both values of the argument are tried, followed by a tick, so that a stop merely put off
    // until then would be noticed too.
    manager->RequestStop(true);
    manager->RequestStop(false);
    Step();
    EXPECT_EQ(manager->GetState(), OnlineState::Offline);
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_TRUE(manager->alerts.empty());

    Synchronising(console);
    manager->SetState(OnlineState::Online);
    // Forgets the states passed while connecting, leaving just the two that the stop itself goes
    // through.
    listener.seen.clear();
    manager->RequestStop(true);
    EXPECT_EQ(manager->GetState(), OnlineState::Offline);
    EXPECT_EQ(listener.seen, (std::vector<OnlineState>{OnlineState::Stopping, OnlineState::Offline}));
    EXPECT_FALSE(manager->ConsoleOutputHasDevice());
}

TEST_F(OnlineManagerTest, SleepClosesAnOnlineLinkAndDropsTheCheckersWakeRescans)
{
    SimConsole& console = FoundConsole(0x11);
    Synchronising(console);
    manager->SetState(OnlineState::Online);
    console.ClearReceived();
    // The link must be closed inside this call, as no tick follows it here. The checkers go as
    // well, and the device change on waking builds a new one for the console still plugged in.
    manager->OnSleep();
    EXPECT_EQ(manager->GetState(), OnlineState::Offline);
    EXPECT_EQ(console.CountReceived(MeterOff()), 1u) << "closed before the sleep";
    EXPECT_EQ(gDalvoDeviceManager->GetCheckerCount(), 0);
    manager->OnDeviceChange();  // wake
    EXPECT_EQ(gDalvoDeviceManager->GetCheckerCount(), 1);
}

TEST_F(OnlineManagerTest, ConfirmationBeforeConnecting)
{
    manager->SetDirection(1);
    // The answers are used up in order: OK for the first question, Cancel for the second.
    manager->answers = {IDOK, IDCANCEL};
    EXPECT_TRUE(manager->ConfirmStart());
    EXPECT_FALSE(manager->ConfirmStart());
    ASSERT_EQ(manager->alerts.size(), 2u);
    EXPECT_EQ(manager->alerts[0].text, "Data in the CONSOLE will be overwritten.\nAre you sure?");
    EXPECT_EQ(manager->alerts[0].style, 49);

    manager->SetDirection(0);
    // Static so that the hook's lambda can read it without capturing anything.
    static int answer;
    {
        HookInstaller question(gSaveQuestion, [] { return answer; });
        // IDNO also lets the connection start, since it declines just the saving; Cancel is the
        // one answer that stops it.
        for (int a : {IDOK, IDNO, IDCANCEL}) {
            answer = a;
            EXPECT_EQ(manager->ConfirmStart(), a != IDCANCEL) << a;
        }
    }
    EXPECT_EQ(manager->alerts.size(), 2u) << "direction 0 asks only the save question";
}

TEST_F(OnlineManagerTest, TheConsolesSceneNumberCountsOnlyOnline)
{
    int16_t current = 0;
    const auto read = [&] {
        // Copied out because the number sits at a byte offset inside a raw block, where reading it
        // through an int16_t pointer could be misaligned.
        std::memcpy(&current, gProjPrm->GetCurrentBlock()->mBytes + kProjCurSceneNumberOffset, sizeof current);
        return current;
    };
    CSceneManager scenes;
    test::ScopedGlobal sceneManager(gSceneManager, &scenes);
    // Gives the record a known number first, so that the offline call can be seen to leave it at
    // 3.
    PostConsoleScene(3);
    ASSERT_EQ(read(), 3);
    manager->OnConsoleSceneNumber(12);
    EXPECT_EQ(read(), 3) << "offline";
    manager->SetState(OnlineState::Online);
    manager->OnConsoleSceneNumber(12);
    EXPECT_EQ(read(), 12);
    EXPECT_EQ(scenes.GetSelectedNumber(), 12);

    gPrmSyncManager.Start(1, 2);
    ASSERT_NE(gPrmSyncManager.GetCommand(), nullptr);
    // The number 20 is held back, not dropped: it appears after StartCommand below without being
    // reported a second time.
    manager->OnConsoleSceneNumber(20);
    EXPECT_EQ(read(), 12) << "while the console sends its libraries";
    gPrmSyncManager.StartCommand();
    EXPECT_EQ(read(), 20) << "once they are written";
}

TEST(CheckIdentityReply, OnlyTheConsolesThirteenByteReplyGivesItsIdentifier)
{
    // The revision is the last four bytes, highest first: 01 02 03 04 gives 0x01020304. A reply
    // with 0x25 in place of 0x24, or one byte short, belongs to another device. A wrong first or
    // fourth byte, or a payload of two bytes, means it is no identity reply.
    struct Case {
        std::vector<uint8_t> payload;
        int result;
        uint32_t revision;
    } cases[] = {
        {{0x7E, 0x11, 0x06, 0x02, 0x41, 0x24, 0x02, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00}, 0x11, 0},
        {{0x7E, 0x7F, 0x06, 0x02, 0x41, 0x24, 0x02, 0x00, 0x03, 0x01, 0x02, 0x03, 0x04}, 0x7F, 0x01020304},
        {{0x7E, 0x11, 0x06, 0x02, 0x41, 0x25, 0x02, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00}, kIdentityOfAnother, 0},
        {{0x7E, 0x11, 0x06, 0x02, 0x41, 0x24, 0x02, 0x00, 0x03, 0x00, 0x00, 0x00}, kIdentityOfAnother, 0},
        {{0x7E, 0x11, 0x06, 0x01}, kNotIdentity, 0},
        {{0x41, 0x11, 0x06, 0x02}, kNotIdentity, 0},
        {{0x7E, 0x11}, kNotIdentity, 0},
    };
    for (const Case& c : cases) {
        // Starts at 0, so the rows that are refused also check that no revision is written for
        // them.
        uint32_t revision = 0;
        EXPECT_EQ(CheckIdentityReply(c.payload.data(), c.payload.size(), &revision), c.result) << c.payload.size();
        EXPECT_EQ(revision, c.revision);
    }
}

}  // namespace
