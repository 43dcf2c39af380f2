// The bus rules: MAIN C and the centre bus, solo hand-over, mute-group and
// DCA propagation, input ports and the talkback copy, output delays.
#include <algorithm>
#include <cstdint>

#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/rules/PrmSoloManager.h"
#include "console/params/id/PrmNames.h"

namespace {

// The monitor does not count as an output bus here; DelayPair gives it its own parameter numbers.
bool IsOutBus(int block)
{
    return block == kPrmBlockAux || block == kPrmBlockMain || block == kPrmBlockMtx || block == kPrmBlockMainC;
}

}  // namespace

// ---------------------------------------------------------------------------
// 9 MAIN C and the centre bus

bool CPrmCheckerMainC::Check(PrmId id, int v)
{
    // False has two meanings in this rule: the value is refused outright, or the rule has already
    // made the writes itself and the original one must not follow. System parameters are read
    // afresh on each call, so a changed setting counts from the next write.
    const int block = ScenePrmId::Block(id), index = ScenePrmId::Index(id), prm = ScenePrmId::Prm(id);
    const bool mainC = GetCheckerSysPrm(kSysPrmMainC) != 0;
    // With MAIN C off, centre stays -1 and no aux pair is held back from linking below.
    const int centre = mainC ? GetCheckerSysPrm(kSysPrmCentreAux) : -1;
    const bool sys44 = GetCheckerSysPrm(kSysPrmCentreSendLock) != 0;
    const bool sys58 = GetCheckerSysPrm(kSysPrmMainCFaderTouched) != 0;
    // Clearing the lowest bit names the pair: with centre 5, a link write on aux 4 or 5 is
    // refused, since both give 4, while aux 6 gives 6 and passes.
    if (block == kPrmBlockAux && prm == kChPrmLink)
        return centre < 0 || (index & ~1) != (centre & ~1);
    if (block == kPrmBlockCh || block == kPrmBlockAux) {
        if (prm == kChPrmLcrSw && v == 1 && sys44)
            return false;
        // The two sends exclude each other here: turning one on first turns the other off. The 0
        // written to the partner does not meet the v == 1 condition, so it cannot bounce back.
        if ((prm == kChPrmMainSendA || prm == kChPrmMainSendB) && v == 1 && mainC && sys44)
            Write(ScenePrm(block, index, prm == kChPrmMainSendA ? kChPrmMainSendB : kChPrmMainSendA), 0,
                  kPrmWriteFollowUp);
        return true;
    }
    // A MAIN fader move carries MAIN C along at the distance kept in the two reference values.
    // Both faders are written here, so the original write is refused.
    if (block == kPrmBlockMain && prm == kChPrmFader && mainC && Get(kMainCFollowsId) && !sys58) {
        // References below -905 count as -905, so a fader at the very bottom does not stretch the
        // distance. With references of -200 for MAIN C and -300 for MAIN the offset is 100, and
        // moving MAIN to -400 puts MAIN C at -300.
        const int offset = std::max(Get(ScenePrm(kPrmBlockMainC, 0, kMainPrmCentreRef)), -905) -
                           std::max(Get(ScenePrm(kPrmBlockMain, 0, kMainPrmCentreRef)), -905);
        Write(ScenePrm(kPrmBlockMain, 0, kChPrmFader), v, kPrmWriteFollowUp);
        Write(ScenePrm(kPrmBlockMainC, 0, kChPrmFader), v + offset, kPrmWriteFollowUp);
        return false;
    }
    // Moving MAIN C by itself while it follows sets a new distance: MAIN's present fader and the
    // incoming v become the references for the next MAIN move. v is used because the new MAIN C
    // fader value is not stored yet.
    if (block == kPrmBlockMainC && prm == kChPrmFader && mainC && Get(kMainCFollowsId)) {
        Write(ScenePrm(kPrmBlockMain, 0, kMainPrmCentreRef), Get(ScenePrm(kPrmBlockMain, 0, kChPrmFader)),
              kPrmWriteFollowUp);
        Write(ScenePrm(kPrmBlockMainC, 0, kMainPrmCentreRef), v, kPrmWriteFollowUp);
        return true;
    }
    // Turning following on takes both present fader positions as references, so the first MAIN
    // move afterwards keeps the distance the faders had at that moment instead of jumping to an
    // old one.
    if (block == kPrmBlockMainC && prm == kMainCPrmFollowsMain && v == 1 && !sys58) {
        Write(ScenePrm(kPrmBlockMain, 0, kMainPrmCentreRef), Get(ScenePrm(kPrmBlockMain, 0, kChPrmFader)),
              kPrmWriteFollowUp);
        Write(ScenePrm(kPrmBlockMainC, 0, kMainPrmCentreRef), Get(ScenePrm(kPrmBlockMainC, 0, kChPrmFader)),
              kPrmWriteFollowUp);
    }
    return true;
}

// Mute and solo are carried over here, after the store has taken the value, unlike the fader,
// which Check handles because it has to replace the write.
void CPrmCheckerMainC::AfterWrite(PrmId id, int v)
{
    const int block = ScenePrmId::Block(id), prm = ScenePrmId::Prm(id);
    if (!GetCheckerSysPrm(kSysPrmMainC))
        return;
    if (block == kPrmBlockMain && prm == kChPrmMute && Get(kMainCFollowsId)) {
        Write(ScenePrm(kPrmBlockMainC, 0, kChPrmMute), v, kPrmWriteFollowUp);
    } else if (block == kPrmBlockMainC && prm == kMainCPrmFollowsMain && v == 1) {
        // Switching following on only ever adds mute or solo to MAIN C. When MAIN is unmuted, a
        // MAIN C that is already muted stays so until the next write of MAIN's mute.
        if (Get(ScenePrm(kPrmBlockMain, 0, kChPrmMute)))
            Write(ScenePrm(kPrmBlockMainC, 0, kChPrmMute), 1, kPrmWriteFollowUp);
        if (Get(kMonSoloModeId) == 1 && Get(ScenePrm(kPrmBlockMain, 0, kChPrmSolo)))
            Write(ScenePrm(kPrmBlockMainC, 0, kChPrmSolo), 1, kPrmWriteFollowUp);
    }
}

// ---------------------------------------------------------------------------
// 11 Solo

bool CPrmCheckerSolo::Check(PrmId id, int v)
{
    // While the console is online, solo writes pass straight through and the solo manager is not
    // asked.
    if (IsConsoleOnline())
        return true;
    CPrmSoloManager* solo = mStore->GetSoloManager();
    if (!solo)
        return true;
    const int block = ScenePrmId::Block(id), index = ScenePrmId::Index(id), prm = ScenePrmId::Prm(id);
    switch (block) {
    // A solo switch is never stored by the write that asked for it: the request goes to the solo
    // manager and the write is refused. Other parameters of the same block are accepted untouched.
    case kPrmBlockCh: if (prm != kChPrmSolo) return true; solo->RequestChSolo(index, v); return false;
    case kPrmBlockAux: if (prm != kChPrmSolo) return true; solo->RequestAuxSolo(index, v, -1); return false;
    case kPrmBlockMtx: if (prm != kChPrmSolo) return true; solo->RequestMtxSolo(index, v, -1); return false;
    case kPrmBlockMain: if (prm != kChPrmSolo) return true; solo->RequestMainSolo(index, v); return false;
    // MAIN C shares the request of the MAIN elements and takes number 2, after elements 0 and 1.
    case kPrmBlockMainC: if (prm != kChPrmSolo) return true; solo->RequestMainSolo(2, v); return false;
    case kPrmBlockDcaGrp: if (prm != kDcaPrmSolo) return true; solo->RequestDcaSolo(index, v); return false;
    case kPrmBlockMon:
        if (prm == 8) { solo->RequestKeyinSolo(v); return false; }
        if (prm == 9) { solo->RequestKeyinSolo2(v); return false; }
        // The manager hears of the new mode before it is stored, and unlike the solo switches this
        // write is then accepted.
        if (prm == 3) solo->OnSoloModeWritten(v);
        return true;
    default:
        return true;
    }
}

// With MAIN C switched off, an image must not bring in a lit MAIN C solo, so it is cleared in the
// image before the load.
bool CPrmCheckerSolo::CheckScene(SceneImage* image)
{
    if (!GetCheckerSysPrm(kSysPrmMainC))
        WithImage(image,
                  [](CSceneRW& s) { s.SetChecked(ScenePrm(kPrmBlockMainC, 0, kChPrmSolo), 0, kPrmWriteFollowUp); });
    return true;
}

// ---------------------------------------------------------------------------
// 12, 13 Mute groups and DCA groups

namespace {

// A member kind of the groups: its switch in mute groups and in DCA groups.
struct SMemberKind {
    // count is the number of sub-indexes a group has for this kind; mutePrm and dcaPrm are the
    // group parameters that hold those assignment switches.
    int block, count, mutePrm, dcaPrm;
};
// MAIN counts as one member although it has two elements; WriteMemberMute reaches the second one
// when bothMains is set.
constexpr SMemberKind kMembers[] = {
    {kPrmBlockCh, 32, 4, 6}, {kPrmBlockMain, 1, 5, 7}, {kPrmBlockAux, 8, 6, 8},
    {kPrmBlockMtx, 4, 7, 9}, {kPrmBlockMainC, 1, 8, 10},
};

// Null means the parameter is not an assignment switch of a mute group; AfterWrite relies on this
// to ignore such writes.
const SMemberKind* KindOfMutePrm(int prm)
{
    for (const SMemberKind& k : kMembers)
        if (k.mutePrm == prm) return &k;
    return nullptr;
}
const SMemberKind* KindOfDcaPrm(int prm)
{
    for (const SMemberKind& k : kMembers)
        if (k.dcaPrm == prm) return &k;
    return nullptr;
}

// Whether a group other than (exceptBlock, exceptGroup) mutes member s of kind k.
bool MutedElsewhere(CPrmRW& st, const SMemberKind& k, int s, int exceptBlock, int exceptGroup)
{
    // A group holds the member muted only when its own mute is on and the member is assigned to
    // it. The exception needs block and number to match, so leaving out mute group 2 still looks
    // at DCA group 2.
    for (int g = 0; g < 4; ++g)
        if (!(exceptBlock == kPrmBlockMuteGrp && exceptGroup == g) && st.Get(ScenePrm(kPrmBlockMuteGrp, g, kGrpPrmMute)) &&
            st.Get(ScenePrm(kPrmBlockMuteGrp, g, k.mutePrm, s)))
            return true;
    for (int g = 0; g < 8; ++g)
        if (!(exceptBlock == kPrmBlockDcaGrp && exceptGroup == g) && st.Get(ScenePrm(kPrmBlockDcaGrp, g, kGrpPrmMute)) &&
            st.Get(ScenePrm(kPrmBlockDcaGrp, g, k.dcaPrm, s)))
            return true;
    return false;
}

// Mute groups have no part in solo, so only the eight DCA groups are searched, and the exception
// is a bare group number.
bool SoloedByOtherDca(CPrmRW& st, const SMemberKind& k, int s, int exceptGroup)
{
    for (int g = 0; g < 8; ++g)
        if (g != exceptGroup && st.Get(ScenePrm(kPrmBlockDcaGrp, g, kDcaPrmSolo)) && st.Get(ScenePrm(kPrmBlockDcaGrp, g, k.dcaPrm, s)))
            return true;
    return false;
}

// Writes X .6 of member s of kind k; MAIN as a whole group member means both elements.
void WriteMemberMute(CSceneRW& st, const SMemberKind& k, int s, int v, bool bothMains)
{
    st.SetChecked(ScenePrm(k.block, s, kChPrmMute), v, kPrmWriteFollowUp);
    if (bothMains && k.block == kPrmBlockMain)
        st.SetChecked(ScenePrm(k.block, 1, kChPrmMute), v, kPrmWriteFollowUp);
}

// A group's mute turned on or off.
void GroupMuteChanged(CSceneRW& st, int block, int g, int on)
{
    // Muting reaches every assigned member at once, but unmuting frees a member only when no other
    // group still holds it. Example: a channel in mute groups 0 and 1, both on, stays muted when
    // group 0 goes off and opens when group 1 follows.
    for (const SMemberKind& k : kMembers) {
        const int prm = block == kPrmBlockMuteGrp ? k.mutePrm : k.dcaPrm;
        for (int s = 0; s < k.count; ++s) {
            if (!st.Get(ScenePrm(block, g, prm, s)))
                continue;
            if (on)
                WriteMemberMute(st, k, s, 1, true);
            else if (!MutedElsewhere(st, k, s, block, g))
                WriteMemberMute(st, k, s, 0, true);
        }
    }
}

}  // namespace

// Handles two kinds of write: a group's mute, for DCA groups as well as mute groups, which touches
// all its members, and a mute-group assignment switch, which touches one member. DCA assignments
// are left to CPrmCheckerDcaGrpAsgn.
void CPrmCheckerMuteGrp::AfterWrite(PrmId id, int v)
{
    const int block = ScenePrmId::Block(id), g = ScenePrmId::Index(id), prm = ScenePrmId::Prm(id);
    const int s = ScenePrmId::Sub(id);
    if (block == kPrmBlockDcaGrp && prm == 3) {
        GroupMuteChanged(*mStore, block, g, v);
        return;
    }
    if (block != kPrmBlockMuteGrp)
        return;
    if (prm == kGrpPrmMute) {
        GroupMuteChanged(*mStore, block, g, v);
    } else if (const SMemberKind* k = KindOfMutePrm(prm)) {
        // A member joining a muted group is muted with it; one leaving is unmuted unless another
        // group still holds it. bothMains is false, so only element s is written.
        if (v == 1) {
            if (Get(ScenePrm(block, g, kGrpPrmMute)))
                WriteMemberMute(*mStore, *k, s, 1, false);
        } else if (v == 0 && !MutedElsewhere(*mStore, *k, s, block, g)) {
            WriteMemberMute(*mStore, *k, s, 0, false);
        }
    }
}

// An assignment to a DCA group brings the member under both the group's mute and its solo, so each
// is settled separately. A member leaving loses its solo unless another soloed DCA group has it,
// even if a mute is still held elsewhere.
void CPrmCheckerDcaGrpAsgn::AfterWrite(PrmId id, int v)
{
    const int block = ScenePrmId::Block(id), g = ScenePrmId::Index(id), prm = ScenePrmId::Prm(id);
    const int s = ScenePrmId::Sub(id);
    const SMemberKind* k = block == kPrmBlockDcaGrp ? KindOfDcaPrm(prm) : nullptr;
    if (!k)
        return;
    const PrmId solo = ScenePrm(k->block, s, kChPrmSolo);
    if (v == 1) {
        if (Get(ScenePrm(block, g, kGrpPrmMute)))
            WriteMemberMute(*mStore, *k, s, 1, false);
        if (Get(ScenePrm(block, g, kDcaPrmSolo)))
            Write(solo, 1, kPrmWriteFollowUp);
    } else if (v == 0) {
        if (!MutedElsewhere(*mStore, *k, s, block, g))
            WriteMemberMute(*mStore, *k, s, 0, false);
        if (!SoloedByOtherDca(*mStore, *k, s, g))
            Write(solo, 0, kPrmWriteFollowUp);
    }
}

// ---------------------------------------------------------------------------
// 15 Input ports and the talkback copy

namespace {

// Index in the input port block under which the talkback copy is kept, in parameters 14 to 16.
constexpr int kTbCopyIndex = 118;

// The port parameter that talkback-copy parameter q (14..16) maps to at port
// p, or -1.  kind is the port's kind (read for ports below 80).
int TalkbackMap(int p, int kind, int q)
{
    // The three ranges keep the same settings under different numbers. Copy parameter 15 is .2 on
    // port 10 when its kind is 1, and .12 on port 82 whatever its kind; on port 100 only 14 has a
    // counterpart.
    if (p >= 0 && p < 80)
        return kind == 1 ? q - 13 : -1;          // .1 .2 .3
    if (p >= 80 && p <= 95)
        return q + (11 - 14);                    // .11 .12 .13
    if (p >= 96 && p <= 103)
        return q == 14 ? 17 : -1;                // .17
    return -1;
}

// The talkback-copy parameter that port parameter prm of port p maps to, or -1.
int TalkbackCopyOf(int p, int kind, int prm)
{
    // Reverses TalkbackMap by trying each copy parameter, so the two directions cannot disagree.
    // Callers pass prm of 0 or more, since -1 would match a parameter that has no counterpart.
    for (int q = 14; q <= 16; ++q)
        if (TalkbackMap(p, kind, q) == prm)
            return q;
    return -1;
}

int PortKind(CPrmRW& st, int p)
{
    return st.Get(ScenePrm(kPrmBlockInBrd, p, kInBrdPrmKind));
}

}  // namespace

bool CPrmCheckerInBrd::Check(PrmId id, int v)
{
    // The talkback copy lives in the system part; the port-kind reset (AfterWrite) holds in every store.
    if (!mStore->GetSystemPart())
        return true;
    const int block = ScenePrmId::Block(id), p = ScenePrmId::Index(id), q = ScenePrmId::Prm(id);
    if (block == kPrmBlockTb) {
        // Choosing a new talkback port loads that port's settings into the copy. v is used, as the
        // store still holds the previous port; -1 means no port and leaves the copy as it was.
        if (q == 5 && v != -1) {
            for (int c = 14; c <= 16; ++c) {
                const int prm = TalkbackMap(v, PortKind(*mStore, v), c);
                if (prm >= 0)
                    Write(ScenePrm(kPrmBlockInBrd, kTbCopyIndex, c), Get(ScenePrm(kPrmBlockInBrd, v, prm)),
                          kPrmWritePlain);
            }
        }
        return true;
    }
    if (block != kPrmBlockInBrd || q < 0 || q > 17)
        return true;
    const int tb = Get(kTalkbackPortId);
    // A write to the current talkback port is repeated in the copy: with port 82, a write to .12
    // also goes to copy parameter 15.
    if (tb >= 0 && p == tb) {
        const int c = TalkbackCopyOf(tb, PortKind(*mStore, tb), q);
        if (c >= 0)
            Write(ScenePrm(kPrmBlockInBrd, kTbCopyIndex, c), v, kPrmWriteFollowUp);
    }
    // The opposite direction: the value for parameter 15 is also written to .12 when the talkback
    // port is 82.
    if (q >= 14 && q <= 16 && tb >= 0) {
        const int prm = TalkbackMap(tb, PortKind(*mStore, tb), q);
        if (prm >= 0)
            Write(ScenePrm(kPrmBlockInBrd, tb, prm), v, kPrmWriteFollowUp);
    }
    return true;
}

void CPrmCheckerInBrd::AfterWrite(PrmId id, int v)
{
    // A new port kind starts its settings from 0.  The settings of each kind
    // lie over the same bytes and are found only under their own kind, so this
    // runs once the kind is stored.
    const int p = ScenePrmId::Index(id);
    if (ScenePrmId::Block(id) != kPrmBlockInBrd || ScenePrmId::Prm(id) != 0 || p == kTbCopyIndex)
        return;
    // Kind 1 resets parameters 1 to 4 and kind 2 resets 5 to 10. For other kinds first is 0, which
    // keeps the loop from starting.
    const int first = v == 1 ? 1 : v == 2 ? 5 : 0, last = v == 1 ? 4 : v == 2 ? 10 : -1;
    for (int prm = first; first > 0 && prm <= last; ++prm) {
        // A parameter may have several sub-elements, so the descriptor's count decides how many
        // are zeroed; one without a descriptor is skipped.
        const SPrmDesc* d = GetPrmDesc(ScenePrm(kPrmBlockInBrd, p, prm));
        for (int s = 0; d && s < d->mCount; ++s)
            Write(ScenePrm(kPrmBlockInBrd, p, prm, s), 0, kPrmWritePlain);
    }
}

bool CPrmCheckerInBrd::CheckScene(SceneImage* image)
{
    if (!mStore->GetSystemPart())
        return true;
    // Settles which side wins for the talkback port before the load. If the image patches that
    // port to one of its 32 channels, the image's settings go into the copy; otherwise the copy
    // overwrites the port's settings in the image, so talkback keeps its sound.
    WithImage(image, [this](CSceneRW& s) {
        const int tb = s.Get(kTalkbackPortId);
        if (tb < 0)
            return;
        bool patched = false;
        for (int c = 0; c < 32 && !patched; ++c)
            patched = s.Get(ScenePrm(kPrmBlockInPb, c, kPbPrmSource)) == tb;
        for (int c = 14; c <= 16; ++c) {
            if (patched) {
                const int prm = TalkbackMap(tb, PortKind(s, tb), c);
                if (prm >= 0)
                    Write(ScenePrm(kPrmBlockInBrd, kTbCopyIndex, c), s.Get(ScenePrm(kPrmBlockInBrd, tb, prm)),
                          kPrmWritePlain);
            } else {
                // The port kind comes from the checker's own store here, not from the image,
                // because the copy's values belong to the present kind.
                const int prm = TalkbackMap(tb, PortKind(*mStore, tb), c);
                if (prm >= 0)
                    s.SetChecked(ScenePrm(kPrmBlockInBrd, tb, prm), Get(ScenePrm(kPrmBlockInBrd, kTbCopyIndex, c)),
                                 kPrmWriteFollowUp);
            }
        }
    });
    return true;
}

// ---------------------------------------------------------------------------
// 17 Delay time and samples

int DelaySamplesPer10ms(int f) { return f == 1 ? 441 : 480; }
// 400 ms at either rate: 40 steps of 10 ms, with 441 or 480 samples each.
int DelayLongestSamples(int f) { return f == 1 ? 17640 : 19200; }

// Time counts in microseconds, so 10000 is 10 ms. A time of 1000 gives 48 samples, or 44 when f is
// 1, the fraction being dropped. The 64-bit product keeps a large time from overflowing before the
// division.
int DelayTimeToSamples(int t, int f)
{
    return static_cast<int>(static_cast<int64_t>(t) * DelaySamplesPer10ms(f) / 10000);
}

// Truncates as well, so a round trip loses a little: with f 1, time 1000 gives 44 samples, which
// give back 997, and 997 gives only 43. One of the two values therefore has to lead.
int DelaySamplesToTime(int n, int f)
{
    return static_cast<int>(static_cast<int64_t>(n) * 10000 / DelaySamplesPer10ms(f));
}

namespace {

// The time and samples parameters of an output bus or the monitor; false for others.
bool DelayPair(PrmId id, PrmId* time, PrmId* samples, bool* isSamples)
{
    const int block = ScenePrmId::Block(id), index = ScenePrmId::Index(id), prm = ScenePrmId::Prm(id);
    int t = -1, n = -1;
    if (IsOutBus(block)) {
        t = 100;
        n = 101;
    } else if (block == kPrmBlockMon) {
        t = 11;
        n = 12;
    }
    // For other blocks or parameters the outputs stay unset, so callers must test the result
    // before using them.
    if (t < 0 || (prm != t && prm != n))
        return false;
    *time = ScenePrm(block, index, t);
    *samples = ScenePrm(block, index, n);
    *isSamples = prm == n;
    return true;
}

void WriteIfChanged(CPrmRW* store, PrmId id, int value)
{
    // Skipping equal values avoids needless checked writes, each of which would also run the rules
    // and be transmitted.
    if (store->Get(id) == value)
        return;
    if (auto* scene = dynamic_cast<CSceneRW*>(store))
        scene->SetChecked(id, value, kPrmWriteTransmit);
    else
        store->Set(id, value);
}

}  // namespace

// Recomputes each time and samples pair for rate f, letting the value in the chosen unit lead and
// deriving the other.
void ResyncDelays(CPrmRW* store, int f)
{
    if (!store)
        return;
    const bool inSamples = GetCheckerSysPrm(kSysPrmDelayUnit) == -1;
    const int longest = DelayLongestSamples(f);
    auto resync = [&](PrmId time, PrmId samples) {
        if (inSamples) {
            // A length that fitted 48 kHz may be too long at 44.1 kHz: 19200 samples become 17640
            // when f is 1, and the time is then 400000.
            const int n = std::min(store->Get(samples), longest);
            WriteIfChanged(store, samples, n);
            WriteIfChanged(store, time, DelaySamplesToTime(n, f));
        } else {
            WriteIfChanged(store, samples, DelayTimeToSamples(store->Get(time), f));
        }
    };
    // MAIN has two delay pairs, while MAIN C and the monitor have one each.
    resync(ScenePrm(kPrmBlockMain, 0, kBusPrmDelayTime), ScenePrm(kPrmBlockMain, 0, kBusPrmDelaySamples));
    resync(ScenePrm(kPrmBlockMain, 1, kBusPrmDelayTime), ScenePrm(kPrmBlockMain, 1, kBusPrmDelaySamples));
    resync(ScenePrm(kPrmBlockMainC, 0, kBusPrmDelayTime), ScenePrm(kPrmBlockMainC, 0, kBusPrmDelaySamples));
    for (int a = 0; a < 8; ++a)
        resync(ScenePrm(kPrmBlockAux, a, kBusPrmDelayTime), ScenePrm(kPrmBlockAux, a, kBusPrmDelaySamples));
    for (int m = 0; m < 4; ++m)
        resync(ScenePrm(kPrmBlockMtx, m, kBusPrmDelayTime), ScenePrm(kPrmBlockMtx, m, kBusPrmDelaySamples));
    resync(ScenePrm(kPrmBlockMon, 0, kMonPrmDelayTime), ScenePrm(kPrmBlockMon, 0, kMonPrmDelaySamples));
}

// Keeps both forms of a delay in step by writing the partner of the value being set. Output buses
// accept only the unit selected in the system settings; the monitor accepts both.
bool CPrmCheckerDelayTime::Check(PrmId id, int v)
{
    PrmId time = 0, samples = 0;
    bool isSamples = false;
    if (!DelayPair(id, &time, &samples, &isSamples))
        return true;
    const bool monitor = ScenePrmId::Block(id) == kPrmBlockMon;
    const bool unitSamples = GetCheckerSysPrm(kSysPrmDelayUnit) == -1;
    const int f = GetCheckerSysPrm(kSysPrmSamplingRate);
    const int longest = DelayLongestSamples(f);
    if (!isSamples) {
        if (!monitor && unitSamples)
            return false;
        // Only the derived sample count is capped at the longest delay; the time is stored as it
        // came.
        Write(samples, std::min(longest, DelayTimeToSamples(v, f)), kPrmWriteTransmit);
        return true;
    }
    if (!monitor && !unitSamples)
        return false;
    bool accept = true;
    // A value beyond the limit is replaced, not just refused: at 48 kHz, 20000 writes 19200
    // samples and a time of 400000, then returns false so that 20000 is not stored.
    if (v > longest) {
        Write(samples, longest, kPrmWriteFollowUp);
        accept = false;
    }
    Write(time, DelaySamplesToTime(std::min(v, longest), f), kPrmWriteTransmit);
    return accept;
}

// The image is converted at the console's present sampling rate before loading, so its pairs agree
// with the rate in use.
bool CPrmCheckerDelayTime::CheckScene(SceneImage* image)
{
    WithImage(image, [](CSceneRW& s) { ResyncDelays(&s, GetCheckerSysPrm(kSysPrmSamplingRate)); });
    return true;
}

// ---------------------------------------------------------------------------
// Conversions of the delay screens

namespace {
// Takes ten times the wanted result and rounds half up for values of 0 or more: 25 gives 3, 24
// gives 2.
int Round10(int64_t v) { return static_cast<int>((v + 5) / 10); }
}

// v is in tenths of a millisecond: 25 means 2.5 ms and gives 2500.
int DlyTimeFromMs(int v) { return v * 100; }
int DlyTimeToMs(int t) { return (t / 10 + 5) / 10; }
// d is in tenths of a metre, at a speed of sound of 343.59 m/s: 10, or one metre, gives 2910, and
// DlyTimeToMetres turns 2910 back into 10.
int DlyTimeFromMetres(int d) { return Round10(static_cast<int64_t>(d) * 1000000000LL / 343590); }
int DlyTimeToMetres(int t) { return Round10(static_cast<int64_t>(t) * 34359 / 1000000); }
// f is in whole feet, at 1127.26 feet per second: 1 gives 887, which converts back to 1.
int DlyTimeFromFeet(int f) { return Round10(static_cast<int64_t>(f) * 1000000000LL / 112726); }
int DlyTimeToFeet(int t) { return Round10(static_cast<int64_t>(t) * 112726 / 10000000); }
// With n in whole frames, r is the frame rate times 100: one frame at 3000 gives 33333. A rate of
// 0 or less answers 0 instead of dividing by it; the reverse only multiplies by r and needs no
// such test.
int DlyTimeFromFrames(int n, int r) { return r > 0 ? Round10(static_cast<int64_t>(n) * 1000000000LL / r) : 0; }
int DlyTimeToFrames(int t, int r) { return Round10(static_cast<int64_t>(t) * r / 10000000); }
int DlyTimeFromWholeMs(int v) { return v * 1000; }
