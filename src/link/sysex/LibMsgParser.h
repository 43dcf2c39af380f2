// Receiving the series of data-set frames in which the console sends library
// entries, the current scene and units, and library edits: each frame must
// continue the previous one; the 7-in-8 groups are unpacked into a receive
// buffer whose size the first frame's 16-byte block announces.  Frames come
// in on the MIDI input thread; a complete parser is handed to the main
// thread, which applies it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The unpacked bytes of one entry.
class CLibMsgRxBuf {
public:
    explicit CLibMsgRxBuf(size_t capacity) : mData(capacity) {}

    // Unpacks `length` packed bytes behind what is filled; false (nothing
    // kept of this frame) when they would overflow the capacity.
    bool Unpack(const uint8_t* packed, size_t length);

    const uint8_t* GetData() const { return mData.data(); }
    size_t GetCapacity() const { return mData.size(); }
    size_t GetFilled() const { return mFilled; }
    bool IsFull() const { return mFilled == mData.size(); }

private:
    std::vector<uint8_t> mData;
    size_t mFilled = 0;
};

// Results of Receive.
enum : int {
    kLibRxError = 0,       // the series is lost; the parser has been reset
    kLibRxIncomplete = 1,  // more frames to come
    kLibRxComplete = 2,    // the parser is ready to be applied
};

class CLibMsgParserGen {
public:
    static constexpr int kKindIdle = 255;
    // ResetIfKind: any kind.
    static constexpr int kKindAny = 254;

    virtual ~CLibMsgParserGen() = default;
    CLibMsgParserGen() = default;
    CLibMsgParserGen(const CLibMsgParserGen&) = delete;
    CLibMsgParserGen& operator=(const CLibMsgParserGen&) = delete;

    // One frame: the library kind (a2 & 0x7E), its offset in the series
    // ((a2 & 1) << 14 | a3 << 7 | a4) and its body.
    virtual int Receive(int kind, int offset, const uint8_t* data, size_t length) = 0;
    // On the main thread, once complete: true when what arrived was applied.
    virtual bool Apply() = 0;
    // kKindAny resets a parser that is not idle; any other kind only a
    // parser holding that kind.
    virtual void ResetIfKind(int kind);
    virtual void Reset() = 0;
    virtual int GetKind() const = 0;
};

class CLibMsgParserBase : public CLibMsgParserGen {
public:
    // Status of an entry to be cleared.
    static constexpr int kStatusClear = -1;
    // A series never runs past the 15-bit offset.
    static constexpr size_t kSeriesLimit = 0x8000;
    static constexpr size_t kBlockSize = 16;

    int Receive(int kind, int offset, const uint8_t* data, size_t length) override;
    void Reset() override;
    int GetKind() const override { return mKind; }

    int GetNumber() const { return mNumber; }
    int GetStatus() const { return mStatus; }
    bool IsClear() const { return mStatus == kStatusClear; }
    size_t GetPackedLength() const { return mPackedLength; }
    size_t GetDataLength() const { return mDataLength; }
    bool IsProtected() const { return mProtect; }
    // The received bytes (null without a buffer) and how many arrived.
    const uint8_t* GetData() const { return mBuffer ? mBuffer->GetData() : nullptr; }
    size_t GetReceivedLength() const { return mBuffer ? mBuffer->GetFilled() : 0; }

protected:
    // The 16-byte block of the first frame; returns a Receive result, or -1
    // to go on with the bytes behind the block.
    virtual int ReceiveBlock(int kind, const uint8_t* block);
    // Reads the packed length and makes the buffer; false when the length
    // cannot fit a series.
    bool StartBuffer(const uint8_t* block);
    // How far the offsets of a series reach.
    virtual size_t GetSeriesLimit() const { return kSeriesLimit; }
    int Fail();
    int Unpacked(const uint8_t* packed, size_t n, size_t frameLength);

    int mKind = kKindIdle;
    int mNumber = 0;
    size_t mReceived = 0;  // where the next frame must start
    int mStatus = 0;
    size_t mPackedLength = 0;
    size_t mDataLength = 0;
    bool mProtect = false;
    std::unique_ptr<CLibMsgRxBuf> mBuffer;
};

// A library entry, the current scene or a current unit from the console.
// Apply stores an entry in its library (or clears it), or applies a current
// effect or GEQ unit to the console-side scene store and answers it; an
// entry shorter than what its kind needs is not applied.
// The current scene (kind 64) is the scene image, its 16-byte name and its
// 16-byte status record: the image is loaded into the console-side scene
// store, name and status go into the project record.
// While the console sends its libraries as a whole (a synchronisation
// command exists), entries, clears and the current scene image go to the
// synchronisation manager instead and are answered at once.
class CLibMsgParser : public CLibMsgParserBase {
public:
    static constexpr size_t kFxUnitBytes = 284, kGeqUnitBytes = 278, kSceneBytes = 15052;

    bool Apply() override;
    // 1: the console link.
    int GetOrigin() const { return 1; }

private:
    bool ApplyUnit(bool geq);
    bool ApplyCurrentScene();
};

// A library edit from the console: the operation instead of status and
// protect flag; no data completes the message at once.
class CLibEditMsgParser : public CLibMsgParser {
public:
    static constexpr int kNoOperation = -1;

    static constexpr int kOriginFlags = 0x1100;

    void Reset() override;
    // Operations 0-8 on the entry of a kind with a library; the current scene
    // and units are not edited.  An edit without the bytes it needs (a name
    // of the library's length, raw bytes, a protect byte, a 16-byte status)
    // is not applied.
    bool Apply() override;
    int GetOperation() const { return mOperation; }

protected:
    int ReceiveBlock(int kind, const uint8_t* block) override;

    int mOperation = kNoOperation;
};
