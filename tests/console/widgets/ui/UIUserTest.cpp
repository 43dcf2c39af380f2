// Password entry: a user without password is not asked; the ENTER PASSWORD
// popup compares exactly (length, characters, case), keeps itself open on a
// wrong password and runs its actions; user changes reach the listeners and
// end a Shift the keyboard no longer holds.
#include "console/widgets/ui/UIUser.h"

#include <gtest/gtest.h>

#include <string>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/params/store/ProjPrm.h"
#include "support/ConsoleTaskFixture.h"

namespace {

// The requests take plain function pointers, so the callbacks count in globals, which SetUp resets
// for each case.
int gOkCalls = 0;
int gCancelCalls = 0;
int CountOk(int32_t) { return ++gOkCalls; }
int CountCancel(int32_t) { return ++gCancelCalls; }

class PasswordEntry : public consoletest::ConsoleTaskTest {
protected:
    void SetUp() override
    {
        ConsoleTaskTest::SetUp();
        gOkCalls = gCancelCalls = 0;
    }
    // The current user's password (up to 8 characters, the rest 0).
    void SetPassword(const std::string& password)
    {
        // Writes all eight places, so a shorter password leaves nothing of a longer one behind:
        // "abc" is three codes and five zeros.
        for (int k = 0; k < 8; ++k)
            SetUser(UserPrmId(1, k), k < static_cast<int>(password.size()) ? password[static_cast<size_t>(k)] : 0);
    }
    static CHMIWindow* Popup() { return Window(kWinIdPopup); }
    static CUserCrsNameEditPW* Field()
    {
        // Null both when no popup is open and when the popup holds no password field, so a case
        // can check for either with one call.
        return Popup() ? dynamic_cast<CUserCrsNameEditPW*>(CLCDCrsNameEdit::FindInPane(Popup())) : nullptr;
    }
    static const char* MessageText()
    {
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Message());
        return box ? box->GetText() : nullptr;
    }
};

TEST_F(PasswordEntry, AUserWithoutPasswordRunsTheActionAtOnce)
{
    // The result is true although nothing was asked: the request was met at once.
    EXPECT_TRUE(RequestCurrentUserPassword(&CountOk, nullptr));
    EXPECT_EQ(gOkCalls, 1);
    EXPECT_EQ(Popup(), nullptr) << "no popup";

    // CountCancel is given both as the cancel action and as the no-password action. A count of 1
    // shows that just one of them ran, and the unchanged gOkCalls that CountOk did not.
    EXPECT_TRUE(RequestPassword(GetCurrentUserPrm(), &CountOk, nullptr, &CountCancel, &CountCancel));
    EXPECT_EQ(gOkCalls, 1) << "the no-password action runs instead";
    EXPECT_EQ(gCancelCalls, 1);
}

TEST_F(PasswordEntry, OnlyTheExactPasswordPasses)
{
    struct Case {
        const char* typed;
        bool passes;
    };
    // Each wrong entry misses in its own way: a trailing blank, the case of the letters, a missing
    // character and nothing at all.
    const Case cases[] = {{"abc", true}, {"abc ", false}, {"ABC", false}, {"ab", false}, {"", false}};
    SetPassword("abc");
    for (const Case& c : cases) {
        gOkCalls = 0;
        ASSERT_TRUE(RequestCurrentUserPassword(&CountOk, nullptr)) << c.typed;
        Ticks(2);
        ASSERT_NE(Field(), nullptr) << "the popup asks: " << c.typed;
        EXPECT_STREQ(Popup()->GetTitle(), "ENTER PASSWORD");
        Type(c.typed);
        Key(7);  // OK
        if (c.passes) {
            EXPECT_EQ(gOkCalls, 1) << c.typed;
            EXPECT_EQ(Popup(), nullptr) << "the popup closed: " << c.typed;
            EXPECT_EQ(Message(), nullptr) << c.typed;
        } else {
            EXPECT_EQ(gOkCalls, 0) << c.typed;
            EXPECT_STREQ(MessageText(), "Invalid password.") << c.typed;
            EXPECT_NE(Field(), nullptr) << "the popup stays for another try: " << c.typed;
        }
        // After a wrong entry both the message and the popup are still open. They are closed here
        // so that the next round starts from a fresh request.
        GetLCDWindowGroup()->CloseWindows(kWinIdMessage, kWinIdPopup);
        Ticks(2);
    }
}

TEST_F(PasswordEntry, CancelClosesThePopupAndRunsOnlyACancelAction)
{
    SetPassword("pw");
    ASSERT_TRUE(RequestCurrentUserPassword(&CountOk, nullptr));
    Ticks(2);
    // The right password is typed on purpose: if CANCEL checked the text, CountOk would run.
    Type("pw");
    Key(6);  // CANCEL
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(gOkCalls, 0) << "the entered text is not checked";

    // Now with a cancel action, and with nothing typed before CANCEL.
    ASSERT_TRUE(RequestPassword(GetCurrentUserPrm(), &CountOk, nullptr, &CountCancel, nullptr));
    Ticks(2);
    Key(6);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(gCancelCalls, 1);
    EXPECT_EQ(gOkCalls, 0);
}

TEST_F(PasswordEntry, ThePopupNamesTheUserAndHidesThePassword)
{
    const char name[] = "MIKE    ";
    // Parameter 0 holds the name and parameter 1 the password, one character per index. The name
    // fills its eight places with blanks, which the popup has to cut off again.
    for (int k = 0; k < 8; ++k) SetUser(UserPrmId(0, k), name[k]);
    SetPassword("secret");
    ASSERT_TRUE(RequestCurrentUserPassword(&CountOk, nullptr));
    // Three of the six characters, so the picture shows a half-typed entry that must not be
    // readable.
    Type("sec");
    char text[32] = {};
    auto* info = consoletest::ConsoleTaskTest::FindIn<CUserPaneUserInfoPW>(Popup());
    ASSERT_NE(info, nullptr);
    info->LoadText(text);
    EXPECT_STREQ(text, "MIKE") << "trailing blanks removed";
    EXPECT_TRUE(MatchesLcd("surface/ui/enter_password"));
}

class UserListeners : public consoletest::ConsoleTaskTest {};

struct RecordingUserListener : CUIUserListener {
    int told = 0;
    void OnUserChanged() override { ++told; }
};

TEST_F(UserListeners, AUserChangeTellsEveryListenerAndEndsAnUnheldShift)
{
    RecordingUserListener a, b;
    {
        // Joins the listeners and leaves at the end of the block, so the notification below must
        // not reach it.
        RecordingUserListener gone;
    }
    // Shift is held through the panel key alone. As the keyboard does not hold it, the user change
    // has to end it and darken the lamp.
    gUIKeyManager->OnModifierDown(kUIKeyShift);  // the panel's SHIFT, not the keyboard's
    ASSERT_TRUE(gUIKeyManager->GetModifierBits() & kUIKeyShiftFlag);
    NotifyUserChanged();
    EXPECT_EQ(a.told, 1);
    EXPECT_EQ(b.told, 1);
    EXPECT_FALSE(gUIKeyManager->GetModifierBits() & kUIKeyShiftFlag);
    EXPECT_EQ(Led(kUILedShift), 0) << "the SHIFT lamp follows";
}

}  // namespace
