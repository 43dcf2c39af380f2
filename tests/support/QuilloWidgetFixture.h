// The personal-mixer widgets on the LCD: the LCD widget fixture with the
// notifiers, a system store whose parameter 63 (the engineer's monitor) the
// test sets, and the personal mixers with unit 2 of port 0 selected.
#pragma once

#include <memory>
#include <optional>

#include "host/core/Hook.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/params/id/PrmNames.h"
#include "console/hmi/input/HMICursor.h"
#include "console/params/system/OnlineState.h"
#include "console/screens/pmm/QuilloGroupMixWindows.h"
#include "console/screens/pmm/QuilloMemoryScreens.h"
#include "support/LcdWidgetFixture.h"
#include "support/PersonalMixers.h"
#include "support/RuleFixture.h"
#include "support/ScopedGlobal.h"

namespace quillotest {

// The widget keys with the computer keyboard's Shift key as the test holds it.
class ShiftKeys : public lcdwidgettest::WidgetKeys {
public:
    bool IsShiftDown() override { return shift; }
    bool shift = false;
};

class QuilloWidgetTest : public lcdwidgettest::LcdWidgets {
protected:
    void SetUp() override
    {
        LcdWidgets::SetUp();
        CreatePrmNotifiers();
        localSys.emplace(gLocalSysPrmRW, &sys);
        sys.values[ruletest::Sys(kSysPrmEngMonDevId)] = -1;
        mixers = std::make_unique<test::PersonalMixers>();
        test::ListQuilloUnits(0, {1, 2, 3});
        test::ListQuilloUnits(1, {5, 6, 7});
        gTargetQuilloServer->SetPortUnit(0, 2);
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        BeforeMixersGo();
        mixers.reset();
        localSys.reset();
        DestroyPrmNotifiers();
        LcdWidgets::TearDown();
    }
    // What a test made that listens to the personal mixers goes here.
    virtual void BeforeMixersGo() {}
    // A system parameter changed, then the notifiers' flush.
    void SetSys(int prm, int value)
    {
        sys.Set(ruletest::Sys(prm), value);
        lcdtest::Tick(2);
    }

    ruletest::FakeSysStore sys;
    std::optional<test::ScopedGlobal<CPrmRW*>> localSys;  // the system store from SetUp to TearDown
    std::unique_ptr<test::PersonalMixers> mixers;
};

// The personal-mixer screens: the console link's state as the test sets it
// (online at first), the LCD mouse, and a recording link to the units.
class QuilloScreenTest : public QuilloWidgetTest {
protected:
    void SetUp() override
    {
        QuilloWidgetTest::SetUp();
        // What the screens keep for the whole run starts as at load.
        ResetQuilloMemoryScreens();
        for (int page = 0; page < 2; ++page) QuilloGrpMixCrsMemo(page) = CHMICrsMemo();
        CreateLCDMouse();
        onlineHook.emplace(gOnlineStateSource, &online);
        units = std::make_unique<test::RecordingQuilloTransmitter>();
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        units.reset();
        onlineHook.reset();
        DestroyLCDMouse();
        QuilloWidgetTest::TearDown();
    }

    // A click at (dx, dy) of a pane; whether the LCD mouse handled it.
    bool ClickPane(CHMIPane* pane, int dx, int dy)
    {
        const CHMIPoint o = pane->GetOrigin();
        CLCDMouse* mouse = GetLCDMouse();
        mouse->SetPoint(CQ15(o.x + dx), CQ15(o.y + dy));
        mouse->UpdatePosition();
        const bool handled = mouse->ButtonDown(0);
        mouse->ButtonUp(0);
        lcdtest::Tick(2);
        return handled;
    }
    static CHMIWindow* FocusWindow() { return GetLCDWindowGroup()->GetFocusWindow(); }
    // F-key `key` of the focused window, then the ticks it needs.
    static bool PressFKey(int key)
    {
        CHMIWindow* w = FocusWindow();
        CHMIFKeyCmdr* k = w ? w->FindCmdr(key, -1) : nullptr;
        const bool done = k && k->Execute();
        lcdtest::Tick(2);
        return done;
    }

    struct : COnlineStateSource {
        OnlineState state = OnlineState::Online;
        OnlineState GetState() const override { return state; }
    } online;
    std::optional<HookInstaller<COnlineStateSource*>> onlineHook;  // online from SetUp to TearDown
    std::unique_ptr<test::RecordingQuilloTransmitter> units;
};

}  // namespace quillotest
