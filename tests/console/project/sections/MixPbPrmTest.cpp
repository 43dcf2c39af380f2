/*
 * Checks the input and output patchbay records: the shape of the saved chunks, the four-byte form
 * of a patch point, and what loading does with short, surplus, unknown and missing entries. The
 * records are bound to the patchbay blocks of a scene image, so tests set patches in the scene
 * before saving and read them there after loading. The last test binds a separate buffer instead,
 * to show that a record works on the bytes it was given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/project/sections/MixPbPrm.h"
#include "support/DLPJBytes.h"
#include "support/SceneImages.h"

namespace {

using namespace dlpjtest;
using sceneimg::Scene;
using Tags = std::vector<std::string>;

// Builds the body of a list: a 16-bit count, then the points one after another. The tag, size and
// version bytes come from the Rec around it.
Bytes Entries(std::initializer_list<Bytes> points)
{
    Bytes all = Be16(static_cast<int>(points.size()));
    for (const Bytes& p : points)
        all = Cat({all, p});
    return all;
}

// Input patches are indexed by channel and output patches by port, both as parameter 0 of their
// block; -1 stands for no patch.
class PatchbayTest : public InfoRootTest {
protected:
    void SetUp() override { Writer("Velmar"); }
    uint8_t* InPb() { return scene.Record(kPrmBlockInPb); }
    uint8_t* OutPb() { return scene.Record(kPrmBlockOutPb); }
    int InPatch(int ch) { return scene.Get(kPrmBlockInPb, ch, 0); }
    int OutPatch(int port) { return scene.Get(kPrmBlockOutPb, port, 0); }

    Scene scene;
};

TEST_F(PatchbayTest, SavedPatchbaysHaveTheirShape)
{
    CDLPJConvMixInPbPrm in(&info, InPb());
    const Bytes ipb = Saved(in);
    EXPECT_EQ(TagOf(ipb), "IPB ");
    EXPECT_EQ(ChildTags(ipb), (Tags{"CH  "}));
    EXPECT_EQ(CountOf(ChildOf(ipb, "CH  ")), 32);
    // 8 bytes of tag and size, 2 of version, 2 of count and 4 for each of 32 channels: 140 bytes.
    // The first entry therefore starts at offset 12, which the next test uses.
    EXPECT_EQ(ChildOf(ipb, "CH  ").size(), 8u + 2 + 2 + 32 * 4);

    CDLPJConvMixOutPbPrm out(&info, OutPb());
    const Bytes opb = Saved(out);
    EXPECT_EQ(ChildTags(opb), (Tags{"ANLG", "DIGI", "Vesk"}));
    EXPECT_EQ(ChildTags(ChildOf(opb, "ANLG")), (Tags{"CNSL"}));
    EXPECT_EQ(CountOf(ChildOf(ChildOf(opb, "ANLG"), "CNSL")), 12);
    const Bytes digi = ChildOf(opb, "DIGI");
    EXPECT_EQ(ChildTags(digi), (Tags{"SPD ", "USB ", "DOCK", "LAN "}));
    for (const Bytes& pair : Children(digi))
        EXPECT_EQ(CountOf(pair), 2) << TagOf(pair);
    const Bytes vesk = ChildOf(opb, "Vesk");
    ASSERT_EQ(CountOf(vesk), 2);
    for (const Bytes& port : Items(vesk)) {
        EXPECT_EQ(TagOf(port), "PORT");
        EXPECT_EQ(CountOf(port), 40);
    }
}

TEST_F(PatchbayTest, EntriesArePatchPoints)
{
    scene.Set(kPrmBlockInPb, 0, 0, 80);   // console input 1
    scene.Set(kPrmBlockInPb, 1, 0, -1);
    scene.Set(kPrmBlockOutPb, 92, 0, 0);  // MAIN L
    // USB is the second pair in the file but its first port is 98, while SPD starts at 92: the
    // order of the pairs in the file is not the order of the ports.
    scene.Set(kPrmBlockOutPb, 98, 0, 66);  // USB L
    CDLPJConvMixInPbPrm in(&info, InPb());
    const Bytes ch = ChildOf(Saved(in), "CH  ");
    EXPECT_EQ(Bytes(ch.begin() + 12, ch.begin() + 20), (Bytes{1, 0, 0, 0, 0xFF, 0, 0, 0}));

    CDLPJConvMixOutPbPrm out(&info, OutPb());
    const Bytes digi = ChildOf(Saved(out), "DIGI");
    const Bytes spd = ChildOf(digi, "SPD ");
    EXPECT_EQ(Bytes(spd.begin() + 12, spd.begin() + 16), (Bytes{0, 2, 0, 0}));
    const Bytes usb = ChildOf(digi, "USB ");
    EXPECT_EQ(Bytes(usb.begin() + 12, usb.begin() + 16), (Bytes{2, 2, 0, 0}));
}

TEST_F(PatchbayTest, InputListLoadsItsEntriesAndClearsTheRest)
{
    // 100 is neither a value the list loads nor -1, so a kept patch can be told from a loaded or a
    // cleared one.
    for (int c = 0; c < 32; ++c)
        scene.Set(kPrmBlockInPb, c, 0, 100);
    // Group 1 with second code 0 starts at patch 80, so index 3 gives 83. The first entry is
    // replaced by group 4 with second code 1, which starts at 40: 40 + 39 = 79.
    std::vector<Bytes> sixteen(16, Bytes{1, 0, 3, 0});
    sixteen[0] = {4, 1, 39, 0};    // Vesk B 40
    sixteen[1] = {1, 2, 0, 0};     // no such group
    sixteen[2] = {2, 2, 0, 0};     // USB L: the patch admits -1..117 only
    sixteen[3] = {0xFF, 0, 0, 0};  // none
    Bytes body = Be16(16);
    for (const Bytes& e : sixteen)
        body = Cat({body, e});
    CDLPJConvMixInPbPrm in(&info, InPb());
    EXPECT_EQ(LoadFrom(Rec("IPB ", Rec("CH  ", body)), in), 0);
    EXPECT_EQ(InPatch(0), 79);
    EXPECT_EQ(InPatch(1), -1);
    EXPECT_EQ(InPatch(2), 100);  // kept
    EXPECT_EQ(InPatch(3), -1);
    for (int c = 4; c < 16; ++c)
        EXPECT_EQ(InPatch(c), 83) << c;
    for (int c = 16; c < 32; ++c)
        EXPECT_EQ(InPatch(c), -1) << c;
}

TEST_F(PatchbayTest, OutputPatchbayLoadsAndDigitalPairsAreOptional)
{
    // 30 marks a port the load did not touch; ports the file's lists do not reach become -1
    // instead.
    for (int p = 0; p < 100; ++p)
        scene.Set(kPrmBlockOutPb, p, 0, 30);
    CDLPJConvMixOutPbPrm out(&info, OutPb());
    // A console's file without "DIGI"; surplus entries are skipped.
    const Bytes file = Rec("OPB ", Cat({Rec("ANLG", Rec("CNSL", Entries({{0, 3, 0, 0}, {0, 0, 31, 0}}))),
                                        List("Vesk", 2, {Rec("PORT", Entries({{3, 3, 0, 0}})),
                                                         Rec("PORT", Entries({{4, 1, 0, 0}, {1, 1, 1, 0}}))})}));
    EXPECT_EQ(LoadFrom(file, out), 0);
    EXPECT_EQ(OutPatch(80), 7);    // AUX 1
    // Channels start at source 23, so index 31 gives 54.
    EXPECT_EQ(OutPatch(81), 54);   // CH 32
    EXPECT_EQ(OutPatch(82), -1);   // not in the file
    EXPECT_EQ(OutPatch(0), 55);    // talkback/oscillator by its second code
    EXPECT_EQ(OutPatch(1), -1);
    EXPECT_EQ(OutPatch(40), 108);  // Vesk B input 1
    EXPECT_EQ(OutPatch(41), 171);  // console input 24
    for (int p = 92; p < 100; ++p)
        EXPECT_EQ(OutPatch(p), 30) << p;

    // Other records stay required in a console's file.
    EXPECT_EQ(LoadFrom(Rec("OPB ", Rec("ANLG", Rec("CNSL", Entries({})))), out), 1);
}

TEST_F(PatchbayTest, PatchListsServeLibraryEntries)
{
    // A patchbay library entry: 32 input patches of their own.
    uint8_t entry[32];
    for (uint8_t& b : entry)
        b = 0xFF;
    CDLPJConvMixInPbPrm library(&info, entry);
    // With second code 0, group 4 starts at patch 0, so index 5 loads as 5.
    EXPECT_EQ(LoadFrom(Rec("IPB ", Rec("CH  ", Entries({{4, 0, 5, 0}}))), library), 0);
    EXPECT_EQ(entry[0], 5);
    EXPECT_EQ(InPatch(0), 80);  // the scene is not touched
}

}  // namespace
