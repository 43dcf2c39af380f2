// The destination select popups: the channel radios (patch, unpatch, the
// question and the preference), the SEL keys and lamps, the effect's side
// and unit, closing when the effect leaves its AUX output, the locks, the
// Console menu's opener and the pictures.
#include "console/screens/select/SelDstPopups.h"

#include <string>
#include <vector>

#include "console/kit/channel/GateTestKit.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/ui/UIKeyManager.h"

using namespace vfxtest;

namespace {

// Drives the popups that feed one output into input channels, by radio, by SEL key and by writing
// the scene store directly. All three ways end in one parameter per channel, InPatch(ch), and the
// radios, lamps and text are checked against it after a few ticks. The set-up unpatches the input
// channels and puts both sides of the first effect on AUX outputs, so a test writes only what
// differs. OpenFx or OpenRec must run before the helpers that look into a popup.
constexpr int kSelKey = 512;  // + strip
// At 1, a radio asks before it takes a channel away from another source; SEL keys do not ask.
const PrmId kConfirmPatchbay = UserPrmId(kUserPrmConfirm, kUserConfirmPatchbay);
const PrmId kInPatchbayRight = UserPrmId(kUserPrmFunctions, kUserFuncInPatchbay);
constexpr int kInput3 = 82;  // the console bank's INPUT3

// Holds the number of the source that feeds channel ch (from 0), or -1 for none. A channel has one
// source, but one source may feed several channels.
PrmId InPatch(int ch) { return ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource); }

class SelDstPopups : public VFxTest {
protected:
    void SetUp() override
    {
        VFxTest::SetUp();
        // The effect popup closes itself when its side is not on an AUX output, so both sides get
        // such a position before a test opens it.
        Write(Fx(0, kUnitPrmInsertPosition, 0), 42);
        Write(Fx(0, kUnitPrmInsertPosition, 1), 43);
        for (int ch = 0; ch < kInputChannelCount; ++ch) Write(InPatch(ch), -1);
        Ticks(2);
    }
    void OpenFx()
    {
        ASSERT_TRUE(FxDstSelectTabs().OpenTab(-1, nullptr));
        Ticks(4);
        ASSERT_NE(dynamic_cast<CLCDWindowPopupFxDst*>(Popup()), nullptr);
    }
    void OpenRec(int output)
    {
        ASSERT_TRUE(OpenRecDstSelectPopup(output));
        Ticks(4);
        ASSERT_NE(dynamic_cast<CLCDWindowPopupRecDst*>(Popup()), nullptr);
    }
    void Patch(int ch, int source)
    {
        Write(InPatch(ch), source);
        Ticks(2);
    }
    // Relies on the popup holding its radios in channel order, so that the nth radio is channel n.
    static CLCDCrsRadioSelDstWC* Radio(int ch) { return Nth<CLCDCrsRadioSelDstWC>(ch); }
    static std::string Shown() { return gatetest::DrawnText(*Nth<CLCDPaneSelDst>(0)); }
    static bool Lit(int ch) { return Radio(ch)->GetImageIndex() == 1; }
    static CLCDWindowPopupMsg* Box() { return dynamic_cast<CLCDWindowPopupMsg*>(Message()); }
    // Building a std::string from a null pointer is undefined, so null becomes an empty text.
    static std::string Text(const char* s) { return s ? s : ""; }
    // Every radio's value, and the assigner's.
    static void ExpectOutput(int source)
    {
        // Each radio stands for a channel, but all carry the number of the same output: that is
        // the value a push stores in the channel.
        for (int ch = 0; ch < kInputChannelCount; ++ch) EXPECT_EQ(Radio(ch)->GetRadioValue(), source) << ch;
        // The SEL keys go through the assigner, so it must name the same output as the radios.
        EXPECT_EQ(dynamic_cast<CUIPanelChSelInPbAssigner*>(Popup())->GetDestination(), source);
    }
    // "CH<n>" and the channel's name.
    static std::string ChLabel(int ch)
    {
        char name[8] = {};
        GetTargetChName(kTargetChCh, ch, name);
        // Indexes count from 0 and labels from 1: ch 2 gives "CH3" with the name joined on,
        // without a space.
        return std::string(GetTargetChKindName(kTargetChCh)) + std::to_string(ch + 1) + name;
    }
};

TEST_F(SelDstPopups, ARadioPatchesUnpatchesOrAsks)
{
    struct Case {
        const char* name;
        int before;   // the channel's source
        bool confirm;  // "Confirm Patchbay"
        bool asks;
        int after;
    } const cases[] = {
        {"unpatched: patched at once", -1, true, false, 104},
        {"patched from the output: unpatched unasked", 104, true, false, -1},
        {"from INPUT3, preference on: asked", kInput3, true, true, kInput3},
        {"from INPUT3, preference off: at once", kInput3, false, false, 104},
        {"from the other recorder output, preference off", 105, false, false, 104},
    };
    // Output 0 is source 104. The popup stays open for all cases, and Patch puts channel 4 back to
    // its starting source each time.
    OpenRec(0);
    for (const Case& c : cases) {
        SetUser(kConfirmPatchbay, c.confirm ? 1 : 0);
        Patch(4, c.before);
        // Push reports true even when it only raises the question.
        EXPECT_TRUE(Radio(4)->Push()) << c.name;
        Ticks(4);
        EXPECT_EQ(Get(InPatch(4)), c.after) << c.name;
        EXPECT_EQ(Box() != nullptr, c.asks) << c.name;
        if (Box()) {
            // CANCEL must keep the old source, and it also clears the box away for the next case.
            Key(6);  // CANCEL
            EXPECT_EQ(Get(InPatch(4)), c.before) << c.name;
        }
        EXPECT_EQ(Get(InPatch(5)), -1) << "the neighbour is left alone: " << c.name;
    }
}

TEST_F(SelDstPopups, TheQuestionNamesTheChannelAndThePortAndAssignsOnOK)
{
    SetUser(kConfirmPatchbay, 1);
    SetTargetChName("VOX", kTargetChCh, 4);
    Patch(4, kInput3);
    OpenRec(1);
    ASSERT_TRUE(Radio(4)->Push());
    Ticks(4);
    ASSERT_NE(Box(), nullptr);
    char name[16] = {};
    // The expected text takes the channel's name from GetName, so it follows the program's own way
    // of writing it.
    CTargetCh(kTargetChCh, 4).GetName(name);
    EXPECT_EQ(Text(Box()->GetText()), std::string(name) + " is already assigned to INPUT3.");
    EXPECT_EQ(Text(Box()->GetText2()), "Do you want to change the assignment?");
    EXPECT_EQ(Text(Box()->GetBtnLabel()), "ASSIGN");
    EXPECT_TRUE(MatchesLcd("screens/library/seldst_question"));
    Key(7);  // ASSIGN
    EXPECT_EQ(Message(), nullptr);
    // The second recorder output is 104 + 1 = 105.
    EXPECT_EQ(Get(InPatch(4)), 105);
    EXPECT_TRUE(Lit(4));
}

TEST_F(SelDstPopups, SelKeysPatchAndTheLampsOfPatchedChannelsBlink)
{
    // The view is declared before the installer that receives its address, so it is destroyed
    // after it. Both come before the popup opens, so its first lamp states are recorded too.
    gatetest::SelLampView view;
    HookInstaller lamps(gPanelReplicaView, &view);
    Patch(2, 104);
    Patch(6, 104);
    // A channel on the other recorder output must stay dark, which shows that the lamps tell 104
    // from 105.
    Patch(3, 105);
    OpenRec(0);
    ASSERT_EQ(gCurPanelChSelHandler, static_cast<CUIPanelChSelHandler*>(
                                         dynamic_cast<CUIPanelChSelInPbAssigner*>(Popup())));
    // The key presses below count strips, so strip 2 has to show channel 2.
    ASSERT_EQ(gUIPanelLayer->GetStripTarget(2), CTargetCh(kTargetChCh, 2));
    EXPECT_EQ(Shown(), ChLabel(2)) << "the lower channel";
    for (int ch = 0; ch < 8; ++ch) {
        const bool fed = ch == 2 || ch == 6;
        EXPECT_EQ(Lit(ch), fed) << ch;
        // State 2 is the blinking lamp, 0 is off.
        EXPECT_EQ(view.sel[ch], fed ? 2 : 0) << ch;
    }

    Key(kSelKey + 2);
    EXPECT_EQ(Get(InPatch(2)), -1) << "SEL of a patched channel unpatches it";
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(view.sel[2], 0);
    // With channel 2 gone, channel 6 is the lowest one still fed by 104.
    EXPECT_EQ(Shown(), ChLabel(6));
    EXPECT_FALSE(Lit(2));

    SetUser(kConfirmPatchbay, 1);
    // Channel 3 is fed by 105 and the preference is on, so its radio would ask here.
    Key(kSelKey + 3);
    EXPECT_EQ(Get(InPatch(3)), 104) << "SEL re-patches without the question";
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(view.sel[3], 2);
    EXPECT_EQ(Shown(), ChLabel(3));
    EXPECT_EQ(gUISelectedCh->GetIndex(), 0) << "SEL assigns instead of selecting";

    // A change from elsewhere reaches radio, box and lamp at the next flush.
    Patch(0, 104);
    EXPECT_TRUE(Lit(0));
    EXPECT_EQ(view.sel[0], 2);
    EXPECT_EQ(Shown(), ChLabel(0));

    // Channels of other kinds do nothing.
    std::vector<int> before;
    // Channels 0, 3 and 6 hold 104 by now, so a copy is compared instead of one fixed value.
    for (int ch = 0; ch < kInputChannelCount; ++ch) before.push_back(Get(InPatch(ch)));
    auto* assigner = dynamic_cast<CUIPanelChSelInPbAssigner*>(Popup());
    // The indexes are chosen to collide: AUX index 0 taken for channel 0 would unpatch it, and MTX
    // index 1 would patch channel 1.
    for (const CTargetCh& other : {CTargetCh(kTargetChAux, 0), CTargetCh(kTargetChMain, 0), CTargetCh(kTargetChMtx, 1),
                                   CTargetCh(kTargetChDca, 0), CTargetCh(kTargetChMute, 0), CTargetCh()})
        assigner->AssignTarget(other, false);
    Ticks(2);
    for (int ch = 0; ch < kInputChannelCount; ++ch) EXPECT_EQ(Get(InPatch(ch)), before[ch]) << ch;

    Popup()->Close();
    Ticks(2);
    // Closing puts another handler in place; the SEL keys are not left without one.
    EXPECT_NE(gCurPanelChSelHandler, nullptr);
    EXPECT_EQ(dynamic_cast<CUIPanelChSelInPbAssigner*>(gCurPanelChSelHandler), nullptr)
        << "the SEL keys go back";
}

TEST_F(SelDstPopups, TheLocksRefuseRadiosAndSelKeys)
{
    struct Case {
        const char* name;
        bool fx;
        PrmId right;
    } const cases[] = {
        {"recorder, input patchbay right", false, kInPatchbayRight},
        {"effect, input patchbay right", true, kInPatchbayRight},
        {"effect, the unit's right", true, UserPrmId(kUserPrmFxAccess, 0)},
    };
    for (const Case& c : cases) {
        // The right is withdrawn before opening: the popup still opens, but it refuses changes.
        SetUser(c.right, 0);
        if (c.fx)
            OpenFx();
        else
            OpenRec(0);
        ASSERT_NE(Radio(1), nullptr) << c.name;
        EXPECT_FALSE(Radio(1)->Push()) << c.name;
        Key(kSelKey + 1);
        EXPECT_EQ(Get(InPatch(1)), -1) << c.name;
        EXPECT_EQ(Message(), nullptr) << c.name;
        // Giving the right back works in the open popup, and the same key now patches.
        SetUser(c.right, 1);
        Key(kSelKey + 1);
        EXPECT_EQ(Get(InPatch(1)), c.fx ? 106 : 104) << c.name;
        // The next case expects channel 1 to be unpatched again.
        Patch(1, -1);
        CloseAll();
    }
}

TEST_F(SelDstPopups, TheEffectsSideAndUnitNumberTheOutput)
{
    OpenFx();
    // Effect outputs are numbered 106 + 2 * unit + side, both counted from 0. Unit 0, side 0 is
    // 106; unit 1, side 1 is 106 + 2 + 1 = 109; unit 3, side 0 is 106 + 6 = 112.
    ExpectOutput(106);
    EXPECT_FALSE(Nth<CLCDPaneSelDstInfo>(0)->IsRightSide());

    Write(Fx(1, kUnitPrmInsertPosition, 1), 45);
    Patch(9, 109);
    // The open popup follows the newly selected unit and side without being opened again. That
    // side was put on an AUX output beforehand, or the popup would close.
    GetTargetFxServer().Select(1, 1, false);
    Ticks(4);
    ASSERT_NE(Popup(), nullptr);
    ExpectOutput(109);
    EXPECT_TRUE(Nth<CLCDPaneSelDstInfo>(0)->IsRightSide()) << "the line leaves from R";
    EXPECT_EQ(Shown(), ChLabel(9));
    EXPECT_TRUE(Lit(9));
    EXPECT_TRUE(MatchesLcd("screens/library/seldst_fx2_r"));

    Write(Fx(3, kUnitPrmInsertPosition, 0), 49);
    GetTargetFxServer().Select(3, 0, false);
    Ticks(4);
    ASSERT_NE(Popup(), nullptr);
    ExpectOutput(112);
    EXPECT_EQ(Shown(), "NONE");
    // Channel 9 is still patched from 109, but the popup now shows output 112.
    EXPECT_FALSE(Lit(9));
}

TEST_F(SelDstPopups, TheFxPopupClosesWhenItsEffectLeavesTheAuxOutputs)
{
    struct Case {
        int source;
        bool open;
    } const cases[] = {{44, true}, {49, true}, {36, false}, {-1, false}, {50, false}};
    for (const Case& c : cases) {
        // The previous case may have left the effect off the AUX outputs, so the position is
        // restored before opening.
        Write(Fx(0, kUnitPrmInsertPosition, 0), 42);
        OpenFx();
        Write(Fx(0, kUnitPrmInsertPosition, 0), c.source);
        Ticks(4);
        EXPECT_EQ(dynamic_cast<CLCDWindowPopupFxDst*>(Popup()) != nullptr, c.open) << c.source;
        if (!c.open) {
            // A popup that closes by itself must give up the SEL keys, just as one closed by hand
            // does.
            EXPECT_EQ(dynamic_cast<CUIPanelChSelInPbAssigner*>(gCurPanelChSelHandler), nullptr) << c.source;
        }
        CloseAll();
    }
    // The other side's source is not the popup's.
    OpenFx();
    Write(Fx(0, kUnitPrmInsertPosition, 1), 10);
    Ticks(4);
    EXPECT_NE(dynamic_cast<CLCDWindowPopupFxDst*>(Popup()), nullptr);
}

TEST_F(SelDstPopups, TheFxDiagramNamesTheEffectAndFollowsRenames)
{
    SetTargetChName("RTN", kTargetChCh, 2);
    Patch(2, 106);
    OpenFx();
    EXPECT_EQ(Shown(), ChLabel(2));
    EXPECT_TRUE(MatchesLcd("screens/library/seldst_fx1_l"));
    const std::string before = gatetest::DrawnText(*Nth<CLCDPaneSelDstInfo>(0));
    const char name[] = "HALL";
    // The name is stored one character per parameter and filled up with spaces, so nothing of an
    // older name remains after the L.
    for (int i = 0; i < kUnitNameLength; ++i)
        Write(Fx(0, kUnitPrmName, i), i < 4 ? name[i] : ' ');
    Ticks(4);
    const std::string after = gatetest::DrawnText(*Nth<CLCDPaneSelDstInfo>(0));
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("FX1HALL"), std::string::npos) << after;
    EXPECT_NE(after.find("SEND/RETURN"), std::string::npos) << after;
}

TEST_F(SelDstPopups, TheRecorderPopupsThroughTheirOpener)
{
    for (int output : {0, 1}) {
        OpenRec(output);
        ExpectOutput(104 + output);
        EXPECT_EQ(Nth<CLCDPaneSelDstInfo>(0)->IsRightSide(), output == 1);
        EXPECT_EQ(Text(Popup()->GetTitle()), "RECORDER DESTINATION SELECT");
        EXPECT_EQ(Shown(), "NONE");
        Key(7);  // CLOSE
        EXPECT_EQ(dynamic_cast<CLCDWindowPopupRecDst*>(Popup()), nullptr) << output;
    }
    // Each popup keeps its focus: CH 11 on the first, CH 2 on the second.
    OpenRec(0);
    Focus(Radio(10));
    Key(7);
    OpenRec(1);
    Focus(Radio(1));
    Key(7);
    for (int output : {0, 1}) {
        OpenRec(output);
        // Reopening builds the radios anew, so the focused one is looked up by channel instead of
        // by an old pointer.
        EXPECT_EQ(Popup()->GetOwnGroup()->GetCurrent(), static_cast<CHMICursor*>(Radio(output == 0 ? 10 : 1)))
            << output;
        Key(7);
    }

    // Nothing opens while the console is locked.
    gUIManager->SetConsoleLock(GetLCDWindowGroup()->GetWindows().front());
    // The opener reports the refusal. After unlocking, some ticks run to show that the refused
    // popup does not appear late.
    EXPECT_FALSE(OpenRecDstSelectPopup(0));
    gUIManager->SetConsoleLock(nullptr);
    Ticks(4);
    EXPECT_EQ(dynamic_cast<CLCDWindowPopupRecDst*>(Popup()), nullptr);
}

}  // namespace
