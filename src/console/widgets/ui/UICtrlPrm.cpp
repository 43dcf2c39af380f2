/*
 * Binds controls to parameters named in the pane script and supplies their defaults. A
 * selector-bound control records itself and its base id while being built, so that a following
 * selector item or its own attach can bind it with a selector. The system variant swaps in another
 * store and notifier.
 */
#include "console/widgets/ui/UICtrlPrm.h"

#include "console/params/notify/PrmListenerKinds.h"
#include "console/widgets/ui/UICtrlGlobals.h"

namespace {

// The selector-bound control built last and the id it was built with.
CUICtrlPrmS* gLastCtrlPrmS = nullptr;
PrmId gLastCtrlPrmSBaseId = 0;

CHMIValueStepper* EncoderStepper()
{
    // Controls built before CreateUICtrlGlobals get no stepper.
    return gUICtrl ? &gUICtrl->encoder : nullptr;
}

}  // namespace

// ---- parameter control

CUICtrlPrm::CUICtrlPrm(CDataStream& stream, CHMICtrlHolder* holder) : CHMICtrlPrm(holder)
{
    SetStepper(EncoderStepper());
    SPrmRef ref;
    ref.Read(&stream);
    InitPrm(ref.mId, nullptr);
}

CUICtrlPrm::CUICtrlPrm(CHMICtrlHolder* holder) : CHMICtrlPrm(holder)
{
    SetStepper(EncoderStepper());
}

bool CUICtrlPrm::HasDefault() const
{
    if (CHMIControl::HasDefault()) return true;
    SPrmHandle handle;
    handle.mId = GetPrmId();
    // GetPrmRW is virtual, so a system control resolves in the system store. The cast is needed
    // because it is not const.
    return const_cast<CUICtrlPrm*>(this)->GetPrmRW()->Resolve(handle.mId, &handle);
}

int CUICtrlPrm::GetDefault() const
{
    if (CHMIControl::HasDefault()) return CHMIControl::GetDefault();
    CPrmRW* store = const_cast<CUICtrlPrm*>(this)->GetPrmRW();
    SPrmHandle handle;
    handle.mId = GetPrmId();
    if (!store->Resolve(handle.mId, &handle)) return 0;
    // The descriptor holds a parameter value, while callers expect a step position.
    return mStepper->ValueToStep(store->ReadDefault(&handle));
}

// ---- selector-bound control

CUICtrlPrmS::CUICtrlPrmS(CDataStream& stream, CHMICtrlHolder* holder) : CUICtrlPrm(stream, holder)
{
    gLastCtrlPrmS = this;
    // Saved now because BindParam may later replace the control's own id.
    gLastCtrlPrmSBaseId = GetPrmId();
}

CUICtrlPrmS::~CUICtrlPrmS()
{
    // A selector item after this control is gone finds no control to bind.
    if (gLastCtrlPrmS == this) gLastCtrlPrmS = nullptr;
}

void CUICtrlPrmS::OnAttach()
{
    // The base id is shared, so by default this must run before another script-built selector
    // control overwrites it.
    BindParam(GetBaseParamId(), GetDefaultSelector());
}

PrmId CUICtrlPrmS::GetBaseParamId() const
{
    return gLastCtrlPrmSBaseId;
}

CHMIPane* CUICtrlPrmS::ScriptSetSelector(CDataStream& stream, CHMIPane* /*parent*/)
{
    // Read even when no control is left, so the stream moves past the item.
    const int selector = HMIReadI16(stream);
    if (gLastCtrlPrmS) gLastCtrlPrmS->BindParam(gLastCtrlPrmSBaseId, selector);
    return nullptr;
}

// ---- system parameter control

CUICtrlPrmSys::CUICtrlPrmSys(CDataStream& stream, CHMICtrlHolder* holder) : CUICtrlPrm(holder)
{
    // The base constructor used here leaves the stream unread, so the notifier can be set before
    // InitPrm binds the id.
    mNotifier = gPrmNotifierSys;
    SPrmRef ref;
    ref.Read(&stream);
    InitPrm(ref.mId, nullptr);
}

CPrmRW* CUICtrlPrmSys::GetPrmRW()
{
    return gLocalSysPrmRW;
}
