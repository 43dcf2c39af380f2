// A record whose body is a counted list of element records (a u16 big-endian
// count, then the elements): the board ports, the Vesk patch lists, the
// effect racks and the recorder channels.
#pragma once

#include "console/project/format/DLPJPrm.h"

class CDLPJListPrm : public CDLPJPrm {
public:
    using CDLPJPrm::CDLPJPrm;

    // Element i, or null at and above the count.
    virtual CDLPJPrm* GetElement(int) { return nullptr; }
    virtual int GetElementCount() { return 0; }

    // min(file count, GetElementCount) elements, stopping at the first result
    // that is refused.
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    // GetElementCount and every element.
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;
};
