// Parameter controls bound to a target channel: the script names a channel
// parameter (parameter number, selector) and the control edits it on
// whatever channel its server holds, through the server's offset sources.
// The CUICtrlPrmSelCh family acts on the selected channel.
#pragma once

#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UICtrlPrm.h"

// The server of the channel strip pane being built (set by the strip pane
// around the building of its children; null otherwise).
extern CTargetChServer* gUIScriptTargetCh;
// The EQ band the channel EQ screens show (the selector of CSID controls).
extern int gUIChEqBand;

// Parameter (prm, selector) of the server's channel.
class CUICtrlPrmTargetCh : public CUICtrlPrmS {
public:
    CUICtrlPrmTargetCh(CDataStream& stream, CHMICtrlHolder* holder, CTargetChServer* server)
        : CUICtrlPrmS(stream, holder), mServerLink(this, server)
    {
    }
    // Made by code, bound to nothing until BindParam.
    CUICtrlPrmTargetCh(CHMICtrlHolder* holder, CTargetChServer* server) : CUICtrlPrmS(holder), mServerLink(this, server) {}
    // No server: no parameter.
    void BindParam(PrmId prm, int selector) override;
    // Null once the server is gone.
    CTargetChServer* GetServer() const { return mServerLink.GetServer(); }

protected:
    // Another server; the parameter is bound again by the caller.
    void SetServer(CTargetChServer* server) { mServerLink.SetServer(server); }
    // The server went first; the parameter went with its offset sources.
    virtual void OnServerGone() {}

private:
    // The control's place in its server's listener list.
    class ServerLink : public CTargetChListener {
    public:
        ServerLink(CUICtrlPrmTargetCh* owner, CTargetChServer* server) : CTargetChListener(server), mOwner(owner) {}
        void OnServerGone() override { mOwner->OnServerGone(); }

    private:
        CUICtrlPrmTargetCh* mOwner;
    };
    ServerLink mServerLink;
};

// On the strip's server (gUIScriptTargetCh at construction).
class CUICtrlPrmTargetChV : public CUICtrlPrmTargetCh {
public:
    CUICtrlPrmTargetChV(CDataStream& stream, CHMICtrlHolder* holder)
        : CUICtrlPrmTargetCh(stream, holder, gUIScriptTargetCh)
    {
    }
};

// The same with its own channel lock on the strip's channel: the input- and
// output-section bytes follow the parameter in the script.
class CUICtrlPrmTargetChVwL : public CUICtrlPrmTargetChV {
public:
    CUICtrlPrmTargetChVwL(CDataStream& stream, CHMICtrlHolder* holder);
    static void WriteScript(CHMIScriptWriter& w, PrmId prm, int inputMask, int outputMask)
    {
        CUICtrlPrm::WriteScript(w, prm);
        w.U8(static_cast<uint8_t>(inputMask)).U8(static_cast<uint8_t>(outputMask));
    }

protected:
    // The lock keeps no channel of a server that is gone.
    void OnServerGone() override { mChannelLock->SetTarget(nullptr); }

private:
    CUICtrlLockTargetCh* mChannelLock;  // owned through SetOwnedLock
};

// A channel lock that holds its own channel (none at first).
class CUICtrlLockTargetChSelf : public CUICtrlLockTargetCh, public CTargetCh {
public:
    CUICtrlLockTargetChSelf() : CUICtrlLockTargetCh(nullptr) { SetTarget(this); }
};

// ---- the selected channel

class CUICtrlPrmSelCh : public CUICtrlPrmTargetCh {
public:
    CUICtrlPrmSelCh(CDataStream& stream, CHMICtrlHolder* holder) : CUICtrlPrmTargetCh(stream, holder, gSelTargetCh) {}
};

// Parameter (low 8 bits of the base id) of the input-board port patched to
// the selected channel.
class CUICtrlPrmSelChIB : public CUICtrlPrmSelCh {
public:
    using CUICtrlPrmSelCh::CUICtrlPrmSelCh;
    void BindParam(PrmId prm, int selector) override;
};

// Parameter (prm, selector) of the left (L) or right (R) channel of the
// selected channel's pair.
class CUICtrlPrmSelChL : public CUICtrlPrmSelCh {
public:
    using CUICtrlPrmSelCh::CUICtrlPrmSelCh;
    void BindParam(PrmId prm, int selector) override;
};
class CUICtrlPrmSelChR : public CUICtrlPrmSelCh {
public:
    using CUICtrlPrmSelCh::CUICtrlPrmSelCh;
    void BindParam(PrmId prm, int selector) override;
};

// The base id names parameter (low 24 bits) and element (top 8 bits); the
// selector is not used.
class CUICtrlPrmSelChSID : public CUICtrlPrmSelCh {
public:
    using CUICtrlPrmSelCh::CUICtrlPrmSelCh;
    void BindParam(PrmId prm, int selector) override;
};

// The selector is the EQ band the channel EQ screens show.
class CUICtrlPrmSelChCSID : public CUICtrlPrmSelCh {
public:
    using CUICtrlPrmSelCh::CUICtrlPrmSelCh;
    int GetDefaultSelector() const override { return gUIChEqBand; }
};

// Whether delays are shown in samples (system setting 0x17000026 = -1), and
// the largest delay in samples, 400 ms at the sampling frequency (19200 at
// 48 kHz, 17640 at 44.1 kHz).
bool DelayShownInSamples();
int DelayMaxSamples();

// A system setting whose every change binds its control again
// (BindParam(0, 0)): the delay unit and sampling frequency of the delays.
class CPrmListenerSysRebind : public CPrmListenerSys {
public:
    CPrmListenerSysRebind(CUICtrlPrmS* owner, PrmId id) : mOwner(owner) { InitPrm(id); }
    void OnChange() override { mOwner->BindParam(0, 0); }

private:
    CUICtrlPrmS* mOwner;
};

// The channel delay: parameter 101 while delays are shown in samples
// (system setting 0x17000026 = -1), else 100; in samples at most 400 ms
// (19200 at 48 kHz, 17640 at 44.1 kHz).  Either setting rebinds it.
class CUICtrlPrmSelChDlyTime : public CUICtrlPrmSelCh {
public:
    CUICtrlPrmSelChDlyTime(CDataStream& stream, CHMICtrlHolder* holder);
    void BindParam(PrmId prm, int selector) override;
    CHMIRange GetRange() override;

private:
    CPrmListenerSysRebind mUnit;
    CPrmListenerSysRebind mRate;
};
