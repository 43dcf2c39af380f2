// The parts of the four-band EQ columns: the band-type steppers and names,
// the band number the controls being built refer to, the band column (header,
// areas and band mark) with the channel display's four column layouts, the
// block that chooses the input- or output-channel type selector, the
// switchers that show the Q or gain only for band types that have one, the
// placeholder cursor in the place of a missing control, and the band mark.
#pragma once

#include <cstdint>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/params/target/TargetCh.h"
#include "console/kit/channel/ChEditPanes.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"
#include "console/widgets/ui/UISelectedEqBand.h"

enum EqBandType : int { kEqPeak = 0, kEqLoShelf = 1, kEqHiShelf = 2, kEqLpf = 3, kEqHpf = 4 };

// The band the EQ controls being built refer to (the selector of the
// CUICtrlPrmSelChCSID controls): one variable with the control layer.
inline int& gCurrentEqBand = gUIChEqBand;

// ---- band-type steppers

// Steps over a table of types (ended by a negative entry), the first
// mMaxStep + 1 of them (all when mMaxStep <= 0); a type outside gives -1.
class CUIValueStepperEqType : public CHMIValueStepper {
public:
    constexpr CUIValueStepperEqType(const int8_t* table, int maxStep) : mTable(table), mMaxStep(maxStep) {}
    int ValueToStep(int value) const override;
    int StepToValue(int step) const override;
    CHMIRange RangeToSteps(const CHMIRange& range) const override;
    int LastStep() const;

protected:
    const int8_t* mTable;
    int mMaxStep;
};
class CUIValueStepperEqTypeLO : public CUIValueStepperEqType {
public:
    explicit CUIValueStepperEqTypeLO(int maxStep);
};
class CUIValueStepperEqTypeHI : public CUIValueStepperEqType {
public:
    explicit CUIValueStepperEqTypeHI(int maxStep);
};

// Off (0, PEAK) and one type.
class CUIValueStepperEqType2s : public CHMIValueStepper {
public:
    explicit constexpr CUIValueStepperEqType2s(int8_t value) : mValue(value) {}
    int ValueToStep(int value) const override { return value == mValue ? 1 : 0; }
    int StepToValue(int step) const override { return step == 1 ? mValue : 0; }
    CHMIRange RangeToSteps(const CHMIRange&) const override { return CHMIRange{0, 1}; }

protected:
    int8_t mValue;
};
class CUIValueStepperEqType2sLSV : public CUIValueStepperEqType2s {
public:
    using CUIValueStepperEqType2s::CUIValueStepperEqType2s;
};
class CUIValueStepperEqType2sHSV : public CUIValueStepperEqType2s {
public:
    using CUIValueStepperEqType2s::CUIValueStepperEqType2s;
};

// PEAK and two types.
class CUIValueStepperEqType3s : public CHMIValueStepper {
public:
    constexpr CUIValueStepperEqType3s(int8_t value1, int8_t value2) : mValue1(value1), mValue2(value2) {}
    int ValueToStep(int value) const override { return value == mValue1 ? 1 : (value == mValue2 ? 2 : 0); }
    int StepToValue(int step) const override { return step == 1 ? mValue1 : (step == 2 ? mValue2 : 0); }
    CHMIRange RangeToSteps(const CHMIRange&) const override { return CHMIRange{0, 2}; }

protected:
    int8_t mValue1;
    int8_t mValue2;
};
class CUIValueStepperEqType3sLo : public CUIValueStepperEqType3s {
public:
    using CUIValueStepperEqType3s::CUIValueStepperEqType3s;
};
class CUIValueStepperEqType3sHi : public CUIValueStepperEqType3s {
public:
    using CUIValueStepperEqType3s::CUIValueStepperEqType3s;
};

// A table of values (ended by a negative entry), every entry a step.
template <class T>
class CUIValueStepperStepTable : public CHMIValueStepper {
public:
    explicit constexpr CUIValueStepperStepTable(const T* table) : mTable(table) {}
    int ValueToStep(int value) const override
    {
        for (int i = 0; mTable[i] >= 0; ++i)
            if (mTable[i] == value) return i;
        return -1;
    }
    int StepToValue(int step) const override { return step < 0 || step > LastStep() ? -1 : mTable[step]; }
    CHMIRange RangeToSteps(const CHMIRange&) const override { return CHMIRange{0, LastStep()}; }
    int LastStep() const
    {
        int n = 0;
        while (mTable[n] >= 0) ++n;
        return n - 1;
    }

private:
    const T* mTable;
};

extern CUIValueStepperEqTypeLO EqTypeStepperLO1;  // PEAK, LO SHELF
extern CUIValueStepperEqTypeLO EqTypeStepperLO2;  // PEAK, LO SHELF, HPF
extern CUIValueStepperEqTypeHI EqTypeStepperHI1;  // PEAK, HI SHELF
extern CUIValueStepperEqTypeHI EqTypeStepperHI2;  // PEAK, HI SHELF, LPF
extern CUIValueStepperEqType2sLSV EqTypeStepperLO2s;
extern CUIValueStepperEqType2sHSV EqTypeStepperHI2s;
extern CUIValueStepperEqType3sLo EqTypeStepperLO3s;
extern CUIValueStepperEqType3sHi EqTypeStepperHI3s;
extern CUIValueStepperStepTable<char> EqTypeStepTableLO;  // LO SHELF, PEAK, HPF
extern CUIValueStepperStepTable<char> EqTypeStepTableHI;  // HI SHELF, PEAK, LPF

// Band-type names by step position.
extern CUIValueFormatterStr EqTypeNamesLO;
extern CUIValueFormatterStr EqTypeNamesLOLong;
extern CUIValueFormatterStr EqTypeNamesHI;
extern CUIValueFormatterStr EqTypeNamesHILong;
extern CUIValueFormatterStr EqTypeNamesTableLO;
extern CUIValueFormatterStr EqTypeNamesTableHI;

// The band names "LO", "LO-MID", "HI-MID", "HI".
const char* EqBandName(int band);
// The 7 x 7 band marker picture (a hollow diamond).
const CHMIBitmap* EqBandMarkerImage();
// The 11 x 11 band mark at `position`: filled in colour 0, with the band's
// diamond at position + (2, 2) in its colour (56..59); hollow for bands 0..3,
// filled for 4..7.
void DrawEqBandMarker(CHMIGraphPort& port, CHMIPoint position, int band);

// ---- the column

// One band column, listening to the selected band of the four-band handler.
// Script: position only; the class sets size, band and label, and adds the
// band's controls (AddBandChildren) once built.
class CChDispPaneEqBandHolder : public CHMIPane, public CUISelEqBandListener {
public:
    CChDispPaneEqBandHolder(CDataStream& stream, CHMIPane* parent, int band, const char* label);

    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return 67; }
    int32_t GetContextValue() const override { return 2; }
    void OnStateChanged() override { Draw(); }
    // Builds the band's column script with gCurrentEqBand set to the band.
    virtual void AddBandChildren();
    virtual const CHMIScript* GetBandScript() const { return nullptr; }

    int GetBand() const { return mBand; }
    const char* GetLabel() const { return mLabel; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }

protected:
    const char* mLabel;
    int mSepX = -1;
};

// The channel display's four columns.
template <int Band>
class CChDispPaneEqBandHolderOf : public CChDispPaneEqBandHolder {
public:
    CChDispPaneEqBandHolderOf(CDataStream& stream, CHMIPane* parent)
        : CChDispPaneEqBandHolder(stream, parent, Band, EqBandName(Band))
    {
    }
    const CHMIScript* GetBandScript() const override;
};
using CChDispPaneEqBandHolderLO = CChDispPaneEqBandHolderOf<0>;
using CChDispPaneEqBandHolderLM = CChDispPaneEqBandHolderOf<1>;
using CChDispPaneEqBandHolderHM = CChDispPaneEqBandHolderOf<2>;
using CChDispPaneEqBandHolderHI = CChDispPaneEqBandHolderOf<3>;
// The column script of a band of the channel display.
const CHMIScript& ChDispEqColumnScript(int band);

// Shows its first script for an input channel and its second for an output
// channel.  Script: position, size, input script, output script.
class CEqEditPanePrmBlkInOut : public CLCDPanePrmBlk, public CTargetChListener {
public:
    CEqEditPanePrmBlkInOut(CDataStream& stream, CHMIPane* parent);
    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override { return nullptr; }
    void OnTargetChChanged() override { UpdateBlock(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* input,
                            const CHMIScript* output)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, input, nullptr);
        w.Ref(output);
    }

private:
    const CHMIScript* mOutputScript;
};

// The band-type switchers: the second script while the type has a gain
// (Gain) or a Q (Q), else the first; built for gCurrentEqBand.
class CEqEditPanePrmSwitcher : public CChEditPanePrmSwitcher {
public:
    CEqEditPanePrmSwitcher(CDataStream& stream, CHMIPane* parent)
        : CChEditPanePrmSwitcher(stream, parent), mBand(static_cast<int8_t>(gCurrentEqBand))
    {
    }
    const CHMIScript* GetChildScript() const override
    {
        gCurrentEqBand = mBand;
        return CChEditPanePrmSwitcher::GetChildScript();
    }
    int GetBand() const { return mBand; }

protected:
    int8_t mBand;
};
class CEqEditPanePrmSwitcherGain : public CEqEditPanePrmSwitcher {
public:
    using CEqEditPanePrmSwitcher::CEqEditPanePrmSwitcher;
    const CHMIScript* ChooseScript(int value) const override;
};
class CEqEditPanePrmSwitcherQ : public CEqEditPanePrmSwitcher {
public:
    using CEqEditPanePrmSwitcher::CEqEditPanePrmSwitcher;
    const CHMIScript* ChooseScript(int value) const override;
};

// A cursor without control that stands where the band type has no control:
// the focus passes over it (on up or down) or leaves it upwards (on left
// or right).  Script: position, size.
class CEqEditPaneDummyPrm : public CHMIPaneRect, public CHMICursor {
public:
    CEqEditPaneDummyPrm(CDataStream& stream, CHMIPane* parent);
    CHMICursor* Redirect(CHMICrsGroup* group, int direction) override;
    CHMIRect GetRect() const override { return GetGlobalRect(); }
};

// The parts of a column control common to both layouts.
namespace eqcolumn {
// A control on prm with the band in the top byte (CUICtrlPrmSelChSID).
SHMICtrlFields BandPrm(int prm, int band);
// The sub-display drawer "<band> <title>" with the formatter.
void AddDialDrawer(CHMIScriptBuilder& b, int band, const char* title, const CUIValueFormatter* formatter);
// The selected-channel lock (6, 1) of the EQ controls.
void AddEqLock(CHMIScriptBuilder& b);
}  // namespace eqcolumn
