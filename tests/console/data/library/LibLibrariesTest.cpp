// The program's library objects and the factory preset tables.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "console/data/library/LibData.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/rules/PrmCheckerRules.h"

namespace {

// Gives each test a freshly formatted, empty library memory plus the preset tables. The helpers go
// from a library id and row, or a preset name, to single parameter values. Library ids are cast to
// concrete classes without a runtime check, so id, class and struct must agree in each call.
class LibLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the library memory is opened and formatted before the library objects
        // are created. If an ASSERT here fails, the test body is skipped but TearDown still runs,
        // so DestroyLibraries is then reached without CreateLibraries.
        CreateEmuFlashMemory();
        CreateLibDataMemory();
        ASSERT_TRUE(GetLibDataMemory()->Open());
        ASSERT_TRUE(FormatLibraryStorage());
        CreateLibraries();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp, so the libraries go before the memories
        // created ahead of them.
        DestroyLibraries();
        DestroyLibDataMemory();
        DestroyEmuFlashMemory();
    }
    // Returns the stored length of a row, or -1 when the storage has no entry, which can't match
    // an expected size. The conditional evaluates GetEntry first, so length is already filled in
    // when it is read.
    static int BodySize(CLibData* kind, int row)
    {
        int length = 0;
        return kind->GetStorage()->GetEntry(row, &length) ? length : -1;
    }
    // The row of a preset library with that name.
    static int Row(int libraryKind, const char* name)
    {
        // Searches from row 0 and returns the first exact match. Whole names must match: "Sweep"
        // and "Sweepo" are both presets, so a prefix comparison could return the wrong one. The
        // buffer holds 12 characters and the terminator, which just fits names such as "Female
        // Vocal".
        CLibData* kind = GetLibData(libraryKind);
        char buffer[13];
        for (int r = 0; r < kind->GetEntryCount(); ++r)
            if (kind->GetName(r, buffer, true) && std::string(buffer) == name) return r;
        // This failure is not fatal, so the caller carries on with row 0. Later mismatches in the
        // same test may then only follow from the missing name.
        ADD_FAILURE() << "no preset " << name;
        return 0;
    }
    // A channel-kind row as read, with what its body leaves out at the defaults.
    template <class Kind, class T>
    static T ReadRow(int libraryKind, int row)
    {
        // The defaults have to be written and converted before ReadEntry lays the row over them.
        // The other way round, they would overwrite the preset. The struct starts zeroed, so bytes
        // that no walked value covers are predictable too.
        auto* kind = static_cast<Kind*>(GetLibData(libraryKind));
        T s{};
        CLibValueCtrlInit defaults;
        kind->EnumPrms(&s, defaults);
        kind->ConvertEndian(&s);
        // EXPECT is needed here, because the ASSERT macros only compile in functions that return
        // void.
        EXPECT_EQ(kind->ReadEntry(row, &s), 1) << row;
        return s;
    }
    template <class Kind, class T>
    static int Value(int libraryKind, const char* name, int prm, int element = 0)
    {
        // Looks up and reads the whole row again on each call, then walks it to pick out one
        // value. Tests that need several values of one row can call ReadRow once and walk the
        // result.
        T s = ReadRow<Kind, T>(libraryKind, Row(libraryKind, name));
        CValueAt at(prm, element);
        static_cast<Kind*>(GetLibData(libraryKind))->EnumPrms(&s, at);
        return at.value;
    }
    // Reads one walked value.
    class CValueAt : public CLibValueCtrl {
    public:
        CValueAt(int prm, int element) : mPrm(prm), mElement(element) {}
        // The walk calls this for each value it visits. Only the requested parameter and element
        // pair is read, the rest pass by.
        void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override
        {
            if (prm == mPrm && element == mElement) value = ReadPrmValue(desc, location);
        }
        // Stays 0 when the walk never meets the requested pair, the same as a stored 0.
        int value = 0;

    private:
        int mPrm, mElement;
    };
    // Reads an effect row over zeros. Unlike ReadRow, no defaults are filled in first.
    static SLibFxPrm FxRow(int row)
    {
        SLibFxPrm unit{};
        EXPECT_EQ(GetLibData(34)->ReadEntry(row, &unit), 1) << row;
        return unit;
    }
    // The algorithm is parameter 1 and is looked up with -1 in the algorithm argument, as it is
    // not known yet. It must be read before any parameter 2 value, whose descriptor and location
    // depend on it.
    static int FxAlgorithm(SLibFxPrm& unit)
    {
        return ReadPrmValue(GetFxPrmDesc(1, 0, -1, 0), LocateFxPrm(unit.mBytes, 1, 0, -1, 0));
    }
    // What an element means depends on the unit's algorithm: element 0 is 4 in "St.REVERB"
    // (algorithm 1) but 200 in "M.TAP DELAY" (algorithm 5). The last argument is fixed at 0 here,
    // while the range check below passes other values for the GEQ.
    static int FxValue(SLibFxPrm& unit, int element)
    {
        const int algo = FxAlgorithm(unit);
        return ReadPrmValue(GetFxPrmDesc(2, element, algo, 0), LocateFxPrm(unit.mBytes, 2, element, algo, 0));
    }
    static int FxValue(const char* name, int element)
    {
        SLibFxPrm unit = FxRow(Row(34, name));
        return FxValue(unit, element);
    }
};

// Fails for each walked value outside its descriptor.
class CRangeCheck : public CLibValueCtrl {
public:
    // The label goes into each failure message, so a bad value can be traced to its library and
    // row.
    explicit CRangeCheck(std::string row) : mRow(std::move(row)) {}
    void Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element) override
    {
        // Entries without a descriptor, a location or a type have no range to check and are
        // skipped.
        if (!desc || !location || desc->mType == kPrmNone) return;
        const int v = ReadPrmValue(desc, location);
        // Both limits are inclusive. EXPECT lets the walk continue, so one run reports each bad
        // value of a row.
        EXPECT_TRUE(v >= desc->mMin && v <= desc->mMax) << mRow << " prm " << prm << "/" << element << " = " << v;
    }

private:
    std::string mRow;
};

// Checks each table's row count, body sizes, first and last names, that each row can be read, and
// that presets refuse to be written or cleared.
TEST_F(LibLibrariesTest, PresetTablesHoldTheirRowsByName)
{
    struct Table {
        int kind;
        int rows;
        std::vector<int> sizes;  // one per row, or one for all
        const char* first;
        const char* last;
    };
    // Only the gate table mixes sizes: rows 1, 6, 7 and 8 have 48 bytes and the others 50. A table
    // with one size in the list uses it for all its rows.
    const std::vector<Table> tables = {
        {38, 17, {314}, "Default", "Brass & Wind"},
        {40, 1, {208}, "Default", "Default"},
        {44, 18, {52}, "Comp", "Heavy Comp"},
        {48, 34, {76}, "EQ Flat", "Choir"},
        {34, 61, {278}, "NONE", "Sweep"},
        {42, 10, {50, 48, 50, 50, 50, 50, 48, 48, 48, 50}, "Gate", "Noise Gate"},
        {46, 1, {40}, "Limiter", "Limiter"},
        {52, 3, {56}, "Default", "Monitor"},
        {54, 2, {224}, "Default", "All Clear"},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.kind);
        CLibData* kind = GetLibData(t.kind);
        ASSERT_NE(kind, nullptr);
        EXPECT_TRUE(kind->IsPreset());
        // Must stop the test on a mismatch, since the loop below indexes the size list by row and
        // more rows than sizes would run past its end.
        ASSERT_EQ(kind->GetEntryCount(), t.rows);
        for (int r = 0; r < t.rows; ++r)
            EXPECT_EQ(BodySize(kind, r), t.sizes.size() == 1 ? t.sizes[0] : t.sizes[static_cast<size_t>(r)]) << r;
        char name[13];
        EXPECT_TRUE(kind->GetName(0, name, true));
        EXPECT_STREQ(name, t.first);
        // Checking the last name as well as the first catches rows that were added, dropped or
        // shifted in between.
        EXPECT_TRUE(kind->GetName(t.rows - 1, name, true));
        EXPECT_STREQ(name, t.last);
        std::vector<uint8_t> data(static_cast<size_t>(kind->GetDataSize()));
        for (int r = 0; r < t.rows; ++r) ASSERT_EQ(kind->ReadEntry(r, data.data()), 1) << r;
        // The data passed in was just read from this very library, so the refusal is not caused by
        // malformed content.
        EXPECT_FALSE(kind->WriteEntry(0, data.data(), "X", nullptr, nullptr));
        EXPECT_FALSE(kind->ClearEntry(0));
    }
    // Shared tables: output compressors read the compressor rows, GEQ the effect rows.
    EXPECT_EQ(GetLibData(58)->GetStorage(), GetLibData(44)->GetStorage());
    // Libraries 36 and 34 are compared by storage only, while 60 and 34 must be the very same
    // object.
    EXPECT_EQ(GetLibData(36)->GetStorage(), GetLibData(34)->GetStorage());
    EXPECT_EQ(GetLibData(60), GetLibData(34));
}

TEST_F(LibLibrariesTest, PatchbayPresetValues)
{
    SLibInPbPrm in;
    ASSERT_EQ(GetLibData(52)->ReadEntry(0, &in), 1);
    // Builds the 32 channel assignments of the default row: channels 0-23 hold 80-103, channels
    // 24-29 hold 110-115, and the last two hold 104 and 105.
    std::vector<int> expected;
    for (int i = 0; i < 24; ++i) expected.push_back(80 + i);
    for (int i = 0; i < 6; ++i) expected.push_back(110 + i);
    expected.push_back(104);
    expected.push_back(105);
    EXPECT_EQ(std::vector<int>(in.mBytes, in.mBytes + 32), expected);
    ASSERT_EQ(GetLibData(52)->ReadEntry(2, &in), 1);
    EXPECT_EQ(in.mBytes[0], 8);
    EXPECT_EQ(in.mBytes[23], 31);
    EXPECT_EQ(in.mBytes[24], 110);
    ASSERT_EQ(GetLibData(52)->ReadEntry(1, &in), 1);
    // A set drops duplicates, so equality with {255} proves that all 32 bytes are 255.
    EXPECT_EQ(std::set<int>(in.mBytes, in.mBytes + 32), std::set<int>{255});

    // An output patch entry takes two bytes, so port 99 is read from bytes 198 and 199. memcpy
    // reads the value without relying on the alignment of the byte array.
    auto port = [](const SLibOutPbPrm& pb, int i) {
        uint16_t v;
        std::memcpy(&v, pb.mBytes + 2 * i, 2);
        return int(v);
    };
    SLibOutPbPrm out;
    ASSERT_EQ(GetLibData(54)->ReadEntry(0, &out), 1);
    // Samples the ends of each run instead of all 100 ports. Ports 8 to 39, for example, run from
    // 23 to 54, which is port number plus 15.
    const std::vector<std::pair<int, int>> checks = {{0, 7}, {5, 12}, {6, 0}, {7, 1}, {8, 23}, {39, 54},
                                                     {40, 0xFFFF}, {79, 0xFFFF}, {80, 7}, {87, 14}, {88, 21},
                                                     {89, 22}, {90, 0}, {95, 1}, {96, 0xFFFF}, {99, 0xFFFF}};
    for (auto [p, v] : checks) EXPECT_EQ(port(out, p), v) << p;
    ASSERT_EQ(GetLibData(54)->ReadEntry(1, &out), 1);
    // In the cleared row each port holds 0xFFFF except the last two, which have values of their
    // own.
    for (int p = 0; p < 98; ++p) ASSERT_EQ(port(out, p), 0xFFFF) << p;
    EXPECT_EQ(port(out, 98), 0x0000);
    EXPECT_EQ(port(out, 99), 0x00AF);
}

// Covers the empty state of the user libraries, their capacities and shared storage, and then a
// write followed by a format.
TEST_F(LibLibrariesTest, UserLibrariesStartEmptyAndShareTheirStorage)
{
    const int userKinds[] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28};
    for (int k : userKinds) {
        CLibData* kind = GetLibData(k);
        ASSERT_NE(kind, nullptr) << k;
        EXPECT_FALSE(kind->IsPreset()) << k;
        for (int n = 0; n < kind->GetEntryCount(); ++n) ASSERT_FALSE(kind->IsUsed(n)) << k << "/" << n;
    }
    EXPECT_EQ(GetLibData(0)->GetEntryCount(), 300);
    char scene[17];
    // Row 3 is empty, yet the call succeeds and supplies a default name. IsUsed, not the name,
    // tells whether a row is occupied.
    EXPECT_TRUE(GetLibData(0)->GetNameOrDefault(3, scene));
    EXPECT_STREQ(scene, "SCENE") << "no current scene";
    EXPECT_EQ(GetLibData(20)->GetEntryCount(), 100);
    EXPECT_EQ(GetLibData(24)->GetEntryCount(), 50);
    EXPECT_EQ(GetLibData(24)->GetDataSize(), 2042);
    // GetLibData returns null for an id without a library, so a caller that loops over ids must
    // check before using the result.
    EXPECT_EQ(GetLibData(56), nullptr) << "no personal-mixer presets";
    EXPECT_EQ(GetLibData(2)->GetStorage(), GetLibData(4)->GetStorage());
    EXPECT_EQ(GetLibData(12)->GetStorage(), GetLibData(26)->GetStorage());

    // A stored preset row goes into the user library as it is.
    SLibGatePrm gate;
    ASSERT_EQ(GetLibData(42)->ReadEntry(2, &gate), 1);
    // Byte 1 holds the gate type; the section test below reads the same value 2 for "Ducking" as
    // parameter 17.
    EXPECT_EQ(gate.mBytes[1], 2) << "Ducking";
    // The struct read from preset library 42 goes unchanged into user library 10, so both must
    // keep the same layout.
    ASSERT_TRUE(GetLibData(10)->WriteEntry(5, &gate, "Ducking", nullptr, nullptr));
    char name[13];
    EXPECT_TRUE(GetLibData(10)->GetName(5, name, true));
    EXPECT_STREQ(name, "Ducking");
    // Formats while the library objects exist, and the row must show as unused without creating
    // them again.
    EXPECT_TRUE(FormatLibraryStorage());
    EXPECT_FALSE(GetLibData(10)->IsUsed(5));
}

template <class Kind, class T>
void CheckChannelRows(int libraryKind)
{
    // Prepares each row as ReadRow does, but can use ASSERT as it returns void. A failed read
    // leaves only this function, and the calling test goes on to the next library.
    auto* kind = static_cast<Kind*>(GetLibData(libraryKind));
    for (int r = 0; r < kind->GetEntryCount(); ++r) {
        T s{};
        CLibValueCtrlInit defaults;
        kind->EnumPrms(&s, defaults);
        kind->ConvertEndian(&s);
        ASSERT_EQ(kind->ReadEntry(r, &s), 1);
        CRangeCheck check(std::to_string(libraryKind) + "/" + std::to_string(r));
        // Runs after the defaults and the row are merged, so a default outside its own range would
        // fail here too.
        kind->EnumPrms(&s, check);
    }
}

// Channel-type libraries can walk their own values. Effects and patches are stepped through by
// hand, because their descriptors are fetched by element or port.
TEST_F(LibLibrariesTest, EveryPresetValueLiesInsideItsDescriptor)
{
    CheckChannelRows<CLibDataCh, SLibChPrm>(38);
    CheckChannelRows<CLibDataOutCh, SLibOutChPrm>(40);
    CheckChannelRows<CLibDataGate, SLibGatePrm>(42);
    CheckChannelRows<CLibDataComp, SLibCompPrm>(44);
    CheckChannelRows<CLibDataLmt, SLibLmtPrm>(46);
    CheckChannelRows<CLibDataFltEq, SLibFltEqPrm>(48);
    // Library 58 shares the compressor rows of 44 but reads them into SLibLmtPrm, so the same data
    // is checked through a second layout.
    CheckChannelRows<CLibDataOutComp, SLibLmtPrm>(58);

    for (int r = 0; r < GetLibData(34)->GetEntryCount(); ++r) {
        SLibFxPrm unit = FxRow(r);
        const int algo = FxAlgorithm(unit);
        CRangeCheck check("fx/" + std::to_string(r));
        check.Transfer(GetFxPrmDesc(1, 0, -1, 0), LocateFxPrm(unit.mBytes, 1, 0, -1, 0), 1, 0);
        // For the GEQ, the value at the start of each half is passed as the last argument when
        // that half's elements are looked up. Dividing the element by the half size gives 0 or 1,
        // which selects the half. Other algorithms pass 0.
        const int half[2] = {FxValue(unit, 0), FxValue(unit, kFxAlgoHalfSize)};
        for (int e = 0; e < GetFxAlgoPrmCount(algo); ++e) {
            const int h = algo == kFxAlgoGeq ? half[e / kFxAlgoHalfSize] : 0;
            check.Transfer(GetFxPrmDesc(2, e, algo, h), LocateFxPrm(unit.mBytes, 2, e, algo, h), 2, e);
        }
    }

    SLibInPbPrm in;
    for (int r = 0; r < GetLibData(52)->GetEntryCount(); ++r) {
        ASSERT_EQ(GetLibData(52)->ReadEntry(r, &in), 1);
        CRangeCheck check("in patch/" + std::to_string(r));
        for (int ch = 0; ch < 32; ++ch) check.Transfer(GetInPbPrmDesc(0), in.mBytes + ch, 0, ch);
    }
    SLibOutPbPrm out;
    for (int r = 0; r < GetLibData(54)->GetEntryCount(); ++r) {
        ASSERT_EQ(GetLibData(54)->ReadEntry(r, &out), 1);
        CRangeCheck check("out patch/" + std::to_string(r));
        for (int port = 0; port < 100; ++port) check.Transfer(GetOutPbPrmDesc(0), out.mBytes + 2 * port, 0, port);
    }
}

// No preset is a copy of another: every row of a table holds its own values.
TEST_F(LibLibrariesTest, NoTwoRowsOfATableHoldTheSameValues)
{
    // Libraries 40 and 46 are not listed, as they hold a single row each and have nothing to
    // compare.
    for (int k : {34, 38, 42, 44, 48}) {
        CLibData* kind = GetLibData(k);
        std::map<std::string, int> seen;  // a row's bytes
        for (int r = 0; r < kind->GetEntryCount(); ++r) {
            // A new zeroed buffer per row matters: a 48-byte gate row may leave the end untouched,
            // and leftovers of the row before could make equal rows look different.
            std::vector<uint8_t> data(static_cast<size_t>(kind->GetDataSize()));
            ASSERT_EQ(kind->ReadEntry(r, data.data()), 1);
            // The name is part of the effect data. Left in, it would make two otherwise equal
            // programs look different.
            if (k == 34) std::fill(data.begin(), data.begin() + 12, ' ');  // the unit's name
            // emplace keeps an existing entry, so on a repeat the iterator points to the earlier
            // row and the message can name both.
            const auto [at, fresh] = seen.emplace(std::string(data.begin(), data.end()), r);
            EXPECT_TRUE(fresh) << "library " << k << ": row " << r << " repeats row " << at->second;
        }
    }
}

// Ties preset names to the algorithm and to a few telling raw values, so a swapped or shifted row
// shows up by name.
TEST_F(LibLibrariesTest, EffectRowsRunTheAlgorithmTheirNameImplies)
{
    struct Case {
        const char* name;
        int algorithm;
        std::vector<std::pair<int, int>> values;  // element, raw value
    };
    // Values of element 0 in the algorithm 1 rows, where it selects the kind of reverb.
    const int hall1 = 2, hall2 = 3, plate = 4, room1 = 0, room2 = 1;
    const std::vector<Case> cases = {
        {"NONE", -1, {}},
        {"GEQ", 12, {{0, 0}}},
        {"St.REVERB", 1, {{0, plate}, {2, 30}}},
        {"M.TAP DELAY", 5, {{0, 200}, {11, 2400}}},
        {"Sweepo", 18, {{10, 70}}},
        {"Small Hall", 1, {{0, hall1}, {2, 16}}},
        {"Concert Hall", 1, {{0, hall1}, {2, 34}, {3, 35}}},
        {"Long Hall2", 1, {{0, hall2}, {2, 45}}},
        {"Med Plate", 1, {{0, plate}, {5, 95}}},
        {"Small Room", 1, {{0, room1}, {2, 6}}},
        {"Garage", 1, {{0, room2}, {2, 13}}},
        {"Hard Gate", 2, {{31, 1}, {34, 0}}},
        {"Soft Gate", 2, {{31, 1}, {1, 14}}},
        {"Dual Echo LR", 3, {{0, 250}, {9, 375}, {1, 40}}},
        {"LongDelay LR", 4, {{0, 600}, {2, 1200}, {3, 45}}},
        {"1 + 3 = 4", 5, {{0, 300}, {3, 1000}, {36, 1200}}},
        {"Warmth", 6, {{4, 18}, {14, 100}}},
        {"Send Chorus", 7, {{5, 0}, {6, 1}}},
        {"InsertChorus", 7, {{5, 1}}},
        {"Send Flange", 8, {{7, 0}}},
        {"InsertFlange", 8, {{7, 1}}},
        {"Send Phaser", 9, {{8, 0}}},
        {"InsertPhaser", 9, {{8, 1}}},
        {"Sweep", 18, {{4, 1}, {0, 70}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SLibFxPrm unit = FxRow(Row(34, c.name));
        EXPECT_EQ(FxAlgorithm(unit), c.algorithm);
        for (auto [e, v] : c.values) EXPECT_EQ(FxValue(unit, e), v) << "element " << e;
    }
    // Rows 0-15 are the algorithms themselves, named as the TYPE column shows them.
    char name[13];
    // Starts at 1 because row 0, "NONE", holds algorithm -1 and is covered by the table above.
    for (int r = 1; r < 16; ++r) {
        SLibFxPrm unit = FxRow(r);
        ASSERT_TRUE(GetLibData(34)->GetName(r, name, true));
        EXPECT_STREQ(GetFxAlgoName(FxAlgorithm(unit)), name);
    }
}

// The programs after the sixteen algorithm rows are fully wet: their DRY
// levels off (minus infinity) and their DIR switches off, but for the rows
// the guide lists with the direct sound.
TEST_F(LibLibrariesTest, EffectProgramsAreFullyWetUnlessListedOtherwise)
{
    const std::set<std::string> withDirect = {"Warmth", "InsertChorus", "InsertFlange", "InsertPhaser"};
    char name[13];
    for (int r = 16; r < GetLibData(34)->GetEntryCount(); ++r) {
        ASSERT_TRUE(GetLibData(34)->GetName(r, name, true));
        SCOPED_TRACE(name);
        SLibFxPrm unit = FxRow(r);
        const int algo = FxAlgorithm(unit);
        int direct = 0, sections = 0;
        for (int e = 0; e < GetFxAlgoPrmCount(algo); ++e) {
            const SFxPrmDesc* d = GetFxAlgoPrmDesc(algo, e, 0);
            // A missing descriptor or name becomes an empty string, which matches neither control
            // and is skipped.
            const std::string element = d && d->mName ? d->mName : "";
            if (element != "DRY" && element != "DIR") continue;
            ++sections;
            // The comparison adds 1 for each control that is not 0, so direct counts the controls
            // that let the direct sound through.
            direct += FxValue(unit, e) != 0;  // the level table's minus infinity and OFF are 0
        }
        // Without this check, a program with no DRY or DIR element would pass as fully wet without
        // anything having been tested.
        EXPECT_GT(sections, 0) << "a program without a direct-sound control";
        // Works both ways: a listed program needs at least one direct control above 0, and an
        // unlisted one must have none.
        EXPECT_EQ(direct > 0, withDirect.count(name) > 0);
    }
}

// Mostly compares presets with each other or with a limit, so values may be retuned as long as
// these relations hold.
TEST_F(LibLibrariesTest, EffectProgramsKeepTheirCharacter)
{
    const char* rooms[] = {"Small Room", "Med Room", "Large Room", "PracticeRoom", "Tiny Room"};
    // Element 2 counts tenths of a second: 15 is 1.5 s, and the 6 of "Small Room" is 0.6 s.
    for (const char* room : rooms) EXPECT_LT(FxValue(room, 2), 15) << room << ": under 1.5 s";
    EXPECT_LT(FxValue("Small Hall", 2), FxValue("Med Hall", 2));
    EXPECT_LT(FxValue("Large Hall", 2), FxValue("Concert Hall", 2));

    // Tap patterns that accelerate: each gap shorter than the one before.
    for (const char* name : {"Accelerate", "Accelerando"}) {
        SLibFxPrm unit = FxRow(Row(34, name));
        // The gap starts huge so the first tap passes, and its own gap is measured from time 0.
        // Taps at 400, 700 and 900 would give gaps of 400, 300 and 200 and pass.
        int last = 0, gap = 1 << 30, taps = 0;
        // Elements 0-11 hold the tap times, and element 12 + k tells whether tap k is in use. The
        // first 0 ends the pattern, so taps after a hole are not counted.
        for (int k = 0; k < 12 && FxValue(unit, 12 + k) > 0; ++k, ++taps) {
            const int t = FxValue(unit, k);
            EXPECT_LT(t - last, gap) << name << " tap " << k;
            gap = t - last;
            last = t;
        }
        EXPECT_GE(taps, 8) << name;
    }

    // Every delay's time in microseconds matches its millisecond readout.
    for (int r = 0; r < GetLibData(34)->GetEntryCount(); ++r) {
        SLibFxPrm unit = FxRow(r);
        SFxDelayGroup groups[kFxDelayGroupMax];
        const int n = GetFxDelayGroups(FxAlgorithm(unit), groups);
        for (int i = 0; i < n; ++i) {
            // A negative display index means the group has no readout to compare. Otherwise a
            // readout of 250 has to go with a time of 250000.
            if (groups[i].display >= 0) {
                EXPECT_EQ(FxValue(unit, groups[i].time), FxValue(unit, groups[i].display) * 1000) << r << "/" << i;
            }
        }
    }
}

TEST_F(LibLibrariesTest, SectionPresetsShapeTheirSourceAndStayOn)
{
    using Eq = CLibDataFltEq;
    using EqPrm = SLibFltEqPrm;
    // Every row of the EQ, compressor and gate libraries switches its processor on.
    for (int r = 0; r < GetLibData(48)->GetEntryCount(); ++r) {
        EqPrm eq = ReadRow<Eq, EqPrm>(48, r);
        // The EQ switch is found by walking to parameter 54, while the compressor and gate
        // switches below are read directly from byte 0.
        CValueAt on(54, 0);
        static_cast<Eq*>(GetLibData(48))->EnumPrms(&eq, on);
        EXPECT_EQ(on.value, 1) << "EQ row " << r;
    }
    for (int r = 0; r < GetLibData(44)->GetEntryCount(); ++r) {
        SLibCompPrm comp = ReadRow<CLibDataComp, SLibCompPrm>(44, r);
        EXPECT_EQ(comp.mBytes[0], 1) << "compressor row " << r;
    }
    for (int r = 0; r < GetLibData(42)->GetEntryCount(); ++r) {
        SLibGatePrm gate = ReadRow<CLibDataGate, SLibGatePrm>(42, r);
        EXPECT_EQ(gate.mBytes[0], 1) << "gate row " << r;
    }

    // Kick 1: a boost below 100 Hz, a cut around 300-400 Hz, a lift at 3-5 kHz.
    auto band = [&](const char* name, int prm, int b) { return Value<Eq, EqPrm>(48, name, prm, b); };
    // Each flag is set if any of the four bands fits, so the bands may be in any order. The three
    // frequency ranges don't overlap, so it takes three different bands to set them all.
    bool low = false, box = false, click = false;
    for (int b = 0; b < 4; ++b) {
        const int gain = band("Kick 1", 58, b), hz = band("Kick 1", 59, b);
        low |= gain > 0 && hz < 100;
        box |= gain < 0 && hz >= 300 && hz <= 400;
        click |= gain > 0 && hz >= 3000 && hz <= 5000;
    }
    EXPECT_TRUE(low && box && click);
    // Radio Voice: band-limited with what an input channel has, the
    // high-pass filter high, both shelves cutting hard and the two mid
    // bands lifting the telephone band (1-3 kHz).
    const int loShelf = 1, hiShelf = 2;
    // Parameter 11 switches the high-pass filter and 14 is its frequency. Parameters 57, 58 and 59
    // are the type, gain and frequency of a band.
    EXPECT_EQ(band("Radio Voice", 11, 0), 1);
    EXPECT_GE(band("Radio Voice", 14, 0), 300);
    EXPECT_EQ(band("Radio Voice", 57, 0), loShelf);
    EXPECT_LE(band("Radio Voice", 58, 0), -100);
    EXPECT_EQ(band("Radio Voice", 57, 3), hiShelf);
    EXPECT_LE(band("Radio Voice", 58, 3), -100);
    for (int mid : {1, 2}) {
        EXPECT_GT(band("Radio Voice", 58, mid), 0) << mid;
        EXPECT_GE(band("Radio Voice", 59, mid), 1000) << mid;
        EXPECT_LE(band("Radio Voice", 59, mid), 3000) << mid;
    }

    // The limiters limit harder than the heaviest compressor.
    auto comp = [&](const char* name, int prm) { return Value<CLibDataComp, SLibCompPrm>(44, name, prm); };
    // These checks compare raw values of two presets and fix only their order, so both may change
    // together.
    EXPECT_GT(comp("Limiter", 43), comp("Heavy Comp", 43));
    EXPECT_GT(comp("Hard Limiter", 43), comp("Limiter", 43));
    EXPECT_LT(comp("Heavy Comp", 42), comp("Limiter", 42));
    EXPECT_GT(comp("Heavy Comp", 47), comp("Limiter", 47));
    EXPECT_LT(comp("Hard Limiter", 45), comp("Heavy Comp", 45));
    // Gate types by name, the kick gate listening through its key-in filter.
    auto gate = [&](const char* name, int prm) { return Value<CLibDataGate, SLibGatePrm>(42, name, prm); };
    EXPECT_EQ(gate("Expand Toms", 17), 0);
    EXPECT_EQ(gate("Ducking", 17), 2);
    EXPECT_EQ(gate("Gate Kick", 34), 1);
    // Only the order of the two values counts here, not their size.
    EXPECT_LT(gate("Noise Gate", 19), gate("Gate Kick", 19));
}

// Checks which sections each channel preset switches on, and that no preset brings its own fader,
// pan or send setting.
TEST_F(LibLibrariesTest, ChannelPresetsCombineTheSectionsOfTheirSource)
{
    using Ch = CLibDataCh;
    auto ch = [&](const char* name, int prm, int e = 0) { return Value<Ch, SLibChPrm>(38, name, prm, e); };
    struct Case {
        const char* name;
        int gate, comp, eq;  // switches 16, 39, 54
    };
    const Case cases[] = {
        {"Default", 0, 0, 0}, {"Kick", 1, 1, 1},         {"Snare", 1, 1, 1},
        {"HiHat", 0, 0, 1},   {"Female Vocal", 1, 1, 1}, {"Brass & Wind", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ch(c.name, 16), c.gate);
        EXPECT_EQ(ch(c.name, 39), c.comp);
        EXPECT_EQ(ch(c.name, 54), c.eq);
    }
    EXPECT_EQ(ch("HiHat", 11), 1) << "high-pass filter on";
    EXPECT_GT(ch("HiHat", 14), ch("Bass", 14));

    // Fader, pan and sends stay at their defaults in every row.
    const int faderDefault = GetChPrmDesc(8, 0)->mDefault, panDefault = GetChPrmDesc(9, 0)->mDefault;
    const int sendDefault = GetChPrmDesc(72, 0)->mDefault;
    for (int r = 0; r < GetLibData(38)->GetEntryCount(); ++r) {
        SLibChPrm s = ReadRow<Ch, SLibChPrm>(38, r);
        // The sends are sampled at elements 0 and 7, not checked one by one.
        const std::tuple<int, int, int> kept[] = {
            {8, 0, faderDefault}, {9, 0, panDefault}, {72, 0, sendDefault}, {72, 7, sendDefault}};
        for (auto [prm, e, expected] : kept) {
            CValueAt at(prm, e);
            // Walks the struct read once for this row; going through ch would look up the name and
            // read the row again for each value.
            static_cast<Ch*>(GetLibData(38))->EnumPrms(&s, at);
            EXPECT_EQ(at.value, expected) << r << " prm " << prm;
        }
    }
}

}  // namespace
