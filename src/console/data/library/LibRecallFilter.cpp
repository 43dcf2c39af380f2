/*
 * Copies or inverts a recall filter bit by bit, and marks in a bitmap the patchbay port of each
 * external insert whose on parameter is nonzero in a store.
 */
#include "console/data/library/LibRecallFilter.h"

#include "console/params/id/FxAlgorithm.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/SceneRW.h"

CLibRecallFilter::CLibRecallFilter(CLibRecallFilter& source) : CDataBitMap(source.GetBitCount())
{
    for (int i = 0; i < source.GetBitCount(); ++i) {
        if (source.Test(i))
            Set(i);
    }
    mEnabled = source.IsEnabled();
}

CLibPreviewFilter::CLibPreviewFilter(CLibRecallFilter& source) : CLibRecallFilter(source.GetBitCount())
{
    for (int i = 0; i < source.GetBitCount(); ++i) {
        if (!source.Test(i))
            Set(i);
    }
    // The enabled word is copied, not inverted, so the complement of a disabled filter is disabled
    // too.
    mEnabled = source.IsEnabled();
}

namespace {

void MarkExtInsPorts(CDataBitMap* map, CPrmRW* store, int (*port)(int))
{
    if (!map)
        return;
    if (!store)
        store = gCurSceneRW;
    if (!store)
        return;
    // Bits are only set here, so marks already in the map stay, even for inserts that are off.
    for (int n = 0; n < 4; ++n) {
        if (store->Get(GetExtInsPrmId(n, 2)) != 0)
            map->SetBit(port(n));
    }
}

}  // namespace

void MarkExtInsSendPorts(CDataBitMap* map, CPrmRW* store)
{
    MarkExtInsPorts(map, store, &GetExtInsSendPort);
}

void MarkExtInsReturnPorts(CDataBitMap* map, CPrmRW* store)
{
    MarkExtInsPorts(map, store, &GetExtInsReturnPort);
}
