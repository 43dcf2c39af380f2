// Record chunks inside a chunk held whole in memory.
//
// A record that is read or written in memory (CDLPJPrm::SetInMemory) copies
// its chunk's body into a buffer with one read, or builds its chunk in a
// buffer and sends it with one write.  Its children then open CDLPJFlatChunk
// in place of CDLPJDataStreamChunk: over the same bytes they give the same
// results, positions, damage and bytes, without a call to the stream per
// header and per body.  A child opened on the innermost open flat chunk of
// the thread is itself flat (CDLPJFlatChunk::Innermost).
#pragma once

#include <cstdint>
#include <vector>

#include "console/project/format/ChunkBytes.h"
#include "console/project/format/DLPJPrm.h"

// The bytes of one chunk held in memory: header (when written), version
// bytes and body.
struct SDLPJFlatBytes {
    uint8_t* data;
    uint32_t capacity;
    // A write that found no room: the chunk is to be written as a stream.
    bool overflow = false;
};

// One write into a flat chunk: the bytes written and where they went in the
// root's bytes.
struct SDLPJWriteNote {
    const void* source;
    int size;
    uint32_t at;
};

class CDLPJFlatChunk final : public CDLPJDataStreamChunk {
public:
    static constexpr int kHeaderSize = chunkbytes::kHeaderSize;

    enum class Root { kRead, kWrite };
    // The chunk whose bytes these are, open.  kRead: bytes->data holds the
    // body from the version bytes on (capacity bytes), the position after
    // them.  kWrite: the header goes to the first 8 bytes (its size word
    // written when the root closes), the version bytes after it.
    CDLPJFlatChunk(SDLPJFlatBytes* bytes, Root root, const char* tag, uint8_t version0 = 0, uint8_t version1 = 0);
    // A child of an open flat chunk, closed until opened.
    CDLPJFlatChunk(CDLPJFlatChunk* parent, const char* tag, uint8_t version0 = 0, uint8_t version1 = 0);
    ~CDLPJFlatChunk() override;

    // stream as the innermost open flat chunk of this thread, or null.
    static CDLPJFlatChunk* Innermost(CDataStream* stream);
    // Notes every write of this thread's flat chunks into notes while set
    // (null: none).
    static void NoteWrites(std::vector<SDLPJWriteNote>* notes);

    bool OpenRead() override;
    bool OpenWrite() override;
    void Close() override;
    int ReadRaw(void* buffer, int n) override;
    bool ReadFull(void* buffer, int n) override { return ReadRaw(buffer, n) == n; }
    int WriteRaw(const void* buffer, int n) override;
    bool WriteFull(const void* buffer, int n) override { return WriteRaw(buffer, n) == n; }
    bool Seek(int position) override;
    bool Skip(int delta) override;
    bool FindChunk() override;

private:
    void Enter();
    // Leaves the parent's position after this chunk's body.
    void Leave();

    SDLPJFlatBytes* mBytes;
    CDLPJFlatChunk* mFlatParent;
    // The innermost open flat chunk before this one opened.
    CDLPJFlatChunk* mOuter = nullptr;
    // Where the body (from the version bytes on) starts in mBytes.
    uint32_t mStart = 0;
};
