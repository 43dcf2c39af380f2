#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/params/id/PrmNames.h"
#include "console/project/sections/MixGrpPrm.h"
#include "support/DLPJBytes.h"
#include "support/SceneImages.h"

namespace {

using namespace dlpjtest;
using sceneimg::Scene;
using Tags = std::vector<std::string>;

Bytes Bits(const char* tag, int count, std::initializer_list<uint8_t> bytes)
{
    return Rec(tag, Cat({Be16(count), Bytes(bytes)}));
}

class GroupTest : public InfoRootTest {
protected:
    void SetUp() override { Writer("Velmar"); }
    int Mute(int group, int prm, int sub = 0) { return scene.Get(kPrmBlockMuteGrp, group, prm, sub); }
    int Dca(int group, int prm, int sub = 0) { return scene.Get(kPrmBlockDcaGrp, group, prm, sub); }

    Scene scene;
};

TEST_F(GroupTest, SavedGroupsHoldNameCommonAndTables)
{
    scene.Set(kPrmBlockMuteGrp, 2, 4, 0, 1);   // CH 1
    scene.Set(kPrmBlockMuteGrp, 2, 4, 31, 1);  // CH 32
    scene.Set(kPrmBlockMuteGrp, 2, kGrpPrmMute, 0, 1);
    scene.Record(kPrmBlockMuteGrp, 2)[42] = 1;  // MAIN R: the byte after MAIN L
    CDLPJConvMixMuteGrpPrm mute(&info, scene.Record(kPrmBlockMuteGrp, 2));
    const Bytes saved = Saved(mute);
    EXPECT_EQ(TagOf(saved), "GRP ");
    EXPECT_EQ(ChildTags(saved), (Tags{"NAME", "COM ", "ASGN"}));
    EXPECT_EQ(ChildOf(saved, "NAME"), Rec("NAME", Cat({Bytes{6}, Text("MGP 3 "), Bytes{0}})));
    EXPECT_EQ(ChildOf(saved, "COM "), Rec("COM ", {1}));
    EXPECT_EQ(ChildOf(saved, "ASGN"), Rec("ASGN", Cat({Bits("CH  ", 32, {0x01, 0, 0, 0x80}), Bits("MAIN", 3, {0x02}),
                                                       Bits("AUX ", 8, {0}), Bits("MTX ", 4, {0})})));

    scene.Set(kPrmBlockDcaGrp, 7, 5, 0, -200);
    CDLPJConvMixDcaGrpPrm dca(&info, scene.Record(kPrmBlockDcaGrp, 7));
    EXPECT_EQ(ChildOf(Saved(dca), "COM "), Rec("COM ", {0, 0, 0xFF, 0x38}));
    EXPECT_EQ(ChildOf(Saved(dca), "NAME"), Rec("NAME", Cat({Bytes{6}, Text("DCA 8 "), Bytes{4}})));
}

TEST_F(GroupTest, LoadingGroups)
{
    CDLPJConvMixDcaGrpPrm dca(&info, nullptr);
    dca.Rebind(scene.Record(kPrmBlockDcaGrp, 3));
    scene.Set(kPrmBlockDcaGrp, 3, 6, 5, 1);
    // No "ASGN": a DCA group loads and keeps its memberships.
    const Bytes noAsgn = Rec("GRP ", Cat({Rec("NAME", Cat({Bytes{3}, Text("VOX"), Bytes{9}})), Rec("COM ", {1, 0, 0xFF, 0x38})}));
    ASSERT_EQ(LoadFrom(noAsgn, dca), 0);
    EXPECT_EQ(Dca(3, 0, 2), 'X');
    EXPECT_EQ(Dca(3, 0, 3), ' ');
    EXPECT_EQ(Dca(3, 1), 7);
    EXPECT_EQ(Dca(3, kGrpPrmMute), 1);
    EXPECT_EQ(Dca(3, 5), -200);
    EXPECT_EQ(Dca(3, 6, 5), 1);

    // A mute group's common record of only its version bytes loads mute off;
    // a missing "ASGN" counts in a console's file.
    CDLPJConvMixMuteGrpPrm mute(&info, scene.Record(kPrmBlockMuteGrp, 0));
    scene.Set(kPrmBlockMuteGrp, 0, kGrpPrmMute, 0, 1);
    const Bytes name = Rec("NAME", Cat({Bytes{2}, Text("GT")}));
    EXPECT_EQ(LoadFrom(Rec("GRP ", Cat({name, Rec("COM ", {})})), mute), 1);
    scene.Set(kPrmBlockMuteGrp, 0, kGrpPrmMute, 0, 1);
    ASSERT_EQ(LoadFrom(Rec("GRP ", Cat({name, Rec("COM ", {}), Rec("ASGN", {})})), mute), 0);
    EXPECT_EQ(Mute(0, kGrpPrmMute), 0);
}

TEST_F(GroupTest, TablesAreSearchedForwardOnly)
{
    CDLPJConvMixMuteGrpPrm mute(&info, scene.Record(kPrmBlockMuteGrp, 1));
    scene.Set(kPrmBlockMuteGrp, 1, 4, 3, 1);
    scene.Set(kPrmBlockMuteGrp, 1, 6, 0, 1);
    // MTX, AUX, MAIN, CH: "CH  " is found first (skipping the rest); nothing
    // follows it, so the other tables are not loaded.
    const Bytes asgn = Rec("ASGN", Cat({Bits("MTX ", 4, {0x0F}), Bits("AUX ", 8, {0xF0}), Bits("MAIN", 3, {0x07}),
                                        Bits("CH  ", 32, {0x02, 0, 0, 0})}));
    const Bytes file = Rec("GRP ", Cat({Rec("NAME", {0}), Rec("COM ", {0}), asgn}));
    ASSERT_EQ(LoadFrom(file, mute), 0);
    EXPECT_EQ(Mute(1, 4, 1), 1);
    EXPECT_EQ(Mute(1, 4, 3), 0);
    EXPECT_EQ(Mute(1, 6, 0), 1);  // AUX kept
    EXPECT_EQ(Mute(1, 7, 0), 0);  // MTX not loaded
}

// A group is written and read in memory; walked on the stream instead it
// writes the same bytes and, from every damaged or changed copy of them,
// gives the same result, stops the stream at the same place, stores the
// same values and, saved again, writes the same bytes.
template <class Group>
void ExpectTheWalkInMemoryIsTheStreamWalk(CDLPJPrm* parent, std::mt19937& rng)
{
    constexpr std::size_t kSize = 64;  // beyond either kind's record
    uint8_t source[kSize];
    std::generate_n(source, kSize, [&] { return static_cast<uint8_t>(rng()); });
    Group inMemory(parent, source), onStream(parent, source);
    onStream.SetInMemory(false);
    const Bytes saved = Saved(inMemory);
    ASSERT_FALSE(saved.empty());
    ASSERT_EQ(saved, Saved(onStream));

    uint8_t viaMemory[kSize], viaStream[kSize];
    Group reader(parent, viaMemory), streamReader(parent, viaStream);
    streamReader.SetInMemory(false);
    int differences = 0;
    // Copy 2i sets byte i to 0, copy 2i + 1 to 0xFF; the last is cut short.
    for (std::size_t c = 0; c <= 2 * saved.size() && differences < 5; ++c) {
        Bytes copy = saved;
        if (c < 2 * saved.size())
            copy[c / 2] = c % 2 ? 0xFF : 0;
        else
            copy.resize(saved.size() / 2);
        std::memset(viaMemory, 0x5A, kSize);
        std::memset(viaStream, 0x5A, kSize);
        Reader a(copy), b(copy);
        const int resultInMemory = a.Load(reader);
        const int resultOnStream = b.Load(streamReader);
        const bool same = resultInMemory == resultOnStream && a.in.GetPosition() == b.in.GetPosition() &&
                          std::equal(viaMemory, viaMemory + kSize, viaStream) && Saved(reader) == Saved(streamReader);
        if (!same && ++differences)
            ADD_FAILURE() << "copy " << c << ": results " << resultInMemory << " and " << resultOnStream;
    }
}

TEST_F(GroupTest, TheWalkInMemoryIsTheStreamWalk)
{
    std::mt19937 rng(11);
    for (const char* writer : {"Velmar", "VelmarYubo"}) {
        Writer(writer);
        ExpectTheWalkInMemoryIsTheStreamWalk<CDLPJConvMixMuteGrpPrm>(&info, rng);
        ExpectTheWalkInMemoryIsTheStreamWalk<CDLPJConvMixDcaGrpPrm>(&info, rng);
    }
}

}  // namespace
