// Pictures of the personal-mixer widgets, compared with reviewed goldens:
// each LED knob kind at positions 0, 3, 6, 9 and 12 with value boxes under
// the level row; the arrow keys; the version panes; the volume knob and the
// source fader.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "console/graph/LCDGraph.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/screens/pmm/QuilloFKeys.h"
#include "console/screens/pmm/QuilloLedDial.h"
#include "console/screens/pmm/QuilloSteppers.h"
#include "console/screens/pmm/QuilloUnitPanes.h"
#include "support/QuilloWidgetFixture.h"
#include "support/golden.h"

namespace {

using ruletest::Sys;

// Puts the group above the low 13 bits and the parameter into them: group 2, parameter 6 gives
// 0x30004006. The id names no unit; OnUnit() adds that where a value is stored.
PrmId GroupPrm(int group, int prm) { return static_cast<PrmId>(0x30000000u | static_cast<uint32_t>(group) << 13 | static_cast<uint32_t>(prm)); }

class QuilloPictures : public quillotest::QuilloWidgetTest {
protected:
    // The LCD's rectangle (screen-area coordinates) as a picture.
    os::RgbaImage Area(int left, int top, int width, int height) const
    {
        // Reads the finished LCD image, so whatever was drawn there counts, whichever window or
        // port drew it. The caller has to choose a rectangle that fits on the LCD.
        const os::RgbaImage whole = graphtest::ToImage(*lcd->device);
        os::RgbaImage part(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                part.at(x, y) = whole.at(kLCDScreenArea.left + left + x, kLCDScreenArea.top + top + y);
        return part;
    }

};

TEST_F(QuilloPictures, LedKnobsAtPositionsZeroToTwelveWithValueBoxes)
{
    // Column c uses group c; each row is one kind at positions 0, 3, 6, 9, 12.
    struct Row {
        int prm;
        // One value for each column, in the parameter's own units, chosen to put the knob at
        // positions 0, 3, 6, 9 and 12.
        int values[5];
    };
    const Row rows[] = {
        {6, {-32768, -179, -19, 80, 200}},  // group level
        {8, {-32768, -179, -19, 50, 100}},  // reverb send
        {7, {4, 25, 64, 94, 124}},          // pan
        {2, {-150, -79, 0, 60, 130}},       // EQ gain
        {4, {20, 160, 630, 2500, 12500}},   // EQ frequency
    };
    // Stores 25 values for unit 2 on port 0 before the screen opens, so the widgets find them at
    // their first drawing.
    for (const Row& r : rows)
        for (int c = 0; c < 5; ++c)
            gQuilloCurStore->Set(QuilloPrmId::OnUnit(GroupPrm(c, r.prm), 0, 2), r.values[c]);
    OpenScreen([](CHMIScriptBuilder& b) {
        for (int c = 0; c < 5; ++c) {
            // Columns are 44 pixels apart, from x 10 to 186, and the knob rows 36 pixels, from y 8
            // to 152.
            const int x = 10 + 44 * c;
            b.Add<CLCDCrsQuilloLedDialGrpLevel>(HMIPt(x, 8), HMICtrl<CUICtrlPrmSelQuillo>(GroupPrm(c, 6)));
            b.Add<CLCDCrsQuilloLedDialRevSend>(HMIPt(x, 44), HMICtrl<CUICtrlPrmSelQuillo>(GroupPrm(c, 8)));
            b.Add<CLCDCrsQuilloLedDialPan>(HMIPt(x, 80), HMICtrl<CUICtrlPrmSelQuillo>(GroupPrm(c, 7)));
            b.Add<CLCDCrsQuilloLedDialEqGain>(HMIPt(x, 116), HMICtrl<CUICtrlPrmSelQuillo>(GroupPrm(c, 2)));
            b.Add<CLCDCrsQuilloLedDialEqFreq>(HMIPt(x, 152), HMICtrl<CUICtrlPrmSelQuillo>(GroupPrm(c, 4)));
            // Six pixels left of the knob and 40 wide, a box leaves a gap of 4 to the next column.
            // The last one ends at x 220 and the lower row at y 222, inside the 228 by 228
            // picture.
            b.Add<CLCDPaneQuilloLedValueBox>(HMIPt(x - 6, 188), HMICtrl<CUICtrlPrmSelQuillo>(GroupPrm(c, 6)),
                                             HMIPt(40, 16), nullptr);
            b.Add<CLCDPaneQuilloLedValueBoxR>(HMIPt(x - 6, 206), HMICtrl<CUICtrlPrmSelQuillo>(GroupPrm(c, 7)),
                                              HMIPt(40, 16), nullptr);
        }
    });
    lcdtest::Tick(2);
    EXPECT_TRUE(test::MatchesGolden(Area(0, 0, 228, 228), "pmm/screens/led_knobs"));
}

TEST_F(QuilloPictures, ArrowKeysVersionsVolumeKnobsAndASourceFader)
{
    // The same 7 picks the unit image on port 1 that receives the version bytes below.
    sys.values[Sys(kSysPrmEngMonDevId)] = 7;
    const uint16_t version = 0x10A0;
    // Copies exactly two bytes in the machine's own order; memcpy also works if the offset is not
    // aligned for a 16-bit access.
    std::memcpy(gQuilloCurStore->GetUnitImage(1, 7) + kQuilloPanelVersionOffset, &version, sizeof version);
    const PrmId volume = static_cast<PrmId>(0x28000001);  // a 0..3 panel setting as a knob
    gQuilloCurStore->Set(QuilloPrmId::OnUnit(volume, 0, 2), 2);
    // Source 16 and parameter 14 are also what the fader's id below is made of, so this is the
    // level the fader shows.
    gQuilloCurStore->Set(QuilloPrmId::Make(1, 2, 0, 16, 0, 14), -200);
    CHMIWindow* window = OpenScreen([&](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneQuilloSelSysVersion>(HMIPt(8, 8));
        b.Add<CLCDPaneQuilloSelPanelVersion>(HMIPt(8, 26));
        b.Add<CLCDPaneQuilloEngMonSysVersion>(HMIPt(120, 8));
        b.Add<CLCDPaneQuilloEngMonPanelVersion>(HMIPt(120, 26));
        b.Add<CLCDPaneQuilloVolKnob>(HMIPt(8, 50), HMICtrl<CUICtrlPrmSelQuillo>(volume));
        // Goes right after the knob it belongs to; the second knob is followed by a different
        // converter, so the order of these calls matters.
        b.Add<DialConverter>(&gUIDialValueCnvQuilloVol);
        b.Add<CLCDPaneQuilloVolKnob>(HMIPt(32, 50), HMICtrl<CUICtrlPrmSelQuillo>(static_cast<PrmId>(0x18000005)));
        b.Add<DialConverter>(&gUIDialValueCnvQuilloLmt);
        b.Add<CLCDCrsFaderQuilloChV>(HMIPt(64, 46), HMICtrl<CUICtrlPrmSelQuillo>(static_cast<PrmId>(0x08000000 | 16 << 13 | 14)));
    });
    // The two arrow keys of a unit popup, drawn where keys 1 and 2 go.
    CLCDFKeyCmdrArrow prev("PREV\rUNIT", &SelectPrevQuilloUnit, 1);
    CLCDFKeyCmdrArrow next("NEXT\rUNIT", &SelectNextQuilloUnit, 2);
    // Has to exist before the two keys are drawn and is destroyed once they are, so the test
    // leaves no key manager behind.
    CreateLCDFKeyManager();  // the key faces
    CHMIGraphPort& port = *window->GetGraphPort();
    // Puts the window's origin back when the test ends, however it ends.
    CHMIGraphPortOriginSaver origin(port);
    // With the origin at zero the port takes whole-LCD coordinates, which is why the screen area's
    // left and top are added by hand below.
    port.SetOrigin(CHMIPoint(0, 0));
    const int top = kLCDScreenArea.top + 110;
    prev.Draw(port, CHMIRect(kLCDScreenArea.left + 8, top, kLCDScreenArea.left + 8 + kLCDFKeyWidth, top + kLCDFKeyHeight));
    // The keys are painted straight onto the LCD and no tick follows, because a redraw of the
    // window could paint over them before the picture is taken.
    next.Draw(port, CHMIRect(kLCDScreenArea.left + 90, top, kLCDScreenArea.left + 90 + kLCDFKeyWidth, top + kLCDFKeyHeight));
    DestroyLCDFKeyManager();
    EXPECT_TRUE(test::MatchesGolden(Area(0, 0, 240, 164), "pmm/screens/keys_versions_knobs"));
}

}  // namespace
