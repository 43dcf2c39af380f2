// The LCD globals, the LCD window group and the LCD draw-script interpreter
// for tests of the LCD widgets; a screen built from a body script, and a key
// manager that knows the cursor, enter and dial-step keys.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <optional>
#include <vector>

#include "host/core/Hook.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMIKey.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDDrawScript.h"
#include "support/GraphTestSupport.h"
#include "support/HMITestPanes.h"
#include "support/LcdWindowFixture.h"

namespace lcdwidgettest {

// A draw script kept for the rest of the run (scripts hold registered references).
inline const uint8_t* KeepDrawScript(const graphtest::ScriptBuilder& s)
{
    static std::list<std::vector<uint8_t>> scripts;
    scripts.push_back(s.bytes);
    scripts.back().push_back(0);
    return scripts.back().data();
}

// A control pane (colour 64, "VALUE" on it) framed by its cursor frame.
class FramedPane : public CLCDPaneCtrlHolder, public CLCDCursorFrame {
public:
    static constexpr int kColor = 64;
    FramedPane(CDataStream& stream, CHMIPane* parent) : CLCDPaneCtrlHolder(stream, parent), CLCDCursorFrame(this, this)
    {
    }
    void DrawSelf(CHMIGraphPort& port) override
    {
        port.SetBackColor(kColor);
        port.FillRect(GetLocalBounds());
        SetLCDTextStyle(port);
        port.MoveTo(GetLocalBounds().Width() / 2, 5);
        port.DrawStringCentered("VALUE");
    }
    // The pane's corner and the control's variable (null: its own byte).
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int8_t* variable = nullptr)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, HMICtrlCharInline(variable, 0, 9));
    }
};

// Codes 128-131 the cursor directions, 1922 enter, 1920 and 1921 dial steps
// of +1 and -1.
struct WidgetKeys : hmitest::CursorKeyManager {
    bool IsEnterKey(int code) const override { return code == kHMIKeyEnter; }
    int GetDialStep(int code) const override
    {
        return code == kHMIKeyStepUp ? 1 : (code == kHMIKeyStepDown ? -1 : 0);
    }
};
// The same with a SHIFT key that the test holds down.
struct ShiftWidgetKeys : WidgetKeys {
    bool IsShiftDown() override { return shift; }
    bool shift = false;
};

class LcdWidgets : public lcdtest::LcdWindows {
protected:
    void SetUp() override
    {
        LcdWindows::SetUp();
        drawScript.emplace(gHMIDrawScript, &LCDDrawScript());
        currentKeys.emplace(&keys);
    }
    void TearDown() override
    {
        currentKeys.reset();
        LcdWindows::TearDown();
        drawScript.reset();
    }
    // Makes `manager` the current key manager in place of `keys` until TearDown.
    void UseKeys(CHMIKeyManager& manager)
    {
        currentKeys.reset();
        currentKeys.emplace(&manager);
    }
    // Opens a screen (the screen area, filled with `color`) holding what
    // `body` adds, and lets the focus settle.
    CHMIWindow* OpenScreen(const std::function<void(CHMIScriptBuilder&)>& body, int color = 0)
    {
        script = CHMIScriptBuilder().Add<lcdtest::TestScreen>(color).Children(body).Build();
        CHMIWindow* window = OpenWindowScript(&script);
        lcdtest::Tick(2);
        return window;
    }
    // A pixel of the LCD in screen-area coordinates.
    int ScreenPixel(int x, int y) const { return Pixel(kLCDScreenArea.left + x, kLCDScreenArea.top + y); }
    // Sends a key to the open windows.
    bool Key(int code) { return Group().RouteKey(code); }
    // The n-th pane of the open screen as a T.
    template <class T>
    static T* Nth(CHMIWindow* w, int n)
    {
        CHMIPane* p = w->GetFirstChild();
        while (n-- > 0 && p) p = p->GetNextSibling();
        return dynamic_cast<T*>(p);
    }

    WidgetKeys keys;
    std::optional<ScopedKeyManager> currentKeys;  // `keys`, from SetUp to TearDown
    std::optional<HookInstaller<CHMIDrawScript*>> drawScript;  // the LCD interpreter, from SetUp to TearDown
    CHMIScript script;
};

}  // namespace lcdwidgettest
