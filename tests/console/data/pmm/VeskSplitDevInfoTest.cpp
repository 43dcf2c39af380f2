// Snake split devices: device records, the "DEVI" block, arrangement, the
// console's unit lists and the virtual unit (and when going offline puts it
// back).
#include "console/data/pmm/VeskSplitDevInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "console/params/system/OnlineState.h"
#include "console/data/pmm/TargetQuillo.h"
#include "support/PersonalMixers.h"

namespace {

using VeskUnits = std::vector<int>;

// Feeds device records to a port's manager and checks the unit list built from them, the lists
// sent out and the arrangement kept in memory. Records come in one by one through OnDeviceRecord
// or as a whole report through test::ListQuilloUnits. The list follows each record's mOrder, not
// its slot. The last tests start the virtual unit while offline and walk the link through its
// states to see when that unit is made anew.
class SplitDevices : public ::testing::Test {
protected:
    static CVeskSplitDevInfoManager& Port(int port) { return *GetVeskSplitDevInfoManager(port); }

    test::PersonalMixers mixers;
    test::RecordingQuilloTransmitter sent;
};

TEST_F(SplitDevices, DeviceIdsAndBuffersFollowTheirRules)
{
    EXPECT_FALSE(CVeskSplitDevID().IsValid());
    EXPECT_EQ(CVeskSplitDevID().GetCode(), -1);
    // The code is the port times 256 plus the unit: 0x100 + 9 = 0x109. An invalid id gives -1,
    // which no valid pair can produce.
    EXPECT_EQ(CVeskSplitDevID(1, 9).GetCode(), 0x109);
    EXPECT_FALSE(CVeskSplitDevID(0, 200).IsValid());
    EXPECT_TRUE(CVeskSplitDevID(1, 9) == CVeskSplitDevID(1, 9));

    CDataBufVeskDevID units(3);
    units.SetAt(0, 4);
    units.SetAt(1, 5);
    units.SetAt(2, 6);
    // The buffer has a fixed size, so inserting 9 at the front of 4, 5, 6 shifts the rest up and
    // pushes the 6 out.
    EXPECT_TRUE(units.InsertAt(0, 9));
    EXPECT_EQ((std::vector<int16_t>(units.GetData(), units.GetData() + 3)), (std::vector<int16_t>{9, 4, 5}));
    // Removing closes the gap and fills the last place with -1. The 6 lost by the insertion does
    // not come back.
    EXPECT_TRUE(units.RemoveAt(0));
    EXPECT_EQ((std::vector<int16_t>(units.GetData(), units.GetData() + 3)), (std::vector<int16_t>{4, 5, -1}));
    EXPECT_FALSE(units.SetAt(3, 1));
    CDataBufVeskSplitDevInfoMemory stored(1);
    EXPECT_EQ(stored.At(0)->mKind, 255);
    EXPECT_EQ(stored.At(0)->mOrder, -1);
}

TEST_F(SplitDevices, AKnownDeviceKeepsItsPlaceUnderANewUnitNumber)
{
    CVeskSplitDevInfoManager& port = Port(0);
    port.OnDeviceRecord(test::QuilloRecord(3, 0xA1), false);
    port.OnDeviceRecord(test::QuilloRecord(7, 0xA2), false);
    port.OnDeviceRecord(test::QuilloRecord(9, 0xA3), false);
    port.GetQuilloUnits().Rebuild(false);
    ASSERT_EQ(test::ListedQuilloUnits(0), (VeskUnits{3, 7, 9}));
    // The device id 0xA2 is already known, so its record takes unit 20 and keeps its place between
    // 3 and 9.
    port.OnDeviceRecord(test::QuilloRecord(20, 0xA2), false);
    port.GetQuilloUnits().Rebuild(false);
    EXPECT_EQ(test::ListedQuilloUnits(0), (VeskUnits{3, 20, 9}));
    EXPECT_EQ(port.GetDevInfo().GetCount(), 3) << "the same device, not a new one";
}

TEST_F(SplitDevices, MovingAUnitRearrangesTheListAndSendsIt)
{
    test::ListQuilloUnits(1, {3, 7, 9});
    CVeskSplitUnitInfo& list = Port(1).GetQuilloUnits();
    // Both arguments are positions here, from and to, unlike CTargetQuilloList::MoveUnit, which
    // takes a position and a unit number.
    EXPECT_TRUE(list.MoveUnit(2, 0));
    EXPECT_EQ(test::ListedQuilloUnits(1), (VeskUnits{9, 3, 7}));
    ASSERT_EQ(sent.lists.size(), 1u);
    EXPECT_EQ(sent.lists[0], (std::pair{1, VeskUnits{9, 3, 7}}));
    // This is read as a move from 0 to 2, so the 9 at the front goes to the end.
    EXPECT_TRUE(list.MoveUnit(-4, 9)) << "negative counts as 0, past the end as the last";
    EXPECT_EQ(test::ListedQuilloUnits(1), (VeskUnits{3, 7, 9}));
    sent.Clear();
    EXPECT_TRUE(list.MoveUnit(1, 1));
    EXPECT_TRUE(sent.lists.empty()) << "nothing moved, nothing sent";
    EXPECT_EQ(list.GetPrevUnit(7), 3);
    EXPECT_EQ(list.GetNextUnit(9), -1);
    EXPECT_EQ(list.GetPrevUnit(3), -1);
    // 0x107 is port 1 and unit 7, packed as in CVeskSplitDevID::GetCode.
    EXPECT_EQ(list.FindRecord(7)->mId, 0x107);
    EXPECT_EQ(list.FindRecord(8), nullptr);
}

TEST_F(SplitDevices, TheArrangementIsKeptInTheDeviBlock)
{
    test::ListQuilloUnits(0, {5, 6});
    const SVeskSplitDevInfoMemory* area = GetVeskSplitDevInfoMemory().GetArea(0);
    // Slots run against the list order: slot 0 holds unit 6 with order 1, slot 1 holds unit 5 with
    // order 0, and sorting by mOrder gives 5, 6.
    EXPECT_EQ(area[0].mId[2], 6) << "the last added goes first";
    EXPECT_EQ(area[0].mOrder, 1);
    EXPECT_EQ(area[1].mOrder, 0);
    EXPECT_EQ(area[2].mKind, 255);

    uint8_t* bytes = GetVeskSplitDevInfoMemory().GetBytes();
    // The block carries its tag twice, at byte 0 and at byte 1548, and the check needs both
    // intact.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 1548), 4), "DEVI");
    EXPECT_TRUE(CheckVeskSplitDevRecord());
    EXPECT_EQ(area[0].mId[2], 6) << "a valid block stays";
    bytes[776] = 1;  // port 0 was being written
    // A failed check also repairs: it empties port 0's records, clears the mark at byte 776 and
    // leaves the tag in place.
    EXPECT_FALSE(CheckVeskSplitDevRecord());
    EXPECT_EQ(area[0].mKind, 255);
    EXPECT_EQ(bytes[776], 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), "DEVI");
    bytes[1549] = 'X';
    EXPECT_FALSE(CheckVeskSplitDevRecord()) << "the trailing tag";
    // The call before returned false but wrote the tag again, so the second call finds a valid
    // block.
    EXPECT_TRUE(CheckVeskSplitDevRecord());
}

TEST_F(SplitDevices, AConsoleReportListsAtOnceSendsNothingAndIgnoresOtherKinds)
{
    test::ListQuilloUnits(0, {4, 2});
    // The order of the report is kept; the units are not sorted by number.
    EXPECT_EQ(test::ListedQuilloUnits(0), (VeskUnits{4, 2}));
    EXPECT_TRUE(sent.lists.empty());
    const SVeskSplitDevInfo other = test::QuilloRecord(8, 0x55);
    // The mixers are kind 5, as GetUnitList shows below. A report of kind 4 leaves the list alone,
    // and asking for that kind gives -1, not a count of 0.
    Port(0).OnUnitList(4, &other, 1);
    EXPECT_EQ(test::ListedQuilloUnits(0), (VeskUnits{4, 2}));
    test::ListQuilloUnits(0, {9});
    EXPECT_EQ(test::ListedQuilloUnits(0), (VeskUnits{9})) << "a report replaces the port's mixers";
    EXPECT_EQ(test::ListedQuilloUnits(1), (VeskUnits{}));
    const SVeskSplitDevInfo* records = nullptr;
    EXPECT_EQ(Port(0).GetUnitList(5, &records), 1);
    EXPECT_EQ(Port(0).GetUnitList(4, &records), -1);
}

TEST_F(SplitDevices, UnitsOutsideTheRangeAreSkippedAndTheRestKept)
{
    test::ListQuilloUnits(1, {3, 200, -1, 7});
    EXPECT_EQ(test::ListedQuilloUnits(1), (VeskUnits{3, 7}));
    EXPECT_EQ(Port(1).GetDevInfo().GetCount(), 2);
    // The skipped units leave no gap: 3 and 7 fill slots 0 and 1, so slot 2 is the first free one.
    EXPECT_EQ(Port(1).GetDevInfo().FindFreeSlot(), 2) << "no empty record among the used ones";
}

TEST_F(SplitDevices, AFullListDropsItsLastRecord)
{
    CVeskSplitDevInfoManager& port = Port(0);
    for (int unit = 0; unit < kVeskDevSlots; ++unit)
        port.OnDeviceRecord(test::QuilloRecord(unit, 0x1000 + unit), false);
    EXPECT_EQ(port.GetDevInfo().FindFreeSlot(), -1);
    // The id 0x9999 is new, so this counts as another device although unit 5 is already present.
    // It goes into slot 0 with the highest order, which puts it last in the list, and the count
    // stays at kVeskDevSlots.
    port.OnDeviceRecord(test::QuilloRecord(5, 0x9999), false);
    EXPECT_EQ(port.GetDevInfo().GetCount(), kVeskDevSlots);
    EXPECT_EQ(port.GetDevInfo().GetRecord(0).mId, 0x9999);
    EXPECT_EQ(port.GetDevInfo().GetRecord(0).mOrder, kVeskDevSlots - 1);
}

TEST_F(SplitDevices, OfflinePortZeroListsTheVirtualUnit)
{
    // The expectations below hold only while offline, so a different starting state should stop
    // the test here.
    ASSERT_EQ(GetOnlineState(), OnlineState::Offline);
    test::ListQuilloUnits(0, {4});
    GetVeskVirtualSplitUnitManager()->Start();
    // The virtual unit replaces what the port listed: unit 4 is gone, not moved behind unit 1.
    EXPECT_EQ(test::ListedQuilloUnits(0), (VeskUnits{1}));
    const uint8_t* image = gQuilloCurStore->GetUnitImage(0, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image + 2016), 8), "Virtual ");
    EXPECT_EQ(gTargetQuilloServer->GetUnit(), 1) << "the selection moves onto it";
    // No watcher runs for unit 1, since no device is expected to send its image.
    EXPECT_EQ(GetQuilloPrmSynchronizer(0, 1)->GetWatcher(), nullptr);
}

// The link's state as a test sets it.
class LinkStateForVirtualUnit : public COnlineStateSource {
public:
    OnlineState GetState() const override { return state; }
    OnlineState state = OnlineState::Offline;
};

// The link walks its states and ends offline: the virtual unit comes back
// anew only when the console's units could have taken its place; a connect
// that never got that far leaves the project's unit as it was.
TEST_F(SplitDevices, OfflineAgainTheVirtualUnitComesBackAnewOnlyAfterTheConsolesUnitsCould)
{
    LinkStateForVirtualUnit link;
    // Declared after link and so destroyed before it: the hook goes out of scope while the state
    // source it points to still exists.
    HookInstaller<COnlineStateSource*> source(gOnlineStateSource, &link);
    CVeskVirtualSplitUnitManager* manager = GetVeskVirtualSplitUnitManager();
    // Reads the name from the store at each call, so it sees an image rewritten in between. The
    // field is taken by its size, without a terminator.
    auto name = [] {
        const uint8_t* image = gQuilloCurStore->GetUnitImage(0, 1);
        return std::string(image + kQuilloUnitNameOffset, image + kQuilloUnitNameOffset + kQuilloUnitNameSize);
    };
    using S = OnlineState;
    // The cases marked anew are the ones that pass through Synchronising. Reaching
    // WaitingForIdentity is not enough.
    const struct {
        const char* what;
        std::vector<OnlineState> states;
        bool anew;
    } cases[] = {
        {"no console found", {S::ConnectRequested, S::Stopping, S::Offline}, false},
        {"no identity reply, or the connect cancelled",
         {S::ConnectRequested, S::WaitingForIdentity, S::Stopping, S::Offline},
         false},
        {"a transfer stopped",
         {S::ConnectRequested, S::WaitingForIdentity, S::Synchronising, S::Stopping, S::Offline},
         true},
        {"online, then the cable pulled",
         {S::ConnectRequested, S::WaitingForIdentity, S::Synchronising, S::Online, S::LinkLost, S::Stopping,
          S::Offline},
         true},
    };
    for (const auto& c : cases) {
        manager->Start();
        // The name serves as a marker: it survives if the image is left alone and turns back into
        // "Virtual " if the unit is made anew. Start runs first in each case, so no case depends
        // on the one before.
        std::memcpy(gQuilloCurStore->GetUnitImage(0, 1) + kQuilloUnitNameOffset, "STAGE   ", kQuilloUnitNameSize);
        for (OnlineState state : c.states) {
            // The state must be set before the call, because OnOnlineStateChanged takes no
            // argument and the manager has to ask the source for it.
            link.state = state;
            manager->OnOnlineStateChanged();
        }
        EXPECT_EQ(name(), c.anew ? "Virtual " : "STAGE   ") << c.what;
        // Unit 1 is listed at the end of every case, so only the name tells a new virtual unit
        // from a kept one.
        EXPECT_EQ(test::ListedQuilloUnits(0), (VeskUnits{1})) << c.what;
    }
}

}  // namespace
