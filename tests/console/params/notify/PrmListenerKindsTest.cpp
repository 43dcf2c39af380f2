/*
 * Checks that each kind of listener is paired with the right notifier and store, and that changes
 * reach it. A test changes a store or a variable, the notifier is told either by the store or by
 * an explicit call, and Tick then delivers the change to the attached listeners. What a listener
 * reports depends on its cached value, so a Tick that finds no difference causes no OnChange.
 */
#include "console/params/notify/PrmListenerKinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/runtime/DataStream.h"
#include "console/params/notify/PrmNotifiers.h"
#include "host/core/Hook.h"
#include "console/params/id/PrmNames.h"
#include "support/FakePrmStore.h"
#include "support/SceneStoreFixture.h"
#include "support/ScopedGlobal.h"

using namespace scenetest;

namespace {

class PrmListenerKindsTest : public SceneStoreTest {};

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
    // A plain listener works on the scene store; a variable listener has no store behind it and
    // gets the null one.
    EXPECT_EQ(scene.GetPrmRW(), gCurSceneRW);
    EXPECT_EQ(var.GetPrmRW(), &GetNullPrmRW());
}

TEST_F(PrmListenerKindsTest, SettingsChangedFlagIsSetByTheSettingsNotifiersOnly)
{
    // Static, because the hook's lambda captures nothing and so cannot use an ordinary local.
    static int calls;
    HookInstaller settings(gPrmSettingsChangedHook, [] { ++calls; });
    struct Case {
        const char* name;
        CPrmNotifier* notifier;
        bool sets;
    };
    const Case cases[] = {{"scene", gPrmNotifierScene, true},       {"system", gPrmNotifierSys, true},
                          {"user", gPrmNotifierUser, true},         {"network", gPrmNotifierNet, true},
                          {"temporary user", gPrmNotifierTmpUser, false}, {"variables", gPrmNotifierVar, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        c.notifier->NotifyChanged(1);
        EXPECT_EQ(calls != 0, c.sets);
        calls = 0;
        c.notifier->NotifyAll();
        EXPECT_EQ(calls != 0, c.sets);
    }
    // A real write calls the hook at once, without waiting for a Tick.
    calls = 0;
    ASSERT_TRUE(gCurSceneRW->Set(ChId(0, 8), 1));
    EXPECT_EQ(calls, 1);
}

TEST_F(PrmListenerKindsTest, UserListenersReadTheUserStoreAndTellTheirOwnerOrRedrawTheirPane)
{
    test::FakePrmStore users;
    // The fake store must be in place before the listeners are asked for their store.
    test::ScopedGlobal localUser(gLocalUsrPrmRW, &users);
    const PrmId homeScreen = UserPrmId(kUserPrmHomeScreen);
    struct Owner : CPrmListener {
        void OnSubChange(CPrmListener* sub) override { told.push_back(sub); }
        std::vector<CPrmListener*> told;
    } owner;
    struct Pane final : CPrmDrawTarget {
        void Draw() override { ++draws; }
        int draws = 0;
    } pane;
    // The constructor argument picks the route: the first listener reports to its owner through
    // OnSubChange, the second calls Draw on its pane.
    CPrmListenerUser owned(&owner), drawn(&pane);
    for (CPrmListenerUser* l : {&owned, &drawn}) {
        EXPECT_EQ(l->GetNotifier(), gPrmNotifierUser);
        EXPECT_EQ(l->GetPrmRW(), &users);
        l->InitPrm(homeScreen);
    }
    users.values[homeScreen] = 1;
    // Writing into the fake's values tells nobody, so the notifier has to be called by hand.
    gPrmNotifierUser->NotifyChanged(homeScreen);
    Tick();
    EXPECT_EQ(owned.GetCachedValue(), 1);
    EXPECT_EQ(owner.told, std::vector<CPrmListener*>{&owned}) << "the owner hears of its member";
    EXPECT_EQ(pane.draws, 1) << "the pane redraws";
    Tick();
    EXPECT_EQ(pane.draws, 1);
    owned.ClearPrm();
    drawn.ClearPrm();
}

TEST_F(PrmListenerKindsTest, NameListenerReadsEveryCharacterAndHearsEveryChange)
{
    // Ch 3 name: prm 0, subs 0..5.
    const char name[] = "KICK 1";
    // The loop leaves out the terminator, so GetText has to supply it.
    for (int k = 0; k < 6; ++k) ASSERT_TRUE(gCurSceneRW->Set(ChId(3, 0, k), name[k]));
    struct Name : CPrmListenerName {
        Name() : CPrmListenerName(6, 256) {}
        void OnChange() override { ++changes; }
        int changes = 0;
    } l;
    l.InitPrm(ChId(3, 0));
    EXPECT_STREQ(l.GetText(), "KICK 1");
    // The text spans six ids. The listener sits on the whole anchor, re-reads after any scene
    // change and calls OnChange when the text differs.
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
    // A direct assignment to the variable stays unnoticed by the notifier until this call.
    l.NotifyChanged();
    Tick();
    EXPECT_EQ(l.changes, 1);

    // Writing through the listener with its cache: no echo.
    EXPECT_EQ(l.SetValue(41), 41);
    EXPECT_EQ(level, 41);
    l.SetCachedValue(41);
    Tick();
    EXPECT_EQ(l.changes, 1);
    // The same value again: no notification at all.
    l.SetValue(41);
    // Checked on the anchor, because an unchanged count alone would not show whether a
    // notification was raised.
    EXPECT_FALSE(gPrmNotifierVar->GetAnchorOf(l.GetPrmId())->IsDirty());

    CPrmListenerVarShort unbound;
    EXPECT_EQ(unbound.GetVarAddress(), nullptr);
    EXPECT_EQ(unbound.GetValue(), 0);
    // Without a variable SetValue still answers its argument, though there is nowhere to store it.
    EXPECT_EQ(unbound.SetValue(5), 5);
}

}  // namespace
