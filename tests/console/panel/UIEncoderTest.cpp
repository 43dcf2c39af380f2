// The panel encoders: the default handler's eight encoders on the selected
// channel (head amp, EQ band, sends, pan, value dial) with their rules, the
// console lock, the dynamics encoders' sections, the encoder lamps, and a
// window's own encoder handler.
#include "console/panel/UIEncoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/params/store/PrmWriteFlags.h"
#include "support/CaseName.h"
#include "support/PanScreen.h"
#include "support/PanelSurfaceFixture.h"
#include "console/panel/CurrentPanelHandlers.h"
#include "console/params/id/PrmNames.h"

namespace {

using S = surfacetest::PanelSurfaceTest;

// Turns panel encoders through posted input and checks three results: the parameter that changed,
// the answer the turn returned, and what the lamps or the sub-display show. The fixture builds the
// default encoder handler on top of the panel surface, and tables of rows drive the rule and
// dynamics tests. A row first brings the panel to a state, and ticks then let selections and
// settings apply. The project bytes copied before a turn are compared afterwards, so a refused
// turn is shown to have changed no parameter at all. The later tests cover step sizes, locks, lamp
// timing and a window that takes encoders first.
constexpr PrmId kHeadAmpMode = SysPrmId(kSysPrmPreampEncoder);
// The element comes last here but before the parameter in Make, so AuxId(2, 86, 1) is parameter
// 86, element 1, of the AUX with index 2.
constexpr PrmId AuxId(int aux, int prm, int e = 0) { return ScenePrmId::Make(kPrmBlockAux, aux, e, prm); }
constexpr PrmId MainId(int main, int prm, int e = 0) { return ScenePrmId::Make(kPrmBlockMain, main, e, prm); }

class Encoders : public surfacetest::PanelSurfaceTest {
protected:
    void SetUp() override
    {
        PanelSurfaceTest::SetUp();
        // The encoder handler is created once the panel surface is up, and TearDown removes it
        // before the surface goes.
        CreateUIEncoder();
    }
    void TearDown() override
    {
        DestroyUIEncoder();
        PanelSurfaceTest::TearDown();
    }
    // A copy of the whole block, so comparing two of them catches a write to any parameter in it,
    // not just to the one a test expects.
    static std::vector<uint8_t> Project()
    {
        return std::vector<uint8_t>(std::begin(Block()->mBytes), std::end(Block()->mBytes));
    }
    // The sub-display shows exactly what a selected-channel drawer shows.
    static bool SubDispShows(const char* title, const char* suffix, CUIValueFormatter* formatter, int value)
    {
        // Taken before the reference drawer runs, because Show draws into the same layer that is
        // read here. Afterwards the layer holds the reference image, whether or not the two
        // matched.
        const std::vector<uint8_t> shown = PrmLayerPixels();
        CLCDSubDispDrawSelCh drawer(gSelTargetCh);
        drawer.mName = title;
        drawer.mSuffix = suffix;
        drawer.mFormatter = formatter;
        drawer.Show(value);
        return shown == PrmLayerPixels();
    }
};

// ---- the rules of the default encoders

// The EQ band type of band `band` of CH 1 (through the 4-band handler).
void BandType(int band, int type)
{
    S::Set(S::ChId(0, kChPrmEqBandType, band), type);
    // A failed ASSERT leaves only this helper: the band key is then not pressed, but the calling
    // test goes on.
    ASSERT_EQ(S::Get(S::ChId(0, kChPrmEqBandType, band)), type);
    gUISelectedEqBand->OnBandKey(band);
}
// The selected bus (AUX or MTX n), applied by its 20 ms tick.
void SelectBus(int kind, int n)
{
    gUISelectedAux->OnBusKey(kind, n);
    S::Ticks(3);
}

// One row of the rule table. The edited value must really move for a row to pass, so detents may
// be negative, as in the MAIN attenuator's row, which turns by -1.
struct Rule {
    const char* name;
    // A plain function pointer, so the rows' lambdas capture nothing and reach the panel through
    // static fixture members and globals.
    void (*setup)();
    int encoder;
    PrmId edits;  // 0: the encoder has no control
    int detents = 1;
};

class EncoderRules : public Encoders, public ::testing::WithParamInterface<Rule> {};

TEST_P(EncoderRules, DecideWhatTheEncoderEdits)
{
    const Rule& rule = GetParam();
    rule.setup();
    S::Ticks(2);
    EXPECT_EQ(gUIEncoder->GetEncoderLED(rule.encoder), rule.edits ? 1 : 0) << "the lamp's answer";
    // Copied after the setup and its ticks, so the setup's own writes do not count as changes made
    // by the turn.
    const std::vector<uint8_t> before = Project();
    const int old = rule.edits ? Get(rule.edits) : 0;
    const bool handled = PostEncoderTurn(rule.encoder, rule.detents);
    // The lamp and the turn must agree: an encoder without a control has a dark lamp and also
    // leaves the turn unhandled.
    EXPECT_EQ(handled, rule.edits != 0);
    if (rule.edits) {
        EXPECT_NE(Get(rule.edits), old) << std::hex << rule.edits;
    } else {
        EXPECT_EQ(Project(), before) << "nothing changes";
    }
}

// Indices count from 0, so AUX 3 is index 2 and MAIN index 1 is its second side, whose balance is
// still stored under MAIN 0. As the rows pair them, band types 0 to 4 are PEAK, low shelf, high
// shelf, first-order low-pass and first-order high-pass. Encoder 0 is the head amp, 1 to 3 are Q,
// frequency and gain, 4 is the send, 5 the pan and 6 the value dial.
const Rule kRules[] = {
    {"Q of a PEAK band", [] { BandType(1, 0); }, 1, S::ChId(0, kChPrmEqBandQ, 1)},
    {"no Q for a low shelf", [] { BandType(0, 1); }, 1, 0},
    {"no Q for a high shelf", [] { BandType(3, 2); }, 1, 0},
    {"Q of a first-order low-pass", [] { BandType(3, 3); }, 1, S::ChId(0, kChPrmEqBandQ, 3)},
    {"Q of a first-order high-pass", [] { BandType(0, 4); }, 1, S::ChId(0, kChPrmEqBandQ, 0)},
    {"gain of a PEAK band", [] { BandType(2, 0); }, 3, S::ChId(0, kChPrmEqBandGain, 2)},
    {"gain of a low shelf", [] { BandType(0, 1); }, 3, S::ChId(0, kChPrmEqBandGain, 0)},
    {"no gain for a first-order low-pass", [] { BandType(3, 3); }, 3, 0},
    {"no gain for a first-order high-pass", [] { BandType(0, 4); }, 3, 0},
    {"frequency of any band", [] { BandType(0, 4); }, 2, S::ChId(0, kChPrmEqBandFreq, 0)},
    {"the frequency of a bus band", [] { S::SelectCh(kTargetChMtx, 0); }, 2,
     ScenePrmId::Make(kPrmBlockMtx, 0, 0, kChPrmEqBandFreq)},
    {"no EQ band while a window offers none",
     [] {
         offertest::gOffers[0].eq = &gUISelectedEqBand->NoEqHandler();
         offertest::OpenOfferWindow(630, 0);
     },
     2, 0},
    {"AUX 2 of a linked pair edits the send level to the pair",
     [] {
         // The link is set on the first AUX of the pair. With it on, choosing index 1 edits
         // element 0 of parameter 72, whereas the unlinked AUX 3 edits its own element 2.
         S::Set(AuxId(0, kChPrmLink), 1);
         SelectBus(kTargetChAux, 1);
     },
     4, S::ChId(0, 72, 0)},
    {"AUX 1 of a linked pair edits the send pan",
     [] {
         S::Set(AuxId(0, kChPrmLink), 1);
         // With parameter 74 at 0 the encoder edits the pair's own send pan, parameter 73. The
         // next row sets it to 1 and lands on the channel's pan instead.
         S::Set(S::ChId(0, 74, 0), 0);
         SelectBus(kTargetChAux, 0);
     },
     4, S::ChId(0, 73, 0)},
    {"AUX 1 of a linked pair edits the channel's pan while the send pan follows it",
     [] {
         S::Set(AuxId(0, kChPrmLink), 1);
         S::Set(S::ChId(0, 74, 0), 1);
         SelectBus(kTargetChAux, 0);
     },
     4, S::ChId(0, kChPrmPan)},
    {"an unlinked AUX 3 edits its send level", [] { SelectBus(kTargetChAux, 2); }, 4, S::ChId(0, 72, 2)},
    {"MTX 2 edits the send to it", [] { SelectBus(kTargetChMtx, 1); }, 4, S::ChId(0, 86, 1)},
    {"a matrix edits the selected AUX's send to it",
     [] {
         // The bus choice survives the change of channel: AUX index 2 becomes the source and MTX
         // index 1 the element, which gives AuxId(2, 86, 1).
         SelectBus(kTargetChAux, 2);
         S::SelectCh(kTargetChMtx, 1);
     },
     4, AuxId(2, 86, 1)},
    {"an AUX has no AUX sends",
     [] {
         SelectBus(kTargetChAux, 2);
         S::SelectCh(kTargetChAux, 0);
     },
     4, 0},
    {"the sensitivity of a snake input",
     [] {
         // In mode 0 the encoder follows the patch to the port, so the edited parameter belongs to
         // port 5 and not to CH 1.
         gLocalSysPrmRW->Set(kHeadAmpMode, 0);
         S::PatchCh(0, 5, 1);
     },
     0, S::PortId(5, 1)},
    {"the sensitivity of a console TRS input", [] { S::PatchCh(0, 100, 5); }, 0, S::PortId(100, 17)},
    {"no head amp on an input that is not connected", [] { S::PatchCh(0, 20, 128); }, 0, 0},
    {"the CH attenuator with the setting on",
     [] {
         // The same unconnected patch as in the row before, but mode 1 edits the channel's own
         // attenuator, which needs no connected port.
         gLocalSysPrmRW->Set(kHeadAmpMode, 1);
         S::PatchCh(0, 20, 128);
     },
     0, S::ChId(0, 5)},
    {"the MAIN attenuator", [] { S::SelectCh(kTargetChMain, 0); }, 0, MainId(0, 5), -1},
    {"the pan of a CH", [] {}, 5, S::ChId(0, kChPrmPan)},
    {"the balance of MAIN", [] { S::SelectCh(kTargetChMain, 1); }, 5, MainId(0, kChPrmPan)},
    {"no pan on an unlinked matrix", [] { S::SelectCh(kTargetChMtx, 0); }, 5, 0},
    {"the value dial steps the focused cursor", [] { ASSERT_NE(surfacetest::OpenPanScreen(), nullptr); }, 6,
     S::ChId(0, kChPrmPan)},
    {"the value dial without a focused cursor", [] {}, 6, 0},
    {"encoder 7 edits nothing", [] {}, 7, 0},
};
INSTANTIATE_TEST_SUITE_P(Encoders, EncoderRules, ::testing::ValuesIn(kRules), test::RowName());

TEST_F(Encoders, PanStepsByFiveADetentAndByOneWithShiftShownOnTheSubDisplay)
{
    ASSERT_EQ(Get(ChId(0, kChPrmPan)), 64);
    EXPECT_TRUE(PostEncoderTurn(5, 3));
    EXPECT_EQ(Get(ChId(0, kChPrmPan)), 79);
    EXPECT_TRUE(SubDispShows("PAN", nullptr, &gUIFormatters->pan, 79));
    // Back to the same start, so the two step sizes compare directly: 3 detents give 64 + 15 = 79
    // without Shift and 64 + 3 = 67 with it.
    Set(ChId(0, kChPrmPan), 64);
    {
        surfacetest::ShiftKey keys;
        keys.shift = true;
        EXPECT_TRUE(PostEncoderTurn(5, 3));
    }
    EXPECT_EQ(Get(ChId(0, kChPrmPan)), 67);
    EXPECT_TRUE(PostEncoderTurn(5, 0)) << "a turn of 0 detents is still a turn";
    EXPECT_EQ(Get(ChId(0, kChPrmPan)), 67);
}

TEST_F(Encoders, TheSensitivityOfAPaddedPortReadsTwentyLess)
{
    gLocalSysPrmRW->Set(kHeadAmpMode, 0);
    PatchCh(0, 5, 1);
    ASSERT_TRUE(PostEncoderTurn(0, 1));
    const int stored = Get(PortId(5, 1));
    EXPECT_TRUE(SubDispShows("PREAMP", "SENS", &gUIFormatters->gainIB, stored));
    Set(PortId(5, 2), 1);  // the pad
    ASSERT_TRUE(PostEncoderTurn(0, 1));
    // The pad shifts only the reading. If the first turn left 30, the second stores 31 and the
    // display shows 11.
    EXPECT_EQ(Get(PortId(5, 1)), stored + 1);
    EXPECT_TRUE(SubDispShows("PREAMP", "SENS", &gUIFormatters->gainIB, stored + 1 - 20));
}

TEST_F(Encoders, NoTurnChangesAnythingWhileTheConsoleIsLocked)
{
    // Gives the value dial a focused cursor, so encoder 6 would have something to edit and its
    // refusal below comes from the lock.
    ASSERT_NE(surfacetest::OpenPanScreen(), nullptr);
    CHMIWindow* lock = offertest::OpenOfferWindow(640, 0);
    gUIManager->SetConsoleLock(lock);
    Tick();
    const std::vector<uint8_t> before = Project();
    for (int e = 0; e < 8; ++e) EXPECT_FALSE(PostEncoderTurn(e, 2)) << e;
    EXPECT_EQ(Project(), before);

    // The lock is released before its window closes, so the manager is not left holding a closed
    // window.
    gUIManager->SetConsoleLock(nullptr);
    lock->Close();
    Tick();
    EXPECT_TRUE(PostEncoderTurn(5, 1));
    EXPECT_EQ(Get(ChId(0, kChPrmPan)), 69);
}

TEST_F(Encoders, ALockedParameterShowsTheNoticeAndKeepsItsValue)
{
    SetUser(ctrltest::UserId(kUserPrmInputSections, 8), 0);  // the pan section of the input channels
    ClearSubDisp();
    // A locked parameter still counts as handled, unlike a turn under the console lock, which
    // returns false.
    EXPECT_TRUE(PostEncoderTurn(5, 2));
    EXPECT_EQ(Get(ChId(0, kChPrmPan)), 64);
    EXPECT_TRUE(ShowsOperationDenied());
}

struct DynamicsRow {
    const char* name;
    int kind, index;
    bool gate, comp, limiter;
};

class DynamicsEncoders : public Encoders, public ::testing::WithParamInterface<DynamicsRow> {};

TEST_P(DynamicsEncoders, HaveAControlOnlyWhereTheChannelHasTheSection)
{
    const DynamicsRow& row = GetParam();
    // The three handlers are built before the channel is selected, so each has to look up the
    // current selection when asked for its control, not when constructed.
    CUIEncoderHndlrSelChGate gate(24, "THRESH", nullptr, nullptr);
    CUIEncoderHndlrSelChComp comp(40, "THRESH", nullptr, nullptr);
    CUIEncoderHndlrSelChLmt limiter(63, "THRESH", nullptr, nullptr);
    SelectCh(row.kind, row.index);
    EXPECT_EQ(gate.GetControl() != nullptr, row.gate);
    EXPECT_EQ(comp.GetControl() != nullptr, row.comp);
    EXPECT_EQ(limiter.GetControl() != nullptr, row.limiter);
    const std::vector<uint8_t> before = Project();
    EXPECT_EQ(gate.OnEncoder(1), row.gate);
    EXPECT_EQ(comp.OnEncoder(1), row.comp);
    EXPECT_EQ(limiter.OnEncoder(1), row.limiter);
    if (!row.gate && !row.comp && !row.limiter) {
        EXPECT_EQ(Project(), before);
    }
}

constexpr DynamicsRow kDynamics[] = {
    {"a CH has a gate and a compressor", kTargetChCh, 0, true, true, false},
    {"MAIN L has only the limiter", kTargetChMain, 0, false, false, true},
    {"an AUX has only the limiter", kTargetChAux, 0, false, false, true},
};
INSTANTIATE_TEST_SUITE_P(Encoders, DynamicsEncoders, ::testing::ValuesIn(kDynamics), test::RowName());

TEST_F(Encoders, TheLampsShowWhichEncodersHaveSomethingToEditTenMillisecondsAfterAChange)
{
    gLocalSysPrmRW->Set(kHeadAmpMode, 0);
    PatchCh(0, 20, 128);  // CH 1 on an input that is not connected
    // Lamps 52, 65 and 66 belong to encoders 0, 4 and 5: head amp, send and pan.
    Ticks(2);
    EXPECT_EQ(Led(52), 0);
    EXPECT_EQ(Led(65), 1);
    EXPECT_EQ(Led(66), 1);

    gLocalSysPrmRW->Set(kHeadAmpMode, 1);
    Tick();  // the setting is heard
    Tick();  // 10 ms later
    EXPECT_EQ(Led(52), 1) << "the attenuator";

    gUISelectedCh->Select(kTargetChMtx, 0);
    Tick();  // the selection applies, the lamp timer joins the tick's end
    EXPECT_EQ(Led(66), 0) << "an unlinked matrix has no pan";
    EXPECT_EQ(Led(65), 1) << "the selected AUX's send to the matrix";
}

// A window whose encoder handler takes encoder 0 and blinks its lamp.
class EncoderWindow : public CLCDWindow {
public:
    class Handler : public CUIPanelEncoderHandler {
    public:
        // Records turns it declines too, so the test can see that the window was asked first.
        // Returning false passes the turn on to the default handler.
        bool OnEncoder(int encoder, int detents) override
        {
            turns.push_back({encoder, detents});
            return encoder == 0;
        }
        // 2 makes the lamp blink, while -1 leaves the lamp to the default handler.
        int GetEncoderLED(int encoder) override { return encoder == 0 ? 2 : -1; }
        std::vector<std::pair<int, int>> turns;
    };
    EncoderWindow(CDataStream& stream, CHMIPane* parent) : CLCDWindow(stream, parent) { SetWindowId(630); }
    static void WriteScript(CHMIScriptWriter& w) { CLCDWindow::WriteScript(w, HMIPt(100, 100), HMISz(100, 100), nullptr, nullptr); }
    CUIPanelEncoderHandler* GetEncoderHandler() override { return &handler; }
    Handler handler;
};

TEST_F(Encoders, AWindowsEncoderHandlerGoesFirstWhileItIsOpen)
{
    ASSERT_EQ(gCurPanelEncoderHandler, static_cast<CUIPanelEncoderHandler*>(gUIEncoder));
    static const CHMIScript script = CHMIScriptBuilder().Add<EncoderWindow>().Build();
    auto* window = dynamic_cast<EncoderWindow*>(OpenWindowScript(&script));
    ASSERT_NE(window, nullptr);
    Tick();
    EXPECT_EQ(gCurPanelEncoderHandler, &window->handler);
    EXPECT_EQ(Led(52), 2) << "the window's lamp";
    EXPECT_EQ(Led(66), 1) << "the default handler answers for the rest";

    const int gain = Get(PortId(0, 1));
    EXPECT_TRUE(PostEncoderTurn(0, 1));
    EXPECT_TRUE(PostEncoderTurn(5, 2)) << "not taken by the window: the default handler's";
    // Both turns reached the window, but only encoder 5 went on to the default handler: the port's
    // gain stays as it was and the pan moves by two steps of five, from 64 to 74.
    EXPECT_EQ(window->handler.turns, (std::vector<std::pair<int, int>>{{0, 1}, {5, 2}}));
    EXPECT_EQ(Get(PortId(0, 1)), gain);
    EXPECT_EQ(Get(ChId(0, kChPrmPan)), 74);

    window->Close();
    Tick();
    EXPECT_EQ(gCurPanelEncoderHandler, static_cast<CUIPanelEncoderHandler*>(gUIEncoder));
    // Compared with the handler's own answer, since whether encoder 0 is lit depends on the head
    // amp setting and the patch.
    EXPECT_EQ(Led(52), gUIEncoder->GetEncoderLED(0));
}

}  // namespace
