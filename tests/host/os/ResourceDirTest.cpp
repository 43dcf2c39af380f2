// The resource folder is found from the program's own place: the variable
// first, then a build folder's link, then the installed share/ folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "host/os/os_resources.h"

namespace {

namespace fs = std::filesystem;

class ResourceDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the name it chose over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/yubo-resdir-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "bin");
    }
    void TearDown() override
    {
        // With an error code passed in, a removal that fails does not throw out of the teardown. A
        // symlink in the tree is removed itself, and its target is not followed.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string Bin() const { return (root / "bin").string(); }

    fs::path root;
};

TEST_F(ResourceDir, TheVariableWinsWhenSetAndNotEmpty)
{
    fs::create_directories(root / "share/yubo-editor/images");
    // Nothing here creates /elsewhere, yet it is returned as given: the variable's value is not
    // checked for pictures, and it wins over an installed folder that has them.
    EXPECT_EQ(os::FindResourceDir("/elsewhere", Bin()), "/elsewhere");
    EXPECT_EQ(os::FindResourceDir("", Bin()), (root / "share/yubo-editor").string()) << "empty: not set";
}

TEST_F(ResourceDir, ABuildFoldersLinkComesBeforeTheInstalledFolder)
{
    fs::create_directories(root / "checkout/resources/images");
    fs::create_directories(root / "share/yubo-editor/images");
    // The pictures are reached through the link, but the path returned is the link's own, not the
    // checkout folder it points to.
    fs::create_directory_symlink(root / "checkout/resources", root / "bin/resources");
    EXPECT_EQ(os::FindResourceDir(nullptr, Bin()), (root / "bin/resources").string());
}

TEST_F(ResourceDir, OnlyAFolderWithPicturesCounts)
{
    fs::create_directories(root / "bin/resources");  // no images/ in it
    fs::create_directories(root / "share/yubo-editor/images");
    EXPECT_EQ(os::FindResourceDir(nullptr, Bin()), (root / "share/yubo-editor").string());
}

TEST_F(ResourceDir, NothingFoundGivesTheInstalledPath)
{
    // Only bin/ exists here, so a returned path does not prove that the folder is there.
    EXPECT_EQ(os::FindResourceDir(nullptr, Bin()), (root / "share/yubo-editor").string());
}

TEST(ExecutableDir, TheBuildsProgramsFindTheCheckoutsResourcesBesideThem)
{
    const std::string dir = os::ExecutableDir();
    ASSERT_FALSE(dir.empty());
    // This compares the folders themselves, so another spelling of the same path passes too.
    EXPECT_TRUE(fs::equivalent(dir, fs::canonical("/proc/self/exe").parent_path()));
    // A variable set in the caller's environment would rightly change the answer, so the exact
    // path is checked only without it. The images/ check below holds either way.
    if (!std::getenv(os::kResourceDirVariable)) {
        EXPECT_EQ(os::ResourceDir(), dir + "/resources") << "the link the build makes";
    }
    EXPECT_TRUE(fs::is_directory(os::ResourceDir() + "/images"));
}

}  // namespace
