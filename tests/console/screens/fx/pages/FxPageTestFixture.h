// Fixture of the effect page tests: FX EDIT open on a unit whose algorithm
// has the page, the page's controls found by their parameter, and the
// dials driven as a user does (cursor keys, the value encoder, the mouse).
#pragma once

#include <string>
#include <vector>

#include "console/hmi/input/HMIKey.h"
#include "console/panel/CurrentPanelHandlers.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/FxUnitPrmDesc.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/fx/FxEditValueBoxes.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "host/ui/pane/LKeyManager.h"

namespace fxpagetest {

using namespace vfxtest;

// The panel encoder that steps the focused cursor.
constexpr int kValueEncoder = 6;

class FxPageTest : public VFxTest {
protected:
    void SetUp() override
    {
        VFxTest::SetUp();
        // The vintage pages' font, blank formatter and painters, as start-up
        // builds them.
        CreateVFxValueGlobals();
        CreateVFxPainters();
        ASSERT_EQ(KeyManager(), nullptr);
        StartKeyManager();  // the host keyboard, whose Shift the steppers read
        CreateFxEditKeyHandler();
        // Every unit starts on page 0 (the pages outlive a test).
        for (int unit = 0; unit < kFxUnitCount; ++unit) {
            GetTargetFxServer().Select(unit, -1, true);
            FxEditPageServer().SelectPage(0, true);
        }
        GetTargetFxServer().Select(0, -1, true);
        Ticks(2);
    }
    void TearDown() override
    {
        CloseAll();
        DestroyFxEditKeyHandler();
        StopKeyManager();
        DestroyVFxPainters();
        DestroyVFxValueGlobals();
        VFxTest::TearDown();
    }
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        return ConsoleTaskTest::MatchesLcd("screens/fx/pages/" + name);
    }

    // The algorithm loaded into a unit with its parameters at their
    // defaults, as a library recall loads it.
    void LoadAlgorithm(int unit, int algorithm)
    {
        Load(Fx(unit, kUnitPrmAlgorithm), algorithm);
        for (int n = 0; n < GetFxAlgoPrmCount(algorithm); ++n)
            if (const SFxPrmDesc* desc = GetFxUnitPrmDesc(unit, n))
                Load(Fx(unit, kUnitPrmValues, n), desc->mDefault);
        Ticks(3);
    }
    // FX EDIT of `unit` with `algorithm` (loaded unless the unit has it), on `page`.
    void OpenPage(int unit, int algorithm, int page = 0)
    {
        if (Get(Fx(unit, kUnitPrmAlgorithm)) != algorithm) LoadAlgorithm(unit, algorithm);
        if (!FxPopup() || GetTargetFxServer().GetUnit() != unit) Key(kFxEditFirstKey + unit);
        ASSERT_NE(FxPopup(), nullptr);
        ASSERT_EQ(GetTargetFxServer().GetUnit(), unit);
        if (page != FxEditPageServer().GetPage(unit)) FxEditPageServer().SelectPage(page, false);
        Ticks(4);
        ASSERT_EQ(PageBlock()->GetState(), algorithm << 16 | page);
    }
    static CHMIWindow* FxPopup() { return FxEditUniWindow().FindOpenWindow(); }
    static CLCDPanePrmBlkEditFxPrms* PageBlock() { return Nth<CLCDPanePrmBlkEditFxPrms>(0); }

    // The effect parameter a pane's control asks for (-1: none).
    static int ParamOf(CHMIPane* pane)
    {
        auto* holder = dynamic_cast<CHMICtrlHolder*>(pane);
        auto* control = holder ? dynamic_cast<CUICtrlPrmSelFx*>(holder->GetControl()) : nullptr;
        return control ? static_cast<int>((static_cast<uint32_t>(control->GetRequestedId()) >> 8) & 0xFF) : -1;
    }
    // The i-th pane of type T of the page bound to parameter n.
    template <class T>
    static T* OnParam(int n, int i = 0)
    {
        T* found = nullptr;
        Walk(PageBlock(), [&](CHMIPane* p) {
            if (auto* t = dynamic_cast<T*>(p); t && !found && ParamOf(p) == n && i-- == 0) found = t;
        });
        return found;
    }
    static CLCDCrsDialSP* Dial(int n, int i = 0) { return OnParam<CLCDCrsDialSP>(n, i); }
    static CLCDPaneValueBox* Box(int n, int i = 0) { return OnParam<CLCDPaneValueBox>(n, i); }
    // What a value box shows: its title and its value's text.
    static std::string Title(CLCDPaneValueBox* box) { return box && box->GetTitle() ? box->GetTitle() : "?"; }
    static std::string Shown(CLCDPaneValueBox* box)
    {
        if (!box || !box->GetFormatter()) return "?";
        char text[64] = {};
        box->GetFormatter()->Format(box->GetDisplayValue(), text, sizeof text);
        return text;
    }
    // The radio buttons of the page, in script order, and the one with a caption.
    static std::vector<CLCDCrsRadioBlue*> Radios()
    {
        std::vector<CLCDCrsRadioBlue*> all;
        Walk(PageBlock(), [&](CHMIPane* p) {
            if (auto* r = dynamic_cast<CLCDCrsRadioBlue*>(p)) all.push_back(r);
        });
        return all;
    }
    // The focused cursor of the popup.
    static CHMICursor* Focused() { return FxPopup() ? FxPopup()->GetOwnGroup()->GetCurrent() : nullptr; }
    // Turns of the value encoder on the focused cursor, with Shift held or not.
    void Turn(int detents, bool shift = false)
    {
        KeyManager()->SetModifiers(shift, false);
        PostEncoderTurn(kValueEncoder, detents);
        KeyManager()->SetModifiers(false, false);
        Ticks(2);
    }
    void Right() { Key(kHMIKeyCursorRight); }
    void Left() { Key(kHMIKeyCursorLeft); }
    // Withdraws (or gives back) the logged-in user's right on an effect unit.
    void FxRight(int unit, bool granted) { SetUser(UserPrmId(kUserPrmFxAccess, unit), granted ? 1 : 0); }
};

}  // namespace fxpagetest
