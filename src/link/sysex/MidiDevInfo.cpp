#include "link/sysex/MidiDevInfo.h"

#include "library/LibManager.h"
#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiLinkStores.h"
#include "params/PrmRW.h"

namespace {

// F0 41 comes from one constant pair; byte 2 is overwritten by the device id.
constexpr uint8_t kSysExStart[2] = {0xF0, 0x41};
constexpr uint8_t kDummyHeader[6] = {0, 0, 0, 0, 0, 0};
uint8_t sConsoleHeader[6] = {kSysExStart[0], kSysExStart[1], 0x00, 0x00, 0x00, 0x24};
uint8_t sQuilloHeader[6] = {kSysExStart[0], kSysExStart[1], 0x00, 0x00, 0x00, 0x38};

constexpr int32_t AddressWord(int a1, int a2)
{
    return static_cast<int32_t>((static_cast<uint32_t>(a1 & 0x7F) << 24) | (static_cast<uint32_t>(a2 & 0x7F) << 16));
}

// The manager behind a library kind; the current-data kinds use the scene,
// effect and graphic-EQ managers.
CLibManager* ManagerOf(int kind)
{
    switch (kind) {
    case 64: return CLibManagerServer::GetManager(0);
    case 66: return CLibManagerServer::GetManager(2);
    case 68: return CLibManagerServer::GetManager(4);
    default: return kind <= 60 ? CLibManagerServer::GetManager(kind) : nullptr;
    }
}

}  // namespace

// --- placeholder -------------------------------------------------------------------

CMidiDevInfoDummy::CMidiDevInfoDummy() : CMidiDevInfo(kDummyHeader) {}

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

int32_t COstraMidiDevInfoBase::GetLibDataAddress(int kind) const
{
    return AddressWord(0x20, kind);
}

int32_t COstraMidiDevInfoBase::GetLibReplyAddress(int kind) const
{
    return AddressWord(0x21, kind);
}

int COstraMidiDevInfo::GetDeviceId() const
{
    return GetMidiLinkStore(kSysPrmMidiDeviceId).Get(kSysPrmMidiDeviceId);
}

int COstraMidiDevInfo::GetPrmValue(PrmId id) const
{
    return GetMidiLinkStore(id).Get(id);
}

CLibSetupper* COstraMidiDevInfo::CreateLibSetupper(int kind, int number) const
{
    CLibManager* manager = ManagerOf(kind);
    if (!manager) return new CLibSetupper();
    switch (kind) {
    case 64: return new CLibCurSceneSetupper(kind, number, manager);
    case 66:
    case 68: return new CLibCurSetupperGen(kind, number, manager);
    default: return new CLibSetupperGen(kind, number, manager);
    }
}

CLibEditSetupper* COstraMidiDevInfo::CreateLibEditSetupper(int kind, int number, int operation) const
{
    CLibManager* manager = ManagerOf(kind);
    if (!manager) return new CLibEditSetupper();
    if (kind == 0) return new CLibEditSceneSetupper(kind, number, operation, manager);
    return new CLibEditSetupperGen(kind, number, operation, manager);
}

int COstraMidiDevInfoVari::GetMaxDataBytes() const
{
    return GetMidiLinkStore(kSysPrmLibFrameBytes).Get(kSysPrmLibFrameBytes) + 1;
}

int COstraMidiDevInfoVari::GetTransferOption() const
{
    return GetMidiLinkStore(kSysPrmTransferOption).Get(kSysPrmTransferOption);
}

// --- personal mixer ------------------------------------------------------------------

CQuilloMidiDevInfoBase::CQuilloMidiDevInfoBase(int port, int unit)
    : CMidiDevInfo(sQuilloHeader), mPort(static_cast<uint8_t>(port & 1)), mUnit(static_cast<uint8_t>(unit & 0x7F))
{
}

int CQuilloMidiDevInfoBase::PrmIdToAddress(PrmId, uint32_t* address, int* kind) const
{
    if (address) *address = 0;
    if (kind) *kind = 1;
    return 0;
}

int CQuilloMidiDevInfoBase::AddressToPrmId(uint32_t, PrmId* id, int* kind) const
{
    if (id) *id = 0;
    if (kind) *kind = 1;
    return 0;
}

int32_t CQuilloMidiDevInfoBase::GetLibDataAddress(int kind) const
{
    return AddressWord(mPort, 0x10 + (kind & 15));
}

int32_t CQuilloMidiDevInfoBase::GetLibReplyAddress(int kind) const
{
    return AddressWord(mPort, 0x20 + (kind & 15));
}

// --- the static objects ------------------------------------------------------------------

const CMidiDevInfoDummy& GetMidiDevInfoDummy()
{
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
