// Byte streams of the console software.
//
// A stream never throws: an operation that fails records a result code in the
// stream and callers test the stream (IsOK / IsError) once after reading a
// whole record.  Multi-byte values are read in the machine's byte order by
// reading their bytes straight into the variable.
#pragma once

#include <cstdint>

#include "host/core/StreamResult.h"

// Result codes of the streams of this family (kStreamShortRead and
// kStreamShortWrite are shared with the host streams); other stream kinds add
// their own negative codes.
enum : int {
    kStreamOK = 0,
};

class CExceptionResult {
public:
    constexpr CExceptionResult() = default;
    virtual ~CExceptionResult() = default;

    virtual bool IsOK() const { return GetResult() == 0; }
    virtual bool IsError() const { return GetResult() != 0; }
    virtual int GetResult() const { return mResult; }
    // Stores the code; answers IsOK of the new state.
    virtual bool SetResult(int result)
    {
        mResult = result;
        return IsOK();
    }
    virtual bool ClearResult() { return SetResult(0); }

private:
    int mResult = 0;
};

class CDataStream : public CExceptionResult {
public:
    constexpr CDataStream() = default;

    virtual bool OpenRead() { return false; }
    virtual void Close() {}
    virtual int GetSize() const { return 0; }
    // Delivers up to n bytes and answers the count; never sets a code.
    virtual int ReadRaw(void* buffer, int n) = 0;
    // True when ReadRaw delivered exactly n; never sets a code.
    virtual bool ReadFull(void* buffer, int n);
    // n on success; on a short count sets -1 and answers 0 (the bytes that
    // arrived are in the buffer).
    virtual int Read(void* buffer, int n);
    virtual bool Seek(int /*position*/) { return true; }
    virtual bool Skip(int /*delta*/) { return true; }
    // The next byte as 0..255, or -1 when nothing is left (no code is set).
    virtual int ReadByte();
    virtual void RestoreMark() {}
    virtual void SetMark() {}
};

class CDataStreamRW : public CDataStream {
public:
    constexpr CDataStreamRW() = default;

    virtual bool OpenWrite() { return false; }
    // Takes up to n bytes and answers the count; never sets a code.
    virtual int WriteRaw(const void* buffer, int n) = 0;
    virtual bool WriteFull(const void* buffer, int n);
    // n on success; on a short count sets -2 and answers 0.
    virtual int Write(const void* buffer, int n);
};

// Read-only stream over a byte table in memory.  limit is the table's length
// in bytes, 0 for none (a trusted static table that ends itself).
class CDataStreamTable : public CDataStream {
public:
    CDataStreamTable(const void* start, int limit);

    bool OpenRead() override;
    int GetSize() const override { return mLimit; }
    int ReadRaw(void* buffer, int n) override;
    bool Seek(int position) override;
    bool Skip(int delta) override;

    int GetPosition() const { return mPos; }

protected:
    const uint8_t* mStart;
    int mPos = 0;  // current position, bytes from start
    int mLimit;
};

// A table stream over a script (no limit).  A null script reads as the empty
// script: one 32-bit end mark.
class CDataStreamScript : public CDataStreamTable {
public:
    explicit CDataStreamScript(const void* script);

    // Reads the next 32-bit word: a 0 word (an end mark) stays consumed and the
    // answer is true; any other word is stepped back over and the answer is
    // false.  A stream that runs out also answers true (its code is -1).
    bool ReadEndMark();
};

// A window of a given length onto a parent stream, starting where the parent
// stands.  Its result code is the parent's.
class CDataStreamSub : public CDataStream {
public:
    explicit CDataStreamSub(CDataStream* parent);

    void SetLength(int length) { mLength = length; }
    int GetPosition() const { return mPos; }

    int GetResult() const override;
    bool SetResult(int result) override;
    int GetSize() const override { return mLength; }
    int ReadRaw(void* buffer, int n) override;
    bool Seek(int position) override;
    bool Skip(int delta) override;

private:
    CDataStream* mParent;
    int mLength = 0;
    int mPos = 0;
};

// Endless zero bytes, for objects built by reading a stream that have no script.
class CDataStreamZero : public CDataStream {
public:
    constexpr CDataStreamZero() = default;
    int ReadRaw(void* buffer, int n) override;
};

// The one zero stream.
CDataStreamZero& GetDataStreamZero();
