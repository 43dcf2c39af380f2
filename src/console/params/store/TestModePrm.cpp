/*
 * Keeps the test-mode parameters as packed bytes described by one constant table, and turns a
 * write of the preset parameter into a batch of writes to other stores. A compile-time pass
 * derives each parameter's byte offset from the table, and Resolve joins descriptor and offset
 * into the handle that the read and write methods work on. OnWritten runs the preset first and
 * notifies listeners afterwards. The presets change only the scene store and a system store, and
 * skip their writes while those stores do not exist.
 */
#include "console/params/store/TestModePrm.h"

#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"

namespace {

constexpr STestModePrmDesc TestS8(int min, int max, int def, int count = 1)
{
    return {{min, max, def, kPrmS8, static_cast<int16_t>(count)}, 1};
}
// 0..255 and 0..65535 do not fit signed storage of their width: unsigned.
constexpr STestModePrmDesc TestU8(int min, int max, int def, int count = 1)
{
    return {{min, max, def, kPrmU8, static_cast<int16_t>(count)}, 1};
}
constexpr STestModePrmDesc TestU16(int min, int max, int def, int count = 1)
{
    return {{min, max, def, kPrmU16, static_cast<int16_t>(count)}, 1};
}
constexpr STestModePrmDesc TestS16(int min, int max, int def, int count = 1)
{
    return {{min, max, def, kPrmS16, static_cast<int16_t>(count)}, 1};
}

// A row's position is its parameter number minus 33, so rows must stay in number order; the
// numbers in the comments are not checked by anything.
constexpr STestModePrmDesc kDescs[] = {
    /* 33 */ TestU8(0, 255, 255, 6),
    /* 34 */ TestU8(0, 255, 255, 6),
    /* 35 */ TestS8(0, 1, 0),
    /* 36 */ TestS8(0, 2, 0),
    /* 37 */ TestS8(0, 7, 0),
    /* 38 */ TestS8(0, 7, 0),
    /* 39 test preset */ TestS8(-1, 18, 1),
    /* 40 */ TestS8(0, 1, 0),
    /* 41 */ TestS8(0, 2, 0),
    /* 42 */ TestS8(0, 2, 0),
    /* 43 */ TestS8(0, 2, 0),
    /* 44 */ TestS8(0, 2, 0),
    /* 45 */ TestS8(0, 7, 0),
    /* 46 */ TestS8(0, 2, 2),
    /* 47 */ TestS16(0, 185, 0),
    /* 48 */ TestS16(10, 1000, 280),
    /* 49 */ TestS16(-32768, 100, -32768, 24),
    /* 50 */ TestS16(0, 255, 0, 24),
    /* 51 */ TestS8(0, 34, 0),
    /* 52 */ TestS8(0, 127, 0, 2),
    /* 53 */ TestS8(0, 7, 0),
    /* 54 */ TestS8(0, 26, 0),
    /* 55 */ TestU16(0, 65535, 0),
    /* 56 */ TestU16(0, 65535, 0),
    /* 57 */ TestS8(32, 127, 32, 7),
    /* 58 */ TestS8(0, 7, 0),
    /* 59 */ TestS8(0, 7, 0),
    /* 60 */ TestS8(0, 7, 0),
    /* 61 */ TestS8(0, 7, 0),
    /* 62 no storage */ {{0, 0, 0, kPrmNone, 1}, 1},
};
// Catches a missing or extra row, which would shift the later parameters onto wrong descriptors.
// Two swapped rows still pass.
static_assert(sizeof kDescs / sizeof kDescs[0] == kTestModeLastPrm - kTestModeFirstPrm + 1);

// Byte offset of each parameter's storage.
struct SOffsets {
    // Indexed by the parameter number itself, not by table row; entries 0..32 stay 0 and are not
    // used.
    int at[kTestModeLastPrm + 1] = {};
    int total = 0;
};
// Packs the parameters in table order without padding. With one-byte and two-byte storage, prm 33
// starts at 0, prm 34 at 6 and prm 55 at 129, so a 16-bit value can sit at an odd offset and its
// address must not be assumed aligned. Changing a type or count moves everything behind it.
constexpr SOffsets MakeOffsets()
{
    SOffsets o{};
    for (int prm = kTestModeFirstPrm; prm <= kTestModeLastPrm; ++prm) {
        const SPrmDesc& d = kDescs[prm - kTestModeFirstPrm].mDesc;
        o.at[prm] = o.total;
        o.total += PrmStorageSize(d.mType) * d.mCount;
    }
    return o;
}
constexpr SOffsets kOffsets = MakeOffsets();
// The limit is the size of mStorage; a table that outgrows it stops the build instead of writing
// past the array.
static_assert(kOffsets.total <= 256);

// Scene writes of the presets go to the console-side store, checked and clamped.
void Out(int port, int source)
{
    if (gDspSceneRW)
        gDspSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockOutPb, port, 0, 0), source, kPrmWriteEdit);
}
// Both ends are included and the source rises with the port: OutRange(81, 89, 149) gives port 81
// source 149 and port 89 source 157.
void OutRange(int firstPort, int lastPort, int firstSource)
{
    for (int p = firstPort; p <= lastPort; ++p)
        Out(p, firstSource + (p - firstPort));
}
void Osc(int prm, int value)
{
    if (gDspSceneRW)
        gDspSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockOsc, 0, 0, prm), value, kPrmWriteEdit);
}
// Parameter 0 is the switch that OscOff clears. It is written last so that the other three already
// hold their values when it becomes 1.
void OscOn()
{
    Osc(1, 0);
    Osc(2, 0);
    Osc(3, 1000);
    Osc(0, 1);
}
void OscOff() { Osc(0, 0); }
// System parameters 78 and 79, clamped into their range, through the system
// store that does not transmit.
void SysWrite(PrmId id, int value)
{
    // The checked store is preferred; the local store is only the fallback while the first does
    // not exist. With neither, the value is dropped.
    if (gPrmSysPrmRW)
        gPrmSysPrmRW->SetChecked(id, value, kPrmWriteSet);
    else if (gLocalSysPrmRW)
        gLocalSysPrmRW->Set(id, value);
}
void Sys7879(int v78, int v79)
{
    SysWrite(SysPrmId(kSysPrmTestOutSource1), v78);
    SysWrite(SysPrmId(kSysPrmTestOutSource2), v79);
}

// Presets 1, 2, 5 and 6: outputs 80..91 from firstSource, 92 and 93 from
// 148 and 149; the oscillator and the two system parameters follow.
void PatchOutputs(int firstSource, bool withOscillator)
{
    Out(80, firstSource);
    OutRange(81, 91, firstSource + 1);
    Out(92, 148);
    Out(93, 149);
    if (withOscillator) {
        OscOn();
        Sys7879(55, 55);
    } else {
        OscOff();
        Sys7879(-1, -1);
    }
}

}  // namespace

CTestModePrmRW* gTestModePrmRW = nullptr;

const STestModePrmDesc* GetTestModePrmDesc(int prm)
{
    if (prm < kTestModeFirstPrm || prm > kTestModeLastPrm)
        return nullptr;
    return &kDescs[prm - kTestModeFirstPrm];
}

CTestModePrmRW::CTestModePrmRW()
{
    // Defaults go straight through WriteValue, not through OnWritten. The default of prm 39 is 1,
    // so a notifying write here would apply preset 1 during construction. Prm 62 does not resolve
    // and is skipped.
    for (int prm = kTestModeFirstPrm; prm <= kTestModeLastPrm; ++prm) {
        const STestModePrmDesc* d = GetTestModePrmDesc(prm);
        for (int e = 0; e < d->mDesc.mCount; ++e) {
            SPrmHandle h;
            if (Resolve(TestModePrmId(prm, e), &h))
                WriteValue(&h, ReadDefault(&h));
        }
    }
    mNotifier = std::make_unique<CPrmNotifier32>();
}

CTestModePrmRW::~CTestModePrmRW() = default;

// The handle is cleared before any test, so after a failure its descriptor is null. ReadDefault
// and ReadRange rely on that and answer 0.
bool CTestModePrmRW::Resolve(PrmId id, SPrmHandle* h)
{
    h->mId = id;
    h->mData = nullptr;
    h->mDesc = nullptr;
    if (ScenePrmId::Block(id) != 0x70)
        return false;
    const int prm = ScenePrmId::Prm(id), index = ScenePrmId::Index(id), element = ScenePrmId::Sub(id);
    const STestModePrmDesc* d = GetTestModePrmDesc(prm);
    // Each row has one copy, so index 1 is refused. Elements count from 0: prm 33 has elements
    // 0..5, and 6 fails.
    if (!d || index >= d->mCopies || element < 0 || element >= d->mDesc.mCount)
        return false;
    // Prm 62 has a descriptor but no bytes of its own; its offset is just the end of the storage.
    if (d->mDesc.mType == kPrmNone)
        return false;
    h->mDesc = &d->mDesc;
    // Element 2 of prm 49, with two-byte storage, lies at 28 + 2 * 2 = 32.
    h->mData = mStorage + kOffsets.at[prm] + element * PrmStorageSize(d->mDesc.mType);
    return true;
}

// Unlike the default and range reads, this and WriteValue do not test the handle, so it must come
// from a successful Resolve.
int CTestModePrmRW::ReadValue(const SPrmHandle* h) { return ReadPrmValue(h->mDesc, h->mData); }
int CTestModePrmRW::ReadDefault(const SPrmHandle* h) { return h->mDesc ? h->mDesc->mDefault : 0; }
void CTestModePrmRW::WriteValue(const SPrmHandle* h, int value) { WritePrmValue(h->mDesc, h->mData, value); }

void CTestModePrmRW::ReadRange(const SPrmHandle* h, int* min, int* max)
{
    *min = h->mDesc ? h->mDesc->mMin : 0;
    *max = h->mDesc ? h->mDesc->mMax : 0;
}

// The preset is finished before the notification, so a listener to prm 39 that looks at the scene
// store finds the new patch.
void CTestModePrmRW::OnWritten(const SPrmHandle* h, int value)
{
    if (ScenePrmId::Prm(h->mId) == kTestModePresetPrm)
        ApplyTestPreset(value);
    if (CPrmNotifier* n = GetNotifier())
        n->NotifyChanged(h->mId);
}

// Prm 39 accepts -1..18, but 7..18 are stored and announced without patching anything. Apart from
// preset 0, a preset writes just the outputs it names and leaves the others as an earlier preset
// set them.
void CTestModePrmRW::ApplyTestPreset(int preset)
{
    switch (preset) {
    // Outputs 80..91 and 20..31 both receive sources 148..159, and outputs 0..15 receive 160..175.
    // The system parameters keep their values here.
    case -1:
        OscOn();
        Out(94, 58);
        Out(92, 172);
        Out(95, 59);
        Out(93, 173);
        Out(80, 148);
        OutRange(81, 89, 149);
        Out(90, 158);
        Out(91, 159);
        Out(0, 160);
        OutRange(1, 11, 161);
        OutRange(12, 15, 172);
        OutRange(16, 19, 56);
        Out(20, 148);
        OutRange(21, 29, 149);
        Out(30, 158);
        Out(31, 159);
        Out(32, 66);
        Out(33, 67);
        break;
    // The clearing preset: ports 0..101 get source -1, and the oscillator and both system
    // parameters are switched back as well.
    case 0:
        for (int p = 0; p <= 101; ++p)
            Out(p, -1);
        Sys7879(-1, -1);
        OscOff();
        break;
    // Presets 1 and 5 patch the same sources; 5 also starts the oscillator and sets the system
    // parameters to 55 instead of -1. Presets 2 and 6 differ in the same way.
    case 1:
    case 5:
        PatchOutputs(148, preset == 5);
        break;
    case 2:
    case 6:
        PatchOutputs(160, preset == 6);
        break;
    case 3:
        OscOn();
        Out(94, 55);
        Out(95, 55);
        Out(92, 172);
        Out(93, 173);
        break;
    // Touches no output and leaves the oscillator as it is.
    case 4:
        Sys7879(148, 149);
        break;
    default:
        break;
    }
}

void CreateTestModePrmRW()
{
    // A second call keeps the existing store and its values.
    if (!gTestModePrmRW)
        gTestModePrmRW = new CTestModePrmRW;
}

void DestroyTestModePrmRW()
{
    delete gTestModePrmRW;
    gTestModePrmRW = nullptr;
}
