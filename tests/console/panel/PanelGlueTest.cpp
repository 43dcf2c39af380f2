// What the panel's panes hand on inside the panel: fader moves to the fader
// table (the position next to 0 dB taken as 0 dB), the LCD mouse's position and
// button, the wheel as turns of encoder 6, and the strips' number texts and
// group titles from the current handlers.
#include "console/panel/PanelGlue.h"

#include "host/core/Hook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "console/widgets/lcd/LCDMouse.h"
#include "console/params/target/TargetCh.h"
#include "support/HMITestPanes.h"
#include "support/PanelInputRecorders.h"
#include "support/ScopedGlobal.h"
#include "support/StripLedCounter.h"
#include "console/panel/CurrentPanelHandlers.h"
#include "console/panel/PanePanelChStrip.h"
#include "console/panel/PanelLeds.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelLayer.h"
#include "console/panel/UISelectedAux.h"

namespace {

// Calls the panel's glue functions with plain numbers and checks what arrives at recorders and
// small handlers put in the places the glue looks them up: the fader table, the encoder hook, the
// current strip and fader handlers, and the LCD mouse. Several tests also make the call with no
// receiver there, which must do nothing or give an empty text. These places are global, so each
// receiver is installed for a limited scope or leaves its place when it is destroyed.
TEST(PanelGlue, AFaderMoveReachesTheStripsFaderWith195Passed194)
{
    test::RecordingPanelFader three, four;
    SetPanelFaderEntry(3, &three);
    SetPanelFaderEntry(4, &four);
    // Only 195 is changed, to 194; its neighbour 196 and both ends of the range, 0 and 255, pass
    // as they are.
    PanelFaderMoved(3, 195);
    PanelFaderMoved(3, 196);
    PanelFaderMoved(3, 0);
    PanelFaderMoved(3, 255);
    PanelFaderMoved(5, 100);  // an empty entry ignores it
    // The indexes just outside the table, -1 and kPanelFaderCount, are ignored like an empty
    // entry.
    PanelFaderMoved(-1, 100);
    PanelFaderMoved(kPanelFaderCount, 100);
    EXPECT_EQ(three.moves, (std::vector<int>{194, 196, 0, 255}));
    EXPECT_TRUE(four.moves.empty());
    PanelPostStripCommand(4);
    // Strip 5 has no fader in the table, so this command reaches nobody and `homes` stays at 1.
    PanelPostStripCommand(5);
    EXPECT_EQ(four.homes, 1) << "the strip command sends the strip's fader home";
    EXPECT_EQ(three.homes, 0);
    SetPanelFaderEntry(4, nullptr);
}

TEST(PanelGlue, AFaderLeavesTheTableWhenItGoes)
{
    {
        test::RecordingPanelFader fader;
        SetPanelFaderEntry(7, &fader);
        // The same fader sits in two entries, and its end has to empty both: an entry left behind
        // would point at a destroyed object that PanelFaderMoved() then calls.
        SetPanelFaderEntry(8, &fader);
        EXPECT_EQ(GetPanelFaderEntry(7), &fader);
    }
    EXPECT_EQ(GetPanelFaderEntry(7), nullptr);
    EXPECT_EQ(GetPanelFaderEntry(8), nullptr);
    PanelFaderMoved(7, 10);  // nothing left to call
}

TEST(PanelGlue, TheWheelTurnsEncoderSixByWholeDetentsWhileThereIsADefaultEncoderHandler)
{
    PanelWheel(240);  // no handler: nothing
    test::RecordingPanelEncoders encoders;
    {
        HookInstaller handler(gDefaultPanelEncoderHandler, &encoders);
        PanelWheel(240);
        PanelWheel(-360);
        // A detent is 120 units and the division drops the rest towards zero: 119 gives a turn of
        // 0, which is still reported, and -121 gives -1. The rest is not carried over, or 119
        // followed by -121 would add up to -2 and give 0.
        PanelWheel(119);
        PanelWheel(-121);
    }
    PanelWheel(120);
    EXPECT_EQ(encoders.turns, (std::vector<std::pair<int, int>>{{6, 2}, {6, -3}, {6, 0}, {6, -1}}));
}

// A strip handler with channels on some strips.
class Strips : public CUIPanelChStripHandler {
public:
    std::map<int, CTargetCh> strips;
    // Returns a pointer into the map, valid while the entry stays there, or null for a strip the
    // map does not hold.
    const CTargetCh* GetAssignedStrip(int strip) override
    {
        auto it = strips.find(strip);
        return it == strips.end() ? nullptr : &it->second;
    }
};

TEST(PanelGlue, StripNumbersComeFromTheCurrentStripHandler)
{
    Strips handler;
    // Numbers count from 1, so channel index 7 reads 8. Main and mute strips have a channel but no
    // number, and the centre main shows C. Strip 7 holds an empty target and strip 8 is not in the
    // map; both count as having no channel.
    handler.strips = {{0, CTargetCh(kTargetChCh, 7)},    {1, CTargetCh(kTargetChAux, 0)},
                      {2, CTargetCh(kTargetChMain, 1)},  {3, CTargetCh(kTargetChDca, 3)},
                      {4, CTargetCh(kTargetChMute, 0)},  {5, CTargetCh(kTargetChMtx, 2)},
                      {6, CTargetCh(kTargetChMainC, 0)}, {7, CTargetCh()}};
    char text[8];
    std::strcpy(text, "junk");
    GetPanelStripNumber(0, text, sizeof text);
    EXPECT_STREQ(text, "") << "no strip handler";
    EXPECT_FALSE(HasPanelStripChannel(0));
    test::ScopedGlobal stripHandler(gCurPanelChStripHandler, &handler);
    const char* expected[] = {"8", "1", "", "4", "", "3", "C", "", ""};
    for (int strip = 0; strip <= 8; ++strip) {
        // Refilling the buffer shows that an empty result is written and not just left over from
        // the strip before.
        std::strcpy(text, "junk");
        GetPanelStripNumber(strip, text, sizeof text);
        EXPECT_STREQ(text, expected[strip]) << "strip " << strip;
        EXPECT_EQ(HasPanelStripChannel(strip), strip < 7) << "strip " << strip;
    }
}

class Titles : public CUIPanelFaderHandler {
public:
    // Writes nothing for groups other than 1, so the glue itself has to empty the buffer before it
    // asks.
    void GetGroupTitle(int group, char* text, size_t size) override
    {
        if (group == 1) std::snprintf(text, size, "CH\rAUX");
    }
};

TEST(PanelGlue, GroupTitlesComeFromTheCurrentFaderHandler)
{
    char text[16] = "junk";
    GetPanelGroupTitle(1, text, sizeof text);
    EXPECT_STREQ(text, "") << "no fader handler";
    Titles titles;
    {
        test::ScopedGlobal faderHandler(gCurPanelFaderHandler, &titles);
        GetPanelGroupTitle(1, text, sizeof text);
        EXPECT_STREQ(text, "CH\rAUX");
        std::strcpy(text, "junk");
        GetPanelGroupTitle(0, text, sizeof text);
        EXPECT_STREQ(text, "") << "a title the handler leaves alone is empty";
    }
}

TEST(PanelGlue, RefreshingTheStripsAsksEachKeyKindsHandlerForEveryStrip)
{
    PanelCreated();  // neither the bus nor the panel layer exists: nothing
    test::StripLedCounter leds;
    RefreshAllPanelStrips();
    // One refresh counts once for each of the three key kinds.
    EXPECT_EQ(leds.counts.sel, 1);
    EXPECT_EQ(leds.counts.solo, 1);
    EXPECT_EQ(leds.counts.mute, 1);
}

// A widget of an LCD window that records the presses and releases it gets.
class ClickPane : public CHMIPaneRect, public CLCDMouseCommander {
public:
    ClickPane(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent), CLCDMouseCommander(this) {}
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint pos, CHMIPoint size)
    {
        CHMIPaneRect::WriteScript(w, pos, size);
    }
    bool OnMouseDown(int button, CHMIPoint p) override
    {
        events.push_back("down " + std::to_string(button) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
        return true;
    }
    bool OnMouseUp(int button, CHMIPoint p) override
    {
        events.push_back("up " + std::to_string(button) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
        return true;
    }
    // Static because the window creates the pane from its script and the test holds no pointer to
    // it. The list therefore outlives the pane and has to be cleared before use.
    static std::vector<std::string> events;
};
std::vector<std::string> ClickPane::events;

TEST(PanelGlue, AnLcdPressPutsTheLcdMouseThereAndPressesButtonZero)
{
    CreateLCDMouse();
    ClickPane::events.clear();
    // Static, so the script is still there for as long as a window opened from it may be.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<hmitest::TestWindow>(HMIPt(0, 0), HMISz(800, 480), 700);
        b.Add<ClickPane>(HMIPt(80, 30), HMISz(50, 50));
        return b.Build();
    }();
    OpenWindowScript(&script);
    LcdMousePress(100, 50);
    EXPECT_EQ(GetLCDMouse()->GetPosition(), CHMIPoint(100, 50));
    LcdMouseRelease(105, 52);
    EXPECT_EQ(GetLCDMouse()->GetPosition(), CHMIPoint(105, 52));
    // The points are relative to the pane at (80, 30): 100,50 becomes 20,20 and 105,52 becomes
    // 25,22.
    EXPECT_EQ(ClickPane::events, (std::vector<std::string>{"down 0 20,20", "up 0 25,22"}));
    // The windows close first because ClickPane is a mouse commander and should go while the mouse
    // still exists.
    hmitest::CloseAllWindows();
    DestroyLCDMouse();
}

}  // namespace
