// Controls bound to a target channel: the selected channel's family (pair
// halves, input-board port, id forms, delay time in samples) and the strip
// controls with their channel lock.
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

#include <gtest/gtest.h>

#include <memory>

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/SceneRW.h"
#include "support/ScopedGlobal.h"
#include "support/UICtrlFixture.h"
#include "console/widgets/ui/UISelectedCh.h"

namespace {

using ctrltest::SysId;
using ctrltest::UserId;

// Takes the parameter before the sub index, the reverse of ScenePrmId::Make, so that the sub index
// can default to 0.
constexpr PrmId Id(int block, int index, int prm, int sub = 0) { return ScenePrmId::Make(block, index, sub, prm); }

// A holder with a control of kind C built from the script fields.
template <class C, class... A>
std::unique_ptr<CHMICtrlHolder> Holder(A... args)
{
    // Writes the control's fields as script bytes and lets the holder read them back, so the
    // control is built the way a pane script builds it. The bytes and the stream exist only while
    // the holder is being constructed.
    CHMIScriptWriter w;
    w.Raw(HMICtrl<C>(args...).bytes);
    const std::vector<uint8_t> bytes = w.TakeBytes();
    CDataStreamTable stream(bytes.data(), static_cast<int>(bytes.size()));
    return std::make_unique<CHMICtrlHolder>(stream);
}

// The cast is unchecked: C has to be the type that was passed to Holder for this holder.
template <class C>
C& ControlOf(const std::unique_ptr<CHMICtrlHolder>& holder)
{
    return *static_cast<C*>(holder->GetControl());
}

// Replaces the fixture's selected channel with the one behind gUISelectedCh, which the controls
// under test follow.
class TargetChCtrls : public ctrltest::UICtrlTest {
protected:
    void MakeSelectedChannel() override { CreateUISelectedCh(); }
    void DestroySelectedChannel() override { DestroyUISelectedCh(); }
    static void SelectNow(int kind, int index)
    {
        // The selection is read back only after a tick. A failed ASSERT leaves just this function,
        // so the calling test would still run on.
        gUISelectedCh->Select(kind, index);
        Tick();
        ASSERT_EQ(gUISelectedCh->GetKind(), kind);
        ASSERT_EQ(gUISelectedCh->GetIndex(), index);
    }
};

TEST_F(TargetChCtrls, PairHalvesEditTheLeftAndRightChannel)
{
    // Index 5 is CH 6, the right half of its pair. Pairs start at even indexes, so the left
    // control gets 4 and the right one 5, while a plain selected-channel control stays on the
    // selected index.
    SelectNow(kTargetChCh, 5);
    auto left = Holder<CUICtrlPrmSelChL>(PrmId(kChPrmPan));
    auto right = Holder<CUICtrlPrmSelChR>(PrmId(kChPrmPan));
    auto own = Holder<CUICtrlPrmSelCh>(PrmId(kChPrmPan));
    EXPECT_EQ(ControlOf<CUICtrlPrmSelChL>(left).GetPrmId(), Id(kPrmBlockCh, 4, kChPrmPan)) << "CH 5";
    EXPECT_EQ(ControlOf<CUICtrlPrmSelChR>(right).GetPrmId(), Id(kPrmBlockCh, 5, kChPrmPan)) << "CH 6";
    // Remembered so that the write through the left control can be shown not to touch the right
    // channel.
    const int centre = ChValue(5, kChPrmPan);
    ControlOf<CUICtrlPrmSelChL>(left).PutValue(30);
    EXPECT_EQ(ChValue(4, kChPrmPan), 30);
    EXPECT_EQ(ChValue(5, kChPrmPan), centre);
    // The controls are kept, not rebuilt. Index 8 is a left half this time, so the right control
    // moves on to 9.
    SelectNow(kTargetChCh, 8);
    EXPECT_EQ(ControlOf<CUICtrlPrmSelChR>(right).GetPrmId(), Id(kPrmBlockCh, 9, kChPrmPan)) << "follows the selection";
    EXPECT_EQ(ControlOf<CUICtrlPrmSelCh>(own).GetPrmId(), Id(kPrmBlockCh, 8, kChPrmPan));
}

TEST_F(TargetChCtrls, TheInputBoardControlFollowsThePatchedPort)
{
    // Patches source 7 to input 2. The control is built with board index 0, and it must replace
    // that index by the source of the selected channel, which gives 7 and neither 0 nor 2.
    ASSERT_TRUE(gCurSceneRW->Set(Id(kPrmBlockInPb, 2, kPbPrmSource), 7));
    SelectNow(kTargetChCh, 2);
    auto gain = Holder<CUICtrlPrmSelChIB>(Id(kPrmBlockInBrd, 0, 3));
    EXPECT_EQ(ControlOf<CUICtrlPrmSelChIB>(gain).GetPrmId(), Id(kPrmBlockInBrd, 7, 3));
    // This form carries the sub index in bits 24 and up of the script's id: 2 << 24 gives sub
    // index 2 and leaves the low part as the parameter.
    auto sid = Holder<CUICtrlPrmSelChSID>(PrmId((2 << 24) | kChPrmFader));
    EXPECT_EQ(ControlOf<CUICtrlPrmSelChSID>(sid).GetPrmId(), Id(kPrmBlockCh, 2, kChPrmFader, 2));
    // The next control's id holds no sub index; it takes the 3 from this global instead.
    test::ScopedGlobal eqBand(gUIChEqBand, 3);
    auto band = Holder<CUICtrlPrmSelChCSID>(PrmId(40));
    EXPECT_EQ(ControlOf<CUICtrlPrmSelChCSID>(band).GetPrmId(), Id(kPrmBlockCh, 2, 40, 3)) << "the EQ screens' band";
}

TEST_F(TargetChCtrls, DelayTimeInSamplesIsLimitedTo400Milliseconds)
{
    SelectNow(kTargetChAux, 1);
    // A unit of -1 makes the control edit the delay in samples. The script passes id 0, so the
    // parameter comes from this setting and not from the script.
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysId(kSysPrmDelayUnit), -1));
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysId(kSysPrmSamplingRate), 1));
    Tick();
    auto delay = Holder<CUICtrlPrmSelChDlyTime>(PrmId(0));
    auto& c = ControlOf<CUICtrlPrmSelChDlyTime>(delay);
    EXPECT_EQ(c.GetPrmId(), Id(kPrmBlockAux, 1, kBusPrmDelaySamples));
    // 400 ms at 44100 samples a second is 44100 * 0.4 = 17640; at 48000 it is 19200. The limit has
    // to follow the rate on a control that already exists.
    EXPECT_EQ(c.GetRange().max, 17640) << "44.1 kHz";
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysId(kSysPrmSamplingRate), 0));
    Tick();
    EXPECT_EQ(c.GetRange().max, 19200) << "48 kHz";
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysId(kSysPrmDelayUnit), 0));
    Tick();
    EXPECT_EQ(c.GetPrmId(), Id(kPrmBlockAux, 1, kBusPrmDelayTime)) << "rebound when the unit changed";
    // Asked from the store instead of written as a number, so the check holds whatever range the
    // descriptor gives.
    int min = 0, max = 0;
    gCurSceneRW->GetRange(Id(kPrmBlockAux, 1, kBusPrmDelayTime), &min, &max);
    EXPECT_EQ(c.GetRange().max, max) << "the descriptor range otherwise";
}

TEST_F(TargetChCtrls, AStripControlEditsItsStripsChannelBehindItsLock)
{
    CTargetChServer strip;
    strip.Select(kTargetChCh, 3);
    // The script target is set only inside this lambda, while the control is built. Everything
    // afterwards has to work from the server the control took at that moment. Both masks are 255,
    // so no section takes part in the lock.
    auto fader = [&] {
        test::ScopedGlobal scriptTarget(gUIScriptTargetCh, &strip);
        return Holder<CUICtrlPrmTargetChVwL>(PrmId(kChPrmFader), 255, 255);
    }();
    auto& c = ControlOf<CUICtrlPrmTargetChVwL>(fader);
    EXPECT_EQ(c.GetServer(), &strip);
    EXPECT_EQ(c.GetPrmId(), Id(kPrmBlockCh, 3, kChPrmFader)) << "the strip's channel, not the selected one";
    c.PutValue(-100);
    EXPECT_EQ(ChValue(3, kChPrmFader), -100);
    SetUser(UserId(kUserPrmChannelAccess, 3), 0);
    ClearSubDisp();
    // Asks for a value five steps away from the present one; with an equal value, an unchanged
    // store would prove nothing about the refusal.
    fader->SetValue(c.GetStepValue() + 5);
    EXPECT_TRUE(ShowsOperationDenied());
    EXPECT_EQ(ChValue(3, kChPrmFader), -100) << "refused";
    SetUser(UserId(kUserPrmChannelAccess, 3), 1);
    CUICtrlLockTargetChSelf self;
    // This lock is its own target channel. The cast selects its CTargetCh base, so that the
    // comparison is between addresses of the same subobject.
    EXPECT_EQ(self.GetTarget(), static_cast<const CTargetCh*>(&self));
    self.Select(kTargetChCh, 3);
    SetUser(UserId(kUserPrmChannelAccess, 3), 0);
    EXPECT_TRUE(self.IsLocked());
}

TEST_F(TargetChCtrls, AStripControlOutlivingItsServerEditsNothing)
{
    // Held by pointer so that the server can be destroyed while the control that edits through it
    // lives on.
    auto strip = std::make_unique<CTargetChServer>();
    strip->Select(kTargetChCh, 3);
    auto fader = [&] {
        test::ScopedGlobal scriptTarget(gUIScriptTargetCh, strip.get());
        return Holder<CUICtrlPrmTargetChVwL>(PrmId(kChPrmFader), 255, 255);
    }();
    auto& c = ControlOf<CUICtrlPrmTargetChVwL>(fader);
    c.PutValue(-100);
    ASSERT_EQ(ChValue(3, kChPrmFader), -100);

    // From here on the control has to have dropped its server: a pointer kept to it would dangle
    // in each of the calls below.
    strip.reset();
    EXPECT_EQ(c.GetServer(), nullptr);
    EXPECT_EQ(c.GetPrmId(), kNoPrmId);
    c.BindParam(PrmId(kChPrmFader), 0);  // as a rebinding after a setting change does
    EXPECT_EQ(c.GetPrmId(), kNoPrmId);
    // Withdraws access to the channel the strip had. A lock that still remembered that channel
    // would now be locked.
    SetUser(UserId(kUserPrmChannelAccess, 3), 0);
    EXPECT_FALSE(c.GetLock()->IsLocked()) << "its lock keeps no channel of the server that went";
    // Differs from the -100 in the store, so a write that got through would be seen.
    c.PutValue(-50);
    EXPECT_EQ(ChValue(3, kChPrmFader), -100);
}

}  // namespace
