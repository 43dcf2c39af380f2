/*
 * Checks how pane scripts are written as bytes and how those bytes become panes and windows. A
 * script is a row of words that each name an item, followed by the fields that item reads; some
 * special words open a list of children, include another script or state a condition. The test
 * panes log, count or open windows from their constructors, so that the order of the build and its
 * shared context gHMIBuild can be seen from outside. Windows that were opened are closed at the
 * end, while trees that were only built are deleted.
 */
#include "console/hmi/script/HMIPaneStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HMITestPanes.h"
#include "console/hmi/control/HMIControl.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/window/HMIWindow.h"

namespace {

using hmitest::AddWindow;

// ---- the command progress window, with test kinds of the progress panes

// A popup whose left and top are negative docks to the bottom of the screen
// area (1,46)-(721,427).
class ProgressWindow : public CHMIWindow {
public:
    ProgressWindow(CDataStream& stream, CHMIPane* parent) : CHMIWindow(stream, parent)
    {
        // The base class has stored the negative position as it came from the script, so it can
        // serve as a flag here. The height is kept: 183 gives a top of 427 - 183 = 244.
        if (GetRect().left < 0 && GetRect().top < 0) {
            const int height = GetRect().Height();
            SetRect(CHMIRect(1, 427 - height, 721, 427));
        }
    }
};
class FrameBlueB : public CHMIPaneFrameScript {
public:
    using CHMIPaneFrameScript::CHMIPaneFrameScript;
};
class CmdInfo : public CHMIPane {
public:
    // The id is set by the class, so the script needs no PaneId item for it. Message and
    // ProgressBar do the same.
    CmdInfo(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent) { SetId(0xFF08); }
};
class Message : public CHMIPaneRect {
public:
    Message(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent) { SetId(0xFF09); }
};
class ProgressBar : public CHMIPaneRect {
public:
    // The base constructor runs first and takes the position and size from the stream, so the next
    // 32 bits are the total. This order must match WriteScript.
    ProgressBar(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent), mTotal(HMIReadI32(stream))
    {
        SetId(0xFF0A);
    }
    // Writes the base fields first and then its own, the order in which the constructor reads
    // them. A field added on one side alone would shift everything read after it.
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint pos, CHMIPoint size, int32_t total)
    {
        CHMIPaneRect::WriteScript(w, pos, size);
        w.I32(total);
    }
    int32_t mTotal;
};

const uint8_t kProgressBackground[] = {0};

const CHMIScript& ProgressBody()
{
    // Static, because the window script refers to this object by its address and doesn't copy its
    // items.
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<FrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CmdInfo>(HMIPt(1, 45)).Children([](CHMIScriptBuilder& k) {
                    k.Add<Message>(HMIPt(0, 0), HMISz(700, 20));
                    k.Add<ProgressBar>(HMIPt(199, 34), HMISz(302, 20), -1);
                });
            })
            .Build();
    return script;
}

const CHMIScript& ProgressWindowScript()
{
    static const CHMIScript script = CHMIScriptBuilder()
                                         .Add<ProgressWindow>(HMIPt(-1, -1), HMISz(-1, 183), nullptr,
                                                              kProgressBackground)
                                         .Include(ProgressBody())
                                         .Build();
    return script;
}

// Splits a word into bytes with the lowest first, as the script stores it.
std::vector<uint8_t> Word(uint32_t w)
{
    return {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24)};
}
template <class T>
uint32_t ItemRef()
{
    // Gives the word that stands for the item in a script. The comparison relies on the same
    // function getting the same word each time it is registered.
    return RefRegistry::RegisterFunction(HMIScriptItemOf<T>());
}

TEST(PaneScript, ProgressWindowScriptHasTheFieldsInTheirOrderAndWidths)
{
    std::vector<uint8_t> expected;
    auto add = [&](std::vector<uint8_t> bytes) { expected.insert(expected.end(), bytes.begin(), bytes.end()); };
    add(Word(ItemRef<FrameBlueB>()));
    // Position 0,0 and size -1,-1 in 16 bits each, then the null pointer as a zero word, then the
    // word -2, which opens the children.
    add({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF});
    add(Word(ItemRef<CmdInfo>()));
    // Position 1,45 with no size field, then -2 for its children.
    add({0x01, 0x00, 0x2D, 0x00, 0xFE, 0xFF, 0xFF, 0xFF});
    add(Word(ItemRef<Message>()));
    // 700 is 0x02BC, stored as BC 02, and 20 is 0x14.
    add({0, 0, 0, 0, 0xBC, 0x02, 0x14, 0x00});
    add(Word(ItemRef<ProgressBar>()));
    // 199, 34, 302 and 20 in 16 bits each, then the total of -1 in 32 bits.
    add({0xC7, 0x00, 0x22, 0x00, 0x2E, 0x01, 0x14, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
    // Three zero words end the three open lists: the children of CmdInfo, the children of the
    // frame and the outer level.
    add({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ProgressBody().Bytes(), expected);

    std::vector<uint8_t> window;
    auto addw = [&](std::vector<uint8_t> bytes) { window.insert(window.end(), bytes.begin(), bytes.end()); };
    addw(Word(ItemRef<ProgressWindow>()));
    // Position -1,-1 and size -1,183 (0xB7), then a zero word for the null argument.
    addw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xB7, 0x00, 0, 0, 0, 0});
    addw(Word(RefRegistry::Register(const_cast<uint8_t*>(kProgressBackground))));
    // The word -1 announces an include, and the reference to the included script follows it.
    addw({0xFF, 0xFF, 0xFF, 0xFF});
    addw(Word(RefRegistry::Register(const_cast<CHMIScript*>(&ProgressBody()))));
    addw({0, 0, 0, 0});
    EXPECT_EQ(ProgressWindowScript().Bytes(), window);
}

TEST(PaneScript, ProgressWindowBuildsItsFrameAndPanes)
{
    CHMIWindow* window = OpenWindowScript(&ProgressWindowScript());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetRect(), CHMIRect(1, 244, 721, 427));

    auto* frame = dynamic_cast<FrameBlueB*>(window->GetFirstChild());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetRect(), CHMIRect(0, 0, 720, 183)) << "the window's whole client area";

    CHMIPane* info = window->FindPane(0xFF08);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetParent(), frame);
    EXPECT_EQ(info->GetRect().left, 1);
    EXPECT_EQ(info->GetRect().top, 45);

    CHMIPane* message = window->FindPane(0xFF09);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetParent(), info);
    EXPECT_EQ(message->GetRect(), CHMIRect(0, 0, 700, 20));

    auto* bar = dynamic_cast<ProgressBar*>(window->FindPane(0xFF0A));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetParent(), info);
    EXPECT_EQ(bar->GetRect(), CHMIRect(199, 34, 501, 54));
    EXPECT_EQ(bar->mTotal, -1);
    // The offsets of window, info pane and bar add up to (201, 323); the frame adds 0.
    EXPECT_EQ(bar->GetOrigin(), CHMIPoint(1 + 1 + 199, 244 + 45 + 34));
    window->Close();
}

// ---- build order and the build context

std::vector<std::string> gLog;

class LogPane : public CHMIPane {
public:
    LogPane(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
    {
        // The base constructor has read the position, so the next byte is the name. It is known
        // before the first log entry is made.
        mName = static_cast<char>(HMIReadU8(stream));
        gLog.push_back(std::string("new ") + mName);
    }
    void OnBuilt() override { gLog.push_back(std::string("built ") + mName); }
    static void WriteScript(CHMIScriptWriter& w, char name) { w.Point(HMIPt(0, 0)).U8(uint8_t(name)); }
    char mName;
};

TEST(PaneScript, AnObjectHearsItIsBuiltWhenTheNextOneOfItsLevelExists)
{
    gLog.clear();
    const CHMIScript s = CHMIScriptBuilder()
                             .Add<LogPane>('A')
                             .Children([](CHMIScriptBuilder& b) { b.Add<LogPane>('B').Add<LogPane>('C'); })
                             .Add<LogPane>('D')
                             .Build();
    CHMIPane* a = BuildPaneScript(&s);
    // B is reported once C exists, and C when its list ends. A has to wait until D exists, by
    // which time its children are complete, and D is reported at the end of the script.
    const std::vector<std::string> expected = {"new A", "new B", "new C", "built B", "built C",
                                               "new D", "built A", "built D"};
    EXPECT_EQ(gLog, expected);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetChildCount(), 3) << "D joins the level's parent: the first object";
    delete a;
}

TEST(PaneScript, AnEmptyListBuildsNothing)
{
    const CHMIScript empty;
    // An empty script and a null pointer both give null and not an error.
    EXPECT_EQ(BuildPaneScript(&empty), nullptr);
    EXPECT_EQ(BuildPaneScript(nullptr), nullptr);
}

TEST(PaneScript, IncludeKeepsTheLevelsParentAndIdActsOnTheLastPaneBuiltInside)
{
    const CHMIScript inner = CHMIScriptBuilder()
                                 .Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(10, 10))
                                 .Add<PaneId>(1)
                                 .Children([](CHMIScriptBuilder& b) {
                                     b.Add<CHMIPaneRect>(HMIPt(2, 2), HMISz(3, 3));
                                 })
                                 .Build();
    CHMIScriptBuilder b;
    // The id stands after the include, and by then the pane built last is the 3 x 3 one inside it,
    // so that one becomes 9 and the 10 x 10 pane keeps 1.
    AddWindow(b, HMIPt(0, 0), HMISz(100, 100)).Include(inner).Add<PaneId>(9);
    b.Add<CHMIPaneRect>(HMIPt(50, 50), HMISz(5, 5)).Add<PaneId>(2);
    const CHMIScript s = b.Build();

    CHMIWindow* w = BuildWindowScript(&s);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->FindPane(1), nullptr);
    EXPECT_EQ(w->FindPane(1)->GetParent(), w);
    ASSERT_NE(w->FindPane(2), nullptr);
    EXPECT_EQ(w->FindPane(2)->GetParent(), w) << "after the include the level keeps its parent";
    CHMIPane* nine = w->FindPane(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->GetSize(), CHMIPoint(3, 3)) << "the id goes to the last pane built inside the include";
    delete w;
}

// A pane whose constructor opens another window while the outer build runs.
const CHMIScript& InnerWindow()
{
    // The lambda runs once, on the first call, and the finished script stays for later calls.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddWindow(b, HMIPt(0, 0), HMISz(20, 20));
        b.Add<CHMIPaneCtrlHolder>(HMIPt(1, 1), HMICtrlCharInline(nullptr, 0, 9)).Add<CtrlId>(55);
        return b.Build();
    }();
    return script;
}
CHMIWindow* gInner = nullptr;
class OpenerPane : public CHMIPaneCtrlHolder {
public:
    OpenerPane(CDataStream& stream, CHMIPane* parent) : CHMIPaneCtrlHolder(stream, parent)
    {
        // Runs a complete second build in the middle of the outer one. When it returns, the outer
        // script still has a CtrlId and a PaneId to apply, and these must reach this pane and its
        // control, not those of the inner window.
        gInner = OpenWindowScript(&InnerWindow());
    }
};

TEST(PaneScript, AWindowOpenedDuringABuildLeavesTheOuterContextAlone)
{
    CHMIScriptBuilder b;
    AddWindow(b, HMIPt(0, 0), HMISz(100, 100));
    b.Add<OpenerPane>(HMIPt(5, 5), HMICtrlCharInline(nullptr, 0, 3)).Add<CtrlId>(7).Add<PaneId>(8);
    const CHMIScript s = b.Build();

    // A copy taken before the build, to show afterwards that the context is back to what it was.
    const SHMIBuildContext before = gHMIBuild;
    gInner = nullptr;
    CHMIWindow* outer = BuildWindowScript(&s);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(gInner, nullptr);
    auto* opener = dynamic_cast<OpenerPane*>(outer->FindPane(8));
    ASSERT_NE(opener, nullptr) << "the outer current pane is still the opener";
    EXPECT_EQ(opener->GetControl()->GetId(), 7) << "the outer current control is still the opener's";
    auto* innerHolder = dynamic_cast<CHMIPaneCtrlHolder*>(gInner->GetFirstChild());
    ASSERT_NE(innerHolder, nullptr);
    EXPECT_EQ(innerHolder->GetControl()->GetId(), 55);
    // The inner window must not take the pane under construction as its parent.
    EXPECT_EQ(gInner->GetParent(), nullptr);
    EXPECT_EQ(gHMIBuild.pane, before.pane);
    EXPECT_EQ(gHMIBuild.control, before.control);
    EXPECT_EQ(gHMIBuild.window, before.window);
    gInner->Close();
    delete outer;
}

TEST(PaneScript, AWordThatNamesNoItemOrAFailedAttributeStopsTheBuildWithAnError)
{
    struct Case {
        const char* name;
        // A plain function pointer; the lambdas in the table capture nothing and so convert to it.
        void (*fault)(CHMIScriptBuilder& b);
    };
    const Case cases[] = {
        {"a word that names no item function", [](CHMIScriptBuilder& b) { b.Word(0x7FFFFF00u); }},
        {"a call item that names no function", [](CHMIScriptBuilder& b) { b.Add<CallFunction>(nullptr); }},
    };
    for (const Case& c : cases) {
        CHMIScriptBuilder b;
        // A good pane comes before the fault and two after it. The first is still returned, and
        // its child count of 0 shows that the build stopped at the fault.
        b.Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(10, 10));
        c.fault(b);
        b.Add<CHMIPaneRect>(HMIPt(1, 1), HMISz(1, 1));
        b.Add<CHMIPaneRect>(HMIPt(2, 2), HMISz(1, 1));
        const CHMIScript s = b.Build();
        // The stream is made by hand because the result code is read from it after the build.
        CHMIPaneStream stream(&s);
        CHMIPane* first = CHMIPaneStream::BuildPanes(stream, nullptr, nullptr);
        ASSERT_NE(first, nullptr) << c.name;
        EXPECT_EQ(first->GetChildCount(), 0) << c.name << ": nothing after the fault is built";
        EXPECT_EQ(stream.GetResult(), kHMIScriptBadItem) << c.name;
        delete first;
    }
}

// A pane that counts the panes of its kind alive.
int gAlive = 0;
class CountedPane : public CHMIPaneRect {
public:
    // Runs once the base is complete, and the destructor takes the count back, so 0 after a build
    // means that no pane of the tree was left behind.
    CountedPane(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent) { ++gAlive; }
    ~CountedPane() override { --gAlive; }
};

TEST(PaneScript, AWindowScriptWhoseRootIsNoWindowBuildsNothingAndKeepsNothing)
{
    const CHMIScript s = CHMIScriptBuilder()
                             .Add<CountedPane>(HMIPt(0, 0), HMISz(10, 10))
                             .Children([](CHMIScriptBuilder& b) { b.Add<CountedPane>(HMIPt(1, 1), HMISz(2, 2)); })
                             .Build();
    gAlive = 0;
    // The root is a plain pane, so the builder cannot return it as a window and has to delete it
    // together with its child. The same is checked below for a build from a stream.
    EXPECT_EQ(BuildWindowScript(&s), nullptr);
    EXPECT_EQ(gAlive, 0) << "the built tree is deleted";
    CHMIPaneStream stream(&s);
    EXPECT_EQ(BuildWindowFromStream(stream), nullptr);
    EXPECT_EQ(gAlive, 0);
}

TEST(PaneScript, ConditionWordDecidesWhetherTheScriptBuilds)
{
    // Static, so that the lambda can read it without a capture and still convert to a function
    // pointer.
    static bool answer = false;
    HMIScriptCondition* predicate = [](CDataStream&) { return answer; };
    CHMIScriptBuilder b;
    // The condition stands before the items. It is asked on each build, so the same script gives
    // null first and a pane once the answer is true.
    b.Word(kHMIScriptCondition).Function(predicate);
    b.Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(4, 4));
    const CHMIScript s = b.Build();
    EXPECT_EQ(BuildPaneScript(&s), nullptr);
    answer = true;
    CHMIPane* p = BuildPaneScript(&s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetSize(), CHMIPoint(4, 4));
    delete p;
}

TEST(PaneScript, SizeAndCallItemsActOnTheCurrentPane)
{
    static int called = 0;
    HMIScriptCall* fn = [](CDataStream& stream, CHMIPane* parent) {
        // Reads exactly the 16 bits written after the call item; reading more or less would make
        // the build take the following words wrongly. The 1000 shows that a parent was passed: 42
        // + 1000 = 1042.
        called = HMIReadI16(stream) + (parent ? 1000 : 0);
    };
    CHMIScriptBuilder b;
    b.Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(40, 30));
    // In this item -1 leaves the width at 10, while in a pane's own size it would reach to the
    // parent's edge and give 40.
    b.Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(10, 10)).Add<PaneSize>(-1, 25);
    b.Add<CallFunction>(fn, [](CHMIScriptWriter& w) { w.I16(42); });
    const CHMIScript s = b.Build();
    CHMIPane* root = BuildPaneScript(&s);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetFirstChild()->GetSize(), CHMIPoint(10, 25)) << "a negative component keeps its extent";
    EXPECT_EQ(called, 1042);
    delete root;
}

}  // namespace
