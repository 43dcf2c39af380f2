/*
 * Splits an id into block, sub and prm and passes the last two to that block's look-up, whose row
 * or null goes back unchanged. For 0x04000239 it calls GetChPrmDesc(57, 2), which answers the row
 * of EQ band 2.
 */
#include "console/params/id/PrmDesc.h"

const SPrmDesc* GetPrmDesc(PrmId id)
{
    const int prm = ScenePrmId::Prm(id);
    // The byte is sign-extended: 0xFF arrives as -1, for which the channel EQ look-ups answer the
    // group row.
    const int sub = ScenePrmId::Sub(id);
    switch (ScenePrmId::Block(id)) {
    case kPrmBlockInBrd: return GetInBrdPrmDesc(prm);
    case kPrmBlockOutBrd: return GetOutBrdPrmDesc(prm);
    case kPrmBlockInPb: return GetInPbPrmDesc(prm);
    case kPrmBlockCh: return GetChPrmDesc(prm, sub);
    case kPrmBlockTb: return GetTbPrmDesc(prm);
    case kPrmBlockOsc: return GetOscPrmDesc(prm);
    case kPrmBlockAux: return GetAuxPrmDesc(prm, sub);
    case kPrmBlockMain: return GetMainPrmDesc(prm, sub);
    case kPrmBlockMon: return GetMonPrmDesc(prm);
    case kPrmBlockMuteGrp: return GetMuteGrpPrmDesc(prm);
    case kPrmBlockDcaGrp: return GetDcaGrpPrmDesc(prm);
    case kPrmBlockOutPb: return GetOutPbPrmDesc(prm);
    // An id carries no algorithm, so -1 is passed; code that knows the algorithm must call
    // GetFxPrmDesc itself.
    case kPrmBlockFx: return GetFxPrmDesc(prm, sub, -1, 0);
    case kPrmBlockGeq: return GetGeqPrmDesc(prm, sub, -1, 0);
    case kPrmBlockExtIns: return GetExtInsPrmDesc(prm);
    case kPrmBlockMemRec: return GetMemRecPrmDesc(prm);
    case kPrmBlockMtx: return GetMtxPrmDesc(prm, sub);
    case kPrmBlockTempo: return GetTempoPrmDesc(prm);
    case kPrmBlockMainC: return GetMainPrmDesc(prm, sub);
    case kPrmBlockSystem: return GetSysPrmDesc(prm);
    case kPrmBlockUser: return GetUserPrmDesc(prm);
    case kPrmBlockNet: return GetNetPrmDesc(prm, sub);
    default: return nullptr;  // 0, 20, 21, AllSetup, LibSync, TestMode and 27 up
    }
}
