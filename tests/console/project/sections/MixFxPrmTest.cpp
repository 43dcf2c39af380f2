/*
 * Checks how effect and GEQ units, with their name, algorithm, parameters and rack channels, are
 * written to records and loaded back, and how library entries go through the same patch converter.
 * A unit binding gives access by prm and element to a raw record; the tests fill the record
 * through it, save or load with a converter on the same bytes, and read the result through the
 * binding. Fill leaves a recognisable value in each parameter, so what a load left alone can be
 * told from what it stored. Separate tests cover the place tables and word runs behind the
 * bindings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/project/ReplacedValues.h"
#include "console/project/sections/MixFxPrm.h"
#include "support/DLPJBytes.h"
#include "support/SceneImages.h"

namespace {

using namespace dlpjtest;
using sceneimg::Scene;
using Tags = std::vector<std::string>;

// The count is written as given, without a check against the values, so the two must be kept in
// step by hand.
Bytes Algo(int id, int count, std::initializer_list<int> prms = {})
{
    Bytes body = Cat({Be16(id), Be16(count)});
    for (int p : prms)
        body = Cat({body, Be16(p)});
    return Rec("ALGO", body);
}

// The name is stored after a byte with its length and without padding; loading pads it, so "MY FX"
// reads back as twelve characters.
Bytes Patch(const std::string& name, const Bytes& algo)
{
    return Rec("PAT ", Cat({Rec("NAME", Cat({Bytes{static_cast<uint8_t>(name.size())}, Text(name)})), algo}));
}

Bytes RackCh(std::initializer_list<uint8_t> com)
{
    return Rec("CH  ", Rec("COM ", Bytes(com)));
}

class UnitTest : public InfoRootTest {
protected:
    void SetUp() override { Writer("VelmarYubo"); }

    CMixRecBinding Fx(int unit) { return FxUnitBinding(scene.Record(kPrmBlockFx, unit)); }
    CMixRecBinding Geq(int unit) { return GeqUnitBinding(scene.Record(kPrmBlockGeq, unit)); }
    // Uses EXPECT because ASSERT returns without a value and does not compile in a function that
    // returns int; a failed read is reported and the test goes on.
    static int Value(const CMixRecBinding& unit, int prm, int element = 0)
    {
        int v = 0;
        EXPECT_TRUE(unit.Read(prm, element, &v)) << prm << "." << element;
        return v;
    }
    static std::string Name(const CMixRecBinding& unit)
    {
        std::string name;
        for (int e = 0; e < 12; ++e)
            name += static_cast<char>(Value(unit, kUnitPrmName, e));
        return name;
    }
    // A unit with its name (NULs after it), algorithm and parameters i * 10 + 1.
    void Fill(const CMixRecBinding& unit, const char* name, int algorithm)
    {
        bool ended = false;
        for (int e = 0; e < 12; ++e) {
            // Once a NUL has been seen name[e] is no longer read, so a short literal is not read
            // past its end; a name of twelve characters needs no NUL.
            ended = ended || name[e] == 0;
            unit.StoreRaw(kUnitPrmName, e, ended ? 0 : name[e]);
        }
        unit.StoreRaw(kUnitPrmAlgorithm, 0, algorithm);
        // Parameter 1 holds 11, 40 holds 401 and 127 holds 1271; the tests look for such values to
        // see that a load left a parameter alone.
        for (int i = 0; i < 128; ++i)
            unit.StoreRaw(kUnitPrmValues, i, i * 10 + 1);
    }

    Scene scene;
};

// The unit bindings answer from tables of places made once: every
// descriptor and place is the one of the group look-ups, inside the tables
// and around them.
TEST_F(UnitTest, TheUnitBindingsAnswerAsTheGroupLookUps)
{
    for (int unit = 0; unit < 2; ++unit) {
        const bool fx = unit == 0;
        const CMixRecBinding bound = fx ? Fx(1) : Geq(1);
        uint8_t* record = scene.Record(fx ? kPrmBlockFx : kPrmBlockGeq, 1);
        for (int prm = -1; prm <= 20; ++prm)
            for (int e = -1; e <= 130; ++e) {
                const SPrmDesc* desc = fx ? GetFxPrmDesc(prm, e, -1, 0) : GetGeqPrmDesc(prm, e, -1, 0);
                uint8_t* place = fx ? LocateFxPrm(record, prm, e, -1, 0) : LocateGeqPrm(record, prm, e, -1, 0);
                // Addresses are compared, so the binding must give the very descriptor object the
                // look-up gives, not an equal one.
                EXPECT_EQ(bound.Desc(prm, e), desc) << unit << ": " << prm << "/" << e;
                EXPECT_EQ(bound.Locate(prm, e), place) << unit << ": " << prm << "/" << e;
            }
        // A run of words that the parameters are copied through as a block
        // holds each element's word where the look-ups place it.
        for (int prm = -1; prm <= 20; ++prm)
            for (int count = 1; count <= 130; ++count) {
                const uint8_t* run = bound.WordRun(prm, count);
                for (int e = 0; run && e < count; ++e) {
                    ASSERT_EQ(PrmStorageSize(bound.Desc(prm, e)->mType), 2) << unit << ": " << prm << "/" << e;
                    ASSERT_EQ(bound.Locate(prm, e), run + 2 * e) << unit << ": " << prm << "/" << e;
                }
            }
    }
    // Without this the loop above would pass even if no run were ever given.
    EXPECT_NE(Fx(1).WordRun(kUnitPrmValues, CDLPJConvMixFxPatchAlgoPrm::kMaxPrms), nullptr);
}

// Hand-made layouts of four elements of prm 0 from offset 8: a run only when
// every element is a word right after the one before.
namespace {
// kGap leaves two bytes free before element 2, kByteAmongWords makes element 1 a byte, and
// kNoPlace gives element 3 no address.
enum Layout { kWords, kGap, kByteAmongWords, kNoPlace };
// The layout is a template argument because the functions are handed over by name and have no
// other way to learn it. The descriptors are static, since their addresses are used after the
// return.
template <Layout L>
const SPrmDesc* LayoutDesc(int prm, int element)
{
    static const SPrmDesc word{-32768, 32767, 0, kPrmS16, 4}, byte{0, 255, 0, kPrmU8, 4};
    return prm == 0 && element >= 0 && element < 4 ? (L == kByteAmongWords && element == 1 ? &byte : &word) : nullptr;
}
template <Layout L>
uint8_t* LayoutPlace(uint8_t* record, int prm, int element)
{
    if (prm != 0 || element < 0 || element >= 4 || (L == kNoPlace && element == 3)) return nullptr;
    // kWords gives offsets 8, 10, 12 and 14; kGap gives 8, 10, 14 and 16.
    return record + 8 + 2 * element + (L == kGap && element >= 2 ? 2 : 0);
}
// Gives the offset of the run in the record, 8 here, or -1 if there is none.
template <Layout L>
int RunOf(int count)
{
    const CMixRecPlaces places(LayoutDesc<L>, LayoutPlace<L>, 1);
    return places.WordRun(0, count);
}
}  // namespace

TEST(MixRecPlaces, AWordRunIsOnlyWordsOneAfterAnother)
{
    EXPECT_EQ(RunOf<kWords>(1), 8);
    EXPECT_EQ(RunOf<kWords>(4), 8);
    EXPECT_EQ(RunOf<kWords>(5), -1);  // beyond the prm's elements
    // Even a count that ends before the odd element is refused: kGap places elements 0 and 1 side
    // by side, yet a count of 2 gives -1.
    for (int count = 1; count <= 4; ++count) {
        EXPECT_EQ(RunOf<kGap>(count), -1) << count;
        EXPECT_EQ(RunOf<kByteAmongWords>(count), -1) << count;
        EXPECT_EQ(RunOf<kNoPlace>(count), -1) << count;
    }
}

TEST_F(UnitTest, SavedUnitsCarryAlgorithmIdsAndTheirParameterCounts)
{
    // A new project: effect unit 0 runs "GEQ", unit 3 "St.REVERB".
    struct Case {
        int unit;
        int id;
        int count;
    };
    for (const Case& c : {Case{0, 0, GetFxAlgoPrmCount(kFxAlgoGeq)}, Case{3, 1, 33}}) {
        CDLPJConvMixFxPrm unit(&info, scene.Record(kPrmBlockFx, c.unit));
        const Bytes saved = Saved(unit);
        ASSERT_FALSE(saved.empty()) << c.unit;
        EXPECT_EQ(ChildTags(saved), (Tags{"PAT ", "COM ", "RACK"}));
        const Bytes algo = ChildOf(ChildOf(saved, "PAT "), "ALGO");
        // The id and count follow ten leading bytes, and each parameter takes two more: 33 of them
        // make 14 + 66 = 80 bytes.
        EXPECT_EQ(Bytes(algo.begin() + 10, algo.begin() + 14), Cat({Be16(c.id), Be16(c.count)})) << c.unit;
        EXPECT_EQ(algo.size(), 14u + 2 * static_cast<std::size_t>(c.count));
        EXPECT_EQ(Items(ChildOf(saved, "RACK")).size(), 2u);
    }

    CDLPJConvMixGeqPrm geq(&info, scene.Record(kPrmBlockGeq, 0));
    const Bytes saved = Saved(geq);
    EXPECT_EQ(ChildOf(ChildOf(saved, "PAT "), "ALGO")[10], 0);
    EXPECT_EQ(ChildOf(ChildOf(saved, "PAT "), "ALGO")[11], 0);
    ASSERT_EQ(Items(ChildOf(saved, "RACK")).size(), 1u);
    EXPECT_EQ(ChildTags(Items(ChildOf(saved, "RACK"))[0]), (Tags{"COM "}));

    // Names end at a NUL; "Dual GEQ V1" and none are written as -1.
    Fill(Fx(1), "AB\0", 0);
    CDLPJConvMixFxPrm dual(&info, scene.Record(kPrmBlockFx, 1));
    const Bytes pat = ChildOf(Saved(dual), "PAT ");
    // The NULs that follow AB in memory are written as spaces, with the length byte at the full
    // 12.
    EXPECT_EQ(ChildOf(pat, "NAME"), Rec("NAME", Cat({Bytes{12}, Text("AB          ")})));
    const Bytes algo = ChildOf(pat, "ALGO");
    EXPECT_EQ(Bytes(algo.begin() + 10, algo.begin() + 14), Cat({Be16(-1), Be16(92)}));  // its 92 parameters
}

TEST_F(UnitTest, LoadingMapsFileIdsToAlgorithms)
{
    struct Case {
        const char* what;
        Bytes algo;
        int algorithm;  // memory number after the load
        bool emptied;   // name "NONE" and parameters 0
        int prm0, prm1, prm40;
    };
    // Id 1 stays 1, id 0 becomes 12, and 12, 13, 14 and 17 each become one more. Id 0 is also
    // judged by its first parameter: 0 or 1 is kept, 5 empties the unit.
    const Case cases[] = {
        {"reverb", Algo(1, 2, {-5, 7}), 1, false, -5, 7, 401},
        {"GEQ with first parameter 0", Algo(0, 1, {0}), 12, false, 0, 11, 401},
        {"GEQ whose first half is PEQ", Algo(0, 1, {1}), 12, false, 1, 11, 401},
        {"GEQ with first parameter 5", Algo(0, 1, {5}), -1, true, 0, 0, 0},
        {"GEQ without parameters", Algo(0, 0), 12, false, 1, 11, 401},
        {"id 12", Algo(12, 1, {3}), 13, false, 3, 11, 401},
        {"id 13", Algo(13, 0), 14, false, 1, 11, 401},
        {"id 14", Algo(14, 0), 15, false, 1, 11, 401},
        {"id 17", Algo(17, 0), 18, false, 1, 11, 401},
        {"id 18", Algo(18, 0), -1, true, 0, 0, 0},
        {"none", Algo(-1, 1, {9}), -1, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const CMixRecBinding unit = Fx(2);
        Fill(unit, "BEFORE", 4);
        CDLPJConvMixFxPatchPrm patch(&info, &unit);
        ASSERT_EQ(LoadFrom(Patch("MY FX", c.algo), patch), 0) << c.what;
        EXPECT_EQ(Value(unit, kUnitPrmAlgorithm), c.algorithm) << c.what;
        EXPECT_EQ(Name(unit), c.emptied ? "NONE        " : "MY FX       ") << c.what;
        EXPECT_EQ(Value(unit, kUnitPrmValues, 0), c.prm0) << c.what;
        EXPECT_EQ(Value(unit, kUnitPrmValues, 1), c.prm1) << c.what;
        EXPECT_EQ(Value(unit, kUnitPrmValues, 40), c.prm40) << c.what;
    }

    // Ids 12-14 are what saving writes for algorithms 13-15, and -1 with 92
    // parameters what it writes for "Dual GEQ V1", so those units come back.
    for (int algorithm : {13, 14, 15, int{kFxAlgoDualGeqV1}}) {
        const CMixRecBinding unit = Fx(1);
        Fill(unit, "VINTAGE", algorithm);
        CDLPJConvMixFxPatchPrm patch(&info, &unit);
        const Bytes saved = Saved(patch);
        // Overwrite the unit, so that the algorithm and name found below can only come from the
        // load.
        Fill(unit, "OTHER", 1);
        ASSERT_EQ(LoadFrom(saved, patch), 0);
        EXPECT_EQ(Value(unit, kUnitPrmAlgorithm), algorithm);
        EXPECT_EQ(Name(unit), "VINTAGE     ");
    }
}

// What a console can put on a unit and saving writes comes back whole, in
// effect and GEQ units alike: "Dual GEQ V1" and a "GEQ" whose first half is
// PEQ, with nothing noted as replaced.
TEST_F(UnitTest, DualGeqV1AndPeqHalvesComeBackInBothKindsOfUnit)
{
    for (const bool fx : {true, false})
        for (const int type : {int{kFxAlgoDualGeqV1}, int{kFxAlgoGeq}}) {
            const CMixRecBinding unit = fx ? Fx(3) : Geq(3);
            uint8_t* record = scene.Record(fx ? kPrmBlockFx : kPrmBlockGeq, 3);
            const int size = fx ? kFxRecordSize : kGeqRecordSize;
            // Past the type's values the unit keeps what it holds: 0 here.
            auto fill = [&](const char* name, int algorithm) {
                Fill(unit, name, algorithm);
                // Counts by type, not by the algorithm passed in, so both fills leave the same
                // zeros past the type's values; otherwise the byte comparison would differ there,
                // as the load does not write them.
                for (int i = GetFxAlgoPrmCount(type); i < 128; ++i) unit.StoreRaw(kUnitPrmValues, i, 0);
            };
            fill("CONSOLE UNIT", type);
            if (type == kFxAlgoGeq) unit.StoreRaw(kUnitPrmValues, 0, 1);  // PEQ
            const Bytes before(record, record + size);
            // The list of replaced values is shared between tests, so entries from earlier loads
            // must go before the check below.
            ClearReplacedValues();
            std::unique_ptr<CDLPJPrm> saver =
                fx ? std::unique_ptr<CDLPJPrm>(std::make_unique<CDLPJConvMixFxPrm>(&info, record))
                   : std::unique_ptr<CDLPJPrm>(std::make_unique<CDLPJConvMixGeqPrm>(&info, record));
            const Bytes saved = Saved(*saver);
            fill("OTHER", 1);
            ASSERT_EQ(LoadFrom(saved, *saver), 0) << fx << " " << type;
            const Bytes after(record, record + size);
            const auto at = std::mismatch(before.begin(), before.end(), after.begin()).first - before.begin();
            EXPECT_EQ(after, before) << (fx ? "FX" : "GEQ") << " unit, type " << type << ": first difference at byte "
                                     << at;
            EXPECT_TRUE(GetReplacedValues().empty()) << fx << " " << type;
        }
}

TEST_F(UnitTest, ParameterCountsAreCheckedAndLimited)
{
    const CMixRecBinding unit = Fx(2);
    Fill(unit, "X", 4);
    CDLPJConvMixFxPatchPrm patch(&info, &unit);
    Bytes many = Cat({Be16(1), Be16(200)});
    // Parameter i is -i, and a unit holds 128, so the last one kept is 127 with -127; the other 72
    // are dropped without a failing result.
    for (int i = 0; i < 200; ++i)
        many = Cat({many, Be16(-i)});
    ASSERT_EQ(LoadFrom(Patch("X", Rec("ALGO", many)), patch), 0);
    EXPECT_EQ(Value(unit, kUnitPrmValues, 127), -127);

    // A count the body does not hold is damage, and stores nothing.
    Fill(unit, "KEEP", 4);
    // The count claims 3000 words and the body has one. The load fails with a negative result, and
    // algorithm 4 and parameter 0 stay as Fill left them.
    EXPECT_LT(LoadFrom(Patch("X", Rec("ALGO", Cat({Be16(1), Be16(3000), Be16(5)}))), patch), 0);
    EXPECT_EQ(Value(unit, kUnitPrmAlgorithm), kFxAlgoLongDelay);
    EXPECT_EQ(Value(unit, kUnitPrmValues, 0), 1);
}

TEST_F(UnitTest, GeqUnitsKeepTheirTypeWhenEmptied)
{
    const CMixRecBinding unit = Geq(1);
    Fill(unit, "GEQ", 12);
    CDLPJConvMixGeqPrm geq(&info, scene.Record(kPrmBlockGeq, 1));
    // First parameter 5 is what empties the unit; the common record after it is still read, giving
    // 1 in prm 3 and prm 8.
    const Bytes file = Rec("UNIT", Cat({Patch("G", Algo(0, 1, {5})), Rec("COM ", {1, 1}), List("RACK", 1, {})}));
    ASSERT_EQ(LoadFrom(file, geq), 0);
    EXPECT_EQ(Value(unit, kUnitPrmAlgorithm), kFxAlgoGeq);  // the GEQ type admits 0..18 only
    EXPECT_EQ(Name(unit), "NONE        ");
    EXPECT_EQ(Value(unit, kUnitPrmValues, 5), 0);
    EXPECT_EQ(Value(unit, 3), 1);
    EXPECT_EQ(Value(unit, 8), 1);
}

TEST_F(UnitTest, RacksLoadTheirChannels)
{
    const CMixRecBinding fx = Fx(0);
    CDLPJConvMixFxPrm unit(&info, scene.Record(kPrmBlockFx, 0));
    const Bytes saved = Saved(unit);
    // The second to fourth bytes are the insert point: 5, 3, 0 loads as 45 and 0, 2, 0 as 2. The
    // levels follow as words, 0xFF38 being -200 and 0x8000 being -32768.
    const Bytes rack = List("RACK", 2, {RackCh({1, 5, 3, 0, 0xFF, 0x38, 0x00, 0x64}), RackCh({1, 0, 2, 0, 0x80, 0, 0, 0})});
    ASSERT_EQ(LoadFrom(ReplaceChild(saved, "RACK", rack), unit), 0);
    EXPECT_EQ(Value(fx, 4, 0), 1);
    EXPECT_EQ(Value(fx, kUnitPrmInsertPosition, 0), 45);  // AUX 4 send output
    EXPECT_EQ(Value(fx, 6, 0), -200);
    EXPECT_EQ(Value(fx, 7, 0), 60);  // 100 limited to +6 dB
    EXPECT_EQ(Value(fx, kUnitPrmInsertPosition, 1), 2);
    EXPECT_EQ(Value(fx, 6, 1), -32768);

    // A GEQ rack of two channels loads one; its levels admit 0 only.
    const CMixRecBinding geqUnit = Geq(0);
    CDLPJConvMixGeqPrm geq(&info, scene.Record(kPrmBlockGeq, 0));
    // Level 50 becomes 0, and position 7, not 9, shows that the first channel is the one loaded.
    const Bytes geqRack = List("RACK", 2, {RackCh({1, 0, 7, 0, 0, 50, 0, 50}), RackCh({1, 0, 9, 0, 0, 0, 0, 0})});
    ASSERT_EQ(LoadFrom(ReplaceChild(Saved(geq), "RACK", geqRack), geq), 0);
    EXPECT_EQ(Value(geqUnit, 4), 1);
    EXPECT_EQ(Value(geqUnit, kUnitPrmInsertPosition), 7);
    EXPECT_EQ(Value(geqUnit, 6), 0);
}

TEST_F(UnitTest, PatchServesLibraryEntries)
{
    // An effect library entry has the layout of one unit.
    std::vector<uint8_t> entry(kFxRecordSize);
    const CMixRecBinding unit = FxUnitBinding(entry.data());
    Fill(unit, "ENTRY", 7);
    CDLPJConvMixFxPatchPrm patch(&info, &unit);
    const Bytes saved = Saved(patch);
    EXPECT_EQ(ChildTags(saved), (Tags{"NAME", "ALGO"}));
    std::vector<uint8_t> back(kFxRecordSize);
    const CMixRecBinding other = FxUnitBinding(back.data());
    CDLPJConvMixFxPatchPrm load(&info, &other);
    ASSERT_EQ(LoadFrom(saved, load), 0);
    EXPECT_EQ(Name(other), "ENTRY       ");
    EXPECT_EQ(Value(other, kUnitPrmAlgorithm), kFxAlgoStChorus);
    EXPECT_EQ(Value(other, kUnitPrmValues, 6), 61);  // St.CHORUS has 7 parameters
    // The source held 71 here, but only seven parameters are saved, so the zeroed target keeps its
    // 0.
    EXPECT_EQ(Value(other, kUnitPrmValues, 7), 0);
}

}  // namespace
