// The popups about one personal mixer: "ARRANGE UNIT" moves the selected unit
// to another position of its port's order; the two "NAME EDIT" popups edit
// the 8-character name of the selected unit and of the engineer's-monitor
// unit, and their "BLINK\rLEDs" key makes the unit's indicator LEDs blink so
// that the person at the stage sees which unit is being named.
#pragma once

#include <cstdint>

#include "console/hmi/control/UICtrlVar.h"
#include "console/data/pmm/VeskSplitDevInfo.h"
#include "console/screens/pmm/QuilloNamePanes.h"

// The new list position chosen in "ARRANGE UNIT".
extern int16_t QuilloArrangeTarget;
// "BLINK\rLEDs": 0 or 1, shared by both name popups and kept between openings.
extern int8_t QuilloBlinkLeds;

// A unit's name edit (8 characters); the unit is asked for when editing starts.
class CLCDCrsQuilloNameEdit : public CLCDCrsNameEditGen {
public:
    CLCDCrsQuilloNameEdit(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    void LoadName(char* buffer, int length) override { GetInitialText(buffer, length); }
    // The unit edited.
    virtual void GetUnitId(CVeskSplitDevID& id) = 0;
    // `length` characters: the unit's name (a zero character as a blank), then blanks.
    void GetInitialText(char* out, int length);
    const CVeskSplitDevID& GetUnit() const { return mUnit; }

protected:
    CVeskSplitDevID mUnit;
};

// The selected unit.
class CLCDCrsSelQuilloNameEdit : public CLCDCrsQuilloNameEdit {
public:
    using CLCDCrsQuilloNameEdit::CLCDCrsQuilloNameEdit;
    void GetUnitId(CVeskSplitDevID& id) override;
};

// The engineer's-monitor unit: system parameter 63 on port 1.
class CLCDCrsEngMonQuilloNameEdit : public CLCDCrsQuilloNameEdit {
public:
    using CLCDCrsQuilloNameEdit::CLCDCrsQuilloNameEdit;
    void GetUnitId(CVeskSplitDevID& id) override;
};

// Makes its unit's indicator LEDs blink while a variable is 1, follows its
// unit and the unit's own reports, and stops the blinking when it goes.
// Fields: position, the variable.
class CLCDPaneQuilloIndicator : public CHMIPane, public CPrmListenerVarChar, public CQuilloIndicatorListener {
public:
    CLCDPaneQuilloIndicator(CDataStream& stream, CHMIPane* parent);
    ~CLCDPaneQuilloIndicator() override;

    void ReadRest(CDataStream& stream) override;
    void OnChange() override { SetBlink(CPrmListenerVarChar::GetValue()); }
    void OnIndicator(int port, int unit, int value) override;

    virtual int GetPort() = 0;
    virtual int GetUnit() = 0;
    // Unit command 4 to the unit, when it is valid.
    virtual void SetBlink(int on);
    // A new unit: the old one stops blinking, the new one starts.
    virtual void UpdateUnit();
    const CVeskSplitDevID& GetUnitId() const { return mUnit; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int8_t* variable)
    {
        w.Point(position).Ref(variable);
    }

protected:
    void TakeUnit();
    CVeskSplitDevID mUnit;
    bool mReady = false;
};

class CLCDPaneSelQuilloIndicator : public CLCDPaneQuilloIndicator, public CTargetQuilloListener {
public:
    using CLCDPaneQuilloIndicator::CLCDPaneQuilloIndicator;
    int GetPort() override;
    int GetUnit() override;
    void OnUnitChanged() override { UpdateUnit(); }
};

// Port 1's unit of system parameter 63.
class CLCDPaneEngMonQuilloIndicator : public CLCDPaneQuilloIndicator {
public:
    CLCDPaneEngMonQuilloIndicator(CDataStream& stream, CHMIPane* parent);
    int GetPort() override { return 1; }
    int GetUnit() override;

private:
    class CMonitorListener : public CPrmListenerSys {
    public:
        explicit CMonitorListener(CLCDPaneEngMonQuilloIndicator* owner) : mOwner(owner) {}
        void OnChange() override { mOwner->UpdateUnit(); }

    private:
        CLCDPaneEngMonQuilloIndicator* mOwner;
    };
    CMonitorListener mMonitor;
};

// The new position of the selected unit: a value 0..count - 1 of the
// selected port's list, shown + 1, written to a variable.  Fields: position,
// the int16 variable.
class CLCDCrsSelQuilloNumber : public CLCDPaneSelQuilloNumber, public CHMICursor {
public:
    CLCDCrsSelQuilloNumber(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    bool OnKeyEvent(int code) override;
    // Limited to 0..count - 1; the overflow is reported at both ends.
    bool OnValueStep(int step, int flag) override;
    int GetNumber() override { return mValue; }
    CHMIRect EraseBack(CHMIGraphPort& port) override;
    void OnTargetChanged() override;
    void OnStateChanged() override { CHMIPane::Draw(); }
    void Draw() override { CHMIPane::Draw(); }
    using CHMIPane::GetId;
    using CHMIPane::GetRect;
    int GetValue() const { return mValue; }
    // How often a step hit a limit.
    int GetOverflows() const { return mOverflows; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int16_t* variable)
    {
        w.Point(position).Ref(variable);
    }

private:
    int mPort = 0;
    int mValue = -1;
    int16_t* mVariable = nullptr;
    int mOverflows = 0;
};

// The "BLINK\rLEDs" key's control: QuilloBlinkLeds with the range 0..1.
class CUICtrlQuilloBlinkLeds : public CUICtrlVarChar {
public:
    CUICtrlQuilloBlinkLeds(CDataStream& stream, CHMICtrlHolder* holder) : CUICtrlVarChar(stream, holder)
    {
        CHMIControl::SetRange(0, 1);
    }
};

// OK of a unit "NAME EDIT": the 8 characters of the current name edit into
// its unit's name, one write each; the popup closes in every case.
bool StoreQuilloUnitName(int32_t user, CHMIFKeyCmdr* key);
// OK of "ARRANGE UNIT": the selected unit to the position held in the int16
// variable `user` names; the popup closes.
bool MoveQuilloUnit(int32_t user, CHMIFKeyCmdr* key);

const CHMIScript& QuilloArrangePopup();
const CHMIScript& QuilloSelNameEditPopup();
const CHMIScript& QuilloEngMonNameEditPopup();
