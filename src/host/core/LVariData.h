// Growable byte buffer of the host layer.
//
// The block grows through Reserve, rounded by RoundSize to the growth unit
// (16 bytes unless SetUnitSize says otherwise).  A large block is mapped on
// its own and grows without copying its bytes.  The owner owns the block.
#pragma once

#include <cstdint>

class LDataStream;

class LVariData {
public:
    explicit LVariData(uint32_t initialSize = 0);
    // A buffer holding the whole contents of `stream`.
    explicit LVariData(LDataStream& stream);
    virtual ~LVariData();
    LVariData(const LVariData&) = delete;
    LVariData& operator=(const LVariData&) = delete;
    LVariData(LVariData&& other) noexcept;
    LVariData& operator=(LVariData&& other) noexcept;

    // mLength := n (the block grows when n does not fit), then OnLengthChanged.
    virtual void SetLength(uint32_t n);
    // Block size for n bytes: the next multiple of the unit at or above n.
    virtual uint32_t RoundSize(uint32_t n) const;
    virtual void OnLengthChanged();

    // Drops the old block and starts empty with a block of RoundSize(initialSize or 1).
    void Init(uint32_t initialSize);
    // As Init, with a block mapped on its own whatever its size, for contents
    // whose size is not known ahead (a file being written): a mapped block
    // grows without copying its bytes, in steps of a fraction of its size,
    // and so holds them once plus a step.
    void InitMapped(uint32_t initialSize);
    // Growth unit; values <= 0 mean 1.
    void SetUnitSize(int32_t n);
    // Makes the block at least RoundSize(n) bytes; contents and length stay.
    void Reserve(uint32_t n);
    // Gives back a mapped block's room past the length (a large block keeps
    // whole huge pages); a heap block stays as it is.
    void Fit();
    void Clear();
    // Ends the contents at `position` (when inside the block): the byte there
    // becomes 0 and a longer length is cut to `position`.
    void Truncate(uint32_t position);
    // 0..255, or -1 outside [0, length).
    int GetByte(int32_t position) const;
    void AppendBytes(const void* bytes, uint32_t n);
    void AppendByte(uint8_t b);
    // Appends what `stream` holds; false (and nothing appended) when it does not open.
    bool AppendStream(LDataStream& stream);

    uint8_t* GetData() { return mBuffer; }
    const uint8_t* GetData() const { return mBuffer; }
    uint32_t GetLength() const { return mLength; }
    uint32_t GetBufSize() const { return mBufSize; }
    uint32_t GetUnitSize() const { return mUnitSize; }

protected:
    // Reserve for a byte count computed in 64 bits (sizes above 4 GiB - 1 are
    // refused as an allocation failure).
    void ReserveWide(uint64_t n);

    uint8_t* mBuffer = nullptr;
    uint32_t mBufSize = 0;
    uint32_t mUnitSize = 16;
    uint32_t mLength = 0;
    bool mMapped = false;  // mBuffer is a mapping of its own (os::MapZeroed)

private:
    // Init with a block mapped on its own (a large one always is).
    void Start(uint32_t initialSize, bool mapped);
};
