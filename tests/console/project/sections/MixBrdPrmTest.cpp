/*
 * Checks the input and output board records of a mixer scene against their chunks in a project
 * file, in both directions. The fixture owns one scene image; the records under test are bound
 * straight to its bytes, so a test sets parameters and compares the saved chunks, or loads
 * hand-built chunks and reads the parameters back. Saving turns memory indexes into file gains and
 * rates, and loading reverses this with limits. The port's type byte decides whether a channel has
 * settings at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/project/sections/MixBrdPrm.h"
#include "support/DLPJBytes.h"
#include "support/SceneImages.h"

namespace {

using namespace dlpjtest;
using sceneimg::Scene;
using Tags = std::vector<std::string>;

// Gain parameters hold an index that counts down in dB from the top gain. Console inputs start at
// +4, so index 14 is -10; Vesk inputs start at -10, so index 55 is -65.
constexpr int kXlrGain = 11, kXlrPhantom = 13, kTrsGain = 17;
constexpr int kVeskGain = 1, kVeskPad = 2, kVeskPhantom = 3;
constexpr int kOutMode = 5, kOutRate = 6;

// The body is a type byte, the number of settings bytes, then the settings. For inputs these are
// gain as a signed byte, pad and phantom; {0, 0} is a channel without settings.
Bytes Ch(std::initializer_list<uint8_t> body)
{
    return Rec("CH  ", Bytes(body));
}

class BoardTest : public InfoRootTest {
protected:
    void SetUp() override { Writer("VelmarYubo"); }
    uint8_t* InBrd() { return scene.Record(kPrmBlockInBrd); }
    uint8_t* OutBrd() { return scene.Record(kPrmBlockOutBrd); }
    int In(int port, int prm) { return scene.Get(kPrmBlockInBrd, port, prm); }
    int Out(int port, int prm) { return scene.Get(kPrmBlockOutBrd, port, prm); }
    // Vesk output channels carry settings only in ports of type 2.
    void MakeVeskOutput(int port, int mode, int rate)
    {
        // The type is the first byte of a port's record. It has to be 2 here, or saving writes the
        // port without settings and loading passes it over.
        OutBrd()[port * kOutBrdRecordSize] = 2;
        scene.Set(kPrmBlockOutBrd, port, kOutMode, mode);
        scene.Set(kPrmBlockOutBrd, port, kOutRate, rate);
    }

    Scene scene;
};

TEST_F(BoardTest, SavedBoardsHaveTheirShape)
{
    CDLPJConvMixInBrdPrm in(&info, InBrd());
    const Bytes ibrd = Saved(in);
    EXPECT_EQ(TagOf(ibrd), "IBRD");
    EXPECT_EQ(ChildTags(ibrd), (Tags{"ANLG", "Vesk"}));
    const Bytes analog = ChildOf(ibrd, "ANLG");
    EXPECT_EQ(ChildTags(analog), (Tags{"CNSL", "RCA "}));  // no "TB  "
    EXPECT_EQ(CountOf(ChildOf(analog, "CNSL")), 22);
    // The stored count and the chunks really present are checked separately, since a wrong count
    // would not show in the list of items alone.
    EXPECT_EQ(Items(ChildOf(analog, "CNSL")).size(), 22u);
    EXPECT_EQ(CountOf(ChildOf(analog, "RCA ")), 2);
    const Bytes vesk = ChildOf(ibrd, "Vesk");
    ASSERT_EQ(CountOf(vesk), 2);
    for (const Bytes& port : Items(vesk)) {
        EXPECT_EQ(TagOf(port), "PORT");
        EXPECT_EQ(CountOf(port), 40);
        EXPECT_EQ(Items(port).size(), 40u);
        EXPECT_EQ(Items(port)[0], Ch({0, 0}));  // Vesk ports of a new project hold nothing
    }

    CDLPJConvMixOutBrdPrm out(&info, OutBrd());
    const Bytes obrd = Saved(out);
    EXPECT_EQ(ChildTags(obrd), (Tags{"Vesk"}));
    const std::vector<Bytes> ports = Items(ChildOf(obrd, "Vesk"));
    ASSERT_EQ(ports.size(), 2u);
    for (const Bytes& port : ports)
        EXPECT_EQ(Items(port).size(), 40u);
}

TEST_F(BoardTest, ConsoleInputsSaveTheFileGainNumbering)
{
    // Console inputs begin at port 80, after the two Vesk ports of 40 channels. The first 16 use
    // the XLR gain and the last 6, from port 96, the TRS gain.
    scene.Set(kPrmBlockInBrd, 80, kXlrGain, 0);
    scene.Set(kPrmBlockInBrd, 80, kXlrPhantom, 1);
    scene.Set(kPrmBlockInBrd, 81, kXlrGain, 69);
    scene.Set(kPrmBlockInBrd, 96, kTrsGain, 32);
    CDLPJConvMixInPortConsolePrm console(&info, InBrd());
    const std::vector<Bytes> channels = Items(Saved(console));
    ASSERT_EQ(channels.size(), 22u);
    EXPECT_EQ(channels[0], Ch({1, 3, 4, 0, 1}));
    EXPECT_EQ(channels[1], Ch({1, 3, 0xBF, 0, 0}));   // -65
    EXPECT_EQ(channels[16], Ch({1, 3, 0xE4, 0, 0}));  // TRS: -28, no pad or phantom

    // A port of another type saves no settings.
    InBrd()[82 * kInBrdRecordSize] = 1;
    EXPECT_EQ(Items(Saved(console))[2], Ch({0, 0}));
    // The top bit of the type byte is a flag, not part of the type.
    InBrd()[83 * kInBrdRecordSize] = 0x83;
    EXPECT_EQ(Items(Saved(console))[3], Ch({1, 3, 4, 0, 0}));
}

TEST_F(BoardTest, LoadingChannelsMapsGainsPadsAndTypes)
{
    struct Case {
        const char* what;
        Bytes channel;
        int gain;  // memory index expected
        int phantom;
    };
    // A padded gain is raised by 20 dB on loading because memory keeps no pad for these inputs:
    // -30 with pad becomes -10, index 4 - (-10) = 14, the same as an unpadded -10.
    const Case xlr[] = {
        {"padded -30", Ch({1, 3, 0xE2, 1, 1}), 14, 1},
        {"unpadded -10", Ch({1, 3, 0xF6, 0, 1}), 14, 1},
        {"+4", Ch({1, 3, 4, 0, 0}), 0, 0},
        {"above +4 limits to 0", Ch({1, 3, 20, 0, 0}), 0, 0},
        {"longer settings", Ch({1, 5, 0xF6, 0, 1, 9, 9}), 14, 1},
        {"gain only", Ch({1, 1, 0xF6}), 14, 0},
    };
    for (const Case& c : xlr) {
        // Start values differ from the expected gains, and phantom starts on, so a 0 afterwards
        // was stored by the load. This is how "gain only" shows that an absent phantom byte
        // switches it off.
        scene.Set(kPrmBlockInBrd, 80, kXlrGain, 50);
        scene.Set(kPrmBlockInBrd, 80, kXlrPhantom, 1);
        CDLPJConvMixInPortConsolePrm console(&info, InBrd());
        EXPECT_EQ(LoadFrom(List("CNSL", 1, {c.channel}), console), 0) << c.what;
        EXPECT_EQ(In(80, kXlrGain), c.gain) << c.what;
        EXPECT_EQ(In(80, kXlrPhantom), c.phantom) << c.what;
    }

    // A channel without settings changes nothing; one with settings re-types
    // its port.
    CDLPJConvMixInPortVeskPrm vesk(&info, InBrd());
    EXPECT_EQ(InBrd()[0], 0x80);
    // Gain -70 would be index 60, but the Vesk range ends at 55, so the load limits it.
    EXPECT_EQ(LoadFrom(List("PORT", 2, {Ch({0, 0}), Ch({1, 3, 0xBA, 1, 1})}), vesk), 0);  // gain -70
    EXPECT_EQ(InBrd()[0], 0x80);
    EXPECT_EQ(InBrd()[kInBrdRecordSize], 1);
    EXPECT_EQ(In(1, kVeskGain), 55);
    EXPECT_EQ(In(1, kVeskPad), 1);
    EXPECT_EQ(In(1, kVeskPhantom), 1);

    // A Vesk channel at index 55 saves -65.
    EXPECT_EQ(Items(Saved(vesk))[1], Ch({1, 3, 0xBF, 1, 1}));
}

TEST_F(BoardTest, PortListsTakeWhatTheyHold)
{
    // 24 console channels in the file: the last two are skipped.
    std::vector<Bytes> channels(24, Ch({1, 3, 0, 0, 0}));
    // The list is put together by hand: a 16-bit count, then the channel chunks.
    Bytes body = Be16(24);
    for (const Bytes& c : channels)
        body = Cat({body, c});
    CDLPJConvMixInBrdAnalogPrm analog(&info, InBrd());
    const Bytes file = Rec("ANLG", Cat({Rec("CNSL", body), List("RCA ", 1, {Ch({1, 3, 0xF0, 0, 0})})}));
    EXPECT_EQ(LoadFrom(file, analog), 0);
    EXPECT_EQ(In(80, kXlrGain), 4);
    // Port 101 is the last of the 22 console inputs. Had the two extra channels been stored, they
    // would have run into the RCA pair at port 102.
    EXPECT_EQ(In(101, kTrsGain), 4);
    EXPECT_EQ(In(102, kTrsGain), 20);  // the RCA pair's first input

    // Port B of the Vesk board is its second port.
    CDLPJConvMixInBrdVeskPrm vesk(&info, InBrd());
    // The empty first list still takes its place, so the second list lands on the ports from 40
    // on, and port 0 keeps its type byte.
    EXPECT_EQ(LoadFrom(List("Vesk", 2, {List("PORT", 0, {}), List("PORT", 1, {Ch({1, 3, 0xF6, 0, 0})})}), vesk), 0);
    EXPECT_EQ(InBrd()[40 * kInBrdRecordSize], 1);
    EXPECT_EQ(In(40, kVeskGain), 0);
    EXPECT_EQ(InBrd()[0], 0x80);

    // A channel whose settings run past its chunk is damage.
    EXPECT_LT(LoadFrom(Rec("ANLG", List("CNSL", 1, {Ch({1, 3, 4})})), analog), 0);
}

TEST_F(BoardTest, VeskOutputsSaveModeAndRate)
{
    MakeVeskOutput(0, 1, 3);
    MakeVeskOutput(1, 2, 4);
    CDLPJConvMixOutBrdVeskPrm board(&info, OutBrd());
    const std::vector<Bytes> ports = Items(Saved(board));
    ASSERT_EQ(ports.size(), 2u);
    const std::vector<Bytes> a = Items(ports[0]);
    // The settings are mode, a zero byte and the rate in units of 100 Hz, high byte first: 0x01E0
    // is 480, stored in memory as index 3.
    EXPECT_EQ(a[0], Ch({2, 4, 1, 0, 0x01, 0xE0}));  // 48 kHz
    EXPECT_EQ(a[1], Ch({2, 4, 2, 0, 0x01, 0xB9}));  // 44.1 kHz
    EXPECT_EQ(a[2], Ch({0, 0}));                    // type 1: no settings
}

TEST_F(BoardTest, VeskOutputsLoadModeAndRate)
{
    struct Case {
        const char* what;
        Bytes channel;
        int mode;
        int rate;
    };
    const Case cases[] = {
        {"441", Ch({2, 4, 1, 0, 0x01, 0xB9}), 1, 4},
        {"960", Ch({2, 4, 2, 0, 0x03, 0xC0}), 2, 0},
        {"mode 7", Ch({2, 4, 7, 0, 0x01, 0xE0}), 0, 3},
        // Indexes outside the parameter's range 0..4 keep the rate as it was.
        {"320", Ch({2, 4, 1, 0, 0x01, 0x40}), 1, 2},
        {"1000", Ch({2, 4, 1, 0, 0x03, 0xE8}), 1, 2},
        {"no rate", Ch({2, 2, 1, 0}), 1, 2},
        {"not present", Ch({1, 4, 1, 0, 0x01, 0xE0}), 2, 2},
    };
    for (const Case& c : cases) {
        // Mode 2 and rate 2 are set anew for each case, so a value that the load leaves alone can
        // be told from one it stores.
        MakeVeskOutput(5, 2, 2);
        CDLPJConvMixOutPortVeskPrm port(&info, OutBrd(), 0);
        // Five channels without settings lead up to the sixth, which belongs to port 5.
        EXPECT_EQ(LoadFrom(List("PORT", 6, {Ch({0, 0}), Ch({0, 0}), Ch({0, 0}), Ch({0, 0}), Ch({0, 0}), c.channel}), port), 0)
            << c.what;
        EXPECT_EQ(Out(5, kOutMode), c.mode) << c.what;
        EXPECT_EQ(Out(5, kOutRate), c.rate) << c.what;
    }

    // A port that is not of type 2 is left as it was.
    const std::vector<uint8_t> before(OutBrd() + 6 * kOutBrdRecordSize, OutBrd() + 7 * kOutBrdRecordSize);
    // The last argument is the first port of the list, so the single channel here is meant for
    // port 6.
    CDLPJConvMixOutPortVeskPrm port(&info, OutBrd(), 6);
    EXPECT_EQ(LoadFrom(List("PORT", 1, {Ch({2, 4, 1, 0, 0x01, 0xE0})}), port), 0);
    EXPECT_EQ(std::vector<uint8_t>(OutBrd() + 6 * kOutBrdRecordSize, OutBrd() + 7 * kOutBrdRecordSize), before);
}

}  // namespace
