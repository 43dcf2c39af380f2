// The meter manager: meter data, the meter request, ticks with fall-back,
// peak and over holds, the settings, offsets and listeners.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <typeinfo>

#include "console/graph/HMIDrawScript.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/params/id/PrmNames.h"
#include "support/LevelMeterFixture.h"
#include "support/ScopedGlobal.h"

using metertest::CountingListener;
using metertest::gSent;
using metertest::MeterTest;

namespace {

constexpr PrmId kOverLevel = SysPrmId(kSysPrmMeterOverLevel);
constexpr PrmId kHoldTime = SysPrmId(kSysPrmMeterHoldTime);
constexpr PrmId kPeakHold = SysPrmId(kSysPrmMeterPeakHold);
constexpr PrmId kBusPoint = SysPrmId(kSysPrmMeterBusPoint);
constexpr PrmId kMeterMode = SysPrmId(kSysPrmMeterKind);

TEST(LevelMeterCodes, TenBitCodesBecomeLevels)
{
    struct Case {
        uint32_t code;
        int level;
    } cases[] = {{0, 0}, {1, 1}, {2, 97}, {1023, 32769}, {0x400 | 2, 97}};
    for (const Case& c : cases) EXPECT_EQ(LevelMeterLevelOfCode(c.code), c.level) << c.code;
}

TEST_F(MeterTest, TheSlotTableHoldsEveryKindInItsPlace)
{
    // The kind index is the meter's place within its own kind and cannot be worked out as slot
    // minus first slot. Output meters start at 35, yet slot 40 has index 3, because slot 39
    // between them belongs to another class.
    struct Case {
        int slot;
        const std::type_info& type;
        int kindIndex;
        uint32_t mask;
    } cases[] = {
        {1, typeid(CLevelMeterSelCh), 0, 0},          {2, typeid(CLevelMeterSelChS), 1, 0},
        {7, typeid(CLevelMeterSelChGR), 6, 0},        {10, typeid(CLevelMeterSelChKeyInS), 9, 0},
        {31, typeid(CLevelMeterMaster), 0, 0x4},      {34, typeid(CLevelMeterMaster), 3, 0x4},
        {35, typeid(CLevelMeterOutput), 0, 0x2},      {40, typeid(CLevelMeterOutput), 3, 0x2},
        {39, typeid(CLevelMeterMainMon), 5, 0x4},     {48, typeid(CLevelMeterInput), 0, 0x1},
        {111, typeid(CLevelMeterGateGR), 31, 0x100},  {143, typeid(CLevelMeterCompGR), 31, 0x200},
        {158, typeid(CLevelMeterLmtGR), 14, 0x400},   {162, typeid(CLevelMeterTBOSC), 3, 0x8},
        {170, typeid(CLevelMeterGEQ), 7, 0x10},       {186, typeid(CLevelMeterIntFX), 15, 0x20},
        {194, typeid(CLevelMeterExtIns), 7, 0x40},    {202, typeid(CLevelMeterMisc), 7, 0x80},
        {242, typeid(CLevelMeterVeskA), 39, 0x800},   {243, typeid(CLevelMeterVeskB), 0, 0x1000},
        {306, typeid(CLevelMeterConsole), 23, 0x2000}, {310, typeid(CLevelMeterMatrix), 3, 0x4000},
        {341, typeid(CLevelMeterAnalyzer), 30, 0x8000}, {342, typeid(CLevelMeterAnalyzerLev), 0, 0x8000},
        {382, typeid(CLevelMeterVeskAOut), 39, 0x10000}, {424, typeid(CLevelMeterVeskBOut), 41, 0x20000},
        {438, typeid(CLevelMeterConsoleOut), 13, 0x40000},
    };
    EXPECT_EQ(manager->GetMeter(0), nullptr);
    for (const Case& c : cases) {
        CLevelMeter& m = Meter(c.slot);
        EXPECT_EQ(typeid(m), c.type) << c.slot;
        EXPECT_EQ(m.GetKindIndex(), c.kindIndex) << c.slot;
        EXPECT_EQ(m.GetKindMask(), c.mask) << c.slot;
        EXPECT_EQ(m.GetSlot(), c.slot);
    }
    // Slot 0 stays null on purpose, so loops over the table start at 1. The highest slot is 438.
    for (int slot = 1; slot < kLevelMeterCount; ++slot) EXPECT_NE(manager->GetMeter(slot), nullptr) << slot;
    // The selected channel's kinds count only while listened.
    CountingListener first(1), second(2);
    EXPECT_EQ(Meter(1).GetKindMask(), 0x80000u);
    EXPECT_EQ(Meter(2).GetKindMask(), 0x100000u);
}

TEST_F(MeterTest, MeterDataStorePendingLevelsOnly)
{
    // Each group is three 7-bit bytes. The first two form a 14-bit number holding the slot above
    // the code's top three bits, and the third gives the code's low seven. 0x1B, 0x36 is 27 * 128
    // + 54 = 3510 = 438 * 8 + 6, so with 0x7F the code is 6 * 128 + 127 = 895.
    const uint8_t data[] = {0x1B, 0x36, 0x7F,  // slot 438, code 895
                            0x1B, 0x38, 0x05,  // slot 439: skipped
                            0x03, 0x00, 0x02,  // slot 48, code 2
                            0x00, 0x08};       // one trailing pair: ignored
    EXPECT_TRUE(manager->OnMeterData(kMeterDataAddress, data, sizeof data));
    EXPECT_EQ(Meter(438).GetPending(), LevelMeterLevelOfCode(895));
    EXPECT_EQ(Meter(48).GetPending(), 97);
    EXPECT_EQ(Meter(1).GetPending(), 0) << "the trailing bytes name slot 1 but are no group";
    EXPECT_EQ(Meter(438).GetLevel(), 0) << "nothing but the pending level changes on the MIDI thread";

    // 7 data bytes: two groups.
    const uint8_t seven[] = {0x03, 0x08, 0x10, 0x03, 0x10, 0x20, 0x03};
    EXPECT_TRUE(manager->OnMeterData(kMeterDataAddress, seven, sizeof seven));
    EXPECT_EQ(Meter(49).GetPending(), LevelMeterLevelOfCode(0x10));
    EXPECT_EQ(Meter(50).GetPending(), LevelMeterLevelOfCode(0x20));

    // The return value tells whether the address was the meter data address, not whether a level
    // was stored. That is why the same bytes give false here, yet data that is ignored with the
    // meters off still gives true.
    EXPECT_FALSE(manager->OnMeterData(0x10100000u, data, sizeof data)) << "another address";
    test::ScopedGlobal metersOff(LevelMeterSwitch, 0);
    const uint8_t off[] = {0x03, 0x00, 0x7F};
    EXPECT_TRUE(manager->OnMeterData(kMeterDataAddress, off, sizeof off)) << "taken while the meters are off";
    EXPECT_EQ(Meter(48).GetPending(), 97) << "and ignored";
}

// The MIDI input thread writes while the main thread ticks: the last level
// written is the one shown.
TEST_F(MeterTest, MeterDataFromAnotherThreadWhileTheManagerTicks)
{
    CountingListener pane(48);
    Tick(3);
    std::atomic<bool> done{false};
    std::thread midi([&] {
        for (int i = 0; i < 20000; ++i) {
            // The second byte runs from 0 to 7, which changes only the code's top three bits. The
            // slot stays 48 and the codes step from 127 to 1023.
            const uint8_t data[3] = {0x03, static_cast<uint8_t>((i & 7)), 0x7F};
            manager->OnMeterData(kMeterDataAddress, data, 3);
        }
        const uint8_t last[3] = {0x03, 0x06, 0x00};  // code 768
        manager->OnMeterData(kMeterDataAddress, last, 3);
        // The flag is set after the last write, so the main thread keeps ticking for as long as
        // levels can still arrive.
        done = true;
    });
    while (!done) Tick(1, 1);
    midi.join();
    // A fall takes several ticks, so the shown level may still be above the last one written.
    // Forty ticks cover even a full drop, since 32769 at 1024 a tick is gone after 33.
    Tick(40);
    EXPECT_EQ(Meter(48).GetShown(), LevelMeterLevelOfCode(768));
}

// Key and code overlap in the word, so a slot can only receive codes whose top two bits equal its
// key's low two. Key 0x2E ends in binary 10, which limits slot 430 to codes 0x200 to 0x2FF.
TEST_F(MeterTest, LevelWordsNameTheSlotByKeyAndChannel)
{
    // The code is the word's low 10 bits: its top two are the key's low two.
    manager->SetLevelFromWord(3u << 16 | 0x2Eu << 8 | 0x7F);  // 3 * 128 + 46 = 430, code 0x27F
    EXPECT_EQ(Meter(430).GetPending(), LevelMeterLevelOfCode(0x27F));
    manager->SetLevelFromWord(3u << 16 | 0x37u << 8 | 0x3FF);  // 439: ignored
    manager->SetLevelFromWord(0u << 16 | 0x30u << 8 | 2);      // slot 48, code 2
    EXPECT_EQ(Meter(48).GetPending(), 97);
}

TEST_F(MeterTest, AListenedSlotIsAskedForOnTheNextTickAndDroppedAfterTheScreenCloses)
{
    gSelTargetCh->Select(kTargetChCh, 3);  // CH 4: pair CH 3/4
    Tick();
    // The selection made above causes a request of its own. It is ticked out and dropped here, so
    // that the counts below cover the listeners alone.
    gSent.clear();
    auto pane = std::make_unique<CountingListener>(48);
    auto last = std::make_unique<CountingListener>(438);
    EXPECT_TRUE(Meter(48).IsActive());
    EXPECT_TRUE(gSent.empty()) << "nothing before the tick";
    Tick();
    ASSERT_EQ(gSent.size(), 1u) << "one request for both changes";
    const std::vector<uint8_t>& r = gSent[0].bytes;
    EXPECT_EQ(gSent[0].address, 0x10100000u);
    EXPECT_FALSE(gSent[0].wait);
    // Three leading bytes are followed by 63 bitmap bytes with seven slots in each, room for 441
    // bits. Slot s sits in byte 3 + s / 7 at bit s % 7, so slot 48 is bit 6 of byte 9.
    ASSERT_EQ(r.size(), 66u);
    EXPECT_EQ(r[0], 7);
    EXPECT_EQ(r[1], kTargetChCh);
    EXPECT_EQ(r[2], 2) << "the pair's first channel";
    EXPECT_EQ(r[9], 0x40) << "48 = 6 * 7 + 6";
    EXPECT_EQ(r[65], 0x10) << "438 = 62 * 7 + 4";
    for (size_t i = 3; i < r.size(); ++i)
        if (i != 9 && i != 65) {
            EXPECT_EQ(r[i], 0) << i;
        }
    Tick();
    EXPECT_EQ(gSent.size(), 1u) << "no change, no request";

    // Destroying the last listener deactivates the meter at once, but the console is told only by
    // the next tick's request, whose bitmap no longer has the slot.
    pane.reset();  // the screen closes
    EXPECT_FALSE(Meter(48).IsActive());
    Tick();
    ASSERT_EQ(gSent.size(), 2u);
    EXPECT_EQ(gSent[1].bytes[9], 0);
    EXPECT_EQ(gSent[1].bytes[65], 0x10);

    test::ScopedGlobal metersOff(LevelMeterSwitch, 0);
    // The request is marked dirty by hand here, because a tick sends nothing while no change is
    // noted.
    manager->SetRequestDirty();
    Tick();
    ASSERT_EQ(gSent.size(), 3u);
    EXPECT_EQ(gSent[2].bytes[65], 0) << "meters off: an empty bitmap";
    EXPECT_EQ(gSent[2].bytes[0], 7);

    gSelTargetCh->Clear();
    EXPECT_TRUE(manager->IsRequestDirty());
    Tick();
    EXPECT_EQ(gSent.size(), 3u) << "no selected channel: nothing sent";
    // The tick uses up the dirty mark even though it could send nothing. A later selection
    // therefore has to ask for the request again.
    EXPECT_FALSE(manager->IsRequestDirty());
}

TEST_F(MeterTest, StopRequestAndUpdateRequest)
{
    Tick();
    gSent.clear();
    SendStopRequest(true);
    ASSERT_EQ(gSent.size(), 1u);
    EXPECT_EQ(gSent[0].address, 0x10100000u);
    // Here the leading bytes are zero too. The request sent with the meters off differs, as it
    // keeps its leading 7 and empties only the bitmap.
    EXPECT_EQ(gSent[0].bytes, std::vector<uint8_t>(66, 0));
    EXPECT_TRUE(gSent[0].wait);
    // The stop request leaves the listeners as they are, so marking an update and ticking once is
    // enough to send a request again.
    RequestMeterUpdate();
    Tick();
    EXPECT_EQ(gSent.size(), 2u);
}

// The selected channel's listened meters are reset when the selection moves
// to another pair, not within the pair.
TEST_F(MeterTest, ASelectionInAnotherPairResetsTheSelectedChannelMeters)
{
    CountingListener first(1), second(2), input(48);
    Tick(3);  // past the two ticks a reset skips
    for (int slot : {1, 2, 48}) Feed(slot, 1000);
    Tick();
    ASSERT_EQ(Meter(1).GetShown(), LevelMeterLevelOfCode(1000));

    gSelTargetCh->Select(kTargetChCh, 1);  // CH 2: the same pair
    Tick();
    EXPECT_EQ(Meter(1).GetShown(), LevelMeterLevelOfCode(1000));
    EXPECT_EQ(Meter(2).GetShown(), LevelMeterLevelOfCode(1000));

    // Index 2 starts the pair CH 3/4, whereas indexes 0 and 1 share a pair. The reset also wipes
    // the pending level. Otherwise the next tick would show the old channel's level under the new
    // one.
    gSelTargetCh->Select(kTargetChCh, 2);  // CH 3
    Tick();
    EXPECT_EQ(Meter(1).GetShown(), 0);
    EXPECT_EQ(Meter(1).GetPending(), 0) << "the old channel's level is gone";
    EXPECT_EQ(Meter(2).GetShown(), 0);
    EXPECT_EQ(Meter(48).GetShown(), LevelMeterLevelOfCode(1000)) << "other kinds keep theirs";
    EXPECT_EQ(manager->GetSelCategory(), 1);
}

TEST_F(MeterTest, OffsetsMoveAListenerToTheNextSlotAtOnce)
{
    CLvMeterOffset odd;
    odd.SetOffset(1);
    CountingListener pane(1);
    // Attaching rebinds the listener straight away, without a tick. The meter it leaves goes
    // inactive and the one it reaches becomes active, so the request follows the offset.
    pane.AttachOffset(&odd);
    EXPECT_EQ(pane.GetMeter(), &Meter(2));
    EXPECT_TRUE(Meter(2).IsActive());
    EXPECT_FALSE(Meter(1).IsActive());
    odd.SetOffset(0);
    EXPECT_EQ(pane.GetMeter(), &Meter(1));
    EXPECT_FALSE(Meter(2).IsActive());
    EXPECT_EQ(pane.bounds, 2);

    CountingListener outOfRange(438);
    outOfRange.AttachOffset(&gLvMeterOffset1);
    // A slot past the end leaves the listener with no meter. GetMeterOrEmpty then returns one
    // shared empty meter, which lets callers read levels without a null check.
    EXPECT_EQ(outOfRange.GetMeter(), nullptr) << "439 is no slot";
    EXPECT_EQ(&outOfRange.GetMeterOrEmpty(), &GetEmptyLevelMeter());
}

TEST_F(MeterTest, MeterOffsetItemAttachesTheListenerBuiltLast)
{
    CountingListener pane(31);
    const CHMIScript script = CHMIScriptBuilder().Add<MeterOffset>(&gLvMeterOffset1).Build();
    CHMIStream stream(script.Data());
    uint32_t item = 0;
    // The item handler expects the stream to stand behind the item's first four bytes, so they are
    // read off before the call.
    ASSERT_EQ(stream.Read(&item, 4), 4);
    EXPECT_EQ(MeterOffsetItem(stream, nullptr), nullptr);
    // The offset goes to the most recently built listener. An item placed after a second listener
    // would therefore move that one and leave the first alone.
    EXPECT_EQ(pane.GetMeter(), &Meter(32));
}

TEST_F(MeterTest, RisesShowAtTheNextTickAndFallsDropThreeDecibelsATick)
{
    CountingListener pane(48);
    Tick(3);
    // Activation and the first ticks may already have sent notices, so the count starts afresh
    // before the rise.
    pane.notices = 0;
    Feed(48, 1000);
    Tick();
    const int high = LevelMeterLevelOfCode(1000);
    EXPECT_EQ(Meter(48).GetShown(), high);
    EXPECT_EQ(pane.notices, 1);
    Feed(48, 0);
    // The pending level is 0 at once, but the shown level comes down by 1024 a tick, which is 3 dB
    // on this scale. Each step sends one notice, so the count reaches 1 + 3 = 4.
    for (int t = 1; t <= 3; ++t) {
        Tick();
        EXPECT_EQ(Meter(48).GetShown(), high - 1024 * t) << t;
    }
    EXPECT_EQ(pane.notices, 4);
    Tick(40);
    EXPECT_EQ(Meter(48).GetShown(), 0);
    const int notices = pane.notices;
    Tick(3);
    EXPECT_EQ(pane.notices, notices) << "a steady meter is quiet";
}

// Thresholds use the scale of 1024 units for 3 dB below 32769: -18 dB is 32769 - 6144 = 26625 and
// -6 dB is 32769 - 2048 = 30721. Hold values 0 to 3 mean 1 to 4 seconds. Value 4 gives 0 ms, which
// stands for a hold without end.
TEST_F(MeterTest, SettingsGiveTheOverThresholdAndTheHoldTime)
{
    struct Case {
        int overDb;
        uint16_t threshold;
    } cases[] = {{0, 32769}, {-18, 26625}, {-6, 30721}};
    for (const Case& c : cases) {
        gLocalSysPrmRW->Set(kOverLevel, c.overDb);
        manager->ApplySettings();
        EXPECT_EQ(gLevelMeterSettings.mOverThreshold, c.threshold) << c.overDb;
    }
    for (int v = 0; v <= 4; ++v) {
        gLocalSysPrmRW->Set(kHoldTime, v);
        manager->ApplySettings();
        EXPECT_EQ(gLevelMeterSettings.mHoldMs, v == 4 ? 0 : (v + 1) * 1000) << v;
    }
    // Through the notifier: a change of any of the five runs ApplySettings.
    ASSERT_TRUE(gLocalSysPrmRW->Set(kHoldTime, 1));
    ServiceTicks(1);
    EXPECT_EQ(gLevelMeterSettings.mHoldMs, 2000);
    // Bus metering point 1 -> code 4; a new code asks for a new request.
    ServiceTicks(3);
    EXPECT_FALSE(manager->IsRequestDirty());
    ASSERT_TRUE(gLocalSysPrmRW->Set(kBusPoint, 1));
    ServiceTicks(1);
    EXPECT_EQ(manager->GetPointCodes()[1], 4);
    EXPECT_EQ(manager->GetPointCodes()[2], 4);
    EXPECT_TRUE(manager->IsRequestDirty());
}

// The hold is counted in elapsed milliseconds, not in ticks. One tick of 1900 ms keeps the peak
// and over lit, and one more of 100 ms completes the 2000 ms and drops both in a single notice.
TEST_F(MeterTest, PeaksAndOversAreHeldForTheHoldTimeInRealMilliseconds)
{
    gLocalSysPrmRW->Set(kPeakHold, 1);
    gLocalSysPrmRW->Set(kHoldTime, 1);  // 2 s
    manager->ApplySettings();
    CountingListener pane(48);
    Tick(3);
    Feed(48, 1023);
    Tick();
    EXPECT_TRUE(Meter(48).GetOver());
    EXPECT_EQ(Meter(48).GetPeak(), 32769);
    Feed(48, 0);
    Tick(1, 1900);
    EXPECT_TRUE(Meter(48).GetOver());
    EXPECT_EQ(Meter(48).GetPeak(), 32769);
    pane.notices = 0;
    Tick(1, 100);
    EXPECT_FALSE(Meter(48).GetOver()) << "2 s after it lit";
    EXPECT_EQ(Meter(48).GetPeak(), 0);
    EXPECT_EQ(pane.notices, 1);

    // Held until cleared: ClearPeaks, a reset or peak hold off.
    gLocalSysPrmRW->Set(kHoldTime, 4);
    manager->ApplySettings();
    for (int way = 0; way < 3; ++way) {
        Feed(48, 1023);
        Tick();
        Feed(48, 0);
        // Three minutes pass with a pending level of 0, far beyond the longest timed hold of 4
        // seconds. What is still lit can only come from the endless hold.
        Tick(3, 60000);
        ASSERT_TRUE(Meter(48).GetOver()) << way;
        ASSERT_EQ(Meter(48).GetPeak(), 32769) << way;
        if (way == 0) {
            EXPECT_EQ(ClearPeaksAction(manager, 0), 1);
        }
        if (way == 1) manager->ResetByKind(kLevelMeterKindsAll);
        if (way == 2) {
            gLocalSysPrmRW->Set(kPeakHold, 0);
            manager->ApplySettings();
            EXPECT_EQ(Meter(48).GetPeak(), 0);
            gLocalSysPrmRW->Set(kPeakHold, 1);
            manager->ClearPeaks();
        }
        EXPECT_FALSE(Meter(48).GetOver()) << way;
        EXPECT_EQ(Meter(48).GetPeak(), 0) << way;
        // A reset makes the meter skip two ticks. Without these the next pass would feed a level
        // that its single tick does not show.
        Tick(3);
    }
    // Without a manager the action does nothing and returns 0, as opposed to 1 after a real clear.
    EXPECT_EQ(ClearPeaksAction(nullptr, 0), 0);
}

TEST_F(MeterTest, SwitchingPeakHoldOnClearsEveryPeakAndOverFirst)
{
    CountingListener pane(48), other(49);
    Tick(3);
    Feed(48, 1023);
    Feed(49, 1023);
    Tick();
    // The over lights although peak hold is still off, so there is something left over for the
    // switch to clear.
    ASSERT_TRUE(Meter(48).GetOver());
    gLocalSysPrmRW->Set(kPeakHold, 1);
    manager->ApplySettings();
    EXPECT_FALSE(Meter(48).GetOver());
    EXPECT_FALSE(Meter(49).GetOver());
    EXPECT_TRUE(gLevelMeterSettings.mPeakHold);
}

// These meters rest at 32769, not 0, and both activation and reset bring them back there. They
// follow the fed level within one tick in either direction, so the drop from code 900 to 100 shows
// at once and is not spread over ticks of 1024.
TEST_F(MeterTest, GainReductionRestsFullAndJumpsWithoutFallBack)
{
    CountingListener pane(80);
    EXPECT_EQ(Meter(80).GetShown(), 32769) << "after the reset of its activation";
    Tick(3);
    Feed(80, 500);
    Tick();
    EXPECT_EQ(Meter(80).GetShown(), LevelMeterLevelOfCode(500));
    Feed(80, 900);
    Tick();
    EXPECT_EQ(Meter(80).GetShown(), LevelMeterLevelOfCode(900));
    Feed(80, 100);
    Tick();
    EXPECT_EQ(Meter(80).GetShown(), LevelMeterLevelOfCode(100)) << "no fall-back";
    EXPECT_FALSE(Meter(80).GetOver());
    manager->ResetByKind(0x100);
    EXPECT_EQ(Meter(80).GetShown(), 32769);
    EXPECT_EQ(Meter(80).GetLevel(), 32769);
}

// In modes 1 and 2 the main meters use a limit of 30721, which is 6 dB below 32769. The comparison
// includes the limit, so 30721 is over and 30720 is not. In mode 0 only the common threshold
// counts.
TEST_F(MeterTest, MainMetersAreOverFromMinusSixInTheBroadcastModes)
{
    for (int mode : {0, 1, 2}) {
        gLocalSysPrmRW->Set(kMeterMode, mode);
        ServiceTicks(1);
        auto& master = static_cast<CLevelMeterMaster&>(Meter(31));
        CountingListener pane(31);
        Tick(3);
        // SetLevel puts the value straight into the meter, which tests the limit exactly. The
        // 10-bit codes are too coarse to reach both 30720 and 30721.
        master.SetLevel(30721);
        EXPECT_EQ(master.IsOver(), mode != 0) << mode;
        master.SetLevel(30720);
        EXPECT_FALSE(master.IsOver()) << mode;
        master.SetLevel(32769);
        EXPECT_TRUE(master.IsOver()) << "the common threshold holds too";
    }
}

TEST_F(MeterTest, TheResetMaskResetsItsKindsOnTheNextTick)
{
    CountingListener band(311), input(48);
    Tick(3);
    Feed(311, 800);
    Feed(48, 800);
    Tick();
    // AddResetMask only notes the kinds, and the next tick carries out the reset and empties the
    // mask. ResetByKind, in contrast, acts at once.
    manager->AddResetMask(0x8000);
    Tick();
    EXPECT_EQ(Meter(311).GetShown(), 0);
    EXPECT_EQ(manager->GetResetMask(), 0u);
    EXPECT_GT(Meter(48).GetShown(), 0);
}

TEST_F(MeterTest, AnalyzerBandsFollowTheAnalyzersOwnPeakHold)
{
    gLocalSysPrmRW->Set(kPeakHold, 1);
    // Hold value 4 never runs out, so a peak that is missing below was cleared or never taken, not
    // timed out.
    gLocalSysPrmRW->Set(kHoldTime, 4);
    manager->ApplySettings();
    CountingListener band(311), input(48);
    Tick(3);
    Feed(311, 900);
    Feed(48, 900);
    Tick();
    EXPECT_EQ(Meter(311).GetPeak(), 0) << "the analyzer's switch is off";
    EXPECT_GT(Meter(48).GetPeak(), 0);
    {
        test::ScopedGlobal analyzerHold(gAnalyzerPeakHold, true);
        Feed(311, 950);
        Feed(48, 950);
        Tick();
        EXPECT_GT(Meter(311).GetPeak(), 0);
        manager->ClearPeaksByKind(0x8000);
        EXPECT_EQ(Meter(311).GetPeak(), 0);
        EXPECT_GT(Meter(48).GetPeak(), 0) << "other kinds keep theirs";
    }
    // Peak hold is already on, so applying the settings again is no switch from off to on and the
    // peaks stay.
    manager->ApplySettings();
    EXPECT_GT(Meter(48).GetPeak(), 0);
}

// A panel listener can read its meter but does not count as a user of it. Binding it leaves the
// meter inactive, and unbinding it cannot switch off a meter that a pane still uses. Binding also
// sets the last pattern back to -1.
TEST_F(MeterTest, PanelListenersNeitherActivateNorHear)
{
    CLevelMeterListenerPM strip(3);
    strip.SetLastPattern(5);
    strip.SetMeterIndex(48);
    EXPECT_EQ(strip.GetMeter(), &Meter(48));
    EXPECT_EQ(strip.GetLastPattern(), -1);
    EXPECT_FALSE(Meter(48).IsActive());
    CountingListener pane(48);
    EXPECT_TRUE(Meter(48).IsActive());
    strip.SetMeterIndex(-1);
    EXPECT_TRUE(Meter(48).IsActive()) << "the pane still listens";
}

// The listener outlives the meters here. Releasing them must clear its pointer, or its destructor
// would later reach into a deleted meter.
TEST_F(MeterTest, DeletedMetersLeaveTheirListenersUnbound)
{
    CountingListener pane(48);
    manager->ReleaseMeters();
    EXPECT_EQ(pane.GetMeter(), nullptr);
    EXPECT_TRUE(manager->GetActiveList().IsEmpty());
    EXPECT_TRUE(manager->GetNotifyList().IsEmpty());
    EXPECT_EQ(manager->GetMeter(48), nullptr);
}

}  // namespace
