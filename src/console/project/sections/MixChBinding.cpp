/*
 * Picks, by strip kind, the descriptor look-up, the locating function and the table of places that
 * a strip's binding works with. The tables are static and shared by all bindings of a kind. Input
 * and output-channel strips also get their own limit functions, which use the same tables.
 */
#include "console/project/sections/MixChBinding.h"

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"

namespace {

// The byte after prm 10 of the input-channel record.
constexpr int kChMainSendPointOffset = 15;

MixDescFn DescOfKind(MixChKind kind)
{
    switch (kind) {
    case MixChKind::kInput: return GetChPrmDesc;
    case MixChKind::kAux: return GetAuxPrmDesc;
    case MixChKind::kMain: return GetMainPrmDesc;
    case MixChKind::kMtx: return GetMtxPrmDesc;
    case MixChKind::kOutCh: return GetOutChPrmDesc;
    }
    // Reached only by a value outside the enumeration.
    return nullptr;
}

MixLocateFn LocateOfKind(MixChKind kind)
{
    switch (kind) {
    case MixChKind::kInput: return LocateChPrm;
    case MixChKind::kAux: return LocateAuxPrm;
    case MixChKind::kMain: return LocateMainPrm;
    case MixChKind::kMtx: return LocateMtxPrm;
    case MixChKind::kOutCh: return LocateOutChPrm;
    }
    return nullptr;
}

const CMixRecPlaces& InputPlaces()
{
    // Built on the first call and kept; the count covers parameters 0 to kChPrmLast.
    static const CMixRecPlaces input(GetChPrmDesc, LocateChPrm, kChPrmLast + 1);
    return input;
}

const CMixRecPlaces& OutChPlaces()
{
    static const CMixRecPlaces outCh(GetOutChPrmDesc, LocateOutChPrm, kChPrmLast + 1);
    return outCh;
}

// The table of a kind's places, made on first use.
const CMixRecPlaces* PlacesOfKind(MixChKind kind)
{
    // These three are built on the first call for whatever kind; the input and output-channel
    // tables have functions of their own because the limits need them too.
    static const CMixRecPlaces aux(GetAuxPrmDesc, LocateAuxPrm, kChPrmLast + 1);
    static const CMixRecPlaces main(GetMainPrmDesc, LocateMainPrm, kChPrmLast + 1);
    static const CMixRecPlaces mtx(GetMtxPrmDesc, LocateMtxPrm, kChPrmLast + 1);
    switch (kind) {
    case MixChKind::kInput: return &InputPlaces();
    case MixChKind::kAux: return &aux;
    case MixChKind::kMain: return &main;
    case MixChKind::kMtx: return &mtx;
    case MixChKind::kOutCh: return &OutChPlaces();
    }
    return nullptr;
}

// The descriptor of a kind's table, else of its look-up.
const SPrmDesc* Limit(const CMixRecPlaces& places, MixDescFn desc, int prm, int element)
{
    const SPrmDesc* found = nullptr;
    int offset = 0;
    // A parameter the table does not hold is still looked up directly. The offset is required by
    // Find but not used.
    return places.Find(prm, element, &found, &offset) ? found : desc(prm, element);
}

}  // namespace

const SPrmDesc* InputChLimit(int prm, int element)
{
    return Limit(InputPlaces(), GetChPrmDesc, prm, element);
}

const SPrmDesc* OutputChLimit(int prm, int element)
{
    return Limit(OutChPlaces(), GetOutChPrmDesc, prm, element);
}

// The base is built before mKind is set, so the helpers take the kind as an argument.
CMixChBinding::CMixChBinding(MixChKind kind, uint8_t* record)
    : CMixRecBinding(DescOfKind(kind), LocateOfKind(kind), PlacesOfKind(kind), record), mKind(kind)
{
    // The input channel's ranges are its own, and so are the output
    // channel's (the other output strips have tables of their own).
    if (kind == MixChKind::kInput)
        SetOwnLimit(InputChLimit);
    else if (kind == MixChKind::kOutCh)
        SetOwnLimit(OutputChLimit);
}

uint8_t* CMixChBinding::MainSendPoint() const
{
    // The offset holds for the input record's layout only, so other kinds and an unbound strip
    // give null.
    return GetRecord() && mKind == MixChKind::kInput ? GetRecord() + kChMainSendPointOffset : nullptr;
}
