// TALKBACK / OSCILLATOR: the key and lamp, the talkback microphone's preamp
// following its port and board kind, MIC SELECT with its popup and question,
// the sine-frequency block, the PPM test keys by meter mode, the destination
// switches with ALL, CLR and their user lock, and the screen's picture.
#include <string>
#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/kit/channel/PaEditStrip.h"
#include "console/kit/panes/ChNameBoxes.h"
#include "console/screens/RoutingTestFixture.h"
#include "console/screens/system/TbMic.h"
#include "console/screens/system/TbOscScreen.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/message/LCDMsgWindow.h"

namespace {

// The oscillator's values belong to the scene, the meter mode to the system settings and the
// destination lock to the user settings, so the tests write each by its own helper.
constexpr PrmId kOscType = 0x06000001, kOscLevel = 0x06000002;
constexpr PrmId kMeterMode = 0x1700000A;
constexpr PrmId kDestLock = 0x1800030C;

PrmId Board(int port, int prm) { return ScenePrmId::Make(kPrmBlockInBrd, port, 0, prm); }
// The value held here is the input port that feeds the channel, or -1 for none. The console's own
// inputs start at port 80, so INPUT5 is 84.
PrmId TbOscInPatch(int ch) { return ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource); }

// The fourteen destination switches: AUX 1-8, MATRIX 1-4, MAIN L and R.
std::vector<PrmId> Destinations()
{
    std::vector<PrmId> ids;
    // The second byte picks the bus: AUX 2 is 0x05000108. The list keeps the order of the screen's
    // buttons, so an index means the same destination in both.
    for (int i = 0; i < 8; ++i) ids.push_back(0x05000008u | i << 8);
    for (int i = 0; i < 4; ++i) ids.push_back(0x05000009u | i << 8);
    ids.push_back(0x05000007);
    ids.push_back(0x05000107);
    return ids;
}

// Works TALKBACK / OSCILLATOR through keys and clicks. The helpers find panes anew on each call,
// since the preamp and the sine block drop and rebuild their children as parameters change.
class TalkbackOsc : public routingtest::RoutingTest {
protected:
    void Open()
    {
        Key(kKeyTbOsc);
        ASSERT_TRUE(Shown());
    }
    static bool Shown()
    {
        CHMIWindow* s = Screen();
        // Another screen may be the one open, so the title decides. The null tests come first
        // because a string cannot be built from a null title.
        return s && s->GetTitle() && std::string(s->GetTitle()) == kTbOscTitle;
    }
    static CTbPanePreampSwitch* Preamp() { return Find<CTbPanePreampSwitch>(Screen()); }
    // The preamp's switch with that caption, its SENS box.
    static CLCDCrsColorBtnBase* Switch(const char* caption)
    {
        // Asks for the first, second and further buttons in turn until Find gives null, which ends
        // the loop.
        for (int i = 0; auto* b = Find<CLCDCrsColorBtnBase>(Preamp(), i); ++i)
            if (b->GetText() && std::string(b->GetText()) == caption) return b;
        return nullptr;
    }
    static CLCDPaneValueBox* Sens() { return Find<CLCDPaneValueBox>(Preamp()); }
    // The talkback port as a loaded project may hold it: the scene rules
    // take only the console's inputs 1-16, whose boards are all of kind 3.
    void Port(int port)
    {
        Raw(kTalkbackPortId, port);
        Ticks(2);
    }
    void Kind(int port, int kind)
    {
        gCurSceneRW->Set(Board(port, kInBrdPrmKind), kind);
        // Only the low byte is compared with the kind that was set.
        ASSERT_EQ(gCurSceneRW->Get(Board(port, kInBrdPrmKind)) & 0xFF, kind);
        Ticks(2);
    }
    static CHMIWindow* MicPopup() { return Window(kWinIdPopupX); }
    static CLCDWindowPopupMsg* Box() { return dynamic_cast<CLCDWindowPopupMsg*>(Message()); }
    static std::string Text(const char* s) { return s ? s : ""; }
    void OpenMicSelect()
    {
        auto* button = Find<CTbCrsBtnMicSel>(Screen());
        ASSERT_NE(button, nullptr);
        Click(button);
        ASSERT_NE(MicPopup(), nullptr);
    }
    // The popup's radio of `port` (-1: NONE).
    static CTbCrsRadioMicSel* Radio(int port)
    {
        // Searches by the radio's value and not by its place, so the tests do not depend on the
        // order in which the popup lists the inputs.
        for (auto* r : test::AllPanesOfType<CTbCrsRadioMicSel>(MicPopup()))
            if (r->GetRadioValue() == port) return r;
        return nullptr;
    }
    void PushRadio(int port)
    {
        CTbCrsRadioMicSel* r = Radio(port);
        ASSERT_NE(r, nullptr) << port;
        Click(r);
    }
    static std::string Label(int key)
    {
        CHMIFKeyCmdr* k = GetLCDFKeyManager()->GetShown(key);
        // A key that is not shown gives a marker text, which keeps it apart from a shown key with
        // an empty label.
        return k ? Text(k->GetLabel()) : "<none>";
    }
    static std::vector<uint32_t> KeyPixels(int key)
    {
        // The key counts from 0, but LCDFKeyLeft counts from 1, hence the added one. Comparing the
        // raw pixels shows that a key was really redrawn and not merely given a new label.
        const auto lcd = graphtest::ToImage(*GetLCDGraphDevice());
        std::vector<uint32_t> pixels;
        for (int y = kLCDFKeyTop; y < kLCDFKeyTop + kLCDFKeyHeight; ++y)
            for (int x = LCDFKeyLeft(key + 1); x < LCDFKeyLeft(key + 1) + kLCDFKeyWidth; ++x)
                pixels.push_back(lcd.at(x, y));
        return pixels;
    }
    static std::vector<uint32_t> ButtonPixels()
    {
        const CHMIRect r = Find<CTbCrsBtnMicSel>(Screen())->GetGlobalRect();
        const auto lcd = graphtest::ToImage(*GetLCDGraphDevice());
        std::vector<uint32_t> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) pixels.push_back(lcd.at(x, y));
        return pixels;
    }
    static std::vector<int> DestinationValues()
    {
        std::vector<int> v;
        for (PrmId id : Destinations()) v.push_back(gCurSceneRW->Get(id));
        return v;
    }
};

TEST_F(TalkbackOsc, TheKeyOpensAndClosesTheScreenWithItsLampAndCursor)
{
    Open();
    EXPECT_TRUE(LedLit(kTbOscLed));
    auto* freq = Find<CLCDCrsDialSP>(Find<CLCDPanePrmBlkOscFreq>(Screen()));
    ASSERT_NE(freq, nullptr);
    // Moves the focus to a control of its own choosing, so finding it there after reopening cannot
    // be chance.
    Screen()->GetOwnGroup()->SetCurrent(freq);
    Ticks(2);
    Key(kKeyTbOsc);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(LedLit(kTbOscLed));
    Open();
    CHMICursor* focused = Screen()->GetOwnGroup()->GetCurrent();
    ASSERT_NE(focused, nullptr);
    // Looked up again after reopening; the pointer taken before the screen closed no longer stands
    // for a pane on it.
    auto* again = static_cast<CHMICursor*>(Find<CLCDCrsDialSP>(Find<CLCDPanePrmBlkOscFreq>(Screen())));
    EXPECT_EQ(focused, again) << "the remembered cursor";
}

TEST_F(TalkbackOsc, ThePreampFollowsThePortAndItsBoardKind)
{
    Open();
    EXPECT_EQ(Preamp()->GetState(), 0) << "NONE";
    EXPECT_EQ(Preamp()->GetFirstChild(), nullptr);

    // Kinds without controls here.
    for (const int kind : {128, 0, 2, 4}) {
        // The preamp takes up a board kind only when the port changes. Going to no port first
        // makes the step to port 0 a real change on each round.
        Port(-1);
        Kind(0, kind);
        Port(0);
        EXPECT_EQ(Preamp()->GetState(), 0) << kind;
        EXPECT_EQ(Preamp()->GetFirstChild(), nullptr) << kind;
    }

    // Kind 1 to kind 1: the same panes move to the new port's prms 3, 2, 1.
    Kind(0, 1);
    Kind(1, 1);
    Port(-1);
    Port(0);
    ASSERT_EQ(Preamp()->GetState(), 1);
    CLCDCrsColorBtnBase* phantom = Switch("+48V");
    CLCDCrsColorBtnBase* pad = Switch("PAD");
    CLCDPaneValueBox* sens = Sens();
    ASSERT_TRUE(phantom && pad && sens);
    // On a board of kind 1 the phantom switch sits on parameter 3, PAD on 2 and SENS on 1.
    EXPECT_EQ(Bound(phantom), Board(0, 3));
    Port(1);
    // The same pointer shows that panes are bound to the new port and not rebuilt when the kind
    // stays the same.
    EXPECT_EQ(Switch("+48V"), phantom) << "not rebuilt";
    EXPECT_EQ(Bound(phantom), Board(1, 3));
    EXPECT_EQ(Bound(pad), Board(1, 2));
    EXPECT_EQ(Bound(sens), Board(1, 1));
    // A click proves that the new binding writes: port 1 switches on while port 0 keeps 0.
    Click(phantom);
    EXPECT_EQ(gCurSceneRW->Get(Board(1, 3)), 1) << "+48V switches the new port";
    EXPECT_EQ(gCurSceneRW->Get(Board(0, 3)), 0);

    // PAD on: step 30 shows as 10; off again 30.
    Write(Board(1, 1), 30);
    // PAD takes 20 steps off what the box shows, so 30 reads as 10. Switching PAD off brings 30
    // back, which shows that the stored step was left alone.
    Write(Board(1, 2), 1);
    Ticks(2);
    EXPECT_EQ(Sens()->GetDisplayValue(), 10);
    Write(Board(1, 2), 0);
    Ticks(2);
    EXPECT_EQ(Sens()->GetDisplayValue(), 30);

    // Kind 1 to kind 5: only SENS, on prm 17.
    Kind(2, 5);
    Port(2);
    // The state names the layout: 0 has no controls, 1 is for kind 1, 2 for kind 3 and 3 for kind
    // 5.
    EXPECT_EQ(Preamp()->GetState(), 3);
    EXPECT_EQ(Switch("+48V"), nullptr);
    EXPECT_EQ(Switch("PAD"), nullptr);
    ASSERT_NE(Sens(), nullptr);
    EXPECT_EQ(Bound(Sens()), Board(2, 17));
}

TEST_F(TalkbackOsc, ABoardKindChangeAloneKeepsTheBlockWhoseSwitchThenWritesNothing)
{
    Kind(1, 1);
    Port(1);
    Open();
    CLCDCrsColorBtnBase* phantom = Switch("+48V");
    ASSERT_NE(phantom, nullptr);
    // Only the kind changes here, not the port, so the block built for kind 1 stays on the screen.
    Kind(1, 3);
    EXPECT_EQ(Preamp()->GetState(), 1) << "kept until the port changes";
    EXPECT_EQ(Switch("+48V"), phantom);
    // Kind 3 keeps its phantom power on parameter 13, and the old switch must not reach it.
    const int before = gCurSceneRW->Get(Board(1, 13));
    Click(phantom);
    EXPECT_EQ(gCurSceneRW->Get(Board(1, 13)), before) << "kind 3's phantom power untouched";
    EXPECT_EQ(phantom->GetControl()->GetValue(), 0) << "kind 1's switch resolves nothing";
    // Writing the same port again would be no change, so the port goes to none and back to make
    // the block read the new kind.
    Port(-1);
    Port(1);
    EXPECT_EQ(Preamp()->GetState(), 2) << "the next port change takes the new kind";
}

TEST_F(TalkbackOsc, TheOverloadLampWatchesThePortsInputMeter)
{
    Kind(5, 1);
    Port(5);
    Open();
    auto* lamp = Find<CTbPaneClipIndiMic>(Screen());
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetMeterIndex(), PaEditMeterOfPort(5));
    // The fixed number pins the meter table itself; the line above would still pass if the lookup
    // and the lamp went wrong together.
    EXPECT_EQ(lamp->GetMeterIndex(), 208);
    Kind(45, 1);
    // The lamp pane is kept and only its meter moves, so the pointer taken earlier still serves.
    Port(45);
    EXPECT_EQ(lamp->GetMeterIndex(), PaEditMeterOfPort(45));
}

TEST_F(TalkbackOsc, MicSelectAsksOnlyForAnInputThatFeedsAChannel)
{
    // Channels count from 0, so index 11 is CH 12. CH 5 is on INPUT5 by default, which gives the
    // question two channels to name.
    Write(TbOscInPatch(11), 84);  // CH 12 on INPUT5 (CH 5 too)
    // Moves CH 9 off its default input, so that INPUT9 can be chosen later without a question.
    Write(TbOscInPatch(8), 0);    // INPUT9 feeds nothing
    Port(83);
    Open();
    // The button follows a change from the console.
    const std::vector<uint32_t> input4 = ButtonPixels();
    // The port is changed past the screen, and the button has to draw the new name by itself.
    Port(82);
    EXPECT_NE(ButtonPixels(), input4) << "INPUT3 drawn";
    OpenMicSelect();
    EXPECT_EQ(Text(MicPopup()->GetTitle()), "TALKBACK MIC SELECT");
    // Sixteen inputs and NONE.
    EXPECT_EQ(test::AllPanesOfType<CTbCrsRadioMicSel>(MicPopup()).size(), 17u);
    EXPECT_EQ(Radio(82)->GetImageIndex(), 1) << "INPUT3 lit";

    PushRadio(84);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Text(Box()->GetText()), "INPUT5 is already assigned to CH5, CH12.");
    EXPECT_EQ(Text(Box()->GetText2()), "Are you sure you want to select?");
    EXPECT_EQ(Text(Box()->GetBtnLabel()), "SELECT");
    EXPECT_EQ(gCurSceneRW->Get(kTalkbackPortId), 82) << "not before the answer";
    // CANCEL is F7 and SELECT is F8, as F-keys count from 0. Both close the question, but only
    // SELECT writes the port.
    FKey(6);  // CANCEL
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(gCurSceneRW->Get(kTalkbackPortId), 82);

    PushRadio(84);
    FKey(7);  // SELECT
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(gCurSceneRW->Get(kTalkbackPortId), 84);
    EXPECT_NE(MicPopup(), nullptr) << "the popup stays";

    PushRadio(88);  // INPUT9
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(gCurSceneRW->Get(kTalkbackPortId), 88);

    Write(TbOscInPatch(3), -1);  // a channel without input never makes NONE ask
    PushRadio(-1);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(gCurSceneRW->Get(kTalkbackPortId), -1);

    // NONE is already chosen at this point, so another port is set first to give SELECT NONE
    // something to change.
    Port(85);
    FKey(5);  // SELECT NONE
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(gCurSceneRW->Get(kTalkbackPortId), -1);
    EXPECT_NE(MicPopup(), nullptr) << "SELECT NONE keeps the popup";
    FKey(7);  // CLOSE
    EXPECT_EQ(MicPopup(), nullptr);
}

TEST_F(TalkbackOsc, ClosingThePopupUnderTheQuestionClosesItAndWritesNothing)
{
    Write(TbOscInPatch(11), 84);
    Open();
    OpenMicSelect();
    PushRadio(84);
    ASSERT_NE(Box(), nullptr);
    // The popup is closed from under its open question, with no answer given. The port still being
    // -1 shows that closing counts as a refusal.
    MicPopup()->RequestClose();
    Ticks(6);
    EXPECT_EQ(MicPopup(), nullptr);
    EXPECT_EQ(Message(), nullptr) << "the question went with its popup";
    EXPECT_EQ(gCurSceneRW->Get(kTalkbackPortId), -1);
}

TEST_F(TalkbackOsc, SineFreqShowsOnlyForTheSineWave)
{
    Open();
    auto* block = Find<CLCDPanePrmBlkOscFreq>(Screen());
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block->GetFirstChild(), nullptr) << "a sine by default";
    // The block itself stays while its children go, so the block pointer remains good and only the
    // value box has to be found again.
    for (const int type : {1, 2}) {
        Write(kOscType, type);
        Ticks(2);
        EXPECT_EQ(block->GetFirstChild(), nullptr) << type;
        EXPECT_EQ(Find<CLCDPaneValueBox>(block), nullptr) << type;
    }
    Write(kOscType, 0);
    Ticks(2);
    ASSERT_NE(Find<CLCDPaneValueBox>(block), nullptr);
    EXPECT_EQ(Text(Find<CLCDPaneValueBox>(block)->GetTitle()), "SINE FREQ");
    EXPECT_EQ(Bound(Find<CLCDPaneValueBox>(block)), 0x06000003u);
}

TEST_F(TalkbackOsc, ThePpmKeysFollowTheMeterMode)
{
    Open();
    struct Case {
        int mode;
        const char* key3;
        const char* key4;
        int from;
        int afterKey3;  // the level after F-key 3 from `from`
        int afterKey4;  // ... and after F-key 4 from `from`
    };
    // Levels are in tenths of a decibel, so -180 is -18 dB. Each starting level differs from the
    // one its key sets, so a key that does nothing is caught, and an empty key has to leave the
    // level where it was.
    const Case cases[] = {
        {0, "", "", -50, -50, -50},
        {1, "PPM 4", "PPM 6", 0, -180, -100},
        {2, "TEST\r(-18dBFS)", "", -50, -180, -50},
    };
    for (const Case& c : cases) {
        // Taken before the mode changes, to be compared with the picture after it. From mode 1 to
        // 2, for example, key 4 has to lose its PPM 6 text.
        const std::vector<uint32_t> key3 = KeyPixels(3), key4 = KeyPixels(4);
        Sys(kMeterMode, c.mode);
        Ticks(6);
        EXPECT_EQ(Label(3), c.key3) << c.mode;
        EXPECT_EQ(Label(4), c.key4) << c.mode;
        // The first case is left out because the mode is 0 before it too, so there is nothing to
        // redraw.
        if (c.mode != 0) {
            EXPECT_NE(KeyPixels(3), key3) << "key 3 redrawn for mode " << c.mode;
            EXPECT_NE(KeyPixels(4), key4) << "key 4 redrawn for mode " << c.mode;
        }
        Write(kOscLevel, c.from);
        FKey(3);
        EXPECT_EQ(gCurSceneRW->Get(kOscLevel), c.afterKey3) << c.mode;
        Write(kOscLevel, c.from);
        FKey(4);
        EXPECT_EQ(gCurSceneRW->Get(kOscLevel), c.afterKey4) << c.mode;
    }
    // Puts the meter mode back to 0 once the cases are done.
    Sys(kMeterMode, 0);
}

TEST_F(TalkbackOsc, AllAndClrSwitchTheFourteenDestinationsUnderTheirLock)
{
    Open();
    auto buttons = test::AllPanesOfType<CLCDCrsSelBtnChNameBox>(Screen());
    ASSERT_EQ(buttons.size(), 14u);
    Click(Find<CLCDCrsSelBtnALL>(Screen()));
    EXPECT_EQ(DestinationValues(), std::vector<int>(14, 1));
    Click(Find<CLCDCrsSelBtnCLR>(Screen()));
    EXPECT_EQ(DestinationValues(), std::vector<int>(14, 0));
    // The eight AUX switches come first, so index 9 is the second MATRIX.
    Click(buttons[9]);  // MATRIX 2
    EXPECT_EQ(gCurSceneRW->Get(0x05000109), 1);

    SetUser(kDestLock, 0);
    subdisptest::ClearSubDisp();
    Click(buttons[0]);
    EXPECT_EQ(gCurSceneRW->Get(0x05000008), 0) << "refused";
    EXPECT_TRUE(ShowsOperationDenied());
    Click(Find<CLCDCrsSelBtnALL>(Screen()));
    // MATRIX 2 was left on, so the mixed pattern must survive. Had ALL got through, all fourteen
    // would be 1.
    std::vector<int> onlyMtx2(14, 0);
    onlyMtx2[9] = 1;
    EXPECT_EQ(DestinationValues(), onlyMtx2) << "ALL refused too";
}

TEST_F(TalkbackOsc, Picture)
{
    Kind(0, 1);
    Kind(1, 1);
    Write(Board(1, 1), 30);
    Write(Board(1, 2), 1);
    // The screen opens on port 0 and moves to port 1 afterwards, so the picture also shows that
    // the button and the preamp follow a change made elsewhere.
    Port(0);
    Write(0x05000008, 1);
    Write(0x05000107, 1);
    Set(kTargetChAux, 1, kChPrmColour, 3);
    Sys(kMeterMode, 1);
    Open();
    Port(1);  // from the console: MIC SELECT and the preamp follow
    EXPECT_TRUE(MatchesLcd("tbosc_screen")) << "port 2 with PAD on, BBC keys, AUX 1 and MAIN R on";
    Sys(kMeterMode, 0);
}

}  // namespace
