// A whole personal-mixer unit image in a project file: the record "PIBO" of
// the personal-mixer section and of every entry of the personal-mixer memory
// library.
//
//   "PIBO" { "SYS " (the 32-byte unit section), "MIX " (the 2010-byte memory section) }
//
// Both chunks are fixed bodies in big-endian order: a shorter one keeps the
// defaults of a new unit image for the rest, a longer one has its tail
// skipped.
#pragma once

#include <cstdint>

#include "console/data/pmm/QuilloPrmRW.h"
#include "console/project/format/DLPJPrm.h"

class CDLPJQuilloPrm : public CDLPJPrm {
public:
    explicit CDLPJQuilloPrm(CDLPJPrm* parent);

    // A new unit image without a name ("NO NAME ").
    void Clear() override;
    void SwapOrder() override;
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    // Each reads its chunk after the previous one or, failing that, from the
    // start of the body.
    virtual int ReadSysChunk(CDataStream* stream);
    virtual int ReadMixChunk(CDataStream* stream);

    const uint8_t* GetImage() const { return mImage.mBytes; }

protected:
    // One part of the image as a chunk of its own.
    class CSection : public CDLPJPrm {
    public:
        CSection(CDLPJQuilloPrm* owner, const char* tag, int offset, int size)
            : CDLPJPrm(owner, tag), mOwner(owner), mOffset(offset), mSize(size)
        {
        }
        int ReadBody(CDLPJDataStreamChunk* chunk) override;
        bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    private:
        CDLPJQuilloPrm* mOwner;
        int mOffset;
        int mSize;
    };

    QuilloUnitImage mImage{};
    CSection mSys;
    CSection mMix;
};

// Bound to a unit image: saving copies it in, loading copies the record's
// image out, each parameter brought into its range first.
class CDLPJConvQuilloPrm : public CDLPJQuilloPrm {
public:
    CDLPJConvQuilloPrm(CDLPJPrm* parent, uint8_t* image) : CDLPJQuilloPrm(parent), mBound(image) {}

    void Bind(uint8_t* image) { mBound = image; }
    void Import() override;
    void Export() override;

private:
    uint8_t* mBound;
};
