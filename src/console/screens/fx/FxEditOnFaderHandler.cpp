/*
 * Holds the range of GEQ bands on the faders and ties popup, handlers and listeners together.
 * Range changes go out through gPrmNotifierVar. A handler sits in its popup's list and a listener
 * in its handler's list; listener and handler unlink from each other on destruction, so either of
 * them may go first. The GEQ handler adds a panel fader per strip and maps MUTE keys and lamps to
 * the bands.
 */
#include "console/screens/fx/FxEditOnFaderHandler.h"

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/panel/PanelLeds.h"
#include "console/panel/UIPanelChFader.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/notify/PrmNotifiers.h"
#include "console/screens/fx/rack/GeqFaderPopup.h"
#include "console/widgets/ui/ModelConfig.h"

int8_t GeqOnFaderRange = 0;

void SetGeqOnFaderRange(int range)
{
    // Setting the same range again tells nobody, which also ends the chain when a listener sets
    // the range it was just told about.
    if (GeqOnFaderRange == static_cast<int8_t>(range)) return;
    GeqOnFaderRange = static_cast<int8_t>(range);
    if (gPrmNotifierVar) gPrmNotifierVar->NotifyChanged(CPrmListenerVarChar::VarId(&GeqOnFaderRange));
}

namespace {

CLCDWinPopupGeqFader* OnFaderPopupOf(CHMIPane* pane)
{
    // A root window of another type gives null, and the handler then joins no list and makes no
    // band faders.
    return pane ? dynamic_cast<CLCDWinPopupGeqFader*>(pane->GetRootWindow()) : nullptr;
}

}  // namespace

// ---- the handler

CFxEditOnFaderHandler::CFxEditOnFaderHandler(CLCDWinPopupGeqFader* popup) : mPopup(popup)
{
    if (mPopup) mPopup->GetOnFaderHandlers().AddTail(this);
}

CFxEditOnFaderHandler::CFxEditOnFaderHandler(CHMIPane* pane) : CFxEditOnFaderHandler(OnFaderPopupOf(pane)) {}

CFxEditOnFaderHandler::~CFxEditOnFaderHandler()
{
    // After this the loop empties the listener list: each SetHandler(nullptr) removes the first
    // entry, so GetFirst moves on until none is left.
    Leave();
    while (CFxEditOnFaderListener* l = mListeners.GetFirst()) l->SetHandler(nullptr);
}

void CFxEditOnFaderHandler::Leave()
{
    if (mPopup) mPopup->GetOnFaderHandlers().Remove(this);
    // Clearing the pointer makes a second call harmless, such as the destructor's after the popup
    // has already called Leave.
    mPopup = nullptr;
}

void CFxEditOnFaderHandler::NotifyOnFaderListeners()
{
    for (CFxEditOnFaderListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnFaderModeChanged();
}

// ---- the GEQ band handler

CFxEditOnFaderHndlrGeq::CFxEditOnFaderHndlrGeq(CHMIPane* pane) : CFxEditOnFaderHandler(pane) { MakeBandFaders(); }

CFxEditOnFaderHndlrGeq::CFxEditOnFaderHndlrGeq(CLCDWinPopupGeqFader* popup) : CFxEditOnFaderHandler(popup)
{
    MakeBandFaders();
}

CFxEditOnFaderHndlrGeq::~CFxEditOnFaderHndlrGeq() = default;

void CFxEditOnFaderHndlrGeq::MakeBandFaders()
{
    CLCDWinPopupGeqFader* popup = GetPopup();
    if (!popup) return;
    for (int strip = 0; strip < kBandFaders; ++strip) {
        auto fader = std::make_unique<CUIPanelGeqFaderPrm>(popup);
        fader->SetStrip(strip);
        fader->SetLock(popup->GetGeqBandLock());
        mFaders[static_cast<size_t>(strip)] = std::move(fader);
    }
}

CUIPanelGeqFaderPrm* CFxEditOnFaderHndlrGeq::GetBandFader(int strip) const
{
    return strip >= 0 && strip < kBandFaders ? mFaders[static_cast<size_t>(strip)].get() : nullptr;
}

CUIPanelChFader* CFxEditOnFaderHndlrGeq::GetFader(int strip) { return GetBandFader(strip); }

void CFxEditOnFaderHndlrGeq::UpdateMuteLed(int strip)
{
    if (!gPanelReplicaView) return;
    const CUIPanelGeqFaderPrm* fader = GetBandFader(strip);
    // A negative band means the strip has none; a cached value of 0 is flat.
    const bool off = fader && fader->GetBand() >= 0 && fader->GetCachedValue() != 0;
    gPanelReplicaView->SetChMuteLED(strip, off ? CModelConfig::kLedBlink : CModelConfig::kLedOff);
}

void CFxEditOnFaderHndlrGeq::OnMutePress(int strip)
{
    if (CUIPanelGeqFaderPrm* fader = GetBandFader(strip); fader && fader->GetBand() >= 0) fader->Flatten();
}

void CFxEditOnFaderHndlrGeq::OnRangeChanged() { RefreshPanelMuteLeds(-1); }

// ---- listeners

CFxEditOnFaderListener::~CFxEditOnFaderListener() { SetHandler(nullptr); }

void CFxEditOnFaderListener::SetHandler(CFxEditOnFaderHandler* h)
{
    // Needs the old mHandler, so it comes before the assignment. Setting the same handler again
    // moves the listener to the end of its list.
    if (mHandler) mHandler->GetOnFaderListeners().Remove(this);
    mHandler = h;
    if (mHandler) mHandler->GetOnFaderListeners().AddTail(this);
}
