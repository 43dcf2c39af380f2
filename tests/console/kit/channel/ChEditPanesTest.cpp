// The shared panes: the key-in filter Q follows the filter type, the band
// header follows the selected EQ band, the source box follows the selected
// channel.
#include "console/kit/channel/ChEditPanes.h"

#include "console/kit/channel/ChEditTestFixture.h"
#include "support/LcdWindowFixture.h"
#include "console/widgets/ui/UISelectedEqBand.h"

namespace {

using chedittest::ChEditTest;

// Places the panes on bare test screens, changes the value or selection they depend on, and checks
// what they show. The filter test tells the two scripts apart by the number of child panes; the
// other test reads the name index and the header state. This variable is the storage behind the
// filter's inline control, and the static script holds its address, so it has to outlive the test.
int8_t gFilterType = 0;

// The first script holds one pane, the second two.
const CHMIScript& OnePane()
{
    static const CHMIScript s = CHMIScriptBuilder().Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(4, 4)).Build();
    return s;
}
const CHMIScript& TwoPanes()
{
    static const CHMIScript s = CHMIScriptBuilder()
                                    .Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(4, 4))
                                    .Add<CHMIPaneRect>(HMIPt(8, 0), HMISz(4, 4))
                                    .Build();
    return s;
}

TEST_F(ChEditTest, TheKeyInFilterQIsShownOnlyForTheBandPass)
{
    // Reset before the screen opens, so that the pane starts on a type other than the band pass
    // and shows one child.
    gFilterType = 0;
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<lcdtest::TestScreen>(0)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CChEditPaneSwKeyInFilterQ>(HMIPt(10, 10), HMISz(60, 40), HMICtrlCharInline(&gFilterType, 0, 3),
                                                 &OnePane(), &TwoPanes());
            })
            .Build();
    CHMIWindow* screen = OpenWindowScript(&script);
    ASSERT_NE(screen, nullptr);
    auto* q = Find<CChEditPaneSwKeyInFilterQ>(screen);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Count<CHMIPaneRect>(q), 1);
    struct Case {
        int type, panes;
    };
    // Type 2 is the band pass. The sequence enters it twice and leaves it once upwards and once
    // downwards, so old children that were not removed would show up in the count. No ticks run in
    // between: the panes must be exchanged within SetValue.
    for (const Case c : {Case{2, 2}, Case{3, 1}, Case{2, 2}, Case{0, 1}}) {
        q->GetControl()->SetValue(c.type);
        EXPECT_EQ(Count<CHMIPaneRect>(q), c.panes) << "type " << c.type;
    }
    screen->RequestClose();
}

TEST_F(ChEditTest, TheSourceBoxAndTheBandHeaderFollowTheirSelections)
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<lcdtest::TestScreen>(0)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CChEditPaneSrcInfo>(HMIPt(100, 10), HMISz(130, 36));
                // The last argument ties this header to band 1 of the four-band handler.
                b.Add<CChEditPaneEqBandHeader>(HMIPt(300, 10), HMISz(62, 18), "LO-MID",
                                               &gUISelectedEqBand->FourBandHandler(), 1);
            })
            .Build();
    CHMIWindow* screen = OpenWindowScript(&script);
    ASSERT_NE(screen, nullptr);
    auto* source = Find<CChEditPaneSrcInfo>(screen);
    auto* header = Find<CChEditPaneEqBandHeader>(screen);
    ASSERT_TRUE(source && header);

    Select(kTargetChCh, 4);
    EXPECT_EQ(source->GetNameListener().GetIndex(), 4) << "the name of CH 5";

    // The header listens to the four-band handler, so the band keys below say something about it
    // only while that handler is the current one.
    ASSERT_EQ(gUISelectedEqBand->GetHandler(), &gUISelectedEqBand->FourBandHandler()) << "an input channel";
    gUISelectedEqBand->OnBandKey(1);
    // The header state is read only after ticks have run: 2 while its own band 1 is selected, 1
    // once band 2 is.
    Ticks(2);
    EXPECT_EQ(header->GetState(), 2) << "its band selected";
    gUISelectedEqBand->OnBandKey(2);
    Ticks(2);
    EXPECT_EQ(header->GetState(), 1) << "another band";
    screen->RequestClose();
}

}  // namespace
