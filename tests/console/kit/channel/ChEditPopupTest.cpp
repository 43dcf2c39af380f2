// The channel edit popups' base: the EQ key opens and closes its popup, the
// popup follows the selection and closes without its section, SHIFT with a
// popup key switches the section, and the overviews keep the cursor on the
// selected channel.
#include "console/kit/channel/ChEditPopup.h"

#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/kit/channel/EqPopup.h"

namespace {

using chedittest::ChEditTest;

// The parameter-layer pixels of the sub-display.
std::vector<uint8_t> PrmLayerPixels()
{
    // Copies the layer row by row into a vector of its own, so that a picture taken earlier stays
    // unchanged when the layer is drawn again and two pictures can be compared directly.
    CLCDSubDispLayer& layer = GetLCDSubDispManager()->GetPrmLayer();
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kSubDispHeight; ++y)
        for (int x = 0; x < kSubDispWidth; ++x) pixels.push_back(*layer.Device().GetPixelAddress(x, y));
    return pixels;
}

TEST_F(ChEditTest, TheEqKeyOpensThePopupThatFollowsTheSelectionAndClosesIt)
{
    Key(kKeyChEditEq);
    CHMIWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(dynamic_cast<CLCDWinPopupEQ*>(popup), nullptr);
    EXPECT_STREQ(popup->GetTitle(), "4-BAND EQ") << "the four-band layout retitles the popup";
    EXPECT_EQ(popup->GetGlobalRect(), CHMIRect(1, 44, 721, 427));
    EXPECT_TRUE(LedLit(kLedChEditEq));
    EXPECT_TRUE(GetLCDWindowGroup()->AnyWindowHasFlags(kWinFlagFollowsSelCh));

    Select(kTargetChCh, 1);
    // The same pointer means that the window stayed open and was not closed and opened anew.
    ASSERT_EQ(Popup(), popup) << "CH 2 has an EQ";
    EXPECT_EQ(gSelTargetCh->GetIndex(), 1);
    Select(kTargetChDca, 0);
    EXPECT_EQ(Popup(), popup) << "a DCA group is never selected";
    EXPECT_EQ(gSelTargetCh->GetKind(), kTargetChCh);

    Key(kKeyChEditEq);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(LedLit(kLedChEditEq));
}

// A popup of a section that only input channels have (the gate's), with
// the key and switch of the gate.
const CHMIScript& GatePopupScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupChEdit>(HMIPt(-1, -1), HMISz(-1, 382), "GATE", nullptr, kChSectionGate, 14)
            .Build();
    return script;
}

TEST_F(ChEditTest, APopupClosesWhenTheNewChannelLacksItsSection)
{
    // Constructing the key object is enough to bind code 384; the presses below reach it without
    // further set-up.
    CUIPUWKeyChEdit key(384, &GatePopupScript(), kChSectionGate);
    Key(384);
    ASSERT_NE(Popup(), nullptr);
    Select(kTargetChCh, 4);
    EXPECT_NE(Popup(), nullptr);
    Select(kTargetChAux, 0);
    EXPECT_EQ(Popup(), nullptr) << "AUX 1 has no gate";
    Key(384);
    EXPECT_EQ(Popup(), nullptr) << "nor does the key open it there";
}

TEST_F(ChEditTest, ShiftWithThePopupKeySwitchesTheSectionOnTheSelectedChannel)
{
    CUIPUWKeyChEditWithSW gate(384, &GatePopupScript(), kChSectionGate, kChPrmGateSw, "GATE", 4, 255);
    std::vector<int> passedOn;
    // Stands behind the gate key on the same code and records what reaches it. An empty list
    // therefore means that the gate key took the press, an entry means that it passed the press
    // on.
    CUIActionKeyHandler after(384 | kUIKeyShiftFlag, [&](int code) {
        passedOn.push_back(code);
        return true;
    });
    Select(kTargetChCh, 4);
    ASSERT_EQ(Get(kTargetChCh, 4, kChPrmGateSw), 0);
    Key(384 | kUIKeyShiftFlag);
    EXPECT_EQ(Get(kTargetChCh, 4, kChPrmGateSw), 1);
    EXPECT_EQ(Popup(), nullptr) << "SHIFT switches instead of opening";
    EXPECT_TRUE(passedOn.empty());
    ASSERT_NE(gUIKeyManager, nullptr);
    EXPECT_TRUE(gUIKeyManager->IsSwitchUsed()) << "the toggle marks the switch used";
    gUIKeyManager->OnKeyUp(384);
    EXPECT_FALSE(gUIKeyManager->IsSwitchUsed()) << "cleared by the next key event";
    // The sub-display shows the channel, "GATE", "SW" and "ON".
    const std::vector<uint8_t> shown = PrmLayerPixels();
    CLCDSubDispDrawSelChSW expected;
    expected.mName = "GATE";
    expected.Show(1);
    EXPECT_EQ(shown, PrmLayerPixels());

    SetUser(projtest::UserId(kUserPrmInputSections, 4), 0);
    Key(384 | kUIKeyShiftFlag);
    // A working toggle would have turned the 1 back into 0.
    EXPECT_EQ(Get(kTargetChCh, 4, kChPrmGateSw), 1) << "the lock refuses";
    EXPECT_TRUE(passedOn.empty()) << "and the key is taken";

    Select(kTargetChAux, 0);
    Key(384 | kUIKeyShiftFlag);
    EXPECT_EQ(passedOn, std::vector<int>{384 | kUIKeyShiftFlag}) << "AUX 1: not taken";
}

TEST_F(ChEditTest, TheOutputDynamicsKeyIsTitledByTheDynamicsType)
{
    // The gate's script only fills the constructor argument here: the one press in this test is
    // with SHIFT, which switches parameter 61 and opens nothing.
    CUIPUWKeyChLmtEditWithSW limiter(385, &GatePopupScript(), kChSectionOutDyn, 61, 255, 5);
    Select(kTargetChMtx, 1);
    struct Case {
        int type;
        const char* title;
    };
    for (const Case c : {Case{1, "COMP"}, Case{0, "LIMITER"}}) {
        Set(kTargetChMtx, 1, 62, c.type);
        // Read straight after the type is stored, without a tick, so the title has to reflect the
        // current type at the time of the call.
        EXPECT_STREQ(limiter.GetTitle(), c.title) << c.type;
    }
    Key(385 | kUIKeyShiftFlag);
    EXPECT_EQ(Get(kTargetChMtx, 1, 61), 1);
}

// An overview with one focusable cell pane per input channel.
class CellPane : public CHMIPaneRect, public CHMICursor {
public:
    // The pane is its own cursor's pane, which makes the cell focusable. The pane base is listed
    // first and so is already constructed when the cursor receives `this`.
    CellPane(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent), CHMICursor(this, nullptr) {}
};

const CHMIScript& OverviewScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDWinPopupGCOvView>(HMIPt(-1, -1), HMISz(-1, 382), "OVERVIEW", nullptr).Children([](CHMIScriptBuilder& c) {
            for (int i = 0; i < 32; ++i) {
                const int column = i % 16;
                // Cells are 40 pixels apart, with 6 more after the eighth column, and the first
                // sixteen form the lower row. Cell 31 is column 15 of the upper row: x = 30 + 600
                // + 6 = 636, y = 166 - 158 = 8. GetCellPos has to agree with this layout, or a
                // cell would stand for the wrong channel.
                c.Add<CellPane>(HMIPt(30 + 40 * column + 6 * (column / 8), 166 - 158 * (i / 16)), HMISz(37, 153));
            }
        });
        return b.Build();
    }();
    return script;
}

TEST_F(ChEditTest, TheOverviewCellsAndTheCursorFollowTheSelectedChannel)
{
    // Selected before the overview opens, so that the view has to find its first focus from an
    // existing selection.
    Select(kTargetChCh, 5);
    auto* view = dynamic_cast<CLCDWinPopupGCOvView*>(OpenWindowScript(&OverviewScript()));
    ASSERT_NE(view, nullptr);
    Ticks(2);
    struct Cell {
        int cell, x, y;
    };
    for (const Cell c : {Cell{16, 30, 8}, Cell{0, 30, 166}, Cell{8, 356, 166}, Cell{31, 636, 8}})
        EXPECT_EQ(view->GetCellPos(c.cell), CHMIPoint(c.x, c.y)) << "cell " << c.cell;
    // The rectangle of cell 8 has the script's size, 402 - 365 = 37 by 365 - 212 = 153, but lies
    // (9, 46) away from its GetCellPos (356, 166). GetTargetAt is given cursor rectangles, not
    // cell positions.
    EXPECT_EQ(view->GetCellRect(8), CHMIRect(365, 212, 402, 365));
    ASSERT_NE(view->GetOwnGroup()->GetCurrent(), nullptr);
    EXPECT_EQ(view->GetTargetAt(view->GetOwnGroup()->GetCurrent()->GetRect()), CTargetCh(kTargetChCh, 5))
        << "opened with the focus on the selected channel";

    CHMICursor* cell20 = view->FindCursorFor(CTargetCh(kTargetChCh, 20));
    ASSERT_NE(cell20, nullptr);
    // Here the cursor leads and the selection follows, read after two ticks; the last step goes
    // the other way and expects the cursor to have moved as soon as Select returns.
    view->GetOwnGroup()->SetCurrent(cell20);
    Ticks(2);
    EXPECT_EQ(gSelTargetCh->GetIndex(), 20) << "the cursor on cell 20 selects CH 21";

    Select(kTargetChCh, 2);
    EXPECT_EQ(view->GetTargetAt(view->GetOwnGroup()->GetCurrent()->GetRect()), CTargetCh(kTargetChCh, 2))
        << "selecting CH 3 moves the cursor to cell 2";
}

}  // namespace
