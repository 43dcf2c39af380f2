// The screen frame's meter column: its meters and scale follow the meter
// mode, and the two MAIN meters show the levels the console sends.  The
// frame's clock follows the date-format setting, and a new second leaves its
// pixels as a whole redraw would.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <typeinfo>

#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/params/id/PrmNames.h"
#include "support/HMITaskFixture.h"
#include "support/golden.h"

using namespace hmitasktest;

namespace {

class MeterColumn : public HMITaskTest {
protected:
    CLCDPaneFrameMeter* Column() { return FramePane<CLCDPaneFrameMeter>(); }
    void SetMode(int mode)
    {
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmMeterKind), mode);
        Ticks(1);
    }
    // The meters of the column, left first.
    std::vector<CLCDPaneLvMeterVLF*> Meters()
    {
        std::vector<CLCDPaneLvMeterVLF*> out;
        for (CHMIPane* p = Column()->GetFirstChild(); p; p = p->GetNextSibling())
            if (auto* m = dynamic_cast<CLCDPaneLvMeterVLF*>(p)) out.push_back(m);
        return out;
    }
    // L and R of MAIN at the given codes.
    void Feed(int left, int right)
    {
        const uint8_t data[6] = {0x01, static_cast<uint8_t>(0x78 | left >> 7), static_cast<uint8_t>(left & 0x7F),
                                 0x02, static_cast<uint8_t>(0x00 | right >> 7), static_cast<uint8_t>(right & 0x7F)};
        ASSERT_TRUE(gLevelMeterManager->OnMeterData(kMeterDataAddress, data, sizeof data));
    }
    os::RgbaImage ColumnImage()
    {
        const CLCDGraphDevice& d = *GetLCDGraphDevice();
        const CHMIRect r = Column()->GetGlobalRect();
        os::RgbaImage out(r.Width(), r.Height());
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) {
                const CHMIColor c = CHMIColor::FromWord(*d.PixelWord(r.left + x, r.top + y));
                out.at(x, y) = 0xFF000000u | c.Rgb();
            }
        return out;
    }
};

TEST_F(MeterColumn, TheMeterModeChoosesTheMetersAndTheyFollowMainLAndR)
{
    struct Case {
        int mode;
        int kind;
        const std::type_info& left;
        const std::type_info& right;
    } cases[] = {
        {1, 2, typeid(CLCDPaneLvMeterVLF_BBC_L), typeid(CLCDPaneLvMeterVLF_BBC_R)},
        {2, 4, typeid(CLCDPaneLvMeterVLF_NORDIC_L), typeid(CLCDPaneLvMeterVLF_NORDIC_R)},
        {0, 0, typeid(CLCDPaneLvMeterVLF_L), typeid(CLCDPaneLvMeterVLF_R)},
    };
    ASSERT_EQ(Column()->GetMeterKind(), 0);
    for (const Case& c : cases) {
        SetMode(c.mode);
        EXPECT_EQ(Column()->GetMeterKind(), c.kind) << c.mode;
        const std::vector<CLCDPaneLvMeterVLF*> meters = Meters();
        ASSERT_EQ(meters.size(), 2u) << c.mode;
        const CLCDPaneLvMeterVLF& left = *meters[0];
        const CLCDPaneLvMeterVLF& right = *meters[1];
        EXPECT_EQ(typeid(left), c.left) << c.mode;
        EXPECT_EQ(typeid(right), c.right) << c.mode;
        EXPECT_EQ(meters[0]->GetRect().left, 22);
        EXPECT_EQ(meters[0]->GetRect().top, 31);
        EXPECT_EQ(meters[1]->GetRect().left, 36);
        EXPECT_EQ(meters[0]->GetMeter(), gLevelMeterManager->GetMeter(31));
        EXPECT_EQ(meters[1]->GetMeter(), gLevelMeterManager->GetMeter(32));
        EXPECT_TRUE(gLevelMeterManager->GetMeter(31)->IsActive());
    }
}

TEST_F(MeterColumn, BroadcastScalesWithLevelsGolden)
{
    for (int mode : {1, 2}) {
        SetMode(mode);
        Ticks(9);          // the two ticks a new meter skips
        Feed(959, 860);  // -6 dB and about -15.5 dB
        Ticks(3);
        ASSERT_GT(Meters()[0]->GetLevelPx(), Meters()[1]->GetLevelPx());
        EXPECT_TRUE(test::MatchesGolden(ColumnImage(), mode == 1 ? "hmi/frame/meter_column_bbc" : "hmi/frame/meter_column_nordic"))
            << mode;
    }
}

// The pixels of the frame's clock, as LCD words.
std::vector<uint32_t> ClockPixels(CHMIPane* clock)
{
    const CLCDGraphDevice& d = *GetLCDGraphDevice();
    const CHMIRect r = clock->GetGlobalRect();
    std::vector<uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(*d.PixelWord(x, y));
    return out;
}

TEST_F(HMITaskTest, TheFrameClockFollowsTheDateFormat)
{
    CLCDPaneCurTime* clock = FramePane<CLCDPaneCurTime>();
    ASSERT_NE(clock, nullptr);
    const std::vector<uint32_t> yearFirst = ClockPixels(clock);
    gLocalSysPrmRW->Set(SysPrmId(kSysPrmDateFormat), 0);
    Ticks(2);
    const std::vector<uint32_t> monthFirst = ClockPixels(clock);
    EXPECT_NE(monthFirst, yearFirst);
    gLocalSysPrmRW->Set(SysPrmId(kSysPrmDateFormat), 2);
    Ticks(2);
    EXPECT_EQ(ClockPixels(clock), yearFirst);
}

time_t gFakeNow = 0;
time_t FakeNow()
{
    return gFakeNow;
}

TEST_F(HMITaskTest, ANewSecondLeavesTheClockAsAWholeRedrawWould)
{
    CLCDPaneCurTime* clock = FramePane<CLCDPaneCurTime>();
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(gUIRtcManager, nullptr);
    // The pane and a margin around it: nothing outside may change either.
    auto area = [&] {
        const CLCDGraphDevice& d = *GetLCDGraphDevice();
        const CHMIRect r = clock->GetGlobalRect();
        std::vector<uint32_t> out;
        for (int y = std::max(r.top - 16, 0); y < std::min(r.bottom + 16, 480); ++y)
            for (int x = std::max(r.left - 16, 0); x < std::min(r.right + 16, 800); ++x)
                out.push_back(*d.PixelWord(x, y));
        return out;
    };
    // Seconds before the change: every digit place rolls over, and the date
    // with the last one (a month and a year end); some of them in each format.
    const time_t base = 1299628800;  // 9 March 2011, 00:00 UTC
    const time_t cases[] = {
        base + 9,   base + 59,  base + 599,  base + 3599, base + 35999, base + 86399, base + 3 * 3600 + 1111,
        1301615999, 1325375999, base + 43210};
    gUIRtcManager->SetClock(&FakeNow);
    for (int format : {2, 0, 1}) {
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmDateFormat), format);
        Ticks(2);
        for (time_t before : cases) {
            gFakeNow = before;
            clock->Draw();
            for (int step = 1; step <= 3; ++step) {
                gFakeNow = before + step;
                clock->OnClockTick();
                const std::vector<uint32_t> ticked = area();
                clock->Draw();
                EXPECT_EQ(ticked, area()) << "format " << format << ", " << before << " + " << step;
            }
        }
    }
    gUIRtcManager->SetClock(nullptr);
}

}  // namespace
