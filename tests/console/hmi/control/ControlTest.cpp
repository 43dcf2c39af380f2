/*
 * Follows a value request through a control built from script bytes: a lock can refuse it,
 * otherwise it is clamped to the range and stored in the bound variable or in the control's own
 * byte. A change then reaches the callback and the holder, and the holder's Refresh gets the part
 * that was cut off. Script items such as id, default, stepper and lock act on the control built
 * just before them. Tests that check gCallbacks clear it first, since it is shared. Holders own
 * their controls, so deleting a holder or window ends the control too.
 */
#include "console/hmi/control/HMIControl.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/HMITestPanes.h"
#include "console/hmi/input/HMICursor.h"

namespace {

// A holder that records what reaches it.
class RecordingHolder : public CHMICtrlHolder {
public:
    using CHMICtrlHolder::CHMICtrlHolder;
    void OnValueChanged(int position) override { changed.push_back(position); }
    // The excess is the request minus the clamped value, so its sign tells which end was passed.
    void Refresh(int excess) override { excesses.push_back(excess); }
    std::vector<int> changed;
    std::vector<int> excesses;
};

std::vector<int> gCallbacks;
// Gets the step position and not the raw value: under a stepper of 5, value 25 arrives here as 5.
void RecordCallback(CHMIControl*, int position)
{
    gCallbacks.push_back(position);
}

// Builds a control of kind C from its script fields into a recording holder.
template <class C, class... A>
RecordingHolder* MakeHolder(A&&... args)
{
    CHMIScriptWriter w;
    w.Raw(HMICtrl<C>(std::forward<A>(args)...).bytes);
    // Static, so the script bytes are still there after the function returns. Each set of template
    // arguments has its own vector, and the next call with the same set replaces its contents.
    static std::vector<uint8_t> bytes;
    bytes = w.TakeBytes();
    CDataStreamTable stream(bytes.data(), static_cast<int>(bytes.size()));
    // The caller owns the holder and has to delete it.
    return new RecordingHolder(stream);
}

// With the range -5 to 5, asking for 9 leaves an excess of 9 - 5 = 4, and -8 leaves -8 + 5 = -3.
// Asking for -5 at the end is within the range and already set, so the count stays at 2.
TEST(HMIControl, CharControlClampsNotifiesAndReportsTheExcess)
{
    int8_t var = 0;
    RecordingHolder* h = MakeHolder<CHMICtrlChar>(&var, -5, 5);
    CHMIControl* c = h->GetControl();
    c->SetCallback(&RecordCallback);
    gCallbacks.clear();

    EXPECT_EQ(c->SetValue(9), 5);
    EXPECT_EQ(var, 5);
    EXPECT_EQ(gCallbacks, std::vector<int>{5});
    EXPECT_EQ(h->changed, std::vector<int>{5});
    EXPECT_EQ(h->excesses, std::vector<int>{4});

    // The value it already has: nothing notified; an outside request still reports its excess.
    EXPECT_EQ(c->SetValue(5), 5);
    EXPECT_EQ(gCallbacks.size(), 1u);
    EXPECT_EQ(h->excesses.size(), 1u);
    EXPECT_EQ(c->SetValue(-8), -5);
    EXPECT_EQ(h->excesses.back(), -3);
    EXPECT_EQ(c->SetValue(-5), -5);
    EXPECT_EQ(h->excesses.size(), 2u);
    delete h;
}

// Without a variable the control keeps the value itself and starts at 2, because 0 would lie
// outside 2 to 9. A reset without a default returns false and notifies nobody.
TEST(HMIControl, OwnByteStartsAtMinAndResetNeedsADefault)
{
    RecordingHolder* h = MakeHolder<CHMICtrlChar>(nullptr, 2, 9);
    CHMIControl* c = h->GetControl();
    EXPECT_EQ(c->GetValue(), 2);
    EXPECT_FALSE(c->ResetToDefault());
    EXPECT_TRUE(h->changed.empty());
    c->SetDefault(7);
    EXPECT_TRUE(c->ResetToDefault());
    EXPECT_EQ(c->GetValue(), 7);
    delete h;
}

// The other seven bits must survive: 0xF0 with bit 3 set is 0xF8, and 0xFF with bit 0 cleared is
// 0xFE.
TEST(HMIControl, BitControlsSetAndClearOneBit)
{
    struct Case {
        uint8_t before;
        int bit, value;
        uint8_t after;
    } cases[] = {{0xF0, 3, 1, 0xF8}, {0xF8, 3, 0, 0xF0}, {0x00, 7, 1, 0x80}, {0xFF, 0, 0, 0xFE}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.before) << " bit " << k.bit << " to " << k.value);
        uint8_t var = k.before;
        RecordingHolder* h = MakeHolder<CHMICtrlBitChar>(&var, k.bit);
        h->GetControl()->SetValue(k.value);
        EXPECT_EQ(var, k.after) << int(k.before) << " bit " << k.bit;
        EXPECT_EQ(h->GetControl()->GetValue(), k.value);
        delete h;
    }
    // Bit 31 is the sign bit of a 32-bit int, so this checks that it reads back as 1 and not as a
    // negative number.
    uint32_t word = 0x80000000u;
    RecordingHolder* h = MakeHolder<CHMICtrlBitLong>(&word, 31);
    EXPECT_EQ(h->GetControl()->GetValue(), 1);
    h->GetControl()->SetValue(0);
    EXPECT_EQ(word, 0u);
    delete h;
}

// A lock that refuses every request and counts how often the control asks it to show that.
class Refusing : public CHMICtrlLock {
public:
    bool IsLocked() const override { return true; }
    void ShowLocked() override { ++shown; }
    mutable int shown = 0;
};

TEST(HMIControl, LockRefusesAndMultiplierScalesSteps)
{
    int8_t var = 0;
    RecordingHolder* h = MakeHolder<CHMICtrlChar>(&var, 0, 100);
    h->SetMultiplier(10);
    h->Step(1, 0);
    EXPECT_EQ(var, 10);
    // Two steps down at multiplier 10 ask for 10 - 20 = -10, which is below the range.
    h->Step(-2, 0);
    EXPECT_EQ(var, 0) << "clamped at the bottom";

    Refusing lock;
    // The lock stays with the caller: it lives on the stack here and is not deleted with the
    // control.
    h->GetControl()->SetLock(&lock);
    EXPECT_EQ(h->GetControl()->SetValue(50), 0);
    EXPECT_EQ(var, 0);
    EXPECT_EQ(lock.shown, 1);
    delete h;
}

TEST(HMIControl, AScriptLockItemLocksTheControlBuiltLast)
{
    static int8_t var = 0;
    static Refusing lock;
    // The lock is static, so its count would carry over if the test ran again in the same process.
    lock.shown = 0;
    CHMIScriptBuilder b;
    hmitest::AddWindow(b, HMIPt(0, 0), HMISz(50, 50));
    // Both controls work on the same variable, so a refusal by one and a change through the other
    // show that the lock belongs to the control and not to the variable.
    b.Add<CHMIPaneCtrlHolder>(HMIPt(1, 1), HMICtrl<CHMICtrlChar>(&var, 0, 100));
    b.Add<CHMIPaneCtrlHolder>(HMIPt(1, 20), HMICtrl<CHMICtrlChar>(&var, 0, 100)).Add<CtrlLock>(&lock);
    const CHMIScript s = b.Build();
    CHMIWindow* w = BuildWindowScript(&s);
    ASSERT_NE(w, nullptr);
    auto* free = dynamic_cast<CHMIPaneCtrlHolder*>(w->GetFirstChild());
    ASSERT_NE(free, nullptr);
    auto* locked = dynamic_cast<CHMIPaneCtrlHolder*>(free->GetNextSibling());
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->GetControl()->SetValue(50), 0) << "refused";
    EXPECT_EQ(var, 0);
    EXPECT_EQ(lock.shown, 1);
    EXPECT_EQ(free->GetControl()->SetValue(50), 50) << "only the control before the item is locked";
    EXPECT_EQ(lock.shown, 1);
    delete w;
}

TEST(HMIControl, APlainByteControlHoldsItsOwnByteWithTheRangeZeroToZero)
{
    CHMICtrlHolder holder;
    auto* control = new CHMICtrlChar(&holder);
    holder.SetControl(control);
    EXPECT_EQ(control->GetValue(), 0);
    EXPECT_EQ(control->GetRange().min, 0);
    EXPECT_EQ(control->GetRange().max, 0);
    EXPECT_EQ(control->SetValue(5), 0) << "clamped into its empty range";
    EXPECT_EQ(control->GetValue(), 0);
    // Ends the control that the holder owns.
    holder.SetControl(nullptr);
}

// Steps of 5 over values.
class FiveStepper : public CHMIValueStepper {
public:
    // Integer division drops the remainder, so a value between two steps maps to the step nearer
    // zero: 24 gives 4, which is 20 again.
    int ValueToStep(int value) const override { return value / 5; }
    int StepToValue(int position) const override { return position * 5; }
};

TEST(HMIControl, ScriptItemsSetIdDefaultStepperAndLockOfTheControlBuiltLast)
{
    static int8_t var = 0;
    static FiveStepper stepper;
    static int made = 0;
    // Called once, while the window is built. Unlike a lock given by address, the one it returns
    // belongs to the control.
    HMICtrlLockFactory* factory = []() -> CHMICtrlLock* {
        ++made;
        return new Refusing;
    };
    CHMIScriptBuilder b;
    hmitest::AddWindow(b, HMIPt(0, 0), HMISz(50, 50));
    // The default comes before the stepper in the script and is still read as a position, so it
    // has to be converted after both items are known: 4 x 5 = 20.
    b.Add<CHMIPaneCtrlHolder>(HMIPt(1, 1), HMICtrl<CHMICtrlChar>(&var, 0, 100))
        .Add<CtrlId>(12)
        .Add<CtrlDefault>(4)  // a step position: value 20
        .Add<CtrlStepper>(&stepper)
        .Add<CtrlCallback>(&RecordCallback);
    b.Add<CHMIPaneCtrlHolder>(HMIPt(1, 20), HMICtrlCharInline(nullptr, 0, 3)).Add<CtrlCreateLock>(factory);
    const CHMIScript s = b.Build();
    CHMIWindow* w = BuildWindowScript(&s);
    ASSERT_NE(w, nullptr);
    auto* first = dynamic_cast<CHMIPaneCtrlHolder*>(w->GetFirstChild());
    ASSERT_NE(first, nullptr);
    CHMIControl* c = first->GetControl();
    EXPECT_EQ(c->GetId(), 12);
    gCallbacks.clear();
    EXPECT_TRUE(c->ResetToDefault());
    EXPECT_EQ(var, 20);
    first->Step(1, 0);
    EXPECT_EQ(var, 25) << "one step of the stepper";
    EXPECT_EQ(gCallbacks.back(), 5);

    auto* second = dynamic_cast<CHMIPaneCtrlHolder*>(first->GetNextSibling());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(second->GetControl()->SetValue(2), 0) << "the owned lock refuses";
    delete w;  // deletes the owned lock with its control (the sanitizer checks)
}

TEST(HMIControl, ListenersAreDetachedWhenTheControlGoes)
{
    int8_t var = 0;
    RecordingHolder* h = MakeHolder<CHMICtrlChar>(&var, 0, 9);
    CHMICtrlListener extra;
    h->GetControl()->AddListener(&extra);
    EXPECT_EQ(extra.GetListenedControl(), h->GetControl());
    h->SetControl(nullptr);
    // The listener lives on the stack and outlasts the control, so its pointer has to be cleared
    // or it would point at a deleted object.
    EXPECT_EQ(extra.GetListenedControl(), nullptr);
    delete h;
}

}  // namespace
