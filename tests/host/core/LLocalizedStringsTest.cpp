/*
 * Checks the table of localized text from two sides: strings loaded through LVariString, and
 * LLocalizedStrings fed with the shipped file, with text built here and with files it must refuse.
 * A table gathers its errors over successive loads, so the tests count them to tell a refused line
 * or file from an accepted one. A bad line costs only itself, and the lines after it still load.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "host/core/LLocalizedStrings.h"
#include "host/core/LVariString.h"

namespace {

TEST(LocalizedStrings, ByNumberFallsBackToTheKey)
{
    LVariString s;
    EXPECT_TRUE(s.LoadLocalizedByNumber(0));
    EXPECT_STREQ(s.CStr(), "Progress");
    // The number is padded to five digits behind STR, so 12 looks up STR00012. With no entry under
    // that key, the key itself becomes the text and the result is still true.
    EXPECT_TRUE(s.LoadLocalizedByNumber(12));
    EXPECT_STREQ(s.CStr(), "STR00012");
    EXPECT_TRUE(s.LoadLocalizedByNumber(7));
    EXPECT_STREQ(s.CStr(), "STR00007");
    EXPECT_TRUE(s.LoadLocalized("NoSuchKey"));
    EXPECT_STREQ(s.CStr(), "NoSuchKey");
}

TEST(LocalizedStrings, ShippedFileIsClean)
{
    LLocalizedStrings table;
    ASSERT_TRUE(table.LoadFile(LLocalizedStrings::MainPath()));
    // gtest evaluates the streamed message only when the check fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(table.Errors().empty()) << table.Errors().front();
    EXPECT_GE(table.Count(), 1u);
    // Every entry line of the file is in the table.
    std::ifstream file(LLocalizedStrings::MainPath());
    size_t entries = 0;
    for (std::string line; std::getline(file, line);) {
        const size_t start = line.find_first_not_of(" \t\r");
        if (start != std::string::npos && line[start] != '#') ++entries;
    }
    // A duplicate or rejected line would raise entries but not Count.
    EXPECT_EQ(table.Count(), entries);
    EXPECT_EQ(table.Lookup("STR00000").value_or(""), "Progress");
}

TEST(LocalizedStrings, ParsesGoodLinesAndReportsBadOnes)
{
    LLocalizedStrings table;
    table.Parse(
        "# comment\r\n"
        "\n"
        "STR00001 = \"Save \\\"%s\\\"?\\tYes\\nNo\\\\\"\r\n"
        "  STR00002=\"Gr\xC3\xBC\xC3\x9F" "e\"   \n"
        "STR00003 = \"unterminated\n"
        "STR00004 = \"bad \\q escape\"\n"
        "STR00005 = \"trailing\" junk\n"
        "= \"no key\"\n"
        "STR00006 \"no equals\"\n"
        "STR00007 = \"bad \xFF utf8\"\n"
        "STR00001 = \"duplicate\"\n"
        "STR00008 = \"last line without newline\"");
    EXPECT_EQ(table.Lookup("STR00001").value(), "Save \"%s\"?\tYes\nNo\\");
    // The literal is split before the e because a hex escape would otherwise take it in as a
    // further digit.
    EXPECT_EQ(table.Lookup("STR00002").value(), "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(table.Lookup("STR00008").value(), "last line without newline");
    for (const char* bad : {"STR00003", "STR00004", "STR00005", "STR00006", "STR00007"})
        EXPECT_FALSE(table.Lookup(bad).has_value()) << bad;
    EXPECT_EQ(table.Count(), 3u);
    ASSERT_EQ(table.Errors().size(), 7u);
    EXPECT_EQ(table.Errors()[0], "line 5: unterminated text");
    EXPECT_EQ(table.Errors()[6], "line 11: duplicate key");
}

TEST(LocalizedStrings, LengthsAreChecked)
{
    LLocalizedStrings table;
    std::string longKey(65, 'K');
    std::string longText(4097, 't');
    std::string okText(4096, 't');
    table.Parse(longKey + " = \"x\"\nA = \"" + longText + "\"\nB = \"" + okText + "\"\n");
    EXPECT_FALSE(table.Lookup(longKey).has_value());
    EXPECT_FALSE(table.Lookup("A").has_value());
    EXPECT_EQ(table.Lookup("B").value().size(), 4096u);
    EXPECT_EQ(table.Errors().size(), 2u);

    std::string path = testing::TempDir() + "/too_large.strings";
    {
        std::ofstream out(path, std::ios::binary);
        std::string line = "K = \"" + std::string(1000, 'x') + "\"\n";
        // The loop ends only when written has passed the limit, so the file is too large by up to
        // one line.
        for (size_t written = 0; written <= LLocalizedStrings::kMaxFileSize; written += line.size()) out << line;
    }
    LLocalizedStrings big;
    EXPECT_FALSE(big.LoadFile(path));
    // All lines share the key K, so parsing would have left one entry and a long row of duplicate
    // errors. No entry, and two errors after both loads, show that the file is refused as a whole.
    EXPECT_EQ(big.Count(), 0u);
    EXPECT_FALSE(big.LoadFile(path + ".missing"));
    EXPECT_EQ(big.Errors().size(), 2u);
    std::remove(path.c_str());
}

}  // namespace
