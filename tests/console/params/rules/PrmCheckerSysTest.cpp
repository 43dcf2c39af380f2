// The system store's checkers over a real system store.
#include <optional>
#include <vector>

#include "host/core/Hook.h"
#include "console/params/system/ModelInfo.h"
#include "console/params/rules/PrmCheckerSys.h"

#include "support/CaseName.h"
#include "support/RuleFixture.h"
#include "support/ScopedGlobal.h"

using namespace ruletest;

namespace {

class SysCheckerTest : public RuleTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the steps below replace globals that it has set. The
        // checker factory is in place before the store is built, so rules asked for during
        // construction are the real ones.
        RuleTest::SetUp();
        checkers.emplace(gSysCheckerFactory, &MakeSysRuleChecker);
        store = std::make_unique<CPrmSysPrmRW>(systemRecord.data(), extRecord.data());
        systemStore.emplace(gLocalSysPrmRW, store.get());
        model.SetModel(4);
        modelInfo.emplace(gModelInfoServer, &model);
    }
    void TearDown() override
    {
        // Undone in reverse: the globals let go of the model and the store before the store is
        // destroyed, and the base fixture's own cleanup comes last.
        modelInfo.reset();
        systemStore.reset();
        store.reset();
        checkers.reset();
        RuleTest::TearDown();
    }
    std::vector<uint8_t> systemRecord = std::vector<uint8_t>(kSystemRecordSize);
    std::vector<uint8_t> extRecord = std::vector<uint8_t>(kSysExtRecordSize);
    std::optional<HookInstaller<SysCheckerFactory>> checkers;  // the system rules, from SetUp to TearDown
    std::unique_ptr<CPrmSysPrmRW> store;
    CModelInfoServer model;
    // The real system store and the model in place of RuleTest's fakes, likewise.
    std::optional<test::ScopedGlobal<CPrmRW*>> systemStore;
    std::optional<test::ScopedGlobal<CModelInfoServer*>> modelInfo;
};

// One rule of the system checkers: a checked write and what it leaves in
// the scene.
struct SSysRule {
    const char* name;
    int model;
    std::vector<SExpect> setup;  // scene values
    PrmId id;
    int value;
    bool result;
    std::vector<SExpect> scene;
};
void PrintTo(const SSysRule& r, std::ostream* os) { *os << r.name; }

class SysCheckerRule : public SysCheckerTest, public ::testing::WithParamInterface<SSysRule> {};

TEST_P(SysCheckerRule, Holds)
{
    const SSysRule& c = GetParam();
    model.SetModel(c.model);
    for (const SExpect& s : c.setup)
        Poke(s.id, s.value);
    EXPECT_EQ(store->SetChecked(c.id, c.value, kPrmWriteSet), c.result);
    // The record starts zeroed and setup touches only the scene, so a refused write must read back
    // as 0.
    EXPECT_EQ(store->Get(c.id), c.result ? c.value : 0);
    for (const SExpect& e : c.scene)
        EXPECT_EQ(Get(e.id), e.value) << std::hex << e.id;
}

// In the last row the time is kept and the samples follow the new rate: 10,000 us is 480 samples
// at 48 kHz and 441 at 44.1 kHz.
INSTANTIATE_TEST_SUITE_P(
    SysChecker, SysCheckerRule,
    ::testing::Values(
        SSysRule{"33 refuses 33", 4, {}, Sys(33), 33, false, {}},
        SSysRule{"main mute lock clears the MAIN mutes", 4, {{Main(0, 6), 1}, {Main(1, 6), 1}, {MainC(6), 1}},
                 Sys(42), 1, true, {{Main(0, 6), 0}, {Main(1, 6), 0}, {MainC(6), 0}}},
        SSysRule{"this model has no main mute lock", 2, {{Main(0, 6), 1}}, Sys(42), 1, false, {{Main(0, 6), 1}}},
        SSysRule{"sampling rate re-synchronises the delays", 4, {{Aux(0, 100), 10000}, {Aux(0, 101), 480}}, Sys(0),
                 1, true, {{Aux(0, 101), 441}, {Aux(0, 100), 10000}}}),
    test::RowName());

TEST_F(SysCheckerTest, SystemRecordAboutToBeInstalled)
{
    std::vector<uint8_t> incoming(kSystemRecordSize);
    // A plain view over the incoming bytes sets the lock without going through the store, so the
    // MAIN mute poked next is still on when the record is loaded.
    CSysPrmRW view(incoming.data(), nullptr);
    view.Set(Sys(42), 1);
    Poke(Main(0, 6), 1);

    model.SetModel(4);
    // Model 4 accepts the lock through a checked write, yet drops it from a loaded record, so the
    // MAIN mute stays on.
    CPrmSysPrmRW::LoadSystemRecord(store.get(), incoming.data());
    EXPECT_EQ(store->Get(Sys(42)), 0) << "only model 0 keeps the lock";
    EXPECT_EQ(Get(Main(0, 6)), 1);

    // Set again so that the second load does not depend on whether the first one changed the
    // incoming bytes.
    view.Set(Sys(42), 1);
    model.SetModel(0);
    CPrmSysPrmRW::LoadSystemRecord(store.get(), incoming.data());
    EXPECT_EQ(store->Get(Sys(42)), 1);
    EXPECT_EQ(Get(Main(0, 6)), 0);
}

}  // namespace
