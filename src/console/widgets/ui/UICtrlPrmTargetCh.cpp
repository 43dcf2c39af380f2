/*
 * Binds controls to parameters of the channel a server holds, pairing an id with an offset source
 * so that one control serves different channels. The variants differ in how they read the base id
 * and which source they pick: the channel itself, its input port or a member of its pair. The
 * delay control also chooses its parameter and range from two system settings.
 */
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/PrmRW.h"

CTargetChServer* gUIScriptTargetCh = nullptr;
int gUIChEqBand = 0;

void CUICtrlPrmTargetCh::BindParam(PrmId prm, int selector)
{
    CTargetChServer* server = GetServer();
    if (!server) {
        // Drops the earlier binding, which belonged to a server that is no longer there.
        SetPrm(kNoPrmId);
        return;
    }
    const SPrmRef ref = server->GetPrmRef(static_cast<int>(prm), selector);
    SetPrm(ref.mId, ref.mOffset);
}

CUICtrlPrmTargetChVwL::CUICtrlPrmTargetChVwL(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmTargetChV(stream, holder), mChannelLock(new CUICtrlLockTargetCh(GetServer()))
{
    // The base constructor has already read the parameter id, so the two mask bytes come next in
    // the stream.
    mChannelLock->ReadLockArgs(stream);
    SetOwnedLock(mChannelLock);
}

void CUICtrlPrmSelChIB::BindParam(PrmId prm, int)
{
    CTargetChServer* server = GetServer();
    if (!server) return SetPrm(kNoPrmId);
    // The port source supplies the offset, so the id carries only the parameter number: 0x0105
    // becomes 5.
    SetPrm(prm & 0xFF, server->GetSource(CTargetChServer::kSrcInputPort));
}

namespace {
// Parameter (prm, selector) relative to its channel.
PrmId RelativeId(const CTargetChServer& server, PrmId prm, int selector)
{
    const int index = server.GetIndex();
    // Subtracting the channel's own start leaves a distance valid for either pair member: ids 5020
    // and 5000 give 20.
    return server.GetPrmId(index, static_cast<int>(prm), selector) - server.GetPrmId(index, 0, 0);
}
}  // namespace

void CUICtrlPrmSelChL::BindParam(PrmId prm, int selector)
{
    CTargetChServer* server = GetServer();
    if (!server) return SetPrm(kNoPrmId);
    // The even member of the pair is the left channel; CUICtrlPrmSelChR takes the odd one.
    SetPrm(RelativeId(*server, prm, selector), server->GetSource(CTargetChServer::kSrcPairEven));
}

void CUICtrlPrmSelChR::BindParam(PrmId prm, int selector)
{
    CTargetChServer* server = GetServer();
    if (!server) return SetPrm(kNoPrmId);
    SetPrm(RelativeId(*server, prm, selector), server->GetSource(CTargetChServer::kSrcPairOdd));
}

void CUICtrlPrmSelChSID::BindParam(PrmId prm, int)
{
    // Unsigned, so the shift brings in zeros and elements from 128 up stay positive. 0x02000065
    // gives parameter 101, element 2.
    const uint32_t id = static_cast<uint32_t>(prm);
    CUICtrlPrmTargetCh::BindParam(static_cast<PrmId>(id & 0xFFFFFF), static_cast<int>(id >> 24));
}

// ---- delay time

CUICtrlPrmSelChDlyTime::CUICtrlPrmSelChDlyTime(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmSelCh(stream, holder),
      mUnit(this, SysPrmId(kSysPrmDelayUnit)),
      mRate(this, SysPrmId(kSysPrmSamplingRate))
{
}

bool DelayShownInSamples() { return gLocalSysPrmRW && gLocalSysPrmRW->Get(SysPrmId(kSysPrmDelayUnit)) == -1; }

int DelayMaxSamples()
{
    static constexpr int kMaxSamples[2] = {19200, 17640};  // 48 kHz, 44.1 kHz
    // A missing store or a setting other than 1 falls back to the 48 kHz limit.
    return kMaxSamples[gLocalSysPrmRW && gLocalSysPrmRW->Get(SysPrmId(kSysPrmSamplingRate)) == 1 ? 1 : 0];
}

void CUICtrlPrmSelChDlyTime::BindParam(PrmId, int)
{
    // Both arguments are ignored, which is why the setting listeners can pass (0, 0).
    CUICtrlPrmTargetCh::BindParam(DelayShownInSamples() ? kBusPrmDelaySamples : kBusPrmDelayTime, 0);
    // Needed for a rate change too: the parameter stays the same, but the maximum in samples
    // moves.
    NotifySourceChanged();
}

CHMIRange CUICtrlPrmSelChDlyTime::GetRange()
{
    CHMIRange range = CUICtrlPrmSelCh::GetRange();
    if (DelayShownInSamples()) range.max = DelayMaxSamples();
    return range;
}
