/*
 * Checks how user preferences travel between the account image in memory and the PREF record of a
 * project file. The two table tests exercise the free functions that translate one fader or button
 * code in either direction. The fixture tests set numbered parameters in the image, save the
 * record bound to it, compare the bytes of its children, then load bytes back and read the
 * parameters again. Record and image share the same account bytes through the binding, so a load
 * shows up directly in the image.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/UserPrm.h"
#include "console/project/sections/UserFlagsPrm.h"
#include "console/project/sections/UserPrefPrm.h"
#include "support/DLPJBytes.h"
#include "support/UserAccountImage.h"
#include "console/widgets/ui/ModelConfig.h"

namespace {

using namespace dlpjtest;
using Tags = std::vector<std::string>;

// A model of eight channel strips.
class CEightStrips : public CModelConfigWrenna {
public:
    int GetChannelStripCount() const override { return 8; }
};

class UserPrefTest : public InfoRootTest {
protected:
    void SetUp() override { Writer("VelmarYubo"); }

    // The order of these members matters: the binding is built on the bytes of the image and the
    // record on the address of the binding, and members are constructed from top to bottom.
    UserAccountImage user;
    CUserRecBinding binding{user.bytes};
    CDLPJConvUserPrefPrm record{&info, &binding, &gModelConfigWrenna};  // 16 strips
};

TEST(UserPrefCodes, FaderAssignments)
{
    struct Case {
        int value;
        uint8_t kind, index;
    };
    // Each kind covers a run of account values and the index counts from the start of its run: 33
    // is kind 2 index 1, so that run starts at 32, and 46 as kind 4 index 3 puts the start of kind
    // 4 at 43.
    for (const Case& c : {Case{0, 0, 0}, Case{31, 0, 31}, Case{33, 2, 1}, Case{34, 2, 2}, Case{35, 3, 0},
                          Case{46, 4, 3}, Case{47, 5, 0}, Case{54, 5, 7}, Case{-1, 255, 0}, Case{55, 255, 0}}) {
        const SKindIndex code = UserFaderToFile(c.value);
        EXPECT_EQ(code.mKind, c.kind) << c.value;
        EXPECT_EQ(code.mIndex, c.index) << c.value;
        // 55 lies just past the last value, 54. It is written as 255, the same as an unassigned
        // fader, and so comes back as -1.
        EXPECT_EQ(UserFaderFromFile(c.kind, c.index), c.value == 55 ? -1 : c.value) << c.value;
    }
    // An index beyond its own kind must not run into the next one: 2,3 would add up to 35, which
    // is kind 3 index 0, and 4,4 would add up to 47, which is kind 5 index 0.
    EXPECT_EQ(UserFaderFromFile(2, 3), -1);
    EXPECT_EQ(UserFaderFromFile(1, 0), -1);
    EXPECT_EQ(UserFaderFromFile(4, 4), -1);
}

TEST(UserPrefCodes, ButtonAssignments)
{
    // The third value differs from the first where the file form cannot carry everything, so a
    // save and a load may change an assignment.
    struct Case {
        SUserButton account;
        SUserPrefBtnAsgnBody file;
        SUserButton loaded;
    };
    // Examples of what gets lost: argument 20 of function 3 is stored as 0 and 2, the same pair as
    // 12, and loads as 12. Functions 9 and 14 are stored as all zeros and load as no assignment.
    const Case cases[] = {
        {{3, 0, 9}, {3, 0, 1, 4, 0}, {3, 0, 9}},
        {{3, 0, 20}, {3, 0, 0, 2, 0}, {3, 0, 12}},
        {{3, 0, 13}, {3, 0, 2, 2, 0}, {3, 0, 13}},
        {{3, 0, 16}, {3, 0, 0, 6, 0}, {3, 0, 16}},
        {{3, 0, -2}, {3, 0, -2, 3, 0}, {3, 0, -2}},
        {{4, 4, 6}, {4, 3, 2, 1, 0}, {4, 4, 6}},
        {{4, 4, 3}, {4, 3, 3, 0, 0}, {4, 4, 3}},
        {{4, 1, 77}, {4, 2, 77, 0, 0}, {4, 1, 77}},
        {{4, 2, 77}, {4, 4, 0, 0, 0}, {4, 2, 0}},
        {{1, 2, 300}, {1, 2, 300, 0, 0}, {1, 2, 300}},
        {{1, 3, 300}, {1, 3, 0, 0, 0}, {1, 3, 0}},
        {{1, 8, 0}, {0, 0, 0, 0, 0}, {0, 0, 0}},
        {{5, 9, 4}, {5, 0, 9, 0, 0}, {5, 9, 0}},
        {{10, 1, 0}, {10, 0, 2, 2, 0}, {10, 1, 0}},
        {{11, 0, 13}, {11, 0, 1, 2, 0}, {11, 0, 13}},
        {{11, 0, 9}, {11, 0, 1, 4, 0}, {11, 0, 9}},
        {{11, 0, 15}, {11, 0, 0, 0, 0}, {11, 0, 0}},
        {{12, 0, 5}, {12, 0, 5, 1, 0}, {12, 0, 5}},
        {{12, 1, 11}, {12, 0, 2, 1, 1}, {12, 1, 2}},
        {{12, 2, 0}, {12, 0, 0, 0, 0}, {12, 2, 0}},
        {{8, 5, 1}, {8, 5, 0, 0, 0}, {8, 5, 0}},
        {{9, 4, 0}, {0, 0, 0, 0, 0}, {0, 0, 0}},
        {{14, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const SUserPrefBtnAsgnBody file = UserButtonToFile(c.account);
        const std::string what = std::to_string(c.account.mFunction) + "," + std::to_string(c.account.mSub) + "," +
                                 std::to_string(c.account.mArgument);
        // The six bytes are compared as they lie in memory, in the byte order of the host; the
        // order in the saved file is checked by the record test below.
        EXPECT_EQ(Bytes(reinterpret_cast<const uint8_t*>(&file), reinterpret_cast<const uint8_t*>(&file) + 6),
                  Bytes(reinterpret_cast<const uint8_t*>(&c.file), reinterpret_cast<const uint8_t*>(&c.file) + 6))
            << what;
        EXPECT_EQ(UserButtonFromFile(file), c.loaded) << what;
    }
    EXPECT_EQ(UserButtonFromFile({12, 0, -1, 0, 0}), (SUserButton{12, 2, 0}));  // V taken as unsigned there
    // Sub-code 3 in the file still selects 4 in the account, but value 5 together with 2 gives
    // argument 0.
    EXPECT_EQ(UserButtonFromFile({4, 3, 5, 2, 0}), (SUserButton{4, 4, 0}));
    // A sub-code that does not fit function 3 drops the whole assignment, not just the sub-code.
    EXPECT_EQ(UserButtonFromFile({3, 4, 0, 0, 0}), SUserButton{});
}

TEST_F(UserPrefTest, SavesItsFiveChildren)
{
    // The arguments are parameter, value and index. Parameter 15 holds the faders; 16, 17 and 18
    // hold function, sub-code and argument of a button, so one button is spread over three
    // parameters.
    user.Set(15, 33, 0);
    user.Set(15, -1, 1);
    user.Set(16, 3, 0);
    user.Set(18, 9, 0);
    user.Set(16, 4, 7);
    user.Set(17, 4, 7);
    user.Set(18, 6, 7);
    user.Set(19, 0, 1);
    user.Set(22, 1);
    user.Set(27, 150);
    user.Set(28, 4);
    const Bytes saved = Saved(record);
    EXPECT_EQ(ChildTags(saved), (Tags{"COM ", "FDR ", "BTN ", "CONF", "STUP"}));
    EXPECT_EQ(ChildOf(saved, "COM "), Rec("COM ", {0, 0, 1, 1, 0, 0, 0, 0}));
    const Bytes faders = ChildOf(saved, "FDR ");
    ASSERT_EQ(CountOf(faders), 32);
    EXPECT_EQ(Items(faders)[0], Rec("ASGN", {2, 1}));
    EXPECT_EQ(Items(faders)[1], Rec("ASGN", {255, 0}));
    EXPECT_EQ(Items(faders)[2], Rec("ASGN", {0, 2}));  // the default, input channel 3
    const Bytes buttons = ChildOf(saved, "BTN ");
    ASSERT_EQ(CountOf(buttons), 8);
    // The 16-bit value follows function and sub-code with its high byte first: argument 9 becomes
    // 0, 1 and then 4.
    EXPECT_EQ(Items(buttons)[0], Rec("ASGN", {3, 0, 0, 1, 4, 0}));
    EXPECT_EQ(Items(buttons)[7], Rec("ASGN", {4, 3, 0, 2, 1, 0}));
    EXPECT_EQ(ChildOf(saved, "CONF"), Rec("CONF", {1, 0, 1}));
    // Scene 150 is 0x96, and layer 4 is stored as a strip offset: (4 - 3) x 16 = 16, or 0x10.
    EXPECT_EQ(ChildOf(saved, "STUP"), Rec("STUP", {1, 1, 0x00, 0x96, 0x00, 0x10}));

    // Without the reset the values set above would still be there and the load would prove
    // nothing.
    user.Reset();
    ASSERT_EQ(LoadFrom(saved, record), 0);
    EXPECT_EQ(user.Get(15, 0), 33);
    EXPECT_EQ(user.Get(15, 1), -1);
    EXPECT_EQ(user.Get(18, 0), 9);
    EXPECT_EQ(user.Get(18, 7), 6);
    EXPECT_EQ(user.Get(19, 1), 0);
    EXPECT_EQ(user.Get(22), 1);
    EXPECT_EQ(user.Get(27), 150);
    EXPECT_EQ(user.Get(28), 4);
}

TEST_F(UserPrefTest, StartupLayerGoesThroughTheStripCount)
{
    user.Set(28, 4);
    const Bytes saved = ChildOf(Saved(record), "STUP");
    EXPECT_EQ(saved, Rec("STUP", {0, 1, 0, 0, 0x00, 0x10}));  // no start-up scene
    CEightStrips eight;
    CDLPJConvUserPrefPrm onEight(&info, &binding, &eight);
    // Both values differ from the expected ones, so the load has to overwrite them, the scene with
    // -1 because its flag is 0.
    user.Set(27, 12);
    user.Set(28, 0);
    ASSERT_EQ(LoadFrom(Rec("PREF", saved), onEight), 0);
    EXPECT_EQ(user.Get(28), 4);  // 16 / 8 + 3 = 5, limited
    EXPECT_EQ(user.Get(27), -1);
    // 0x012C is 300. The second byte is 0, so the offset 8 is ignored, although 8 / 8 + 3 would
    // give layer 4.
    ASSERT_EQ(LoadFrom(Rec("PREF", Rec("STUP", {1, 0, 0x01, 0x2C, 0x00, 0x08})), onEight), 0);
    EXPECT_EQ(user.Get(27), 299);  // 300 limited
    EXPECT_EQ(user.Get(28), 0);    // not a channel layer
}

TEST_F(UserPrefTest, ListsReadWhatTheyHold)
{
    // 40 marks the faders a load leaves alone.
    for (int i = 0; i < 32; ++i)
        user.Set(15, 40, i);
    // Kind 5 index 7 is 47 + 7 = 54. The invalid second entry still writes -1 over the marker,
    // while faders past the two entries keep 40.
    const Bytes two = Rec("PREF", List("FDR ", 2, {Rec("ASGN", {5, 7}), Rec("ASGN", {2, 3})}));
    ASSERT_EQ(LoadFrom(two, record), 0);
    EXPECT_EQ(user.Get(15, 0), 54);
    EXPECT_EQ(user.Get(15, 1), -1);
    EXPECT_EQ(user.Get(15, 2), 40);
    EXPECT_EQ(user.Get(15, 31), 40);
    user.Set(16, 6, 7);
    // One entry more than there are buttons: the surplus must neither fail the load nor keep the
    // CONF child after it from being read, where any 7 turns into a plain 1.
    std::vector<Bytes> nine(9, Rec("ASGN", {13, 0, 0, 0, 0, 0}));
    Bytes body = Be16(9);
    for (const Bytes& b : nine)
        body = Cat({body, b});
    ASSERT_EQ(LoadFrom(Rec("PREF", Cat({Rec("BTN ", body), Rec("CONF", {0, 0, 7})})), record), 0);
    EXPECT_EQ(user.Get(16, 0), 13);
    EXPECT_EQ(user.Get(16, 7), 13);
    EXPECT_EQ(user.Get(19, 2), 1);
    EXPECT_EQ(user.Get(19, 0), 0);
}

}  // namespace
