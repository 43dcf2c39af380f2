// The clock manager: time and date texts in the three date formats, and
// listeners told once per new second however often it ticks.
#include "console/widgets/ui/UIRtcManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "console/params/id/PrmNames.h"
#include "support/ProjectFixture.h"
#include "support/ScopedGlobal.h"

namespace {

// The time the manager sees. Cases move it by hand, so no case waits for a real second.
time_t gNow = 0;
time_t RtcTestClock() { return gNow; }

// Takes calendar numbers, so month 3 becomes tm_mon 2 and year 2011 becomes 111. With tm_isdst at
// -1, mktime works out daylight saving itself, and the texts match in whatever time zone the tests
// run.
time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return mktime(&t);
}

// The cases never register it by hand; constructing it is enough to be told, and destroying it
// ends that.
class RtcCounter : public CUIRtcListener {
public:
    void OnClockTick() override { ++ticks; }
    void OnDateFormatChanged() override { ++formatChanges; }
    int ticks = 0;
    int formatChanges = 0;
};

class RtcManager : public projtest::ProjectTest {
protected:
    void SetUp() override
    {
        projtest::ProjectTest::SetUp();
        // Set before the manager is built, because the second of construction counts as already
        // known. The single-digit parts show up a missing leading zero, and day 9 and month 3
        // cannot be mistaken for each other.
        gNow = LocalTime(2011, 3, 9, 7, 5, 9);
        rtcManager = std::make_unique<CUIRtcManager>(&RtcTestClock);
        rtc.emplace(gUIRtcManager, rtcManager.get());
    }
    void TearDown() override
    {
        // The global is restored before the manager it points to is destroyed.
        rtc.reset();
        rtcManager.reset();
        projtest::ProjectTest::TearDown();
    }
    static std::string Date()
    {
        char text[16];
        gUIRtcManager->FormatDate(text, sizeof text);
        return text;
    }

    std::unique_ptr<CUIRtcManager> rtcManager;
    std::optional<test::ScopedGlobal<CUIRtcManager*>> rtc;  // rtcManager from SetUp to TearDown
};

TEST_F(RtcManager, TheDateFollowsTheFormatSettingAndTheTimeIsTwoDigitsEach)
{
    const struct {
        int format;
        // Format 0 puts the month first, 1 the day and 2 the year; 3 gives the same text as 2.
        const char* date;
    } cases[] = {{1, "09/03/2011"}, {0, "03/09/2011"}, {2, "2011/03/09"}, {3, "2011/03/09"}};
    for (const auto& c : cases) {
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmDateFormat), c.format);
        EXPECT_EQ(Date(), c.date) << c.format;
    }
    char text[16];
    gUIRtcManager->FormatTime(text, sizeof text);
    EXPECT_STREQ(text, "07:05:09");
    // Six bytes leave room for five characters and the terminator.
    char tiny[6];
    gUIRtcManager->FormatDate(tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "2011/") << "cut to the buffer";
}

TEST_F(RtcManager, ListenersHearEachNewSecondOnceAndEachFormatChange)
{
    RtcCounter a, b;
    for (int i = 0; i < 10; ++i) gUIRtcManager->OnPeriodical();
    EXPECT_EQ(a.ticks, 0) << "the second of construction is not news";
    ++gNow;
    for (int i = 0; i < 10; ++i) gUIRtcManager->OnPeriodical();
    gNow += 5;  // a pause: one notice, not five
    gUIRtcManager->OnPeriodical();
    // One notice for the single second and one for the jump of five.
    EXPECT_EQ(a.ticks, 2);
    EXPECT_EQ(b.ticks, 2);
    EXPECT_EQ(gUIRtcManager->GetReload(), 20) << "200 ms of 10 ms ticks";

    // Started before the setting changes; the notice then reaches the listeners when the notifier
    // is flushed.
    gUIRtcManager->StartDateFormatListener();
    gLocalSysPrmRW->Set(SysPrmId(kSysPrmDateFormat), 1);
    gPrmNotifierSys->FlushAll();
    EXPECT_EQ(a.formatChanges, 1);
    {
        RtcCounter gone;
    }
    ++gNow;
    gUIRtcManager->OnPeriodical();  // a destroyed listener has left the list
    EXPECT_EQ(a.ticks, 3);
}

}  // namespace
