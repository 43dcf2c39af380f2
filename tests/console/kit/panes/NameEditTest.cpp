// The general name edit and the F-key bar of the name-edit popups.
#include "console/kit/panes/NameEdit.h"

#include <gtest/gtest.h>

#include <string>

#include "console/hmi/input/HMIKey.h"
#include "console/hmi/window/LCDWindow.h"
#include "support/ControlTestKit.h"
#include "support/WidgetTestKit.h"

namespace {

// Opens a popup with a four-character name edit and its F-key bar, then works the edit by bar keys
// or by key events and reads its buffer after each step. The edit always loads x7Xa, which gives
// the tests a lower-case letter, a digit and an upper-case letter to act on. The tests get at the
// edit through GetCurrent(), so the popup has to be open before they use it.
class Edit4 : public CLCDCrsNameEditGen {
public:
    Edit4(CDataStream& stream, CHMIPane* parent) : CLCDCrsNameEditGen(stream, parent, 4) {}
    // std::string::copy writes at most four characters and adds no terminator, which is why Text()
    // reads the buffer by a fixed length.
    void LoadName(char* buffer, int length) override { std::string("x7Xa").copy(buffer, static_cast<size_t>(length)); }
};

class NameEditGen : public widgettest::WidgetScreens {
protected:
    // A popup with the edit and the bar.
    CHMIWindow* OpenPopup()
    {
        popup = CHMIScriptBuilder()
                    .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 170), "NAME EDIT", nullptr)
                    .Children([](CHMIScriptBuilder& b) {
                        b.Add<Edit4>(HMIPt(100, 60));
                        b.Include(NameEditFKeyBar());
                    })
                    .Build();
        CHMIWindow* w = OpenWindowScript(&popup);
        lcdtest::Tick(2);
        return w;
    }
    static std::string Text() { return std::string(CLCDCrsNameEdit::GetCurrent()->GetBuffer(), 4); }
    // False means either that no command is bound to the key or that the command refused, so a
    // true result proves both the binding and the action.
    static bool Run(CHMIWindow* w, int key)
    {
        CHMIFKeyCmdr* k = w->FindCmdr(key, -1);
        return k && k->Execute();
    }

    // The window outlives OpenPopup(), which passes on this script's address; as a member the
    // script lasts for the whole test.
    CHMIScript popup;
};

TEST_F(NameEditGen, TheBarActsOnTheCharacterAtTheEditPosition)
{
    // Without a name edit the keys do nothing.
    EXPECT_FALSE(CLCDCrsNameEdit::FKeyCase(0, nullptr));
    CHMIWindow* w = OpenPopup();
    ASSERT_NE(w, nullptr);
    for (int key : {0, 1, 2, 3, 6}) EXPECT_NE(w->FindCmdr(key, -1), nullptr) << key;
    for (int key : {4, 5, 7}) EXPECT_EQ(w->FindCmdr(key, -1), nullptr) << key << " stays free";

    struct Case {
        int position, key;
        const char* after;
    };
    // The rows build on each other, each starting from the text the row before left. DELETE at 1
    // takes XAx0 to Xx0 with a blank filled in at the end; INSERT at 0 then pushes that blank out
    // again.
    const Case cases[] = {
        {0, 1, "X7Xa"},  // lower -> upper
        {1, 1, "XAXa"},  // not a letter -> A
        {2, 1, "XAxa"},  // upper -> lower
        {3, 2, "XAx0"},  // NUM
        {1, 3, "Xx0 "},  // DELETE
        {0, 0, " Xx0"},  // INSERT
    };
    for (const Case& c : cases) {
        // Setting the position for each row keeps the result independent of where the previous key
        // left it.
        CLCDCrsNameEdit::GetCurrent()->SetCharPos(c.position);
        EXPECT_TRUE(Run(w, c.key));
        EXPECT_EQ(Text(), c.after) << "key " << c.key << " at " << c.position;
    }
    EXPECT_TRUE(Run(w, 6));
    lcdtest::Tick(2);
    EXPECT_TRUE(Ids().empty()) << "CANCEL closes";
}

TEST_F(NameEditGen, UpAndDownStepTheCharacterWhenTheEditDoesNotTakeThem)
{
    OpenPopup();
    CLCDCrsNameEdit* e = CLCDCrsNameEdit::GetCurrent();
    ASSERT_NE(e, nullptr);
    e->SetCharPos(1);
    EXPECT_TRUE(e->OnKeyEvent(kHMIKeyCursorUp));
    EXPECT_EQ(Text(), "x8Xa");
    EXPECT_TRUE(e->OnKeyEvent(kHMIKeyCursorDown));
    // Two steps down from 8 pass the original 7 and end at 6, so down is more than an undo of up.
    EXPECT_TRUE(e->OnKeyEvent(kHMIKeyCursorDown));
    EXPECT_EQ(Text(), "x6Xa");
    // Keys the edit takes itself stay its own: left moves the position.
    EXPECT_TRUE(e->OnKeyEvent(kHMIKeyCursorLeft));
    EXPECT_EQ(e->GetPosition(), 0);
    EXPECT_EQ(Text(), "x6Xa");
    EXPECT_FALSE(e->OnKeyEvent(kHMIKeyExit));
}

TEST_F(NameEditGen, NumOnALockedEditChangesNothing)
{
    CHMIWindow* w = OpenPopup();
    ASSERT_NE(w, nullptr);
    ctrltest::SwitchLock lock;
    CLCDCrsNameEdit::GetCurrent()->GetCharControl()->SetLock(&lock);
    CLCDCrsNameEdit::GetCurrent()->SetCharPos(0);
    // Without the lock this key would put a 0 in place of the x, as the NUM row of the bar test
    // shows.
    Run(w, 2);
    EXPECT_EQ(Text(), "x7Xa");
    EXPECT_EQ(lock.shown, 1) << "the refusal is shown";
}

}  // namespace
