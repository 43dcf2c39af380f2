// The effect page elements on a page made of each of them (shown for
// DELAY x2): where the knob, delay-time group, UNIT box and selection box
// put their panes and what they bind, the steppers of the dials, the lock on
// every cursor, the delay time's shared variable and unit, and the frames'
// picture.
#include <string>
#include <vector>

#include "console/hmi/pane/HMIGeometryOps.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/pages/FxPageTestFixture.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/ui/UICtrlGlobals.h"

using namespace fxpagetest;

namespace {

// DELAY x2 (algorithm 3): TIME 0 (ms), FB 1, GAIN 2 (-36.0..0.0 dB), POS 6
// (PRE, POST), UNIT 18, TIME 19 (us), NOTE 21.
constexpr int kElementsAlgo = kFxAlgoDelayX2;
constexpr int kElemMsN = 0, kElemFbN = 1, kElemGainN = 2, kElemPosN = 6, kElemUnitN = 18, kElemTimeN = 19,
              kElemNoteN = 21;

// The page script takes this variable's address, so it needs static storage. The delay-time box
// and dial share it, which lets a test compare it with the dial's control.
int32_t gElementsDelayTime = 0;

// The tests below repeat these positions, sizes and ids as literal numbers, so moving an element
// here means changing them there too. Control ids 1001 and 1002 exist so that cursor links and
// tests can name the UNIT box and the delay-time dial.
CHMIScript BuildElementsPage()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        FxPageRegion(b, kFxLargeRegion, &DrawFxEditLargeRegionTitle, "ELEMENTS", [](CHMIScriptBuilder& r) {
            FxPageFrame(r, HMIPt(4, 24), FxEditDelayUnitLabel(), [](CHMIScriptBuilder& f) {
                FxPageDelayUnit(f, {.at = HMIPt(4, 40), .u = kElemUnitN, .id = 1001});
            });
            FxPageFrame(r, HMIPt(70, 24), FxGroupFrame(kFxFrameNarrow, "L", 30));
            FxPageFrame(r, HMIPt(140, 24), FxGroupFrameCentred(kFxFrameWide, "DELAY", 40));
            FxPageDelayTime(r, {.at = HMIPt(219, 60),
                                .u = kElemUnitN,
                                .t = kElemTimeN,
                                .m = kElemNoteN,
                                .s = kElemMsN,
                                .variable = &gElementsDelayTime,
                                .msec = HMIPt(30, -31),
                                .id = 1002});
            FxPageFrame(r, HMIPt(330, 24), FxEditFeedbackLabel());
            FxPageKnob(r, {.at = HMIPt(379, 60), .n = kElemFbN, .links = {.left = 1002, .right = kFxCrsToPopup}});
            FxPageFrame(r, HMIPt(4, 118), FxGroupFrame(kFxFrameWidest, "LO FREQ DAMP", 80));
            FxPageKnob(r, {.at = HMIPt(40, 154), .n = kElemGainN});
            // POST sits 20 pixels below PRE at the same x, so PRE would be the natural target of
            // its up key. The explicit kFxCrsNone link rules that out, and the cursor link test
            // relies on it.
            FxPageSelBox(r, {.at = HMIPt(300, 130), .size = HMISz(90, 60), .n = kElemPosN, .label = "POS"},
                         {{.at = HMIPt(5, 20), .title = "PRE", .value = 0},
                          {.at = HMIPt(5, 40), .title = "POST", .value = 1, .links = {.up = kFxCrsNone}}});
        });
    });
}

// Answers only for page 0 of DELAY x2 and gives null for any other page, so a test has to open
// exactly that page to see the elements.
const CHMIScript* ElementsPages(int algorithm, int page)
{
    return algorithm == kElementsAlgo && page == 0 ? &FxPageScript(&BuildElementsPage) : nullptr;
}

class FxPageElements : public FxPageTest {
protected:
    void SetUp() override
    {
        FxPageTest::SetUp();
        OpenPage(0, kElementsAlgo);
    }
    int Value(int n) { return Get(Fx(0, kUnitPrmValues, n)); }
    // Gives null for a null pane or one that holds no control, so a caller that dereferences the
    // result must know the pane is a control holder.
    static CHMIControl* ControlOf(CHMIPane* pane)
    {
        auto* holder = dynamic_cast<CHMICtrlHolder*>(pane);
        return holder ? holder->GetControl() : nullptr;
    }
    // A pane's rectangle relative to another's origin.
    static CHMIRect Within(CHMIPane* pane, CHMIPane* from)
    {
        // Both rectangles are taken in root coordinates and the other pane's origin is subtracted,
        // so the result does not depend on where the region lies on the screen.
        CHMIRect r = pane->GetRectInRoot();
        const CHMIRect o = from->GetRectInRoot();
        r.Offset(-o.left, -o.top);
        return r;
    }

    // Being a member, the hook is installed when the fixture is constructed, before SetUp runs.
    // OpenPage there already needs the lookup in place to get the elements page.
    HookInstaller<FxPageScriptLookup> pages{gFxPageScripts, &ElementsPages};
};

TEST_F(FxPageElements, KnobIsABoxUnderADialBothOnTheParameter)
{
    CLCDCrsDialSP* dial = Dial(kElemFbN);
    CLCDPaneValueBox* box = Box(kElemFbN);
    ASSERT_NE(dial, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(dynamic_cast<CLCDPaneVBoxEditFxWS*>(box), nullptr);
    // The script gives only the position; the 30 by 30 size is the dial's own, hence 409 and 90.
    // The box starts at that lower edge, 14 pixels further left, at 365, 90.
    EXPECT_EQ(Within(dial, dial->GetParent()), CHMIRect(379, 60, 409, 90));
    EXPECT_EQ(Within(box, box->GetParent()).left, 379 - 14);
    EXPECT_EQ(Within(box, box->GetParent()).top, 60 + 30);
    // The focus frame is the dial's rectangle widened by these edges: in the parent's coordinates
    // 379, 60, 409, 90 becomes 363, 58, 425, 112, which takes in the corner of the value box at
    // 365, 90.
    CHMIRect frame = dial->GetRectInRoot();
    HMIRectAddEdges(frame, CHMIRect(-16, -2, 16, 22));
    EXPECT_EQ(static_cast<CHMICursor*>(dial)->GetRect(), frame) << "shape 0";
    EXPECT_EQ(Title(box), "FB");
    // The write goes to the unit's parameter and to neither control, so both following it shows
    // that each is bound to that parameter.
    Write(Fx(0, kUnitPrmValues, kElemFbN), 37);
    Ticks(2);
    EXPECT_EQ(Shown(box), "37");
    EXPECT_EQ(dial->GetControl()->GetValue(), 37);
    EXPECT_EQ(box->GetControl()->GetLock(), &HMIDefaultLock()) << "a display has no lock";
}

TEST_F(FxPageElements, EveryCursorCarriesTheUnitsLock)
{
    int cursors = 0;
    Walk(PageBlock(), [&](CHMIPane* p) {
        if (!p->GetCursor()) return;
        ++cursors;
        EXPECT_EQ(ControlOf(p)->GetLock(), &gFxCtrlLocks->selFx) << ParamOf(p);
    });
    // The count keeps the walk from passing when it finds too few panes. Value boxes under the
    // knobs have no cursor and are skipped, while the UNIT box is a cursor itself.
    EXPECT_EQ(cursors, 6) << "UNIT, TIME, FB, GAIN, PRE, POST";

    FxRight(0, false);
    struct Row {
        const char* name;
        CHMIPane* cursor;
        int n;
    } const rows[] = {
        {"UNIT box", Box(kElemUnitN), kElemUnitN},
        {"time dial", Dial(kElemTimeN), kElemTimeN},
        {"knob", Dial(kElemFbN), kElemFbN},
        {"gain knob", Dial(kElemGainN), kElemGainN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, since a refusal message left by the row before would otherwise
        // satisfy the check below.
        subdisptest::ClearSubDisp();
        const int before = Value(row.n);
        Focus(row.cursor->GetCursor());
        Turn(-1);
        Turn(1);
        EXPECT_EQ(Value(row.n), before);
        EXPECT_TRUE(subdisptest::ShowsOperationDenied());
    }
    subdisptest::ClearSubDisp();
    // The radios take a click and not the value dial, so they are tried apart from the table. The
    // second one is POST, and the parameter must stay at 0, which is PRE.
    Click(Radios()[1]);
    EXPECT_EQ(Value(kElemPosN), 0);
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
}

// The GAIN rule snaps to the whole dB in the turning direction, then steps
// a dB; Shift steps a tenth.  Other dials step one value either way.
TEST_F(FxPageElements, DialsStepByTheirStepper)
{
    EXPECT_EQ(ControlOf(Dial(kElemGainN))->GetStepper(), &gUICtrl->gain);
    EXPECT_EQ(ControlOf(Dial(kElemFbN))->GetStepper(), &gUICtrl->normal[0]);
    // Gain values are in tenths of a decibel. From -35 a detent only reaches the whole decibel,
    // -40 or -30; from -40, already whole, two detents down give the full -60. From -5 the next
    // whole decibel is 0, which is also the top of the range.
    struct Row {
        const char* name;
        int n, from, detents;
        bool shift;
        int to;
    } const rows[] = {
        {"gain down to the whole dB", kElemGainN, -35, -1, false, -40},
        {"gain up to the whole dB", kElemGainN, -35, 1, false, -30},
        {"gain a dB a detent", kElemGainN, -40, -2, false, -60},
        {"gain a dB up", kElemGainN, -60, 1, false, -50},
        {"gain a tenth with Shift", kElemGainN, -35, -1, true, -36},
        {"gain tenths up with Shift", kElemGainN, -35, 3, true, -32},
        {"gain stops at its maximum", kElemGainN, -5, 1, false, 0},
        {"other dials one a detent", kElemFbN, 10, 3, false, 13},
        {"other dials one with Shift", kElemFbN, 10, -2, true, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Write(Fx(0, kUnitPrmValues, row.n), row.from);
        Focus(Dial(row.n));
        Turn(row.detents, row.shift);
        EXPECT_EQ(Value(row.n), row.to);
    }
    // Unlike the rows above, this makes two separate turns from a value between whole decibels:
    // -35 goes to -40 by the snap, then to -50 by a full decibel.
    Write(Fx(0, kUnitPrmValues, kElemGainN), -35);
    Focus(Dial(kElemGainN));
    Turn(-1);
    Turn(-1);
    EXPECT_EQ(Value(kElemGainN), -50) << "snap, then a dB";
}

TEST_F(FxPageElements, DelayTimeGroupSharesItsVariableAndFollowsTheUnit)
{
    CLCDCrsDialSP* dial = Dial(kElemTimeN);
    auto* box = dynamic_cast<CLCDPaneVBoxEditFxDelayTime*>(Box(kElemTimeN));
    ASSERT_NE(dial, nullptr);
    ASSERT_NE(box, nullptr);
    // The same offsets as for the knob: 14 pixels left of the dial and 30 below its top, so the
    // box starts at 205, 90.
    EXPECT_EQ(Within(box, dial->GetParent()).left, 219 - 14);
    EXPECT_EQ(Within(box, dial->GetParent()).top, 60 + 30);
    EXPECT_NE(dynamic_cast<CUICtrlPrmSelFxDelayUSecWS*>(ControlOf(dial)), nullptr);
    EXPECT_EQ(ControlOf(dial)->GetStepper(), &HMIDefaultStepper()) << "the delay time's own stepping";
    // The readout: the dial's only child, in the frame's title band.
    auto* msec = dynamic_cast<CLCDPaneEditFxDelayMSec*>(dial->GetFirstChild());
    ASSERT_NE(msec, nullptr);
    EXPECT_EQ(msec->GetNextSibling(), nullptr);
    // Added to the dial's place at 219, 60, these offsets put the readout at 249, 29, five pixels
    // below the top of the DELAY frame at y 24.
    EXPECT_EQ(msec->GetOrigin().x - dial->GetOrigin().x, 30);
    EXPECT_EQ(msec->GetOrigin().y - dial->GetOrigin().y, -31);
    EXPECT_EQ(ParamOf(msec), kElemMsN);
    EXPECT_EQ(msec->GetControl()->GetLock(), &HMIDefaultLock());

    // The unit is set first because the box's title depends on it: 0 gives TIME here and 1 gives
    // NOTE at the end of the test.
    Write(Fx(0, kUnitPrmValues, kElemUnitN), 0);
    Write(Fx(0, kUnitPrmValues, kElemTimeN), 250000);
    Ticks(3);
    EXPECT_EQ(Title(box), "TIME");
    EXPECT_EQ(gElementsDelayTime, ControlOf(dial)->GetValue()) << "one variable for box and dial";
    Focus(dial);
    Turn(1);
    // Only the direction is checked, as the size of the step belongs to the delay time's own
    // stepping.
    EXPECT_GT(Value(kElemTimeN), 250000);
    EXPECT_EQ(gElementsDelayTime, ControlOf(dial)->GetValue());
    Focus(static_cast<CHMIPane*>(Box(kElemUnitN))->GetCursor());
    Turn(1);
    EXPECT_EQ(Value(kElemUnitN), 1) << "the UNIT box steps the unit";
    EXPECT_EQ(Title(box), "NOTE");
}

TEST_F(FxPageElements, UnitBoxAndSelectionBoxTakeTheirPlaces)
{
    CLCDPaneValueBox* unit = Box(kElemUnitN);
    ASSERT_NE(dynamic_cast<CLCDCrsVBoxSqrEditFxDelayUnit*>(unit), nullptr);
    EXPECT_EQ(unit->GetSize(), HMISz(54, 28));
    EXPECT_EQ(ControlOf(unit)->GetId(), 1001);
    EXPECT_EQ(ControlOf(unit)->GetStepper(), &gUICtrl->encoder) << "the parameter controls' stepper";

    CLCDCrsRadioBlue* post = Radios()[1];
    auto* box = dynamic_cast<CLCDPaneSelBtnBox*>(post->GetParent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabelPos(), HMIPt(4, 5)) << "a labelled box moves its label";
    EXPECT_EQ(box->GetSize(), HMISz(90, 60));
    EXPECT_EQ(post->GetOrigin().x - box->GetOrigin().x, 5);
    EXPECT_EQ(static_cast<CHMICursor*>(post)->GetNeighbourId(kCrsDirUp), kFxCrsNone);
    EXPECT_EQ(Dial(kElemFbN)->GetNeighbourId(kCrsDirLeft), 1002);
    EXPECT_EQ(Dial(kElemFbN)->GetNeighbourId(kCrsDirRight), kFxCrsToPopup);
    // The script gives this knob no link upwards, so that direction keeps the default, a search
    // for a neighbour, while left and right hold the ids it named.
    EXPECT_EQ(Dial(kElemFbN)->GetNeighbourId(kCrsDirUp), CHMICursor::kFindNeighbour);
    Click(post);
    EXPECT_EQ(Value(kElemPosN), 1);
    // A nonzero image index marks the selected button. The click must light POST and also leave
    // PRE dark, although only POST was touched.
    EXPECT_EQ(post->GetImageIndex() != 0, true);
    EXPECT_EQ(Radios()[0]->GetImageIndex(), 0);
}

// Covers three kinds of link: an id that a control on the page has, an id that none has, and no
// neighbour at all. The last two both leave the focus where it was.
TEST_F(FxPageElements, CursorLinksMoveToTheNamedIdOrLeaveTheFocus)
{
    Focus(Dial(kElemFbN));
    Left();
    EXPECT_EQ(Focused(), static_cast<CHMICursor*>(Dial(kElemTimeN))) << "left: 1002";
    Focus(Dial(kElemFbN));
    Right();
    EXPECT_EQ(Focused(), static_cast<CHMICursor*>(Dial(kElemFbN))) << "1000 names no cursor";
    Focus(Radios()[1]);
    Key(kHMIKeyCursorUp);
    EXPECT_EQ(Focused(), static_cast<CHMICursor*>(Radios()[1])) << "none above";
}

TEST_F(FxPageElements, Picture)
{
    // The gain and the focus are both fixed first, because the value text and the focus frame are
    // part of the picture compared.
    Write(Fx(0, kUnitPrmValues, kElemGainN), -35);
    Focus(Dial(kElemGainN));
    EXPECT_TRUE(MatchesLcd("elements"));
}

}  // namespace
