// Recall filters: a set bit keeps that item of the target unchanged when a
// library entry is recalled; a filter whose enabled word is 0 keeps nothing.
#pragma once

#include "console/runtime/DataBitMap.h"

class CPrmRW;

class CLibRecallFilter : public CDataBitMap {
public:
    explicit CLibRecallFilter(int bitCount, uint8_t* buffer = nullptr) : CDataBitMap(bitCount, buffer) {}
    // Own buffer, the source's bit count, set bits and enabled word.
    CLibRecallFilter(CLibRecallFilter& source);

    virtual int IsEnabled() { return mEnabled; }
    virtual void SetEnabled(int enabled) { mEnabled = enabled; }

protected:
    int mEnabled = 1;
};

// The filter that ends a preview: bit i is set exactly when the source's bit
// i is clear.
class CLibPreviewFilter : public CLibRecallFilter {
public:
    explicit CLibPreviewFilter(CLibRecallFilter& source);
};

// Marks the output-patchbay send port (input-patchbay return port) of every
// external insert that is on in store (null: the current-scene store).
void MarkExtInsSendPorts(CDataBitMap* map, CPrmRW* store);
void MarkExtInsReturnPorts(CDataBitMap* map, CPrmRW* store);
