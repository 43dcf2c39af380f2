// The help pages as files: the page of a name, else the index, else the
// empty page; a page that can't be read is named once a run on standard
// error, with why and what shows instead.
#include "console/screens/help/HelpWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// NoneAsked passes a null name, as for a screen that has no page; Folder puts a directory where
// the file should be.
enum class Page { Good, NoneAsked, Missing, Folder, TooLarge };

struct Damage {
    const char* what;
    Page page;
    bool index;        // the folder holds the index
    // Only a fragment is matched: for the oversized page it starts at "bytes)", so the size
    // printed before it is left open.
    const char* said;  // what standard error says of the page; "" nothing
};

TEST(HelpPageFiles, APageThatCantBeReadIsNamedOnceAndTheIndexOrTheEmptyPageShows)
{
    const std::string index = "<h1>Index</h1>", page = "<h1>Page</h1>";
    const Damage damages[] = {
        {"the page", Page::Good, true, ""},
        {"a screen without a page", Page::NoneAsked, true, ""},
        {"the page missing", Page::Missing, true, "(missing); the index page shows"},
        {"the page a folder", Page::Folder, true, "(not a file); the index page shows"},
        {"the page too large", Page::TooLarge, true, "bytes); the index page shows"},
        {"the page and the index missing", Page::Missing, false, "(missing); the index page shows"},
    };
    for (const Damage& d : damages) {
        // mkdtemp fills in the X's in place, so each case needs a fresh writable array. The new
        // folder also gives new paths, which the once-a-run rule has not yet silenced.
        char tmpl[] = "/tmp/yubo-help-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        const std::string dir = tmpl, path = dir + "/system.html";
        if (d.index) std::ofstream(dir + "/index.html") << index;
        if (d.page == Page::Good) std::ofstream(path) << page;
        // One byte over the limit, the smallest size that is refused.
        if (d.page == Page::TooLarge) std::ofstream(path) << std::string(kMaxHelpPageBytes + 1, 'x');
        if (d.page == Page::Folder) fs::create_directory(path);
        // With page and index both missing this is "", so an empty vector is expected.
        const std::string shows = d.page == Page::Good ? page : d.index ? index : "";

        testing::internal::CaptureStderr();
        // Both reads must return the same bytes, while the capture around them may hold each
        // message only once.
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_EQ(ReadHelpPage(dir, d.page == Page::NoneAsked ? nullptr : "system.html"),
                      std::vector<uint8_t>(shows.begin(), shows.end()))
                << d.what;
        const std::string said = testing::internal::GetCapturedStderr();

        const std::string named = "help page " + path + " can't be used";
        const size_t at = said.find(named);
        EXPECT_EQ(at != std::string::npos, *d.said != 0) << d.what << ": " << said;
        if (at != std::string::npos) {
            // First and last occurrence coincide only if there is exactly one.
            EXPECT_EQ(at, said.rfind(named)) << "named once: " << said;
            EXPECT_NE(said.find(d.said, at), std::string::npos) << d.what << ": " << said;
        }
        const std::string noIndex =
            "help page " + dir + "/index.html can't be used (missing); the HELP window shows an empty page";
        // In the last case both messages are due: the page's, announcing the index, then the
        // index's own.
        EXPECT_EQ(said.find(noIndex) != std::string::npos, !d.index) << d.what << ": " << said;
        // Without a message both searches give npos, so this holds too.
        EXPECT_EQ(said.find(noIndex), said.rfind(noIndex)) << "named once: " << said;
        fs::remove_all(dir);
    }
}

}  // namespace
