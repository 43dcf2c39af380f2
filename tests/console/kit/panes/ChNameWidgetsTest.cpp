// The channel-name widgets: the channel a parameter belongs to, the input
// patch watcher, boxes and panes following names and sources, the reversed
// select button, the coloured pane, the out-link box's lowered hit area,
// and their picture.
#include "console/kit/panes/ChNameBoxes.h"

#include "console/kit/library/LibSelBtnRev.h"
#include "console/kit/panes/PrmBox.h"
#include "console/screens/RoutingTestFixture.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "support/CaseName.h"

namespace {

using routingtest::RoutingTest;

class ChNameWidgets : public RoutingTest {};

// An insertion-source parameter: Fx and Geq prm 5, ExtIns prm 3.
PrmId FxSource(int unit) { return ScenePrmId::Make(kPrmBlockFx, unit, 0, kUnitPrmInsertPosition); }
PrmId GeqSource(int unit) { return ScenePrmId::Make(kPrmBlockGeq, unit, 0, kUnitPrmInsertPosition); }
PrmId ExtInsSource(int unit) { return ScenePrmId::Make(kPrmBlockExtIns, unit, 0, kExtInsPrmPosition); }

TEST_F(ChNameWidgets, ParametersMapToTheirChannel)
{
    struct Case {
        const char* name;
        PrmId id;
        int source;  // written to id first when not -2
        bool found;
        int kind, index;
    };
    // The same source number can give different results for each block: 3 is CH 4 for an effect
    // but no channel for a Geq. AUX numbers start at 34, so 40 is index 6. A source of -1 is
    // really written, as opposed to -2.
    const Case cases[] = {
        {"FxSource40IsAux7", FxSource(0), 40, true, kTargetChAux, 6},
        {"FxSource3IsCh4", FxSource(1), 3, true, kTargetChCh, 3},
        {"FxOtherPrmIsNone", ScenePrmId::Make(kPrmBlockFx, 0, 0, kUnitPrmAlgorithm), -2, false, 0, 0},
        {"GeqSource40IsAux7", GeqSource(0), 40, true, kTargetChAux, 6},
        {"GeqSource45IsNone", GeqSource(0), 45, false, 0, 0},
        {"GeqSource3IsNone", GeqSource(1), 3, false, 0, 0},
        {"GeqOtherPrmIsCh1", ScenePrmId::Make(kPrmBlockGeq, 2, 0, kGeqPrmSw), -2, true, kTargetChCh, 0},
        {"ExtInsSource54IsMainC", ExtInsSource(0), 54, true, kTargetChMainC, 0},
        {"NoSourceIsNone", FxSource(2), -1, false, 0, 0},
        {"ChannelBlock", CTargetCh(kTargetChMtx, 2).GetPrmId(2, kChPrmFader, 0), -2, true, kTargetChMtx, 2},
        {"OutputPatchIsNone", ScenePrmId::Make(kPrmBlockOutPb, 12, 0, kPbPrmSource), -2, false, 0, 0},
        {"InputPatchIsNone", ScenePrmId::Make(kPrmBlockInPb, 4, 0, kPbPrmSource), -2, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.source != -2) Raw(c.id, c.source);
        // No case expects -9, so an output the function forgot to set makes the comparison fail.
        int kind = -9, index = -9;
        ASSERT_EQ(PrmRefToTargetCh(SPrmRef(c.id), kind, index), c.found);
        // Without a channel only the result counts; kind and index aren't checked then.
        if (c.found) {
            EXPECT_EQ(std::make_pair(kind, index), std::make_pair(c.kind, c.index));
        }
    }
}

// The watcher exists before the patches change and learns of them through the ticks, so the search
// must come after Ticks.
TEST_F(ChNameWidgets, FindChannelWithValueGivesTheLowestChannel)
{
    CPrmListenerInPbChSrc sources;
    EXPECT_EQ(sources.FindChannelWithValue(50), -1) << "no channel on Vesk B IN11";
    // Channel index 9 is patched before index 6, so the expected 6 shows that the lowest channel
    // wins and not the one written first.
    Raw(ScenePrmId::Make(kPrmBlockInPb, 9, 0, kPbPrmSource), 50);
    Raw(ScenePrmId::Make(kPrmBlockInPb, 6, 0, kPbPrmSource), 50);
    Ticks(2);
    EXPECT_EQ(sources.FindChannelWithValue(50), 6);
    EXPECT_EQ(sources.FindChannelWithValue(80), 0) << "CH 1 on INPUT1 at start";
}

// A box that counts its drawings.
class CountingBox : public CLCDCrsSelBtnChNameBox {
public:
    using CLCDCrsSelBtnChNameBox::CLCDCrsSelBtnChNameBox;
    // Counts first and then draws as usual, so the box still looks and behaves like the real one.
    void DrawTitle(CHMIGraphPort& port) override
    {
        ++titles;
        CLCDCrsSelBtnChNameBox::DrawTitle(port);
    }
    int titles = 0;
};

// The controls in these tests read and write this variable directly. It keeps its value from test
// to test, so a test that depends on it sets it first.
int8_t gBoxValue = 0;

// The box is tied to a fixed channel, while the pane finds its channel through the effect's source
// parameter. A rename must reach the first, and a new source must reach the second.
TEST_F(ChNameWidgets, BoxesAndPanesFollowNamesAndSources)
{
    Raw(FxSource(0), 34);  // AUX 1
    CHMIWindow* w = OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CountingBox>(HMIPt(20, 20), HMICtrl<CHMICtrlChar>(&gBoxValue, 0, 1), nullptr, kTargetChAux, 2);
        b.Add<CLCDPaneChName>(HMIPt(20, 60), HMICtrl<CUICtrlPrm>(FxSource(0)));
    });
    ASSERT_NE(w, nullptr);
    auto* box = Find<CountingBox>(w);
    auto* pane = Find<CLCDPaneChName>(w);
    ASSERT_TRUE(box && pane);
    EXPECT_EQ(std::make_pair(pane->GetKind(), pane->GetIndex()), std::make_pair(int{kTargetChAux}, 0));

    // Opening the popup may already have drawn the title, so the checks compare with this count
    // and not with zero.
    const int before = box->titles;
    Write(Prm(kTargetChAux, 2, kChPrmName), 'Q');
    Ticks(2);
    // The number of drawings for one rename isn't fixed here; at least one more is enough. For the
    // other channel below, the count has to stay exactly the same.
    EXPECT_GT(box->titles, before) << "renaming AUX 3 redraws its box";
    const int renamed = box->titles;
    Write(Prm(kTargetChAux, 3, kChPrmName), 'R');
    Ticks(2);
    EXPECT_EQ(box->titles, renamed) << "another channel's name does not";

    // 40 - 34 gives index 6, so the pane moves from AUX 1 to AUX 7.
    Raw(FxSource(0), 40);
    Ticks(2);
    EXPECT_EQ(std::make_pair(pane->GetKind(), pane->GetIndex()), std::make_pair(int{kTargetChAux}, 6))
        << "the pane follows the effect's source";
}

// Both the picture and the direction are turned round: value 1 shows image 0 and value 0 shows
// image 1, and a step of +1 takes the value from 1 to 0.
TEST_F(ChNameWidgets, AReversedButtonStepsTheOtherWay)
{
    gBoxValue = 1;
    CHMIWindow* w = OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsSelBtnBlueRev>(HMIPt(20, 20), HMICtrl<CHMICtrlChar>(&gBoxValue, 0, 1), "REV");
    });
    auto* button = Find<CLCDCrsSelBtnBlueRev>(w);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetImageIndex(), 0) << "a set bit is not lit";
    EXPECT_TRUE(button->OnValueStep(1, 0));
    EXPECT_EQ(gBoxValue, 0) << "one step up moves the control down";
    EXPECT_EQ(button->GetImageIndex(), 1);
    EXPECT_TRUE(button->OnValueStep(-1, 0));
    EXPECT_EQ(gBoxValue, 1);
}

TEST_F(ChNameWidgets, AColouredPaneTakesItsParentsColourFor255)
{
    CHMIWindow* w = OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneBGC>(HMIPt(10, 10), 77).Children([](CHMIScriptBuilder& c) {
            c.Add<CLCDPaneBGC>(HMIPt(2, 2), CLCDPaneBGC::kParentColor);
            c.Add<CLCDPaneBGC>(HMIPt(4, 4), 12);
        });
    });
    auto* outer = Find<CLCDPaneBGC>(w);
    // The index counts the panes of this type in the order they were built, with the outer one as
    // 0.
    auto* inherits = Find<CLCDPaneBGC>(w, 1);
    auto* own = Find<CLCDPaneBGC>(w, 2);
    ASSERT_TRUE(outer && inherits && own);
    EXPECT_EQ(outer->GetBackColor(), 77);
    EXPECT_EQ(inherits->GetBackColor(), 77);
    EXPECT_EQ(own->GetBackColor(), 12);
}

// The usual margins of -2 and 2 are both moved by 10, to 8 and 12. A point 4 px below the top edge
// therefore misses, and one 5 px below the bottom edge still hits.
TEST_F(ChNameWidgets, TheOutLinkBoxIsHitTenPixelsLower)
{
    CHMIWindow* w = OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsRadioOutLinkChNameBox>(HMIPt(20, 20), HMICtrl<CHMICtrlChar>(&gBoxValue, 0, 7), nullptr, 0,
                                            kTargetChAux, 0);
    });
    auto* box = Find<CLCDCrsRadioOutLinkChNameBox>(w);
    ASSERT_NE(box, nullptr);
    const CHMIRect r = box->GetGlobalRect();
    const int x = (r.left + r.right) / 2;
    EXPECT_TRUE(box->HitTest(CHMIPoint(x, r.bottom + 5))) << "5 px below";
    EXPECT_FALSE(box->HitTest(CHMIPoint(x, r.top + 4))) << "in the top 5 px";
    EXPECT_EQ(box->GetSecondName().GetIndex(), 1) << "AUX 2 under AUX 1";
    EXPECT_EQ(box->GetMargin().top, -2 + 10);
    EXPECT_EQ(box->GetMargin().bottom, 2 + 10);
    gBoxValue = 1;
    // The box stands for two values of the control, its own 0 and the next one, 1, so either of
    // them lights it. The image follows the variable at once, with no tick in between.
    EXPECT_EQ(box->GetImageIndex(), 1) << "lit on the second value of the pair";
}

// The start of the control's range of -1 to 53, used for the source box in the picture.
int8_t gSrcNone = -1;

// A parameter box that writes its title.
class TitleBox : public CLCDPanePrmBox {
public:
    using CLCDPanePrmBox::CLCDPanePrmBox;
    void DrawContent(CHMIGraphPort& port) override { port.DrawString("TARGET"); }
};

TEST_F(ChNameWidgets, Picture)
{
    Write(Prm(kTargetChAux, 2, kChPrmName), 'Q');
    Raw(FxSource(1), 3);
    // Lights both select buttons, the radio box for value 1 and the out-link box, whose pair is 0
    // and 1. The radio box for value 2 stays unlit, so the picture holds both looks.
    gBoxValue = 1;
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsSelBtnChNameBox>(HMIPt(20, 20), HMICtrl<CHMICtrlChar>(&gBoxValue, 0, 1), nullptr, kTargetChAux, 2);
        b.Add<CLCDCrsSelBtnChNameBox>(HMIPt(20, 44), HMICtrl<CHMICtrlChar>(&gBoxValue, 0, 1), "TB", kTargetChAux, 3);
        b.Add<CLCDCrsRadioChNameBox>(HMIPt(200, 20), HMICtrl<CHMICtrlChar>(&gBoxValue, 0, 7), nullptr, 1,
                                     kTargetChMtx, 1);
        b.Add<CLCDCrsRadioChNameBox>(HMIPt(200, 44), HMICtrl<CHMICtrlChar>(&gBoxValue, 0, 7), nullptr, 2, -1, 0);
        b.Add<CLCDCrsRadioOutLinkChNameBox>(HMIPt(200, 68), HMICtrl<CHMICtrlChar>(&gBoxValue, 0, 7), nullptr, 0,
                                            kTargetChAux, 0);
        b.Add<CLCDPaneChName>(HMIPt(400, 20), HMICtrl<CUICtrlPrm>(FxSource(1)));
        b.Add<CLCDCrsSelSrcChName>(HMIPt(400, 44), HMICtrl<CHMICtrlChar>(&gSrcNone, -1, 53));
        b.Add<TitleBox>(HMIPt(400, 80));
        b.Add<CLCDPaneBGC>(HMIPt(600, 20), 66).Add<PaneSize>(60, 40);
    });
    EXPECT_TRUE(MatchesLcd("channel_name_widgets"));
}

}  // namespace
