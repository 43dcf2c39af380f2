// The "Pimbo COPY" popup: marking destinations with the keys, ENTER and the
// mouse, pasting to the marked units or the unit under the cursor, the
// question that goes when its marks go, the list's numbers, and its picture.
#include "console/screens/pmm/QuilloCopyPopup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/hmi/input/HMIKey.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/data/pmm/QuilloPrmComManager.h"
#include "console/screens/pmm/QuilloMarkList.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "support/GraphTestSupport.h"
#include "QuilloPopupFixture.h"
#include "support/golden.h"

namespace {

using Units = std::vector<std::pair<int, int>>;
using Image = std::vector<uint8_t>;

class QuilloCopyPopupTest : public quillotest::QuilloPopupTest {
protected:
    // The asserts below rest on port 0 listing units 1, 2 and 3 in rows 0, 1 and 2, with unit 2
    // selected and so the source of the copy.
    void SetUp() override
    {
        QuilloPopupTest::SetUp();
        // The mask is a global that two tests overwrite (0x09 and 0x0B), so it goes back to four
        // set bits before each test.
        QuilloCopyParamMask = 0x0F;
    }
    CLCDCrsQuilloMarkList* Open()
    {
        OpenWindowScriptWithArg(&QuilloCopyPopup(), nullptr);
        // The ticks give the new window time to take the focus, which is where List() starts its
        // search.
        lcdtest::Tick(2);
        return List();
    }
    static CLCDCrsQuilloMarkList* List()
    {
        CHMIWindow* w = FocusWindow();
        // Climbs from the focused window through its owners, so the list is also found while the
        // question or the "Completed." box lies over the popup. With the popup closed no window on
        // the way has the pane, and the result is null.
        for (CHMIWindow* p = w; p; p = p->GetOwner() ? p->GetOwner()->GetRootWindow() : nullptr)
            if (auto* list = dynamic_cast<CLCDCrsQuilloMarkList*>(p->FindPane(CLCDPaneScrollListV::kPaneId)))
                return list;
        return nullptr;
    }
    static CHMIFKeyCmdr* Shown(int n)
    {
        // Brings the key row up to date first, so the key returned belongs to the window that has
        // the focus now.
        HMIFKeyManager().Update();
        return HMIFKeyManager().GetShown(n);
    }
    static std::string Box()
    {
        // A message counts only while it has the focus. "no box" therefore also means that the
        // focus went back to the popup or further.
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(FocusWindow());
        if (!box) return "no box";
        return std::string(box->mTitle ? box->mTitle.get() : "") + " | " + (box->GetText() ? box->GetText() : "") +
               " | " + box->GetBtnLabel();
    }
    static std::vector<int> Marked(CLCDCrsQuilloMarkList* list)
    {
        std::vector<int> out;
        // Goes by unit number, not by row, and upwards, so the result can be compared with a
        // sorted list whatever the list's order.
        for (int u = 0; u < 128; ++u)
            if (list->IsMarked(u)) out.push_back(u);
        return out;
    }
    // The units a whole image went to, in order.
    Units ImagesSent() const
    {
        Units out;
        // Other kinds of transfer are recorded in the same place and are left out here.
        for (const auto& [port, unit, kind, argument, mode] : units->libs)
            if (kind == kQuilloTransferImage) out.emplace_back(port, unit);
        return out;
    }
    // Every unit that was sent its image answers.
    void Answer()
    {
        // The record is read again on each turn, because a reply can make the manager send the
        // next image, which then needs its own reply. Counting starts at the oldest image
        // recorded, so images left from an earlier paste would be answered again unless
        // units->Clear() came first.
        for (size_t done = 0; done < ImagesSent().size();) {
            // Copied by value, as ImagesSent() returns a temporary and the record may grow during
            // the reply.
            const auto [port, unit] = ImagesSent()[done++];
            GetQuilloCopyManager()->OnUnitReply(port, unit);
            lcdtest::Tick(2);
        }
    }
};

TEST_F(QuilloCopyPopupTest, MarkAllThenPasteCopiesEverySectionToEveryOtherUnit)
{
    CLCDCrsQuilloMarkList* list = Open();
    ASSERT_NE(list, nullptr);
    ChangeUnitImage(0, 2);
    Image expected1 = UnitImage(0, 1), expected3 = UnitImage(0, 3);
    const Image source = UnitImage(0, 2);
    // The expected images start as the destinations' own and take over the source's sections. They
    // have to be built before the paste, which changes the stored images.
    CopyQuilloSections(expected1.data(), source.data(), 0x0F);
    CopyQuilloSections(expected3.data(), source.data(), 0x0F);

    FKey(0);
    EXPECT_EQ(Marked(list), (std::vector<int>{1, 2, 3})) << "the source is marked too";
    FKey(4);
    EXPECT_EQ(Box(), "CONFIRMATION | Are you sure you want to paste Pimbo settings? | PASTE");
    // Empties the record just before confirming, so that what ImagesSent() returns comes from this
    // paste.
    units->Clear();
    FKey(7);
    Answer();
    EXPECT_EQ(ImagesSent(), (Units{{0, 1}, {0, 3}})) << "never the source";
    EXPECT_EQ(UnitImage(0, 1), expected1);
    EXPECT_EQ(UnitImage(0, 3), expected3);
    EXPECT_EQ(Box(), "Pimbo COPY | Completed. | CLOSE");
    // Unit 2 was marked by key 0 but skipped as the source, so it was not served and keeps its
    // mark.
    EXPECT_EQ(Marked(List()), (std::vector<int>{2})) << "the served units lose their marks";
}

TEST_F(QuilloCopyPopupTest, APasteOutlivesItsPopup)
{
    CLCDCrsQuilloMarkList* list = Open();
    list->MarkQuilloUnits(1);
    list->MarkQuilloUnits(3);
    FKey(4);
    FKey(7);
    // No reply has been given yet, so the paste must still be running here; otherwise closing the
    // popup would prove nothing.
    ASSERT_FALSE(GetQuilloCopyManager()->IsIdle());
    // The source leaves: the popup closes while the units are still served.
    test::ListQuilloUnits(0, {1, 3});
    lcdtest::Tick(2);
    EXPECT_EQ(List(), nullptr);
    // The replies go straight to the manager, so they need no open popup. Both units get their
    // image although the list that held the marks is gone.
    Answer();
    EXPECT_TRUE(GetQuilloCopyManager()->IsIdle());
    EXPECT_EQ(ImagesSent(), (Units{{0, 1}, {0, 3}}));
}

TEST_F(QuilloCopyPopupTest, OnlyTheChosenSectionsArePasted)
{
    CLCDCrsQuilloMarkList* list = Open();
    ChangeUnitImage(0, 2);
    // GROUP MIX and SOURCE ASSIGN off (bits 2 and 1).
    QuilloCopyParamMask = 0x09;
    // 0x09 is 1001 in binary, so bits 0 and 3 come from unit 2 and the rest of the expected image
    // stays unit 3's own.
    Image expected = UnitImage(0, 3);
    CopyQuilloSections(expected.data(), UnitImage(0, 2).data(), 0x09);
    list->MarkQuilloUnits(3);
    FKey(4);
    FKey(7);
    Answer();
    EXPECT_EQ(ImagesSent(), (Units{{0, 3}}));
    EXPECT_EQ(UnitImage(0, 3), expected);
}

TEST_F(QuilloCopyPopupTest, ClearMarksIsLitOnlyWithMarksAndClearsThemAll)
{
    CLCDCrsQuilloMarkList* list = Open();
    // The key is fetched once and asked again after each change. There is no tick between marking
    // and the next IsOn(), so the key must follow the marks at once.
    auto* clear = dynamic_cast<CLCDFKeyCmdrCtrl*>(Shown(1));
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->IsOn());
    list->MarkQuilloUnits(3);
    EXPECT_TRUE(clear->IsOn());
    FKey(0);
    FKey(1);
    EXPECT_TRUE(Marked(list).empty());
    EXPECT_FALSE(clear->IsOn());
}

TEST_F(QuilloCopyPopupTest, WithoutMarksPasteServesTheCursorUnitAndNeverTheSource)
{
    CLCDCrsQuilloMarkList* list = Open();
    // Row 1 is unit 2, the source, so a paste without marks has no destination until the cursor
    // moves.
    ASSERT_EQ(list->GetList().GetCurrent(), 1) << "the cursor starts on the selected unit";
    // On the source: nothing to do.
    FKey(4);
    units->Clear();
    FKey(7);
    EXPECT_TRUE(ImagesSent().empty());
    EXPECT_EQ(Box(), "Pimbo COPY | Completed. | CLOSE");
    // Closes the box, so that the cursor key below reaches the list.
    FKey(7);

    Key(kHMIKeyCursorDown);
    lcdtest::Tick(2);
    ASSERT_EQ(list->GetList().GetCurrent(), 2);
    FKey(4);
    FKey(7);
    Answer();
    // The record was last cleared before the paste on the source, so this also shows that nothing
    // was sent to unit 2 in either round.
    EXPECT_EQ(ImagesSent(), (Units{{0, 3}}));
}

TEST_F(QuilloCopyPopupTest, EnterAndClicksInTheMarkColumnToggleClicksElsewhereOnlyMove)
{
    CLCDCrsQuilloMarkList* list = Open();
    // Clicks use the pane's own coordinates, and 5 pixels below a row's top is well inside it. The
    // x values probe the columns: 0 and 42 hit the marks, 60 the number, 120 the name.
    const CHMIRect row0 = list->GetItemRect(0);
    // The name column: the cursor moves, nothing is marked.
    ClickPane(list, 120, row0.top + 5);
    EXPECT_EQ(list->GetList().GetCurrent(), 0);
    EXPECT_TRUE(Marked(list).empty());
    ClickPane(list, 60, list->GetItemRect(2).top + 5);
    EXPECT_EQ(list->GetList().GetCurrent(), 2);
    EXPECT_TRUE(Marked(list).empty()) << "nor the number column";
    // One click does both jobs: the cursor goes back from row 2 to row 0, and unit 1 in that row
    // is marked.
    ClickPane(list, 42, row0.top + 5);
    EXPECT_EQ(list->GetList().GetCurrent(), 0);
    EXPECT_EQ(Marked(list), (std::vector<int>{1}));
    ClickPane(list, 0, row0.top + 5);
    EXPECT_TRUE(Marked(list).empty()) << "a second click takes the mark away";
    // ENTER on the focused list.
    Key(kHMIKeyEnter);
    // The cursor is still on row 0 from the last click, so ENTER toggles unit 1.
    lcdtest::Tick(2);
    EXPECT_EQ(Marked(list), (std::vector<int>{1}));
    Key(kHMIKeyEnter);
    lcdtest::Tick(2);
    EXPECT_TRUE(Marked(list).empty());
}

TEST_F(QuilloCopyPopupTest, TheQuestionClosesWhenAUnitItWasAskedForLosesItsMark)
{
    CLCDCrsQuilloMarkList* list = Open();
    list->MarkQuilloUnits(1);
    list->MarkQuilloUnits(3);
    FKey(4);
    ASSERT_NE(Box(), "no box");
    // The question was asked for units 1 and 3. Unit 2 joins later, so neither its mark nor losing
    // it again concerns the question.
    list->MarkQuilloUnits(2);
    EXPECT_NE(Box(), "no box") << "a new mark keeps the question";
    list->UnmarkQuilloUnits(2);
    lcdtest::Tick(2);
    EXPECT_NE(Box(), "no box");
    // Unit 3 is one of those asked for, so the question no longer matches what would be pasted and
    // has to go.
    list->UnmarkQuilloUnits(3);
    lcdtest::Tick(2);
    EXPECT_EQ(Box(), "no box");
    EXPECT_EQ(List(), list) << "the popup stays";

    // Asked without marks: for the cursor unit.
    list->UnmarkQuilloUnits(-1);
    // Row 2 is unit 3, which becomes the destination because no marks are left.
    list->GetList().SetCurrent(2);
    FKey(4);
    ASSERT_NE(Box(), "no box");
    list->MarkQuilloUnits(3);
    lcdtest::Tick(2);
    EXPECT_NE(Box(), "no box") << "marking the unit it was asked for";
    // The question stays while its unit would still be served, be it through a mark or through the
    // cursor. Here unit 3 falls back from the first to the second.
    list->UnmarkQuilloUnits(-1);
    lcdtest::Tick(2);
    EXPECT_NE(Box(), "no box") << "the cursor is still on it";
    // Row 0 is unit 1, so a paste would now serve a unit the question was not asked for.
    list->GetList().SetCurrent(0);
    list->UnmarkQuilloUnits(-1);
    lcdtest::Tick(2);
    EXPECT_EQ(Box(), "no box") << "another unit under the cursor";
}

TEST_F(QuilloCopyPopupTest, LeavingUnitsLoseTheirMarksAndTheSourceLeavingClosesThePopup)
{
    CLCDCrsQuilloMarkList* list = Open();
    // -1 stands for the whole list, as it does when unmarking.
    list->MarkQuilloUnits(-1);
    test::ListQuilloUnits(0, {2, 3});
    lcdtest::Tick(2);
    ASSERT_EQ(List(), list);
    // Marks belong to units, not rows: units 2 and 3 move up from rows 1 and 2 to rows 0 and 1 and
    // stay marked.
    EXPECT_EQ(Marked(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(list->GetList().GetCount(), 2);
    test::ListQuilloUnits(0, {3});
    lcdtest::Tick(2);
    EXPECT_EQ(List(), nullptr);
}

TEST_F(QuilloCopyPopupTest, ListNumbersHaveTwoDigitsThenThreeFourPixelsFurtherLeft)
{
    std::vector<int> many;
    // The list shows the unit number plus one, so units 0 to 100 are needed to reach "100" and
    // "101".
    for (int u = 0; u < 101; ++u) many.push_back(u);
    std::vector<SVeskSplitDevInfo> records;
    for (int u : many) records.push_back(test::QuilloRecord(u, 0x100 + u));
    GetVeskSplitDevInfoManager(0)->OnUnitList(kVeskUnitKindQuillo, records.data(), static_cast<int>(records.size()));
    CLCDCrsQuilloMarkList* list = Open();
    ASSERT_EQ(list->GetList().GetCount(), 101);

    // The middle two cases sit on either side of the change: row 98 shows "99" at x 57, row 99
    // shows "100" at x 53.
    const struct {
        int index;
        const char* number;
        int x;
    } cases[] = {{0, "01", 57}, {98, "99", 57}, {99, "100", 53}, {100, "101", 53}};
    for (const auto& c : cases) {
        // A fresh port for each row, as its text and first pen position must come from this one
        // drawing.
        graphtest::RecordingPort port;
        list->DrawItem(port, c.index, CHMIRect(0, 0, 181, 20));
        // Compares just the leading characters, since the row's further text follows the number in
        // the same record.
        EXPECT_EQ(port.text.substr(0, std::strlen(c.number)), c.number) << c.index;
        EXPECT_EQ(port.firstPen.x, c.x) << c.index;
    }
}

TEST_F(QuilloCopyPopupTest, PictureWithMarks)
{
    test::ListQuilloUnits(0, {1, 2, 3, 4, 5});
    for (int unit = 1; unit <= 5; ++unit) {
        const char name[] = "MIXER   ";
        // Position 6 is the second of the three blanks, so unit 1 is named "MIXER 1 ". One
        // character is enough for the digit up to unit 9.
        for (int i = 0; i < 8; ++i)
            gQuilloCurStore->Set(QuilloUnitNamePrm(0, unit, i), i == 6 ? '0' + unit : name[i]);
    }
    CLCDCrsQuilloMarkList* list = Open();
    list->MarkQuilloUnits(1);
    list->MarkQuilloUnits(4);
    QuilloCopyParamMask = 0x0B;
    // The mask was written directly after the popup had opened, so the window is invalidated by
    // hand to get the new state into the picture.
    GetLCDWindowGroup()->GetFocusWindow()->Invalidate();
    lcdtest::Tick(2);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/copy_popup_marks"));
}

}  // namespace
