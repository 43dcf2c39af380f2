// Command messages: the numbered records that carry user commands, window
// events, timer ticks and hand-offs between threads to a command target
// (LCmdTarget), which looks them up in its message map.
#pragma once

#include <cstdint>

#include "host/core/LObjAnchor.h"

class LCmdTarget;
struct LMsgMapEntry;

// Result of a handler; 0 means "not handled" (or a handler's own 0).
using LMsgResult = intptr_t;

// Message numbers (the classic desktop window-message numbering).
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_POWERBROADCAST = 0x0218;
constexpr uint32_t WM_DEVICECHANGE = 0x0219;

// Notification codes.
constexpr int32_t kCmdCodeCommand = 0;    // plain commands and messages
constexpr int32_t kCmdCodeUpdateUI = -1;  // update-UI query of a WM_COMMAND

class LCmdMessage : public LObjLinker<LCmdMessage> {
public:
    LCmdMessage() = default;
    LCmdMessage(uint32_t message, uint32_t id, uintptr_t wParam = 0, intptr_t lParam = 0)
        : mMessage(message), mId(id), mWParam(wParam), mLParam(lParam)
    {
    }
    ~LCmdMessage() override = default;

    // Ends a heap message's life (a queue calls it after dispatch).
    virtual void Release();
    // Calls the entry's dispatcher (and so its handler) on `target`.
    virtual LMsgResult Dispatch(LCmdTarget* target, const LMsgMapEntry& entry);
    // Synchronous delivery: the target's OnCmdMsg with this message.
    virtual LMsgResult SendTo(LCmdTarget* target);

    // Target reference: the handler the message is meant for and its serial
    // number at posting time (both 0 = none).
    LCmdTarget* mTarget = nullptr;
    uint32_t mTargetSerial = 0;

    uint32_t mMessage = 0;
    int32_t mCode = kCmdCodeCommand;
    uint32_t mId = 0;
    uintptr_t mWParam = 0;
    intptr_t mLParam = 0;
};

// WM_COMMAND update-UI query for command `id`; the handler writes the 8-bit
// answer (enabled) that lParam points to.
class LCmdMsgUpdCmdUI : public LCmdMessage {
public:
    LCmdMsgUpdCmdUI(uint32_t id, uint8_t* answer)
        : LCmdMessage(WM_COMMAND, id, 0, reinterpret_cast<intptr_t>(answer))
    {
        mCode = kCmdCodeUpdateUI;
    }
    uint8_t* GetAnswer() const { return reinterpret_cast<uint8_t*>(mLParam); }
};

// WM_SIZE: wParam = new width, lParam = new height.
class LCmdMsgWmSize : public LCmdMessage {
public:
    LCmdMsgWmSize(int width, int height)
        : LCmdMessage(WM_SIZE, 0, static_cast<uintptr_t>(width), static_cast<intptr_t>(height))
    {
    }
};
