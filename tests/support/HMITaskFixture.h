// Fixture of the HMI task tests: a fresh project with every store, the LCD
// globals, the target servers, the controls' steppers, formatters and
// pictures, the level-meter manager and the HMI task after
// Init and Start, with
// the frame clock stopped at a fixed time (shown year first).
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <optional>

#include "host/core/Hook.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "support/ProjectFixture.h"
#include "support/GraphTestSupport.h"
#include "support/PaneSearch.h"
#include "support/ScopedGlobal.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/frame/LCDScreen.h"
#include "console/task/HMITask.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/TargetScene.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIRtcManager.h"

namespace hmitasktest {

// 14 December 2026, 08:30:05 local time.
inline time_t FixedClock()
{
    struct tm t {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 14;
    t.tm_hour = 8;
    t.tm_min = 30;
    t.tm_sec = 5;
    t.tm_isdst = -1;
    return mktime(&t);
}

class HMITaskTest : public projtest::ProjectTest {
protected:
    void SetUp() override
    {
        lcd = std::make_unique<graphtest::LcdGlobals>();
        projtest::ProjectTest::SetUp();
        // The frame's clock at a fixed time, year first.
        rtcManager = std::make_unique<CUIRtcManager>(&FixedClock);
        rtc.emplace(gUIRtcManager, rtcManager.get());
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmDateFormat), 2);
        CreateTargetChServers();
        // What the home screen's controls draw with, as in the program.
        CreateUICtrlGlobals();
        CreateUIValueFormatters();
        CreateValueBoxPainters();
        CreateLCDWidgetImages();
        CreateLevelMeterManager();  // the task's start fills its meters
        CreateLCDWindowGroup();
        sceneManager.emplace(gSceneManager, &scenes);  // a scene manager without scene memories
        sceneStatus.emplace(gSceneStatusSource, &TargetSceneStatus());  // the frame shows the scene manager's selection
        windowsHook.emplace(gPanelWindowsChangedHook, &PanelHandlerSchemeWindowsChanged);
        task = CreateHMITask();
        task->Init();
        task->Start();
    }
    void TearDown() override
    {
        task->Exit();
        DestroyHMITask();
        DestroyLevelMeterManager();
        CHMIWindowGroup::SetActive(nullptr);
        DestroyLCDWindowGroup();
        windowsHook.reset();
        sceneStatus.reset();
        sceneManager.reset();
        DestroyLCDWidgetImages();
        DestroyValueBoxPainters();
        DestroyUIValueFormatters();
        DestroyUICtrlGlobals();
        DestroyTargetChServers();
        rtc.reset();
        rtcManager.reset();
        projtest::ProjectTest::TearDown();
        lcd.reset();
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) task->Tick();
    }
    // The first pane of type T in the frame.
    template <class T>
    T* FramePane()
    {
        return FindIn<T>(task->GetBackground());
    }
    template <class T>
    static T* FindIn(CHMIPane* pane)
    {
        return test::FindPaneOfType<T>(pane);
    }
    static CHMIWindow* Screen() { return GetLCDWindowGroup()->FindWindow(kWinIdScreen); }

    std::unique_ptr<graphtest::LcdGlobals> lcd;
    CHMITask* task = nullptr;
    CSceneManager scenes;
    std::unique_ptr<CUIRtcManager> rtcManager;
    std::optional<HookInstaller<CSceneStatusSource*>> sceneStatus;  // from SetUp to TearDown
    std::optional<HookInstaller<void (*)()>> windowsHook;              // the panel handler scheme's, likewise
    std::optional<test::ScopedGlobal<CSceneManager*>> sceneManager;    // scenes, likewise
    std::optional<test::ScopedGlobal<CUIRtcManager*>> rtc;             // rtcManager, likewise
};

}  // namespace hmitasktest
