// Files over descriptors and the user defaults behind the preferences.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "host/os/os_defaults.h"
#include "host/runtime/HostFiles.h"
#include "support/FileContents.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a new empty directory of its own, so file names can repeat between tests and a
// listing shows only what that test made.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X's, so this must be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/yubo-files-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        mDir = tmpl;
    }
    void TearDown() override
    {
        // The error_code overload reports a failed cleanup there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }
    std::string mDir;
};

// Takes one CFile through closed, file a, file b, file a again and closed, to show that a second
// Open replaces the first without a Close between.
TEST_F(TempDir, CFileWritesReadsAndReopens)
{
    CFile f;
    EXPECT_EQ(f.GetSize(), 0u);
    // A closed file answers with zero bytes, not with an error of another kind; the Read after
    // Close below expects the same.
    EXPECT_EQ(f.Write("x", 1), 0u);
    const std::string a = mDir + "/a", b = mDir + "/b";
    ASSERT_TRUE(f.Open(a.c_str(), os::kFileReadWrite | os::kFileCreate | os::kFileTruncate));
    EXPECT_EQ(f.Write("hello", 5), 5u);
    EXPECT_EQ(f.GetSize(), 5u);
    ASSERT_TRUE(f.Open(b.c_str(), os::kFileReadWrite | os::kFileCreate | os::kFileTruncate));  // closes a
    // Zero shows that the object now stands for b, since a holds five bytes.
    EXPECT_EQ(f.GetSize(), 0u);
    ASSERT_TRUE(f.Open(a.c_str(), os::kFileRead));
    // Zeroed and longer than the text: the read asks for 8 bytes, gets the 5 there are, and the
    // sixth byte stays 0 and ends the string for EXPECT_STREQ.
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "hello");
    f.Close();
    EXPECT_EQ(f.Read(buf, 1), 0u);
    EXPECT_FALSE(f.Open((mDir + "/missing/x").c_str(), os::kFileRead));
}

TEST_F(TempDir, EachOpenFlagDoesItsPart)
{
    const std::string path = mDir + "/Show.dlpx";
    // One combination of flags and starting state. Writing "new" over "hello" without truncation
    // replaces "hel" and leaves "lo", hence "newlo"; with truncation only "new" remains.
    struct Case {
        const char* what;
        bool exists;
        unsigned flags;
        bool opens;
        uint32_t written;   // of the three bytes "new"
        const char* after;  // the file's contents then
    } cases[] = {
        {"reading only", true, os::kFileRead, true, 0, "hello"},
        {"writing over the start", true, os::kFileReadWrite, true, 3, "newlo"},
        {"emptied first", true, os::kFileReadWrite | os::kFileTruncate, true, 3, "new"},
        {"a missing file is not made", false, os::kFileReadWrite, false, 0, "(no file)"},
        {"a missing file is made", false, os::kFileReadWrite | os::kFileCreate, true, 3, "new"},
    };
    for (const Case& c : cases) {
        // Each row starts from its own state, whatever the row before left. The unnamed ofstream
        // closes at the end of its statement, so "hello" is in the file before Open.
        fs::remove(path);
        if (c.exists) std::ofstream(path) << "hello";
        {
            // The inner block ends the CFile's life before the contents are read back below.
            CFile f;
            EXPECT_EQ(f.Open(path.c_str(), c.flags), c.opens) << c.what;
            // Tried even where Open failed or allowed reading only; those rows expect 0 bytes
            // written.
            EXPECT_EQ(f.Write("new", 3), c.written) << c.what;
        }
        EXPECT_EQ(fs::exists(path) ? test::ReadAll(path) : "(no file)", c.after) << c.what;
    }
}

// Asks only for two indexes that must give 0, so no value that depends on the machine's screen is
// compared.
TEST(ScreenMetric, OnlyWidthAndHeightAreAnswered)
{
    EXPECT_EQ(GetScreenMetric(0), 0);
    EXPECT_EQ(GetScreenMetric(18), 0);
}

TEST_F(TempDir, UserDefaultsKeepStringsAndNumbersApartAcrossRuns)
{
    // Neither of the two folders in this path exists yet, so the first successful write has to
    // make them; one name also holds a blank.
    const std::string path = mDir + "/cfg/Yubo Editor/preferences.ini";
    {
        os::UserDefaults d(path);
        EXPECT_EQ(d.Get("Home Screen").kind, os::DefaultsValue::None);
        EXPECT_TRUE(d.SetString("Home Screen", "Ch Display"));
        EXPECT_TRUE(d.SetString("Text 5", "5"));
        EXPECT_TRUE(d.SetNumber("Number 5", 5));
        // The lowest 32-bit value, to show that the sign and the full width survive the trip
        // through the file.
        EXPECT_TRUE(d.SetNumber("Negative", -2147483648LL));
        EXPECT_TRUE(d.SetString("Odd", "semi;colon = \"quoted\"\nnew line"));
        EXPECT_TRUE(d.SetNumber("Switched", 1));
        EXPECT_TRUE(d.SetString("Switched", "on"));  // the type follows the last write
        // The refused writes start here: a key with an equals sign, an empty key, and values that
        // could not be stored faithfully. Each must return false.
        EXPECT_FALSE(d.SetString("bad=key", "x"));
        EXPECT_FALSE(d.SetString("", "x"));
        // The literal is split because a hex escape takes every hex digit that follows, and the
        // "f" of "form" is one.
        EXPECT_FALSE(d.SetString("Control", "\x0c" "form feed")) << "would not read back the same";
        // The byte 0xff occurs nowhere in valid UTF-8.
        EXPECT_FALSE(d.SetString("Not UTF-8", "\xff"));
    }
    os::UserDefaults d(path);  // a new run reads the file
    // What the second object must read. The field that does not belong to the kind stays at its
    // empty value: a string has number 0, a number has empty text, so "5" and 5 cannot be
    // confused.
    struct Case {
        const char* key;
        os::DefaultsValue::Kind kind;
        const char* text;
        int64_t number;
    } cases[] = {
        {"Home Screen", os::DefaultsValue::String, "Ch Display", 0},
        {"Text 5", os::DefaultsValue::String, "5", 0},
        {"Number 5", os::DefaultsValue::Number, "", 5},
        {"Negative", os::DefaultsValue::Number, "", -2147483648LL},
        {"Odd", os::DefaultsValue::String, "semi;colon = \"quoted\"\nnew line", 0},
        {"Switched", os::DefaultsValue::String, "on", 0},
        {"Missing", os::DefaultsValue::None, "", 0},
    };
    for (const Case& c : cases) {
        const os::DefaultsValue v = d.Get(c.key);
        EXPECT_EQ(v.kind, c.kind) << c.key;
        EXPECT_EQ(v.text, c.text) << c.key;
        EXPECT_EQ(v.number, c.number) << c.key;
    }
    // Saving must not leave its temporary file beside the real one.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(TempDir, AnUnreadableDefaultsFileIsKeptAsideNotOverwritten)
{
    const std::string path = mDir + "/preferences.ini";
    // The group header has no closing bracket and control bytes follow, so the file cannot be read
    // as settings.
    std::ofstream(path) << "[Strings\nno group end\x01\x02";
    {
        os::UserDefaults d(path);
        // An unreadable file reads as having no values, and the write after it still succeeds.
        EXPECT_EQ(d.Get("Home Screen").kind, os::DefaultsValue::None);
        EXPECT_TRUE(d.SetString("Home Screen", "Meter"));
    }
    EXPECT_TRUE(fs::exists(path + ".bad"));
    os::UserDefaults d(path);
    EXPECT_EQ(d.Get("Home Screen").text, "Meter");
}

using test::ReadAll;

TEST_F(TempDir, EveryUnreadableDefaultsFileIsKeptBesideTheEarlierOnes)
{
    const std::string path = mDir + "/preferences.ini";
    // A folder with something in it cannot be replaced by renaming a file onto it, so the plain
    // ".bad" name is out of reach and the kept copies have to be numbered.
    fs::create_directories(path + ".bad/kept");  // a name that is taken
    // Three different texts, so the checks below can tell which file ended up under which name.
    const std::string bad[] = {"[first\x01", "[second\x02", "[third\x03"};
    for (const std::string& text : bad) {
        // Replaces the good file saved in the round before with a new unreadable one.
        std::ofstream(path) << text;
        os::UserDefaults d(path);
        EXPECT_EQ(d.Get("Home Screen").kind, os::DefaultsValue::None);
        EXPECT_TRUE(d.SetString("Home Screen", "Meter"));
    }
    // The number goes up by one each round: the first text lies in ".bad.1", the second in
    // ".bad.2", the third in ".bad.3", and none has overwritten an earlier one.
    EXPECT_EQ(ReadAll(path + ".bad.1"), bad[0]);
    EXPECT_EQ(ReadAll(path + ".bad.2"), bad[1]);
    EXPECT_EQ(ReadAll(path + ".bad.3"), bad[2]);
    EXPECT_TRUE(fs::exists(path + ".bad/kept"));
    EXPECT_EQ(os::UserDefaults(path).Get("Home Screen").text, "Meter");
}

TEST_F(TempDir, AnUnreadableDefaultsFileThatCannotBeMovedAsideIsNeverSavedOver)
{
    // A name of 255 bytes: the ".bad" names are too long for the file system.
    const std::string path = mDir + "/" + std::string(251, 'p') + ".ini";
    const std::string text = "[Strings\nno group end\x01";
    std::ofstream(path) << text;
    os::UserDefaults d(path);
    // Capturing starts before the first Get and ends after the last write, so a message from any
    // of these three calls is caught and a repeated one would show.
    testing::internal::CaptureStderr();
    EXPECT_EQ(d.Get("Home Screen").kind, os::DefaultsValue::None);
    EXPECT_FALSE(d.SetString("Home Screen", "Meter")) << "not saved";
    EXPECT_FALSE(d.SetNumber("Level", 3));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(d.Get("Home Screen").text, "Meter") << "kept for this run";
    EXPECT_EQ(ReadAll(path), text) << "the user's file is untouched";
    EXPECT_NE(said.find("could not be moved aside"), std::string::npos) << said;
    // The first and last places of a text are the same only if it occurs once; the check before
    // has already shown that it occurs.
    EXPECT_EQ(said.find("moved aside"), said.rfind("moved aside")) << "said once: " << said;
    EXPECT_EQ(said.find("moved to"), std::string::npos) << said;
}

// The profile functions over the application's own defaults file.
TEST_F(TempDir, ProfileValuesOfTheWrongTypeOrEmptyReadAsTheDefault)
{
    // Must come before the profile functions are used, so that they work in the test's directory.
    // The assertion on the path then stops the test before anything is written elsewhere.
    setenv("XDG_CONFIG_HOME", mDir.c_str(), 1);
    ASSERT_EQ(os::UserDefaults::DefaultPath(), mDir + "/Yubo Editor/preferences.ini");
    {
        os::UserDefaults earlier(os::UserDefaults::DefaultPath());
        // 2^40 is 1099511627776, far above the largest int, 2147483647. WriteProfileInt could not
        // store it, so it goes in through the defaults object.
        ASSERT_TRUE(earlier.SetNumber("Huge", int64_t(1) << 40));
    }
    EXPECT_EQ(GetProfileInt("Settings", "Huge", 3), 3) << "out of range for an int";
    EXPECT_TRUE(WriteProfileString("Settings", "Level Meter", "off"));
    EXPECT_TRUE(WriteProfileString("Settings", "Empty", ""));
    EXPECT_TRUE(WriteProfileInt("Settings", "System Delay Unit", 2));
    EXPECT_EQ(GetProfileString("Settings", "Level Meter", "on"), "off");
    // A stored empty string counts as no value, so the caller's default comes back.
    EXPECT_EQ(GetProfileString("Settings", "Empty", "dflt"), "dflt");
    // Here a number is asked for as a string, and two lines on a string as a number. Both give the
    // default; nothing is converted.
    EXPECT_EQ(GetProfileString("Settings", "System Delay Unit", "dflt"), "dflt");
    EXPECT_EQ(GetProfileInt("Settings", "System Delay Unit", -1), 2);
    EXPECT_EQ(GetProfileInt("Settings", "Level Meter", -1), -1);
    EXPECT_EQ(GetProfileInt("Settings", "Missing", 7), 7);
    // A separate object on the same path sees only what has reached the file, not what the shared
    // one holds in memory.
    os::UserDefaults raw(os::StandardUserDefaults().Path());
    EXPECT_EQ(raw.Get("Level Meter").text, "off") << "written through to the file";
}

using test::Listing;
using test::ReadAll;

// Set by the test before each round and read by FailOneStep.
FileStep gFailingStep;
// Returning false makes the step fail; true lets it go ahead.
bool FailOneStep(FileStep step) { return step != gFailingStep; }

TEST_F(TempDir, TheWholeSizeOfALargeFileIsAnswered)
{
    const std::string path = mDir + "/large";
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), os::kFileReadWrite | os::kFileCreate));
    }
    // 4 GiB + 10 bytes, sparse: its low 32 bits alone would read as 10.
    ASSERT_EQ(truncate(path.c_str(), (off_t(1) << 32) + 10), 0);
    CFile f;
    uint64_t size = 0;
    EXPECT_FALSE(f.GetSize64(&size)) << "closed";
    ASSERT_TRUE(f.Open(path.c_str(), os::kFileRead));
    ASSERT_TRUE(f.GetSize64(&size));
    // The full size is 4294967306; less 2^32 that is the 10 which the narrower GetSize answers.
    EXPECT_EQ(size, (uint64_t(1) << 32) + 10);
    EXPECT_EQ(f.GetSize(), 10u) << "the low 32 bits";
}

TEST_F(TempDir, ReplacingAFileLeavesExactlyTheNewBytesWithItsPermissions)
{
    const std::string path = mDir + "/Show.dlpx";
    // Much longer than the new contents, so a tail of old bytes left behind would show.
    std::ofstream(path) << std::string(5000, 'o');
    // Mode 0640 differs from the 0644 expected of a new file below, so it shows that the old
    // file's permissions were carried over.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(ReplaceFileContents(path.c_str(), "new", 3));
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Listing(mDir), std::vector<std::string>{"Show.dlpx"}) << "no temporary file left";

    const std::string fresh = mDir + "/New.dlpx";
    ASSERT_TRUE(ReplaceFileContents(fresh.c_str(), "abc", 3));
    EXPECT_EQ(ReadAll(fresh), "abc");
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    // A link stays a link; its target gets the bytes.
    const std::string link = mDir + "/Link.dlpx";
    fs::create_symlink(path, link);
    ASSERT_TRUE(ReplaceFileContents(link.c_str(), "via link", 8));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(path), "via link");

    // Both refusals leave nothing to write to: the first path is a folder, the second lies in a
    // folder that does not exist.
    EXPECT_FALSE(ReplaceFileContents(mDir.c_str(), "x", 1)) << "a folder is not replaced";
    EXPECT_FALSE(ReplaceFileContents((mDir + "/missing/x.dlpx").c_str(), "x", 1));
}

TEST_F(TempDir, OnlyRegularFilesOpenAndNothingWaitsForAFifosOtherEnd)
{
    const std::string fifo = mDir + "/Pipe.dlpx";
    // The owner may read and write the pipe, so a refusal comes from the kind of file and not from
    // its permissions.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    CFile f;
    // Without a writer a blocking open would never return.
    EXPECT_FALSE(f.Open(fifo.c_str(), os::kFileRead));
    // errno is looked at straight after each Open, before another call can change it.
    EXPECT_EQ(errno, EINVAL);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_FALSE(f.Open(mDir.c_str(), os::kFileRead)) << "a folder";
    EXPECT_EQ(errno, EISDIR) << "a folder";
    EXPECT_FALSE(f.Open("/dev/null", os::kFileRead)) << "a device";
    EXPECT_EQ(errno, EINVAL) << "a device";
    EXPECT_FALSE(f.Open((mDir + "/Missing.dlpx").c_str(), os::kFileRead));
    EXPECT_EQ(errno, ENOENT) << "the system's reason, for the message";
    const std::string file = mDir + "/Show.dlpx";
    std::ofstream(file) << "DLPJ";
    // The same object opens a regular file after four refusals, so a failed Open leaves it usable.
    ASSERT_TRUE(f.Open(file.c_str(), os::kFileRead));
    char bytes[4] = {};
    EXPECT_EQ(f.Read(bytes, 4), 4u);
}

TEST_F(TempDir, AWriteProtectedFileIsNotReplaced)
{
    const std::string path = mDir + "/Show.dlpx";
    for (fs::perms mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,  // 0444
                           fs::perms::owner_read}) {
        std::ofstream(path) << "kept";
        fs::permissions(path, mode);
        // Root could write it; the mode says no whoever saves.
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // Makes sure that no write bit is set for owner, group or others before the replacement is
        // tried.
        ASSERT_EQ(st.st_mode & 0222, 0u);
        EXPECT_FALSE(ReplaceFileContents(path.c_str(), "new", 3));
        EXPECT_EQ(ReadAll(path), "kept");
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, mode);
        EXPECT_EQ(Listing(mDir), std::vector<std::string>{"Show.dlpx"}) << "no temporary file left";
        fs::permissions(path, fs::perms::owner_all);
        // The next round needs a new file: an ordinary user could not open the read-only one for
        // writing.
        fs::remove(path);
    }
}

TEST_F(TempDir, AFailedReplaceKeepsTheOldFileAndRemovesTheTemporaryOne)
{
    const std::string path = mDir + "/Show.dlpx";
    const std::string old(3000, 'k');
    std::ofstream(path) << old;
    // Each round stops the replacement at a later step, up to the rename that would put the new
    // contents in place.
    for (FileStep step : {FileStep::CreateTemporary, FileStep::Write, FileStep::Flush, FileStep::Rename}) {
        gFailingStep = step;
        {
            // The hook lives only for this block, so the checks after it run with no fault in
            // force.
            ScopedFileFaultHook faults(&FailOneStep);
            EXPECT_FALSE(ReplaceFileContents(path.c_str(), "new contents", 12)) << int(step);
        }
        EXPECT_EQ(ReadAll(path), old) << int(step);
        EXPECT_EQ(Listing(mDir), std::vector<std::string>{"Show.dlpx"}) << int(step);
    }
}

}  // namespace
