// The unit records of the snake ports: model codes, names and indexes, the
// split state, the counts of the modular model, and the input kinds a record
// gives its port's 40 console inputs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/system/VeskInfoPrms.h"
#include "console/params/target/TargetCh.h"
#include "support/ProjectFixture.h"

namespace {

// The unit records are reached through GetVeskInfo and outlast a single test, so the fixture puts
// each port back to no device with nothing pending. It does so before the project goes away.
class VeskInfoTest : public projtest::ProjectTest {
protected:
    void TearDown() override
    {
        for (int port = 0; port < kVeskPortCount; ++port) {
            GetVeskInfo(port).Reset(-1);
            GetVeskInfo(port).ClearPending();
        }
        ProjectTest::TearDown();
    }
    // Inputs 0 to 39 belong to port A and 40 to 79 to port B.
    static int InputKind(int input)
    {
        return gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockInBrd, input, 0, kInBrdPrmKind));
    }
    static void SetAllInputKinds(int value)
    {
        // Gives both ports' inputs a known value first, so that a test can tell an input set to 0
        // from one left alone.
        for (int i = 0; i < 2 * kVeskInputsPerPort; ++i)
            ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockInBrd, i, 0, kInBrdPrmKind), value, kPrmWriteEdit));
    }
    // A record whose carried name and code are set by hand, as a console or a file gives them.
    static CVeskInfoPrms Named(int code, const char* name)
    {
        // Byte 0 is the model code, byte 23 says that a name is carried, and the name starts at
        // byte 24. strncpy fills the rest with zeros but adds no terminator when the name takes up
        // the full length.
        CVeskInfoPrms r;
        r.GetBytes()[0] = static_cast<uint8_t>(code);
        r.GetBytes()[23] = 1;
        std::strncpy(reinterpret_cast<char*>(r.GetBytes() + 24), name, kVeskNameLength);
        return r;
    }
};

TEST_F(VeskInfoTest, NoDeviceNamesItselfAndClearsItsPortsInputKinds)
{
    SetAllInputKinds(1);
    CVeskInfo& a = GetVeskInfo(0);
    // ResetPort sets the scene's input kinds along with the record, whereas Reset changes just the
    // record. The kinds therefore turn to 0 only with the ApplyInputKinds call below.
    a.ResetPort(kVeskModelGandor);
    a.Reset(-1);
    EXPECT_EQ(a.GetModelCode(), kVeskNoDevice);
    EXPECT_EQ(a.GetInputCount(), 0);
    EXPECT_EQ(a.GetOutputCount(), 0);
    EXPECT_STREQ(CVeskModelInfo(&a, &a).GetModelName(), "NO DEVICE");
    a.ApplyInputKinds();
    for (int i = 0; i < 40; ++i) EXPECT_EQ(InputKind(i), 0) << i;
    for (int i = 40; i < 80; ++i) EXPECT_EQ(InputKind(i), 1) << "port B untouched " << i;
}

TEST_F(VeskInfoTest, AFenloOnPortBMakesItsFirstSixteenInputsSnakeInputs)
{
    SetAllInputKinds(2);
    CVeskInfo& b = GetVeskInfo(1);
    b.ResetPort(kVeskModelFenlo);
    EXPECT_EQ(b.GetInputCount(), 16);
    EXPECT_EQ(b.GetOutputCount(), 8);
    // Fenlo has 16 inputs, so 40 to 55 get kind 1 and the other 24 of the port are set to 0
    // instead of keeping their old 2.
    for (int i = 40; i < 56; ++i) EXPECT_EQ(InputKind(i), 1) << i;
    for (int i = 56; i < 80; ++i) EXPECT_EQ(InputKind(i), 0) << i;
    EXPECT_EQ(InputKind(0), 2) << "port A untouched";

    // A model whose inputs are not snake inputs gives 0 to all of them.
    b.Reset(kVeskModelOstra);
    b.ApplyInputKinds();
    for (int i = 40; i < 80; ++i) EXPECT_EQ(InputKind(i), 0) << i;
}

TEST_F(VeskInfoTest, TheModularModelCountsItsSlotsAndGivesEachSlotItsKind)
{
    CVeskInfo& a = GetVeskInfo(0);
    a.Reset(kVeskModelGandor);
    // Each slot carries four channels: eight input slots make 32 and two output slots make 8.
    EXPECT_EQ(a.GetInputCount(), 32);
    EXPECT_EQ(a.GetOutputCount(), 8);
    for (int slot = 0; slot < 20; ++slot)
        EXPECT_EQ(a.GetSlot(slot), slot < 8 ? kVeskSlotAnalogIn : slot < 10 ? kVeskSlotAnalogOut : kVeskSlotEmpty);

    // An empty slot 0 becomes an analog input module and counts; slots past
    // the tenth are emptied.
    a.SetSlot(0, kVeskSlotEmpty);
    a.SetSlot(1, kVeskSlotDigitalIn);
    a.SetSlot(2, kVeskSlotDigitalOut);
    a.SetSlot(12, kVeskSlotAnalogIn);
    a.ComputeCounts();
    EXPECT_EQ(a.GetSlot(0), kVeskSlotAnalogIn);
    EXPECT_EQ(a.GetSlot(12), kVeskSlotEmpty);
    // Slots 0, 1 and 3 to 7 are inputs, 7 * 4 = 28. Slots 2, 8 and 9 are outputs, 3 * 4 = 12. Slot
    // 12 adds nothing because ComputeCounts empties it.
    EXPECT_EQ(a.GetInputCount(), 28);
    EXPECT_EQ(a.GetOutputCount(), 12);

    a.ApplyInputKinds();
    // Slot s serves inputs 4s to 4s + 3, so input 5 takes its kind from slot 1, the digital one.
    // Ten slots cover the port's 40 inputs.
    const int perSlot[10] = {1, 2, 0, 1, 1, 1, 1, 1, 0, 0};  // analog 1, digital 2, outputs 0
    for (int i = 0; i < 40; ++i) EXPECT_EQ(InputKind(i), perSlot[i / 4]) << i;
}

TEST_F(VeskInfoTest, ModelsWriteTheirCodesAndNamesAndAreFoundAgain)
{
    // index is the place in the model table and code is what goes into the record. Codes are
    // shared, for example 4 by Ostra, Belvo and Velmar, so the latter two also carry their name,
    // without which they could not be told apart.
    struct Case {
        int index;
        int code;
        bool named;
        const char* name;
        int inputs, outputs;
    } cases[] = {
        {kVeskModelFenlo, 2, false, "Fenlo", 16, 8},   {kVeskModelMarvik, 3, false, "Marvik", 8, 16},
        {kVeskModelOstra, 4, false, "Ostra", 40, 40},  {1, 1, false, "Jastro", 0, 0},
        {kVeskModelNestro, 0, true, "Nestro", 8, 8},   {7, 0, true, "Hulvin", 40, 40},
        {9, 4, true, "Belvo", 40, 40},                 {kVeskModelVelmar, 4, true, "Velmar", 40, 40},
        {kVeskModelSplit, kVeskNoDevice, false, "NO DEVICE", 0, 0}, {-1, kVeskNoDevice, false, "NO DEVICE", 0, 0},
    };
    for (const Case& c : cases) {
        CVeskInfoPrms r;
        r.Reset(c.index);
        CVeskModelInfo model(&r);
        EXPECT_EQ(r.GetModelCode(), c.code) << c.index;
        EXPECT_EQ(r.HasName(), c.named) << c.index;
        EXPECT_STREQ(model.GetModelName(), c.name) << c.index;
        EXPECT_EQ(r.GetInputCount(), c.inputs) << c.index;
        EXPECT_EQ(r.GetOutputCount(), c.outputs) << c.index;
        // The split entry and -1 both write the no-device code, so the index cannot be found again
        // from the record and is not compared.
        if (c.code != kVeskNoDevice) {
            EXPECT_EQ(model.GetModelIndex(), c.index);
        }
    }
    // The table's own names, the split entry's included; none outside it.
    EXPECT_STREQ(GetVeskModelTableName(0), "Gandor");
    EXPECT_STREQ(GetVeskModelTableName(kVeskModelVelmar), "Velmar");
    EXPECT_STREQ(GetVeskModelTableName(kVeskModelSplit), "SPLIT");
    EXPECT_EQ(GetVeskModelTableName(-1), nullptr);
    EXPECT_EQ(GetVeskModelTableName(kVeskModelCount), nullptr);

    // The carried name decides, searched from the end of the table.
    CVeskInfoPrms velmar = Named(0, "Velmar");
    // The code 0 in this record does not count, since the carried name is found in the table.
    EXPECT_EQ(CVeskModelInfo(&velmar).GetModelIndex(), kVeskModelVelmar);
    CVeskInfoPrms stranger = Named(4, "Somebody");
    // A carried name missing from the table gives the unknown index but is still shown as it is;
    // code 4 is not used to turn it into Ostra.
    EXPECT_EQ(CVeskModelInfo(&stranger).GetModelIndex(), kVeskModelUnknown);
    EXPECT_STREQ(CVeskModelInfo(&stranger).GetModelName(), "Somebody");
    CVeskInfoPrms odd;
    odd.Reset(-1);
    // A code outside the table with no carried name is the case that ends in the text Unknown.
    odd.GetBytes()[0] = 9;
    EXPECT_STREQ(CVeskModelInfo(&odd).GetModelName(), "Unknown");

    // Without a record the object keeps its own fields.
    CVeskModelInfo own;
    EXPECT_STREQ(own.GetModelName(), "NO DEVICE");
    own.SetModel(kVeskModelNestro);
    EXPECT_STREQ(own.GetModelName(), "Nestro");
    EXPECT_EQ(own.GetModelIndex(), kVeskModelNestro);
}

TEST_F(VeskInfoTest, TheSplitModeNamesThePortsUnitSplit)
{
    CVeskInfo& a = GetVeskInfo(0);
    CVeskInfo& b = GetVeskInfo(1);
    a.Reset(kVeskModelFenlo);
    b.Reset(kVeskModelFenlo);
    struct Case {
        int mode;
        // Modes 1 and 4 give port A state 2, and modes 2 and 5 do the same for port B. Mode 6
        // gives A state 1 and mode 7 gives it to B; modes 0 and 3 split neither.
        int stateA, stateB;
    } cases[] = {{0, 0, 0}, {1, 2, 0}, {4, 2, 0}, {2, 0, 2}, {5, 0, 2}, {6, 1, 0}, {7, 0, 1}, {3, 0, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(gPrmSysPrmRW->SetChecked(SysPrmId(kSysPrmVeskUIMode), c.mode, kPrmWriteSet));
        // The first argument is the record to describe and the second the port record whose split
        // state is asked for. They may differ, as the Nestro case below uses.
        EXPECT_EQ(CVeskModelInfo(&a, &a).GetSplitState(), c.stateA) << c.mode;
        EXPECT_EQ(CVeskModelInfo(&b, &b).GetSplitState(), c.stateB) << c.mode;
        EXPECT_EQ(CVeskModelInfo(&b).GetSplitState(), 0) << "without a split record never split";
    }
    ASSERT_TRUE(gPrmSysPrmRW->SetChecked(SysPrmId(kSysPrmVeskUIMode), 2, kPrmWriteSet));
    // The split is decided from the mode when asked and hides the Fenlo in port B's record without
    // changing it.
    EXPECT_STREQ(CVeskModelInfo(&b, &b).GetModelName(), "SPLIT");
    EXPECT_EQ(CVeskModelInfo(&b, &b).GetModelIndex(), kVeskModelSplit);
    EXPECT_STREQ(CVeskModelInfo(&a, &a).GetModelName(), "Fenlo");
    CVeskInfoPrms named = Named(0, "Nestro");
    // The name is settled in this order: a carried name, then the split, then the model code.
    EXPECT_STREQ(CVeskModelInfo(&named, &b).GetModelName(), "Nestro") << "a carried name wins";
}

TEST_F(VeskInfoTest, APendingUnitListWaitsUntilItIsAppliedAndThenTellsTheListeners)
{
    struct Counter : CPrmListener {
        void OnChange() override { ++changes; }
        int changes = 0;
    } counter;
    // Stands between the port records and the counter: it passes their notices on, so the counter
    // needs no registration of its own.
    CUIVeskStatusListener listener(&counter);

    CVeskInfoPrms fenlo;
    fenlo.Reset(kVeskModelFenlo);
    // Ports are 0 and 1; another number is refused with false.
    EXPECT_FALSE(CVeskInfo::SetPending(2, fenlo.GetBytes()));
    EXPECT_FALSE(CVeskInfo::SetPending(-1, fenlo.GetBytes()));
    // The new bytes wait beside the record, so the port goes on reporting its old unit until Apply
    // is called.
    ASSERT_TRUE(CVeskInfo::SetPending(1, fenlo.GetBytes()));
    CVeskInfo& b = GetVeskInfo(1);
    EXPECT_TRUE(b.IsPending());
    EXPECT_EQ(b.GetModelCode(), kVeskNoDevice) << "not yet";
    EXPECT_FALSE(GetVeskInfo(0).IsPending());

    b.Apply();
    EXPECT_FALSE(b.IsPending());
    // The whole record is taken over, not just the model code, and the input kinds of port B
    // follow in the same call.
    EXPECT_EQ(0, std::memcmp(b.GetBytes(), fenlo.GetBytes(), kVeskInfoSize));
    EXPECT_EQ(InputKind(40), 1);
    EXPECT_EQ(counter.changes, 2) << "the status and the unit notice";

    // A cleared pending list is never applied.
    CVeskInfoPrms marvik;
    marvik.Reset(kVeskModelMarvik);
    ASSERT_TRUE(CVeskInfo::SetPending(1, marvik.GetBytes()));
    // Dropping the waiting Marvik leaves ApplyPending with nothing to do, so the Fenlo applied
    // earlier stays.
    b.ClearPending();
    b.ApplyPending();
    EXPECT_EQ(b.GetModelCode(), kVeskModelFenlo);
}

}  // namespace
