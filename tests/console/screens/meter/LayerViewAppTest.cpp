// The running program: METER, then F2 (F-key 1), shows LAYER VIEW with
// layout E on the first fader layer; the replica's "CH 17-32" key moves
// every strip to CH 17-32, and a click on strip 2's fader selects CH 19.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::kLcdLeft;

// Panel points: the METER key and the "CH 17-32" layer key; on the LCD (the
// screen area at (1, 46)), strip 2's fader track (strip group at (40, 49),
// strip 2 at x 80, the track at x 11-26 from y 231, 30 rows down).
constexpr int kLayerViewMeterKeyX = 855, kLayerViewMeterKeyY = 115;
constexpr int kLayer2KeyX = 888, kLayer2KeyY = 479;
constexpr int kStrip2FaderX = kLcdLeft + 1 + 40 + 80 + 18, kStrip2FaderY = kLcdLeft + 46 + 49 + 231 + 30;

using LayerViewApp = AppAtStart;

TEST_F(LayerViewApp, TheStripsFollowTheLayerAndAClickSelects)
{
    ASSERT_TRUE(Click(kLayerViewMeterKeyX, kLayerViewMeterKeyY));
    ASSERT_TRUE(app.SendKey("F2"));
    EXPECT_TRUE(Shows("screens/routing/app_layer_view")) << "layout E on CH 1-16";

    ASSERT_TRUE(Click(kLayer2KeyX, kLayer2KeyY));
    EXPECT_TRUE(Shows("screens/routing/app_layer_view_ch17")) << "every strip on CH 17-32";

    ASSERT_TRUE(Click(kStrip2FaderX, kStrip2FaderY));
    EXPECT_TRUE(Shows("screens/routing/app_layer_view_ch19")) << "CH 19 selected, its fader focused";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
