// Files, folder scans and the lists of entries: the name order, renaming
// within it, look-up by position, number and name, the free-name proposal,
// and the file stream with its error codes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "console/project/storage/DiskFile.h"
#include "support/DriveFolder.h"

namespace {

// Reads by position from 0 to the count, so each comparison of names also checks that GetAt
// follows the list order without gaps.
std::vector<std::string> Names(CFileInfoContainer& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i)->GetName());
    return names;
}

// Allocates the entry on the heap. The caller hands it to a list and deletes it only after Remove
// has taken it out again.
CFileInfo* Entry(const char* name, int number)
{
    auto* e = new CFileInfo;
    e->SetName(name);
    e->SetNumber(number);
    return e;
}

TEST(FileLists, NameOrderLookUpAndRemoval)
{
    CFileInfoContainerNameSort sorted(100);
    // "A" is added before "a", which decides their order, since the two compare as equal.
    for (auto [name, number] : {std::pair{"b", 0}, {"A", 1}, {"c", 2}, {"a", 3}}) sorted.Add(Entry(name, number));
    EXPECT_EQ(Names(sorted), (std::vector<std::string>{"A", "a", "b", "c"})) << "letter case aside, equal names go after";
    // A rename in the sorted list also moves the entry, here from the front to the end; its number
    // 1 goes with it.
    EXPECT_TRUE(sorted.Rename("A", "d"));
    EXPECT_EQ(Names(sorted), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_FALSE(sorted.Rename("A", "e")) << "the old name is gone";
    EXPECT_EQ(sorted.FindByName("A"), nullptr);
    EXPECT_EQ(sorted.FindByName("d")->GetNumber(), 1);
    EXPECT_EQ(sorted.GetAt(sorted.GetCount()), nullptr);
    EXPECT_EQ(sorted.GetAt(-1), nullptr);
    EXPECT_STREQ(sorted.FindByNumber(2)->GetName(), "c");
    // The second argument is read as the place to start from and overwritten with the place found.
    // The list is now a, b, c, d, and b has number 0, so the walk goes forward from 0 and backward
    // from 3, ending at 1 both times.
    for (int from : {0, 3}) {
        int position = from;
        ASSERT_NE(sorted.FindByNumber(0, &position), nullptr);
        EXPECT_EQ(position, 1) << "walking from " << from;
    }
    EXPECT_EQ(sorted.FindByNumber(9), nullptr);

    // Taking out both ends makes the list set a new first and a new last entry. The removed ones
    // must also vanish from the look-ups by number (a has 3) and by name.
    CFileInfo* first = sorted.GetFirst();
    CFileInfo* last = sorted.GetLast();
    EXPECT_TRUE(sorted.Remove(first));
    EXPECT_TRUE(sorted.Remove(last));
    // The entry is still allocated here, as Remove does not delete it; the deletes have to stay
    // below this call.
    EXPECT_FALSE(sorted.Remove(last)) << "no longer listed";
    EXPECT_EQ(Names(sorted), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(sorted.FindByNumber(3), nullptr);
    EXPECT_EQ(sorted.FindByName("d"), nullptr);
    delete first;
    delete last;

    CFileInfoContainer plain(7);
    // 10 and 17 both leave 3 when divided by 7, and -3 leaves a negative remainder in C++, so the
    // look-up has to cope with a shared bucket and with a number below zero.
    for (auto [name, number] : {std::pair{"z", 10}, {"y", -3}, {"x", 17}}) plain.Add(Entry(name, number));
    EXPECT_EQ(Names(plain), (std::vector<std::string>{"z", "y", "x"})) << "in the order added";
    EXPECT_STREQ(plain.FindByNumber(-3)->GetName(), "y");
    EXPECT_STREQ(plain.FindByNumber(17)->GetName(), "x") << "shares a bucket with 10";
    EXPECT_TRUE(plain.Rename("z", "w"));
    EXPECT_EQ(Names(plain), (std::vector<std::string>{"w", "y", "x"})) << "renaming keeps the place";
    // Clearing has to empty the look-up by name as well as the order.
    plain.Clear();
    EXPECT_EQ(plain.GetCount(), 0);
    EXPECT_EQ(plain.FindByName("y"), nullptr);
}

class DiskFiles : public ::testing::Test {
protected:
    test::DriveFolder drive;
};

TEST_F(DiskFiles, TheFreeNameProposalCountsPastTakenNames)
{
    CPath folder("work/new", false);
    // The arguments are the folder, the start of the name, an extension without its dot or null,
    // and the first number to try.
    CDiskScanUniqueName first(folder, "Folder", nullptr, 0);
    EXPECT_EQ(first.FindUniqueName(), 0) << "the folder is made first";
    EXPECT_STREQ(first.GetLeaf(), "Folder00");
    // With 00 taken, the count moves on to 01.
    drive.MakeDirs("work/new/Folder00");
    CDiskScanUniqueName second(folder, "Folder", nullptr, 0);
    EXPECT_EQ(second.FindUniqueName(), 0);
    EXPECT_STREQ(second.GetLeaf(), "Folder01");
    // Numbers are padded to two digits but not cut to them: 0 gives 00 and 100 stays 100.
    CDiskScanUniqueName hundred(folder, "Folder", nullptr, 100);
    EXPECT_EQ(hundred.FindUniqueName(), 0);
    EXPECT_STREQ(hundred.GetLeaf(), "Folder100");
    drive.Write("work/new/Take00.WAV", "x");
    CDiskScanUniqueName file(folder, "Take", "WAV", 0);
    EXPECT_EQ(file.FindUniqueName(), 0);
    EXPECT_STREQ(file.GetLeaf(), "Take01.WAV");
}

TEST_F(DiskFiles, AScanHandsOnEveryEntryWithItsKind)
{
    struct Collect : CDiskScan {
        using CDiskScan::CDiskScan;
        // Returning true asks for the next entry, so the scan runs through the whole folder.
        bool OnEntry(const SDiskEntry& e, int number) override
        {
            seen.push_back(e);
            numbers.push_back(number);
            return true;
        }
        std::vector<SDiskEntry> seen;
        std::vector<int> numbers;
    };
    drive.Write("s/a.wav", "12345");
    drive.Write("s/.hidden", "x");
    drive.MakeDirs("s/sub");
    Collect scan(CPath("s/a.wav", true));
    EXPECT_EQ(scan.Scan(), 0);
    ASSERT_EQ(scan.seen.size(), 3u) << "the folder of the path, without . and ..";
    EXPECT_EQ(scan.numbers, (std::vector<int>{0, 1, 2}));
    // The host gives folder entries in no fixed order, so the expected values are picked by name.
    // The size of a folder depends on the host's file system; only its attributes are checked.
    for (const SDiskEntry& e : scan.seen) {
        const int size = e.name == "a.wav" ? 5 : e.name == ".hidden" ? 1 : e.size;
        const uint16_t attributes = e.name == "a.wav" ? 0 : e.name == ".hidden" ? kFileAttrHidden : kFileAttrFolder;
        EXPECT_EQ(e.size, size) << e.name;
        EXPECT_EQ(e.attributes, attributes) << e.name;
    }
    Collect missing(CPath("nothing", false));
    EXPECT_EQ(missing.Scan(), kStorageNoEntry);
    EXPECT_TRUE(missing.seen.empty());

    // Scan tells how it ended: 1 when an entry stopped it, 0 when it reached the end, and 2 below
    // for a stop request.
    CDiskScanName name(CPath("s/sub", true));
    EXPECT_EQ(name.Scan(), 1) << "stops at the leaf's entry";
    CDiskScanName none(CPath("s/SUB", true));
    EXPECT_EQ(none.Scan(), 0) << "names compare exactly";

    CCmdHandler command;
    Collect stopped(CPath("s", false));
    stopped.Bind(&command);
    // The request is set before the scan starts, so not even the first entry is handed on.
    command.mStop = 1;  // as a stop request while the command runs
    EXPECT_EQ(stopped.Scan(), 2);
    EXPECT_TRUE(stopped.seen.empty());
}

TEST_F(DiskFiles, FilesReadWriteAppendAndReportShortCounts)
{
    drive.MakeDirs("f");
    CDiskFile file(CPath("f/data.bin", true));
    ASSERT_TRUE(file.OpenWrite());
    EXPECT_STREQ(file.GetMode(), "wb");
    EXPECT_EQ(file.Write("abcdef", 6), 6);
    // There is no Close between the openings: each one ends the stream before it, and the six
    // bytes written must already be in the file for the append to bring it to eight.
    ASSERT_TRUE(file.OpenAppend());
    EXPECT_EQ(file.Write("gh", 2), 2);
    ASSERT_TRUE(file.OpenRead());
    EXPECT_EQ(file.GetSize(), 8);
    char buffer[16] = {};
    // 2 + 1 puts the position at 3, so three bytes from there are "def" and two remain. A read of
    // five then reports 0 instead of a partial count.
    EXPECT_TRUE(file.Seek(2));
    EXPECT_TRUE(file.Skip(1));
    EXPECT_EQ(file.Read(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "def");
    EXPECT_EQ(file.Read(buffer, 5), 0) << "two bytes were left";
    EXPECT_EQ(file.GetResult(), -1);
    // From any position in an eight-byte file this leads before its start and is refused as a bad
    // parameter.
    EXPECT_FALSE(file.Skip(-100));
    EXPECT_EQ(file.GetResult(), kStorageParamInvalid);
    EXPECT_EQ(file.WriteRaw("x", 1), 0) << "opened for reading";
    EXPECT_NE(file.GetResult(), 0);
    file.Close();
    EXPECT_EQ(file.GetSize(), 8) << "the path's status when closed";
    EXPECT_EQ(drive.Read("f/data.bin"), "abcdefgh");

    CFileInfo info;
    EXPECT_TRUE(info.Fill(CPath("f", false), "data.bin", 4));
    EXPECT_EQ(info.GetSize(), 8);
    EXPECT_EQ(info.GetNumber(), 4);
    EXPECT_FALSE(info.Fill(CPath("f", false), "none.bin", 4));
}

TEST(DosDates, PackTheLocalTime)
{
    struct tm t {};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    // A negative value lets mktime work out summer time itself, so the hour stays 14 in whatever
    // zone the test runs.
    t.tm_isdst = -1;
    // The year counts from 1980 (2024 gives 44), the month from 1 (tm_mon 2 gives 3), and the
    // seconds go in steps of two: 9 / 2 = 4.
    const uint32_t expected = (44u << 25) | (3u << 21) | (5u << 16) | (14u << 11) | (7u << 5) | 4u;
    EXPECT_EQ(DosDateOf(static_cast<int64_t>(mktime(&t))), expected);
    // The year field cannot go below 1980, so an earlier date becomes 0 as a whole.
    t.tm_year = 1979 - 1900;
    EXPECT_EQ(DosDateOf(static_cast<int64_t>(mktime(&t))), 0u) << "before 1980";
}

}  // namespace
