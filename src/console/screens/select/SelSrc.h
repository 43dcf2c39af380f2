// The machinery shared by the source select popups (FX INSERT/SOURCE SELECT,
// GEQ INSERT SELECT, EXT FX INSERT SELECT, RECORDER SOURCE SELECT): a window
// that is the panel's SEL-key assigner while it is open, the source box, the
// information picture with the processor box and its insert loop or feed,
// and the frame, radio buttons and F-keys of each tab.
//
// Every choice writes one integer parameter of the processor, the source;
// everything on the screen follows that parameter through listeners.
#pragma once

#include <cstdint>
#include <functional>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/panel/UIPanelChSelAssigner.h"
#include "console/params/id/PrmId.h"
#include "console/params/notify/PrmListener.h"

class CHMIGraphPort;
class CHMIScriptBuilder;

// The colour of the popups' texts and lines.
constexpr int kSelSrcFore = 34;

// Insertion source values of the effect, GEQ and insert popups.
enum : int {
    kSelSrcNone = -1,
    kSelSrcMainL = 32,        // MAIN L, MAIN R
    kSelSrcAuxInsert = 34,    // AUX 1..8 inserts
    kSelSrcAuxOut = 42,       // AUX 1..8 outputs feeding an effect
    kSelSrcMtx = 50,          // MTX 1..4
    kSelSrcMainC = 54,
    kSelSrcIgnored = -2,      // AssignCh: the key does nothing
};

// The channel of an insertion source; with `auxOut` AUX outputs 42..49 name
// their AUX too.  False for -1 and values outside the table.
bool SelSrcValueToCh(int value, bool auxOut, int& kind, int& index);
CTargetCh SelSrcValueToTarget(int value, bool auxOut);
// The insert on a pressed SEL key's channel (-1 when it is the current
// one); kSelSrcIgnored for DCA, MUTE and no channel.
int SelSrcInsertForCh(const CTargetCh& pressed, bool same);

// A lock that asks one of the selected-unit locks built at start-up (none
// built: never refuses), so that the tab scripts, built once, outlive them.
class CUICtrlLockSelSrc : public CUICtrlLock {
public:
    enum Kind { kFx, kGeq, kExtIns };
    explicit constexpr CUICtrlLockSelSrc(Kind kind) : mKind(kind) {}
    bool IsLocked() const override;

private:
    Kind mKind;
};
extern CUICtrlLockSelSrc gSelSrcLockFx, gSelSrcLockGeq, gSelSrcLockExtIns;

// The window part of every source select popup: window id 630, the panel's
// select handler while open, with the source listener whose owner is the
// assigner's listener.
class CLCDWinPopupSelSrc : public CLCDWindowPopup2, public CUIPanelChSelAssigner {
public:
    CLCDWinPopupSelSrc(CDataStream& stream, CHMIPane* parent);

    CUIPanelChSelHandler* GetChSelHandler() override { return this; }

    int GetSourceValue() { return mSource.GetValue(); }
    PrmId GetSourcePrmId() const { return mSource.GetPrmId(); }

protected:
    void BindSourcePrm(PrmId id) { mSource.InitPrm(id); }
    // Writes a value AssignCh chose through the source listener, unless it is
    // kSelSrcIgnored or the lock (null: none) refuses.
    void WriteAssigned(int value, CHMICtrlLock* lock);

    CPrmListener mSource{AsgnListener()};
};

// The source box: "NONE", or the source channel's label and name.  The name
// listener is the pane's base; the source listener's owner is the name
// listener, so a change of either refreshes the box.
class CLCDPaneSelSrc : public CHMIPaneRect, public CPrmListenerChName {
public:
    static constexpr int kBack = 64;

    CLCDPaneSelSrc(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    virtual bool GetSourceCh(int& kind, int& index) = 0;
    virtual void BindSource() = 0;
    // The name listener's change: the target from the source, then a redraw.
    virtual void RefreshSource();
    void OnChange() override { RefreshSource(); }

    int GetSourceValue() { return mSource.GetValue(); }
    PrmId GetSourcePrmId() const { return mSource.GetPrmId(); }

    using CHMIPane::Draw;
    using CPrmListener::GetPrmId;

protected:
    // At the pen, on the filled box: "NONE", or the source channel's label
    // and name field.
    virtual void DrawSource(CHMIGraphPort& port);

    CPrmListener mSource{static_cast<CPrmListener*>(this)};
};

// The information pane: the source's signal line, the feed into the
// processor box, the mode text and, for an insert, the loop back.
class CLCDPaneSelSrcInfo : public CHMIPaneRect, public CPrmListener {
public:
    static constexpr int kBack = 67, kBoxBack = 0;
    // The processor box.
    static constexpr CHMIRect kBox{97, 0, 223, 40};

    CLCDPaneSelSrcInfo(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    // Where the feed enters the processor box.
    virtual CHMIPoint GetAnchor() { return CHMIPoint(10, 19); }
    // The mode text (16 bytes); true for an insert.
    virtual bool GetModeText(char* text) = 0;
    // The processor's name in its box.
    virtual void DrawTarget(CHMIGraphPort& port, const CHMIRect& box) { (void)port, (void)box; }
    virtual void BindInfo() = 0;

    using CHMIPane::Draw;
    using CPrmListener::GetPrmId;

protected:
    // A text centred on the box's middle with its top `dy` below the box's top.
    static void DrawBoxText(CHMIGraphPort& port, const CHMIRect& box, int dy, const char* text);
};

// The picture of a processor with two inputs: the feed on the first or the
// second, "L" and "R" beside both sides of the box.
class CLCDPaneSelSrcInfoStereo : public CLCDPaneSelSrcInfo {
public:
    using CLCDPaneSelSrcInfo::CLCDPaneSelSrcInfo;
    void DrawSelf(CHMIGraphPort& port) override;
    CHMIPoint GetAnchor() override { return CHMIPoint(0, IsSecondSide() ? 29 : 9); }
    virtual bool IsSecondSide() = 0;
};

// ---- tab scripts

// The tabs of a rack's popup: tab count - 1 is current at start.
class CRackTabWindowMemorizer final : public CUITabMemorizer {
public:
    CRackTabWindowMemorizer(int count, const CHMIScript* const (&tabs)[8]);
    // Opens tab `index` (current: -1) under `parent`.
    bool OpenTab(int index, CHMIPane* parent) override;
};

// The window draw script: an arrowhead under the source box, pointing up.
const uint8_t* SelSrcWindowDrawScript();

struct SSelSrcTabs {
    int count;                      // tabs
    const char* const* captions;    // of each tab's F-key
    const CHMIScript* const* pages; // each tab's script
    const CUITabMemorizer* memo;    // made current by each tab
    HMIFKeyAction* selectNone;      // F-key 5 (null: none)
};

// The frame of a popup tab below its window item: frame, `body` (the source
// box and information pane), the button box with its label and `buttons`.
void AddSelSrcFrame(CHMIScriptBuilder& b, const std::function<void(CHMIScriptBuilder&)>& body, const char* label,
                    CHMIPoint labelPos, const std::function<void(CHMIScriptBuilder&)>& buttons);
// Tab `tab`'s line, index item and F-keys: the other tabs, SELECT NONE and CLOSE.
void AddSelSrcTabKeys(CHMIScriptBuilder& b, const SSelSrcTabs& tabs, int tab);
// A radio button of the box: with a channel (kind >= 0) a channel-name box,
// else `caption`; control id = value unless it is -1; the lock when given.
// A button whose value the scene rules refuse for its parameter (a bus the
// console does not have) is unavailable: greyed, passed over by the cursor
// keys, and a click on it does nothing.
void AddSelSrcRadio(CHMIScriptBuilder& b, CHMIPoint at, const SHMICtrlFields& control, int value, int kind, int index,
                    const char* caption, const CHMICtrlLock* lock);
// CH 1-32 in four columns of eight from (5, 52), with NONE at (5, 32).
void AddSelSrcChannelRadios(CHMIScriptBuilder& b, const SHMICtrlFields& control, const CHMICtrlLock* lock);

// The SELECT NONE action: -1 into `id` with the edit flags, unless the lock
// refuses (then 0).
bool SelSrcSelectNone(PrmId id, CHMICtrlLock& lock);

// The first tabs and cleared cursor memories of every source select popup.
void ResetSelSrcPopups();
