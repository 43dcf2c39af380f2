/*
 * Decides which handler serves each kind of panel item and hands over from the old one to the new
 * one. A window change enters through PanelHandlerSchemeWindowsChanged; the Select functions then
 * ask the open LCD windows through Choose, fall back to a default and swap only when the choice
 * differs. The results sit in the gCurPanel pointers, from which PanelStripKey routes key events.
 * The replica is refreshed after a swap, once the new handler is in place.
 */
#include "console/widgets/ui/UIPanelHandlers.h"

#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/PrmRW.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UISelectedEqBand.h"

constinit Hook<CUIPanelChStripHandler*> gPanelLayerStripHandler;
CUIPanelChSelHandler* gSelKeyOverrides[kSelKeyOverrides] = {};
constinit Hook<CUIPanelReplica*> gUIPanelReplica;

namespace {

// The value last written to system parameter 0x1700003A (-1: none yet).
int gLastMainCOnFader = -1;
bool gPanelHandlerSchemeRuns = false;  // between Start- and StopPanelHandlerScheme

// The first open LCD window that offers a handler through `offer`, else
// the default.
template <class H, class Offer>
H* Choose(Offer offer, H* fallback)
{
    // The window group's order is the priority: the first non-null offer wins, and a window that
    // offers null is passed over. Without a group the fallback is used at once.
    if (CLCDWindowGroup* group = GetLCDWindowGroup())
        for (CHMIWindow* w : group->GetWindows())
            if (auto* lcd = dynamic_cast<CLCDWindow*>(w))
                if (H* h = offer(lcd)) return h;
    return fallback;
}

// Swaps in `next` when it differs from the current handler; true when it did.
template <class H>
bool Swap(H*& current, H* next)
{
    if (current == next) return false;
    // The old handler is deactivated while it is still current, and the new one is activated when
    // `current` already points to it, so code run from Activate finds itself installed.
    if (current) current->Deactivate();
    current = next;
    if (next) next->Activate();
    return true;
}

// The new handler of a key kind shows every strip's lamp.
template <class H>
void UpdateAllLeds(H* handler)
{
    if (!handler) return;
    const int strips = ModelConfig().GetStripCount();
    for (int strip = 0; strip < strips; ++strip) handler->UpdateLed(strip);
}

void SelectStripHandler()
{
    CUIPanelChStripHandler* next = Choose<CUIPanelChStripHandler>(
        [](CLCDWindow* w) { return w->GetChStripHandler(); }, gPanelLayerStripHandler);
    // Swap does not fit here, because the strip set is handed over with DeactivateStrip and
    // ActivateStrip instead of Deactivate and Activate.
    if (next == gCurPanelChStripHandler) return;
    if (gCurPanelChStripHandler) gCurPanelChStripHandler->DeactivateStrip();
    gCurPanelChStripHandler = next;
    if (next) next->ActivateStrip();
}

template <class H, class Offer>
void SelectKeyHandler(H*& current, Offer offer, H* first)
{
    // A non-null `first` skips the windows altogether. The lamps are redrawn only after a real
    // swap; an unchanged handler keeps its lamps as they are.
    H* next = first ? first : Choose<H>(offer, static_cast<H*>(gPanelLayerStripHandler));
    if (Swap(current, next)) UpdateAllLeds(next);
}

void SelectSoloHandler()
{
    SelectKeyHandler<CUIPanelChSoloHandler>(
        gCurPanelChSoloHandler, [](CLCDWindow* w) { return w->GetChSoloHandler(); }, nullptr);
}

void SelectMuteHandler()
{
    SelectKeyHandler<CUIPanelChMuteHandler>(
        gCurPanelChMuteHandler, [](CLCDWindow* w) { return w->GetChMuteHandler(); }, nullptr);
}

void SelectMeterHandler()
{
    CUIPanelChMeterHandler* next = Choose<CUIPanelChMeterHandler>(
        [](CLCDWindow* w) { return w->GetChMeterHandler(); }, gPanelLayerStripHandler);
    if (Swap(gCurPanelChMeterHandler, next) && gUIPanelReplica) gUIPanelReplica->RefreshMeters();
}

}  // namespace

void SelectCurrentSelHandler()
{
    CUIPanelChSelHandler* override = nullptr;
    // The lowest filled slot wins: with slots 3 and 7 set, slot 3 is used. With none set,
    // `override` stays null and the windows are asked.
    for (CUIPanelChSelHandler* h : gSelKeyOverrides)
        if (h) {
            override = h;
            break;
        }
    SelectKeyHandler<CUIPanelChSelHandler>(
        gCurPanelChSelHandler, [](CLCDWindow* w) { return w->GetChSelHandler(); }, override);
}

void SelectCurrentFaderHandler(bool force)
{
    CUIPanelFaderHandler* next = Choose<CUIPanelFaderHandler>(
        [](CLCDWindow* w) { return w->GetFaderHandler(); }, gPanelLayerStripHandler);
    // Must be worked out before Swap, which makes both pointers equal.
    const bool changed = next != gCurPanelFaderHandler;
    if (changed) {
        if (gUIPanelReplica) gUIPanelReplica->SuspendFaderUpdates(true);
        Swap(gCurPanelFaderHandler, next);
        if (gUIPanelReplica) gUIPanelReplica->SuspendFaderUpdates(false);
    }
    // Runs after updates have resumed, and also for an unchanged handler when forced.
    if ((changed || force) && gUIPanelReplica) gUIPanelReplica->AssignAllFaders();
    const int mainC = gCurPanelFaderHandler && gCurPanelFaderHandler->IsMainCOnFader() ? 1 : 0;
    if (mainC != gLastMainCOnFader && gLocalSysPrmRW) {
        // Remembered only when the parameter store exists; without it the value stays unsent and
        // the next selection tries again.
        gLastMainCOnFader = mainC;
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmMainCFaderTouched), mainC);  // checked, sent, clamped
    }
    if (gCurPanelFaderHandler) gCurPanelFaderHandler->RefreshLayerLeds();
    ShowFaderHandlerFrameMode();
}

int FaderHandlerFrameMode()
{
    // kModelFrameMode is a marker rather than a mode to show: a missing handler and a handler that
    // returns it both lead to the model's own mode.
    const int mode =
        gCurPanelFaderHandler ? gCurPanelFaderHandler->GetFrameMode() : CUIPanelFaderHandler::kModelFrameMode;
    return mode == CUIPanelFaderHandler::kModelFrameMode ? ModelConfig().GetFrameMode(-1) : mode;
}

void ShowFaderHandlerFrameMode()
{
    if (gUIPanelReplica) gUIPanelReplica->SetStripFrameMode(FaderHandlerFrameMode());
    CObjAnchor<CUIYuboFaderSplitListener>& list = UIFaderSplitListeners();
    // GetNext takes no argument, so the list itself holds the position; a callback should not
    // start another walk of this list.
    for (CUIYuboFaderSplitListener* l = list.GetFirst(); l; l = list.GetNext()) l->OnFaderSplitChanged();
}

CObjAnchor<CUIYuboFaderSplitListener>& UIFaderSplitListeners()
{
    // Built on first use, so a listener that is itself a static object can join during start-up.
    // The list is then complete before that listener is, and so is destroyed after it.
    static CObjAnchor<CUIYuboFaderSplitListener> anchor;
    return anchor;
}

CUIYuboFaderSplitListener::CUIYuboFaderSplitListener() { UIFaderSplitListeners().AddTail(this); }

CUIYuboFaderSplitListener::~CUIYuboFaderSplitListener() { UIFaderSplitListeners().Remove(this); }

CObjAnchor<CUIPanelFaderListener>& UIPanelFaderListeners()
{
    static CObjAnchor<CUIPanelFaderListener> anchor;
    return anchor;
}

CUIPanelFaderListener::CUIPanelFaderListener() { UIPanelFaderListeners().AddTail(this); }

CUIPanelFaderListener::~CUIPanelFaderListener() { UIPanelFaderListeners().Remove(this); }

void SelectCurrentPanelHandlers(bool force)
{
    // The strip set changes hands before the single kinds, so ActivateStrip of a new set runs
    // ahead of the key handlers' Activate and lamp updates.
    SelectStripHandler();
    SelectCurrentSelHandler();
    SelectSoloHandler();
    SelectMuteHandler();
    SelectCurrentFaderHandler(force);
    SelectMeterHandler();
    if (gUIPanelReplica) gUIPanelReplica->RefreshStripLabels();
}

void PanelStripKey(int group, int strip, bool pressed)
{
    // With 24 strips, for example, 0 to 23 pass and 24 is dropped.
    if (strip < 0 || strip >= ModelConfig().GetStripCount()) return;
    // Generic, so that the three handler types share the null test and the choice between press
    // and release.
    auto press = [&](auto* handler) {
        if (!handler) return;
        if (pressed)
            handler->OnPress(strip);
        else
            handler->OnRelease(strip);
    };
    switch (group) {
    case 4: press(gCurPanelChSelHandler); break;
    case 5: press(gCurPanelChSoloHandler); break;
    case 6: press(gCurPanelChMuteHandler); break;
    default: break;
    }
}

void SelectCurrentEncoderHandler()
{
    // Encoders have a default of their own and do not fall back to the panel layer's strip
    // handler.
    Swap(gCurPanelEncoderHandler, Choose<CUIPanelEncoderHandler>(
                                      [](CLCDWindow* w) { return w->GetEncoderHandler(); }, gDefaultPanelEncoderHandler));
}

void OnPanelWindowsChanged()
{
    SelectCurrentPanelHandlers(false);
    SelectCurrentEncoderHandler();
    if (gUISelectedEqBand) gUISelectedEqBand->SelectHandler();
}

void PanelHandlerSchemeWindowsChanged()
{
    if (gPanelHandlerSchemeRuns) OnPanelWindowsChanged();
}

void StartPanelHandlerScheme()
{
    gPanelHandlerSchemeRuns = true;
    // The computed value is 0 or 1, so -1 makes the first fader selection after a start write the
    // parameter whatever it was before.
    gLastMainCOnFader = -1;
}

void StopPanelHandlerScheme() { gPanelHandlerSchemeRuns = false; }

bool IsPanelHandlerSchemeRunning()
{
    return gPanelHandlerSchemeRuns;
}
