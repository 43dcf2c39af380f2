// The effect, GEQ and insert controls: which parameter they edit as the
// selection and the link switches change, and the locks that refuse edits
// by the user's rights.
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/rack/VFxTestFixture.h"

using namespace vfxtest;

namespace {

constexpr int kDelayX2 = kFxAlgoDelayX2;

// A holder that counts the changes its control reports.
class CountingHolder : public CHMICtrlListener {
public:
    void OnSourceChanged() override { ++changes; }
    int changes = 0;
};

// Each test opens a popup with one control through Hold, changes the selection, the link switch or
// a user right, and then reads back which parameter the control is bound to. Selection changes are
// seen as soon as Select returns in several tests, while parameter writes are followed by Ticks(2)
// before the binding is read.
class FxControlsTest : public VFxTest {
protected:
    // A pane holding one control, with an optional selector.
    template <class Control>
    CHMIPaneCtrlHolder* Hold(PrmId id, int selector = -1, const CHMICtrlLock* lock = nullptr)
    {
        // A selector of -1 adds no selector entry, so 0 remains usable as a real index. The
        // selector and the lock are scripted after the holder whose control they apply to.
        OpenPopup([=](CHMIScriptBuilder& b) {
            b.Add<CHMIPaneCtrlHolder>(HMIPt(10, 10), HMICtrl<Control>(id));
            if (selector >= 0) b.Add<CtrlPrmSelector>(selector);
            if (lock) b.Add<CtrlLock>(lock);
        });
        // Tests that open several popups call CloseAll between them, so one of these panes is open
        // at a time.
        return Nth<CHMIPaneCtrlHolder>(0);
    }
    // Gives the id the control listens to at this moment, so two calls around a change show
    // whether it was rebound. The holder must not be null and its control must be a CPrmListener.
    static PrmId BoundId(CHMIPaneCtrlHolder* holder)
    {
        return dynamic_cast<CPrmListener*>(holder->GetControl())->GetPrmId();
    }
    void LinkDelayX2(int unit, int on)
    {
        // The algorithm goes first, so the unit already runs the dual effect when the link switch
        // is written.
        Write(Fx(unit, kUnitPrmAlgorithm), kDelayX2);
        Write(Fx(unit, kFxPrmDualLink), on);
        Ticks(2);
    }
};

TEST_F(FxControlsTest, SelectedEffectControlFollowsTheSelection)
{
    // Value 7 holds 3 in unit 1 and 5 in unit 3, so the value a control shows tells which unit it
    // reads.
    for (int unit : {1, 3}) Write(Fx(unit, kUnitPrmAlgorithm), kDelayX2);
    Write(Fx(1, kUnitPrmValues, 7), 3);
    Write(Fx(3, kUnitPrmValues, 7), 5);
    CHMIPaneCtrlHolder* holder = Hold<CUICtrlPrmSelFx>(kUnitPrmValues, 7);
    ASSERT_NE(holder, nullptr);
    // The ids differ in their second byte, which is the unit: 00 here, then 01 and 03 in the cases
    // below. The 07 after it is the selector given to Hold.
    EXPECT_EQ(BoundId(holder), 0x0D000702);
    CountingHolder counter;
    holder->GetControl()->AddListener(&counter);
    struct Case {
        int unit;
        PrmId id;
        int value;
    } const cases[] = {{1, 0x0D010702, 3}, {3, 0x0D030702, 5}, {1, 0x0D010702, 3}};
    // The third case returns to unit 1, which shows that a control already moved once can go back.
    // The counter is zeroed before each Select, so exactly one report per selection change is
    // expected.
    for (const Case& c : cases) {
        counter.changes = 0;
        GetTargetFxServer().Select(c.unit, 0, false);
        EXPECT_EQ(BoundId(holder), c.id) << c.unit;
        EXPECT_EQ(holder->GetControl()->GetValue(), c.value) << c.unit;
        EXPECT_EQ(counter.changes, 1) << "the pane hears of the new value, FX " << c.unit + 1;
    }
    // The counter is a local, while the control it was added to belongs to a popup that is still
    // open here.
    counter.Attach(nullptr);
}

TEST_F(FxControlsTest, LinkedDualAlgorithmEditsTheFirstChannel)
{
    LinkDelayX2(0, 1);
    // With LINK on, an index in the second channel is folded back onto the first: value 12 becomes
    // 3, nine lower, and half switch 1 becomes 0. Switch 0 is in the first channel already and
    // stays the same either way.
    struct Case {
        int prm, selector;
        PrmId linked, unlinked;
    } const cases[] = {
        {kUnitPrmValues, 12, Fx(0, kUnitPrmValues, 3), Fx(0, kUnitPrmValues, 12)},
        {kFxPrmHalfSw, 1, Fx(0, kFxPrmHalfSw, 0), Fx(0, kFxPrmHalfSw, 1)},
        {kFxPrmHalfSw, 0, Fx(0, kFxPrmHalfSw, 0), Fx(0, kFxPrmHalfSw, 0)},
    };
    for (const Case& c : cases) {
        // The pass before ended with LINK off, so it is switched on again before the control is
        // made. The same live control must then move when LINK goes off.
        LinkDelayX2(0, 1);
        CHMIPaneCtrlHolder* holder = Hold<CUICtrlPrmSelFx>(c.prm, c.selector);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(BoundId(holder), c.linked) << c.prm << "/" << c.selector;
        Write(Fx(0, kFxPrmDualLink), 0);
        Ticks(2);
        EXPECT_EQ(BoundId(holder), c.unlinked) << "LINK off, " << c.prm << "/" << c.selector;
        CloseAll();
    }
}

TEST_F(FxControlsTest, RackBypassFollowsItsUnitsLink)
{
    LinkDelayX2(0, 1);
    CHMIPaneCtrlHolder* holder = Hold<CUICtrlPrmFx>(Fx(0, kFxPrmHalfSw, 1));
    ASSERT_NE(holder, nullptr);
    // The control was made for switch 1 but is bound to switch 0 because its unit is linked. It
    // must still remember the 1, since unlinking below brings it back there.
    EXPECT_EQ(BoundId(holder), Fx(0, kFxPrmHalfSw, 0));
    GetTargetFxServer().Select(2, 0, false);
    EXPECT_EQ(BoundId(holder), Fx(0, kFxPrmHalfSw, 0)) << "a rack control keeps its unit";
    Write(Fx(0, kFxPrmDualLink), 0);
    Ticks(2);
    EXPECT_EQ(BoundId(holder), Fx(0, kFxPrmHalfSw, 1));
    Write(Fx(0, kFxPrmDualLink), 1);
    Ticks(2);
    EXPECT_EQ(BoundId(holder), Fx(0, kFxPrmHalfSw, 0));
}

TEST_F(FxControlsTest, DummiesNeverWriteTheAlgorithm)
{
    // The two units get different algorithms and are checked separately: the selected dummy aims
    // at unit 2, the rack dummy at unit 0.
    Write(Fx(0, kUnitPrmAlgorithm), kFxAlgoMultiTapDelay);
    Write(Fx(2, kUnitPrmAlgorithm), kFxAlgoStChorus);
    GetTargetFxServer().Select(2, 0, true);
    // Steps in both directions and one larger than 1 are tried, and each pass also tries SetValue,
    // so both ways of editing are covered.
    for (int step : {1, -1, 5}) {
        CHMIPaneCtrlHolder* sel = Hold<CUICtrlPrmSelFxDummy>(kUnitPrmAlgorithm);
        ASSERT_NE(sel, nullptr);
        // A dummy still shows a value, 7 for this algorithm; only its edits have no effect.
        EXPECT_EQ(sel->GetControl()->GetValue(), 7);
        sel->Step(step, 0);
        sel->SetValue(9);
        Ticks(2);
        EXPECT_EQ(Get(Fx(2, kUnitPrmAlgorithm)), kFxAlgoStChorus) << step;
        CloseAll();
        CHMIPaneCtrlHolder* rack = Hold<CUICtrlPrmFxDummy>(Fx(0, kUnitPrmAlgorithm));
        ASSERT_NE(rack, nullptr);
        rack->Step(step, 0);
        rack->SetValue(2);
        Ticks(2);
        EXPECT_EQ(Get(Fx(0, kUnitPrmAlgorithm)), kFxAlgoMultiTapDelay) << step;
        CloseAll();
    }
}

TEST_F(FxControlsTest, SelectedInsertControlKeepsItsInsert)
{
    GetTargetExtInsServer().Select(1, false);
    CHMIPaneCtrlHolder* holder = Hold<CUICtrlPrmSelExtIns>(kExtInsPrmOn);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(BoundId(holder), ExtIns(1, kExtInsPrmOn));
    GetTargetExtInsServer().Select(2, false);
    Ticks(2);
    // The insert control takes the selection when it is made and keeps it: it stays on insert 1
    // after insert 2 is selected, unlike the effect and GEQ controls.
    EXPECT_EQ(BoundId(holder), ExtIns(1, kExtInsPrmOn));
}

TEST_F(FxControlsTest, SelectedGeqControlFollowsTheSelectionAndItsLink)
{
    CHMIPaneCtrlHolder* holder = Hold<CUICtrlPrmSelGeq>(kUnitPrmValues, 10);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(BoundId(holder), Geq(0, kUnitPrmValues, 10));
    GetTargetGeqServer().Select(3, false);
    EXPECT_EQ(BoundId(holder), Geq(3, kUnitPrmValues, 10));
    auto* control = dynamic_cast<CUICtrlPrmSelGeq*>(holder->GetControl());
    // An id set directly replaces the one that came from the selection: the control goes to unit
    // 2, value 4, although GEQ unit 3 is still selected.
    control->SetParamId(Geq(2, kUnitPrmValues, 4));
    EXPECT_EQ(BoundId(holder), Geq(2, kUnitPrmValues, 4));
}

// ---- locks

class FxLocksTest : public FxControlsTest {
protected:
    static PrmId Right(int group, int unit) { return UserPrmId(group, unit); }
    // A right of 0 is withdrawn and 1 is granted. Units count from 0, so Right(kUserPrmGeqAccess,
    // 3) is the right to GEQ 4.
    void Forbid(PrmId right) { SetUser(right, 0); }
};

// The lock tests build on this state: they withdraw one right and can put any refusal down to it.
TEST_F(FxLocksTest, EveryRightIsGrantedToAFreshUser)
{
    for (int unit = 0; unit < 4; ++unit) {
        EXPECT_FALSE(FxUnitForbidden(unit)) << unit;
        EXPECT_FALSE(GeqUnitForbidden(unit)) << unit;
        EXPECT_FALSE(ExtInsUnitForbidden(unit)) << unit;
    }
    EXPECT_FALSE(InPatchbayForbidden());
    EXPECT_FALSE(OutPatchbayForbidden());
}

TEST_F(FxLocksTest, LocksFollowTheRightsTheyTest)
{
    const PrmId inPb = UserPrmId(kUserPrmFunctions, kUserFuncInPatchbay);
    const PrmId outPb = UserPrmId(kUserPrmFunctions, kUserFuncOutPatchbay);
    struct Case {
        const char* name;
        PrmId forbidden;
        int fx, geq, ins;  // the selection
        // The sel locks depend on the selection, the last three on a fixed unit. A link lock
        // covers a pair, so withdrawing GEQ 4 with GEQ 3 selected leaves selGeq open but locks
        // selGeqLink. Withdrawing GEQ 1 locks link34 as well as link12, while GEQ 2 locks link12
        // alone. The effect destination also needs the input patchbay right, and the insert source
        // needs both patchbay rights.
        bool selFx, selFxDst, selGeq, selGeqLink, selExtIns, selExtInsSrc, link12, link34, insSrc2;
    } const cases[] = {
        // The link locks of the 3/4 pair refuse when GEQ 4 is withdrawn (linking overwrites its bands).
        {"GEQ 4, GEQ 4 selected", Right(kUserPrmGeqAccess, 3), 0, 3, 0, false, false, true, true, false, false,
         false, true, false},
        {"GEQ 4, GEQ 3 selected", Right(kUserPrmGeqAccess, 3), 0, 2, 0, false, false, false, true, false, false,
         false, true, false},
        {"GEQ 1, GEQ 3 selected", Right(kUserPrmGeqAccess, 0), 0, 2, 0, false, false, false, true, false, false,
         true, true, false},
        {"GEQ 2, GEQ 1 selected", Right(kUserPrmGeqAccess, 1), 0, 0, 0, false, false, false, true, false, false,
         true, false, false},
        {"FX 3, FX 3 selected", Right(kUserPrmFxAccess, 2), 2, 0, 0, true, true, false, false, false, false, false,
         false, false},
        {"FX 3, FX 2 selected", Right(kUserPrmFxAccess, 2), 1, 0, 0, false, false, false, false, false, false,
         false, false, false},
        {"input patchbay", inPb, 0, 0, 0, false, true, false, false, false, true, false, false, true},
        {"output patchbay", outPb, 0, 0, 0, false, false, false, false, false, true, false, false, true},
        {"EXT FX 2, EXT FX 2 selected", Right(kUserPrmExtInsAccess, 1), 0, 0, 1, false, false, false, false, true,
         true, false, false, true},
        {"EXT FX 2, EXT FX 1 selected", Right(kUserPrmExtInsAccess, 1), 0, 0, 0, false, false, false, false, false,
         false, false, false, true},
    };
    // A link lock is given the first unit of its pair, 0 for 1/2 and 2 for 3/4. The source lock's
    // 1 is EXT FX 2.
    const CUICtrlLockGeqLink link12(0), link34(2);
    const CUICtrlLockExtInsSrc insSrc2(1);
    for (const Case& c : cases) {
        SetUser(c.forbidden, 0);
        GetTargetFxServer().Select(c.fx, 0, true);
        GetTargetGeqServer().Select(c.geq, true);
        GetTargetExtInsServer().Select(c.ins, true);
        EXPECT_EQ(gFxCtrlLocks->selFx.IsLocked(), c.selFx) << c.name;
        EXPECT_EQ(gFxCtrlLocks->selFxDst.IsLocked(), c.selFxDst) << c.name;
        EXPECT_EQ(gFxCtrlLocks->selGeq.IsLocked(), c.selGeq) << c.name;
        EXPECT_EQ(gFxCtrlLocks->selGeqLink.IsLocked(), c.selGeqLink) << c.name;
        EXPECT_EQ(gFxCtrlLocks->selExtIns.IsLocked(), c.selExtIns) << c.name;
        EXPECT_EQ(gFxCtrlLocks->selExtInsSrc.IsLocked(), c.selExtInsSrc) << c.name;
        EXPECT_EQ(link12.IsLocked(), c.link12) << c.name;
        EXPECT_EQ(link34.IsLocked(), c.link34) << c.name;
        EXPECT_EQ(insSrc2.IsLocked(), c.insSrc2) << c.name;
        // The right is given back so that each case runs with a single right withdrawn. The locks
        // made before the loop must read the rights anew at each IsLocked call.
        SetUser(c.forbidden, 1);
    }
}

TEST_F(FxLocksTest, WithdrawnGeqRefusesItsControlsAndKeepsTheValue)
{
    Write(Geq(3, kUnitPrmValues, 10), 20);
    GetTargetGeqServer().Select(3, true);
    Forbid(Right(kUserPrmGeqAccess, 3));
    CHMIPaneCtrlHolder* holder = Hold<CUICtrlPrmSelGeq>(kUnitPrmValues, 10, &gFxCtrlLocks->selGeq);
    ASSERT_NE(holder, nullptr);
    // Clearing the sub-display first ties the denial found below to this edit.
    subdisptest::ClearSubDisp();
    // The edit asks for a value three above the current step, so it is a real change and not a
    // repeat of what is there.
    holder->SetValue(holder->GetStepValue() + 3);
    Ticks(2);
    EXPECT_EQ(Get(Geq(3, kUnitPrmValues, 10)), 20);
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
}

TEST_F(FxLocksTest, ScriptedLinkLockReadsItsUnit)
{
    // GEQ 1 is withdrawn although the control edits the link of unit 2; the 3/4 link lock refuses
    // in that case too.
    Forbid(Right(kUserPrmGeqAccess, 0));
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CHMIPaneCtrlHolder>(HMIPt(10, 10), HMICtrl<CUICtrlPrmGeq>(Geq(2, kUnitPrmPairLink)));
        // The lock is made by the factory from the script, and the byte 2 written here is the unit
        // it reads back. GetUnit below confirms that the byte arrived.
        b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockGeqLink>, [](CHMIScriptWriter& w) { w.U8(2); });
    });
    CHMIPaneCtrlHolder* holder = Nth<CHMIPaneCtrlHolder>(0);
    ASSERT_NE(holder, nullptr);
    auto* lock = dynamic_cast<CUICtrlLockGeqLink*>(holder->GetControl()->GetLock());
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->GetUnit(), 2);
    subdisptest::ClearSubDisp();
    holder->SetValue(1);
    Ticks(2);
    EXPECT_EQ(Get(Geq(2, kUnitPrmPairLink)), 0);
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
    EXPECT_TRUE(CUICtrlLockGeqLink().IsLocked()) << "a lock without its unit refuses";
}

}  // namespace
