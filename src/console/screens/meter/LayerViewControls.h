// The controls of a LAYER VIEW strip.  Each takes the strip server of the
// strip context when it is built and binds its parameter through the
// server's offset sources, so a layer change moves it to the new channel
// without a rebuild.  Script fields: the parameter, then the channel lock's
// input- and output-section bytes (255: no section); the X kinds add the
// parameter used while the strip holds a DCA group.
#pragma once

#include <cstdint>

#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

// A parameter of the strip's channel, locked by the user's rights on it.
class CUICtrlPrmMeterLV : public CUICtrlPrmTargetCh {
public:
    CUICtrlPrmMeterLV(CDataStream& stream, CHMICtrlHolder* holder);

    CUICtrlLockTargetCh& GetChannelLock() const { return *mLock; }

    static void WriteScript(CHMIScriptWriter& w, int prm, int inputMask, int outputMask)
    {
        CUICtrlPrm::WriteScript(w, static_cast<PrmId>(prm));
        w.U8(static_cast<uint8_t>(inputMask)).U8(static_cast<uint8_t>(outputMask));
    }

protected:
    // Another lock (built on the same server) replaces the channel lock.
    void ReplaceLock(CUICtrlLockTargetCh* lock);
    void OnServerGone() override { mLock->SetTarget(nullptr); }

private:
    CUICtrlLockTargetCh* mLock;  // owned through SetOwnedLock
};

// The same with a second parameter for a DCA strip; a change of the strip's
// kind binds again and redraws the holder.
class CUICtrlPrmMeterLVX : public CUICtrlPrmMeterLV {
public:
    CUICtrlPrmMeterLVX(CDataStream& stream, CHMICtrlHolder* holder);

    // The DCA parameter on a DCA strip, else the base parameter.
    void BindParam(PrmId prm, int selector) override;
    virtual void OnKindChanged();
    int GetBoundPrm() const;

    static void WriteScript(CHMIScriptWriter& w, int prm, int inputMask, int outputMask, int dcaPrm)
    {
        CUICtrlPrmMeterLV::WriteScript(w, prm, inputMask, outputMask);
        w.I16(static_cast<int16_t>(dcaPrm));
    }

private:
    class KindLink : public CTargetChListener {
    public:
        KindLink(CUICtrlPrmMeterLVX* owner, CTargetChServer* server) : CTargetChListener(server), mOwner(owner) {}
        void OnTargetKindChanged() override { mOwner->OnKindChanged(); }

    private:
        CUICtrlPrmMeterLVX* mOwner;
    };
    int16_t mBasePrm;
    int16_t mDcaPrm;
    KindLink mKindLink;
};

// The mute: the mute lock (MAIN mutes follow the main-mute lock).
class CUICtrlPrmMeterLVXMute : public CUICtrlPrmMeterLVX {
public:
    CUICtrlPrmMeterLVXMute(CDataStream& stream, CHMICtrlHolder* holder);
};

// The solo: never locked (the access bytes are read and have no effect).
class CUICtrlPrmMeterLVXnL : public CUICtrlPrmMeterLVX {
public:
    CUICtrlPrmMeterLVXnL(CDataStream& stream, CHMICtrlHolder* holder);
};

// Parameter (low 8 bits) of the input-board port patched to the strip's
// channel; it follows a re-patch through the server's port offset.
class CUICtrlPrmMeterLVIB : public CUICtrlPrmMeterLV {
public:
    using CUICtrlPrmMeterLV::CUICtrlPrmMeterLV;
    void BindParam(PrmId prm, int selector) override;
};

// The phantom-power switches.
class CUICtrlPrmMeterLVIBPhantom : public CUICtrlPrmMeterLVIB {
public:
    using CUICtrlPrmMeterLVIB::CUICtrlPrmMeterLVIB;
};
