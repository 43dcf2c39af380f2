// What the receivers make of the console's data sets: the notifications and
// acknowledgements, the snake unit record, alarms, and the walk over a data
// set's parameters; and a transfer state's library acknowledgements.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "host/core/Hook.h"
#include "link/online/LibraryRouting.h"
#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "link/online/SyncReceivers.h"
#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiExFrame.h"
#include "support/MemoryLibraries.h"
#include "support/OnlineFixture.h"
#include "support/RecordingHandler.h"

namespace {

using ReceiversPosted = std::tuple<uint32_t, uintptr_t, intptr_t>;
// The hook below is a captureless lambda, so it reaches the running fixture's list through this
// pointer, which is null outside a test.
std::vector<ReceiversPosted>* sPosted = nullptr;

class SyncReceivers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the hook goes in, because the hook dereferences it on each message.
        sPosted = &posted;
        poster.emplace(gMainFramePoster, [](uint32_t m, uintptr_t w, intptr_t l) {
            sPosted->emplace_back(m, w, l);
            return true;  // a heap record is the test's to delete
        });
    }
    void TearDown() override
    {
        // The hook goes first, so that no message can reach it once the pointer is null.
        poster.reset();
        sPosted = nullptr;
    }
    std::optional<HookInstaller<MainFramePoster>> poster;  // into posted, from SetUp to TearDown
    std::vector<ReceiversPosted> posted;
};

TEST_F(SyncReceivers, NotificationsArePostedWithTheirArguments)
{
    struct Case {
        uint32_t address;
        std::vector<uint8_t> data;
        bool taken;
        std::vector<ReceiversPosted> posted;
    };
    // An acknowledgement's address gives the kind, its first two bytes the number in seven-bit
    // halves and its third the result: 01 02 00 at 21 40 00 00 is kind 64, number 1 * 128 + 2 =
    // 130, result 0. The locked data is one byte per bit, set when not zero: bytes 0, 5 and 12
    // give 1 + 0x20 + 0x1000 = 0x1021. Short data and unknown addresses are not taken and post
    // nothing.
    const Case cases[] = {
        {0x21020000, {0x00, 0x03, 0x01}, true, {{kMsgLibAck, 1 << 8 | 2, 3}}},
        {0x21400000, {0x01, 0x02, 0x00}, true, {{kMsgLibAck, 64, 130}}},
        {0x21020000, {0x00, 0x03}, false, {}},
        {0x22000000, {0x7F}, true, {{kMsgPrmNotify, 0x7F, 0x22000000}}},
        {0x22000004, {0x0C}, true, {{kMsgPrmNotify, 0x0C, 0x22000004}}},
        {0x22000008, {0x01, 0x05}, true, {{kMsgConsoleScene, 133, 0}}},
        {0x22000010, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2}, true, {{kMsgLockedMask, 0, 0x1021}}},
        {0x22000010, {1, 0, 0}, false, {}},
        {0x22000005, {1}, false, {}},
        {0x22000020, {1}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address);
        posted.clear();
        EXPECT_EQ(ReceiveSyncNotification(c.address, c.data.data(), c.data.size()), c.taken);
        EXPECT_EQ(posted, c.posted);
    }
}

TEST_F(SyncReceivers, TheSnakeRecordAndTheAlarm)
{
    std::vector<uint8_t> answer(45);
    // Each byte holds its own offset, so a value in the record tells which answer byte it came
    // from.
    for (size_t i = 0; i < answer.size(); ++i) answer[i] = static_cast<uint8_t>(i);
    answer[0] = 0x7F;
    SSnakeUnitRecord record;
    ASSERT_TRUE(BuildSnakeUnitRecord(answer.data(), answer.size(), &record));
    EXPECT_EQ(record.bytes[0], 0xFF);
    EXPECT_EQ(record.bytes[2], 2);
    EXPECT_EQ(record.bytes[3], 8) << "bytes 3-7 are not used";
    // Byte 8 lands at 3, so the last byte, 44, lands at 44 - 5 = 39; an answer of 44 bytes is one
    // short and refused.
    EXPECT_EQ(record.bytes[39], 44);
    EXPECT_FALSE(BuildSnakeUnitRecord(answer.data(), 44, &record));

    EXPECT_TRUE(ReceiveSnakeUnitInfo(0x10007200, answer.data(), answer.size()));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(std::get<0>(posted[0]), kMsgSnakeUnitInfo);
    EXPECT_EQ(std::get<1>(posted[0]), 1u) << "port 1";
    // The posted argument is a heap record, and the hook returned true for it, so it is freed
    // here.
    delete reinterpret_cast<SSnakeUnitRecord*>(std::get<2>(posted[0]));
    EXPECT_FALSE(ReceiveSnakeUnitInfo(0x10007300, answer.data(), answer.size()));

    posted.clear();
    const uint8_t alarm = 3;
    EXPECT_TRUE(ReceiveConsoleAlarm(0x0F7F7F00, &alarm, 1));
    EXPECT_EQ(posted, (std::vector<ReceiversPosted>{{0x800C, 3, 0}}));
    EXPECT_FALSE(ReceiveConsoleAlarm(0x0F7F7F00, &alarm, 0));
}

TEST_F(SyncReceivers, ADataSetCarriesEveryParameterItCovers)
{
    // A parameter of two address bytes followed by one of one byte.
    uint32_t linear = 0;
    PrmId first = 0, second = 0;
    // Zero in `linear` means not found, which is unambiguous because the search starts above it;
    // the first match ends the loop.
    for (uint32_t a = 4u << 21; a < (4u << 21) + 0x400 && !linear; ++a) {
        int k1 = 1, k2 = 1;
        if (ConsoleAddressToPrmId(a, &first, &k1) == 2 && first > 0 && k1 == kMidiExS14 &&
            ConsoleAddressToPrmId(a + 2, &second, &k2) == 1 && second > 0)
            linear = a;
    }
    ASSERT_NE(linear, 0u);
    std::vector<std::pair<PrmId, int>> applied;
    const auto apply = [&](PrmId id, int v) { applied.emplace_back(id, v); };
    // 7F 7E is a signed 14-bit value: 0x7F * 128 + 0x7E = 16382, less 16384 is -2. The third byte
    // belongs to the second parameter.
    const uint8_t data[] = {0x7F, 0x7E, 0x01};
    EXPECT_EQ(DecodeConsoleDataSet(MidiExLinearToWord(linear), data, 3, apply), 2);
    EXPECT_EQ(applied, (std::vector<std::pair<PrmId, int>>{{first, -2}, {second, 1}}));

    applied.clear();
    // One byte cannot fill the two-byte parameter, so nothing is applied, not even in part.
    EXPECT_EQ(DecodeConsoleDataSet(MidiExLinearToWord(linear), data, 1, apply), 0) << "too short for the first";
    EXPECT_EQ(DecodeConsoleDataSet(0x7F7F7F00, data, 3, apply), 0) << "an address of nothing";
    EXPECT_TRUE(applied.empty());
}

// A computer-to-console transfer without its dialog.
class HeadlessP2C : public COnlineSyncStateP2C {
public:
    // Returns at once, so the test itself can feed the acknowledgements after GoToStep.
    void RunProgressDialog() override {}
    int Index() const { return mIndex; }
    int Kind() const { return mKind; }
};

TEST(SyncTransfer, AnAcknowledgementOfAnotherEntryIsIgnoredAndResultZeroFails)
{
    test::RecordingOnlineManager manager;
    test::RecordingHandler out;
    HookInstaller installed(gOnlineManager, &manager);
    manager.SetConsoleOutput(&out, false);
    manager.SetLibrariesChosen(true);
    manager.SetState(OnlineState::Synchronising, &IdleSyncState());  // a link to stop
    {
        test::MemoryLibraries libs;
        HeadlessP2C state;
        state.SetChoices({0, 0, 0, 1});
        state.GoToStep(15);
        ASSERT_EQ(state.Kind(), 2);
        // The arguments are result, kind and number; entries 0 to 3 acknowledged in turn move the
        // index to 4.
        for (int n = 0; n < 4; ++n) state.OnLibAck(1, 2, n);
        ASSERT_EQ(state.Index(), 4);
        // Number 3 is already done and kind 6 is not the one under way, so neither may advance the
        // index.
        state.OnLibAck(1, 2, 3);
        state.OnLibAck(1, 6, 4);
        EXPECT_EQ(state.Index(), 4) << "another entry or kind";
        state.OnLibAck(1, 2, 4);
        EXPECT_EQ(state.Index(), 5);
        EXPECT_TRUE(manager.alerts.empty());
        // This one matches the awaited entry, so it is the zero result alone that stops the link
        // and raises the single alert.
        state.OnLibAck(0, 2, 5);
        EXPECT_EQ(manager.GetState(), OnlineState::Stopping);
        ASSERT_EQ(manager.alerts.size(), 1u);
        EXPECT_EQ(manager.alerts[0].text, COnlineSyncState::kCommunicationError);
        // `state` dies with this block, so the manager is given the idle state first and cannot be
        // left pointing at it.
        manager.SetSyncState(&IdleSyncState());
    }
    // `out` is destroyed before `manager`, being declared after it, so it is detached here.
    manager.SetConsoleOutput(nullptr, false);
}

}  // namespace
