// Going online against a simulated console in the running program: full
// transfers both ways (both memories compared), the online mirror of
// changes, the console's and the initialise command's partial transfers,
// the lock question and every failure.  Time-outs are reached by ticking the
// online manager, not by waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "link/online/MidiTxHub.h"
#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "link/online/SyncDialogs.h"
#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/MidiDevInfo.h"
#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiExFrame.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/system/VeskInfoPrms.h"
#include "host/os/os_dialog.h"
#include "host/ui/pane/LPaneRoot.h"
#include "support/AppInProcess.h"
#include "support/MemoryLibraries.h"
#include "support/ModalAnswers.h"
#include "support/ModalDialogs.h"
#include "support/PanelInput.h"
#include "support/SimConsole.h"

namespace {

using SyncFrame = test::SimConsole::Frame;
using Bytes = std::vector<uint8_t>;

constexpr const char* kCommunicationError =
    "Communication error.\n\n- Check the system requirements.\t\n- Make sure the USB cable is not damaged.\t";
constexpr const char* kSyncNoResponse =
    "The Velmar console does not respond.\n\n- Make sure the console is set to receive SysEx message from USB "
    "MIDI.\t\n- Make sure the console is set to send SysEx message to USB MIDI.\t";
constexpr const char* kBusy =
    "The Velmar console refused the connection.\n\n- The console is busy. Please try again later.\t";
constexpr const char* kRefused = "The Velmar console refused the connection.\t";
constexpr const char* kBroken = "The USB connection was broken.\t";
constexpr const char* kLockQuestion =
    "Locked data exist in SCENE and LIBRARY.\t\nDo you want to overwrite locked data?\t";

constexpr PrmId kMuteSends = SysPrmId(kSysPrmChMuteSends);  // in the system setup and the first sweep range

// An alert's whole text (its message, then the smaller text below).
std::string Text(const os::AlertContent& alert)
{
    return alert.informative.empty() ? alert.message : alert.message + "\n\n" + alert.informative;
}

uint32_t WordOf(PrmId id)
{
    uint32_t linear = 0;
    int kind = 1;
    EXPECT_GT(PrmIdToConsoleAddress(id, &linear, &kind), 0);
    return MidiExLinearToWord(linear);
}

class Synchronisation : public test::AppInProcess {
protected:
    void SetUp() override
    {
        AppInProcess::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sim = std::make_unique<test::SimConsole>(*mMidi, "Dalvo Velmar", 0x700, "FOH-001");
        sim->Plug();
        libs = std::make_unique<test::MemoryLibraries>();
        ASSERT_TRUE(StartInstance());
        ASSERT_TRUE(Pump([] { return gDalvoDeviceManager->FindChecker(0x700) &&
                                     gDalvoDeviceManager->FindChecker(0x700)->GetState() == CDalvoDevChecker::kFound; },
                         8000));
    }
    void TearDown() override
    {
        if (gOnlineManager && gOnlineManager->GetState() != OnlineState::Offline) {
            gOnlineManager->RequestStop(true);
            Pump([] { return gOnlineManager->GetState() == OnlineState::Offline; }, 2000);
        }
        sim.reset();
        // The program's own libraries back in their slots while they still
        // exist: the program's end then empties the slots.
        libs.reset();
        AppInProcess::TearDown();
    }

    // Connects and waits until the link is online or offline again.
    OnlineState Synchronise(int direction, bool scenes, bool libraries, int ms = 60000)
    {
        gOnlineManager->SetDirection(direction);
        gOnlineManager->SetScenesChosen(scenes);
        gOnlineManager->SetLibrariesChosen(libraries);
        sim->ClearReceived();
        gOnlineManager->Connect(sim->SourceId());
        Pump([] { return gOnlineManager->GetState() == OnlineState::Online ||
                         gOnlineManager->GetState() == OnlineState::Offline; },
             ms);
        return gOnlineManager->GetState();
    }
    void GoOffline()
    {
        gOnlineManager->RequestStop(true);
        ASSERT_TRUE(Pump([] { return gOnlineManager->GetState() == OnlineState::Offline; }));
    }
    // The console learns every entry of the local libraries (and the
    // current scene), as if it had been given them before.
    void TeachConsoleLocalLibraries()
    {
        for (const test::MemoryLibraries::Kind& k : test::MemoryLibraries::kKinds)
            for (int n = 0; n < k.count; ++n) sim->SetEntry(k.kind, n, LocalFrames(k.kind, n));
        sim->SetEntry(64, 0, LocalFrames(64, 0));
    }
    std::vector<SyncFrame> LocalFrames(int kind, int number) const
    {
        CLibDT1Msg message(GetOstraMidiDevInfoVari(), kind, number);
        std::vector<SyncFrame> frames;
        while (message.Step() > 0) {
            frames.push_back(message.GetFrame());
            frames.back()[2] = sim->deviceId;
        }
        return frames;
    }
    // The request addresses and the data sets' addresses the console got, in order.
    std::vector<uint32_t> Requests() const { return Addresses(0x11); }
    std::vector<uint32_t> DataSets() const { return Addresses(0x12); }
    std::vector<uint32_t> Addresses(uint8_t command) const
    {
        std::vector<uint32_t> out;
        for (const SyncFrame& f : sim->Received())
            if (f.size() >= 12 && f[1] == 0x41 && f[5] == 0x24 && f[6] == command)
                out.push_back(test::SimConsole::AddressOf(f));
        return out;
    }
    // The first byte of every data set to the address.
    std::vector<int> ValuesAt(uint32_t address) const
    {
        std::vector<int> out;
        for (const SyncFrame& f : sim->Received())
            if (f.size() >= 13 && f[1] == 0x41 && f[5] == 0x24 && f[6] == 0x12 &&
                test::SimConsole::AddressOf(f) == address)
                out.push_back(f[11]);
        return out;
    }
    static size_t Count(const std::vector<uint32_t>& addresses, uint32_t address)
    {
        return static_cast<size_t>(std::count(addresses.begin(), addresses.end(), address));
    }
    // While the progress dialog shows: `ticks` of the online manager at once
    // (a time-out reached without waiting for it).
    void TickInProgress(test::ModalDialogs& dialogs, int ticks)
    {
        dialogs.Then(CDlgSyncProgress::kTemplateId, [ticks](LFrameDialog&) {
            for (int i = 0; i < ticks && gOnlineManager->GetState() == OnlineState::Synchronising; ++i)
                gOnlineManager->OnPeriodical(100);
        });
    }

    std::unique_ptr<test::SimConsole> sim;
    std::unique_ptr<test::MemoryLibraries> libs;
};

void FillSome(test::MemoryLibraries& libs)
{
    for (const test::MemoryLibraries::Kind& k : test::MemoryLibraries::kKinds) {
        libs.Fill(k.kind, 0, k.kind + 1);
        libs.Fill(k.kind, k.count - 1, k.kind + 2, 300);
    }
}

TEST_F(Synchronisation, FullTransfersBothWaysCarryScenesLibrariesAndSettings)
{
    FillSome(*libs);
    const auto local = libs->Contents();
    ASSERT_TRUE(gPrmSysPrmRW->Set(kMuteSends, 1));

    // To the console: every entry, the system settings, mode 0E.
    ASSERT_EQ(Synchronise(1, true, true), OnlineState::Online);
    EXPECT_EQ(ValuesAt(0x22000000), std::vector<int>{0x0E});
    EXPECT_EQ(ValuesAt(0x22000001), std::vector<int>{0x0E});
    EXPECT_FALSE(sim->Entry(64, 0).empty()) << "the current scene";
    EXPECT_EQ(sim->EntryCount(), 1951u) << "every entry, the current scene among them";
    for (const test::MemoryLibraries::Kind& k : test::MemoryLibraries::kKinds)
        for (int n = 0; n < k.count; ++n) EXPECT_FALSE(sim->Entry(k.kind, n).empty()) << k.kind << " " << n;
    EXPECT_EQ(sim->Entry(6, 0), LocalFrames(6, 0));
    EXPECT_EQ(sim->Entry(0, 299), LocalFrames(0, 299));
    EXPECT_EQ(sim->Peek(WordOf(kMuteSends), 1), Bytes{1});
    EXPECT_EQ(gOnlineManager->GetSyncState(), &OnlineSyncState());
    EXPECT_EQ(Count(Requests(), 0x22000008), 1u) << "the console's scene number asked for at the end";
    GoOffline();

    // Back from the console into emptied libraries, with a setting the
    // console changed meanwhile: mode 0C.
    libs->ClearAll();
    sim->Poke(WordOf(kMuteSends), {0});
    ASSERT_EQ(Synchronise(0, true, true), OnlineState::Online);
    EXPECT_EQ(ValuesAt(0x22000000), std::vector<int>{0x0C});
    EXPECT_EQ(libs->Contents(), local);
    EXPECT_EQ(gPrmSysPrmRW->Get(kMuteSends), 0);
}

// The result byte of every library reply the console got.
std::vector<int> ReplyResults(const test::SimConsole& sim)
{
    std::vector<int> results;
    for (const SyncFrame& f : sim.Received())
        if (f.size() >= 16 && f[1] == 0x41 && f[5] == 0x24 && f[6] == 0x12 &&
            (test::SimConsole::AddressOf(f) & 0xFF00FFFFu) == 0x21000000u)
            results.push_back(f[13]);
    return results;
}

TEST_F(Synchronisation, EntriesArriveWholeAroundASceneNumberAndEmptyOnesAreDone)
{
    FillSome(*libs);
    const auto local = libs->Contents();
    TeachConsoleLocalLibraries();
    // Every series of the console has its scene number between its first
    // two frames; every other entry is empty on both sides.
    sim->sceneBetween = true;
    libs->ClearAll();
    ASSERT_EQ(Synchronise(0, true, true), OnlineState::Online);
    EXPECT_EQ(libs->Contents(), local) << "every entry stored";
    // Each entry and the current scene are answered (the current scene and
    // the entries twice): none refused, the empty ones included.
    const std::vector<int> results = ReplyResults(*sim);
    EXPECT_GE(results.size(), 1951u);
    EXPECT_EQ(std::count(results.begin(), results.end(), 0), 0);
}

TEST_F(Synchronisation, NothingChosenRunsTheSnakeTheSweepAndTheCurrentSceneOnly)
{
    sim->Poke(0x10007100, Bytes(45, 0));
    sim->Poke(0x10007100, {0x7F});
    ASSERT_EQ(Synchronise(0, false, false), OnlineState::Online);
    EXPECT_EQ(ValuesAt(0x22000000), std::vector<int>{0x00});
    ASSERT_FALSE(DataSets().empty());
    EXPECT_EQ(DataSets().front(), 0x10100000u) << "the meters stopped first";
    const std::vector<uint32_t> requests = Requests();
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(std::vector<uint32_t>(requests.begin(), requests.begin() + 3),
              (std::vector<uint32_t>{0x10007100, 0x10007200, 0x30050000}));
    EXPECT_EQ(Count(requests, 0x22000010), 0u) << "no locked data asked for";
    EXPECT_EQ(Count(requests, 0x20400000), 1u) << "the current scene";
    for (uint32_t a : requests) {
        if ((a & 0xFF000000u) == 0x20000000u) {
            EXPECT_EQ(a, 0x20400000u) << "no library entry";
        }
    }
    EXPECT_EQ(requests.back(), 0x22000008u);
    EXPECT_EQ(GetVeskInfo(0).GetModelCode(), 0xFF) << "7F from the console is no device";
}

TEST_F(Synchronisation, LockedEntriesAreAskedAboutFirst)
{
    // Locally locked data going to the computer: asked even with nothing chosen.
    libs->Fill(0, 4, 1);
    libs->Library(0).locked[4] = 1;
    libs->Fill(kLibKindCh, 2, 1);
    libs->Library(kLibKindCh).locked[2] = 1;
    test::ModalDialogs dialogs;
    std::string asked;
    dialogs.Then(CDlgSyncLockConfirm::kTemplateId, [&](LFrameDialog& d) {
        asked = os::GetControlText(d.GetControl(CDlgSyncLockConfirm::kTextTag));
        os::WorkControl(d.GetControl(IDOK), 0);
    });
    ASSERT_EQ(Synchronise(0, false, false), OnlineState::Online);
    EXPECT_EQ(asked, kLockQuestion);
    GoOffline();

    // The console's locked data going to the console: only bit 5 asks nothing
    // (a transfer that ends at once shows no progress window either).
    libs->Library(0).locked[4] = libs->Library(kLibKindCh).locked[2] = 0;
    sim->Poke(0x22000010, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    const size_t before = dialogs.Seen().size();
    ASSERT_EQ(Synchronise(1, true, true), OnlineState::Online);
    const std::vector<int> seen = dialogs.Seen();
    EXPECT_EQ(std::count(seen.begin() + std::ptrdiff_t(before), seen.end(), CDlgSyncLockConfirm::kTemplateId), 0);
    GoOffline();

    // Scenes and a library locked on the console: asked; declining ends the link quietly.
    sim->Poke(0x22000010, {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    asked.clear();
    dialogs.Then(CDlgSyncLockConfirm::kTemplateId, [&](LFrameDialog& d) {
        asked = os::GetControlText(d.GetControl(CDlgSyncLockConfirm::kTextTag));
        os::WorkControl(d.GetControl(IDCANCEL), 0);
    });
    test::ModalAnswers answers;
    ASSERT_EQ(Synchronise(1, true, true), OnlineState::Offline);
    EXPECT_EQ(asked, kLockQuestion);
    EXPECT_TRUE(answers.Alerts().empty()) << answers.Messages();
    EXPECT_TRUE(ValuesAt(0x22000000).empty()) << "cancelled before the mode";
}

// ---- failures -----------------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    int direction;
    void (*fault)(test::SimConsole&);
    int ticks;  // of the manager while the progress dialog shows (a time-out)
    const char* message;
    bool modeSent;
};

const FailureCase kFailures[] = {
    {"silence at the mode", 0, [](test::SimConsole& s) { s.modeAnswer = 200; }, 301, kSyncNoResponse, true},
    {"busy", 0, [](test::SimConsole& s) { s.modeAnswer = 127; }, 0, kBusy, true},
    {"refused", 1, [](test::SimConsole& s) { s.abandon = true; }, 0, kRefused, true},
    {"acknowledgement 0", 1, [](test::SimConsole& s) { s.ackResult = 0; }, 0, kCommunicationError, true},
    {"swapped frames", 0, [](test::SimConsole& s) { s.shuffle = true; }, 301, kCommunicationError, true},
};

TEST_F(Synchronisation, FailuresEndOfflineWithTheirMessageAndKeepTheLibraries)
{
    FillSome(*libs);
    const auto local = libs->Contents();
    TeachConsoleLocalLibraries();
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        sim->modeAnswer = -1;
        sim->abandon = false;
        sim->ackResult = 1;
        sim->shuffle = false;
        c.fault(*sim);
        test::ModalDialogs dialogs;
        if (c.ticks) TickInProgress(dialogs, c.ticks);
        test::ModalAnswers answers;
        EXPECT_EQ(Synchronise(c.direction, true, true), OnlineState::Offline);
        ASSERT_EQ(answers.Alerts().size(), 1u) << answers.Messages();
        EXPECT_EQ(Text(answers.Alerts()[0]), c.message);
        const std::vector<int> mode = ValuesAt(0x22000000);
        ASSERT_EQ(mode.size(), c.modeSent ? 1u : 0u);
        // A mode sent is abandoned, then ended.
        EXPECT_EQ(ValuesAt(0x22000004), std::vector<int>(mode));
        EXPECT_EQ(ValuesAt(0x22000001), std::vector<int>(mode));
        EXPECT_EQ(libs->Contents(), local);
    }
}

TEST_F(Synchronisation, UnplugAndCancelStopTheTransfer)
{
    FillSome(*libs);
    const auto local = libs->Contents();
    TeachConsoleLocalLibraries();

    // Unplugged while the entries travel.
    {
        test::ModalDialogs dialogs;
        dialogs.Then(CDlgSyncProgress::kTemplateId, [&](LFrameDialog&) { sim->Unplug(); });
        test::ModalAnswers answers;
        EXPECT_EQ(Synchronise(1, true, true), OnlineState::Offline);
        ASSERT_EQ(answers.Alerts().size(), 1u) << answers.Messages();
        EXPECT_EQ(Text(answers.Alerts()[0]), kBroken);
        EXPECT_EQ(libs->Contents(), local);
    }
    sim->Plug();
    ASSERT_TRUE(Pump([] { return gDalvoDeviceManager->FindChecker(0x700) &&
                                 gDalvoDeviceManager->FindChecker(0x700)->GetState() == CDalvoDevChecker::kFound; },
                     8000));

    // Cancel after the mode: the console hears 22 00 00 04 and 22 00 00 01.
    {
        test::ModalDialogs dialogs;
        bool cancelled = false;
        dialogs.Then(CDlgSyncProgress::kTemplateId, [&](LFrameDialog& d) {
            cancelled = true;
            os::WorkControl(d.GetControl(IDCANCEL), 0);
        });
        test::ModalAnswers answers;
        EXPECT_EQ(Synchronise(0, true, true), OnlineState::Offline);
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(answers.Alerts().empty()) << answers.Messages();
        EXPECT_EQ(ValuesAt(0x22000000), std::vector<int>{0x0C});
        const std::vector<uint32_t> sets = DataSets();
        const auto abandoned = std::find(sets.begin(), sets.end(), 0x22000004u);
        ASSERT_NE(abandoned, sets.end());
        EXPECT_EQ(std::find(abandoned, sets.end(), 0x22000001u), abandoned + 1);
        EXPECT_EQ(ValuesAt(0x22000004), std::vector<int>{0x0C});
    }
}

// A step for the progress dialog that comes back until its text is `text`,
// then runs `then`.
void WhenProgressShows(test::ModalDialogs& dialogs, const std::string& text, std::function<void(LFrameDialog&)> then,
                       int tries = 500)
{
    dialogs.Then(CDlgSyncProgress::kTemplateId, [&dialogs, text, then, tries](LFrameDialog& d) {
        if (os::GetControlText(d.GetControl(CDlgSyncProgress::kTextTag)) == text || tries <= 0)
            then(d);
        else
            WhenProgressShows(dialogs, text, then, tries - 1);
    });
}

TEST_F(Synchronisation, TheProgressDialogNamesEachCategoryAndCancelStopsTheLink)
{
    sim->unansweredKind = 64;
    test::ModalDialogs dialogs;
    std::vector<std::string> shown;
    double barTop = 0;
    WhenProgressShows(dialogs, "Current Scene", [&](LFrameDialog& d) {
        shown.push_back(os::GetControlText(d.GetControl(CDlgSyncProgress::kTextTag)));
        sim->unansweredKind = 0;
        // A second copy, as when the console answers the first request late,
        // must not count as the first scene.
        sim->AnswerEntry(64, 0);
        sim->AnswerEntry(64, 0);
    });
    WhenProgressShows(dialogs, "Scene Library", [&](LFrameDialog& d) {
        shown.push_back(os::GetControlText(d.GetControl(CDlgSyncProgress::kTextTag)));
        barTop = static_cast<CDlgSyncProgress&>(d).GetValue();
        os::WorkControl(d.GetControl(IDCANCEL), 0);
    });
    test::ModalAnswers answers;
    EXPECT_EQ(Synchronise(0, true, false), OnlineState::Offline);
    EXPECT_EQ(shown, (std::vector<std::string>{"Current Scene", "Scene Library"}));
    EXPECT_EQ(barTop, 1) << "the current scene done";
    EXPECT_TRUE(answers.Alerts().empty()) << answers.Messages();
}

// ---- online -------------------------------------------------------------------------------------

// A scene parameter of two address bytes followed by one of one byte.
bool FindTwoThenOne(uint32_t* linear, PrmId* first, PrmId* second)
{
    for (uint32_t a = 4u << 21; a < (4u << 21) + 0x400; ++a) {
        PrmId id1 = 0, id2 = 0;
        int k1 = 1, k2 = 1;
        if (ConsoleAddressToPrmId(a, &id1, &k1) == 2 && id1 > 0 && k1 == kMidiExS14 &&
            ConsoleAddressToPrmId(a + 2, &id2, &k2) == 1 && id2 > 0 && k2 == kMidiExU7) {
            *linear = a, *first = id1, *second = id2;
            return true;
        }
    }
    return false;
}

TEST_F(Synchronisation, OnlineChangesGoBothWays)
{
    ASSERT_EQ(Synchronise(0, false, false), OnlineState::Online);
    uint32_t linear = 0;
    PrmId wide = 0, narrow = 0;
    ASSERT_TRUE(FindTwoThenOne(&linear, &wide, &narrow));

    // A local change: one data set at its address.
    sim->ClearReceived();
    ASSERT_TRUE(gCurPrmRW->Set(wide, 100));
    EXPECT_TRUE(sim->WaitForReceived(
        [&](const std::vector<SyncFrame>&) { return sim->Peek(MidiExLinearToWord(linear), 2) == Bytes{0, 100}; }));
    EXPECT_EQ(DataSets(), std::vector<uint32_t>{MidiExLinearToWord(linear)});

    // The console's data set over both: both applied.
    sim->Send(MidiExLinearToWord(linear), {0x00, 0x21, 0x01});
    EXPECT_TRUE(Pump([&] { return gCurPrmRW->Get(wide) == 0x21 && gCurPrmRW->Get(narrow) == 1; }))
        << gCurPrmRW->Get(wide) << " " << gCurPrmRW->Get(narrow);

    // Nibbles of board type 2 fill their halves of one byte.
    sim->Send(0x00020000, {2});
    sim->Send(0x00020003, {0x0A});
    sim->Send(0x00020004, {0x05});
    PrmId nibbled = 0;
    int kind = 0;
    ASSERT_TRUE(Pump([&] {
        return ConsoleAddressToPrmId(test::SimConsole::Linear(0x00020003), &nibbled, &kind) > 0 &&
               kind == kMidiExHighNibble;
    }));
    EXPECT_TRUE(Pump([&] { return (gCurPrmRW->Get(nibbled) & 0xFF) == 0xA5; })) << gCurPrmRW->Get(nibbled);
}

// A fader of the panel replica dragged with the mouse while online (XTest on
// the window): the level reaches the console as one data set at the
// channel's fader.
TEST_F(Synchronisation, APanelFaderMovedOnlineReachesTheConsoleAsOneDataSet)
{
    ASSERT_EQ(Synchronise(0, false, false), OnlineState::Online);
    test::PanelInput input;
    ASSERT_TRUE(input.Open());
    LPaneRoot* root = gMainFrame->GetRoot();
    ASSERT_TRUE(Pump([&] { return test::PanelInput::Fader(root, 0) != nullptr; }, 10000));
    CPanePanelFader& fader = *test::PanelInput::Fader(root, 0);
    sim->ClearReceived();
    const PrmId level = ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmFader);
    const LRect knob = test::PanelInput::Knob(fader);
    // One step: a single move from the knob to above the track.
    ASSERT_TRUE(input.DragTo(knob, input.X(knob), fader.GetRootRect().top - 30, 1));
    ASSERT_TRUE(Pump([&] { return gCurPrmRW->Get(level) == 100; })) << gCurPrmRW->Get(level);
    const uint32_t address = WordOf(level);
    EXPECT_TRUE(sim->WaitForReceived([&](const std::vector<SyncFrame>&) { return sim->Peek(address, 2) == Bytes{0, 100}; }))
        << "+10.0 dB on the console";
    EXPECT_EQ(Count(DataSets(), address), 1u);
}

TEST_F(Synchronisation, TheCurrentSceneGoesAtOnceAndOnceMoreAfterTwentyTicks)
{
    ASSERT_EQ(Synchronise(0, false, false), OnlineState::Online);
    sim->ClearReceived();
    const auto scenesSent = [&] { return Count(DataSets(), 0x20400000); };
    for (int i = 0; i < 3; ++i) gMidiTxHub.SendCurrentScene(0);
    ASSERT_TRUE(sim->WaitForReceived([&](const std::vector<SyncFrame>&) { return scenesSent() == 1; }));
    for (int i = 0; i < 19; ++i) OnlineSyncState().Tick();
    EXPECT_EQ(scenesSent(), 1u);
    OnlineSyncState().Tick();
    EXPECT_TRUE(sim->WaitForReceived([&](const std::vector<SyncFrame>&) { return scenesSent() == 2; }));
    for (int i = 0; i < 40; ++i) OnlineSyncState().Tick();
    EXPECT_EQ(scenesSent(), 2u) << "nothing pending any more";
}

TEST_F(Synchronisation, TheConsoleAndTheInitialiseCommandStartPartialTransfers)
{
    FillSome(*libs);
    TeachConsoleLocalLibraries();
    ASSERT_EQ(Synchronise(0, true, false), OnlineState::Online);

    // 22 00 00 02 = 05: the scene memories, no libraries.
    sim->ClearReceived();
    sim->Send(0x22000002, {0x05});
    ASSERT_TRUE(Pump([&] { return Count(DataSets(), 0x22000001) == 1 && gOnlineManager->GetSyncState() == &OnlineSyncState(); },
                     60000));
    EXPECT_EQ(ValuesAt(0x22000000), std::vector<int>{0x05});
    const std::vector<uint32_t> requests = Requests();
    EXPECT_EQ(Count(requests, 0x20000000), 300u);
    EXPECT_EQ(Count(requests, 0x20020000), 0u);
    EXPECT_EQ(Count(requests, 0x20400000), 1u);
    EXPECT_EQ(gOnlineManager->GetState(), OnlineState::Online);

    // Initialising the system settings and scenes while online: they go to the console.
    sim->ClearReceived();
    OnlineSyncState().OnInitializeRequest(0, 1, 1, 1);
    ASSERT_TRUE(Pump([&] { return gOnlineManager->GetSyncState() == &OnlineSyncState(); }, 60000));
    EXPECT_EQ(ValuesAt(0x22000000), std::vector<int>{0x07});
    EXPECT_EQ(Count(DataSets(), 0x22000003), 1u);
    EXPECT_EQ(sim->Entry(0, 299), LocalFrames(0, 299));
    EXPECT_EQ(Count(DataSets(), 0x20020000), 0u) << "libraries were not chosen";
    EXPECT_EQ(gOnlineManager->GetState(), OnlineState::Online);
}

}  // namespace
