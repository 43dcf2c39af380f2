// The current-handler scheme of the panel: for each kind of panel item
// (strip SEL, SOLO and MUTE keys, faders, meters, the strip set as a whole)
// one handler is current, chosen from the select-key overrides (SEL only),
// the open LCD windows in the window group's order and the panel layer's
// default, and chosen again whenever the windows change.  A new handler is
// activated after the old one was deactivated and shows its whole state.
// Main thread only.
#pragma once

#include "host/core/Hook.h"
#include "console/runtime/ObjList.h"
#include "console/hmi/window/PanelHandlers.h"

// The panel layer's strip handler, the default of every kind (installed
// by the panel layer; null: no default).
extern Hook<CUIPanelChStripHandler*> gPanelLayerStripHandler;

// Select-key overrides that user buttons install; the first non-null one
// beats every window.
constexpr int kSelKeyOverrides = 16;
extern CUIPanelChSelHandler* gSelKeyOverrides[kSelKeyOverrides];

// What the handler swaps ask of the panel replica; the panel installs it in
// gUIPanelReplica (null: nothing is shown).
class CUIPanelReplica {
public:
    virtual ~CUIPanelReplica() = default;
    // Replica fader updates stop while handlers are swapped.
    virtual void SuspendFaderUpdates(bool suspended) = 0;
    // Every strip takes its fader again from the current fader handler and
    // the fader listeners are told.
    virtual void AssignAllFaders() = 0;
    // The strip frame's mode, then the fader-split listeners are told.
    virtual void SetStripFrameMode(int mode) = 0;
    // Every strip meter is bound again to the current meter handler.
    virtual void RefreshMeters() = 0;
    // The replica's group titles, SEL key panes and AUX layer key.
    virtual void RefreshStripLabels() = 0;
};
extern Hook<CUIPanelReplica*> gUIPanelReplica;

// Told when the strip frame's mode was set from the current fader handler.
class CUIYuboFaderSplitListener : public CObjLinker<CUIYuboFaderSplitListener> {
public:
    CUIYuboFaderSplitListener();
    virtual ~CUIYuboFaderSplitListener();
    CUIYuboFaderSplitListener(const CUIYuboFaderSplitListener&) = delete;
    CUIYuboFaderSplitListener& operator=(const CUIYuboFaderSplitListener&) = delete;
    virtual void OnFaderSplitChanged() {}
};
CObjAnchor<CUIYuboFaderSplitListener>& UIFaderSplitListeners();

// Told after every strip's fader was assigned again.
class CUIPanelFaderListener : public CObjLinker<CUIPanelFaderListener> {
public:
    CUIPanelFaderListener();
    virtual ~CUIPanelFaderListener();
    CUIPanelFaderListener(const CUIPanelFaderListener&) = delete;
    CUIPanelFaderListener& operator=(const CUIPanelFaderListener&) = delete;
    virtual void OnFadersAssigned() {}
};
CObjAnchor<CUIPanelFaderListener>& UIPanelFaderListeners();

// The current fader handler's strip frame mode (the model's for none).
int FaderHandlerFrameMode();
// The strip frame takes that mode, then the fader-split listeners are told.
void ShowFaderHandlerFrameMode();

// Chooses every kind again (strip, SEL, SOLO, MUTE, fader with force,
// meter), then refreshes the replica's labels.
void SelectCurrentPanelHandlers(bool force);
// Only the SEL keys (after an override changed).
void SelectCurrentSelHandler();
// The fader kind: a changed choice is swapped with the replica's fader
// updates suspended; a change or force takes every strip's fader again.
// Then MAIN C on the fader goes to system parameter 0x1700003A when it
// changed, the layer LEDs and the strip frame mode follow the handler.
void SelectCurrentFaderHandler(bool force);
// A strip key of group 4 (SEL), 5 (SOLO) or 6 (MUTE) for the current
// handler of its kind; strips outside the model's strips are ignored.
void PanelStripKey(int group, int strip, bool pressed);
// The encoder kind: the first open window's encoder handler, else the
// default one; a changed choice is deactivated and the new one activated.
void SelectCurrentEncoderHandler();
// What the LCD window group does when its windows changed.
void OnPanelWindowsChanged();
// The same from Start to Stop (the HMI task's life), nothing outside; start-up
// installs it in gPanelWindowsChangedHook.
void PanelHandlerSchemeWindowsChanged();
void StartPanelHandlerScheme();
void StopPanelHandlerScheme();
bool IsPanelHandlerSchemeRunning();
