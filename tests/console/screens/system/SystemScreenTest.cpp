// SYSTEM: the delay-unit box (the "Frame" button and the rate box), the
// identity box, the sampling-frequency question, the system-settings lock
// (the brightness dials have none), the PANEL BLACKOUT popup and its key,
// the icon row and the console lock; the LCR SETUP popup; TEMPO.
#include "console/screens/system/SysScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIKey.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/panes/TempoPopup.h"
#include "console/screens/system/SysDelayUnit.h"
#include "console/screens/system/SysIconBtn.h"
#include "console/screens/system/SysVersionInfo.h"
#include "console/screens/system/UIConsoleLock.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/ui/TempoTask.h"
#include "console/widgets/lcd/LCDCrsNameEdit.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "host/ui/pane/LKeyManager.h"
#include "console/widgets/ui/UIUser.h"
#include "support/ConsoleTaskFixture.h"
#include "support/SentParams.h"
#include "support/SubDispChecks.h"

namespace {

// The delay unit holds 0 for ms, 2 for Meter, 3 for Feet, -1 for Sample and 4 to 7 for the frame
// rates 24, 25, 29.97 and 30 fps. The sampling rate holds 0 for 48 kHz and 1 for 44.1 kHz.
constexpr PrmId kSystemSamplingRate = 0x17000000, kSystemDelayUnit = 0x17000026, kPanelBright = 0x17000027,
                kDisplayBright = 0x17000028, kMainOption = 0x1700002C, kBlackout = 0x17000031;
constexpr PrmId kMainC = 0x1700004A, kCentreAux = 0x1700004B;
constexpr PrmId kSystemSettings = 0x1800000C;
// Unlike the ids above, the tempo is read from the current scene and not from the system store. It
// counts tenths, so 1000 is 100.0.
constexpr PrmId kTempo = 0x12000000;

// Drives SYSTEM by keys and clicks through the console task and reads results back from the
// parameter stores. Windows and panes are looked up at each call because closing a window
// invalidates earlier pointers.
class SystemScreen : public consoletest::ConsoleTaskTest {
protected:
    void SetUp() override
    {
        // The model info has to exist before the base class brings the console up, and TearDown
        // drops it only after the console is gone.
        CreateModelInfo();
        ConsoleTaskTest::SetUp();
    }
    void TearDown() override
    {
        ConsoleTaskTest::TearDown();
        DestroyModelInfo();
    }

    // The SYSTEM key toggles, so this works only while the screen is closed. A failed ASSERT
    // leaves just this helper, not the calling test.
    void Open()
    {
        Key(kKeySystem);
        ASSERT_NE(Screen(), nullptr);
    }
    static CHMIWindow* Screen() { return Window(kWinIdScreen); }
    static CHMIWindow* Popup() { return Window(kWinIdPopupX); }

    // The pane of type T whose caption is `caption` in a window.
    template <class T>
    static T* Captioned(CHMIWindow* w, const std::string& caption)
    {
        // Compares the text and not the pointers. Panes without a text are passed over first,
        // since a null pointer must not reach the string comparison. The first match wins, and no
        // match gives null.
        for (T* p : test::AllPanesOfType<T>(w))
            if (p->GetText() && caption == p->GetText()) return p;
        return nullptr;
    }
    template <class T>
    static T* Nth(CHMIWindow* w, int n)
    {
        const std::vector<T*> all = test::AllPanesOfType<T>(w);
        // Past the last pane the result is null, so a test can also check that a pane is absent.
        return n < static_cast<int>(all.size()) ? all[static_cast<size_t>(n)] : nullptr;
    }
    static CSysCrsVBoxDelayUnitFps* RateBox() { return Nth<CSysCrsVBoxDelayUnitFps>(Screen(), 0); }
    static CHMICursor* Focused(CHMIWindow* w) { return w->GetOwnGroup()->GetCurrent(); }
    void Focus(CHMIWindow* w, CHMIPane* pane)
    {
        // Not every pane is a cursor. The cast also turns a null pane into null, so a caption that
        // was not found fails here with a message instead of crashing.
        auto* cursor = dynamic_cast<CHMICursor*>(pane);
        ASSERT_NE(cursor, nullptr);
        w->GetOwnGroup()->SetCurrent(cursor);
        // The ticks let the console task handle the focus change before the next key arrives.
        Ticks(2);
    }
    // Works a control by focus and ENTER, the keyboard's way. Click takes the mouse's way, which
    // the rate box treats differently.
    void Push(CHMIWindow* w, CHMIPane* pane)
    {
        Focus(w, pane);
        Key(kHMIKeyEnter);
    }
    static int Sys(PrmId id) { return gLocalSysPrmRW->Get(id); }
    // Writes straight to the store, past the screen's controls and their user lock, as a change
    // from elsewhere would. The ticks then let the open screen catch up.
    void SetSys(PrmId id, int value)
    {
        ASSERT_TRUE(gLocalSysPrmRW->Set(id, value)) << std::hex << id;
        Ticks(3);
    }
    static const char* MessageText(int line)
    {
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Message());
        if (!box) return nullptr;
        return line == 0 ? box->GetText() : box->GetText2();
    }
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        // The reference pictures sit in the routing folder, so the tests pass bare names.
        return ConsoleTaskTest::MatchesLcd("screens/routing/" + name);
    }

    // The first and last columns of a pane's pixels in rows top..bottom-1
    // that differ from colour `back`, from column `from` on; {-1, -1} when none.
    static std::pair<int, int> Ink(CHMIPane* pane, int top, int bottom, int back, int from = 0)
    {
        // Pane coordinates become LCD coordinates by adding the origin, so the returned columns
        // count from the pane's left edge.
        const CHMIPoint o = pane->GetOrigin();
        const CHMIPoint size = pane->GetSize();
        int first = -1, last = -1;
        // Columns run in the outer loop, so the first hit is the leftmost inked column and each
        // later hit moves the last one right. The break leaves only the row loop, as one pixel is
        // enough to mark a column.
        for (int x = from; x < size.x; ++x)
            for (int y = top; y < bottom; ++y)
                if (graphtest::PaletteIndexOf(*GetLCDGraphDevice()->PixelWord(o.x + x, o.y + y)) != back) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

// ---- the delay unit

TEST_F(SystemScreen, TheDelayUnitBoxFollowsTheUnit)
{
    Open();
    struct Case {
        int unit;
        const char* lit;  // the radio lit, null for none
        const char* rate;
        bool rateBox;
    };
    // Four values share the Frame radio and differ only in the rate. The value 1 belongs to no
    // radio, so all five must be dark.
    const Case cases[] = {{6, "Frame", "29.97fps", true}, {4, "Frame", "24fps", true}, {5, "Frame", "25fps", true},
                          {7, "Frame", "30fps", true},    {0, "ms", "", false},       {3, "Feet", "", false},
                          {2, "Meter", "", false},        {-1, "Sample", "", false},  {1, nullptr, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        SetSys(kSystemDelayUnit, c.unit);
        // Makes sure the store kept the value as given, so that a mismatch below is the screen's
        // doing.
        ASSERT_EQ(Sys(kSystemDelayUnit), c.unit);
        for (const char* caption : {"ms", "Feet", "Meter", "Frame", "Sample"}) {
            auto* radio = Captioned<CLCDCrsRadioBlue>(Screen(), caption);
            ASSERT_NE(radio, nullptr) << caption;
            // The image index is 1 for a lit radio and 0 for a dark one. The null test comes first
            // because a string cannot be made from a null pointer.
            EXPECT_EQ(radio->GetImageIndex(), c.lit && std::string(c.lit) == caption ? 1 : 0) << caption;
        }
        // The buffer starts with a letter in it, so an empty result proves that Format wrote the
        // terminator and did not just leave the buffer alone.
        char text[16] = "x";
        RateBox()->Format(RateBox()->GetDisplayValue(), text, sizeof text);
        EXPECT_STREQ(text, c.rate);
        EXPECT_EQ(RateBox()->IsAvailable(), c.rateBox);
    }
    // Four bytes hold three characters and the terminator, so 29.97fps comes out as its first
    // three characters.
    char cut[4];
    RateBox()->Format(6, cut, sizeof cut);
    EXPECT_STREQ(cut, "29.") << "cut to the buffer";
}

TEST_F(SystemScreen, FrameKeepsAFrameRateTheRateBoxStaysInFramesAndOnlyFocusesOnAClick)
{
    Open();
    auto* frame = Captioned<CLCDCrsRadioBlue>(Screen(), "Frame");
    ASSERT_NE(frame, nullptr);
    // Frame has to tell a frame rate from other units: 6 lies within 4 to 7 and stays, while 2 is
    // Meter and gives way to the lowest rate, 4.
    SetSys(kSystemDelayUnit, 6);
    Push(Screen(), frame);
    EXPECT_EQ(Sys(kSystemDelayUnit), 6) << "Frame keeps 29.97 fps";
    SetSys(kSystemDelayUnit, 2);
    Push(Screen(), frame);
    EXPECT_EQ(Sys(kSystemDelayUnit), 4) << "Frame from metres gives 24 fps";
    EXPECT_TRUE(RateBox()->IsAvailable());

    Click(RateBox());
    EXPECT_EQ(Focused(Screen()), static_cast<CHMICursor*>(RateBox())) << "a click focuses";
    EXPECT_EQ(Sys(kSystemDelayUnit), 4) << "and changes nothing";
    // From 4, three steps reach 7 and the last two must do nothing; without a stop the value would
    // end at 9. The way down tests the lower end in the same manner.
    for (int k = 0; k < 5; ++k) Key(kHMIKeyStepUp);
    EXPECT_EQ(Sys(kSystemDelayUnit), 7) << "stops at 30 fps";
    for (int k = 0; k < 5; ++k) Key(kHMIKeyStepDown);
    EXPECT_EQ(Sys(kSystemDelayUnit), 4) << "stops at 24 fps";

    Push(Screen(), Captioned<CLCDCrsRadioBlue>(Screen(), "ms"));
    EXPECT_EQ(Sys(kSystemDelayUnit), 0);
    // The rate box follows the stored unit only once the task has run.
    Ticks(2);
    EXPECT_FALSE(RateBox()->IsAvailable());
    Focus(Screen(), frame);
    // Starting on Frame, the cursor moves right three times and may not land on the unavailable
    // rate box at any step.
    for (int k = 0; k < 3; ++k) {
        Key(kHMIKeyCursorRight);
        EXPECT_NE(Focused(Screen()), static_cast<CHMICursor*>(RateBox())) << "skipped";
    }
}

// ---- the identity box

TEST_F(SystemScreen, TheVersionBoxShowsKindModelVersionsAndBattery)
{
    char text[8];
    // The hex digits are printed as they stand with a point after the first, so 0x1021 reads
    // 1.021. The word 0xFFFF prints question marks in place of digits.
    FormatVersionWord(0x1021, text);
    EXPECT_STREQ(text, "1.021");
    FormatVersionWord(0xFFFF, text);
    EXPECT_STREQ(text, "?.???");

    Open();
    auto* pane = Nth<CLCDPaneVersionInfo>(Screen(), 0);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetSize(), CHMIPoint(204, 84));
    // The palette index of the pane's background; Ink counts pixels of other indices as text.
    constexpr int kBack = 32;
    const auto kind = Ink(pane, 0, 16, kBack, 0);
    EXPECT_EQ(kind.first, 0) << "LIVE MIXING CONSOLE at the left edge";
    // Starting at column 120 leaves out the console kind on the left of the same rows, so only the
    // model name is measured.
    const auto model = Ink(pane, 0, 16, kBack, 120);
    // The pane is 204 wide, so a 20 pixel margin ends the name at 184, and 183 is the last column
    // it may ink. Two columns of slack allow for blank edges in the glyphs.
    EXPECT_GE(model.second, 181) << "Velmar ends 20 pixels from the right (x 184)";
    EXPECT_LE(model.second, 183);
    const auto version = Ink(pane, 20, 36, kBack, 130);
    EXPECT_GE(version.first, 150);
    EXPECT_LE(version.first, 152);
    EXPECT_TRUE(MatchesLcd("system_screen")) << "1.021, ?.???, OK, the icons, ms lit";

    // Another model changes the kind text, whose left edge moves from column 0 to about 20. The
    // model is set back to 4 before the next picture is compared.
    gModelInfoServer->SetModel(1);
    Ticks(2);
    EXPECT_GE(Ink(pane, 0, 16, kBack, 0).first, 20) << "MIXING CONSOLE from x 20";
    EXPECT_LE(Ink(pane, 0, 16, kBack, 0).first, 22);
    gModelInfoServer->SetModel(4);

    gModelInfoServer->mBuildNumber = 3;
    // The screen is closed and opened again so that the version box is built with the new build
    // number. The old pane pointer is dead after that and is looked up anew.
    Key(kKeySystem);
    ASSERT_EQ(Nth<CLCDPaneVersionInfo>(Screen(), 0), nullptr) << "the key closes SYSTEM";
    Open();
    pane = Nth<CLCDPaneVersionInfo>(Screen(), 0);
    const auto built = Ink(pane, 20, 36, kBack, 130);
    // The longer text starts 16 pixels further left than 1.021 did, at 134 instead of 150, because
    // the version keeps its right edge.
    EXPECT_GE(built.first, 134) << "1.021-3 from x 134";
    EXPECT_LE(built.first, 136);
    EXPECT_TRUE(MatchesLcd("system_screen_build3")) << "1.021-3";
}

// ---- sampling frequency

TEST_F(SystemScreen, SamplingFrequencyAsksFirstAndWritesOnlyOnSet)
{
    // Records the parameters sent out, which lets the test check what goes out as well as what is
    // stored.
    test::SentParams sent;
    Open();
    auto* f48 = Captioned<CLCDCrsRadioBlue>(Screen(), "48 kHz");
    auto* f44 = Captioned<CLCDCrsRadioBlue>(Screen(), "44.1 kHz");
    ASSERT_TRUE(f48 && f44);
    Push(Screen(), f48);
    EXPECT_EQ(Message(), nullptr) << "48 kHz is set: nothing to ask";

    Push(Screen(), f44);
    ASSERT_NE(Message(), nullptr);
    EXPECT_STREQ(MessageText(0), "Are you sure you want to set the sampling frequency?");
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Message());
    EXPECT_STREQ(box->GetBtnLabel(), "SET");
    EXPECT_TRUE(MatchesLcd("system_sampling_question")) << "CONFIRMATION over SYSTEM";
    // While the question stands, neither the store nor the radios may have moved; the choice takes
    // effect only with SET.
    EXPECT_EQ(Sys(kSystemSamplingRate), 0);
    EXPECT_EQ(f48->GetImageIndex(), 1) << "48 kHz stays lit";
    EXPECT_EQ(f44->GetImageIndex(), 0);

    // Key numbers for the F-keys count from 0, so 6 is F7 and 7 is F8.
    Key(6);  // CANCEL
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(Sys(kSystemSamplingRate), 0) << "cancel keeps 48 kHz";

    Push(Screen(), f44);
    ASSERT_NE(Message(), nullptr);
    // Drops what was recorded so far, so the list compared below holds only what SET itself sends.
    sent.sent.clear();
    Key(7);  // SET
    EXPECT_EQ(Message(), nullptr) << "the question closed";
    EXPECT_EQ(Sys(kSystemSamplingRate), 1);
    EXPECT_EQ(sent.sent, (std::vector<std::pair<PrmId, int>>{{kSystemSamplingRate, 1}})) << "checked, sent";
    Ticks(3);
    EXPECT_EQ(f44->GetImageIndex(), 1);
}

// ---- the lock, the brightness and the keys

TEST_F(SystemScreen, TheSettingsSwitchRefusesEverySettingButTheBrightness)
{
    // Takes away the user's right to change system settings before the screen opens.
    SetUser(kSystemSettings, 0);
    Open();
    // Needs both signs of a refusal: the value is unchanged and the denial is shown. Clearing the
    // sub display first keeps a message from an earlier refusal from passing for a new one.
    const auto refused = [&](CHMIWindow* w, CHMIPane* pane, PrmId id) {
        subdisptest::ClearSubDisp();
        const int before = Sys(id);
        Push(w, pane);
        EXPECT_EQ(Sys(id), before) << std::hex << id;
        EXPECT_TRUE(subdisptest::ShowsOperationDenied()) << std::hex << id;
    };
    refused(Screen(), Captioned<CLCDCrsRadioBlue>(Screen(), "44.1 kHz"), kSystemSamplingRate);
    EXPECT_EQ(Message(), nullptr) << "no question";
    refused(Screen(), Captioned<CLCDCrsSelBtnBlue>(Screen(), "Mutes AUX/MTX SENDS"), 0x17000002);
    refused(Screen(), Captioned<CLCDCrsSelBtnBlue>(Screen(), "Mutes DIRECT OUTS"), 0x17000003);
    // The unit already in force would keep its value even without a lock, so for that radio the
    // denial message is the real proof.
    for (const char* unit : {"ms", "Feet", "Meter", "Frame", "Sample"})
        refused(Screen(), Captioned<CLCDCrsRadioBlue>(Screen(), unit), kSystemDelayUnit);
    refused(Screen(), Captioned<CLCDCrsSelBtnBlue>(Screen(), "Mutually Exclusive LR/C Assign"), kMainOption);
    // The rate box is available only in a frame unit, so one is written past the lock. 25 fps has
    // room above it, so a step that got through would show as 6.
    gLocalSysPrmRW->Set(kSystemDelayUnit, 5);
    Ticks(3);
    Focus(Screen(), RateBox());
    subdisptest::ClearSubDisp();
    Key(kHMIKeyStepUp);
    EXPECT_EQ(Sys(kSystemDelayUnit), 5) << "the rate box";
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());

    // The dials come in the order they were built: PANEL first, then DISPLAY.
    const std::vector<CLCDCrsDialSP*> dials = test::AllPanesOfType<CLCDCrsDialSP>(Screen());
    ASSERT_EQ(dials.size(), 2u);
    const int panel = Sys(kPanelBright), display = Sys(kDisplayBright);
    Focus(Screen(), dials[0]);
    Key(kHMIKeyStepDown);
    EXPECT_EQ(Sys(kPanelBright), panel - 1) << "PANEL has no lock";
    Focus(Screen(), dials[1]);
    Key(kHMIKeyStepDown);
    EXPECT_EQ(Sys(kDisplayBright), display - 1) << "DISPLAY has no lock";

    Focus(Screen(), dials[0]);
    // The lock does not keep the popup from opening; it stops the switches inside it and the
    // ENABLE key.
    Key(kSystemBlackoutKey);
    ASSERT_NE(Popup(), nullptr);
    refused(Popup(), Captioned<CLCDCrsSelBtnBlue>(Popup(), "Layer buttons"), 0x17000032);
    refused(Popup(), Captioned<CLCDCrsSelBtnBlue>(Popup(), "[MUTE] buttons"), 0x17000132);
    subdisptest::ClearSubDisp();
    Key(0);
    EXPECT_EQ(Sys(kBlackout), 0) << "ENABLE";
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
}

TEST_F(SystemScreen, ShiftEnterOnThePanelDialOpensPanelBlackout)
{
    Open();
    const std::vector<CLCDCrsDialSP*> dials = test::AllPanesOfType<CLCDCrsDialSP>(Screen());
    ASSERT_EQ(dials.size(), 2u);
    auto* handler = Nth<CLCDPaneKeyHandler>(Screen(), 0);
    ASSERT_NE(handler, nullptr);
    // The shortcut belongs to one dial: the handler watches the cursor built just before it, so
    // moving panes about in the screen's script would tie the key to another control.
    EXPECT_EQ(handler->GetWatchedCursor(), static_cast<CHMICursor*>(dials[0])) << "the cursor built just before";

    Focus(Screen(), dials[1]);
    Key(kSystemBlackoutKey);
    EXPECT_EQ(Popup(), nullptr) << "not on the DISPLAY dial";
    Focus(Screen(), dials[0]);
    Key(kHMIKeyEnter);
    EXPECT_EQ(Popup(), nullptr) << "not on plain ENTER";
    Key(kSystemBlackoutKey);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(MatchesLcd("system_panel_blackout"));

    Key(0);
    EXPECT_EQ(Sys(kBlackout), 1) << "ENABLE";
    Key(0);
    EXPECT_EQ(Sys(kBlackout), 0);
    // The group sits in the second byte of the id: layer is 0, MUTE 1, SOLO 2 and SEL 3, hence
    // 0x17000332 for the SEL buttons.
    const struct {
        const char* caption;
        PrmId id;
    } excludes[] = {{"Layer buttons", 0x17000032},
                    {"[SEL] buttons", 0x17000332},
                    {"[SOLO] buttons", 0x17000232},
                    {"[MUTE] buttons", 0x17000132}};
    // Each round takes the four values, pushes one switch and expects only that one to flip, from
    // 0 to 1 or from 1 to 0. This catches a caption bound to the wrong group.
    for (const auto& e : excludes) {
        std::vector<int> before;
        for (const auto& other : excludes) before.push_back(Sys(other.id));
        Push(Popup(), Captioned<CLCDCrsSelBtnBlue>(Popup(), e.caption));
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(Sys(excludes[k].id), &excludes[k] == &e ? 1 - before[k] : before[k])
                << e.caption << " " << excludes[k].caption;
        // A second push puts the switch back, so the next round starts from the same values.
        Push(Popup(), Captioned<CLCDCrsSelBtnBlue>(Popup(), e.caption));
    }
    Key(7);
    EXPECT_EQ(Popup(), nullptr) << "CLOSE";
    EXPECT_NE(Screen(), nullptr);
}

TEST_F(SystemScreen, TheIconsPressTheirFKeysTheEmblemNothingAndTheLastLocksAsF8Does)
{
    Open();
    const std::vector<CLCDPaneSystemIconBtn*> icons = test::AllPanesOfType<CLCDPaneSystemIconBtn>(Screen());
    ASSERT_EQ(icons.size(), 9u);
    EXPECT_EQ(icons[0]->GetIcon(), 0);
    EXPECT_FALSE(icons[0]->Push()) << "the emblem has no action";
    // Icon pictures skip number 1: the emblem is 0 and the eight buttons use 2 to 9.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(icons[static_cast<size_t>(k) + 1]->GetIcon(), k + 2);
    // The first seven icons must neither lock the console nor close SYSTEM.
    for (int k = 0; k < 7; ++k) {
        Click(icons[static_cast<size_t>(k) + 1]);
        EXPECT_EQ(gUIManager->GetConsoleLock(), nullptr) << k;
        EXPECT_NE(Screen(), nullptr) << k;
    }

    Click(icons[8]);
    ASSERT_NE(gUIManager->GetConsoleLock(), nullptr) << "the icon above F8 locks the console";
    // With no password set, ENTER alone unlocks the console. It has to be unlocked before F8 is
    // tried, or the second lock would prove nothing.
    Key(kHMIKeyEnter);
    ASSERT_EQ(gUIManager->GetConsoleLock(), nullptr);
    Key(7);
    ASSERT_NE(gUIManager->GetConsoleLock(), nullptr) << "F8 locks it too";
    Key(kHMIKeyEnter);
    ASSERT_EQ(gUIManager->GetConsoleLock(), nullptr);

    // The password is stored one character to an element. Once it is there, the same icon opens
    // the password window and does not lock at once.
    for (int k = 0; k < 3; ++k) SetUser(UserPrmId(1, k), "abc"[k]);
    Click(icons[8]);
    EXPECT_EQ(gUIManager->GetConsoleLock(), nullptr) << "the password first";
    EXPECT_NE(CLCDCrsNameEdit::FindInPane(Window(kWinIdPopup)), nullptr) << "the password window";
}

// ---- LCR SETUP

TEST_F(SystemScreen, LcrSetupAsksThenMakesTheAuxMainCAndClosesOnACentreBusChange)
{
    // With MAIN C off, the popup starts with no aux chosen, which LcrSetupAux reports as -1.
    SetSys(kMainC, 0);
    test::SentParams sent;
    CHMIWindow* setup = OpenWindowScript(&LcrSetupScript());
    ASSERT_NE(setup, nullptr);
    Ticks(3);
    EXPECT_EQ(LcrSetupAux(), -1) << "no aux is MAIN C";
    const std::vector<CLCDCrsRadioAuxSelNameBox*> radios = test::AllPanesOfType<CLCDCrsRadioAuxSelNameBox>(setup);
    ASSERT_EQ(radios.size(), 8u) << "AUX 1-8 only";
    // Auxes count from 0 here, so index 2 is the AUX3 named in the question. The choice stays in
    // the popup until CHANGE is pressed.
    Push(setup, radios[2]);
    EXPECT_EQ(LcrSetupAux(), 2);
    Key(7);
    ASSERT_NE(Message(), nullptr);
    EXPECT_STREQ(MessageText(0), "All AUX3 settings will be discarded.");
    EXPECT_STREQ(MessageText(1), "Are you sure you want to change AUX3 to MAIN C?");
    EXPECT_STREQ(dynamic_cast<CLCDWindowPopupMsg*>(Message())->GetBtnLabel(), "CHANGE");
    sent.sent.clear();
    // The same key as before, but now it answers the question in front of the popup.
    Key(7);
    Ticks(3);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(Window(kWinIdPopup), nullptr) << "LCR SETUP closed";
    EXPECT_EQ(Sys(kCentreAux), 2);
    EXPECT_EQ(Sys(kMainC), 1);
    // The order matters to this check: the aux is named first and MAIN C is switched on after it,
    // with nothing else sent.
    EXPECT_EQ(sent.sent, (std::vector<std::pair<PrmId, int>>{{kCentreAux, 2}, {kMainC, 1}}));

    setup = OpenWindowScript(&LcrSetupScript());
    Ticks(3);
    EXPECT_EQ(LcrSetupAux(), 2) << "the aux in use";
    // A write from outside the popup is enough to close it, since its choice was made against the
    // old centre bus.
    SetSys(kCentreAux, 4);
    Ticks(3);
    EXPECT_EQ(Window(kWinIdPopup), nullptr) << "a centre-bus change closes it";
}

// ---- TEMPO

uint32_t gTapClock = 0;
// Stands in for the real clock, so the time between taps is exact and does not depend on how fast
// the test runs.
uint32_t TapClock() { return gTapClock; }

// Adds the tempo task to the SYSTEM fixture. It is created after the base class's own preparation
// and destroyed before the base class cleans up.
class TempoPopup : public SystemScreen {
protected:
    void BeforeTask() override
    {
        SystemScreen::BeforeTask();
        CreateTempoTask();
        gTempoTask->mClock = &TapClock;
    }
    void AfterTask() override
    {
        DestroyTempoTask();
        SystemScreen::AfterTask();
    }
};

TEST_F(TempoPopup, TheDialStepsWholeBeatsOrTenthsWithShiftWithinItsLimitsAndTapSetsIt)
{
    // 301 and 619 are the two ends of the range that TEMPO closes, and 640 lies outside it.
    // Together they pin both limits.
    CUIMsgWinReqMessage low;
    low.mWinId = 301;
    low.mText = "301";
    ASSERT_TRUE(low.Open());
    CUIMsgWinReqMessage high;
    high.mWinId = 619;
    high.mText = "619";
    ASSERT_TRUE(high.Open());
    const CHMIScript plain =
        CHMIScriptBuilder().Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, 100), "640", nullptr).Build();
    ASSERT_NE(OpenWindowScript(&plain), nullptr);
    Ticks(2);
    ASSERT_NE(Window(301), nullptr);
    ASSERT_NE(Window(619), nullptr);
    ASSERT_NE(OpenWindowScript(&TempoPopupScript()), nullptr);
    Ticks(3);
    EXPECT_EQ(Window(301), nullptr) << "opening closed windows 301-619";
    EXPECT_EQ(Window(619), nullptr);
    EXPECT_NE(Window(kWinIdPopup), nullptr) << "640 stays";
    // The plain window is closed before the picture is taken, which leaves TEMPO as the popup to
    // work on.
    Window(kWinIdPopup)->RequestClose();
    Ticks(2);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(gCurSceneRW->Get(kTempo), 1000);
    EXPECT_TRUE(MatchesLcd("tempo_popup")) << "100.0";

    auto* dial = Nth<CLCDCrsDialSP>(Popup(), 0);
    ASSERT_NE(dial, nullptr);
    Focus(Popup(), dial);
    Key(kHMIKeyStepUp);
    EXPECT_EQ(gCurSceneRW->Get(kTempo), 1010) << "one detent: 101.0";
    // A key manager may or may not be running already. The test starts one only when there is
    // none, and stops only the one it started.
    const bool ownKeyboard = KeyManager() == nullptr;
    if (ownKeyboard) StartKeyManager();
    KeyManager()->SetModifiers(true, false);  // Shift held on the keyboard
    Key(kHMIKeyStepDown);
    // Shift stays held until it is released here; otherwise the whole steps tested below would
    // turn into tenths.
    KeyManager()->SetModifiers(false, false);
    if (ownKeyboard) StopKeyManager();
    EXPECT_EQ(gCurSceneRW->Get(kTempo), 1009) << "with Shift: 100.9";
    gCurSceneRW->Set(kTempo, 60);
    Key(kHMIKeyStepDown);
    EXPECT_EQ(gCurSceneRW->Get(kTempo), 50) << "stops at 5.0";
    // A whole step would give 3005, so the dial has to cut it to its upper limit of 3000.
    gCurSceneRW->Set(kTempo, 2995);
    Key(kHMIKeyStepUp);
    EXPECT_EQ(gCurSceneRW->Get(kTempo), 3000) << "stops at 300.0";

    auto* slave = Nth<CLCDCrsSelBtnBlue>(Popup(), 0);
    ASSERT_NE(slave, nullptr);
    Push(Popup(), slave);
    EXPECT_EQ(gCurSceneRW->Get(0x12000001), 1) << "SLAVE TO MIDI CLOCK";
    // Switches the slave mode off again before the taps are tried.
    Push(Popup(), slave);

    for (int tap = 0; tap < 4; ++tap) {
        // The clock moves on before each tap, so four taps make three gaps of 500 ms. 60000 / 500
        // is 120 beats a minute, stored as 1200.
        gTapClock += 500;
        Key(0);
    }
    Ticks(3);
    EXPECT_EQ(gCurSceneRW->Get(kTempo), 1200) << "taps 500 ms apart: 120.0";
    Key(7);
    EXPECT_EQ(Popup(), nullptr) << "CLOSE";
}

}  // namespace
