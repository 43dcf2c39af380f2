// NAME EDIT from the channel display: template names written at once and
// padded, typing and the history across a change of channel, the colour
// label buttons, and a user without access to the channel.
#include <set>
#include <string>

#include "console/screens/channel/ChDispTestFixture.h"
#include "console/kit/channel/ChNameEditPopup.h"
#include "support/GraphTestSupport.h"

namespace {

using chdisptest::ChDispTest;

// Drives the name edit popup through the channel display's keys and checks what reaches the scene.
// Open brings the popup up, Choose and Focus put its lists and cursors in place, and a key, typed
// text or F-key then triggers the write. Stored and Get read the result from the scene, while Edit
// shows what the popup itself holds. The helpers look the panes up afresh in the open popup, so
// Open has to come first.
class ChNameEdit : public ChDispTest {
protected:
    void Open()
    {
        FKey(1);
        ASSERT_NE(Popup(), nullptr);
        ASSERT_STREQ(Popup()->GetTitle(), "NAME EDIT");
    }
    static CChNameCrsTemplateC* Categories() { return Find<CChNameCrsTemplateC>(Popup()); }
    static CChNameCrsTemplateN* Names() { return Find<CChNameCrsTemplateN>(Popup()); }
    static CChNameCrsNameEdit* Edit() { return Find<CChNameCrsNameEdit>(Popup()); }
    // Looks the text up by exact match in the list's tree and gives its index. A missing list, a
    // list without a tree and an unknown text all give -1, which Choose turns into a failure.
    static int Row(CLCDCrsScrollDTree* list, const char* text)
    {
        CDataTree* tree = list ? list->GetTree() : nullptr;
        for (int i = 0; tree && i < tree->GetCount(); ++i)
            if (std::string(tree->GetItemText(i)) == text) return i;
        return -1;
    }
    // Chooses a category and one of its names in the lists.
    void Choose(const char* category, const char* name)
    {
        const int c = Row(Categories(), category);
        ASSERT_GE(c, 0) << category;
        Categories()->GetList().SetCurrent(c);
        // The names list depends on the current category, so the ticks let it refill before the
        // name is looked up in it.
        Ticks(2);
        const int n = Row(Names(), name);
        ASSERT_GE(n, 0) << name;
        Names()->GetList().SetCurrent(n);
        Ticks(2);
    }
    // The six stored characters.
    static std::string Stored(int kind, int index)
    {
        std::string s;
        // Each character is a parameter of its own: parameter 0 with sub-index 0 to 5. Padding is
        // therefore part of the result, and "BGM L" reads back as "BGM L " with a trailing space.
        for (int k = 0; k < 6; ++k) s += static_cast<char>(Get(kind, index, 0, k));
        return s;
    }
    void Focus(CHMICursor* c)
    {
        ASSERT_NE(c, nullptr);
        // ENTER goes to the group's current cursor, so a test focuses the list, edit field or
        // button before it presses the key.
        Popup()->GetOwnGroup()->SetCurrent(c);
        Ticks(2);
    }
    // Takes x and y relative to the pane and adds the pane's origin to find the LCD pixel. The
    // result is a palette index, not a colour value.
    static int PanePixel(CHMIPane* pane, int x, int y)
    {
        const CHMIPoint o = pane->GetOrigin();
        return graphtest::PaletteIndexOf(*GetLCDGraphDevice()->PixelWord(o.x + x, o.y + y));
    }
};

TEST_F(ChNameEdit, TheTemplatesHoldTwentyCategoriesAndTheirNamesOfAtMostSixCharacters)
{
    const ChNameTemplateCategory* t = ChNameTemplates();
    int names = 0;
    std::set<std::string> titles;
    for (int c = 0; c < kChNameTemplateCategories; ++c) {
        titles.insert(t[c].title);
        // A null pointer ends each category's names, and the loop counts them across all
        // categories while it checks their length.
        for (const char* const* n = t[c].names; *n; ++n, ++names) EXPECT_LE(std::string(*n).size(), 6u) << *n;
    }
    EXPECT_EQ(names, 203);
    EXPECT_EQ(titles.size(), 20u);
    EXPECT_EQ(std::string(t[2].title), "Drums");
    // Index 23 is the 24th name of the category, which pins the order of the names as well as
    // their number.
    EXPECT_EQ(std::string(t[2].names[23]), "SN Btm");
}

TEST_F(ChNameEdit, EnterOnATemplateNameWritesItAtOnceAndRecallPadsIt)
{
    Open();
    EXPECT_EQ(Categories()->GetList().GetCount(), 20);
    // Choose only moves the two lists. The name is written by the ENTER that follows, with the
    // cursor on the names list.
    Choose("Drums", "SN Btm");
    EXPECT_EQ(Names()->GetList().GetCount(), 28);
    Focus(Names());
    Key(kHMIKeyEnter);
    EXPECT_EQ(Stored(kTargetChCh, 0), "SN Btm");
    EXPECT_EQ(std::string(Edit()->GetBuffer()), "SN Btm");

    // The cursor is put on the categories this time, so the recall must take the current name of
    // the other list. Five characters replace six here: without the padding the "m" of "SN Btm"
    // would remain at the end.
    Choose("Playback", "BGM L");
    Focus(Categories());
    FKey(0);  // Recall Template
    EXPECT_EQ(Stored(kTargetChCh, 0), "BGM L ");
    Key(kHMIKeyEnter);  // ENTER on the category list takes the name too
    EXPECT_EQ(Stored(kTargetChCh, 0), "BGM L ");
}

TEST_F(ChNameEdit, TypingStoresEachCharacterAndAnotherChannelKeepsTheNameInTheHistory)
{
    Open();
    Focus(Edit());
    Type("Kick");
    EXPECT_EQ(Stored(kTargetChCh, 0).substr(0, 4), "Kick");
    // CH 2's name is read before the switch, so the edit buffer is compared with a value that the
    // typing on CH 1 could have spoiled only beforehand.
    const std::string ch2 = Stored(kTargetChCh, 1);

    Select(kTargetChCh, 1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(std::string(Edit()->GetBuffer()), ch2) << "the new channel's name";
    EXPECT_EQ(Edit()->GetPosition(), 0);
    // Leaving CH 1 is what puts the typed name into the history. Only the first four characters
    // are compared, because the rest of CH 1's old name may still follow them.
    EXPECT_EQ(std::string(GetNameEditHistory().GetEntry(1)).substr(0, 4), "Kick");
    auto* label = Find<CChNamePaneChInfo>(Popup());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetServer()->GetIndex(), 1);

    // The same F-key that opened the popup from the channel display recalls from the history once
    // the popup is open. The recalled name goes to the newly selected channel.
    FKey(1);  // HISTORY
    EXPECT_EQ(Stored(kTargetChCh, 1).substr(0, 4), "Kick");
    EXPECT_EQ(Stored(kTargetChCh, 0).substr(0, 4), "Kick") << "CH 1 keeps it";

    // A name written elsewhere shows at once.
    Set(kTargetChCh, 1, 0, 'Z', 0);
    Ticks(2);
    EXPECT_EQ(Edit()->GetBuffer()[0], 'Z');
}

TEST_F(ChNameEdit, AColourButtonSetsTheLabelAndShowsItsSwatch)
{
    Select(kTargetChCh, 2);
    Open();
    // Find skips five matches, so this is the sixth button in depth-first order. The check of its
    // radio value ties that position to colour 5.
    CChNameCrsColorSel* five = Find<CChNameCrsColorSel>(Popup(), 5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->GetRadioValue(), 5);
    Focus(five);
    Key(kHMIKeyEnter);
    // Parameter 1 of the channel holds the label colour.
    EXPECT_EQ(Get(kTargetChCh, 2, 1), 5);
    Ticks(4);
    EXPECT_EQ(PanePixel(five, 36, 8), 28);
    EXPECT_EQ(PanePixel(five, 20, 8), 0) << "the outline";
    // Of the four values only 7 gives 47. The others, -1 and 8 among them, give 40.
    for (int v : {-1, 0, 7, 8}) EXPECT_EQ(ChNameLabelColor(v), v == 7 ? 47 : 40) << v;
}

TEST_F(ChNameEdit, WithoutAccessToTheChannelNothingIsWritten)
{
    Open();
    // The right is withdrawn after the popup is open, so the test reaches the popup's own writes
    // and not just its opening.
    SetUser(projtest::UserId(kUserPrmChannelAccess, 0), 0);
    const std::string before = Stored(kTargetChCh, 0);
    const int colour = Get(kTargetChCh, 0, 1);
    Focus(Edit());
    // Three ways of writing follow: typing, recalling a template, and ENTER on a colour button.
    // Name and colour are compared only after the last one, so a write by any of them that changed
    // either would show.
    Type("Vox");
    Choose("Vocal", "Vocal");
    FKey(0);
    Focus(Find<CChNameCrsColorSel>(Popup(), 3));
    Key(kHMIKeyEnter);
    EXPECT_EQ(Stored(kTargetChCh, 0), before);
    EXPECT_EQ(Get(kTargetChCh, 0, 1), colour);
    EXPECT_TRUE(ShowsOperationDenied());
}

}  // namespace
