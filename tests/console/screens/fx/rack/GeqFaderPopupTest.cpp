// The GEQ fader popup base: which on-fader handler serves the panel strips,
// and the panel band faders that move the popup's cursor and show their
// gain on the sub-display.
#include <memory>
#include <vector>

#include "console/params/id/PrmNames.h"
#include "console/screens/fx/FxEditOnFaderHandler.h"
#include "console/screens/fx/rack/GeqFaderPopup.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/widgets/values/UIValueFormatters.h"

using namespace vfxtest;

namespace {

// Tests the GEQ fader popup base through a small subclass opened from a script built here. One
// case attaches handlers with a fixed active state and checks which of them the popup hands to the
// panel strips. The others drive a panel band fader directly, without a real panel: a touch has to
// move the popup's cursor to the band, and a move has to draw the band's name and gain on the
// sub-display.
class TestGeqPopup : public CLCDWinPopupGeqFader {
public:
    using CLCDWinPopupGeqFader::CLCDWinPopupGeqFader;
    CHMICtrlLock* GetGeqBandLock() override { return &gFxCtrlLocks->selGeq; }
};

// Passing the popup to the base constructor is what enters the handler in the popup's list; its
// destruction takes it out again.
class SwitchedHandler : public CFxEditOnFaderHandler {
public:
    SwitchedHandler(CLCDWinPopupGeqFader* popup, bool active) : CFxEditOnFaderHandler(popup), active(active) {}
    bool IsActive() override { return active; }
    bool active;
};

class GeqFaderPopupTest : public VFxTest {
protected:
    // The popup with three band cursors (ids 0..2) and one cursor without id.
    TestGeqPopup* Open()
    {
        // The window is opened from this member's address, so the script outlives Open and stays
        // in place while the popup is shown.
        script = CHMIScriptBuilder()
                     .Add<TestGeqPopup>(HMIPt(-1, -1), HMISz(-1, 300), "GEQ", nullptr)
                     .Children([](CHMIScriptBuilder& b) {
                         for (int k = 0; k < 3; ++k) {
                             b.Add<CLCDCrsFaderVS>(HMIPt(20 + 30 * k, 20), HMICtrlCharInline(nullptr, -15, 15));
                             // Gives its id to the cursor added just before it; the cursor at x
                             // 200 gets none and reports -1.
                             b.Add<CtrlId>(k);
                         }
                         b.Add<CLCDCrsFaderVS>(HMIPt(200, 20), HMICtrlCharInline(nullptr, -15, 15));
                     })
                     .Build();
        auto* w = dynamic_cast<TestGeqPopup*>(OpenWindowScript(&script));
        Ticks(4);
        return w;
    }
    static CHMICursor* CursorWithId(CHMIWindow* w, int id)
    {
        // First and next are kept by the list itself, so finish one walk before starting another
        // on the same list.
        CObjAnchor<CHMICursor>& list = w->GetOwnGroup()->GetCursors();
        for (CHMICursor* c = list.GetFirst(); c; c = list.GetNext())
            if (c->GetId() == id) return c;
        return nullptr;
    }

    CHMIScript script;
};

TEST_F(GeqFaderPopupTest, TheFirstActiveHandlerServesAllFiveStripItems)
{
    TestGeqPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    struct Case {
        bool first, second;
        int serving;  // -1 none
    } const cases[] = {{false, false, -1}, {false, true, 1}, {true, true, 0}, {true, false, 0}};
    for (const Case& c : cases) {
        // Both live for one round of the loop, so each case sees two fresh handlers, with a ahead
        // of b. With both active, a has to win.
        SwitchedHandler a(popup, c.first), b(popup, c.second);
        CFxEditOnFaderHandler* want = c.serving == 0 ? &a : c.serving == 1 ? &b : nullptr;
        EXPECT_EQ(popup->FindActiveOnFaderHandler(), want);
        // The casts go through the strip type because each getter returns a different base of the
        // handler, whose address may differ; a null handler stays null in all five comparisons.
        CUIPanelChStripHandler* strip = want;
        EXPECT_EQ(popup->GetChSelHandler(), static_cast<CUIPanelChSelHandler*>(strip));
        EXPECT_EQ(popup->GetChSoloHandler(), static_cast<CUIPanelChSoloHandler*>(strip));
        EXPECT_EQ(popup->GetChMuteHandler(), static_cast<CUIPanelChMuteHandler*>(strip));
        EXPECT_EQ(popup->GetFaderHandler(), static_cast<CUIPanelFaderHandler*>(strip));
        EXPECT_EQ(popup->GetChMeterHandler(), static_cast<CUIPanelChMeterHandler*>(strip));
    }
    EXPECT_EQ(popup->GetOnFaderHandlers().GetFirst(), nullptr) << "handlers leave the list when they go";
}

TEST_F(GeqFaderPopupTest, TouchedBandMovesThePopupsCursor)
{
    TestGeqPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    CUIPanelGeqFaderPrm fader(popup);
    // Band 2 matches cursor id 2. From cursor 0 or 1 the touch moves there, while a focused cursor
    // without id keeps the focus.
    fader.SetBand(2);
    struct Case {
        int focused, touched;  // cursor ids; -1 the cursor without id
        int after;
    } const cases[] = {{0, 2, 2}, {1, 2, 2}, {-1, -1, -1}};
    for (const Case& c : cases) {
        popup->GetOwnGroup()->SetCurrent(CursorWithId(popup, c.focused));
        Ticks(2);
        fader.OnTouch(true);
        fader.OnTouch(false);
        Ticks(2);
        ASSERT_NE(popup->GetOwnGroup()->GetCurrent(), nullptr);
        EXPECT_EQ(popup->GetOwnGroup()->GetCurrent()->GetId(), c.after) << "focused " << c.focused;
    }
}

TEST_F(GeqFaderPopupTest, MovedBandShowsItsGain)
{
    TestGeqPopup* popup = Open();
    CUIPanelGeqFaderPrm fader(popup);
    fader.SetBand(8);
    // Band 8 is unit value 8 + 2 = 10.
    fader.BindParam(SPrmRef(Geq(0, kUnitPrmValues, 10), nullptr));
    subdisptest::ClearSubDisp();
    fader.OnPanelMove(200);
    // A gain of 0 would mean that the move had no effect, and the picture below would prove
    // little.
    ASSERT_NE(fader.GetToWrite(), 0);
    // Copied before the expected text is drawn, since that drawing goes to the same layer. Band 8
    // counted from 20 Hz in third octaves is 125 Hz.
    const std::vector<uint8_t> shown = subdisptest::PrmLayerPixels();
    CLCDSubDispPrmDraw("125Hz GAIN", nullptr, &gUIFormatters->db01).Show(fader.GetToWrite());
    EXPECT_EQ(shown, subdisptest::PrmLayerPixels());
    EXPECT_STREQ(GeqBandFreqLabels[0], "20");
    EXPECT_STREQ(GeqBandFreqLabels[17], "1k");
    EXPECT_STREQ(GeqBandFreqLabels[30], "20k");
}

}  // namespace
