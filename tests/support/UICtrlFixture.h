// Fixture of the control and lock tests: a fresh project with every store
// (every access switch of the user allowed), the target servers, the shared
// steppers and locks, and the sub-display.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "console/hmi/control/HMIControl.h"
#include "console/runtime/Periodical.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/target/TargetCh.h"
#include "support/ProjectFixture.h"
#include "support/SubDispChecks.h"
#include "console/widgets/ui/UICtrlGlobals.h"

namespace ctrltest {

class UICtrlTest : public projtest::ProjectTest {
protected:
    void SetUp() override
    {
        CreateHMIPeriodicalService();
        projtest::ProjectTest::SetUp();
        MakeSelectedChannel();
        CreateTargetChServers();
        CreateUICtrlGlobals();
        CreateLCDSubDisp();
    }
    void TearDown() override
    {
        DestroyLCDSubDisp();
        DestroyUICtrlGlobals();
        DestroySelectedChannel();
        DestroyTargetChServers();
        projtest::ProjectTest::TearDown();
    }
    // A fixture whose selected channel is the panel's own server makes it here.
    virtual void MakeSelectedChannel() {}
    virtual void DestroySelectedChannel() {}
    static void SetUser(PrmId id, int value)
    {
        ASSERT_TRUE(gLocalUsrPrmRW->Set(id, value)) << std::hex << id;
        ASSERT_EQ(gLocalUsrPrmRW->Get(id), value) << std::hex << id;
    }
    static void Tick() { GetHMIPeriodicalService()->TickAll(); }
    static std::vector<uint8_t> PrmLayerPixels() { return subdisptest::PrmLayerPixels(); }
    static void ClearSubDisp() { subdisptest::ClearSubDisp(); }
    static bool ShowsOperationDenied() { return subdisptest::ShowsOperationDenied(); }
};

// A holder built from the script fields of a control of kind C on id.
template <class C>
std::unique_ptr<CHMICtrlHolder> MakeHolder(PrmId id)
{
    CHMIScriptWriter w;
    w.Raw(HMICtrl<C>(id).bytes);
    const std::vector<uint8_t> bytes = w.TakeBytes();
    CDataStreamTable stream(bytes.data(), static_cast<int>(bytes.size()));
    return std::make_unique<CHMICtrlHolder>(stream);
}

// The control holders among the window's children, in order.
inline std::vector<CHMIPaneCtrlHolder*> HoldersOf(CHMIWindow& window)
{
    std::vector<CHMIPaneCtrlHolder*> holders;
    for (CHMIPane* p = window.GetFirstChild(); p; p = p->GetNextSibling())
        if (auto* h = dynamic_cast<CHMIPaneCtrlHolder*>(p)) holders.push_back(h);
    return holders;
}

using projtest::SysId;
using projtest::UserId;

}  // namespace ctrltest
