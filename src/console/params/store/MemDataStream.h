// A data stream over memory: a fixed buffer to read or write, or a buffer
// that grows as it is written.
#pragma once

#include <cstdint>
#include <memory>

#include "console/runtime/DataStream.h"

// Reads and writes a caller's fixed buffer, or an own buffer that grows in
// whole steps, at least doubling each time.  Reads without a buffer answer -1, writes -2; a fixed buffer never
// grows (writes past its end are cut to the room left).
class CDataStreamBuffer : public CDataStreamRW {
public:
    // A fixed buffer of the caller (not owned).
    CDataStreamBuffer(void* data, int size);
    // No buffer yet; OpenWrite allocates one growth step.
    explicit CDataStreamBuffer(int growthStep);
    ~CDataStreamBuffer() override = default;
    CDataStreamBuffer(const CDataStreamBuffer&) = delete;
    CDataStreamBuffer& operator=(const CDataStreamBuffer&) = delete;

    bool OpenRead() override;
    void Close() override;
    int GetSize() const override;
    int ReadRaw(void* buffer, int n) override;
    bool Seek(int position) override;
    bool Skip(int delta) override
    {
        const int64_t target = static_cast<int64_t>(mPosition) + delta;  // no overflow near INT_MAX
        return target >= 0 && target <= GetSize() && Seek(static_cast<int>(target));
    }
    void RestoreMark() override { Seek(mMark); }
    void SetMark() override { mMark = mPosition; }
    bool OpenWrite() override;
    int WriteRaw(const void* buffer, int n) override;

    const uint8_t* GetData() const { return mData; }
    int GetCapacity() const { return mCapacity; }
    int GetPosition() const { return mPosition; }

private:
    uint8_t* mData = nullptr;
    int mCapacity = 0;
    // An own buffer lives in malloc's memory, so that growing it can keep
    // its pages (realloc) instead of copying them into fresh ones.
    struct SFree {
        void operator()(uint8_t* p) const;
    };
    std::unique_ptr<uint8_t, SFree> mOwn;
    int mLength = 0;
    int mPosition = 0;
    int mMark = 0;
    int mGrowthStep = 1024;
};
