/*
 * Checks how two system parameters reach the centre bus globals and listeners, and how a switcher
 * turns a centre bus aux into a selected channel. The watcher test puts a small store behind
 * gLocalSysPrmRW, starts the watcher, then edits a field, notifies and ticks before it reads the
 * counters. The switcher test calls the switcher directly and needs neither the store nor a tick.
 */
#include "console/params/target/CenterBus.h"

#include <gtest/gtest.h>

#include "console/params/target/CenterBusChSwitcher.h"
#include "console/params/target/TargetCh.h"
#include "console/params/id/PrmNames.h"
#include "support/SceneStoreFixture.h"
#include "support/ScopedGlobal.h"

using namespace scenetest;

namespace {

class CenterBusTest : public SceneStoreTest {};

// A store of system parameters 74 and 75 only.
class FakeSysStore : public CPrmRecordRW {
public:
    int8_t mainC = 0;
    int8_t aux = -1;
    bool Resolve(PrmId id, SPrmHandle* h) override
    {
        static constexpr SPrmDesc kDesc{-1, 7, 0, kPrmS8, 1};
        h->mDesc = &kDesc;
        // An id that is neither parameter leaves mData null, and that null is what makes the call
        // return false.
        h->mData = id == SysPrmId(kSysPrmMainC) ? &mainC : id == SysPrmId(kSysPrmCentreAux) ? &aux : nullptr;
        return h->mData != nullptr;
    }
};

struct BusListener : CUICenterBusListener {
    using CUICenterBusListener::CUICenterBusListener;
    void OnCenterBusChanged() override { ++calls; }
    int calls = 0;
};

TEST_F(CenterBusTest, CentreBusWatcherTellsListenersOfRealChangesOnly)
{
    FakeSysStore sys;
    test::ScopedGlobal localSys(gLocalSysPrmRW, &sys);
    gCenterBusWatcher->Start();
    EXPECT_FALSE(gCenterBusMainC);
    EXPECT_EQ(gCenterBusAux, -1);

    BusListener joined(true), apart(false);
    EXPECT_EQ(GetCenterBusListeners().GetCount(), 1);

    sys.aux = 3;
    gPrmNotifierSys->NotifyChanged(SysPrmId(kSysPrmCentreAux));
    Tick();
    EXPECT_EQ(joined.calls, 1);
    EXPECT_EQ(apart.calls, 0);
    EXPECT_EQ(gCenterBusAux, 3);

    gPrmNotifierSys->NotifyChanged(SysPrmId(kSysPrmCentreAux));  // the same value again
    Tick();
    EXPECT_EQ(joined.calls, 1);

    sys.mainC = 1;
    gPrmNotifierSys->NotifyChanged(SysPrmId(kSysPrmMainC));
    Tick();
    EXPECT_EQ(joined.calls, 2);
    EXPECT_TRUE(gCenterBusMainC);

    joined.Leave();
    EXPECT_EQ(GetCenterBusListeners().GetCount(), 0);
    // The store is a local of this test while the watcher is a global, so the watcher is cleared
    // while sys still exists.
    gCenterBusWatcher->ClearPrm();
}


struct CountingTarget : CTargetCh {
    void OnTargetChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(CenterBusTest, CentreBusSwitcherSelectsNothingUntilItHasAnAux)
{
    CountingTarget target;
    CUICenterBusChSwitcher switcher(&target, -1, true);
    EXPECT_TRUE(target.IsNone());
    EXPECT_TRUE(switcher.IsJoined());
    switcher.OnCenterBusChanged();
    EXPECT_TRUE(target.IsNone());

    switcher.SetAux(3, true);
    EXPECT_EQ(target.GetKind(), kTargetChAux);
    EXPECT_EQ(target.GetIndex(), 3);
    EXPECT_EQ(target.changes, 0) << "quiet";

    switcher.SetAux(5, false);
    EXPECT_EQ(target.GetIndex(), 5);
    EXPECT_EQ(target.changes, 1);

    // A centre-bus change applies non-quietly; an unchanged target is not selected again.
    target.SelectQuiet(kTargetChCh, 0);
    // The quiet selection of CH index 0 left the count at 1. This call moves the target back to
    // aux 5 and makes it 2; the repeat finds aux 5 already selected and adds nothing.
    switcher.OnCenterBusChanged();
    EXPECT_EQ(target.GetKind(), kTargetChAux);
    EXPECT_EQ(target.changes, 2);
    switcher.OnCenterBusChanged();
    EXPECT_EQ(target.changes, 2);
}

}  // namespace
