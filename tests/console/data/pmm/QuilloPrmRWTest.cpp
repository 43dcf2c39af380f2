// The personal mixers' parameter memory: new images, ids, stores, sections.
#include "console/data/pmm/QuilloPrmRW.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "console/params/id/PrmStorage.h"
#include "console/data/pmm/TargetQuillo.h"
#include "support/PersonalMixers.h"

namespace {

using namespace QuilloPrmId;
using Bytes = std::vector<uint8_t>;

// These helpers leave port and unit at 0, which suits a single image. The store tests put the real
// unit in with OnUnit.
PrmId Source(int source, int prm) { return Make(kMixCh, 0, 0, source, 0, prm); }
// element picks a character when the parameter is the group's name; for the other group parameters
// it stays 0.
PrmId Group(int group, int prm, int element = 0) { return Make(kMixGrp, 0, 0, group, element, prm); }
PrmId Assign(int source) { return Make(kMixAsgn, 0, 0, source, 0, 0); }
PrmId Unit(int prm, int element = 0) { return Make(kSystem, 0, 0, 0, element, prm); }
PrmId Single(int block, int prm) { return Make(block, 0, 0, 0, 0, prm); }

// Takes exactly n bytes, so zero bytes and trailing blanks stay visible to the comparison.
std::string Text(const uint8_t* p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }
int Word(const uint8_t* p)
{
    uint16_t w;
    // Copied bytewise because an offset into the image need not be aligned for a 16-bit read. The
    // result is unsigned, 0 to 65535, so a stored -1 would read as 65535.
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Fixture with one freshly reset image and a reader on the same bytes. The image is declared
// before the reader because the reader is built from its address; changes made through either show
// in the other.
class NewImage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ProcessQuilloUnitImage(image.mBytes, kPrmOpReset)); }
    int Get(PrmId id) { return store.Get(id); }

    QuilloUnitImage image;
    CQuilloPrmRW store{image.mBytes};
};

TEST_F(NewImage, HoldsTheHeadersNamesLevelsAndGroupsOfANewUnit)
{
    EXPECT_EQ(Word(image.mBytes), 0);
    // The memory name is filled up with zero bytes, unlike the group and unit names, which are
    // padded with blanks.
    EXPECT_EQ(Text(image.mBytes + 2, 16), std::string("MEMORY") + std::string(10, '\0'));
    EXPECT_EQ(Word(image.mBytes + 2010), 1);
    EXPECT_EQ(Word(image.mBytes + 2012), 0x1003);
    EXPECT_EQ(Word(image.mBytes + 2014), 0x1000);
    EXPECT_EQ(Text(image.mBytes + 2016, 8), "NO NAME ");
    for (int i = 0; i < kQuilloSourceCount; ++i) {
        // The first 16 sources start at level 0 and are assigned to the group of the same number.
        // Sources 16 to 39 start at -32768, the value for off, with assignment -1 for no group.
        EXPECT_EQ(Get(Source(i, 14)), i < 16 ? 0 : -32768) << i;
        EXPECT_EQ(Get(Assign(i)), i < 16 ? i : -1) << i;
        EXPECT_EQ(Get(Source(i, 15)), 64) << "pan centre " << i;
    }
    for (int g = 0; g < kQuilloGroupCount; ++g) {
        const std::string number = std::to_string(g + 1);
        // Group records are 22 bytes long from 1548 on, with a 6-character name first. Group 9
        // starts at 1548 + 198 = 1746 and reads "GRP10 ", with one blank since its number has two
        // digits.
        EXPECT_EQ(Text(image.mBytes + 1548 + 22 * g, 6), "GRP" + number + std::string(3 - number.size(), ' '));
        EXPECT_EQ(Get(Group(g, 8)), -32768) << "reverb send off";
    }
    EXPECT_EQ(Get(Unit(7)), 1) << "MIX only Assigned Sources";
    EXPECT_EQ(Get(Single(kMixMain, 4)), -32768);
    EXPECT_EQ(Get(Single(kMixFx, 3)), 1500);
    for (int offset = 1972; offset < 2010; ++offset)
        EXPECT_EQ(image.mBytes[offset], 0) << "reserved " << offset;
}

TEST_F(NewImage, AGivenNameIsBlankPaddedAndCutAtEightCharacters)
{
    // Seven characters leave room for one blank; the 14 of the second name are cut to eight, with
    // no terminator.
    ProcessQuilloUnitImage(image.mBytes, kPrmOpReset, "Virtual");
    EXPECT_EQ(Text(image.mBytes + 2016, 8), "Virtual ");
    ProcessQuilloUnitImage(image.mBytes, kPrmOpReset, "StageLeftWedge");
    EXPECT_EQ(Text(image.mBytes + 2016, 8), "StageLef");
}

TEST_F(NewImage, ByteOrderSwapGivesBigEndianAndTwiceTheImageItStartedFrom)
{
    // A copy from before the swap, to compare with after the second one.
    const QuilloUnitImage original = image;
    EXPECT_TRUE(ProcessQuilloUnitImage(image.mBytes, kPrmOpSwap));
    // 1000 is 0x03E8. In memory it starts as E8 03 and the swap makes it 03 E8.
    EXPECT_EQ(image.mBytes[32], 0x03) << "source 0's band-2 frequency 1000";
    EXPECT_EQ(image.mBytes[33], 0xE8);
    EXPECT_EQ(image.mBytes[2012], 0x10) << "system version 0x1003";
    EXPECT_EQ(image.mBytes[2013], 0x03);
    EXPECT_EQ(image.mBytes[2010], 0x00);
    EXPECT_EQ(image.mBytes[2011], 0x01);
    EXPECT_EQ(Text(image.mBytes + 2016, 8), "NO NAME ") << "bytes are not swapped";
    ProcessQuilloUnitImage(image.mBytes, kPrmOpSwap);
    EXPECT_EQ(std::memcmp(image.mBytes, original.mBytes, kQuilloImageSize), 0);
    // The order used for transfers leaves the image alone on a little-endian machine, so no
    // conversion takes place there.
    EXPECT_TRUE(ProcessQuilloUnitImage(image.mBytes, kQuilloTransferOrder));
    EXPECT_EQ(std::memcmp(image.mBytes, original.mBytes, kQuilloImageSize), 0) << "units send little-endian";
}

TEST_F(NewImage, RangeCheckReplacesBadValuesByDefaultsAndSaysSo)
{
    EXPECT_TRUE(ProcessQuilloUnitImage(image.mBytes, kPrmOpValidate));
    // 0x1F lies just below the blank, 0x20, the lowest character allowed. The byte is at 1548 + 66
    // + 4 = 1618, the fifth character of the name.
    image.mBytes[1548 + 22 * 3 + 4] = 0x1F;  // a character of group 3's name
    image.mBytes[18 + 3] = 0;                // source 0's pan
    // The result is false although the image has been repaired: it reports that something was out
    // of range, not that the image is unusable.
    EXPECT_FALSE(ProcessQuilloUnitImage(image.mBytes, kPrmOpValidate));
    EXPECT_EQ(image.mBytes[1548 + 22 * 3 + 4], ' ');
    // The pan returns to its default 64, not to the nearest limit. Writing through Set clamps
    // instead.
    EXPECT_EQ(Get(Source(0, 15)), 64);
    EXPECT_EQ(Text(image.mBytes + 1548 + 22 * 3, 6), "GRP4 " + std::string(" ")) << "the rest stays";
}

TEST_F(NewImage, IdsOutsideTheLayoutDoNotResolve)
{
    struct Case {
        const char* what;
        uint32_t id;
    };
    // In an id the index starts at bit 13 and the element at bit 7, with the parameter below. Each
    // case steps just past one limit, such as group 16 where 15 is the last, or uses an index or
    // element where the block has none.
    for (const Case& c : {Case{"source 40", 0x08000000u | 40u << 13}, Case{"element of an assignment", 0x38000000u | 1u << 7},
                          Case{"unit setting 8", 0x50000008u}, Case{"unit commands", 0x58000000u},
                          Case{"block 8", 0x40000000u}, Case{"index in a single block", 0x18000000u | 1u << 13},
                          Case{"source prm 23", 0x08000017u}, Case{"group 16", 0x30000000u | 16u << 13},
                          Case{"name element 8", 0x50000000u | 8u << 7}}) {
        const PrmId id = static_cast<PrmId>(c.id);
        SPrmHandle h;
        EXPECT_FALSE(ResolveQuilloPrm(image.mBytes, id, &h)) << c.what;
        // Get has no way to report failure and returns 0, which is also a valid value. Set and
        // GetRange tell through their result.
        EXPECT_EQ(store.Get(id), 0) << c.what;
        EXPECT_FALSE(store.Set(id, 1)) << c.what;
        int min = 0, max = 0;
        EXPECT_FALSE(store.GetRange(id, &min, &max)) << c.what;
    }
    // A description can exist for a parameter without storage in the image, so a non-null
    // description does not mean that the id resolves.
    EXPECT_NE(GetQuilloPrmDesc(static_cast<PrmId>(0x50000008)), nullptr) << "described, not stored";
    EXPECT_EQ(GetQuilloPrmDesc(static_cast<PrmId>(0x50000013)), nullptr);
    EXPECT_TRUE(store.Set(Group(15, 6), 50)) << "group 15 resolves";
    // Group 15 starts at 1548 + 330 = 1878 and its parameter 6 lies 16 bytes further, at 1894.
    EXPECT_EQ(Word(image.mBytes + 1548 + 22 * 15 + 16), 50);
    EXPECT_TRUE(store.Set(Unit(0, 7), 'X'));
    // The unit name starts at 2016, so element 7 is byte 2023.
    EXPECT_EQ(image.mBytes[2023], 'X') << "the last character of the unit name";
}

TEST_F(NewImage, WritesAreClampedToTheRange)
{
    // Set succeeds with a value outside the range and stores the nearest limit: 200 becomes 127. A
    // caller who needs the stored value has to read it back.
    EXPECT_TRUE(store.Set(Source(2, 15), 200));
    EXPECT_EQ(Get(Source(2, 15)), 127);
    EXPECT_TRUE(store.Set(Single(kMixMisc, 0), -100));
    EXPECT_EQ(Get(Single(kMixMisc, 0)), -64);
    EXPECT_TRUE(store.Set(Source(5, 8), 30000));
    EXPECT_EQ(Get(Source(5, 8)), 20000);
}

// --- the all-units stores --------------------------------------------------------

class QuilloStores : public ::testing::Test {
protected:
    static PrmId On(PrmId id, int port, int unit) { return OnUnit(id, port, unit); }
    // Returns a copy, so an image taken before an edit can be compared with the one after it.
    static Bytes ImageOf(int port, int unit)
    {
        const uint8_t* p = gQuilloCurStore->GetUnitImage(port, unit);
        return Bytes(p, p + kQuilloImageSize);
    }
    static Bytes Current() { return Bytes(gQuilloCurStore->GetCurrentImage(), gQuilloCurStore->GetCurrentImage() + kQuilloImageSize); }

    test::PersonalMixers mixers;
    test::RecordingQuilloTransmitter sent;
};

TEST_F(QuilloStores, EveryUnitStartsAsANewImage)
{
    QuilloUnitImage fresh;
    ProcessQuilloUnitImage(fresh.mBytes, kPrmOpReset);
    const Bytes expected(fresh.mBytes, fresh.mBytes + kQuilloImageSize);
    // The first unit of one port, the last of the other and one in the middle stand for all of
    // them.
    for (auto [port, unit] : {std::pair{0, 0}, std::pair{1, 127}, std::pair{0, 64}})
        EXPECT_EQ(ImageOf(port, unit), expected) << port << "/" << unit;
    EXPECT_EQ(Current(), expected);
}

// Images are set on first use: an edit must survive later reads, and reading
// one unit must leave its neighbours (in memory and on the other port) new.
TEST_F(QuilloStores, AnEditedImageKeepsItsEditsAndItsNeighboursStayNew)
{
    const Bytes fresh = ImageOf(0, 0);
    const PrmId level = On(Source(3, 14), 1, 9);
    ASSERT_TRUE(gQuilloCurStore->Set(level, -120));
    // This image goes in whole through the remote store and the level above through the current
    // one, so both ways of writing are covered.
    Bytes named = ImageOf(0, 127);
    std::memcpy(named.data() + kQuilloUnitNameOffset, "STAGE L ", kQuilloUnitNameSize);
    ASSERT_TRUE(gQuilloRemoteStore->SetUnitImage(0, 127, named.data()));
    // The first round may itself set up images on first use; the second shows that this neither
    // resets an edited image nor touches another.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(gQuilloCurStore->Get(level), -120);
        EXPECT_EQ(gQuilloRemoteStore->Get(level), -120) << "both stores see one image";
        EXPECT_EQ(ImageOf(0, 127), named);
        // The units next to 9 on the same port, unit 9 on the other port, and 1/0, which would
        // follow 0/127 if the ports lay one after the other.
        for (auto [port, unit] : {std::pair{1, 8}, std::pair{1, 10}, std::pair{0, 9}, std::pair{1, 0}})
            EXPECT_EQ(ImageOf(port, unit), fresh) << port << "/" << unit;
    }
}

TEST_F(QuilloStores, WholeImageCallsOutsideThePortsAndUnitsFail)
{
    uint8_t buffer[kQuilloImageSize] = {};
    // One bad part at a time: a port and a unit just past the end, then a negative port and a
    // negative unit.
    for (auto [port, unit] : {std::pair{2, 5}, std::pair{0, 128}, std::pair{-1, 0}, std::pair{1, -1}}) {
        EXPECT_EQ(gQuilloCurStore->GetUnitImage(port, unit), nullptr);
        EXPECT_FALSE(gQuilloCurStore->CopyUnitImage(port, unit, buffer));
        EXPECT_FALSE(gQuilloCurStore->CopyMemorySection(port, unit, buffer));
        EXPECT_FALSE(gQuilloCurStore->GetUnitHeader(port, unit, buffer));
        EXPECT_FALSE(gQuilloCurStore->SetUnitImage(port, unit, buffer));
        EXPECT_FALSE(gQuilloCurStore->SetMemorySection(port, unit, buffer));
        EXPECT_FALSE(gQuilloCurStore->SetUnitSection(port, unit, buffer));
        EXPECT_FALSE(gQuilloCurStore->CopySettingsFrom(port, unit, buffer));
    }
    // The refused calls return before sending, so a bad address never reaches the units.
    EXPECT_TRUE(sent.libs.empty());
}

TEST_F(QuilloStores, TheCurrentStoreSendsEveryChangeAndAValueWrittenTwiceNotifiesOnce)
{
    const PrmId level = On(Source(3, 14), 1, 9);
    ASSERT_TRUE(gQuilloCurStore->Set(level, -120));
    EXPECT_EQ(sent.params, (std::vector<std::pair<uint32_t, int>>{{static_cast<uint32_t>(level), -120}}));
    EXPECT_TRUE(gQuilloNotifier->GetAnchorOf(level)->IsDirty());
    // Clears the mark from the first write; otherwise the check after the second write could not
    // tell the two apart.
    gQuilloNotifier->FlushAll();
    // Writing the same value still returns true, but it is neither sent nor marked as changed.
    ASSERT_TRUE(gQuilloCurStore->Set(level, -120));
    EXPECT_FALSE(gQuilloNotifier->GetAnchorOf(level)->IsDirty()) << "no change, no notice";
    EXPECT_EQ(sent.params.size(), 1u);

    const Bytes image = ImageOf(1, 9);
    gQuilloCurStore->SetUnitImage(1, 9, image.data());
    gQuilloCurStore->SetMemorySection(1, 9, image.data());
    // This call takes a pointer to the section itself, while the two before it take the start of a
    // whole image.
    gQuilloCurStore->SetUnitSection(1, 9, image.data() + kQuilloUnitSectionOffset);
    using Lib = std::tuple<int, int, int, int, int>;
    // All three are sent although the bytes are the unit's own and nothing changed; the check for
    // an equal value applies to single parameters. Kind 4 is the image, 0 the memory section and 2
    // the unit section.
    EXPECT_EQ(sent.libs, (std::vector<Lib>{{1, 9, 4, 0, -1}, {1, 9, 0, 0, -1}, {1, 9, 2, 0, -1}}));
}

TEST_F(QuilloStores, TheRemoteStoreSendsNothingAndKeepsTheSelectedUnitsCurrentImage)
{
    gTargetQuilloServer->SetPortUnit(1, 9);
    const PrmId selected = On(Group(2, 6), 1, 9), other = On(Group(2, 6), 1, 10);
    ASSERT_TRUE(gQuilloRemoteStore->Set(selected, 150));
    ASSERT_TRUE(gQuilloRemoteStore->Set(other, -300));
    // The current image is a single image, so it is read with ids for port 0 and unit 0.
    CQuilloPrmRW current(gQuilloCurStore->GetCurrentImage());
    EXPECT_EQ(current.Get(Group(2, 6)), 150);
    // Written through the remote store and read through the current one, as both work on the same
    // images.
    EXPECT_EQ(gQuilloCurStore->Get(other), -300);
    EXPECT_TRUE(gQuilloNotifier->GetAnchorOf(other)->IsDirty()) << "listeners hear of every unit";

    Bytes image = ImageOf(1, 10);
    image[2016] = 'Z';
    gQuilloRemoteStore->SetUnitImage(1, 10, image.data());
    EXPECT_EQ(Current()[2016], 'N') << "another unit's image leaves the current one";
    image = ImageOf(1, 9);
    image[2] = 'Q';
    // A section write refreshes the selected unit's current image just as a single parameter does.
    gQuilloRemoteStore->SetMemorySection(1, 9, image.data());
    EXPECT_EQ(Current()[2], 'Q');
    gQuilloRemoteStore->RefreshCurrentImage(-1, 0);
    // M is the first letter of the default memory name "MEMORY", which has replaced the Q.
    EXPECT_EQ(Current()[2], 'M') << "a negative unit resets it to a new image";
    EXPECT_TRUE(sent.params.empty());
    EXPECT_TRUE(sent.libs.empty());
    EXPECT_EQ(GetQuilloStore(-1), gQuilloCurStore);
    EXPECT_EQ(GetQuilloStore(0), gQuilloRemoteStore);
}

TEST_F(QuilloStores, ASettingsCopyBetweenUnitsReachesTheUnitAsAWholeImage)
{
    // Set through the remote store, so preparing the source unit adds nothing to the messages
    // compared below.
    ASSERT_TRUE(gQuilloRemoteStore->Set(On(Source(4, 15), 0, 3), 20));
    // The unit that receives comes first, the one that gives second: 0/3 is copied into 0/5.
    EXPECT_TRUE(gQuilloCurStore->CopyUnitSettings(0, 5, 0, 3));
    EXPECT_EQ(gQuilloCurStore->Get(On(Source(4, 15), 0, 5)), 20);
    using Lib = std::tuple<int, int, int, int, int>;
    // One image message for the whole copy, not one message for each setting.
    EXPECT_EQ(sent.libs, (std::vector<Lib>{{0, 5, 4, 0, -1}}));
}

TEST_F(QuilloStores, ListenersReadTheCurrentStoreAndHearTheNotifier)
{
    const PrmId id = On(Source(1, 15), 0, 2);
    CPrmListenerQuillo listener;
    listener.SetPrm(id);
    EXPECT_EQ(listener.GetValue(), 64);
    gQuilloRemoteStore->Set(id, 10);
    // The listener's cached value follows when the notifier is flushed, not at the moment of the
    // write.
    gQuilloNotifier->FlushAll();
    EXPECT_EQ(listener.GetCachedValue(), 10);

    CPrmListenerQuilloName name;
    // A name listener is given the id of the first character and gathers the rest of the name
    // itself.
    name.SetPrm(On(Unit(0), 0, 2));
    // Eight characters and a terminator; a group name below needs six and a terminator. Trailing
    // blanks are dropped, so "NO NAME " comes back as "NO NAME".
    char text[9];
    CopyQuilloNameText(name, text);
    EXPECT_STREQ(text, "NO NAME");
    CPrmListenerQuilloGrpName group;
    group.SetPrm(On(Group(0, 0), 0, 2));
    char groupText[7];
    CopyQuilloNameText(group, groupText);
    EXPECT_STREQ(groupText, "GRP1");
}

// --- sections ---------------------------------------------------------------------

class QuilloSections : public NewImage {
protected:
    // The second image starts equal to the first, so whatever differs after a copy was set by the
    // test itself.
    void SetUp() override
    {
        NewImage::SetUp();
        ProcessQuilloUnitImage(other.mBytes, kPrmOpReset);
    }
    // Copies exactly six bytes, so a shorter name has to be given with its blanks, as in "DRUMS ".
    void Name(uint8_t* image, int group, const char* name) { std::memcpy(image + 1548 + 22 * group, name, 6); }

    QuilloUnitImage other;
    CQuilloPrmRW from{other.mBytes};
};

TEST_F(QuilloSections, InitialisingGroupMixResetsGroupsAndReverbButKeepsTheirNames)
{
    Name(image.mBytes, 1, "DRUMS ");
    store.Set(Group(1, 6), 150);
    store.Set(Single(kMixFx, 0), 1);
    // A source setting is changed as well, to show that initialising the group mix leaves it
    // alone.
    store.Set(Source(0, 15), 10);
    EXPECT_TRUE(InitializeQuilloSections(image.mBytes, kQuilloSectionGroupMix));
    EXPECT_EQ(Text(image.mBytes + 1548 + 22, 6), "DRUMS ");
    EXPECT_EQ(Get(Group(1, 6)), 0);
    EXPECT_EQ(Get(Single(kMixFx, 0)), 0);
    EXPECT_EQ(Get(Source(0, 15)), 10) << "sources are another section";

    const QuilloUnitImage before = image;
    // 32 is accepted and returns true without changing the image, while an unknown bit such as 64
    // makes the call fail.
    EXPECT_TRUE(InitializeQuilloSections(image.mBytes, kQuilloSectionAllUnits));
    EXPECT_EQ(std::memcmp(before.mBytes, image.mBytes, kQuilloImageSize), 0) << "32 changes nothing here";
    EXPECT_FALSE(InitializeQuilloSections(image.mBytes, 64));
}

TEST_F(QuilloSections, InitialisingSourcesAssignmentAndPreferences)
{
    store.Set(Source(3, 14), 50);
    store.Set(Unit(2), 1);
    store.Set(Single(kMixAux, 3), 1);
    store.Set(Unit(7), 0);
    InitializeQuilloSections(image.mBytes, kQuilloSectionSources | kQuilloSectionAssign | kQuilloSectionPreferences);
    EXPECT_EQ(Get(Source(3, 14)), -32768) << "every source level off";
    // Not the state of a new unit: source 0 starts at 0 there but is off after this, and its
    // assignment becomes -1 where a new unit has 0.
    EXPECT_EQ(Get(Source(0, 14)), -32768);
    EXPECT_EQ(Get(Assign(0)), -1);
    EXPECT_EQ(Get(Unit(2)), 0);
    EXPECT_EQ(Get(Single(kMixAux, 3)), 0);
    // Setting 7 was put to 0, away from its default 1, so a reset of it would show.
    EXPECT_EQ(Get(Unit(7)), 0) << "not a preference";
}

TEST_F(QuilloSections, CopyingTheUnitNameAndTheOtherSections)
{
    std::memcpy(other.mBytes + 2016, "WEDGE 4 ", 8);
    from.Set(Source(7, 4), 60);
    from.Set(Assign(20), 3);
    EXPECT_TRUE(CopyQuilloSections(image.mBytes, other.mBytes, kQuilloSectionUnitName));
    EXPECT_EQ(Text(image.mBytes + 2016, 8), "WEDGE 4 ");
    // Copying the name alone leaves the source settings as they were; 60 arrives with the sources
    // section below.
    EXPECT_EQ(Get(Source(7, 4)), 0);
    CopyQuilloSections(image.mBytes, other.mBytes, kQuilloSectionSources | kQuilloSectionAssign);
    EXPECT_EQ(Get(Source(7, 4)), 60);
    EXPECT_EQ(Get(Assign(20)), 3);
}

TEST_F(QuilloSections, SettingsCopyFollowsTheVersionRuleAndLeavesTheUnitsOwnParts)
{
    struct Case {
        int version, mixOnlyAssigned;
    };
    for (Case c : {Case{0x1002, 0}, Case{0x1003, 1}}) {
        // A new image has setting 7 at 1, so the 0 expected for version 0x1002 must have been
        // written by the copy and cannot be left over.
        ProcessQuilloUnitImage(image.mBytes, kPrmOpReset);
        const uint16_t version = static_cast<uint16_t>(c.version);
        std::memcpy(other.mBytes + 2012, &version, 2);
        // The source says 1 both times. From version 0x1003 it is copied as it stands; from 0x1002
        // it arrives as 0.
        from.Set(Unit(7), 1);
        CopyQuilloSettings(image.mBytes, other.mBytes);
        EXPECT_EQ(Get(Unit(7)), c.mixOnlyAssigned) << std::hex << c.version;
    }
    const std::vector<PrmId> copied = {Source(39, 15), Source(0, 0), Group(15, 8), Group(0, 0, 5), Assign(39),
                                       Single(kMixFx, 5), Single(kMixAux, 0), Single(kMixAux, 1)};
    // For each of these the source gets a value that the receiving image does not hold, so an
    // unwanted copy cannot go unnoticed.
    const std::vector<PrmId> kept = {Source(5, 1), Source(5, 2), Group(3, 1), Single(kMixMain, 4), Single(kMixMisc, 5),
                                     Single(kMixAux, 2), Single(kMixAux, 3), Single(kMixAux, 4), Unit(0, 0), Unit(2)};
    for (PrmId id : copied) {
        int min = 0, max = 0;
        from.GetRange(id, &min, &max);
        // A lowest value of 32, the blank, marks a name character, which is set to Q. Numbers go
        // to the top of their range.
        from.Set(id, min == 32 ? 'Q' : max);
    }
    for (PrmId id : kept) {
        int min = 0, max = 0;
        from.GetRange(id, &min, &max);
        // Where the highest value is the default, the receiving image already has it and a copy
        // could not be seen, so the lowest value is used instead.
        from.Set(id, min == 32 ? 'Q' : max == store.GetDefault(id) ? min : max);
    }
    // The source still carries version 0x1003 from the last pass of the loop above.
    CopyQuilloSettings(image.mBytes, other.mBytes);
    for (PrmId id : copied)
        EXPECT_EQ(Get(id), from.Get(id)) << std::hex << static_cast<uint32_t>(id);
    for (PrmId id : kept)
        EXPECT_NE(Get(id), from.Get(id)) << std::hex << static_cast<uint32_t>(id);
}

}  // namespace
