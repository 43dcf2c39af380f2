/*
 * Collects a multi-frame library message into one unpacked buffer, then writes the result to a
 * library, the synchronisation manager or the scene store. Receive drives the first half: offset 0
 * resets the parser and has the virtual ReceiveBlock decode the leading block, while later offsets
 * only append through Unpacked. Apply is the second half; it reads the fields Receive left behind,
 * so it belongs after kLibRxComplete and before the next Reset. The edit parser shares Receive and
 * replaces the block decoding, the reset and Apply.
 */
#include "link/sysex/LibMsgParser.h"

#include <cstring>
#include <utility>

#include "console/data/library/LibManager.h"
#include "console/data/library/LibSynchronizer.h"
#include "console/data/library/TargetScene.h"
#include "link/online/MidiTxHub.h"
#include "link/sysex/MidiExFrame.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"

namespace {

// The library behind a received kind; the current-data kinds have none.
CLibManager* ParserLibraryOf(int kind)
{
    return IsLibKindCurrent(kind) ? nullptr : CLibManagerServer::GetManager(kind);
}

// The library of a synchronisation that files a received kind, -1 for none.
int SyncIndexOf(int kind)
{
    // The two numberings run in different orders, so no arithmetic can replace the table: kind 6
    // goes to 10 while kind 10 goes to 3. Kinds 2 and 28 share library 1, and kinds 12 and 26
    // share library 4.
    switch (kind) {
    case 0: return 0;
    case 2: case 28: return 1;
    case 4: return 2;
    case 6: return 10;
    case 8: return 11;
    case 10: return 3;
    case 12: case 26: return 4;
    case 14: return 7;
    case 16: return 5;
    case 18: return 6;
    case 20: return 8;
    case 22: return 9;
    case 24: return 12;
    default: return -1;
    }
}

// While the console sends its libraries as a whole, what arrives is kept by
// the synchronisation command and written only when the transfer is complete.
bool IsSynchronising() { return gPrmSyncManager.GetCommand() != nullptr; }
}  // namespace

bool CLibMsgRxBuf::Unpack(const uint8_t* packed, size_t length)
{
    // mFilled stays within the buffer size, so the subtraction cannot wrap. It advances only after
    // a successful unpack, which leaves a refused frame uncounted.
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

// Reset is virtual, so a failure in the shared receiving code also clears the edit parser's
// operation.
int CLibMsgParserBase::Fail()
{
    Reset();
    return kLibRxError;
}

bool CLibMsgParserBase::StartBuffer(const uint8_t* block)
{
    // Eight nibbles can announce a 32-bit length, far more than a series can carry. With the
    // default limit, anything above 0x8000 - 16 = 32752 packed bytes is refused.
    mPackedLength = MidiExDecodeNibbles(block + 8, 8);
    // Refused before anything is allocated: a length the series' offsets
    // cannot reach.
    if (mPackedLength > GetSeriesLimit() - kBlockSize) return false;
    mDataLength = MidiExUnpackedSize(mPackedLength);
    mBuffer = std::make_unique<CLibMsgRxBuf>(mDataLength);
    return true;
}

int CLibMsgParserBase::ReceiveBlock(int kind, const uint8_t* block)
{
    mKind = kind;
    mNumber = static_cast<int>(MidiExDecode7Bit(block, 2));
    // Four 7F bytes lie outside the nibble range and so mark a clear instead of a status. The
    // series is complete without a buffer, which makes Receive reject any continuation frame after
    // it.
    if (block[2] == 0x7F && block[3] == 0x7F && block[4] == 0x7F && block[5] == 0x7F) {
        mStatus = kStatusClear;
        return kLibRxComplete;
    }
    mStatus = static_cast<int>(MidiExDecodeNibbles(block + 2, 4));
    mProtect = block[6] & 1;
    return StartBuffer(block) ? -1 : Fail();
}

// mReceived counts bytes as sent, because the offsets do too, and includes the block. A first
// frame of 128 bytes holds 112 packed bytes, which unpack to 98, yet the next offset must be 128.
// With n = 0 nothing is unpacked, and an announced length of zero counts as full at once.
int CLibMsgParserBase::Unpacked(const uint8_t* packed, size_t n, size_t frameLength)
{
    if (!mBuffer || (n > 0 && !mBuffer->Unpack(packed, n))) return Fail();
    mReceived += frameLength;
    return mBuffer->IsFull() ? kLibRxComplete : kLibRxIncomplete;
}

int CLibMsgParserBase::Receive(int kind, int offset, const uint8_t* data, size_t length)
{
    if (!data) return Fail();
    // A first frame is accepted at any time and drops whatever unfinished series the parser held.
    if (offset == 0) {
        Reset();
        if (length < kBlockSize) return kLibRxError;
        const int result = ReceiveBlock(kind & 0xFF, data);
        if (result >= 0) return result;
        return Unpacked(data + kBlockSize, length - kBlockSize, length);
    }
    // A lost, repeated or reordered frame shows up as an offset other than mReceived and discards
    // the whole series. A lone byte is refused because a 7-in-8 group needs its bit byte and at
    // least one data byte.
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
    // Dropping the empty buffer makes GetData null and the received length 0, which is what Apply
    // tests for operations that need data.
    if (mDataLength == 0) {
        mBuffer.reset();
        return kLibRxComplete;
    }
    return -1;
}

bool CLibMsgParser::ApplyUnit(bool geq)
{
    const size_t need = geq ? kGeqUnitBytes : kFxUnitBytes;
    bool ok = false;
    // The length is checked before the data is passed on, since the apply calls are given no
    // length. Extra bytes are tolerated, and a short unit or a missing store is answered with 0.
    if (GetReceivedLength() >= need && gDspSceneRW)
        ok = geq ? gDspSceneRW->ApplyGeqUnitData(mNumber, GetData()) : gDspSceneRW->ApplyFxUnitData(mNumber, GetData());
    gMidiTxHub.SendLibReply(mKind, 0, ok ? 1 : 0);
    return ok;
}

bool CLibMsgParser::ApplyCurrentScene()
{
    if (GetReceivedLength() < kSceneBytes) return false;
    // During a synchronisation the whole received block is handed over, name and status included,
    // and the project record is left alone.
    if (IsSynchronising()) {
        gPrmSyncManager.SetCurrentSceneImage(GetData(), static_cast<int>(GetReceivedLength()));
        return true;
    }
    ProjDataBlock* block = gProjPrm ? gProjPrm->GetCurrentBlock() : nullptr;
    // Both targets are checked before the first copy, so a missing one cannot leave the name and
    // status changed without the image.
    if (!gDspSceneRW || !block) return false;
    // The image, then the scene's name and status record, which travel in
    // the project record behind the user record.
    auto image = std::make_unique<SceneImage>();
    std::memcpy(image->mBytes, GetData(), kSceneImageSize);
    std::memcpy(block->mBytes + kProjCurSceneAreaOffset, GetData() + kSceneImageSize, kSceneNameLength);
    std::memcpy(block->mBytes + kProjCurSceneStatusOffset, GetData() + kSceneImageSize + kSceneNameLength,
                kSceneStatusSize);
    gDspSceneRW->LoadScene(image.get(), GetOrigin());
    return true;
}

bool CLibMsgParser::Apply()
{
    // Current data is handled ahead of the library lookup, which would return null for these
    // kinds. ApplyUnit sends its own reply; the scene's is sent here, so each outcome of that
    // branch is answered.
    if (mKind == kLibKindCurrentFx || mKind == kLibKindCurrentGeq)
        return !IsClear() && ApplyUnit(mKind == kLibKindCurrentGeq);
    if (mKind == kLibKindCurrentScene) {
        const bool ok = !IsClear() && ApplyCurrentScene();
        gMidiTxHub.SendLibReply(mKind, 0, ok ? 1 : 0);
        return ok;
    }
    CLibManager* library = ParserLibraryOf(mKind);
    if (!library) return false;
    const size_t length = GetReceivedLength();
    if (IsSynchronising()) {
        const int index = SyncIndexOf(mKind);
        if (IsClear())
            gPrmSyncManager.MarkLibrary(index);
        else if (length != 0 && length == mDataLength)
            gPrmSyncManager.SetEntry(index, mNumber, GetData(), static_cast<int>(length), mProtect ? 1 : 0);
        else
            return false;
        // Reached only when the clear or entry was handed over; an incomplete entry returns false
        // above without a reply.
        gMidiTxHub.SendLibReply(mKind, mNumber, 1);
        return true;
    }
    if (IsClear()) {
        // Clearing an entry that is already empty is done, not refused.
        const int result = library->ClearEntry(mNumber, kLibFlagsConsole);
        // The range test tells an empty slot, which counts as cleared, from a number outside the
        // library, which stays a failure.
        return result >= 0 || (result == kLibErrNotExist && mNumber >= 0 && mNumber < library->GetEntryCount());
    }
    if (length == 0 || length != mDataLength) return false;
    if (library->SetRawData(mNumber, GetData(), static_cast<uint32_t>(length), kLibFlagsConsole) < 0) return false;
    // A raw write leaves the entry unprotected.
    return !mProtect || library->SetProtect(mNumber, true, kLibFlagsConsole) >= 0;
}

bool CLibEditMsgParser::Apply()
{
    CLibManager* library = ParserLibraryOf(mKind);
    if (!library) return false;
    const uint8_t* data = GetData();
    const size_t length = GetReceivedLength();
    const auto raw = static_cast<uint32_t>(length);
    // Data may be null here, so operations that read it test the length first. Renaming, deleting,
    // clearing and operation 6 go by the entry number, with renaming also needing a full name.
    switch (mOperation) {
    case 0: {
        const int n = library->GetNameLength();
        if (n <= 0 || length < static_cast<size_t>(n)) return false;
        return library->RenameEntry(mNumber, data, kOriginFlags) >= 0;
    }
    case 1: return library->DeleteEntry(mNumber, kOriginFlags) >= 0;
    case 2: return length && library->SetRawData(mNumber, data, raw, kOriginFlags) >= 0;
    case 3: return length && library->InsertRawData(mNumber, data, raw, kOriginFlags) >= 0;
    case 4: return library->ClearEntry(mNumber, kOriginFlags) >= 0;
    case 5: return length && library->SetProtect(mNumber, data[0] != 0, kOriginFlags) >= 0;
    case 6: return library->LibraryOperation(9, mNumber, nullptr, 0, kOriginFlags) >= 0;
    case 7: return length && library->LibraryOperation(10, mNumber, data, raw, kOriginFlags) >= 0;
    case 8: {
        // The status record as stored: its 16-bit field at bytes 2-3 big-endian.
        if (mKind != kLibKindScene || length < kSceneStatusSize) return false;
        uint8_t status[kSceneStatusSize];
        std::memcpy(status, data, sizeof status);
        // The swap works on a local copy because the receive buffer is read-only here. Bytes 01 2C
        // become 2C 01, which a little-endian 16-bit read takes as 0x012C.
        std::swap(status[2], status[3]);
        return library->SetEntryStatus(mNumber, status, kOriginFlags) >= 0;
    }
    default: return false;
    }
}
