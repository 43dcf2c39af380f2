/*
 * Moves single parameter values between a walked structure and another place: the current scene, a
 * bus or unit record, a buffer, or the same bytes rewritten. A walk calls Apply, which filters by
 * parameter number and passes the rest to the Transfer of the concrete control. Values travel as
 * plain integers, read through one descriptor and written through the same or another one, so the
 * two sides may store them differently. Access by parameter identifier goes through CurrentValue
 * and CheckedWrite, which tolerate a missing scene.
 */
#include "console/data/library/LibValueCtrl.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "console/data/library/LibBusPlaces.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/SceneRW.h"

namespace {

// Gives 0 when there is no current scene or no identifier, which a caller cannot tell from a
// stored 0.
int CurrentValue(PrmId id) { return gCurSceneRW && id != kNoPrmId ? gCurSceneRW->Get(id) : 0; }

// Without a current scene or a valid identifier the write is dropped silently.
void CheckedWrite(PrmId id, int value, int flags)
{
    if (gCurSceneRW && id != kNoPrmId)
        gCurSceneRW->SetChecked(id, value, flags);
}

const SPrmDesc* BusDesc(int bus, int prm, int element)
{
    switch (bus) {
    case kLibBusAux: return GetAuxPrmDesc(prm, element);
    case kLibBusMain: return GetMainPrmDesc(prm, element);
    case kLibBusMtx: return GetMtxPrmDesc(prm, element);
    default: return nullptr;
    }
}

uint8_t* BusLocate(int bus, uint8_t* record, int prm, int element)
{
    switch (bus) {
    case kLibBusAux: return LocateAuxPrm(record, prm, element);
    case kLibBusMain: return LocateMainPrm(record, prm, element);
    case kLibBusMtx: return LocateMtxPrm(record, prm, element);
    default: return nullptr;
    }
}

// Both main targets share one bus kind. A target that is no bus gives -1, for which BusDesc
// returns null; CLibValueCtrlOutCh then stores defaults and CLibValueCtrlOutChWrite writes
// nothing.
int BusOfTarget(int targetKind)
{
    switch (targetKind) {
    case kTargetChAux: return kLibBusAux;
    case kTargetChMain:
    case kTargetChMainC: return kLibBusMain;
    case kTargetChMtx: return kLibBusMtx;
    default: return -1;
    }
}

// Any block other than kPrmBlockFx is located as a GEQ record, so callers must pass one of these
// two.
uint8_t* LocateUnit(int block, uint8_t* record, int prm, int element)
{
    return block == kPrmBlockFx ? LocateFxPrm(record, prm, element, -1, 0)
                                : LocateGeqPrm(record, prm, element, -1, 0);
}

}  // namespace

const SPrmDesc* GetLibBusDesc(int bus, int prm, int element)
{
    return BusDesc(bus, prm, element);
}

uint8_t* LocateLibBusPrm(int bus, uint8_t* record, int prm, int element)
{
    return BusLocate(bus, record, prm, element);
}

void CLibValueCtrl::Apply(const SPrmDesc* desc, uint8_t* location, int prm, int element)
{
    // The skip test sits here and not in the Transfer overrides, so calling Transfer directly
    // bypasses it.
    if (mSkip && mSkip(prm))
        return;
    Transfer(desc, location, prm, element);
}

void CLibValueCtrlInit::Transfer(const SPrmDesc* desc, uint8_t* location, int, int)
{
    if (desc && location)
        WritePrmValue(desc, location, desc->mDefault);
}

void CLibValueCtrlValidate::Transfer(const SPrmDesc* desc, uint8_t* location, int, int)
{
    if (desc && location)
        ApplyPrmValueOp(kPrmOpValidate, desc, location);
}

void CLibValueCtrlNote::Transfer(const SPrmDesc* desc, uint8_t* location, int, int)
{
    if (!desc || !location) return;
    const std::ptrdiff_t at = location - mBase;
    // A storage size below 1 counts as one byte, so the range check covers at least the byte at
    // the place itself.
    const int width = std::max(PrmStorageSize(desc->mType), 1);
    // The sign is tested first because a negative offset would turn into a huge number in the
    // cast. With mSize 100, a two-byte value at 98 fits (98 + 2 = 100) and one at 99 does not
    // (101). One miss makes AllInside false for good, though later values are still noted.
    if (at < 0 || static_cast<size_t>(at) + static_cast<size_t>(width) > mSize)
        mInside = false;
    else
        mChecks.emplace_back(static_cast<uint32_t>(at), *desc);
}

void CLibValueCtrlConvEndian::Transfer(const SPrmDesc* desc, uint8_t* location, int, int)
{
    if (desc && location)
        ApplyPrmValueOp(kPrmOpSwap, desc, location);
}

// ---------------------------------------------------------------------------

CLibValueCtrlCh::CLibValueCtrlCh(int kind, int index, SkipTest skip) : CLibValueCtrl(skip)
{
    // The channel must be selected first, since UpdateOffsets takes no arguments and works on the
    // selection.
    SelectQuiet(kind, index);
    UpdateOffsets();
}

// Block and number are passed as 0, so the channel comes from the offset source alone.
PrmId CLibValueCtrlCh::ChPrmId(int prm, int element)
{
    // The plain offset source of the parameter: a library moves every
    // section as stored, whatever the channel's gate or dynamics type.
    return SPrmRef(ScenePrmId::Make(0, 0, element, prm), GetOffsetSource(prm)).GetId();
}

int CLibValueCtrlCh::ReadCh(int prm, int element) { return CurrentValue(ChPrmId(prm, element)); }

void CLibValueCtrlCh::Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element)
{
    if (desc && location)
        WritePrmValue(desc, location, ReadCh(prm, element));
}

void CLibValueCtrlChWrite::Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element)
{
    if (desc && location)
        CheckedWrite(ChPrmId(prm, element), ReadPrmValue(desc, location), mFlags);
}

const SPrmDesc* GetBusPrmDesc(int targetKind, int prm, int element)
{
    return BusDesc(BusOfTarget(targetKind), prm, element);
}

void CLibValueCtrlOutCh::Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element)
{
    if (!desc || !location)
        return;
    // The bus is asked only whether it has the parameter; the value is still stored through the
    // descriptor of the walked form.
    const bool has = GetBusPrmDesc(GetKind(), prm, element) != nullptr;
    WritePrmValue(desc, location, has ? ReadCh(prm, element) : desc->mDefault);
}

void CLibValueCtrlOutChWrite::Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element)
{
    const SPrmDesc* bus = GetBusPrmDesc(GetKind(), prm, element);
    if (desc && location && bus)
        CheckedWrite(ChPrmId(prm, element), ReadPrmValue(bus, location), mFlags);
}

// Here the walked structure is the source and mRecord the target; one descriptor serves both
// because the value keeps its type.
void CLibValueCtrlChBuf::Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element)
{
    if (desc && location)
        WritePrmValue(desc, LocateChPrm(mRecord, prm, element), ReadPrmValue(desc, location));
}

void CLibValueCtrlBus::Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element)
{
    if (!desc || !location)
        return;
    const SPrmDesc* bus = BusDesc(mBus, prm, element);
    // The cast is needed because the locate functions take a writable record; this control only
    // reads from it. A null record or a parameter the bus lacks leaves source null, and the
    // default is stored.
    uint8_t* source = bus && mRecord ? BusLocate(mBus, const_cast<uint8_t*>(mRecord), prm, element) : nullptr;
    WritePrmValue(desc, location, source ? ReadPrmValue(bus, source) : desc->mDefault);
}

// The reverse of CLibValueCtrlBus: it reads through the form's descriptor and writes through the
// bus's own. A parameter the bus lacks leaves the record untouched.
void CLibValueCtrlBusBuf::Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element)
{
    const SPrmDesc* bus = BusDesc(mBus, prm, element);
    if (desc && location && bus)
        WritePrmValue(bus, BusLocate(mBus, mRecord, prm, element), ReadPrmValue(desc, location));
}

// ---------------------------------------------------------------------------

CLibValueCtrlFx::CLibValueCtrlFx(int unit) : CLibValueCtrlUnit(kPrmBlockFx, unit) {}
CLibValueCtrlGeq::CLibValueCtrlGeq(int unit) : CLibValueCtrlUnit(kPrmBlockGeq, unit) {}

void CLibValueCtrlUnit::Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element)
{
    if (!desc || !location || !gCurSceneRW)
        return;
    // The record is looked up again for each value, so no pointer into the scene image is kept
    // between calls. If the record or the place is missing, the walked value stays as it was, with
    // no default written.
    uint8_t* record = GetSceneRecord(gCurSceneRW->GetImage(), mBlock, mUnit);
    if (uint8_t* source = record ? LocateUnit(mBlock, record, prm, element) : nullptr)
        WritePrmValue(desc, location, ReadPrmValue(desc, source));
}

// The buffer starts zero-filled, so bytes the walk never reaches read as 0. It belongs to the
// control, and a pointer from GetBuffer ends with it.
CLibValueCtrlUnitWriteBuf::CLibValueCtrlUnitWriteBuf(int block, int size)
    : mBlock(block), mBuffer(new uint8_t[static_cast<size_t>(size)]())
{
}

CLibValueCtrlUnitWriteBuf::~CLibValueCtrlUnitWriteBuf() { delete[] mBuffer; }

void CLibValueCtrlUnitWriteBuf::Transfer(const SPrmDesc* desc, uint8_t* location, int prm, int element)
{
    if (desc && location)
        WritePrmValue(desc, LocateUnit(mBlock, mBuffer, prm, element), ReadPrmValue(desc, location));
}

// The size must match the block, because LocateUnit places values by that block's record layout.
CLibValueCtrlFxWriteBuf::CLibValueCtrlFxWriteBuf() : CLibValueCtrlUnitWriteBuf(kPrmBlockFx, kFxRecordSize) {}
CLibValueCtrlGeqWriteBuf::CLibValueCtrlGeqWriteBuf() : CLibValueCtrlUnitWriteBuf(kPrmBlockGeq, kGeqRecordSize) {}

// ---------------------------------------------------------------------------

PrmId CLibValueCtrlInPb::Id() const { return ScenePrmId::Make(kPrmBlockInPb, mNumber, 0, 0); }

// The parameter number and element are ignored: the identifier depends on mNumber alone, so a walk
// over several channels needs SetNumber before each one.
void CLibValueCtrlInPb::Transfer(const SPrmDesc* desc, uint8_t* location, int, int)
{
    if (desc && location)
        WritePrmValue(desc, location, CurrentValue(Id()));
}

void CLibValueCtrlInPbWrite::Transfer(const SPrmDesc* desc, uint8_t* location, int, int)
{
    // The write flags are fixed to kPrmWriteEdit here, unlike the channel controls, which take
    // theirs from the caller.
    if (desc && location)
        CheckedWrite(Id(), ReadPrmValue(desc, location), kPrmWriteEdit);
}

PrmId CLibValueCtrlOutPb::Id() const { return ScenePrmId::Make(kPrmBlockOutPb, mNumber, 0, 0); }

void CLibValueCtrlOutPb::Transfer(const SPrmDesc* desc, uint8_t* location, int, int)
{
    if (desc && location)
        WritePrmValue(desc, location, CurrentValue(Id()));
}

// Stores the walked value as the patch of the port in mNumber; as in the read control, SetNumber
// chooses the port.
void CLibValueCtrlOutPbWrite::Transfer(const SPrmDesc* desc, uint8_t* location, int, int)
{
    if (desc && location)
        CheckedWrite(Id(), ReadPrmValue(desc, location), kPrmWriteEdit);
}
