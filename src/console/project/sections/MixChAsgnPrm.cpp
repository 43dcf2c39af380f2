/*
 * Packs assignment bytes into a bit table for saving and unpacks them again on loading. The shared
 * loops ask ByteOf for each bit's byte, so a subclass with scattered bytes overrides only that; a
 * null byte is skipped both ways.
 */
#include "console/project/sections/MixChAsgnPrm.h"

namespace {
constexpr int kChBits = 32;
constexpr int kMainBits = 3;
constexpr int kMainCBit = 2;
constexpr int kAuxBits = 8;
constexpr int kMtxBits = 4;
}  // namespace

CDLPJConvMixChAsgnPrm::CDLPJConvMixChAsgnPrm(CDLPJPrm* parent, const char* tag, int bitCount, uint8_t* bytes)
    : CDLPJBitTablePrm(parent, tag, bitCount), mBytes(bytes)
{
}

uint8_t* CDLPJConvMixChAsgnPrm::ByteOf(int bit)
{
    return mBytes ? mBytes + bit : nullptr;
}

void CDLPJConvMixChAsgnPrm::Import()
{
    // Bits are only set here, never cleared, so the table has to be empty beforehand.
    for (int i = 0; i < GetBitCount(); ++i)
        if (const uint8_t* b = ByteOf(i); b && *b != 0)
            mBits.Set(i);
}

void CDLPJConvMixChAsgnPrm::Export()
{
    for (int i = 0; i < GetBitCount(); ++i)
        if (uint8_t* b = ByteOf(i))
            *b = mBits.Test(i) ? 1 : 0;
}

CDLPJConvMixChAsgnChPrm::CDLPJConvMixChAsgnChPrm(CDLPJPrm* parent, const char* tag, uint8_t* bytes)
    : CDLPJConvMixChAsgnPrm(parent, tag, kChBits, bytes)
{
}

CDLPJConvMixChAsgnMainPrm::CDLPJConvMixChAsgnMainPrm(CDLPJPrm* parent, const char* tag, uint8_t* mainLR, uint8_t* mainC)
    : CDLPJConvMixChAsgnPrm(parent, tag, kMainBits, mainLR), mMainC(mainC)
{
}

uint8_t* CDLPJConvMixChAsgnMainPrm::ByteOf(int bit)
{
    // MAIN C is found apart from the L/R pair: bits 0 and 1 are mainLR[0] and mainLR[1], bit 2 is
    // *mMainC, and either pointer may be null alone.
    return bit == kMainCBit ? mMainC : CDLPJConvMixChAsgnPrm::ByteOf(bit);
}

CDLPJConvMixChAsgnAuxPrm::CDLPJConvMixChAsgnAuxPrm(CDLPJPrm* parent, const char* tag, uint8_t* bytes)
    : CDLPJConvMixChAsgnPrm(parent, tag, kAuxBits, bytes)
{
}

CDLPJConvMixChAsgnMtxPrm::CDLPJConvMixChAsgnMtxPrm(CDLPJPrm* parent, const char* tag, uint8_t* bytes)
    : CDLPJConvMixChAsgnPrm(parent, tag, kMtxBits, bytes)
{
}
