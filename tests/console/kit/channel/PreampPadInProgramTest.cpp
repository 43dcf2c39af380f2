// Which inputs have a PAD, in the running program worked as a user does: a
// new project patches CH 1 to the console's INPUT1, which has +48V (Alt+V
// switches it) but no PAD, so Alt+D switches nothing.  With a Fenlo snake
// unit on port A (Setup > Snake Configuration...), CH 1 patched to its first
// input on PATCHBAY (Vesk, ENTER, ASSIGN) and PREAMP EDIT open, Alt+D
// switches that input's PAD: the sub-display names it and PREAMP EDIT shows
// PAD lit with SENS 20 dB higher.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Cquorin_emuApp.h"
#include "app/dialogs/DlgVeskConfig.h"
#include "app/glue/KeyGlue.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/kit/channel/PaEditStrip.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/TargetCh.h"
#include "host/os/os_dialog.h"
#include "host/os/os_x11_probe.h"
#include "support/AppPanelFixture.h"
#include "support/ModalDialogs.h"

namespace {

// The replica's PATCHBAY key (panel coordinates).
constexpr LRect kPatchbayKey{853, 170, 857, 174};
// Input ports: the console's INPUT1, the snake unit's first input.
constexpr int kConsoleInput1 = 80, kSnakeInput1 = 0;
constexpr int kFenloEntry = 1;  // of the snake configuration's model popup

class PreampPadInProgram : public test::AppPanelInputFixture {
protected:
    static int Port(int port, int prm) { return gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockInBrd, port, 0, prm)); }
    static int Ch1Input() { return gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource)); }
    static bool SubDispShowsAValue()
    {
        CLCDSubDispManager* m = GetLCDSubDispManager();
        return m && m->GetCurrent() == &m->GetPrmLayer();
    }
    static std::string FrontTitle()
    {
        CHMIWindow* front = GetLCDWindowGroup()->GetFocusWindow();
        return front && front->GetTitle() ? front->GetTitle() : "";
    }
    // A key with Alt, pressed and let go; done() holds once it has acted.
    bool AltKey(const char* name, const std::function<bool()>& done)
    {
        return input.Key(name, os::X11Probe::kAlt) && Pump(done) && Pump([] { return AltConsoleKeysDown() == 0; });
    }
    // A key of the keyboard; true once the LCD shows something else.
    bool KeyChangingTheLcd(const std::string& key)
    {
        const os::RgbaImage before = Lcd();
        return input.Key(key) && Pump([&] { return Lcd().pixels != before.pixels; });
    }
};

TEST_F(PreampPadInProgram, OnlyTheSnakeUnitsInputsHaveAPad)
{
    ASSERT_EQ(Ch1Input(), kConsoleInput1);
    // Alt+D, then Alt+V: once +48V is on, Alt+D has been taken and did nothing.
    ASSERT_TRUE(input.Key("d", os::X11Probe::kAlt));
    ASSERT_TRUE(AltKey("v", [] { return Port(kConsoleInput1, kPaEditPrmPhantom3) == 1; })) << "+48V of INPUT1";
    EXPECT_EQ(Port(kConsoleInput1, kPaEditPrmPad3), 0) << "the console's input has no PAD to switch";
    ASSERT_TRUE(AltKey("v", [] { return Port(kConsoleInput1, kPaEditPrmPhantom3) == 0; }));

    test::ModalDialogs dialogs;
    dialogs
        .Then(CDlgVeskConfig::kTemplateId,
              [](LFrameDialog& d) { os::WorkControl(d.GetControl(CDlgVeskConfig::kModelTag), kFenloEntry); })
        .Then(CDlgVeskConfig::kTemplateId, [](LFrameDialog& d) { os::WorkControl(d.GetControl(IDOK), 0); });
    Command(kCmdVeskConfig);
    ASSERT_TRUE(dialogs.AllUsed());
    ASSERT_EQ(Port(kSnakeInput1, kInBrdPrmKind), 1) << "a preamp with PAD";

    const os::RgbaImage start = Lcd();
    ASSERT_TRUE(input.Click(kPatchbayKey));
    ASSERT_TRUE(Pump([&] { return Lcd().pixels != start.pixels; })) << "PATCHBAY";
    ASSERT_TRUE(KeyChangingTheLcd("F4")) << "the snake unit's inputs";
    ASSERT_TRUE(KeyChangingTheLcd("Return")) << "CH 1 at the first input: the question";
    ASSERT_TRUE(input.Key("F8"));  // ASSIGN
    // The selected channel follows its new input (the panel's keys with it).
    ASSERT_TRUE(Pump([] {
        return Ch1Input() == kSnakeInput1 && gSelTargetCh->GetPatchedSource() == kSnakeInput1 &&
               gSelTargetCh->GetInputPortPrm() == 1;
    }));
    ASSERT_TRUE(input.Key("F7"));
    ASSERT_TRUE(Pump([] { return FrontTitle() == "PREAMP EDIT"; }));

    ASSERT_TRUE(AltKey("d", [] { return Port(kSnakeInput1, kPaEditPrmPad1) == 1; }))
        << "PAD of the snake's first input";
    EXPECT_TRUE(SubDispShowsAValue()) << "CH1 PAD SW ON";
    EXPECT_TRUE(Pump([] { return !SubDispShowsAValue(); }, 10000)) << "the sub-display lets go";
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "screens/channel/app_preamp_edit_snake")) << "PAD lit, SENS +10dBu";
}

}  // namespace
