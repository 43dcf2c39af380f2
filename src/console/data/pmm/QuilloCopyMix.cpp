/*
 * Works out the level and pan with which console channels feed one aux, matrix or main mix, and
 * writes them to the sources of the selected personal mixer. CopyQuilloMixLevels follows the
 * output patch from each source back to a channel, then asks GetSendFeed or GetQuilloMainFeed for
 * the values. Everything is read from the current scene and written through gQuilloCurStore.
 */
#include "console/data/pmm/QuilloCopyMix.h"

#include "console/params/id/PrmId.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/TargetCh.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/widgets/patchbay/PatchSourceTarget.h"

int8_t QuilloCopyMixSelection = kQuilloCopyMixMain;
int8_t QuilloCopyPanFlag = 1;

namespace {

// The bit of each kind of mix in a channel's bus-send mask.
constexpr int kSendsToMain = 1, kSendsToAux = 2, kSendsToMtx = 4;

// Reads 0 without a scene store, which the callers take as switched off.
int Scene(PrmId id) { return gCurSceneRW ? gCurSceneRW->Get(id) : 0; }
int Prm(const CTargetCh& ch, int prm, int sub = 0) { return Scene(ch.GetPrmId(ch.GetIndex(), prm, sub)); }

// The send parameters of an aux or a matrix: on switch, level, "use the
// channel's pan" switch, the send's own pan.
struct SSendPrms {
    int block, on, level, useChPan, pan;
};
constexpr SSendPrms kAuxSend = {kPrmBlockAux, kChPrmAuxSendOn, kChPrmAuxSendLevel, kChPrmAuxSendPanLink,
                                kChPrmAuxSendPan};
constexpr SSendPrms kMtxSend = {kPrmBlockMtx, kChPrmMtxSendOn, kChPrmMtxSendLevel, kChPrmMtxSendPanLink,
                                kChPrmMtxSendPan};

// A send that is switched off keeps the feed's starting level of -32768. On a mono bus the pan
// stays at its starting value of 64.
void GetSendFeed(const CTargetCh& ch, const SSendPrms& p, int bus, bool stereo, SQuilloMixFeed& feed)
{
    if (Prm(ch, p.on, bus)) feed.level = Prm(ch, p.level, bus);
    if (stereo) feed.pan = Prm(ch, p.useChPan, bus) ? Prm(ch, kChPrmPan) : Prm(ch, p.pan, bus);
}

}  // namespace

// In LCR mode the channel's on switch decides. Otherwise the two main sends do, the stereo one
// first, and the mono one leaves the pan at 64. If none applies, the feed keeps its starting
// values.
void GetQuilloMainFeed(const CTargetCh& ch, SQuilloMixFeed& feed)
{
    const bool aux = ch.GetKind() == kTargetChAux;
    // Aux channels keep their on switch and pan under other parameter numbers; the fader is the
    // same for both.
    const int on = aux ? 75 : 10, fader = kChPrmFader, pan = aux ? 78 : kChPrmPan;
    if (Prm(ch, kChPrmLcrSw)) {
        if (Prm(ch, on)) {
            feed.level = Prm(ch, fader);
            feed.pan = Prm(ch, pan);
        }
    } else if (Prm(ch, kChPrmMainSendA)) {  // stereo
        feed.level = Prm(ch, fader);
        feed.pan = Prm(ch, pan);
    } else if (Prm(ch, kChPrmMainSendB)) {  // mono
        feed.level = Prm(ch, fader);
    }
}

// A refused call also answers 1, so the result does not tell whether anything was written.
int CopyQuilloMixLevels(int mix, bool copyPan)
{
    if (mix < 0 || mix > kQuilloCopyMixMain || !gTargetQuilloServer || !gQuilloCurStore) return 1;
    const int port = gTargetQuilloServer->GetPort();
    const int unit = gTargetQuilloServer->GetUnit();
    // Without a unit the ids would wrap onto unit 127.
    if (port < 0 || port > 1 || unit < 0 || unit > 127) return 1;
    const SSendPrms* send = mix < 8 ? &kAuxSend : (mix < kQuilloCopyMixMain ? &kMtxSend : nullptr);
    const int mask = mix < 8 ? kSendsToAux : (mix < kQuilloCopyMixMain ? kSendsToMtx : kSendsToMain);
    // Turns the mix into a bus counted from 0 within its block: mix 5 is aux bus 5, mix 9 is
    // matrix bus 1. The main mix does not use it.
    int bus = mix < 8 ? mix : mix - 8;
    // A linked pair is copied as the stereo mix of its first bus.
    bool stereo = false;
    // The link switch is read at the even bus of the pair. If it is set, mix 5 is read from bus 4,
    // with pan.
    if (send && Scene(ScenePrmId::Make(send->block, bus & ~1, 0, kChPrmLink))) {
        stereo = true;
        bus &= ~1;
    }
    // The output patch lists the sources of port 0 first, so those of port 1 start
    // kQuilloSourceCount entries later.
    const int first = port == 1 ? kQuilloSourceCount : 0;
    CTargetCh ch;
    for (int s = 0; s < kQuilloSourceCount; ++s) {
        const int signal = Scene(ScenePrmId::Make(kPrmBlockOutPb, first + s, 0, 0));
        // Sources without a console channel, or whose channel cannot send to this kind of mix,
        // keep their level and pan.
        if (!PatchSourceToTargetCh(signal, ch) || !(ch.GetBusSendMask() & mask)) continue;
        SQuilloMixFeed feed;
        if (send)
            GetSendFeed(ch, *send, bus, stereo, feed);
        else
            GetQuilloMainFeed(ch, feed);
        const CTargetQuillo target(port, unit);
        gQuilloCurStore->Set(target.GetSourcePrmId(s, 14), feed.level);
        if (copyPan) gQuilloCurStore->Set(target.GetSourcePrmId(s, 15), feed.pan);
    }
    return 1;
}
