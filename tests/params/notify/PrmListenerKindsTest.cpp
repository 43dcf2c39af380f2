/*
 * Follows parameter changes from their source to the listeners: a store write or an explicit
 * notification marks an anchor, Tick flushes it, and a listener is called back if its value
 * differs from the cached one. The sources are scene and system parameters, names and plain
 * variables, the last also through a control built from a script. The tests on notified changes
 * therefore call Tick before they look at a counter. The settings flag and the target switcher act
 * at once and need none. Some tests point globals at local objects and must put them back before
 * they end.
 */
#include <cstring>
#include <vector>

#include "hmi/core/DataStream.h"

#include "support/SceneStoreFixture.h"

using namespace scenetest;

namespace {

class PrmListenerKindsTest : public SceneStoreTest {};

// A store of system parameters 74 and 75 only.
class FakeSysStore : public CPrmRecordRW {
public:
    // Public, so that a test can change the values without any notification and then send it by
    // hand.
    int8_t mainC = 0;
    int8_t aux = -1;
    // The low byte of the id tells the two apart: 0x4A is 74 and 0x4B is 75. Any other id leaves
    // the data pointer null and fails. The handle points into this object, so the store must
    // outlive it.
    bool Resolve(PrmId id, SPrmHandle* h) override
    {
        // Static, because the handle keeps the descriptor's address after this call returns.
        static constexpr SPrmDesc kDesc{-1, 7, 0, kPrmS8, 1};
        h->mDesc = &kDesc;
        h->mData = id == 0x1700004A ? &mainC : id == 0x1700004B ? &aux : nullptr;
        return h->mData != nullptr;
    }
};

struct BusListener : CUICenterBusListener {
    using CUICenterBusListener::CUICenterBusListener;
    void OnCenterBusChanged() override { ++calls; }
    int calls = 0;
};

TEST_F(PrmListenerKindsTest, GlobalNotifiersAreBuiltInOrderAndChosenByKind)
{
    EXPECT_EQ(gDefaultPrmNotifier, gPrmNotifierScene);
    const CPrmNotifier* all[] = {gPrmNotifierScene, gPrmNotifierScene2, gPrmNotifierSys, gPrmNotifierUser,
                                 gPrmNotifierTmpUser, gPrmNotifierNet, gPrmNotifierVar};
    for (const CPrmNotifier* n : all) EXPECT_NE(n, nullptr);
    CPrmListener scene;
    CPrmListenerSys sys;
    CPrmListenerUser user;
    CPrmListenerNet net;
    CPrmListenerVarChar var;
    EXPECT_EQ(scene.GetNotifier(), gPrmNotifierScene);
    EXPECT_EQ(sys.GetNotifier(), gPrmNotifierSys);
    EXPECT_EQ(user.GetNotifier(), gPrmNotifierUser);
    EXPECT_EQ(net.GetNotifier(), gPrmNotifierNet);
    EXPECT_EQ(var.GetNotifier(), gPrmNotifierVar);
    EXPECT_EQ(scene.GetPrmRW(), gCurSceneRW);
    // A variable is no parameter of a store, so this kind reports the shared null store.
    EXPECT_EQ(var.GetPrmRW(), &GetNullPrmRW());
}

TEST_F(PrmListenerKindsTest, SettingsChangedFlagIsSetByTheSettingsNotifiersOnly)
{
    struct Case {
        CPrmNotifier* notifier;
        bool sets;
    };
    const Case cases[] = {{gPrmNotifierScene, true}, {gPrmNotifierSys, true}, {gPrmNotifierUser, true},
                          {gPrmNotifierNet, true},   {gPrmNotifierTmpUser, false}, {gPrmNotifierVar, false}};
    for (const Case& c : cases) {
        gPrmSettingsChanged = 0;
        c.notifier->NotifyChanged(1);
        EXPECT_EQ(gPrmSettingsChanged != 0, c.sets);
        // Cleared again, so that NotifyAll is judged on its own and not by the flag NotifyChanged
        // left behind.
        gPrmSettingsChanged = 0;
        c.notifier->NotifyAll();
        EXPECT_EQ(gPrmSettingsChanged != 0, c.sets);
    }
    gPrmSettingsChanged = 0;
    ASSERT_TRUE(gCurSceneRW->Set(ChId(0, 8), 1));
    EXPECT_EQ(gPrmSettingsChanged, 1);
}

TEST_F(PrmListenerKindsTest, NameListenerReadsEveryCharacterAndHearsEveryChange)
{
    // Ch 3 name: prm 0, subs 0..5.
    const char name[] = "KICK 1";
    for (int k = 0; k < 6; ++k) ASSERT_TRUE(gCurSceneRW->Set(ChId(3, 0, k), name[k]));
    struct Name : CPrmListenerName {
        Name() : CPrmListenerName(6, 256) {}
        void OnChange() override { ++changes; }
        int changes = 0;
    } l;
    l.InitPrm(ChId(3, 0));
    EXPECT_STREQ(l.GetText(), "KICK 1");
    // The name spans several parameters, so the listener hangs on the anchor for the whole store
    // and wakes on every scene change. It compares the text again to decide whether to call
    // OnChange.
    EXPECT_EQ(l.GetAttachedAnchor(), gPrmNotifierScene->GetWholeAnchor());

    ASSERT_TRUE(gCurSceneRW->Set(ChId(3, 0, 5), '2'));
    Tick();
    EXPECT_STREQ(l.GetText(), "KICK 2");
    EXPECT_EQ(l.changes, 1);
    ASSERT_TRUE(gCurSceneRW->Set(ChId(9, 8), 4));  // any change: re-read, no difference
    Tick();
    EXPECT_EQ(l.changes, 1);
}

TEST_F(PrmListenerKindsTest, VariableListenerReadsWritesAndNotifies)
{
    static int8_t level = -3;
    struct Var : CPrmListenerVarChar {
        void OnChange() override { ++changes; }
        int changes = 0;
    } l;
    l.BindVar(&level);
    EXPECT_EQ(l.GetVarAddress(), &level);
    EXPECT_EQ(l.GetValue(), -3) << "sign-extended";
    EXPECT_EQ(l.GetCachedValue(), -3);

    level = 40;
    // A plain assignment to the variable goes unnoticed; whoever changes it has to notify.
    l.NotifyChanged();
    Tick();
    EXPECT_EQ(l.changes, 1);

    // Writing through the listener with its cache: no echo.
    EXPECT_EQ(l.SetValue(41), 41);
    EXPECT_EQ(level, 41);
    // The cache must be updated before Tick: the flush then compares 41 with 41 and stays silent.
    // Without this line the listener's own write would count as a second change.
    l.SetCachedValue(41);
    Tick();
    EXPECT_EQ(l.changes, 1);
    // The same value again: no notification at all.
    l.SetValue(41);
    // An equal value is dropped before the notification, so the anchor is still clean without a
    // Tick.
    EXPECT_FALSE(gPrmNotifierVar->GetAnchorOf(l.GetPrmId())->IsDirty());

    CPrmListenerVarShort unbound;
    EXPECT_EQ(unbound.GetVarAddress(), nullptr);
    EXPECT_EQ(unbound.GetValue(), 0);
    // There is no variable to store into, yet the value passed in is returned.
    EXPECT_EQ(unbound.SetValue(5), 5);
}

TEST_F(PrmListenerKindsTest, CentreBusWatcherTellsListenersOfRealChangesOnly)
{
    FakeSysStore sys;
    gLocalSysPrmRW = &sys;
    // Start takes over the current state of the store, here no main C and aux -1, before any
    // listener has joined.
    gCenterBusWatcher->Start();
    EXPECT_FALSE(gCenterBusMainC);
    EXPECT_EQ(gCenterBusAux, -1);

    // The constructor's flag decides whether the listener enters the list; the second one stays
    // out and must never be called.
    BusListener joined(true), apart(false);
    EXPECT_EQ(GetCenterBusListeners().GetCount(), 1);

    sys.aux = 3;
    gPrmNotifierSys->NotifyChanged(0x1700004B);
    Tick();
    EXPECT_EQ(joined.calls, 1);
    EXPECT_EQ(apart.calls, 0);
    EXPECT_EQ(gCenterBusAux, 3);

    // The watcher compares with the value it last published, so a notification without a change is
    // not passed on.
    gPrmNotifierSys->NotifyChanged(0x1700004B);  // the same value again
    Tick();
    EXPECT_EQ(joined.calls, 1);

    sys.mainC = 1;
    gPrmNotifierSys->NotifyChanged(0x1700004A);
    Tick();
    EXPECT_EQ(joined.calls, 2);
    EXPECT_TRUE(gCenterBusMainC);

    joined.Leave();
    EXPECT_EQ(GetCenterBusListeners().GetCount(), 0);
    // The watcher must let go of the local store, and the global pointer must leave it, before sys
    // goes out of scope.
    gCenterBusWatcher->ClearPrm();
    gLocalSysPrmRW = &GetNullPrmRW();
}

TEST(PackedLocalTime, FieldsSitInTheirBytes)
{
    struct tm t {};
    t.tm_sec = 5;
    t.tm_min = 4;
    t.tm_hour = 3;
    t.tm_mday = 2;
    t.tm_mon = 11;
    t.tm_year = 126;
    // One byte per field from the year down: 126 is 0x7E, 11 is 0x0B, then day, hour, minute and
    // second. As struct tm defines them, years count from 1900 and months from 0, so this is
    // December 2026.
    EXPECT_EQ(PackLocalTime(t), 0x7E0B02030405ull);
    struct tm now {};
    GetCurrentTm(&now);
    EXPECT_GE(now.tm_year, 120);
}

}  // namespace

#include "hmi/control/UICtrlVar.h"

namespace {

struct SourceWatcher : CHMICtrlListener {
    void OnSourceChanged() override { ++sourceChanges; }
    int sourceChanges = 0;
};

TEST_F(PrmListenerKindsTest, VariableControlReadsItsScriptAndIsQuietAfterSetValueQuiet)
{
    static int16_t gain = 7;
    CHMIScriptWriter w;
    CUICtrlVarShort::WriteScript(w, &gain);
    const std::vector<uint8_t> script = w.TakeBytes();
    CDataStreamTable stream(script.data(), static_cast<int>(script.size()));
    ASSERT_TRUE(stream.OpenRead());
    // The control gets its variable from the script alone: the writer's bytes pass through the
    // stream into the constructor, and the first value read is that of gain.
    CUICtrlVarShort ctrl(stream, nullptr);
    ctrl.OnAttach();
    EXPECT_FALSE(ctrl.HasOwnValue());
    EXPECT_EQ(ctrl.GetValue(), 7);
    EXPECT_EQ(ctrl.GetRange().min, 0);
    EXPECT_EQ(ctrl.GetRange().max, 0);

    SourceWatcher watcher;
    ctrl.AddListener(&watcher);
    gain = -300;
    ctrl.NotifyChanged();  // the variable's changer tells the listener part
    Tick();
    EXPECT_EQ(watcher.sourceChanges, 1);

    // The control writes the variable; after SetValueQuiet with that value
    // the flush finds nothing to report.
    ctrl.SetValueQuiet(12, 99);
    ctrl.PutValue(12);
    EXPECT_EQ(gain, 12);
    Tick();
    EXPECT_EQ(watcher.sourceChanges, 1);
    // The second argument of SetValueQuiet became the upper end of the range, which was 0 before.
    EXPECT_EQ(ctrl.GetRange().max, 99);
    // The watcher is declared after the control and destroyed first, so it has to leave the list
    // here.
    ctrl.GetListeners().Remove(&watcher);
}

TEST_F(PrmListenerKindsTest, VariableControlWithoutAVariableKeepsItsOwnValue)
{
    // A script of one zero word names no variable, so the control falls back to a value of its
    // own.
    const uint32_t zero = 0;
    CDataStreamTable stream(&zero, sizeof zero);
    ASSERT_TRUE(stream.OpenRead());
    CUICtrlVarChar ctrl(stream, nullptr);
    ctrl.OnAttach();
    EXPECT_TRUE(ctrl.HasOwnValue());
    EXPECT_EQ(ctrl.GetAttachedAnchor(), nullptr) << "unbound";
    ctrl.PutValue(-5);
    EXPECT_EQ(ctrl.GetValue(), -5);
    ctrl.PutValue(300);  // stored as a char
    // The stored value wraps to eight bits: 300 - 256 = 44.
    EXPECT_EQ(ctrl.GetValue(), 44);
}

}  // namespace

#include "params/store/TmpUsrPrmRW.h"

namespace {

TEST_F(PrmListenerKindsTest, TemporaryUserStoreWorksOnItsOwnRecord)
{
    ASSERT_NE(gTmpUsrPrmRW, nullptr);
    EXPECT_EQ(gTmpUsrPrmRW->GetNotifier(), gPrmNotifierTmpUser);
    const PrmId name0 = 0x18000000;  // user group 0, element 0: the name
    ASSERT_TRUE(gTmpUsrPrmRW->Set(name0, 'A'));
    EXPECT_EQ(gTmpUsrPrmRW->Get(name0), 'A');
    EXPECT_EQ(gTmpUsrPrmRW->GetRecord()[0], 'A');
    EXPECT_NE(gTmpUsrPrmRW->GetRecord(), nullptr);
}

}  // namespace

#include "params/target/CenterBusChSwitcher.h"
#include "params/target/TargetCh.h"

namespace {

struct CountingTarget : CTargetCh {
    void OnTargetChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(PrmListenerKindsTest, CentreBusSwitcherSelectsNothingUntilItHasAnAux)
{
    CountingTarget target;
    // An aux of -1 means none yet: the switcher joins the centre-bus list but leaves the target
    // alone.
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
    switcher.OnCenterBusChanged();
    // The quiet selection of a channel left the counter at 1; going back to aux 5 raises it to 2.
    // The next call finds aux 5 already selected and adds nothing.
    EXPECT_EQ(target.GetKind(), kTargetChAux);
    EXPECT_EQ(target.changes, 2);
    switcher.OnCenterBusChanged();
    EXPECT_EQ(target.changes, 2);
}

}  // namespace
