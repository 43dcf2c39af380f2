// Storage paths: editing them, their length limit and leaf names, the result
// texts and extensions, and the host calls below the drive folder: creation,
// renaming (never over an existing entry), the error codes, and that no path
// leads out of the drive folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

#include "console/project/storage/DiskFile.h"
#include "console/project/storage/DiskPath.h"
#include "support/DriveFolder.h"

namespace {

class StoragePaths : public ::testing::Test {
protected:
    test::DriveFolder drive;
};

// Each edit works on a fresh path, which stands at the root, and must return true; where two calls
// are joined, both have to succeed.
struct PathCase {
    const char* what;
    std::function<bool(CPath&)> edit;
    const char* rel;   // GetHostRel afterwards
    const char* leaf;  // GetLeaf afterwards (null: none)
};

TEST_F(StoragePaths, EditingKeepsOneSlashBetweenPartsAndNeverLeavesTheRoot)
{
    // Going up at the root counts as success and stays there. Slashes at the end are dropped:
    // after "a/b" the text "../" takes away b and leaves "/a". A null leaf removes the leaf, and
    // "." does the same while keeping the folder.
    const PathCase cases[] = {
        {"up at the root", [](CPath& p) { return p.ChangeDir(".."); }, "/", nullptr},
        {"a relative text", [](CPath& p) { return p.ChangeDir("a/b/"); }, "/a/b", nullptr},
        {"up one folder", [](CPath& p) { return p.ChangeDir("a/b") && p.ChangeDir("../"); }, "/a", nullptr},
        {"up to the root", [](CPath& p) { return p.ChangeDir("a") && p.ChangeDir(".."); }, "/", nullptr},
        {"an absolute text", [](CPath& p) { return p.ChangeDir("a/b") && p.ChangeDir("/c/"); }, "/c", nullptr},
        {"dot drops the leaf", [](CPath& p) { return p.Set("a/f.wav", true) && p.ChangeDir("."); }, "/a", nullptr},
        {"a leaf at the root", [](CPath& p) { return p.SetLeaf("x"); }, "/x", "x"},
        {"the leaf removed", [](CPath& p) { return p.SetLeaf("x") && p.SetLeaf(nullptr); }, "/", nullptr},
        {"the leaf replaced", [](CPath& p) { return p.Set("a/x", true) && p.SetLeaf("y"); }, "/a/y", "y"},
        {"set with a leaf", [](CPath& p) { return p.Set("/a/b/c.wav", true); }, "/a/b/c.wav", "c.wav"},
    };
    for (const PathCase& c : cases) {
        CPath path;
        EXPECT_TRUE(c.edit(path)) << c.what;
        EXPECT_STREQ(path.GetHostRel(), c.rel) << c.what;
        // The relative text begins with a slash even at the root, so the host path is the drive
        // folder with that text put straight after it.
        EXPECT_EQ(std::string(path.GetPath()), drive.Root() + c.rel) << c.what;
        const char* leaf = path.GetLeaf();
        // A null leaf is turned into a text on both sides, so that one comparison serves the cases
        // with and without a leaf.
        EXPECT_STREQ(leaf ? leaf : "(none)", c.leaf ? c.leaf : "(none)") << c.what;
    }
    CPath file("a/b/c.wav", true);
    // GetRelPath and GetFolder leave out the leaf, which GetHostRel includes; the first is
    // relative to the drive, the second a full host path.
    EXPECT_STREQ(file.GetRelPath(), "/a/b");
    EXPECT_EQ(std::string(file.GetFolder()), drive.Root() + "/a/b");
    EXPECT_FALSE(file.IsRoot());
    // IsRoot judges the folder only, so a leaf does not change its answer.
    EXPECT_TRUE(CPath("x", true).IsRoot()) << "a leaf under the root";
}

TEST_F(StoragePaths, TextsThatDoNotFitAndBadLeafNamesChangeNothing)
{
    CPath path("a", false);
    // The size includes the terminator, and one more byte goes to the slash before the new part.
    // With a path of 50 bytes that leaves kSize - 52.
    const int room = CPath::kSize - 1 - static_cast<int>(std::strlen(path.GetPath())) - 1;  // after "a/"
    const std::string fits(static_cast<size_t>(room), 'x');
    const std::string over = fits + "x";
    const std::string before = path.GetPath();
    EXPECT_FALSE(path.ChangeDir(over.c_str()));
    EXPECT_FALSE(path.SetLeaf(over.c_str()));
    // Set starts again from the root, so "a/" has to be in the text to arrive at the same length,
    // one byte too many.
    EXPECT_FALSE(path.Set(("a/" + over).c_str(), false));
    // An empty leaf is refused, unlike null, which removes the leaf.
    for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_FALSE(path.SetLeaf(bad)) << bad;
    EXPECT_FALSE(path.Set("a/..", true));
    // After all these refusals the old text must be whole: an edit may not write part of its
    // result before it knows that it fits.
    EXPECT_EQ(path.GetPath(), before);
    EXPECT_TRUE(path.SetLeaf(fits.c_str())) << "1023 bytes with the terminator fit";
    EXPECT_EQ(std::strlen(path.GetPath()), static_cast<size_t>(CPath::kSize - 1));
}

TEST(StorageTexts, ResultTextsAndExtensions)
{
    // -5021 and -5000 lie just outside the codes that have a text, and the answer there is null,
    // so a caller must check before printing it.
    EXPECT_EQ(GetStorageResultText(-5021), nullptr);
    EXPECT_EQ(GetStorageResultText(-5000), nullptr);
    EXPECT_STREQ(GetStorageResultText(0), "Success.");
    EXPECT_STREQ(GetStorageResultText(-5004), "Alredy mounted.");
    EXPECT_STREQ(GetStorageResultText(-5015), "Target is dirctory.");
    EXPECT_STREQ(GetStorageResultText(-5020), "Directory is not empty.");

    // The extension must follow a dot and run to the end of the name; letter case does not count.
    // ".Wav" passes although nothing stands before the dot.
    struct {
        const char* name;
        const char* ext;
        bool has;
    } const ext[] = {{"A.wav", "WAV", true}, {"WAV", "WAV", false}, {"a.wavx", "WAV", false},
                     {"awav", "WAV", false}, {".Wav", "WAV", true}};
    for (const auto& e : ext) EXPECT_EQ(HasExtension(e.name, e.ext), e.has) << e.name;
    EXPECT_STREQ(FindExtension("a.b.WAV"), "WAV");
    EXPECT_EQ(FindExtension("noext"), nullptr);
    // The flag decides whether a dot at the very start of a name may begin an extension.
    EXPECT_STREQ(FindExtension(".hidden", true), "hidden");
    EXPECT_EQ(FindExtension(".hidden", false), nullptr);
}

TEST_F(StoragePaths, TheDriveFolderIsPrivateAndMadeOnlyByAWrite)
{
    CDiskPath songs("Tobu/Ostra/SONGS", false);
    // This has to come before anything is written or prepared through the drive, because the root
    // folder must not exist yet.
    CDiskFile missing(CPath("Tobu/x.wav", true));
    EXPECT_FALSE(missing.OpenRead());
    EXPECT_FALSE(std::filesystem::exists(drive.Root())) << "reading creates nothing";

    // "." stands for the folder of the path itself. The flag allows the folders above it to be
    // made too; without it the absent parent is reported.
    EXPECT_EQ(songs.MakeDir(".", false), kStorageNoParent) << "without parents";
    EXPECT_EQ(songs.MakeDir(".", true), 0);
    EXPECT_TRUE(std::filesystem::is_directory(drive.Host("Tobu/Ostra/SONGS")));
    EXPECT_EQ(drive.Root(), drive.Data() + "/Yubo Editor/drive0");
    struct stat st {};
    ASSERT_EQ(stat(drive.Root().c_str(), &st), 0);
    // The mask keeps the permission bits only; 0700 gives access to the owner and nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(songs.MakeDir(".", false), kStorageExists);
    EXPECT_EQ(songs.MakeDir("new/deeper", true), 0);
    EXPECT_TRUE(std::filesystem::is_directory(drive.Host("Tobu/Ostra/SONGS/new/deeper")));
}

TEST_F(StoragePaths, NoPathLeadsOutOfTheDriveFolder)
{
    drive.MakeDirs("inside");
    // Two links lead out of the drive, one to a folder and one to a file, because the calls below
    // meet them in different places: on the way to a leaf and as the leaf itself.
    std::filesystem::create_directory_symlink(drive.Outside(), drive.Host("inside/out"));
    std::ofstream(drive.Outside() + "/secret") << "keep";  // beside the drive: the paths must not reach it
    std::filesystem::create_symlink(drive.Outside() + "/secret", drive.Host("inside/secret"));

    CDiskPath up;
    // ChangeDir accepts this text. The refusal comes when MakeDir is about to use it on the host,
    // so an accepted path is not yet a permitted one.
    EXPECT_TRUE(up.ChangeDir("../../outside"));
    EXPECT_EQ(up.MakeDir("made", true), kStorageParamInvalid);
    CDiskPath dotted("inside/../../outside/x", true);
    CDiskFile escape(dotted);
    EXPECT_FALSE(escape.OpenWrite());
    CDiskPath throughLink("inside/out", false);
    // A link on the way gives the access code, whereas ".." parts give the code for a bad
    // parameter.
    EXPECT_EQ(throughLink.MakeDir("made", true), kStorageAccess);
    CDiskFile linked(CPath("inside/out/new", true));
    EXPECT_FALSE(linked.OpenWrite());
    CDiskFile linkedFile(CPath("inside/secret", true));
    EXPECT_FALSE(linkedFile.OpenRead()) << "a link to a file is not followed";
    EXPECT_FALSE(linkedFile.OpenAppend());
    CDiskPath target("inside/x", true);
    // "inside/x" does not exist, yet the result is not kStorageNoEntry: the new name is judged
    // before the entry is looked for.
    EXPECT_EQ(target.Rename(".."), kStorageParamInvalid);

    // front() needs a list that is not empty; the message is evaluated only when the check fails,
    // and then there is at least one stray.
    EXPECT_TRUE(drive.Strays().empty()) << drive.Strays().front();
    std::ifstream secret(drive.Outside() + "/secret");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(secret), {}), "keep");
    // The file must be unchanged and also alone in its folder, which shows that no call created
    // anything through the link.
    EXPECT_EQ(std::filesystem::directory_iterator(drive.Outside())->path().filename(), "secret");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.Outside()), {}), 1);
}

TEST_F(StoragePaths, RenameNeverReplacesAndGoesThroughATildeForACaseChange)
{
    drive.Write("s/song.wav", "song");
    // A change of letter case alone goes through the new name with "~" added. With that name
    // taken, the rename must stop before it touches either file.
    drive.Write("s/SONG.WAV~", "in the way");
    CDiskPath song("s/song.wav", true);
    EXPECT_EQ(song.Rename("SONG.WAV"), kStorageExists) << "the step name is taken";
    EXPECT_EQ(drive.Read("s/song.wav"), "song");
    EXPECT_EQ(drive.Read("s/SONG.WAV~"), "in the way");

    std::filesystem::remove(drive.Host("s/SONG.WAV~"));
    // Now both steps succeed: song.wav becomes SONG.WAV~ and then SONG.WAV, with no step name left
    // behind.
    EXPECT_EQ(song.Rename("SONG.WAV"), 0);
    EXPECT_EQ(drive.Read("s/SONG.WAV"), "song");
    EXPECT_FALSE(drive.Exists("s/song.wav"));
    EXPECT_FALSE(drive.Exists("s/SONG.WAV~"));

    drive.Write("s/a.wav", "a");
    drive.Write("s/b.wav", "b");
    EXPECT_EQ(CDiskPath("s/a.wav", true).Rename("b.wav"), kStorageExists);
    EXPECT_EQ(drive.Read("s/a.wav"), "a");
    EXPECT_EQ(drive.Read("s/b.wav"), "b");
    // This needs a host that tells b.wav and B.WAV apart. The first step to B.WAV~ works, the
    // second finds B.WAV taken, and the file has to be moved back to b.wav.
    drive.Write("s/B.WAV", "B");
    EXPECT_EQ(CDiskPath("s/b.wav", true).Rename("B.WAV"), kStorageExists) << "a case change onto an existing name";
    EXPECT_EQ(drive.Read("s/b.wav"), "b");
    EXPECT_FALSE(drive.Exists("s/B.WAV~")) << "the step is undone";
}

TEST_F(StoragePaths, HostErrorsBecomeStorageCodes)
{
    drive.Write("d/full/f", "x");
    drive.Write("d/file", "x");
    // An absent file in an existing folder and an absent folder have different codes, though the
    // host may report the same error for both.
    CDiskFile file(CPath("d/none", true));
    EXPECT_FALSE(file.OpenRead());
    EXPECT_EQ(file.GetResult(), kStorageNoEntry);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetMode(), nullptr);
    CDiskFile inMissing(CPath("d/nofolder/f", true));
    EXPECT_FALSE(inMissing.OpenWrite());
    EXPECT_EQ(inMissing.GetResult(), kStorageNoParent);
    // POSIX lets a folder be opened for reading, so this case needs a code of its own and cannot
    // count on the host's open to fail.
    CDiskFile folder(CPath("d/full", true));
    EXPECT_FALSE(folder.OpenRead());
    EXPECT_EQ(folder.GetResult(), kStorageIsFolder);
    EXPECT_EQ(CDiskPath("d/full", true).Remove(), kStorageNotEmpty);
    EXPECT_EQ(CDiskPath("d/gone", true).Remove(), kStorageNoEntry);
    EXPECT_EQ(CDiskPath("d/file/sub", false).MakeDir(".", false), kStorageNoParent) << "a file on the way";
    // Making the parents must not replace a file that stands where a folder is needed; d/file is
    // still there to be removed at the end.
    EXPECT_EQ(CDiskPath("d/file/sub", false).MakeDir("deeper", true), kStorageNoParent) << "also with parents";
    EXPECT_EQ(CDiskPath("d/none", true).Rename("x"), kStorageNoEntry);
    CPath source("d/file", true);
    EXPECT_EQ(CDiskPath("d", false).Copy(source), -1);
    // Exists answers true for a file only. To learn about a folder, ask GetStatus and look at the
    // attributes.
    EXPECT_TRUE(CDiskPath("d/file", true).Exists());
    EXPECT_FALSE(CDiskPath("d/full", true).Exists());
    SDiskStatus status;
    ASSERT_EQ(CDiskPath("d/full", true).GetStatus(&status), 0);
    EXPECT_EQ(status.attributes, kFileAttrFolder);
    EXPECT_EQ(CDiskPath("d/file", true).Remove(), 0);
}

}  // namespace
