// The PATCHBAY screens: patching and unpatching a channel by a click, the
// override and external-insert questions and the patchbay lock on INPUT;
// the bank keys, the counts of the Vesk banks and the first model's limit
// on OUTPUT; opening on the selected channel; the group labels, meters and
// bank name of the panes; a source without a row; and the pictures.
#include "console/screens/patchbay/PBScreens.h"

#include <string>
#include <utility>

#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/system/ModelInfo.h"
#include "console/screens/channel/PatchbayForChannel.h"
#include "console/kit/patchbay/PBPanes.h"
#include "console/screens/RoutingTestFixture.h"
#include "console/widgets/message/LCDMsgWindow.h"

namespace {

// The tests drive the PATCHBAY windows as a user would, with the screen key, function keys and
// clicks on matrix cells, and check the scene store, the panes and the message box. OpenInput()
// and OpenOutput() choose the tab and press the key; after that Rows(), Columns() and Line() find
// the lists and lines by pane id in the open screen. Ticks let the panes follow a change before a
// test reads them. The bank selection and the cursor positions are shared by the whole program, so
// the fixture puts them back after each test.
constexpr int kPatchbayConsole = kPBBankConsole;
constexpr int kVeskA = 0;

// Indexed by channel, with the port as its value: a channel has one source port, and -1 means
// unpatched.
PrmId PatchbayInPatch(int ch) { return ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource); }
// The other way round: indexed by port, with the source as its value, so one source can feed
// several ports.
PrmId OutPatch(int port) { return ScenePrmId::Make(kPrmBlockOutPb, port, 0, kPbPrmSource); }
// `n` counts from 0: insert 0 is the one the messages call EXT FX1.
PrmId ExtInsOn(int n) { return ScenePrmId::Make(kPrmBlockExtIns, n, 0, kExtInsPrmOn); }
const PrmId kPatchbayConfirmPatchbay = UserPrmId(kUserPrmConfirm, kUserConfirmPatchbay);
// The value 0 locks: with it a click on the matrix is refused.
const PrmId kInputPatchbayLock = UserPrmId(kUserPrmFunctions, 0);

// Counts the bank changes it hears.
class BankCount : public CPBPortBankListener {
public:
    BankCount() : CPBPortBankListener(&GetPBPortBankSelect()) {}
    // Counts calls only, so a key that selects the bank already selected must leave the number as
    // it was.
    void OnBankChanged() override { ++changes; }
    int changes = 0;
};

class Patchbay : public routingtest::RoutingTest {
protected:
    // The key handler comes after the base's set-up and goes before the base's clean-up in
    // AfterTask(), so it lives only inside the base's set-up.
    void BeforeTask() override
    {
        RoutingTest::BeforeTask();
        CreatePatchbayKeyHandler();
    }
    void AfterTask() override
    {
        DestroyPatchbayKeyHandler();
        RoutingTest::AfterTask();
    }
    void TearDown() override
    {
        // The bank, the positions and the model live for the program's run.
        GetPBPortBankSelect().SelectBank(kPatchbayConsole);
        PBPositions() = SPBPositions{};
        RoutingTest::TearDown();
    }
    void OpenInput()
    {
        // The tab has to be set first, because the key opens the screen on the current tab.
        PBTabs().mCurrent = kPBTabInput;
        Key(kPBScreenKey);
        ASSERT_TRUE(Shown());
    }
    void OpenOutput()
    {
        PBTabs().mCurrent = kPBTabOutput;
        Key(kPBScreenKey);
        ASSERT_TRUE(Shown());
    }
    // Both tabs carry this title, so it tells only that the screen is open; tests that care which
    // tab it is look for the INPUT or OUTPUT matrix frame. A missing screen or title counts as not
    // shown.
    static bool Shown()
    {
        CHMIWindow* s = Screen();
        return s && s->GetTitle() && std::string(s->GetTitle()) == "PATCHBAY";
    }
    static CHMIScrollList& Rows() { return ListOf(kMatrixRowListId); }
    static CHMIScrollList& Columns() { return ListOf(kMatrixColumnListId); }
    // Needs the screen open and a list pane under `id`; neither is checked here.
    static CHMIScrollList& ListOf(int id)
    {
        return dynamic_cast<CHMIPaneScrollList*>(Screen()->FindDescendant(id))->GetList();
    }
    // `k` counts the visible lines from the top, not the rows of the list; null if there is no
    // such line.
    static CLCDPaneMatrixLine* Line(int k)
    {
        return dynamic_cast<CLCDPaneMatrixLine*>(Screen()->FindDescendant(kMatrixFirstLineId + k));
    }
    // A click on cell `cell` of line k (in the line's coordinates).
    void ClickCell(int k, int cell)
    {
        CLCDPaneMatrixLine* line = Line(k);
        ASSERT_NE(line, nullptr);
        // `cell` counts visible columns too. The click goes to the middle of the cell's rectangle,
        // so it does not depend on the cell's size.
        const CHMIRect r = line->GetCellRect(cell);
        line->OnMouseDown(0, CHMIPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        Ticks(4);
    }
    // Null when no message is open and also when the open one is of another type.
    static CLCDWindowPopupMsg* Box() { return dynamic_cast<CLCDWindowPopupMsg*>(Message()); }
    // Turns null into an empty string, since a std::string must not be built from a null pointer.
    static std::string Text(const char* s) { return s ? s : ""; }
};

TEST_F(Patchbay, ClickingTheLitCellRemovesThePatchWithoutAsking)
{
    SetUser(kPatchbayConfirmPatchbay, 1);
    Write(PatchbayInPatch(4), 84);  // CH 5 on INPUT5
    OpenInput();
    // Console inputs start at port 80, so port 84 is column 4. State 3 is a lit cell.
    ASSERT_EQ(Line(4)->GetCellState(4), 3);
    ClickCell(4, 4);
    EXPECT_EQ(gCurSceneRW->Get(PatchbayInPatch(4)), -1);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(Line(4)->GetCellState(4), 2) << "unlit, on the crosshair";
}

TEST_F(Patchbay, ReplacingAPatchAsksWhileConfirmPatchbayIsOn)
{
    SetUser(kPatchbayConfirmPatchbay, 1);
    Write(PatchbayInPatch(4), 82);  // CH 5 on INPUT3
    OpenInput();
    ClickCell(4, 3);  // INPUT4
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Text(Box()->GetTitle()), "CONFIRMATION");
    EXPECT_EQ(Text(Box()->GetText()), "CH5 is already assigned to INPUT3.");
    EXPECT_EQ(Text(Box()->GetText2()), "Do you want to change the assignment?");
    EXPECT_EQ(Text(Box()->GetBtnLabel()), "ASSIGN");
    // FKey() counts from 0: 6 is the seventh key and 7 the eighth.
    FKey(6);  // CANCEL
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(gCurSceneRW->Get(PatchbayInPatch(4)), 82) << "cancel changes nothing";

    // The cancelled click left the old patch, so the same click has to ask again.
    ClickCell(4, 3);
    ASSERT_NE(Box(), nullptr);
    FKey(7);  // ASSIGN
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(gCurSceneRW->Get(PatchbayInPatch(4)), 83);

    SetUser(kPatchbayConfirmPatchbay, 0);
    // Column 5 is port 85; the patch on 83 is replaced without a box.
    ClickCell(4, 5);
    EXPECT_EQ(Message(), nullptr) << "without the preference: at once";
    EXPECT_EQ(gCurSceneRW->Get(PatchbayInPatch(4)), 85);
}

TEST_F(Patchbay, AnEnabledExternalInsertsReturnAsksToDisableItFirst)
{
    ASSERT_EQ(GetExtInsReturnPort(0), 96) << "this model's returns";
    // With the override question off, the external-insert question is the only one left that can
    // appear.
    SetUser(kPatchbayConfirmPatchbay, 0);
    Write(ExtInsOn(0), 1);
    Write(PatchbayInPatch(4), 84);
    OpenInput();
    Columns().SetCurrent(16);  // INPUT17, port 96
    Ticks(2);
    // Cells are counted from the first visible column, so the list's column 16 is cell 16 minus
    // the scroll position.
    ClickCell(4, 16 - Columns().GetTop());
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Text(Box()->GetTitle()), "CAUTION");
    EXPECT_EQ(Text(Box()->GetText()), "INPUT17 is used for EXT FX1.");
    EXPECT_EQ(Text(Box()->GetText2()), "Do you want to disable it?");
    EXPECT_EQ(Text(Box()->GetBtnLabel()), "DISABLE");
    FKey(6);
    EXPECT_EQ(gCurSceneRW->Get(PatchbayInPatch(4)), 84) << "cancel changes nothing";
    EXPECT_EQ(gCurSceneRW->Get(ExtInsOn(0)), 1);

    ClickCell(4, 16 - Columns().GetTop());
    ASSERT_NE(Box(), nullptr);
    // Drops what was sent earlier, so the loop below sees only what DISABLE causes.
    sent.clear();
    FKey(7);  // DISABLE
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(gCurSceneRW->Get(PatchbayInPatch(4)), 96);
    EXPECT_EQ(gCurSceneRW->Get(ExtInsOn(0)), 0) << "the insert is off";
    // Looks for both values anywhere among the messages; their order and other messages do not
    // matter.
    bool patched = false, off = false;
    for (const auto& s : sent) {
        patched = patched || (s.first == PatchbayInPatch(4) && s.second == 96);
        off = off || (s.first == ExtInsOn(0) && s.second == 0);
    }
    EXPECT_TRUE(patched && off) << "both went to the console";
}

TEST_F(Patchbay, TheInputPatchbayLockRefuses)
{
    Write(PatchbayInPatch(4), 84);
    OpenInput();
    // Set with the screen already open, so a lock that comes later must hold as well.
    SetUser(kInputPatchbayLock, 0);
    ClickCell(4, 7);
    EXPECT_EQ(gCurSceneRW->Get(PatchbayInPatch(4)), 84);
    EXPECT_TRUE(ShowsOperationDenied());
}

TEST_F(Patchbay, TheBankKeysChangeCountsHeadingsAndMeters)
{
    OpenInput();
    EXPECT_EQ(Columns().GetCount(), 36);
    BankCount heard;
    FKey(3);  // Vesk
    EXPECT_EQ(GetPBPortBankSelect().GetBank(), kVeskA);
    EXPECT_EQ(heard.changes, 1);
    EXPECT_EQ(Columns().GetCount(), 40);
    auto* meters = Find<CPBPaneInputMeters>(Screen());
    ASSERT_NE(meters, nullptr);
    // In this bank a column's meter is 203 plus the column; cell 0 shows the first visible column.
    EXPECT_EQ(meters->GetCell(0)->GetMeterIndex(), 203 + Columns().GetTop());
    auto* labels = Find<CPBPaneInputLabelH>(Screen());
    ASSERT_NE(labels, nullptr);
    // The whole bank is one group, so a single label spans it.
    ASSERT_EQ(labels->GetShownLabels().size(), 1u);
    EXPECT_STREQ(labels->GetShownLabels()[0].name, "Vesk");
    FKey(3);
    EXPECT_EQ(heard.changes, 1) << "the selected bank's key tells no one";
    FKey(2);
    EXPECT_EQ(Columns().GetCount(), 36);
}

TEST_F(Patchbay, TheFirstModelsLimitVeskAOutputsToEightColumns)
{
    // The model information of a console of model index 1 while the test runs.
    struct FirstModel {
        FirstModel()
        {
            CreateModelInfo();
            gModelInfoServer->SetModel(1, true);
        }
        // The destructor removes the model information even if an ASSERT leaves the test early.
        ~FirstModel() { DestroyModelInfo(); }
    } model;
    OpenOutput();
    FKey(3);
    auto* list = dynamic_cast<CLCDPaneMatrixScrollListH*>(Screen()->FindDescendant(kMatrixColumnListId));
    ASSERT_NE(list, nullptr);
    // Columns 0 to 7 can be selected; column 8 is refused although the bank has more columns.
    EXPECT_TRUE(Columns().SetCurrent(7));
    EXPECT_FALSE(Columns().SetCurrent(8));
    EXPECT_LE(list->GetUsableCount(), 8);
    FKey(2);
}

TEST_F(Patchbay, OpeningOnAChannelFindsItsPort)
{
    // Takes AUX 1 (source 7) off the ports it already feeds, so that only the two set below can be
    // found.
    for (int port = 0; port < kPBOutputPorts; ++port)
        if (gCurSceneRW->Get(OutPatch(port)) == 7) Raw(OutPatch(port), -1);
    Raw(OutPatch(3), 7);   // AUX 1 on Vesk OUT4
    Raw(OutPatch(85), 7);  // and on the console's ASSIGNABLE OUT6
    Select(kTargetChAux, 0);
    ASSERT_TRUE(OpenPatchbayForChannel());
    Ticks(4);
    ASSERT_TRUE(Shown());
    EXPECT_NE(Find<CPBCrsMatrixFrmOutput>(Screen()), nullptr);
    // Port 85 is found, not the lower port 3: 85 - 80 gives column 5 of the console bank.
    EXPECT_EQ(GetPBPortBankSelect().GetBank(), kPatchbayConsole);
    EXPECT_EQ(Columns().GetCurrent(), 5);
    EXPECT_EQ(Rows().GetCurrent(), 3);

    // A Vesk bank has 40 ports: 45 / 40 gives bank 1, and the remainder 5 is the column.
    Raw(PatchbayInPatch(4), 45);  // CH 5 on Vesk B IN6
    Select(kTargetChCh, 4);
    ASSERT_TRUE(OpenPatchbayForChannel());
    Ticks(4);
    EXPECT_NE(Find<CPBCrsMatrixFrmInput>(Screen()), nullptr);
    EXPECT_EQ(Rows().GetCurrent(), 4);
    EXPECT_EQ(GetPBPortBankSelect().GetBank(), 1);
    EXPECT_EQ(Columns().GetCurrent(), 5);
}

TEST_F(Patchbay, OpeningOnAGroupShowsTheInputScreen)
{
    OpenInput();
    // Closes the screen again, so that it is the opening on a group that shows it.
    Key(kPBScreenKey);
    ASSERT_FALSE(Shown());
    for (int kind : {kTargetChDca, kTargetChMute}) {
        SCOPED_TRACE(kind);
        Select(kind, 1);
        ASSERT_TRUE(OpenPatchbayForChannel());
        Ticks(4);
        ASSERT_TRUE(Shown());
        EXPECT_NE(Find<CPBCrsMatrixFrmInput>(Screen()), nullptr);
    }
}

TEST_F(Patchbay, PanesShowTheVisibleGroupsMetersAndBankName)
{
    OpenInput();
    Columns().SetCurrent(35);
    Ticks(2);
    // 36 columns with 21 visible: the last column in view puts column 15 at the left.
    ASSERT_EQ(Columns().GetTop(), 15);
    auto* labels = Find<CPBPaneInputLabelH>(Screen());
    std::vector<std::pair<std::string, int>> shown;
    for (const SPBShownLabel& l : labels->GetShownLabels()) shown.emplace_back(l.name ? l.name : "", l.left);
    // Each left edge is the group's first column less 15, times 25 pixels: DOCK starts at column
    // 24, so 9 * 25. INPUT began further left and is cut at 0.
    const std::vector<std::pair<std::string, int>> expected = {
        {"INPUT", 0}, {"DOCK", 9 * 25}, {"FX1", 11 * 25}, {"FX2", 13 * 25},
        {"FX3", 15 * 25}, {"FX4", 17 * 25}, {"PLAY", 19 * 25}};
    EXPECT_EQ(shown, expected);
    auto* meters = Find<CPBPaneInputMeters>(Screen());
    EXPECT_EQ(meters->GetCell(9)->GetMeterIndex(), -1) << "DOCK L has no meter";
    EXPECT_EQ(meters->GetCell(10)->GetMeterIndex(), -1) << "DOCK R has no meter";
    // Cell 0 is column 15, and cell 11 is column 26, which takes its meter from another range.
    EXPECT_EQ(meters->GetCell(0)->GetMeterIndex(), 283 + 15);
    EXPECT_EQ(meters->GetCell(11)->GetMeterIndex(), 145 + 26);
    // Asks about a bank that is not the selected one.
    EXPECT_EQ(meters->GetMeterOfColumn(kVeskA, 7), 203 + 7);
    SPBBankInfo info;
    ASSERT_TRUE(GetPBBankInfo(kPatchbayConsole, &info));
    EXPECT_STREQ(PBBankName(info, kPatchbayConsole), "CONSOLE");
}

TEST_F(Patchbay, ASourceWithoutARowLightsNothing)
{
    // No row of the OUTPUT matrix stands for source 175.
    Raw(OutPatch(80), 175);
    OpenOutput();
    Rows().SetCurrent(50);
    Columns().SetCurrent(3);
    Ticks(2);
    // States from 3 up would be lit cells.
    for (int i = 0; i < CPBPaneMatrixOutput::kCells; ++i) EXPECT_LT(Line(0)->GetCellState(i), 3) << i;
    Columns().SetCurrent(0);
    Ticks(2);
    auto* left = Find<CPBPaneCurOutputInfo1>(Screen());
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetPort(), 80);
    EXPECT_EQ(left->GetShownRow(), -1) << "the left box stays empty";
}

TEST_F(Patchbay, Pictures)
{
    Write(Prm(kTargetChCh, 0, kChPrmName), 'K');
    Write(PatchbayInPatch(2), 85);
    OpenInput();
    // Puts the cursor on the patched cell: CH 3 is row 2, and port 85 is column 5.
    Rows().SetCurrent(2);
    Columns().SetCurrent(5);
    Ticks(2);
    EXPECT_TRUE(MatchesLcd("patchbay_input"));
    Write(OutPatch(81), 8);  // AUX 2
    FKey(1);
    ASSERT_NE(Find<CPBCrsMatrixFrmOutput>(Screen()), nullptr);
    // Port 81 is column 1; AUX 2 is row 4, one below AUX 1.
    Columns().SetCurrent(1);
    Rows().SetCurrent(4);
    Ticks(2);
    EXPECT_TRUE(MatchesLcd("patchbay_output"));
    Key(kPBScreenKey);
    EXPECT_FALSE(Shown()) << "the key closes the screen";
}

}  // namespace
