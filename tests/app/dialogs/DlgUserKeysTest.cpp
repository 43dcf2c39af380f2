// The User Defined Keys dialog worked as a user does: each key's popups
// filled level by level with the function tree's texts and showing the key's
// stored function, OK writing the changed keys' user parameters through the
// transmitting store, Cancel leaving everything as it was.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/DlgUserKeys.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/task/userbtn/UserBtnManager.h"
#include "host/os/os_dialog.h"
#include "host/os/os_view.h"
#include "support/AppPanelFixture.h"
#include "support/ModalDialogs.h"
#include "support/SentParams.h"

namespace {

using Levels = std::vector<int>;

// Gives four keys a known function before each test and offers helpers that read the popups as
// text. Store and Stored work on the user parameters, Titles, Shown and Row on what the dialog
// displays, and Entry turns a text into the list position that a popup is worked with. The steps
// queued in ModalDialogs run while DoModal holds the test.
class UserKeysDialog : public test::AppPanelInputFixture {
protected:
    void SetUp() override
    {
        AppPanelInputFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The manager may come into being only after the program has started, so the loop runs
        // until it is there; a test below calls it directly.
        ASSERT_TRUE(Pump([] { return gUIUserBtnManager != nullptr; }));
        // Key 3: SCENE DIRECT RECALL 042, key 5: CH EDIT PAD SW, key 6:
        // MUTE GROUP 2, key 8: a function SCENE does not have.
        Store(2, {1, 2, 42});
        // The numbers are the tree's values and not list positions: category 8 is CH EDIT, and its
        // function 5 is PAD SW, which the popup lists second.
        Store(4, {8, 5, 0});
        Store(5, {5, 1, 0});
        // Function 99 has no entry in the popup, so the second level must show nothing selected,
        // and OK must leave the value alone.
        Store(7, {1, 99, 0});
    }
    // A key is counted from 0 and has one user parameter per level, in groups 0x10 to 0x12 with
    // the key as the element. Store(2, {1, 2, 42}) writes 1, 2 and 42 to element 2 of the three
    // groups. The list must hold at least three values.
    static void Store(int key, const Levels& levels)
    {
        for (int level = 0; level < 3; ++level)
            gLocalUsrPrmRW->Set(UserPrmId(0x10 + level, key), levels[size_t(level)]);
    }
    // Reads the levels back in the order in which Store takes them, so stored and expected lists
    // can be compared directly.
    static Levels Stored(int key)
    {
        Levels levels;
        for (int level = 0; level < 3; ++level) levels.push_back(gLocalUsrPrmRW->Get(UserPrmId(0x10 + level, key)));
        return levels;
    }
    // A snapshot of all keys, which shows a write to the wrong key as well as a missing one.
    static std::vector<Levels> AllStored()
    {
        std::vector<Levels> all;
        for (int key = 0; key < kUserButtons; ++key) all.push_back(Stored(key));
        return all;
    }
    // A popup's entries, and its shown entry ("" for none; "-" for a level
    // with nothing to choose, which shows empty and disabled).
    static std::vector<std::string> Titles(void* popup)
    {
        std::vector<std::string> titles;
        for (int i = 0; i < os::PopupCount(popup); ++i) titles.push_back(os::PopupItemTitle(popup, i));
        return titles;
    }
    static std::string Shown(CDlgUserKeys& d, int key, int level)
    {
        void* popup = d.Popup(key, level).GetControl();
        // The states are asked for before the selection, and each gets a text of its own. No test
        // expects "hidden" or "disabled with entries", so either one names the trouble in the
        // failure message.
        if (!os::IsControlVisible(popup)) return "hidden";
        if (!os::IsControlEnabled(popup)) return os::PopupCount(popup) == 0 ? "-" : "disabled with entries";
        const int selected = os::PopupSelected(popup);
        return selected < 0 ? "" : os::PopupItemTitle(popup, selected);
    }
    static std::vector<std::string> Row(CDlgUserKeys& d, int key)
    {
        return {Shown(d, key, 0), Shown(d, key, 1), Shown(d, key, 2)};
    }
    // Looks the position up by its text, because the lists are not in the order of the stored
    // values. If the text is missing, the failure is recorded and -1 returned; ADD_FAILURE is used
    // since a fatal assertion can't stand in a function that returns a value.
    static int Entry(CDlgUserKeys& d, int key, int level, const std::string& title)
    {
        const std::vector<std::string> titles = Titles(d.Popup(key, level).GetControl());
        for (size_t i = 0; i < titles.size(); ++i)
            if (titles[i] == title) return int(i);
        ADD_FAILURE() << title << " is not offered on level " << level + 1 << " of key " << key + 1;
        return -1;
    }
    // Key 1: EFFECT > EDIT GEQ > FX2 GEQ (two steps: the lists below follow
    // each choice), key 5: NONE; then the dialog's button.
    static void ChooseAndPress(test::ModalDialogs& dialogs, int button)
    {
        dialogs
            .Then(CDlgUserKeys::kTemplateId,
                  [](LFrameDialog& dialog) {
                      // The cast relies on the template id given with the step: the dialog with
                      // that id is a CDlgUserKeys.
                      auto& d = static_cast<CDlgUserKeys&>(dialog);
                      os::WorkControl(d.Popup(0, 0).GetControl(), Entry(d, 0, 0, "EFFECT"));
                      os::WorkControl(d.Popup(4, 0).GetControl(), Entry(d, 4, 0, "NONE"));
                  })
            .Then(CDlgUserKeys::kTemplateId,
                  [](LFrameDialog& dialog) {
                      auto& d = static_cast<CDlgUserKeys&>(dialog);
                      os::WorkControl(d.Popup(0, 1).GetControl(), Entry(d, 0, 1, "EDIT GEQ"));
                  })
            .Then(CDlgUserKeys::kTemplateId, [button](LFrameDialog& dialog) {
                // The button is captured by value, as this step runs after ChooseAndPress has
                // returned.
                auto& d = static_cast<CDlgUserKeys&>(dialog);
                os::WorkControl(d.Popup(0, 2).GetControl(), Entry(d, 0, 2, "FX2 GEQ"));
                os::WorkControl(d.GetControl(button), 0);
            });
    }
};

TEST_F(UserKeysDialog, ThePopupsOfferTheTreesTextsLevelByLevelAndShowEachKeysFunction)
{
    // Five steps in one opening follow key 1 from NONE through EFFECT to FX2 GEQ. Each step first
    // checks what the choice before it did to the lists and then makes the next choice.
    test::ModalDialogs dialogs;
    dialogs
        .Then(CDlgUserKeys::kTemplateId,
              [](LFrameDialog& dialog) {
                  auto& d = static_cast<CDlgUserKeys&>(dialog);
                  EXPECT_EQ(Titles(d.Popup(0, 0).GetControl()),
                            (std::vector<std::string>{"NONE", "SCENE", "OSCILLATOR", "MONITOR", "EFFECT", "MUTE GROUP",
                                                      "METER", "CH SELECT", "CH EDIT", "RECORDER", "MUTE", "TALKBACK",
                                                      "Lumbo", "SYSTEM"}));
                  EXPECT_EQ(Row(d, 0), (std::vector<std::string>{"NONE", "-", "-"}));
                  EXPECT_EQ(Row(d, 2), (std::vector<std::string>{"SCENE", "DIRECT RECALL", "042"}));
                  const std::vector<std::string> scenes = Titles(d.Popup(2, 2).GetControl());
                  // Fatal, so that front() and back() are not called on an empty list.
                  ASSERT_EQ(scenes.size(), 300u);
                  EXPECT_EQ(scenes.front(), "000");
                  EXPECT_EQ(scenes.back(), "299");
                  EXPECT_EQ(Row(d, 4), (std::vector<std::string>{"CH EDIT", "PAD SW", "-"}));
                  EXPECT_EQ(
                      Titles(d.Popup(4, 1).GetControl()),
                      (std::vector<std::string>{"+48V SW", "PAD SW", "PHASE SW", "GATE SW", "COMP SW", "SET UNITY"}))
                      << "in the console's order";
                  EXPECT_EQ(Row(d, 5), (std::vector<std::string>{"MUTE GROUP", "2", "-"}));
                  EXPECT_EQ(Titles(d.Popup(5, 1).GetControl()), (std::vector<std::string>{"1", "2", "3", "4"}));
                  EXPECT_EQ(Row(d, 7), (std::vector<std::string>{"SCENE", "", "-"})) << "not in the tree";

                  // A new category starts on its first function and item.
                  os::WorkControl(d.Popup(0, 0).GetControl(), Entry(d, 0, 0, "EFFECT"));
              })
        .Then(CDlgUserKeys::kTemplateId,
              [](LFrameDialog& dialog) {
                  auto& d = static_cast<CDlgUserKeys&>(dialog);
                  EXPECT_EQ(Titles(d.Popup(0, 1).GetControl()),
                            (std::vector<std::string>{"BYPASS FX", "BYPASS GEQ", "EDIT FX", "EDIT GEQ", "TAP TEMPO"}));
                  EXPECT_EQ(Row(d, 0), (std::vector<std::string>{"EFFECT", "BYPASS FX", "FX1 L"}));
                  EXPECT_EQ(Titles(d.Popup(0, 2).GetControl()).back(), "FX4 R");
                  // TAP TEMPO has no items, so the third popup must become empty and disabled, and
                  // then fill again when EDIT GEQ is chosen.
                  os::WorkControl(d.Popup(0, 1).GetControl(), Entry(d, 0, 1, "TAP TEMPO"));
              })
        .Then(CDlgUserKeys::kTemplateId,
              [](LFrameDialog& dialog) {
                  auto& d = static_cast<CDlgUserKeys&>(dialog);
                  EXPECT_EQ(Row(d, 0), (std::vector<std::string>{"EFFECT", "TAP TEMPO", "-"}));
                  os::WorkControl(d.Popup(0, 1).GetControl(), Entry(d, 0, 1, "EDIT GEQ"));
              })
        .Then(CDlgUserKeys::kTemplateId,
              [](LFrameDialog& dialog) {
                  auto& d = static_cast<CDlgUserKeys&>(dialog);
                  EXPECT_EQ(Titles(d.Popup(0, 2).GetControl()),
                            (std::vector<std::string>{"GEQ1", "GEQ2", "GEQ3", "GEQ4", "FX1 GEQ", "FX2 GEQ", "FX3 GEQ",
                                                      "FX4 GEQ"}));
                  os::WorkControl(d.Popup(0, 2).GetControl(), Entry(d, 0, 2, "FX2 GEQ"));
              })
        .Then(CDlgUserKeys::kTemplateId, [](LFrameDialog& dialog) {
            auto& d = static_cast<CDlgUserKeys&>(dialog);
            // GetChoice gives the tree's values for the three levels. EDIT GEQ stands fourth in
            // the popup, at position 3, but has the value 4; a dialog that kept list positions
            // would give {4, 3, 5}.
            EXPECT_EQ(Levels(std::begin(d.GetChoice(0)), std::end(d.GetChoice(0))), (Levels{4, 4, 5}))
                << "EDIT GEQ is the tree's fifth function, whatever its place in the list";
            os::WorkControl(d.GetControl(IDCANCEL), 0);
        });
    CDlgUserKeys dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialogs.AllUsed());
}

// The dialog keeps the room of every level from the start: with every key on
// NONE it asks for the size it asks for while key 1 takes each category and
// each function of each in turn (with its item list).
TEST_F(UserKeysDialog, AsksForTheSameSizeWhateverTheKeysHold)
{
    // Replaces the functions from SetUp, so that the first size is measured with nothing chosen on
    // any key.
    for (int key = 0; key < kUserButtons; ++key) Store(key, {0, 0, 0});
    struct Choice {
        // The index is the position in the popup, used to make the choice, and the value is what
        // GetChoice must give afterwards.
        int level, index, value;
    };
    std::vector<Choice> walk;
    const int none[3] = {};
    const std::vector<SUserBtnChoice> categories = gUIUserBtnManager->GetChoices(0, none);
    for (size_t c = 0; c < categories.size(); ++c) {
        walk.push_back({0, int(c), categories[c].value});
        const int levels[3] = {categories[c].value, 0, 0};
        const std::vector<SUserBtnChoice> functions = gUIUserBtnManager->GetChoices(1, levels);
        // Starts at 1 because choosing a category already selects its first function. EFFECT with
        // its five functions thus adds five choices: the category itself and functions 1 to 4.
        for (size_t f = 1; f < functions.size(); ++f) walk.push_back({1, int(f), functions[f].value});
    }
    // Makes sure that the walk covers a good part of the tree, and that walk[0] exists for the
    // first step.
    ASSERT_GT(walk.size(), 30u);
    // Asks for the size that the content wants, not the one the window has, since a window could
    // keep its size while its content asks for more.
    const auto size = [](LFrameDialog& d) {
        std::pair<int, int> wh;
        d.GetDialogWindow()->Native()->GetNaturalContentSize(wh.first, wh.second);
        return wh;
    };
    std::pair<int, int> first;
    test::ModalDialogs dialogs;
    // Measures before any choice is made and then makes the first one, so each later step has a
    // size to compare with.
    dialogs.Then(CDlgUserKeys::kTemplateId, [&](LFrameDialog& d) {
        first = size(d);
        EXPECT_GT(first.first, 100);
        os::WorkControl(static_cast<CDlgUserKeys&>(d).Popup(0, walk[0].level).GetControl(), walk[0].index);
    });
    // Step n checks choice n - 1 and makes choice n; the last one has nothing left to choose and
    // cancels. With the opening step that makes walk.size() + 1 steps. The number is captured by
    // value, because the loop variable has moved on when the steps run, while walk, first and size
    // live until DoModal returns.
    for (size_t step = 1; step <= walk.size(); ++step)
        dialogs.Then(CDlgUserKeys::kTemplateId, [&, step](LFrameDialog& dialog) {
            auto& d = static_cast<CDlgUserKeys&>(dialog);
            const Choice& made = walk[step - 1];
            EXPECT_EQ(d.GetChoice(0)[made.level], made.value) << "step " << step;
            EXPECT_EQ(size(d), first) << Row(d, 0)[0] << " " << Row(d, 0)[1] << " " << Row(d, 0)[2];
            if (step < walk.size())
                os::WorkControl(d.Popup(0, walk[step].level).GetControl(), walk[step].index);
            else
                os::WorkControl(d.GetControl(IDCANCEL), 0);
        });
    CDlgUserKeys dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialogs.AllUsed());
}

TEST_F(UserKeysDialog, OkWritesTheChangedKeysThroughTheConsolesStoreAndCancelNothing)
{
    const std::vector<Levels> before = AllStored();
    // Created after SetUp has stored its functions, so only writes from here on are recorded. It
    // serves both halves of the test: empty after Cancel, it holds nothing but the writes of OK at
    // the end.
    test::SentParams sent;  // what an online console hears
    {
        // The block ends the first dialog and its steps before the same choices are queued again
        // for OK.
        test::ModalDialogs dialogs;
        ChooseAndPress(dialogs, IDCANCEL);
        CDlgUserKeys dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(dialogs.AllUsed());
    }
    EXPECT_EQ(AllStored(), before);
    EXPECT_TRUE(sent.sent.empty());

    test::ModalDialogs dialogs;
    ChooseAndPress(dialogs, IDOK);
    CDlgUserKeys dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialogs.AllUsed());
    // Starts from the snapshot and changes two keys, so the comparison also proves that the six or
    // more others were not written over.
    std::vector<Levels> after = before;
    after[0] = {4, 4, 5};
    after[4] = {0, 0, 0};
    EXPECT_EQ(AllStored(), after) << "keys left alone keep even a function the tree does not have";
    // Only values that differ are sent. Key 1 goes from NONE to {4, 4, 5} and sends three, while
    // key 5 goes from {8, 5, 0} to {0, 0, 0} and sends two, as its third level was 0 already.
    EXPECT_EQ(sent.sent, (std::vector<std::pair<PrmId, int>>{{UserPrmId(0x10, 0), 4},
                                                             {UserPrmId(0x11, 0), 4},
                                                             {UserPrmId(0x12, 0), 5},
                                                             {UserPrmId(0x10, 4), 0},
                                                             {UserPrmId(0x11, 4), 0}}));
    // The keys and the Console menu's names follow.
    EXPECT_TRUE(Pump([] {
        // The manager may follow the new parameters only after the dialog has closed, so this is
        // waited for. The casts give null for a handler of another type, so they check the kind of
        // handler and not just the name.
        return gUIUserBtnManager->GetFunctionName(0) == "EFFECT EDIT GEQ FX2 GEQ" &&
               dynamic_cast<CUIUserBtnHndlEditFXGEQ*>(gUIUserBtnManager->GetHandler(0)) != nullptr &&
               dynamic_cast<CUIUserBtnHndlNONE*>(gUIUserBtnManager->GetHandler(4)) != nullptr;
    }));
}

}  // namespace
