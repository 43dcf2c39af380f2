/*
 * Decides whether a control may change by reading access switches from the user store, where 0
 * means forbidden. User and layer locks look up one switch; channel locks map their target to a
 * slot and then to a section. The mute lock puts a system-wide check for the MAIN channels in
 * front of that channel rule.
 */
#include "console/widgets/ui/UICtrlLock.h"

#include "console/hmi/script/HMIScript.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"

namespace {

bool UserForbids(PrmId id)
{
    return gLocalUsrPrmRW->Get(id) == 0;
}

}  // namespace

void CUICtrlLockUser::ReadLockArgs(CDataStream& stream)
{
    mId = HMIReadI32(stream);
}

bool CUICtrlLockUser::IsLocked() const
{
    return mId >= 0 && UserForbids(mId);
}

CUICtrlLockUserLayer::CUICtrlLockUserLayer() : CUICtrlLockUser(UserPrmId(kUserPrmLayerAccess)) {}

bool CUICtrlLockUserLayer::IsLockedForLayer(int layer) const
{
    // Only the sign of mId counts here; the id that is read is built afresh from the layer. Layer
    // 256 wraps to element 0.
    return mId >= 0 && UserForbids(UserPrmId(kUserPrmLayerAccess, layer & 0xFF));
}

int CUICtrlLockUserLayer::CheckLayer(int layer)
{
    if (!IsLockedForLayer(layer)) return 0;
    ShowLocked();
    return 1;
}

void CUICtrlLockTargetCh::ReadLockArgs(CDataStream& stream)
{
    mInputMask = HMIReadU8(stream);
    mOutputMask = HMIReadU8(stream);
}

bool CUICtrlLockTargetCh::IsChannelLocked() const
{
    // Without a target there is nothing to refuse.
    if (!mTarget) return false;
    const int n = mTarget->GetIndex();
    int slot;
    switch (mTarget->GetKind()) {
    case kTargetChDca: return UserForbids(UserPrmId(kUserPrmDcaGrpAccess));
    case kTargetChMute: return UserForbids(UserPrmId(kUserPrmMuteGrpAccess));
    case kTargetChCh: slot = n; break;
    // CH slots start at 0, MAIN at 32, MAINC at 34, AUX at 35 and MTX at 43, so an AUX with index
    // 2 reads slot 37.
    case kTargetChAux: slot = 35 + n; break;
    case kTargetChMain: slot = 32 + n; break;
    case kTargetChMtx: slot = 43 + n; break;
    case kTargetChMainC: slot = 34 + n; break;
    default: return false;
    }
    if (UserForbids(UserPrmId(kUserPrmChannelAccess, slot & 0xFF))) return true;
    const bool input = mTarget->GetKind() == kTargetChCh;
    const int mask = input ? mInputMask : mOutputMask;
    // The default mask 255 ends here, leaving the channel slot as the only check.
    if (mask >= 128) return false;
    return UserForbids(UserPrmId(input ? kUserPrmInputSections : kUserPrmOutputSections, mask));
}

bool CUICtrlLockTargetChMute::IsLocked() const
{
    if (!mTarget) return false;
    const int kind = mTarget->GetKind();
    // This switch works the other way round from the user switches: nonzero locks.
    if ((kind == kTargetChMain || kind == kTargetChMainC) && gLocalSysPrmRW->Get(SysPrmId(kSysPrmMainMuteLock)) != 0) return true;
    return IsChannelLocked();
}

// The pointer is taken at construction, so gSelTargetCh must be set before the lock is built.
CUICtrlLockSelCh::CUICtrlLockSelCh() : CUICtrlLockTargetCh(gSelTargetCh) {}

CUICtrlLockSelCh::CUICtrlLockSelCh(int inputMask, int outputMask)
    : CUICtrlLockTargetCh(gSelTargetCh, inputMask, outputMask)
{
}

CUICtrlLockSelChMute::CUICtrlLockSelChMute() : CUICtrlLockTargetChMute(gSelTargetCh) {}
