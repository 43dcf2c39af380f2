/*
 * Binds a strip's controls to the server named by the strip context at construction, then keeps
 * parameter and lock in step with the strip's channel. The constructors read the script stream in
 * the order WriteScript wrote it: parameter, two lock bytes, then the DCA parameter for the X
 * kinds. A kind change arrives through KindLink, which leads to a new binding and a redraw.
 */
#include "console/screens/meter/LayerViewControls.h"

#include "console/screens/meter/LayerView.h"

namespace {

// The mute lock with the access bytes of the lock it replaces.
class MuteLock : public CUICtrlLockTargetChMute {
public:
    explicit MuteLock(const CUICtrlLockTargetCh& from) : CUICtrlLockTargetChMute(from.GetTarget())
    {
        // The stream's lock bytes were already consumed by the lock being replaced, so they are
        // copied from it while it still exists.
        mInputMask = static_cast<uint8_t>(from.GetInputMask());
        mOutputMask = static_cast<uint8_t>(from.GetOutputMask());
    }
};

}  // namespace

CUICtrlPrmMeterLV::CUICtrlPrmMeterLV(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmTargetCh(stream, holder, MeterLVStripServer()), mLock(new CUICtrlLockTargetCh(GetServer()))
{
    mLock->ReadLockArgs(stream);
    SetOwnedLock(mLock);
}

void CUICtrlPrmMeterLV::ReplaceLock(CUICtrlLockTargetCh* lock)
{
    mLock = lock;
    SetOwnedLock(lock);
}

CUICtrlPrmMeterLVX::CUICtrlPrmMeterLVX(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmMeterLV(stream, holder),
      mBasePrm(static_cast<int16_t>(GetPrmId())),
      mDcaPrm(HMIReadI16(stream)),
      mKindLink(this, MeterLVStripServer())
{
}

int CUICtrlPrmMeterLVX::GetBoundPrm() const
{
    const CTargetChServer* server = GetServer();
    return server && server->GetKind() == kTargetChDca ? mDcaPrm : mBasePrm;
}

void CUICtrlPrmMeterLVX::BindParam(PrmId /*prm*/, int selector)
{
    // The caller's parameter is ignored in favour of the one for the current kind, which is why
    // OnKindChanged can pass 0.
    CUICtrlPrmTargetCh::BindParam(static_cast<PrmId>(GetBoundPrm()), selector);
}

void CUICtrlPrmMeterLVX::OnKindChanged()
{
    BindParam(0, 0);
    NotifySourceChanged();
}

CUICtrlPrmMeterLVXMute::CUICtrlPrmMeterLVXMute(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmMeterLVX(stream, holder)
{
    ReplaceLock(new MuteLock(GetChannelLock()));
}

CUICtrlPrmMeterLVXnL::CUICtrlPrmMeterLVXnL(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmMeterLVX(stream, holder)
{
    SetLock(nullptr);
}

void CUICtrlPrmMeterLVIB::BindParam(PrmId prm, int /*selector*/)
{
    CTargetChServer* server = GetServer();
    if (!server) return SetPrm(kNoPrmId);
    // Only the low byte selects the port parameter: 0x1203 binds 0x03. The source supplies the
    // port.
    SetPrm(prm & 0xFF, server->GetSource(CTargetChServer::kSrcInputPort));
}
