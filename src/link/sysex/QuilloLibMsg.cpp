/*
 * Carries personal-mixer library data in both directions. For sending, CreateQuilloLibSetupper
 * picks a class by kind, and its Prepare fills the data and status from the current store or a
 * manager. For receiving, CQuilloLibMsgParser::Apply takes a completely received buffer and hands
 * it to the unit's synchronizer or to a manager. Short replies are decoded by Receive first and
 * then passed on by Apply, which relies on the kind and number Receive left.
 */
#include "link/sysex/QuilloLibMsg.h"

#include <cstring>
#include <vector>

#include "link/sysex/MidiExFrame.h"
#include "console/data/pmm/QuilloManagers.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/QuilloPrmSync.h"

// --- sending -------------------------------------------------------------------

CLibSetupperQuilloGen::CLibSetupperQuilloGen(int port, int unit, int kind, int number)
    : CLibSetupper(kind, number), mPort(static_cast<uint8_t>(port & 1)), mUnit(static_cast<uint8_t>(unit & 0x7F))
{
}

// Byte 1 keeps only the low four bits of the kind, so it stays within 0x10-0x1F; kind 3 would give
// 0x13.
uint8_t CLibSetupperQuilloGen::GetAddressByte(int i) const
{
    switch (i) {
    case 0: return mPort;
    case 1: return static_cast<uint8_t>(0x10 + (mKind & 15));
    default: return 0;
    }
}

// Copies the data, so callers may pass a local buffer, and reads the status from its first bytes.
// The data must be at least as long as mStatus, and any conversion has to be done before this
// call, since the status is taken from the bytes as they will be sent.
void CLibSetupperQuilloGen::Take(const uint8_t* data, size_t size)
{
    mData.assign(data, data + size);
    std::memcpy(&mStatus, mData.data(), sizeof mStatus);
}

bool CQuilloLibCurSceneSetupper::Prepare()
{
    uint8_t section[kQuilloMemorySize];
    if (!gQuilloCurStore || !gQuilloCurStore->CopyMemorySection(mPort, mUnit, section)) return false;
    // The conversion works in place on the local copy.
    ProcessQuilloMemorySection(section, kQuilloTransferOrder);
    Take(section, sizeof section);
    return true;
}

bool CQuilloLibSystemSetupper::Prepare()
{
    uint8_t section[kQuilloUnitSectionSize];
    if (!gQuilloCurStore || !gQuilloCurStore->GetUnitHeader(mPort, mUnit, section)) return false;
    ProcessQuilloUnitSection(section, kQuilloTransferOrder);
    Take(section, sizeof section);
    return true;
}

bool CQuilloLibMemoryNameSetupper::Prepare()
{
    uint8_t name[CQuilloMemoryManager::kNameSize];
    // Number 0 means the name in the unit's current image; numbers from 1 up name stored memories,
    // which the look-up counts from 0, so 1 asks for memory 0.
    if (mNumber == 0) {
        const uint8_t* image = gQuilloCurStore ? gQuilloCurStore->GetUnitImage(mPort, mUnit) : nullptr;
        if (!image) return false;
        std::memcpy(name, image + kQuilloNameOffset, sizeof name);
    } else if (mNumber < 0 || !GetQuilloMemoryName(mPort, mUnit, mNumber - 1, name)) {
        return false;
    }
    mData.assign(name, name + sizeof name);
    // Set directly, because a name does not go through Take, which would read its first characters
    // as the status.
    mStatus = 1;
    return true;
}

bool CQuilloLibMixAndSystemSetupper::Prepare()
{
    std::vector<uint8_t> image(kQuilloImageSize);
    if (!gQuilloCurStore || !gQuilloCurStore->CopyUnitImage(mPort, mUnit, image.data())) return false;
    ProcessQuilloUnitImage(image.data(), kQuilloTransferOrder);
    Take(image.data(), image.size());
    return true;
}

bool CQuilloLibAllMemorySetupper::Prepare()
{
    std::vector<uint8_t> memory(kQuilloMemorySize);
    CQuilloProjLoadManager* manager = GetQuilloProjLoadManager();
    // The bytes are passed on as the manager returns them, without a conversion step; the
    // receiving side treats this kind the same way.
    if (!manager || !manager->GetMemory(mNumber, memory.data())) return false;
    Take(memory.data(), memory.size());
    return true;
}

// Returns a new object the caller has to delete. An unknown kind gives a plain CLibSetupper
// instead of null.
CLibSetupper* CreateQuilloLibSetupper(int port, int unit, int kind, int number)
{
    switch (kind) {
    case kQuilloLibMemory: return new CQuilloLibCurSceneSetupper(port, unit, kind, number);
    case kQuilloLibSystem: return new CQuilloLibSystemSetupper(port, unit, kind, number);
    case kQuilloLibMemoryName: return new CQuilloLibMemoryNameSetupper(port, unit, kind, number);
    case kQuilloLibImage: return new CQuilloLibMixAndSystemSetupper(port, unit, kind, number);
    case kQuilloLibAllMemory: return new CQuilloLibAllMemorySetupper(port, unit, kind, number);
    default: return new CLibSetupper();
    }
}

// --- receiving -------------------------------------------------------------------

namespace {

// Received images and sections go through the store that sends nothing back.
constexpr int kFromUnit = 0;

}  // namespace

bool CQuilloLibMsgParser::Apply()
{
    if (mPort < 0 || mPort > 1 || IsClear() || !mBuffer || !mBuffer->IsFull()) return false;
    const size_t length = GetReceivedLength();
    // A private copy, because the conversions below rewrite the data in place.
    std::vector<uint8_t> data(GetData(), GetData() + length);
    CQuilloPrmSynchronizer* sync = GetQuilloPrmSynchronizer(mPort, mUnit);
    switch (mKind) {
    case kQuilloLibMemory:
        // The conversion and the synchronizer get no length, so the exact size is checked before
        // either is called.
        if (length != kQuilloMemorySize || !sync) return false;
        ProcessQuilloMemorySection(data.data(), kQuilloTransferOrder);
        return sync->ReceiveMemorySection(kFromUnit, data.data());
    case kQuilloLibSystem:
        if (length != kQuilloUnitSectionSize || !sync) return false;
        ProcessQuilloUnitSection(data.data(), kQuilloTransferOrder);
        return sync->ReceiveUnitSection(kFromUnit, data.data());
    case kQuilloLibImage:
        if (length != kQuilloImageSize || !sync) return false;
        ProcessQuilloUnitImage(data.data(), kQuilloTransferOrder);
        sync->ReceiveUnitImage(kFromUnit, data.data());
        return true;
    case kQuilloLibMemoryName:
        // Number 0 is refused here, since number - 1 must be a valid memory position.
        if (length != CQuilloMemoryManager::kNameSize || mNumber < 1) return false;
        GetQuilloMemoryManager().OnMemoryInfoReceived(mPort, mUnit, mNumber - 1, data.data());
        return true;
    case kQuilloLibProjectPart:
    case kQuilloLibAllMemory:
        // The message counts as handled even when no save manager exists to take it.
        if (CQuilloProjSaveManager* manager = GetQuilloProjSaveManager())
            manager->OnUnitImageReceived(mPort, mUnit, mNumber, data.data(), length);
        return true;
    default: return false;
    }
}

void CQuilloLibReplyMsgParserBase::Reset()
{
    mKind = kKindIdle;
    mNumber = 0;
    mResult = 0;
}

int CQuilloLibReplyMsgParserBase::Receive(int kind, int offset, const uint8_t* data, size_t length)
{
    // Clearing first means a rejected reply leaves the idle kind, for which Apply does nothing and
    // returns false.
    Reset();
    if (!data || offset != 0 || length <= 2) return kLibRxError;
    mKind = kind & 0xFF;
    // Two 7-bit bytes, high part first: 01 05 is 1 * 128 + 5 = 133. The result follows as the
    // third byte, hence the minimum length of 3.
    mNumber = static_cast<int>(MidiExDecode7Bit(data, 2));
    mResult = data[2] & 0x7F;
    return kLibRxComplete;
}

bool CQuilloLibReplyMsgParser::Apply()
{
    switch (mKind) {
    case kQuilloLibMemoryName: GetQuilloMemoryManager().OnMemoryReply(mPort, mUnit, mNumber); return true;
    case kQuilloLibImage:
    case kQuilloLibAllMemory:
        // Both managers are told, whichever exist. The casts to the common base give the list a
        // single element type. A reply for a whole image is reported with -1 in place of a memory
        // number.
        for (CQuilloPrmTxManager* manager : {static_cast<CQuilloPrmTxManager*>(GetQuilloProjLoadManager()),
                                             static_cast<CQuilloPrmTxManager*>(GetQuilloCopyManager())})
            if (manager) manager->OnUnitReply(mPort, mUnit, mKind == kQuilloLibImage ? -1 : mNumber);
        return true;
    default: return false;
    }
}
