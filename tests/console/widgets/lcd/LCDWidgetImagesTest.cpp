// The widgets with their drawn pictures, as a person has looked at them:
// every button kind off and on, both dial families in each colour and grey,
// every fader, the three send-bar variants, and name edits focused and
// unfocused with a password edit.
#include "console/widgets/lcd/LCDWidgetImages.h"

#include <gtest/gtest.h>

#include <string>

#include "console/widgets/lcd/LCDCrsNameEdit.h"
#include "console/widgets/lcd/LCDDrawnImage.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDPaneValueBar.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "support/FakePrmStore.h"
#include "support/ScopedGlobal.h"
#include "support/WidgetTestKit.h"
#include "support/golden.h"

namespace {

using widgettest::Int;
using widgettest::WidgetScreens;

class ImagesContext1 : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;
    // The dials picture puts dials under this pane to get them in grey; a context value of 1 is
    // all that sets it apart from a plain pane.
    int32_t GetContextValue() const override { return 1; }
};

class ImagesPopupButton : public CLCDCrsPUWinBtnLF {
public:
    // The caption is set in the constructor, so the script entry needs just a position and a
    // control.
    ImagesPopupButton(CDataStream& stream, CHMIPane* parent) : CLCDCrsPUWinBtnLF(stream, parent) { SetText("SOURCE"); }
};

class ImagesPlainButton : public CLCDCrsVImgBtn {
public:
    ImagesPlainButton(CDataStream& stream, CHMIPane* parent)
        : CLCDCrsVImgBtn(stream, parent, GetLCDWidgetImage(kImgCheckBlue), 3)
    {
    }
};

class NameEdit8 : public CLCDCrsNameEdit {
public:
    NameEdit8(CDataStream& stream, CHMIPane* parent) : CLCDCrsNameEdit(stream, parent, 8) {}
    // `copy` writes at most `length` characters and adds no null. The name has 7, so with room for
    // 8 the last place keeps what the caller put there.
    void LoadName(char* buffer, int length) override { std::string("VOCAL 1").copy(buffer, static_cast<size_t>(length)); }
};

class Password8 : public CLCDCrsNameEditPW {
public:
    Password8(CDataStream& stream, CHMIPane* parent) : CLCDCrsNameEditPW(stream, parent, 8) {}
};

class WidgetPictures : public WidgetScreens {
protected:
    // Returns the screen as it is at the moment of the call, as an image of its own that later
    // drawing does not change; the name edit picture relies on this to combine two states.
    os::RgbaImage Picture() { return graphtest::ToImage(*lcd->device); }
};

TEST_F(WidgetPictures, EveryButtonOffAndOn)
{
    static const CLCDDrawnImage icon(10, 8, 21);
    // Places one button of each kind at height `y` with the value `v`, so the same layout can be
    // built once off and once on. The channel name radio goes 25 pixels lower, under the other
    // radio.
    auto row = [](CHMIScriptBuilder& b, int y, int v) {
        b.Add<CLCDCrsColorBtnSS>(HMIPt(10, y), Int(0, 1, v), "SS", 1);
        b.Add<CLCDCrsColorBtnSS>(HMIPt(35, y), Int(0, 1, v), "SS", 2);
        b.Add<CLCDCrsColorBtnSS>(HMIPt(60, y), Int(0, 1, v), "SS", 3);
        b.Add<CLCDCrsColorBtnS>(HMIPt(90, y), Int(0, 1, v), "ON", 1);
        b.Add<CLCDCrsColorBtnSwBF>(HMIPt(135, y), Int(0, 1, v), "MUTE", 3);
        b.Add<CLCDCrsColorBtnM>(HMIPt(185, y), Int(0, 1, v), "PRE\rEQ", 2);
        b.Add<CLCDCrsColorBtnMwBF>(HMIPt(250, y), Int(0, 1, v), "INSERT", 1);
        b.Add<CLCDCrsColorBtnXwBF>(HMIPt(320, y), Int(0, 1, v), icon.Get(), 2, HMISz(40, 24));
        b.Add<ImagesPopupButton>(HMIPt(370, y), Int(0, 1, v));
        b.Add<CLCDCrsRadioBlue>(HMIPt(480, y), Int(0, 1, v), "RADIO", 1);
        b.Add<CLCDCrsVImgBtn2S>(HMIPt(560, y), Int(0, 1, v), GetLCDWidgetImage(kImgRadioBlue));
        // This control runs from 0 to 2, so doubling `v` gives its two ends, 0 for off and 2 for
        // on.
        b.Add<ImagesPlainButton>(HMIPt(585, y), Int(0, 2, v * 2));
        b.Add<CLCDCrsRadioChName>(HMIPt(480, y + 25), Int(0, 1, v), 1, kTargetChCh, 3);
    };
    OpenScreen(
        [&row](CHMIScriptBuilder& b) {
            // The off row takes up y 10 and 35, the on row y 70 and 95, and the boxes start at
            // 140, so the groups stay apart in the picture.
            row(b, 10, 0);
            row(b, 70, 1);
            // Inside a box, positions count from the box's corner. The select buttons are shown in
            // both states, next to ALL and CLR.
            b.Add<CLCDPaneSelBtnBox>(HMIPt(10, 140), HMISz(300, 100), "GROUP").Children([](CHMIScriptBuilder& g) {
                g.Add<CLCDCrsSelBtnBlue>(HMIPt(10, 25), Int(0, 1, 0), "OFF");
                g.Add<CLCDCrsSelBtnBlue>(HMIPt(10, 45), Int(0, 1, 1), "ON");
                g.Add<CLCDCrsSelBtnChName>(HMIPt(10, 65), Int(0, 1, 1), kTargetChAux, 0);
                g.Add<CLCDCrsSelBtnALL>(HMIPt(200, 25));
                g.Add<CLCDCrsSelBtnCLR>(HMIPt(200, 55));
            });
            b.Add<CLCDPaneSelBtnBoxCT>(HMIPt(330, 140), HMISz(120, 60), "EQ");
        },
        67);
    lcdtest::Tick(3);
    EXPECT_TRUE(test::MatchesGolden(Picture(), "lcd/widgets/buttons"));
}

TEST_F(WidgetPictures, DialsInEveryColourAndGrey)
{
    OpenScreen(
        [](CHMIScriptBuilder& b) {
            int x = 10;
            // The ends, the middle and a value on either side of it, so that the whole turn of a
            // dial can be seen in each colour.
            for (int v : {0, 30, 64, 100, 127}) {
                b.Add<CLCDCrsDialSSP>(HMIPt(x, 10), Int(0, 127, v));
                b.Add<CLCDCrsDialSSG>(HMIPt(x, 35), Int(0, 127, v));
                b.Add<CLCDCrsDialSSN>(HMIPt(x, 60), Int(0, 127, v));
                b.Add<CLCDCrsDialSSB>(HMIPt(x, 85), Int(0, 127, v));
                b.Add<CLCDCrsDialSSR>(HMIPt(x, 110), Int(0, 127, v));
                // The larger dials need more room: with `x` stepping by 25 they step by 50, from
                // 170 to 370, clear of the smaller ones at 10 to 110.
                b.Add<CLCDCrsDialSP>(HMIPt(x * 2 + 150, 10), Int(0, 127, v));
                b.Add<CLCDCrsDialSG>(HMIPt(x * 2 + 150, 45), Int(0, 127, v));
                b.Add<CLCDCrsDialSN>(HMIPt(x * 2 + 150, 80), Int(0, 127, v));
                b.Add<CLCDCrsDialSB>(HMIPt(x * 2 + 150, 115), Int(0, 127, v));
                b.Add<CLCDCrsDialSR>(HMIPt(x * 2 + 150, 150), Int(0, 127, v));
                x += 25;
            }
            b.Add<ImagesContext1>(HMIPt(0, 200), HMISz(720, 60)).Children([](CHMIScriptBuilder& c) {
                // A separate counter, because the positions here count from the inner pane, whose
                // top at 200 is below the last row of dials at 150.
                int cx = 10;
                for (int v : {0, 64, 127}) {
                    c.Add<CLCDCrsDialSSB>(HMIPt(cx, 10), Int(0, 127, v));
                    c.Add<CLCDCrsDialSB>(HMIPt(cx + 150, 10), Int(0, 127, v));
                    cx += 35;
                }
            });
        },
        67);
    lcdtest::Tick(3);
    EXPECT_TRUE(test::MatchesGolden(Picture(), "lcd/widgets/dials"));
}

TEST_F(WidgetPictures, FadersSendBarsAndNameEdits)
{
    // Declared before `curStore`, so that it is destroyed after the global has stopped pointing to
    // it.
    test::FakePrmStore store;
    test::ScopedGlobal curStore(gCurPrmRW, &store);
    CHMIWindow* w = OpenScreen(
        [](CHMIScriptBuilder& b) {
            // The build order matters: the code below finds the send bars at indices 8 to 10 and
            // the name edit frames at 11 to 13, so a pane added above them would shift those
            // numbers.
            b.Add<CLCDPaneFaderVS>(HMIPt(10, 10), Int(0, 100, 70));
            b.Add<CLCDCrsFaderVM>(HMIPt(40, 10), Int(0, 100, 30));
            b.Add<CLCDPaneFaderVSS>(HMIPt(80, 10), Int(0, 100, 50));
            b.Add<CLCDPaneFaderGEqVM>(HMIPt(100, 10), Int(-15, 15, 6));
            b.Add<CLCDPaneFaderGEqVS>(HMIPt(125, 10), Int(-15, 15, -9));
            b.Add<CLCDCrsFaderGEqVM>(HMIPt(140, 10), Int(-15, 15, 0));
            b.Add<CLCDCrsFaderPanHM>(HMIPt(170, 10), Int(0, 127, 30));
            b.Add<CLCDCrsFaderPanHS>(HMIPt(170, 40), Int(0, 60, 45));
            b.Add<CLCDCrsVBarSendHM>(HMIPt(370, 20), Int(0, 100, 90));
            b.Add<CLCDCrsVBarSendHM>(HMIPt(370, 50), Int(0, 100, 60));
            b.Add<CLCDCrsVBarSendHS>(HMIPt(370, 80), Int(0, 100, 40));
            b.Add<CLCDPaneNameEditFrame>(HMIPt(170, 110), HMISz(80, 22)).Children([](CHMIScriptBuilder& f) {
                f.Add<NameEdit8>(HMIPt(4, 4));
            });
            b.Add<CLCDPaneNameEditFrame>(HMIPt(170, 140), HMISz(80, 22)).Children([](CHMIScriptBuilder& f) {
                f.Add<NameEdit8>(HMIPt(4, 4));
            });
            b.Add<CLCDPaneNameEditFrame>(HMIPt(170, 170), HMISz(80, 22)).Children([](CHMIScriptBuilder& f) {
                f.Add<Password8>(HMIPt(4, 4));
            });
        },
        67);
    // The send bars: on from points 1 and 3, and off.
    const PrmId switches[3] = {0x01000101, 0x01000201, 0x01000301};
    // Each pair is the switch and the point. The last bar is off but has point 2, which would give
    // variant 1 if it were on.
    const int states[3][2] = {{1, 1}, {1, 3}, {0, 2}};
    for (int i = 0; i < 3; ++i) {
        auto* bar = Nth<CLCDCrsVBarSendH>(w, 8 + i);
        ASSERT_NE(bar, nullptr);
        bar->GetSwitchListener().InitPrm(switches[i]);
        // The point's id is the switch's plus 1, so 0x01000201 goes with 0x01000202.
        bar->GetPointListener().InitPrm(switches[i] + 1);
        // Both values have to be in the store before `Draw`, which picks the variant from them.
        store.values[switches[i]] = states[i][0];
        store.values[switches[i] + 1] = states[i][1];
        bar->Draw();
    }
    // The first name edit unfocused, the second focused at its third
    // character, the password focused after "ab".
    auto edit = [w](int n) { return dynamic_cast<CLCDCrsNameEdit*>(Nth<CHMIPane>(w, n)->GetFirstChild()); };
    // Positions count from 0, so 2 is the third character.
    edit(12)->SetCharPos(2);
    w->GetOwnGroup()->SetCurrent(edit(12));
    lcdtest::Tick(2);
    // Only one edit is current at a time, so the two focused states cannot be on the screen
    // together. This image keeps the first, with the name edit focused, before the focus moves on
    // to the password.
    os::RgbaImage picture = Picture();
    w->GetOwnGroup()->SetCurrent(edit(13));
    lcdtest::Tick(2);
    // The character fills the low 7 bits of the key code and 17 stands above them: 17 << 7 is
    // 2176, which makes 2273 for 'a'.
    Key(17 << 7 | 'a');
    Key(17 << 7 | 'b');
    lcdtest::Tick(2);
    const os::RgbaImage now = Picture();
    // The rectangle has to be in screen coordinates, since it indexes pixels of the whole picture.
    CHMIRect r = Nth<CHMIPane>(w, 13)->GetGlobalRect();
    // Copies the password frame from the second image over the same place in the first; the rest,
    // with the name edit still focused, stays. The right and bottom edges are exclusive.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) picture.at(x, y) = now.at(x, y);
    EXPECT_TRUE(test::MatchesGolden(picture, "lcd/widgets/faders_bars_name_edits"));
    // The store is local to this test and is gone before the fixture's TearDown runs, so the bars
    // that listen to it are closed here first.
    Group().CloseWindows(-1, -1);
}

}  // namespace
