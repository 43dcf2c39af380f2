// The small display beside the F-keys in the running program, worked with
// real X input as a user works it: a value changed on the LCD (a control
// clicked, then the mouse wheel), on the panel (a strip's fader dragged) or
// with SENDS ON FADER reads on the sub-display under the channel's and the
// control's name in the words of the LCD's control: a pan as L63..C..R63, a
// level in dB ("-Inf dB" at the bottom), never as the parameter's raw number.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/kit/channel/ChEditCompGraph.h"
#include "console/panel/PanePanelChStrip.h"
#include "console/panel/PanePanelSwLED.h"
#include "console/panel/UIPanelLayer.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/ui/UISelectedCh.h"
#include "support/AppPanelFixture.h"
#include "support/CaseName.h"
#include "support/PanelInput.h"
#include "support/SubDispChecks.h"

namespace {

using test::kBesideLcd;

// How the row changes its value: one notch of the wheel on the LCD control
// it clicked first, or the strip's fader dragged up past its top.
enum class Change { kWheelUp, kWheelDown, kFaderToTop };

// A parameter of a channel.
struct SChPrm {
    int kind, index, prm;
    PrmId Id() const { return CTargetCh(kind, index).GetPrmId(index, prm, 0); }
};

struct SSubDispCase {
    const char* name = nullptr;
    const char* layer = nullptr;  // a layer key clicked first (its lines joined by a blank)
    int kind = kTargetChCh;       // then the SEL key of this channel
    int index = 0;
    std::vector<const char*> keys = {};  // then these panel keys, in order
    const char* window = nullptr;        // the window they show in front
    const char* fkey = nullptr;          // then this key of the computer keyboard
    void (*preset)() = nullptr;          // what the show holds before (as the user left it)
    SChPrm prm{};                        // the parameter the change makes (a send: to the first bus)
    Change change = Change::kWheelUp;
    const char* title = nullptr;  // what the sub-display then reads
    const char* value = nullptr;
    bool box = false;  // a value box on the LCD shows the same value
};

// AUX 1 and 2 linked, CH 1's send pan to them its own (PAN LINK off).
void LinkAux12()
{
    gCurSceneRW->Set(SChPrm{kTargetChAux, 0, kChPrmLink}.Id(), 1);
    gCurSceneRW->Set(SChPrm{kTargetChCh, 0, kChPrmAuxSendPanLink}.Id(), 0);
}

// CH 1's send to AUX 1 one step above the bottom (-Inf dB).
void Ch1Aux1SendAtMinus80()
{
    gCurSceneRW->Set(SChPrm{kTargetChCh, 0, kChPrmAuxSendLevel}.Id(), -800);
}

void PrintTo(const SSubDispCase& c, std::ostream* os)
{
    *os << c.name;
}

class SubDispInProgram : public test::AppPanelInputFixture, public ::testing::WithParamInterface<SSubDispCase> {
protected:
    // The panel key with this label, the topmost of several (the bus keys:
    // AUX 1 above MTX 1), once it shows.
    CPanePanelSwLEDwTS* Key(const std::string& label)
    {
        CPanePanelSwLEDwTS* found = nullptr;
        Pump([&] {
            found = nullptr;
            std::vector<LPane*> todo{root};
            while (!todo.empty()) {
                LPane* p = todo.back();
                todo.pop_back();
                auto* key = dynamic_cast<CPanePanelSwLEDwTS*>(p);
                if (key && key->IsVisible() && test::PanelInput::KeyLabel(*key) == label &&
                    (!found || key->GetRootRect().top < found->GetRootRect().top))
                    found = key;
                for (LPane* c = p->Children().GetTop(); c; c = c->GetNextObject()) todo.push_back(c);
            }
            return found != nullptr;
        });
        return found;
    }
    bool ClickKey(const std::string& label)
    {
        CPanePanelSwLEDwTS* key = Key(label);
        return key && input.Click(key->GetRootRect());
    }
    // The strip that shows the channel, once the layer shows it; -1 none.
    static int StripOf(int kind, int index)
    {
        int strip = -1;
        Pump([&] {
            for (int s = 0; test::PanelInput::LayerShown() && s <= ModelConfig().GetStripCount(); ++s) {
                const CTargetCh t = gUIPanelLayer->GetStripTarget(s);
                if (t.GetKind() == kind && t.GetIndex() == index) strip = s;
            }
            return strip >= 0;
        });
        return strip;
    }
    static std::string Front()
    {
        CHMIWindowGroup* group = GetLCDWindowGroup();
        CHMIWindow* w = group && !group->GetWindows().empty() ? group->GetWindows().front() : nullptr;
        return w && w->GetTitle() ? w->GetTitle() : "";
    }
    // The parameter a pane's control edits (0 for none).
    static PrmId PrmOf(CHMIPane* pane)
    {
        auto* holder = dynamic_cast<CHMIPaneCtrlHolder*>(pane);
        auto* listener = holder ? dynamic_cast<CPrmListener*>(holder->GetControl()) : nullptr;
        return listener ? listener->GetPrmId() : 0;
    }
    // The first visible pane of type T on the LCD, front window first,
    // whose control edits prm and that `also` accepts.
    template <class T, class Also>
    static T* OnLcd(PrmId prm, Also also)
    {
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows()) {
            std::vector<CHMIPane*> todo{w};
            while (!todo.empty()) {
                CHMIPane* p = todo.front();
                todo.erase(todo.begin());
                auto* t = dynamic_cast<T*>(p);
                if (t && p->IsVisible() && PrmOf(p) == prm && also(*t)) return t;
                for (CHMIPane* c = p->GetFirstChild(); c; c = c->GetNextSibling()) todo.push_back(c);
            }
        }
        return nullptr;
    }
    // The LCD control that edits prm and shows it on the sub-display.
    static CHMIPane* Control(PrmId prm)
    {
        CHMIPane* found = nullptr;
        Pump([&] {
            auto* frame = OnLcd<CLCDCursorFrame>(prm, [](CLCDCursorFrame& f) { return f.GetDrawer() != nullptr; });
            found = frame ? dynamic_cast<CHMIPane*>(frame) : nullptr;
            return found != nullptr;
        });
        return found;
    }
    // What a value box on the LCD shows of prm ("" without one).
    static std::string BoxText(PrmId prm)
    {
        CLCDPaneValueBox* box = OnLcd<CLCDPaneValueBox>(prm, [](CLCDPaneValueBox&) { return true; });
        if (!box) return "";
        char text[16] = {};
        if (CUIValueFormatter* f = box->GetFormatter())
            f->Format(box->GetDisplayValue(), text, sizeof text);
        else
            std::snprintf(text, sizeof text, "%d", box->GetDisplayValue());
        return text;
    }
    // A pane of the LCD in panel coordinates.
    static LRect OnPanel(CHMIPane* pane)
    {
        const LRect lcd = gMainFrame->GetLCDPane()->GetRootRect();
        const CHMIRect r = pane->GetGlobalRect();
        return LRect{lcd.left + r.left, lcd.top + r.top, lcd.left + r.right, lcd.top + r.bottom};
    }
    // The parameter layer as a drawer with this title and this value text
    // draws it; the layer is cleared and hidden again.
    static std::vector<uint8_t> Drawn(const char* title, const std::string& value)
    {
        const char* const texts[] = {value.c_str(), nullptr};
        CUIValueFormatterStr text(texts);
        CLCDSubDispPrmDraw(title, nullptr, &text).Show(0);
        std::vector<uint8_t> pixels = subdisptest::PrmLayerPixels();
        subdisptest::ClearSubDisp();
        return pixels;
    }
};

TEST_P(SubDispInProgram, ShowsTheValueAsTheLcdsControlShowsIt)
{
    const SSubDispCase& c = GetParam();
    if (c.preset) c.preset();
    ASSERT_TRUE(!c.layer || ClickKey(c.layer)) << c.layer;
    const int strip = StripOf(c.kind, c.index);
    ASSERT_GE(strip, 0) << "a strip with the channel";
    CPanePanelChSelSwLED* sel = test::PanelInput::SelKey(root, strip);
    ASSERT_TRUE(sel && input.Click(sel->GetRootRect()));
    ASSERT_TRUE(Pump([&] { return gSelTargetCh->GetKind() == c.kind && gSelTargetCh->GetIndex() == c.index; }))
        << "selected";
    for (const char* k : c.keys) {
        ASSERT_TRUE(ClickKey(k)) << k;
    }
    ASSERT_TRUE(!c.window || Pump([&] { return Front() == c.window; })) << Front();
    ASSERT_TRUE(!c.fkey || input.Key(c.fkey));
    const PrmId prm = c.prm.Id();
    const int before = gCurSceneRW->Get(prm);

    // What the sub-display must read, drawn before the change and cleared.
    const std::vector<uint8_t> wanted = Drawn(c.title, c.value);
    if (c.change == Change::kFaderToTop) {
        CPanePanelFader* fader = test::PanelInput::Fader(root, strip);
        ASSERT_NE(fader, nullptr);
        ASSERT_TRUE(Pump([&] { return gUIPanelLayer->GetStrip(strip)->GetFader().GetListener().GetPrmId() == prm; }))
            << "the strip's fader on the parameter";
        const LRect knob = test::PanelInput::Knob(*fader);
        ASSERT_TRUE(input.DragTo(knob, input.X(knob), fader->GetRootRect().top - 20));
    } else {
        CHMIPane* control = Control(prm);
        ASSERT_NE(control, nullptr) << "the LCD's control";
        ASSERT_TRUE(input.Click(OnPanel(control)));
        ASSERT_TRUE(Pump([&] { return control->GetCursor() && control->GetCursor()->IsCurrent(); }))
            << "the control has the cursor";
        ASSERT_TRUE(input.Scroll(kBesideLcd, c.change == Change::kWheelUp ? 1 : -1));
    }
    ASSERT_TRUE(Pump([&] { return gCurSceneRW->Get(prm) != before; })) << "the value changed";

    const bool shown = Pump([&] { return subdisptest::PrmLayerPixels() == wanted; }, 10000);
    if (!shown) {
        const std::vector<uint8_t> pixels = subdisptest::PrmLayerPixels();
        const int raw = gCurSceneRW->Get(prm);
        ADD_FAILURE() << "the sub-display does not read \"" << c.title << "\" \"" << c.value << "\""
                      << (pixels == Drawn(c.title, std::to_string(raw))
                              ? "; it shows the parameter's raw number " + std::to_string(raw)
                              : std::string());
    }
    if (c.box) {
        EXPECT_EQ(BoxText(prm), c.value) << "the LCD's box";
    }
}

// clang-format off
const SSubDispCase kSubDispCases[] = {
    {.name = "pan on the channel display", .prm = {kTargetChCh, 0, kChPrmPan},
     .title = "CH1 PAN", .value = "R1", .box = true},
    {.name = "balance of main on the channel display", .kind = kTargetChMain, .prm = {kTargetChMain, 0, kChPrmPan},
     .change = Change::kWheelDown, .title = "MAIN L BALANCE", .value = "L1", .box = true},
    {.name = "aux send on the channel display", .prm = {kTargetChCh, 0, kChPrmAuxSendLevel},
     .title = "CH1 AUX SEND1", .value = "-80.0dB"},
    {.name = "aux send pan on the channel display", .preset = &LinkAux12, .prm = {kTargetChCh, 0, kChPrmAuxSendPan},
     .title = "CH1 AUX PAN1", .value = "R1"},
    {.name = "matrix send on the channel display", .prm = {kTargetChCh, 0, kChPrmMtxSendLevel},
     .title = "CH1 MTX SEND1", .value = "-80.0dB"},
    {.name = "matrix from aux on the channel display", .layer = "AUX Mtx/Dca", .kind = kTargetChMtx,
     .prm = {kTargetChAux, 0, kChPrmMtxSendLevel}, .title = "MTX1 FROM AUX1", .value = "-80.0dB"},
    {.name = "aux send down to the bottom in the sends popup", .keys = {"SENDS"}, .window = "AUX / MTX SENDS",
     .preset = &Ch1Aux1SendAtMinus80, .prm = {kTargetChCh, 0, kChPrmAuxSendLevel}, .change = Change::kWheelDown,
     .title = "CH1 AUX SEND1", .value = "-Inf dB", .box = true},
    {.name = "aux send pan in the sends popup", .keys = {"SENDS"}, .window = "AUX / MTX SENDS", .preset = &LinkAux12,
     .prm = {kTargetChCh, 0, kChPrmAuxSendPan}, .title = "CH1 AUX PAN1", .value = "R1", .box = true},
    {.name = "threshold in the compressor overview", .keys = {"COMP"}, .window = "COMPRESSOR", .fkey = "F1",
     .prm = {kTargetChCh, 0, kCompPrmThreshold}, .title = "CH1 COMP THRE", .value = "-7.0dB"},
    {.name = "strip fader", .prm = {kTargetChCh, 0, kChPrmFader}, .change = Change::kFaderToTop,
     .title = "CH1 FADER", .value = " 10.0dB", .box = true},
    {.name = "aux send with sends on fader", .keys = {"SENDS ON FADER", "1"},
     .prm = {kTargetChCh, 0, kChPrmAuxSendLevel}, .change = Change::kFaderToTop,
     .title = "CH1 AUX1 SEND", .value = " 10.0dB"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Controls, SubDispInProgram, ::testing::ValuesIn(kSubDispCases), test::RowName());

}  // namespace
