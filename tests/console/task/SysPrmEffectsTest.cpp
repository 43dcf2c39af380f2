// System parameters with side effects: listeners act on the next flush.
#include <optional>

#include "host/core/Hook.h"
#include "console/task/SysPrmEffects.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/TestModePrm.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/data/pmm/VeskSplitDevInfo.h"
#include "support/PersonalMixers.h"
#include "console/panel/recorder/CorvanPrm.h"
#include "console/panel/PanelLeds.h"
#include "console/hmi/subdisp/TransportCtrl.h"

#include "support/CaseName.h"
#include "support/RuleFixture.h"
#include "support/ScopedGlobal.h"
#include "support/StripLedCounter.h"

using namespace ruletest;

namespace {

// A transport that counts its refreshes.
struct RecordingTransport : CTransportCtrl {
    int GetState() override { return 0; }
    int GetSeconds() override { return 0; }
    bool GetTitle(char*, int) override { return false; }
    // The comma expression counts the call and still returns 0.
    int Refresh() override { return ++refreshes, 0; }
    int refreshes = 0;
};

// Tests place their starting values first, often directly in sys.values, and call Start
// afterwards. Change then makes one write and runs one flush, which is when the listeners act.
class SysPrmEffectsTest : public RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        CreateCorvanPrm();  // every recorder unit present
        // Only two kinds have a transport; every other kind, such as 3, gets null. The lambda
        // captures nothing, so it can name the transports only because they are static members.
        lookup.emplace(gTransportLookup, [](int kind) -> CTransportCtrl* {
            return kind == kUITransportKind ? &uiTransport : kind == 2 ? &transport2 : nullptr;
        });
        leds.counts = {};
        // The transports are static and keep their counts from one test to the next, so they are
        // zeroed for each test.
        uiTransport.refreshes = 0;
        transport2.refreshes = 0;
    }
    void TearDown() override
    {
        // The listeners go first, while the recorder parameters and the stores of the base fixture
        // still exist; the rest is undone in the reverse order of SetUp.
        listeners.reset();
        lookup.reset();
        DestroyCorvanPrm();
        RuleTest::TearDown();
    }
    // Assigning over a live set would construct the new listeners before the old ones are
    // destroyed, so a test that starts twice resets the pointer in between.
    void Start() { listeners = std::make_unique<CSysPrmListeners>(); }
    // A change through the system store, then the next flush.
    void Change(PrmId id, int value)
    {
        sys.Set(id, value);
        Tick();
    }

    static inline RecordingTransport uiTransport, transport2;
    static CCorvanPrmInfoManager& Corvan() { return *gCorvanPrmInfoManager; }
    std::optional<HookInstaller<TransportLookup>> lookup;  // the two transports, from SetUp to TearDown
    test::StripLedCounter leds;
    std::unique_ptr<CSysPrmListeners> listeners;
};

TEST_F(SysPrmEffectsTest, HardwareSettingsChangeNothingElse)
{
    Start();
    for (int p : {39, 40, 41, 0, 30, 29, 76}) {
        Change(Sys(p), 1);
        EXPECT_EQ(sys.Get(Sys(p)), 1) << p;
    }
    // Checked once after all seven writes, so a side effect of any one of them fails the test,
    // though without telling which.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(leds.counts.sel, 0);
    EXPECT_EQ(uiTransport.refreshes, 0);
    EXPECT_TRUE(Corvan().IsUnitPresent(0));
}

// A remote switch of the MIDI settings and whether recorder unit 0 stays
// connected after it changed.
struct SRemoteSwitch {
    const char* name;
    PrmId id;
    int value;
    bool connectedAfter;
};
// GoogleTest uses this to print a failing row by its name instead of dumping its bytes.
void PrintTo(const SRemoteSwitch& c, std::ostream* os) { *os << c.name; }

class RemoteSwitch : public SysPrmEffectsTest, public ::testing::WithParamInterface<SRemoteSwitch> {};

TEST_P(RemoteSwitch, KeepsOrDropsTheRecorderLink)
{
    const SRemoteSwitch& c = GetParam();
    // Starts from the opposite value, so that the write is a real change: a row that sets 1 begins
    // at 0, and one that sets 0 begins at 1.
    sys.values[c.id] = c.value ? 0 : 1;
    Start();
    // The unit is marked present after Start, so a false result below can only come from the
    // change under test.
    Corvan().SetUnitPresent(0, true);
    Change(c.id, c.value);
    EXPECT_EQ(Corvan().IsUnitPresent(0), c.connectedAfter);
}

// The link drops only when a switch with second id argument 0 goes off, for parameter 26 as well
// as 27. Switching on keeps it, and so does switching off the same parameter with argument 1.
INSTANTIATE_TEST_SUITE_P(SysPrmEffects, RemoteSwitch,
                         ::testing::ValuesIn(std::vector<SRemoteSwitch>{
                             {"MIDI SysEx transmit on", ScenePrmId::Make(0x17, 0, 2, 26), 1, true},
                             {"MIDI SysEx transmit off", ScenePrmId::Make(0x17, 0, 2, 26), 0, false},
                             {"USB SysEx transmit off", ScenePrmId::Make(0x17, 1, 2, 26), 0, true},
                             {"USB CC transmit off", ScenePrmId::Make(0x17, 1, 1, 26), 0, true},
                             {"MIDI SysEx receive off", ScenePrmId::Make(0x17, 0, 2, 27), 0, false},
                         }),
                         test::RowName());

// Sends on fader (system parameter 57) to a bus, and the bus it solos.
struct SSendsOnFader {
    const char* name;
    int monSoloOn;
    bool online;
    int value;
    PrmId soloed;  // 0: no solo expected
};
void PrintTo(const SSendsOnFader& c, std::ostream* os) { *os << c.name; }

class SendsOnFader : public SysPrmEffectsTest, public ::testing::WithParamInterface<SSendsOnFader> {};

TEST_P(SendsOnFader, SolosTheBus)
{
    const SSendsOnFader& c = GetParam();
    // This monitor value decides whether sends on fader may solo at all: the row that sets it to 0
    // expects no solo.
    Poke(Mon(7), c.monSoloOn);
    // The online state is set before the listeners exist, so they never see the offline state in
    // that row.
    if (c.online)
        GoOnline();
    Start();
    Change(Sys(57), c.value);
    if (c.soloed) {
        EXPECT_EQ(Get(c.soloed), 1);
        EXPECT_EQ(Get(Mon(3)), 1);
    } else {
        // Both rows without a solo write 3, the value that solos AUX 4 in the first row, so that
        // is the bus to look at.
        EXPECT_EQ(Get(Aux(3, 7)), 0);
        EXPECT_EQ(Get(Mon(3)), 0);
    }
}

// Values count from zero across the buses: 3 is aux index 3, named AUX 4, and 9 is matrix index 1,
// named MATRIX 2, which puts the first matrix at 9 - 1 = 8.
INSTANTIATE_TEST_SUITE_P(SysPrmEffects, SendsOnFader,
                         ::testing::ValuesIn(std::vector<SSendsOnFader>{
                             {"AUX 4", 1, false, 3, Aux(3, 7)},
                             {"MATRIX 2", 1, false, 9, Mtx(1, 7)},
                             {"solo off on the monitor", 0, false, 3, 0},
                             {"online", 1, true, 3, 0},
                         }),
                         test::RowName());

TEST_F(SysPrmEffectsTest, SendsOnFaderOffResetsOnlyABusSolo)
{
    Poke(Mon(7), 1);
    Start();
    Change(Sys(57), 3);
    ASSERT_EQ(Get(Aux(3, 7)), 1);
    // The value -1 ends sends on fader. The bus solo made by the earlier write goes, and the
    // monitor value returns from 1 to 0.
    Change(Sys(57), -1);
    EXPECT_EQ(Get(Aux(3, 7)), 0);
    EXPECT_EQ(Get(Mon(3)), 0);

    // A channel solo is left alone.
    Edit(Ch(2, 7), 1);
    // A channel solo gives 3 here where the bus solo gave 1, which confirms that another kind of
    // solo is active before the next change.
    ASSERT_EQ(Get(Mon(3)), 3);
    Change(Sys(57), 12);
    EXPECT_EQ(Get(Ch(2, 7)), 1);
}

TEST_F(SysPrmEffectsTest, MainCFaderReleaseCopiesTheFaderLevels)
{
    Poke(MainC(97), 1);
    // MAIN and MAIN C get different levels, so the checks can tell that each one's parameter 8
    // went to its own parameter 98.
    Poke(Main(0, 8), -100);
    Poke(MainC(8), -200);
    Start();
    Change(Sys(58), 1);
    EXPECT_EQ(Get(Main(0, 98)), -32768) << "touching copies nothing";
    EXPECT_EQ(Get(MainC(98)), -32768);
    // Only the step from 1 back to 0, the release, copies the levels; after the touch both targets
    // still read -32768.
    Change(Sys(58), 0);
    EXPECT_EQ(Get(Main(0, 98)), -100);
    EXPECT_EQ(Get(MainC(98)), -200);

    // Without MAIN C following MAIN nothing is copied.
    Poke(MainC(97), 0);
    // A new level makes a wrong copy visible: it would leave -300 in the target instead of the
    // -100 from the first release.
    Poke(Main(0, 8), -300);
    Change(Sys(58), 1);
    Change(Sys(58), 0);
    EXPECT_EQ(Get(Main(0, 98)), -100);
}

// A change of the LED blackout parameters and the refreshes it causes.
struct SLedBlackout {
    const char* name;
    // The state of parameter 49 before the change; it decides which changes of parameter 64 also
    // refresh the transport.
    int prm49;
    PrmId change;
    int value;
    int ledRefreshes;
    int transportRefreshes;
};
void PrintTo(const SLedBlackout& c, std::ostream* os) { *os << c.name; }

class LedBlackout : public SysPrmEffectsTest, public ::testing::WithParamInterface<SLedBlackout> {};

TEST_P(LedBlackout, RefreshesThePanelLedsAndTheTransport)
{
    const SLedBlackout& c = GetParam();
    sys.values.clear();
    SetSys(49, c.prm49);
    // Parameter 64 starts opposite to the value to be written, so that the write is a change. Rows
    // that change another parameter then get it set to 1: the 50[2] row first stores 0 here and 1
    // just below.
    SetSys(64, c.value ? 0 : 1);
    if (c.change != Sys(64))
        SetSys(64, 1);
    Start();
    // Zeroed again after Start, so refreshes caused by creating the listeners are not counted
    // against the change.
    leds.counts = {};
    uiTransport.refreshes = 0;
    Change(c.change, c.value);
    EXPECT_EQ(leds.counts.sel, c.ledRefreshes);
    EXPECT_EQ(leds.counts.solo, c.ledRefreshes);
    EXPECT_EQ(leds.counts.mute, c.ledRefreshes);
    EXPECT_EQ(uiTransport.refreshes, c.transportRefreshes);
}

// Each change of 64 refreshes the LEDs once. The transport follows when 64 goes off with 49 on, or
// on with 49 off, but not when 64 goes on while 49 is on. Changing 50[2] with 49 off refreshes
// neither.
INSTANTIATE_TEST_SUITE_P(SysPrmEffects, LedBlackout,
                         ::testing::ValuesIn(std::vector<SLedBlackout>{
                             {"64 on with 49 on", 1, Sys(64), 1, 1, 0},
                             {"64 off with 49 on", 1, Sys(64), 0, 1, 1},
                             {"50[2] with 49 off", 0, ScenePrmId::Make(0x17, 0, 2, 50), 1, 0, 0},
                             {"64 on with 49 off", 0, Sys(64), 1, 1, 1},
                         }),
                         test::RowName());

TEST_F(SysPrmEffectsTest, RecorderControlTargetRefreshesTheChosenTransport)
{
    Start();
    Change(Sys(45), 3);  // kind 3, while parameter 46 still chooses the UI transport
    EXPECT_EQ(uiTransport.refreshes, 1);
    // Parameter 46 still chooses the UI transport at this point, so this write must not reach
    // transport 2. Its single refresh has to come from the next change; one at both steps would
    // make the count 2.
    Change(Sys(45), 2);
    Change(Sys(46), 1);
    EXPECT_EQ(transport2.refreshes, 1);
}

TEST_F(SysPrmEffectsTest, RecorderStatusReachesParameter82)
{
    Start();
    // Indexed by recorder status: 0 gives 3, 1 and 2 both give 2, 3 gives 1 and 4 gives 0.
    const int expected[5] = {3, 2, 2, 1, 0};
    for (int status = 0; status <= 4; ++status) {
        // Calls the member directly, so parameter 82 is read back without a flush in between.
        listeners->mMidiTransport.OnRecorderStatus(2, status);
        EXPECT_EQ(sys.Get(ScenePrmId::Make(0x17, 0, 2, 82)), expected[status]) << status;
    }
    listeners->mMidiTransport.OnRecorderStatus(2, 7);
    EXPECT_EQ(sys.Get(ScenePrmId::Make(0x17, 0, 2, 82)), 0) << "other values change nothing";
    // Recorder 2 leads to the transport of kind 2, which the lookup set up by the fixture resolves
    // to transport2.
    listeners->mMidiTransport.OnRecorderTransport(2);
    EXPECT_EQ(transport2.refreshes, 1);
}

TEST_F(SysPrmEffectsTest, RecorderMembersReportStatusAndTransport)
{
    Start();
    // Takes the whole route through the recorder store and the flush, where the preceding test
    // calls the listener itself. Status 4 must again end up as 0 in parameter 82.
    gCurCorvanPrmRW->Set(0x22000007, 4);  // unit 2's status
    Tick();
    EXPECT_EQ(sys.Get(ScenePrmId::Make(0x17, 0, 2, 82)), 0);
    EXPECT_EQ(sys.Get(ScenePrmId::Make(0x17, 0, 1, 82)), 3) << "other units keep theirs";
    gCurCorvanPrmRW->Set(0x29000016, 1);  // unit 2's transport
    Tick();
    EXPECT_EQ(transport2.refreshes, 1);
}

TEST_F(SysPrmEffectsTest, RecorderStatusGoesToTheConsole)
{
    // The accessor is given raw pointers into these buffers, so they are declared before it and
    // destroyed after it.
    std::vector<uint8_t> systemRecord(kSystemRecordSize), extRecord(kSysExtRecordSize);
    CRemoteSysPrmRW remote(systemRecord.data(), extRecord.data());
    test::ScopedGlobal remoteSys(gRemoteSysPrmRW, &remote);
    Start();
    const PrmId id = ScenePrmId::Make(0x17, 0, 2, 82);
    // Begins at 3, so the 0 that status 4 maps to is a real change and has a data set to send.
    remote.SetChecked(id, 3, kPrmWritePlain);
    listeners->mMidiTransport.OnRecorderStatus(2, 4);
    EXPECT_EQ(remote.Get(id), 0);
    // Stops the test when nothing was sent, because back() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (std::pair<PrmId, int>{id, 0}));
}

TEST_F(SysPrmEffectsTest, EngineersMonitorClearSetsTheMacBytes)
{
    for (int i = 0; i < 6; ++i)
        sys.values[ScenePrmId::Make(0x17, 0, i, 51)] = 10 + i;
    Start();
    // The value -2 asks for the stored address to be cleared: all six bytes, 10 to 15 before,
    // become 255.
    Change(Sys(63), -2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sys.Get(ScenePrmId::Make(0x17, 0, i, 51)), 255) << i;
    // The six byte writes are parameter changes too, and a changed address byte normally sets
    // parameter 63 to -1. A second flush shows that the listener's own writes do not do that.
    Tick();
    EXPECT_EQ(sys.Get(Sys(63)), -2) << "the MAC writes do not come back as changes";

    // Online nothing happens.
    listeners.reset();
    for (int i = 0; i < 6; ++i)
        sys.values[ScenePrmId::Make(0x17, 0, i, 51)] = 10 + i;
    // Moves parameter 63 away from -2; without this the write below would repeat the stored value
    // and test nothing.
    sys.values[Sys(63)] = -1;
    GoOnline();
    Start();
    Change(Sys(63), -2);
    EXPECT_EQ(sys.Get(ScenePrmId::Make(0x17, 0, 0, 51)), 10);
}

class EngMonTest : public SysPrmEffectsTest {
protected:
    static PrmId Mac(int i) { return ScenePrmId::Make(0x17, 0, i, 51); }
    // Taking the array by reference fixes its length at six. The bytes go straight into the value
    // table, so tests call this before Start.
    void StoreMac(const uint8_t (&mac)[6])
    {
        for (int i = 0; i < 6; ++i)
            sys.values[Mac(i)] = mac[i];
    }
    static void SetVersion(int port, int unit, int version)
    {
        uint8_t* image = gQuilloCurStore->GetUnitImage(port, unit);
        const uint16_t word = static_cast<uint16_t>(version);
        // Copies the version as a 16-bit word in host byte order; memcpy works whatever the
        // alignment of the offset in the image.
        std::memcpy(image + kQuilloImageVersionOffset, &word, sizeof word);
    }

    test::PersonalMixers mixers;
};

// Unit 9's device id 0x332211: it answers to the prefix and 0x33, 0x22, 0x11.
constexpr int32_t kId9 = 0x332211;
const uint8_t kMac9[6] = {kEngMonMacPrefix[0], kEngMonMacPrefix[1], kEngMonMacPrefix[2], 0x33, 0x22, 0x11};

TEST_F(EngMonTest, ChosenUnitTakesItsMacAddressAndLeavesTheSelection)
{
    test::ListQuilloUnits(1, {7, 9, 12}, {0x10, kId9, 0x12});
    // The panel selection starts on the very unit that is about to be chosen, which is the case
    // where it has to move away.
    gTargetQuilloServer->SetPortUnit(1, 9);
    Start();
    // Choosing unit 9 fills the six address bytes from its device id and moves the selection to
    // 12, the entry after 9 in the list.
    Change(Sys(63), 9);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sys.Get(Mac(i)), kMac9[i]) << i;
    EXPECT_EQ(gTargetQuilloServer->GetUnit(), 12) << "moved to the next unit";
    Tick();
    EXPECT_EQ(sys.Get(Sys(63)), 9) << "the MAC writes do not come back as changes";
}

TEST_F(EngMonTest, UnitThatLeavesTheNetworkIsForgotten)
{
    sys.values[Sys(63)] = 5;
    test::ListQuilloUnits(1, {5, 7});
    Start();
    // Unit 5 is missing from this list as well, but the list belongs to port 0, so the stored
    // choice must survive.
    test::ListQuilloUnits(0, {7});
    EXPECT_EQ(sys.Get(Sys(63)), 5) << "port 0's personal mixers are not the monitor's";
    // The new list of port 1 reaches the listener through the snake-status
    // listeners.
    test::ListQuilloUnits(1, {7});
    EXPECT_EQ(sys.Get(Sys(63)), -1);
}

TEST_F(EngMonTest, UnitWithTheStoredAddressIsFound)
{
    struct SCase {
        int version;
        int expected;
    };
    // The two rows sit on either side of the version limit: with the same matching address, 0x1003
    // is accepted and 0x1002 leaves the parameter at -1.
    for (SCase c : {SCase{0x1003, 9}, SCase{0x1002, -1}}) {
        sys.values.clear();
        sys.values[Sys(63)] = -1;
        StoreMac(kMac9);
        // Unit 7 has a different id, so a search that took the first listed unit would give 7
        // instead of 9.
        test::ListQuilloUnits(1, {7, 9}, {0x030201, kId9});
        SetVersion(1, 9, c.version);
        Start();
        // Reports port 1 directly to the listener, which then compares the stored address with
        // those of the listed units.
        listeners->mEngMonDevID.OnVeskUnitChanged(1);
        EXPECT_EQ(sys.Get(Sys(63)), c.expected) << std::hex << c.version;
        // Removed at the end of each row, so the next row can rewrite the values and the unit list
        // with no listener attached.
        listeners.reset();
    }
}

TEST_F(SysPrmEffectsTest, EngineersMonitorMacChangeForgetsTheUnit)
{
    sys.values[Sys(63)] = 5;
    Start();
    // One differing byte is enough: the stored address no longer belongs to unit 5, so the choice
    // falls back to -1.
    Change(ScenePrmId::Make(0x17, 0, 3, 51), 7);
    EXPECT_EQ(sys.Get(Sys(63)), -1);
}

// ---------------------------------------------------------------------------

class TestModeTest : public RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        CreateTestModePrmRW();
    }
    void TearDown() override
    {
        DestroyTestModePrmRW();
        RuleTest::TearDown();
    }
    // Reads the patch from the DSP scene, where the presets put their output sources; -1 stands
    // for a port with no source.
    static int Out(int port) { return gDspSceneRW->Get(ScenePrmId::Make(kPrmBlockOutPb, port, 0, kPbPrmSource)); }
};

TEST_F(TestModeTest, DefaultsAndResolution)
{
    // Parameters 33 to 61 must all have a description, and each of their elements must read the
    // default given there.
    for (int prm = 33; prm <= 61; ++prm) {
        const STestModePrmDesc* d = GetTestModePrmDesc(prm);
        ASSERT_NE(d, nullptr) << prm;
        for (int e = 0; e < d->mDesc.mCount; ++e)
            EXPECT_EQ(gTestModePrmRW->Get(TestModePrmId(prm, e)), d->mDesc.mDefault) << prm << "." << e;
    }
    SPrmHandle h;
    // 62 and 32 are the first numbers outside the range at either end.
    EXPECT_FALSE(gTestModePrmRW->Resolve(TestModePrmId(62), &h));
    EXPECT_FALSE(gTestModePrmRW->Resolve(TestModePrmId(32), &h));
    EXPECT_FALSE(gTestModePrmRW->Resolve(TestModePrmId(33, 0, 1), &h)) << "index 1";
    EXPECT_FALSE(gTestModePrmRW->Resolve(TestModePrmId(33, 6), &h)) << "element 6 of 6";
    EXPECT_TRUE(gTestModePrmRW->Resolve(TestModePrmId(49, 23), &h));
    EXPECT_TRUE(gTestModePrmRW->Set(TestModePrmId(49, 23), -100));
    EXPECT_EQ(gTestModePrmRW->Get(TestModePrmId(49, 23)), -100);
    // Element 22 still holds -32768, so the write to element 23 stayed within its own slot.
    EXPECT_EQ(gTestModePrmRW->Get(TestModePrmId(49, 22)), -32768) << "neighbours untouched";
    EXPECT_TRUE(gTestModePrmRW->Set(TestModePrmId(55), 65535));
    // The largest 16-bit value must come back as 65535 and not as -1, so this parameter has to be
    // read unsigned.
    EXPECT_EQ(gTestModePrmRW->Get(TestModePrmId(55)), 65535);
}

TEST_F(TestModeTest, EachPresetSetsItsOutputPatchesSystemSourcesAndOscillator)
{
    struct SCase {
        int preset;
        std::vector<std::pair<int, int>> outs;  // port, source
        int sys78, sys79;
        int osc;
    };
    // The pairs sample the ends of consecutive runs: preset 1 gives port 80 source 148 and port 91
    // source 159, which is 148 + 11. Preset 2 runs from 160 to 171 over the same ports.
    const SCase cases[] = {
        {4, {{80, -1}, {92, -1}, {0, -1}}, 148, 149, 0},
        {1, {{80, 148}, {91, 159}, {92, 148}, {93, 149}}, 0, 0, 0},
        {2, {{80, 160}, {91, 171}, {92, 148}}, 0, 0, 0},
        {3, {{94, 55}, {95, 55}, {92, 172}, {93, 173}, {80, -1}}, 176, 177, 1},
        {5, {{80, 148}, {93, 149}}, 55, 55, 1},
        {6, {{80, 160}, {93, 149}}, 55, 55, 1},
        {-1, {{94, 58}, {80, 148}, {89, 157}, {0, 160}, {11, 171}, {19, 59}, {31, 159}}, 176, 177, 1},
        {0, {{0, -1}, {80, -1}, {99, -1}}, 0, 0, 0},
    };
    for (const SCase& c : cases) {
        // Scene and system values are cleared for each row, so nothing set by the preceding preset
        // can satisfy a check.
        ResetScene();
        sys.values.clear();
        // Start from another preset value so that the write changes it.
        gTestModePrmRW->Set(TestModePrmId(39), 18);
        EXPECT_TRUE(gTestModePrmRW->Set(TestModePrmId(39), c.preset));
        // Set applies the preset before it returns; the outputs are read without a flush.
        for (auto [port, source] : c.outs)
            EXPECT_EQ(Out(port), source) << "preset " << c.preset << " port " << port;
        EXPECT_EQ(sys.Get(Sys(78)), c.sys78) << c.preset;
        EXPECT_EQ(sys.Get(Sys(79)), c.sys79) << c.preset;
        EXPECT_EQ(gDspSceneRW->Get(ScenePrmId::Make(kPrmBlockOsc, 0, 0, 0)), c.osc) << c.preset;
    }
}

TEST_F(TestModeTest, Preset4WritesOnlyTheTwoSystemParameters)
{
    // A byte copy of the entire scene image, so a write to any parameter would show, not just one
    // to the output patches.
    const std::vector<uint8_t> before(image->mBytes, image->mBytes + kSceneImageSize);
    gTestModePrmRW->Set(TestModePrmId(39), 4);
    EXPECT_EQ(std::vector<uint8_t>(image->mBytes, image->mBytes + kSceneImageSize), before);
    EXPECT_EQ(sys.values.size(), 3u) << "78, 79 and nothing else beside MAIN C";
    EXPECT_EQ(sys.Get(Sys(78)), 148);
    EXPECT_EQ(sys.Get(Sys(79)), 149);
}

}  // namespace
