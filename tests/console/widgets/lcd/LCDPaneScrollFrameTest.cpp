// The titled frame around lists: where its children lie and its title bar.
#include "console/widgets/lcd/LCDPaneScrollFrame.h"

#include <gtest/gtest.h>

#include "support/GraphTestSupport.h"
#include "support/LcdWidgetFixture.h"

namespace {

using lcdwidgettest::LcdWidgets;

// Records the port's colours and pen as the title bar starts and as the title is drawn.
class TitleProbe : public CLCDPaneScrollFrame {
public:
    TitleProbe(CDataStream& stream, CHMIPane* parent) : CLCDPaneScrollFrame(stream, parent)
    {
        // The base constructor has already read its own part of the stream, so the next byte is
        // the title bar height. It must stay the last thing WriteScript adds, or the two sides
        // read different data.
        SetTitleBarHeight(HMIReadU8(stream));
    }
    struct State {
        int fore, back;
        CHMIPoint pen;
        bool operator==(const State&) const = default;
    };
    static State Of(CHMIGraphPort& port) { return State{port.GetForeColor(), port.GetBackColor(), port.GetPen()}; }
    void DrawTitleBar(CHMIGraphPort& port) override
    {
        // Recorded before the base class runs, so this is the port as the frame hands it over.
        // What the base then sets for the title shows up in `atTitle`, because it calls
        // DrawFrameTitle from within.
        atBar = Of(port);
        CLCDPaneScrollFrame::DrawTitleBar(port);
    }
    void DrawFrameTitle(CHMIGraphPort& port) override
    {
        atTitle = Of(port);
        CLCDPaneScrollFrame::DrawFrameTitle(port);
    }
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int titleBar)
    {
        CLCDPaneScrollFrame::WriteScript(w, position, size, "TITLE");
        // The height travels as a single byte, so it has to lie within 0..255.
        w.U8(static_cast<uint8_t>(titleBar));
    }
    State atBar{}, atTitle{};
};

TEST_F(LcdWidgets, AScrollFramePlacesItsChildrenBelowTheTitleBar)
{
    CHMIWindow* w = OpenScreen(
        [](CHMIScriptBuilder& b) {
            b.Add<TitleProbe>(HMIPt(20, 10), HMISz(300, 200), 28).Children([](CHMIScriptBuilder& c) {
                c.Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(-1, -1));
            });
            b.Add<TitleProbe>(HMIPt(350, 10), HMISz(300, 200), 0);
        },
        20);
    auto* frame = dynamic_cast<TitleProbe*>(w->GetFirstChild());
    auto* flat = dynamic_cast<TitleProbe*>(frame->GetNextSibling());
    ASSERT_TRUE(frame && flat);
    // The area inside a frame of 300 x 200 starts 9 pixels down plus the bar height: 9 + 28 = 37,
    // and 9 for the flat frame below. The other three sides do not depend on the bar.
    EXPECT_EQ(frame->GetLocalRect(), CHMIRect(5, 37, 295, 193));
    CHMIPane* child = frame->GetFirstChild();
    // Origins are screen positions, so the child's (0, 0) lands at the frame's origin plus (5,
    // 37). Its size is what the area leaves: 295 - 5 = 290 by 193 - 37 = 156.
    EXPECT_EQ(child->GetOrigin(), frame->GetOrigin().Add(CHMIPoint(5, 37)));
    EXPECT_EQ(child->GetSize(), CHMIPoint(290, 156)) << "a child of size -1, -1 fills the area";

    EXPECT_EQ(frame->atTitle, (TitleProbe::State{34, 32, CHMIPoint(12, 12)}));
    // Compared with the frame's own earlier record and not with fixed numbers, since the point is
    // that nothing changed in between.
    EXPECT_EQ(flat->atTitle, flat->atBar) << "no title bar: colours and pen as they were";
    EXPECT_EQ(flat->GetLocalRect(), CHMIRect(5, 9, 295, 193));

    // Title bar 32 from (3, 3) to (297, 31), body 0 below it; none in the flat frame.
    struct Probe {
        int x, y, titled, flat;
    };
    // (3, 3) and (296, 30) are the first and last pixel of the bar, (150, 31) the first row below
    // it. In the flat frame the same places all show the body's 0.
    const Probe probes[] = {{3, 3, 32, 0}, {296, 30, 32, 0}, {150, 31, 0, 0}, {150, 196, 0, 0}, {4, 100, 0, 0}};
    for (const Probe& p : probes) {
        EXPECT_EQ(ScreenPixel(20 + p.x, 10 + p.y), p.titled) << p.x << "," << p.y;
        EXPECT_EQ(ScreenPixel(350 + p.x, 10 + p.y), p.flat) << p.x << "," << p.y;
    }
}

TEST_F(LcdWidgets, AScriptTitledFrameDrawsItsTitleScriptOverTheTitleBar)
{
    graphtest::ScriptBuilder title;
    title.Op(27).Byte(67).Point(20, 8).Point(40, 14);  // paint (20, 8)-(40, 14) in colour 67
    // `title` owns the drawing commands and lives to the end of the test, so the pointer stays
    // good for as long as the frame draws from it here.
    const uint8_t* script = title.End();
    OpenScreen([&](CHMIScriptBuilder& b) { b.Add<CLCDPaneScrollFrameTS>(HMIPt(20, 10), HMISz(300, 200), script); },
               20);
    // The frame lies at (20, 10), which is added to the script's coordinates. (39, 13) is the last
    // pixel painted, as the right and bottom edges are exclusive, and (41, 8) lies just past it.
    EXPECT_EQ(ScreenPixel(20 + 20, 10 + 8), 67);
    EXPECT_EQ(ScreenPixel(20 + 39, 10 + 13), 67);
    EXPECT_EQ(ScreenPixel(20 + 41, 10 + 8), 32) << "the title bar around the script's drawing";
    EXPECT_EQ(ScreenPixel(20 + 150, 10 + 100), 0) << "the body";
}

}  // namespace
