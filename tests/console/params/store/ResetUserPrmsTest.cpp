// Resetting the logged-in user's parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "support/ProjectFixture.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/PackDate.h"
#include "console/params/store/UserPrm.h"

namespace {

using projtest::SysId;
using projtest::UserId;

// The helpers work on the live record behind gPrmUsrPrmRW, so values set here are the ones the
// reset acts on.
class ResetUserPrmsTest : public projtest::ProjectTest {
protected:
    static int User(int group, int e = 0) { return gPrmUsrPrmRW->Get(UserId(group, e)); }
    // ASSERT_TRUE returns only from this helper, so a rejected value marks the test failed but its
    // body still runs on.
    static void SetUser(int group, int e, int v) { ASSERT_TRUE(gPrmUsrPrmRW->Set(UserId(group, e), v)); }
    static bool WasSent(const std::vector<std::pair<PrmId, int>>& sent, PrmId id, int v)
    {
        // Matches id and value together; order and repeats are not checked.
        return std::find(sent.begin(), sent.end(), std::make_pair(id, v)) != sent.end();
    }
};

TEST_F(ResetUserPrmsTest, ResetsThePreferencesKeepsTheAccountAndSavesItIntoTheLoggedInSlot)
{
    // Preferences away from their defaults.
    for (int e = 0; e < 32; ++e) SetUser(15, e, 54 - e);
    SetUser(16, 3, 7);
    SetUser(17, 0, 9);
    SetUser(18, 7, 1);
    SetUser(19, 1, 0);
    SetUser(20, 0, 1);
    SetUser(21, 0, 1);
    SetUser(22, 0, 1);
    SetUser(23, 0, 0);
    SetUser(27, 0, 120);
    SetUser(28, 0, 3);
    // What the reset keeps: name, password, admin flag, access switches and
    // the SOF master preference.
    SetUser(0, 0, 'Q');
    SetUser(1, 0, 'p');
    SetUser(2, 0, 0);
    SetUser(4, 5, 0);
    SetUser(13, 2, 0);
    SetUser(26, 0, 1);
    // Slot 1 rather than 0, so a save that ignored the logged-in account and used the first slot
    // would be caught.
    ASSERT_TRUE(gPrmSysPrmRW->Set(SysId(kSysPrmLoggedInAccount), 1));
    // Drops what the setup sent, so the later checks see only the reset's own writes.
    sent.clear();

    // The clock may tick during the reset, so readings on both sides bracket the stamped date and
    // either is accepted.
    const uint32_t before = CurrentDateWord();
    ResetUserPrms();
    const uint32_t after = CurrentDateWord();

    for (int e = 0; e < 32; ++e) EXPECT_EQ(User(15, e), e) << "group 15 element " << e;
    // Group 26 is left out because the reset keeps it; 24 and 25 were not changed above but must
    // still read as defaults.
    for (int group : {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28}) {
        const SPrmDesc* desc = GetUserPrmDesc(group);
        ASSERT_NE(desc, nullptr);
        for (int e = 0; e < desc->mCount; ++e)
            EXPECT_EQ(User(group, e), gPrmUsrPrmRW->GetDefault(UserId(group, e))) << "group " << group << " element " << e;
    }
    // Literal values, so these two defaults are pinned independently of GetDefault.
    EXPECT_EQ(User(19, 1), 1);
    EXPECT_EQ(User(27), -1);

    EXPECT_EQ(User(0, 0), 'Q');
    EXPECT_EQ(User(1, 0), 'p');
    EXPECT_EQ(User(2), 0);
    EXPECT_EQ(User(4, 5), 0);
    EXPECT_EQ(User(13, 2), 0);
    EXPECT_EQ(User(26), 1);

    const uint32_t date = static_cast<uint32_t>(User(3));
    EXPECT_TRUE(date == before || date == after) << std::hex << date;

    // The writes went through the checked store that transmits.
    EXPECT_TRUE(WasSent(sent, UserId(15, 0), 0));
    EXPECT_TRUE(WasSent(sent, UserId(27), -1));
    EXPECT_TRUE(WasSent(sent, UserId(3), static_cast<int>(date)));
    // Setup gave element e the value 54 - e, which equals its default e only at 27.
    EXPECT_FALSE(WasSent(sent, UserId(15, 27), 27)) << "an unchanged value (54 - 27) is not sent";

    // Saved into account 1 (the logged-in one); the others are untouched.
    const uint8_t* record = Block()->GetUserRecord();
    EXPECT_EQ(std::memcmp(gSysUserPrm->GetUserAccount(1), record, kUserRecordSize), 0);
    // A save into the wrong slot would make that slot equal to the live record.
    EXPECT_NE(std::memcmp(gSysUserPrm->GetUserAccount(0), record, kUserRecordSize), 0);
    EXPECT_NE(std::memcmp(gSysUserPrm->GetUserAccount(2), record, kUserRecordSize), 0);
}

}  // namespace

namespace {

TEST_F(ResetUserPrmsTest, TheCreationDateResetsToTheDateOfANewAccount)
{
    // Any value other than the default would do, so that the reset has something to change.
    SetUser(kUserPrmCreationDate, 0, 12345);
    ASSERT_TRUE(gPrmUsrPrmRW->ResetToDefault(UserId(kUserPrmCreationDate)));
    // 0x7DA in the top bits is 2010, the next digit is month 1, and 0x0800 is day 1 (1 << 11) with
    // a zero time.
    EXPECT_EQ(User(kUserPrmCreationDate), 0x7DA10800) << "2010-01-01 00:00";
    uint8_t account[kUserRecordSize];
    CUserPrm::InitAccount(account, 1);
    // Reads the fresh account through its own accessor, so both ways of getting the default must
    // agree.
    EXPECT_EQ(CUsrPrmRW(account).Get(UserId(kUserPrmCreationDate)), User(kUserPrmCreationDate));
}

}  // namespace
