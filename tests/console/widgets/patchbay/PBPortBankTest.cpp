// Patchbay ports: labels of ports and patch sources, the bank selector and
// its listeners, and the channel patch listener over the scene store.
#include "console/widgets/patchbay/PBPortBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/system/VeskInfoPrms.h"
#include "support/GraphTestSupport.h"
#include "support/ProjectFixture.h"
#include "support/golden.h"

namespace {

std::string InputShort(int port)
{
    char text[32] = "?";
    return GetInputPortShortLabel(port, text, sizeof text) ? text : "<none>";
}

// Joins the long and the short form of a label with a bar, so one table row checks both. The bank
// switch affects only the long form: port 85 without it is "OUT6", while its short form stays
// "ASGNOUT6".
std::string OutputLabel(int port, bool withBank)
{
    SPBPortLabel label;
    if (!GetPBOutputPortLabel(port, &label)) return "<none>";
    char text[48];
    FormatPBPortLabel(label, text, sizeof text, withBank, true);
    std::string full = text;
    FormatPBPortShortLabel(label, text, sizeof text);
    return full + " | " + text;
}

TEST(PBPorts, LabelsOfInputAndOutputPorts)
{
    // Input ports are numbered in one row across the banks: 0 to 39 for the first snake unit, 40
    // to 79 for the second, and from 80 for the console. The rows test the edges of each group,
    // where an offset by one would show. FX4 OUT R, for example, is 106 + 3 * 2 + 1 = 113.
    const struct {
        int port;
        const char* label;
    } inputs[] = {{0, "VeskIN1"},  {39, "VeskIN40"}, {40, "B:IN1"},      {80, "INPUT1"},     {103, "INPUT24"},
                  {104, "PLAY L"}, {105, "PLAY R"},  {106, "FX1 OUT L"}, {113, "FX4 OUT R"}, {114, "DOCK L"},
                  {117, "LAN R"},  {118, "<none>"},  {-1, "<none>"}};
    for (const auto& c : inputs) EXPECT_EQ(InputShort(c.port), c.label) << c.port;
    const struct {
        int port;
        const char* label;
    } outputs[] = {{0, "Vesk OUT1 | VeskOUT1"},
                   {79, "Vesk B OUT40 | B:OUT40"},
                   {85, "ASSIGNABLE OUT6 | ASGNOUT6"},
                   {90, "MAIN OUT L | MAINOUT L"},
                   {93, "AES/EBU OUTR | MAINAES/EBU OUTR"},
                   {97, "LAN OUTR | MAINLAN OUTR"},
                   {98, "<none>"}};
    for (const auto& c : outputs) EXPECT_EQ(OutputLabel(c.port, true), c.label) << c.port;
    EXPECT_EQ(OutputLabel(85, false), "OUT6 | ASGNOUT6");
    SPBPortLabel label;
    ASSERT_TRUE(GetPBInputPortLabel(40, &label));
    char text[32];
    FormatPBPortLabel(label, text, sizeof text, true, false);
    EXPECT_STREQ(text, "Vesk B") << "the bank alone";
    int ch = 0;
    EXPECT_EQ(GetPBInputPortBank(110, &ch), 2);
    // Port 110 lies 30 past port 80, the first of the console bank.
    EXPECT_EQ(ch, 30);
    EXPECT_EQ(GetPBInputPortBank(118, &ch), -1);
}

TEST(PBPorts, TheOutputSourceTableAndItsCodes)
{
    ASSERT_EQ(GetPBOutputSourceCount(), 118);
    char text[32];
    const struct {
        int entry;
        const char* label;
    } labels[] = {{52, "INPUT1"}, {117, "Vesk IN40"}, {2, "MAIN MONO"}, {77, "DOCK IN R"}};
    for (const auto& c : labels) {
        ASSERT_TRUE(GetPBOutputSourceLabel(c.entry, text, sizeof text));
        EXPECT_STREQ(text, c.label);
    }
    EXPECT_FALSE(GetPBOutputSourceLabel(118, text, sizeof text));
    // The search takes a source code and returns the entry's place in the table, so the two
    // numbers differ: code 55 is found at entry 51. A code that is not in the table gives -1.
    EXPECT_EQ(FindPBOutputIndex(55), 51);
    EXPECT_EQ(FindPBOutputIndex(3), -1);
    EXPECT_EQ(FindPBOutputIndexOfCh(CTargetCh(kTargetChMtx, 3)), 14);
    EXPECT_EQ(GetPBOutputSourceCh(19), CTargetCh(kTargetChCh, 0));
    EXPECT_TRUE(GetPBOutputSourceCh(52).IsNone());
    // Every channel code goes there and back.
    for (int i = 0; i < GetPBOutputSourceCount(); ++i) {
        const CTargetCh ch = GetPBOutputSourceCh(i);
        // Entries that stand for input ports have no channel and are left out, as entry 52
        // (INPUT1) shows above.
        if (ch.IsNone()) continue;
        EXPECT_EQ(GetPBSourceCode(ch), GetPBOutputEntry(i)->code) << i;
        EXPECT_EQ(GetPBSourceChannel(GetPBOutputEntry(i)->code), ch) << i;
    }
    EXPECT_EQ(GetPBSourceChannel(2), CTargetCh(kTargetChMainC, 0));
    // Snake ports and console inputs are coded as port + 68, so 107 is port 39 and 148 is port 80.
    // The remaining sources do not follow that rule: 64 is port 104 and 56 is port 106. Code 108
    // would be port 40 by the rule, but ports of the second snake unit are no source here, so it
    // gives -1.
    const struct {
        int code, port;
    } ports[] = {{68, 0}, {107, 39}, {148, 80}, {171, 103}, {64, 104}, {56, 106}, {175, 117}, {66, 118}, {67, 119},
                 {108, -1}, {0, -1}};
    for (const auto& c : ports) EXPECT_EQ(InputSourceToPort(c.code), c.port) << c.code;
}

class BankCounter : public CPBPortBankListener {
public:
    using CPBPortBankListener::CPBPortBankListener;
    void OnBankChanged() override { ++changes; }
    int changes = 0;
};

TEST(PBPorts, TheBankSelectorMapsChannelsAndTellsItsListenersOfChanges)
{
    CPBPortBankSelect select;
    // The listener attaches to the selector in its constructor. It is declared after the selector
    // and so is destroyed before it.
    BankCounter heard(&select);
    EXPECT_EQ(select.GetBank(), 2);
    EXPECT_EQ(select.GetInputPort(0), 80);
    // The console bank's channels do not run straight through its ports. Channel 25 is port 115,
    // channel 26 goes back to 106 and channel 35 is 105, so taking port - 80 as the channel would
    // be wrong.
    EXPECT_EQ(select.GetInputPort(25), 115);
    EXPECT_EQ(select.GetInputPort(26), 106);
    EXPECT_EQ(select.GetInputPort(35), 105);
    EXPECT_EQ(select.GetInputPort(36), -1);
    EXPECT_EQ(select.GetOutputPort(15), 95);
    EXPECT_EQ(select.GetOutputPort(16), -1);
    // GetBankChannel has to undo GetInputPort for all 36 channels, including those out of order.
    for (int ch = 0; ch < 36; ++ch) EXPECT_EQ(select.GetBankChannel(select.GetInputPort(ch)), ch);
    EXPECT_EQ(select.GetBankChannel(116), -1) << "LAN L has no channel in the console bank";
    // Choosing the current bank again or a number out of range changes nothing, so no listener is
    // told.
    select.SelectBank(2);
    select.SelectBank(7);
    select.SelectBank(-1);
    EXPECT_EQ(heard.changes, 0);
    select.SelectBank(1);
    EXPECT_EQ(heard.changes, 1);
    // The second snake unit starts at port 40, so channel 3 is port 43. Port 10 belongs to the
    // first unit and therefore has no channel while this bank is selected.
    EXPECT_EQ(select.GetInputPort(3), 43);
    EXPECT_EQ(select.GetBankChannel(43), 3);
    EXPECT_EQ(select.GetBankChannel(10), -1);
    // Bank 5 can be selected but has no input ports, so even channel 0 gives -1.
    select.SelectBank(5);
    EXPECT_EQ(select.GetInputPort(0), -1);
}

TEST(PBPorts, BankInformationOfTheConsoleAndTheSnakeUnits)
{
    SPBBankInfo info;
    EXPECT_FALSE(GetPBBankInfo(3, &info));
    ASSERT_TRUE(GetPBBankInfo(2, &info));
    EXPECT_TRUE(info.present);
    const uint8_t console[8] = {26, 36, 36, 36, 16, 16, 16, 16};
    EXPECT_TRUE(std::equal(std::begin(console), std::end(console), info.counts));
    EXPECT_EQ(info.picture, GetPBUnitPicture(13)) << "the console's own picture";
    EXPECT_EQ(info.pictureHalf.halfWidth, 32);
    EXPECT_EQ(info.pictureHalf.halfHeight, 16);
    CVeskInfo& unitB = GetVeskInfo(1);
    // Resetting to model -1 empties the record. The bank still returns information then, with
    // present set to false, unlike bank 3, for which the call itself fails.
    unitB.Reset(-1);
    ASSERT_TRUE(GetPBBankInfo(1, &info));
    EXPECT_FALSE(info.present) << "no unit on port B";
    unitB.Reset(kVeskModelOstra);  // a model with 40 outputs
    ASSERT_TRUE(GetPBBankInfo(1, &info));
    EXPECT_TRUE(info.present);
    EXPECT_EQ(info.counts[4], 40);
    EXPECT_EQ(info.counts[0], unitB.GetInputCount());
    EXPECT_EQ(info.counts[2], 40);
    EXPECT_EQ(info.picture, GetPBUnitPicture(kVeskModelOstra));
    uint32_t words[4];
    // The record is handed out as bytes. Copying them into words allows the comparison without
    // reading the bytes through a pointer of another type.
    std::memcpy(words, unitB.GetBytes(), sizeof words);
    EXPECT_TRUE(std::equal(std::begin(words), std::end(words), info.unitWords)) << "the unit record's first words";
    // The unit record is global, so it is left empty for the tests that run afterwards.
    unitB.Reset(-1);
    ASSERT_TRUE(GetPBBankInfo(1, &info));
    EXPECT_EQ(info.picture, nullptr) << "no unit, no picture";
}

TEST(PBPorts, ASnakeUnitsCountsAreThoseOfItsRecord)
{
    // What the snake configuration shows for the unit, the bank shows too.
    const struct {
        int model, inputs, outputs;
    } cases[] = {{kVeskModelFenlo, 16, 8}, {kVeskModelMarvik, 8, 16}, {kVeskModelGandor, 32, 8}};
    CVeskInfo& unitB = GetVeskInfo(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        unitB.Reset(c.model);
        ASSERT_EQ(unitB.GetInputCount(), c.inputs);
        ASSERT_EQ(unitB.GetOutputCount(), c.outputs);
        SPBBankInfo info;
        ASSERT_TRUE(GetPBBankInfo(1, &info));
        EXPECT_EQ(info.counts[0], c.inputs);
        // Entries 4 to 7 of the counts are all output counts and must agree. Entry 0 is the input
        // count.
        for (int k = 4; k < 8; ++k) EXPECT_EQ(info.counts[k], c.outputs) << "output count " << k;
    }
    unitB.Reset(-1);
}

TEST(PBPorts, ANamedModelIsKnownByItsNameNotByTheCodeItShares)
{
    // The named models carry the code of another (0 or 4) and their name:
    // picture and output count go by the model, whatever the code.
    const struct {
        int model, code;
    } cases[] = {{kVeskModelNestro, 0}, {7, 0}, {8, 4}, {9, 4}, {10, 0}, {11, 0}, {12, 4}, {kVeskModelVelmar, 4}};
    CVeskInfo& unitB = GetVeskInfo(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(GetVeskModelTableName(c.model));
        unitB.Reset(c.model);
        ASSERT_EQ(unitB.GetModelCode(), c.code);
        // The record now disagrees with the model on purpose. Models from 7 up must ignore the 16
        // and report 40, while a model below 7 takes the 16 from its record.
        unitB.SetOutputCount(16);  // a record whose count is not the model's
        SPBBankInfo info;
        ASSERT_TRUE(GetPBBankInfo(1, &info));
        EXPECT_EQ(info.modelCode, c.code);
        EXPECT_EQ(info.picture, GetPBUnitPicture(c.model));
        EXPECT_EQ(info.counts[4], c.model >= 7 ? 40 : 16) << "models 7-13 always have 40 outputs";
    }
    unitB.Reset(-1);
}

TEST(PBPorts, EveryUnitModelHasItsOwnPicture)
{
    EXPECT_EQ(GetPBUnitPicture(-1), nullptr);
    EXPECT_EQ(GetPBUnitPicture(kPBUnitPictureCount), nullptr);
    graphtest::LcdCanvas canvas;
    canvas.port.SetForeColor(33);
    canvas.port.FillRect(0, 0, kLCDWidth, kLCDHeight);
    for (int kind = 0; kind < kPBUnitPictureCount; ++kind) {
        SPBPictureSize half;
        const CHMIBitmap* picture = GetPBUnitPicture(kind, &half);
        ASSERT_NE(picture, nullptr) << kind;
        // Comparing with each earlier picture covers all pairs, as later ones are compared when
        // their turn comes. It only proves that the pictures are separate objects; the golden
        // image below checks what they look like.
        for (int other = 0; other < kind; ++other) EXPECT_NE(picture, GetPBUnitPicture(other));
        // Centred on the middle of its cell, as the port lists place it.
        const int cx = 60 + (kind % 7) * 110, cy = 60 + (kind / 7) * 80;
        // Pictures are drawn from their top left corner, so half the size is taken off the cell's
        // centre. Kind 8 falls in column 1 of row 1, with its centre at 60 + 110 = 170 and 60 + 80
        // = 140.
        canvas.port.MoveTo(cx - half.halfWidth, cy - half.halfHeight);
        canvas.port.DrawImage(picture);
    }
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(canvas.device), "surface/patchbay/unit_pictures"));
}

class ChannelPatch : public projtest::ProjectTest {
protected:
    static void Patch(int output, int code)
    {
        // A failing ASSERT leaves only this helper, not the test that called it, and it compiles
        // only in a function returning void.
        ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockOutPb, output, 0, kPbPrmSource), code, kPrmWriteEdit));
    }
    static std::string Label(CPrmListenerChPB& l)
    {
        char text[32] = "?";
        return GetChPatchLabel(l, text, sizeof text) ? text : "<none>";
    }
};

class ChangeCounter : public CPrmListenerChPB {
public:
    void OnChange() override { ++changes; }
    int changes = 0;
};

TEST_F(ChannelPatch, OutputChannelsPreferTheConsolesOutputsAndMarkSeveral)
{
    // The scene may already route this source to some outputs. They are freed first, so that the
    // label depends only on the patches made below.
    for (int i = 0; i < kPBOutputPorts; ++i)  // AUX 3 (source code 9) on no output
        if (gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockOutPb, i, 0, kPbPrmSource)) == 9) Patch(i, -1);
    ChangeCounter aux;
    aux.SetChannel(kTargetChAux, 2);
    gPrmNotifierScene->FlushAll();
    // Setting the channel and freeing the outputs may already have caused notices, so later counts
    // are taken relative to this one.
    const int before = aux.changes;
    EXPECT_EQ(Label(aux), "<none>");
    Patch(3, 9);
    gPrmNotifierScene->FlushAll();
    EXPECT_EQ(Label(aux), "VeskOUT4");
    // The source now feeds ports 3 and 85. The console's own output is preferred although its
    // number is higher, and the dots after the label say that there are further outputs.
    Patch(85, 9);
    gPrmNotifierScene->FlushAll();
    EXPECT_EQ(aux.GetOutputPort(), 85);
    EXPECT_EQ(Label(aux), "ASGNOUT6...");
    EXPECT_EQ(aux.changes, before + 2);
    gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockCh, 4, 0, kChPrmFader), 1, kPrmWriteEdit);
    gPrmNotifierScene->FlushAll();
    EXPECT_EQ(aux.changes, before + 2) << "other changes pass without a notice";
}

TEST_F(ChannelPatch, AChannelShowsItsInputPort)
{
    CPrmListenerChPB ch;
    ch.SetChannel(kTargetChCh, 0);
    // An input patch stores the port number itself, whereas an output patch stores a source code.
    // INPUT1 is therefore 80 here but 148 as an output's source. Port 41 is the second port of the
    // second snake unit, and -1 means unpatched.
    const PrmId patch = ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource);
    const struct {
        int port;
        const char* label;
    } cases[] = {{80, "INPUT1"}, {41, "B:IN2"}, {-1, "<none>"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(gCurSceneRW->SetChecked(patch, c.port, kPrmWriteEdit));
        gPrmNotifierScene->FlushAll();
        EXPECT_EQ(Label(ch), c.label) << c.port;
    }
    // A DCA has no patch of its own, so there is no label to show.
    CPrmListenerChPB dca;
    dca.SetChannel(kTargetChDca, 0);
    EXPECT_EQ(Label(dca), "<none>");
}

}  // namespace
