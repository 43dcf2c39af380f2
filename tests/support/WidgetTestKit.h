// Tests of the LCD's buttons, dials, faders, send bars and name edits: a
// control over its own number (with or without a default), the keyboard's
// Shift and Control keys as the console's key manager reads them, and a
// screen fixture with the widget pictures, the LCD mouse and helpers to
// click and drag in screen-area coordinates.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "support/LcdWidgetFixture.h"
#include "support/ScopedGlobal.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace widgettest {

// A control over its own number: min, max, value, then a default flag and
// the default from the script.
class IntControl : public CHMIControl {
public:
    IntControl(CDataStream& stream, CHMICtrlHolder* holder) : CHMIControl(holder)
    {
        const int min = HMIReadI32(stream);
        const int max = HMIReadI32(stream);
        SetRange(min, max);
        mValue = HMIReadI32(stream);
        const bool hasDefault = HMIReadU8(stream) != 0;
        const int def = HMIReadI32(stream);
        if (hasDefault) SetDefault(def);
    }
    int GetValue() override { return mValue; }
    void PutValue(int value) override { mValue = value; }
    static void WriteScript(CHMIScriptWriter& w, int min, int max, int value, bool hasDefault, int def)
    {
        w.I32(min).I32(max).I32(value).U8(hasDefault ? 1 : 0).I32(def);
    }
    int mValue = 0;
};

inline SHMICtrlFields Int(int min, int max, int value)
{
    return HMICtrl<IntControl>(min, max, value, false, 0);
}
inline SHMICtrlFields IntWithDefault(int min, int max, int value, int def)
{
    return HMICtrl<IntControl>(min, max, value, true, def);
}

// The console's key manager while it lives, with the keyboard's Shift and
// Control keys held as the test says.
class ModifierKeys : public CUIKeyManager {
public:
    bool IsShiftDown() override { return shift; }
    bool IsControlDown() override { return control; }
    bool shift = false;
    bool control = false;

private:
    test::ScopedGlobal<CUIKeyManager*> mCurrent{gUIKeyManager, this};
};

class WidgetScreens : public lcdwidgettest::LcdWidgets {
protected:
    void SetUp() override
    {
        LcdWidgets::SetUp();
        CreateUICtrlGlobals();
        CreateUIValueFormatters();
        CreateLCDWidgetImages();
        CreateLCDMouse();
    }
    void TearDown() override
    {
        LcdWidgets::TearDown();
        DestroyLCDMouse();
        DestroyLCDWidgetImages();
        DestroyUIValueFormatters();
        DestroyUICtrlGlobals();
    }
    // The control's value of a holder.
    static int ValueOf(CHMICtrlHolder* holder) { return holder->GetControl()->GetValue(); }

    // Moves the pointer to a point of the screen area.
    bool MoveTo(CHMIPoint at)
    {
        CLCDMouse* mouse = GetLCDMouse();
        mouse->SetPoint(CQ15(kLCDScreenArea.left + at.x), CQ15(kLCDScreenArea.top + at.y));
        mouse->UpdatePosition();
        return true;
    }
    // Presses at a point of the screen area; answers what the press reported.
    bool Press(CHMIPoint at)
    {
        MoveTo(at);
        return GetLCDMouse()->ButtonDown(0);
    }
    void Release() { GetLCDMouse()->ButtonUp(0); }
    // Presses, moves by (dx, dy) and releases.
    void Drag(CHMIPoint at, int dx, int dy)
    {
        Press(at);
        MoveTo(CHMIPoint(at.x + dx, at.y + dy));
        Release();
    }
    // The screen-area pixels of colour `color` inside a pane-relative rectangle.
    std::vector<CHMIPoint> PixelsOf(const CHMIPane& pane, const CHMIRect& rect, int color) const
    {
        std::vector<CHMIPoint> found;
        const CHMIPoint o = pane.GetOrigin();
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (Pixel(o.x + x, o.y + y) == color) found.push_back(CHMIPoint(x, y));
        return found;
    }
    // A pixel relative to a pane.
    int PanePixel(const CHMIPane& pane, int x, int y) const
    {
        return Pixel(pane.GetOrigin().x + x, pane.GetOrigin().y + y);
    }
};

}  // namespace widgettest
