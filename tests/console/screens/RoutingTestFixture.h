// Fixture of the routing screens' tests: the channel display's fixture (a
// fresh project with the scene rules and the HMI task running), with the
// routing screens' reviewed pictures and a popup built from a script.
#pragma once

#include <string>

#include "console/params/store/PrmWriteFlags.h"
#include "console/screens/channel/ChDispTestFixture.h"

namespace routingtest {

class RoutingTest : public chdisptest::ChDispTest {
protected:
    // Opens a popup of the given children and brings it up to date.
    CHMIWindow* OpenPopup(void (*children)(CHMIScriptBuilder&))
    {
        popup = CHMIScriptBuilder()
                    .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 300), "ROUTING", nullptr)
                    .Children(children)
                    .Build();
        CHMIWindow* w = OpenWindowScript(&popup);
        Ticks(4);
        return w;
    }
    // A value written past the scene rules, as a loaded project may hold it
    // (the rules refuse patches to ports without a unit, say).
    static void Raw(PrmId id, int value)
    {
        gCurSceneRW->SetChecked(id, value, kPrmWriteClamp);
        ASSERT_EQ(gCurSceneRW->Get(id), value) << std::hex << id;
    }
    // A system setting as the console or Setup may change it (also to the
    // value it has).
    static void Sys(PrmId id, int value)
    {
        gLocalSysPrmRW->Set(id, value);
        ASSERT_EQ(gLocalSysPrmRW->Get(id), value) << std::hex << id;
    }
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        return ConsoleTaskTest::MatchesLcd("screens/routing/" + name);
    }

    CHMIScript popup;
};

}  // namespace routingtest
