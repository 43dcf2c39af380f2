/*
 * Describes the effect edit popup in a script built once, and opens, retargets or closes it from a
 * range of four keys. The popup follows whatever unit the target-effect server holds, so a key
 * first selects its unit there and then opens the window. Each unit has a cursor memo in static
 * storage, which outlives the popup and is handed to its cursor group on construction and on a
 * change of unit.
 */
#include "console/screens/fx/FxEditUniWindow.h"

#include <memory>

#include "console/kit/fx/FxControls.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

constexpr int kFxEditPopupHeight = 381;
constexpr int kFxEditCloseKey = 7;

std::unique_ptr<CUIActionRangeKeyHandler> gFxEditKeyHandler;

}  // namespace

CLCDWinPopupEditFx::CLCDWinPopupEditFx(CDataStream& stream, CHMIPane* parent) : CLCDWinPopupGeqFader(stream, parent)
{
    GetOwnGroup()->SetMemo(FxEditCrsMemo(CTargetFxListener::GetServer()->GetUnit()));
}

bool CLCDWinPopupEditFx::OnKey(int key)
{
    if (CLCDWinPopupGeqFader::OnKey(key)) return true;
    return HandlePopupChannelKey(this, key);
}

CHMICtrlLock* CLCDWinPopupEditFx::GetGeqBandLock() { return gFxCtrlLocks ? &gFxCtrlLocks->selFx : nullptr; }

void CLCDWinPopupEditFx::OnTargetFxChanged()
{
    CHMICrsGroup* group = GetOwnGroup();
    group->LoseFocus();  // keeps the focused cursor in the old unit's memo
    group->SetMemo(FxEditCrsMemo(CTargetFxListener::GetServer()->GetUnit()));
    group->RestoreFocus();
}

CHMICrsMemo* FxEditCrsMemo(int unit)
{
    static CHMICrsMemo memos[kFxUnitCount];
    return unit >= 0 && unit < kFxUnitCount ? &memos[unit] : nullptr;
}

const CHMIScript& FxEditPopupScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupEditFx>(HMIPt(-1, -1), HMISz(-1, kFxEditPopupHeight), "FX EDIT", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPanePrmBlkEditFx>(HMIPt(0, 0), HMISz(702, 327));
                // Keys 0 to 6 serve pages and commands; 7 is both the loop's bound and the number
                // of F8.
                for (int k = 0; k < kFxEditCloseKey; ++k) b.Add<CLCDFKeyCmdrEditFx>(k);
                b.Add<CLCDFKeyCmdr>(kFxEditCloseKey, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

CLCDUniStatusWindow& FxEditUniWindow()
{
    static CLCDUniStatusWindow window(&FxEditPopupScript());
    return window;
}

bool ToggleFxEditForKey(int key)
{
    // Key 389 gives unit 1.
    const int unit = key - kFxEditFirstKey;
    if (unit < 0 || unit >= kFxUnitCount) return false;
    CLCDUniStatusWindow& window = FxEditUniWindow();
    CTargetFxServer& server = GetTargetFxServer();
    if (window.FindOpenWindow() && server.GetUnit() == unit) return window.Close();
    // The selection comes before Open because the popup's constructor takes the memo of the
    // server's current unit.
    if (server.GetUnit() != unit) server.Select(unit, -1, false);
    return window.Open(nullptr, 0);
}

void CreateFxEditKeyHandler()
{
    // A second call returns here and so leaves the remembered cursors as they are.
    if (gFxEditKeyHandler) return;
    // A new console session opens each unit's FX EDIT on its first cursor.
    for (int unit = 0; unit < kFxUnitCount; ++unit) *FxEditCrsMemo(unit) = CHMICrsMemo();
    gFxEditKeyHandler =
        std::make_unique<CUIActionRangeKeyHandler>(kFxEditFirstKey, kFxEditLastKey, &ToggleFxEditForKey);
}

void DestroyFxEditKeyHandler() { gFxEditKeyHandler.reset(); }
