// Parameter controls: controls that read and write one parameter of the
// parameter memory, step through the encoder stepper and reset to the
// parameter's descriptor default.
#pragma once

#include "console/hmi/control/HMIControl.h"
#include "console/params/id/PrmId.h"

class CUICtrlPrm : public CHMICtrlPrm {
public:
    // The parameter id (4 bytes) from the pane script, bound at once.
    CUICtrlPrm(CDataStream& stream, CHMICtrlHolder* holder);
    explicit CUICtrlPrm(CHMICtrlHolder* holder);

    // An explicit default from the pane script, else whether the parameter
    // resolves in the control's store.
    bool HasDefault() const override;
    // The explicit default, else the descriptor default as a step position
    // (0 when the parameter does not resolve).
    int GetDefault() const override;

    static void WriteScript(CHMIScriptWriter& w, PrmId id) { w.I32(id); }
};

// A control whose parameter is chosen by a base id and a selector (a bus, a
// band, ...): each derived kind binds its parameter in BindParam.  The control
// built last and its id are remembered, and a selector item of the pane
// script (CtrlPrmSelector) binds that control again with its selector.
class CUICtrlPrmS : public CUICtrlPrm {
public:
    CUICtrlPrmS(CDataStream& stream, CHMICtrlHolder* holder);
    // A control made by code: bound by its owner, no selector item.
    explicit CUICtrlPrmS(CHMICtrlHolder* holder) : CUICtrlPrm(holder) {}
    ~CUICtrlPrmS() override;

    // BindParam(GetBaseParamId(), GetDefaultSelector()).
    void OnAttach() override;
    // The base id of the control built last.
    virtual PrmId GetBaseParamId() const;
    virtual int GetDefaultSelector() const { return 0; }
    virtual void BindParam(PrmId baseId, int selector) = 0;

    // The selector item: a signed 16-bit selector for the control built last.
    static CHMIPane* ScriptSetSelector(CDataStream& stream, CHMIPane* parent);
};

struct CtrlPrmSelector {
    static constexpr HMIItemProc* kItem = &CUICtrlPrmS::ScriptSetSelector;
    static void WriteScript(CHMIScriptWriter& w, int selector) { w.I16(static_cast<int16_t>(selector)); }
};

// A system parameter: read and written through the system store, heard
// through the system notifier.
class CUICtrlPrmSys : public CUICtrlPrm {
public:
    // The parameter id (4 bytes) from the pane script.
    CUICtrlPrmSys(CDataStream& stream, CHMICtrlHolder* holder);
    CPrmRW* GetPrmRW() override;
};
