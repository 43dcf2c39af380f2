/*
 * Builds the two METER SETUP popups and turns the hold time into text. PopupScript makes the
 * shared shell of window, frame and CLOSE key, and a body callback fills the frame with radio
 * boxes, a peak hold switch and dial boxes, bound to system parameters through Sys. The extended
 * popup adds the meter mode and rearranges the right-hand side to make room. Both scripts are
 * built on first use and kept for the run, so the formatters they point to must last as long.
 */
#include "console/screens/meter/MeterSetup.h"

#include <cstdio>
#include <cstring>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"

constinit CMeterVFrmtHoldTime sHoldTimeFormatter;

namespace {

// Shared by Format and GetMaxWidth, so the width measured is that of the text shown.
constexpr const char* kHoldContinueText = "CONTINUE";
constexpr int kPopupHeight = 221;
constexpr int kPeakHoldColor = 2;
// The dials' focus frame around the whole box with its value.
constexpr int kDialBoxMarginPreset = 4;

SHMICtrlFields Sys(int prm)
{
    return HMICtrl<CUICtrlPrmSys>(SysPrmId(prm));
}

// The over level's "%ddB"; the scripts keep its address for the run.
constinit CUIValueFormatterDB gOverLevelFormatter;

void DrawMeteringPointLabel(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.MoveTo(24, 19);
    port.DrawString("METERING POINT");
}

void DrawMeterModeLabel(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.MoveTo(24, 19);
    port.DrawString("METER MODE");
}

void DrawPeakHoldLabel(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.MoveTo(0, 0);
    port.DrawString("PEAK HOLD");
}

struct SRadio {
    const char* caption;
    int value;
};

// A labelled box of three radio buttons on one system parameter.
void AddRadioBox(CHMIScriptBuilder& b, CHMIPoint position, CHMIPoint size, const char* label, const uint8_t* caption,
                 int prm, const SRadio (&radios)[3])
{
    // The lambda holds the arguments by reference and must not outlive this call.
    b.Add<CLCDPaneSelBtnBox>(position, size, label).Children([&](CHMIScriptBuilder& box) {
        box.Add<CHMIPaneScript>(HMIPt(0, 0), caption);
        // The rows fall at y 38, 58 and 78. The buttons share prm and differ in the value they
        // stand for.
        for (int i = 0; i < 3; ++i)
            box.Add<CLCDCrsRadioBlue>(HMIPt(5, 38 + 20 * i), Sys(prm), radios[i].caption, radios[i].value);
    });
}

void AddMeteringPoints(CHMIScriptBuilder& b)
{
    static constexpr SRadio kCh[3] = {
        {"PREAMP", kMeterChPointPreamp}, {"PRE FADER", kMeterChPointPreFader}, {"POST FADER", kMeterChPointPostFader}};
    static constexpr SRadio kBus[3] = {{"PRE EQ", kMeterBusPointPreEq},
                                       {"PRE FADER", kMeterBusPointPreFader},
                                       {"POST LIMITER", kMeterBusPointPostLimiter}};
    const uint8_t* label = HMINativeDrawScript<&DrawMeteringPointLabel>();
    AddRadioBox(b, HMIPt(27, 45), HMISz(135, 99), "CH", label, kSysPrmMeterChPoint, kCh);
    AddRadioBox(b, HMIPt(207, 45), HMISz(145, 99), "BUS", label, kSysPrmMeterBusPoint, kBus);
}

void AddPeakHold(CHMIScriptBuilder& b, CHMIPoint position)
{
    b.Add<CLCDCrsColorBtnSwBF>(position, Sys(kSysPrmMeterPeakHold), "ON", kPeakHoldColor)
        .Children([](CHMIScriptBuilder& c) {
            c.Add<CHMIPaneScript>(HMIPt(46, 6), HMINativeDrawScript<&DrawPeakHoldLabel>());
        });
}

// The 120 x 42 frame, the value box 35 pixels in and the dial 5 pixels in.
void AddDialBox(CHMIScriptBuilder& b, CHMIPoint frame, int prm, const char* title, const CUIValueFormatter* formatter)
{
    // Value box and dial are bound to the same parameter. For a frame at (392, 84) they land at
    // (427, 90) and (397, 90).
    b.Add<CLCDPaneFrameVBoxDSH>(frame, HMISz(120, 42));
    b.Add<CLCDPaneValueBoxDSH>(HMIPt(frame.x + 35, frame.y + 6), Sys(prm), title, formatter);
    b.Add<CLCDCrsDialSP>(HMIPt(frame.x + 5, frame.y + 6), Sys(prm));
    b.Add<CursorFrameMarginPreset>(kDialBoxMarginPreset);
}

template <class Body>
CHMIScript PopupScript(Body body)
{
    CHMIScriptBuilder b;
    b.Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, kPopupHeight), "METER SETUP", nullptr);
    b.Children([&](CHMIScriptBuilder& w) {
        // The body's positions count from the frame's corner, since its items become the frame's
        // children; the CLOSE key belongs to the window.
        w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children(body);
        w.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
    });
    return b.Build();
}

}  // namespace

void CMeterVFrmtHoldTime::Format(int value, char* text, int size)
{
    if (!text || size <= 0) return;
    char buffer[16];
    // The stored value is one less than the seconds: 0 gives "1sec" and 9 gives "10sec". The
    // continue value has to be tested first, or it would be shown as a number.
    if (value == kMeterHoldContinue)
        std::snprintf(buffer, sizeof buffer, "%s", kHoldContinueText);
    else
        std::snprintf(buffer, sizeof buffer, "%dsec", value + 1);
    // strncpy leaves no terminator when the text fills all size bytes, so the last byte is set by
    // hand: with size 5, CONTINUE becomes CONT.
    std::strncpy(text, buffer, static_cast<size_t>(size));
    text[size - 1] = 0;
}

int CMeterVFrmtHoldTime::GetMaxWidth(const CHMITextFont& font)
{
    // CONTINUE serves as the widest text; a longer wording for the seconds would need a new sample
    // here.
    return SampleWidth(font, kHoldContinueText);
}

const CHMIScript& MeterSetupPopupScript()
{
    static const CHMIScript script = PopupScript([](CHMIScriptBuilder& f) {
        AddMeteringPoints(f);
        AddPeakHold(f, HMIPt(544, 49));
        AddDialBox(f, HMIPt(392, 84), kSysPrmMeterOverLevel, "OVER Lev", &gOverLevelFormatter);
        AddDialBox(f, HMIPt(543, 84), kSysPrmMeterHoldTime, "HOLD TIME", &sHoldTimeFormatter);
    });
    return script;
}

const CHMIScript& MeterSetupExtPopupScript()
{
    static const CHMIScript script = PopupScript([](CHMIScriptBuilder& f) {
        static constexpr SRadio kModes[3] = {
            {"dBFS", kMeterModeDbfs}, {"BBC PPM", kMeterModeBbcPpm}, {"NORDIC", kMeterModeNordic}};
        AddMeteringPoints(f);
        // The MAIN box covers x 397 to 524, where the normal popup has its over level dial, so
        // peak hold and both dials stack in one column at x 564: the switch at y 15, the dial
        // boxes at 50 to 92 and 104 to 146.
        AddRadioBox(f, HMIPt(397, 45), HMISz(127, 99), "MAIN", HMINativeDrawScript<&DrawMeterModeLabel>(),
                    kSysPrmMeterKind, kModes);
        AddPeakHold(f, HMIPt(564, 15));
        AddDialBox(f, HMIPt(564, 50), kSysPrmMeterHoldTime, "HOLD TIME", &sHoldTimeFormatter);
        AddDialBox(f, HMIPt(564, 104), kSysPrmMeterOverLevel, "OVER Lev", &gOverLevelFormatter);
    });
    return script;
}
