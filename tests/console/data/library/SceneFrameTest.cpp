// The screen frame's scene pane over the real scene memories: number, name,
// edit mark and lock of the selected scene.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "host/core/Hook.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "console/frame/LCDScreen.h"
#include "console/task/HMITask.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/params/target/TargetCh.h"
#include "support/HMITaskFixture.h"
#include "support/LibManagerFixture.h"
#include "support/ScopedGlobal.h"
#include "support/golden.h"

namespace {

// Builds the globals the screen draws from, then the HMI task over them. TearDown undoes this in
// reverse, so the task is gone before anything it was set up on.
class SceneFrameTest : public libtest::LibManagerTest {
protected:
    void SetUp() override
    {
        LibManagerTest::SetUp();
        // The frame's clock at a fixed time, year first.
        rtcManager = std::make_unique<CUIRtcManager>(&hmitasktest::FixedClock);
        // The global points at rtcManager only while this holder lives. TearDown resets the holder
        // before the clock object, so the global is not left pointing at a destroyed clock.
        rtc.emplace(gUIRtcManager, rtcManager.get());
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmDateFormat), 2);
        CreateTargetChServers();
        CreateUICtrlGlobals();  // the home screen's controls draw as in the program
        CreateUIValueFormatters();
        CreateValueBoxPainters();
        CreateLCDWidgetImages();
        CreateLevelMeterManager();
        sceneStatus.emplace(gSceneStatusSource, &TargetSceneStatus());
        windowsHook.emplace(gPanelWindowsChangedHook, &PanelHandlerSchemeWindowsChanged);
        // Created last, once the clock, the scene status source and the window hook are in place.
        task = CreateHMITask();
        task->Init();
        task->Start();
    }
    void TearDown() override
    {
        task->Exit();
        DestroyHMITask();
        DestroyLevelMeterManager();
        windowsHook.reset();
        sceneStatus.reset();
        DestroyLCDWidgetImages();
        DestroyValueBoxPainters();
        DestroyUIValueFormatters();
        DestroyUICtrlGlobals();
        DestroyTargetChServers();
        rtc.reset();
        rtcManager.reset();
        LibManagerTest::TearDown();
    }
    // Runs the given number of ticks one after another in the test itself, so a picture is
    // compared at a known point.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) task->Tick();
    }

    // Released through DestroyHMITask, not deleted here.
    CHMITask* task = nullptr;
    std::unique_ptr<CUIRtcManager> rtcManager;
    std::optional<HookInstaller<CSceneStatusSource*>> sceneStatus;  // from SetUp to TearDown
    std::optional<HookInstaller<void (*)()>> windowsHook;              // the panel handler scheme's, likewise
    std::optional<test::ScopedGlobal<CUIRtcManager*>> rtc;             // rtcManager, likewise
};

TEST_F(SceneFrameTest, TheStoredSceneShowsItsNameTheEditMarkAndItsLock)
{
    ASSERT_TRUE(gSceneCtrl.StoreSceneNamed(5, "VERSE", SSceneLinkOptions{}, nullptr));
    SetSelectedSceneNumber(5);
    // Moved after the store on purpose: entry 5 keeps the old fader value, so the live mixer now
    // differs from it.
    SetLive(ChId(0, 8), GetChPrmDesc(8, 0)->mMax);  // a fader moves
    Ticks(5);
    EXPECT_TRUE(IsSceneEdited(5));
    const CLCDGraphDevice& d = *GetLCDGraphDevice();
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(d), "library/scene_frame_edited"));

    // Nothing is stored or recalled between the two pictures, so the fader is still moved when the
    // lock is added.
    ASSERT_EQ(gSceneManager->SetProtect(5, true, kLibFlagsLocal), kLibDone);
    Ticks(5);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(d), "library/scene_frame_locked"));
}

}  // namespace
