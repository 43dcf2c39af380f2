// Key-in sources: the numbering, the key-in button of the gate popup, and
// the KEY-IN SELECT popup with its pages, its boxes and the SEL keys.
#include "host/core/Hook.h"
#include "console/kit/channel/ChEditKeyInPopup.h"

#include <string>

#include "console/kit/channel/ChEditGatePopup.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/kit/channel/GateTestKit.h"
#include "console/panel/UIPanelLayer.h"
#include "console/params/id/PrmNames.h"

namespace {

using chedittest::ChEditTest;
using gatetest::DrawnText;

// Checks how a key-in source number becomes a channel or an input port, and how the gate popup's
// button and the select popup read and write that number. The numbering comes first, because the
// later tests use its offsets: 23 for channels, 7 for AUX and 68 for ports. The fixture opens the
// gate popup, presses its key-in button and then works on the select window, which edits the
// channel held in gKeyInChIndex. Source, Destination and Title draw a pane into a recorder, so
// they show its current text without waiting for a screen update.
TEST(KeyInSource, NumbersMapToChannelsAndPorts)
{
    struct Case {
        int source, kind, index, port;
    };
    // Each range is an offset plus an index: 54 is 23 + 31, channel index 31, and 171 is 68 + 103,
    // port 103. The last two ports break the offset, 172 giving 114 and 173 giving 115. The
    // numbers between the ranges, such as 3, 19 and 55, name neither a channel nor a port.
    static constexpr Case kCases[] = {
        {-1, kTargetChNone, 0, -1},  {0, kTargetChMain, 0, -1},   {1, kTargetChMain, 1, -1},
        {2, kTargetChMainC, 0, -1},  {3, kTargetChNone, 0, -1},   {6, kTargetChNone, 0, -1},
        {7, kTargetChAux, 0, -1},    {14, kTargetChAux, 7, -1},   {15, kTargetChMtx, 0, -1},
        {18, kTargetChMtx, 3, -1},   {19, kTargetChNone, 0, -1},  {23, kTargetChCh, 0, -1},
        {54, kTargetChCh, 31, -1},   {55, kTargetChNone, 0, -1},  {67, kTargetChNone, 0, -1},
        {68, kTargetChNone, 0, 0},   {171, kTargetChNone, 0, 103}, {172, kTargetChNone, 0, 114},
        {173, kTargetChNone, 0, 115}, {174, kTargetChNone, 0, -1}, {-2, kTargetChNone, 0, -1},
    };
    for (const Case& c : kCases) {
        const CTargetCh t = KeyInSourceToTarget(c.source);
        EXPECT_EQ(t.GetKind(), c.kind) << c.source;
        // Only channel sources can make the round trip. Ports and unused numbers all give the same
        // empty target, which cannot lead back to one number.
        if (c.kind != kTargetChNone) {
            EXPECT_EQ(t.GetIndex(), c.index) << c.source;
            EXPECT_EQ(TargetToKeyInSource(t), c.source) << "round trip " << c.source;
        }
        EXPECT_EQ(KeyInSourceToInputPort(c.source), c.port) << c.source;
    }
    for (const CTargetCh& t : {CTargetCh(kTargetChDca, 1), CTargetCh(kTargetChMute, 0), CTargetCh()})
        EXPECT_EQ(TargetToKeyInSource(t), kKeyInNone);
}

class KeyIn : public ChEditTest {
protected:
    void OpenGate(int ch)
    {
        Select(kTargetChCh, ch);
        Key(kKeyChEditGate);
        ASSERT_NE(dynamic_cast<CLCDWinPopupGATE*>(Popup()), nullptr);
    }
    static CChEditCrsBtnKeyIn* Button(int n = 0) { return Find<CChEditCrsBtnKeyIn>(Popup(), n); }
    static std::string Title(CChEditCrsBtnKeyIn* button)
    {
        graphtest::RecordingPort port;
        button->DrawTitle(port);
        return port.text;
    }
    // Joins the long name and the channel's own name without a gap, because the recorder appends
    // drawn strings one after another.
    static std::string LongName(int kind, int index)
    {
        char text[24] = {};
        CTargetCh(kind, index).GetLongName(text);
        char name[8] = {};
        GetTargetChName(kind, index, name);
        return std::string(text) + name;
    }
    static std::string PortLabel(int source)
    {
        char label[24] = {};
        KeyInSourceToInputPort(source, label, sizeof label);
        return label;
    }
    // Found by its window id, and null once it has closed, so the tests also use it to see that
    // the window is gone.
    static CLCDWinPopupKeyIn* KeyInWin() { return dynamic_cast<CLCDWinPopupKeyIn*>(GetLCDWindowGroup()->FindWindow(kWinIdKeyInSelect)); }
    void PressKeyIn(int n = 0)
    {
        ASSERT_NE(Button(n), nullptr);
        Button(n)->Push();
        Ticks(4);
        ASSERT_NE(KeyInWin(), nullptr);
    }
    static std::string Source() { return DrawnText(*Find<CLCDPaneInfoKeyInSrc>(KeyInWin())); }
    static std::string Destination() { return DrawnText(*Find<CLCDPaneInfoKeyInDst>(KeyInWin())); }
    static int KeyInOf(int ch) { return Get(kTargetChCh, ch, kGatePrmKeyIn); }
};

TEST_F(KeyIn, TheButtonShowsSelfAChannelAPortOrNothing)
{
    OpenGate(0);
    ASSERT_NE(Button(), nullptr);
    struct Case {
        int source;
        std::string title;
    };
    // 25 is 23 + 2 and 9 is 7 + 2, so both show index 2 of their kind; 100 is 68 + 32, port 32.
    // 60, 3 and 174 lie outside the ranges and leave the title blank.
    const Case cases[] = {
        {-1, "SELF"}, {25, LongName(kTargetChCh, 2)}, {9, LongName(kTargetChAux, 2)},
        {100, PortLabel(100)}, {60, ""}, {3, ""}, {174, ""},
    };
    // Without this, an empty label would let the port case pass on a blank button.
    ASSERT_FALSE(PortLabel(100).empty()) << "input port 32 has a label";
    for (const Case& c : cases) {
        Loaded(0, kGatePrmKeyIn, c.source);
        EXPECT_EQ(Title(Button()), c.title) << c.source;
    }
}

TEST_F(KeyIn, RenamingTheShownChannelRedrawsTheButton)
{
    OpenGate(0);
    Set(kTargetChCh, 0, kGatePrmKeyIn, 25);
    Ticks(4);
    const CHMIRect r = Button()->GetGlobalRect();
    auto pixels = [&] {
        std::vector<uint32_t> v;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) v.push_back(*GetLCDGraphDevice()->PixelWord(x, y));
        return v;
    };
    // Taken after the new source has been drawn, so a later difference comes from the rename
    // alone.
    const std::vector<uint32_t> before = pixels();
    SetTargetChName("KICK", kTargetChCh, 2);
    Ticks(4);
    // The pixels show that the button was redrawn by itself. Title() draws the text afresh, so it
    // could not prove that.
    EXPECT_NE(pixels(), before);
    EXPECT_NE(Title(Button()).find("KICK"), std::string::npos);
}

TEST_F(KeyIn, TheRightButtonOfALinkedPairEditsTheOddChannel)
{
    Set(kTargetChCh, 6, kChPrmLink, 1);
    OpenGate(6);
    ASSERT_EQ(Count<CChEditCrsBtnKeyIn>(Popup()), 2);
    PressKeyIn(1);
    EXPECT_EQ(gKeyInChIndex, 7);
    EXPECT_EQ(Destination(), LongName(kTargetChCh, 7) + "GATE / EXP");
    // CH 2's radio writes CH 8's key-in only.
    auto* ch2 = Find<CLCDCrsRadioChName>(KeyInWin(), 1);
    ASSERT_NE(ch2, nullptr);
    ch2->Push();
    Ticks(2);
    // 24 is 23 + 1, the second channel. The linked partner keeps -1, so key-in is not copied
    // across the pair.
    EXPECT_EQ(KeyInOf(7), 24);
    EXPECT_EQ(KeyInOf(6), -1);
}

TEST_F(KeyIn, TheBoxesNameTheSourceAndTheDestination)
{
    OpenGate(2);
    PressKeyIn();
    EXPECT_EQ(Destination(), LongName(kTargetChCh, 2) + "GATE / EXP");
    EXPECT_EQ(Source(), "SELFPOST HPF");
    Set(kTargetChCh, 2, kGatePrmKeyIn, 9);
    EXPECT_EQ(Source(), LongName(kTargetChAux, 2) + "OUTPUT");
    Set(kTargetChCh, 2, kGatePrmKeyIn, 30);
    EXPECT_EQ(Source(), LongName(kTargetChCh, 7) + "DIRECT OUT");

    // Port 2 with CH 10 the first channel patched from it.
    gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockInPb, 2, 0, kPbPrmSource), 50);
    gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockInPb, 9, 0, kPbPrmSource), 2);
    Set(kTargetChCh, 2, kGatePrmKeyIn, 70);
    EXPECT_EQ(CLCDPaneInfoKeyInSrc::FirstChannelFromPort(2), 9);
    EXPECT_EQ(Source(), PortLabel(70) + LongName(kTargetChCh, 9));

    for (int bad : {3, 174}) {
        Loaded(2, kGatePrmKeyIn, bad);
        EXPECT_EQ(Source(), "") << bad;
    }

    // The compressor's key-in reads differently.
    KeyInWin()->Close();
    // The popup edits whatever this reference points to, so it must be set before the window
    // opens. The words in both boxes follow it.
    gKeyInPrmRef = gSelTargetCh->GetPrmRef(41);
    Set(kTargetChCh, 2, 41, -1);
    ASSERT_NE(OpenWindowScriptWithArg(&KeyInSelectPopupScript(), nullptr), nullptr);
    Ticks(2);
    EXPECT_EQ(Destination(), LongName(kTargetChCh, 2) + "COMP");
    EXPECT_EQ(Source(), "SELFPOST GATE");
}

TEST_F(KeyIn, SelKeysStepTheSource)
{
    gatetest::SelLampView view;
    // The view is declared first and so is destroyed after the installer that points to it.
    HookInstaller lamps(gPanelReplicaView, &view);
    OpenGate(0);
    PressKeyIn();
    Ticks(2);
    ASSERT_EQ(gCurPanelChSelHandler, static_cast<CUIPanelChSelHandler*>(KeyInWin()));

    // Through the panel: SEL of CH 5 (strip 4 of the first layer).
    gUIPanelLayer->ResetLayer();
    Ticks(3);
    ASSERT_EQ(gUIPanelLayer->GetStripTarget(4), CTargetCh(kTargetChCh, 4));
    Key(512 + 4);
    // Strip 4 carries channel index 4, and 23 + 4 = 27. A second press on the same strip takes the
    // source away again.
    EXPECT_EQ(KeyInOf(0), 27);
    EXPECT_EQ(gUISelectedCh->GetIndex(), 0) << "SEL assigns instead of selecting";
    Ticks(2);
    EXPECT_EQ(view.sel[4], 2) << "the source's lamp blinks";
    Key(512 + 4);
    EXPECT_EQ(KeyInOf(0), -1);
    Ticks(2);
    EXPECT_EQ(view.sel[4], 0);

    struct Step {
        CTargetCh pressed;
        int from, to;
    };
    // A key that names the current source clears it: AUX index 1 is 7 + 1 = 8 and goes to -1. MAIN
    // steps through its three sources, 0, 1, 2, and then to -1. DCA and mute keys leave the value
    // alone.
    const Step steps[] = {
        {CTargetCh(kTargetChAux, 1), 8, -1}, {CTargetCh(kTargetChAux, 1), -1, 8},
        {CTargetCh(kTargetChMain, 0), -1, 0}, {CTargetCh(kTargetChMain, 0), 0, 1},
        {CTargetCh(kTargetChMain, 0), 1, 2}, {CTargetCh(kTargetChMain, 0), 2, -1},
        {CTargetCh(kTargetChDca, 0), 8, 8},  {CTargetCh(kTargetChMute, 0), -1, -1},
    };
    for (const Step& s : steps) {
        Set(kTargetChCh, 0, kGatePrmKeyIn, s.from);
        KeyInWin()->AssignSelKey(s.pressed);
        Ticks(1);
        EXPECT_EQ(KeyInOf(0), s.to) << s.pressed.GetKind() << "/" << s.pressed.GetIndex() << " from " << s.from;
    }
    // The step function alone gives no source for a DCA, yet AssignSelKey kept 8 above. The kind
    // is therefore turned away before anything is written.
    EXPECT_EQ(CLCDWinPopupKeyIn::NextKeyInSource(CTargetCh(kTargetChDca, 0), 8), kKeyInNone);

    Select(kTargetChCh, 1);
    EXPECT_EQ(KeyInWin(), nullptr) << "a new selection closes it";
}

TEST_F(KeyIn, AWithdrawnRightBlocksButtonsKeysAndSel)
{
    OpenGate(0);
    Set(kTargetChCh, 0, kGatePrmKeyIn, 9);
    PressKeyIn();
    // The right goes after the window is open, so it must be checked on each action and not just
    // on opening.
    SetUser(projtest::UserId(kUserPrmInputSections, 4), 0);
    gatetest::ClearSubDisp();
    Find<CLCDCrsRadioBlue>(KeyInWin(), 0)->Push();  // SELF
    EXPECT_EQ(KeyInOf(0), 9);
    EXPECT_TRUE(gatetest::ShowsOperationDenied());
    FKey(5);  // SELECT SELF
    KeyInWin()->AssignSelKey(CTargetCh(kTargetChAux, 2));
    Key(512 + 4);
    EXPECT_EQ(KeyInOf(0), 9);

    SetUser(projtest::UserId(kUserPrmInputSections, 4), 1);
    // The same key now works, which shows that the missing right had blocked it.
    FKey(5);
    EXPECT_EQ(KeyInOf(0), -1);
}

TEST_F(KeyIn, PagesOfTheSelectPopup)
{
    OpenGate(0);
    PressKeyIn();
    EXPECT_STREQ(KeyInWin()->GetTitle(), "KEY-IN SELECT");
    EXPECT_EQ(Count<CLCDCrsRadioChName>(KeyInWin()), 32);
    EXPECT_TRUE(MatchesLcd("keyin_select_ch"));
    FKey(1);
    ASSERT_NE(KeyInWin(), nullptr);
    // 8 AUX, 4 MTX and 2 MAIN sources make 14.
    EXPECT_EQ(Count<CLCDCrsRadioChName>(KeyInWin()), 14) << "AUX, MTX and MAIN L/R";
    FKey(2);
    ASSERT_NE(KeyInWin(), nullptr);
    EXPECT_EQ(Count<CChEditCrsRadioKeyInP>(KeyInWin()), 40);
    FKey(3);
    ASSERT_NE(KeyInWin(), nullptr);
    EXPECT_EQ(Count<CChEditCrsRadioKeyInP>(KeyInWin()), 26);
    EXPECT_EQ(gKeyInChIndex, 0) << "the page keeps what it edits";
    // The last console button is port 115.
    auto* last = Find<CChEditCrsRadioKeyInP>(KeyInWin(), 25);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetSource(), 173);
    last->Push();
    Ticks(2);
    EXPECT_EQ(KeyInOf(0), 173);
    EXPECT_TRUE(MatchesLcd("keyin_select_console"));
}

}  // namespace
