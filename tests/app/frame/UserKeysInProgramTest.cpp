// The user defined keys in the running program with real keyboard input: a
// function assigned in the User Defined Keys dialog (opened from the Console
// menu) runs from its key, and keys held while a menu or a dialog takes the
// keyboard are let go at once instead of staying down.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/dialogs/DlgUserKeys.h"
#include "app/glue/KeyGlue.h"
#include "console/data/library/TargetScene.h"
#include "console/frame/LCDScreen.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/task/userbtn/UserBtnManager.h"
#include "host/os/os_dialog.h"
#include "host/os/os_menu.h"
#include "host/os/os_runloop.h"
#include "host/os/os_x11_probe.h"
#include "host/ui/pane/LKeyManager.h"
#include "support/AppPanelFixture.h"
#include "support/PaneSearch.h"

namespace {

constexpr unsigned kAlt = os::X11Probe::kAlt;

// Runs each action once its condition holds (or, with a time limit, once
// that much time passed since the step before), from a timer of the main
// loop, which keeps running inside menus and modal dialogs.
class Steps {
public:
    Steps()
        : mTimer(std::make_unique<os::RepeatingTimer>(
              os::MainRunLoop(), 10, [this] { Look(); }, true))
    {
    }
    Steps& When(std::function<bool()> ready, std::function<void()> act, int limitMs = 0)
    {
        mSteps.push_back({std::move(ready), std::move(act), limitMs});
        return *this;
    }
    // When the steps are not all done that long after the first look,
    // `rescue` runs once (it closes what the steps opened: no loop stays).
    Steps& Rescue(int afterMs, std::function<void()> rescue)
    {
        mRescueMs = afterMs;
        mRescue = std::move(rescue);
        return *this;
    }
    bool AllDone() const { return mSteps.empty(); }
    int Left() const { return int(mSteps.size()); }
    // A condition that holds once `c` has held for `ms` on end (a window
    // that shows takes the keyboard a moment later).
    static std::function<bool()> For(int ms, std::function<bool()> c)
    {
        auto since = std::make_shared<std::chrono::steady_clock::time_point>();
        return [ms, c = std::move(c), since] {
            const auto now = std::chrono::steady_clock::now();
            if (!c()) {
                *since = {};
                return false;
            }
            if (*since == std::chrono::steady_clock::time_point{}) *since = now;
            return now - *since >= std::chrono::milliseconds(ms);
        };
    }

private:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
        int limitMs;
    };
    void Look()
    {
        if (mSteps.empty() || mBusy) return;
        const auto now = std::chrono::steady_clock::now();
        if (mStart == std::chrono::steady_clock::time_point{}) mStart = now;
        if (mRescue && now - mStart > std::chrono::milliseconds(mRescueMs)) {
            std::function<void()> rescue = std::move(mRescue);
            mRescue = nullptr;
            rescue();
            mSteps.clear();
            return;
        }
        const Step& step = mSteps.front();
        const bool late = step.limitMs > 0 && now - mSince > std::chrono::milliseconds(step.limitMs);
        if (!late && !step.ready()) return;
        Step taken = std::move(mSteps.front());
        mSteps.pop_front();
        mSince = now;
        mBusy = true;
        taken.act();
        mBusy = false;
    }
    std::unique_ptr<os::RepeatingTimer> mTimer;
    std::deque<Step> mSteps;
    std::chrono::steady_clock::time_point mSince = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point mStart{};
    std::function<void()> mRescue;
    int mRescueMs = 0;
    bool mBusy = false;
};

class UserKeysInProgram : public test::AppPanelInputFixture {
protected:
    void SetUp() override
    {
        AppPanelInputFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(Pump([] { return gUIUserBtnManager != nullptr; }));
        // On the display the fixture gave the process.
        probe = std::make_unique<os::X11Probe>();
        ASSERT_TRUE(probe->IsOpen());
    }
    void TearDown() override
    {
        // Nothing stays held for the next test, even after a failure.
        if (probe && input.window)
            for (const char* key : {"1", "2", "Up"}) probe->HoldKey(input.window, key, false, kAlt);
        AppPanelInputFixture::TearDown();
    }
    static bool MenuShown() { return os::IsMenuShown(gMainFrame->GetNSWindow()->Native()); }
    // The LCD header's scene number as shown; empty while it blinks off.
    static std::vector<uint32_t> HeaderNumber()
    {
        auto* header = test::FindPaneOfType<CLCDPaneCurScene>(GetHMITask()->GetBackground());
        if (!header || header->GetVisible() == 0) return {};
        const CHMIRect r = header->GetGlobalRect();
        const os::RgbaImage lcd = Lcd();
        std::vector<uint32_t> pixels;
        bool ink = false;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                pixels.push_back(lcd.at(x, y));
                ink = ink || pixels.back() != lcd.at(r.left, r.top);
            }
        return ink ? pixels : std::vector<uint32_t>();
    }

    // Key 1's function popup can be worked.
    static bool FunctionOffered(CDlgUserKeys* dialog) { return os::IsControlEnabled(dialog->Popup(0, 1).GetControl()); }

    std::unique_ptr<os::X11Probe> probe;
};

TEST_F(UserKeysInProgram, AFunctionChosenInTheDialogFromTheConsoleMenuRunsFromItsKey)
{
    const int scene = GetSelectedSceneNumber();
    std::vector<uint32_t> before;
    ASSERT_TRUE(Pump([&] { return !(before = HeaderNumber()).empty(); }));
    CDlgUserKeys* dialog = nullptr;
    unsigned long window = 0;
    bool rescued = false;
    int left = 0;
    Steps steps;
    steps
        .When(Steps::For(300, MenuShown), [&] { input.Key("k"); })  // Console > User Defined Keys...
        .When(Steps::For(300,
                         [&] {
                             dialog = dynamic_cast<CDlgUserKeys*>(LFrameDialog::GetModalDialog());
                             return dialog && (window = probe->FindDialog(getpid())) != 0;
                         }),
              [&] { probe->SendKey(window, "Down"); })  // key 1's category: NONE, then SCENE
        // The function popup is enabled with the category; Tab takes it once
        // the dialog shows it so (a disabled popup takes no focus).
        .When(Steps::For(300, [&] { return dialog->GetChoice(0)[0] == 1 && FunctionOffered(dialog); }), [&] {
            probe->SendKey(window, "Tab");  // its function: PREV RECALL, then on to NEXT
            probe->SendKey(window, "Down");
        });
    for (int function = 1; function < 5; ++function)
        steps.When([&, function] { return dialog->GetChoice(0)[1] == function; },
                   [&] { probe->SendKey(window, "Down"); });
    steps.When([&] { return dialog->GetChoice(0)[1] == 5; }, [&] { probe->SendKey(window, "o", kAlt); })
        .Rescue(30000, [&] {
            rescued = true;
            left = steps.Left();
            if (LFrameDialog* open = LFrameDialog::GetModalDialog()) open->EndDialog(IDCANCEL);
            if (MenuShown()) input.Key("Escape");
        });
    ASSERT_TRUE(input.Key("c", kAlt));
    ASSERT_TRUE(Pump([&] { return steps.AllDone() && !LFrameDialog::GetModalDialog() && !MenuShown(); }, 40000));
    ASSERT_FALSE(rescued) << "the menu or the dialog did not take the keys; steps left: " << left;
    ASSERT_TRUE(Pump([] { return gUIUserBtnManager->GetFunctionName(0) == "SCENE NEXT"; }))
        << gUIUserBtnManager->GetFunctionName(0);

    ASSERT_TRUE(input.Key("1", kAlt));
    EXPECT_TRUE(Pump(
        [&] {
            const std::vector<uint32_t> now = HeaderNumber();
            return GetSelectedSceneNumber() == scene + 1 && !now.empty() && now != before;
        },
        5000))
        << "the LCD header shows the next scene's number";
}

// In a process of its own (a test of its own).
class HeldKeysInProgram : public UserKeysInProgram {};

TEST_F(HeldKeysInProgram, KeysHeldWhenAMenuOrADialogTakesTheKeyboardAreLetGoAtOnce)
{
    for (int key = 0; key < 2; ++key) {  // SCENE NEXT on keys 1 and 2
        gLocalUsrPrmRW->Set(UserPrmId(0x10, key), 1);
        gLocalUsrPrmRW->Set(UserPrmId(0x11, key), 5);
    }
    ASSERT_TRUE(Pump([] { return gUIUserBtnManager->GetFunctionName(1) == "SCENE NEXT"; }));
    const unsigned long main = input.window;

    // Alt+1 and the cursor key Up held; Alt+C opens the Console menu.
    ASSERT_TRUE(probe->HoldKey(main, "1", true, kAlt));
    ASSERT_TRUE(probe->HoldKey(main, "Up", true));
    ASSERT_TRUE(Pump([] { return gUIUserBtnManager->IsPressed(0) && KeyManager()->HeldKey() >= 0; }))
        << gUIUserBtnManager->IsPressed(0) << " " << KeyManager()->HeldKey();
    const int scene = GetSelectedSceneNumber();
    ASSERT_TRUE(probe->SendKey(main, "c"));
    EXPECT_TRUE(Pump([] {
        return MenuShown() && !gUIUserBtnManager->IsPressed(0) && AltConsoleKeysDown() == 0 &&
               KeyManager()->HeldKey() == -1;
    })) << "let go when the menu takes the keyboard, no repeat running";
    // Their real releases go to the menu, which Escape closes.
    probe->HoldKey(main, "Up", false);
    probe->HoldKey(main, "1", false, kAlt);
    ASSERT_TRUE(probe->SendKey(main, "Escape"));
    ASSERT_TRUE(Pump([] { return !MenuShown(); }));
    EXPECT_EQ(GetSelectedSceneNumber(), scene);
    ASSERT_TRUE(input.Key("1", kAlt));
    EXPECT_TRUE(Pump([&] { return GetSelectedSceneNumber() == scene + 1 && AltConsoleKeysDown() == 0; }))
        << "the key goes down again at the next press";

    // Alt+2 held while the program opens a dialog.
    ASSERT_TRUE(probe->HoldKey(main, "2", true, kAlt));
    ASSERT_TRUE(Pump([] { return gUIUserBtnManager->IsPressed(1); }));
    bool letGo = false;
    Steps steps;
    steps.When(
        [] { return LFrameDialog::GetModalDialog() && !gUIUserBtnManager->IsPressed(1) && AltConsoleKeysDown() == 0; },
        [&] {
            letGo = !gUIUserBtnManager->IsPressed(1);
            probe->HoldKey(main, "2", false, kAlt);
            if (LFrameDialog* d = LFrameDialog::GetModalDialog()) d->EndDialog(IDCANCEL);
        },
        5000);
    ASSERT_TRUE(gTheApp->PostMessageObj(new LCmdMessage(WM_COMMAND, kCmdConsoleUserKeys)));
    ASSERT_TRUE(Pump([&] { return steps.AllDone() && !LFrameDialog::GetModalDialog(); }, 10000));
    EXPECT_TRUE(letGo) << "let go when the dialog takes the keyboard";
    EXPECT_EQ(GetSelectedSceneNumber(), scene + 2) << "pressed once";
    ASSERT_TRUE(input.Key("2", kAlt));
    EXPECT_TRUE(Pump([&] { return GetSelectedSceneNumber() == scene + 3 && AltConsoleKeysDown() == 0; }))
        << "pressed and let go";
}

}  // namespace
