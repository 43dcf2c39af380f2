// The channel parameter writer: writes a whole channel record group by
// group through a value control, leaving out the groups a 17-bit recall
// filter keeps, and reports the groups it wrote as a mask for the console.
#pragma once

#include <cstdint>

#include "console/data/library/LibRecallFilter.h"
#include "console/data/library/LibValueCtrl.h"
#include "console/params/id/PrmLayout.h"

// The recall filter of whole channels (a set bit keeps that group).
class CChLibManagerBase {
public:
    class CFilter : public CLibRecallFilter {
    public:
        CFilter() : CLibRecallFilter(17) {}
    };
};

// Parameter layouts the writer walks.
struct SLibLayoutCh {
    static const SPrmDesc* Desc(int prm, int e) { return GetChPrmDesc(prm, e); }
    static uint8_t* Locate(uint8_t* r, int prm, int e) { return LocateChPrm(r, prm, e); }
};
struct SLibLayoutOutCh {
    static const SPrmDesc* Desc(int prm, int e) { return GetOutChPrmDesc(prm, e); }
    static uint8_t* Locate(uint8_t* r, int prm, int e) { return LocateOutChPrm(r, prm, e); }
};
struct SLibLayoutAux {
    static const SPrmDesc* Desc(int prm, int e) { return GetAuxPrmDesc(prm, e); }
    static uint8_t* Locate(uint8_t* r, int prm, int e) { return LocateAuxPrm(r, prm, e); }
};
struct SLibLayoutMain {
    static const SPrmDesc* Desc(int prm, int e) { return GetMainPrmDesc(prm, e); }
    static uint8_t* Locate(uint8_t* r, int prm, int e) { return LocateMainPrm(r, prm, e); }
};
struct SLibLayoutMtx {
    static const SPrmDesc* Desc(int prm, int e) { return GetMtxPrmDesc(prm, e); }
    static uint8_t* Locate(uint8_t* r, int prm, int e) { return LocateMtxPrm(r, prm, e); }
};

// Group masks reported to the console.
enum : int {
    // Run combines these with OR. Some groups report 0, such as parameters 0 to 3, so the mask is
    // not a full list of what was written.
    kLibMaskPolarity = 0x1,
    kLibMaskAtt = 0x2,
    kLibMaskFilter = 0x4,
    kLibMaskGate = 0x8,
    kLibMaskComp = 0x10,
    kLibMaskEq = 0x20,
    kLibMaskSends = 0x40,
    kLibMaskFader = 0x80,
    kLibMaskPan = 0x100,
    kLibMaskOutDyn = 0x400,
    kLibMaskDirect = 0x800,
    kLibMaskDelay = 0x1000,
};

template <class T>
class CLibChPrmWriter {
public:
    // The source is borrowed and must outlive the writer; the filter is owned. A default one is
    // made at once so that Prepare and IsKept have a filter even when Run is given null.
    explicit CLibChPrmWriter(uint8_t* source) : mSource(source), mFilter(new CChLibManagerBase::CFilter) {}
    virtual ~CLibChPrmWriter() { delete mFilter; }
    // A copy would delete the same filter a second time.
    CLibChPrmWriter(const CLibChPrmWriter&) = delete;
    CLibChPrmWriter& operator=(const CLibChPrmWriter&) = delete;

    // Every element of the parameters first .. last that the layout has.
    virtual void WriteRange(int first, int last, CLibValueCtrl& control)
    {
        for (int prm = first; prm <= last; ++prm) {
            const SPrmDesc* desc = T::Desc(prm, 0);
            for (int e = 0; desc && e < desc->mCount; ++e)
                control.Apply(T::Desc(prm, e), T::Locate(mSource, prm, e), prm, e);
        }
    }
    // Runs before any group is tested, so bits set here still decide what is written.
    virtual void Prepare(CLibRecallFilter*, CLibValueCtrl&) {}
    virtual void Finish(int, CLibValueCtrl&) {}

    // Writes every group the filter (null: none) does not keep; the mask.
    int Run(CLibRecallFilter* filter, CLibValueCtrl& control)
    {
        if (filter) {
            delete mFilter;
            // A copy is taken because Prepare may mark further bits, and those must not show up in
            // the caller's filter.
            mFilter = new CLibRecallFilter(*filter);
        }
        Prepare(mFilter, control);
        int mask = 0;
        auto group = [&](int bit, int first, int last, int groupMask) {
            if (IsKept(bit))
                return;
            WriteRange(first, last, control);
            mask |= groupMask;
        };
        // Bits and parameter numbers run in different orders, and several ranges can share a bit:
        // bit 11 holds 10, 75 to 78, 95 and 96. Parameters 7 and 89 to 92 are in no group and are
        // not written here.
        group(0, 0, 2, 0);
        group(1, 3, 3, 0);
        group(3, 4, 4, kLibMaskPolarity);
        group(4, 5, 5, kLibMaskAtt);
        group(2, 6, 6, 0);
        group(12, 8, 8, kLibMaskFader);
        group(13, 9, 9, kLibMaskPan);
        group(11, 10, 10, kLibMaskFader);
        group(5, 11, 15, kLibMaskFilter);
        group(6, 16, 38, kLibMaskGate);
        group(7, 39, 53, kLibMaskComp);
        group(8, 54, 60, kLibMaskEq);
        group(9, 61, 69, kLibMaskOutDyn);
        if (!IsKept(10)) {
            WriteRange(70, 74, control);
            WriteRange(84, 88, control);
            mask |= kLibMaskSends;
        }
        group(11, 75, 78, 0);
        group(14, 79, 83, kLibMaskDirect);
        group(16, 99, 101, kLibMaskDelay);
        group(15, 93, 93, kLibMaskPan);
        group(15, 94, 94, kLibMaskPan);
        group(11, 95, 95, kLibMaskFader);
        group(11, 96, 96, kLibMaskFader);
        // No bit guards 97 and 98: they are written under every filter and add nothing to the
        // mask.
        WriteRange(97, 97, control);
        WriteRange(98, 98, control);
        Finish(mask, control);
        return mask;
    }

protected:
    // While the filter is not enabled its bits do not count.
    bool IsKept(int bit) { return mFilter->IsEnabled() != 0 && mFilter->Test(bit); }

    uint8_t* mSource;
    CLibRecallFilter* mFilter;
};

// The bus writers: the target's dynamics switch to the source's type only
// together with the parameters of that type.
template <class T, int DynOffset>
class CLibChPrmWriterBus : public CLibChPrmWriter<T> {
public:
    using CLibChPrmWriter<T>::CLibChPrmWriter;

    void Prepare(CLibRecallFilter* filter, CLibValueCtrl&) override
    {
        // The type is the byte after DynOffset, byte 65 of the record when that is 64. Type 1 goes
        // with 39 to 53 (bit 7) and type 0 with 61 to 69 (bit 9); the set that does not match is
        // marked as kept, and any other type marks both.
        const int type = this->mSource[DynOffset + 1];
        if (!filter->Test(7) && type != 1)
            filter->Set(7);
        if (!filter->Test(9) && type != 0)
            filter->Set(9);
    }
    void Finish(int mask, CLibValueCtrl& control) override
    {
        const int type = this->mSource[DynOffset + 1];
        // For type 1 Prepare marked bit 9, so 61 and 62 were held back with that group and follow
        // here. If the caller kept bit 7, the mask lacks kLibMaskComp and the target's switch
        // stays as it is.
        if ((mask & kLibMaskComp) && type == 1)
            this->WriteRange(61, 62, control);
        if ((mask & kLibMaskOutDyn) && type == 0)
            this->WriteRange(61, 62, control);
    }
};

// Leaves both hooks empty, so a recall without a filter does not choose gate or compressor
// parameters by the type in the record, as CLibDataGate and CLibDataComp do.
class CLibChPrmWriterCh : public CLibChPrmWriter<SLibLayoutCh> {
public:
    using CLibChPrmWriter::CLibChPrmWriter;
};
// The type is byte 65 here and in the AUX record, but byte 55 in the MAIN and MTX records; a wrong
// offset would let an unrelated byte choose the dynamics set.
class CLibChPrmWriterOutCh : public CLibChPrmWriterBus<SLibLayoutOutCh, 64> {
public:
    using CLibChPrmWriterBus::CLibChPrmWriterBus;
};
class CLibChPrmWriterAux : public CLibChPrmWriterBus<SLibLayoutAux, 64> {
public:
    using CLibChPrmWriterBus::CLibChPrmWriterBus;
};
class CLibChPrmWriterMain : public CLibChPrmWriterBus<SLibLayoutMain, 54> {
public:
    using CLibChPrmWriterBus::CLibChPrmWriterBus;
};
class CLibChPrmWriterMtx : public CLibChPrmWriterBus<SLibLayoutMtx, 54> {
public:
    using CLibChPrmWriterBus::CLibChPrmWriterBus;
};
