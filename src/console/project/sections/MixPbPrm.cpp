/*
 * Moves patches between the patchbay bytes of a scene and the project file, with lists of patch
 * points in between. For saving, Import encodes the source number of each record into an entry and
 * WriteBody writes the entries out. For loading, ReadBody fills the entries and Export decodes
 * them into the bytes. The converters keep a plain pointer to the caller's records, which must be
 * valid whenever Import or Export runs.
 */
#include "console/project/sections/MixPbPrm.h"

#include <algorithm>

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"

namespace {

// The list length goes into the file as 16 bits, so a capacity held to 65535 survives the cast in
// WriteBody.
constexpr int kMaxEntries = 0xFFFF;
constexpr SPatchPoint kNonePoint{kPatchNone, 0, 0, 0};

// The snake outputs come first: 2 ports of 40 put the first console output at 80, and 80 + 12 = 92
// is where the pairs below begin.
constexpr int kConsoleFirstOutput = kVeskPortCount * kVeskOutputsPerPort, kConsoleOutputs = 12;
constexpr int kSpdFirstPort = 92, kDockFirstPort = 94, kLanFirstPort = 96, kUsbFirstPort = 98, kPairPorts = 2;

// A patch of each patchbay, its places looked up once (the source is the one
// prm read and stored here).
CMixRecBinding InPatch(uint8_t* record)
{
    // One table serves every record, since it holds offsets from the record's start, not
    // addresses; it is built on the first call.
    static const CMixRecPlaces places(ByPrm<GetInPbPrmDesc>, LocateInPbPrm, kPbPrmSource + 1);
    return CMixRecBinding(ByPrm<GetInPbPrmDesc>, LocateInPbPrm, &places, record);
}

CMixRecBinding OutPatch(uint8_t* record)
{
    static const CMixRecPlaces places(ByPrm<GetOutPbPrmDesc>, LocateOutPbPrm, kPbPrmSource + 1);
    return CMixRecBinding(ByPrm<GetOutPbPrmDesc>, LocateOutPbPrm, &places, record);
}

}  // namespace

CDLPJMixPatchListPrm::CDLPJMixPatchListPrm(CDLPJPrm* parent, const char* tag, int capacity)
    : CDLPJPrm(parent, tag), mEntries(static_cast<std::size_t>(std::clamp(capacity, 0, kMaxEntries)), kNonePoint)
{
}

void CDLPJMixPatchListPrm::Clear()
{
    std::fill(mEntries.begin(), mEntries.end(), kNonePoint);
}

int CDLPJMixPatchListPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    uint16_t count = 0;
    if (!ReadBE16(chunk, &count))
        return StreamFailure(chunk);
    // With 32 entries, a file count of 40 reads 32 points and leaves the other 8 in the chunk; a
    // count of 20 fills just the first 20 entries.
    const int m = std::min(static_cast<int>(count), GetCapacity());
    // The points are copied as raw bytes into the vector, so the memory layout of SPatchPoint is
    // the file format. A count of 0 succeeds without a read.
    if (m == 0 || chunk->ReadFull(mEntries.data(), m * static_cast<int>(sizeof(SPatchPoint))))
        return 0;
    return StreamFailure(chunk);
}

bool CDLPJMixPatchListPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    const int n = GetCapacity();
    return WriteBE16(chunk, static_cast<uint16_t>(n)) &&
           (n == 0 || chunk->WriteFull(mEntries.data(), n * static_cast<int>(sizeof(SPatchPoint))));
}

// ---------------------------------------------------------------------------

CDLPJConvMixInPbChAsgnPrm::CDLPJConvMixInPbChAsgnPrm(CDLPJPrm* parent, uint8_t* inPb)
    : CDLPJMixInPbChAsgnPrm(parent, kInputChannelCount), mInPb(inPb)
{
}

void CDLPJConvMixInPbChAsgnPrm::Import()
{
    for (int c = 0; mInPb && c < kInputChannelCount; ++c) {
        const CMixRecBinding patch = InPatch(mInPb + c * kInPbRecordSize);
        int source = -1;
        // When the read fails the entry is not touched, so after Clear it is still none.
        if (patch.Read(kPbPrmSource, 0, &source))
            EncodeInputSource(mEntries[static_cast<std::size_t>(c)], source);
    }
}

void CDLPJConvMixInPbChAsgnPrm::Export()
{
    for (int c = 0; mInPb && c < kInputChannelCount; ++c) {
        const CMixRecBinding patch = InPatch(mInPb + c * kInPbRecordSize);
        // A refused source does not end the loop; the channels after it are still stored.
        patch.StoreInRange(kPbPrmSource, 0, DecodeInputSource(mEntries[static_cast<std::size_t>(c)]));
    }
}

int CDLPJMixInPbPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    // These tag and member pairs must stay the same as in WriteBody, or a list would be written
    // under one tag and looked for under another.
    return ReadTaggedChildren(
        chunk, {{mCh, "CH  "}, {mRtn, "RTN "}, {mMain, "MAIN"}, {mAux, "AUX "}, {mMtx, "MTX "}, {mSolo, "SOLO"}});
}

bool CDLPJMixInPbPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveTaggedChildren(
        chunk, {{mCh, "CH  "}, {mRtn, "RTN "}, {mMain, "MAIN"}, {mAux, "AUX "}, {mMtx, "MTX "}, {mSolo, "SOLO"}});
}

CDLPJConvMixInPbPrm::CDLPJConvMixInPbPrm(CDLPJPrm* parent, uint8_t* inPb) : CDLPJMixInPbPrm(parent), mChConv(this, inPb)
{
    // The base class reaches the list through this pointer to a member of the same object, so
    // nothing is freed here. The other five pointers stay null.
    mCh = &mChConv;
}

// ---------------------------------------------------------------------------

CDLPJConvMixOutPbAsgnPrm::CDLPJConvMixOutPbAsgnPrm(CDLPJPrm* parent, uint8_t* outPb, int firstPort, int count,
                                                   const char* tag)
    : CDLPJMixOutPbAsgnPrm(parent, count, tag), mOutPb(outPb), mFirstPort(firstPort)
{
}

void CDLPJConvMixOutPbAsgnPrm::Import()
{
    for (int i = 0; mOutPb && i < GetCapacity(); ++i) {
        // Entries count from the list's own first port: entry 1 of DOCK is port 94 + 1 = 95, whose
        // 2-byte record starts at byte 190.
        const CMixRecBinding patch = OutPatch(mOutPb + (mFirstPort + i) * kOutPbRecordSize);
        int source = -1;
        if (patch.Read(kPbPrmSource, 0, &source))
            EncodeBusSource(mEntries[static_cast<std::size_t>(i)], source);
    }
}

void CDLPJConvMixOutPbAsgnPrm::Export()
{
    for (int i = 0; mOutPb && i < GetCapacity(); ++i) {
        const CMixRecBinding patch = OutPatch(mOutPb + (mFirstPort + i) * kOutPbRecordSize);
        patch.StoreInRange(kPbPrmSource, 0, DecodeBusSource(mEntries[static_cast<std::size_t>(i)]));
    }
}

int CDLPJMixOutPbAnalogPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    return ReadTaggedChildren(chunk, {{mConsole, "CNSL"}, {mRca, "RCA "}});
}

bool CDLPJMixOutPbAnalogPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveTaggedChildren(chunk, {{mConsole, "CNSL"}, {mRca, "RCA "}});
}

CDLPJConvMixOutPbAnalogPrm::CDLPJConvMixOutPbAnalogPrm(CDLPJPrm* parent, uint8_t* outPb)
    : CDLPJMixOutPbAnalogPrm(parent), mConsoleConv(this, outPb, kConsoleFirstOutput, kConsoleOutputs, "CNSL")
{
    mConsole = &mConsoleConv;
}

int CDLPJMixOutPbDigitalPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    return ReadTaggedChildren(
        chunk, {{mSpd, "SPD "}, {mAes3, "AES3"}, {mUsb, "USB "}, {mDock, "DOCK"}, {mLan, "LAN "}});
}

bool CDLPJMixOutPbDigitalPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveTaggedChildren(chunk, {{mSpd, "SPD "}, {mAes3, "AES3"}, {mUsb, "USB "}, {mDock, "DOCK"}, {mLan, "LAN "}});
}

CDLPJConvMixOutPbDigitalPrm::CDLPJConvMixOutPbDigitalPrm(CDLPJPrm* parent, uint8_t* outPb)
    : CDLPJMixOutPbDigitalPrm(parent), mSpdConv(this, outPb, kSpdFirstPort, kPairPorts, "SPD "),
      mUsbConv(this, outPb, kUsbFirstPort, kPairPorts, "USB "), mDockConv(this, outPb, kDockFirstPort, kPairPorts, "DOCK"),
      mLanConv(this, outPb, kLanFirstPort, kPairPorts, "LAN ")
{
    // Until these are set the base class sees null children; mAes3 is left that way.
    mSpd = &mSpdConv;
    mUsb = &mUsbConv;
    mDock = &mDockConv;
    mLan = &mLanConv;
}

CDLPJConvMixOutPbVeskPrm::CDLPJConvMixOutPbVeskPrm(CDLPJPrm* parent, uint8_t* outPb)
    : CDLPJMixOutPbVeskPrm(parent),
      mPortA(this, outPb, 0, kVeskOutputsPerPort),
      mPortB(this, outPb, kVeskOutputsPerPort, kVeskOutputsPerPort)
{
}

CDLPJPrm* CDLPJConvMixOutPbVeskPrm::GetElement(int index)
{
    // The cases must cover each index below GetElementCount, so another snake port needs a case
    // and a member here.
    switch (index) {
    case 0: return &mPortA;
    case 1: return &mPortB;
    default: return nullptr;
    }
}

int CDLPJMixOutPbPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    return ReadChildren(chunk, {mAnalog, mDigital, mVesk});
}

bool CDLPJMixOutPbPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mAnalog, mDigital, mVesk});
}

// All three parts get the same outPb and add their own port offsets. Their ranges (80-91, 92-99
// and 0-79) do not overlap, so the order in which they export does not matter.
CDLPJConvMixOutPbPrm::CDLPJConvMixOutPbPrm(CDLPJPrm* parent, uint8_t* outPb)
    : CDLPJMixOutPbPrm(parent), mAnalogConv(this, outPb), mDigitalConv(this, outPb), mVeskConv(this, outPb)
{
    mAnalog = &mAnalogConv;
    mDigital = &mDigitalConv;
    mVesk = &mVeskConv;
}
