// The personal-mixer screens as the console's keys reach them: the screen
// fixture with the key and UI managers (console keys take the program's way
// through the open windows and the global key handlers) and the widget
// images (buttons have their size).
#pragma once

#include <string>

#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/screens/pmm/QuilloManagerWindow.h"
#include "console/screens/pmm/QuilloSetupWindow.h"
#include "console/screens/pmm/QuilloUnitList.h"
#include "support/PaneSearch.h"
#include "support/QuilloWidgetFixture.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace quillotest {

// The personal-mixer screens with the console's key and UI managers, so that
// console keys take their program's way.
class QuilloConsoleKeysTest : public QuilloScreenTest {
protected:
    void SetUp() override
    {
        QuilloScreenTest::SetUp();
        // What the popups keep for the whole run starts as at load.
        QuilloManagerColumn = 1;
        QuilloManagerRow = 0;
        QuilloInitializeSelection = kQuilloInitializeAtStart;
        QuilloOneLineColumn = 1;
        QuilloSetupCrsMemo = CHMICrsMemo();
        CreateLCDWidgetImages();
        CreateUIManagers();
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        DestroyUIManagers();
        DestroyLCDWidgetImages();
        QuilloScreenTest::TearDown();
    }
    static void ConsoleKey(int code)
    {
        gUIKeyManager->KeyDown(code);
        gUIKeyManager->KeyUp(code);
        lcdtest::Tick(2);
    }
    template <class T>
    static T* Find(CHMIPane* pane)
    {
        return test::FindPaneOfType<T>(pane);
    }
    static std::string Title(const CHMIWindow* w) { return w && w->GetTitle() ? w->GetTitle() : ""; }
    static std::string FocusTitle() { return Title(FocusWindow()); }
    // The title of the window a script builds (opened and closed again).
    static std::string TitleOf(const CHMIScript& script)
    {
        CHMIWindow* w = OpenWindowScriptWithArg(&script, nullptr);
        const std::string title = Title(w);
        if (w) w->RequestClose();
        lcdtest::Tick(2);
        return title;
    }
    static std::string Text(const char* text) { return text ? text : ""; }
};

}  // namespace quillotest
