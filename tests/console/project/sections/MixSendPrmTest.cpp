/*
 * Checks the small records of a channel strip that carry its main, aux, matrix and direct sends,
 * its delay and its group fader. Each test binds a record to a strip of a certain kind, then
 * compares saved bytes or loads a body and reads the strip's parameters. Short bodies and values
 * out of range show which defaults stay and which limits apply.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "console/params/id/PrmNames.h"
#include "console/project/sections/MixSendPrm.h"
#include "support/DLPJBytes.h"
#include "support/FakePrmStore.h"
#include "support/StripRecords.h"

namespace {

using namespace dlpjtest;
using striptest::StripRecord;

TEST(MixSendPrm, SendPointEncoding)
{
    struct Case {
        int file, memory;
    };
    // File codes 5, 6 and 7 mean 1, 2 and 3, and 0 stays 0. Other codes, here 9 and 1, load as 3.
    for (const Case& c : {Case{5, 1}, Case{6, 2}, Case{7, 3}, Case{0, 0}, Case{9, 3}, Case{1, 3}})
        EXPECT_EQ(SendPointFromFile(c.file), c.memory) << c.file;
    for (int m = 0; m <= 3; ++m)
        EXPECT_EQ(SendPointFromFile(SendPointToFile(m)), m);
}

TEST(MixSendPrm, InputChannelMainSendCarriesFaderPanAndThePointByte)
{
    StripRecord ch(MixChKind::kInput);
    // The point is a byte reached through the binding, so the test reads and writes it by pointer
    // and not by parameter number.
    uint8_t* point = ch.Binding().MainSendPoint();
    *point = 2;
    ch.Set(kChPrmPan, 30);
    CDLPJConvMixChMainSendPrm main(nullptr, &ch.Binding());
    // Fader at -inf; prm 95 (default 1) goes to byte 8, prm 96 to byte 7.
    EXPECT_EQ(Saved(main), Rec("MAIN", Cat({Bytes{1, 6}, Be16(-32768), Bytes{30, 0, 50, 0, 1, 0}})));

    // The point code 9 loads as 3, the fader 250 is limited to 100 and the pan 200 to 127. Bytes 7
    // and 8 are 1 and 0, the reverse of the saved body, which shows that parameters 96 and 95 are
    // crossed on loading too.
    EXPECT_EQ(LoadFrom(Rec("MAIN", Cat({Bytes{0, 9}, Be16(250), Bytes{200, 1, 70, 1, 0, 0}})), main), 0);
    EXPECT_EQ(ch.Get(10), 0);
    EXPECT_EQ(*point, 3);
    EXPECT_EQ(ch.Get(kChPrmFader), 100);
    EXPECT_EQ(ch.Get(kChPrmPan), 127);
    EXPECT_EQ(ch.Get(93), 1);
    EXPECT_EQ(ch.Get(94), 70);
    EXPECT_EQ(ch.Get(96), 1);
    EXPECT_EQ(ch.Get(95), 0);
}

TEST(MixSendPrm, SendItemsOfTheirElement)
{
    StripRecord ch(MixChKind::kInput);
    CDLPJConvMixAuxSendPrm aux(nullptr, &ch.Binding());
    // Picks which of the strip's sends the record reads and writes; element 4 is checked below to
    // be untouched.
    aux.SetElement(5);
    // 4 bytes: pan and switch keep the record's defaults.
    EXPECT_EQ(LoadFrom(Rec("SEND", Cat({Bytes{0, 5}, Be16(-100)})), aux), 0);
    EXPECT_EQ(ch.Get(70, 5), 0);
    EXPECT_EQ(ch.Get(71, 5), 1);
    EXPECT_EQ(ch.Get(72, 5), -100);
    EXPECT_EQ(ch.Get(73, 5), 64);
    EXPECT_EQ(ch.Get(74, 5), 1);
    EXPECT_EQ(ch.Get(72, 4), -32768);

    CDLPJConvMixDirOutPrm dir(nullptr, &ch.Binding());
    EXPECT_EQ(LoadFrom(Rec("SEND", Cat({Bytes{1, 0}, Be16(20), Bytes{10, 0}})), dir), 0);
    EXPECT_EQ(ch.Get(80), 0);
    EXPECT_EQ(ch.Get(81), 20);

    StripRecord main(MixChKind::kMain);
    CDLPJConvMixMtxSendPrm mtx(nullptr, &main.Binding());
    mtx.SetElement(3);
    main.Set(86, 3, -55);
    main.Set(85, 3, 2);
    // Point 2 is written as file code 6; 64 and 1 are the pan and switch defaults.
    EXPECT_EQ(Saved(mtx), Rec("SEND", Cat({Bytes{1, 6}, Be16(-55), Bytes{64, 1}})));
}

TEST(MixSendPrm, DelaySamplesFromTheTimeOfAnOlderBody)
{
    struct Case {
        int rate;  // system parameter 0
        uint32_t time;
        int samples;
    };
    // The time is in microseconds: 10000 at 48 kHz gives 10000 * 48000 / 1000000 = 480 samples,
    // and 441 at 44.1 kHz.
    for (const Case& c : {Case{0, 10000, 480}, Case{1, 10000, 441}, Case{0, 0, 0}}) {
        StripRecord aux(MixChKind::kAux);
        test::FakePrmStore system;
        system.values[SysPrmId(kSysPrmSamplingRate)] = c.rate;
        CDLPJConvMixDelayPrm delay(nullptr, &aux.Binding());
        // Supplies the sampling rate, so it has to be set before the load that derives the
        // samples.
        delay.SetSystemStore(&system);
        EXPECT_EQ(LoadFrom(Rec("DLY ", Cat({Bytes{0, 0, 0, 0}, Be32(c.time)})), delay), 0);
        EXPECT_EQ(aux.Get(99), 0);
        EXPECT_EQ(aux.Get(100), static_cast<int>(c.time));
        EXPECT_EQ(aux.Get(101), c.samples);
    }

    // A full body keeps its own samples; values are limited to their ranges.
    StripRecord mtx(MixChKind::kMtx);
    CDLPJConvMixDelayPrm delay(nullptr, &mtx.Binding());
    EXPECT_EQ(LoadFrom(Rec("DLY ", Cat({Bytes{1, 0, 0, 0}, Be32(500000), Be32(123)})), delay), 0);
    EXPECT_EQ(mtx.Get(100), 400000);
    EXPECT_EQ(mtx.Get(101), 123);
    EXPECT_EQ(LoadFrom(Rec("DLY ", Cat({Bytes{1, 0, 0, 0}, Be32(0xFFFFFFFF)})), delay), 0);
    EXPECT_EQ(mtx.Get(100), 400000);
    // The samples come from the limited time: 400000 microseconds at 48 kHz is 19200. No system
    // store was set for this record.
    EXPECT_EQ(mtx.Get(101), 19200);
    EXPECT_EQ(Saved(delay), Rec("DLY ", Cat({Bytes{1, 0, 0, 0}, Be32(400000), Be32(19200)})));
}

TEST(MixSendPrm, GroupFaderIsOneChildOfItsContainer)
{
    StripRecord main(MixChKind::kMain);
    main.Set(97, 0);
    main.Set(98, -200);
    CDLPJConvMixChGrpPrm grp(nullptr, &main.Binding());
    const Bytes saved = Saved(grp);
    EXPECT_EQ(saved, Rec("GRP ", Rec("FDR ", Cat({Bytes{0, 0}, Be16(-200)}))));

    StripRecord fresh(MixChKind::kMain);
    CDLPJConvMixChGrpPrm into(nullptr, &fresh.Binding());
    EXPECT_EQ(LoadFrom(saved, into), 0);
    EXPECT_EQ(fresh.Get(97), 0);
    EXPECT_EQ(fresh.Get(98), -200);
    // An empty container lacks its "FDR " child, and the load reports 1.
    EXPECT_EQ(LoadFrom(Rec("GRP ", {}), into), 1);
}

}  // namespace
