/*
 * Describes each kind of addressable unit to the System Exclusive code: its header, device id,
 * addresses, control pairs and transfer descriptors. Callers work through the CMidiDevInfo
 * interface, and the virtual overrides route each question to the console or personal-mixer
 * address map, the parameter stores or the library managers. The console objects share one header
 * array and one atomic device id, while a personal mixer carries its own port and unit.
 * ControlToPrmId and PrmIdToControl translate in opposite directions and must keep the same strip
 * and parameter numbering.
 */
#include "link/sysex/MidiDevInfo.h"

#include <atomic>

#include "console/data/library/LibManager.h"
#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiLinkStores.h"
#include "link/sysex/QuilloAddressMap.h"
#include "link/sysex/QuilloLibMsg.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/params/store/PrmRW.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/params/id/PrmNames.h"

namespace {

// F0 41 comes from one constant pair; byte 2 is overwritten by the device id.
constexpr uint8_t kSysExStart[2] = {0xF0, 0x41};
constexpr uint8_t kDummyHeader[6] = {0, 0, 0, 0, 0, 0};
// The device information objects keep only a pointer to their header, so these arrays need static
// lifetime. Objects of the same family point at the same six bytes.
uint8_t sConsoleHeader[6] = {kSysExStart[0], kSysExStart[1], 0x00, 0x00, 0x00, 0x24};
uint8_t sQuilloHeader[6] = {kSysExStart[0], kSysExStart[1], 0x00, 0x00, 0x00, 0x38};

// Masking both bytes to 7 bits keeps the result non-negative, so it cannot be confused with the -1
// that means no libraries. For example, 0x20 and kind 4 give 0x20040000.
constexpr int32_t AddressWord(int a1, int a2)
{
    return static_cast<int32_t>((static_cast<uint32_t>(a1 & 0x7F) << 24) | (static_cast<uint32_t>(a2 & 0x7F) << 16));
}

// The manager behind a library kind; the current-data kinds use the scene,
// effect and graphic-EQ managers.
CLibManager* ManagerOf(int kind)
{
    switch (kind) {
    case kLibKindCurrentScene: return CLibManagerServer::GetManager(kLibKindScene);
    case kLibKindCurrentFx: return CLibManagerServer::GetManager(kLibKindFx);
    case kLibKindCurrentGeq: return CLibManagerServer::GetManager(kLibKindGeq);
    // Kinds above 60 other than the three current-data kinds have no manager, and the factories
    // below turn that null into an empty descriptor.
    default: return kind <= 60 ? CLibManagerServer::GetManager(kind) : nullptr;
    }
}

}  // namespace

// --- placeholder -------------------------------------------------------------------

CMidiDevInfoDummy::CMidiDevInfoDummy() : CMidiDevInfo(kDummyHeader) {}

// The outputs are optional but are set even though the call reports "not supported", so a caller
// does not read stale values.
int CMidiDevInfoDummy::PrmIdToAddress(PrmId, uint32_t* address, int* kind) const
{
    if (address) *address = 0;
    if (kind) *kind = 1;
    return -1;
}

int CMidiDevInfoDummy::AddressToPrmId(uint32_t, PrmId* id, int* kind) const
{
    if (id) *id = 0;
    if (kind) *kind = 1;
    return 0;
}

// --- console -------------------------------------------------------------------------

COstraMidiDevInfoBase::COstraMidiDevInfoBase() : CMidiDevInfo(sConsoleHeader) {}

int COstraMidiDevInfoBase::PrmIdToAddress(PrmId id, uint32_t* address, int* kind) const
{
    return PrmIdToConsoleAddress(id, address, kind);
}

int COstraMidiDevInfoBase::AddressToPrmId(uint32_t address, PrmId* id, int* kind) const
{
    return ConsoleAddressToPrmId(address, id, kind);
}

namespace {

// The highest position whose level is below the value, plus one when entry 0
// is below it (a 7-step bisection), kept inside the table.
int LevelPosition(int value)
{
    // The table must be ascending for the bisection to hold. The steps add up to 127, so the index
    // cannot leave the table. If entry 9 is below the value and entry 10 is not, steps 8 and 1
    // lead to 9 and the final increment gives 10: values between two entries round up.
    const int16_t* t = GetLevelTable128();
    int pos = 0;
    for (int step = 64; step > 0; step >>= 1)
        if (t[pos + step] < value) pos += step;
    // Position 0 can mean that entry 0 is below the value or that no entry is; this test separates
    // the two. A value above the whole table reaches 128 and is cut to 127.
    if (t[0] < value) ++pos;
    return pos > 127 ? 127 : pos;
}

}  // namespace

bool COstraMidiDevInfoBase::ControlToPrmId(int group, uint8_t b0, uint8_t b1, PrmId* id, int* value) const
{
    int number, v, s;
    // Bit 6 selects the mute form, so 0x45 is the mute of strip 5. Without it b0 is the strip plus
    // one, which leaves 0 free as invalid: in group 1, b0 = 3 is the fader of strip 2, channel
    // index 26.
    if (b0 & 0x40) {
        number = 6;
        v = b1;
        s = b0 & 0x3F;
    } else if (b0 == 0) {
        return false;
    } else {
        number = 8;
        v = GetLevelTable128()[b1 & 127];
        s = b0 - 1;
    }
    // A group has at most 24 strips. The check also catches fader bytes with bit 7 set, which
    // would otherwise give a huge strip number.
    if (s > 23) return false;
    PrmId result;
    switch (group) {
    case 0:
    case 1: result = ScenePrmId::Make(kPrmBlockCh, s + 24 * group, 0, number); break;
    // DCA groups number their mute and level 3 and 5, where the other blocks use 6 and 8.
    case 9: result = ScenePrmId::Make(kPrmBlockDcaGrp, s, 0, number == 6 ? 3 : 5); break;
    case 13: result = ScenePrmId::Make(kPrmBlockMtx, s, 0, number); break;
    case 14: result = ScenePrmId::Make(kPrmBlockAux, s, 0, number); break;
    case 15:
        result = s == 2 ? ScenePrmId::Make(kPrmBlockMainC, 0, 0, number) : ScenePrmId::Make(kPrmBlockMain, s, 0, number);
        break;
    default: return false;
    }
    // The outputs are written only after every check has passed, so a refused pair leaves the
    // caller's variables untouched.
    if (id) *id = result;
    if (value) *value = v;
    return true;
}

bool COstraMidiDevInfoBase::PrmIdToControl(PrmId id, int value, int* group, uint8_t* b0, uint8_t* b1) const
{
    const int index = ScenePrmId::Index(id);
    int g, s, mute = 6, level = 8;
    switch (ScenePrmId::Block(id)) {
    case kPrmBlockCh:
        if (index < 0 || index >= 32) return false;
        // Channel index 29 becomes group 1, strip 5; the mute is then sent with b0 = 0x45 and the
        // fader with b0 = 6.
        g = index / 24, s = index % 24;
        break;
    case kPrmBlockAux:
        if (index < 0 || index > 7) return false;
        g = 14, s = index;
        break;
    case kPrmBlockMain:
        if (index < 0 || index > 1) return false;
        g = 15, s = index;
        break;
    case kPrmBlockMtx:
        if (index < 0 || index > 3) return false;
        g = 13, s = index;
        break;
    case kPrmBlockDcaGrp:
        if (index < 0 || index > 7) return false;
        g = 9, s = index, mute = 3, level = 5;
        break;
    default: return false;
    }
    const int number = ScenePrmId::Prm(id);
    uint8_t first, second;
    // Strips stay at 23 or below, so strip plus one never reaches bit 6 and the mute and fader
    // forms cannot collide.
    if (number == mute) {
        first = static_cast<uint8_t>(s | 0x40);
        second = static_cast<uint8_t>(value & 1);
    } else if (number == level) {
        first = static_cast<uint8_t>(s + 1);
        // Only a table position is sent, so a level between two entries comes back through
        // ControlToPrmId as the higher entry.
        second = static_cast<uint8_t>(LevelPosition(value));
    } else {
        return false;
    }
    if (group) *group = g;
    if (b0) *b0 = first;
    if (b1) *b1 = second;
    return true;
}

int32_t COstraMidiDevInfoBase::GetLibDataAddress(int kind) const
{
    return AddressWord(0x20, kind);
}

int32_t COstraMidiDevInfoBase::GetLibReplyAddress(int kind) const
{
    return AddressWord(0x21, kind);
}

namespace {
// Written on the main thread (identity reply), read by the MIDI thread.
std::atomic<uint8_t> sConsoleDeviceId{kDefaultConsoleDeviceId};
}  // namespace

// Relaxed ordering is enough because the id is a single value that announces no other data to the
// reading thread.
uint8_t GetConsoleDeviceId() { return sConsoleDeviceId.load(std::memory_order_relaxed); }

// The mask keeps the id a valid System Exclusive data byte; 0x90, for instance, is stored as 0x10.
void SetConsoleDeviceId(int id) { sConsoleDeviceId.store(static_cast<uint8_t>(id & 0x7F), std::memory_order_relaxed); }

// Library frames go where the parameter data sets go: system parameter 28
// may hold another id (a loaded project's), which the console would ignore.
int COstraMidiDevInfo::GetDeviceId() const { return GetConsoleDeviceId(); }

int COstraMidiDevInfo::GetPrmValue(PrmId id) const
{
    return GetMidiLinkStore(id).Get(id);
}

CLibSetupper* COstraMidiDevInfo::CreateLibSetupper(int kind, int number) const
{
    CLibManager* manager = ManagerOf(kind);
    // An unknown kind yields a plain base descriptor rather than null. As with the other results,
    // the caller owns it.
    if (!manager) return new CLibSetupper();
    switch (kind) {
    case kLibKindCurrentScene: return new CLibCurSceneSetupper(kind, number, manager);
    case kLibKindCurrentFx:
    case kLibKindCurrentGeq: return new CLibCurSetupperGen(kind, number, manager);
    default: return new CLibSetupperGen(kind, number, manager);
    }
}

CLibEditSetupper* COstraMidiDevInfo::CreateLibEditSetupper(int kind, int number, int operation) const
{
    CLibManager* manager = ManagerOf(kind);
    if (!manager) return new CLibEditSetupper();
    // Kind 0 gets its own edit descriptor here, and likewise its own information descriptor in
    // CreateLibInfoSetupper.
    if (kind == 0) return new CLibEditSceneSetupper(kind, number, operation, manager);
    return new CLibEditSetupperGen(kind, number, operation, manager);
}

CLibSetupper* COstraMidiDevInfo::CreateLibInfoSetupper(int kind, int number) const
{
    CLibManager* manager = ManagerOf(kind);
    if (!manager) return new CLibSetupper();
    if (kind == 0) return new CLibInfoSceneSetupper(kind, number, manager);
    return new CLibInfoSetupperGen(kind, number, manager);
}

int COstraMidiDevInfoVari::GetMaxDataBytes() const
{
    // The parameter holds the limit minus one, so a stored 127 gives 128 bytes. It is read on each
    // call, so a changed setting takes effect without rebuilding the static object.
    return GetMidiLinkStore(SysPrmId(kSysPrmLibFrameBytes)).Get(SysPrmId(kSysPrmLibFrameBytes)) + 1;
}

int COstraMidiDevInfoVari::GetTransferOption() const
{
    return GetMidiLinkStore(SysPrmId(kSysPrmTransferOption)).Get(SysPrmId(kSysPrmTransferOption));
}

// --- personal mixer ------------------------------------------------------------------

CQuilloMidiDevInfoBase::CQuilloMidiDevInfoBase(int port, int unit)
    : CMidiDevInfo(sQuilloHeader), mPort(static_cast<uint8_t>(port & 1)), mUnit(static_cast<uint8_t>(unit & 0x7F))
{
}

int CQuilloMidiDevInfoBase::PrmIdToAddress(PrmId id, uint32_t* address, int* kind) const
{
    return QuilloPrmIdToAddress(id, address, kind);
}

// An address does not name the unit, so mUnit is passed in to obtain identifiers of this mixer.
int CQuilloMidiDevInfoBase::AddressToPrmId(uint32_t address, PrmId* id, int* kind) const
{
    return QuilloAddressToPrmId(mUnit, address, id, kind);
}

int32_t CQuilloMidiDevInfoBase::GetLibDataAddress(int kind) const
{
    // The port forms the first address byte, and only the low four bits of the kind count. Port 1
    // with kind 3 gives 0x01130000 for data and 0x01230000 for replies; the two ranges, 0x10-0x1F
    // and 0x20-0x2F, never overlap.
    return AddressWord(mPort, 0x10 + (kind & 15));
}

int32_t CQuilloMidiDevInfoBase::GetLibReplyAddress(int kind) const
{
    return AddressWord(mPort, 0x20 + (kind & 15));
}

int CQuilloMidiDevInfo::GetPrmValue(PrmId id) const
{
    // Without a store the result is 0, which a caller cannot tell from a parameter whose value is
    // 0.
    return gQuilloCurStore ? gQuilloCurStore->Get(id) : 0;
}

CLibSetupper* CQuilloMidiDevInfo::CreateLibSetupper(int kind, int number) const
{
    return CreateQuilloLibSetupper(mPort, mUnit, kind, number);
}

// --- the static objects ------------------------------------------------------------------

const CMidiDevInfoDummy& GetMidiDevInfoDummy()
{
    // A function-local static is built on first use and its initialisation is thread-safe, so
    // these getters do not depend on the order in which source files initialise their globals.
    static const CMidiDevInfoDummy info;
    return info;
}

const COstraMidiDevInfo& GetOstraMidiDevInfo()
{
    static const COstraMidiDevInfo info;
    return info;
}

const COstraMidiDevInfoVari& GetOstraMidiDevInfoVari()
{
    static const COstraMidiDevInfoVari info;
    return info;
}
