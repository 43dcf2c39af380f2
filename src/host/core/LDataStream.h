// Host data streams: small sequential readers.  A stream remembers its first
// failure in a result code (0 none, -1 short read, -2 short write) instead of
// throwing; a reader checks Succeeded once at the end.
#pragma once

#include <cstdint>

#include "host/core/StreamResult.h"

class LVariData;

constexpr int32_t kStreamNoError = 0;

class LDataStreamResult {
public:
    constexpr LDataStreamResult() = default;

protected:
    int32_t mResult = kStreamNoError;
};

class LDataStream : public LDataStreamResult {
public:
    constexpr LDataStream() = default;
    virtual ~LDataStream() = default;

    virtual bool Succeeded() const { return mResult == kStreamNoError; }
    virtual bool Failed() const { return mResult != kStreamNoError; }
    virtual int32_t GetResult() const { return mResult; }
    virtual bool SetResult(int32_t value);
    virtual bool ClearResult() { return SetResult(kStreamNoError); }

    // Prepares a read from the start.
    virtual bool Open() = 0;
    virtual void Close() {}
    // Number of bytes; 0 = no bound.
    virtual uint32_t GetSize() const = 0;
    // Copies up to n bytes; answers how many.
    virtual uint32_t Read(void* buffer, uint32_t n) = 0;
    // Read; fewer than n bytes sets the result to -1 and answers false.
    virtual bool ReadExact(void* buffer, uint32_t n);
    virtual bool WriteString(const char* text);
    // The host streams are readers: nothing is written.
    virtual uint32_t Write(const void* buffer, uint32_t n);
    // Write; fewer than n bytes sets the result to -2 and answers false.
    virtual bool WriteExact(const void* buffer, uint32_t n);
    // Moves the read position; false (position unchanged) past the end.
    virtual bool Seek(uint32_t position) = 0;
    virtual bool Skip(uint32_t n) = 0;

    virtual uint32_t GetPosition() const { return 0; }
};

// A stream over a table of bytes in memory (size 0 = no bound).
class LDataStreamTable : public LDataStream {
public:
    LDataStreamTable(const void* start, uint32_t size);

    bool Open() override;
    uint32_t GetSize() const override { return mSize; }
    uint32_t Read(void* buffer, uint32_t n) override;
    bool Seek(uint32_t position) override;
    bool Skip(uint32_t n) override;
    uint32_t GetPosition() const override;

protected:
    const uint8_t* mStart;
    const uint8_t* mCurrent;
    uint32_t mSize;
};

// A table stream over a script that ends itself (no size bound).
class LDataStreamScript : public LDataStreamTable {
public:
    explicit LDataStreamScript(const void* script) : LDataStreamTable(script, 0) {}
};

// A stream over the bytes of an LVariData (not owned; it must outlive the stream).
class LDataStreamVariData : public LDataStream {
public:
    explicit LDataStreamVariData(const LVariData& data) : mData(&data) {}

    bool Open() override;
    uint32_t GetSize() const override;
    uint32_t Read(void* buffer, uint32_t n) override;
    bool Seek(uint32_t position) override;
    bool Skip(uint32_t n) override;
    uint32_t GetPosition() const override { return mPosition; }

protected:
    const LVariData* mData;
    uint32_t mPosition = 0;
};

// The stream with nothing to read: does not open, reads zeros and answers 0.
class LDataStreamNull : public LDataStream {
public:
    constexpr LDataStreamNull() = default;

    bool Open() override { return false; }
    uint32_t GetSize() const override { return 0; }
    uint32_t Read(void* buffer, uint32_t n) override;
    bool Seek(uint32_t) override { return true; }
    bool Skip(uint32_t) override { return true; }
};

extern LDataStreamNull gNullDataStream;
