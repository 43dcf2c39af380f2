// The program's dialogs in the running program open at the same size every
// time: each opening makes its window anew from the dialog's template, and
// what the dialog hides or fills in before it shows must not leave the next
// opening larger, nor what the user chose in an opening before.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/os/os_x11_probe.h"
#include "support/CaseName.h"
#include "support/PanelShots.h"

namespace {

struct DialogRow {
    const char* name;
    const char* menuKey;  // the menu's and the item's mnemonics
    const char* itemKey;
    // Keys typed into the first opening, a step at a time (each once the
    // dialog shows what the one before did), which then ends with OK; with
    // none every opening ends with Cancel.
    std::vector<std::vector<std::string>> firstOpeningSteps = {};
};

const DialogRow kDialogRows[] = {
    {"User Defined Keys", "c", "k"},
    // Key 1 from NONE to SCENE (its function list shows PREV RECALL), then
    // its function on to NEXT RECALL and DIRECT RECALL (its item list: 000).
    {"User Defined Keys with key 1 set", "c", "k", {{"Down"}, {"Tab", "Down"}, {"Down"}}},
    {"Preferences", "e", "p"},
    {"System Setup", "s", "y"},
    {"Initialize", "s", "i"},
    {"About", "h", "a"},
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

// Waits until the open dialog's picture differs from `shot`, then keeps still
// for a moment; `shot` gets it.  False when it does not change within the
// time-out.
bool WaitForDialogChange(test::RunningApp& app, os::RgbaImage& shot, int timeoutMs = 30000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const os::RgbaImage before = shot;
    os::RgbaImage last;
    int stable = 0;
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        os::RgbaImage now;
        if (!app.DialogShot(now) ||
            (now.width == before.width && now.height == before.height && now.pixels == before.pixels)) {
            stable = 0;
            continue;
        }
        stable = now.width == last.width && now.height == last.height && now.pixels == last.pixels ? stable + 1 : 0;
        last = std::move(now);
        if (stable >= 6) {
            shot = last;
            return true;
        }
    }
    return false;
}

void PrintTo(const DialogRow& row, std::ostream* out)
{
    *out << row.name;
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
    os::RgbaImage firstShot;
    for (int opening = 1; opening <= 3; ++opening) {
        ASSERT_TRUE(app.ChooseMenuItem(row.menuKey, row.itemKey)) << "opening " << opening;
        int width = 0, height = 0;
        const unsigned long dialog = WaitForSettledDialog(app, width, height);
        ASSERT_NE(dialog, 0u) << "opening " << opening;
        os::RgbaImage shot;
        ASSERT_TRUE(app.DialogShot(shot)) << "opening " << opening;
        if (opening == 1) {
            firstWidth = width;
            firstHeight = height;
            firstShot = shot;
        } else if (opening == 2 && !row.firstOpeningSteps.empty()) {
            EXPECT_NE(shot.pixels, firstShot.pixels) << "the dialog shows what the first opening chose";
        }
        EXPECT_EQ(width, firstWidth) << "opening " << opening;
        EXPECT_EQ(height, firstHeight) << "opening " << opening;
        if (opening > 1 || row.firstOpeningSteps.empty()) {
            ASSERT_TRUE(app.AnswerAlert("Escape"));  // Cancel
        } else {
            for (size_t step = 0; step < row.firstOpeningSteps.size(); ++step) {
                for (const std::string& key : row.firstOpeningSteps[step]) ASSERT_TRUE(app.AnswerAlert(key)) << key;
                ASSERT_TRUE(WaitForDialogChange(app, shot)) << "step " << step + 1;
                EXPECT_TRUE(app.WindowSize(dialog, width, height));
                EXPECT_EQ(width, firstWidth) << "step " << step + 1 << ", while open";
                EXPECT_EQ(height, firstHeight) << "step " << step + 1 << ", while open";
            }
            ASSERT_TRUE(app.AnswerAlert("o", os::X11Probe::kAlt));  // OK
        }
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
