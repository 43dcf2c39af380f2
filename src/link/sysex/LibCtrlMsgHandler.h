// What a received library control message (address bank 28) asks of this
// unit's libraries: recall, store, clear, protect, rename, the scene status,
// and copy, cut, replace and insert through a buffer of one entry.  The
// libraries do their own checks and answer with their result codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/sysex/LibCtrlMsg.h"

class CLibManager;

// A frame that is not a control message, a body that does not parse, a
// command outside 0-10, or an option the command needs that is missing.
inline constexpr int kLibCtrlBadMessage = -100;

// The library operations it runs carry kLibFlagsConsole: data from the
// console, so they are not mirrored back to it.
class CLibCtrlMsgHandler {
public:
    virtual ~CLibCtrlMsgHandler() = default;

    // A received System Exclusive payload (without F0 and F7), a data set
    // to 28 kind command 00.
    int HandlePayload(const uint8_t* payload, size_t length);
    // The kind and command of the address, the body between address and
    // checksum (entry number, then options).  0 when done, else the
    // library's result code or kLibCtrlBadMessage.
    int Handle(int kind, int command, const uint8_t* body, size_t length);

    // The kind held in the copy buffer, -1 when it is empty.
    int GetBufferKind() const { return mBufferKind; }
    const std::vector<uint8_t>& GetBuffer() const { return mBuffer; }

    // Maps scene filter items onto a 16-byte scene status record: item 0 is
    // the filter-enabled flag (byte 0 bit 1), items 1-9 the recall-filter
    // bits of bytes 4-5.  The flag and every filter bit are rebuilt.
    static void SetSceneFilterItems(const std::vector<uint8_t>& items, uint8_t* status16);

protected:
    // Command 0: the owner's own operation; refused here.
    virtual int OwnOperation(int kind, const SLibCtrlRequest& request);

private:
    int Recall(int kind, CLibManager* library, const SLibCtrlRequest& request);
    int Store(int kind, CLibManager* library, const SLibCtrlRequest& request);
    int ChangeSceneStatus(int kind, CLibManager* library, const SLibCtrlRequest& request);
    int Copy(CLibManager* library, int kind, int number);

    int mBufferKind = -1;
    std::vector<uint8_t> mBuffer;
};
