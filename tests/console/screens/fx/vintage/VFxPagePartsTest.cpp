// The one form the vintage pages are built from: a panel from the
// algorithm's record, a group's parameter offset carried into the scripts of
// the toggle blocks inside it (each channel switching its own rows), and
// those scripts kept in place when the page is built again.
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/pages/FxPageTestFixture.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxPageParts.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/screens/fx/vintage/VFxValueBoxes.h"

using namespace fxpagetest;

namespace {

using K = VFxPartKind;

// The delay's elements: channel B's are 16 further.
constexpr int kPartsTestChannelB = 16;
constexpr int kPartsTestFeedback = 9;
constexpr int kPartsTestOut = 10;
constexpr int kPartsTestSync = 16;

// Per channel, a toggle on SYNC: FEEDBACK's window while off, OUT's while on.
constexpr SVFxPartRow kPartsTestOff[] = {
    {.kind = K::kWindow, .at = {0, 2}, .param = kPartsTestFeedback, .picture = kVFxImgVfdFeedback}};
constexpr SVFxPartRow kPartsTestOn[] = {
    {.kind = K::kWindow, .at = {0, 2}, .param = kPartsTestOut, .picture = kVFxImgVfdOut}};
constexpr SVFxPartGroup kPartsTestOffRows{kPartsTestOff};
constexpr SVFxPartGroup kPartsTestOnRows{kPartsTestOn};
constexpr SVFxPartRow kPartsTestChannel[] = {{.kind = K::kToggle,
                                              .at = {300, 37},
                                              .param = kPartsTestSync,
                                              .inside = &kPartsTestOffRows,
                                              .atMax = &kPartsTestOnRows,
                                              .size = {81, 42}}};
constexpr SVFxPartGroup kPartsTestA{kPartsTestChannel};
constexpr SVFxPartGroup kPartsTestB{kPartsTestChannel, kPartsTestChannelB};
constexpr SVFxPartRow kPartsTestRows[] = {
    {.kind = K::kPanel, .at = {0, 0}, .inside = &kPartsTestA},
    {.kind = K::kPanel, .at = {0, 95}, .inside = &kPartsTestB},
};
constexpr SVFxPage kPartsTestPage{.algo = kFxAlgoDextalX2, .rows = kPartsTestRows};

const CHMIScript* PartsTestPages(int algorithm, int page)
{
    return algorithm == kFxAlgoDextalX2 && page == 0 ? &FxPageScript(&BuildVFxPageOf<kPartsTestPage>) : nullptr;
}

class VFxPagePartsTest : public FxPageTest {
protected:
    static PrmId Values(int n) { return Fx(0, kUnitPrmValues, n); }
    // The parameters of the windows shown, in script order.
    static std::vector<int> Windows()
    {
        std::vector<int> shown;
        Walk(PageBlock(), [&](CHMIPane* p) {
            if (dynamic_cast<CVFxCrsValueBoxVFD*>(p)) shown.push_back(ParamOf(p));
        });
        return shown;
    }

    HookInstaller<FxPageScriptLookup> pages{gFxPageScripts, &PartsTestPages};
};

TEST_F(VFxPagePartsTest, EachChannelSwitchesItsOwnRowsAlsoOnceThePageIsBuiltAgain)
{
    const int a = kPartsTestFeedback, b = kPartsTestFeedback + kPartsTestChannelB;
    OpenPage(0, kFxAlgoDextalX2);
    EXPECT_NE(Nth<CVFxDextalPaneBg>(1), nullptr) << "the record's panel, twice";
    EXPECT_EQ(Windows(), (std::vector<int>{a, b}));
    Load(Values(kPartsTestSync + kPartsTestChannelB), 1);
    Ticks(3);
    EXPECT_EQ(Windows(), (std::vector<int>{a, kPartsTestOut + kPartsTestChannelB}));
    // Built again, the page names the same scripts, and the blocks shown
    // still switch by them.
    EXPECT_TRUE(BuildVFxPage(kPartsTestPage).Bytes() == FxPageScript(&BuildVFxPageOf<kPartsTestPage>).Bytes());
    Load(Values(kPartsTestSync), 1);
    Load(Values(kPartsTestSync + kPartsTestChannelB), 0);
    Ticks(3);
    EXPECT_EQ(Windows(), (std::vector<int>{kPartsTestOut, b}));
}

}  // namespace
