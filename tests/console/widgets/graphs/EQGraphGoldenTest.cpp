// The graphs on the LCD, drawn in-process from pane scripts: a channel EQ
// (the EQ popup's 451 x 121) with a boost, a cut and the high-pass filter
// drawn apart while the EQ is off, an 8-band graph with its markers and a
// key-in band-pass; and the three parametric EQ panes with grids, labels and
// markers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "host/core/Hook.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "console/widgets/graphs/LCDPaneEQGraphCh.h"
#include "console/widgets/graphs/LCDPanePEQGraph.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "support/LcdWidgetFixture.h"
#include "support/UICtrlFixture.h"
#include "support/golden.h"

namespace {

using lcdwidgettest::KeepDrawScript;

CEQGraphRatioTable& Table(int width)
{
    static CEQGraphRatioTable wide(0), narrow(0);
    return width > 300 ? wide : narrow;
}

// The EQ popup's graph with a decade grid under the curve.
class PopupEQGraph : public CLCDPaneEQGraphSelCh {
public:
    PopupEQGraph(CDataStream& stream, CHMIPane* parent) : CLCDPaneEQGraphSelCh(stream, parent, &Table(451))
    {
        mScale.SetWidth(GetSize().x);
    }
    void DrawGrid(CHMIGraphPort& port) override { mScale.DrawScale(port, GetSize(), 5); }

private:
    CLCDGraphScaleDraw5 mScale;
};

class MarkedEQGraph8 : public CLCDPaneEQGraph8SelCh {
public:
    MarkedEQGraph8(CDataStream& stream, CHMIPane* parent) : CLCDPaneEQGraph8SelCh(stream, parent, &Table(240))
    {
        SetMarkersShown(true);
    }
};

// A key-in filter on CH 2's EQ band 1 parameters.
class KeyInGraph : public CLCDPaneKeyInFltGraph {
public:
    KeyInGraph(CDataStream& stream, CHMIPane* parent) : CLCDPaneKeyInFltGraph(stream, parent, &Table(240))
    {
        auto bind = [](CPrmListener& l, int prm) { l.InitPrm(ScenePrmId::Make(kPrmBlockCh, 1, 0, prm)); };
        bind(GetSwitchListener(), kChPrmEqSw);
        bind(GetTypeListener(), kChPrmEqBandType);
        bind(GetFreqListener(), kChPrmEqBandFreq);
        bind(GetQListener(), kChPrmEqBandQ);
    }
};

// The screen side of a parametric EQ: fixed bands.
template <class Pane>
class PEQ : public Pane {
public:
    PEQ(CDataStream& stream, CHMIPane* parent) : Pane(stream, parent) {}
    void GetBand(int band, SPEQBandRecord& record) override
    {
        struct Band {
            int type, hz;
            double db, q;
            bool active;
        };
        static constexpr Band kBands[8] = {{6, 40, 0, 0.7, true},   {1, 120, 4, 1, true},  {0, 400, -9, 3, true},
                                           {0, 1500, 6, 1.2, true}, {8, 3000, 0, 4, true}, {0, 6000, -4, 2, false},
                                           {2, 9000, 5, 1, true},   {5, 16000, 0, 0.8, true}};
        const Band& b = kBands[band];
        record.type = b.type;
        record.active = b.active;
        record.prm.SetFreq(CQ15(b.hz));
        record.prm.SetGain(CQ15(b.db));
        record.prm.SetQ(CQ15(b.q));
    }
};

// A label script in colour 10 at (x, y).
const uint8_t* Labels(const uint8_t* labels, int x, int y)
{
    graphtest::ScriptBuilder s;
    s.Op(4).Byte(10).Byte(255).Op(3).Point(x, y).Ref(HMIScriptRefScript(labels));
    return KeepDrawScript(s);
}

class GraphGolden : public ctrltest::UICtrlTest {
protected:
    void SetUp() override
    {
        UICtrlTest::SetUp();
        lcd = std::make_unique<graphtest::LcdGlobals>();
        activeGroup.emplace(CreateLCDWindowGroup());
        drawScript.emplace(gHMIDrawScript, &LCDDrawScript());
        ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 0));
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        activeGroup.reset();
        DestroyLCDWindowGroup();
        drawScript.reset();
        lcd.reset();
        UICtrlTest::TearDown();
    }
    void Raw(int ch, int prm, int value, int element = 0)
    {
        WritePrmValue(GetChPrmDesc(prm, element), LocateChPrm(Scene(kPrmBlockCh, ch), prm, element), value);
    }
    void Band(int ch, int element, int type, int hz, int tenthsDB, int q100)
    {
        Raw(ch, kChPrmEqBandType, type, element);
        Raw(ch, kChPrmEqBandFreq, hz, element);
        Raw(ch, kChPrmEqBandGain, tenthsDB, element);
        Raw(ch, kChPrmEqBandQ, q100, element);
    }
    CHMIWindow* Open(const std::function<void(CHMIScriptBuilder&)>& body)
    {
        script = CHMIScriptBuilder().Add<lcdtest::TestScreen>(0).Children(body).Build();
        CHMIWindow* window = OpenWindowScript(&script);
        lcdtest::Tick(4);  // the graphs draw again 20 ms after their binding
        return window;
    }
    int ScreenPixel(int x, int y) const
    {
        return graphtest::PaletteIndexOf(*lcd->device->PixelWord(kLCDScreenArea.left + x, kLCDScreenArea.top + y));
    }

    std::unique_ptr<graphtest::LcdGlobals> lcd;
    std::optional<ScopedActiveWindowGroup> activeGroup;  // the LCD's group, from SetUp to TearDown
    std::optional<HookInstaller<CHMIDrawScript*>> drawScript;  // the LCD interpreter, from SetUp to TearDown
    CHMIScript script;
};

TEST_F(GraphGolden, ChannelEightBandAndKeyInGraphs)
{
    // CH 1: EQ off, high-pass at 120 Hz, a boost at 500 Hz and a cut at 4 kHz.
    Raw(0, kChPrmEqSw, 0);
    Raw(0, kChPrmHpfSw, 1);
    Raw(0, kChPrmHpfFreq, 120);
    Band(0, 0, 1, 80, 0, 100);
    Band(0, 1, 0, 500, 90, 150);
    Band(0, 2, 0, 4000, -120, 300);
    Band(0, 3, 2, 10000, 30, 100);
    // CH 2: a key-in band-pass at 1 kHz, Q 2.
    Raw(1, kChPrmEqSw, 1);
    Band(1, 0, 2, 1000, 0, 200);

    CHMIWindow* w = Open([](CHMIScriptBuilder& b) {
        b.Add<PopupEQGraph>(HMIPt(10, 20), HMISz(451, 121));
        b.Add<MarkedEQGraph8>(HMIPt(470, 20), HMISz(240, 121));
        b.Add<KeyInGraph>(HMIPt(470, 170), HMISz(240, 61));
        b.Add<CHMIPaneScript>(HMIPt(0, 0), Labels(EQGraphSmallFreqLabels(), 470, 236));
    });
    ASSERT_NE(w, nullptr);

    // The filter alone in 134 over the bands in 6.
    EXPECT_EQ(ScreenPixel(10 + 2, 20 + 120), kGraphCurveColor) << "the filter's cut at 20 Hz";
    const int boost = 10 + 451 - Table(451).FindStart(CQ15(500));
    EXPECT_EQ(ScreenPixel(boost, 20 + 60 - 20), kGraphOffColor) << "the boost in the EQ-off colour";
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "lcd/graphs/channel_eq"));
}

TEST_F(GraphGolden, ParametricEQPanes)
{
    CHMIWindow* w = Open([](CHMIScriptBuilder& b) {
        b.Add<PEQ<CLCDPanePEQGraphL>>(HMIPt(40, 8));
        b.Add<CHMIPaneScript>(HMIPt(0, 0), Labels(PEQGraphDBLabelsL(), 14, 4));
        b.Add<CHMIPaneScript>(HMIPt(0, 0), Labels(PEQGraphFreqLabelsL(), 40, 172));
        b.Add<PEQ<CLCDPanePEQGraphM>>(HMIPt(40, 196));
        b.Add<CHMIPaneScript>(HMIPt(0, 0), Labels(PEQGraphDBLabelsM(), 14, 192));
        b.Add<CHMIPaneScript>(HMIPt(0, 0), Labels(PEQGraphFreqLabelsL(), 40, 240));
        b.Add<PEQ<CLCDPanePEQGraphS>>(HMIPt(40, 268));
        b.Add<CHMIPaneScript>(HMIPt(0, 0), Labels(PEQGraphFreqLabelsS(), 40, 310));
    });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ScreenPixel(40 + 7, 8 + 2), kGraphGridColor) << "the 20 Hz line, dotted on even y";
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "lcd/graphs/peq"));
}

}  // namespace
