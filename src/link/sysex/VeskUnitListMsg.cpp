/*
 * Moves the unit list of a port between its manager and library frames, in both directions.
 * Outgoing, the setupper fetches the manager's entries and serialises them into mData, and the
 * message class sends them in frames, the first led by a block with count and length. Incoming,
 * the parser takes count and length from that block, and Apply decodes the full buffer and hands
 * the entries to the manager. The two entry converters mirror each other and must change together.
 */
#include "link/sysex/VeskUnitListMsg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "link/sysex/MidiExFrame.h"
#include "console/data/pmm/VeskSplitDevInfo.h"

namespace {

// Bit 6 is the port and bits 0 to 5 the unit kind: 0x45 gives port 1, kind 5.
int PortOf(int kindByte) { return (kindByte >> 6) & 1; }
int UnitKindOf(int kindByte) { return kindByte & 63; }

void PutBE(uint32_t value, size_t n, uint8_t* out)
{
    // Highest byte first: 0x1234 with n = 2 is shifted by 8, then by 0, giving 0x12, 0x34.
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(value >> (8 * (n - 1 - i)));
}

uint32_t GetBE(const uint8_t* in, size_t n)
{
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | in[i];
    return v;
}

}  // namespace

void VeskUnitEntryToWire(const SVeskSplitDevInfo& entry, uint8_t out[kVeskUnitEntryBytes])
{
    PutBE(static_cast<uint32_t>(entry.mId), 4, out);
    PutBE(static_cast<uint16_t>(entry.mUnit), 2, out + 4);
    PutBE(static_cast<uint16_t>(entry.mOrder), 2, out + 6);
    out[8] = entry.mKind;
    std::memcpy(out + 9, entry.mReserved, sizeof entry.mReserved);
}

void VeskUnitEntryFromWire(const uint8_t in[kVeskUnitEntryBytes], SVeskSplitDevInfo* entry)
{
    entry->mId = static_cast<int32_t>(GetBE(in, 4));
    // The cast restores the sign: FF FF is read as 65535 and becomes -1.
    entry->mUnit = static_cast<int16_t>(GetBE(in + 4, 2));
    entry->mOrder = static_cast<int16_t>(GetBE(in + 6, 2));
    entry->mKind = in[8];
    std::memcpy(entry->mReserved, in + 9, sizeof entry->mReserved);
}

bool CVeskUnitListSetupper::Prepare()
{
    const SVeskSplitDevInfo* entries = nullptr;
    const CVeskSplitDevInfoManager* manager = GetVeskSplitDevInfoManager(PortOf(mKind));
    const int count = manager ? manager->GetUnitList(UnitKindOf(mKind), &entries) : -1;
    // A count of 0 is not a failure: it goes on and gives a valid, empty message.
    if (count < 0) return false;
    mNumber = count;
    mData.assign(static_cast<size_t>(count) * kVeskUnitEntryBytes, 0);
    for (int i = 0; i < count && entries; ++i)
        VeskUnitEntryToWire(entries[i], mData.data() + static_cast<size_t>(i) * kVeskUnitEntryBytes);
    return true;
}

CVeskUnitListDT1Msg::CVeskUnitListDT1Msg(const CMidiDevInfo& info, int kindByte)
    : CLibDT1MsgBase(info, new CVeskUnitListSetupper(kindByte))
{
}

bool CVeskUnitListDT1Msg::Prepare()
{
    if (!mSetupper->Prepare()) return false;
    mCount = mSetupper->GetNumber();
    return PrepareFrom(*mSetupper);
}

int CVeskUnitListDT1Msg::BuildNext()
{
    // mCount stays -1 until Prepare has succeeded, so an unprepared message ends here.
    if (mCount < 0) return kLibDT1End;
    if (!mFirst) return mRemaining ? BuildFrame(nullptr) : 0;
    uint8_t block[16] = {};
    MidiExEncode7Bit(static_cast<uint32_t>(mCount) & 0x3FFF, 2, block);
    // For an empty list the length digits keep the zeros the block was initialised with.
    if (mRemaining) MidiExEncodeNibbles(static_cast<uint32_t>(MidiExPackedSize(mRemaining)), 8, block + 8);
    return BuildFrame(block);
}

void CVeskUnitListMsgParser::Reset()
{
    CLibMsgParserBase::Reset();
    mCount = 0;
}

int CVeskUnitListMsgParser::ReceiveBlock(int kind, const uint8_t* block)
{
    mKind = kind & 0x7F;
    mCount = static_cast<int>(MidiExDecode7Bit(block, 2));
    return StartBuffer(block) ? -1 : Fail();
}

int CVeskUnitListMsgParser::GetEntryCount() const
{
    // With 10 entries announced but 36 bytes received this gives min(10, 3) = 3, so Apply never
    // decodes past the received data.
    return std::min(mCount, static_cast<int>(GetReceivedLength() / kVeskUnitEntryBytes));
}

bool CVeskUnitListMsgParser::Apply()
{
    if (mKind == kKindIdle || !mBuffer || !mBuffer->IsFull()) return false;
    const int count = GetEntryCount();
    std::vector<SVeskSplitDevInfo> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        VeskUnitEntryFromWire(GetData() + static_cast<size_t>(i) * kVeskUnitEntryBytes, &entries[static_cast<size_t>(i)]);
    CVeskSplitDevInfoManager* manager = GetVeskSplitDevInfoManager(PortOf(mKind));
    if (!manager) return false;
    manager->OnUnitList(UnitKindOf(mKind), entries.data(), count);
    return true;
}
