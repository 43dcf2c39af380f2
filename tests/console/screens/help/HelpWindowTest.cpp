// The HELP window in the running console software: which page opens over
// which screen, pages that are missing or too large, the locked console, the
// pane's scrolling by keys, dial and drags, its delayed redraw, the band past
// the off-screen's 10000 rows, and every page shipped in resources/help.
#include "console/screens/help/HelpWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/kit/ScreenKeyCodes.h"
#include "console/kit/panes/TempoPopup.h"
#include "console/screens/meter/MeterScreen.h"
#include "console/screens/system/SysScreen.h"
#include "console/screens/system/UIConsoleLock.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/ui/UIEncoderHandler.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "support/CaseName.h"
#include "support/ConsoleTaskFixture.h"

namespace {

namespace fs = std::filesystem;

// A page of n lines of 10 pixels (a rule of 6 and its 4 pixels of space).
std::string Lines(int n)
{
    std::string page;
    for (int i = 0; i < n; ++i) page += "<hr size=6>";
    return page;
}

class HelpFolder {
public:
    HelpFolder()
    {
        char tmpl[] = "/tmp/yubo-help-XXXXXX";
        path = mkdtemp(tmpl) ? tmpl : "";
    }
    ~HelpFolder()
    {
        std::error_code error;
        if (!path.empty()) fs::remove_all(path, error);
    }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path + "/" + name, std::ios::binary) << text;
    }
    std::string path;
};

class HelpWindow : public consoletest::ConsoleTaskTest {
protected:
    static CHMIWindow* Open() { return GetHelpWindow() ? GetHelpWindow()->FindOpenWindow() : nullptr; }
    static CHelpPaneHelpBrowser* Pane() { return Open() ? FindIn<CHelpPaneHelpBrowser>(Open()) : nullptr; }
    // Opens the window from the folder; the page's height (-1 when it did not open).
    int OpenOn(const HelpFolder& folder)
    {
        if (!OpenHelpWindowFrom(folder.path)) return -1;
        Ticks(4);
        return Pane() ? Pane()->GetPageHeight() : -1;
    }
    void Close()
    {
        if (GetHelpWindow()) GetHelpWindow()->Close();
        Ticks(4);
    }
    // The palette indexes inside the pane's frame on the LCD.
    static std::vector<std::vector<int>> Inside(CHMIPane* pane)
    {
        CHMIRect r = pane->GetGlobalRect();
        r = CHMIRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
        return graphtest::Indexes(*GetLCDGraphDevice(), r);
    }
    static bool AllPaper(const std::vector<std::vector<int>>& rows)
    {
        for (const auto& row : rows)
            for (int c : row)
                if (c != CHelpPageLayout::kPaperColor) return false;
        return true;
    }

    HelpFolder folder;
};

TEST_F(HelpWindow, OpensThePageOfTheScreenShownElseTheIndex)
{
    folder.Write("index.html", Lines(20));
    folder.Write("system.html", Lines(40));
    folder.Write("meter.html", Lines(7));

    Key(kKeySystem);
    EXPECT_EQ(Led(kHelpWindowLed), 0);
    EXPECT_EQ(OpenOn(folder), 400) << "the SYSTEM page";
    EXPECT_EQ(Led(kHelpWindowLed), 1);
    EXPECT_TRUE(OpenHelpWindowFrom(folder.path)) << "the item again closes it";
    Ticks(4);
    EXPECT_EQ(Open(), nullptr);
    Ticks(30);  // the lamp follows at the LED manager's next flush
    EXPECT_EQ(Led(kHelpWindowLed), 0);

    Key(kKeySystem);  // closes SYSTEM: the channel display, which has no page here
    EXPECT_EQ(OpenOn(folder), 200) << "the index";
    Close();

    Key(kKeyHomeMeter);
    EXPECT_EQ(OpenOn(folder), 70) << "the METER group's page";
    Close();
}

// HELP over a screen or a popup: the front window's own page, each page a
// height of its own so the height tells which page opened.
struct SHelpCase {
    const char* what;
    std::vector<int> keys;  // pressed in turn on a fresh console
    const char* page;
};
constexpr int F(int n)
{
    return kUIKeyGroupFKey << 7 | (n - 1);
}
const SHelpCase kHelpCases[] = {
    {"ChannelLibraryOverChannelDisplay", {F(4)}, "library.html"},
    {"LibraryStoreHasNoPageOfItsOwn", {F(4), F(5)}, "library.html"},
    {"PersonalMixerManager", {396}, "pmm.html"},
    {"SceneScreen", {kKeyScene}, "scene.html"},
};

class HelpPageOfTheFrontWindow : public HelpWindow, public ::testing::WithParamInterface<SHelpCase> {};

TEST_P(HelpPageOfTheFrontWindow, IsThatWindowsOwnPage)
{
    // The pages of the table, each k + 4 lines high; the index 3.
    std::vector<std::string> pages;
    for (const SHelpCase& c : kHelpCases)
        if (std::find(pages.begin(), pages.end(), c.page) == pages.end()) pages.push_back(c.page);
    folder.Write("index.html", Lines(3));
    for (size_t k = 0; k < pages.size(); ++k) folder.Write(pages[k], Lines(static_cast<int>(k) + 4));
    const auto page = std::find(pages.begin(), pages.end(), GetParam().page);

    for (int key : GetParam().keys) Key(key);
    EXPECT_STREQ(HelpPageShown(), GetParam().page);
    EXPECT_EQ(OpenOn(folder), 10 * static_cast<int>(page - pages.begin() + 4)) << "that page, not the index";
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpPageOfTheFrontWindow, ::testing::ValuesIn(kHelpCases),
                         [](const ::testing::TestParamInfo<SHelpCase>& info) { return info.param.what; });

TEST_F(HelpWindow, APopupWithoutAPageOfItsOwnIsLookedBehind)
{
    EXPECT_EQ(HelpPageOfPopup("NO SUCH POPUP"), nullptr);
    EXPECT_EQ(HelpPageOfPopup(nullptr), nullptr);
    EXPECT_STREQ(HelpPageOfPopup("GATE/EXP LIBRARY"), "library.html");
}

TEST_F(HelpWindow, AMissingOrOversizedPageGivesTheIndexThenTheEmptyPage)
{
    Key(kKeySystem);
    folder.Write("index.html", Lines(20));
    EXPECT_EQ(OpenOn(folder), 200) << "no SYSTEM page";
    Close();

    folder.Write("system.html", std::string(70 * 1024, 'a'));
    EXPECT_EQ(OpenOn(folder), 200) << "a 70-KiB page is refused";
    Close();

    folder.Write("system.html", std::string(kMaxHelpPageBytes - 11, ' ') + Lines(1));
    EXPECT_EQ(OpenOn(folder), 10) << "64 KiB is taken";
    Close();

    fs::remove(folder.path + "/system.html");
    fs::remove(folder.path + "/index.html");
    EXPECT_EQ(OpenOn(folder), 0) << "no index: the empty page";
    Close();

    folder.Write("index.html", "");
    EXPECT_EQ(OpenOn(folder), 0) << "an empty file is an empty page";
    Close();

    fs::create_directory(folder.path + "/system.html");
    folder.Write("index.html", Lines(3));
    EXPECT_EQ(OpenOn(folder), 30) << "a folder is not a page";
    EXPECT_EQ(sHTMLPendingStream, nullptr);
}

TEST_F(HelpWindow, DoesNothingWhileTheConsoleIsLocked)
{
    folder.Write("index.html", Lines(3));
    ASSERT_TRUE(LockConsole());
    Ticks(4);
    EXPECT_FALSE(OpenHelpWindowFrom(folder.path));
    Ticks(4);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(sHTMLPendingStream, nullptr);
    Key(kHMIKeyEnter);  // unlocks
    EXPECT_EQ(OpenOn(folder), 30);
}

TEST_F(HelpWindow, ShowsAPageWithHeadingsListsRulesAndATable)
{
    fs::copy_file(HelpPageFolder() + "/index.html", folder.path + "/index.html");
    ASSERT_GT(OpenOn(folder), 0);
    EXPECT_TRUE(MatchesLcd("screens/routing/help_index")) << "the index page at the top, the bar's thumb at the top";
    Key(kHMIKeyCursorDown);
    EXPECT_TRUE(MatchesLcd("screens/routing/help_index_down")) << "the page 10 pixels higher";
}

TEST_F(HelpWindow, AnEmptyPageShowsItsFrameOnPaperAndDoesNotScroll)
{
    folder.Write("index.html", "");
    ASSERT_EQ(OpenOn(folder), 0);
    CHelpPaneHelpBrowser* pane = Pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetRect().Width(), 620);
    EXPECT_EQ(pane->GetRect().Height(), 308);
    EXPECT_EQ(pane->GetScroll().GetCount(), 0);
    EXPECT_EQ(pane->GetScroll().GetPageSize(), 30);
    Key(kHMIKeyCursorDown);
    pane->OnValueDial(-1, 0);
    Ticks(4);
    EXPECT_EQ(pane->GetScroll().GetTop(), 0);
    const CHMIRect r = pane->GetGlobalRect();
    EXPECT_TRUE(AllPaper(graphtest::Indexes(*GetLCDGraphDevice(), r))) << "frame and inside in colour 15";
}

TEST_F(HelpWindow, KeysDialAndDragsScrollInLinesOf10Pixels)
{
    folder.Write("index.html", Lines(35));
    ASSERT_EQ(OpenOn(folder), 350);
    CHelpPaneHelpBrowser* pane = Pane();
    ASSERT_NE(pane, nullptr);
    CHMIScrollList& scroll = pane->GetScroll();
    EXPECT_EQ(scroll.GetCount(), 35);
    EXPECT_EQ(scroll.GetPageSize(), 30);

    pane->OnValueDial(-6, 0);
    EXPECT_EQ(scroll.GetTop(), 0) << "six lines down with five left: refused";
    for (int i = 0; i < 7; ++i) Key(kHMIKeyCursorDown);
    EXPECT_EQ(scroll.GetTop(), 5) << "down stops at count - page";
    Key(kHMIKeyCursorUp);
    EXPECT_EQ(scroll.GetTop(), 4);
    pane->OnValueDial(9, 0);
    EXPECT_EQ(scroll.GetTop(), 0) << "up stops at the top";
    CUIEncoderHndlrAlpha dial;  // the value dial, as the panel turns it
    EXPECT_TRUE(dial.OnEncoder(-2));
    EXPECT_EQ(scroll.GetTop(), 2) << "over the channel display's focused control";

    EXPECT_FALSE(pane->OnKeyDown(kHMIKeyCursorLeft)) << "cursor left goes on to the window";
    EXPECT_TRUE(pane->OnKeyDown(kHMIKeyCursorDown));
    pane->OnValueDial(1, 0);

    ASSERT_EQ(scroll.GetTop(), 2);
    pane->OnMouseDown(0, CHMIPoint(100, 200));
    EXPECT_EQ(sDragTop, 2);
    pane->OnTrackMove(CHMIPoint(100, 195));
    EXPECT_EQ(scroll.GetTop(), 2) << "5 pixels: no line";
    pane->OnTrackMove(CHMIPoint(100, 175));
    EXPECT_EQ(scroll.GetTop(), 4) << "25 pixels up: two lines";
    pane->OnTrackMove(CHMIPoint(100, 0));
    EXPECT_EQ(scroll.GetTop(), 5) << "at most count - page";
    pane->OnTrackMove(CHMIPoint(100, 300));
    EXPECT_EQ(scroll.GetTop(), 0);
    pane->OnMouseUp(0, CHMIPoint(100, 300));
}

TEST_F(HelpWindow, TheBandFollowsTheTopOnceAfter20Milliseconds)
{
    // Rows of text: the band shows different pixels at every top.
    std::string page;
    for (int i = 0; i < 60; ++i) page += "line " + std::to_string(i) + "<br>";
    folder.Write("index.html", page);
    ASSERT_EQ(OpenOn(folder), 900);
    CHelpPaneHelpBrowser* pane = Pane();
    ASSERT_NE(pane, nullptr);
    const auto atTop0 = Inside(pane);

    CHMIScrollList& scroll = pane->GetScroll();
    for (int i = 0; i < 3; ++i) scroll.ScrollTo(CHMIScrollList::kLineDown, 1);
    EXPECT_TRUE(pane->IsDrawPending());
    EXPECT_EQ(Inside(pane), atTop0) << "nothing drawn yet";
    Ticks(4);
    EXPECT_FALSE(pane->IsDrawPending()) << "drawn once, at top 3";
    const auto atTop3 = Inside(pane);
    ASSERT_NE(atTop3, atTop0);
    // Row y of the band at top 3 is row y + 30 of the band at top 0.
    for (size_t y = 0; y + 30 < atTop0.size(); ++y) ASSERT_EQ(atTop3[y], atTop0[y + 30]) << y;

    const CLCDPaneScrollBarVwF* bar = FindIn<CLCDPaneScrollBarVwF>(Open());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetInfo().top, 3) << "the scroll bar follows";
}

TEST_F(HelpWindow, RowsPast10000PixelsShowBlank)
{
    std::string page = "text<br>" + Lines(1100) + "end";
    folder.Write("index.html", page);
    ASSERT_EQ(OpenOn(folder), 15 + 11000 + 15);
    CHelpPaneHelpBrowser* pane = Pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetOffScreen().GetBounds().Height(), 10000);
    EXPECT_EQ(pane->GetOffScreen().GetBounds().Width(), 619);
    CHMIScrollList& scroll = pane->GetScroll();
    scroll.ScrollTo(CHMIScrollList::kLineDown, 980);  // rows 9800 - 10105: the first 200 drawn
    Ticks(4);
    const auto band = Inside(pane);
    EXPECT_FALSE(AllPaper({band.begin(), band.begin() + 190}));
    EXPECT_TRUE(AllPaper({band.begin() + 200, band.end()}));
    scroll.ScrollTo(CHMIScrollList::kLineDown, scroll.GetCount() - scroll.GetPageSize() - scroll.GetTop());
    Ticks(4);
    EXPECT_TRUE(AllPaper(Inside(pane))) << "the last lines are blank";
}

// ---- the pages we ship

std::vector<std::string> ShippedPages()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(HelpPageFolder())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedHelpPage : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { BuildNearestColorTable(); }
};

TEST_P(ShippedHelpPage, IsSmallPlainAsciiAndFitsTheOffScreen)
{
    const std::string path = HelpPageFolder() + "/" + GetParam();
    const std::vector<uint8_t> bytes = ReadHelpPage(HelpPageFolder(), GetParam().c_str());
    ASSERT_EQ(bytes.size(), fs::file_size(path)) << "read whole, at most 64 KiB";
    for (uint8_t b : bytes) ASSERT_TRUE(b == '\n' || (b >= 0x20 && b < 0x7F)) << "ASCII text: " << int(b);

    auto* stream = new CDataStreamTable(bytes.data(), static_cast<int>(bytes.size()));
    stream->OpenRead();
    sHTMLPendingStream = stream;
    CHelpPageLayout layout;
    layout.Render(kHelpTextWidth);
    EXPECT_GT(layout.GetPageHeight(), 0);
    EXPECT_LE(layout.GetPageHeight(), CHelpPaneHelpBrowser::kMaxPageRows);
    EXPECT_EQ(layout.mParser.OpenTagCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(HelpPages, ShippedHelpPage, ::testing::ValuesIn(ShippedPages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return test::CaseName(info.param); });

TEST(HelpPages, EveryPageOfTheTableIsShipped)
{
    const int keys[] = {kKeyHomeMeter, kKeyHomeChannel, 0x104, 0x105, 0x106, 264, 0x10B, 0x10C, kKeyEffectsGeq};
    for (int key : keys) {
        const char* name = HelpPageName(key);
        ASSERT_NE(name, nullptr) << key;
        EXPECT_TRUE(fs::is_regular_file(HelpPageFolder() + "/" + name)) << name;
    }
    EXPECT_EQ(HelpPageName(-1), nullptr);
    EXPECT_TRUE(fs::is_regular_file(HelpPageFolder() + "/index.html"));
}

}  // namespace
