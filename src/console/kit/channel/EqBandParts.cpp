/*
 * Turns a band number into the scripts, steppers and names that make up one EQ column, and draws
 * the column behind them. A column pane draws its header and areas, then fetches its band's
 * script, which is built on first use and kept from then on, and adds the controls from it. The
 * outer bands nest two changing parts in that script: a type box that depends on whether the
 * channel is an input or an output, and a Q area that depends on the band type. The band reaches
 * the controls in two ways, packed into the parameter id and through the shared gCurrentEqBand,
 * which must be set while children are being built.
 */
#include "console/kit/channel/EqBandParts.h"

#include <algorithm>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/graphs/EQGraphCalc.h"
#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/channel/EqColumnTools.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlGlobals.h"

// ---- steppers

namespace {
// The order matters: a step is an index into the table, and a stepper with a limit uses only the
// front entries, so the filter type stands last where a limit of 1 cuts it off.
constexpr int8_t kTypesLO[] = {kEqPeak, kEqLoShelf, kEqHpf, -1};
constexpr int8_t kTypesHI[] = {kEqPeak, kEqHiShelf, kEqLpf, -1};
constexpr char kStepTableLO[] = {kEqLoShelf, kEqPeak, kEqHpf, -1};
constexpr char kStepTableHI[] = {kEqHiShelf, kEqPeak, kEqLpf, -1};

// Each name list follows its type table entry for entry, so reordering one means reordering the
// other.
const char* const kNamesLO[] = {"PEAK", "LSV", "HPF", nullptr};
const char* const kNamesLOLong[] = {"PEAK", "LO SHELF", "HPF", nullptr};
const char* const kNamesHI[] = {"PEAK", "HSV", "LPF", nullptr};
const char* const kNamesHILong[] = {"PEAK", "HI SHELF", "LPF", nullptr};
const char* const kNamesTableLO[] = {"LSV", "PEAK", "HPF", nullptr};
const char* const kNamesTableHI[] = {"HSV", "PEAK", "LPF", nullptr};
const char* const kBandNames[kChEqBands] = {"LO", "LO-MID", "HI-MID", "HI"};
}  // namespace

int CUIValueStepperEqType::LastStep() const
{
    int n = 0;
    while (mTable[n] >= 0) ++n;
    // The limit is capped at the table's end. With the three LO types, a limit of 1 gives last
    // step 1, while 2 or no limit gives 2.
    return mMaxStep > 0 ? std::min(mMaxStep, n - 1) : n - 1;
}

int CUIValueStepperEqType::ValueToStep(int value) const
{
    // The search stops at the last permitted step, not at the table's end: EqTypeStepperLO1
    // returns -1 for kEqHpf although the table holds it at index 2.
    for (int i = 0, last = LastStep(); i <= last; ++i)
        if (mTable[i] == value) return i;
    return -1;
}

int CUIValueStepperEqType::StepToValue(int step) const
{
    return step < 0 || step > LastStep() ? -1 : mTable[step];
}

// The parameter's own range is ignored because the type values are not consecutive: the LO table
// holds 0, 1 and 4, which become steps 0 to 2.
CHMIRange CUIValueStepperEqType::RangeToSteps(const CHMIRange& /*range*/) const { return CHMIRange{0, LastStep()}; }

CUIValueStepperEqTypeLO::CUIValueStepperEqTypeLO(int maxStep) : CUIValueStepperEqType(kTypesLO, maxStep) {}
CUIValueStepperEqTypeHI::CUIValueStepperEqTypeHI(int maxStep) : CUIValueStepperEqType(kTypesHI, maxStep) {}

CUIValueStepperEqTypeLO EqTypeStepperLO1(1);
CUIValueStepperEqTypeLO EqTypeStepperLO2(2);
CUIValueStepperEqTypeHI EqTypeStepperHI1(1);
CUIValueStepperEqTypeHI EqTypeStepperHI2(2);
CUIValueStepperEqType2sLSV EqTypeStepperLO2s(kEqLoShelf);
CUIValueStepperEqType2sHSV EqTypeStepperHI2s(kEqHiShelf);
CUIValueStepperEqType3sLo EqTypeStepperLO3s(kEqLoShelf, kEqHpf);
CUIValueStepperEqType3sHi EqTypeStepperHI3s(kEqHiShelf, kEqLpf);
CUIValueStepperStepTable<char> EqTypeStepTableLO(kStepTableLO);
CUIValueStepperStepTable<char> EqTypeStepTableHI(kStepTableHI);

CUIValueFormatterStr EqTypeNamesLO(kNamesLO);
CUIValueFormatterStr EqTypeNamesLOLong(kNamesLOLong);
CUIValueFormatterStr EqTypeNamesHI(kNamesHI);
CUIValueFormatterStr EqTypeNamesHILong(kNamesHILong);
CUIValueFormatterStr EqTypeNamesTableLO(kNamesTableLO);
CUIValueFormatterStr EqTypeNamesTableHI(kNamesTableHI);

const char* EqBandName(int band) { return band >= 0 && band < kChEqBands ? kBandNames[band] : ""; }

void DrawEqBandMarker(CHMIGraphPort& port, CHMIPoint position, int band)
{
    CHMIGraphPortColorSaver colors(port);
    port.SetBackColor(0);
    port.FillRect(position.x, position.y, position.x + 11, position.y + 11);
    DrawEQBandMarker(port, position.x + 2, position.y + 2, band >= 4, EQBandMarkerColor(band));
}

// ---- column parts

EqColumnTools::EqColumnTools()
    : q(GetFreqTable(), 30, 96, true),
      freq(GetFreqTable(), FindFreqTableLower(20), FindFreqTableUpper(20000), true, 1000)
{
}

EqColumnTools& GetEqColumnTools()
{
    // Built on the first call and kept for the program's life, since the scripts store pointers to
    // its steppers and formatters.
    static EqColumnTools tools;
    return tools;
}

namespace eqcolumn {

SHMICtrlFields BandPrm(int prm, int band)
{
    // The band goes into bits 24 and up, so prm must fit in the lower 24 bits. Band 2 with prm
    // 0x15 gives 0x02000015.
    return HMICtrl<CUICtrlPrmSelChSID>(static_cast<PrmId>(static_cast<uint32_t>(band) << 24 | prm));
}

namespace {
CLCDSubDispPrmDraw* NewBandDrawer() { return new CLCDSubDispDrawSelCh2S; }
}  // namespace

void AddDialDrawer(CHMIScriptBuilder& b, int band, const char* title, const CUIValueFormatter* formatter)
{
    b.Add<CursorFramePrmDraw>(&NewBandDrawer, EqBandName(band), formatter, title);
}

void AddEqLock(CHMIScriptBuilder& b)
{
    b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockSelCh>, [](CHMIScriptWriter& w) { w.U8(6).U8(1); });
}

}  // namespace eqcolumn

// ---- the column

CChDispPaneEqBandHolder::CChDispPaneEqBandHolder(CDataStream& stream, CHMIPane* parent, int band, const char* label)
    : CHMIPane(stream, parent), mLabel(label)
{
    SetSize(62, 221);
    // Without a selected-band object the column still gets its band number, only with no handler.
    SetBand(gUISelectedEqBand ? &gUISelectedEqBand->FourBandHandler() : nullptr, band);
}

void CChDispPaneEqBandHolder::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    // The state is brought up to date before the band's controls are added, and both wait until
    // the base class has read its part of the stream.
    UpdateState();
    AddBandChildren();
}

void CChDispPaneEqBandHolder::AddBandChildren()
{
    const CHMIScript* script = GetBandScript();
    if (!script) return;
    CHMIBuildKeeper keep;
    // Controls and switchers take their band from this global as they are built;
    // CEqEditPanePrmSwitcher copies it in its constructor. The old value is put back so that an
    // enclosing build carries on with its own band.
    const int saved = gCurrentEqBand;
    gCurrentEqBand = mBand;
    AddChildrenFromScript(script);
    gCurrentEqBand = saved;
}

void CChDispPaneEqBandHolder::DrawSelf(CHMIGraphPort& port)
{
    const CHMIRect r = GetLocalBounds();
    port.SetForeColor(35);
    port.SetBackColor(32);
    port.FillRect(r.left, r.top, r.right, 18);
    if (mLabel) {
        port.SetFont(&gLCDTextFont14pl);
        port.MoveTo((r.left + r.right) / 2, 4);
        port.DrawStringCentered(mLabel);
    }
    port.SetForeColor(0);
    port.SetBackColor(GetBackColor());
    port.FillRect(r.left, 19, r.right, r.bottom);
    // The lines come after both fills, which could otherwise paint over them. They part the
    // header, type, Q, frequency and gain areas.
    for (const int y : {18, 56, 111, 166}) port.DrawLine(r.left, y, r.right - 1, y);
    // Only zero turns the vertical line off; the default of -1 puts it one pixel left of the left
    // edge.
    if (mSepX != 0) port.DrawLine(r.left + mSepX, 0, r.left + mSepX, r.bottom - 1);
}

template <int Band>
const CHMIScript* CChDispPaneEqBandHolderOf<Band>::GetBandScript() const
{
    return &ChDispEqColumnScript(Band);
}
// GetBandScript is defined in this source file only, so the four bands are instantiated here for
// other sources to link against.
template class CChDispPaneEqBandHolderOf<0>;
template class CChDispPaneEqBandHolderOf<1>;
template class CChDispPaneEqBandHolderOf<2>;
template class CChDispPaneEqBandHolderOf<3>;

namespace {

using namespace eqcolumn;

// The type box of the LO or HI band of the display's columns.
CHMIScript DisplayTypeScript(int band, CHMIValueStepper* stepper)
{
    CHMIScriptBuilder b;
    const bool lo = band == 0;
    b.Add<CLCDCrsValueBoxLow>(HMIPt(2, 29), BandPrm(kChPrmEqBandType, band), HMISz(58, 17),
                              lo ? &EqTypeNamesLO : &EqTypeNamesHI);
    b.Add<CtrlStepper>(stepper);
    AddEqLock(b);
    // Sideways focus goes from the LO type box right to the LO-MID Q dial, and from the HI box
    // left to the HI-MID one. AddDisplayQ gives those dials the matching ids.
    b.Add<CursorNeighbour>(lo ? kCrsDirRight : kCrsDirLeft, lo ? kEqColumnQDialLM : kEqColumnQDialHM);
    return b.Build();
}

// The Q dial and its box at `y` (the dial) of the display's columns.
void AddDisplayQ(CHMIScriptBuilder& b, int band, int y)
{
    EqColumnTools& t = GetEqColumnTools();
    AddColumnDial<CLCDCrsDialSB>(b, HMIPt(16, y), band, kChPrmEqBandQ, &t.q, "Q", &t.qFormat, nullptr, 0);
    if (band == 1 || band == 2) b.Add<CtrlId>(band == 1 ? kEqColumnQDialLM : kEqColumnQDialHM);
    b.Add<CLCDPaneValueBoxDSV>(HMIPt(2, y + 30), BandPrm(kChPrmEqBandQ, band), nullptr, &t.qFormat);
}

CHMIScript DisplayQScript(int band, bool withQ)
{
    CHMIScriptBuilder b;
    if (withQ) {
        AddDisplayQ(b, band, 2);
    } else {
        // The dummy cursor and the blank box take the exact places of the Q dial and its value
        // box, so the column keeps its layout and its cursor path when the type has no Q.
        b.Add<CEqEditPaneDummyPrm>(HMIPt(16, 2), HMISz(30, 30));
        b.Add<CLCDPaneValueBoxDSV>(HMIPt(2, 32), HMICtrlCharInline(nullptr, 0, 0), nullptr,
                                   &GetEqColumnTools().blank);
    }
    return b.Build();
}

CHMIScript DisplayColumnScript(int band)
{
    EqColumnTools& t = GetEqColumnTools();
    CHMIScriptBuilder b;
    if (band == 0 || band == 3) {
        // First index 0 is LO and 1 is HI; second index 0 is the input script and 1 the output
        // script. Input channels get the steppers limited to PEAK and shelf, output channels also
        // the filter type. The scripts are never freed because the column script refers to them.
        static const CHMIScript* types[2][2];
        const int k = band == 0 ? 0 : 1;
        if (!types[k][0]) {
            types[k][0] = new CHMIScript(DisplayTypeScript(band, k == 0 ? static_cast<CHMIValueStepper*>(&EqTypeStepperLO1)
                                                                        : &EqTypeStepperHI1));
            types[k][1] = new CHMIScript(DisplayTypeScript(band, k == 0 ? static_cast<CHMIValueStepper*>(&EqTypeStepperLO2)
                                                                        : &EqTypeStepperHI2));
        }
        b.Add<CEqEditPanePrmBlkInOut>(HMIPt(0, 0), HMISz(62, 37), types[k][0], types[k][1]);
        static const CHMIScript* q[2][2];
        if (!q[k][0]) {
            q[k][0] = new CHMIScript(DisplayQScript(band, false));
            q[k][1] = new CHMIScript(DisplayQScript(band, true));
        }
        // The block starts at y 57 and its script puts the dial at 2, which gives the same 59 that
        // the middle bands pass directly.
        b.Add<CEqEditPanePrmSwitcherQ>(HMIPt(0, 57), HMISz(62, 54), BandPrm(kChPrmEqBandType, band), q[k][0], q[k][1]);
    } else {
        AddDisplayQ(b, band, 59);
    }
    AddColumnDial<CLCDCrsDialSG>(b, HMIPt(16, 114), band, kChPrmEqBandFreq, &t.freq, "FREQ", &t.freqFormat, nullptr, 0);
    b.Add<CLCDPaneValueBoxDSV>(HMIPt(2, 144), BandPrm(kChPrmEqBandFreq, band), nullptr, &t.freqFormat);
    AddColumnDial<CLCDCrsDialSR>(b, HMIPt(16, 169), band, kChPrmEqBandGain, &t.gain, "GAIN", &t.level, &t.pan, 0);
    // Gain is the lowest control, so moving down from it is cut off. The entry follows the dial it
    // belongs to, ahead of the value box.
    b.Add<CursorNeighbour>(kCrsDirDown, CHMICursor::kNoNeighbour);
    b.Add<CLCDPaneValueBoxDSV>(HMIPt(2, 199), BandPrm(kChPrmEqBandGain, band), nullptr, &t.level);
    return b.Build();
}

}  // namespace

const CHMIScript& ChDispEqColumnScript(int band)
{
    static const CHMIScript* scripts[kChEqBands] = {};
    // An out-of-range band falls back to the nearest column: -1 gives LO and 7 gives HI.
    band = std::clamp(band, 0, kChEqBands - 1);
    if (!scripts[band]) scripts[band] = new CHMIScript(DisplayColumnScript(band));
    return *scripts[band];
}

// ---- input/output block

CEqEditPanePrmBlkInOut::CEqEditPanePrmBlkInOut(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent), CTargetChListener(gSelTargetCh)
{
    // Read after the base class has taken its own fields, in the order WriteScript puts them; the
    // output script is the last entry.
    mOutputScript = HMIReadRef<const CHMIScript>(stream);
}

int CEqEditPanePrmBlkInOut::GetBlockState() const
{
    const CTargetChServer* server = GetServer();
    // State 0, with no server or no channel chosen, makes GetChildScript return null, so the block
    // stays empty.
    if (!server || server->IsNone()) return 0;
    return server->IsOutputCh() ? 2 : 1;
}

const CHMIScript* CEqEditPanePrmBlkInOut::GetChildScript() const
{
    return mState == 1 ? mChildScript : (mState == 2 ? mOutputScript : nullptr);
}

// ---- switchers

const CHMIScript* CEqEditPanePrmSwitcherGain::ChooseScript(int value) const
{
    return IsEQTypeWithGain(value) ? mSecond : mFirst;
}

const CHMIScript* CEqEditPanePrmSwitcherQ::ChooseScript(int value) const
{
    return IsEQTypeWithQ(value) ? mSecond : mFirst;
}

// ---- placeholder

CEqEditPaneDummyPrm::CEqEditPaneDummyPrm(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CHMICursor(this, nullptr)
{
}

CHMICursor* CEqEditPaneDummyPrm::Redirect(CHMICrsGroup* group, int direction)
{
    if (!group) return nullptr;
    // Every direction but down is treated as up, and the next cursor is asked with that same
    // reduced direction, so a run of placeholders is crossed one way. The test against this stops
    // endless recursion when the group returns the placeholder itself; null means there is nowhere
    // to go.
    CHMICursor* next = direction == kCrsDirDown ? group->GetDownNeighbour(this) : group->GetUpNeighbour(this);
    return next && next != this ? next->Redirect(group, direction == kCrsDirDown ? kCrsDirDown : kCrsDirUp) : nullptr;
}
