// The metering points' texts of METER and LAYER VIEW: each point after each
// other one (and a value without a text) leaves the two panes as a whole
// redraw of their screen shows them; a text reaches below its pane.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/params/id/PrmNames.h"
#include "console/screens/meter/MeterSetup.h"
#include "support/LcdArea.h"

namespace metertest {

// `set` writes a system parameter and lets the screen draw.
inline void CheckMeteringPointFields(CHMIPane* ch, CHMIPane* bus, const std::function<void(PrmId, int)>& set)
{
    ASSERT_NE(ch, nullptr);
    ASSERT_NE(bus, nullptr);
    const struct {
        CHMIPane* pane;
        PrmId point;
        std::vector<int> values;
    } fields[] = {
        {ch, SysPrmId(kSysPrmMeterChPoint), {kMeterChPointPreamp, kMeterChPointPreFader, kMeterChPointPostFader, 3}},
        {bus,
         SysPrmId(kSysPrmMeterBusPoint),
         {kMeterBusPointPreEq, kMeterBusPointPreFader, kMeterBusPointPostLimiter, 3}},
    };
    for (const auto& field : fields)
        for (int before : field.values)
            for (int after : field.values) {
                set(field.point, before);
                set(field.point, after);
                EXPECT_TRUE(test::ShowsAsRedrawnWhole(*field.pane, 4))
                    << std::hex << field.point << std::dec << ": " << before << " then " << after;
            }
}

}  // namespace metertest
