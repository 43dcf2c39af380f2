// GLOBAL SCOPE: a button is lit while its recall-scope flag is 0 and a
// press toggles the flag; CLR and ALL act on their own box only; the page
// used last (and its focused button) comes back on the next opening; the
// channel buttons follow renames; the scene store's user lock refuses the
// buttons but not the page keys.
#include <vector>

#include "ScenePopupFixture.h"
#include "console/kit/library/LibSelBtnRev.h"
#include "console/screens/library/SceneGlobalScope.h"
#include "console/params/store/SysPrmRW.h"
#include "support/PaneSearch.h"

namespace {

using scenepopuptest::kSceneStoreAllowed;

// The flag helpers read and write gLocalSysPrmRW directly, so a test compares the stored value
// with what a button shows. The pane helpers search the focused window afresh on each call, so
// they are of use only after Open() and see the new page once a page key has replaced it.
class SceneGlobalScopeTest : public scenepopuptest::ScenePopupTest {
protected:
    void Open()
    {
        // With -1 the page comes from mCurrent, which is why tests set mCurrent before they call
        // Open().
        ASSERT_TRUE(SceneGlobalScopeTabs().OpenTab(-1, nullptr));
        Ticks(4);
        ASSERT_EQ(FocusTitle(), "GLOBAL SCOPE");
    }
    static int Flag(int prm, int element = 0) { return gLocalSysPrmRW->Get(SysPrmId(prm, 0, element)); }
    static void SetFlag(int prm, int element, int value)
    {
        ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(prm, 0, element), value));
    }
    static std::vector<CLCDCrsSelBtnChNameBoxRev*> Channels()
    {
        return test::AllPanesOfType<CLCDCrsSelBtnChNameBoxRev>(Focus());
    }
    static std::vector<CLCDCrsSelBtnAllRev*> AllClr() { return test::AllPanesOfType<CLCDCrsSelBtnAllRev>(Focus()); }
    static std::vector<int> ChannelFlags()
    {
        std::vector<int> flags;
        for (int i = 0; i < 32; ++i) flags.push_back(Flag(kSysPrmSafeCh, i));
        return flags;
    }
    static std::vector<int> InputClassFlags()
    {
        std::vector<int> flags;
        for (int s = 0; s < 14; ++s) flags.push_back(Flag(kSysPrmSafeInItem, s));
        return flags;
    }
    // The LCD's pixels of a channel button: the button, its label and the
    // name field beside it.
    static std::vector<uint32_t> Pixels(CHMIPane* pane)
    {
        const os::RgbaImage lcd = graphtest::ToImage(*GetLCDGraphDevice());
        const CHMIRect r = pane->GetGlobalRect();
        std::vector<uint32_t> pixels;
        // The area starts one pixel row above the pane and spans 65 pixels plus the name field. It
        // is read from the LCD image, so a change shows here only after ticks have let it be
        // drawn.
        for (int y = r.top - 1; y < r.top + kChNameFieldHeight; ++y)
            for (int x = r.left; x < r.left + 65 + kChNameFieldWidth; ++x) pixels.push_back(lcd.at(x, y));
        return pixels;
    }
};

TEST_F(SceneGlobalScopeTest, AFlagOf1IsUnlitAndAPressWrites0)
{
    SetFlag(kSysPrmSafeCh, 4, 1);
    // mCurrent outlives the window, so a test that needs a certain page sets it and doesn't rely
    // on what ran before.
    SceneGlobalScopeTabs().mCurrent = 0;
    Open();
    ASSERT_EQ(Channels().size(), 32u);
    // Panes come in channel order from index 0, so index 4 is CH 5 and matches element 4 of the
    // flags.
    CLCDCrsSelBtnChNameBoxRev* ch5 = Channels()[4];
    EXPECT_EQ(ch5->GetImageIndex(), 0);
    EXPECT_EQ(Channels()[3]->GetImageIndex(), 1) << "CH 4 takes part in recalls";
    Click(ch5);
    EXPECT_EQ(Flag(kSysPrmSafeCh, 4), 0);
    EXPECT_EQ(ch5->GetImageIndex(), 1);
    Click(ch5);
    EXPECT_EQ(Flag(kSysPrmSafeCh, 4), 1);
}

TEST_F(SceneGlobalScopeTest, ClrOnTheChannelBoxWritesAll32FlagsAndLeavesTheParameterBox)
{
    SceneGlobalScopeTabs().mCurrent = 0;
    Open();
    const std::vector<int> classes = InputClassFlags();
    ASSERT_EQ(AllClr().size(), 4u) << "ALL and CLR of the parameter box, then of the channel box";
    // Indexes 0 and 1 are ALL and CLR of the parameter box, 2 and 3 those of the channel box. CLR
    // writes 1, which takes channels out of recalls, and ALL writes 0.
    Click(AllClr()[3]);
    EXPECT_EQ(ChannelFlags(), std::vector<int>(32, 1));
    EXPECT_EQ(InputClassFlags(), classes);
    Click(AllClr()[2]);
    EXPECT_EQ(ChannelFlags(), std::vector<int>(32, 0));
}

TEST_F(SceneGlobalScopeTest, ReopeningAfterOtherOpensOtherWithTheSameFocusedButton)
{
    SceneGlobalScopeTabs().mCurrent = 0;
    Open();
    Key(2);  // OTHER
    ASSERT_EQ(FocusTitle(), "GLOBAL SCOPE");
    ASSERT_EQ(PopupCount(), 1) << "the page is replaced";
    auto buttons = Channels();
    ASSERT_EQ(buttons.size(), 12u) << "DCA 1-8 and MUTE 1-4";
    // The eight DCA buttons come first, so index 9 is the second MUTE button, 9 - 8 = 1, and it
    // toggles element 1 from 0 to 1.
    Click(buttons[9]);  // MUTE 2
    EXPECT_EQ(Flag(kSysPrmSafeMuteGrp, 1), 1);
    // The rectangle is kept because the button belongs to a window that the next key closes; the
    // reopened page is compared by position.
    const CHMIRect focused = buttons[9]->GetGlobalRect();
    Key(7);  // CLOSE
    ASSERT_EQ(PopupCount(), 0);

    Open();
    EXPECT_EQ(Channels().size(), 12u) << "OTHER again";
    CHMICursor* current = Focus()->GetOwnGroup()->GetCurrent();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(dynamic_cast<CHMIPane*>(current)->GetGlobalRect(), focused);
}

TEST_F(SceneGlobalScopeTest, RenamingCh5RedrawsItsButton)
{
    SceneGlobalScopeTabs().mCurrent = 0;
    Open();
    Ticks(4);
    CLCDCrsSelBtnChNameBoxRev* ch5 = Channels()[4];
    // CH 6 is captured too, to show that the rename leaves the button next to it alone.
    const std::vector<uint32_t> before = Pixels(ch5), neighbour = Pixels(Channels()[5]);
    ASSERT_TRUE(gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockCh, 4, 0, kChPrmName), 'Q'));
    Ticks(4);
    EXPECT_NE(Pixels(ch5), before);
    EXPECT_EQ(Pixels(Channels()[5]), neighbour);
}

TEST_F(SceneGlobalScopeTest, TheStoreLockRefusesTheButtonsButNotThePageKeys)
{
    SceneGlobalScopeTabs().mCurrent = 1;
    Open();
    // The right is withdrawn with the page already open, so the refusal has to happen at the press
    // and not at the opening.
    SetUser(kSceneStoreAllowed, 0);
    auto buttons = Channels();
    ASSERT_EQ(buttons.size(), 14u) << "AUX 1-8, MTX 1-4, MAIN L and R";
    Click(buttons[0]);
    // The flag starts at 0, so a press that got through would have left 1 here.
    EXPECT_EQ(Flag(kSysPrmSafeAux, 0), 0);
    // CLR would write 1 to its whole box; element 1, MAIN R, stands for that box.
    Click(AllClr()[3]);
    EXPECT_EQ(Flag(kSysPrmSafeMain, 1), 0);
    Key(0);  // CH 1-32
    EXPECT_EQ(Channels().size(), 32u);
}

}  // namespace
