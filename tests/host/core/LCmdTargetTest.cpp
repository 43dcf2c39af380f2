/*
 * Sends messages to small command targets and checks which handler the message map picks and what
 * answer comes back. Handlers append a word to a string, since an answer of 0 can mean that
 * nothing matched or that the handler itself returned 0. The map is searched from its first entry
 * down, and a derived class's map before its base's; a match depends on the message number, the
 * code and the id.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/core/LCmdTarget.h"
#include "support/CaseName.h"

namespace {

constexpr uint32_t kCmdOpen = 0x8004;
constexpr uint32_t kCmdSnake = 0x8008;
constexpr uint32_t kAppMessage = 0x8001;

class Base : public LCmdTarget {
public:
    // The receiver owns a posted message, so this override must release it even though it handles
    // nothing; a heap message would leak otherwise.
    bool PostMessageObj(LCmdMessage* message) override
    {
        message->Release();
        return false;
    }

    std::string called;
    // The tests send no 99, so a handler that did not run can be told from one that received 0.
    uintptr_t timerId = 99;
    uint32_t sizeKind = 99;
    int width = 0, height = 0;

    void OnSnake() { called += "snake;"; }
    void OnUpdateSnake(uint8_t* enabled, LCmdMessage* message)
    {
        called += "update;";
        *enabled = 0;
        EXPECT_EQ(message->mId, kCmdSnake);
    }
    // A handler with a result gives its own value as the answer, here 7; a void handler such as
    // OnSnake answers 1.
    LMsgResult OnAnyCommand()
    {
        called += "any;";
        return 7;
    }
    void OnNever() { called += "never;"; }
    void OnBaseOpen() { called += "base-open;"; }
    LMsgResult OnApp(uintptr_t wParam, intptr_t lParam)
    {
        called += "app;";
        return static_cast<LMsgResult>(wParam) + lParam;
    }
    bool OnCreate(LCreateStruct* record)
    {
        called += record ? "create;" : "create-null;";
        return false;
    }
    void OnSize(uint32_t kind, int cx, int cy)
    {
        called += "size;";
        sizeKind = kind;
        width = cx;
        height = cy;
    }
    void OnTimer(uintptr_t* id)
    {
        called += "timer;";
        timerId = *id;
        *id = 55;  // a copy: the message keeps its value
    }

    DECLARE_MESSAGE_MAP();
};

// Order decides between overlapping entries: 0x8004 and 0x8008 also lie in the range 0x8000 to
// 0x80FF, but their own entries come first and win. The first entry's range runs from 5 down to 3,
// so id 4 can't match it.
BEGIN_MESSAGE_MAP(Base, LCmdTarget)
    ON_MSG_ENTRY(WM_COMMAND, kCmdCodeCommand, 5, 3, Plain, OnNever)
    ON_COMMAND(kCmdSnake, OnSnake)
    ON_UPDATE_COMMAND_UI(kCmdSnake, OnUpdateSnake)
    ON_COMMAND(kCmdOpen, OnBaseOpen)
    ON_COMMAND_RANGE(0x8000, 0x80FF, OnAnyCommand)
    ON_COMMAND(0x8009, OnNever)  // shadowed by the range above
    ON_MESSAGE(kAppMessage, OnApp)
    ON_WM_CREATE(OnCreate)
    ON_WM_SIZE(OnSize)
    ON_WM_TIMER(OnTimer)
END_MESSAGE_MAP()

class Derived : public Base {
public:
    void OnDerivedOpen() { called += "derived-open;"; }
    DECLARE_MESSAGE_MAP();
};

BEGIN_MESSAGE_MAP(Derived, Base)
    ON_COMMAND(kCmdOpen, OnDerivedOpen)
END_MESSAGE_MAP()

// A class with a map of its own but no entries behaves like its base.
class Empty : public Base {
    DECLARE_MESSAGE_MAP();
};

BEGIN_MESSAGE_MAP(Empty, Base)
END_MESSAGE_MAP()

struct Case {
    const char* name;
    uint32_t message;
    int32_t code;
    uint32_t id;
    uintptr_t wParam;
    intptr_t lParam;
    const char* called;
    LMsgResult result;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Range bounds are inclusive: 0x80FF is taken and 0x8100 is not. The rows run against both Base
// and Empty, so an expectation must hold for both; Derived would answer kCmdOpen with its own
// handler.
const Case kCases[] = {
    {"command reaches its handler", WM_COMMAND, 0, kCmdSnake, 0, 0, "snake;", 1},
    {"first matching entry wins", WM_COMMAND, 0, 0x8009, 0, 0, "any;", 7},
    {"range entry covers its ids", WM_COMMAND, 0, 0x80FF, 0, 0, "any;", 7},
    {"id outside every range", WM_COMMAND, 0, 0x8100, 0, 0, "", 0},
    {"inverted range never matches", WM_COMMAND, 0, 4, 0, 0, "", 0},
    {"code is compared exactly", WM_COMMAND, 1, kCmdSnake, 0, 0, "", 0},
    {"update-UI query without its entry", WM_COMMAND, -1, kCmdOpen, 0, 0, "", 0},
    {"two-value message", kAppMessage, 0, 0, 40, 2, "app;", 42},
    {"message number is compared", kAppMessage + 1, 0, 0, 40, 2, "", 0},
    {"create gets a record", WM_CREATE, 0, 0, 0, 0, "create;", 0},
    {"base map entry below a derived map", WM_COMMAND, 0, kCmdOpen, 0, 0, "base-open;", 1},
};

// One message through a target's map: the handler it reaches and the answer.
template <class Target>
void Lookup(const Case& c)
{
    Target target;
    LCmdMessage message(c.message, c.id, c.wParam, c.lParam);
    message.mCode = c.code;
    EXPECT_EQ(target.OnCmdMsg(message), c.result);
    EXPECT_EQ(target.called, c.called);
}

class MessageMapLookup : public ::testing::TestWithParam<Case> {};

TEST_P(MessageMapLookup, OfTheClassItself)
{
    Lookup<Base>(GetParam());
}

TEST_P(MessageMapLookup, ThroughAnEmptyMapOfADerivedClass)
{
    Lookup<Empty>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(MessageMap, MessageMapLookup, ::testing::ValuesIn(kCases), test::RowName());

TEST(MessageMap, DerivedMapIsSearchedBeforeItsBase)
{
    Derived target;
    LCmdMessage open(WM_COMMAND, kCmdOpen);
    EXPECT_EQ(open.SendTo(&target), 1);
    EXPECT_EQ(target.called, "derived-open;");
    LCmdMessage snake(WM_COMMAND, kCmdSnake);
    EXPECT_EQ(snake.SendTo(&target), 1);  // falls back to the base map
    EXPECT_EQ(target.called, "derived-open;snake;");
}

TEST(MessageMap, CommandAndItsUpdateUIQueryReachTheirOwnHandlers)
{
    Base target;
    LCmdMessage command(WM_COMMAND, kCmdSnake);
    EXPECT_EQ(command.SendTo(&target), 1);
    EXPECT_EQ(target.called, "snake;");

    uint8_t enabled = 1;
    LCmdMsgUpdCmdUI query(kCmdSnake, &enabled);
    EXPECT_EQ(query.mMessage, 0x111u);
    EXPECT_EQ(query.mCode, -1);
    EXPECT_EQ(query.SendTo(&target), 1);
    EXPECT_EQ(target.called, "snake;update;");
    EXPECT_EQ(enabled, 0);

    // An unhandled query keeps the preset answer.
    enabled = 1;
    // 0x8006 lies inside the command range, but that entry takes code 0 and the query carries -1,
    // so nothing matches and enabled isn't written.
    LCmdMsgUpdCmdUI other(0x8006, &enabled);
    EXPECT_EQ(other.SendTo(&target), 0);
    EXPECT_EQ(enabled, 1);
}

TEST(MessageMap, SizeAndTimerDispatchers)
{
    Base target;
    LCmdMsgWmSize size(800, 480);
    EXPECT_EQ(size.SendTo(&target), 1);
    EXPECT_EQ(target.sizeKind, 0u);
    EXPECT_EQ(target.width, 800);
    EXPECT_EQ(target.height, 480);

    LCmdMessage tick(WM_TIMER, 0, 3, 0);
    EXPECT_EQ(tick.SendTo(&target), 1);
    EXPECT_EQ(target.timerId, 3u);
    EXPECT_EQ(tick.mWParam, 3u);
}

TEST(MessageMap, PointerWideParametersArriveWhole)
{
    Base target;
    // With 64-bit pointers this is bit 62: cut to 32 bits it would become 0 and the answer 1. The
    // top bit stays clear so that the sum also fits a signed result.
    const uintptr_t wide = static_cast<uintptr_t>(1) << (sizeof(uintptr_t) * 8 - 2);
    LCmdMessage message(kAppMessage, 0, wide, 1);
    EXPECT_EQ(static_cast<uintptr_t>(message.SendTo(&target)), wide + 1);
}

TEST(CmdTarget, SerialNumbersIncrease)
{
    // The numbers are consecutive only if no other target is constructed between these two.
    Base first;
    Base second;
    EXPECT_EQ(second.GetSerial(), first.GetSerial() + 1);
}

TEST(CmdMessage, HeapMessageIsReleasedByItsReceiver)
{
    // A local class can't use an automatic variable of its function, so the counter is static and
    // has to be reset for repeated runs in one process.
    static int deleted;
    deleted = 0;
    struct Counted : LCmdMessage {
        using LCmdMessage::LCmdMessage;
        ~Counted() override { ++deleted; }
    };
    Base target;
    EXPECT_FALSE(target.PostMessageObj(new LCmdMessage(kAppMessage, 0)));  // ASan reports a leak otherwise
    EXPECT_FALSE(target.PostMessageObj(new Counted(kAppMessage, 0)));
    EXPECT_EQ(deleted, 1) << "Release deletes a heap message";
}

}  // namespace
