// MONITOR: the monitor bus (level, DIMMER with its level, TALKBACK DIMMER,
// the delay with its box, dial and time line), the solo mode and level, the
// monitor source (AUX and MATRIX buttons by pair, one button for a linked
// pair; MAIN LR, MAIN MONO, REC OUT LR), the follow switch, the AFL keys and
// the key to the personal-mixer manager.  The MONITOR key (0x10C) opens the
// screen and closes it again; LED 12 is lit while it is shown.  Main thread
// only.
#pragma once

#include "console/hmi/script/HMIScript.h"
#include "console/kit/ScreenKeyCodes.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/kit/channel/ChDispDelayPanes.h"
#include "console/kit/panes/ChNameBoxes.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"

class CHMIFKeyCmdr;

inline constexpr int kMonitorLed = 12;
inline constexpr const char* kMonitorTitle = "MONITOR";
// The control ids the cursor links name: LEVEL, DIMMER, TALKBACK DIMMER.
inline constexpr int kMonCtrlLevel = 1000, kMonCtrlDimmer = 1005, kMonCtrlTbDimmer = 1006;
// Monitor sources (kMonPrmSource): MAIN LR, MAIN MONO, the first AUX and
// MATRIX, REC OUT LR.
enum MonSource : int {
    kMonSourceMainLR = 0,
    kMonSourceMainMono = 6,
    kMonSourceAux1 = 7,
    kMonSourceMtx1 = 15,
    kMonSourceRecOut = 19,
};

// The monitor delay: the sample count (kMonPrmDelaySamples) while the delay
// unit is samples, else the time (kMonPrmDelayTime); in samples at most 400
// ms at the sampling frequency.  It binds again when the delay unit or the
// sampling frequency changes.  Script: the base parameter (not used).
class CUICtrlPrmMonDlyTime : public CUICtrlPrmS {
public:
    CUICtrlPrmMonDlyTime(CDataStream& stream, CHMICtrlHolder* holder);
    void BindParam(PrmId baseId, int selector) override;
    CHMIRange GetRange() override;

private:
    CPrmListenerSysRebind mUnit;
    CPrmListenerSysRebind mRate;
};

// The delay box's text: samples, distance and frames as the delay's own
// formatter; in milliseconds (and notes) "12.3ms" below 100 ms, "123ms" from
// there.
class CUIValueFormatterDlyTimeS : public CUIValueFormatterDlyTime {
public:
    using CUIValueFormatterDlyTime::CUIValueFormatterDlyTime;
    void Format(int value, char* text, int size) override;
};

// The delay box: a DSSH box without title, with its own formatter.  Script:
// the box's fields (no title, no formatter).
class CMonPaneVBoxDlyTimeS : public CLCDPaneValueBoxDSSH {
public:
    CMonPaneVBoxDlyTimeS(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

private:
    CUIValueFormatterDlyTimeS mFormat;
};

// The delay as a time under the box, in the 5 x 9 font.
class CMonPaneDlyTimeInfo : public CChDispPaneDlyTimeInfo {
public:
    using CChDispPaneDlyTimeInfo::CChDispPaneDlyTimeInfo;
    void SetValueColors(CHMIGraphPort& port) override;
};

// A linked pair's source button: lit only on the pair's own source (the
// first channel's), not on the second channel's.
class CMonCrsRadioOutLinkChNameBox : public CLCDCrsRadioOutLinkChNameBox {
public:
    using CLCDCrsRadioOutLinkChNameBox::CLCDCrsRadioOutLinkChNameBox;
    int GetImageIndex() override;
};

// Pimbo MANAGER: opens the personal-mixer manager through its launcher.
bool OpenMonitorQuilloManager(int32_t user, CHMIFKeyCmdr* key);

const CHMIScript& MonitorScreenScript();

// The MONITOR key and the screen's remembered cursor; made with the home
// screens' keys.
void CreateMonitorScreen();
void DestroyMonitorScreen();
