// Taking in a personal mixer's data: idle and waiting synchronizers, the
// 10-second watcher, and which units the lists show.
#include "console/data/pmm/QuilloPrmSync.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/runtime/Periodical.h"
#include "console/params/id/PrmStorage.h"
#include "support/PersonalMixers.h"

namespace {

using SyncUnits = std::vector<int>;
using Bytes = std::vector<uint8_t>;

// Feeds unit images and sections to personal mixer synchronizers by hand and compares the stored
// image, the port's unit list and what was sent. A test either uses a synchronizer while it is
// idle or first announces unit 6, which makes it wait for its image. Time moves only through
// TickMs, so the watcher's timeouts are reached without sleeping.
class QuilloSync : public ::testing::Test {
protected:
    static Bytes ImageNamed(const char* name)
    {
        Bytes image(kQuilloImageSize);
        ProcessQuilloUnitImage(image.data(), kPrmOpReset, name);
        return image;
    }
    static Bytes Stored(int port, int unit)
    {
        const uint8_t* p = gQuilloCurStore->GetUnitImage(port, unit);
        return Bytes(p, p + kQuilloImageSize);
    }
    // Announces unit 6 of port 0 so that its synchronizer waits for its image.
    static CQuilloPrmSynchronizer* StartUnit6()
    {
        GetVeskSplitDevInfoManager(0)->OnDeviceRecord(test::QuilloRecord(6, 0x66), true);
        return GetQuilloPrmSynchronizer(0, 6);
    }
    static void TickMs(int ms)
    {
        // Only whole ticks count: the division drops any remainder, and a step shorter than
        // kTickMs would do nothing.
        for (int t = 0; t < ms / CHMIPeriodicalService::kTickMs; ++t)
            GetHMIPeriodicalService()->TickAll();
    }

    test::PersonalMixers mixers;
    test::RecordingQuilloTransmitter sent;
};

TEST_F(QuilloSync, AnIdleUnitsImageIsStoredAndTheListsStayAsTheyWere)
{
    test::ListQuilloUnits(0, {4});
    const Bytes image = ImageNamed("IDLE");
    CQuilloPrmSynchronizer* sync = GetQuilloPrmSynchronizer(0, 6);
    ASSERT_EQ(sync->GetState(), CQuilloPrmSynchronizer::kIdle);
    sync->ReceiveUnitImage(0, image.data());
    EXPECT_EQ(Stored(0, 6), image);
    EXPECT_EQ(test::ListedQuilloUnits(0), (SyncUnits{4}));
    EXPECT_TRUE(sent.lists.empty());
    EXPECT_TRUE(sent.libs.empty()) << "the remote store sends nothing back";
    // Unit 128 and port 2 are out of range, and the lookup answers null for them, so a caller must
    // check the pointer.
    EXPECT_EQ(GetQuilloPrmSynchronizer(0, 128), nullptr);
    EXPECT_EQ(GetQuilloPrmSynchronizer(2, 6), nullptr);
}

TEST_F(QuilloSync, AStartedUnitIsListedAndTheListSentWhenItsImageComes)
{
    test::ListQuilloUnits(0, {4});
    CQuilloPrmSynchronizer* sync = StartUnit6();
    EXPECT_EQ(sync->GetState(), CQuilloPrmSynchronizer::kWaiting);
    EXPECT_NE(sync->GetWatcher(), nullptr);
    EXPECT_EQ(test::ListedQuilloUnits(0), (SyncUnits{4})) << "not listed before its data";
    const Bytes image = ImageNamed("LATE");
    sync->ReceiveUnitImage(0, image.data());
    EXPECT_EQ(sync->GetState(), CQuilloPrmSynchronizer::kIdle);
    EXPECT_EQ(sync->GetWatcher(), nullptr);
    EXPECT_EQ(Stored(0, 6), image);
    ASSERT_EQ(sent.lists.size(), 1u);
    EXPECT_EQ(sent.lists[0].first, 0);
    // The one list sent is for port 0 and matches the listed units, order included. Which place
    // unit 6 takes is left open here.
    EXPECT_EQ(sent.lists[0].second, test::ListedQuilloUnits(0));
    EXPECT_NE(test::ListedQuilloUnits(0), (SyncUnits{4}));
    EXPECT_EQ(GetVeskSplitDevInfoManager(0)->GetQuilloUnits().IndexOfUnit(6) >= 0, true);
}

TEST_F(QuilloSync, SectionsForAUnitWaitingForItsImageAreDropped)
{
    CQuilloPrmSynchronizer* sync = StartUnit6();
    const Bytes before = Stored(0, 6);
    const Bytes other = ImageNamed("OTHER");
    EXPECT_FALSE(sync->ReceiveMemorySection(0, other.data()));
    // ReceiveUnitSection takes the start of the section, not of the image, hence the offset.
    EXPECT_FALSE(sync->ReceiveUnitSection(0, other.data() + kQuilloUnitSectionOffset));
    EXPECT_EQ(Stored(0, 6), before);
    sync->Reset();
    EXPECT_TRUE(sync->ReceiveUnitSection(0, other.data() + kQuilloUnitSectionOffset));
    // One section is enough to make the whole stored image equal, so the two images differed only
    // inside that section.
    EXPECT_EQ(Stored(0, 6), other);
    EXPECT_EQ(test::ListedQuilloUnits(0), (SyncUnits{})) << "a reset does not list the unit";
}

TEST_F(QuilloSync, ASilentUnitIsWatchedTwiceThenWaitsWithoutATimer)
{
    CQuilloPrmSynchronizer* sync = StartUnit6();
    // This stops 10 ms short of the timeout, so the next step of 10 ms is the one that crosses it.
    TickMs(9990);
    ASSERT_NE(sync->GetWatcher(), nullptr);
    TickMs(10);
    ASSERT_NE(sync->GetWatcher(), nullptr) << "10 s: watched once more";
    EXPECT_TRUE(sync->GetWatcher()->IsRunning());
    TickMs(9990);
    EXPECT_NE(sync->GetWatcher(), nullptr);
    TickMs(10);
    EXPECT_EQ(sync->GetWatcher(), nullptr) << "20 s: given up";
    EXPECT_EQ(sync->GetState(), CQuilloPrmSynchronizer::kWaiting);
    // With the watcher gone, another 30 s changes nothing: the synchronizer still waits, and a
    // late image still gets the unit listed.
    TickMs(30000);
    const Bytes image = ImageNamed("AT LAST");
    sync->ReceiveUnitImage(0, image.data());
    EXPECT_EQ(test::ListedQuilloUnits(0), (SyncUnits{6}));
}

}  // namespace
