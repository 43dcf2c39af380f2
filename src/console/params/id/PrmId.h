// Parameter identifiers of the console's parameter memory.
//
// A PrmId is a signed 32-bit number; -1 names no parameter.  The console's
// own stores (scene, system, user, network, test mode) share one layout,
// ScenePrmId: block<<24 | index<<16 | sub<<8 | prm.  The index, sub and prm
// fields are read as signed bytes, so prm numbers 128..255 never name a
// parameter.
#pragma once

#include <cstdint>

using PrmId = int32_t;

constexpr PrmId kNoPrmId = -1;

// Block numbers (top byte of a ScenePrmId).  20 and 21 do not exist.
enum PrmBlock : int {
    kPrmBlockInBrd = 1,      // input boards 0..103 in the scene image, 118 in the system part
    kPrmBlockOutBrd = 2,     // output boards 0..99
    kPrmBlockInPb = 3,       // input patchbay 0..31
    kPrmBlockCh = 4,         // input channels 0..31
    kPrmBlockTb = 5,         // talkback (shares its record with Osc)
    kPrmBlockOsc = 6,        // oscillator
    kPrmBlockAux = 7,        // aux buses 0..7
    kPrmBlockMain = 8,       // main buses 0..1
    kPrmBlockMon = 9,        // monitor, in the system part
    kPrmBlockMuteGrp = 10,   // mute groups 0..3
    kPrmBlockDcaGrp = 11,    // DCA groups 0..7
    kPrmBlockOutPb = 12,     // output patchbay 0..99
    kPrmBlockFx = 13,        // effect units 0..3
    kPrmBlockGeq = 14,       // GEQ units 0..3
    kPrmBlockExtIns = 15,    // external inserts 0..3
    kPrmBlockMemRec = 16,    // memory recorder
    kPrmBlockMtx = 17,       // matrix buses 0..3
    kPrmBlockTempo = 18,     // tap tempo
    kPrmBlockMainC = 19,     // centre bus, MAIN layout
    kPrmBlockAllSetup = 0x16,  // command ids, no storage
    kPrmBlockSystem = 0x17,  // index = copy number
    kPrmBlockUser = 0x18,
    kPrmBlockLibSync = 0x19, // library synchronisation ids; no store resolves them
    kPrmBlockNet = 0x1A,
    kPrmBlockTestMode = 0x70,
};

// Records of the channel blocks (the index field of their ids).
constexpr int kInputChannelCount = 32;  // kPrmBlockCh
constexpr int kAuxBusCount = 8;         // kPrmBlockAux
constexpr int kMtxBusCount = 4;         // kPrmBlockMtx

// Field access of the ScenePrmId layout.
namespace ScenePrmId {

constexpr PrmId Make(int block, int index, int sub, int prm)
{
    return static_cast<PrmId>((static_cast<uint32_t>(block & 0xFF) << 24) |
                              (static_cast<uint32_t>(index & 0xFF) << 16) |
                              (static_cast<uint32_t>(sub & 0xFF) << 8) |
                              static_cast<uint32_t>(prm & 0xFF));
}

// The block as an unsigned byte (0..255), so negative ids give blocks >= 128.
constexpr int Block(PrmId id) { return static_cast<int>((static_cast<uint32_t>(id) >> 24) & 0xFF); }
constexpr int Index(PrmId id) { return static_cast<int8_t>((static_cast<uint32_t>(id) >> 16) & 0xFF); }
constexpr int Sub(PrmId id) { return static_cast<int8_t>((static_cast<uint32_t>(id) >> 8) & 0xFF); }
constexpr int Prm(PrmId id) { return static_cast<int8_t>(static_cast<uint32_t>(id) & 0xFF); }

}  // namespace ScenePrmId
