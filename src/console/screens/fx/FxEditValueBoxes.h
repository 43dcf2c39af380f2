// The value boxes of the effect pages, which take title, unit and number
// format from the display record of the algorithm parameter they show, and
// the controls and panes of a delay time: microseconds stored, shown and
// stepped in the unit a second parameter chooses (0 milliseconds, 1 note,
// 2 metres, 3 feet, 4-7 frames at 24, 25, 29.97, 30 per second; any other
// unit the microseconds themselves).
//
// A box keeps the algorithm of its construction and draws nothing once the
// target unit's algorithm differs: its page is about to be rebuilt.
#pragma once

#include <cstdint>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/FxTarget.h"
#include "console/kit/fx/FxControls.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/values/UIValueStepperDlyTime.h"

// The formatter record of a descriptor (maximum, unit, kind, exponent, names
// or numbers); false and nothing written without a descriptor.
bool FillFxPrmInfo(SFxPrmInfo& info, const SFxPrmDesc* desc);

// What every effect box carries: the bound record, its formatter and the
// algorithm the box was built for.
class CFxEditBoxRecord {
public:
    CFxEditBoxRecord();

    // The record of parameter n of the unit: the box's title and formatter
    // (none: nothing changes).  Answers the descriptor.
    const SFxPrmDesc* Bind(CLCDPaneValueBox& box, int unit, int n);
    // The target unit still has the algorithm the box was built for.
    bool IsCurrent() const;

    const SFxPrmDesc* GetDesc() const { return mDesc; }
    CUIValueFormatterFxPrmInfo& GetFormatter() { return mFormatter; }

private:
    SFxPrmInfo mInfo;
    CUIValueFormatterFxPrmInfo mFormatter{&mInfo};
    const SFxPrmDesc* mDesc = nullptr;
    int32_t mAlgorithm;
};

// 58 x 20 box; the effect pages give it no title and no formatter.
class CLCDPaneVBoxEditFx : public CLCDPaneValueBoxDSV {
public:
    CLCDPaneVBoxEditFx(CDataStream& stream, CHMIPane* parent);
    virtual void BindFxPrmInfo(int unit, int n) { mRecord.Bind(*this, unit, n); }
    void DrawSelf(CHMIGraphPort& port) override;

    CFxEditBoxRecord& GetRecord() { return mRecord; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CLCDPaneValueBox::WriteScript(w, position, control, nullptr, nullptr);
    }

protected:
    CFxEditBoxRecord mRecord;
};

// Reads the parameter number n after the box's fields.
class CLCDPaneVBoxEditFxWS : public CLCDPaneVBoxEditFx {
public:
    using CLCDPaneVBoxEditFx::CLCDPaneVBoxEditFx;
    void ReadRest(CDataStream& stream) override;
    int GetParamNumber() const { return mParam; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int n)
    {
        CLCDPaneVBoxEditFx::WriteScript(w, position, control);
        w.I16(static_cast<int16_t>(n));
    }

protected:
    int16_t mParam = 0;
};

// 80 x 30 in the DSH frame (DSHD in a context of 1), title above the value.
class CLCDPaneVBoxEditFxWideWS : public CLCDPaneVBoxEditFxWS {
public:
    CLCDPaneVBoxEditFxWideWS(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    CLCDFrameDraw* GetFrameDraw() override;
    void LayoutBox() override;
    void DrawBoxTitle(CHMIGraphPort& port) override { CLCDPaneValueBox::DrawBoxTitle(port); }
};

// Attack times: the record's table number at the value, in milliseconds;
// "---" for a value the table does not hold.
class CLCDPaneVBoxEditFxAtkTime : public CLCDPaneVBoxEditFxWS {
public:
    using CLCDPaneVBoxEditFxWS::CLCDPaneVBoxEditFxWS;
    void BindFxPrmInfo(int unit, int n) override;

private:
    class CAtkFormatter : public CUIValueFormatter {
    public:
        explicit CAtkFormatter(CLCDPaneVBoxEditFxAtkTime& box) : mBox(box) {}
        void Format(int value, char* text, int size) override;
        int GetMaxWidth(const CHMITextFont& font) override;

    private:
        CLCDPaneVBoxEditFxAtkTime& mBox;
    };
    CAtkFormatter mAtk{*this};
};

// The title and formatter of a delay shown in `unit` (the other units: "TIME", none).
const char* FxDelayUnitTitle(int unit);
CUIValueFormatter* FxDelayUnitFormatter(int unit);
// A delay of `time` microseconds shown in `unit` (notes: the note value).
int FxDelayShownValue(int unit, int time, int note);

// The delay time in the unit of parameter u: title and formatter follow the
// unit; a note whose time at the scene tempo exceeds the time parameter's
// maximum is drawn in colour 20.  Fields: the box's, n, u, t, m.
class CLCDPaneVBoxEditFxDelayTime : public CLCDPaneVBoxEditFxWS, public CPrmListener, public CTargetFxListener {
public:
    CLCDPaneVBoxEditFxDelayTime(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    int GetDisplayValue() override;
    // Erases the title band first: the title changes with the unit.
    void DrawBoxTitle(CHMIGraphPort& port) override;
    void SetValueColors(CHMIGraphPort& port) override;
    // The four listeners on the target unit again, title and formatter, redraw.
    virtual void Rebind();
    void OnTargetFxChanged() override { Rebind(); }
    // The link switch changed.
    void OnChange() override { Rebind(); }
    void OnSubChange(CPrmListener* sub) override;

    // The note's time at the scene tempo exceeds the time parameter's maximum.
    bool IsNoteOverRange();
    int GetUnit() { return mUnitListener.GetValue(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int n, int unit,
                            int time, int note)
    {
        CLCDPaneVBoxEditFxWS::WriteScript(w, position, control, n);
        w.I16(static_cast<int16_t>(unit)).I16(static_cast<int16_t>(time)).I16(static_cast<int16_t>(note));
    }

private:
    // The link, unit, time and note listeners on the target unit, then ApplyUnit.
    void BindListeners();
    // Title and formatter of the unit.
    void ApplyUnit();

    int16_t mUnitPrm = 0;
    int16_t mTimePrm = 0;
    int16_t mNotePrm = 0;
    CPrmListener mUnitListener{static_cast<CPrmListener*>(this)};
    CPrmListener mTimeListener{static_cast<CPrmListener*>(this)};
    CPrmListener mNoteListener{static_cast<CPrmListener*>(this)};
};

// 78 x 30 plain box (the generic grid's value).
class CLCDPaneVBoxEditFxWide : public CLCDPaneValueBox {
public:
    CLCDPaneVBoxEditFxWide(CDataStream& stream, CHMIPane* parent);
    virtual void BindFxPrmInfo(int unit, int n) { mRecord.Bind(*this, unit, n); }
    void DrawSelf(CHMIGraphPort& port) override;

    CFxEditBoxRecord& GetRecord() { return mRecord; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CLCDPaneValueBox::WriteScript(w, position, control, nullptr, nullptr);
    }

private:
    CFxEditBoxRecord mRecord;
};

// The square cursor box of an effect parameter.  Fields: the square box's, then n.
class CLCDCrsVBoxSqrEditFx : public CLCDCrsValueBoxSqr {
public:
    CLCDCrsVBoxSqrEditFx(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    virtual void BindFxPrmInfo(int unit, int n) { mRecord.Bind(*this, unit, n); }
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, CHMIPoint size,
                            int n)
    {
        CLCDPaneValueBoxSqr::WriteScript(w, position, control, size, nullptr);
        w.I16(static_cast<int16_t>(n));
    }

protected:
    CFxEditBoxRecord mRecord;
};

// The delay unit: frame units as "Frame" over their rate ("(24)" ..), the
// others by the record's names.
class CLCDCrsVBoxSqrEditFxDelayUnit : public CLCDCrsVBoxSqrEditFx {
public:
    using CLCDCrsVBoxSqrEditFx::CLCDCrsVBoxSqrEditFx;
    int GetBackColor() const override { return 63; }
    void DrawValue(CHMIGraphPort& port) override;
};

// The delay time of the target unit in the unit of its parameter u (the
// unit-time editor does the arithmetic).  Fields: the id (2), int16 u,
// int16 m, a 32-bit variable (or none) that receives the shown value; the
// selector item after it gives the time parameter.
class CUICtrlPrmSelFxDelayUSec : public CUICtrlPrmSelFx, public CUIValueEditorUnitTime {
public:
    CUICtrlPrmSelFxDelayUSec(CDataStream& stream, CHMICtrlHolder* holder);

    void BindParam(PrmId prm, int sub) override;
    // The unit and note listeners on the target unit, then range and value.
    virtual void BindUnitListeners();
    void UpdateRange() override;
    bool NeedsRefresh() override { return false; }
    int GetValue() override;
    void PutValue(int value) override { CUIValueEditorUnitTime::PutValue(value); }
    CHMIRange GetRange() override { return CHMIControl::GetRange(); }
    // The time changed: the shown value again, the listeners when it moved.
    void OnChange() override;
    // Note: refresh; unit: range, then refresh; the link or another: bound
    // again, then range.
    void OnSubChange(CPrmListener* sub) override;
    virtual bool IsLinked() { return IsLinkOn(); }

    static void WriteScript(CHMIScriptWriter& w, int unit, int note, int32_t* variable)
    {
        w.I32(2).I16(static_cast<int16_t>(unit)).I16(static_cast<int16_t>(note)).Ref(variable);
    }

private:
    void StoreShown();

    int16_t mUnitPrm;
    int16_t mNotePrm;
    int32_t* mVariable;
    int mRangeUnit = -2;  // the unit the range was made for
};
class CUICtrlPrmSelFxDelayUSecWS : public CUICtrlPrmSelFxDelayUSec {
public:
    using CUICtrlPrmSelFxDelayUSec::CUICtrlPrmSelFxDelayUSec;
};

// A millisecond readout under a time dial: 32 x 7, the value right-aligned
// to x 20, then "ms".
class CLCDPaneEditFxDelayMSec : public CHMIPaneCtrlHolder {
public:
    CLCDPaneEditFxDelayMSec(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
};
