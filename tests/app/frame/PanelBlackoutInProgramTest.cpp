// The panel blackout in the running program: the DISPLAY BLACKOUT user key
// with the blackout enabled darkens the replica's lamps, except the groups
// excluded, and a waking key brings them back.
#include <gtest/gtest.h>

#include <vector>

#include "console/panel/PanePanelSwLED.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SysPrmRW.h"
#include "console/task/userbtn/UserBtnHandlers.h"
#include "console/task/userbtn/UserBtnManager.h"
#include "host/os/os_x11_probe.h"
#include "support/AppPanelFixture.h"

namespace {

class PanelBlackoutInProgram : public test::AppPanelInputFixture {
protected:
    // The replica's keys with LED numbers first..first + 99.
    std::vector<CPanePanelSwLED*> Keys(int first) const
    {
        std::vector<CPanePanelSwLED*> keys;
        std::vector<LPane*> todo{root};
        while (!todo.empty()) {
            LPane* p = todo.back();
            todo.pop_back();
            if (auto* key = dynamic_cast<CPanePanelSwLED*>(p))
                if (key->GetLedNumber() >= first && key->GetLedNumber() < first + 100) keys.push_back(key);
            for (LPane* c = p->Children().GetTop(); c; c = c->GetNextObject()) todo.push_back(c);
        }
        return keys;
    }
    // How many of them are lit.
    int Lit(int first) const
    {
        int lit = 0;
        for (CPanePanelSwLED* key : Keys(first)) lit += key->GetLedState() != 0;
        return lit;
    }
    // SEL, ON (the strips' mute keys), layer and screen keys.
    static constexpr int kSel = 100, kOn = 300, kLayer = 0, kScreen = 400;
};

TEST_F(PanelBlackoutInProgram, TheLampsGoDarkExceptTheExcludedGroupsAndComeBack)
{
    // DISPLAY BLACKOUT on user key 1; the panel blackout enabled, of its
    // groups (layer, ON, SOLO, SEL keys) only the SEL keys excluded.
    gLocalUsrPrmRW->Set(UserPrmId(0x10, 0), 13);
    ASSERT_TRUE(Pump([] { return dynamic_cast<CUIUserBtnHndlUniWin*>(gUIUserBtnManager->GetHandler(0)) != nullptr; }));
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmLedBlackoutEnable), 1));
    for (int group = 0; group < 4; ++group)
        ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmLedBlackoutParts, 0, group), group == 3 ? 1 : 0));
    // The first strip's ON key lights.
    CPanePanelSwLED* on1 = nullptr;
    ASSERT_TRUE(Pump([&] {
        for (CPanePanelSwLED* key : Keys(kOn))
            if (key->GetLedNumber() == kOn) on1 = key;
        return on1 != nullptr;
    }));
    ASSERT_TRUE(input.Click(on1->GetRootRect()));
    ASSERT_TRUE(Pump([&] { return Lit(kSel) > 0 && Lit(kOn) > 0 && Lit(kLayer) > 0 && Lit(kScreen) > 0; }))
        << "lit before";
    const int sel = Lit(kSel), on = Lit(kOn), layer = Lit(kLayer), screen = Lit(kScreen);

    ASSERT_TRUE(input.Key("1", os::X11Probe::kAlt));
    ASSERT_TRUE(Pump([] { return gLocalSysPrmRW->Get(SysPrmId(kSysPrmLedBlackout)) == 1; })) << "the backlight off";
    EXPECT_TRUE(Pump([&] { return Lit(kOn) == 0 && Lit(kLayer) == 0 && Lit(kScreen) == 0; }))
        << "ON, layer and screen key lamps dark";
    EXPECT_EQ(Lit(kSel), sel) << "the SEL keys are excluded";

    // Including the SEL keys while dark darkens them too.
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmLedBlackoutParts, 0, 3), 0));
    EXPECT_TRUE(Pump([&] { return Lit(kSel) == 0; }));

    ASSERT_TRUE(input.Key("Escape"));  // wakes the console
    EXPECT_TRUE(Pump([&] {
        return Lit(kSel) == sel && Lit(kOn) == on && Lit(kLayer) == layer && Lit(kScreen) == screen;
    })) << "all back";
    EXPECT_EQ(gLocalSysPrmRW->Get(SysPrmId(kSysPrmLedBlackout)), 0);
}

}  // namespace
