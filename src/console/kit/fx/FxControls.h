// The value controls of the effect units (block 13), GEQ units (block 14)
// and external inserts (block 15), and the locks that refuse their changes
// by the logged-in user's rights.
//
// Selected-unit controls address a parameter of the unit selected in their
// target server and follow it; fixed controls carry the unit in the id of
// their pane script.  Effect and GEQ controls keep the id asked for and
// bind their parameter to what the unit's link switch makes of it, again
// whenever that switch changes.
//
// Script fields of every control: one 4-byte parameter id.  The
// selected-unit controls use only its low byte (the prm); a CtrlPrmSelector
// item after them gives the element (sub).
#pragma once

#include <cstdint>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmId.h"
#include "console/params/target/FxTarget.h"
#include "console/widgets/ui/UICtrlPrm.h"

// The id of effect unit, prm and sub (signed bytes of `requested`) as the
// unit's link switch makes it.
PrmId ResolveFxPrmId(PrmId requested);

// Parameter prm, element sub, of the effect unit being edited.
class CUICtrlPrmSelFx : public CUICtrlPrmS, public CTargetFxListener {
public:
    CUICtrlPrmSelFx(CDataStream& stream, CHMICtrlHolder* holder);

    // The requested id 0x0D000000 | unit << 16 | sub << 8 | prm, then ResolveParam.
    void BindParam(PrmId prm, int sub) override;
    // Follows the unit: the link listener first, then BindParam again.
    void OnTargetFxChanged() override;
    // The link switch changed: resolved again.
    void OnSubChange(CPrmListener* sub) override;
    virtual void ResolveParam();
    // A complete id replaces the requested one; bound on return (a changed
    // value is heard at once).  The next unit change keeps its prm and sub.
    void SetParamId(PrmId id);
    // The unit's link switch is on.
    bool IsLinkOn() { return mLink.GetValue() != 0; }

    PrmId GetRequestedId() const { return mRequested; }

protected:
    PrmId mRequested = 0;
    CPrmListener mLink{this};
};

// The stepper of an effect parameter by its kind: a gain or cut in tenths
// of a decibel (a plain number in dB with one decimal that may go below
// 0 dB) by the gain rule, any other parameter one value a detent (the normal
// stepper of mode 0); null without the control globals or a descriptor.
CHMIValueStepper* FxPrmKindStepper(const SFxPrmDesc* desc);

// A CUICtrlPrmSelFx whose stepper follows from the kind of the parameter it
// is bound to (FxPrmKindStepper), again at every binding: the dials of the
// FX EDIT pages.
class CUICtrlPrmSelFxByKind : public CUICtrlPrmSelFx {
public:
    using CUICtrlPrmSelFx::CUICtrlPrmSelFx;
    void ResolveParam() override;
};

// Shows and steps like its base, never writes.
class CUICtrlPrmSelFxDummy : public CUICtrlPrmSelFx {
public:
    using CUICtrlPrmSelFx::CUICtrlPrmSelFx;
    void PutValue(int /*value*/) override {}
};

// A parameter of a fixed effect unit.
class CUICtrlPrmFx : public CUICtrlPrm {
public:
    CUICtrlPrmFx(CDataStream& stream, CHMICtrlHolder* holder);
    void OnAttach() override;
    void OnSubChange(CPrmListener* sub) override;

    PrmId GetRequestedId() const { return mRequested; }

private:
    PrmId mRequested;
    CPrmListener mLink{this};
};

class CUICtrlPrmFxDummy : public CUICtrlPrmFx {
public:
    using CUICtrlPrmFx::CUICtrlPrmFx;
    void PutValue(int /*value*/) override {}
};

// A parameter of a fixed GEQ unit.
class CUICtrlPrmGeq : public CUICtrlPrm {
public:
    CUICtrlPrmGeq(CDataStream& stream, CHMICtrlHolder* holder);
    // Built by code (the rack's band faders): bound at once.
    CUICtrlPrmGeq(CHMICtrlHolder* holder, PrmId id);
    void OnAttach() override;
    void OnSubChange(CPrmListener* sub) override;

    PrmId GetRequestedId() const { return mRequested; }

private:
    void Resolve() { SetPrm(ToGeqPrmId(mRequested)); }

    PrmId mRequested;
    CPrmListener mLink{this};
};

// Parameter prm, element sub, of the GEQ being edited.
class CUICtrlPrmSelGeq : public CUICtrlPrmS, public CTargetGeqListener {
public:
    CUICtrlPrmSelGeq(CDataStream& stream, CHMICtrlHolder* holder);

    void BindParam(PrmId prm, int sub) override;
    void OnTargetGeqChanged() override;
    void OnSubChange(CPrmListener* sub) override;
    virtual void ResolveParam();
    // A complete id replaces the requested one (the GEQ editor's band pages).
    void SetParamId(PrmId id);

    PrmId GetRequestedId() const { return mRequested; }

private:
    PrmId mRequested = 0;
    CPrmListener mLink{this};
};

// Parameter prm of the external insert selected when the control is bound;
// it stays on that insert until its window is built again.
class CUICtrlPrmSelExtIns : public CUICtrlPrmS {
public:
    using CUICtrlPrmS::CUICtrlPrmS;
    void BindParam(PrmId prm, int sub) override;
};

// ---- locks

// A user's right on one unit (0: refused): FX, GEQ and EXT FX n.
bool FxUnitForbidden(int unit);
bool GeqUnitForbidden(int unit);
bool ExtInsUnitForbidden(int unit);
// The patchbay rights: both patchbays for an insert's ports, the input one
// for an effect's returns.
bool InPatchbayForbidden();
bool OutPatchbayForbidden();

class CUICtrlLockSelFx : public CUICtrlLock {
public:
    bool IsLocked() const override;
};
class CUICtrlLockSelFxDst : public CUICtrlLockSelFx {
public:
    bool IsLocked() const override;
};
class CUICtrlLockSelGeq : public CUICtrlLock {
public:
    bool IsLocked() const override;
};
// The link of the selected GEQ's pair: the selected GEQ, its partner rule,
// and the pair's odd unit (linking overwrites the partner's bands).
class CUICtrlLockSelGeqLink : public CUICtrlLockSelGeq {
public:
    bool IsLocked() const override;
};
class CUICtrlLockSelExtIns : public CUICtrlLock {
public:
    bool IsLocked() const override;
};
class CUICtrlLockSelExtInsSrc : public CUICtrlLockSelExtIns {
public:
    bool IsLocked() const override;
};

// Locks of one unit, read from the script (one byte; none read: refuses).
class CUICtrlLockGeqLink : public CUICtrlLock {
public:
    explicit CUICtrlLockGeqLink(int unit = -1) : mUnit(static_cast<int8_t>(unit)) {}
    void ReadLockArgs(CDataStream& stream) override;
    bool IsLocked() const override;
    int GetUnit() const { return mUnit; }

private:
    int8_t mUnit;
};
class CUICtrlLockExtInsSrc : public CUICtrlLock {
public:
    explicit CUICtrlLockExtInsSrc(int unit = -1) : mUnit(static_cast<int8_t>(unit)) {}
    void ReadLockArgs(CDataStream& stream) override;
    bool IsLocked() const override;
    int GetUnit() const { return mUnit; }

private:
    int8_t mUnit;
};

// The selected-unit locks, one each, built by the start-up with the
// controls' globals and kept until exit.  Pane scripts refer to them by address.
struct SFxCtrlLocks {
    CUICtrlLockSelFx selFx;
    CUICtrlLockSelFxDst selFxDst;
    CUICtrlLockSelGeq selGeq;
    CUICtrlLockSelGeqLink selGeqLink;
    CUICtrlLockSelExtIns selExtIns;
    CUICtrlLockSelExtInsSrc selExtInsSrc;
};

// Null outside CreateFxCtrlLocks .. DestroyFxCtrlLocks.
extern SFxCtrlLocks* gFxCtrlLocks;
void CreateFxCtrlLocks();
void DestroyFxCtrlLocks();
