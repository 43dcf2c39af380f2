/*
 * Converts the port records of the input and output boards to and from nested tagged chunks. Lists
 * hand out channel objects through GetElement, which first binds them to one 16-byte port record.
 * For saving, Import takes the bound record into the channel's body and WriteBody writes it; for
 * loading, ReadBody fills the body and Export stores it into the record. Many items share one
 * channel object and one binding, so an item has to be finished with before the next is asked for.
 * A null board binds null records, which Import and Export leave alone.
 */
#include "console/project/sections/MixBrdPrm.h"

#include <cstring>

#include "console/params/id/PrmLayout.h"

namespace {

constexpr uint8_t kPortFlag = 0x80;
constexpr int kInBrdKindPrm = 0;
// PortRecord and LocateIgnoringFlag use the input size for both boards, so the two sizes have to
// stay equal.
static_assert(kInBrdRecordSize == kOutBrdRecordSize);

// The place of prm in a board record as if its type byte had no flag.
template <MixLocateFn Locate>
uint8_t* LocateIgnoringFlag(uint8_t* record, int prm, int element)
{
    if (!record)
        return nullptr;
    // The flag is cleared in a copy only, so looking up a place never changes the record itself.
    uint8_t copy[kInBrdRecordSize];
    std::memcpy(copy, record, sizeof copy);
    copy[0] = static_cast<uint8_t>(copy[0] & ~kPortFlag);
    const uint8_t* place = Locate(copy, prm, element);
    // The place found lies in the local copy; its offset is carried over to the real record, so
    // that callers read and write board memory.
    return place ? record + (place - copy) : nullptr;
}

// The type without its flag, so 0x83 and 0x03 both give 3. An unbound port gives -1, which equals
// no type used here.
int PortType(const CMixRecBinding* port)
{
    const uint8_t* record = port->GetRecord();
    return record ? record[0] & ~kPortFlag : -1;
}

uint8_t* PortRecord(uint8_t* board, int port)
{
    return board ? board + port * kInBrdRecordSize : nullptr;
}

constexpr int kNone = -1;
// In field order: type, gain, pad and phantom parameters, gain offset, and whether the pad raises
// the gain. XLR has no pad parameter, so a pad in the file reaches memory only through the gain.
constexpr SMixInPortKind kXLRKind{3, 11, kNone, 13, 4, true};
constexpr SMixInPortKind kTRSKind{5, 17, kNone, kNone, 4, false};
constexpr SMixInPortKind kVeskKind{1, 1, 2, 3, -10, false};
// A padded XLR gain is 20 dB above the file's gain.
constexpr int kPadGain = 20;

// The console inputs follow the snake inputs: 2 ports of 40 put the first one at record 80.
constexpr int kConsoleFirstInput = kVeskPortCount * kVeskInputsPerPort, kConsoleInputs = 22, kConsoleXLRInputs = 16;
constexpr int kRcaFirstPort = 102, kRcaInputs = 2;

constexpr int kVeskOutType = 2;
constexpr int kOutModePrm = 5, kOutRatePrm = 6;
constexpr int kOutModes = 3;
// The position in this table is the rate index kept in memory, so the order must not change.
constexpr int kRates[] = {960, 880, 640, 480, 441, 320};
constexpr int kRateCount = static_cast<int>(sizeof kRates / sizeof kRates[0]);
// One past the last index, here 6, so it cannot be mistaken for a rate of the table.
constexpr int kRateNotInTable = kRateCount;

}  // namespace

// ---------------------------------------------------------------------------

int CDLPJMixInPortChPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    uint8_t head[2];
    if (!chunk->ReadFull(head, 2))
        return StreamFailure(chunk);
    mBody.mPresent = head[0];
    if (mBody.mPresent != kPresent)
        return 0;
    // At most the three known settings are read. With a length of 1 only the gain comes from the
    // file, and pad and phantom become 0.
    const int n = head[1] < 3 ? head[1] : 3;
    uint8_t settings[3] = {};
    if (n > 0 && !chunk->ReadFull(settings, n))
        return StreamFailure(chunk);
    mBody.mGain = static_cast<int8_t>(settings[0]);
    mBody.mPad = settings[1];
    mBody.mPhantom = settings[2];
    return 0;
}

bool CDLPJMixInPortChPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    // The present byte goes out as it was read, even when it is neither 0 nor 1, with a length of
    // 0.
    if (mBody.mPresent != kPresent) {
        const uint8_t none[2] = {mBody.mPresent, 0};
        return chunk->WriteFull(none, 2);
    }
    const uint8_t bytes[5] = {kPresent, 3, static_cast<uint8_t>(mBody.mGain), mBody.mPad, mBody.mPhantom};
    return chunk->WriteFull(bytes, 5);
}

CDLPJConvMixInPortChPrm::CDLPJConvMixInPortChPrm(CDLPJPrm* parent, const CMixRecBinding* port,
                                                 const SMixInPortKind& kind)
    : CDLPJMixInPortChPrm(parent), mPort(port), mKind(&kind)
{
}

void CDLPJConvMixInPortChPrm::Import()
{
    // A port of another type leaves the body untouched, so a cleared body stays "not present" and
    // is written without settings.
    if (PortType(mPort) != mKind->type)
        return;
    mBody.mPresent = kPresent;
    int value = 0;
    if (mPort->Read(mKind->gainPrm, 0, &value))
        mBody.mGain = static_cast<int8_t>(mKind->gainOffset - value);
    if (mKind->padPrm != kNone)
        mPort->Fetch(mKind->padPrm, 0, mBody.mPad);
    if (mKind->phantomPrm != kNone)
        mPort->Fetch(mKind->phantomPrm, 0, mBody.mPhantom);
}

void CDLPJConvMixInPortChPrm::Export()
{
    uint8_t* record = mPort->GetRecord();
    if (mBody.mPresent != kPresent || !record)
        return;
    // The type goes first, because the stores after it look up their places in a record whose type
    // byte says what it holds.
    mPort->StoreRaw(kInBrdKindPrm, 0, mKind->type);
    const int padGain = mKind->padRaisesGain && mBody.mPad != 0 ? kPadGain : 0;
    // Undoes the numbering of Import. An XLR gain of -30 gives index 4 + 30 = 34; with the pad on
    // it counts as -10 and gives 14.
    mPort->StoreLimited(mKind->gainPrm, 0, mKind->gainOffset - (mBody.mGain + padGain));
    if (mKind->padPrm != kNone)
        mPort->StoreLimited(mKind->padPrm, 0, mBody.mPad);
    if (mKind->phantomPrm != kNone)
        mPort->StoreLimited(mKind->phantomPrm, 0, mBody.mPhantom);
}

CDLPJConvMixInPortChCnslXLRPrm::CDLPJConvMixInPortChCnslXLRPrm(CDLPJPrm* parent, const CMixRecBinding* port)
    : CDLPJConvMixInPortChPrm(parent, port, kXLRKind)
{
}

CDLPJConvMixInPortChCnslTRSPrm::CDLPJConvMixInPortChCnslTRSPrm(CDLPJPrm* parent, const CMixRecBinding* port)
    : CDLPJConvMixInPortChPrm(parent, port, kTRSKind)
{
}

CDLPJConvMixInPortChVeskPrm::CDLPJConvMixInPortChVeskPrm(CDLPJPrm* parent, const CMixRecBinding* port)
    : CDLPJConvMixInPortChPrm(parent, port, kVeskKind)
{
}

// ---------------------------------------------------------------------------

CDLPJConvMixInPortPrm::CDLPJConvMixInPortPrm(CDLPJPrm* parent, const char* tag, uint8_t* inBrd, int firstPort,
                                             int count)
    : CDLPJMixInPortPrm(parent, tag), mInBrd(inBrd), mFirstPort(firstPort), mCount(count),
      mPort(ByPrm<GetInBrdPrmDesc>, LocateIgnoringFlag<LocateInBrdPrm>), mXLR(this, &mPort), mTRS(this, &mPort),
      mVesk(this, &mPort)
{
}

// All three channel objects look through the one mPort, so a returned channel stands for this port
// only until the next call binds another.
CDLPJPrm* CDLPJConvMixInPortPrm::GetElement(int index)
{
    if (index < 0 || index >= mCount)
        return nullptr;
    mPort.Bind(PortRecord(mInBrd, mFirstPort + index));
    switch (KindOf(index)) {
    case kXLR: return &mXLR;
    case kTRS: return &mTRS;
    case kVesk: return &mVesk;
    }
    return nullptr;
}

CDLPJConvMixInPortConsolePrm::CDLPJConvMixInPortConsolePrm(CDLPJPrm* parent, uint8_t* inBrd)
    : CDLPJConvMixInPortPrm(parent, "CNSL", inBrd, kConsoleFirstInput, kConsoleInputs)
{
}

CDLPJConvMixInPortPrm::ChKind CDLPJConvMixInPortConsolePrm::KindOf(int index)
{
    // Item 15 is record 95 and the last XLR input; item 16, record 96, is the first TRS one.
    return index < kConsoleXLRInputs ? kXLR : kTRS;
}

CDLPJConvMixInPortRcaPrm::CDLPJConvMixInPortRcaPrm(CDLPJPrm* parent, uint8_t* inBrd)
    : CDLPJConvMixInPortPrm(parent, "RCA ", inBrd, kRcaFirstPort, kRcaInputs)
{
}

CDLPJConvMixInPortVeskPrm::CDLPJConvMixInPortVeskPrm(CDLPJPrm* parent, uint8_t* inBrd)
    : CDLPJConvMixInPortPrm(parent, "PORT", inBrd, 0, kVeskInputsPerPort)
{
}

int CDLPJMixInBrdAnalogPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // The mark is set before any child is looked for, so that the search has the start of this
    // body to go back to.
    chunk->SetMark();
    // Each tag is stated beside its child, so an entry whose pointer is null still has its tag in
    // the list.
    return ReadTaggedChildren(chunk, {{mConsole, "CNSL"}, {mRca, "RCA "}, {mTalkback, "TB  "}});
}

bool CDLPJMixInBrdAnalogPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveTaggedChildren(chunk, {{mConsole, "CNSL"}, {mRca, "RCA "}, {mTalkback, "TB  "}});
}

CDLPJConvMixInBrdAnalogPrm::CDLPJConvMixInBrdAnalogPrm(CDLPJPrm* parent, uint8_t* inBrd)
    : CDLPJMixInBrdAnalogPrm(parent), mConsoleConv(this, inBrd), mRcaConv(this, inBrd)
{
    // The base class reads and writes through these pointers, which are null until set here.
    // mTalkback stays null.
    mConsole = &mConsoleConv;
    mRca = &mRcaConv;
}

CDLPJConvMixInBrdVeskPrm::CDLPJConvMixInBrdVeskPrm(CDLPJPrm* parent, uint8_t* inBrd)
    : CDLPJMixInBrdVeskPrm(parent), mPort(this, inBrd)
{
}

CDLPJPrm* CDLPJConvMixInBrdVeskPrm::GetElement(int index)
{
    if (index < 0 || index >= kVeskPortCount)
        return nullptr;
    // Moves the single port object to the asked port: index 1 starts at record 40. A port obtained
    // earlier moves with it.
    mPort.SetFirstPort(index * kVeskInputsPerPort);
    return &mPort;
}

int CDLPJMixInBrdPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    return ReadChildren(chunk, {mAnalog, mVesk});
}

bool CDLPJMixInBrdPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mAnalog, mVesk});
}

CDLPJConvMixInBrdPrm::CDLPJConvMixInBrdPrm(CDLPJPrm* parent, uint8_t* inBrd)
    : CDLPJMixInBrdPrm(parent), mAnalogConv(this, inBrd), mVeskConv(this, inBrd)
{
    mAnalog = &mAnalogConv;
    mVesk = &mVeskConv;
}

// ---------------------------------------------------------------------------

int OutPortRateToFile(int index)
{
    // An index outside the table gives 0, which is no rate of the table.
    return index >= 0 && index < kRateCount ? kRates[index] : 0;
}

int OutPortRateFromFile(int rate)
{
    // Only exact matches count: 441 gives 4, while 440 falls through to the value past the table.
    for (int i = 0; i < kRateCount; ++i)
        if (kRates[i] == rate)
            return i;
    return kRateNotInTable;
}

void CDLPJMixOutPortChPrm::Clear()
{
    mPresent = 0;
    mSettings = SMixOutPortChSettings{};
}

void CDLPJMixOutPortChPrm::SwapOrder()
{
    // The rate is the only setting wider than one byte; without settings there is nothing to
    // reverse.
    if (mPresent == kPresent)
        SwapField(mSettings.mRate);
}

int CDLPJMixOutPortChPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    uint8_t head[2];
    if (!chunk->ReadFull(head, 2))
        return StreamFailure(chunk);
    mPresent = head[0];
    if (mPresent != kPresent)
        return 0;
    // The bytes go straight into the struct, so its layout is the file's layout. A length of 2
    // fills mode and reserved and leaves the rate as it was.
    const int n = head[1] < sizeof mSettings ? head[1] : static_cast<int>(sizeof mSettings);
    if (n > 0 && !chunk->ReadFull(&mSettings, n))
        return StreamFailure(chunk);
    return 0;
}

bool CDLPJMixOutPortChPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    // The length byte always agrees with what follows: 4 with settings, 0 without.
    const uint8_t head[2] = {mPresent, static_cast<uint8_t>(mPresent == kPresent ? sizeof mSettings : 0)};
    return chunk->WriteFull(head, 2) && (mPresent != kPresent || chunk->WriteFull(&mSettings, sizeof mSettings));
}

CDLPJConvMixOutPortChVeskPrm::CDLPJConvMixOutPortChVeskPrm(CDLPJPrm* parent, const CMixRecBinding* port)
    : CDLPJMixOutPortChPrm(parent), mPort(port)
{
}

void CDLPJConvMixOutPortChVeskPrm::Import()
{
    if (PortType(mPort) != kVeskOutType)
        return;
    mPresent = kPresent;
    int value = 0;
    // A mode outside 0..2 is not taken over; the body keeps the mode it had.
    if (mPort->Read(kOutModePrm, 0, &value) && value >= 0 && value < kOutModes)
        mSettings.mMode = static_cast<uint8_t>(value);
    if (mPort->Read(kOutRatePrm, 0, &value))
        mSettings.mRate = static_cast<uint16_t>(OutPortRateToFile(value));
}

void CDLPJConvMixOutPortChVeskPrm::Export()
{
    // Unlike an input channel, which sets the port's type, an output channel leaves ports of other
    // types as they are.
    if (mPresent != kPresent || PortType(mPort) != kVeskOutType)
        return;
    // Any file mode other than 1 or 2 is stored as 0, so the raw store cannot put an unknown mode
    // into the record.
    mPort->StoreRaw(kOutModePrm, 0, mSettings.mMode == 1 || mSettings.mMode == 2 ? mSettings.mMode : 0);
    mPort->StoreInRange(kOutRatePrm, 0, OutPortRateFromFile(mSettings.mRate));
}

CDLPJConvMixOutPortVeskPrm::CDLPJConvMixOutPortVeskPrm(CDLPJPrm* parent, uint8_t* outBrd, int firstPort)
    : CDLPJMixOutPortPrm(parent), mOutBrd(outBrd), mFirstPort(firstPort),
      mPort(ByPrm<GetOutBrdPrmDesc>, LocateIgnoringFlag<LocateOutBrdPrm>), mChannel(this, &mPort)
{
}

CDLPJPrm* CDLPJConvMixOutPortVeskPrm::GetElement(int index)
{
    if (index < 0 || index >= kVeskOutputsPerPort)
        return nullptr;
    // mChannel reads through mPort, so this one call moves it to the wanted record; with firstPort
    // 40, index 3 is record 43.
    mPort.Bind(PortRecord(mOutBrd, mFirstPort + index));
    return &mChannel;
}

// Each output port is an object with a binding of its own, so using port B does not move port A.
CDLPJConvMixOutBrdVeskPrm::CDLPJConvMixOutBrdVeskPrm(CDLPJPrm* parent, uint8_t* outBrd)
    : CDLPJMixOutBrdVeskPrm(parent), mPortA(this, outBrd, 0), mPortB(this, outBrd, kVeskOutputsPerPort)
{
}

CDLPJPrm* CDLPJConvMixOutBrdVeskPrm::GetElement(int index)
{
    switch (index) {
    case 0: return &mPortA;
    case 1: return &mPortB;
    default: return nullptr;
    }
}

int CDLPJMixOutBrdPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    return ReadChildren(chunk, {mVesk});
}

bool CDLPJMixOutBrdPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mVesk});
}

CDLPJConvMixOutBrdPrm::CDLPJConvMixOutBrdPrm(CDLPJPrm* parent, uint8_t* outBrd)
    : CDLPJMixOutBrdPrm(parent), mVeskConv(this, outBrd)
{
    // Until this is set the base class has no board to walk.
    mVesk = &mVeskConv;
}
