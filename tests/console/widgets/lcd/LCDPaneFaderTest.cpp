// LCD faders: sizes and travels of the members, where the knob stands for a
// value, pressing and dragging, Shift and the default, the level line and
// the pan fill, and that a value change redraws only track and knob.
#include "console/widgets/lcd/LCDPaneFader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/WidgetTestKit.h"

namespace {

using widgettest::Int;
using widgettest::IntWithDefault;
using widgettest::ModifierKeys;
using widgettest::WidgetScreens;

// Counts whole draws and redraws.
template <class F>
class Counted : public F {
public:
    using F::F;
    void DrawSelf(CHMIGraphPort& port) override
    {
        ++draws;
        F::DrawSelf(port);
    }
    void Redraw() override
    {
        ++redraws;
        F::Redraw();
    }
    int draws = 0;
    int redraws = 0;
};

class Faders : public WidgetScreens {
protected:
    // One fader of each kind at `value` of the range.
    CHMIWindow* OpenAll(int min, int max, int value)
    {
        return OpenScreen([=](CHMIScriptBuilder& b) {
            b.Add<CLCDPaneFaderVS>(HMIPt(10, 10), Int(min, max, value));
            b.Add<CLCDCrsFaderVM>(HMIPt(50, 10), Int(min, max, value));
            b.Add<CLCDPaneFaderVSS>(HMIPt(100, 10), Int(min, max, value));
            b.Add<CLCDPaneFaderGEqVM>(HMIPt(130, 10), Int(min, max, value));
            b.Add<CLCDPaneFaderGEqVS>(HMIPt(160, 10), Int(min, max, value));
            b.Add<CLCDCrsFaderPanHM>(HMIPt(200, 10), Int(min, max, value));
            b.Add<CLCDCrsFaderPanHS>(HMIPt(200, 50), Int(min, max, value));
            b.Add<CLCDCrsFaderVS>(HMIPt(400, 10), Int(min, max, value));
            b.Add<CLCDCrsFaderGEqVM>(HMIPt(440, 10), Int(min, max, value));
        });
    }
};

struct Member {
    const char* name;
    CHMIPoint size;
    int travel;
    bool vertical;
};
const Member kMembers[] = {
    {"VS", {21, 85}, 63, true},     {"VM", {31, 160}, 127, true},    {"VSS", {15, 41}, 31, true},
    {"GEqVM", {18, 90}, 60, true},  {"GEqVS", {9, 38}, 30, true},    {"PanHM", {160, 19}, 127, false},
    {"PanHS", {54, 14}, 30, false}, {"CrsVS", {21, 85}, 63, true},   {"CrsGEqVM", {18, 90}, 60, true},
};

// The top of the range at the track's top (left), the bottom travel pixels
// away; an empty range at the top (left).
TEST_F(Faders, TheKnobStandsAtItsValueAlongTheTravel)
{
    struct Case {
        int min, max, value;
        // Pixels from the track's start: from the left for horizontal
        // faders, from the top (the maximum) for vertical ones.
        int offset(int travel, bool vertical) const
        {
            if (min == max) return 0;
            return std::clamp(travel * ((vertical ? max - value : value - min)) / (max - min), 0, travel);
        }
    };
    const Case cases[] = {{0, 100, 100}, {0, 100, 0}, {0, 100, 50}, {-10, 10, 5}, {7, 7, 7}, {0, 100, 150}};
    for (const Case& c : cases) {
        CHMIWindow* w = OpenAll(c.min, c.max, c.value);
        for (int i = 0; i < 9; ++i) {
            const Member& m = kMembers[i];
            auto* fader = Nth<CLCDPaneFader>(w, i);
            ASSERT_NE(fader, nullptr) << m.name;
            EXPECT_EQ(fader->GetSize(), m.size) << m.name;
            EXPECT_EQ(fader->GetTravel(), m.travel) << m.name;
            const CHMIRect& track = fader->GetTrackRect();
            const int along = c.offset(m.travel, m.vertical);
            const CHMIPoint expected = m.vertical ? CHMIPoint(track.left, track.top + along)
                                                  : CHMIPoint(track.left + along, track.top);
            EXPECT_EQ(fader->GetKnobPos(), expected)
                << m.name << " " << c.min << ".." << c.max << " at " << c.value;
        }
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(Faders, OnlyAPressOnTheKnobDrags)
{
    struct Case {
        int start, pressDy, moveDy, value;
    };
    // VS: track (3, 0)-(18, 85), knob 22 high, travel 63; range 0..100.
    const Case cases[] = {
        {0, 63 + 5, -63, 100},  // on the knob at the bottom, the whole travel up
        {0, 63 + 21, -31, 49},  // the knob's last row
        {0, 10, -40, 0},        // above the knob
        {100, 30, 20, 100},     // below the knob at the top
        {100, 3, 63, 0},        // on it, the whole travel down
    };
    for (const Case& c : cases) {
        CHMIWindow* w = OpenScreen([&c](CHMIScriptBuilder& b) { b.Add<CLCDCrsFaderVS>(HMIPt(100, 100), Int(0, 100, c.start)); });
        auto* fader = Nth<CLCDCrsFaderVS>(w, 0);
        ASSERT_NE(fader, nullptr);
        Drag(HMIPt(110, 100 + c.pressDy), 0, c.moveDy);
        EXPECT_EQ(ValueOf(fader), c.value) << c.start << " pressed at " << c.pressDy;
        EXPECT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(fader)) << "any press focuses the fader";
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(Faders, AHorizontalFaderDragsAlongX)
{
    // PanHS: track (7, 1)-(43, 13), knob 6 wide, travel 30; range 0..60 from 30.
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) { b.Add<CLCDCrsFaderPanHS>(HMIPt(100, 100), Int(0, 60, 30)); });
    auto* fader = Nth<CLCDCrsFaderPanHS>(w, 0);
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->GetKnobPos(), CHMIPoint(22, 1));
    Drag(HMIPt(124, 105), 10, 7);
    EXPECT_EQ(ValueOf(fader), 50);
    Drag(HMIPt(110, 105), 10, 0);
    EXPECT_EQ(ValueOf(fader), 50) << "a press off the knob";
}

TEST_F(Faders, ShiftResetsAControlWithADefaultWithoutDragging)
{
    ModifierKeys keys;
    keys.shift = true;
    for (bool withDefault : {true, false}) {
        CHMIWindow* w = OpenScreen([withDefault](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsFaderVS>(HMIPt(100, 100), withDefault ? IntWithDefault(0, 100, 0, 70) : Int(0, 100, 0));
        });
        auto* fader = Nth<CLCDCrsFaderVS>(w, 0);
        Drag(HMIPt(110, 100 + 63 + 5), 0, -63);
        EXPECT_EQ(ValueOf(fader), withDefault ? 70 : 100) << withDefault;
        Group().CloseWindows(-1, -1);
    }
}

// The pan fill in colour 93 from the knob's left edge to the centre of the
// line rectangle, on either side; the vertical level line under the knob.
TEST_F(Faders, ThePanFillRunsFromTheKnobToTheCentreAndTheLevelLineBelowTheKnob)
{
    struct Case {
        int value, from, to;
    };
    // PanHM: line (16, 9)-(143, 10), centre 79; knob x = 11 + value (travel 127 over 0..127).
    const Case cases[] = {{0, 11, 79}, {127, 79, 138}, {100, 79, 111}, {68, 79, 79}};
    for (const Case& c : cases) {
        CHMIWindow* w = OpenScreen([&c](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsFaderPanHM>(HMIPt(10, 10), Int(0, 127, c.value));
            b.Add<CLCDPaneFaderVS>(HMIPt(300, 10), Int(0, 100, c.value * 100 / 127));
        });
        lcdtest::Tick(2);
        auto* pan = Nth<CHMIPane>(w, 0);
        // Row 9 outside the knob (12 wide from x = 11 + value).
        const int knobLeft = 11 + c.value, knobRight = knobLeft + 12;
        for (int x = 16; x < 143; ++x) {
            if (x >= knobLeft && x < knobRight) continue;
            const bool filled = x >= std::min(c.from, c.to) && x < std::max(c.from, c.to);
            EXPECT_EQ(PanePixel(*pan, x, 9) == CLCDPaneFader::kLineColor, filled) << c.value << " x " << x;
        }
        auto* vs = Nth<CLCDPaneFader>(w, 1);
        const int below = vs->GetKnobPos().y + vs->GetKnobSize();
        for (int y = 10; y < 74; ++y)
            EXPECT_EQ(PanePixel(*vs, 10, y) == CLCDPaneFader::kLineColor, y >= below) << c.value << " y " << y;
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(Faders, AValueChangeRedrawsOnlyTrackAndKnob)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) { b.Add<Counted<CLCDCrsFaderVM>>(HMIPt(10, 10), Int(0, 100, 0)); });
    auto* fader = Nth<Counted<CLCDCrsFaderVM>>(w, 0);
    ASSERT_NE(fader, nullptr);
    const int draws = fader->draws;
    fader->SetValue(60);
    EXPECT_EQ(fader->redraws, 1);
    EXPECT_EQ(fader->draws, draws);
    EXPECT_EQ(fader->GetKnobPos().y, 5 + 127 * 40 / 100);
}

TEST_F(Faders, TheGraphicEqFaderShowsItsBandOnTheSubDisplay)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) { b.Add<CLCDCrsFaderGEqVM>(HMIPt(10, 10), Int(-150, 150, 0)); });
    auto* fader = Nth<CLCDCrsFaderGEqVM>(w, 0);
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->GetDrawer(), nullptr);
    fader->AttachPrmDraw("1.0k");
    EXPECT_EQ(fader->GetDrawer(), static_cast<CLCDSubDispPrmDraw*>(fader));
    EXPECT_STREQ(fader->GetBandText(), "1.0k");
    EXPECT_EQ(fader->mFormatter, &gUIFormatters->db01);
}

}  // namespace
