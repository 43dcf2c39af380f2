// The console lock: the lock command opens the lock window (at once for a
// user without password), which swallows every key but ENTER; ENTER asks the
// password and unlocks; while locked only function keys reach the F-key
// manager, the faders are inert and the modifier flags stay cleared.
#include "console/screens/system/UIConsoleLock.h"

#include <gtest/gtest.h>

#include <string>

#include "console/hmi/input/HMIKey.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "support/ConsoleTaskFixture.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "console/widgets/ui/UIUser.h"

namespace {

class ConsoleLock : public consoletest::ConsoleTaskTest {
protected:
    void SetPassword(const std::string& password)
    {
        for (int k = 0; k < 8; ++k)
            SetUser(UserPrmId(1, k), k < static_cast<int>(password.size()) ? password[static_cast<size_t>(k)] : 0);
    }
    static CHMIWindow* Lock() { return gUIManager->GetConsoleLock(); }
    static CUserCrsNameEditPW* Field()
    {
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (auto* f = dynamic_cast<CUserCrsNameEditPW*>(CLCDCrsNameEdit::FindInPane(w))) return f;
        return nullptr;
    }
};

TEST_F(ConsoleLock, AUserWithoutPasswordLocksAndUnlocksAtOnce)
{
    ASSERT_TRUE(LockConsole());
    Ticks(2);
    ASSERT_NE(Lock(), nullptr);
    EXPECT_EQ(dynamic_cast<CLCDWinConsoleLock*>(Lock()), Lock());
    EXPECT_EQ(Lock()->GetWindowId(), kWinIdPopup);
    EXPECT_TRUE(Lock()->GetOpenFlags() & 1);
    EXPECT_EQ(Field(), nullptr) << "nobody asked";
    EXPECT_TRUE(MatchesLcd("surface/console_locked"));

    Key(kHMIKeyEnter);
    EXPECT_EQ(Lock(), nullptr) << "ENTER unlocks";
}

TEST_F(ConsoleLock, WhileLockedKeysChangeNothingAndFadersAreInert)
{
    const PrmId mute = CTargetCh(kTargetChCh, 0).GetPrmId(0, kChPrmMute, 0);
    ASSERT_TRUE(LockConsole());
    Ticks(2);
    EXPECT_EQ(gCurPanelFaderHandler, static_cast<CUIPanelFaderHandler*>(static_cast<CLCDWinConsoleLock*>(Lock())));
    EXPECT_EQ(gCurPanelFaderHandler->GetFader(0), nullptr) << "no strip fader is bound";
    const int selected = gSelTargetCh->GetIndex();
    for (int code : {4 << 7 | 3, 6 << 7 | 0, int{kHMIKeyExit}, 2 << 7 | 1, 17 << 7 | int{'a'}}) {
        Key(code);
        EXPECT_NE(Lock(), nullptr) << code;
    }
    EXPECT_EQ(gCurSceneRW->Get(mute), 0) << "MUTE swallowed";
    EXPECT_EQ(gSelTargetCh->GetIndex(), selected) << "SEL swallowed";
    gUIKeyManager->OnModifierDown(kUIKeyShift);
    EXPECT_EQ(gUIKeyManager->GetModifierBits(), 0) << "modifier flags stay cleared";
    gUIKeyManager->OnModifierUp(kUIKeyShift);
}

TEST_F(ConsoleLock, ThePasswordIsAskedOverTheLockAndAWrongOneKeepsIt)
{
    SetPassword("abc");
    ASSERT_TRUE(LockConsole());
    Ticks(2);
    ASSERT_NE(Field(), nullptr) << "locking asks the password";
    Type("abc");
    Key(7);
    ASSERT_NE(Lock(), nullptr) << "locked";

    Key(kHMIKeyEnter);
    ASSERT_NE(Field(), nullptr) << "ENTER asks the password";
    EXPECT_TRUE(MatchesLcd("surface/console_locked_password"));
    Type("abd");
    Key(7);
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Message());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetText(), "Invalid password.");
    EXPECT_NE(Lock(), nullptr) << "still locked";
    GetLCDWindowGroup()->CloseWindows(kWinIdMessage, kWinIdMessage);
    Ticks(8);  // the redraw walk ends with the popup's keys on the F-key bar

    Key(6);  // CANCEL only closes the popup
    EXPECT_EQ(Field(), nullptr);
    EXPECT_NE(Lock(), nullptr);

    Key(kHMIKeyEnter);
    Type("abc");
    Key(7);
    EXPECT_EQ(Lock(), nullptr) << "the right password unlocks";
    EXPECT_EQ(Field(), nullptr);
}

}  // namespace
