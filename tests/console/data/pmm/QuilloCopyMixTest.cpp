// Copying a console mix into the selected personal mixer: which sources are
// written, with which level and pan, for the aux, matrix and main mixes.
#include "console/data/pmm/QuilloCopyMix.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "console/data/pmm/TargetQuillo.h"
#include "support/PersonalMixers.h"
#include "support/RuleFixture.h"

namespace {

using namespace ruletest;

// Source s of port 0 takes its signal from output s, and port 1 starts at output 40. A test
// patches a channel to an output, sets markers on the source, copies a mix and looks at what
// replaced the markers.
class QuilloCopyMix : public RuleTest {
public:
    using RuleTest::Poke;  // the table's set-ups write the console through it

protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        mixers = std::make_unique<test::PersonalMixers>();
        test::ListQuilloUnits(0, {2});
        test::ListQuilloUnits(1, {5});
        // Selects port 0 with unit 2; the helpers below and the copy itself follow this selection.
        gTargetQuilloServer->SetPortUnit(0, 2);
        // Every output of both ports patched to nothing a mix takes.
        for (int o = 0; o < 80; ++o) Poke(OutPb(o), 55);
    }
    void TearDown() override
    {
        // Goes before the base fixture, the reverse of SetUp.
        mixers.reset();
        RuleTest::TearDown();
    }
    // Source s of the selected unit: its level and pan, set to markers first.
    static PrmId Source(int s, int prm) { return CTargetQuillo(gTargetQuilloServer->GetPort(), gTargetQuilloServer->GetUnit()).GetSourcePrmId(s, prm); }
    static void Mark(int s)
    {
        // Neither -200 nor 10 is a result expected from a copy in these tests, so finding them
        // again means the source was not written.
        gQuilloCurStore->Set(Source(s, 14), -200);
        gQuilloCurStore->Set(Source(s, 15), 10);
    }
    static int Level(int s) { return gQuilloCurStore->Get(Source(s, 14)); }
    static int Pan(int s) { return gQuilloCurStore->Get(Source(s, 15)); }

    std::unique_ptr<test::PersonalMixers> mixers;
    test::RecordingQuilloTransmitter units;
};

// For an aux send, 70 is the switch, 72 the level and 73 its pan, while 74 chooses between that
// pan (0) and the channel's own, parameter 9 (1). Pan counts only when the mix is linked;
// otherwise it is 64, the centre.
TEST_F(QuilloCopyMix, SendsGiveLevelAndPanByTheMixesLinkAndTheChannelsSwitches)
{
    struct Case {
        const char* what;
        int mix;
        std::function<void(QuilloCopyMix&)> console;  // channel 1 feeds output 3
        int level, pan;
    };
    const Case cases[] = {
        {"AUX3 mono: pan stays centred", 2,
         [](QuilloCopyMix& t) {
             // Mixes count from 0, so mix 2 is AUX3. The pair is not linked, and the send pan of
             // 20 is ignored.
             t.Poke(Ch(0, 70, 2), 1);
             t.Poke(Ch(0, 72, 2), -120);
             t.Poke(Ch(0, 73, 2), 20);
         },
         -120, 64},
        {"AUX3-4 linked, send pan", 2,
         [](QuilloCopyMix& t) {
             // Links the pair. With 74 at 0 the send pan of 20 wins over the channel pan of 100.
             t.Poke(Aux(2, 3), 1);
             t.Poke(Ch(0, 70, 2), 1);
             t.Poke(Ch(0, 72, 2), -50);
             t.Poke(Ch(0, 73, 2), 20);
             t.Poke(Ch(0, 74, 2), 0);
             t.Poke(Ch(0, 9), 100);
         },
         -50, 20},
        {"AUX4 with AUX3-4 linked copies AUX3, the channel's pan by 74", 3,
         [](QuilloCopyMix& t) {
             // Mix 3 is asked for, yet the send is set up at index 2: a linked pair is read from
             // its first mix.
             t.Poke(Aux(2, 3), 1);
             t.Poke(Ch(0, 70, 2), 1);
             t.Poke(Ch(0, 72, 2), -50);
             t.Poke(Ch(0, 74, 2), 1);
             t.Poke(Ch(0, 9), 100);
         },
         -50, 100},
        {"a send that is off", 2,
         [](QuilloCopyMix& t) {
             // A send that is off is still written, as -32768 in place of its level of -120, so
             // the old level does not stay in the personal mixer.
             t.Poke(Ch(0, 70, 2), 0);
             t.Poke(Ch(0, 72, 2), -120);
         },
         -32768, 64},
        {"MTX1-2 linked, channel pan by 88", 8,
         [](QuilloCopyMix& t) {
             // Matrix mixes follow the auxes from mix 8 on, so this is matrix index 0. Here 84, 86
             // and 88 do the work of 70, 72 and 74.
             t.Poke(Mtx(0, 3), 1);
             t.Poke(Ch(0, 84, 0), 1);
             t.Poke(Ch(0, 86, 0), -70);
             t.Poke(Ch(0, 88, 0), 1);
             t.Poke(Ch(0, 9), 30);
         },
         -70, 30},
        {"MAIN: 93 and 95 off, 96 on", kQuilloCopyMixMain,
         [](QuilloCopyMix& t) {
             // The fader, parameter 8, gives the level. With only 96 on, the pan stays at 64
             // although the channel pan is 100.
             t.Poke(Ch(0, 93), 0);
             t.Poke(Ch(0, 95), 0);
             t.Poke(Ch(0, 96), 1);
             t.Poke(Ch(0, 8), -90);
             t.Poke(Ch(0, 9), 100);
         },
         -90, 64},
        {"MAIN: LCR with the main switch", kQuilloCopyMixMain,
         [](QuilloCopyMix& t) {
             // With 93 and 10 both on, the fader and the channel pan are copied as they are.
             t.Poke(Ch(0, 93), 1);
             t.Poke(Ch(0, 10), 1);
             t.Poke(Ch(0, 8), -40);
             t.Poke(Ch(0, 9), 90);
         },
         -40, 90},
        {"MAIN: LCR without the main switch", kQuilloCopyMixMain,
         [](QuilloCopyMix& t) {
             // With 93 on, the switch at 10 decides: off gives -32768 whatever the fader says.
             t.Poke(Ch(0, 93), 1);
             t.Poke(Ch(0, 10), 0);
             t.Poke(Ch(0, 8), -40);
         },
         -32768, 64},
    };
    for (const Case& c : cases) {
        // Drops the links and switches of the case before; the patch has to be made anew after it.
        ResetScene();
        for (int o = 0; o < 80; ++o) Poke(OutPb(o), 55);
        Poke(OutPb(3), 23);  // channel 1
        c.console(*this);
        Mark(3);
        Mark(4);
        // Cleared after the markers are set, so only messages from the copy are counted.
        units.Clear();
        EXPECT_EQ(CopyQuilloMixLevels(c.mix, true), 1);
        EXPECT_EQ(Level(3), c.level) << c.what;
        EXPECT_EQ(Pan(3), c.pan) << c.what;
        EXPECT_EQ(Level(4), -200) << c.what << ": signal 55 leaves its source alone";
        EXPECT_EQ(Pan(4), 10) << c.what;
        EXPECT_EQ(units.params.size(), 2u) << c.what << ": one message for each changed value";
    }
}

TEST_F(QuilloCopyMix, ChannelsThatCannotSendToTheMixAndPort1)
{
    // MAIN L feeds output 0, AUX1 output 1: neither goes to an aux; AUX1 goes to the main mix.
    Poke(OutPb(0), 0);
    Poke(OutPb(1), 7);
    // Sends AUX1 to the main mix; its own fader then gives the level of -30.
    Poke(Aux(0, 95), 1);
    Poke(Aux(0, 8), -30);
    Mark(0);
    Mark(1);
    // With false only levels are copied, so source 1 keeps its pan marker of 10 in the main mix
    // too.
    CopyQuilloMixLevels(0, false);
    EXPECT_EQ(Level(0), -200);
    EXPECT_EQ(Level(1), -200);
    CopyQuilloMixLevels(kQuilloCopyMixMain, false);
    EXPECT_EQ(Level(0), -200) << "MAIN L does not feed the main mix";
    EXPECT_EQ(Level(1), -30);
    EXPECT_EQ(Pan(1), 10) << "pans left alone";

    // Port 1: entry 40 feeds source 0.
    gTargetQuilloServer->SetPortUnit(1, 5);
    Poke(OutPb(40), 24);  // channel 2
    Poke(Ch(1, 70, 0), 1);
    Poke(Ch(1, 72, 0), -60);
    // Port 1 is selected by now, so this marks source 0 of unit 5. Unit 2 still holds the -200 set
    // earlier, which the last check of this part relies on.
    Mark(0);
    CopyQuilloMixLevels(0, true);
    EXPECT_EQ(Level(0), -60);
    EXPECT_EQ(Pan(0), 64);
    EXPECT_EQ(gQuilloCurStore->Get(CTargetQuillo(0, 2).GetSourcePrmId(0, 14)), -200) << "port 0's unit untouched";

    // No unit selected: nothing is written anywhere.
    mixers->Renew();
    // Makes sure the renewed mixers start with no unit selected; without that the empty message
    // list would prove nothing.
    ASSERT_LT(gTargetQuilloServer->GetUnit(), 0);
    units.Clear();
    CopyQuilloMixLevels(0, true);
    EXPECT_TRUE(units.params.empty());
}

}  // namespace
