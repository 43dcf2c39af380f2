// Fixture of the effect page tests: FX EDIT opened through its unit key on
// a page of an algorithm (the program's page table), and the page's value
// boxes, dials, switches and radios found by the effect parameter they show.
#pragma once

#include <string>

#include "console/hmi/window/LCDWindow.h"
#include "console/panel/CurrentPanelHandlers.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/fx/FxEditValueBoxes.h"
#include "console/screens/vfx/VFxTestFixture.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "host/ui/pane/LKeyManager.h"

namespace fxpagetest {

using vfxtest::Fx;

// The value dial among the panel encoders.
constexpr int kValueDialEncoder = 6;

class FxPageShowTest : public vfxtest::VFxTest {
protected:
    void SetUp() override
    {
        VFxTest::SetUp();
        CreateFxEditKeyHandler();
        StartKeyManager();
        // Every unit starts on page 0 (the pages outlive a test).
        for (int unit = 0; unit < kFxUnitCount; ++unit) {
            GetTargetFxServer().Select(unit, -1, true);
            const int algorithm = Get(Fx(unit, kUnitPrmAlgorithm));
            Load(Fx(unit, kUnitPrmAlgorithm), 2);
            FxEditPageServer().SelectPage(0, true);
            Load(Fx(unit, kUnitPrmAlgorithm), algorithm);
        }
        GetTargetFxServer().Select(0, -1, true);
        Ticks(2);
    }
    void TearDown() override
    {
        KeyManager()->SetModifiers(false, false);
        StopKeyManager();
        CloseAll();
        DestroyFxEditKeyHandler();
        VFxTest::TearDown();
    }
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        return ConsoleTaskTest::MatchesLcd("screens/fx/pages/" + name);
    }

    static CHMIWindow* FxPopup() { return FxEditUniWindow().FindOpenWindow(); }
    // Unit `unit` loaded with `algorithm` at its defaults, FX EDIT opened on
    // it with its unit key, then the page key of `page` pressed.
    void ShowPage(int unit, int algorithm, int page)
    {
        Load(Fx(unit, kUnitPrmAlgorithm), algorithm);
        for (int n = 0; n < GetFxAlgoPrmCount(algorithm); ++n)
            Load(Fx(unit, kUnitPrmValues, n), GetFxUnitPrmDesc(unit, n)->mDefault);
        Ticks(3);
        if (FxPopup() && GetTargetFxServer().GetUnit() == unit) Key(kFxEditFirstKey + unit);
        Key(kFxEditFirstKey + unit);
        ASSERT_NE(FxPopup(), nullptr);
        ASSERT_EQ(GetTargetFxServer().GetUnit(), unit);
        if (page != ShownPage()) {
            CHMIFKeyCmdr* key = FxPopup()->FindCmdr(page, -1);
            ASSERT_NE(key, nullptr);
            key->Execute();
            Ticks(4);
        }
        ASSERT_EQ(ShownPage(), page);
    }
    static int ShownPage()
    {
        auto* block = Nth<CLCDPanePrmBlkEditFxPrms>(0);
        return block ? block->GetState() & 0xFFFF : -1;
    }

    // The effect parameter a control is bound to (its selector item); -1
    // for a control on another of the unit's values (the header strip's).
    static int ParamOf(CHMICtrlHolder* holder)
    {
        auto* control = holder ? dynamic_cast<CUICtrlPrmSelFx*>(holder->GetControl()) : nullptr;
        if (!control) return -1;
        const auto id = static_cast<uint32_t>(control->GetRequestedId());
        return (id & 0xFF) == kUnitPrmValues ? static_cast<int>((id >> 8) & 0xFF) : -1;
    }
    // The k-th pane of type T on the shown page bound to parameter n.
    template <class T>
    static T* OnParam(int n, int k = 0)
    {
        for (int i = 0; T* pane = Nth<T>(i); ++i)
            if (ParamOf(pane) == n && k-- == 0) return pane;
        return nullptr;
    }
    static CLCDPaneVBoxEditFxWS* Box(int n) { return OnParam<CLCDPaneVBoxEditFxWS>(n); }
    static CLCDCrsDialSP* Dial(int n) { return OnParam<CLCDCrsDialSP>(n); }
    static CLCDCrsColorBtnSwBF* Switch(int n) { return OnParam<CLCDCrsColorBtnSwBF>(n); }
    // The box's title and text as it draws them.
    static std::string Shown(CLCDPaneValueBox* box)
    {
        if (!box) return "no box";
        char text[32] = "";
        if (box->GetFormatter()) box->GetFormatter()->Format(box->GetDisplayValue(), text, sizeof text);
        return std::string(box->GetTitle() ? box->GetTitle() : "") + "|" + text;
    }
    static CHMICursor* Focused() { return FxPopup() ? FxPopup()->GetOwnGroup()->GetCurrent() : nullptr; }

    // The value dial turned by `detents`, Shift held or not.
    void TurnValueDial(int detents, bool shift = false)
    {
        KeyManager()->SetModifiers(shift, false);
        PostEncoderTurn(kValueDialEncoder, detents);
        Ticks(2);
        KeyManager()->SetModifiers(false, false);
    }
    // Parameter n of the unit shown.
    static int Value(int n) { return Get(Fx(GetTargetFxServer().GetUnit(), kUnitPrmValues, n)); }
    static void SetValue(int n, int value) { Load(Fx(GetTargetFxServer().GetUnit(), kUnitPrmValues, n), value); }
};

}  // namespace fxpagetest
