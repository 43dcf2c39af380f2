// Window life cycle without a display: creation builds the pane tree once,
// children close before their owner, listeners are detached.
#include <gtest/gtest.h>

#include "support/PaneTestKit.h"
#include "host/ui/window/LWindow.h"

using namespace hosttest;

namespace {

// The log is a function-local static shared by the pane factory, the window destructor and the
// listener, so entries from different objects land in one sequence and their relative order can be
// compared.
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

LPane* NewNoted(LDataStream& s, LPane* parent)
{
    Events().push_back("pane");
    return new LPane(s, parent);
}

struct NotedWindow : LWindow {
    NotedWindow(const LPaneTable* t, LWindow* owner, std::string name) : LWindow(t, owner), name(std::move(name)) {}
    ~NotedWindow() override { Events().push_back("delete " + name); }
    std::string name;
};

struct NotedListener : LWindowListener {
    void OnAttach(LWindow*) override { Events().push_back("attach"); }
    void OnDetach() override { Events().push_back("detach"); }
};

class WindowLifecycle : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // The log outlives a single test, so entries left by an earlier one would break the exact
        // comparisons below.
        Events().clear();
    }
};

TEST_F(WindowLifecycle, ShowingTwiceBuildsThePanesOnce)
{
    TableWriter w;
    w.Pane(&NewNoted).Rect(0, 0, 10, 10).End();
    // Windows here are created with new and never deleted by the test; CloseWindow ends their
    // life, so the pointer must not be used afterwards.
    auto* window = new NotedWindow(w.Table(), nullptr, "main");
    window->SetCenterOnCreate(false);
    window->Show();
    LPaneRoot* root = window->GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetSize(), (LSize{200, 100}));
    EXPECT_EQ(root->Image()->IntWidth(), 200);
    window->Show();
    EXPECT_EQ(window->GetRoot(), root);
    // A second build would have logged "pane" twice. The check has to precede CloseWindow, which
    // adds "delete main".
    EXPECT_EQ(Events(), std::vector<std::string>{"pane"});
    window->CloseWindow();
}

TEST_F(WindowLifecycle, ClosingAnOwnerClosesItsChildrenFirstAndDetachesListeners)
{
    auto* owner = new NotedWindow(nullptr, nullptr, "owner");
    new NotedWindow(nullptr, owner, "child1");
    auto* child2 = new NotedWindow(nullptr, owner, "child2");
    // Owned by child2 rather than by owner, so its entry is expected just before "delete child2",
    // after child1 has gone.
    new NotedWindow(nullptr, child2, "grandchild");
    NotedListener listener;
    listener.Attach(owner);
    owner->Create();
    // Gives the key manager a root that is about to die, so the last check can show that closing
    // clears it.
    KeyManager()->SetRoot(owner->GetRoot());
    owner->CloseWindow();
    // (A derived window's own destructor body runs before the contents go.)
    EXPECT_EQ(Events(), (std::vector<std::string>{"attach", "delete child1", "delete grandchild", "delete child2",
                                                  "delete owner", "detach"}));
    EXPECT_EQ(listener.GetWindow(), nullptr);
    EXPECT_EQ(KeyManager()->KeyRoot(), nullptr) << "the key manager forgot the closed window's root";
}

TEST_F(WindowLifecycle, KeyRepeatStepSendsTheHeldKeyWithTheRepeatBit)
{
    auto* window = new LWindow(nullptr, nullptr);
    window->Create();
    struct Probe : LKeyHandler {
        using LKeyHandler::LKeyHandler;
        bool OnKeyDown(int* code) override
        {
            codes.push_back(*code);
            return true;
        }
        std::vector<int> codes;
    } probe(window->GetRoot());
    LKeyManager* km = KeyManager();
    km->SetRoot(window->GetRoot());
    km->KeyDown(2);
    km->OnPeriodical(400);
    // The first entry comes from KeyDown, the second from the 400 step: 2 | 0x10000 is 65538, the
    // same key with the repeat bit added.
    EXPECT_EQ(probe.codes, (std::vector<int>{2, 2 | 0x10000}));
    EXPECT_EQ(km->Period(), 70.0);
    km->ForgetRoot(window->GetRoot());
    km->OnPeriodical(70);
    EXPECT_EQ(km->HeldKey(), -1) << "without a key root the repeat stops";
    window->CloseWindow();
}

TEST(HostKeyCodeReader, ReadsSixteenUnsignedBits)
{
    // Each read takes two bytes, low byte first: 0x05 + (0x0C << 8) = 0x0C05. The second pair must
    // give 65535, where a signed 16-bit read would give -1.
    const uint8_t bytes[] = {0x05, 0x0C, 0xFF, 0xFF};
    LDataStreamTable s(bytes, sizeof bytes);
    int a = 0, b = 0;
    ReadHostKeyCode(s, a);
    ReadHostKeyCode(s, b);
    EXPECT_EQ(a, 0x0C05);
    EXPECT_EQ(b, 0xFFFF);
}

}  // namespace
