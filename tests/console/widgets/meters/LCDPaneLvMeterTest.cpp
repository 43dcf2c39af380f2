// Meter panes: level-to-pixel maps, segment images, incremental redraws, the
// indicator and the clip lamp, and pictures of every bar kind and scale.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/core/Hook.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/meters/LevelMeterScale.h"
#include "console/widgets/meters/LevelMeterSegImg.h"
#include "console/widgets/lcd/LCDDrawScript.h"
#include "console/params/id/PrmNames.h"
#include "support/GraphTestSupport.h"
#include "support/LcdWindowFixture.h"
#include "support/LevelMeterFixture.h"
#include "support/golden.h"

namespace {

// The levels noted here follow (code + 1) * 32 + 1: 768 * 32 + 1 = 24577 and 960 * 32 + 1 = 30721.
// By the same rule code 1023 reaches 32769, the top level in the tables below.
constexpr int kCodeMinus24 = 767;  // level 24577
constexpr int kCodeMinus6 = 959;   // level 30721
constexpr int kCodeFull = 1023;

TEST(LevelMeterPixels, MapsFollowTheirRules)
{
    // Four of the maps start above level 16384 and end at 32769. Level 24577, halfway between,
    // lies a third of the way up: 1 + 300 / 3 = 101 for VL, 1 + 36 / 3 = 13 for VS, 41 for VM and
    // 5 for GrVSS. VL_BBC already shows a pixel at level 1 and is full at 28673, as is VL_NORDIC.
    // Negative levels and the scale None give 0.
    struct Case {
        LvMeterScale scale;
        int level;
        int px;
    } cases[] = {
        {LvMeterScale::VL, 24577, 101},     {LvMeterScale::VL, 16384, 0},      {LvMeterScale::VL, 16385, 1},
        {LvMeterScale::VL, 32769, 301},     {LvMeterScale::VS, 16384, 0},      {LvMeterScale::VS, 32769, 37},
        {LvMeterScale::VS, 24577, 13},      {LvMeterScale::VM, 16384, 0},      {LvMeterScale::VM, 32769, 121},
        {LvMeterScale::VM, 24577, 41},      {LvMeterScale::GrVSS, 16384, 0},   {LvMeterScale::GrVSS, 16385, 1},
        {LvMeterScale::GrVSS, 24577, 5},    {LvMeterScale::GrVSS, 32769, 13},  {LvMeterScale::VL_BBC, 28673, 301},
        {LvMeterScale::VL_BBC, 28672, 300}, {LvMeterScale::VL_BBC, 1, 1},      {LvMeterScale::VL_BBC, 0, 0},
        {LvMeterScale::VL_NORDIC, 28673, 301}, {LvMeterScale::VL_NORDIC, 28672, 300},
        {LvMeterScale::VL_NORDIC, 8193, 51}, {LvMeterScale::VL, -5, 0},        {LvMeterScale::None, 32769, 0},
    };
    // The scale and the level are printed on failure, since the table entries have no names.
    for (const Case& c : cases)
        EXPECT_EQ(LevelMeterPixels(c.scale, c.level), c.px) << static_cast<int>(c.scale) << " " << c.level;
    // Every map only grows.
    for (LvMeterScale s : {LvMeterScale::VS, LvMeterScale::GrVSS, LvMeterScale::VM, LvMeterScale::VL,
                           LvMeterScale::VL_BBC, LvMeterScale::VL_NORDIC})
        for (int level = 1; level <= 32769; level += 7)
            ASSERT_LE(LevelMeterPixels(s, level - 7), LevelMeterPixels(s, level)) << static_cast<int>(s) << " " << level;
}

TEST(LevelMeterSegImg, ImagesAreTheirTemplateRowsRepeated)
{
    const CLevelMeterSegImg& vs = LevelMeterSegImgVS();
    // The low bits of the format carry the image width of 7, so x runs from 0 to 6 in the VS
    // cases.
    EXPECT_EQ(vs.GetOnImage()->mFormat, 0xC800 | 7);
    EXPECT_EQ(vs.GetOnImage()->Height(), 37);
    // Rows are picked on both sides of a change of band: 18 and 19 in VS, 40 and 41 in VL_BBC, 50
    // and 51 in VL_NORDIC. Columns 0 and 6 are checked as well, because the edges differ from the
    // middle: row 18 of VS has 0xFE85 at x 3 and 0xCD24 at x 6.
    struct Case {
        const CLevelMeterSegImg& image;
        bool on;
        int x, y;
        uint16_t pixel;
    } cases[] = {
        {vs, false, 3, 0, 0x3021},   {vs, false, 3, 18, 0x3141}, {vs, false, 3, 19, 0x0102},
        {vs, true, 3, 0, 0xE0E7},    {vs, true, 0, 1, 0xFF0B},   {vs, true, 3, 18, 0xFE85},
        {vs, true, 6, 18, 0xCD24},   {vs, true, 0, 19, 0x352C},  {vs, true, 0, 36, 0x04C8},
        {vs, true, 6, 36, 0x03C6},   {LevelMeterSegImgVL_BBC(), true, 5, 40, 0xE0E7},
        {LevelMeterSegImgVL_BBC(), true, 5, 41, 0xFE85}, {LevelMeterSegImgVL_BBC(), true, 5, 121, 0x04C8},
        {LevelMeterSegImgVL_NORDIC(), false, 5, 50, 0x3021}, {LevelMeterSegImgVL_NORDIC(), false, 5, 51, 0x3141},
        {LevelMeterSegImgVL_NORDIC(), true, 0, 300, 0x03C6}, {LevelMeterSegImgVL(), false, 10, 151, 0x0102},
        {LevelMeterSegImgGrVS(), false, 0, 0, 0xEBB0}, {LevelMeterSegImgGrVS(), false, 6, 20, 0xC8A6},
        {LevelMeterSegImgGrVS(), false, 3, 36, 0x9884}, {LevelMeterSegImgGrVS(), true, 3, 36, 0x3021},
        {LevelMeterSegImgGrVSS(), false, 3, 0, 0xE989}, {LevelMeterSegImgGrVSS(), false, 1, 5, 0xE0E7},
        {LevelMeterSegImgGrVM(), false, 0, 120, 0xC8A6}, {LevelMeterSegImgVM(), true, 3, 61, 0x04C8},
    };
    for (const Case& c : cases) EXPECT_EQ(c.image.Pixel(c.on, c.x, c.y), c.pixel) << c.x << "," << c.y;
}

TEST(LCDPaneLevelIndi, FourImagesByLevel)
{
    // Each limit belongs to the lower image: 16384 is still image 0 and 16385 is image 1. The same
    // holds at 26624 and 32768, so image 3 is kept for levels above 32768.
    struct Case {
        int level, image;
    } cases[] = {{0, 0}, {16384, 0}, {16385, 1}, {26624, 1}, {26625, 2}, {32768, 2}, {32769, 3}};
    for (const Case& c : cases) EXPECT_EQ(CLCDPaneLevelIndi::LevelToImage(c.level), c.image) << c.level;
}

// A large bar that records what it draws.
class ProbeVLF : public CLCDPaneLvMeterVLF {
public:
    using CLCDPaneLvMeterVLF::CLCDPaneLvMeterVLF;
    void DrawBar(CHMIGraphPort& port, CLevelMeter& meter) override
    {
        // The clip rectangle at this moment is the area being redrawn. It is stored before the
        // base class draws, which could change the clip.
        bars.push_back(port.GetClipRect());
        CLCDPaneLvMeterVLF::DrawBar(port, meter);
    }
    void DrawOver(CHMIGraphPort& port, CLevelMeter& meter) override
    {
        // Counted apart from the bars, so a test can tell a redraw of the over block from one of
        // the level.
        ++overs;
        CLCDPaneLvMeterVLF::DrawOver(port, meter);
    }
    // One rectangle per DrawBar call. Opening the screen already draws once, so tests clear this
    // and overs before the step they measure.
    std::vector<CHMIRect> bars;
    int overs = 0;
};

// Meter panes on an LCD screen over the meter manager.
class MeterPanes : public metertest::MeterTest {
protected:
    void SetUp() override
    {
        // The LCD globals come first and the meter manager second; the window group and the draw
        // script interpreter build on them.
        lcd = std::make_unique<graphtest::LcdGlobals>();
        MeterTest::SetUp();
        // Creates the LCD group and makes it the active one, so that windows opened from scripts
        // go there.
        activeGroup.emplace(CreateLCDWindowGroup());
        drawScript.emplace(gHMIDrawScript, &LCDDrawScript());
    }
    void TearDown() override
    {
        // Panes refer to their meters, so the windows close while the meter manager still exists.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        // The scoped activation ends before its group is destroyed, otherwise the active group
        // would point to a deleted object for a moment.
        activeGroup.reset();
        DestroyLCDWindowGroup();
        drawScript.reset();
        MeterTest::TearDown();
        // Last, as the first thing that was created.
        lcd.reset();
    }
    CHMIWindow* OpenScreen(const std::function<void(CHMIScriptBuilder&)>& body, int color = 66)
    {
        // Kept in the fixture and not in a local, so the script is still there after this method
        // returns and the window is in use.
        script = CHMIScriptBuilder().Add<lcdtest::TestScreen>(color).Children(body).Build();
        CHMIWindow* w = OpenWindowScript(&script);
        // Draws the screen at once. Later drawing then comes from meter changes and not from the
        // opening of the window.
        HMIRedrawWindowGroups();
        return w;
    }
    template <class T>
    static T* Find(CHMIPane* pane)
    {
        // Depth first: a child is tested, then its subtree, then its next sibling. The starting
        // pane itself is not tested, and it must not be null.
        for (CHMIPane* p = pane->GetFirstChild(); p; p = p->GetNextSibling()) {
            if (auto* t = dynamic_cast<T*>(p)) return t;
            if (T* t = Find<T>(p)) return t;
        }
        return nullptr;
    }
    void HoldPeaks()
    {
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmMeterPeakHold), 1);
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmMeterHoldTime), 4);
        // Written settings take effect for the meters when they are applied here, so both are set
        // first.
        manager->ApplySettings();
    }
    // Feeds every slot its code, with a peak at -6 dB first when asked.
    void Levels(const std::vector<std::pair<int, int>>& slots, bool peakFirst)
    {
        // Lets the meters settle after the screen opened, before the first codes arrive.
        Tick(3);
        if (peakFirst) {
            // One tick at the higher code sets the peak. The codes that follow are lower, and with
            // peaks held the mark stays above the bar.
            for (auto [slot, code] : slots) Feed(slot, kCodeMinus6);
            Tick();
        }
        for (auto [slot, code] : slots) Feed(slot, code);
        // Enough ticks for the bars to reach the fed level after a higher peak.
        Tick(12);
    }
    os::RgbaImage Lcd() const { return graphtest::ToImage(*lcd->device); }

    // The members are optional or held by pointer so that SetUp and TearDown decide when each is
    // created and destroyed, not the order of declaration.
    std::unique_ptr<graphtest::LcdGlobals> lcd;
    std::optional<ScopedActiveWindowGroup> activeGroup;  // the LCD's group, from SetUp to TearDown
    std::optional<HookInstaller<CHMIDrawScript*>> drawScript;  // the LCD interpreter, from SetUp to TearDown
    CHMIScript script;
};

TEST_F(MeterPanes, RedrawsOnlyWhatChanged)
{
    OpenScreen([](CHMIScriptBuilder& b) { b.Add<ProbeVLF>(HMIPt(100, 20), 48); });
    auto* pane = Find<ProbeVLF>(GetLCDWindowGroup()->FindWindow(kWinIdScreen));
    ASSERT_NE(pane, nullptr);
    // Peaks are held from the start, because the second half of the test needs a peak that stays
    // while the level falls.
    HoldPeaks();
    Tick(3);
    // Drops what the opening of the screen recorded, so the next entry belongs to the level change
    // alone.
    pane->bars.clear();
    pane->overs = 0;
    Feed(48, kCodeMinus24);
    Tick();
    // Level 24577 gives 101 of 301 pixels on the VL map. The change from 0 must lead to a single
    // DrawBar call.
    ASSERT_EQ(pane->GetLevelPx(), 101);
    ASSERT_EQ(pane->bars.size(), 1u);
    const CHMIPoint o = pane->GetOrigin();
    // The bar area begins 16 below the origin and is 301 high. Its new top is 16 + 301 - 101 = 216
    // and its end 318, so 102 rows are redrawn and the rest of the bar is left alone.
    EXPECT_EQ(pane->bars[0], CHMIRect(o.x + 2, o.y + 16 + 301 - 101, o.x + 13, o.y + 16 + 301 + 1))
        << "from the new top down to one row below the bar";
    EXPECT_EQ(pane->overs, 0);

    // A peak that falls back to 0 under a steady level: the old peak's row
    // down to the bottom of the bar.
    Feed(48, kCodeMinus6);
    Tick();
    // Back to the lower code. After the ticks the level is at 101 again, while the held peak stays
    // higher.
    Feed(48, kCodeMinus24);
    Tick(10);
    ASSERT_EQ(pane->GetLevelPx(), 101);
    // Saved now, because the pane reports 0 once the peak is gone and the expected rectangle
    // starts at the old one.
    const int peakPx = pane->GetPeakPx();
    ASSERT_GT(peakPx, 101);
    pane->bars.clear();
    pane->overs = 0;
    gLocalSysPrmRW->Set(SysPrmId(kSysPrmMeterPeakHold), 0);  // peak hold off: the peak goes
    manager->ApplySettings();
    Tick();
    // One redraw covers the change, although the level itself did not move.
    ASSERT_EQ(pane->bars.size(), 1u);
    EXPECT_EQ(pane->GetLevelPx(), 101);
    EXPECT_EQ(pane->GetPeakPx(), 0);
    // Same columns and bottom as before, with the top taken from the old peak: clearing its row
    // means redrawing from there down.
    EXPECT_EQ(pane->bars[0], CHMIRect(o.x + 2, o.y + 16 + 301 - peakPx, o.x + 13, o.y + 16 + 301 + 1));
    EXPECT_EQ(pane->overs, 0) << "the over state did not change";
}

TEST_F(MeterPanes, AChangeOfTheOverStateAloneRedrawsOnlyTheOverBlock)
{
    OpenScreen([](CHMIScriptBuilder& b) { b.Add<ProbeVLF>(HMIPt(100, 20), 48); });
    auto* pane = Find<ProbeVLF>(GetLCDWindowGroup()->FindWindow(kWinIdScreen));
    ASSERT_NE(pane, nullptr);
    Tick(3);
    Feed(48, kCodeFull);
    Tick();
    // Checks the starting point: unless the over state is on, its end could not be seen below.
    ASSERT_TRUE(Meter(48).GetOver());
    Feed(48, kCodeFull);
    Tick(40);  // the level stays at full scale; the over indication ends after 2 s
    // Cleared after the 40 ticks, so just the last tick is measured.
    pane->bars.clear();
    pane->overs = 0;
    // A single tick with a long time step carries the meter past the end of the over indication.
    Tick(1, 3000);
    EXPECT_FALSE(Meter(48).GetOver());
    // The level in pixels is the same as before, so the bar is not touched and one DrawOver call
    // does the work.
    EXPECT_TRUE(pane->bars.empty());
    EXPECT_EQ(pane->overs, 1);
}

TEST_F(MeterPanes, AScreenPaneIsAskedForUntilTheScreenCloses)
{
    Tick();
    // Messages sent before the pane existed are dropped, so the counts below start from 0.
    metertest::gSent.clear();
    OpenScreen([](CHMIScriptBuilder& b) { b.Add<CLCDPaneLvMeterVSF>(HMIPt(10, 10), 48); });
    Tick();
    ASSERT_EQ(metertest::gSent.size(), 1u);
    EXPECT_EQ(metertest::gSent[0].bytes[0], 7);
    // The request carries a mark in byte 9 while the pane on slot 48 is open; after the close the
    // same byte is 0.
    EXPECT_EQ(metertest::gSent[0].bytes[9], 0x40);
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    // Closing the window already releases the meter, before the next tick runs.
    EXPECT_FALSE(Meter(48).IsActive());
    Tick();
    // The change in what is wanted leads to one more message, sent on the tick and not by the
    // close.
    ASSERT_EQ(metertest::gSent.size(), 2u);
    EXPECT_EQ(metertest::gSent[1].bytes[9], 0);
}

TEST_F(MeterPanes, APaneOnNoSlotDrawsTheEmptyMeterAndNeverRedraws)
{
    OpenScreen([](CHMIScriptBuilder& b) { b.Add<ProbeVLF>(HMIPt(100, 20), -1); });
    auto* pane = Find<ProbeVLF>(GetLCDWindowGroup()->FindWindow(kWinIdScreen));
    ASSERT_NE(pane, nullptr);
    // Index -1 gives the pane no meter at all, a case the drawing has to handle.
    EXPECT_EQ(pane->GetMeter(), nullptr);
    EXPECT_EQ(pane->bars.size(), 1u) << "drawn once with the window";
    // Feeds full scale to the whole range of slots from 1 up, to show that the pane does not pick
    // up a neighbour's level.
    for (int slot = 1; slot < kLevelMeterCount; ++slot) Feed(slot, kCodeFull);
    Tick(5);
    EXPECT_EQ(pane->bars.size(), 1u);
    EXPECT_EQ(pane->GetLevelPx(), 0);
}

TEST_F(MeterPanes, IndicatorAndClipLampFollowTheirMeter)
{
    OpenScreen([](CHMIScriptBuilder& b) {
        // Built without a slot, unlike the lamp, so its meter stays null until SetMeterIndex is
        // called.
        b.Add<CLCDPaneLevelIndi>(HMIPt(10, 10));
        b.Add<CLCDPaneClipIndi1>(HMIPt(30, 10), 49);
    });
    CHMIWindow* w = GetLCDWindowGroup()->FindWindow(kWinIdScreen);
    auto* indi = Find<CLCDPaneLevelIndi>(w);
    auto* lamp = Find<CLCDPaneClipIndi1>(w);
    // Both pointers are checked before the first use, as Find gives null for a missing pane.
    ASSERT_TRUE(indi && lamp);
    EXPECT_EQ(indi->GetMeter(), nullptr);
    // Binding a slot also makes its meter active, which the next line checks; the codes are fed
    // afterwards.
    indi->SetMeterIndex(48);
    EXPECT_TRUE(Meter(48).IsActive());
    Tick(3);
    Feed(48, kCodeMinus24);
    Feed(49, kCodeFull);
    Tick();
    // Level 24577 lies between 16385 and 26624, so image 1. Full scale moves the indicator to
    // image 3 further down.
    EXPECT_EQ(indi->GetImageNumber(), 1);
    EXPECT_TRUE(lamp->GetLampState());
    Feed(48, kCodeFull);
    Tick();
    EXPECT_EQ(indi->GetImageNumber(), 3);
}

TEST_F(MeterPanes, ScreenCodeBuildsSmallBarsByOffset)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder&) {});
    // The offset packs y in the high 16 bits and x in the low ones: 40 << 16 | 30 puts the pane at
    // left 30 and top 40. No script is involved, yet the slot's meter becomes active just the
    // same.
    auto* pane = new CLCDPaneLvMeterVSF(w, 40u << 16 | 30u, 48);
    EXPECT_EQ(pane->GetRect().left, 30);
    EXPECT_EQ(pane->GetRect().top, 40);
    EXPECT_EQ(pane->GetSize(), CHMIPoint(11, 49));
    EXPECT_TRUE(Meter(48).IsActive());
}

// Every bar kind empty, at -24 dB with a peak, and full with over.
TEST_F(MeterPanes, LargeBarsGolden)
{
    // Has to come before the levels are fed, or the -6 dB peak of the middle group would not be
    // held for the picture.
    HoldPeaks();
    OpenScreen([](CHMIScriptBuilder& b) {
        for (int state = 0; state < 3; ++state) {
            // One group per state at x 10, 245 and 480. Twelve bars take 159 pixels and twelve
            // gaps of 4 take 48, so the 207 in total fit in the step of 235.
            int x = 10 + state * 235;
            // Twelve slots per group: 203 to 214 for the empty state, 215 to 226 for -24 dB and
            // 227 to 238 for full scale. The loops that feed the levels depend on these ranges.
            int slot = 203 + state * 12;
            // The bar type travels in an empty tag, so the lambda can be called without naming a
            // template argument. x and slot are captured by reference, so each call moves on to
            // the next place and the next meter.
            auto add = [&](auto tag, int width) {
                using T = typename decltype(tag)::type;
                b.Add<T>(HMIPt(x, 20), slot++);
                x += width + 4;
            };
            add(std::type_identity<CLCDPaneLvMeterVLF>{}, 15);
            add(std::type_identity<CLCDPaneLvMeterVLF_L>{}, 13);
            add(std::type_identity<CLCDPaneLvMeterVLF_C>{}, 11);
            add(std::type_identity<CLCDPaneLvMeterVLF_R>{}, 14);
            add(std::type_identity<CLCDPaneLvMeterVLF_BBC>{}, 15);
            add(std::type_identity<CLCDPaneLvMeterVLF_BBC_L>{}, 13);
            add(std::type_identity<CLCDPaneLvMeterVLF_BBC_C>{}, 11);
            add(std::type_identity<CLCDPaneLvMeterVLF_BBC_R>{}, 14);
            add(std::type_identity<CLCDPaneLvMeterVLF_NORDIC>{}, 15);
            add(std::type_identity<CLCDPaneLvMeterVLF_NORDIC_L>{}, 13);
            add(std::type_identity<CLCDPaneLvMeterVLF_NORDIC_C>{}, 11);
            add(std::type_identity<CLCDPaneLvMeterVLF_NORDIC_R>{}, 14);
        }
    });
    std::vector<std::pair<int, int>> minus24, full;
    // Fills the second and third groups. The slots from 203 are left out, which keeps the first
    // group empty.
    for (int i = 0; i < 12; ++i) {
        minus24.push_back({215 + i, kCodeMinus24});
        full.push_back({227 + i, kCodeFull});
    }
    // The -24 dB group gets its peak first and then its level; the full group goes straight to
    // full scale and needs no peak before it.
    Levels(minus24, true);
    Levels(full, false);
    // Brings the LCD up to date before the picture is compared.
    HMIRedrawWindowGroups();
    EXPECT_TRUE(test::MatchesGolden(Lcd(), "lcd/meters/bars_large"));
}

TEST_F(MeterPanes, SmallBarsAndScalesGolden)
{
    HoldPeaks();
    OpenScreen([](CHMIScriptBuilder& b) {
        for (int state = 0; state < 3; ++state) {
            // The ten bars take 103 pixels and their gaps 40, so 143 fit in the step of 150.
            int x = 10 + state * 150;
            // Seven level bars and three GR bars per state, counted separately: level slots start
            // at 48, 55 and 62, GR slots at 80, 83 and 86.
            int slot = 48 + state * 7;
            int gr = 80 + state * 3;
            auto add = [&](auto tag, int width, int s) {
                using T = typename decltype(tag)::type;
                b.Add<T>(HMIPt(x, 20), s);
                x += width + 4;
            };
            add(std::type_identity<CLCDPaneLvMeterVS>{}, 11, slot++);
            add(std::type_identity<CLCDPaneLvMeterVSF>{}, 11, slot++);
            add(std::type_identity<CLCDPaneLvMeterVSF_L>{}, 10, slot++);
            add(std::type_identity<CLCDPaneLvMeterVSF_R>{}, 9, slot++);
            add(std::type_identity<CLCDPaneLvMeterVMF>{}, 11, slot++);
            add(std::type_identity<CLCDPaneLvMeterVMF_L>{}, 10, slot++);
            add(std::type_identity<CLCDPaneLvMeterVMF_R>{}, 9, slot++);
            // The GR bars draw their slots from gr, so they do not use up numbers of the level
            // bars.
            add(std::type_identity<CLCDPaneLvMeterGrVSF>{}, 12, gr++);
            add(std::type_identity<CLCDPaneLvMeterGrVSSF>{}, 8, gr++);
            add(std::type_identity<CLCDPaneLvMeterGrVMF>{}, 12, gr++);
        }
        b.Add<CLCDPaneLevelIndi>(HMIPt(470, 20));
        // Slot 75 lies outside the level slots 48 to 68 and the GR slots 80 to 88, so the lamp
        // shares its meter with no bar.
        b.Add<CLCDPaneClipIndi1>(HMIPt(490, 20), 75);
    });
    std::vector<std::pair<int, int>> minus24, full;
    // Second and third group of level bars; the slots from 48 are not fed and stay empty.
    for (int i = 0; i < 7; ++i) {
        minus24.push_back({55 + i, kCodeMinus24});
        full.push_back({62 + i, kCodeFull});
    }
    // The same split for the GR bars, with 80 to 82 left empty.
    for (int i = 0; i < 3; ++i) {
        minus24.push_back({83 + i, kCodeMinus24});
        full.push_back({86 + i, kCodeFull});
    }
    // Joins the full group so that the lamp is lit in the picture.
    full.push_back({75, kCodeFull});
    Levels(minus24, true);
    Levels(full, false);
    HMIRedrawWindowGroups();

    // The scales on the screen's port, under the bars.
    CLCDWindow* w = static_cast<CLCDWindow*>(GetLCDWindowGroup()->FindWindow(kWinIdScreen));
    // Draws directly on the window's port, outside the panes. This comes after the redraw above,
    // so the bars are already there and the scales go on top of what was drawn.
    CHMIGraphPort& port = w->PreparePort();
    DrawMeterScaleItem(&DrawMeterTicks25, port, 40, 200 - 30);
    DrawMeterScaleItem(&DrawScaleDbfs25, port, 44, 197 - 30);
    // The same ticks at the same height, with 0x8000 set in the last argument, so the picture
    // holds both forms. The S2 marks and the last ticks below are paired in the same way.
    DrawMeterScaleItem(&DrawMeterTicks25, port, 55, (200 - 30) | 0x8000);
    DrawMeterScaleItem(&DrawMeterTicks25, port, 100, 170);
    DrawMeterScaleItem(&DrawScaleNordic, port, 104, 167);
    DrawMeterScaleItem(&DrawMeterTicks20, port, 160, 170);
    // Set for the BBC scale, which follows. The colour belongs to the port and not to one call, so
    // moving this line could change other items too.
    port.SetForeColor(10);
    DrawMeterScaleItem(&DrawScaleBbc, port, 162, 167);
    DrawMeterScaleItem(&DrawMeterTicks10Plain, port, 200, 170);
    DrawMeterScaleItem(&DrawMeterMarksS, port, 210, 170);
    DrawMeterScaleItem(&DrawMeterMarksS2, port, 220, 170);
    DrawMeterScaleItem(&DrawMeterMarksS2, port, 230, 170 | 0x8000);
    DrawMeterScaleItem(&DrawMeterMarksM, port, 240, 170);
    DrawMeterScaleItem(&DrawMeterTicks10, port, 284, 181);
    DrawMeterScaleItem(&DrawMeterTicks10, port, 298, 181 | 0x8000);
    EXPECT_TRUE(test::MatchesGolden(Lcd(), "lcd/meters/bars_small_and_scales"));
}

}  // namespace
