/*
 * Checks the four-band input equaliser, the channel filter and the two key-in filters, both as
 * bytes and as stored values. Band, Eq and Flt build records by hand; a converter bound to a strip
 * loads them, and the tests read the strip to see what was taken, limited or left alone. A load
 * returns 0 even when its bands or filter are refused, so the stored values and AreBandsStored
 * tell the outcome.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "console/project/sections/MixEqPrm.h"
#include "support/DLPJBytes.h"
#include "support/StripRecords.h"

namespace {

using namespace dlpjtest;
using striptest::StripRecord;

enum : int { kFltOn = 11, kFltType = 12, kFltGain = 13, kFltFreq = 14, kFltQ = 15 };
// The band parameters, 56 to 60, take the band number as a second argument; kEqOn and kEqGain
// apply to the whole equaliser.
enum : int { kEqOn = 54, kEqGain = 55, kBandOn = 56, kBandType = 57, kBandGain = 58, kBandFreq = 59, kBandQ = 60 };

Bytes Band(int on, int type, int gain, int freq = 1000, int q = 71)
{
    return Rec("BAND", Cat({Bytes{static_cast<uint8_t>(on), static_cast<uint8_t>(type)}, Be16(gain), Be16(freq), Be16(q)}));
}

// The count is written as given, not taken from the list, so the caller must keep it in step with
// the bands.
Bytes Eq(int count, std::initializer_list<Bytes> bands, int on = 1, int gain = -30)
{
    Bytes body = Cat({Be16(count), Rec("COM ", Cat({Bytes{static_cast<uint8_t>(on), 0}, Be16(gain)}))});
    for (const Bytes& b : bands)
        body.insert(body.end(), b.begin(), b.end());
    return Rec("EQ  ", body);
}

Bytes Flt(int on, int type, int gain, int freq, int q)
{
    return Rec("FLT ", Cat({Bytes{static_cast<uint8_t>(on), static_cast<uint8_t>(type)}, Be16(gain), Be16(freq),
                            Be16(q), Bytes{1, 0}}));
}

class EqTest : public ::testing::Test {
protected:
    // Declared before eq, which takes the address of its binding while being constructed.
    StripRecord ch{MixChKind::kInput};
    CDLPJConvMixInEqPrm eq{nullptr, &ch.Binding()};

};

TEST_F(EqTest, SavesCountCommonAndFourBands)
{
    ch.Set(kEqOn, 1);
    ch.Set(kBandGain, 2, -45);
    const Bytes saved = Saved(eq);
    // Of the band values only band 2's gain was set; the others are those a new strip starts with.
    EXPECT_EQ(saved, Eq(4, {Band(1, 1, 0, 100, 300), Band(1, 0, 0, 500, 300), Band(1, 0, -45, 2000, 300),
                            Band(1, 2, 0, 10000, 300)},
                        1, 0));
}

TEST_F(EqTest, BandsAreStoredOnlyWhenAllFourPassTheCheck)
{
    struct Case {
        const char* what;
        Bytes file;
        bool stored;
        std::vector<int> types;
    };
    // Type 3 in band 0 is refused with gain 10 and accepted with gain 0, even though the other
    // bands then have gain 5; one refused band keeps all four out. Type 7 does not cause a
    // refusal: band 1 just ends with type 0.
    const Case cases[] = {
        {"usual types", Eq(4, {Band(1, 1, 10), Band(1, 0, 20), Band(1, 0, 30), Band(1, 2, 40)}), true, {1, 0, 0, 2}},
        {"shelf in band 0 with gain", Eq(4, {Band(1, 3, 10), Band(1, 0, 0), Band(1, 0, 0), Band(1, 2, 0)}), false, {1, 0, 0, 2}},
        {"shelf in band 0 without gain", Eq(4, {Band(1, 3, 0), Band(1, 0, 5), Band(1, 0, 5), Band(1, 2, 5)}), true, {3, 0, 0, 2}},
        {"unknown type", Eq(4, {Band(1, 1, 0), Band(1, 7, 0), Band(1, 0, 0), Band(1, 2, 0)}), true, {1, 0, 0, 2}},
        {"three bands", Eq(3, {Band(1, 0, 10), Band(1, 0, 20), Band(1, 0, 30)}), false, {1, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        StripRecord fresh(MixChKind::kInput);
        CDLPJConvMixInEqPrm into(nullptr, &fresh.Binding());
        EXPECT_EQ(LoadFrom(c.file, into), 0) << c.what;
        EXPECT_EQ(into.AreBandsStored(), c.stored) << c.what;
        EXPECT_EQ(fresh.Get(kEqOn), 1) << c.what;  // the common record is stored in every case
        EXPECT_EQ(fresh.Get(kEqGain), -30) << c.what;
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(fresh.Get(kBandType, b), c.types[static_cast<std::size_t>(b)]) << c.what << " band " << b;
        // In the three-band case the file holds gain 20 for band 1, so 0 shows that the band never
        // reached the strip.
        if (!c.stored) {
            EXPECT_EQ(fresh.Get(kBandGain, 1), 0) << c.what;
        }
    }
}

TEST_F(EqTest, BandValuesAreLimitedByTheirOwnBandsRange)
{
    ASSERT_EQ(LoadFrom(Eq(4, {Band(3, 1, 500, 5, 20000), Band(1, 0, -500, 30000, 10), Band(1, 0, 0), Band(1, 2, 0)}), eq), 0);
    EXPECT_EQ(ch.Get(kBandOn, 0), 1);
    EXPECT_EQ(ch.Get(kBandGain, 0), 150);
    EXPECT_EQ(ch.Get(kBandFreq, 0), 20);
    EXPECT_EQ(ch.Get(kBandQ, 0), 1600);
    EXPECT_EQ(ch.Get(kBandGain, 1), -150);
    EXPECT_EQ(ch.Get(kBandFreq, 1), 20000);
    EXPECT_EQ(ch.Get(kBandQ, 1), 36);
}

TEST(MixFltPrm, ChannelFilterRestoresOnlyType0)
{
    StripRecord ch(MixChKind::kInput);
    CDLPJConvMixFltPrm flt(nullptr, &ch.Binding());
    // The strip already holds the file's type 2, yet the load stores nothing: on stays 0 and the
    // frequency 80, not 120.
    ch.Set(kFltType, 2);
    EXPECT_EQ(LoadFrom(Flt(1, 2, -60, 120, 200), flt), 0);
    EXPECT_EQ(ch.Get(kFltOn), 0);
    EXPECT_EQ(ch.Get(kFltType), 2);
    EXPECT_EQ(ch.Get(kFltFreq), 80);

    EXPECT_EQ(LoadFrom(Flt(1, 0, -60, 120, 200), flt), 0);
    EXPECT_EQ(ch.Get(kFltOn), 1);
    EXPECT_EQ(ch.Get(kFltType), 0);
    EXPECT_EQ(ch.Get(kFltGain), -60);
    EXPECT_EQ(ch.Get(kFltFreq), 120);
    EXPECT_EQ(ch.Get(kFltQ), 200);

    // 6 bytes: frequency and Q keep the record's defaults.
    EXPECT_EQ(LoadFrom(Rec("FLT ", Cat({Bytes{0, 0}, Be16(-10)})), flt), 0);
    EXPECT_EQ(ch.Get(kFltGain), -10);
    // Back to the defaults, not the 120 and 200 of the load before.
    EXPECT_EQ(ch.Get(kFltFreq), 80);
    EXPECT_EQ(ch.Get(kFltQ), 71);

    // Byte 8 is written 1 whatever memory holds.
    EXPECT_EQ(Saved(flt), Flt(0, 0, -10, 80, 71));
}

TEST(MixFltPrm, KeyInFiltersMapTheirType)
{
    struct Case {
        int fileType;
        int storedType;  // -1: nothing stored
    };
    // For file type 2 the stored type equals the strip's starting 2, so on, frequency and Q are
    // what show that the filter was taken.
    for (const Case& c : {Case{1, -1}, Case{2, 2}, Case{3, 3}, Case{4, 0}, Case{0, 0}}) {
        StripRecord ch(MixChKind::kInput);
        CDLPJConvMixGateKeyinFltPrm gateKey(nullptr, &ch.Binding());
        CDLPJConvMixCompKeyinFltPrm compKey(nullptr, &ch.Binding());
        EXPECT_EQ(LoadFrom(Flt(1, c.fileType, 30, 400, 90), gateKey), 0);
        EXPECT_EQ(LoadFrom(Flt(1, c.fileType, 40, 500, 95), compKey), 0);
        const bool stored = c.storedType >= 0;
        EXPECT_EQ(ch.Get(34), stored ? 1 : 0) << c.fileType;
        EXPECT_EQ(ch.Get(35), stored ? c.storedType : 2) << c.fileType;
        EXPECT_EQ(ch.Get(37), stored ? 400 : 1000) << c.fileType;
        EXPECT_EQ(ch.Get(50), stored ? c.storedType : 2) << c.fileType;
        EXPECT_EQ(ch.Get(53), stored ? 95 : 100) << c.fileType;
    }
}

}  // namespace
