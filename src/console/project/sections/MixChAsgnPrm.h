// Assignment bit tables: which strips a talkback, oscillator, mute group or
// DCA group feeds, packed from one memory byte per strip into one bit per
// strip.  The owning record gives the tag and the bytes.
#pragma once

#include <cstdint>

#include "console/project/format/DLPJTablePrm.h"

// One bit per byte of a run of consecutive assignment bytes.  Import sets bit
// i when byte i is not 0; Export writes each byte as 1 or 0 directly.
class CDLPJConvMixChAsgnPrm : public CDLPJBitTablePrm {
public:
    CDLPJConvMixChAsgnPrm(CDLPJPrm* parent, const char* tag, int bitCount, uint8_t* bytes);

    void Import() override;
    void Export() override;
    // Points the table at another run of bytes (null: nothing to convert).
    void Rebind(uint8_t* bytes) { mBytes = bytes; }

protected:
    // The byte of bit i, or null.
    virtual uint8_t* ByteOf(int bit);

    uint8_t* mBytes;
};

// Input channels 1-32.
class CDLPJConvMixChAsgnChPrm : public CDLPJConvMixChAsgnPrm {
public:
    CDLPJConvMixChAsgnChPrm(CDLPJPrm* parent, const char* tag, uint8_t* bytes);
};

// MAIN L and MAIN R (two consecutive bytes) and MAIN C (a byte of its own).
class CDLPJConvMixChAsgnMainPrm : public CDLPJConvMixChAsgnPrm {
public:
    CDLPJConvMixChAsgnMainPrm(CDLPJPrm* parent, const char* tag, uint8_t* mainLR, uint8_t* mainC);
    void Rebind(uint8_t* mainLR, uint8_t* mainC)
    {
        CDLPJConvMixChAsgnPrm::Rebind(mainLR);
        mMainC = mainC;
    }

protected:
    uint8_t* ByteOf(int bit) override;

    uint8_t* mMainC;
};

// AUX 1-8.
class CDLPJConvMixChAsgnAuxPrm : public CDLPJConvMixChAsgnPrm {
public:
    CDLPJConvMixChAsgnAuxPrm(CDLPJPrm* parent, const char* tag, uint8_t* bytes);
};

// MTX 1-4.
class CDLPJConvMixChAsgnMtxPrm : public CDLPJConvMixChAsgnPrm {
public:
    CDLPJConvMixChAsgnMtxPrm(CDLPJPrm* parent, const char* tag, uint8_t* bytes);
};
