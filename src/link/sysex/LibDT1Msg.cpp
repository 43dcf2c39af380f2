/*
 * Gathers the bytes of a library entry or edit and cuts them into frames, one per Step. The first
 * Step runs Prepare, which has the setupper collect its data and PrepareFrom copy address, pointer
 * and length into the generator; BuildNext then consumes that data through BuildFrame. The address
 * and the remaining length carry the position from one frame to the next, so the caller should
 * send or copy the buffer before stepping again. A negative result ends the series.
 */
#include "link/sysex/LibDT1Msg.h"

#include <algorithm>

#include "console/data/library/LibManager.h"
#include "link/sysex/MidiDevInfo.h"

// --- setuppers -------------------------------------------------------------------------

uint8_t CLibSetupper::GetAddressByte(int i) const
{
    switch (i) {
    case 0: return GetBank();
    case 1: return static_cast<uint8_t>(mKind);
    default: return 0;
    }
}

bool CLibSetupperGen::IsValidEntry() const
{
    // mKind needs no lower bound because the constructor masks it to 0-255.
    return mManager && mKind < kLibKindCount && mNumber >= 0 && mNumber < mManager->GetEntryCount();
}

bool CLibSetupperGen::ReadEntry()
{
    const uint32_t size = mManager->GetRawEntrySize(mNumber);
    if (size == 0) return false;
    mData.assign(size, 0);
    if (mManager->ReadRawEntry(mNumber, mData.data(), size) != 1) {
        mData.clear();
        return false;
    }
    return true;
}

bool CLibSetupperGen::Prepare()
{
    if (!IsValidEntry()) return false;
    if (!mManager->IsEntryPresent(mNumber)) {
        // An absent entry is not a failure: the status marks it empty, no data is read, and the
        // generator announces it with an information block alone.
        mStatus = kStatusEmpty;
        return true;
    }
    mProtect = mManager->IsEntryProtected(mNumber) ? 1 : 0;
    return ReadEntry();
}

bool CLibInfoSetupperGen::Prepare()
{
    if (!CLibSetupperGen::Prepare()) return false;
    if (mStatus == kStatusEmpty) return true;
    // Header, then chunks of a 4-byte header (two identification bytes and the
    // body length in the library's little-endian order) and their bodies.
    const std::vector<uint8_t> stored = std::move(mData);
    const size_t size = stored.size();
    // An entry shorter than 8 bytes is taken as it is, and the loop below then does not run.
    std::vector<uint8_t> info(stored.begin(), stored.begin() + std::min<size_t>(size, 8));
    info.reserve(1024);
    int found = 0;
    for (size_t pos = 8; pos + 4 <= size && found < ChunksWanted();) {
        // The length counts the body only, hence the extra 4. For a chunk at 8 with length bytes
        // 10 00, the end is 8 + 4 + 16 = 28, where the next chunk starts.
        const size_t end = pos + 4 + (stored[pos + 2] | (stored[pos + 3] << 8));
        if (end > size) break;  // a chunk running past the entry ends the walk
        if (IsInfoChunk(stored[pos], stored[pos + 1])) {
            info.insert(info.end(), stored.begin() + static_cast<std::ptrdiff_t>(pos),
                        stored.begin() + static_cast<std::ptrdiff_t>(end));
            ++found;
        }
        pos = end;
    }
    info.resize(info.size() + info.size() % 4, 0);
    mData = std::move(info);
    return true;
}

bool CLibCurSetupperGen::Prepare()
{
    // Neither the entry range nor its presence is checked, as the data comes from the current
    // settings and not from a stored entry. The current scene passes -1 as its number.
    if (!mManager || !mManager->WriteCurrentLibData(WriterNumber(), mData)) return false;
    return !mData.empty();
}

bool CLibEditSetupper::Prepare()
{
    // Operations a class does not override return false from the base, so they are refused before
    // a frame is built.
    switch (mOperation) {
    case 0: return PrepareRename();
    case 1: return PrepareDelete();
    case 2: return PrepareReplace();
    case 3: return PrepareInsert();
    case 4: return PrepareClear();
    case 5: return PrepareProtect();
    case 6: return PrepareOperation6();
    case 7: return PrepareStore();
    case 8: return PrepareSceneStatus();
    default: return false;
    }
}

bool CLibEditSetupperGen::IsValidEntry() const
{
    return mManager && mKind < kLibKindCount && mNumber >= 0 && mNumber < mManager->GetEntryCount();
}

bool CLibEditSetupperGen::ReadRaw()
{
    if (!IsValidEntry()) return false;
    const uint32_t size = mManager->GetRawEntrySize(mNumber);
    mData.assign(size, 0);
    // Unlike ReadEntry, a size of 0 succeeds with empty data; the generator then finds a null
    // pointer and ends without a frame.
    if (size && mManager->ReadRawEntry(mNumber, mData.data(), size) != 1) {
        mData.clear();
        return false;
    }
    return true;
}

bool CLibEditSetupperGen::PrepareRename()
{
    if (!IsValidEntry()) return false;
    const int n = mManager->GetNameLength();
    if (n <= 0) return false;
    mData.assign(static_cast<size_t>(n), 0);
    return mManager->GetEntryName(mNumber, mData.data());
}

bool CLibEditSetupperGen::PrepareProtect()
{
    if (!IsValidEntry()) return false;
    mData.assign(1, mManager->IsEntryProtected(mNumber) ? 1 : 0);
    return true;
}

bool CLibEditSceneSetupper::PrepareSceneStatus()
{
    // The scene's 16-byte status record, its 16-bit field at bytes 2-3 swapped.
    mData.assign(16, 0);
    if (!IsValidEntry() || !mManager->GetSceneStatus(mNumber, mData.data())) {
        mData.clear();
        return false;
    }
    std::swap(mData[2], mData[3]);
    return true;
}

// --- generators ----------------------------------------------------------------------------

CLibDT1MsgBase::CLibDT1MsgBase(const CMidiDevInfo& info, CLibSetupper* setupper)
    : CMidiExMsg(info), mLimit(static_cast<uint8_t>(info.GetMaxDataBytes() & 0xFF)), mSetupper(setupper)
{
}

CLibDT1MsgBase::~CLibDT1MsgBase()
{
    // The generator owns the setupper. Its mData points into the setupper's vector, so the
    // setupper has to live until the last frame is built.
    delete mSetupper;
}

int CLibDT1MsgBase::Step()
{
    // Runs once, on the first call. After a failure mPrepared stays false, so every later call
    // returns the same error.
    if (mFirst) mPrepared = Prepare();
    if (!mPrepared) {
        mFirst = false;
        return mError;
    }
    const int n = BuildNext();
    // Cleared only after BuildNext, which uses mFirst to decide whether the frame opens with the
    // information block.
    mFirst = false;
    return n;
}

bool CLibDT1MsgBase::PrepareFrom(CLibSetupper& s)
{
    mAddress = MidiExPackAddress(s.GetAddressByte(0), s.GetAddressByte(1), s.GetAddressByte(2), s.GetAddressByte(3));
    mData = s.GetData();
    mRemaining = mData ? s.GetLength() : 0;
    // The frames of one entry share the kind's address range: 15 offset bits
    // when a2 is even (its low bit is the offset's top bit), else 14.  Data
    // that would run past it would land in the next kind's entries.
    const uint32_t rangeBits = (mAddress >> 14) & 1 ? 14 : 15;
    // An odd kind has 16384 addresses. Less the 16-byte block, that leaves 16368, or 2046 groups
    // of 8, so at most 14322 source bytes fit.
    const uint32_t room = (1u << rangeBits) - (mAddress & ((1u << rangeBits) - 1));
    if (16 + MidiExPackedSize(mRemaining) > room) {
        mError = kLibDT1TooLong;
        return false;
    }
    return true;
}

int CLibDT1MsgBase::BuildFrame(const uint8_t* infoBlock)
{
    BuildHeader();
    Append(kMidiExDT1);
    const uint32_t word = MidiExLinearToWord(mAddress);
    for (int shift = 24; shift >= 0; shift -= 8) Append(static_cast<uint8_t>((word >> shift) & 0x7F));
    size_t count = 0;
    if (infoBlock) {
        for (int i = 0; i < 16; ++i) Append(infoBlock[i]);
        count = 16;
    }
    // A group is packed whole or left for the next frame. mData and mRemaining keep the place
    // between calls.
    while (mRemaining > 0) {
        const size_t n = std::min<size_t>(mRemaining, 7);
        if (count + n > mLimit) break;
        const int packed = MidiExPackGroup(mData, n, mGroup);
        for (int i = 0; i < packed; ++i) Append(mGroup[i]);
        mData += n;
        mRemaining -= n;
        count += static_cast<size_t>(packed);
    }
    Close();
    // Advances by the bytes sent, not the source bytes: a block and two full groups move the
    // address by 16 + 8 + 8 = 32. The mask keeps it within four 7-bit address bytes.
    mAddress = (mAddress + static_cast<uint32_t>(count)) & 0x0FFFFFFFu;
    return static_cast<int>(count);
}

namespace {

// Entry number (2 bytes), 4 status bytes, protect flag, 0, packed length (8 nibbles).
void InfoBlock(uint8_t block[16], int number, const uint8_t status[4], uint8_t protect, size_t dataLength)
{
    std::fill(block, block + 16, 0);
    // The mask turns a negative number into a 14-bit pattern, -1 into 0x3FFF.
    MidiExEncode7Bit(static_cast<uint32_t>(number) & 0x3FFF, 2, block);
    std::copy(status, status + 4, block + 2);
    block[6] = protect;
    if (dataLength) MidiExEncodeNibbles(static_cast<uint32_t>(MidiExPackedSize(dataLength)), 8, block + 8);
}

}  // namespace

bool CLibDT1MsgGen::Prepare()
{
    if (!mSetupper || !mSetupper->Prepare()) return false;
    mStatus = mSetupper->GetStatus();
    return PrepareFrom(*mSetupper);
}

int CLibDT1MsgGen::BuildNext()
{
    uint8_t block[16];
    if (mStatus == CLibSetupper::kStatusEmpty) {
        if (!mFirst) return kLibDT1End;
        // A real status is sent as four nibbles of at most 0F each, so four bytes of 7F cannot be
        // mistaken for one.
        const uint8_t empty[4] = {0x7F, 0x7F, 0x7F, 0x7F};
        InfoBlock(block, mSetupper->GetNumber(), empty, 0, 0);
        mRemaining = 0;
        return BuildFrame(block);
    }
    if (!mData || mRemaining == 0) return kLibDT1End;
    if (!mFirst) return BuildFrame(nullptr);
    uint8_t status[4];
    MidiExEncodeNibbles(mStatus, 4, status);
    // mRemaining is still the full length here, so the block announces the packed size of the
    // whole entry and not of this frame.
    InfoBlock(block, mSetupper->GetNumber(), status, mSetupper->GetProtect(), mRemaining);
    return BuildFrame(block);
}

CLibDT1Msg::CLibDT1Msg(const CMidiDevInfo& info, int kind, int number)
    : CLibDT1MsgGen(info, info.CreateLibSetupper(kind, number))
{
}

CLibEditDT1Msg::CLibEditDT1Msg(const CMidiDevInfo& info, int kind, int number, int operation)
    : CLibDT1MsgBase(info, info.CreateLibEditSetupper(kind, number, operation))
{
}

bool CLibEditDT1Msg::Prepare()
{
    if (!mSetupper || !mSetupper->Prepare()) return false;
    // The cast relies on the constructor having obtained the setupper from CreateLibEditSetupper.
    mOperation = static_cast<CLibEditSetupper*>(mSetupper)->GetOperation();
    return PrepareFrom(*mSetupper);
}

int CLibEditDT1Msg::BuildNext()
{
    if (mOperation < 0) return kLibDT1End;
    // Delete and clear are complete without data and go out as a single information block.
    const bool needsData = mOperation == 0 || mOperation == 2 || mOperation == 3 || mOperation == 5 || mOperation == 7;
    if (needsData && !mData) return kLibDT1End;
    int n;
    if (mFirst) {
        uint8_t block[16];
        const uint8_t op[4] = {static_cast<uint8_t>(mOperation & 0x7F), 0, 0, 0};
        InfoBlock(block, mSetupper->GetNumber(), op, 0, mRemaining);
        n = BuildFrame(block);
    } else {
        n = BuildFrame(nullptr);
    }
    // mRemaining cannot show that the edit was sent, since it is 0 from the start when there is no
    // data. Operation -1 marks it as done, and the next call returns kLibDT1End.
    if (mRemaining == 0) mOperation = -1;
    return n;
}
