// FX EDIT: keys 388-391, the cursor per unit, the page keys' labels and
// actions, the page kept and reset, the generic grid, and the reviewed
// pictures.  Test page scripts stand for the algorithms' multi-page scripts.
#include <functional>
#include <string>
#include <vector>

#include "console/hmi/input/HMIFKey.h"
#include "console/panel/UIPanelGeqFader.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/FxUnitPrmDesc.h"
#include "console/params/system/ModelInfo.h"
#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/fx/FxEditValueBoxes.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "host/core/Hook.h"
#include "support/GraphTestSupport.h"

using namespace vfxtest;

namespace {

// Test pages: page p of algorithm a shows a region titled "PAGE a.p".
// St.REVERB 2 pages, REVERB+GATE 3, M.TAP DELAY 3, CH STRIP 4.
int FxEditTestPageCount(int algorithm)
{
    // An algorithm without an entry here has no page script, and its popup falls back to the
    // generic grid. FxEditTestPages relies on these counts both to build the scripts and to refuse
    // pages beyond them.
    switch (algorithm) {
    case kFxAlgoStReverb: return 2;
    case kFxAlgoReverbGate: return 3;
    case kFxAlgoMultiTapDelay: return 3;
    case kFxAlgoChStripX2: return 4;
    default: return 0;
    }
}
// Stands in for the program's page lookup through the fixture's hook. All scripts are built on the
// first call and kept, so the pointers returned stay valid for the whole run.
const CHMIScript* FxEditTestPages(int algorithm, int page)
{
    static std::vector<std::string> titles;
    static std::vector<CHMIScript> scripts = [] {
        std::vector<CHMIScript> all(kFxAlgoCount * kFxEditPageCount);
        // Sized in full before any c_str() is taken. Growing the vector later would move the
        // strings and leave the pointers handed to the scripts dangling.
        titles.resize(all.size());
        for (int a = 0; a < kFxAlgoCount; ++a)
            for (int p = 0; p < FxEditTestPageCount(a); ++p) {
                // Each algorithm has kFxEditPageCount slots in a row, page p at offset p. Slots
                // past an algorithm's own page count stay empty and are never handed out.
                const int i = a * kFxEditPageCount + p;
                titles[i] = "PAGE " + std::to_string(a) + "." + std::to_string(p);
                CHMIScriptBuilder b;
                b.Add<CHMIPaneScript>(HMIPt(0, 0), FxEditPageBackground());
                b.Add<CHMIPaneGen>(HMIPt(4, 60), &DrawFxEditRegionTitle, HMIFxEditTitleValue(titles[i].c_str()));
                all[i] = b.Build();
            }
        return all;
    }();
    // Refuses algorithm -1, which stands for none, and pages the algorithm lacks, before the index
    // is formed.
    if (algorithm < 0 || algorithm >= kFxAlgoCount || page >= FxEditTestPageCount(algorithm)) return nullptr;
    return &scripts[algorithm * kFxEditPageCount + page];
}

class CountingPageListener : public CUIEditFxPageListener {
public:
    void OnPageChanged() override { ++calls; }
    int calls = 0;
};

// Runs FX EDIT with the test pages in place of the real ones. Tests load algorithms into the
// units, press the popup's keys and compare the page shown with the page the server keeps for the
// unit.
class FxEditPopupTest : public VFxTest {
protected:
    void SetUp() override
    {
        VFxTest::SetUp();
        CreateFxEditKeyHandler();
        // Every unit starts on page 0 (the pages outlive a test).
        for (int unit = 0; unit < kFxUnitCount; ++unit) {
            // SelectPage takes no unit and works on the edited one, so the unit has to be selected
            // first.
            GetTargetFxServer().Select(unit, -1, true);
            const int algorithm = Get(Fx(unit, kUnitPrmAlgorithm));
            // The unit briefly gets an algorithm that has test pages, so that page 0 can be
            // selected whatever was loaded before. Its own algorithm then comes back.
            Load(Fx(unit, kUnitPrmAlgorithm), kFxAlgoChStripX2);
            FxEditPageServer().SelectPage(0, true);
            Load(Fx(unit, kUnitPrmAlgorithm), algorithm);
        }
        // The loop ends on the last unit, so unit 0 is made the edited one again for the tests.
        GetTargetFxServer().Select(0, -1, true);
        Ticks(2);
    }
    void TearDown() override
    {
        CloseAll();
        DestroyFxEditKeyHandler();
        VFxTest::TearDown();
    }
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        return ConsoleTaskTest::MatchesLcd("screens/fx/" + name);
    }

    // The ticks give an open popup time to rebuild its page and keys before the test looks at
    // them.
    void Algorithm(int unit, int algorithm)
    {
        Load(Fx(unit, kUnitPrmAlgorithm), algorithm);
        Ticks(3);
    }
    static CHMIWindow* FxPopup() { return FxEditUniWindow().FindOpenWindow(); }
    // Call this only when the popup is closed or shows another unit: the key of the unit already
    // shown closes it. A failed ASSERT ends this helper but not the test.
    void OpenFor(int unit)
    {
        Key(kFxEditFirstKey + unit);
        ASSERT_NE(FxPopup(), nullptr);
        ASSERT_EQ(GetTargetFxServer().GetUnit(), unit);
    }
    static CLCDPanePrmBlkEditFxPrms* PageBlock() { return Nth<CLCDPanePrmBlkEditFxPrms>(0); }
    // The page number is in the low 16 bits of the block's state. -1 means that no block is open,
    // which no page number can be mistaken for.
    static int ShownPage()
    {
        CLCDPanePrmBlkEditFxPrms* block = PageBlock();
        return block ? block->GetState() & 0xFFFF : -1;
    }
    // Asks the popup's own commands, not the key bar. "?" means no popup or no command there, as
    // opposed to a key with an empty label.
    static std::string Label(int k)
    {
        CHMIFKeyCmdr* key = FxPopup() ? FxPopup()->FindCmdr(k, -1) : nullptr;
        return key ? key->GetLabel() : "?";
    }
    // Runs the command directly instead of sending a key code, so the result tells whether the key
    // did anything. It is false for a missing key, a refused one and the key of the page already
    // shown.
    bool PressF(int k)
    {
        CHMIFKeyCmdr* key = FxPopup() ? FxPopup()->FindCmdr(k, -1) : nullptr;
        const bool used = key && key->Execute();
        Ticks(4);
        return used;
    }
    // Gathers the grid's cells in the order of the pane walk. The grid tests rely on this order
    // matching that of the parameters.
    static std::vector<CLCDPaneRackEditFx*> Cells()
    {
        std::vector<CLCDPaneRackEditFx*> cells;
        Walk(FxPopup(), [&](CHMIPane* p) {
            if (auto* c = dynamic_cast<CLCDPaneRackEditFx*>(p)) cells.push_back(c);
        });
        return cells;
    }

    // As a member it is in place before SetUp, which already selects pages, and it stays until
    // after TearDown.
    HookInstaller<FxPageScriptLookup> pages{gFxPageScripts, &FxEditTestPages};
};

TEST_F(FxEditPopupTest, UnitKeysOpenSwitchAndClose)
{
    OpenFor(2);
    const CHMIRect r = FxPopup()->GetGlobalRect();
    EXPECT_EQ(r, CHMIRect(1, 45, 721, 427)) << "full width at the bottom of the LCD";
    // The stored height 381 makes the bottom -1 + 381, so the popup is 382
    // rows high and its client area holds the 702 x 327 block exactly.
    auto* block = Nth<CLCDPanePrmBlkEditFx>(0);
    ASSERT_NE(block, nullptr);
    // The block's rectangle is in LCD coordinates, so the popup's local rectangle is moved by its
    // origin before the two are compared.
    EXPECT_EQ(block->GetGlobalRect(), FxPopup()->GetLocalRect().OffsetBy(FxPopup()->GetOrigin()));
    EXPECT_STREQ(FxPopup()->GetTitle(), "FX EDIT");
    // Each unit key has three effects by state: it closes the popup showing its unit, opens a
    // closed one and switches one that shows another unit. The steps below go through them in
    // turn.
    Key(kFxEditFirstKey + 2);
    EXPECT_EQ(FxPopup(), nullptr) << "390 closes FX EDIT showing FX 3";
    Key(kFxEditFirstKey + 1);
    ASSERT_NE(FxPopup(), nullptr) << "389 opens it";
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 1);
    Key(kFxEditFirstKey + 3);
    ASSERT_NE(FxPopup(), nullptr) << "another unit's key switches the open popup";
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 3);
    Key(kFxEditFirstKey + 3);
    EXPECT_EQ(FxPopup(), nullptr);
}

TEST_F(FxEditPopupTest, FocusingTheStripKeepsTheUnitKeyClosing)
{
    OpenFor(0);
    // The strip's L button makes side 0 the edited one, quietly.
    GetTargetFxServer().Select(0, 0, true);
    // Only the side has changed since opening. If the key compared the side as well, it would take
    // this for another target and keep the popup open.
    Key(kFxEditFirstKey);
    EXPECT_EQ(FxPopup(), nullptr) << "the unit alone decides";
}

TEST_F(FxEditPopupTest, EachUnitKeepsItsCursor)
{
    // Both units get the same algorithm, so changing units does not rebuild the page and the dial
    // pointer taken below stays valid.
    Algorithm(0, 0);
    Algorithm(1, 0);
    OpenFor(0);
    auto* dial = Nth<CLCDCrsDialSP>(5);
    ASSERT_NE(dial, nullptr);
    Focus(dial);
    // The last argument is false, so the listeners are told and the popup follows the change,
    // unlike the quiet selections in SetUp.
    GetTargetFxServer().Select(1, -1, false);
    Ticks(3);
    CHMICursor* other = FxPopup()->GetOwnGroup()->GetCurrent();
    ASSERT_NE(other, nullptr);
    // Unit 1 gets a different dial, 9 against 5, so a cursor shared by the units would show up in
    // either check.
    Focus(Nth<CLCDCrsDialSP>(9));
    GetTargetFxServer().Select(0, -1, false);
    Ticks(3);
    EXPECT_EQ(FxPopup()->GetOwnGroup()->GetCurrent(), static_cast<CHMICursor*>(dial)) << "unit 0's cursor is back";
    GetTargetFxServer().Select(1, -1, false);
    Ticks(3);
    EXPECT_EQ(FxPopup()->GetOwnGroup()->GetCurrent(), static_cast<CHMICursor*>(Nth<CLCDCrsDialSP>(9)));
}

TEST_F(FxEditPopupTest, KeyLabelsFollowTheAlgorithm)
{
    // Algorithms with test pages get a key for each page, as 2 has three. Those without get PREV
    // and NEXT if their parameters need more than one grid page, and algorithm 16 has mode keys
    // instead of pages.
    struct Case {
        int algorithm;
        std::vector<std::string> labels;  // F1-F7
    } const cases[] = {
        {1, {"REVERB", "EQ", "", "", "", "", "LIBRARY"}},
        {2, {"REVERB", "EQ", "GATE", "", "", "", "LIBRARY"}},
        // Without page scripts here, the delays show the generic grid, which
        // pages their 20 to 34 parameters with F1 and F2.
        {3, {"PREV\rPAGE", "NEXT\rPAGE", "", "", "", "TEMPO", "LIBRARY"}},
        {4, {"PREV\rPAGE", "NEXT\rPAGE", "", "", "", "TEMPO", "LIBRARY"}},
        {6, {"PREV\rPAGE", "NEXT\rPAGE", "", "", "", "TEMPO", "LIBRARY"}},
        {15, {"PREV\rPAGE", "NEXT\rPAGE", "", "", "", "TEMPO", "LIBRARY"}},
        {7, {"", "", "", "", "", "", "LIBRARY"}},  // seven parameters: one page of the grid
        {5, {"PARAM 1", "PARAM 2", "PARAM 3", "", "", "TEMPO", "LIBRARY"}},
        {11, {"Enhancer\rDeEsser", "EQ A", "EQ B", "DELAY", "", "", "LIBRARY"}},
        {16, {"1+4", "2+4", "3+4", "", "", "", "LIBRARY"}},
        {0, {"PREV\rPAGE", "NEXT\rPAGE", "", "", "", "", "LIBRARY"}},
        {-1, {"", "", "", "", "", "", "LIBRARY"}},
    };
    OpenFor(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.algorithm);
        // The popup stays open through all cases, so the labels must follow each change of
        // algorithm and not only the opening.
        Algorithm(0, c.algorithm);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(Label(k), c.labels[k]) << "F" << k + 1;
        EXPECT_EQ(Label(7), "CLOSE");
    }
}

TEST_F(FxEditPopupTest, TempoKeyOpensTheTempoPopup)
{
    Algorithm(0, 5);
    OpenFor(0);
    // Algorithm 5 has three pages on F1 to F3, so position 3 has nothing to select and the page
    // stays at 0.
    EXPECT_FALSE(PressF(3)) << "F4 of M.TAP DELAY does nothing";
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_TRUE(PressF(2));
    EXPECT_EQ(ShownPage(), 2) << "PARAM 3";
    EXPECT_TRUE(PressF(5));
    // The tempo popup opens over FX EDIT, so it is found as the focus window of the LCD's group.
    CHMIWindow* top = GetLCDWindowGroup()->GetFocusWindow();
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top->GetTitle(), "TEMPO");
}

TEST_F(FxEditPopupTest, DimmoKeysWriteTheModeUnderTheLock)
{
    Algorithm(2, 16);
    OpenFor(2);
    // The keys write parameter 1 of the unit: F1 gives 5, F2 gives 6 and F3 gives 7.
    const PrmId mode = Fx(2, kUnitPrmValues, 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(PressF(k));
        EXPECT_EQ(Get(mode), 5 + k) << "F" << k + 1;
        EXPECT_EQ(FxEditPageServer().GetPage(2), 0) << "no page changes";
    }
    subdisptest::ClearSubDisp();
    SetUser(UserPrmId(kUserPrmFxAccess, 2), 0);
    EXPECT_FALSE(PressF(0)) << "refused";
    // 7 is what F3 wrote last in the loop. F1 would have made it 5.
    EXPECT_EQ(Get(mode), 7) << "nothing written";
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
}

TEST_F(FxEditPopupTest, PagesAreKeptAndResetByTheAlgorithm)
{
    Algorithm(0, 2);
    OpenFor(0);
    // Page 2 is the last of algorithm 2's three pages and does not exist in algorithm 1, which has
    // pages 0 and 1 only. The kept page must therefore fall back to 0 when the popup opens again.
    EXPECT_TRUE(PressF(2));
    EXPECT_EQ(FxEditPageServer().GetPage(0), 2);
    Key(kFxEditFirstKey);
    ASSERT_EQ(FxPopup(), nullptr);
    Algorithm(0, 1);  // St.REVERB has no page 2
    OpenFor(0);
    EXPECT_EQ(ShownPage(), 0);

    Algorithm(0, 11);
    EXPECT_TRUE(PressF(3));
    EXPECT_EQ(ShownPage(), 3) << "DELAY";
    // The same fallback with the popup open: page 3 of algorithm 11 is past the three pages of
    // algorithm 2. The page shown and the page kept by the server must both return to 0.
    Algorithm(0, 2);  // while open
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_EQ(FxEditPageServer().GetPage(0), 0);
    EXPECT_TRUE(IsFxPageKey(kFxAlgoReverbGate, 0)) << "F1 shows the current-page face";

    CountingPageListener listener;
    // Page 0 is already current, so neither the server call nor its key counts as a change.
    EXPECT_FALSE(FxEditPageServer().SelectPage(0, false)) << "the page shown";
    EXPECT_FALSE(PressF(0));
    EXPECT_EQ(listener.calls, 0) << "nobody told";
}

TEST_F(FxEditPopupTest, UnitChangesRebuildOnlyForAnotherPage)
{
    // Units 0 and 1 share an algorithm and a page, while unit 2 has another algorithm. Only the
    // step to unit 2 may rebuild the block.
    Algorithm(0, 0);
    Algorithm(1, 0);
    Algorithm(2, 11);
    OpenFor(0);
    const int builds = PageBlock()->GetBuildCount();
    GetTargetFxServer().Select(1, -1, false);
    Ticks(3);
    EXPECT_EQ(PageBlock()->GetBuildCount(), builds) << "same algorithm and page: nothing rebuilt";
    // Another algorithm: the page is rebuilt inside the target server's walk,
    // whose listeners (the grid's controls) go meanwhile.
    GetTargetFxServer().Select(2, -1, false);
    Ticks(3);
    EXPECT_EQ(PageBlock()->GetBuildCount(), builds + 1);
    // The test page has a background and a title but no grid cells, so finding none proves that
    // the grid is gone.
    EXPECT_TRUE(Cells().empty()) << "CH STRIP's page";
    GetTargetFxServer().Select(0, -1, false);
    Ticks(3);
    EXPECT_EQ(Cells().size(), 12u);
}

TEST_F(FxEditPopupTest, GridShowsTwelveParametersOfThePage)
{
    Algorithm(0, 11);
    OpenFor(0);
    // Algorithm 11 has a page 3 to select. Algorithm 0, loaded once the popup is closed, has
    // enough grid pages to keep that number.
    EXPECT_TRUE(PressF(3));
    Key(kFxEditFirstKey);
    Algorithm(0, 0);  // no scripts: page 3 stays
    OpenFor(0);
    for (int page : {3, 0}) {
        SCOPED_TRACE(page);
        if (page == 0) {
            Algorithm(0, 11);  // while open: back to page 0
            Algorithm(0, 0);
        }
        const std::vector<CLCDPaneRackEditFx*> cells = Cells();
        ASSERT_EQ(cells.size(), 12u);
        for (int i = 0; i < 12; ++i) {
            // Page 3 begins at parameter 12 * 3 = 36, so its cells show 36 to 47.
            const int n = 12 * page + i;
            EXPECT_EQ(cells[i]->GetParamNumber(), n);
            const CHMIPoint at = FxEditGridCellPosition(i);
            // The cell positions are relative to the page block, so the block's origin is taken
            // off first.
            EXPECT_EQ(cells[i]->GetOrigin().x - PageBlock()->GetOrigin().x, at.x) << i;
            EXPECT_EQ(cells[i]->GetOrigin().y - PageBlock()->GetOrigin().y, at.y) << i;
            // The value box is the cell's second child.
            auto* box = dynamic_cast<CLCDPaneVBoxEditFxWide*>(cells[i]->GetFirstChild()->GetNextSibling());
            ASSERT_NE(box, nullptr);
            EXPECT_STREQ(box->GetTitle(), GetFxUnitPrmDesc(0, n)->mName) << n;
        }
    }
    Algorithm(0, -1);
    EXPECT_TRUE(Cells().empty());
    EXPECT_EQ(PageBlock()->GetChildCount(), 1) << "the background alone";
}

TEST_F(FxEditPopupTest, GridPagesThroughEveryParameter)
{
    Algorithm(0, 0);  // "Dual GEQ V1": 92 parameters, eight pages of the grid
    OpenFor(0);
    // 92 parameters at 12 to a page fill seven pages and leave 8 for an eighth.
    EXPECT_EQ(FxEditGridPageCount(0), 8);
    EXPECT_FALSE(PressF(0)) << "no page before the first";
    std::vector<int> shown;
    // Reads a page, then presses F2. The key returns false on the last page, which ends the loop.
    // The limit of 200 stops it if the key never refuses.
    do {
        for (CLCDPaneRackEditFx* cell : Cells()) shown.push_back(cell->GetParamNumber());
    } while (PressF(1) && shown.size() < 200);
    std::vector<int> all(92);
    for (int n = 0; n < 92; ++n) all[static_cast<size_t>(n)] = n;
    EXPECT_EQ(shown, all) << "each parameter once, in order";
    EXPECT_EQ(ShownPage(), 7);
    EXPECT_EQ(Label(0), "PREV\rPAGE");
    EXPECT_TRUE(PressF(0));
    EXPECT_EQ(ShownPage(), 6);
    Key(kFxEditFirstKey);
    OpenFor(0);
    EXPECT_EQ(ShownPage(), 6) << "kept over closing";
    // Page 6 does not exist for ten parameters, so the change of algorithm also brings the page
    // back to 0.
    Algorithm(0, 10);  // ten parameters: one page of the grid, no page keys
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_EQ(Label(0), "");
    EXPECT_FALSE(PressF(1));
}

// Row 426, right above the keys: the line in colour 73 under F1-F7 (x 9 to
// 554) and, on a page key, the current page's 78-pixel mark (edges 72, body
// 14) under its key.
TEST_F(FxEditPopupTest, UnderlineMarksTheCurrentPageKey)
{
    // Reads the palette index of one pixel on the underline's row, in LCD coordinates.
    auto at = [](int x) { return graphtest::PaletteIndexOf(*GetLCDGraphDevice()->PixelWord(x, 426)); };
    Algorithm(0, 5);
    OpenFor(0);
    // Page 0 is shown at the start and the key of the shown page returns false, so it must not be
    // pressed. Going 0, 2, 1 moves the mark both forwards and back.
    for (int page : {0, 2, 1}) {
        SCOPED_TRACE(page);
        if (page != ShownPage()) {
            ASSERT_TRUE(PressF(page));
        }
        for (int k = 0; k < 7; ++k) {
            // The keys are 78 pixels apart from x = 9. F3 begins at 9 + 78 * 2 = 165 and F7 at
            // 477, which puts the end of the line at 554. x + 39 is the middle of a key and x its
            // left edge.
            const int x = 9 + 78 * k;
            EXPECT_EQ(at(x + 39), k == page ? 14 : 73) << "F" << k + 1;
            EXPECT_EQ(at(x), k == page ? 72 : 73) << "F" << k + 1;
        }
        EXPECT_NE(at(8), 73);
        EXPECT_NE(at(555), 73) << "the line ends under F7";
    }
    Algorithm(0, 3);  // one page: no page keys, the line alone
    for (int k = 0; k < 7; ++k) EXPECT_EQ(at(9 + 78 * k + 39), 73) << "F" << k + 1;
}

// Counts the F-key bar's rebuilds.
class FxEditBarListener : public CHMIFKeyListener {
public:
    FxEditBarListener() : CHMIFKeyListener(-1, &HMIFKeyManager()) {}
    void OnFKeyChanged() override { ++rebuilds; }
    int rebuilds = 0;
};

// With the console model's server, whose listeners the keys are.
class FxEditPopupModelTest : public FxEditPopupTest {
protected:
    void SetUp() override
    {
        // The server has to exist before the base SetUp and the popup's keys. TearDown destroys it
        // only after the windows have closed and their keys are gone.
        CreateModelInfo();
        FxEditPopupTest::SetUp();
    }
    void TearDown() override
    {
        FxEditPopupTest::TearDown();
        DestroyModelInfo();
    }
};

TEST_F(FxEditPopupModelTest, PageKeysAreRebuiltForTheGeqBankAndTheModel)
{
    Algorithm(0, 5);
    OpenFor(0);
    // Created after the popup has opened, so the rebuilds of opening are not counted.
    FxEditBarListener bar;
    // The bank is shared state, so the old one is kept here and put back after the check.
    const int bank = GetGeqBank();
    ASSERT_TRUE(SelectGeqBank(bank == 0 ? 1 : 0));
    Ticks(2);
    EXPECT_GT(bar.rebuilds, 0) << "another bank on the faders";
    SelectGeqBank(bank, true);

    // Set back to 0 so that the rebuild counted next can only come from the change of model.
    bar.rebuilds = 0;
    const int model = gModelInfoServer->GetModelIndex();
    gModelInfoServer->SetModel(model == 0 ? 1 : 0);
    Ticks(2);
    EXPECT_GT(bar.rebuilds, 0) << "another console model";
    gModelInfoServer->SetModel(model, true);

    Key(kFxEditFirstKey);
    ASSERT_EQ(FxPopup(), nullptr);
    // Closing may itself rebuild the bar, so the count starts again after it. Both bank changes
    // below must then leave it at 0.
    bar.rebuilds = 0;
    SelectGeqBank(bank == 0 ? 1 : 0);
    Ticks(2);
    SelectGeqBank(bank, true);
    EXPECT_EQ(bar.rebuilds, 0) << "closed: no keys left to ask";
}

TEST_F(FxEditPopupTest, Pictures)
{
    // The pictures cover three faces of the popup: the generic grid, the bare background of
    // algorithm -1 and the second page of an algorithm with page keys. The popup stays open
    // between them, so remains of the face before would show.
    Algorithm(0, 0);
    OpenFor(0);
    EXPECT_TRUE(MatchesLcd("fx1_grid"));
    Algorithm(0, -1);
    EXPECT_TRUE(MatchesLcd("fx1_none"));
    Algorithm(0, 5);
    EXPECT_TRUE(PressF(1));
    EXPECT_TRUE(MatchesLcd("fx1_pages"));
}

}  // namespace
