// The analyzer manager: client arbitration, what the console hears, the
// analyzer meters' reset and peaks, and the analyzer's small widgets.
#include "host/core/Hook.h"
#include "console/widgets/graphs/UIAnalyzerManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "console/params/id/PrmNames.h"
#include "support/LevelMeterFixture.h"
#include "support/ScopedGlobal.h"

namespace {

using metertest::gSent;

// Drives the analyzer manager with counting clients and checks which settings reach the console,
// when the analyzer meters are marked for reset and when their peaks are cleared. A test registers
// clients by pointer, runs OnPeriodical and then reads the recorded requests, the reset mask and
// the meter of one band. A round starts with the first tick or after SetDirty; a tick without
// either does nothing new. The fixture redirects the request sender and the peak-hold switch for
// the length of a test. The last test needs none of this and checks the formatter, the stepper and
// the segment images directly.
class Client : public CUIAnalyzerClient {
public:
    Client(int priority, std::vector<uint8_t> settings) : priority(priority), settings(std::move(settings)) {}
    void Refresh() override { ++refreshes; }
    int GetPriority() override { return priority; }
    void FillSettings(SAnalyzerSettings& record) override
    {
        ++fills;
        // Indexes 0 to 4 are read unchecked here and below, so a test must pass five values.
        std::memcpy(record.bytes, settings.data(), 4);
        record.peakHold = settings[4];
    }
    int priority;
    std::vector<uint8_t> settings;  // four bytes, then peak hold
    int refreshes = 0;
    int fills = 0;
};

constexpr int kBand = 311;  // an analyzer band's meter

class Analyzer : public metertest::MeterTest {
protected:
    // The sender and the switch are replaced before the manager exists, so that whatever it sends
    // is recorded from its construction on.
    void SetUp() override
    {
        MeterTest::SetUp();
        sender.emplace(gAnalyzerSender, &metertest::RecordRequest);
        analyzerHold.emplace(gAnalyzerPeakHold, false);
        analyzer = std::make_unique<CUIAnalyzerManager>();
    }
    // Undoes SetUp in reverse: the listener and the manager go while the replaced globals still
    // stand, and the base fixture goes last.
    void TearDown() override
    {
        listener.reset();
        analyzer.reset();
        analyzerHold.reset();
        sender.reset();
        MeterTest::TearDown();
    }
    // The analyzer settings sent so far.
    std::vector<std::vector<uint8_t>> Sent() const
    {
        std::vector<std::vector<uint8_t>> sent;
        // Requests to other addresses are passed over, so they do not disturb the counts in the
        // tests.
        for (const auto& s : gSent)
            if (s.address == CUIAnalyzerManager::kSettingsAddress) {
                EXPECT_FALSE(s.wait) << "the settings go without waiting";
                sent.push_back(s.bytes);
            }
        return sent;
    }
    // An analyzer band with a held peak.
    void HoldAPeak()
    {
        // The common peak hold on; the analyzer bands hold only while the
        // analyzer's own switch is on.
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmMeterPeakHold), 1);
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmMeterHoldTime), 4);
        manager->ApplySettings();
        analyzerHold->Set(true);
        listener = std::make_unique<metertest::CountingListener>(kBand);  // a shown band is active
        Tick(3);
        Feed(kBand, 900);
        Tick();
        // An ASSERT leaves only this helper; the calling test runs on after a failure here.
        ASSERT_GT(Meter(kBand).GetPeak(), 0);
    }

    std::unique_ptr<CUIAnalyzerManager> analyzer;
    std::unique_ptr<metertest::CountingListener> listener;
    std::optional<HookInstaller<AnalyzerSender>> sender;  // RecordRequest, from SetUp to TearDown
    std::optional<test::ScopedGlobal<bool>> analyzerHold;  // the analyzer meters' peak hold, likewise
};

// The peak is raised before the tick, so a round that cleared peaks without need would show.
TEST_F(Analyzer, AFirstTickWithoutClientsKeepsTheDefaults)
{
    HoldAPeak();
    analyzer->OnPeriodical();
    EXPECT_TRUE(Sent().empty());
    EXPECT_GT(Meter(kBand).GetPeak(), 0) << "no peaks cleared";
    EXPECT_FALSE(analyzer->IsPeakHoldOn());
    EXPECT_EQ(manager->GetResetMask() & CUIAnalyzerManager::kAnalyzerMeters, 0u);
    EXPECT_EQ(std::vector<uint8_t>(analyzer->GetSettings(), analyzer->GetSettings() + 4),
              (std::vector<uint8_t>{0, 0, 0, 1}));
}

TEST_F(Analyzer, TheFirstClientOfTheHighestPriorityDecides)
{
    // Priority 3 beats 2 and -1, and of the two clients with 3 the one added first wins, so only
    // `first` is asked to fill the record.
    Client ignored(-1, {9, 9, 9, 9, 1}), low(2, {1, 1, 1, 1, 0}), first(3, {0x85, 0x22, 0x33, 0x81, 1}),
        second(3, {7, 7, 7, 7, 0});
    for (Client* c : {&ignored, &low, &first, &second}) analyzer->AddClient(c);
    analyzer->OnPeriodical();
    EXPECT_EQ(ignored.fills + low.fills + second.fills, 0);
    EXPECT_EQ(first.fills, 1);
    ASSERT_EQ(Sent().size(), 1u);
    // The client's four bytes go out with the top bit cleared: 0x85 becomes 5 and 0x81 becomes 1,
    // while 0x22 and 0x33 stay as they are. The 127 in front is not one of the four.
    EXPECT_EQ(Sent()[0], (std::vector<uint8_t>{127, 5, 0x22, 0x33, 1, 1}));
    EXPECT_TRUE(analyzer->IsPeakHoldOn());
    EXPECT_TRUE(gAnalyzerPeakHold) << "the analyzer meters follow it";
    EXPECT_NE(manager->GetResetMask() & CUIAnalyzerManager::kAnalyzerMeters, 0u);
    // A round refreshes the clients that lost as well as the one that decided.
    for (Client* c : {&ignored, &low, &first, &second}) EXPECT_EQ(c->refreshes, 1);

    analyzer->OnPeriodical();
    EXPECT_EQ(Sent().size(), 1u) << "nothing more until something asks again";

    // A client that goes leaves the list.
    {
        // With priority 9 this client would win the next round. It is destroyed at the end of the
        // block, and `first` being asked again below shows that the list has let go of it.
        Client gone(9, {3, 3, 3, 3, 1});
        analyzer->AddClient(&gone);
    }
    analyzer->SetDirty();
    analyzer->OnPeriodical();
    EXPECT_EQ(first.fills, 2);
    EXPECT_EQ(Sent().size(), 1u) << "the same settings again send nothing";
}

TEST_F(Analyzer, ChangedSettingsResetAndClearTheAnalyzerMeters)
{
    HoldAPeak();
    // The second byte, 2, differs from the default 0, which is enough for a request, and the held
    // peak is cleared with it.
    Client client(0, {0, 2, 0, 1, 1});
    analyzer->AddClient(&client);
    analyzer->OnPeriodical();
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Meter(kBand).GetPeak(), 0);
}

TEST_F(Analyzer, PeakHoldSwitchedOffAloneClearsPeaksAndSendsNothing)
{
    // These four bytes equal the defaults {0, 0, 0, 1}, so the first round changes only the peak
    // hold. It is compared apart from the bytes, which is why switching it off later clears peaks
    // without a request or a reset.
    Client client(0, {0, 0, 0, 1, 1});
    analyzer->AddClient(&client);
    analyzer->OnPeriodical();
    ASSERT_TRUE(analyzer->IsPeakHoldOn());
    EXPECT_TRUE(Sent().empty()) << "the defaults' bytes: nothing to send";
    // Raised only after the first round, so that the peak is there for the round that switches the
    // hold off.
    HoldAPeak();

    client.settings[4] = 0;
    analyzer->SetDirty();
    analyzer->OnPeriodical();
    EXPECT_FALSE(analyzer->IsPeakHoldOn());
    EXPECT_EQ(Meter(kBand).GetPeak(), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(manager->GetResetMask() & CUIAnalyzerManager::kAnalyzerMeters, 0u) << "no reset";
    EXPECT_EQ(client.refreshes, 2);
}

TEST(AnalyzerWidgets, FormattersStepperAndImages)
{
    char text[16];
    const char* expected[] = {"OFF", "NORM", "EXP"};
    for (int v = 0; v < 3; ++v) {
        AnalyzerSourceFormatter().Format(v, text, sizeof text);
        EXPECT_STREQ(text, expected[v]);
    }
    EXPECT_EQ(AnalyzerSourceStepper().ValueToStep(2), 2);
    EXPECT_EQ(AnalyzerSourceStepper().StepToValue(1), 1);

    struct Row {
        const CAnalyzerMeterSegImg& image;
        int width, height, segments;
    };
    // The heights fit eight rows a segment and one more: 30 x 8 + 1 = 241 and 10 x 8 + 1 = 81. The
    // N images have the same heights at half the width.
    for (const Row& row : {Row{AnalyzerMeterSegImgL(), 16, 241, 30}, Row{AnalyzerMeterSegImgLN(), 8, 241, 30},
                           Row{AnalyzerMeterSegImgM(), 16, 81, 10}, Row{AnalyzerMeterSegImgMN(), 8, 81, 10}}) {
        EXPECT_EQ(row.image.GetOnImage()->Width(), row.width);
        EXPECT_EQ(row.image.GetOffImage()->Height(), row.height);
        // An output of the call below; starting from 0 makes a count that was never written fail
        // the check.
        int count = 0;
        const CHMIBitmap* templ = row.image.GetSegmentTemplate(count);
        EXPECT_EQ(count, row.segments);
        EXPECT_EQ(templ->Width(), row.width);
        EXPECT_EQ(templ->Height(), 4);
        EXPECT_EQ(templ->DepthCode(), 2) << "8 bits a pixel";
        EXPECT_FALSE(row.image.IsDrawn());
    }
}

}  // namespace
