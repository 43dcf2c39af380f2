// Control locks: refuse a change when the current user's access switches
// forbid it.  A refusal shows "OPERATION DENIED" on the sub-display (the
// base, CUICtrlLock, lives with the controls) and the value stays.
//
// The locks read the user's access switches (kUserPrmChannelAccess and the
// others of console/params/id/PrmNames.h); a parameter that does not resolve reads
// 0, so its lock refuses.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/params/id/PrmId.h"

class CDataStream;
class CTargetCh;

// Locked while one user parameter reads 0 (none with a negative id).
class CUICtrlLockUser : public CUICtrlLock {
public:
    explicit CUICtrlLockUser(PrmId id = kNoPrmId) : mId(id) {}
    // The 4-byte user parameter id.
    void ReadLockArgs(CDataStream& stream) override;
    bool IsLocked() const override;

    PrmId GetUserPrmId() const { return mId; }

protected:
    int32_t mId;
};

// The layer access switches (user parameter 13, one element per layer).
class CUICtrlLockUserLayer : public CUICtrlLockUser {
public:
    CUICtrlLockUserLayer();
    // The layer's switch (element: the low 8 bits of layer) reads 0.
    bool IsLockedForLayer(int layer) const;
    // As IsLockedForLayer; when locked shows the refusal and answers 1, else 0.
    int CheckLayer(int layer);
};

// The rights on one channel: its channel slot, then its section (input
// mask for CH, output mask for the buses; a mask of 128 or more is no
// section).  DCA and MUTE go by the group access switches.
class CUICtrlLockTargetCh : public CUICtrlLock {
public:
    explicit CUICtrlLockTargetCh(const CTargetCh* target = nullptr, int inputMask = 255, int outputMask = 255)
        : mTarget(target), mInputMask(static_cast<uint8_t>(inputMask)), mOutputMask(static_cast<uint8_t>(outputMask))
    {
    }
    // The input-section mask byte, then the output-section mask byte.
    void ReadLockArgs(CDataStream& stream) override;
    bool IsLocked() const override { return IsChannelLocked(); }

    void SetTarget(const CTargetCh* target) { mTarget = target; }
    const CTargetCh* GetTarget() const { return mTarget; }
    int GetInputMask() const { return mInputMask; }
    int GetOutputMask() const { return mOutputMask; }

protected:
    bool IsChannelLocked() const;

    const CTargetCh* mTarget;
    uint8_t mInputMask;
    uint8_t mOutputMask;
};

// The mute of a channel: the MAIN mutes are locked while system parameter
// kSysPrmMainMuteLock holds them off; otherwise the channel rule with the mute
// sections (12 input, 7 output).
class CUICtrlLockTargetChMute : public CUICtrlLockTargetCh {
public:
    explicit CUICtrlLockTargetChMute(const CTargetCh* target = nullptr) : CUICtrlLockTargetCh(target, 12, 7) {}
    bool IsLocked() const override;
};

// The same two for the selected channel.
class CUICtrlLockSelCh : public CUICtrlLockTargetCh {
public:
    CUICtrlLockSelCh();
    CUICtrlLockSelCh(int inputMask, int outputMask);
};
class CUICtrlLockSelChMute : public CUICtrlLockTargetChMute {
public:
    CUICtrlLockSelChMute();
};

// The lock factory of a pane-script lock item (CtrlCreateLock).
template <class L>
CHMICtrlLock* UICtrlLockFactory()
{
    return new L;
}
