// Fixture of the panel-handler tests: the stores and target servers of the
// control tests, the LCD window group with the offer windows, and the
// panel's current-handler scheme run on every window change.
#pragma once

#include <memory>
#include <optional>

#include "host/core/Hook.h"
#include "support/GraphTestSupport.h"
#include "support/LcdWindowFixture.h"
#include "support/OfferWindows.h"
#include "support/UICtrlFixture.h"
#include "console/widgets/ui/UIPanelHandlers.h"

namespace offertest {

class PanelWindowsTest : public ctrltest::UICtrlTest {
protected:
    void SetUp() override
    {
        ctrltest::UICtrlTest::SetUp();
        lcd = std::make_unique<graphtest::LcdGlobals>();
        activeGroup.emplace(CreateLCDWindowGroup());
        ResetOffers();
        windowsHook.emplace(gPanelWindowsChangedHook, &PanelHandlerSchemeWindowsChanged);
        StartPanelHandlerScheme();
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        activeGroup.reset();
        DestroyLCDWindowGroup();
        lcd.reset();
        StopPanelHandlerScheme();
        windowsHook.reset();
        ctrltest::UICtrlTest::TearDown();
    }

    std::unique_ptr<graphtest::LcdGlobals> lcd;
    std::optional<ScopedActiveWindowGroup> activeGroup;  // the LCD's group, from SetUp to TearDown
    std::optional<HookInstaller<void (*)()>> windowsHook;  // the panel handler scheme's, from SetUp to TearDown
};

}  // namespace offertest
