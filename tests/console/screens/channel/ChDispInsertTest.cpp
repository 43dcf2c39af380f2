// The insert block of the channel display: the unit digits from the units'
// insert parameters, their refresh at each flush, and the rack pages.
#include "console/screens/channel/ChDispInsert.h"

#include "console/params/target/FxTarget.h"
#include "console/screens/channel/ChDispTestFixture.h"
#include "console/kit/ScreenOpeners.h"
#include "host/core/Hook.h"

namespace {

using chdisptest::ChDispTest;

// The rack as the channel display opens it: the tab asked for last, and a
// stand-in of the FX tab (the only one that opens here).
int gAskedRackTab = -1;
bool OpenStandInRack(int tab)
{
    static const CHMIScript page = CHMIScriptBuilder().Add<CLCDScreen>("EFFECTS /\rGEQ", nullptr).Build();
    // The tab is noted before it may be refused, so a test can also see which tab was asked for
    // when nothing opened. The script is static because its address is handed to the screen and
    // must outlive this call.
    gAskedRackTab = tab;
    if (tab != kRackTabFx) return false;
    OpenLCDScreen(&page);
    return true;
}

class Inserts : public ChDispTest {
protected:
    static CChDispCrsFxIns* Fx() { return Find<CChDispCrsFxIns>(Screen()); }
    static CChDispCrsGeqIns* Geq() { return Find<CChDispCrsGeqIns>(Screen()); }
    static CChDispCrsExtIns* Ext() { return Find<CChDispCrsExtIns>(Screen()); }
    // `sub` is the effect's input, 0 for A and 1 for B. Parameter 5 is the insert point and 4 the
    // switch of that input; 3 on input A makes both share A's switch. A GEQ also uses 5 and 4, an
    // external insert 3 and 2.
    static void SetFx(int unit, int sub, int prm, int value) { Write(ScenePrmId::Make(kPrmBlockFx, unit, sub, prm), value); }
    static void SetGeq(int unit, int prm, int value) { Write(ScenePrmId::Make(kPrmBlockGeq, unit, 0, prm), value); }
    static void SetExt(int unit, int prm, int value) { Write(ScenePrmId::Make(kPrmBlockExtIns, unit, 0, prm), value); }
    // The colour each digit is drawn in (0 for no digit).
    struct DigitPort : graphtest::RecordingPort {
        void DrawGlyph(int ch) override
        {
            // Digits '1' to '4' stand for units 0 to 3. The colour is taken at the moment the
            // glyph is drawn, as the cursor changes it between digits.
            if (ch >= '1' && ch <= '4') colours[ch - '1'] = GetForeColor();
            RecordingPort::DrawGlyph(ch);
        }
        int colours[4] = {};
    };
    static int DigitColour(CChDispCrsInsert* cursor, int unit)
    {
        // A new port for each call, so a digit that is not drawn reads 0 and not the colour of an
        // earlier drawing.
        DigitPort port;
        cursor->DrawSelf(port);
        return port.colours[unit];
    }
};

TEST(InsertPoints, NumberTheChannelsTheUnitsStore)
{
    // One number line for the channels: inputs from 0, MAIN from 32, AUX from 34, MTX from 50 and
    // MAIN C at 54, so AUX 8 is 34 + 7 = 41. Targets without an insert give -1.
    const int cases[][3] = {{kTargetChCh, 0, 0},    {kTargetChCh, 31, 31},   {kTargetChMain, 0, 32},
                            {kTargetChMain, 1, 33}, {kTargetChAux, 0, 34},   {kTargetChAux, 7, 41},
                            {kTargetChMtx, 0, 50},  {kTargetChMtx, 3, 53},   {kTargetChMainC, 0, 54},
                            {kTargetChDca, 0, -1},  {kTargetChMute, 2, -1},  {kTargetChNone, 0, -1}};
    for (const auto& c : cases) EXPECT_EQ(ChInsertPoint(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

TEST_F(Inserts, EffectStatesFollowBothInputsAndTheSharedSwitch)
{
    struct Case {
        int pointA, pointB, switchA, switchB, shared, state;
    };
    // Input A alone gives 1 or 2, B alone 3 or 4, both 5 or 6, the higher one when switched on.
    // Both inputs need both switches, unless they are shared: then A's decides, so switches 1 and
    // 0 give 6, but 0 and 1 give 5. Points 5 and 3 are not the channel asked for, 4, and give 0.
    const Case cases[] = {
        {4, -1, 1, 0, 0, 2}, {4, -1, 0, 0, 0, 1}, {-1, 4, 0, 1, 0, 4}, {-1, 4, 0, 0, 0, 3},
        {4, 4, 1, 1, 0, 6},  {4, 4, 1, 0, 0, 5},  {4, 4, 1, 0, 1, 6},  {4, 4, 0, 1, 1, 5},
        {-1, -1, 1, 1, 0, 0}, {5, 3, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SetFx(1, 0, 5, c.pointA);
        SetFx(1, 1, 5, c.pointB);
        SetFx(1, 0, 4, c.switchA);
        SetFx(1, 1, 4, c.switchB);
        SetFx(1, 0, 3, c.shared);
        EXPECT_EQ(FxInsertState(1, 4), c.state) << c.pointA << " " << c.pointB << " " << c.switchA << c.switchB << c.shared;
    }
}

TEST_F(Inserts, DigitsChangeColourAtTheNextFlush)
{
    SetFx(1, 0, 5, 4);
    SetFx(1, 0, 4, 1);
    Select(kTargetChCh, 4);
    ASSERT_NE(Fx(), nullptr);
    EXPECT_EQ(Fx()->GetState(1), 2);
    EXPECT_EQ(DigitColour(Fx(), 1), 37);
    EXPECT_EQ(DigitColour(Fx(), 0), 0);
    // The channel is not selected again, so only the flush during the ticks can bring the new
    // state to the cursor.
    SetFx(1, 0, 4, 0);
    Ticks(2);
    EXPECT_EQ(Fx()->GetState(1), 1);
    EXPECT_EQ(DigitColour(Fx(), 1), 15);

    // Both inputs of effect 1 on CH 1, sharing input A's switch.
    SetFx(0, 0, 5, 0);
    SetFx(0, 1, 5, 0);
    SetFx(0, 0, 3, 1);
    SetFx(0, 0, 4, 1);
    SetFx(0, 1, 4, 0);
    Select(kTargetChCh, 0);
    // Input B's own switch is off, but the shared one of A is on, so the state is 6.
    EXPECT_EQ(Fx()->GetState(0), 6);
    SetFx(0, 0, 4, 0);
    Ticks(2);
    EXPECT_EQ(Fx()->GetState(0), 5) << "both inputs, neither on";
    EXPECT_EQ(DigitColour(Fx(), 0), 15);
}

TEST_F(Inserts, GeqAndExternalInsertsShowOnTheirOwnChannel)
{
    // Insert point 35 is AUX 2, 34 + 1.
    SetGeq(2, 5, 35);
    SetGeq(2, 4, 1);
    SetExt(3, 3, 35);
    SetExt(3, 2, 0);
    SetExt(0, 3, 35);
    SetExt(0, 2, 1);
    Select(kTargetChCh, 2);
    EXPECT_EQ(Geq()->GetState(2), 0) << "CH 3 is insert point 2, not 35";
    Select(kTargetChAux, 1);
    EXPECT_EQ(Geq()->GetState(2), 2);
    // An external insert that is switched off looks like one that is not there, while an effect
    // keeps a state of its own for it.
    EXPECT_EQ(Ext()->GetState(3), 0) << "switched off";
    EXPECT_EQ(Ext()->GetState(0), 1);
    SetFx(3, 0, 5, 35);
    SetFx(3, 0, 4, 1);
    Ticks(2);
    EXPECT_EQ(Fx()->GetState(3), 2) << "at the next flush";
    EXPECT_EQ(DigitColour(Geq(), 2), 37);
    EXPECT_TRUE(MatchesLcd("chdisp_aux2_inserts"));
}

TEST_F(Inserts, TheEffectCursorSelectsTheFirstUnitAndOpensItsPage)
{
    gAskedRackTab = -1;
    // The target starts at unit 0, which is not inserted on CH 7, so a later 2 can only come from
    // the cursor. Units 2 and 3 both are, and the lower one wins.
    GetTargetFxServer().Select(0, 0, true);
    for (int unit : {2, 3}) {
        SetFx(unit, 0, 5, 6);
        SetFx(unit, 0, 4, 1);
    }
    Select(kTargetChCh, 6);
    EXPECT_FALSE(Fx()->OnEnter()) << "no rack opener installed";
    {
        HookInstaller rack(gOpenRackTab, &OpenStandInRack);
        EXPECT_TRUE(Fx()->OnEnter());
        EXPECT_EQ(gAskedRackTab, kRackTabFx);
        Ticks(3);
        EXPECT_EQ(GetTargetFxServer().GetUnit(), 2);
        ASSERT_NE(Screen(), nullptr);
        EXPECT_STREQ(Screen()->GetTitle(), "EFFECTS /\rGEQ");

        GetTargetGeqServer().Select(1, true);
        OpenLCDScreen(&ChDispScreenScript());
        Ticks(3);
        EXPECT_FALSE(Geq()->OnEnter()) << "the GEQ tab did not open";
        EXPECT_EQ(gAskedRackTab, kRackTabGeq);
        EXPECT_EQ(GetTargetGeqServer().GetUnit(), 1) << "nothing inserted keeps the target";
    }
}

}  // namespace
