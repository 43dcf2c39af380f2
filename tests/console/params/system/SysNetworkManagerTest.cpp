/*
 * Tests the network managers: the list of five known access points, the selected access point, the
 * enable switches and the listener list. With a project the list lies in the network record of the
 * project block, 109 bytes per entry from byte 29, and the tests read those bytes directly to
 * check what the manager wrote. Without a project the manager falls back on a list inside itself.
 */
#include "console/params/system/SysNetworkManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/NetworkFixture.h"

namespace {

using namespace nettest;

_SNetWLanApInfoPrm Entry(const char* name, uint8_t kind = 0, uint8_t extra = 0)
{
    // The entry starts as zeros so that bytes not set here compare equal. mKind is byte 100, which
    // together with the name identifies an entry; mData[7] is byte 108, the last one, and does not
    // count for a match.
    _SNetWLanApInfoPrm e{};
    std::snprintf(e.mName, sizeof e.mName, "%s", name);
    e.mKind = kind;
    e.mData[7] = extra;
    return e;
}

class ApListTest : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // Saving by index fills the places in order, so each test starts from NET0 to NET4, all of
        // kind 0.
        for (int i = 0; i < 5; ++i) {
            const _SNetWLanApInfoPrm e = Entry(("NET" + std::to_string(i)).c_str());
            manager().SaveApInfo(&e, i);
        }
    }
    // The names of the five stored entries, read from the network record.
    static std::vector<std::string> Stored()
    {
        // Goes past the manager to the raw bytes, so a list kept anywhere else would not pass.
        std::vector<std::string> names;
        const uint8_t* list = Block()->GetNetRecord() + 29;
        for (int i = 0; i < 5; ++i)
            names.emplace_back(reinterpret_cast<const char*>(list + 109 * i));
        return names;
    }
    static bool IsZeros(int entry)
    {
        const uint8_t* p = Block()->GetNetRecord() + 29 + 109 * entry;
        for (int i = 0; i < 109; ++i)
            if (p[i])
                return false;
        return true;
    }
};

TEST_F(ApListTest, SavingWithoutAnIndexMovesTheEntryToTheFront)
{
    ASSERT_EQ(Stored(), (std::vector<std::string>{"NET0", "NET1", "NET2", "NET3", "NET4"}));
    // The entry goes to the front with its own bytes; its older copy goes.
    const _SNetWLanApInfoPrm again = Entry("NET3", 0, 0x42);
    // Index -1 means save as the latest. The match ignores the last byte, so the old NET3 is
    // removed, and the 0x42 shows that the new bytes are stored, not the old ones moved.
    manager().SaveApInfo(&again, -1);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"NET3", "NET0", "NET1", "NET2", "NET4"}));
    EXPECT_EQ(Block()->GetNetRecord()[29 + 108], 0x42);

    // A new entry pushes the last one out.
    const _SNetWLanApInfoPrm fresh = Entry("NEW");
    manager().SaveApInfo(&fresh, -1);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"NEW", "NET3", "NET0", "NET1", "NET2"}));

    // Same name, other byte 100: another entry.
    const _SNetWLanApInfoPrm otherKind = Entry("NET1", 4);
    // Kind 4 does not match the stored NET1 of kind 0, so nothing is removed. Both stay in the
    // list and NET2 falls off the end.
    manager().SaveApInfo(&otherKind, -1);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"NET1", "NEW", "NET3", "NET0", "NET1"}));
}

TEST_F(ApListTest, SavingAtAnIndexOverwritesAndANullEntryClears)
{
    const _SNetWLanApInfoPrm e = Entry("HOME");
    manager().SaveApInfo(&e, 2);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"NET0", "NET1", "HOME", "NET3", "NET4"}));
    manager().SaveApInfo(&e, 5);  // beyond the list: nothing
    EXPECT_EQ(Stored(), (std::vector<std::string>{"NET0", "NET1", "HOME", "NET3", "NET4"}));
    // A null entry clears one place when an index is given and the whole list with -1.
    manager().SaveApInfo(nullptr, 1);
    EXPECT_TRUE(IsZeros(1));
    manager().SaveApInfo(nullptr, -1);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(IsZeros(i)) << i;
}

TEST_F(ApListTest, FindAndDeleteGoByNameAndByte100)
{
    const _SNetWLanApInfoPrm net2 = Entry("NET2");
    const _SNetWLanApInfoPrm net2Kind = Entry("NET2", 1);
    _SNetWLanApInfoPrm* found = manager().FindApInfo(&net2);
    ASSERT_NE(found, nullptr);
    // The result points into the record itself, not to a copy, so a later save or delete can
    // change what it shows.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(found), Block()->GetNetRecord() + 29 + 2 * 109);
    EXPECT_EQ(manager().FindApInfo(&net2Kind), nullptr);
    EXPECT_EQ(manager().FindApInfo(nullptr), nullptr);

    manager().DeleteApInfo(&net2Kind);  // no match: nothing
    EXPECT_EQ(Stored(), (std::vector<std::string>{"NET0", "NET1", "NET2", "NET3", "NET4"}));
    const _SNetWLanApInfoPrm net1 = Entry("NET1");
    // The entries behind the deleted one move up by a place and the last place is zeroed, so no
    // gap or double is left.
    manager().DeleteApInfo(&net1);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"NET0", "NET2", "NET3", "NET4", ""}));
    EXPECT_TRUE(IsZeros(4));
    EXPECT_EQ(manager().FindApInfo(&net1), nullptr);
}

TEST_F(ApListTest, TheListAndTheSelectedAccessPointFollowTheProjectBlock)
{
    manager().SetSelectedAp(0x01020304);
    EXPECT_EQ(manager().GetSelectedAp(), 0x01020304);
    int32_t stored = 0;
    // The selection is a 32-bit value at byte 4 of the record; memcpy reads it without relying on
    // alignment.
    std::memcpy(&stored, Block()->GetNetRecord() + 4, sizeof stored);
    EXPECT_EQ(stored, 0x01020304);

    // A fresh block has its own (empty) list.
    auto* block = new ProjDataBlock;
    std::memset(block, 0, sizeof *block);
    // The manager has to work on the block installed now: an address kept from the old one would
    // miss these zeros.
    gProjPrm->Install(block, false);
    EXPECT_EQ(manager().GetSelectedAp(), 0);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"", "", "", "", ""}));
    const _SNetWLanApInfoPrm e = Entry("NET9");
    manager().SaveApInfo(&e, -1);
    EXPECT_EQ(Stored()[0], "NET9");
}

TEST(ApListWithoutProject, TheManagerKeepsAListOfItsOwn)
{
    // The fallback list is used just when there is no project, so the test checks that none is
    // left over.
    ASSERT_EQ(gProjPrm, nullptr);
    CUSBHWLanManager manager(nullptr);
    const _SNetWLanApInfoPrm a = Entry("A"), b = Entry("B");
    manager.SaveApInfo(&a, -1);
    manager.SaveApInfo(&b, -1);
    ASSERT_NE(manager.FindApInfo(&a), nullptr);
    // The two pointers may be compared this way because both point into one array, where the
    // latest entry comes directly before the older one.
    EXPECT_EQ(manager.FindApInfo(&b) + 1, manager.FindApInfo(&a));  // the latest first
    manager.DeleteApInfo(&b);
    EXPECT_EQ(manager.FindApInfo(&b), nullptr);
    EXPECT_STREQ(manager.FindApInfo(&a)->mName, "A");
    manager.SetSelectedAp(3);
    EXPECT_EQ(manager.GetSelectedAp(), 3);
}

class ManagerTest : public NetworkTest {};

TEST_F(ManagerTest, EachManagerIsEnabledByTypeZeroOfItsInterface)
{
    EXPECT_TRUE(gUSBHWLanManager->IsEnabled());
    EXPECT_TRUE(gTreviLanManager->IsEnabled());
    // Each interface has its own switch. Turning one off must leave the other alone, which the
    // swap below checks in both directions.
    ASSERT_TRUE(SetNet(kNetPrmEnable, 0, 0, kNetInterfaceWLan));
    EXPECT_FALSE(gUSBHWLanManager->IsEnabled());
    EXPECT_TRUE(gTreviLanManager->IsEnabled());
    ASSERT_TRUE(SetNet(kNetPrmEnable, 0, 0, kNetInterfaceLan));
    ASSERT_TRUE(SetNet(kNetPrmEnable, 1, 0, kNetInterfaceWLan));
    EXPECT_TRUE(gUSBHWLanManager->IsEnabled());
    EXPECT_FALSE(gTreviLanManager->IsEnabled());
    EXPECT_EQ(gUSBHWLanManager->GetSignalPeriod(), 500);
}

class Recorder : public CSysWLanListener {
public:
    // The base constructor joins the manager's list. The recorders share one log, so the order of
    // the calls between them can be seen.
    Recorder(CSysWLanManager* manager, std::vector<int>* log, int id) : CSysWLanListener(manager), mLog(log), mId(id) {}
    void OnWLanNotify() override { mLog->push_back(mId); }

private:
    std::vector<int>* mLog;
    int mId;
};

TEST_F(ManagerTest, ListenersHearInOrderAndLeaveWhenDestroyed)
{
    // Declared before the recorders, so it outlives them and their pointers to it stay valid.
    std::vector<int> log;
    Recorder first(&manager(), &log, 1);
    {
        Recorder second(&manager(), &log, 2);
        EXPECT_EQ(manager().GetListenerCount(), 2);
        manager().NotifyListeners();
        EXPECT_EQ(log, (std::vector<int>{1, 2}));
    }
    EXPECT_EQ(manager().GetListenerCount(), 1);
    manager().NotifyListeners();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));

    // A listener that outlives its manager leaves nothing behind.
    auto* own = new CUSBHWLanManager(nullptr);
    auto* late = new Recorder(own, &log, 3);
    // The manager goes first on purpose: the listener's destructor must by then have no link to
    // the deleted list.
    delete own;
    delete late;
}

}  // namespace
