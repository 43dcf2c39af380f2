// Name records: a "NAME" chunk of a fixed number of characters, optionally
// followed by a one-byte extension that has no chunk of its own.
#pragma once

#include <cstdint>

#include "console/params/id/PrmDesc.h"
#include "console/project/format/DLPJPrm.h"

// The byte after a name's characters (255 when cleared).
class CDLPJNameExtPrm : public CDLPJPrm {
public:
    explicit CDLPJNameExtPrm(CDLPJPrm* parent);

    void Clear() override { mValue = 0xFF; }
    // One byte from the name's chunk: 0, or the chunk's code.
    int ReadChunk(CDataStream* stream) override;
    bool WriteChunk(CDataStreamRW* stream) override;
    std::span<uint8_t> HeldBody() override { return {&mValue, 1}; }

    uint8_t mValue = 0xFF;
};

// An extension byte bound to a byte of a memory image, limited to a
// descriptor's range when stored.
class CDLPJConvNameExtPrm : public CDLPJNameExtPrm {
public:
    CDLPJConvNameExtPrm(CDLPJPrm* parent, uint8_t* storage, const SPrmDesc* desc);

    void Import() override;
    void Export() override;

protected:
    // The bound byte (null: nothing to import or export).
    virtual uint8_t* GetStorage() { return mStorage; }
    virtual const SPrmDesc* GetDesc() { return mDesc; }

    uint8_t* mStorage;
    const SPrmDesc* mDesc;
};

// Body: u8 length, that many characters, then the extension byte when the
// record has one.  Written with its full capacity.
class CDLPJNamePrm : public CDLPJPrm {
public:
    static constexpr int kMaxCapacity = 255;

    CDLPJNamePrm(CDLPJPrm* parent, int capacity, CDLPJNameExtPrm* extension = nullptr);

    // Blanks.
    void Clear() override;
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;
    // The characters, then the extension.
    std::span<uint8_t> HeldBody() override { return {reinterpret_cast<uint8_t*>(mName), std::size_t(mCapacity)}; }
    void VisitChildren(CDLPJRecordVisitor& visitor) override
    {
        if (mExtension) mExtension->VisitRecords(visitor);
    }

    // The characters of text up to its end, then blanks.
    void SetName(const char* text);
    const char* GetName() const { return mName; }
    int GetCapacity() const { return mCapacity; }

protected:
    char mName[kMaxCapacity];
    int mCapacity;
    CDLPJNameExtPrm* mExtension;
};
