// LAYER VIEW: the panel's current fader layer mirrored on the LCD.  The
// screen keeps one strip server per panel strip (0-15) holding the channel
// that panel strip shows; a layer change re-targets the servers and the
// strips follow them.  The strip panes find their server through the strip
// context, set by a script item before each strip.  Moving the cursor into
// a strip selects its channel; a channel selected elsewhere moves the cursor
// into its strip when it is on the layer.  Main thread only.
#pragma once

#include <cstdint>

#include "console/frame/LCDScreen.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/panel/UIPanelLayer.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

class CHMIScript;
class CHMIScriptBuilder;

inline constexpr int kMeterLVStrips = 16;
inline constexpr int kMeterLVStripPaneIdBase = 1000;  // a strip's fader pane: 1000 + strip index

class CLCDScreenMeterLV : public CLCDScreen, public CTargetChListener, public CUIPanelLayerListener {
public:
    CLCDScreenMeterLV(CDataStream& stream, CHMIPane* parent);
    // The strips go first (while their servers exist); the current strip
    // server goes back to the idle server.
    ~CLCDScreenMeterLV() override;

    // The strip of the cursor's rectangle selects its channel (not while
    // the screen itself moves the cursor).
    void NotifyUser(CHMICursor* cursor) override;
    // The first focus lands in the selected channel's strip.
    void OnOpened() override;
    // Stays while the meter screen is the home screen.
    int OnScreenClose() override;

    // The selected channel's strip takes the cursor.
    virtual void OnSelectedChChanged();
    // Every strip server takes its panel strip's channel (or none).
    virtual void UpdateStripTargets();

    void OnTargetChChanged() override { OnSelectedChChanged(); }
    void OnLayerChanged() override { UpdateStripTargets(); }

    CTargetChServer& GetStripServerAt(int strip) { return mStripServers[strip]; }
    // Sets or clears the guard (so a focus move made for the screen selects nothing).
    void SetFocusGuard(bool on) { mFocusGuard = on; }
    bool IsFocusGuarded() const { return mFocusGuard; }

private:
    bool mFocusGuard = false;
    CTargetChServer mStripServers[kMeterLVStrips];
};

// ---- the strip context

// The strip being built and its server (the idle server when none).
int MeterLVStripIndex();
CTargetChServer* MeterLVStripServer();
// The server that never holds a channel.
CTargetChServer& MeterLVIdleServer();
// Sets the context: strip `index` of the layer view that holds `pane`.
void SetMeterLVStrip(CHMIPane* pane, int index);

// Strip server `index` of the layer view holding `pane`; null when the
// pane's root is no layer view or the index is outside 0..15.
CTargetChServer* GetStripServer(CHMIPane* pane, int index);
// The rectangle (in root coordinates) of strip i's fader pane; empty when none.
CHMIRect GetStripRect(CHMIWindow* screen, int strip);
// The first strip whose rectangle holds the top-left corner of `rect`.
CTargetChServer* FindStripOfRect(CHMIWindow* screen, const CHMIRect& rect);
// The cursor that should hold the focus for the selected channel; null
// when the current cursor is already in its strip or the channel is not on
// the layer.  Ties keep the earlier cursor.
CHMICursor* FindStripCursor(CHMIWindow* screen);

// The script item that sets the strip context: one signed byte, the strip.
struct SetMeterLVStripItem {
    static void WriteScript(CHMIScriptWriter& w, int strip);
};
void AddMeterLVStrip(CHMIScriptBuilder& b, int strip);

// One strip (26 x 320): the fader at y 231-316 carries the strip's other
// panes as children.  Active while its server holds a channel; inactive it
// is an empty column: no children, no images, no mouse, not focusable.
class CMeterLVPaneChStrip : public CLCDCrsFaderVS, public CTargetChListener, public CLCDSubDispPrmDraw {
public:
    // Script: position, the held control.
    CMeterLVPaneChStrip(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    int GetBackColor() const override;
    const CHMIScript* GetChildScript() const override;
    // Builds the children again only when the strip turns active or inactive.
    void Rebuild() override;
    // An inactive strip is a plain column: no scale, track or knob, no mouse.
    void DrawTrack(CHMIGraphPort& port) override;
    void DrawTrackArea(CHMIGraphPort& port) override;
    void DrawKnobAtValue(CHMIGraphPort& port) override;
    bool HitTest(CHMIPoint point) const override;
    void DrawTitle(CHMIGraphPort& port) override;
    void OnTargetChChanged() override { Rebuild(); }
    void OnTargetKindChanged() override { Rebuild(); }

    bool IsActive() const { return mActive; }
    int GetStripIndex() const { return CHMIPane::GetId() - kMeterLVStripPaneIdBase; }

    using CHMIPane::Draw;
    using CHMIPane::GetId;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position);

protected:
    // The track moved by `offset`, the pane resized, the focus frame's margins.
    void Place(CHMIPoint offset, int width, const CHMIRect& frameMargin);

private:
    bool mActive = false;
};

// The 16-strip layout's strip: 37 x 320, the fader at x 11-26.
class CMeterLVPaneChStripBelvo : public CMeterLVPaneChStrip {
public:
    CMeterLVPaneChStripBelvo(CDataStream& stream, CHMIPane* parent);
    const CHMIScript* GetChildScript() const override;
};

// The strip's panes above the fader: preamp and phase, gain-reduction
// meters, EQ thumbnail, solo, mute, level meter, pan (the 16-strip layout's
// strip shows the 8-band EQ for output channels).
const CHMIScript& MeterLVStripScript();
const CHMIScript& MeterLVStripScriptBelvo();
