// Capture and recall of the entry kinds that hold one channel's parameters.
#include "console/data/library/LibChPrmWriter.h"
#include "console/data/library/LibData.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"

namespace {

// These skip tests go to the write controls of a recall; the capture controls are built without
// one.
bool SkipChannel(int prm) { return prm == 18 || prm == 41; }
bool SkipOutChannel(int prm) { return prm == 41 || prm == 63 || (prm >= 84 && prm <= 88); }
bool SkipGate(int prm) { return prm == 18; }
bool SkipComp(int prm) { return prm == 41; }
bool SkipLmt(int prm) { return prm == 63; }

// A channel that exists: negative indexes are refused too.
bool IsChannel(int kind, int index) { return index >= 0 && index < CTargetCh::ChCountOf(kind); }

// The console's code of a channel kind, -1 for kinds it is not told about.
int NotifyCode(int kind)
{
    switch (kind) {
    case kTargetChCh: return 4;
    case kTargetChAux: return 5;
    case kTargetChMain:
    case kTargetChMainC: return 6;
    case kTargetChMtx: return 7;
    // RunWriter still writes a kind that ends here and just sends no notice, while the
    // CLibDataLmt, CLibDataFltEq and CLibDataOutEq recalls refuse it.
    default: return -1;
    }
}

void Notify(int code, int pairIndex, int mask)
{
    // Without a scene writer the notice is dropped silently; the recall has already written its
    // values and still returns true.
    if (gCurSceneRW && code >= 0)
        gCurSceneRW->SetSetupPrm(code, pairIndex, mask);
}

// Walks parameters first .. last of a layout.
template <class DescFn, class LocateFn>
void Walk(int first, int last, CLibValueCtrl& control, DescFn desc, LocateFn locate)
{
    // The descriptor of element 0 decides: null skips the parameter, otherwise its mCount sets the
    // number of elements. The descriptor is asked for again per element because it can differ, as
    // between EQ bands. What happens to a value is left to the control, so the same walk serves
    // capture and recall.
    for (int prm = first; prm <= last; ++prm) {
        const SPrmDesc* d = desc(prm, 0);
        for (int e = 0; d && e < d->mCount; ++e) control.Apply(desc(prm, e), locate(prm, e), prm, e);
    }
}

void WalkGate(uint8_t* g, int first, int last, CLibValueCtrl& c)
{
    Walk(first, last, c, [](int prm, int) { return GetChGatePrmDesc(prm); },
         [g](int prm, int e) { return e == 0 ? LocateGateRel(g, prm) : nullptr; });
}
void WalkComp(uint8_t* b, int first, int last, CLibValueCtrl& c)
{
    Walk(first, last, c, [](int prm, int) { return GetChCompPrmDesc(prm); },
         [b](int prm, int e) { return e == 0 ? LocateCompRel(b, prm) : nullptr; });
}
// Output dynamics: 61-69 with their own rows, 42-48 with the compressor's.
void WalkLmt(uint8_t* b, int first, int last, CLibValueCtrl& c)
{
    Walk(first, last, c,
         [](int prm, int) { return prm >= 61 ? GetOutChCompPrmDesc(prm) : GetChCompPrmDesc(prm); },
         [b](int prm, int e) { return LocateOutDynPrm(b, prm, e); });
}
void WalkFilter(uint8_t* b, CLibValueCtrl& c)
{
    Walk(11, 15, c, [](int prm, int) { return GetChFltPrmDesc(prm); },
         [b](int prm, int e) { return e == 0 ? LocateFltRel(b, prm) : nullptr; });
}
void WalkEq(uint8_t* eq, bool output, CLibValueCtrl& c)
{
    // The element number is the band here. Input and output EQ differ only in their descriptors;
    // the places inside the group are found the same way.
    Walk(54, 60, c,
         [output](int prm, int band) { return output ? GetOutChEqPrmDesc(prm, band) : GetChEqPrmDesc(prm, band); },
         [eq](int prm, int band) { return LocateEqRel(eq, prm, band); });
}

}  // namespace

// --- parameter walks ----------------------------------------------------------

void CLibDataCh::EnumPrms(void* s, CLibValueCtrl& c)
{
    uint8_t* b = static_cast<SLibChPrm*>(s)->mBytes;
    Walk(0, 101, c, GetChPrmDesc, [b](int prm, int e) { return LocateChPrm(b, prm, e); });
}

void CLibDataOutCh::EnumPrms(void* s, CLibValueCtrl& c)
{
    uint8_t* b = static_cast<SLibOutChPrm*>(s)->mBytes;
    Walk(0, 101, c, GetOutChPrmDesc, [b](int prm, int e) { return LocateOutChPrm(b, prm, e); });
}

// The gate walk takes 16 to 38 whole, the parameters of all three gate types included; RecallData
// later picks those of one type.
void CLibDataGate::EnumPrms(void* s, CLibValueCtrl& c) { WalkGate(static_cast<SLibGatePrm*>(s)->mBytes, 16, 38, c); }
void CLibDataComp::EnumPrms(void* s, CLibValueCtrl& c) { WalkComp(static_cast<SLibCompPrm*>(s)->mBytes, 39, 53, c); }

void CLibDataLmt::EnumPrms(void* s, CLibValueCtrl& c)
{
    uint8_t* b = static_cast<SLibLmtPrm*>(s)->mBytes;
    // Both dynamics types are walked, 64 to 69 and 42 to 48, so a capture covers the set that is
    // not in use as well.
    WalkLmt(b, 61, 69, c);
    WalkLmt(b, 42, 48, c);
}

void CLibDataOutComp::EnumPrms(void* s, CLibValueCtrl& c)
{
    CLibDataLmt::EnumPrms(s, c);
    // Byte 1 is the type that CLibDataLmt::RecallData tests, and 1 makes it write 42 to 48 in
    // place of 64 to 69. It is set after the walk, so that whatever the walk put there does not
    // last.
    static_cast<SLibLmtPrm*>(s)->mBytes[1] = 1;
}

void CLibDataFltEq::EnumPrms(void* s, CLibValueCtrl& c)
{
    uint8_t* b = static_cast<SLibFltEqPrm*>(s)->mBytes;
    WalkFilter(b, c);
    // The record holds the filter group first and the EQ group behind it, kChFltGroupSize bytes
    // in; RecallData relies on the same split.
    WalkEq(b + kChFltGroupSize, false, c);
}

void CLibDataOutEq::EnumPrms(void* s, CLibValueCtrl& c) { WalkEq(static_cast<SLibOutEqPrm*>(s)->mBytes, true, c); }

// --- capture --------------------------------------------------------------------

namespace {

template <class Control, class Kind>
bool CaptureWith(Kind* self, void* destination, int kind, int index)
{
    // Both tests come before EnumPrms, so a refused capture leaves the destination as it was.
    if (!destination || !IsChannel(kind, index))
        return false;
    Control read(kind, index);
    self->EnumPrms(destination, read);
    return true;
}

}  // namespace

bool CLibDataCh::CaptureData(void* d, int kind, int index) { return CaptureWith<CLibValueCtrlCh>(this, d, kind, index); }
bool CLibDataOutCh::CaptureData(void* d, int kind, int index)
{
    return CaptureWith<CLibValueCtrlOutCh>(this, d, kind, index);
}
bool CLibDataGate::CaptureData(void* d, int kind, int index)
{
    return CaptureWith<CLibValueCtrlCh>(this, d, kind, index);
}
bool CLibDataComp::CaptureData(void* d, int kind, int index)
{
    return CaptureWith<CLibValueCtrlCh>(this, d, kind, index);
}
bool CLibDataLmt::CaptureData(void* d, int kind, int index) { return CaptureWith<CLibValueCtrlCh>(this, d, kind, index); }
bool CLibDataFltEq::CaptureData(void* d, int kind, int index)
{
    return CaptureWith<CLibValueCtrlCh>(this, d, kind, index);
}
bool CLibDataOutEq::CaptureData(void* d, int kind, int index)
{
    return CaptureWith<CLibValueCtrlOutCh>(this, d, kind, index);
}

// --- recall -----------------------------------------------------------------------

namespace {

// Whole channels: with a filter, the name and prms 1, 2, 3 and 6 stay with
// the channel (the caller's filter is marked).
template <class Kind>
bool RecallWhole(Kind& self, void* source, int kind, int index, CLibRecallFilter* filter)
{
    if (!source || !IsChannel(kind, index))
        return false;
    if (filter) {
        // These are group numbers of CLibChPrmWriter::Run, not parameter numbers: bit 0 keeps 0 to
        // 2, bit 1 keeps 3 and bit 2 keeps 6. Without a filter nothing is marked and those
        // parameters are written too.
        filter->Set(0);
        filter->Set(1);
        filter->Set(2);
    }
    return self.RecallChannel(source, kind, index, filter);
}

template <class Control, class Writer>
bool RunWriter(uint8_t* source, int kind, int index, CLibRecallFilter* filter, CLibValueCtrl::SkipTest skip)
{
    Control write(kind, index, kPrmWriteSet, skip);
    Writer writer(source);
    const int mask = writer.Run(filter, write);
    Notify(NotifyCode(kind), write.GetPairIndex(), mask);
    return true;
}

}  // namespace

bool CLibDataCh::RecallData(void* source, int kind, int index, CLibRecallFilter* filter)
{
    return RecallWhole(*this, source, kind, index, filter);
}

// Goes straight to the writer without testing source or index, so a direct caller must have
// checked both. Bits 0 to 2 are not marked on this way either, so parameters 0 to 3 and 6 are
// written unless the caller's filter keeps them.
bool CLibDataCh::RecallChannel(void* source, int kind, int index, CLibRecallFilter* filter)
{
    return RunWriter<CLibValueCtrlChWrite, CLibChPrmWriterCh>(static_cast<SLibChPrm*>(source)->mBytes, kind, index,
                                                              filter, SkipChannel);
}

bool CLibDataOutCh::RecallData(void* source, int kind, int index, CLibRecallFilter* filter)
{
    return RecallWhole(*this, source, kind, index, filter);
}

bool CLibDataOutCh::RecallChannel(void* source, int kind, int index, CLibRecallFilter* filter)
{
    return RunWriter<CLibValueCtrlOutChWrite, CLibChPrmWriterOutCh>(static_cast<SLibOutChPrm*>(source)->mBytes, kind,
                                                                    index, filter, SkipOutChannel);
}

bool CLibDataGate::RecallData(void* source, int kind, int index, CLibRecallFilter*)
{
    if (!source || !IsChannel(kind, index))
        return false;
    uint8_t* g = static_cast<SLibGatePrm*>(source)->mBytes;
    CLibValueCtrlChWrite write(kind, index, kPrmWriteSet, SkipGate);
    WalkGate(g, 16, 18, write);
    // Byte 1 picks which five parameters go out: a record of type 2 writes 29 to 33 and leaves the
    // channel's 19 to 28 as they are. A value other than 0, 1 or 2 writes only the shared ranges
    // around the switch.
    switch (g[1]) {
    case 1: WalkGate(g, 19, 23, write); break;
    case 2: WalkGate(g, 29, 33, write); break;
    case 0: WalkGate(g, 24, 28, write); break;
    default: break;
    }
    WalkGate(g, 34, 38, write);
    Notify(4, write.GetPairIndex(), kLibMaskGate);
    return true;
}

bool CLibDataComp::RecallData(void* source, int kind, int index, CLibRecallFilter*)
{
    if (!source || !IsChannel(kind, index))
        return false;
    uint8_t* b = static_cast<SLibCompPrm*>(source)->mBytes;
    CLibValueCtrlChWrite write(kind, index, kPrmWriteSet, SkipComp);
    WalkComp(b, 39, 41, write);
    // Only type 0 has its 42 to 48 written; for another type the channel keeps its own values
    // there.
    if (b[1] == 0)
        WalkComp(b, 42, 48, write);
    WalkComp(b, 49, 53, write);
    Notify(4, write.GetPairIndex(), kLibMaskComp);
    return true;
}

// The kinds below refuse a channel kind the console is not told about
// before they write anything: a refused recall leaves the channel as it was.
bool CLibDataLmt::RecallData(void* source, int kind, int index, CLibRecallFilter*)
{
    const int code = NotifyCode(kind);
    if (!source || !IsChannel(kind, index) || code < 0) return false;
    uint8_t* b = static_cast<SLibLmtPrm*>(source)->mBytes;
    CLibValueCtrlChWrite write(kind, index, kPrmWriteSet, SkipLmt);
    WalkLmt(b, 61, 63, write);
    // 61 to 63 are walked for every type; type 0 adds 64 to 69, type 1 adds 42 to 48, and another
    // value adds neither.
    if (b[1] == 0)
        WalkLmt(b, 64, 69, write);
    else if (b[1] == 1)
        WalkLmt(b, 42, 48, write);
    Notify(code, write.GetPairIndex(), kLibMaskOutDyn);
    return true;
}

bool CLibDataFltEq::RecallData(void* source, int kind, int index, CLibRecallFilter* filter)
{
    if (!source || !IsChannel(kind, index))
        return false;
    // This kind numbers its filter bits in its own way: bit 0 is the filter and bit 1 the EQ,
    // unlike the 17 whole-channel groups.
    const bool keepFilter = IsExcluded(filter, 0);
    const bool keepEq = IsExcluded(filter, 1);
    // Tested before the channel kind, so keeping both reports success even for a kind refused
    // below.
    if (keepFilter && keepEq)
        return true;
    // MTX has a notify code, 7, yet is refused here; CLibDataOutEq::RecallData accepts it.
    const int code = kind == kTargetChMtx ? -1 : NotifyCode(kind);
    if (code < 0) return false;
    uint8_t* b = static_cast<SLibFltEqPrm*>(source)->mBytes;
    CLibValueCtrlChWrite write(kind, index, kPrmWriteSet);
    int mask = 0;
    if (!keepFilter) {
        WalkFilter(b, write);
        mask |= kLibMaskFilter;
    }
    if (!keepEq) {
        WalkEq(b + kChFltGroupSize, false, write);
        mask |= kLibMaskEq;
    }
    Notify(code, write.GetPairIndex(), mask);
    return true;
}

bool CLibDataOutEq::RecallData(void* source, int kind, int index, CLibRecallFilter* filter)
{
    if (!source || !IsChannel(kind, index))
        return false;
    // Bit 1 means the EQ, as in CLibDataFltEq; bit 0 has no effect here.
    if (IsExcluded(filter, 1))
        return true;
    const int code = NotifyCode(kind);
    if (code < 0) return false;
    CLibValueCtrlOutChWrite write(kind, index, kPrmWriteSet);
    WalkEq(static_cast<SLibOutEqPrm*>(source)->mBytes, true, write);
    Notify(code, write.GetPairIndex(), kLibMaskEq);
    return true;
}
