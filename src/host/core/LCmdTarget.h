// Command targets and their message maps.
//
// A class that handles messages declares a message map and lists its entries
// in its source file; a message is looked up in the class's own map first,
// then in its base classes' maps, and the first entry that matches (same
// message number, same notify code, id within [first, last]) handles it:
//
//     class CMainFrame : public LFrameWnd {
//         ...
//         void OnClose();
//         LMsgResult OnAppMessage(uintptr_t wParam, intptr_t lParam);
//         void OnUpdateSnake(uint8_t* enabled, LCmdMessage* message);
//         DECLARE_MESSAGE_MAP();
//     };
//
//     BEGIN_MESSAGE_MAP(CMainFrame, LFrameWnd)
//         ON_WM_CLOSE(OnClose)
//         ON_MESSAGE(0x8001, OnAppMessage)
//         ON_UPDATE_COMMAND_UI(0x8008, OnUpdateSnake)
//     END_MESSAGE_MAP()
//
// Handlers are checked against the signature their entry kind passes (see
// LMsgDispatch); a handler returning void counts as handled (answers 1).
// The tables are constant data: they need no start-up code.
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

#include "host/core/LCmdMessage.h"

// Calls an entry's handler on a target with the entry kind's arguments.
using LMsgDispatcher = LMsgResult (*)(LCmdTarget* target, const LMsgMapEntry& entry, LCmdMessage& message);

constexpr uint32_t kMsgMapEnd = 0xFFFFFFFFu;

struct LMsgMapEntry {
    uint32_t message;
    int32_t code;
    uint32_t firstId;
    uint32_t lastId;
    // The calling adaptor, bound to the handler (LMsgDispatch<&Class::Handler>::Kind).
    LMsgDispatcher dispatcher;

    constexpr bool Matches(const LCmdMessage& m) const
    {
        return message == m.mMessage && code == m.mCode && firstId <= m.mId && m.mId <= lastId;
    }
};

struct LMessageMap {
    const LMessageMap* (*baseMap)();  // the base class's map (may answer null)
    const LMsgMapEntry* entries;      // ended by an entry with message kMsgMapEnd
};

class LCmdTarget {
public:
    LCmdTarget();
    virtual ~LCmdTarget() = default;
    LCmdTarget(const LCmdTarget&) = delete;
    LCmdTarget& operator=(const LCmdTarget&) = delete;

    // Queues a heap message for this target (the receiver takes it over).
    virtual bool PostMessageObj(LCmdMessage* message) = 0;
    // Looks the message up in the message maps and calls the handler; 0 when no entry matched.
    virtual LMsgResult OnCmdMsg(LCmdMessage& message);
    virtual const LMessageMap* GetMessageMap() const { return nullptr; }

    // The root of every map chain.
    static const LMessageMap* GetThisMessageMap() { return nullptr; }

    // Taken from a counter at construction; a queued message names its target
    // by address and serial, so a new target at an old address is not confused
    // with the old one.
    uint32_t GetSerial() const { return mSerial; }

private:
    uint32_t mSerial;
    static std::atomic<uint32_t> sSerialCounter;
};

namespace lmsgmap_detail {
template <class M>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
    using Class = C;
};
}  // namespace lmsgmap_detail

// A creation record handed to WM_CREATE handlers; it carries nothing.
struct LCreateStruct {
    int unused = 0;
};

// Dispatchers, one per handler signature:
//   Plain      handler()                                  WM_CLOSE, WM_DESTROY, WM_PAINT, commands
//   TwoValues  handler(uintptr_t wParam, intptr_t lParam) application messages, power, device change
//   Create     handler(LCreateStruct*)                    WM_CREATE
//   Size       handler(uint32_t kind = 0, width, height)  WM_SIZE
//   Timer      handler(uintptr_t* timerId)                WM_TIMER
//   UpdateUI   handler(uint8_t* answer, LCmdMessage*)     WM_COMMAND with code -1
template <auto Handler>
struct LMsgDispatch {
    using Class = typename lmsgmap_detail::MemberOf<decltype(Handler)>::Class;
    static_assert(std::is_base_of_v<LCmdTarget, Class>, "message handlers are members of command targets");

    template <class... Args>
    static LMsgResult Call(LCmdTarget* target, Args&&... args)
    {
        Class* self = static_cast<Class*>(target);
        using R = decltype((self->*Handler)(static_cast<Args&&>(args)...));
        if constexpr (std::is_void_v<R>) {
            (self->*Handler)(static_cast<Args&&>(args)...);
            return 1;
        } else {
            return static_cast<LMsgResult>((self->*Handler)(static_cast<Args&&>(args)...));
        }
    }

    static LMsgResult Plain(LCmdTarget* t, const LMsgMapEntry&, LCmdMessage&) { return Call(t); }
    static LMsgResult TwoValues(LCmdTarget* t, const LMsgMapEntry&, LCmdMessage& m)
    {
        return Call(t, m.mWParam, m.mLParam);
    }
    static LMsgResult Create(LCmdTarget* t, const LMsgMapEntry&, LCmdMessage&)
    {
        LCreateStruct record;
        return Call(t, &record);
    }
    static LMsgResult Size(LCmdTarget* t, const LMsgMapEntry&, LCmdMessage& m)
    {
        return Call(t, uint32_t{0}, m.mWParam, m.mLParam);
    }
    static LMsgResult Timer(LCmdTarget* t, const LMsgMapEntry&, LCmdMessage& m)
    {
        uintptr_t timerId = m.mWParam;
        return Call(t, &timerId);
    }
    static LMsgResult UpdateUI(LCmdTarget* t, const LMsgMapEntry&, LCmdMessage& m)
    {
        return Call(t, reinterpret_cast<uint8_t*>(m.mLParam), &m);
    }
};

// In the class body (leaves the access at public).
#define DECLARE_MESSAGE_MAP()                              \
public:                                                    \
    static const LMessageMap* GetThisMessageMap();         \
    const LMessageMap* GetMessageMap() const override

// In the source file: BEGIN_MESSAGE_MAP(Class, Base) entries... END_MESSAGE_MAP()
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                  \
    const LMessageMap* theClass::GetMessageMap() const { return theClass::GetThisMessageMap(); } \
    const LMessageMap* theClass::GetThisMessageMap()                                            \
    {                                                                                           \
        using ThisClass [[maybe_unused]] = theClass;                                                           \
        using TheBaseClass = baseClass;                                                         \
        static constexpr LMsgMapEntry kEntries[] = {

#define END_MESSAGE_MAP()                                                          \
        {kMsgMapEnd, 0, 0, 0, nullptr}};                                           \
        static constexpr LMessageMap kMap{&TheBaseClass::GetThisMessageMap, kEntries}; \
        return &kMap;                                                              \
    }

// Any entry: message number, code, id range, dispatcher kind (see LMsgDispatch), member name.
#define ON_MSG_ENTRY(msg, code, firstId, lastId, kind, handler) \
    {(msg), (code), (firstId), (lastId), &LMsgDispatch<&ThisClass::handler>::kind},

// Menu item, control or dialog button `id` (WM_COMMAND, code 0): handler().
#define ON_COMMAND(id, handler) ON_MSG_ENTRY(WM_COMMAND, kCmdCodeCommand, (id), (id), Plain, handler)
#define ON_COMMAND_RANGE(firstId, lastId, handler) \
    ON_MSG_ENTRY(WM_COMMAND, kCmdCodeCommand, (firstId), (lastId), Plain, handler)
// Update-UI query for `id` (WM_COMMAND, code -1): handler(uint8_t* enabled, LCmdMessage*).
#define ON_UPDATE_COMMAND_UI(id, handler) ON_MSG_ENTRY(WM_COMMAND, kCmdCodeUpdateUI, (id), (id), UpdateUI, handler)
// Application message `msg` (id 0): handler(uintptr_t wParam, intptr_t lParam).
#define ON_MESSAGE(msg, handler) ON_MSG_ENTRY((msg), kCmdCodeCommand, 0, 0, TwoValues, handler)
#define ON_WM_CREATE(handler) ON_MSG_ENTRY(WM_CREATE, kCmdCodeCommand, 0, 0, Create, handler)
#define ON_WM_DESTROY(handler) ON_MSG_ENTRY(WM_DESTROY, kCmdCodeCommand, 0, 0, Plain, handler)
#define ON_WM_SIZE(handler) ON_MSG_ENTRY(WM_SIZE, kCmdCodeCommand, 0, 0, Size, handler)
#define ON_WM_PAINT(handler) ON_MSG_ENTRY(WM_PAINT, kCmdCodeCommand, 0, 0, Plain, handler)
#define ON_WM_CLOSE(handler) ON_MSG_ENTRY(WM_CLOSE, kCmdCodeCommand, 0, 0, Plain, handler)
#define ON_WM_TIMER(handler) ON_MSG_ENTRY(WM_TIMER, kCmdCodeCommand, 0, 0, Timer, handler)
#define ON_WM_POWERBROADCAST(handler) ON_MSG_ENTRY(WM_POWERBROADCAST, kCmdCodeCommand, 0, 0, TwoValues, handler)
#define ON_WM_DEVICECHANGE(handler) ON_MSG_ENTRY(WM_DEVICECHANGE, kCmdCodeCommand, 0, 0, TwoValues, handler)
