/*
 * Checks how a user account, with its name, scrambled password, administrator flag and
 * permissions, is saved to and loaded from a "USER" record. The fixture binds one record to one
 * account image in memory, so a test changes the image, saves, changes it again and loads.
 * Parameters are addressed by group number and element. Further tests cover bodies of unusual
 * length, permission tables in file order or cut short, and records left out of a file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/UserPrm.h"
#include "console/project/sections/UserAcctPrm.h"
#include "support/DLPJBytes.h"
#include "support/UserAccountImage.h"

namespace {

using namespace dlpjtest;
using Tags = std::vector<std::string>;

class UserAccountTest : public InfoRootTest {
protected:
    void SetUp() override { Writer("VelmarYubo"); }
    Bytes Acs(const Bytes& saved) { return ChildOf(saved, "ACS "); }

    // Declared before the record, which is built on these bytes.
    UserAccountImage user;
    CDLPJConvUserPrm record{&info, user.bytes};
};

TEST(UserPassword, ScrambleSwapsBitIWithBit63MinusI)
{
    uint8_t password[kUserPasswordLength] = {'A', 0, 0, 0, 0, 0, 0, 0x01};
    ScrambleUserPassword(password);
    // The eight bytes are treated as 64 bits and reversed end to end. The last byte 0x01 becomes
    // the first, 0x80, and 'A' (0x41) becomes the last, 0x82.
    EXPECT_EQ(Bytes(std::begin(password), std::end(password)), (Bytes{0x80, 0, 0, 0, 0, 0, 0, 0x82}));
    uint8_t text[kUserPasswordLength] = {'s', 'e', 'c', 'r', 'e', 't', '1', '2'};
    ScrambleUserPassword(text);
    EXPECT_EQ(Bytes(std::begin(text), std::end(text)), (Bytes{0x4C, 0x8C, 0x2E, 0xA6, 0x4E, 0xC6, 0xA6, 0xCE}));
    // Reversing twice restores the order, so the same function also unscrambles.
    ScrambleUserPassword(text);
    EXPECT_EQ(std::memcmp(text, "secret12", 8), 0);
}

TEST_F(UserAccountTest, NameAndCommonRecord)
{
    user.Set(3, 0x7DA12345);
    const Bytes saved = Saved(record);
    EXPECT_EQ(ChildTags(saved), (Tags{"NAME", "COM ", "ACS ", "PREF"}));
    EXPECT_EQ(ChildOf(saved, "NAME"), Rec("NAME", Cat({{8}, Text("ABC     ")})));
    // The body is the password length, the password bytes, the administrator byte and a big-endian
    // 32-bit number.
    EXPECT_EQ(ChildOf(saved, "COM "), Rec("COM ", {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7D, 0xA1, 0x23, 0x45}));

    for (int e = 0; e < 8; ++e)
        user.Set(1, "secret12"[e], e);
    user.Set(2, 1);
    const Bytes com = ChildOf(Saved(record), "COM ");
    EXPECT_EQ(com, Rec("COM ", {8, 0x4C, 0x8C, 0x2E, 0xA6, 0x4E, 0xC6, 0xA6, 0xCE, 1, 0x7D, 0xA1, 0x23, 0x45}));

    // Clears the password and changes the name, so what is read below came from the load or was
    // left alone by it.
    user.Reset("XY", 0);
    ASSERT_EQ(LoadFrom(Rec("USER", com), record), 0);
    std::string password;
    for (int e = 0; e < 8; ++e)
        password += static_cast<char>(user.Get(1, e));
    EXPECT_EQ(password, "secret12");
    EXPECT_EQ(user.Get(2), 1);
    EXPECT_EQ(user.Get(3), 0x7DA12345);
    EXPECT_EQ(user.Get(0, 2), ' ');  // no "NAME": as it was
    EXPECT_EQ(user.Get(0, 1), 'Y');
}

TEST_F(UserAccountTest, CommonRecordFromOtherWriters)
{
    struct Case {
        const char* what;
        Bytes body;
        const char* password;
        int admin;
        int result;
    };
    const Bytes scrambled{0x4C, 0x8C, 0x2E, 0xA6, 0x4E, 0xC6, 0xA6, 0xCE};
    // The length byte tells where the administrator byte is. With 12, the first eight bytes are
    // the password and the next four are skipped; with 0, the flag follows at once and the old
    // password is cleared. A nonzero flag such as 5 loads as 1. A body that ends too early fails
    // and leaves the old password in place.
    const Case cases[] = {
        {"administrator byte 5", Cat({{8}, Bytes(8, 0), {5}, Be32(7)}), "", 1, 0},
        {"a password of 12", Cat({{12}, scrambled, {1, 2, 3, 4}, {0}, Be32(7)}), "secret12", 0, 0},
        {"no password bytes", Cat({{0}, {1}, Be32(7)}), "", 1, 0},
        {"cut after the password", Cat({{8}, scrambled}), "old", 0, kStreamShortRead},
    };
    for (const Case& c : cases) {
        user.Reset();
        for (int e = 0; e < 3; ++e)
            user.Set(1, "old"[e], e);
        EXPECT_EQ(LoadFrom(Rec("USER", Rec("COM ", c.body)), record), c.result) << c.what;
        std::string password;
        // Stops at the first zero byte, because a shorter password such as "old" is followed by
        // zeros.
        for (int e = 0; e < 8 && user.Get(1, e) != 0; ++e)
            password += static_cast<char>(user.Get(1, e));
        EXPECT_EQ(password, c.password) << c.what;
        EXPECT_EQ(user.Get(2), c.admin) << c.what;
        if (c.result == 0) {
            EXPECT_EQ(user.Get(3), 7) << c.what;
        }
    }
}

TEST_F(UserAccountTest, PermissionsTravelInTheirFileOrder)
{
    user.Set(5, 0, 10);
    user.Set(6, 0, 8);
    user.Set(12, 0, 3);
    user.Set(10, 0);
    user.Set(4, 0, 33);  // MAIN 2
    const Bytes acs = Acs(Saved(record));
    EXPECT_EQ(ChildTags(acs), (Tags{"PRM ", "CATE", "OPE "}));
    const Bytes prm = ChildOf(acs, "PRM ");
    // The file has its own order: element 10 of group 5 stands at position 7, and element 8 of
    // group 6 at position 2 of "OCH ".
    EXPECT_EQ(ChildOf(prm, "CH  "), Rec("CH  ", {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(ChildOf(prm, "OCH "), Rec("OCH ", {1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
    const Bytes cate = ChildOf(acs, "CATE");
    EXPECT_EQ(ChildTags(cate), (Tags{"CH  ", "MAIN", "AUX ", "MTX ", "MGRP", "DCA ", "FX  ", "GEQ ", "XINS", "OTH "}));
    // The entry count, a zero byte, then the entries. "MAIN" starts at element 32 of group 4, so
    // 33 is its second entry.
    EXPECT_EQ(ChildOf(cate, "MAIN"), Rec("MAIN", {3, 0, 1, 0, 1}));
    // Group 10 is a single permission that fills all four entries on saving. On loading, as below,
    // one entry of 1 is enough to permit it.
    EXPECT_EQ(ChildOf(cate, "MGRP"), Rec("MGRP", {4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ChildOf(cate, "OTH "), Rec("OTH ", {1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(ChildOf(acs, "OPE "), Rec("OPE ", Cat({Rec("LY16", {5, 1, 1, 1, 1, 1}), Rec("PNL ", {1})})));

    // Every value checked below is first set to its opposite or to a neighbour's state, so the
    // file positions must be mapped back correctly.
    user.SetAll(5, 1);
    user.SetAll(12, 0);
    user.Set(10, 0);
    const Bytes file = Rec("ACS ", Cat({Rec("PRM ", Rec("CH  ", {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1})),
                                        Rec("CATE", Cat({Rec("MGRP", {4, 0, 0, 0, 1, 0}),
                                                         Rec("OTH ", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0})}))}));
    ASSERT_EQ(LoadFrom(Rec("USER", file), record), 0);
    EXPECT_EQ(user.Get(5, 10), 0);
    EXPECT_EQ(user.Get(5, 7), 1);
    EXPECT_EQ(user.Get(12, 3), 1);
    EXPECT_EQ(user.Get(12, 4), 0);
    EXPECT_EQ(user.Get(10), 1);
}

TEST_F(UserAccountTest, AShortTableKeepsItsOtherEntriesPermitted)
{
    user.SetAll(4, 0);
    // The count of 2 decides, not the body length: the third entry byte is 0, yet element 37
    // becomes permitted. "AUX " starts at element 35.
    ASSERT_EQ(LoadFrom(Rec("USER", Rec("ACS ", Rec("CATE", Rec("AUX ", {2, 0, 0, 0, 0})))), record), 0);
    EXPECT_EQ(user.Get(4, 35), 0);
    EXPECT_EQ(user.Get(4, 36), 0);
    EXPECT_EQ(user.Get(4, 37), 1);
    EXPECT_EQ(user.Get(4, 42), 1);
    EXPECT_EQ(user.Get(4, 34), 0);  // "MAIN" absent: as it was
}

TEST_F(UserAccountTest, TheAccountAndItsPermissionsComeBackFromSave)
{
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    for (int group = 0; group <= 14; ++group) {
        const SPrmDesc* d = GetUserPrmDesc(group);
        const int lo = group == 1 ? 1 : d->mMin;  // a password without zero bytes
        // Group 3 is left out of the random values and gets a fixed number below, with four
        // different bytes that would reveal a wrong byte order.
        for (int e = 0; e < d->mCount && group != 3; ++e)
            user.Set(group, std::uniform_int_distribution<int>(lo, d->mMax)(rng), e);
    }
    user.Set(0, 'Q', 7);
    user.Set(3, 0x12345678);
    const Bytes before(std::begin(user.bytes), std::end(user.bytes));
    const Bytes saved = Saved(record);
    // Another name and administrator state, so the comparison of the whole image can pass only if
    // the load restores everything.
    user.Reset("ADMIN", 1);
    ASSERT_EQ(LoadFrom(saved, record), 0);
    EXPECT_EQ(Bytes(std::begin(user.bytes), std::end(user.bytes)), before);
}

TEST_F(UserAccountTest, AConsoleFileWithoutOperationRecordLoads)
{
    Writer("Velmar");
    const Bytes saved = Saved(record);
    const Bytes noOperate = ReplaceChild(saved, "ACS ", ReplaceChild(Acs(saved), "OPE ", {}));
    // Changed after the save, so the two 0s show that groups 13 and 14 keep their memory values
    // when "OPE " is absent.
    user.Set(13, 0, 2);
    user.Set(14, 0);
    ASSERT_EQ(LoadFrom(noOperate, record), 0);
    EXPECT_EQ(user.Get(13, 2), 0);
    EXPECT_EQ(user.Get(14), 0);
    const Bytes noCate = ReplaceChild(saved, "ACS ", ReplaceChild(Acs(saved), "CATE", {}));
    // "CATE" is required with this writer, unlike "OPE ", and its absence ends the load.
    EXPECT_EQ(LoadFrom(noCate, record), kDLPJNotFound);
}

}  // namespace
