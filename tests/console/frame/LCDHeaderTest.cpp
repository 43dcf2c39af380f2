// The header of the screen frame (the selected channel, its input patch
// under it, the snake link, clock and scene) after channels are selected
// with the panel's layer and SEL keys: back on CH 1 it is the header of a
// fresh console on CH 1, pixel for pixel.  The patch line's text reaches a
// row below its pane, so a text that its pane's fill alone erased left the
// bottom of "NO ASSIGN" under "INPUT1".
#include <gtest/gtest.h>

#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "support/ConsoleTaskFixture.h"
#include "support/LcdArea.h"

namespace {

struct SHeaderPath {
    const char* what;
    int layer;  // the layer key (0 CH 1-16, 1 CH 17-32, 2 AUX Mtx/Dca)
    int strip;  // the SEL key on it
    int kind;   // the channel that selects
    int index;
};

class LCDHeader : public consoletest::ConsoleTaskTest, public ::testing::WithParamInterface<SHeaderPath> {
protected:
    // The header and the frame line below it.
    static test::LcdArea Header() { return test::TakeLcdArea(CHMIRect(0, 0, 800, 46)); }
    // A layer key, then a SEL key of that layer, as on the panel.
    void Select(int layer, int strip)
    {
        Key(kUIKeyGroupLayer << 7 | layer);
        Key(kUIKeyGroupSel << 7 | strip);
        Ticks(4);
    }
};

TEST_P(LCDHeader, BackOnCh1ItIsTheHeaderOfAFreshConsole)
{
    ASSERT_EQ(gSelTargetCh->GetKind(), kTargetChCh);
    ASSERT_EQ(gSelTargetCh->GetIndex(), 0);
    const test::LcdArea fresh = Header();

    Select(GetParam().layer, GetParam().strip);
    ASSERT_EQ(gSelTargetCh->GetKind(), GetParam().kind);
    ASSERT_EQ(gSelTargetCh->GetIndex(), GetParam().index);
    EXPECT_FALSE(test::SameLcdArea(Header(), fresh)) << "the header names the channel";

    Select(0, 0);
    ASSERT_EQ(gSelTargetCh->GetKind(), kTargetChCh);
    ASSERT_EQ(gSelTargetCh->GetIndex(), 0);
    EXPECT_TRUE(test::SameLcdArea(Header(), fresh));
}

// AUX 1 and MTX 1 show "NO ASSIGN", CH 17 "INPUT17".
const SHeaderPath kHeaderPaths[] = {
    {"Aux1", 2, 0, kTargetChAux, 0},
    {"Mtx1", 2, 8, kTargetChMtx, 0},
    {"Ch17", 1, 0, kTargetChCh, 16},
};
INSTANTIATE_TEST_SUITE_P(Paths, LCDHeader, ::testing::ValuesIn(kHeaderPaths),
                         [](const ::testing::TestParamInfo<SHeaderPath>& info) { return info.param.what; });

}  // namespace
