// The personal mixers' parameter identifiers.
//
// Identifier: block << 27 | unit << 20 | port << 19 | index << 13 |
// element << 7 | number (5, 7, 1, 6, 6 and 7 bits).  The unit and port bits
// are used by the all-units stores only; a name character is addressed as
// id + 128 * element.  Identifiers from 0x58000000 up (blocks 11-13) occur
// only in messages exchanged with the units.
#pragma once

#include <cstdint>

#include "console/params/id/PrmId.h"

namespace QuilloPrmId {

// QuilloPrmBlock: the parameter blocks of a unit.
enum Block : int {
    kMixCh = 1,      // source records 0..39
    kMixAux = 2,     // output block
    kMixMain = 3,    // master block
    kMixFx = 4,      // reverb block
    kMixMisc = 5,    // panel block
    kMixGrp = 6,     // group records 0..15
    kMixAsgn = 7,    // group assignment of sources 0..39
    kSystem = 10,    // unit settings
    kDevCtrl = 11,   // unit commands
    kDevCtrlReply = 12,
    kError = 13,
};

// The first identifier that no unit image holds.
inline constexpr uint32_t kFirstUnresolved = 0x58000000u;

constexpr PrmId Make(int block, int unit, int port, int index, int element, int number)
{
    return static_cast<PrmId>((static_cast<uint32_t>(block & 0x1F) << 27) | (static_cast<uint32_t>(unit & 0x7F) << 20) |
                              (static_cast<uint32_t>(port & 1) << 19) | (static_cast<uint32_t>(index & 0x3F) << 13) |
                              (static_cast<uint32_t>(element & 0x3F) << 7) | static_cast<uint32_t>(number & 0x7F));
}
constexpr int Block(PrmId id) { return static_cast<int>(static_cast<uint32_t>(id) >> 27); }
constexpr int Unit(PrmId id) { return static_cast<int>((static_cast<uint32_t>(id) >> 20) & 0x7F); }
constexpr int Port(PrmId id) { return static_cast<int>((static_cast<uint32_t>(id) >> 19) & 1); }
constexpr int Index(PrmId id) { return static_cast<int>((static_cast<uint32_t>(id) >> 13) & 0x3F); }
constexpr int Element(PrmId id) { return static_cast<int>((static_cast<uint32_t>(id) >> 7) & 0x3F); }
constexpr int Number(PrmId id) { return static_cast<int>(static_cast<uint32_t>(id) & 0x7F); }
// The identifier of the same parameter on (port, unit).
constexpr PrmId OnUnit(PrmId id, int port, int unit)
{
    return static_cast<PrmId>((static_cast<uint32_t>(id) & ~0x07F80000u) | (static_cast<uint32_t>(unit & 0x7F) << 20) |
                              (static_cast<uint32_t>(port & 1) << 19));
}

}  // namespace QuilloPrmId

// The unit's mute (panel block, parameter 5).
inline constexpr PrmId kQuilloUnitMutePrm = QuilloPrmId::Make(QuilloPrmId::kMixMisc, 0, 0, 0, 0, 5);

using QuilloPrmBlock = enum QuilloPrmId::Block;

// What a transfer between the program and a unit carries.
enum QuilloTransferKind : int {
    kQuilloTransferMemory = 0,       // the memory section (2010 bytes)
    kQuilloTransferProjectPart = 1,
    kQuilloTransferSettings = 2,     // the unit section (32 bytes)
    kQuilloTransferMemoryName = 3,
    kQuilloTransferImage = 4,        // the whole image (2042 bytes)
    kQuilloTransferAllMemory = 5,
};
