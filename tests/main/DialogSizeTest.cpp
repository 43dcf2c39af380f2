// The program's dialogs in the running program open at the same size every
// time: each opening makes its window anew from the dialog's template, and
// what the dialog hides or fills in before it shows must not leave the next
// opening larger.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/CaseName.h"
#include "support/PanelShots.h"

namespace {

struct DialogRow {
    const char* name;
    const char* menuKey;  // the menu's and the item's mnemonics
    const char* itemKey;
};

const DialogRow kDialogRows[] = {
    {"User Defined Keys", "c", "k"}, {"Preferences", "e", "p"}, {"System Setup", "s", "y"},
    {"Initialize", "s", "i"},        {"About", "h", "a"},
};

// The dialog once it shows, with the size it keeps for a moment; 0 when none
// shows within the time-out.
unsigned long WaitForSettledDialog(test::RunningApp& app, int& width, int& height, int timeoutMs = 30000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    unsigned long dialog = 0;
    int stable = 0, w = 0, h = 0;
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const unsigned long now = app.Dialog();
        if (!now || !app.WindowSize(now, w, h)) {
            stable = 0;
            continue;
        }
        stable = now == dialog && w == width && h == height ? stable + 1 : 0;
        dialog = now;
        width = w;
        height = h;
        if (stable >= 6) return dialog;
    }
    return 0;
}

class DialogSize : public ::testing::TestWithParam<DialogRow> {};

TEST_P(DialogSize, OpensAtTheSameSizeEveryTime)
{
    const DialogRow& row = GetParam();
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    test::RunningApp app;
    ASSERT_TRUE(app.Start());
    int firstWidth = 0, firstHeight = 0;
    for (int opening = 1; opening <= 3; ++opening) {
        ASSERT_TRUE(app.ChooseMenuItem(row.menuKey, row.itemKey)) << "opening " << opening;
        int width = 0, height = 0;
        ASSERT_NE(WaitForSettledDialog(app, width, height), 0u) << "opening " << opening;
        if (opening == 1) {
            firstWidth = width;
            firstHeight = height;
        }
        EXPECT_EQ(width, firstWidth) << "opening " << opening;
        EXPECT_EQ(height, firstHeight) << "opening " << opening;
        ASSERT_TRUE(app.AnswerAlert("Escape"));  // Cancel
        ASSERT_TRUE(app.WaitForNoDialog()) << "opening " << opening;
    }
    EXPECT_GT(firstWidth, 100);
    EXPECT_TRUE(app.CloseAndWait());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogSize, ::testing::ValuesIn(kDialogRows),
                         [](const ::testing::TestParamInfo<DialogRow>& info) {
                             return test::CaseName(info.param.name);
                         });

}  // namespace
