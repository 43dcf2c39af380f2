/*
 * Translates the system record to and from the "SYS " tree of a project file and the meter record.
 * Each leaf's Import reads numbered parameters through a binding into its body, and its Export
 * stores them back; where memory and file number a setting differently, a table or formula is
 * applied in each direction. Leaves keep a pointer to a binding owned by the section or by a MIDI
 * port, so that binding must outlive them. Constructors build the leaves first and then list them
 * in file order, and the choice between the full tree and "CONF" alone is made once, at
 * construction.
 */
#include "console/project/sections/SysPrm.h"

#include <algorithm>
#include <iterator>

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/OnlineState.h"
#include "console/project/sections/KindIndexCode.h"

namespace {

// Some names stand for the first of a run and are used with an offset: kMeterPrm + 1..5 reaches
// sys prm 6..10, kUi42 + k reaches 42..44 and kExtRec47 + 1 is 48.
enum : int {
    kSampleRatePrm = 0, kModePrm = 1, kMeterPrm = 5, kRecPrm = 11, kMidiTxPrm = 26, kMidiChPrm = 28,
    kMidiPrm29 = 29, kBaudPrm = 30, kLinkOnPrm = 32, kLinkSourcePrm = 33, kLinkLevel34 = 34,
    kLinkLevel35 = 35, kUi36 = 36, kUi37 = 37, kUi38 = 38, kPanel39 = 39, kPanel40 = 40, kUi42 = 42,
    kExtRec45 = 45, kExtRec46 = 46, kExtRec47 = 47, kBlackoutPrm = 49, kBlackoutExclPrm = 50,
    kEngMonPrm = 51, kEngMonPrefPrm = 52,
};

constexpr int kMidiPorts = 4;
// A loaded rate is judged by its side of the split, not by an exact match: 32000 counts as 44100,
// while 45000 and 96000 count as 48000.
constexpr uint32_t kRate44k = 44100, kRate48k = 48000, kRateSplit = 45000;

// sys prm 1: memory value -> file value.
constexpr int kModeToFile[] = {0, 2, 3, 1, 4, 5, 6, 7};
// Must stay in ascending order, since SysBaudFromFile stops at the first entry above the given
// rate. The position is the value kept in the record.
constexpr uint32_t kBauds[] = {4800, 9600, 14400, 31250, 38400, 57600, 115200};
// sys prm 38: memory 0..7 -> file.
constexpr int kUi38ToFile[] = {0, 7, 1, 2, 3, 4, 5, 6};
// sys prm 9: memory 0..4 -> file.
constexpr int kMeter9ToFile[] = {1, 5, 6, 7, 8};

// The second number of each row is the previous row's second plus its third (0 + 32 = 32, 34 + 8 =
// 42), so a changed count means moving the later rows as well.
constexpr SKindIndexRun kLinkSources[] = {
    {0, 0, 32}, {2, 32, 1, 0}, {2, 33, 1, 2}, {3, 34, 8}, {4, 42, 4}, {5, 46, 8},
};

// The copy number is a template argument because a locate function is a plain pointer taking
// record, prm and element, with no place for a port.
template <int Copy>
uint8_t* LocateSysCopy(uint8_t* record, int prm, int element)
{
    return LocateSysPrm(record, SysPrmId(prm, Copy, element));
}

// Indexed by port number, so entry i has to locate copy i.
constexpr MixLocateFn kLocateByPort[kMidiPorts] = {LocateSysCopy<0>, LocateSysCopy<1>, LocateSysCopy<2>,
                                                   LocateSysCopy<3>};

// Gives the binding the signature it expects; the element is ignored because the description
// belongs to the whole parameter.
const SPrmDesc* SysDesc(int prm, int)
{
    return GetSysPrmDesc(prm);
}

// The index of value in table, or fallback.
template <class T, std::size_t N>
int IndexIn(const T (&table)[N], T value, int fallback)
{
    // Returns the first match, so a table has to hold each value once for the way back to be
    // exact.
    const auto* it = std::find(std::begin(table), std::end(table), value);
    return it != std::end(table) ? static_cast<int>(it - std::begin(table)) : fallback;
}

template <std::size_t N>
int Lookup(const int (&table)[N], int index, int fallback)
{
    return index >= 0 && index < static_cast<int>(N) ? table[index] : fallback;
}

// A value 1 or 2 stays, anything else gives 0.
int OneOrTwo(int value)
{
    return value == 1 || value == 2 ? value : 0;
}

}  // namespace

int SysModeToFile(int mode)
{
    // A mode outside 0..7 is written as 0.
    return Lookup(kModeToFile, mode, 0);
}

int SysModeFromFile(int value)
{
    // The inverse of SysModeToFile: memory 3 is written as 1, and a 1 in the file is found at
    // position 3 again. An unknown file value gives 0.
    return IndexIn(kModeToFile, value, 0);
}

int SysBaudToFile(int index)
{
    // Clamped so that a bad index still names a rate: -1 gives 4800, 9 gives 115200.
    return static_cast<int>(kBauds[std::clamp(index, 0, static_cast<int>(std::size(kBauds)) - 1)]);
}

int SysBaudFromFile(uint32_t baud)
{
    // Finds the highest listed rate not above baud: 31250 gives 3, 20000 gives 2 (14400), and
    // anything below 9600 gives 0.
    int index = 0;
    while (index + 1 < static_cast<int>(std::size(kBauds)) && baud >= kBauds[index + 1])
        ++index;
    return index;
}

int SysLinkSourceFromFile(int kind, int index)
{
    return DecodeKindIndex(kLinkSources, kind, index);
}

// ---------------------------------------------------------------------------

int CDLPJSysMidiPortPackPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // GetPort is virtual, so the pack that owns the ports supplies them while this class handles
    // the list alone.
    return ReadListBody(chunk, mPortCount, [this](int i) { return GetPort(i); });
}

bool CDLPJSysMidiPortPackPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return WriteListBody(chunk, mPortCount, [this](int i) { return GetPort(i); });
}

int CDLPJSysMorvaPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // The mark has to be set before the first child is read, as it is the start that a repeated
    // search returns to.
    chunk->SetMark();
    // A nonzero result ends the record here, and the channel list is not read.
    if (const int result = ReadListedChild(chunk, mCom, nullptr); result != 0)
        return result;
    return ReadListedChild(chunk, &mList, nullptr);
}

bool CDLPJSysMorvaPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChild(mCom, chunk) && SaveChild(&mList, chunk);
}

// ---------------------------------------------------------------------------

CSysRecBinding::CSysRecBinding(uint8_t* record, int port)
    : CMixRecBinding(SysDesc, kLocateByPort[std::clamp(port, 0, kMidiPorts - 1)], record)
{
}

void CDLPJConvSysConfigPrm::Import()
{
    // Starts at 0 so that a failed read is written as 48000, the same as a stored 0.
    int rate = 0;
    mRec->Read(kSampleRatePrm, 0, &rate);
    mBody.mSampleRate = rate == 1 ? kRate44k : kRate48k;
    int mode = 0;
    mRec->Read(kModePrm, 0, &mode);
    mBody.mMode = static_cast<uint8_t>(SysModeToFile(mode));
    mRec->Fetch(2, 0, mBody.mPrm2);
    mRec->Fetch(3, 0, mBody.mPrm3);
}

void CDLPJConvSysConfigPrm::Export()
{
    // Reduces the frequency to the record's two values: 44100 gives 1, 48000 gives 0.
    mRec->StoreRaw(kSampleRatePrm, 0, mBody.mSampleRate < kRateSplit ? 1 : 0);
    mRec->StoreRaw(kModePrm, 0, SysModeFromFile(mBody.mMode));
    mRec->StoreLimited(2, 0, mBody.mPrm2);
    mRec->StoreLimited(3, 0, mBody.mPrm3);
}

void CDLPJConvSysRemoteSciPrm::Import()
{
    int index = 0;
    // If the read fails, the body keeps the rate it already had.
    if (mRec->Read(kBaudPrm, 0, &index))
        mBody.mBaud = static_cast<uint32_t>(SysBaudToFile(index));
}

void CDLPJConvSysRemoteSciPrm::Export()
{
    // The file holds the rate itself, not its index, so an unlisted rate still lands on the
    // nearest listed one below it, or on 4800.
    mRec->StoreRaw(kBaudPrm, 0, SysBaudFromFile(mBody.mBaud));
}

void CDLPJConvSysMidiComPrm::Import()
{
    // Only the first two of the sixteen bytes belong to parameters; the others are neither filled
    // here nor looked at by Export.
    mRec->Fetch(kMidiChPrm, 0, mBody.mBytes[0]);
    mRec->Fetch(kMidiPrm29, 0, mBody.mBytes[1]);
}

void CDLPJConvSysMidiComPrm::Export()
{
    mRec->StoreLimited(kMidiChPrm, 0, mBody.mBytes[0]);
    mRec->StoreLimited(kMidiPrm29, 0, mBody.mBytes[1]);
}

void CDLPJConvSysMidiTxSwPrm::Import()
{
    // The loop follows the size of the body, so it covers its five switches. mPrm picks transmit
    // or receive, which lets the receive class reuse both methods.
    for (int k = 0; k < static_cast<int>(std::size(mBody.mBytes)); ++k)
        mRec->Fetch(mPrm, k, mBody.mBytes[k]);
}

void CDLPJConvSysMidiTxSwPrm::Export()
{
    for (int k = 0; k < static_cast<int>(std::size(mBody.mBytes)); ++k)
        mRec->StoreLimited(mPrm, k, mBody.mBytes[k]);
}

// Both switch records take the address of mPort, which carries this port's number, so the same
// code reaches a different copy for each port.
CDLPJConvSysMidiPortPrm::CDLPJConvSysMidiPortPrm(CDLPJPrm* parent, uint8_t* record, int port)
    : CDLPJSysMidiPortPrm(parent), mPort(record, port), mTx(this, &mPort), mRx(this, &mPort)
{
    SetChildren({&mTx, &mRx});
}

// The pack holds exactly one port, and the count of 1 given to the base has to agree with GetPort.
CDLPJConvSysMidiPortPackPrm::CDLPJConvSysMidiPortPackPrm(CDLPJPrm* parent, const char* tag, uint8_t* record, int port)
    : CDLPJSysMidiPortPackPrm(parent, tag, 1), mPort(this, record, port)
{
}

// The array elements are built in place from these lists, which requires the port constructor to
// stay non-explicit. Indexes 0 and 1 of the pack are ports 2 and 3 of the record.
CDLPJConvSysMidiPortPackVeskPrm::CDLPJConvSysMidiPortPackVeskPrm(CDLPJPrm* parent, uint8_t* record)
    : CDLPJSysMidiPortPackPrm(parent, "Vesk", 2), mPorts{{this, record, 2}, {this, record, 3}}
{
}

CDLPJPrm* CDLPJConvSysMidiPortPackVeskPrm::GetPort(int index)
{
    return index >= 0 && index < 2 ? &mPorts[index] : nullptr;
}

// The three packs have the inner "PORT" group as their parent, not this record, which matches
// their nesting in the file.
CDLPJConvSysMidiPrm::CDLPJConvSysMidiPrm(CDLPJPrm* parent, uint8_t* record, const CMixRecBinding* sys)
    : CDLPJSysMidiPrm(parent), mCom(this, sys), mPortChunk(this, "PORT"), mMidi(&mPortChunk, "MIDI", record, 0),
      mUsb(&mPortChunk, "USB ", record, 1), mVesk(&mPortChunk, record)
{
    mPortChunk.SetChildren({&mMidi, &mUsb, &mVesk});
    SetChildren({&mCom, &mPortChunk});
}

void CDLPJConvSysMorvaComPrm::Import()
{
    mRec->Fetch(kLinkOnPrm, 0, mBody.mBytes[0]);
}

void CDLPJConvSysMorvaComPrm::Export()
{
    mRec->StoreLimited(kLinkOnPrm, 0, mBody.mBytes[0]);
}

void CDLPJConvSysMorvaChPrm::Import()
{
    int source = -1;
    // Kind and index are replaced together or not at all, so a failed read cannot leave a mixed
    // pair.
    if (mRec->Read(kLinkSourcePrm, mChannel, &source)) {
        const SKindIndex code = EncodeKindIndex(kLinkSources, source);
        mBody.mKind = code.mKind;
        mBody.mIndex = code.mIndex;
    }
    mRec->Fetch(kLinkLevel35, mChannel, mBody.mLevel35);
    mRec->Fetch(kLinkLevel34, mChannel, mBody.mLevel34);
}

void CDLPJConvSysMorvaChPrm::Export()
{
    // A pair without a number arrives here as -1 and is limited like any other value.
    mRec->StoreLimited(kLinkSourcePrm, mChannel, SysLinkSourceFromFile(mBody.mKind, mBody.mIndex));
    mRec->StoreLimited(kLinkLevel35, mChannel, mBody.mLevel35);
    mRec->StoreLimited(kLinkLevel34, mChannel, mBody.mLevel34);
}

CDLPJConvSysMorvaPrm::CDLPJConvSysMorvaPrm(CDLPJPrm* parent, const CMixRecBinding* sys)
    : CDLPJSysMorvaPrm(parent), mComConv(this, sys), mChannelConv(this, sys)
{
    // The base reads and writes "COM " through this pointer, which is null until it is set here.
    mCom = &mComConv;
}

CDLPJPrm* CDLPJConvSysMorvaPrm::GetChannel(int index)
{
    if (index < 0 || index >= mChannelCount)
        return nullptr;
    // One object serves all sixteen channels, so a returned pointer stands for this channel only
    // until the next call. A caller has to finish with one channel before asking for another.
    mChannelConv.mChannel = index;
    return &mChannelConv;
}

// The MIDI part gets the raw record as well as the shared binding, because its ports make bindings
// to their own copies.
CDLPJConvSysRemotePrm::CDLPJConvSysRemotePrm(CDLPJPrm* parent, uint8_t* record, const CMixRecBinding* sys)
    : CDLPJSysRemotePrm(parent), mSci(this, sys), mMidi(this, record, sys), mMorva(this, sys)
{
    SetChildren({&mSci, &mMidi, &mMorva});
}

void CDLPJConvSysPrefPanelPrm::Import()
{
    int v = 0;
    // The file holds ten times the record's value: 10 is written as 100.
    if (mRec->Read(kPanel39, 0, &v))
        mBody.mBytes[0] = static_cast<uint8_t>(v * 10);
    if (mRec->Read(kPanel40, 0, &v))
        mBody.mBytes[1] = static_cast<uint8_t>(v * 10);
    mBody.mBytes[2] = 0;
}

void CDLPJConvSysPrefPanelPrm::Export()
{
    // Adding 9 before dividing rounds up: 100 gives 109 / 10 = 10 and 91 also gives 10, while 90
    // gives 9.
    mRec->StoreLimited(kPanel39, 0, (static_cast<int8_t>(mBody.mBytes[0]) + 9) / 10);
    mRec->StoreLimited(kPanel40, 0, mBody.mBytes[1]);
}

void CDLPJConvSysPrefUIPrm::Import()
{
    uint8_t* b = mBody.mBytes;
    mRec->Fetch(kUi36, 0, b[0]);
    int v = 0;
    // A negative value has no table entry and is written as 255; Export turns 255 back into -1.
    // Memory 1 becomes 7 and memory 2 becomes 1.
    if (mRec->Read(kUi38, 0, &v))
        b[1] = static_cast<uint8_t>(v < 0 ? 255 : Lookup(kUi38ToFile, v, 0));
    mRec->Fetch(kUi37, 0, b[2]);
    for (int k = 0; k < 3; ++k)
        mRec->Fetch(kUi42 + k, 0, b[3 + k]);
    b[6] = 0;
}

void CDLPJConvSysPrefUIPrm::Export()
{
    const uint8_t* b = mBody.mBytes;
    mRec->StoreRaw(kUi36, 0, OneOrTwo(b[0]));
    // The cast gives the table and the value the same type, which the template needs to deduce T.
    // File values above 7 other than 255 become 0.
    mRec->StoreRaw(kUi38, 0, b[1] == 255 ? -1 : IndexIn(kUi38ToFile, static_cast<int>(b[1]), 0));
    mRec->StoreLimited(kUi37, 0, b[2]);
    for (int k = 0; k < 3; ++k)
        mRec->StoreLimited(kUi42 + k, 0, b[3 + k]);
}

void CDLPJConvSysPrefExtRecPrm::Import()
{
    uint8_t* b = mBody.mBytes;
    int v = 0;
    // Source 3 does not fit the first byte's 0..2, so it is written as 2 with a 1 in the second
    // byte. A plain 2 has a 0 there.
    if (mRec->Read(kExtRec45, 0, &v)) {
        b[0] = static_cast<uint8_t>(v >= 0 && v <= 1 ? v : 2);
        b[1] = v == 3 ? 1 : 0;
    }
    // With 255 here, Export decides sys prm 46 by the next byte alone, so a saved 1 comes back as
    // 1 and anything else as 0.
    b[2] = 255;
    if (mRec->Read(kExtRec46, 0, &v))
        b[3] = v == 1 ? 255 : 0;
    mRec->Fetch(kExtRec47, 0, b[4]);
    mRec->Fetch(kExtRec47 + 1, 0, b[5]);
}

void CDLPJConvSysPrefExtRecPrm::Export()
{
    const uint8_t* b = mBody.mBytes;
    // The start value covers a 2 without the extra mark as well as every unknown first byte: {2,
    // 1} gives 3, {2, 0} and {7, 1} give 2.
    int source = 2;
    if (b[0] == 0 || b[0] == 1)
        source = b[0];
    else if (b[0] == 2 && b[1] == 1)
        source = 3;
    mRec->StoreRaw(kExtRec45, 0, source);
    // Either a third byte of 0..2 or the pair 255, 255 switches this on; {255, 0} leaves it at 0.
    mRec->StoreRaw(kExtRec46, 0, b[2] <= 2 || (b[2] == 255 && b[3] == 255) ? 1 : 0);
    mRec->StoreLimited(kExtRec47, 0, b[4]);
    mRec->StoreLimited(kExtRec47 + 1, 0, b[5]);
}

void CDLPJConvSysBlackoutComPrm::Import()
{
    mRec->Fetch(kBlackoutPrm, 0, mBody.mBytes[0]);
}

void CDLPJConvSysBlackoutComPrm::Export()
{
    mRec->StoreLimited(kBlackoutPrm, 0, mBody.mBytes[0]);
}

void CDLPJConvSysBlackoutExcludePrm::Import()
{
    // The four elements of sys prm 50 match the four bytes of the body one to one.
    for (int k = 0; k < 4; ++k)
        mRec->Fetch(kBlackoutExclPrm, k, mBody.mBytes[k]);
}

void CDLPJConvSysBlackoutExcludePrm::Export()
{
    for (int k = 0; k < 4; ++k)
        mRec->StoreLimited(kBlackoutExclPrm, k, mBody.mBytes[k]);
}

// The two blackout leaves have the optional "PBKO" group as their parent and share the section's
// binding with the rest.
CDLPJConvSysPrefPrm::CDLPJConvSysPrefPrm(CDLPJPrm* parent, const CMixRecBinding* sys)
    : CDLPJSysPrefPrm(parent), mPanel(this, sys), mUI(this, sys), mExtRec(this, sys), mBlackout(this),
      mBlackoutCom(&mBlackout, sys), mBlackoutExclude(&mBlackout, sys)
{
    mBlackout.SetChildren({&mBlackoutCom, &mBlackoutExclude});
    SetChildren({&mPanel, &mUI, &mExtRec, &mBlackout});
}

void CDLPJConvSysRecPrm::Import()
{
    mRec->Fetch(kRecPrm, 0, mBody.mBytes[0]);
}

void CDLPJConvSysRecPrm::Export()
{
    const int v = mBody.mBytes[0];
    // Values 1..3 stay, and anything else is stored as 0 instead of being limited to the nearest
    // end: 9 gives 0, not 3.
    mRec->StoreRaw(kRecPrm, 0, v >= 1 && v <= 3 ? v : 0);
}

void CDLPJConvSysEngMonComPrm::Import()
{
    for (int k = 0; k < 6; ++k)
        mRec->Fetch(kEngMonPrm, k, mBody.mBytes[k]);
}

void CDLPJConvSysEngMonComPrm::Export()
{
    for (int k = 0; k < 6; ++k)
        mRec->StoreLimited(kEngMonPrm, k, mBody.mBytes[k]);
}

void CDLPJConvSysEngMonPrefPrm::Import()
{
    mRec->Fetch(kEngMonPrefPrm, 0, mBody.mBytes[0]);
}

void CDLPJConvSysEngMonPrefPrm::Export()
{
    mRec->StoreLimited(kEngMonPrefPrm, 0, mBody.mBytes[0]);
}

// The link state is asked once here, so a console that connects or drops later does not change
// which records this object handles.
CDLPJConvSysPrm::CDLPJConvSysPrm(CDLPJPrm* parent, uint8_t* record)
    : CDLPJSysPrm(parent), mSys(record), mOnline(IsConsoleOnline()), mConfig(this, &mSys),
      mRemote(this, record, &mSys), mPref(this, &mSys), mRec(this, &mSys), mEngMon(this),
      mEngMonCom(&mEngMon, &mSys), mEngMonPref(&mEngMon, &mSys)
{
    mEngMon.SetChildren({&mEngMonCom, &mEngMonPref});
    // All members are built either way; the list alone decides which of them take part in reading
    // and writing.
    if (mOnline)
        SetChildren({&mConfig, &mRemote, &mPref, &mRec, &mEngMon});
    else
        SetChildren({&mConfig});
}

// ---------------------------------------------------------------------------

CDLPJConvMeterPrm::CDLPJConvMeterPrm(CDLPJPrm* parent, uint8_t* record) : CDLPJMeterPrm(parent), mSys(record) {}

void CDLPJConvMeterPrm::Import()
{
    uint8_t* b = mBody.mBytes;
    mSys.Fetch(kMeterPrm, 0, mBody.mPrm5);
    int v = 0;
    // Memory 0..3 becomes 1..4, and any other value, 4 included, becomes 0.
    if (mSys.Read(kMeterPrm + 1, 0, &v))
        b[0] = static_cast<uint8_t>(v >= 0 && v <= 3 ? v + 1 : 0);
    mSys.Fetch(kMeterPrm + 2, 0, b[1]);
    mSys.Fetch(kMeterPrm + 3, 0, b[2]);
    // A value outside 0..4 is written as 8, the entry of the last position.
    if (mSys.Read(kMeterPrm + 4, 0, &v))
        b[3] = static_cast<uint8_t>(Lookup(kMeter9ToFile, v, kMeter9ToFile[4]));
    mSys.Fetch(kMeterPrm + 5, 0, b[4]);
    b[5] = 0;
}

void CDLPJConvMeterPrm::Export()
{
    const uint8_t* b = mBody.mBytes;
    mSys.StoreLimited(kMeterPrm, 0, mBody.mPrm5);
    // Undoes the shift of Import: 0 gives 4 and 1..4 give 0..3. An unknown byte such as 9 gives 1.
    mSys.StoreRaw(kMeterPrm + 1, 0, b[0] == 0 ? 4 : (b[0] <= 4 ? b[0] - 1 : 1));
    mSys.StoreLimited(kMeterPrm + 2, 0, b[1]);
    // A byte above 7 falls back to 0 rather than to the nearest allowed value.
    mSys.StoreRaw(kMeterPrm + 3, 0, b[2] <= 7 ? b[2] : 0);
    // An unknown file value gives position 4, matching the fallback that Import writes.
    mSys.StoreRaw(kMeterPrm + 4, 0, IndexIn(kMeter9ToFile, static_cast<int>(b[3]), 4));
    mSys.StoreRaw(kMeterPrm + 5, 0, OneOrTwo(b[4]));
}
