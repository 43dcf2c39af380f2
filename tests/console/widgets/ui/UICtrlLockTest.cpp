/*
 * Checks the locks that decide whether a control may change its parameter: channel locks and their
 * mute forms, locks on the selected channel, user-parameter locks and layer locks. Most tests
 * write 0 or 1 to user parameters with SetUser and ask the same lock again, so a lock has to read
 * the store at each question and not when it is built. The last two tests put locks on real
 * controls, through a pane script and through SetLock, where a refused step must leave the scene
 * store as it was and show the denial.
 */
#include "console/widgets/ui/UICtrlLock.h"

#include <gtest/gtest.h>

#include <memory>

#include "console/hmi/script/HMIPaneStream.h"
#include "support/HMITestPanes.h"
#include "support/UICtrlFixture.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/params/id/PrmNames.h"

namespace {

using ctrltest::HoldersOf;
using ctrltest::MakeHolder;
using ctrltest::SysId;
using ctrltest::UICtrlTest;
using ctrltest::UserId;

// Both helpers leave the parameter they touched at 1, so that several checks can follow one
// another in a test without unlocking in between.
class UICtrlLocks : public UICtrlTest {
protected:
    // Unlocked while everything is allowed; locked while `forbidden` reads
    // 0; unlocked again when it is allowed.
    void ExpectDecidedBy(const CHMICtrlLock& lock, PrmId forbidden, const char* what)
    {
        EXPECT_FALSE(lock.IsLocked()) << what;
        SetUser(forbidden, 0);
        EXPECT_TRUE(lock.IsLocked()) << what;
        SetUser(forbidden, 1);
        EXPECT_FALSE(lock.IsLocked()) << what;
    }
    // Means something only while the lock is otherwise open, because the state beforehand is not
    // checked here. The parameter goes back to 1 at the end, since a 0 left behind could lock a
    // later case.
    void ExpectNotDecidedBy(const CHMICtrlLock& lock, PrmId other, const char* what)
    {
        SetUser(other, 0);
        EXPECT_FALSE(lock.IsLocked()) << what;
        SetUser(other, 1);
    }
};

TEST_F(UICtrlLocks, ATargetLockGoesByTheChannelSlotThenItsSection)
{
    struct Case {
        const char* what;
        int kind, index, inputMask, outputMask;
        PrmId decides;
        PrmId ignored;
    };
    // A mask of 255 names no section, so the channel slot in group 4 decides. Slots run on across
    // the kinds: CH from 0, MAIN L, R and C at 32 to 34, AUX from 35, MTX from 43, so MTX 4 is 43
    // + 3 = 46. The other masks pick a section, in group 5 for a CH and in group 6 for an AUX or
    // MTX; AUX 2 therefore leaves its input mask 0, UserId(5, 0), unasked.
    const Case cases[] = {
        {"CH 3", kTargetChCh, 2, 255, 255, UserId(4, 2), UserId(5, 0)},
        {"CH 3 section 3", kTargetChCh, 2, 3, 255, UserId(5, 3), UserId(6, 3)},
        {"CH 32", kTargetChCh, 31, 255, 255, UserId(4, 31), UserId(4, 30)},
        {"MAIN L", kTargetChMain, 0, 255, 255, UserId(4, 32), UserId(4, 33)},
        {"MAIN R", kTargetChMain, 1, 255, 255, UserId(4, 33), UserId(4, 32)},
        {"MAIN C", kTargetChMainC, 0, 255, 255, UserId(4, 34), UserId(4, 32)},
        {"AUX 2", kTargetChAux, 1, 255, 255, UserId(4, 36), UserId(4, 35)},
        {"AUX 2 section 2", kTargetChAux, 1, 0, 2, UserId(6, 2), UserId(5, 0)},
        {"MTX 4", kTargetChMtx, 3, 255, 255, UserId(4, 46), UserId(4, 45)},
        {"MTX 4 section 9", kTargetChMtx, 3, 255, 9, UserId(6, 9), UserId(4, 3)},
        {"DCA 6", kTargetChDca, 5, 255, 255, UserId(11), UserId(4, 5)},
        {"MUTE 3", kTargetChMute, 2, 255, 255, UserId(10), UserId(4, 2)},
    };
    for (const Case& c : cases) {
        // The lock is given the target's address, so the target is declared first and outlives it.
        const CTargetCh target(c.kind, c.index);
        const CUICtrlLockTargetCh lock(&target, c.inputMask, c.outputMask);
        ExpectDecidedBy(lock, c.decides, c.what);
        ExpectNotDecidedBy(lock, c.ignored, c.what);
    }
}

TEST_F(UICtrlLocks, AChannelLockWithoutATargetNeverRefuses)
{
    const CTargetCh none;
    // One lock has a null target, the other a default-built one. Slot 0 of group 4 belongs to CH
    // 1, so clearing it would show up if either were taken for the first channel.
    for (const CUICtrlLockTargetCh& lock : {CUICtrlLockTargetCh(nullptr, 0, 0), CUICtrlLockTargetCh(&none, 0, 0)}) {
        SetUser(UserId(4, 0), 0);
        SetUser(UserId(11), 0);
        EXPECT_FALSE(lock.IsLocked());
    }
}

TEST_F(UICtrlLocks, MainMutesAreLockedWhileTheSystemHoldsThemOff)
{
    const CTargetCh mainL(kTargetChMain, 0), mainC(kTargetChMainC, 0), ch(kTargetChCh, 4), dca(kTargetChDca, 0);
    const CUICtrlLockTargetChMute mainLock(&mainL), centreLock(&mainC), chLock(&ch), dcaLock(&dca);
    // With this setting at 1 the MAIN and centre mutes lock although each user parameter still
    // allows them.
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysId(kSysPrmMainMuteLock), 1));
    EXPECT_TRUE(mainLock.IsLocked());
    EXPECT_TRUE(centreLock.IsLocked());
    EXPECT_FALSE(chLock.IsLocked()) << "the setting holds only the MAIN mutes";
    // Has to be cleared before the next check, because ExpectDecidedBy first expects an open lock.
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysId(kSysPrmMainMuteLock), 0));
    // No masks were passed to these locks, so the sections are the mute lock's own: 7 in group 6
    // for an output channel, 12 in group 5 for an input channel. A DCA has no section and stays
    // with UserId(11).
    ExpectDecidedBy(mainLock, UserId(6, 7), "MAIN L: the output mute section");
    ExpectDecidedBy(chLock, UserId(5, 12), "CH 5: the input mute section");
    ExpectNotDecidedBy(chLock, UserId(5, 3), "CH 5");
    ExpectDecidedBy(dcaLock, UserId(11), "DCA 1");
}

TEST_F(UICtrlLocks, SelectedChannelLocksFollowTheSelection)
{
    // Built once, before any selection is made, and used for both channels: the lock must look up
    // the selected channel when asked. AUX 4 is slot 35 + 3 = 38.
    const CUICtrlLockSelCh lock;
    const CUICtrlLockSelChMute muteLock;
    gSelTargetCh->Select(kTargetChAux, 3);
    ExpectDecidedBy(lock, UserId(4, 38), "AUX 4");
    gSelTargetCh->Select(kTargetChCh, 7);
    ExpectDecidedBy(lock, UserId(4, 7), "CH 8");
    ExpectDecidedBy(muteLock, UserId(5, 12), "CH 8 mute");
}

TEST_F(UICtrlLocks, AUserLockRefusesWhileItsSwitchReadsZero)
{
    ExpectDecidedBy(CUICtrlLockUser(UserId(12, 3)), UserId(12, 3), "function switch 3");
    EXPECT_FALSE(CUICtrlLockUser().IsLocked()) << "no parameter";
    // Differs from the case above: having no parameter means nothing to refuse, while an id the
    // store can't resolve reads 0 and so counts as forbidden.
    EXPECT_TRUE(CUICtrlLockUser(UserId(99)).IsLocked()) << "a parameter that does not resolve reads 0";
}

TEST_F(UICtrlLocks, LayerSwitchesAreCheckedLayerByLayer)
{
    CUICtrlLockUserLayer lock;
    EXPECT_EQ(lock.GetUserPrmId(), UserId(13));
    // The layer is added as the index of UserId(13), so only layer 2 is refused here.
    SetUser(UserId(13, 2), 0);
    EXPECT_TRUE(lock.IsLockedForLayer(2));
    EXPECT_FALSE(lock.IsLockedForLayer(1));
    EXPECT_FALSE(lock.IsLocked()) << "the lock itself asks layer 0";
    EXPECT_EQ(lock.CheckLayer(1), 0);
    // Has to come before the refused CheckLayer below: it shows that asking for an allowed layer
    // returns 0 without bringing up the parameter layer of the sub display.
    EXPECT_NE(GetLCDSubDispManager()->GetCurrent(), &GetLCDSubDispManager()->GetPrmLayer());
    EXPECT_EQ(lock.CheckLayer(2), 1);
    EXPECT_TRUE(ShowsOperationDenied());
}

// A control with a lock from its pane script: user locks read their
// parameter id, target locks their two section masks.
TEST_F(UICtrlLocks, ScriptLocksReadTheirArguments)
{
    const PrmId pan = ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmPan);
    CHMIScriptBuilder b;
    hmitest::AddWindow(b, HMIPt(0, 0), HMISz(50, 50));
    b.Add<CHMIPaneCtrlHolder>(HMIPt(1, 1), HMICtrl<CUICtrlPrm>(pan))
        .Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockUser>, [](CHMIScriptWriter& w) { w.I32(UserId(12, 8)); });
    // The two bytes are the input mask, then the output mask. 200 does not fit a signed byte, so
    // it also shows that the masks are read unsigned.
    b.Add<CHMIPaneCtrlHolder>(HMIPt(1, 20), HMICtrl<CUICtrlPrm>(pan))
        .Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockSelChMute>, [](CHMIScriptWriter& w) { w.U8(4).U8(200); });
    const CHMIScript script = b.Build();
    std::unique_ptr<CHMIWindow> window(BuildWindowScript(&script));
    ASSERT_NE(window, nullptr);
    const std::vector<CHMIPaneCtrlHolder*> holders = HoldersOf(*window);
    ASSERT_EQ(holders.size(), 2u);
    // The casts check which lock type each factory made; a wrong or absent lock gives null and
    // stops the test before the pointers are used.
    auto* user = dynamic_cast<CUICtrlLockUser*>(holders[0]->GetControl()->GetLock());
    auto* mute = dynamic_cast<CUICtrlLockSelChMute*>(holders[1]->GetControl()->GetLock());
    ASSERT_TRUE(user && mute);
    EXPECT_EQ(user->GetUserPrmId(), UserId(12, 8));
    EXPECT_EQ(mute->GetInputMask(), 4);
    EXPECT_EQ(mute->GetOutputMask(), 200);
    // The script names no channel: the lock points at the global selected channel itself, not at a
    // copy.
    EXPECT_EQ(mute->GetTarget(), gSelTargetCh);
}

TEST_F(UICtrlLocks, ARefusedChangeKeepsTheValueAndSaysSo)
{
    const PrmId pan = ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmPan);
    const PrmId fader = ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmFader);
    // Gives the fader cases a known start with room below it, as each case steps down by one.
    ASSERT_TRUE(gCurSceneRW->Set(fader, 0));
    // Declared outside the loop so that it outlives each holder whose control points at it.
    CUICtrlLockUser lock(UserId(12, 0));
    struct Case {
        const char* what;
        PrmId id;
        CHMIValueStepper* stepper;
    };
    for (const Case& c : {Case{"encoder", pan, &gUICtrl->encoder}, Case{"pan", pan, &gUICtrl->pan},
                          Case{"level 10", fader, &gUICtrl->level10},
                          Case{"level table", fader, &gUICtrl->levelTable[SUICtrlGlobals::kLevel43]}}) {
        // Without this a denial shown in the round before would satisfy the check in this one.
        ClearSubDisp();
        auto holder = MakeHolder<CUICtrlPrm>(c.id);
        CHMIControl* control = holder->GetControl();
        control->SetStepper(c.stepper);
        control->SetLock(&lock);
        SetUser(UserId(12, 0), 0);
        const int before = gCurSceneRW->Get(c.id);
        control->Step(-1, 0);
        EXPECT_EQ(gCurSceneRW->Get(c.id), before) << c.what;
        EXPECT_TRUE(ShowsOperationDenied()) << c.what;
        SetUser(UserId(12, 0), 1);
        // The very same step as the refused one, which shows that the lock alone had stopped it
        // and not the stepper or the end of the range.
        control->Step(-1, 0);
        EXPECT_LT(gCurSceneRW->Get(c.id), before) << c.what << ": allowed again";
        // Level 10 and the level table share the fader, so each round puts back the value it
        // found.
        ASSERT_TRUE(gCurSceneRW->Set(c.id, before));
    }
}

}  // namespace
