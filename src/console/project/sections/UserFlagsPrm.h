// Shared pieces of the user account records: the binding to a 236-byte user
// account (group | element, block 0x18), and the record of switch bytes that
// several of them are: each body byte carries one element of a group in a
// fixed file order.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "console/project/format/DLPJPrm.h"
#include "console/project/sections/MixRecBinding.h"

// The groups of one user account.
class CUserRecBinding : public CMixRecBinding {
public:
    explicit CUserRecBinding(uint8_t* account);
};

// A fixed body of switch bytes; Clear sets every byte to 1.
class CDLPJUserFlagsPrm : public CDLPJPrm {
public:
    static constexpr int kMaxBytes = 16;

    // size: the body's bytes (at most kMaxBytes).
    CDLPJUserFlagsPrm(CDLPJPrm* parent, const char* tag, int size);

    void Clear() override { mBytes.fill(1); }
    int ReadBody(CDLPJDataStreamChunk* chunk) override { return ReadFixedBody(chunk, mBytes.data(), mSize); }
    bool WriteBody(CDLPJDataStreamChunk* chunk) override { return WriteFixedBody(chunk, mBytes.data(), mSize); }

    std::array<uint8_t, kMaxBytes> mBytes{};

protected:
    int mSize;
};

// Body byte k is element order[k] of group (-1: a byte always written as 1
// and never loaded).  Loading sets an element to 1 when any of its bytes is
// not 0, so an element may travel in more than one byte.
class CDLPJConvUserFlagsPrm : public CDLPJUserFlagsPrm {
public:
    CDLPJConvUserFlagsPrm(CDLPJPrm* parent, const char* tag, const CMixRecBinding* account, int group,
                          std::initializer_list<int8_t> order);

    void Import() override;
    void Export() override;

private:
    const CMixRecBinding* mAccount;
    int mGroup;
    std::array<int8_t, kMaxBytes> mOrder{};
};

// A switch record a file may lack (its switches then keep what they held).
class CDLPJConvUserOptionalFlagsPrm : public CDLPJConvUserFlagsPrm {
public:
    using CDLPJConvUserFlagsPrm::CDLPJConvUserFlagsPrm;
    bool IsRequired(uint16_t, int16_t) override { return false; }
};
