#include "link/sysex/LibMsgParser.h"

#include "link/sysex/MidiExFrame.h"

bool CLibMsgRxBuf::Unpack(const uint8_t* packed, size_t length)
{
    const size_t room = mData.size() - mFilled;
    if (MidiExUnpackedSize(length) > room) return false;
    const long n = MidiExUnpack(packed, length, mData.data() + mFilled, room);
    if (n < 0) return false;
    mFilled += static_cast<size_t>(n);
    return true;
}

void CLibMsgParserGen::ResetIfKind(int kind)
{
    const int held = GetKind();
    if (kind == kKindAny ? held != kKindIdle : held == kind) Reset();
}

void CLibMsgParserBase::Reset()
{
    mKind = kKindIdle;
    mNumber = 0;
    mReceived = 0;
    mStatus = 0;
    mPackedLength = 0;
    mDataLength = 0;
    mProtect = false;
    mBuffer.reset();
}

int CLibMsgParserBase::Fail()
{
    Reset();
    return kLibRxError;
}

bool CLibMsgParserBase::StartBuffer(const uint8_t* block)
{
    mPackedLength = MidiExDecodeNibbles(block + 8, 8);
    // Refused before anything is allocated: a length the series' offsets
    // cannot reach.
    if (mPackedLength > kSeriesLimit - kBlockSize) return false;
    mDataLength = MidiExUnpackedSize(mPackedLength);
    mBuffer = std::make_unique<CLibMsgRxBuf>(mDataLength);
    return true;
}

int CLibMsgParserBase::ReceiveBlock(int kind, const uint8_t* block)
{
    mKind = kind;
    mNumber = static_cast<int>(MidiExDecode7Bit(block, 2));
    if (block[2] == 0x7F && block[3] == 0x7F && block[4] == 0x7F && block[5] == 0x7F) {
        mStatus = kStatusClear;
        return kLibRxComplete;
    }
    mStatus = static_cast<int>(MidiExDecodeNibbles(block + 2, 4));
    mProtect = block[6] & 1;
    return StartBuffer(block) ? -1 : Fail();
}

int CLibMsgParserBase::Unpacked(const uint8_t* packed, size_t n, size_t frameLength)
{
    if (!mBuffer || (n > 0 && !mBuffer->Unpack(packed, n))) return Fail();
    mReceived += frameLength;
    return mBuffer->IsFull() ? kLibRxComplete : kLibRxIncomplete;
}

int CLibMsgParserBase::Receive(int kind, int offset, const uint8_t* data, size_t length)
{
    if (!data) return Fail();
    if (offset == 0) {
        Reset();
        if (length < kBlockSize) return kLibRxError;
        const int result = ReceiveBlock(kind & 0xFF, data);
        if (result >= 0) return result;
        return Unpacked(data + kBlockSize, length - kBlockSize, length);
    }
    if (offset < 0 || static_cast<size_t>(offset) != mReceived || !mBuffer || kind != mKind || length <= 1)
        return Fail();
    return Unpacked(data, length, length);
}

void CLibEditMsgParser::Reset()
{
    CLibMsgParser::Reset();
    mOperation = kNoOperation;
}

int CLibEditMsgParser::ReceiveBlock(int kind, const uint8_t* block)
{
    mKind = kind;
    mNumber = static_cast<int>(MidiExDecode7Bit(block, 2));
    mOperation = block[2] & 0x7F;
    if (!StartBuffer(block)) return Fail();
    if (mDataLength == 0) {
        mBuffer.reset();
        return kLibRxComplete;
    }
    return -1;
}
