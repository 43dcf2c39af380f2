// The EQ band columns and the shared panes: the band-type selectors by
// channel class, the Q shown only for band types with a Q, the display
// columns' cursor passing over the placeholder, band types a loaded project
// may hold out of range, the link switcher and the main meter position.
#include "console/kit/channel/EqBandParts.h"

#include <string>
#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/kit/channel/ChEditEQGraph.h"
#include "console/kit/channel/ChEditPanes.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/params/id/PrmNames.h"
#include "support/LcdWindowFixture.h"

namespace {

using chedittest::ChEditTest;

// Opens the popup through the panel key and reads the columns by their class. Parts are searched
// for in the popup that is open at the time of the call, so pointers should be fetched again after
// a step that may rebuild them.
class EqColumns : public ChEditTest {
protected:
    // Opens the EQ popup on a channel.
    CHMIWindow* OpenOn(int kind, int index)
    {
        // With the popup already open, the selection alone moves it to the new channel; the EQ key
        // is left out because a second press would close it.
        Select(kind, index);
        if (!Popup()) Key(kKeyChEditEq);
        return Popup();
    }
    template <class Holder>
    static Holder* Column() { return Find<Holder>(Popup()); }
    // The text a value box shows.
    static std::string Shown(CLCDPaneValueBox* box)
    {
        // A null box or one without a formatter also gives the empty text, so an empty result
        // alone does not prove that a box exists.
        char text[32] = {};
        if (box && box->GetFormatter()) box->GetFormatter()->Format(box->GetDisplayValue(), text, sizeof text);
        return text;
    }
};

TEST_F(EqColumns, TheTypeSelectorStepsThroughTheTypesOfTheChannelClass)
{
    struct Case {
        int kind, index, band;
        std::vector<int> steps;  // the type after each step up from PEAK
        std::vector<std::string> names;
    };
    // The repeated last entry of each row is one step beyond the end, where the type must stay.
    // The AUX low band goes from 1 straight to 4, passing over the types 2 and 3 that belong to
    // the high band.
    const Case cases[] = {
        {kTargetChCh, 0, 0, {1, 1}, {"LO SHELF", "LO SHELF"}},
        {kTargetChAux, 0, 0, {1, 4, 4}, {"LO SHELF", "HPF", "HPF"}},
        {kTargetChMtx, 1, 3, {2, 3, 3}, {"HI SHELF", "LPF", "LPF"}},
        {kTargetChCh, 3, 3, {2, 2}, {"HI SHELF", "HI SHELF"}},
    };
    for (const Case& c : cases) {
        OpenOn(c.kind, c.index);
        // Set takes the value before the band, while Get takes the band directly after the
        // parameter. Value 0 is PEAK, the start of every row.
        Set(c.kind, c.index, kChPrmEqBandType, 0, c.band);
        // The low and high holders are different classes, so one branch is cast to their common
        // base to give the conditional a single type.
        CChDispPaneEqBandHolder* column = c.band == 0 ? static_cast<CChDispPaneEqBandHolder*>(Column<CChEditPaneEqBandHolderLO>())
                                                      : Column<CChEditPaneEqBandHolderHI>();
        auto* box = Find<CLCDCrsValueBoxLow>(column);
        ASSERT_NE(box, nullptr) << c.kind;
        EXPECT_EQ(Shown(box), "PEAK");
        for (size_t i = 0; i < c.steps.size(); ++i) {
            box->Step(1, 0);
            Ticks(1);
            box = Find<CLCDCrsValueBoxLow>(column);  // the selector may have been rebuilt
            EXPECT_EQ(Get(c.kind, c.index, kChPrmEqBandType, c.band), c.steps[i]) << c.kind << " step " << i;
            EXPECT_EQ(Shown(box), c.names[i]) << c.kind << " step " << i;
        }
    }
    // The last case: a low-pass HI band of an output channel keeps its Q.
    OpenOn(kTargetChMtx, 1);
    // Relies on the third row above having left band 3 of this matrix at type 3, LPF. Changing
    // that row's steps changes what is checked here.
    EXPECT_EQ(Count<CLCDCrsDialSB>(Column<CChEditPaneEqBandHolderHI>()), 1);
}

TEST_F(EqColumns, AShelfShowsTheEmptyBoxInPlaceOfTheQ)
{
    OpenOn(kTargetChCh, 0);
    // Sets PEAK first so that the dial is seen to be there before the shelf type takes it away.
    Set(kTargetChCh, 0, kChPrmEqBandType, kEqPeak, 0);
    auto* lo = Column<CChEditPaneEqBandHolderLO>();
    EXPECT_EQ(Count<CLCDCrsDialSB>(lo), 1);
    Set(kTargetChCh, 0, kChPrmEqBandType, kEqLoShelf, 0);
    EXPECT_EQ(Count<CLCDCrsDialSB>(lo), 0);
    auto* empty = Find<CLCDPaneValueBoxDSH>(Find<CEqEditPanePrmSwitcherQ>(lo));
    // Needed before the text check, because Shown gives an empty string for a missing box as well.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(Shown(empty), "");
    EXPECT_EQ(Count<CLCDCrsDialSB>(Column<CChEditPaneEqBandHolderLM>()), 1) << "the mid bands always have a Q";
}

TEST_F(EqColumns, ABandTypeOutOfRangeFromALoadedProjectDrawsSafely)
{
    OpenOn(kTargetChCh, 0);
    // The band gets a gain other than zero, so that a flat response below comes from the unknown
    // type and not from a band without gain.
    Loaded(0, kChPrmEqBandGain, 120, 0);
    Loaded(0, kChPrmEqBandType, 7, 0);
    auto* lo = Column<CChEditPaneEqBandHolderLO>();
    EXPECT_EQ(Shown(Find<CLCDCrsValueBoxLow>(lo)), "") << "no type name";
    EXPECT_EQ(Count<CLCDCrsDialSB>(lo), 0) << "no Q";
    auto* graph = Find<CChEditPaneEQGraph>(Popup());
    ASSERT_NE(graph, nullptr);
    Ticks(5);
    // Samples every 50th column across the width of the graph.
    for (int x = 0; x < graph->GetSize().x; x += 50) EXPECT_EQ(graph->GetResponse(x).Raw(), 0) << "flat at " << x;
}

TEST_F(EqColumns, TheDisplayColumnsPassOverThePlaceholder)
{
    static const CHMIScript script = CHMIScriptBuilder()
                                         .Add<lcdtest::TestScreen>(0)
                                         .Children([](CHMIScriptBuilder& b) {
                                             b.Add<CChDispPaneEqBandHolderLO>(HMIPt(10, 10));
                                             b.Add<CChDispPaneEqBandHolderLM>(HMIPt(80, 10));
                                         })
                                         .Build();
    // The shelf type is set before the window opens, so the LO column has the placeholder where
    // its Q would be.
    Set(kTargetChCh, 0, kChPrmEqBandType, kEqLoShelf, 0);
    CHMIWindow* screen = OpenWindowScript(&script);
    ASSERT_NE(screen, nullptr);
    Ticks(2);
    auto* type = Find<CLCDCrsValueBoxLow>(screen);
    ASSERT_NE(type, nullptr);
    // Without a placeholder on the screen the cursor moves below would prove nothing about passing
    // over it.
    ASSERT_NE(Find<CEqEditPaneDummyPrm>(screen), nullptr);
    CHMICrsGroup* group = screen->GetOwnGroup();
    group->SetCurrent(type);
    ASSERT_TRUE(group->MoveFocus(type, 1));
    EXPECT_EQ(group->GetCurrent(), static_cast<CHMICursor*>(Find<CLCDCrsDialSG>(screen))) << "down: FREQ";
    // The first move left the cursor on FREQ, so it goes back to the type box before the second
    // direction is tried.
    group->SetCurrent(type);
    // Direction 1 was down and 3 is right. The move has to leave the LO column altogether and land
    // in the LO-MID column placed at x = 80.
    ASSERT_TRUE(group->MoveFocus(type, 3));
    EXPECT_EQ(group->GetCurrent()->GetId(), 9000) << "right: the LO-MID Q dial";
    screen->RequestClose();
}

TEST_F(EqColumns, TheLinkSwitcherShowsOneOrTwoMeters)
{
    OpenOn(kTargetChCh, 0);
    auto* input = Find<CChEditPaneLinkSwitcher>(Popup());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetState(), 1);
    EXPECT_EQ(Count<CLCDPaneLvMeter>(input), 1);
    Set(kTargetChCh, 0, kChPrmLink, 1);
    Ticks(2);
    EXPECT_EQ(input->GetState(), 2) << "linked without a channel change";
    EXPECT_NE(Find<CLCDPaneLvMeterVMF_L>(input), nullptr);
    EXPECT_NE(Find<CLCDPaneLvMeterVMF_R>(input), nullptr);
    // CH 1 is unlinked before MAIN is selected, so the state 2 that follows comes from MAIN itself
    // and is not left over from the pair.
    Set(kTargetChCh, 0, kChPrmLink, 0);
    Select(kTargetChMain, 0);
    EXPECT_EQ(input->GetState(), 2) << "MAIN L is always linked";
}

// Input channels are tried with the channel metering point and AUX with the bus point. Several
// points may share a position: on a channel 3 and 6 both give 3, on AUX 1 and 3 both give 2.
TEST_F(EqColumns, TheMainMeterPositionFollowsTheMeteringPoints)
{
    CChDispMainMeterPos pos;
    struct Case {
        int kind;
        PrmId point;
        int value, expected;
    };
    const PrmId chPoint = SysPrmId(kSysPrmMeterChPoint), busPoint = SysPrmId(kSysPrmMeterBusPoint);
    const Case cases[] = {
        {kTargetChCh, chPoint, 0, 1},  {kTargetChCh, chPoint, 6, 3},  {kTargetChCh, chPoint, 3, 3},
        {kTargetChAux, busPoint, 4, 5}, {kTargetChAux, busPoint, 1, 2}, {kTargetChAux, busPoint, 3, 2},
    };
    for (const Case& c : cases) {
        // The position depends on the selected channel as well as on the parameter, so the
        // selection is made for each case before it is read.
        Select(c.kind, 0);
        ASSERT_TRUE(gLocalSysPrmRW->Set(c.point, c.value)) << std::hex << c.point;
        Ticks(2);
        EXPECT_EQ(pos.GetMeterPos(), c.expected) << std::hex << c.point << " = " << c.value;
    }
}

}  // namespace
