// Pieces of the dynamics popups (gate, compressor, output compressor /
// limiter): the shared background, the meter switchers, the parameter rows,
// the key-in source buttons and the key-in filter section, the key-in
// filter graph, and the parameter block that follows a dynamics type.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/hmi/script/HMIScript.h"
#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/TargetCh.h"
#include "console/kit/channel/ChEditPanes.h"
#include "console/kit/channel/ChEditPopup.h"
#include "console/kit/channel/EqColumnTools.h"

class CHMIGraphPort;
class CHMIValueStepper;
class CUIValueFormatter;

CLCDSubDispPrmDraw* NewDynSelChDrawer();

// What a popup's controls bind: the rights of the lock (input-section and
// output-section access index, 255 none), the word before the sub-display
// names and the maker of the dials' sub-display drawers.
struct SDynPopupKind {
    int inputMask;
    int outputMask;
    const char* prefix;
    CLCDSubDispPrmDraw* (*newDrawer)() = &NewDynSelChDrawer;
};

// A selected-channel parameter with the kind's lock.
SHMICtrlFields DynPrm(const SDynPopupKind& kind, int prm);
// The kind's lock for the control built last (an F-key's).
void AddDynLock(CHMIScriptBuilder& b, const SDynPopupKind& kind);

// The line under the upper frame, the lines between the lower frames, the
// tick columns and the scale of the gain-reduction meter.
void DrawDynBackground(CHMIGraphPort& port, CDataStream& stream);
// "KEY-IN", "INPUT", "GR", "OUTPUT" above the meters; the second without
// "KEY-IN".
void DrawDynMeterLabels(CHMIGraphPort& port, CDataStream& stream);
void DrawDynMeterLabelsNoKeyIn(CHMIGraphPort& port, CDataStream& stream);

// A meter that follows the link state: one meter (index `first`) or a pair
// (`first`, `first` + 1).  Script: 36 x 135 at `at`.
void AddDynMeters(CHMIScriptBuilder& b, CHMIPoint at, int first);

// A parameter row at `y`: the frame 120 x 42, the value box at (35, y + 6)
// and the dial at (5, y + 6), its cursor frame showing the kind's prefix and
// the suffix on the sub-display.
template <class Dial, class Box = CLCDPaneValueBoxDSH>
void AddDynRow(CHMIScriptBuilder& b, const SDynPopupKind& kind, int y, int prm, const char* label,
               CUIValueFormatter* formatter, const CHMIValueStepper* stepper, const char* suffix = nullptr,
               const CUIDialValueConverter* converter = nullptr);

// The KEY-IN SOURCE switcher: one button on the key-in parameter, or an L
// and an R button for a linked pair.
void AddDynKeyInSource(CHMIScriptBuilder& b, const SDynPopupKind& kind, int keyInPrm);

// The key-in filter section: the ON switch (in colour `onColor`), the
// graph, the type radios, Q (band-pass only) and FREQ; the filter
// parameters are `firstPrm` (switch), + 1 type, + 3 frequency, + 4 Q.
template <class Graph>
void AddDynKeyInFilter(CHMIScriptBuilder& b, const SDynPopupKind& kind, int firstPrm, int onColor);
// "KEY-IN FILTER" above the section.
void DrawDynFilterLabels(CHMIGraphPort& port, CDataStream& stream);

// The key-in filter graph of the selected channel with its frequency scale;
// the four parameters start at `firstPrm` as in AddDynKeyInFilter.
class CDynPaneKeyInFltGraph : public CLCDPaneKeyInFltGraph, public CTargetChListener {
public:
    CDynPaneKeyInFltGraph(CDataStream& stream, CHMIPane* parent, int firstPrm);
    void DrawGrid(CHMIGraphPort& port) override;
    void OnTargetChChanged() override { Bind(); }
    void Bind();

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size)
    {
        CHMIPaneRect::WriteScript(w, position, size);
    }

private:
    CLCDGraphScaleDraw5 mScale;
    int mFirstPrm;
};

// A block whose layout follows a dynamics type parameter of the selected
// channel: state 1 shows the first script, state 2 the second, state 0
// nothing; the derived class maps the type to the state.  Script: as the
// block, then the second script.
class CLCDPanePrmBlkDynType : public CLCDPanePrmBlk, public CPrmListener {
public:
    CLCDPanePrmBlkDynType(CDataStream& stream, CHMIPane* parent, int typePrm);
    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override { return nullptr; }
    void OnChange() override { UpdateBlock(); }
    // The state of a type value.
    virtual int StateOfType(int type) const = 0;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* first,
                            const CHMIScript* second)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, first, nullptr);
        w.Ref(second);
    }

private:
    const CHMIScript* mSecond;
};

// A column header tied to the global two-band handler.  Script: as the header.
class CChEditPaneDynParamHeader : public CChEditPaneEqBandHeader {
public:
    CChEditPaneDynParamHeader(CDataStream& stream, CHMIPane* parent);
};

// The column (0 PARAM 1, 1 PARAM 2) the encoders turn while `mine` is the
// current band handler; -1 when it is not or shows another band.
int DynBandOfEncoder(CUIEqBandHandler* mine);


// A row's value box: no text while its reference names no parameter (a
// dynamics type outside the table).  Script: as the box.
class CDynPaneValueBox : public CLCDPaneValueBoxDSH {
public:
    using CLCDPaneValueBoxDSH::CLCDPaneValueBoxDSH;
    void DrawValueText(CHMIGraphPort& port, const char* text) override;
};

// ---- templates

template <class Dial, class Box>
void AddDynRow(CHMIScriptBuilder& b, const SDynPopupKind& kind, int y, int prm, const char* label,
               CUIValueFormatter* formatter, const CHMIValueStepper* stepper, const char* suffix,
               const CUIDialValueConverter* converter)
{
    b.Add<CLCDPaneFrameVBoxDSH>(HMIPt(0, y), HMISz(120, 42));
    b.Add<Box>(HMIPt(35, y + 6), DynPrm(kind, prm), label, formatter);
    b.Add<Dial>(HMIPt(5, y + 6), DynPrm(kind, prm));
    if (converter) b.Add<DialConverter>(converter);
    if (stepper) b.Add<CtrlStepper>(stepper);
    b.Add<CursorFrameMarginPreset>(4);
    const char* shown = suffix ? suffix : label;
    b.Add<CursorFramePrmDraw>(kind.newDrawer, kind.prefix, formatter, shown);
}

void AddDynKeyInFilterRest(CHMIScriptBuilder& b, const SDynPopupKind& kind, int firstPrm);

template <class Graph>
void AddDynKeyInFilter(CHMIScriptBuilder& b, const SDynPopupKind& kind, int firstPrm, int onColor)
{
    b.Add<CLCDCrsColorBtnSwBF>(HMIPt(5, 6), DynPrm(kind, firstPrm), "ON", onColor);
    b.Add<CLCDPaneFrameBlueSi4>(HMIPt(7, 43), HMISz(131, 47), nullptr).Children([](CHMIScriptBuilder& c) {
        c.Add<Graph>(HMIPt(5, 3), HMISz(121, 41));
    });
    AddDynKeyInFilterRest(b, kind, firstPrm);
}

// ---- overviews

// One channel's strip of a dynamics overview, 37 x 153, placed at its cell
// of the overview: the number band in the channel's colour, the name, the
// strip body with "GR" and "THR" and the frame round the small curve; the
// controls come from the derived class's script, built on the strip's own
// channel; its gain-reduction meter reads meter GetMeterBase() + channel.
// Script: position, the channel byte (0..31).
class CLCDPaneDynOvChStrip : public CHMIPane {
public:
    static constexpr int kWidth = 37, kHeight = 153;
    static constexpr int kBackColor = 68;

    CLCDPaneDynOvChStrip(CDataStream& stream, CHMIPane* parent);

    // Builds the strip's controls on its own channel.
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return kBackColor; }

    virtual const CHMIScript& GetStripScript() const = 0;
    virtual int GetMeterBase() const = 0;

    CTargetChServer& GetServer() { return mServer; }
    int GetChannel() const { return mChannel; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int channel)
    {
        w.Point(position).U8(static_cast<uint8_t>(channel));
    }

private:
    CTargetChServer mServer;
    CPrmListenerChName mName;
    CPrmListener mColor;
    int mChannel = 0;
};

// The overview body: the blue frame with the strips of CH 1..32 on its
// colour-63 field, and CLOSE.
template <class Strip>
CHMIScript DynOverviewScript(const char* title);

void AddDynOverviewBody(CHMIScriptBuilder& b, void (*addStrip)(CHMIScriptBuilder&, int));

template <class Strip>
CHMIScript DynOverviewScript(const char* title)
{
    return CHMIScriptBuilder()
        .Add<CLCDWinPopupGCOvView>(HMIPt(-1, -1), HMISz(-1, 381), title, nullptr)
        .Children([](CHMIScriptBuilder& b) {
            AddDynOverviewBody(b, [](CHMIScriptBuilder& c, int ch) { c.Add<Strip>(HMIPt(0, 0), ch); });
        })
        .Build();
}

// A strip's target-channel control with the kind's lock (the build's
// current server: the strip's channel).
SHMICtrlFields DynStripPrm(const SDynPopupKind& kind, int prm);
CLCDSubDispPrmDraw* NewDynStripDrawer();

// The strip's small curve (9, 63), its gain-reduction meter (14, 98) and
// its threshold dial (8, 132) with the sub-display "<prefix> ... THRE".
template <class Graph>
void AddDynStripTail(CHMIScriptBuilder& b, const SDynPopupKind& kind, int thresholdPrm)
{
    EqColumnTools& t = GetEqColumnTools();
    b.Add<Graph>(HMIPt(9, 63), HMISz(17, 17));
    b.Add<CLCDPaneLvMeterGrVSSF>(HMIPt(14, 98), 0);
    b.Add<CLCDCrsDialSSP>(HMIPt(8, 132), DynStripPrm(kind, thresholdPrm));
    b.Add<CtrlStepper>(&t.gain);
    b.Add<CursorFramePrmDraw>(&NewDynStripDrawer, kind.prefix, &t.level, "THRE");
}

// A strip's switch: the two-state button with the radio image.
class CDynOvPaneSw : public CLCDCrsVImgBtn2S {
public:
    CDynOvPaneSw(CDataStream& stream, CHMIPane* parent);
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
    }
};
