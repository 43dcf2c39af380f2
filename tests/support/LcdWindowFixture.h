// The LCD globals and the LCD window group for tests of LCD windows, and a
// screen window that fills the screen area with one colour.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "support/GraphTestSupport.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/hmi/script/HMIPaneStream.h"

namespace lcdtest {

class TestScreen : public CLCDWindow {
public:
    // The base reads the window fields first, then the colour byte is taken. WriteScript writes
    // them in this order, and the two have to stay in step.
    TestScreen(CDataStream& stream, CHMIPane* parent) : CLCDWindow(stream, parent), mColor(HMIReadU8(stream))
    {
        SetWindowId(kWinIdScreen);
    }
    void DrawBackground(CHMIGraphPort& port) override
    {
        port.SetBackColor(mColor);
        port.FillRect(GetLocalBounds());
    }
    static void WriteScript(CHMIScriptWriter& w, int color)
    {
        CHMIWindow::WriteScript(w, HMIPt(1, 46), HMISz(720, 381), nullptr, nullptr);
        w.U8(static_cast<uint8_t>(color));
    }
    int mColor;
};

inline CHMIScript ScreenScript(int color)
{
    return CHMIScriptBuilder().Add<TestScreen>(color).Build();
}

// One console-software tick.
inline void Tick(int n = 1)
{
    // The redraw comes before the service, so what a periodical leaves to the redraw step shows
    // only in the next pass; allow two ticks for it.
    for (int i = 0; i < n; ++i) {
        HMIRedrawWindowGroups();
        GetHMIPeriodicalService()->TickAll();
    }
}

class LcdWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        lcd = std::make_unique<graphtest::LcdGlobals>();
        activeGroup.emplace(CreateLCDWindowGroup());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the windows close while their group is active and
        // the LCD exists, and the group stops being active before it is destroyed.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        activeGroup.reset();
        DestroyLCDWindowGroup();
        lcd.reset();
    }
    CLCDWindowGroup& Group() { return *GetLCDWindowGroup(); }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows()) ids.push_back(w->GetWindowId());
        return ids;
    }
    // Turns the device's pixel word back into a palette index, so a test can compare it with the
    // colour number given to TestScreen.
    int Pixel(int x, int y) const { return graphtest::PaletteIndexOf(*lcd->device->PixelWord(x, y)); }

    std::unique_ptr<graphtest::LcdGlobals> lcd;
    std::optional<ScopedActiveWindowGroup> activeGroup;  // the LCD's group, from SetUp to TearDown
};

}  // namespace lcdtest
