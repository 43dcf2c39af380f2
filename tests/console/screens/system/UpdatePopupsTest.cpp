// The windows of a network-module update: the prompt and its CANCEL key, the
// progress window's keys, the locked popups and the result windows.
#include <gtest/gtest.h>

#include <string>

#include "console/hmi/input/HMIFKey.h"
#include "console/screens/system/UpdatePopups.h"
#include "support/LcdWindowFixture.h"

namespace {

using lcdtest::LcdWindows;

// An update command that is still running until it is stopped.
class UpdateCmd : public CCmdHandler {
public:
    // Only the result 2 counts as a stop. The flag follows the latest result, so a later OnDone
    // with another value would clear it again.
    void OnDone(intptr_t result) override { stopped = result == 2; }
    bool stopped = false;
};

// Takes the first window of the group's list as the front one. Null means either that no window is
// open or that the front one is not a message popup.
CLCDWindowPopupMsg* Front()
{
    const auto& windows = GetLCDWindowGroup()->GetWindows();
    return windows.empty() ? nullptr : dynamic_cast<CLCDWindowPopupMsg*>(windows.front());
}

TEST_F(LcdWindows, ThePromptsCancelStopsTheUpdateAndClosesIt)
{
    UpdateCmd update;
    CLCDWinPopupUpdateTrevi* prompt = OpenUpdatePrompt(&update);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(Ids(), std::vector<int>{kWinIdUpdateTrevi});
    EXPECT_STREQ(prompt->GetText(), "Please insert the USB memory to USB WLAN ADAPTOR connector.");
    // F-key indexes count from 0, so 6 is F7.
    CHMIFKeyCmdr* cancel = prompt->FindCmdr(6, -1);
    ASSERT_NE(cancel, nullptr);
    EXPECT_STREQ(cancel->GetLabel(), "CANCEL");
    // Execute runs the command directly and no tick follows, so the update must be told and the
    // prompt closed before it returns.
    cancel->Execute();
    EXPECT_TRUE(update.stopped);
    EXPECT_TRUE(Ids().empty());
}

TEST_F(LcdWindows, TheProgressWindowTakesEveryKeyButFour)
{
    UpdateCmd update;
    CLCDProgressWindow* progress = OpenUpdateProgress(&update);
    ASSERT_NE(progress, nullptr);
    EXPECT_STREQ(progress->GetTitle(), "SYSTEM UPDATE");
    // True means that the window swallows the key; false passes it on.
    for (int key : {0, 1, 4, 11, 14, 128, 1922, 1923}) EXPECT_TRUE(progress->OnKey(key)) << key;
    for (int key : {2, 3, 12, 13}) EXPECT_FALSE(progress->OnKey(key)) << key << " goes on";
}

TEST_F(LcdWindows, TheResultPicksItsWindow)
{
    struct Case {
        int result;
        const char* title;  // null: no window
        const char* text;
        // A null demands a null from GetText2 too, since EXPECT_STREQ tells null from an empty
        // string.
        const char* text2;
        bool locked;
    } cases[] = {
        {0, "SYSTEM UPDATE", "Update completed.", "Please Reboot.", true},
        {1, "ERROR", "Update failed.", "Error code: 7", false},
        {2, "ERROR", "Update failed.", "Error code: 7", false},
        {3, "ERROR", "Update failed.", "Error code: 8", false},
        {5, "ERROR", "Update failed.", "Error code: 9", false},
        {6, nullptr, nullptr, nullptr, false},
        {4, "ERROR", "Update failed.", nullptr, true},
        {-1, "ERROR", "Update failed.", nullptr, true},
    };
    for (const Case& c : cases) {
        CHMIWindow* window = ShowUpdateResult(c.result);
        if (!c.title) {
            EXPECT_EQ(window, nullptr) << c.result;
            EXPECT_TRUE(Ids().empty());
            continue;
        }
        ASSERT_NE(window, nullptr) << c.result;
        CLCDWindowPopupMsg* box = Front();
        // The window is known to be non-null here, so equality also proves that the cast in Front
        // succeeded and box can be dereferenced.
        ASSERT_EQ(box, window) << c.result;
        EXPECT_STREQ(box->GetTitle(), c.title) << c.result;
        EXPECT_STREQ(box->GetText(), c.text) << c.result;
        EXPECT_STREQ(box->GetText2(), c.text2) << c.result;
        EXPECT_EQ(dynamic_cast<CLCDWinPopupUpdateLock*>(box) != nullptr, c.locked) << c.result;
        if (c.locked) {
            for (int key : {1922, 1923, 7, 0}) EXPECT_TRUE(box->OnKey(key)) << key;
            EXPECT_EQ(box->FindCmdr(7, -1), nullptr) << "no way out";
        } else {
            ASSERT_NE(box->FindCmdr(7, -1), nullptr);
            EXPECT_STREQ(box->FindCmdr(7, -1)->GetLabel(), "CLOSE");
            box->FindCmdr(7, -1)->Execute();
            EXPECT_TRUE(Ids().empty()) << c.result;
        }
        // A locked window offers no key to close it. Left open, the box of result 0 would still be
        // listed when result 1 expects an empty list after its CLOSE.
        Group().CloseWindows(-1, -1);
    }
}

}  // namespace
