// A sheet of the vintage page frame: a front panel, a lower panel with the
// three painters' framed areas, and VFD windows of every kind over them and
// on black, showing every glyph of the VFD font.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/screens/fx/vintage/VFxValueBoxes.h"
#include "support/LcdWidgetFixture.h"
#include "support/golden.h"

namespace {

// Builds one screen from real vintage panes and value boxes, runs it for three ticks and compares
// the LCD device's picture with a stored one. The formatter ignores the control's value and hands
// out a fixed text, so the boxes given one show strings chosen by the test. The fixture puts the
// value globals and painters around the test, since the panes and the lower panel's draw script
// refer to them. The script, texts and values are static and reach the panes as pointers.
class VFxSheetText : public CUIValueFormatter {
public:
    // Stores the pointer without copying the text, so the string has to outlive the formatter; the
    // string literals used here do.
    explicit VFxSheetText(const char* text) : mText(text) {}
    void Format(int, char* text, int size) override { UIFormatCopy(text, size, mText); }
    int GetMaxWidth(const CHMITextFont&) override { return 0; }

private:
    const char* mText;
};

class VFxSheetArea : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;
};

class VFxFrameGolden : public lcdwidgettest::LcdWidgets {
protected:
    void SetUp() override
    {
        LcdWidgets::SetUp();
        CreateVFxValueGlobals();
        CreateVFxPainters();
    }
    // The base fixture is taken down first, while the painters and value globals still exist;
    // those two then go in the reverse order of their creation.
    void TearDown() override
    {
        LcdWidgets::TearDown();
        DestroyVFxPainters();
        DestroyVFxValueGlobals();
    }
};

TEST_F(VFxFrameGolden, PanelsPaintersAndVfdWindowsGolden)
{
    // The pane receives only lower.data(), so the vector must stay alive and unchanged while the
    // pane exists; static storage ensures that.
    static const std::vector<uint8_t> lower = CVFxDrawScriptWriter()
                                                  .Framed(&VFxPainterFrontSink, CHMIRect(94, 7, 586, 110))
                                                  .Framed(&VFxPainterRetraPlain, CHMIRect(600, 8, 692, 60))
                                                  .Framed(&VFxPainterTapellaGrn, CHMIRect(600, 68, 692, 150))
                                                  .Picture(CHMIPoint(102, 52), kVFxImgHalvernEqPlate)
                                                  .Color(15)
                                                  .HLine(CHMIPoint(234, 27), 260)
                                                  .Bar(CHMIRect(20, 20, 22, 140))
                                                  .BarIn(36, CHMIRect(30, 20, 32, 140))
                                                  .Picture(CHMIPoint(610, 100), kVFxImgTapellaModeSel)
                                                  .End();
    static VFxSheetText pan("L63"), centre("C"), time("3.8"), point("12.5"), over("-1.234");
    // Eight texts of five characters give 40 glyphs: ten digits, 26 letters and four signs.
    static std::array<VFxSheetText, 8> glyphs{VFxSheetText("01234"), VFxSheetText("56789"), VFxSheetText("ABCDE"),
                                              VFxSheetText("FGHIJ"), VFxSheetText("KLMNO"), VFxSheetText("PQRST"),
                                              VFxSheetText("UVWXY"), VFxSheetText("Z*+-/")};
    // One value per box: 0 to 7 for the panel windows, 8 to 15 for the glyph row. Being static,
    // the array can be named in the script lambda, which captures nothing.
    static int8_t values[16] = {};
    OpenScreen(
        [](CHMIScriptBuilder& b) {
            auto ctrl = [](int i) { return HMICtrlCharInline(&values[i], 0, 99); };
            // The nested lambdas hold ctrl by reference, so they may run only while this outer
            // lambda is still running.
            b.Add<VFxSheetArea>(HMIPt(9, 4), HMISz(kVFxPageWidth, kVFxPageHeight)).Children([&](CHMIScriptBuilder& p) {
                p.Add<CLCDPaneVFxBase>(HMIPt(0, 0)).Children([&](CHMIScriptBuilder& base) {
                    base.Add<CVFxHalvernPaneBg>(HMIPt(0, 0)).Children([&](CHMIScriptBuilder& c) {
                        c.Add<CVFxCrsValueBoxVFD3>(HMIPt(100, 22), ctrl(0), GetVFxImage(kVFxImgVfdShort), &pan);
                        c.Add<CVFxCrsValueBoxVFD3>(HMIPt(200, 22), ctrl(1), GetVFxImage(kVFxImgVfdMiddle), &centre);
                        c.Add<CVFxCrsValueBoxVFD2>(HMIPt(300, 22), ctrl(2), GetVFxImage(kVFxImgVfdRevTime), &time);
                        c.Add<CVFxCrsValueBoxVFD3>(HMIPt(400, 22), ctrl(3), GetVFxImage(kVFxImgTapellaWowFlutter),
                                                   &point);
                        c.Add<CVFxCrsValueBoxVFD3>(HMIPt(598, 22), ctrl(4), GetVFxImage(kVFxImgVfdLevel), &over);
                    });
                    base.Add<CVFxPaneUnderPanel>(HMIPt(0, 70), lower.data(), -1).Children([&](CHMIScriptBuilder& c) {
                        c.Add<CVFxCrsValueBoxVFD4>(HMIPt(120, 120), ctrl(5), GetVFxImage(kVFxImgVfdTapeDist), nullptr);
                        c.Add<CVFxCrsValueBoxVFD4RV>(HMIPt(220, 120), ctrl(6), nullptr, nullptr);
                        c.Add<CVFxCrsValueBoxVFD5>(HMIPt(320, 120), ctrl(7), GetVFxImage(kVFxImgVfdDepth),
                                                   gVFxValueFormatterDummyVFD);
                    });
                });
            });
            // Added to b, not to the page area, so these boxes are placed apart from the panels.
            // Their x runs from 9 to 625 in steps of 88.
            for (int i = 0; i < 8; ++i)
                b.Add<CVFxCrsValueBoxVFD5>(HMIPt(9 + 88 * i, 262), ctrl(8 + i), nullptr, &glyphs[static_cast<size_t>(i)]);
        },
        0);
    lcdtest::Tick(3);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "screens/vfx/vintage_frame"));
    // Closed before TearDown, while the painters the lower panel's script points to still exist.
    Group().CloseWindows(-1, -1);
}

}  // namespace
