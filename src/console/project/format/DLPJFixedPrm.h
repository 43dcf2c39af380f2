// A record whose body is one fixed structure.
//
// Body is a plain structure of the file's fields in host order whose default
// member values are the record's defaults and whose Swap() reverses each
// multi-byte field.  A shorter body in a file fills only the leading fields;
// a longer one has its tail skipped.
#pragma once

#include <cstring>

#include "console/project/format/DLPJPrm.h"

template <class Body>
class CDLPJFixedPrm : public CDLPJPrm {
public:
    CDLPJFixedPrm(CDLPJPrm* parent, const char* tag) : CDLPJPrm(parent, tag) {}

    void Clear() override { mBody = Body{}; }
    void SwapOrder() final { mBody.Swap(); }
    int ReadBody(CDLPJDataStreamChunk* chunk) override { return ReadFixedBody(chunk, &mBody, sizeof(Body)); }
    bool WriteBody(CDLPJDataStreamChunk* chunk) override { return WriteFixedBody(chunk, &mBody, sizeof(Body)); }
    std::span<uint8_t> HeldBody() final { return {reinterpret_cast<uint8_t*>(&mBody), sizeof(Body)}; }
    // The plan's steps without the calls: the body is the whole held body,
    // and one taken from the file replaces the swapped defaults outright.
    PlanStep SaveHeld(uint8_t* to, std::size_t room) final
    {
        Clear();
        Import();
        mBody.Swap();
        if (!to || room != sizeof(Body)) return PlanStep::kMisfit;
        std::memcpy(to, &mBody, sizeof(Body));
        return PlanStep::kCopied;
    }
    bool LoadHeld(const uint8_t* from) final
    {
        Clear();  // and whatever else the record keeps
        if (from)
            std::memcpy(&mBody, from, sizeof(Body));
        else
            mBody.Swap();
        return true;
    }
    void StoreLoaded() final
    {
        mBody.Swap();
        Export();
    }

    Body mBody{};
};
