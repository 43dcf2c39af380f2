// Table records: a byte table with a little-endian length word, and a bit
// table with a big-endian bit count.
#pragma once

#include <cstdint>
#include <vector>

#include "console/runtime/DataBitMap.h"
#include "console/project/format/DLPJPrm.h"

// Body: u16 length in little-endian order (the one such word of the file
// format), then the bytes.  Reading fills at most the capacity; the rest of
// the table keeps its cleared zeroes.
template <class T>
class CDLPJTablePrm : public CDLPJPrm {
    static_assert(sizeof(T) == 1, "a table of bytes");

public:
    CDLPJTablePrm(CDLPJPrm* parent, const char* tag, int capacity);

    void Clear() override;
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    T* GetData() { return mTable.data(); }
    int GetCapacity() const { return static_cast<int>(mTable.size()); }

protected:
    std::vector<T> mTable;
};

extern template class CDLPJTablePrm<char>;

// Body: u16 big-endian bit count, then (count + 7) / 8 bytes; bit i is bit
// (i mod 8), least significant first, of byte i / 8.  Reading fills at most
// the capacity; bits at and above the file's count keep their cleared 0.
class CDLPJBitTablePrm : public CDLPJPrm {
public:
    CDLPJBitTablePrm(CDLPJPrm* parent, const char* tag, int bitCount);

    void Clear() override { mBits.ClearAll(); }
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    CDataBitMap& GetBits() { return mBits; }
    int GetBitCount() const { return mBits.GetBitCount(); }

protected:
    CDataBitMap mBits;
};
