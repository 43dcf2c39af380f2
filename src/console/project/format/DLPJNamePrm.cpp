/*
 * Reads and writes a name as a length byte and characters, with an optional extension byte
 * following in the same chunk. The buffer is kept blank-padded and the full capacity is written,
 * while reading accepts shorter and longer names.
 */
#include "console/project/format/DLPJNamePrm.h"

#include <algorithm>
#include <cstring>

#include "console/params/id/PrmStorage.h"

CDLPJNameExtPrm::CDLPJNameExtPrm(CDLPJPrm* parent) : CDLPJPrm(parent, nullptr) {}

int CDLPJNameExtPrm::ReadChunk(CDataStream* stream)
{
    return stream->ReadFull(&mValue, 1) ? 0 : StreamFailure(stream);
}

bool CDLPJNameExtPrm::WriteChunk(CDataStreamRW* stream)
{
    return stream->WriteFull(&mValue, 1);
}

CDLPJConvNameExtPrm::CDLPJConvNameExtPrm(CDLPJPrm* parent, uint8_t* storage, const SPrmDesc* desc)
    : CDLPJNameExtPrm(parent), mStorage(storage), mDesc(desc)
{
}

void CDLPJConvNameExtPrm::Import()
{
    if (const uint8_t* s = GetStorage())
        mValue = *s;
}

void CDLPJConvNameExtPrm::Export()
{
    const SPrmDesc* desc = GetDesc();
    uint8_t* storage = GetStorage();
    if (!desc || !storage)
        return;
    // Clamped to the descriptor's range: with a maximum of 99, a cleared value of 255 is stored as
    // 99.
    WritePrmValue(desc, storage, std::clamp(static_cast<int>(mValue), desc->mMin, desc->mMax));
}

// ---------------------------------------------------------------------------

CDLPJNamePrm::CDLPJNamePrm(CDLPJPrm* parent, int capacity, CDLPJNameExtPrm* extension)
    : CDLPJPrm(parent, "NAME"), mCapacity(std::clamp(capacity, 0, kMaxCapacity)), mExtension(extension)
{
    CDLPJNamePrm::Clear();
}

void CDLPJNamePrm::Clear()
{
    std::memset(mName, ' ', sizeof mName);
}

void CDLPJNamePrm::SetName(const char* text)
{
    // Blanking first removes the tail of a longer earlier name.
    Clear();
    const std::size_t n = text ? std::min(std::strlen(text), static_cast<std::size_t>(mCapacity)) : 0;
    std::memcpy(mName, text, n);
}

int CDLPJNamePrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    uint8_t length = 0;
    if (!chunk->ReadFull(&length, 1))
        return StreamFailure(chunk);
    if (length != 0) {
        // With capacity 8 and a stored length of 12, 8 characters are read and 4 skipped. A
        // shorter name leaves the rest of mName as it was, so blanks there depend on an earlier
        // Clear.
        const int n = std::min(static_cast<int>(length), mCapacity);
        if (!chunk->ReadFull(mName, n))
            return StreamFailure(chunk);
        // Characters beyond the capacity are passed over, so that the
        // extension is read from its own place.
        if (length > n && !chunk->Skip(length - n))
            return StreamFailure(chunk);
    }
    // The extension is optional in the file: if the chunk ends after the characters, its value
    // stays as it was.
    if (mExtension && chunk->GetPosition() < chunk->GetSize())
        return ReadChildHere(mExtension, chunk);
    return 0;
}

bool CDLPJNamePrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    // The capacity was limited to 255 on construction, so it fits the length byte.
    const auto length = static_cast<uint8_t>(mCapacity);
    return chunk->WriteFull(&length, 1) && chunk->WriteFull(mName, mCapacity) && SaveChild(mExtension, chunk);
}
