// Every VFD window of the vintage pages, in each of the pages' modes, shows
// its parameter's minimum, maximum and zero whole (sign and every digit in
// its cells) and each differently from the others.
#include <set>
#include <string>
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/screens/fx/vintage/VFxPageFixture.h"

using namespace vfxpagetest;

namespace {

struct SWindowCase {
    const char* what;
    FxAlgo algorithm;
    std::vector<std::pair<int, int>> settings;  // (element, value) written before FX EDIT opens
};

// The modes that bring other windows: Halvern's NON LNR, Dextal's SYNC.
const SWindowCase kWindowCases[] = {
    {"Tapella", kFxAlgoTapella, {}},
    {"HalvernReverb", kFxAlgoHalvern, {}},
    {"HalvernNonLinear", kFxAlgoHalvern, {{1, 1}}},
    {"DextalTime", kFxAlgoDextalX2, {}},
    {"DextalSync", kFxAlgoDextalX2, {{16, 1}, {32, 1}}},
    {"Dimmo", kFxAlgoDimmo, {}},
    {"Veltro", kFxAlgoVeltroX2, {}},
    {"Sweepo", kFxAlgoSweepo, {}},
};

std::string WithoutLeadingBlanks(const std::string& s)
{
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

class VFxWindowRanges : public VFxPageTest, public ::testing::WithParamInterface<SWindowCase> {
protected:
    VFxWindowRanges() : VFxPageTest(GetParam().algorithm) {}
};

TEST_P(VFxWindowRanges, EachWindowShowsMinimumMaximumAndZeroWholeAndApart)
{
    for (const auto& [element, value] : GetParam().settings) Load(Fx(0, kUnitPrmValues, element), value);
    OpenFxEdit();
    int windows = 0;
    for (CHMIPaneCtrlHolder* holder : Controls()) {
        auto* box = dynamic_cast<CVFxCrsValueBoxVFD*>(holder);
        if (!box || !holder->GetControl() || box->GetFormatter() == gVFxValueFormatterDummyVFD) continue;
        const CHMIRange range = holder->GetControl()->GetRange();
        std::vector<int> values{range.min, range.max};
        if (range.min < 0 && range.max > 0) values.push_back(0);
        std::set<std::string> shown;
        for (int v : values) {
            SCOPED_TRACE("window on element " + std::to_string(BoundElement(holder)) + ", value " + std::to_string(v));
            const std::string text = box->ShownText(v);
            EXPECT_EQ(WithoutLeadingBlanks(text), WithoutLeadingBlanks(box->FormatText(v))) << "cut to its cells";
            shown.insert(WithoutLeadingBlanks(text));
        }
        EXPECT_EQ(shown.size(), values.size()) << "element " << BoundElement(holder) << " shows two values alike";
        ++windows;
    }
    EXPECT_GE(windows, 1);
}

INSTANTIATE_TEST_SUITE_P(Pages, VFxWindowRanges, ::testing::ValuesIn(kWindowCases),
                         [](const ::testing::TestParamInfo<SWindowCase>& info) { return info.param.what; });

}  // namespace
