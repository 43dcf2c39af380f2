// Finding consoles among simulated MIDI devices: the identity and name
// requests, what is dropped, the console list with the device locks of other
// instances, and deleting checkers while they run.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "link/online/DalvoDevice.h"
#include "host/runtime/GetTickMs.h"
#include "support/CaseName.h"
#include "support/OnlineFixture.h"

namespace {

using test::SimConsole;

// Adds a movable clock to the online fixture, so that the waits of the checkers can be passed
// without waiting in real time. The offset is global and must be zero again before the next test.
class DalvoDevices : public test::OnlineFixture {
protected:
    void TearDown() override
    {
        SetTickMsOffsetForTest(0);
        OnlineFixture::TearDown();
    }
    // Moves the clock the checkers read on.
    void Advance(uint32_t ms)
    {
        // The offset is absolute, counted from real time, so the steps are summed up.
        mOffset += ms;
        SetTickMsOffsetForTest(mOffset);
    }
    static bool NoCheckerLeft() { return gDalvoDeviceManager->GetCheckerCount() == 0; }
    uint32_t mOffset = 0;
};

TEST_F(DalvoDevices, AConsoleAnswersItsIdentityAndNameAndIsListedByName)
{
    SimConsole& console = AddConsole("Dalvo USB MIDI", 0x100, "FOH-001");
    AddConsole("Other Synth", 0x200);  // not of the family: not checked at all
    struct Listener : CDalvoDevListener {
        int told = 0;
        void OnDeviceListChanged() override { ++told; }
    } listener;
    gDalvoDeviceManager->AddListener(&listener);
    Rescan();
    EXPECT_EQ(listener.told, 1) << "the scan itself tells the listeners";
    ASSERT_EQ(gDalvoDeviceManager->GetCheckerCount(), 1);
    EXPECT_EQ(StateOf(0x100), CDalvoDevChecker::kWaiting);
    EXPECT_TRUE(console.Received().empty()) << "nothing is asked during the first second";
    ASSERT_TRUE(Pump(ChecksDone));
    gDalvoDeviceManager->RemoveListener(&listener);
    EXPECT_EQ(listener.told, 2) << "the check's end is told on the main thread";
    CDalvoDevChecker* checker = gDalvoDeviceManager->FindChecker(0x100);
    ASSERT_TRUE(checker);
    EXPECT_STREQ(checker->GetResultText().CStr(), "Velmar (FOH-001)");
    EXPECT_FALSE(checker->IsStarted()) << "a checker that found a console has stopped its thread";
    // First the identity request, then a name request: command 11 to device 7F, address 70 00 00
    // 30, size 7, as long as FOH-001. The checksum: 70 + 30 + 07 is A7 hex, 27 modulo 80, leaving
    // 59.
    const std::vector<SimConsole::Frame> expected = {
        SimConsole::IdentityRequest(),
        {0xF0, 0x41, 0x7F, 0x00, 0x00, 0x24, 0x11, 0x70, 0x00, 0x00, 0x30, 0x00, 0x00, 0x00, 0x07, 0x59, 0xF7}};
    EXPECT_EQ(console.Received(), expected);

    // With null there is no earlier choice to find again, and the first entry is selected.
    const SConsoleList list = BuildConsoleList(nullptr);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].text, "Velmar (FOH-001)");
    EXPECT_EQ(list.items[0].tag, 0);
    EXPECT_EQ(list.selected, 0);
}

// One reason for not listing a console. The flags set up the simulated device before the scan, so
// the checker meets them from its first request.
struct DroppedCase {
    const char* name;
    bool withDestination;
    bool otherFamily;
    bool silent;
    bool answerName;
};

// Combines the fixture with the parameter interface, since TestWithParam would bring in its own
// fixture base.
class DalvoDropped : public DalvoDevices, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(DalvoDropped, IsNotListed)
{
    const DroppedCase& c = GetParam();
    SimConsole& console = AddConsole("Dalvo USB MIDI", 0x100, "FOH-001", c.withDestination);
    console.otherFamily = c.otherFamily;
    console.silent = c.silent;
    console.answerName = c.answerName;
    Rescan();
    if (c.withDestination) {
        EXPECT_EQ(gDalvoDeviceManager->GetCheckerCount(), 1);
        // No answer is waited for longer than 2 s after each request.
        ASSERT_TRUE(Pump([&] { return StateOf(0x100) != CDalvoDevChecker::kWaiting || NoCheckerLeft(); }));
        // Moves the clock on by 700 ms at a time, so three rounds pass the 2 s limit, and gives
        // the checker 120 ms of real time to notice after each step. The second condition ends the
        // loop once the result is known; deletion is awaited below.
        while (!NoCheckerLeft() && StateOf(0x100) != CDalvoDevChecker::kNotConsole) {
            Advance(700);
            Pump([] { return false; }, 120);
        }
    }
    ASSERT_TRUE(Pump(NoCheckerLeft)) << "a checker that found nothing is deleted";
    EXPECT_TRUE(BuildConsoleList(nullptr).items.empty());
}

INSTANTIATE_TEST_SUITE_P(DalvoDevices, DalvoDropped,
                         ::testing::Values(DroppedCase{"SourceWithoutDestination", false, false, false, true},
                                           DroppedCase{"AnotherFamilysIdentityReply", true, true, false, true},
                                           DroppedCase{"Silence", true, false, true, true},
                                           DroppedCase{"NoNameAnswer", true, false, false, false}),
                         test::RowName());

TEST_F(DalvoDevices, AConsoleLockedByAnotherInstanceIsUsedAndTheSelectionSurvivesARefill)
{
    AddConsole("Dalvo A", 0x100, "STAGE-A");
    AddConsole("Dalvo B", 0x200, "STAGE-B");
    Rescan();
    ASSERT_TRUE(Pump([] { return gDalvoDeviceManager->GetCheckerCount() == 2 && ChecksDone(); }));

    // Another instance holds console B.
    LMutex other;
    // The lock name carries the device name without its space: Dalvo B becomes DalvoB.
    ASSERT_TRUE(other.LockWithRetry("VelmarYubo : Device Lock : DalvoB"));
    SConsoleList list = BuildConsoleList("Velmar (STAGE-B)");
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].text, "Velmar (STAGE-A)");
    EXPECT_EQ(list.items[1].text, "Velmar (STAGE-B) - Used");
    EXPECT_EQ(list.items[1].tag, 1);
    EXPECT_EQ(list.selected, 1) << "found again with the suffix";
    CMutexDalvoDev mine;
    // The refused lock leaves mine usable, as the next line shows with the other device.
    EXPECT_FALSE(LockDevice(mine, *gDalvoDeviceManager->GetChecker(1)));
    EXPECT_TRUE(LockDevice(mine, *gDalvoDeviceManager->GetChecker(0)));
    mine.Release();

    other.Unlock();
    other.Close();
    list = BuildConsoleList("Velmar (STAGE-B) - Used");
    EXPECT_EQ(list.items[1].text, "Velmar (STAGE-B)");
    EXPECT_EQ(list.selected, 1) << "found again without the suffix";
    // A name no longer listed falls back to the first entry.
    EXPECT_EQ(BuildConsoleList("Velmar (GONE)").selected, 0);
}

TEST_F(DalvoDevices, CheckersDeletedWhileTheConsoleTalksLeaveNothingRunning)
{
    SimConsole& console = AddConsole("Dalvo USB MIDI", 0x100);
    std::atomic<bool> stop{false};
    // Identity replies keep coming in from a second thread, also while DeleteAll removes the
    // checker they are meant for.
    std::thread chatter([&] {
        while (!stop) console.Emit(console.IdentityReply());
    });
    for (int round = 0; round < 12; ++round) {
        Rescan();
        // Past the first second: the identity request goes out and answers
        // arrive while the checker is deleted.
        Advance(1100);
        // The pause grows from 0 to 220 ms, so deletion meets the checker at different stages of
        // its exchange.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 20));
        gDalvoDeviceManager->DeleteAll();
        EXPECT_EQ(gDalvoDeviceManager->GetCheckerCount(), 0);
    }
    stop = true;
    // The thread uses console and stop by reference and has to end before they go; a std::thread
    // still joinable at destruction would terminate the program.
    chatter.join();
    Pump([] { return false; }, 50);  // late messages of deleted checkers go nowhere
}

}  // namespace
