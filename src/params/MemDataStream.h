// A data stream over memory, and system helpers: resetting the user
// parameters, clearing the libraries or the scene memories, and posting
// message windows to the LCD from code that is not a screen.
#pragma once

#include <cstdint>
#include <memory>

#include "hmi/core/DataStream.h"

// Reads and writes a caller's fixed buffer, or an own buffer that grows in
// steps.  Reads without a buffer answer -1, writes -2; a fixed buffer never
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
    bool Skip(int delta) override { return Seek(mPosition + delta); }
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
    std::unique_ptr<uint8_t[]> mOwn;
    int mLength = 0;
    int mPosition = 0;
    int mMark = 0;
    int mGrowthStep = 1024;
};

// Message-window kinds of PostMessageWindow.
enum : int { kMsgWinCaution = 0, kMsgWinCautionOK = 1, kMsgWinError = 2, kMsgWinConfirm = 3 };

// Opens a message window of the kind under windowId (-1: the default id),
// replacing a window open under that id.  Both texts are copied; with none
// the text is "Error.".  A confirmation shows text2 only.
void PostMessageWindow(int kind, const char* text, const char* text2, int windowId);
// Closes the window with that id; -1 does nothing.
void CloseMessageWindow(int windowId);

// The logged-in user's record gets today's date, its preference groups are
// reset (group 15 to element e = e, the others to their defaults) through the
// checked user store, then the record is saved into the logged-in account.
void ResetUserPrms();
// ClearAllEntries on the twelve user libraries, in the order FX, GEQ, gate,
// compressor, EQ, output EQ, limiter, input patchbay, output patchbay,
// channel, output channel, personal mixer; a library without a manager is
// passed over.
void ClearAllLibraries(bool includeProtected);
// ClearAllEntries on the scene manager's library.
void ClearSceneMemories(bool includeProtected);
