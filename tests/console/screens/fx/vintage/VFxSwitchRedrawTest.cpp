// Every switch, button and key of every vintage page, clicked one way and
// back (and the switching blocks they turn over), then left by the focus;
// every control focused and left; every switching block turned over both
// ways under the focus: after each step the LCD is what a fresh draw of the
// same state shows, with no trace of the lever, the light, the controls gone
// or the focus frame drawn before.
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxPageFixture.h"
#include "console/screens/fx/vintage/VFxToggleBlock.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/graph/LCDGraph.h"

using namespace vfxpagetest;

namespace {

using Pixels = std::vector<std::vector<uint32_t>>;

class VFxSwitchRedrawTest : public VFxPageTest, public ::testing::WithParamInterface<int> {
protected:
    VFxSwitchRedrawTest() : VFxPageTest(GetParam()) {}

    // The page's switches, buttons and keys in script order.
    static std::vector<CHMIPane*> Switches()
    {
        std::vector<CHMIPane*> all;
        Walk(Nth<CLCDPaneVFxBase>(0), [&](CHMIPane* p) {
            if (dynamic_cast<CVFxCrsSwitch*>(p) || dynamic_cast<CVFxDextalCrsBtn*>(p) ||
                dynamic_cast<CVFxDimmoCrsBtn*>(p) || dynamic_cast<CLCDCrsRadioBmp*>(p))
                all.push_back(p);
        });
        return all;
    }
    // The LCD's pixel words, row by row.
    static Pixels Lcd()
    {
        const CLCDGraphDevice& lcd = *GetLCDGraphDevice();
        Pixels rows(static_cast<std::size_t>(lcd.Height()));
        for (int y = 0; y < lcd.Height(); ++y)
            rows[static_cast<std::size_t>(y)].assign(lcd.PixelWord(0, y), lcd.PixelWord(0, y) + lcd.Width());
        return rows;
    }
    // The LCD as shown against the LCD once FX EDIT has drawn itself whole
    // again; where they differ, the box round the pixels that differ.
    ::testing::AssertionResult AsAFreshDraw()
    {
        Ticks(4);
        const Pixels shown = Lcd();
        Popup()->Draw();
        const Pixels fresh = Lcd();
        CHMIRect differ;
        int count = 0;
        for (std::size_t y = 0; y < shown.size(); ++y)
            for (std::size_t x = 0; x < shown[y].size(); ++x)
                if (shown[y][x] != fresh[y][x]) {
                    ++count;
                    differ.Union(CHMIRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + 1,
                                          static_cast<int>(y) + 1));
                }
        if (count == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << count << " pixel(s) unlike a fresh draw within (" << differ.left << ", "
                                             << differ.top << ") - (" << differ.right << ", " << differ.bottom << ")";
    }
    static std::string Where(const CHMIPane* pane)
    {
        const CHMIRect r = pane->GetGlobalRect();
        std::ostringstream s;
        s << "the control at (" << r.left << ", " << r.top << ")";
        return s.str();
    }
};

TEST_P(VFxSwitchRedrawTest, EachSwitchRedrawsAsAFreshDrawBothWaysAndWhenLeft)
{
    OpenFxEdit();
    ASSERT_NE(Nth<CLCDPaneVFxBase>(0), nullptr) << "the vintage page";
    ASSERT_FALSE(Switches().empty());
    // Looked up again at each step: a switching block builds its panes anew.
    for (std::size_t i = 0; i < Switches().size(); ++i) {
        for (const char* way : {"clicked", "clicked back"}) {
            CHMIPane* pane = Switches()[i];
            const std::string where = Where(pane);
            Click(pane);
            EXPECT_TRUE(AsAFreshDraw()) << where << ", " << way;
        }
    }
    // The focus leaves the last one for another control of the page.
    CHMIPane* last = Switches().back();
    for (CHMIPaneCtrlHolder* holder : Controls()) {
        auto* pane = dynamic_cast<CHMIPane*>(holder);
        if (pane == last || !pane->GetCursor() || !pane->GetCursor()->IsAvailable()) continue;
        Focus(pane->GetCursor());
        EXPECT_TRUE(AsAFreshDraw()) << Where(last) << ", left";
        break;
    }
}

TEST_P(VFxSwitchRedrawTest, EachControlTheFocusLeavesRedrawsAsAFreshDraw)
{
    OpenFxEdit();
    std::vector<CHMICursor*> cursors;
    for (CHMIPaneCtrlHolder* holder : Controls())
        if (CHMICursor* cursor = dynamic_cast<CHMIPane*>(holder)->GetCursor(); cursor && cursor->IsAvailable())
            cursors.push_back(cursor);
    ASSERT_GT(cursors.size(), 1u);
    // Each focused in turn, the one before left; the last left for the first.
    cursors.push_back(cursors.front());
    for (CHMICursor* cursor : cursors) {
        Focus(cursor);
        EXPECT_TRUE(AsAFreshDraw()) << Where(cursor->GetPane()) << ", focused";
    }
}

// The pages with switching blocks.
using VFxBlockRedrawTest = VFxSwitchRedrawTest;

TEST_P(VFxBlockRedrawTest, EachSwitchingBlockTurnedOverUnderTheFocusRedrawsAsAFreshDraw)
{
    OpenFxEdit();
    std::vector<CLCDPaneSelFxToggleCtrlPrmBlk*> blocks;
    Walk(Nth<CLCDPaneVFxBase>(0), [&](CHMIPane* p) {
        if (auto* block = dynamic_cast<CLCDPaneSelFxToggleCtrlPrmBlk*>(p)) blocks.push_back(block);
    });
    ASSERT_FALSE(blocks.empty());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const PrmId toggle = blocks[i]->GetTogglePrmId();
        // From the console, both ways, while a control of the block has the focus.
        for (const char* way : {"turned over", "turned back"}) {
            CHMICursor* inside = nullptr;
            Walk(blocks[i], [&](CHMIPane* p) {
                if (!inside && p->GetCursor() && p->GetCursor()->IsAvailable()) inside = p->GetCursor();
            });
            ASSERT_NE(inside, nullptr) << "block " << i;
            Focus(inside);
            Load(toggle, Get(toggle) == 0 ? 1 : 0);
            EXPECT_TRUE(AsAFreshDraw()) << "block " << i << ", " << way;
        }
    }
}

// The algorithm's name as a test name.
std::string PageName(const ::testing::TestParamInfo<int>& info)
{
    std::string name;
    for (const char* c = GetFxAlgoName(info.param); c && *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pages, VFxSwitchRedrawTest,
                         ::testing::Values(kFxAlgoTapella, kFxAlgoHalvern, kFxAlgoDextalX2, kFxAlgoDimmo,
                                           kFxAlgoVeltroX2, kFxAlgoSweepo),
                         PageName);
INSTANTIATE_TEST_SUITE_P(Pages, VFxBlockRedrawTest, ::testing::Values(kFxAlgoHalvern, kFxAlgoDextalX2), PageName);

}  // namespace
