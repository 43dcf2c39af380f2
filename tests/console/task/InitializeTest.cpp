// Initialising: what each section of the mask resets and keeps, what is
// sent to the console, how the storage is cleared with and without locked
// data, the scene selection afterwards, and the command form with its
// "Completed." message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/TargetScene.h"
#include "console/params/id/PrmNames.h"
#include "console/task/Initialize.h"
#include "console/params/target/FxTarget.h"
#include "support/FakeLibraries.h"
#include "support/LcdWindowFixture.h"
#include "support/ProjectFixture.h"

namespace {

using projtest::SysId;
using projtest::UserId;

// Joins the project fixture with fake libraries, so a test can compare three things after
// InitializeDirect: the stored parameters, the data sets collected in sent, and the clear calls
// each store received.
class InitializeTest : public projtest::ProjectTest {
protected:
    // Reads go through gRemoteSysPrmRW while SetSys writes through gPrmSysPrmRW, so the tests
    // depend on both accessors reaching the same system record.
    static int Sys(int prm, int copy = 0, int e = 0) { return gRemoteSysPrmRW->Get(SysId(prm, copy, e)); }
    // A fatal assertion in a helper returns from the helper only, so after a refused write the
    // test body carries on with the old value.
    static void SetSys(int prm, int v, int e = 0) { ASSERT_TRUE(gPrmSysPrmRW->SetChecked(SysId(prm, 0, e), v, kPrmWriteSet)); }
    static uint8_t* SceneStatus() { return Block()->mBytes + kProjCurSceneStatusOffset; }

    test::FakeLibraries libs;
};

TEST_F(InitializeTest, TheSystemSectionKeepsTheAccountAndTheSceneSettingsAndSendsOnlyTheResetsItAnnounces)
{
    SetSys(kSysPrmLoggedInAccount, 2);
    SetSys(5, -5);                      // reset first, with a data set
    SetSys(kSysPrmSamplingRate, 1);     // reset with the record, silently
    SetSys(kSysPrmDelayUnit, 3);
    SetSys(12, 1, 3);                   // a scene setting: kept
    SetSys(kSysPrmQuilloMonitorAtt, 50);  // an extension parameter: untouched
    // The setup writes may have added entries of their own; from here on sent holds only what the
    // initialisation sends.
    sent.clear();

    InitializeDirect(kInitSystem, false);
    EXPECT_EQ(Sys(kSysPrmLoggedInAccount), 2);
    EXPECT_EQ(Sys(5), 0);
    EXPECT_EQ(Sys(kSysPrmSamplingRate), 0);
    EXPECT_EQ(Sys(kSysPrmDelayUnit), 0);
    EXPECT_EQ(Sys(12, 0, 3), 1);
    EXPECT_EQ(Sys(kSysPrmQuilloMonitorAtt), 50);
    // Comparing the whole vector checks the count as well as the value: the sampling rate and the
    // delay unit also went back to 0 above, yet neither may show up here.
    EXPECT_EQ(sent, (std::vector<std::pair<PrmId, int>>{{SysId(kSysPrmMeterOverLevel), 0}}));

    // Already at its default: nothing to send.
    sent.clear();
    // Only the silently reset parameter is moved this time. Its return to 0 proves the section did
    // run, so the empty list means nothing was announced, not that nothing happened.
    SetSys(kSysPrmSamplingRate, 1);
    InitializeDirect(kInitSystem, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Sys(kSysPrmSamplingRate), 0);
}

TEST_F(InitializeTest, TheCurrentSceneGoesToItsDefaultsAndTheSceneManagerHearsOfIt)
{
    const PrmId fader = ScenePrmId::Make(kPrmBlockCh, 3, 0, kChPrmFader);
    // The default is read from the store instead of being written out, and the offset of 100 below
    // it makes sure that the reset has something to change.
    const int faderDefault = gCurSceneRW->GetDefault(fader);
    ASSERT_TRUE(gCurSceneRW->SetChecked(fader, faderDefault - 100, kPrmWriteEdit));
    const PrmId talkback = ScenePrmId::Make(kPrmBlockTb, 0, 0, kTbPrmSw);
    // Flips the switch away from whatever its default is: a default of 0 gives 1, any other gives
    // 0.
    ASSERT_TRUE(gCurSceneRW->SetChecked(talkback, gCurSceneRW->GetDefault(talkback) == 0 ? 1 : 0, kPrmWriteEdit));
    SetSys(kSysPrmQuilloMonitorAtt, 50);
    SetSys(5, -5);
    sent.clear();

    libs.SceneManager().written.clear();
    InitializeDirect(kInitCurrentScene, false);
    EXPECT_EQ(gCurSceneRW->Get(fader), faderDefault);
    EXPECT_EQ(gCurSceneRW->Get(talkback), gCurSceneRW->GetDefault(talkback));
    // The system section left this extension parameter at 50 in the preceding test; it is reset
    // together with the current scene instead.
    EXPECT_EQ(Sys(kSysPrmQuilloMonitorAtt), 0);
    EXPECT_EQ(Sys(5), -5) << "the system settings are another section";
    EXPECT_EQ(sent, (std::vector<std::pair<PrmId, int>>{{SysId(kSysPrmQuilloMonitorAtt), 0}}))
        << "the loaded image goes without data sets";
    ASSERT_FALSE(libs.SceneManager().written.empty());
    EXPECT_EQ(libs.SceneManager().written.back(), std::make_pair(kNoPrmId, 1));
}

TEST_F(InitializeTest, LockedScenesAndLibrariesTogetherFormatTheStorageOnceOtherwiseEachIsCleared)
{
    libs.Protect(-1, 5);
    libs.Protect(kLibKindCh, 4);
    // The format count is a running total shared through a static call, so the checks compare
    // against this starting value and not against a fixed number.
    const int formats = CLibDataMemory::GetFormatCount();
    // With both bits set and locked data included, one format takes the place of the separate
    // clears, which is why neither the scenes nor any library records a call.
    InitializeDirect(kInitSceneMemories | kInitLibraries, true);
    EXPECT_EQ(CLibDataMemory::GetFormatCount(), formats + 1);
    EXPECT_TRUE(libs.Scenes().clears.empty());
    EXPECT_EQ(libs.LibrariesCleared(), 0);

    // The same mask without locked data must not format, since that would take the locked entries
    // too; each store is cleared by its own call.
    InitializeDirect(kInitSceneMemories | kInitLibraries, false);
    EXPECT_EQ(CLibDataMemory::GetFormatCount(), formats + 1);
    // A list of exactly one false checks two things: one clear call was made, and it was told to
    // spare locked entries.
    EXPECT_EQ(libs.Scenes().clears, std::vector<bool>{false});
    for (int kind : test::FakeLibraries::kKinds) EXPECT_EQ(libs.Library(kind).clears, std::vector<bool>{false}) << kind;
    EXPECT_TRUE(libs.Library(kLibKindCh).present[4]) << "a locked entry stays";
    EXPECT_FALSE(libs.Library(kLibKindCh).present[0]);

    // Locked data with the libraries alone: cleared one by one, locked ones too.
    InitializeDirect(kInitLibraries, true);
    EXPECT_EQ(CLibDataMemory::GetFormatCount(), formats + 1);
    // The list is the history of this test: false from the second initialisation, true from the
    // third. The format left no entry.
    EXPECT_EQ(libs.Library(kLibKindCh).clears, (std::vector<bool>{false, true}));
    EXPECT_FALSE(libs.Library(kLibKindCh).present[4]);
    EXPECT_EQ(libs.Scenes().clears.size(), 1u);
}

TEST_F(InitializeTest, TheSceneMemoriesLeaveSceneZeroCurrentAndSelected)
{
    SetCurrentSceneNumber(5);
    // Current 5 and selected 7 differ from each other and from 0, so a reset that handled only one
    // of them would be noticed.
    SetSelectedSceneNumber(7);
    SetSys(12, 1, 3);
    SetSys(25, 1, 9);
    // A non-zero pattern in all 16 status bytes makes any byte the reset skips visible in the loop
    // below.
    std::memset(SceneStatus(), 0xAA, 16);
    ASSERT_EQ(GetCurSceneNumber(), 5);

    InitializeDirect(kInitSceneMemories, false);
    EXPECT_EQ(GetCurSceneNumber(), 0);
    EXPECT_EQ(GetSelectedSceneNumber(), 0);
    // This is the scene setting that the system section keeps; clearing the scene memories is what
    // resets it.
    EXPECT_EQ(Sys(12, 0, 3), 0);
    EXPECT_EQ(Sys(25, 0, 9), 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(SceneStatus()[i], 0) << i;
    EXPECT_EQ(libs.Scenes().clears, std::vector<bool>{false});
    EXPECT_EQ(libs.LibrariesCleared(), 0);
}

TEST_F(InitializeTest, UsersAndNetworkSettingsHaveTheirOwnBits)
{
    ASSERT_TRUE(gPrmUsrPrmRW->Set(UserId(kUserPrmHomeScreen), 1));
    const PrmId dhcp = projtest::NetId(kNetPrmDHCP, kNetInterfaceLan);
    const int dhcpDefault = gRemoteNetPrmRW->GetDefault(dhcp);
    // Flips the switch whatever its default: 1 - 0 gives 1 and 1 - 1 gives 0.
    ASSERT_TRUE(gRemoteNetPrmRW->Set(dhcp, 1 - dhcpDefault));

    // The network goes first while the user setting is still 1, so the check after it can tell
    // that the network bit leaves users alone.
    InitializeDirect(kInitNetwork, false);
    EXPECT_EQ(gRemoteNetPrmRW->Get(dhcp), dhcpDefault);
    EXPECT_EQ(gPrmUsrPrmRW->Get(UserId(kUserPrmHomeScreen)), 1);

    InitializeDirect(kInitUsers, false);
    EXPECT_EQ(gPrmUsrPrmRW->Get(UserId(kUserPrmHomeScreen)), 0);
}

TEST_F(InitializeTest, MaskZeroChangesNothing)
{
    SetSys(5, -5);
    libs.Protect(-1, 2);
    // The copy is taken after the setup writes, so the comparison covers only what the
    // initialisation itself does to the block.
    auto before = std::make_unique<ProjDataBlock>(*Block());
    const int formats = CLibDataMemory::GetFormatCount();
    sent.clear();
    InitializeDirect(0, true);
    EXPECT_EQ(std::memcmp(before.get(), Block(), sizeof(ProjDataBlock)), 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(CLibDataMemory::GetFormatCount(), formats);
    EXPECT_TRUE(libs.Scenes().clears.empty());
}

TEST(InitializeSysPrmGroup, EveryCopyAndElementIsResetOrCopied)
{
    // Parameter 26 has four copies of five elements.
    uint8_t a[kSystemRecordSize] = {}, b[kSystemRecordSize] = {};
    // Both records start from their defaults, so any 1 found in the target later must have come
    // from the copy.
    ApplySysRecordOp(a, kPrmOpReset);
    ApplySysRecordOp(b, kPrmOpReset);
    CSysPrmRW from(a, nullptr), to(b, nullptr);
    for (int copy = 0; copy < 4; ++copy)
        for (int e = 0; e < 5; ++e) ASSERT_TRUE(from.Set(SysId(kSysPrmRemoteTxSw, copy, e), 1));
    // One call has to carry all 4 x 5 = 20 values; handling only the first copy or element would
    // fail in the loops below.
    CopySysPrmGroup(&from, &to, kSysPrmRemoteTxSw);
    for (int copy = 0; copy < 4; ++copy)
        for (int e = 0; e < 5; ++e) EXPECT_EQ(to.Get(SysId(kSysPrmRemoteTxSw, copy, e)), 1) << copy << "/" << e;
    ResetSysPrmGroup(&to, kSysPrmRemoteTxSw);
    for (int copy = 0; copy < 4; ++copy)
        for (int e = 0; e < 5; ++e) EXPECT_EQ(to.Get(SysId(kSysPrmRemoteTxSw, copy, e)), 0) << copy << "/" << e;
    EXPECT_EQ(to.Get(SysId(kSysPrmRemoteRxSw, 3, 4)), 0) << "the neighbour untouched";
}

// ---- the command -----------------------------------------------------------------------------------

using lcdtest::LcdWindows;

CLCDWindowPopupMsg* FrontBox()
{
    const auto& windows = GetLCDWindowGroup()->GetWindows();
    // Null means either that no window is open or that the front one is not a message popup, so
    // callers check the result before using it.
    return windows.empty() ? nullptr : dynamic_cast<CLCDWindowPopupMsg*>(windows.front());
}

TEST_F(LcdWindows, TheCommandShowsCompletedEvenForAnEmptyMask)
{
    EXPECT_TRUE(CCmdInitialize::Run(0, false, nullptr));
    EXPECT_EQ(Ids(), std::vector<int>{kWinIdMessage}) << "the progress window has gone";
    CLCDWindowPopupMsg* box = FrontBox();
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetTitle(), "INITIALIZE");
    EXPECT_STREQ(box->GetText(), "Completed.");
    // Empties the window group, so that the id list below shows only what the second command
    // opens.
    Group().CloseWindows(-1, -1);

    // The command made without its completion message shows none.
    auto* quiet = new CCmdInitialize(0, false);
    quiet->Start(0);
    EXPECT_TRUE(Ids().empty());
}

TEST_F(LcdWindows, TheCommandAsksItsWindowToCloseAndSelectsSceneZero)
{
    // A plain popup plays the window the command was started from; it is passed to Run so that the
    // command can ask it to close.
    const CHMIScript popup =
        CHMIScriptBuilder().Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, 184), nullptr, nullptr).Build();
    CHMIWindow* window = OpenWindowScript(&popup);
    ASSERT_NE(window, nullptr);
    // Any number but 0 will do; it makes the later 0 the work of the command and not the starting
    // state.
    SetSelectedSceneNumber(9);
    EXPECT_TRUE(CCmdInitialize::Run(kInitSceneMemories, false, window));
    EXPECT_EQ(GetSelectedSceneNumber(), 0);
    EXPECT_EQ(Ids(), std::vector<int>{kWinIdMessage}) << "the window closed, the message open";
}

TEST_F(LcdWindows, TheDontInitializeKeyRunsTheEmptyCommand)
{
    EXPECT_TRUE(InitializeSkipFKeyAction(0, nullptr));
    ASSERT_NE(FrontBox(), nullptr);
    EXPECT_STREQ(FrontBox()->GetText(), "Completed.");
}

}  // namespace
