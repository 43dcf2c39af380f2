// The streams of library entry bodies.
//
// A body is a sequence of chunks; multi-byte header fields are big-endian:
//   0  id (0-255)       1  version       2  body size (u16)       4  body
// Chunks nest: a container chunk holds other chunks.  Readers look chunks up
// in the order they were written, skipping ids they do not ask for.
//
// Results of the chunk readers: 1 done, -2 the stored version is newer than
// the reader knows, 0 the chunk is missing or a read failed.
#pragma once

#include <cstdint>

#include "console/runtime/DataStream.h"

class CLibDataInfo;
class CLibStat;

// A read and write stream that knows its position (the parent of chunks).
class CLibByteStream : public CDataStreamRW {
public:
    virtual int GetPosition() const = 0;
    // The byte at the position, when the bytes up to the size lie in memory
    // as they are read (a chunk inside then reads them there); else null.
    virtual const uint8_t* ReadPointer() const { return nullptr; }
    // Room for n bytes written at the position, which moves past them (the
    // caller fills them), when the stream keeps its bytes in memory; else
    // null and nothing changes.
    virtual uint8_t* WritePointer(int) { return nullptr; }
};

// The stream over one entry body: reads the stored body in place, or
// collects a written body and hands it to the storage on Close.
class CLibDataStream : public CLibByteStream {
public:
    // Entry `number` of storage; stat goes with a written body (not owned).
    CLibDataStream(CLibDataInfo* storage, int number, const CLibStat* stat = nullptr);
    // A body in memory to read (not owned), without a storage.
    CLibDataStream(const uint8_t* body, int length);
    ~CLibDataStream() override;
    CLibDataStream(const CLibDataStream&) = delete;
    CLibDataStream& operator=(const CLibDataStream&) = delete;

    bool OpenRead() override;
    // Stores a written body (a refusal sets -2) and frees it.
    void Close() override;
    int GetSize() const override;
    int ReadRaw(void* buffer, int n) override;
    bool Seek(int position) override;
    bool Skip(int delta) override;
    void RestoreMark() override { Seek(mMark); }
    void SetMark() override { mMark = mPosition; }
    bool OpenWrite() override;
    int WriteRaw(const void* buffer, int n) override;
    int GetPosition() const override { return mPosition; }
    const uint8_t* ReadPointer() const override { return !mWrite && mRead ? mRead + mPosition : nullptr; }
    uint8_t* WritePointer(int n) override;

    // The written body so far (null in read mode).
    const uint8_t* GetWritten() const { return mWrite; }
    // Frees a written body without storing it.
    void Discard();

private:
    // Room for the bytes up to end (false past the longest body).
    bool Reserve(int64_t end);

    int mNumber;
    uint8_t* mWrite = nullptr;
    int mCapacity = 0;
    int mPosition = 0;
    int mLength = 0;
    int mMark = 0;
    const uint8_t* mRead = nullptr;
    int mReadLength = 0;
    CLibDataInfo* mStorage;
    const CLibStat* mStat;
};

// One chunk inside a parent stream.
class CLibDataStreamChunk : public CLibByteStream {
public:
    CLibDataStreamChunk(CLibByteStream* parent, int id, int version = 0);
    ~CLibDataStreamChunk() override;
    CLibDataStreamChunk(const CLibDataStreamChunk&) = delete;
    CLibDataStreamChunk& operator=(const CLibDataStreamChunk&) = delete;

    // Looks for the id from the parent's position on; on success the parent
    // stands at the body.  On failure the parent goes back where it stood.
    bool FindChunk();
    bool OpenRead() override;
    // Writes the header at the parent's position (-2 when not closed).
    bool OpenWrite() override;
    // Writes the size of a written chunk; leaves the parent after the body.
    void Close() override;
    int GetSize() const override { return mSize; }
    int ReadRaw(void* buffer, int n) override;
    // Delivers what is left up to n; asking for more sets -1.
    int Read(void* buffer, int n) override;
    bool Seek(int position) override;
    bool Skip(int delta) override;
    void RestoreMark() override { Seek(static_cast<int>(mMark)); }
    void SetMark() override { mMark = mPosition; }
    // Fails past 65,535 body bytes (the size field would wrap).
    int WriteRaw(const void* buffer, int n) override;
    int GetPosition() const override { return static_cast<int>(mPosition); }
    const uint8_t* ReadPointer() const override { return mState == 1 && mBody ? mBody + mPosition : nullptr; }

    int GetVersion() const { return mVersion; }
    bool IsOpen() const { return mState != 0; }

private:
    uint8_t mId;
    uint8_t mVersion;
    uint16_t mSize = 0;
    unsigned mPosition = 0;
    unsigned mMark = 0;
    int mState = 0;  // 0 closed, 1 reading, 2 writing
    CLibByteStream* mParent;
    int mBodyStart = 0;  // the parent's position of the body
    // While reading a body that lies in memory: its first byte.  Reads and
    // seeks then stay inside the chunk; the parent catches up on closing.
    const uint8_t* mBody = nullptr;
    // While writing: the header and the body written so far, none of it
    // sent to the parent yet (mKeeping); a small body written in order goes
    // with its header in one write when the chunk closes.
    bool SendKept();
    static constexpr int kKeptMax = 512;
    bool mKeeping = false;
    uint8_t mKept[4 + kKeptMax];
};

constexpr int kLibNameChunkId = 255;

// Writers, each a chunk of its own; false when a write failed.
bool WriteLibNameChunk(CLibByteStream& parent, const char* name, int nameLength);
bool WriteLibFixedChunk(CLibByteStream& parent, int id, int version, const void* data, int length);
bool WriteLibArrayChunk(CLibByteStream& parent, int id, int version, const void* data, int count, int size);

// Readers (see the results above).  The name is padded with blanks.
int ReadLibNameChunk(CLibByteStream& parent, char* name, int nameLength);
int ReadLibFixedChunk(CLibByteStream& parent, int id, int maxVersion, void* data, int length);
// Reads at most capacity elements of size bytes; later ones keep their bytes.
int ReadLibArrayChunk(CLibByteStream& parent, int id, int maxVersion, void* data, int capacity, int size);

// Element containers: the array header (count, element size) followed by
// one sub-container per element.
bool WriteLibElementHeader(CLibByteStream& container, int count, int size);
// The stored count cut to capacity, -1 when the header cannot be read.
int ReadLibElementHeader(CLibByteStream& container, int capacity);
