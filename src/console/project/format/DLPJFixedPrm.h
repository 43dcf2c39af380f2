// A record whose body is one fixed structure.
//
// Body is a plain structure of the file's fields in host order whose default
// member values are the record's defaults and whose Swap() reverses each
// multi-byte field.  A shorter body in a file fills only the leading fields;
// a longer one has its tail skipped.
#pragma once

#include "console/project/format/DLPJPrm.h"

template <class Body>
class CDLPJFixedPrm : public CDLPJPrm {
public:
    CDLPJFixedPrm(CDLPJPrm* parent, const char* tag) : CDLPJPrm(parent, tag) {}

    void Clear() override { mBody = Body{}; }
    void SwapOrder() override { mBody.Swap(); }
    int ReadBody(CDLPJDataStreamChunk* chunk) override { return ReadFixedBody(chunk, &mBody, sizeof(Body)); }
    bool WriteBody(CDLPJDataStreamChunk* chunk) override { return WriteFixedBody(chunk, &mBody, sizeof(Body)); }
    std::span<uint8_t> HeldBody() override { return {reinterpret_cast<uint8_t*>(&mBody), sizeof(Body)}; }

    Body mBody{};
};
