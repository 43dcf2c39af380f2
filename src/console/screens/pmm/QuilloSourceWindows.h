// The personal-mixer source level and pan screen ("Pimbo SOURCE LEV/PAN"):
// two tab windows sharing one F-key bar, the source-order strips and the
// strips in the console's layout; the layout tab keys named after the console
// model; and resetting all sources of the selected unit.
#pragma once

#include <cstdint>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/system/ModelInfo.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/screens/pmm/QuilloSourceLayout.h"
#include "console/screens/pmm/QuilloSourceStrips.h"

// The strips' frame: row headings "AUX", "PAN", "LEVEL", "GROUP" in a column
// at the left, the strip area, the band separators and 16 strip columns.
class CLCDPaneQuilloChStripFrame : public CLCDPaneFrameBlueSi2 {
public:
    using CLCDPaneFrameBlueSi2::CLCDPaneFrameBlueSi2;
    void DrawFrame(CHMIGraphPort& port) override;
};

// The selected unit, for the windows' panes that follow it; no behaviour of
// its own.
class CUIQuilloMonitorCtrl : public CTargetQuilloListener {};

// Both windows: they offer the panel none of its handlers, so the panel
// faders and keys keep their console work while a window is open.
class CLCDWinPopupQuilloChFader : public CLCDWindowPopupX, public CModelInfoListener {
public:
    using CLCDWindowPopupX::CLCDWindowPopupX;

protected:
    CUIQuilloMonitorCtrl mMonitor;
};

// The source-order window.  Fields: the popup's, then the list state's place.
class CLCDWinPopupQuilloChListFader : public CLCDWinPopupQuilloChFader {
public:
    CLCDWinPopupQuilloChListFader(CDataStream& stream, CHMIPane* parent);

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const char* title,
                            SQuilloSourceListState* state)
    {
        CHMIWindow::WriteScript(w, position, size, title, nullptr);
        w.Ref(state);
    }

private:
    SQuilloSourceListState* mState = nullptr;
};

// The console-layout window: its own layer listener is bound again with
// force on every layer change.
class CLCDWinPopupQuilloChLayerFader : public CLCDWinPopupQuilloChFader, public CPrmListener, public CUIQuilloLayerListener {
public:
    CLCDWinPopupQuilloChLayerFader(CDataStream& stream, CHMIPane* parent)
        : CLCDWinPopupQuilloChFader(stream, parent), CUIQuilloLayerListener(static_cast<CPrmListener*>(this))
    {
    }
};

// The caption of the layout keys: the console model's name over "LAYOUT".
class CUIModelLayoutTabListener : public CModelInfoListener {
public:
    CUIModelLayoutTabListener() { Format(); }
    void OnModelInfoChanged() override { Format(); }
    const char* GetCaption() const { return mCaption; }

private:
    void Format();
    char mCaption[32] = {};
};
class CLCDFKeyModelLayoutTabCurG : public CLCDFKeyTabCurrentG, public CUIModelLayoutTabListener {
public:
    using CLCDFKeyTabCurrentG::CLCDFKeyTabCurrentG;
    const char* GetLabel() const override { return GetCaption(); }
};
class CLCDFKeyModelLayoutTabOthersG : public CLCDFKeyTabOthersG, public CUIModelLayoutTabListener {
public:
    using CLCDFKeyTabOthersG::CLCDFKeyTabOthersG;
    const char* GetLabel() const override { return GetCaption(); }
};

// Tab 0 the source-order window, tab 1 the console-layout window.
CUITabWindowMemorizer& QuilloSourceTabs();
const CHMIScript& QuilloSourceListWindow();
const CHMIScript& QuilloSourceLayoutWindow();
// The screen on the tab used last.
bool OpenQuilloSourceScreen(CHMIPane* owner);

// RESET: asks first; then every source of the selected unit gets its
// defaults with the aux switch on, the pan centred and the level at minus
// infinity, sent to the unit as one memory section.
bool ConfirmQuilloSourceReset(int32_t user, CHMIFKeyCmdr* key);
int ResetQuilloSourceMix(intptr_t user, CHMIFKeyCmdr* key);
