// The program's library objects and the factory preset tables.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "console/data/library/LibData.h"

namespace {

class LibLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateEmuFlashMemory();
        CreateLibDataMemory();
        ASSERT_TRUE(GetLibDataMemory()->Open());
        ASSERT_TRUE(FormatLibraryStorage());
        CreateLibraries();
    }
    void TearDown() override
    {
        DestroyLibraries();
        DestroyLibDataMemory();
        DestroyEmuFlashMemory();
    }
    static int BodySize(CLibData* kind, int row)
    {
        int length = 0;
        return kind->GetStorage()->GetEntry(row, &length) ? length : -1;
    }
};

TEST_F(LibLibrariesTest, PresetTablesHoldTheirRowsByName)
{
    struct Table {
        int kind;
        int rows;
        std::vector<int> sizes;  // one per row, or one for all
        const char* first;
        const char* last;
    };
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
        ASSERT_EQ(kind->GetEntryCount(), t.rows);
        for (int r = 0; r < t.rows; ++r)
            EXPECT_EQ(BodySize(kind, r), t.sizes.size() == 1 ? t.sizes[0] : t.sizes[static_cast<size_t>(r)]) << r;
        char name[13];
        EXPECT_TRUE(kind->GetName(0, name, true));
        EXPECT_STREQ(name, t.first);
        EXPECT_TRUE(kind->GetName(t.rows - 1, name, true));
        EXPECT_STREQ(name, t.last);
        std::vector<uint8_t> data(static_cast<size_t>(kind->GetDataSize()));
        for (int r = 0; r < t.rows; ++r) ASSERT_EQ(kind->ReadEntry(r, data.data()), 1) << r;
        EXPECT_FALSE(kind->WriteEntry(0, data.data(), "X", nullptr, nullptr));
        EXPECT_FALSE(kind->ClearEntry(0));
    }
    // Shared tables: output compressors read the compressor rows, GEQ the effect rows.
    EXPECT_EQ(GetLibData(58)->GetStorage(), GetLibData(44)->GetStorage());
    EXPECT_EQ(GetLibData(36)->GetStorage(), GetLibData(34)->GetStorage());
    EXPECT_EQ(GetLibData(60), GetLibData(34));
}

TEST_F(LibLibrariesTest, PatchbayPresetValues)
{
    SLibInPbPrm in;
    ASSERT_EQ(GetLibData(52)->ReadEntry(0, &in), 1);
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
    EXPECT_EQ(std::set<int>(in.mBytes, in.mBytes + 32), std::set<int>{255});

    auto port = [](const SLibOutPbPrm& pb, int i) {
        uint16_t v;
        std::memcpy(&v, pb.mBytes + 2 * i, 2);
        return int(v);
    };
    SLibOutPbPrm out;
    ASSERT_EQ(GetLibData(54)->ReadEntry(0, &out), 1);
    const std::vector<std::pair<int, int>> checks = {{0, 7}, {5, 12}, {6, 0}, {7, 1}, {8, 23}, {39, 54},
                                                     {40, 0xFFFF}, {79, 0xFFFF}, {80, 7}, {87, 14}, {88, 21},
                                                     {89, 22}, {90, 0}, {95, 1}, {96, 0xFFFF}, {99, 0xFFFF}};
    for (auto [p, v] : checks) EXPECT_EQ(port(out, p), v) << p;
    ASSERT_EQ(GetLibData(54)->ReadEntry(1, &out), 1);
    for (int p = 0; p < 98; ++p) ASSERT_EQ(port(out, p), 0xFFFF) << p;
    EXPECT_EQ(port(out, 98), 0x0000);
    EXPECT_EQ(port(out, 99), 0x00AF);
}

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
    EXPECT_TRUE(GetLibData(0)->GetNameOrDefault(3, scene));
    EXPECT_STREQ(scene, "SCENE") << "no current scene";
    EXPECT_EQ(GetLibData(20)->GetEntryCount(), 100);
    EXPECT_EQ(GetLibData(24)->GetEntryCount(), 50);
    EXPECT_EQ(GetLibData(24)->GetDataSize(), 2042);
    EXPECT_EQ(GetLibData(56), nullptr) << "no personal-mixer presets";
    EXPECT_EQ(GetLibData(2)->GetStorage(), GetLibData(4)->GetStorage());
    EXPECT_EQ(GetLibData(12)->GetStorage(), GetLibData(26)->GetStorage());

    // A stored preset row goes into the user library as it is.
    SLibGatePrm gate;
    ASSERT_EQ(GetLibData(42)->ReadEntry(2, &gate), 1);
    EXPECT_EQ(gate.mBytes[1], 2) << "Ducking";
    ASSERT_TRUE(GetLibData(10)->WriteEntry(5, &gate, "Ducking", nullptr, nullptr));
    char name[13];
    EXPECT_TRUE(GetLibData(10)->GetName(5, name, true));
    EXPECT_STREQ(name, "Ducking");
    EXPECT_TRUE(FormatLibraryStorage());
    EXPECT_FALSE(GetLibData(10)->IsUsed(5));
}

}  // namespace
