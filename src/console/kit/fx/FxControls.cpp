/*
 * Turns requested parameter ids into the ids that the unit controls bind, and answers from the
 * user's rights whether a change is refused. For effects and GEQs, a change of the link switch or
 * of the selected unit works the bound id out again from the kept request, never from an id
 * already resolved. The locks store no verdict: they read unit and rights at each query, so a new
 * selection or login needs no call to them. The selected-unit locks live in one shared block that
 * is created and destroyed explicitly.
 */
#include "console/kit/fx/FxControls.h"

#include <cstring>

#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/FxUnitPrmDesc.h"
#include "console/widgets/ui/UICtrlGlobals.h"

namespace {

// Packs block, unit, sub and prm from the high byte down: block 13, unit 2, sub 1, prm 5 gives
// 0x0D020105. The masks keep a negative unit out of the block byte; -1 is stored as 0xFF.
PrmId UnitPrmId(int block, int unit, int prm, int sub)
{
    return static_cast<PrmId>(static_cast<uint32_t>(block) << 24 | static_cast<uint32_t>(unit & 0xFF) << 16 |
                              static_cast<uint32_t>(sub & 0xFF) << 8 | static_cast<uint32_t>(prm & 0xFF));
}

// Undoes the packing with a sign, so 0xFF comes back as -1. A prm of 0xC8 comes back as -56, and
// UnitPrmId's mask turns it into 0xC8 again.
int SignedByte(PrmId id, int shift) { return static_cast<int8_t>((static_cast<uint32_t>(id) >> shift) & 0xFF); }

// A right of the user (block 0x18) reads 0: refused.  A unit outside 0..3
// has no right, so it is refused too.
bool RightForbidden(int group, int unit)
{
    if (unit < 0 || unit > 3) return true;
    return gLocalUsrPrmRW->Get(UserPrmId(group, unit)) == 0;
}

bool FunctionForbidden(int element) { return gLocalUsrPrmRW->Get(UserPrmId(kUserPrmFunctions, element)) == 0; }

}  // namespace

// The bytes lie as unit, sub, prm, but the call takes unit, prm, sub: 0x0D020105 becomes
// GetFxPrmId(2, 5, 1). The block byte is not looked at.
PrmId ResolveFxPrmId(PrmId requested)
{
    return GetFxPrmId(SignedByte(requested, 16), SignedByte(requested, 0), SignedByte(requested, 8));
}

// ---- effect controls

CUICtrlPrmSelFx::CUICtrlPrmSelFx(CDataStream& stream, CHMICtrlHolder* holder) : CUICtrlPrmS(stream, holder)
{
    mLink.InitPrm(GetServer()->GetLinkPrmId());
}

void CUICtrlPrmSelFx::BindParam(PrmId prm, int sub)
{
    mRequested = UnitPrmId(kPrmBlockFx, GetServer()->GetUnit(), static_cast<int>(prm), sub);
    ResolveParam();
}

void CUICtrlPrmSelFx::OnTargetFxChanged()
{
    // The old unit's switch must be let go here, or its changes would go on triggering the
    // resolving. Prm and sub come from the kept request because the bound id may already differ
    // from it.
    mLink.InitPrm(GetServer()->GetLinkPrmId());
    BindParam(SignedByte(mRequested, 0), SignedByte(mRequested, 8));
}

void CUICtrlPrmSelFx::OnSubChange(CPrmListener* sub)
{
    // Only the link switch is handled here; every other sub-listener belongs to the base class and
    // has to be passed on.
    if (sub == &mLink)
        ResolveParam();
    else
        CUICtrlPrmS::OnSubChange(sub);
}

void CUICtrlPrmSelFx::ResolveParam() { SetPrm(ResolveFxPrmId(mRequested)); }

CHMIValueStepper* FxPrmKindStepper(const SFxPrmDesc* desc)
{
    if (!gUICtrl || !desc) return nullptr;
    // All four conditions must hold, and the null test has to precede strcmp. A dB parameter with
    // a minimum of 0 therefore gets the normal stepper.
    const bool gain = desc->mUnit && std::strcmp(desc->mUnit, "dB") == 0 &&
                      FxFormatShow(desc->mFormat) == kFxShowNumber && FxFormatExponent(desc->mFormat) == -1 &&
                      desc->mMin < 0;
    return gain ? static_cast<CHMIValueStepper*>(&gUICtrl->gain) : &gUICtrl->normal[0];
}

void CUICtrlPrmSelFxByKind::ResolveParam()
{
    // The base binds first, so the stepper is chosen for the id really bound, after the link, and
    // not for the requested one. When no stepper is found the previous one stays.
    CUICtrlPrmSelFx::ResolveParam();
    const PrmId id = GetPrmId();
    if (CHMIValueStepper* stepper = FxPrmKindStepper(GetFxUnitPrmDesc(ScenePrmId::Index(id), ScenePrmId::Sub(id))))
        SetStepper(stepper);
}

void CUICtrlPrmSelFx::SetParamId(PrmId id)
{
    // The link listener is left alone, so it goes on following the server's unit even if the id
    // names another one.
    mRequested = id;
    ResolveParam();
}

// The base constructor has run by now, so GetPrmId still gives the unresolved id. It must be saved
// before OnAttach binds the resolved one over it.
CUICtrlPrmFx::CUICtrlPrmFx(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrm(stream, holder), mRequested(GetPrmId())
{
    mLink.InitPrm(GetFxLinkPrmId(SignedByte(mRequested, 16)));
}

void CUICtrlPrmFx::OnAttach() { SetPrm(ResolveFxPrmId(mRequested)); }

void CUICtrlPrmFx::OnSubChange(CPrmListener* sub)
{
    if (sub == &mLink)
        OnAttach();
    else
        CUICtrlPrm::OnSubChange(sub);
}

// ---- GEQ controls

CUICtrlPrmGeq::CUICtrlPrmGeq(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrm(stream, holder), mRequested(GetPrmId())
{
    mLink.InitPrm(GetGeqLinkPrmId(SignedByte(mRequested, 16)));
}

// The base gets no id in this form, so the request comes from the argument and is resolved here
// without waiting for OnAttach.
CUICtrlPrmGeq::CUICtrlPrmGeq(CHMICtrlHolder* holder, PrmId id) : CUICtrlPrm(holder), mRequested(id)
{
    mLink.InitPrm(GetGeqLinkPrmId(SignedByte(mRequested, 16)));
    Resolve();
}

void CUICtrlPrmGeq::OnAttach() { Resolve(); }

void CUICtrlPrmGeq::OnSubChange(CPrmListener* sub)
{
    if (sub == &mLink)
        Resolve();
    else
        CUICtrlPrm::OnSubChange(sub);
}

CUICtrlPrmSelGeq::CUICtrlPrmSelGeq(CDataStream& stream, CHMICtrlHolder* holder) : CUICtrlPrmS(stream, holder)
{
    mLink.InitPrm(GetServer()->GetLinkPrmId());
}

void CUICtrlPrmSelGeq::BindParam(PrmId prm, int sub)
{
    mRequested = UnitPrmId(kPrmBlockGeq, GetServer()->GetUnit(), static_cast<int>(prm), sub);
    ResolveParam();
}

void CUICtrlPrmSelGeq::OnTargetGeqChanged()
{
    mLink.InitPrm(GetServer()->GetLinkPrmId());
    BindParam(SignedByte(mRequested, 0), SignedByte(mRequested, 8));
}

void CUICtrlPrmSelGeq::OnSubChange(CPrmListener* sub)
{
    if (sub == &mLink)
        ResolveParam();
    else
        CUICtrlPrmS::OnSubChange(sub);
}

void CUICtrlPrmSelGeq::ResolveParam() { SetPrm(ToGeqPrmId(mRequested)); }

void CUICtrlPrmSelGeq::SetParamId(PrmId id)
{
    mRequested = id;
    ResolveParam();
}

void CUICtrlPrmSelExtIns::BindParam(PrmId prm, int /*sub*/)
{
    // The unit is read once, at binding, and no listener is set up for a later selection.
    SetPrm(GetExtInsPrmId(GetTargetExtInsServer().GetUnit(), static_cast<int>(prm)));
}

// ---- locks

bool FxUnitForbidden(int unit) { return RightForbidden(kUserPrmFxAccess, unit); }
bool GeqUnitForbidden(int unit) { return RightForbidden(kUserPrmGeqAccess, unit); }
bool ExtInsUnitForbidden(int unit) { return RightForbidden(kUserPrmExtInsAccess, unit); }
bool InPatchbayForbidden() { return FunctionForbidden(kUserFuncInPatchbay); }
bool OutPatchbayForbidden() { return FunctionForbidden(kUserFuncOutPatchbay); }

bool CUICtrlLockSelFx::IsLocked() const { return FxUnitForbidden(GetTargetFxServer().GetUnit()); }

bool CUICtrlLockSelFxDst::IsLocked() const { return CUICtrlLockSelFx::IsLocked() || InPatchbayForbidden(); }

bool CUICtrlLockSelGeq::IsLocked() const { return GeqUnitForbidden(GetTargetGeqServer().GetUnit()); }

bool CUICtrlLockSelGeqLink::IsLocked() const
{
    const int n = GetTargetGeqServer().GetUnit();
    if (CUICtrlLockSelGeq::IsLocked()) return true;
    if (GeqUnitForbidden((n & 1) ? n - 1 : 0)) return true;
    // Setting the lowest bit gives the odd unit of the pair: 2 and 3 both give 3.
    return GeqUnitForbidden(n | 1);
}

bool CUICtrlLockSelExtIns::IsLocked() const { return ExtInsUnitForbidden(GetTargetExtInsServer().GetUnit()); }

bool CUICtrlLockSelExtInsSrc::IsLocked() const
{
    return CUICtrlLockSelExtIns::IsLocked() || InPatchbayForbidden() || OutPatchbayForbidden();
}

// Read with a sign, so a script byte of 0xFF becomes -1, which IsLocked refuses before it masks
// the number.
void CUICtrlLockGeqLink::ReadLockArgs(CDataStream& stream) { mUnit = static_cast<int8_t>(HMIReadU8(stream)); }

bool CUICtrlLockGeqLink::IsLocked() const
{
    if (mUnit < 0) return true;
    return GeqUnitForbidden(mUnit & 0xFE) || GeqUnitForbidden(mUnit & 1) || GeqUnitForbidden(mUnit | 1);
}

void CUICtrlLockExtInsSrc::ReadLockArgs(CDataStream& stream) { mUnit = static_cast<int8_t>(HMIReadU8(stream)); }

bool CUICtrlLockExtInsSrc::IsLocked() const
{
    // A unit of -1 needs no test of its own, since the range check in RightForbidden refuses it.
    return ExtInsUnitForbidden(mUnit) || InPatchbayForbidden() || OutPatchbayForbidden();
}

SFxCtrlLocks* gFxCtrlLocks = nullptr;

void CreateFxCtrlLocks()
{
    // A repeated call keeps the existing block, because scripts already hold the addresses of its
    // locks.
    if (!gFxCtrlLocks) gFxCtrlLocks = new SFxCtrlLocks;
}

void DestroyFxCtrlLocks()
{
    delete gFxCtrlLocks;
    // Cleared so that a later create builds a new block and a second destroy does nothing.
    gFxCtrlLocks = nullptr;
}
