/*
 * Makes and deletes the single set of direct panel keys and implements the solo clear key, whose
 * lamp follows one listened parameter and is redrawn when that parameter or the panel layer
 * changes.
 */
#include "console/panel/UISelChDirSwHandlers.h"

#include "console/hmi/input/HMIKey.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmSoloManager.h"
#include "console/params/store/SceneRW.h"

CUISelChDirSwHandlers* gUISelChDirSwHandlers = nullptr;

// The listener base joins the list of gUIPanelLayer during construction, so the panel layer must
// exist before this handler is made.
CUISoloClearSwHandler::CUISoloClearSwHandler(int code, int led)
    : CUIGlobalKeyHandler(code), CUIPanelLayerListener(gUIPanelLayer), mLed(led)
{
    InitPrm(kMonSoloModeId);
    RefreshLed();
}

bool CUISoloClearSwHandler::OnKeyAction(int)
{
    if (gCurSceneRW)
        if (CPrmSoloManager* solo = gCurSceneRW->GetSoloManager()) solo->ClearCurrentSolo();
    return true;
}

void CUISoloClearSwHandler::OnChange()
{
    CPrmListener::OnChange();
    RefreshLed();
}

void CUISoloClearSwHandler::RefreshLed()
{
    SetUILed(mLed, GetValue() != 0 ? CHMILEDManager::kBlink : CHMILEDManager::kOff);
}

CUISelChDirSwHandlers::CUISelChDirSwHandlers()
    : mEq(kKeyEq, kLedEq, kChPrmEqSw, "EQ", 1 << 8, 6, 1),
      mHpf(kKeyHpf, kLedHpf, kChPrmHpfSw, "HPF", 1 << 4, 3, 255),
      mTalkback(kKeyTalkback, kLedTalkback, kTalkbackSwId),
      mSoloClear(kKeySoloClear, kLedSoloClear),
      mPhantom(kKeyPhantom, kLedPhantom),
      mPad(kKeyPad, kLedPad)
{
}

void CreateUISelChDirSwHandlers()
{
    // A repeated call keeps the existing set, so its keys and listeners are not made twice.
    if (!gUISelChDirSwHandlers) gUISelChDirSwHandlers = new CUISelChDirSwHandlers;
}

void DestroyUISelChDirSwHandlers()
{
    delete gUISelChDirSwHandlers;
    gUISelChDirSwHandlers = nullptr;
}
