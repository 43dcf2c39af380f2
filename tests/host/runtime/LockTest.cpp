// Named locks: where the lock files go, how names become file names, retries
// against a lock held by another process, and giving up on a file that can
// never be opened.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/runtime/LExclusiveLock.h"

namespace {

namespace fs = std::filesystem;

// Runs each test with its own $XDG_RUNTIME_DIR and $TMPDIR.
class LockDirTest : public ::testing::Test {
protected:
    // Gives each test two directories of its own and points both variables at them, after saving
    // the values they had.
    void SetUp() override
    {
        char tmpl[] = "/tmp/yubo-lock-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        mRoot = tmpl;
        fs::create_directory(mRoot + "/run");
        fs::create_directory(mRoot + "/tmp");
        // Set explicitly, because the mode create_directory gives depends on the umask, and a
        // runtime directory should belong to its user alone.
        chmod((mRoot + "/run").c_str(), 0700);
        // Both values have to be saved before the setenv calls below replace them.
        Save("XDG_RUNTIME_DIR", mRun);
        Save("TMPDIR", mTmp);
        setenv("XDG_RUNTIME_DIR", (mRoot + "/run").c_str(), 1);
        setenv("TMPDIR", (mRoot + "/tmp").c_str(), 1);
    }
    void TearDown() override
    {
        Restore("XDG_RUNTIME_DIR", mRun);
        Restore("TMPDIR", mTmp);
        std::error_code ec;
        fs::remove_all(mRoot, ec);
    }
    // The flag tells a variable that was not set from one set to the empty string, so Restore can
    // bring back either state.
    static void Save(const char* name, std::pair<bool, std::string>& slot)
    {
        const char* v = std::getenv(name);
        slot = {v != nullptr, v ? v : ""};
    }
    static void Restore(const char* name, const std::pair<bool, std::string>& slot)
    {
        if (slot.first) setenv(name, slot.second.c_str(), 1);
        else unsetenv(name);
    }
    // The path expected when the runtime directory cannot be used. For user id 1000 it ends in
    // "/tmp/Yubo_Editor-1000", so users who share a temporary directory do not meet.
    std::string FallbackDir() const { return mRoot + "/tmp/Yubo_Editor-" + std::to_string(geteuid()); }

    std::string mRoot;
    std::pair<bool, std::string> mRun, mTmp;
};

TEST_F(LockDirTest, LockFilesGoInAPrivateDirectoryOfTheUser)
{
    LMutex m("VelmarYubo : Save Preference");
    ASSERT_TRUE(m.TryLock());
    auto* file = dynamic_cast<LFlock*>(m.LockObject());
    ASSERT_NE(file, nullptr);
    // Blanks become underscores while the colon stays as it is.
    EXPECT_EQ(file->Path(), mRoot + "/run/Yubo_Editor/VelmarYubo_:_Save_Preference");
    struct stat st {};
    ASSERT_EQ(stat((mRoot + "/run/Yubo_Editor").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(file->Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LockDirTest, WithoutARuntimeDirectoryTheTemporaryDirectoryIsUsedPerUser)
{
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", (mRoot + "/tmp").c_str(), 1);  // no trailing slash
    EXPECT_EQ(LockDirectory(), FallbackDir());
    // A relative path in this variable counts as if it were not set.
    setenv("XDG_RUNTIME_DIR", "relative/dir", 1);
    EXPECT_EQ(LockDirectory(), FallbackDir());
}

TEST_F(LockDirTest, ADirectoryThatIsALinkOrOpenToOthersIsNotTrustedAsIs)
{
    // A link planted where the directory belongs is refused.
    fs::create_directory(mRoot + "/elsewhere");
    // The link leads to a proper directory of the same user, so being a link is the only ground
    // for refusing it.
    fs::create_directory_symlink(mRoot + "/elsewhere", mRoot + "/run/Yubo_Editor");
    EXPECT_EQ(LockDirectory(), FallbackDir());
    // Our own directory with loose permissions is closed.
    fs::create_directory(FallbackDir());
    // The chmod opens the directory to all, whatever the umask and whether or not the call above
    // had already made it. The link is still in place, so LockDirectory comes here again.
    chmod(FallbackDir().c_str(), 0777);
    EXPECT_EQ(LockDirectory(), FallbackDir());
    struct stat st {};
    ASSERT_EQ(stat(FallbackDir().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(LockDirTest, ADirectoryOfAnotherUserIsRefused)
{
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a directory away";
    fs::create_directory(mRoot + "/run/Yubo_Editor");
    // The id only has to differ from that of the superuser running the test.
    ASSERT_EQ(chown((mRoot + "/run/Yubo_Editor").c_str(), 12345, 12345), 0);
    EXPECT_EQ(LockDirectory(), FallbackDir());
}

TEST_F(LockDirTest, ALinkInPlaceOfTheLockFileIsNotFollowed)
{
    // Asking for the directory first makes it exist, so the link can be put where the lock file
    // would go.
    const std::string dir = LockDirectory();
    ASSERT_FALSE(dir.empty());
    const std::string victim = mRoot + "/victim";
    // "Link_Lock" is what the name "Link Lock" becomes. The target does not exist, so an open that
    // followed the link would create it and the last check would see it.
    fs::create_symlink(victim, dir + "/Link_Lock");
    LMutex m("Link Lock");
    EXPECT_FALSE(m.TryLock());
    EXPECT_FALSE(fs::exists(victim));
}

TEST(LockNames, BlanksAndSlashesBecomeUnderscoresAndLongNamesAreCut)
{
    EXPECT_EQ(LockFileName("VelmarYubo : Device Check"), "VelmarYubo_:_Device_Check");
    EXPECT_EQ(LockFileName("a/b c"), "a_b_c");
    EXPECT_EQ(LockFileName(std::string(400, 'x')).size(), size_t(NAME_MAX));
}

TEST(LockNames, NamesFromOutsideKeepOnlySafeCharacters)
{
    // Unlike LockFileName, this drops a character instead of putting an underscore in its place.
    // The case with a zero byte gives its length, 7, because the text would otherwise end after
    // "a".
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Dalvo MIDI 1", "DalvoMIDI1"},
        {"../../etc/passwd", "....etcpasswd"},
        {"Port_A-2.0", "Port_A-2.0"},
        {std::string("a\0b\n\x7f\xc3\xa9", 7), "ab"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LockNamePartFromOutside(c.in), c.out) << c.in;
    EXPECT_EQ(LockNamePartFromOutside(std::string(1000, 'd')).size(), 128u);
    // The fixed part has 27 characters and the outside part at most 128, 155 together, so the full
    // name fits a file name without being cut.
    const std::string full = "VelmarYubo : Device Lock : " + LockNamePartFromOutside(std::string(1000, 'd'));
    EXPECT_LE(LockFileName(full).size(), size_t(NAME_MAX));
}

TEST(LMutexSettings, RetryIntervalAndUnnamedMutex)
{
    LMutex m;
    // An interval below 1 is raised to 1, while the retry count is kept as given.
    m.SetRetry(3, -5);
    EXPECT_EQ(m.RetryCount(), 3);
    EXPECT_EQ(m.RetryInterval(), 1);
    ASSERT_TRUE(m.Lock());
    EXPECT_NE(dynamic_cast<LMutexPThread*>(m.LockObject()), nullptr) << "an unnamed mutex is a thread mutex";
    m.Unlock();
}

TEST_F(LockDirTest, TwoLocksOfOneNameExcludeEachOtherInOneProcess)
{
    // A lock owned by the process as a whole would let b in as well; each object has to count as a
    // holder of its own.
    LMutex a("VelmarYubo : Device Check"), b("VelmarYubo : Device Check");
    ASSERT_TRUE(a.TryLock());
    EXPECT_FALSE(b.TryLock());
    // Close alone gives the lock up, with no Unlock before it.
    a.Close();
    EXPECT_TRUE(b.TryLock());
}

TEST_F(LockDirTest, RetryTwoAgainstAnotherProcessMakesThreeAttemptsAndFails)
{
    // One pipe tells the parent that the child holds the lock, the other tells the child when it
    // may end.
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        LMutex held("VelmarYubo : Save Preference");
        const char ok = held.LockWithName() ? 'y' : 'n';
        (void)!write(toParent[1], &ok, 1);
        // Blocks, with the lock held, until the parent has finished its failing attempts.
        char c;
        (void)!read(toChild[0], &c, 1);
        // Leaves at once, without running the exit handlers and static destructors copied from the
        // test program.
        _exit(0);
    }
    char ok = 0;
    // Waits for the child's answer, so the attempts below cannot start before the lock is taken.
    ASSERT_EQ(read(toParent[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    LMutex m;
    // Two retries after the first attempt make three attempts with two sleeps of 20 ms between
    // them, hence at least 40 ms.
    m.SetRetry(2, 20);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m.LockWithRetry("VelmarYubo : Save Preference"));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(m.LastAttempts(), 3);
    EXPECT_GE(waited, std::chrono::milliseconds(40)) << "sleeps between attempts";
    (void)!write(toChild[1], "x", 1);
    int status = 0;
    // Only after this is the child certain to have ended and its lock to be free.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(m.LockWithRetry("VelmarYubo : Save Preference")) << "free once the other process ended";
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
}

TEST_F(LockDirTest, ALockFileWithoutADirectoryFailsAtOnceWhateverErrnoWasLeft)
{
    unsetenv("XDG_RUNTIME_DIR");
    // The parent folder does not exist either, so no lock directory can be made here.
    setenv("TMPDIR", (mRoot + "/missing/deeper").c_str(), 1);
    LFlockAppTmp lock("Stale");
    ASSERT_TRUE(lock.Path().empty()) << "no private lock directory";
    // An interrupted call earlier left EINTR behind: nothing is retried on it.
    for (bool wait : {false, true}) {
        // Set again in each round, since the calls of the round before may have changed it.
        errno = EINTR;
        EXPECT_FALSE(wait ? lock.Lock() : lock.TryLock()) << wait;
        EXPECT_TRUE(lock.OpenFailed()) << wait;
        EXPECT_FALSE(lock.Held()) << wait;
    }
}

TEST_F(LockDirTest, ALockFileThatCannotBeOpenedIsGivenUpEvenWithoutARetryLimit)
{
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", (mRoot + "/missing/deeper").c_str(), 1);
    LMutex m;
    // A count of -1 sets no limit, so only kMaxOpenFailures can end the attempts; the interval of
    // 1 keeps the test short.
    m.SetRetry(-1, 1);
    EXPECT_FALSE(m.LockWithRetry("VelmarYubo : Save Preference"));
    EXPECT_EQ(m.LastAttempts(), LMutex::kMaxOpenFailures);
}

}  // namespace
