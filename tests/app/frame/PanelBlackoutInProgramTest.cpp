// The panel blackout in the running program: the DISPLAY BLACKOUT user key
// with the blackout enabled darkens the replica's lamps, except the groups
// excluded, and a waking key brings them back.
#include <gtest/gtest.h>

#include <vector>

#include "console/panel/PanePanelSwLED.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SysPrmRW.h"
#include "console/screens/userbtn/UserBtnManager.h"
#include "host/os/os_x11_probe.h"
#include "support/AppPanelFixture.h"

namespace {

class PanelBlackoutInProgram : public test::AppPanelInputFixture {
protected:
    // How many lamps of the replica with LED numbers first..first + 99 are lit.
    int Lit(int first) const
    {
        int lit = 0;
        std::vector<LPane*> todo{root};
        while (!todo.empty()) {
            LPane* p = todo.back();
            todo.pop_back();
            if (auto* key = dynamic_cast<CPanePanelSwLED*>(p))
                if (key->GetLedNumber() >= first && key->GetLedNumber() < first + 100 && key->GetLedState() != 0) ++lit;
            for (LPane* c = p->Children().GetTop(); c; c = c->GetNextObject()) todo.push_back(c);
        }
        return lit;
    }
    static constexpr int kSel = 100, kOn = 300, kLayer = 0;
};

TEST_F(PanelBlackoutInProgram, TheLampsGoDarkExceptTheExcludedGroupsAndComeBack)
{
    // DISPLAY BLACKOUT on user key 1; the panel blackout enabled, SEL keys excluded.
    gLocalUsrPrmRW->Set(UserPrmId(0x10, 0), 13);
    ASSERT_TRUE(Pump([] { return gUIUserBtnManager->GetFunctionName(0) == "SYSTEM DISPLAY BLACKOUT"; }));
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmLedBlackoutEnable), 1));
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmLedBlackoutParts, 0, 3), 1));
    ASSERT_TRUE(Pump([&] { return Lit(kSel) > 0 && Lit(kOn) > 0 && Lit(kLayer) > 0; })) << "lit before";
    const int sel = Lit(kSel), on = Lit(kOn), layer = Lit(kLayer);

    ASSERT_TRUE(input.Key("1", os::X11Probe::kAlt));
    ASSERT_TRUE(Pump([] { return gLocalSysPrmRW->Get(SysPrmId(kSysPrmLedBlackout)) == 1; })) << "the backlight off";
    EXPECT_TRUE(Pump([&] { return Lit(kOn) == 0 && Lit(kLayer) == 0; })) << "ON and layer lamps dark";
    EXPECT_EQ(Lit(kSel), sel) << "the SEL keys are excluded";

    // Including the SEL keys while dark darkens them too.
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmLedBlackoutParts, 0, 3), 0));
    EXPECT_TRUE(Pump([&] { return Lit(kSel) == 0; }));

    ASSERT_TRUE(input.Key("Escape"));  // wakes the console
    EXPECT_TRUE(Pump([&] { return Lit(kSel) == sel && Lit(kOn) == on && Lit(kLayer) == layer; })) << "all back";
    EXPECT_EQ(gLocalSysPrmRW->Get(SysPrmId(kSysPrmLedBlackout)), 0);
}

}  // namespace
