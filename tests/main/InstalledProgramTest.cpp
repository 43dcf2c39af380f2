// `cmake --install` puts the program, its resources, the desktop entry and
// the icon into a prefix and nothing else; the installed program, started
// with nothing of the checkout in reach, finds its resources in
// ../share/yubo-editor beside its bin/: the panel shows its pictures and
// HELP opens the page of the screen shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/PanelShots.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a command (no shell) and gives its exit status, -1 when it can't start.
int RunCommand(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class InstalledProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* build = std::getenv("YUBO_BUILD_DIR");
        ASSERT_TRUE(build && *build) << "CTest gives the build folder";
        char pattern[] = "/tmp/yubo-install-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        prefix = pattern;
        ASSERT_EQ(RunCommand({"cmake", "--install", build, "--prefix", prefix.string()}), 0);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(prefix, ec);
    }

    fs::path prefix;
};

TEST_F(InstalledProgram, HoldsTheProgramItsResourcesTheDesktopEntryAndTheIconOnly)
{
    std::set<std::string> outside;  // files that are not resources
    std::set<std::string> resourceFolders;
    for (const auto& e : fs::recursive_directory_iterator(prefix)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), prefix).string();
        const std::string share = "share/yubo-editor/";
        if (rel.rfind(share, 0) == 0)
            resourceFolders.insert(rel.substr(share.size(), rel.find('/', share.size()) - share.size()));
        else
            outside.insert(rel);
    }
    std::set<std::string> expected = {"bin/yubo-editor", "share/applications/yubo-editor.desktop"};
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string s = std::to_string(size);
        expected.insert("share/icons/hicolor/" + s + "x" + s + "/apps/yubo-editor.png");
    }
    EXPECT_EQ(outside, expected);
    EXPECT_EQ(resourceFolders, (std::set<std::string>{"help", "images", "strings", "ui"}));
    EXPECT_EQ(RunCommand({"desktop-file-validate", (prefix / "share/applications/yubo-editor.desktop").string()}), 0);
}

TEST_F(InstalledProgram, StartsFromTheInstallTreeAloneWithItsPicturesAndHelp)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    test::RunningApp app;
    app.UseProgram((prefix / "bin/yubo-editor").string());
    app.DropEnvironment("YUBO_RESOURCE_DIR");
    ASSERT_TRUE(app.Start());
    os::RgbaImage panel;
    int menuBar = 0;
    ASSERT_TRUE(panelshots::WaitForStartPicture(app, panel, menuBar)) << "the panel with its pictures";

    // METER, then HELP from the Console menu: the METER page.
    constexpr int kMeterKeyX = 855, kMeterKeyY = 115;
    ASSERT_TRUE(panelshots::ClickAndWaitForChange(app, menuBar, kMeterKeyX, kMeterKeyY, panel));
    ASSERT_TRUE(app.ChooseMenuItem("c", "h"));
    EXPECT_TRUE(panelshots::PanelShowsSoon(app, menuBar, panel, "screens/routing/app_help_meter",
                                           [](int, int) { return false; }));
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
