// Fixture of the tests that run the console software as the program does:
// a fresh project with the scene rules, the selected channel, the controls'
// globals, value formatters, widget images, the LCD mouse, sub-display, LEDs
// and level meters, and the HMI task started (the LCD frame, the key, UI,
// F-key and user-button managers, the selected bus, the panel layer showing
// its strips), with the frame clock stopped.  Keys go through the key manager; LCD pictures are whole.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "host/core/Hook.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "console/frame/LCDScreen.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/task/HMITask.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDDrawScript.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/data/library/TargetScene.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmChecker.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/target/TargetCh.h"
#include "support/GraphTestSupport.h"
#include "support/PaneSearch.h"
#include "support/HMITaskFixture.h"
#include "support/ProjectFixture.h"
#include "support/ScopedGlobal.h"
#include "support/golden.h"
#include "console/kit/ScreenOpeners.h"
#include "console/panel/UIPanelLayer.h"
#include "console/screens/fx/rack/RackScreen.h"
#include "console/screens/patchbay/PBScreens.h"
#include "console/screens/pmm/QuilloManagerWindow.h"
#include "console/screens/pmm/QuilloMemoryScreens.h"
#include "console/screens/select/SrcSelectPopups.h"
#include "console/panel/UISelectedAux.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UISelectedCh.h"

namespace consoletest {

class ConsoleTaskTest : public projtest::ProjectTest {
protected:
    void SetUp() override
    {
        lcd = std::make_unique<graphtest::LcdGlobals>();
        hooks.Install(gSceneCheckerFactory, &MakeSceneRuleChecker);
        CreateScenePrmCheckNotifier();
        projtest::ProjectTest::SetUp();
        rtcManager = std::make_unique<CUIRtcManager>(&hmitasktest::FixedClock);
        rtc.emplace(gUIRtcManager, rtcManager.get());
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmDateFormat), 2);
        hooks.Install(gHMIDrawScript, &LCDDrawScript());
        CreateUISelectedCh();
        CreateTargetChServers();
        CreateUICtrlGlobals();
        CreateUIValueFormatters();
        CreateValueBoxPainters();
        CreateLCDWidgetImages();
        CreateLCDMouse();
        CreateLCDSubDisp();
        CreateLevelMeterManager();
        CreateLCDWindowGroup();
        CreateUILEDManager();
        hooks.Install(gSceneStatusSource, &TargetSceneStatus());
        hooks.Install(gUIPanelKeyOwners, &SelectedAuxKeys());
        hooks.Install(gPanelWindowsChangedHook, &PanelHandlerSchemeWindowsChanged);
        hooks.Install(gOpenPatchbayOnChannel, &OpenPatchbayOnChannel);
        hooks.Install(gOpenQuilloMemoryList, &OpenQuilloMemoryListWindow);
        hooks.Install(gQuilloManagerWindow, &QuilloManagerWindow);
        hooks.Install(gUnitSelectPopup, &UnitSelectPopupScript);
        hooks.Install(gOpenRackTab, &OpenRackTab);
        BeforeTask();
        task = CreateHMITask();
        task->Init();
        task->Start();
        AfterStart();
        Ticks(3);
    }
    void TearDown() override
    {
        task->Exit();
        DestroyHMITask();
        AfterTask();
        DestroyUILEDManager();
        CHMIWindowGroup::SetActive(nullptr);
        DestroyLCDWindowGroup();
        DestroyLevelMeterManager();
        DestroyLCDSubDisp();
        DestroyLCDMouse();
        DestroyLCDWidgetImages();
        DestroyValueBoxPainters();
        DestroyUIValueFormatters();
        DestroyUICtrlGlobals();
        DestroyUISelectedCh();
        DestroyTargetChServers();
        rtc.reset();
        rtcManager.reset();
        projtest::ProjectTest::TearDown();
        hooks.Release();  // the rules, the LCD interpreter, the scene status, the bus keys
        GetScenePrmCheckNotifier().Clear();
        lcd.reset();
    }

    // What comes before the task is made (the owner of the bus and
    // user-button keys) and goes after it is gone, and what follows its
    // start (the strips show their layer, as the panel asks at start).
    virtual void BeforeTask() { CreateUISelectedAux(); }
    virtual void AfterTask() { DestroyUISelectedAux(); }
    virtual void AfterStart() { gUIPanelLayer->ResetLayer(); }

    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) task->Tick();
    }
    // A key pressed and released through the key manager, then the ticks
    // that bring the F-key bar up to date (the redraw walk visits one window
    // a tick).
    void Key(int code)
    {
        gUIKeyManager->KeyDown(code);
        gUIKeyManager->KeyUp(code);
        Ticks(6);
    }
    // A click with the LCD mouse on the middle of the pane, then the ticks
    // that bring the screen up to date.
    void Click(CHMIPane* pane)
    {
        ASSERT_NE(pane, nullptr);
        const CHMIRect r = pane->GetGlobalRect();
        CLCDMouse* mouse = GetLCDMouse();
        mouse->SetPoint(CQ15((r.left + r.right) / 2), CQ15((r.top + r.bottom) / 2));
        mouse->UpdatePosition();
        mouse->ButtonDown(0);
        mouse->ButtonUp(0);
        Ticks(6);
    }
    // A drag with the LCD mouse from the middle of the pane by (dx, dy),
    // then the ticks that bring the screen up to date.
    void Drag(CHMIPane* pane, int dx, int dy)
    {
        ASSERT_NE(pane, nullptr);
        const CHMIRect r = pane->GetGlobalRect();
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        CLCDMouse* mouse = GetLCDMouse();
        mouse->SetPoint(CQ15(x), CQ15(y));
        mouse->UpdatePosition();
        mouse->ButtonDown(0);
        mouse->SetPoint(CQ15(x + dx), CQ15(y + dy));
        mouse->UpdatePosition();
        mouse->ButtonUp(0);
        Ticks(6);
    }
    // Typed text (key group 17).
    void Type(const std::string& text)
    {
        for (char c : text) Key(17 << 7 | (c & 127));
    }
    // The first pane of type T below `pane` (depth first).
    template <class T>
    static T* FindIn(CHMIPane* pane)
    {
        return test::FindPaneOfType<T>(pane);
    }
    static CHMIWindow* Window(int id) { return GetLCDWindowGroup()->FindWindow(id); }
    static CHMIWindow* Message() { return Window(kWinIdMessage); }
    static int Led(int led) { return gUILEDManager ? gUILEDManager->GetState(led) : -1; }
    static void SetUser(PrmId id, int value) { ASSERT_TRUE(gLocalUsrPrmRW->Set(id, value)) << std::hex << id; }
    // The whole LCD against a reviewed picture.
    virtual ::testing::AssertionResult MatchesLcd(const std::string& name)
    {
        Ticks(4);
        return test::MatchesGolden(graphtest::ToImage(*GetLCDGraphDevice()), name);
    }

    std::unique_ptr<graphtest::LcdGlobals> lcd;
    HookList hooks;  // what the start-up would install, from SetUp to TearDown
    CHMITask* task = nullptr;
    std::unique_ptr<CUIRtcManager> rtcManager;              // the frame's clock at a fixed time
    std::optional<test::ScopedGlobal<CUIRtcManager*>> rtc;  // rtcManager from SetUp to TearDown
};

}  // namespace consoletest
