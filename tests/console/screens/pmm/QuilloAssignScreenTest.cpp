// The personal-mixer source assign screen: toggling a source's group from
// the keys and the mouse, the second layer's groups, the crosshair, the
// "MIX only Assigned Sources" switch on old and new units, CLEAR ALL, the
// source names and the pictures of both windows.
#include "console/screens/pmm/QuilloAssignWindows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/hmi/input/HMIKey.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/params/store/SceneRW.h"
#include "console/params/id/PrmNames.h"
#include "support/PaneSearch.h"
#include "support/QuilloWidgetFixture.h"
#include "support/golden.h"

namespace {

// The tests open the two source assign windows for one personal-mixer unit, work them with keys,
// function keys and clicks, and compare the unit's stored parameters, the cell states, the pixels
// and the messages sent. SetUp() starts from a known state: no output patched, no source assigned,
// and a unit version that supports the option button. A test opens a window with Open(), finds its
// panes through the helpers and lets the screen tick after a change before reading a pane. `units`
// records what goes to the unit; tests clear it just before the action they check.
class QuilloAssignScreen : public quillotest::QuilloScreenTest {
protected:
    void SetUp() override
    {
        QuilloScreenTest::SetUp();
        CreateLCDWidgetImages();
        // The stores are given plain pointers to these two objects, so both must outlive them;
        // TearDown() destroys the stores before the members go.
        image = std::make_unique<SceneImage>();
        record = std::make_unique<SystemPart>();
        CreateSceneStores(image.get(), record.get());
        // With no output patched, a source has a name only where a test patches one.
        for (int o = 0; o < 80; ++o) Poke(ScenePrmId::Make(kPrmBlockOutPb, o, 0, kPbPrmSource), -1);
        for (int s = 0; s < 40; ++s) gQuilloCurStore->Set(Assign(s), -1);
        SetChName(CTargetCh(kTargetChCh, 0), "CH1   ");
        SetChName(CTargetCh(kTargetChCh, 1), "KICK  ");
        SetChName(CTargetCh(kTargetChAux, 1), "AUX2  ");
        // The lowest version that supports the option button, so only the test about versions
        // meets the refusal.
        SetVersion(0x1003);
    }
    void TearDown() override
    {
        // The windows close, and a tick passes, before the stores and images that their panes use
        // are destroyed.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        QuilloScreenTest::TearDown();
        DestroySceneStores();
        DestroyLCDWidgetImages();
    }
    static void Poke(PrmId id, int value) { EXPECT_TRUE(gCurSceneRW->Set(id, value)) << std::hex << id; }
    static void SetChName(const CTargetCh& ch, const char* name)
    {
        // Reads exactly six characters, so callers pad shorter names with spaces.
        for (int k = 0; k < 6; ++k) Poke(ch.GetPrmId(ch.GetIndex(), 0, k), name[k]);
    }
    static void SetVersion(uint16_t word)
    {
        // Writes the two bytes straight into the unit's image at the version's offset, not through
        // a parameter; memcpy needs no alignment there.
        std::memcpy(gQuilloCurStore->GetUnitImage(0, 2) + kQuilloImageVersionOffset, &word, sizeof word);
    }
    // Port 0, unit 2 is the unit under test, the same one whose image SetVersion() changes.
    static PrmId Assign(int source) { return CTargetQuillo(0, 2).GetAssignPrmId(source); }
    // The group counts from 0, and -1 means none. A source has this one value, so it cannot be in
    // two groups.
    static int Group(int source) { return gQuilloCurStore->Get(Assign(source)); }
    static void SetGroupName(int group, const char* name)
    {
        for (int i = 0; i < 6; ++i) gQuilloCurStore->Set(CTargetQuillo(0, 2).GetGroupPrmId(group, 0, i), name[i]);
    }

    CHMIWindow* Open(int tab)
    {
        // Tab 0 holds groups 1 to 8, tab 1 groups 9 to 16.
        CHMIWindow* w = OpenWindowScriptWithArg(&QuilloAssignWindow(tab), nullptr);
        lcdtest::Tick(2);
        return w;
    }
    // Null for a null window, an unknown id or a pane of another type, so tests can assert on the
    // result.
    template <class T>
    static T* Pane(CHMIWindow* w, int id)
    {
        return w ? dynamic_cast<T*>(w->FindDescendant(id)) : nullptr;
    }
    static CLCDCrsQuilloGrpAsgnFrame* Frame(CHMIWindow* w) { return Pane<CLCDCrsQuilloGrpAsgnFrame>(w, kMatrixFrameId); }
    static CLCDPaneQuilloGrpAsgnListV* Rows(CHMIWindow* w) { return Pane<CLCDPaneQuilloGrpAsgnListV>(w, kMatrixRowListId); }
    static CLCDPaneQuilloGrpAsgnListH* Columns(CHMIWindow* w)
    {
        return Pane<CLCDPaneQuilloGrpAsgnListH>(w, kMatrixColumnListId);
    }
    static CLCDPaneQuilloGrpAsgnLine* Line(CHMIWindow* w, int k)
    {
        return Pane<CLCDPaneQuilloGrpAsgnLine>(w, kMatrixFirstLineId + k);
    }
    template <class T>
    static T* Find(CHMIWindow* w)
    {
        return test::FindPaneOfType<T>(w);
    }
    // The frame focused on (source, column of this window).
    void Cursor(CHMIWindow* w, int source, int column)
    {
        Rows(w)->GetList().SetCurrent(source);
        Columns(w)->GetList().SetCurrent(column);
        // Keys go to the group's current cursor, so without this Enter would not be sure to reach
        // the matrix.
        w->GetCrsGroup()->SetCurrent(Frame(w));
        lcdtest::Tick(2);
    }
    // Joins title, both text lines and button label with " | ", so one comparison covers the whole
    // box. Any other window, or none, gives "no box".
    static std::string BoxText(CHMIWindow* w)
    {
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(w);
        if (!box) return "no box";
        return std::string(box->mTitle ? box->mTitle.get() : "") + " | " + (box->GetText() ? box->GetText() : "") +
               " | " + (box->GetText2() ? box->GetText2() : "") + " | " + box->GetBtnLabel();
    }
    // The sent values of source s's assignment.
    std::vector<int> SentAssignments(int s) const
    {
        // Keeps the order of sending, so a test can check a sequence such as leaving and rejoining
        // a group.
        std::vector<int> values;
        for (const auto& [id, value] : units->params)
            if (id == static_cast<uint32_t>(Assign(s))) values.push_back(value);
        return values;
    }

    std::unique_ptr<SceneImage> image;
    std::unique_ptr<SystemPart> record;
};

TEST_F(QuilloAssignScreen, EnterTogglesTheSourceInTheColumnsGroupAndASourceIsNeverInTwoGroups)
{
    // Value 2 is group 3, the column the cursor is put on below, so the first Enter removes the
    // source and does not add it.
    gQuilloCurStore->Set(Assign(4), 2);
    CHMIWindow* w = Open(0);
    ASSERT_NE(Frame(w), nullptr);
    Cursor(w, 4, 2);
    units->Clear();

    EXPECT_TRUE(Key(kHMIKeyEnter));
    lcdtest::Tick(2);
    EXPECT_EQ(Group(4), -1) << "source 5 was in group 3: it leaves it";
    EXPECT_TRUE(Key(kHMIKeyEnter));
    lcdtest::Tick(2);
    EXPECT_EQ(Group(4), 2) << "and joins it again";
    EXPECT_EQ(SentAssignments(4), (std::vector<int>{-1, 2})) << "each change goes to the unit";

    // Two steps right lead from column 2 to column 4.
    EXPECT_TRUE(Key(kHMIKeyCursorRight));
    EXPECT_TRUE(Key(kHMIKeyCursorRight));
    EXPECT_TRUE(Key(kHMIKeyEnter));
    lcdtest::Tick(2);
    EXPECT_EQ(Group(4), 4) << "another column moves the source, it is never in two groups";
    // The neighbouring sources stay unassigned: only the cursor's row changes.
    EXPECT_EQ(Group(3), -1);
    EXPECT_EQ(Group(5), -1);

    // The line of source 5 shows its group: the column under the cursor is
    // crossed, the row of the cursor too.
    CLCDPaneQuilloGrpAsgnLine* line = Line(w, 4);
    ASSERT_NE(line, nullptr);
    // State 4 is an assigned cell under the cursor; state 2 is a free cell on the crosshair, here
    // the column the source has left.
    EXPECT_EQ(line->GetCellState(4), 4);
    EXPECT_EQ(line->GetCellState(2), 2);
}

TEST_F(QuilloAssignScreen, TheSecondLayerShowsGroupsNineToSixteenAndItsFirstColumnAssignsGroupNine)
{
    SetGroupName(8, "VOX   ");
    CHMIWindow* w = Open(1);
    ASSERT_NE(Columns(w), nullptr);
    // GetColumnGroup() counts groups from 0, so column 0 of this window is group 8.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Columns(w)->GetColumnGroup(i) + 1, 9 + i) << i;
    char name[8];
    Columns(w)->GetColumnName(0, name);
    // The padding spaces of the stored name are cut off.
    EXPECT_STREQ(name, "VOX");
    EXPECT_EQ(QuilloAssignTabs().mCurrent, 1);

    Cursor(w, 6, 0);
    EXPECT_TRUE(Key(kHMIKeyEnter));
    lcdtest::Tick(2);
    // Column 0 of this window stands for 8 + 0, not for group 0.
    EXPECT_EQ(Group(6), 8) << "shown as group 9";
    EXPECT_EQ(Line(w, 6)->GetCellState(0), 4);

    // The layer keys switch between the two windows; the screen reopens on the last one.
    ASSERT_TRUE(PressFKey(0));
    // Looked up through FocusWindow(), since the layer key has put the other window in the place
    // of `w`.
    ASSERT_NE(Columns(FocusWindow()), nullptr);
    EXPECT_EQ(Columns(FocusWindow())->GetColumnGroup(0), 0);
    // The windows replace each other; they do not stack.
    EXPECT_EQ(GetLCDWindowGroup()->GetWindows().size(), 1u);
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    lcdtest::Tick(2);
    // Tab -1 names no layer, so the one chosen last by key, groups 1 to 8, must come back.
    ASSERT_TRUE(QuilloAssignTabs().OpenTab(-1, nullptr));
    lcdtest::Tick(2);
    EXPECT_EQ(Columns(FocusWindow())->GetColumnGroup(0), 0);
}

TEST_F(QuilloAssignScreen, AClickOnACellMovesTheCursorThereAndTogglesIt)
{
    CHMIWindow* w = Open(0);
    CLCDPaneQuilloGrpAsgnLine* line = Line(w, 3);
    ASSERT_NE(line, nullptr);
    // Cells are 72 pixels wide, so x = 390 falls in column 5, which covers 360 to 431.
    EXPECT_TRUE(ClickPane(line, 5 * 72 + 30, 9));
    EXPECT_EQ(Rows(w)->GetList().GetCurrent(), 3);
    EXPECT_EQ(Columns(w)->GetList().GetCurrent(), 5);
    // The click also makes the matrix the current cursor, so the keys work on it afterwards.
    EXPECT_EQ(w->GetCrsGroup()->GetCurrent(), static_cast<CHMICursor*>(Frame(w)));
    EXPECT_EQ(Group(3), 5);
    ClickPane(line, 5 * 72 + 30, 9);
    EXPECT_EQ(Group(3), -1) << "the same cell again";

    // After scrolling, line 0 is the first shown source.
    Rows(w)->GetList().SetCurrent(39);
    lcdtest::Tick(2);
    // Ten lines are visible: with the last source, 39, in view the top one is 30.
    ASSERT_EQ(Rows(w)->GetList().GetTop(), 30);
    ClickPane(Line(w, 0), 10, 9);
    EXPECT_EQ(Group(30), 0);
    EXPECT_EQ(Rows(w)->GetList().GetCurrent(), 30);
}

TEST_F(QuilloAssignScreen, TheCursorsRowAndColumnAreDrawnInColourEightAndAssignedCellsCarryTheMark)
{
    gQuilloCurStore->Set(Assign(1), 6);
    gQuilloCurStore->Set(Assign(2), 3);
    CHMIWindow* w = Open(0);
    Cursor(w, 2, 3);
    lcdtest::Tick(2);
    // Row 2 is the cursor's row, column 3 its column.
    const int expected[4][8] = {
        {1, 1, 1, 2, 1, 1, 1, 1},
        {1, 1, 1, 2, 1, 1, 3, 1},
        {2, 2, 2, 4, 2, 2, 2, 2},
        {1, 1, 1, 2, 1, 1, 1, 1},
    };
    // State 1 is a free cell, 2 a free one on the crosshair, 3 an assigned one and 4 an assigned
    // one where the cursor's row and column cross. Source 1 in group 6 gives the 3, source 2 in
    // group 3 gives the 4.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 8; ++i) EXPECT_EQ(Line(w, k)->GetCellState(i), expected[k][i]) << k << "," << i;
    // The pixels: a free cell of the crosshair in 8, an ordinary one in 32,
    // the mark in the middle of an assigned cell.
    auto centre = [&](int k, int i, int dx) {
        // `dx` 0 hits the mark in the cell's middle; 20 lands beside it, where the cell's
        // background shows whether or not the cell is assigned.
        const CHMIPoint o = Line(w, k)->GetOrigin();
        return Pixel(o.x + 72 * i + 35 + dx, o.y + 9);
    };
    EXPECT_EQ(centre(0, 3, 20), 8);
    EXPECT_EQ(centre(2, 0, 20), 8);
    EXPECT_EQ(centre(0, 0, 20), 32);
    EXPECT_NE(centre(1, 6, 0), 32) << "the mark";
    EXPECT_EQ(centre(1, 6, 20), 32);

    // Moving the cursor down one row redraws the old and new rows.
    EXPECT_TRUE(Key(kHMIKeyCursorDown));
    lcdtest::Tick(2);
    // Column 0 is not the cursor's column, so its state changes only with the cursor's row.
    EXPECT_EQ(Line(w, 2)->GetCellState(0), 1);
    EXPECT_EQ(Line(w, 3)->GetCellState(0), 2);
    EXPECT_EQ(centre(2, 0, 20), 32);
    EXPECT_EQ(centre(3, 0, 20), 8);
}

TEST_F(QuilloAssignScreen, MixOnlyAssignedSourcesNeedsAUnitNewerThanVersion1002)
{
    const PrmId option = CTargetQuillo(0, 2).GetUnitPrmId(7);
    // The two versions on either side of the limit: 0x1002 is still refused, 0x1003 is accepted.
    for (const uint16_t version : {uint16_t{0x1002}, uint16_t{0x1003}}) {
        SCOPED_TRACE(version);
        // The first pass leaves the option at 1, so each pass has to start it from 0.
        gQuilloCurStore->Set(option, 0);
        SetVersion(version);
        CHMIWindow* w = Open(0);
        auto* option_button = Find<CLCDCrsMixOnlyAsgnSrcsSelBtn>(w);
        ASSERT_NE(option_button, nullptr);
        units->Clear();
        ClickPane(option_button, 5, 5);
        if (version == 0x1002) {
            EXPECT_FALSE(option_button->IsSupported());
            EXPECT_EQ(BoxText(FocusWindow()),
                      "ERROR | This function is not supported in this Pimbo. | Please update this Pimbo. | CLOSE");
            EXPECT_EQ(gQuilloCurStore->Get(option), 0) << "nothing changed";
            EXPECT_TRUE(units->params.empty());
            // Turns the option on in the store itself: even then the button of an unsupported unit
            // must stay dark.
            gQuilloCurStore->Set(option, 1);
            lcdtest::Tick(2);
            EXPECT_EQ(option_button->GetImageIndex(), 0) << "never lit";
        } else {
            EXPECT_TRUE(option_button->IsSupported());
            EXPECT_EQ(gQuilloCurStore->Get(option), 1);
            EXPECT_EQ(option_button->GetImageIndex(), 1);
            // No box has opened over the screen.
            EXPECT_EQ(FocusWindow(), w);
        }
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick(2);
    }
}

TEST_F(QuilloAssignScreen, ClearAllAsksThenLeavesEverySourceUnassignedInOneTransfer)
{
    // Spreads the 40 sources over all 16 groups; source 39, for example, goes to group index 7.
    for (int s = 0; s < 40; ++s) gQuilloCurStore->Set(Assign(s), s % 16);
    SetGroupName(3, "KEYS  ");
    Open(0);
    units->Clear();
    // This key only asks; the assignments go when key 7, CLEAR, answers the box.
    ASSERT_TRUE(PressFKey(6));
    EXPECT_EQ(BoxText(FocusWindow()),
              "CONFIRMATION | This clears all Assignments. | Are you sure you want to Clear? | CLEAR");
    EXPECT_EQ(Group(5), 5) << "nothing before the answer";
    ASSERT_TRUE(PressFKey(7));
    EXPECT_EQ(BoxText(FocusWindow()), "no box");
    for (int s = 0; s < 40; ++s) EXPECT_EQ(Group(s), -1) << s;
    EXPECT_EQ(gQuilloCurStore->Get(CTargetQuillo(0, 2).GetGroupPrmId(3, 0, 0)), 'K') << "group names stay";
    // The cleared assignments go out as one memory transfer, whose kind is the third field of the
    // record.
    ASSERT_EQ(units->libs.size(), 1u);
    EXPECT_EQ(std::get<2>(units->libs[0]), kQuilloTransferMemory);
}

TEST_F(QuilloAssignScreen, RowsAndTheCurrentBoxNameTheSignalFeedingEachSource)
{
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 0, 0, kPbPrmSource), 23);   // CH1
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 1, 0, kPbPrmSource), 6);    // MAIN MONO
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 2, 0, kPbPrmSource), 150);  // console input 3
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 3, 0, kPbPrmSource), 8);    // AUX2
    // Output 43 is 40 + 3. It plays no part while the unit is on port 0 and counts only after the
    // change of unit at the end.
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 43, 0, kPbPrmSource), 21);  // port 1's source 4: MONITOR L
    gQuilloCurStore->Set(Assign(1), 3);
    SetGroupName(3, "KEYS  ");
    CHMIWindow* w = Open(0);
    CLCDPaneQuilloGrpAsgnListV* rows = Rows(w);
    ASSERT_NE(rows, nullptr);
    char text[24];
    const struct {
        int source;
        const char* text;
        bool channel;
    } cases[] = {{0, "CH1", true}, {1, "MAIN M", false}, {2, "INPUT3", false}, {3, "AUX2", true}, {4, "", false}};
    for (const auto& c : cases) {
        rows->GetRowText(c.source, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.source;
        int kind = -1, index = -1;
        EXPECT_EQ(CLCDPaneQuilloGrpAsgnListV::GetRowChannel(c.source, kind, index), c.channel) << c.source;
    }

    auto* current = Find<CLCDPaneQuilloGrpAsgnSrc>(w);
    ASSERT_NE(current, nullptr);
    char source[32], group[32];
    rows->GetList().SetCurrent(0);
    lcdtest::Tick(2);
    // One size serves both buffers, so the two must stay equally long.
    current->GetLines(source, group, sizeof source);
    EXPECT_STREQ(source, "SRC1:CH1") << "a channel's name";
    rows->GetList().SetCurrent(1);
    lcdtest::Tick(2);
    current->GetLines(source, group, sizeof source);
    EXPECT_STREQ(source, "SRC2:MAIN MONO") << "the long label";
    // Names count from 1: stored group 3 is GRP4.
    EXPECT_STREQ(group, "GRP4:KEYS");
    rows->GetList().SetCurrent(2);
    lcdtest::Tick(2);
    current->GetLines(source, group, sizeof source);
    EXPECT_STREQ(source, "SRC3:INPUT3");
    EXPECT_STREQ(group, "") << "not assigned";
    gQuilloCurStore->Set(Assign(2), 0);
    lcdtest::Tick(2);
    current->GetLines(source, group, sizeof source);
    // Group 1 was given no name, so its default label stands in the name's place.
    EXPECT_STREQ(group, "GRP1:GRP1") << "follows the assignment";

    // A port-1 unit: its sources are fed by outputs 40-79.
    gTargetQuilloServer->SetPortUnit(1, 5);
    lcdtest::Tick(2);
    // Row 3 now reads output 43 instead of output 3, so it shows MONITOR L and no longer AUX2.
    rows->GetRowText(3, text, sizeof text);
    EXPECT_STREQ(text, "MON L");
}

TEST_F(QuilloAssignScreen, PicturesOfBothLayerWindows)
{
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 0, 0, kPbPrmSource), 23);
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 1, 0, kPbPrmSource), 24);
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 2, 0, kPbPrmSource), 6);
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 3, 0, kPbPrmSource), 150);
    // Source s in group s draws a diagonal of marks in the first window.
    for (int s = 0; s < 8; ++s) gQuilloCurStore->Set(Assign(s), s);
    // Sources 8 and 9 appear only in the second window, in columns 1 and 4 (9 - 8 and 12 - 8).
    gQuilloCurStore->Set(Assign(8), 9);
    gQuilloCurStore->Set(Assign(9), 12);
    SetGroupName(0, "DRUMS ");
    SetGroupName(1, "BASS  ");
    SetGroupName(9, "VOX   ");
    CHMIWindow* w = Open(0);
    // The crossing at source 2, column 1 is a free cell, with marks beside it in both its row and
    // its column.
    Cursor(w, 2, 1);
    lcdtest::Tick(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/source_assign_1_8"));
    // Closes the first window and lets it go, so the second picture shows only its own.
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    lcdtest::Tick(2);
    w = Open(1);
    // Again a free crossing: source 9 has its mark in column 4, while the mark in column 1 belongs
    // to source 8.
    Cursor(w, 9, 1);
    lcdtest::Tick(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/source_assign_9_16"));
}

}  // namespace
