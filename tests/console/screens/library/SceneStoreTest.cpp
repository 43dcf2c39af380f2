// SCENE STORE and the scene NAME EDIT, keys through the key manager: the
// panel's STORE key opens SCENE STORE proposing the current scene's name,
// its STORE (or the panel's STORE) stores under the edited name with the
// personal-mixer memory link, the memory box starts as the current scene
// was stored, MEMORY LIST does nothing offline; NAME EDIT renames through
// the scene list of its opener and closes when its scene goes.
#include <array>

#include "ScenePopupFixture.h"
#include "console/screens/library/SceneList.h"
#include "console/screens/library/ScenePopupParts.h"
#include "console/screens/library/ScenePopups.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "support/CaseName.h"

namespace {

using scenepopuptest::kSceneStoreAllowed;

// Edit() searches the focused window, so it serves both SCENE STORE and NAME EDIT, while the link
// button and memory box are found by the window's title whatever has the focus. The pointers
// belong to an open popup: fetch them again after each open or close.
class SceneStoreTest : public scenepopuptest::ScenePopupTest {
protected:
    static CLCDCrsSceneNameEdit* Edit() { return FindIn<CLCDCrsSceneNameEdit>(Focus()); }
    // A missing edit gives "", which can't be mistaken for a blank name: that one reads as 16
    // spaces.
    static std::string EditText()
    {
        CLCDCrsSceneNameEdit* edit = Edit();
        return edit ? edit->GetBuffer() : "";
    }
    static CLCDCrsSelBtnBlue* LinkButton() { return FindIn<CLCDCrsSelBtnBlue>(WindowTitled("SCENE STORE")); }
    static CLCDCrsValueBoxSqr* MemoryBox() { return FindIn<CLCDCrsValueBoxSqr>(WindowTitled("SCENE STORE")); }
    // Runs the control's value through the box's own formatter. "" means a part is missing, as
    // opposed to "---", the text for no memory number.
    static std::string MemoryText()
    {
        CLCDCrsValueBoxSqr* box = MemoryBox();
        if (!box || !box->GetFormatter() || !box->GetControl()) return "";
        char text[8];
        box->GetFormatter()->Format(box->GetControl()->GetValue(), text, sizeof text);
        return text;
    }
    // The assertion ends only this helper, not the calling test, which goes on to its own checks.
    void OpenSceneStore()
    {
        Key(kUIKeySceneStore);
        ASSERT_EQ(FocusTitle(), "SCENE STORE");
    }
};

TEST_F(SceneStoreTest, StoreKeyProposesTheCurrentNameAndStoreStoresTheEditedNameToTheSelectedScene)
{
    StoreScene(3, "INTRO");
    Select(5);
    OpenSceneStore();
    // The edit pads to 16 characters, so the five letters of INTRO are followed by eleven spaces;
    // Name() below gives the stored name without them.
    EXPECT_EQ(EditText(), "INTRO           ");
    EXPECT_EQ(Edit()->GetNumber(), 5);

    // The edit follows the selection: the store goes to the scene selected now.
    Key(kUIKeySceneNext);
    ASSERT_EQ(FocusTitle(), "SCENE STORE") << "SCENE STORE stays open when the selection moves";
    EXPECT_EQ(Edit()->GetNumber(), 6);
    Edit()->SetName("VERSE");
    Key(7);
    EXPECT_EQ(PopupCount(), 0) << "a store that worked closes SCENE STORE";
    EXPECT_EQ(Name(6), "VERSE");
    // Scene 5 was selected when the popup opened. Its absence shows that the number is taken when
    // STORE is pressed.
    EXPECT_FALSE(gSceneManager->IsEntryPresent(5));
    EXPECT_EQ(GetCurrentSceneNumber(), 6);
}

TEST_F(SceneStoreTest, WithoutACurrentSceneItProposesSceneAndThePanelStoreKeyActsAsStore)
{
    // Turns the store question on. The test above leaves this setting alone, and its STORE stores
    // at once.
    SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 1);
    Select(2);
    OpenSceneStore();
    EXPECT_EQ(EditText(), "SCENE           ");

    Key(kUIKeySceneStore);  // as STORE (F7): the question
    EXPECT_EQ(MessageText(), "Store to SCENE #002?");
    Key(kUIKeySceneRecall);  // swallowed
    EXPECT_EQ(MessageText(), "Store to SCENE #002?");
    // Checked before the answer: asking the question must not have stored anything yet.
    EXPECT_FALSE(gSceneManager->IsEntryPresent(2));

    Key(kUIKeySceneStore);  // the question's STORE
    EXPECT_TRUE(gSceneManager->IsEntryPresent(2));
    EXPECT_EQ(Name(2), "SCENE");
    EXPECT_EQ(PopupCount(), 0) << "the question and SCENE STORE closed";
}

TEST_F(SceneStoreTest, TheMemoryBoxStartsAsTheCurrentSceneWasStoredAndStoreLinksIt)
{
    // The last two arguments are the link switch and the memory number; they come back as the flag
    // in status byte 0 and the 5 in byte 1.
    StoreScene(1, "LINKED", 1, 5);
    ASSERT_EQ(Status(1)[0] & kSceneStatusMemoryLink, kSceneStatusMemoryLink);
    OpenSceneStore();
    ASSERT_NE(LinkButton(), nullptr);
    EXPECT_EQ(LinkButton()->GetImageIndex(), 1) << "\"STORE to\" lit";
    EXPECT_EQ(MemoryText(), "05");

    Select(7);  // the popup stays; the options go with the store
    Key(7);
    EXPECT_EQ(Status(7)[0] & kSceneStatusMemoryLink, kSceneStatusMemoryLink);
    EXPECT_EQ(Status(7)[1], 5);

    // This store makes scene 8 the current one. It has no link, so the box must start empty
    // although scenes 1 and 7 are linked.
    StoreScene(8, "PLAIN");
    OpenSceneStore();
    EXPECT_EQ(LinkButton()->GetImageIndex(), 0);
    EXPECT_EQ(MemoryText(), "---");
}

TEST_F(SceneStoreTest, AMemoryNumberAbove16InTheCurrentSceneStartsTheBoxEmpty)
{
    StoreScene(1, "ODD", 1, 5);
    // Only the number byte of the copy changes and the link flag stays set, so the unlit button
    // below comes from 40 being above 16, not from a missing link.
    std::array<uint8_t, kSceneStatusSize> status = Status(1);
    status[1] = 40;
    ASSERT_EQ(gSceneManager->SetStatus(1, status.data(), kLibFlagsLocal), kLibDone);
    OpenSceneStore();
    EXPECT_EQ(LinkButton()->GetImageIndex(), 0);
    EXPECT_EQ(MemoryText(), "---");
}

TEST_F(SceneStoreTest, TheMemoryNumberRunsFrom0To16)
{
    OpenSceneStore();
    CHMIControl* number = MemoryBox()->GetControl();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetRange().min, 0);
    EXPECT_EQ(number->GetRange().max, SSceneLinkOptions::kMaxMemory);
    // A step past the end stops at the maximum: even from 0, 30 steps would pass 16.
    number->Step(30, 0);
    Ticks(2);
    EXPECT_EQ(MemoryText(), "16");
    // Counts from the clamped 16, giving 7. Had the overshoot been kept, 30 - 9 = 21 would still
    // show 16.
    number->Step(-9, 0);
    Ticks(2);
    EXPECT_EQ(MemoryText(), "07");
}

struct FormatCase {
    const char* name;
    int value;
    const char* text;
};

class MemoryNumberFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(MemoryNumberFormat, Shows)
{
    char text[8];
    MemoryNumberFormatter().Format(GetParam().value, text, sizeof text);
    EXPECT_STREQ(text, GetParam().text);
}

// The rows go beyond the box's range of 0 to 16: the formatter itself has no upper limit at 16,
// pads to two digits and doesn't cut a third.
INSTANTIATE_TEST_SUITE_P(SceneStore, MemoryNumberFormat,
                         testing::Values(FormatCase{"none as dashes", 0, "---"},
                                         FormatCase{"below zero as dashes", -3, "---"},
                                         FormatCase{"one digit padded", 7, "07"}, FormatCase{"two digits", 99, "99"},
                                         FormatCase{"three digits", 120, "120"}),
                         test::RowName());

TEST_F(SceneStoreTest, MemoryListOpensNothingOfflineAndTheStoreLockRefusesStore)
{
    OpenSceneStore();
    Key(5);  // MEMORY LIST
    EXPECT_EQ(FocusTitle(), "SCENE STORE");
    EXPECT_EQ(PopupCount(), 1);
    // SCENE STORE has to be closed first, because while it is open the panel's STORE key acts as
    // its STORE instead of opening it.
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    Ticks(2);

    SetUser(kSceneStoreAllowed, 0);
    Key(kUIKeySceneStore);
    EXPECT_EQ(MessageText(), "This operation is not allowed.");
    EXPECT_EQ(WindowTitled("SCENE STORE"), nullptr);
}

TEST_F(SceneStoreTest, NameEditRenamesTheSelectedSceneThroughTheListOfItsOpener)
{
    StoreScene(4, "FOUR");
    Select(4);
    CHMIWindow* list = OpenListWindow();
    ASSERT_NE(FindSceneList(list), nullptr);
    ASSERT_TRUE(OpenSceneNameEditPopup(list));
    Ticks(4);
    ASSERT_EQ(FocusTitle(), "NAME EDIT");
    EXPECT_EQ(EditText(), "FOUR            ");

    // OK without a change renames nothing.
    const size_t sent = link.edits.size();
    // The count of edits sent to the console is compared before and after, since an unchanged name
    // alone wouldn't show a needless rename being sent.
    Key(7);
    EXPECT_EQ(FocusTitle(), "SCENE LIST");
    EXPECT_EQ(link.edits.size(), sent);

    // OK closed the popup, so it is opened anew and Edit() finds the new edit.
    ASSERT_TRUE(OpenSceneNameEditPopup(list));
    Ticks(4);
    Edit()->SetName("CHORUS");
    Key(7);
    EXPECT_EQ(Name(4), "CHORUS");
    EXPECT_EQ(FocusTitle(), "SCENE LIST");
    EXPECT_GT(link.edits.size(), sent) << "the rename goes to the console";
}

TEST_F(SceneStoreTest, WithoutAListNameEditStaysBlankAndRenamesNothing)
{
    StoreScene(4, "FOUR");
    Select(4);
    // Scene 4 is stored and selected, yet without an opener there is no list to take its name from
    // or to rename through. The popup still opens, and OK still closes it.
    ASSERT_TRUE(OpenSceneNameEditPopup(nullptr));
    Ticks(4);
    EXPECT_EQ(EditText(), "                ");
    Edit()->SetName("OTHER");
    Key(7);
    EXPECT_EQ(PopupCount(), 0);
    EXPECT_EQ(Name(4), "FOUR");
}

TEST_F(SceneStoreTest, NameEditFollowsItsSceneAndClosesWhenItGoes)
{
    StoreScene(4, "FOUR");
    StoreScene(5, "FIVE");
    Select(4);
    CHMIWindow* list = OpenListWindow();
    ASSERT_TRUE(OpenSceneNameEditPopup(list));
    Ticks(4);

    RunLibCommand(new CCmdLibSetName(gSceneManager, 4, "RENAMED"));  // renamed elsewhere: loaded again
    Ticks(2);
    ASSERT_EQ(FocusTitle(), "NAME EDIT");
    EXPECT_EQ(EditText(), "RENAMED         ");

    Select(5);  // another stored scene: the popup stays on scene 4
    Ticks(2);
    ASSERT_EQ(FocusTitle(), "NAME EDIT");
    EXPECT_EQ(Edit()->GetNumber(), 4);
    Select(4);

    // Clearing the edited scene closes NAME EDIT and the focus falls back to the list that opened
    // it.
    ASSERT_TRUE(gSceneCtrl.ClearScene(4, true));  // cleared elsewhere
    Ticks(4);
    EXPECT_EQ(WindowTitled("NAME EDIT"), nullptr);
    EXPECT_EQ(FocusTitle(), "SCENE LIST");

    Select(5);
    ASSERT_TRUE(OpenSceneNameEditPopup(list));
    Ticks(4);
    // Unlike the move to stored scene 5 above, which left the popup open, selecting a number with
    // no scene closes it, even though scene 5 still exists.
    Select(9);  // an empty scene selected
    Ticks(4);
    EXPECT_EQ(WindowTitled("NAME EDIT"), nullptr);
}

}  // namespace
