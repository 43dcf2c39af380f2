// The panel's panes hand their input on: the keyboard's keys (from the root
// pane) and the keys' key words to the host glue, the wheel to the panel's
// encoder, the LCD pane's clicks to the LCD mouse, the faders' moves to the
// panel fader table; the root draws the panel's background.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Hook.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "host/core/RefRegistry.h"
#include "support/PaneTestKit.h"
#include "console/panel/PaneEmuLCD.h"
#include "console/panel/PanePanelChStrip.h"
#include "console/panel/PanePanelSwLED.h"
#include "console/panel/PaneRoot.h"
#include "console/panel/PanelGlue.h"
#include "console/panel/PaneEmuChStripFrame.h"
#include "console/panel/UIPanelChFader.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/widgets/ui/LEDBlinkServer.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "console/params/target/TargetCh.h"
#include "support/PanelInputRecorders.h"
#include "support/ScopedGlobal.h"
#include "support/StripLedCounter.h"

namespace {

// Builds the panel's panes from small tables under a real root pane, sends mouse, wheel and
// keyboard input into the root, and checks what comes out in recorders for the glue, the encoders
// and the fader table, or at the LCD mouse. The other direction is covered too: lamp values set on
// the root by control id must show in the keys. Control ids, pane ids and key words are sums of a
// base and an LED or strip number, which the tests spell out as numbers. Much of the surroundings
// is global, so tests undo what they install, and the order in which things are taken down
// matters.
class RecordingGlue : public CPanelGlue {
public:
    std::vector<std::string> log;
    void OnHostKeyDown(int word) override { Note("down", word); }
    void OnHostKeyUp(int word) override { Note("up", word); }
    void OnlineKeyClicked() override { log.push_back("online"); }

private:
    void Note(const char* what, int word) { log.push_back(std::string(what) + " " + std::to_string(word)); }
};

// A table entry stores a function pointer, and C++ gives no address for a constructor; this
// template supplies a plain function for each pane class.
template <class T>
LPane* New(LDataStream& stream, LPane* parent)
{
    return new T(stream, parent);
}

class PanelPanes : public hosttest::HostFixture {
protected:
    void SetUp() override
    {
        hosttest::HostFixture::SetUp();
        // The images are registered before the root is created, since the root and its keys draw
        // from this bank.
        ImageBank()->RegisterResourceImages();
        glueHook.emplace(gPanelGlue, &glue);
        root = new CPaneRoot(nullptr, LRect{0, 0, 965, 685});
        root->AdjustSize(gNullDataStream);
    }
    void TearDown() override
    {
        // The root goes first, so its panes are destroyed while the glue and the host set-up still
        // stand.
        root->Destroy();
        glueHook.reset();
        hosttest::HostFixture::TearDown();
    }
    // A key of class T at (x, y) of the root.
    template <class T>
    hosttest::TableWriter& Key(hosttest::TableWriter& w, int x, int y, int word, int led)
    {
        // The LED number passes through int16_t so that -1, meaning no LED, is stored as 0xFFFF.
        // The size of 0 x 0 is not final: clicks several pixels inside a key still hit it.
        return w.Pane(&New<T>).Rect(x, y, 0, 0).CharControl(0, 2).U32(135).U16(uint16_t(word)).U16(uint16_t(int16_t(led)));
    }
    void Click(int x, int y)
    {
        root->MouseDown(0, LPoint{x, y});
        root->MouseUp(0, LPoint{x, y});
    }

    RecordingGlue glue;
    std::optional<HookInstaller<CPanelGlue*>> glueHook;  // glue, from SetUp to TearDown (or a case's end)
    // Released with Destroy(), not delete. TearDown() calls it without a null check, so a test
    // that destroys the root early has to put a new one here.
    CPaneRoot* root = nullptr;
};

TEST_F(PanelPanes, TheRootPassesTheKeyboardsKeysToTheGlueAndTheWheelToTheEncoder)
{
    EXPECT_TRUE(root->OnKeyDown(772));
    EXPECT_TRUE(root->OnKeyDown(772 | 0x10000)) << "a repeat: the low 16 bits";
    EXPECT_TRUE(root->OnKeyUp(772));
    EXPECT_TRUE(root->OnKeyDown(0x0441));
    test::RecordingPanelEncoders encoders;
    {
        HookInstaller handler(gDefaultPanelEncoderHandler, &encoders);
        EXPECT_TRUE(root->ScrollWheel(0, 2.0, LPoint{}));
        // Fractions of a wheel step are cut towards zero: -1.5 turns the encoder by -1, and -0.5
        // is reported as a turn of 0.
        EXPECT_TRUE(root->ScrollWheel(0, -1.5, LPoint{}));
        EXPECT_TRUE(root->ScrollWheel(0, -0.5, LPoint{}));
    }
    EXPECT_EQ(glue.log, (std::vector<std::string>{"down 772", "down 772", "up 772", "down 1089"}));
    EXPECT_EQ(encoders.turns, (std::vector<std::pair<int, int>>{{6, 2}, {6, -1}, {6, 0}}));
    // The glue is taken away early for this one check; the reset in TearDown() then finds nothing
    // to do.
    glueHook.reset();
    EXPECT_TRUE(root->OnKeyDown(772)) << "taken, also without a glue";
}

TEST_F(PanelPanes, TheRootDrawsTheFourBackgroundsAtTheirPlaces)
{
    root->DrawNow();
    // A probe is read on the panel at `at` plus `probe`, for image 164 at (411, 5). The points
    // avoid the neighbours: 167 is probed at x 5, left of where the other three start, and 164 at
    // y 5, above the top of 166.
    struct Case {
        int id;
        LPoint at;      // where the image's (0, 0) lies on the panel
        LPoint probe;   // a point of the image
    } cases[] = {{167, {0, 0}, {5, 600}}, {164, {11, 0}, {400, 5}}, {168, {814, 0}, {80, 300}}, {166, {11, 11}, {380, 600}}};
    for (const Case& c : cases) {
        LImageData* image = ImageBank()->Find(c.id);
        ASSERT_NE(image, nullptr) << c.id;
        auto* pixels = dynamic_cast<LCGImageARGB*>(image->GetImage());
        ASSERT_NE(pixels, nullptr);
        // RowBytes() / 4 is the length of a row in pixels, which is what the index needs even if
        // rows are longer than the picture is wide.
        const uint32_t want = pixels->Pixels()[size_t(c.probe.y) * (pixels->RowBytes() / 4) + size_t(c.probe.x)];
        LCGImageARGB* img = root->Image();
        const uint32_t got =
            img->Pixels()[size_t(c.at.y + c.probe.y) * (img->RowBytes() / 4) + size_t(c.at.x + c.probe.x)];
        // Only the colours are compared; the mask drops the opacity byte.
        EXPECT_EQ(got & 0xFFFFFF, want & 0xFFFFFF) << "image " << c.id;
    }
}

TEST_F(PanelPanes, AKeySendsItsWordDownAndUpAndKeepsTheLampTheConsoleSet)
{
    hosttest::TableWriter w;
    Key<CPanePanelSwLED>(w, 10, 10, 0x0C01, 401);
    Key<CPanePanelSwOnline>(w, 100, 10, 0xFFFF, 900);
    Key<CPanePanelSwLED>(w, 200, 10, 0x1104, -1);
    w.End();
    root->BuildFromTable(w.Table());
    // A key's control id is 11000 plus its LED number: 401 gives 11401, and -1 gives the 10999
    // checked below.
    LValueCtrl* lamp = root->FindValueCtrl(11401);
    ASSERT_NE(lamp, nullptr);
    EXPECT_NE(root->FindValueCtrl(11900), nullptr);
    EXPECT_NE(root->FindValueCtrl(10999), nullptr) << "no LED: control id 10999";

    Click(20, 15);
    EXPECT_EQ(lamp->GetValue(0), 0) << "a click does not light the lamp";
    // The lamp belongs to the console: the value 2 set here has to survive the next click, just as
    // the 0 survived the first.
    root->SetCtrlValue(11401, 2);
    Click(20, 15);
    EXPECT_EQ(lamp->GetValue(0), 2) << "nor put it out";
    Click(110, 15);  // the ONLINE key sends no key
    Click(210, 15);
    // The words appear in decimal: 0x0C01 is 3073, logged for two clicks, and 0x1104 is 4356. The
    // ONLINE key adds a single entry of its own kind, without a down and up pair.
    EXPECT_EQ(glue.log, (std::vector<std::string>{"down 3073", "up 3073", "down 3073", "up 3073", "online", "down 4356",
                                                  "up 4356"}));
}

TEST_F(PanelPanes, TheLcdPaneMovesTheLcdMouseToItsPressDragsAndRelease)
{
    CreateLCDMouse();
    hosttest::TableWriter w;
    w.Pane(&New<CPaneEmuLCD>).Rect(11, 11, 800, 480).End();
    root->BuildFromTable(w.Table());
    // The pane starts at (11, 11), so the root's (111, 61) is the LCD's (100, 50); the drag and
    // the release are shifted alike.
    root->MouseDown(0, LPoint{111, 61});
    EXPECT_EQ(GetLCDMouse()->GetPosition(), CHMIPoint(100, 50));
    root->MouseDragged(0, LPoint{211, 71});
    EXPECT_EQ(GetLCDMouse()->GetPosition(), CHMIPoint(200, 60));
    root->MouseUp(0, LPoint{221, 81});
    EXPECT_EQ(GetLCDMouse()->GetPosition(), CHMIPoint(210, 70));
    root->MouseDown(0, LPoint{5, 5});  // outside the LCD
    EXPECT_EQ(GetLCDMouse()->GetPosition(), CHMIPoint(210, 70));
    EXPECT_TRUE(glue.log.empty()) << "the LCD's clicks stay in the panel";
    DestroyLCDMouse();
}

TEST_F(PanelPanes, PanesBuiltAfterAStripCarryItsNumber)
{
    hosttest::TableWriter w;
    // The strip's pane id is 3000 plus this byte, here 3005. The byte is read as signed, so the -2
    // further down gives 2998 and not 3254.
    w.Pane(&New<CPanePanelChStrip>).Rect(0, 0, 0, 0).Byte(5);
    w.Pane(&New<LPane>).Rect(0, 0, 10, 10);
    w.Pane(&New<CPanePanelChStripMain>).Rect(40, 0, 0, 0).Byte(uint8_t(-2));
    w.End();
    LPane* strip = root->BuildFromTable(w.Table());
    ASSERT_NE(strip, nullptr);
    LPane* after = strip->GetNextObject();
    EXPECT_EQ(strip->mId, 3005);
    // The pane in between is a plain LPane with no number in its table entry; it takes the 5 from
    // the strip built before it.
    EXPECT_EQ(after->UserValue(), 5);
    EXPECT_EQ(after->GetNextObject()->mId, 2998) << "a signed strip byte";
}

// A strip handler with channels on strips 0 to 7.
class EightStrips : public test::StripLedCounter {
public:
    // All eight strips share one channel, because these tests only depend on whether a strip has
    // one.
    const CTargetCh* GetAssignedStrip(int strip) override { return strip >= 0 && strip < 8 ? &channel : nullptr; }
    CTargetCh channel{kTargetChCh, 0};
};

// Strip `strip` at (x, 0) of the root with a SEL and a SOLO key and a fader.
void WriteStrip(hosttest::TableWriter& w, int x, int strip)
{
    w.Pane(&New<CPanePanelChStrip>).Rect(x, 0, 0, 0).Byte(uint8_t(strip)).Children();
    w.Pane(&New<CPanePanelChSelSwLED>).Rect(3, 13, 0, 0).CharControl(0, 2).U32(157).U16(0x0900).U16(100);
    w.Pane(&New<CPanePanelChSwLED>).Rect(3, 30, 0, 0).CharControl(0, 2).U32(158).U16(0x0B00).U16(200);
    w.Pane(&New<CPanePanelFader>).Rect(11, 67, 15, 86).ShortControl(0, 255);
    // Closes only the strip's children. The caller ends the table itself, so several strips can be
    // written one after another.
    w.End();
}

TEST_F(PanelPanes, StripKeysCarryTheirStripAndSelShowsFrameFourWithoutChannel)
{
    hosttest::TableWriter w;
    WriteStrip(w, 100, 5);
    WriteStrip(w, 200, 9);
    w.End();
    root->BuildFromTable(w.Table());
    // The strip number is added to each id: SEL of strip 5 is 11000 + 100 + 5, SOLO is 11000 + 200
    // + 5, and the fader is 10000 + 5.
    for (int id : {11105, 11205, 10005, 11109, 11209, 10009}) EXPECT_NE(root->FindValueCtrl(id), nullptr) << id;
    auto* sel5 = dynamic_cast<CPanePanelChSelSwLED*>(root->FindPaneById(5005));
    auto* sel9 = dynamic_cast<CPanePanelChSelSwLED*>(root->FindPaneById(5009));
    ASSERT_NE(sel5, nullptr);
    ASSERT_NE(sel9, nullptr);
    Click(110, 20);
    Click(110, 35);
    // Key words take the strip number too: 0x0900 + 5 is 2309 and 0x0B00 + 5 is 2821.
    EXPECT_EQ(glue.log, (std::vector<std::string>{"down 2309", "up 2309", "down 2821", "up 2821"}));

    EXPECT_EQ(sel5->GetImageIndex(), 4) << "no strip handler: no channel";
    EightStrips strips;
    test::ScopedGlobal stripHandler(gCurPanelChStripHandler, &strips);
    // Both SEL lamps are lit, so the different frames below can only come from strip 5 having a
    // channel and strip 9 having none.
    root->SetCtrlValue(11105, 1);
    root->SetCtrlValue(11109, 1);
    EXPECT_EQ(sel5->GetImageIndex(), 2);
    EXPECT_EQ(sel9->GetImageIndex(), 4) << "a lit SEL without channel still shows frame 4";
}

// The blink server on the host's periodic service, for one test.
struct BlinkService {
    BlinkService()
    {
        // A service that is already running is used as it is. The scoped global puts the old value
        // back when the member goes.
        if (!gHMIPeriodicalService) service.emplace(gHMIPeriodicalService, std::make_unique<LHMIPeriodicalService>());
        CreateLEDBlinkServer();
    }
    // The server is destroyed in the destructor's body, before the members, so a service made here
    // outlives the server that runs on it.
    ~BlinkService() { DestroyLEDBlinkServer(); }
    BlinkService(const BlinkService&) = delete;
    BlinkService& operator=(const BlinkService&) = delete;
    std::optional<test::ScopedGlobal<std::unique_ptr<LHMIPeriodicalService>>> service;  // one of its own if none runs
};

TEST_F(PanelPanes, BlinkingKeysShowTheBlinkPhaseInStep)
{
    BlinkService blink;
    hosttest::TableWriter w;
    Key<CPanePanelSwLED>(w, 10, 10, 0x0C01, 401);
    Key<CPanePanelSwLED>(w, 100, 10, 0x0C00, 400);
    Key<CPanePanelSwLED>(w, 200, 10, 0x0C02, 402);
    w.End();
    root->BuildFromTable(w.Table());
    // The value 2 makes a lamp blink and 1 lights it steadily, so two keys must follow the phase
    // and the third must ignore it.
    root->SetCtrlValue(11401, 2);
    root->SetCtrlValue(11400, 2);
    root->SetCtrlValue(11402, 1);
    std::vector<CPanePanelSwLED*> keys;
    for (LPane* p = root->Children().GetTop(); p; p = p->GetNextObject())
        if (auto* k = dynamic_cast<CPanePanelSwLED*>(p)) keys.push_back(k);
    ASSERT_EQ(keys.size(), 3u);
    for (int flip = 0; flip < 3; ++flip) {
        const bool lit = GetBlinkPhase() != 0;
        EXPECT_EQ(keys[0]->ShowsLit(), lit) << flip;
        EXPECT_EQ(keys[1]->ShowsLit(), lit) << flip;
        EXPECT_TRUE(keys[2]->ShowsLit()) << "a steady lamp";
        // The period is passed in by hand, so the phase changes at once and the test never waits.
        gLEDBlinkServer->OnPeriodical(CLEDBlinkServer::kPeriodMs);
    }
    // The blinking keys must go while the blink server exists, and `blink` ends with this
    // function, before TearDown(). The new root is there for TearDown() to destroy.
    root->Destroy();
    root = new CPaneRoot(nullptr, LRect{0, 0, 965, 685});
}

// Blinking puts back the pictures it kept of each phase: the panel looks
// exactly as when everything is drawn afresh, also after a press changed a key.
TEST_F(PanelPanes, KeptBlinkPicturesMatchAFreshDrawing)
{
    BlinkService blink;
    hosttest::TableWriter w;
    Key<CPanePanelSwLED>(w, 10, 10, 0x0C01, 401);
    Key<CPanePanelSwLED>(w, 100, 10, 0x0C00, 400);
    w.End();
    root->BuildFromTable(w.Table());
    root->SetCtrlValue(11401, 2);
    root->SetCtrlValue(11400, 2);
    // A complete first drawing gives the blinking a picture to change.
    root->DrawNow();
    const auto pixels = [&] {
        LCGImageARGB* image = root->Image();
        const uint32_t* p = image->Pixels();
        return std::vector<uint32_t>(p, p + size_t(image->IntHeight()) * (image->RowBytes() / 4));
    };
    const auto fresh = [&] {
        root->DrawNow();
        return pixels();
    };
    // Moves on by one period and copies the picture without calling DrawNow(), so what it returns
    // is what the blinking itself put there.
    const auto phase = [&] {
        gLEDBlinkServer->OnPeriodical(CLEDBlinkServer::kPeriodMs);
        return pixels();
    };
    for (int round = 0; round < 2; ++round) {
        // The two phases alternate, so the calls after these must give `first` and then `second`
        // again.
        const std::vector<uint32_t> first = phase(), second = phase();
        ASSERT_NE(first, second) << "the keys changed";
        EXPECT_EQ(phase(), first) << round;  // kept pictures from here on
        EXPECT_EQ(phase(), second) << round;
        EXPECT_EQ(fresh(), second) << round;
        // A press draws the key anew: what was kept of it is dropped.
        Click(15, 15);
    }
    root->Destroy();
    root = new CPaneRoot(nullptr, LRect{0, 0, 965, 685});
}

TEST_F(PanelPanes, TheFaderMovesOnlyByItsKnobCatchesZeroDbAndAControlPressSendsItHome)
{
    test::RecordingPanelFader table;
    SetPanelFaderEntry(5, &table);
    hosttest::TableWriter w;
    // With the strip at x 100, the fader covers x 111 to 125 and y 67 to 152 of the root, so x 118
    // is its middle.
    WriteStrip(w, 100, 5);
    w.End();
    root->BuildFromTable(w.Table());
    LPane* strip = root->FindPaneById(3005);
    ASSERT_NE(strip, nullptr);
    CPanePanelFader* fader = nullptr;
    for (LPane* p = strip->Children().GetTop(); p; p = p->GetNextObject())
        if (auto* f = dynamic_cast<CPanePanelFader*>(p)) fader = f;
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->GetTravel(), 64) << "86 pixels less the 22-pixel knob";
    root->DrawNow();
    // Position 0: the knob fills the bottom 22 pixels (root y 131..152).
    root->MouseDown(0, LPoint{118, 80});
    root->MouseDragged(0, LPoint{118, 70});
    root->MouseUp(0, LPoint{118, 70});
    EXPECT_TRUE(table.moves.empty()) << "a press off the knob does nothing";
    // This press is on the knob, and dragging from 140 to 76 covers all 64 pixels of travel, which
    // gives 255.
    root->MouseDown(0, LPoint{118, 140});
    root->MouseDragged(0, LPoint{118, 76});
    root->MouseUp(0, LPoint{118, 76});
    EXPECT_EQ(table.moves, (std::vector<int>{255}));
    // 0 dB (194) lies between two pixels: 49 pixels up reads 195, which
    // counts as 0 dB, 48 pixels up reads 191.
    root->MouseDown(0, LPoint{118, 75});
    root->MouseDragged(0, LPoint{118, 90});
    root->MouseDragged(0, LPoint{118, 91});
    root->MouseUp(0, LPoint{118, 91});
    EXPECT_EQ(table.moves, (std::vector<int>{255, 194, 191}));
    KeyManager()->SetModifiers(false, true);
    // At 48 pixels up the knob covers y 83 to 104, so this press would start a drag if Control
    // were not held.
    root->MouseDown(0, LPoint{118, 100});
    root->MouseUp(0, LPoint{118, 100});
    // The key manager is shared, so a modifier left set would change the clicks that follow.
    KeyManager()->SetModifiers(false, false);
    EXPECT_EQ(table.homes, 1);
    EXPECT_EQ(table.moves.size(), 3u) << "a Control-press does not drag";
    EXPECT_TRUE(glue.log.empty());
    SetPanelFaderEntry(5, nullptr);
}

TEST_F(PanelPanes, TheOnlineKeysLampFollowsTheOnlineState)
{
    struct Case {
        OnlineState state;
        int led;
    };
    // Only the Online state lights the lamp steadily. Offline and ConnectRequested leave it dark,
    // and the four states in between or on the way out give 2, the value that blinks in the tests
    // above.
    for (const Case c : {Case{OnlineState::Offline, 0}, Case{OnlineState::Online, 1}, Case{OnlineState::ConnectRequested, 0},
                         Case{OnlineState::WaitingForIdentity, 2}, Case{OnlineState::Synchronising, 2},
                         Case{OnlineState::Stopping, 2}, Case{OnlineState::LinkLost, 2}})
        EXPECT_EQ(CPanePanelSwOnline::LedStateFor(c.state), c.led) << int(c.state);
}

// The strip frame builds the layout of its mode, rebuilds nothing for the
// same mode, stays empty outside 0-5, and shows every strip's lamps again.
TEST_F(PanelPanes, TheStripFrameBuildsTheLayoutOfItsMode)
{
    hosttest::TableWriter layouts[CPaneEmuChStripFrame::kLayoutCount];
    const LPaneTable* tables[CPaneEmuChStripFrame::kLayoutCount];
    for (int mode = 0; mode < CPaneEmuChStripFrame::kLayoutCount; ++mode) {
        // Each layout is a single pane with id 100 + mode, so finding that id tells which layout
        // the frame built.
        layouts[mode].Pane(&New<LPane>).Rect(0, 0, 10, 10).Id(100 + mode).End();
        tables[mode] = layouts[mode].Table();
    }
    CPaneEmuChStripFrame::SetLayouts(tables);
    hosttest::TableWriter w;
    w.Pane(&New<CPaneEmuChStripFrame>).Rect(0, 502, 965, 183).End();
    root->BuildFromTable(w.Table());
    auto* frame = dynamic_cast<CPaneEmuChStripFrame*>(root->FindPaneById(CPaneEmuChStripFrame::kPaneId));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameMode(), -1);
    EXPECT_EQ(frame->Children().GetTop(), nullptr) << "no mode, no strips";

    test::StripLedCounter leds;
    frame->SetFrameMode(2);
    LPane* built = root->FindPaneById(102);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(leds.counts.sel, 1);
    EXPECT_EQ(leds.counts.mute, 1);
    frame->SetFrameMode(2);
    EXPECT_EQ(root->FindPaneById(102), built) << "the same mode rebuilds nothing";
    EXPECT_EQ(leds.counts.sel, 1);
    // 6 is the first mode past the last layout: the frame drops the strips of mode 2 and builds
    // none.
    frame->SetFrameMode(6);
    EXPECT_EQ(frame->Children().GetTop(), nullptr);

    // Built while the panel's handlers run (as the program builds its
    // panel), the frame has the fader handler's mode and its strips at once
    // (no handler: the model's), so the mode set on the first tick changes
    // nothing.
    frame->Destroy();
    StartPanelHandlerScheme();
    root->BuildFromTable(w.Table());
    // The handlers are needed only while the frame is built; the mode it picked up then has to
    // stay after they stop.
    StopPanelHandlerScheme();
    frame = dynamic_cast<CPaneEmuChStripFrame*>(root->FindPaneById(CPaneEmuChStripFrame::kPaneId));
    ASSERT_NE(frame, nullptr);
    const int mode = ModelConfig().GetFrameMode(-1);
    ASSERT_EQ(frame->GetFrameMode(), mode);
    built = root->FindPaneById(100 + mode);
    EXPECT_NE(built, nullptr);
    // The counter has been running since the first part of the test, so the check compares with
    // its present value and not with a fixed number.
    const int shown = leds.counts.sel;
    frame->SetFrameMode(mode);
    EXPECT_EQ(root->FindPaneById(100 + mode), built);
    EXPECT_EQ(leds.counts.sel, shown) << "no lamps shown again";
    // The layouts are set for the whole class and point into this function's arrays, so they are
    // cleared before those arrays go out of scope.
    const LPaneTable* none[CPaneEmuChStripFrame::kLayoutCount] = {};
    CPaneEmuChStripFrame::SetLayouts(none);
}

}  // namespace
