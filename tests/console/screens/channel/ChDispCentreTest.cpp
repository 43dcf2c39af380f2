// The centre of the channel display: the input layout's send holders, ids
// and rows (linking a pair), DIRECT OUT, the EQ block's graph scale; the
// output layouts' delay line, value box and bound delay parameter, the
// matrix sources that follow the selected matrix, FROM MAIN's title and the
// AUX's MAIN switch that follows its LCR mode; a send row drawn whole when
// its bus becomes the selected send bus.
#include <string>
#include <vector>

#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/screens/channel/ChDispOutputs.h"
#include "console/screens/channel/ChDispSends.h"
#include "console/screens/channel/ChDispTestFixture.h"
#include "console/screens/channel/ChEditSendsPopup.h"
#include "console/panel/UISelectedAux.h"
#include "console/params/store/PrmWriteFlags.h"
#include "support/GraphTestSupport.h"

namespace {

using chdisptest::ChDispTest;

// Helpers that look at the centre from outside: which parameter a control is bound to, where
// holders sit, what a formatter writes and which colour is on the LCD. Tests compare bindings by
// parameter id, so they don't depend on the values.
class ChDispCentre : public ChDispTest {
protected:
    // Gives kNoPrmId for a null holder, for a holder without a control and for a control that is
    // no parameter listener, so a failed lookup shows up as a wrong id and not as a crash.
    static PrmId Bound(CHMICtrlHolder* holder)
    {
        auto* prm = holder ? dynamic_cast<CPrmListener*>(holder->GetControl()) : nullptr;
        return prm ? prm->GetRef().GetId() : kNoPrmId;
    }
    // The holders (direct children) of a frame, by their place in it.
    template <class Holder>
    static std::vector<CHMIPoint> Origins(CHMIPane* frame)
    {
        std::vector<CHMIPoint> at;
        // Only direct children are visited, in sibling order, so the expected lists below fix the
        // order of the holders as well as their places. A null frame gives an empty list.
        for (CHMIPane* p = frame ? frame->GetFirstChild() : nullptr; p; p = p->GetNextSibling())
            if (dynamic_cast<Holder*>(p)) at.push_back(CHMIPoint(p->GetRect().left, p->GetRect().top));
        return at;
    }
    // The LCD's colour index at (x, y) of a pane.
    static int PanePixel(CHMIPane* pane, int x, int y)
    {
        // The coordinates are relative to the pane; its origin is added to reach the device's
        // pixel, whose word is then turned back into a palette index.
        const CHMIPoint o = pane->GetOrigin();
        return graphtest::PaletteIndexOf(*GetLCDGraphDevice()->PixelWord(o.x + x, o.y + y));
    }
    static std::string Text(CUIValueFormatter& f, int value)
    {
        // The buffer starts zeroed, so a formatter that writes nothing for a value gives an empty
        // string. The DIRECT OUT test relies on it for values outside the four points.
        char text[32] = {};
        f.Format(value, text, sizeof text);
        return text;
    }
    // Focuses the cursor of `pane` on the screen.
    void Focus(CHMIPane* pane)
    {
        // A failed ASSERT here leaves only this helper, not the test that called it, so the test's
        // next lines still run.
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(pane->GetCursor(), nullptr);
        Screen()->GetOwnGroup()->SetCurrent(pane->GetCursor());
        Ticks(2);
    }
};

TEST_F(ChDispCentre, TheInputCentreShowsFourAuxPairsAndTwoMatrixPairsWithOneSendControlPerBus)
{
    auto* aux = Find<CChDispPaneAuxSendsFrm>(Centre());
    auto* mtx = Find<CChDispPaneMtxSendsFrm>(Centre());
    ASSERT_TRUE(aux && mtx);
    // The holders run down the first column before the second: two at x = 3, then two at x = 82.
    EXPECT_EQ(Origins<CChDispPaneAuxSendHolder>(aux),
              (std::vector<CHMIPoint>{{3, 17}, {3, 101}, {82, 17}, {82, 101}}));
    EXPECT_EQ(Origins<CChDispPaneMtxSendHolder>(mtx), (std::vector<CHMIPoint>{{3, 17}, {82, 17}}));
    for (int n = 1; n <= 8; ++n) {
        // AUX 1 to 8 have the cursor ids 3000 to 3007, while the parameter index counts from 0.
        // The next id, 3008, must be free, as the matrix rows carry none.
        CHMICursor* c = CursorWithId(2999 + n);
        ASSERT_NE(c, nullptr) << "AUX " << n;
        EXPECT_EQ(Bound(dynamic_cast<CHMICtrlHolder*>(c->GetPane())), Prm(kTargetChCh, 0, kChPrmAuxSendLevel, n - 1))
            << "AUX " << n;
    }
    // Two matrix pairs with two unlinked rows each give four bars.
    EXPECT_EQ(Count<CLCDCrsVBarSendHS>(mtx), 4);
    EXPECT_EQ(CursorWithId(2999 + 9), nullptr) << "matrix rows have no id";
}

TEST_F(ChDispCentre, LinkingAuxThreeAndFourGivesAPanRowOverOneSendRowAndHidesTheLine)
{
    auto* aux = Find<CChDispPaneAuxSendsFrm>(Centre());
    // Index 1 is the second pair. Its bus is 2 counted from 0, which is AUX 3.
    auto* holder = Find<CChDispPaneAuxSendHolder>(aux, 1);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->GetBus(), 2);
    EXPECT_EQ(PanePixel(holder, 40, 41), 0) << "the line between two send rows";

    Set(kTargetChCh, 0, kChPrmAuxSendPanLink, 0, 2);  // the send's own pan
    Link(kTargetChAux, 2);
    // The holder is looked up again after the link changes and not kept from before, since the
    // pair may have been built anew; the same is done after unlinking.
    holder = Find<CChDispPaneAuxSendHolder>(aux, 1);
    ASSERT_EQ(holder->GetState(), 2);
    auto* pan = Find<CLCDCrsFaderPanHS>(holder);
    auto* send = Find<CLCDCrsVBarSendHS>(holder);
    ASSERT_TRUE(pan && send);
    EXPECT_EQ(Count<CLCDCrsVBarSendHS>(holder), 1);
    EXPECT_EQ(Bound(pan), Prm(kTargetChCh, 0, kChPrmAuxSendPan, 2));
    EXPECT_EQ(Bound(send), Prm(kTargetChCh, 0, kChPrmAuxSendLevel, 2));
    EXPECT_LT(static_cast<CHMIPane*>(pan)->GetRect().top, static_cast<CHMIPane*>(send)->GetRect().top) << "PAN above SEND";
    // For the pair at index 2 that is 3001 + 2 = 3003, the id AUX 4's row has while the pair is
    // unlinked (2999 + 4).
    EXPECT_EQ(send->GetControl()->GetId(), 3003) << "3001 + the pair's first index";
    EXPECT_EQ(PanePixel(holder, 40, 41), holder->GetBackColor()) << "the line is gone";

    // The send level follows the encoder through the focused bar.
    Focus(send);
    const int before = Get(kTargetChCh, 0, kChPrmAuxSendLevel, 2);
    Key(kHMIKeyStepUp);
    // Only a change is asked for, so the test doesn't depend on the size of an encoder step.
    EXPECT_NE(Get(kTargetChCh, 0, kChPrmAuxSendLevel, 2), before);

    Set(kTargetChAux, 2, kChPrmLink, 0);
    Ticks(2);
    holder = Find<CChDispPaneAuxSendHolder>(aux, 1);
    EXPECT_EQ(Count<CLCDCrsVBarSendHS>(holder), 2);
    EXPECT_EQ(Count<CLCDCrsFaderPanHS>(holder), 0);
    EXPECT_NE(CursorWithId(3003), nullptr);
    EXPECT_NE(CursorWithId(3004), nullptr);
}

TEST_F(ChDispCentre, DirectOutNamesItsFourPointsAndNothingOutsideThem)
{
    CLCDCrsValueBoxSqr* box = nullptr;
    // Several value boxes stand in the centre, so the right one is found by the parameter it is
    // bound to, not by its place. The loop ends when Find has no further box.
    for (int i = 0; CLCDCrsValueBoxSqr* b = Find<CLCDCrsValueBoxSqr>(Centre(), i); ++i)
        if (Bound(b) == Prm(kTargetChCh, 0, 80)) box = b;
    ASSERT_NE(box, nullptr);
    CUIValueFormatter* f = box->GetFormatter();
    ASSERT_NE(f, nullptr);
    const char* const expected[] = {"TOP OF CHANNEL", "PRE EQ", "PRE FADER", "POST FADER"};
    for (int v = 0; v < 4; ++v) EXPECT_EQ(Text(*f, v), expected[v]);
    EXPECT_EQ(Text(*f, 4), "");
    EXPECT_EQ(Text(*f, -1), "");
}

TEST_F(ChDispCentre, TheMiniatureEqGraphHasItsDecadeLines)
{
    auto* graph = Find<CChDispPaneEqGraph4>(Centre());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetSize(), CHMIPoint(121, 41));
    // Positions run from 0 to 120 over three decades, 40 pixels each, so x = 40 * log10(f / 20).
    // 100 Hz gives 27.96, drawn at 28, and 1 kHz gives 67.96, drawn at 68. The -1 ends the list.
    const int* lines = graph->GetScale().GetLines();
    // 20 Hz, 100 Hz, 1 kHz, 10 kHz and 20 kHz on a log axis 121 wide.
    EXPECT_EQ(std::vector<int>(lines, lines + 6), (std::vector<int>{0, 28, 68, 108, 120, -1}));
    gSelTargetCh->Clear();
    Ticks(2);
    EXPECT_EQ(Find<CChDispPaneEqGraph4>(Centre()), nullptr) << "no centre without a channel";
}

// ---- delay

struct DelayCase {
    // With unit -1 the value is a count of samples, divided by 44.1 kHz or 48 kHz as `fs441` says;
    // with the other units used here it is in microseconds.
    int unit;
    bool fs441;
    int value;
    const char* text;
};

TEST_F(ChDispCentre, TheDelayLineShowsATimeInEveryUnit)
{
    // Sample counts come out with four digits: 3 / 48000 s is 62.50us, and 485 / 44100 s is 10.998
    // ms, rounded to 11.00ms. Microsecond values have one decimal, so 12345 gives 12.3ms.
    const DelayCase cases[] = {
        {-1, false, 48, "1.000ms"},  {-1, false, 3, "62.50us"},  {-1, false, 4800, "100.0ms"},
        {-1, true, 441, "10.00ms"},  {-1, true, 34, "771.0us"},  {-1, true, 485, "11.00ms"},
        {-1, false, 0, "0.00us"},    {0, false, 12345, "12.3ms"}, {2, false, 400000, "400.0ms"},
    };
    for (const DelayCase& c : cases) {
        char text[16];
        CChDispPaneDlyTimeInfo::FormatTime(c.value, c.unit, c.fs441, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.unit << " " << c.value;
    }
    // Four bytes hold three characters and the terminator, so "100.0ms" is cut to "100".
    char tiny[4];
    CChDispPaneDlyTimeInfo::FormatTime(4800, -1, false, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "100") << "cut, terminated";
}

TEST_F(ChDispCentre, TheDelayUnitRetitlesTheBoxAndRebindsWhileTheLineStaysATime)
{
    Select(kTargetChAux, 0);
    auto* info = Find<CChDispPaneDlyTimeInfo>(Centre());
    auto* box = Find<CChDispPaneVBoxDlyTime>(Centre());
    auto* dial = Find<CChDispCrsDialDlyTime>(Centre());
    ASSERT_TRUE(info && box && dial);
    // AUX 1's delay has two parameters, 100 in microseconds and 101 in samples. 10000 us and 480
    // samples at 48 kHz are the same 10 ms, but they print as "10.0ms" and "10.00ms", so the text
    // also tells which one the line reads.
    Write(Prm(kTargetChAux, 0, 100), 10000);
    Write(Prm(kTargetChAux, 0, 101), 480);

    SetSys(SysPrmId(kSysPrmDelayUnit), 2);  // metres
    Ticks(2);
    box->Draw();
    EXPECT_STREQ(box->GetTitle(), "DISTANCE");
    EXPECT_EQ(Bound(info), Prm(kTargetChAux, 0, 100));
    EXPECT_EQ(Bound(dial), Prm(kTargetChAux, 0, 100));
    char text[16];
    info->Format(info->GetControl()->GetValue(), text, sizeof text);
    EXPECT_STREQ(text, "10.0ms");
    box->GetFormatter()->Format(box->GetControl()->GetValue(), text, sizeof text);
    // A text in metres ends in 'm' while one in milliseconds ends in 's', so the last letter is
    // enough to show that the box changed its unit and the line did not.
    EXPECT_EQ(std::string(text).back(), 'm') << text;

    SetSys(SysPrmId(kSysPrmDelayUnit), -1);  // samples
    Ticks(2);
    box->Draw();
    EXPECT_STREQ(box->GetTitle(), "SAMPLE");
    // Samples are the one unit here that moves the controls to the other parameter. They must
    // follow together, or the encoder would edit a value that the line does not show.
    EXPECT_EQ(Bound(info), Prm(kTargetChAux, 0, 101));
    EXPECT_EQ(Bound(box), Prm(kTargetChAux, 0, 101));
    info->Format(info->GetControl()->GetValue(), text, sizeof text);
    EXPECT_STREQ(text, "10.00ms");

    // The encoder on the dial steps the delay in the unit.
    Focus(dial);
    Key(kHMIKeyStepUp);
    EXPECT_GT(Get(kTargetChAux, 0, 101), 480);

    // Unit 0 comes straight after samples, so the first round also checks that the dial goes back
    // to parameter 100.
    for (int unit : {0, 1, 4}) {
        SetSys(SysPrmId(kSysPrmDelayUnit), unit);
        Ticks(2);
        box->Draw();
        EXPECT_STREQ(box->GetTitle(), unit == 4 ? "FRAME" : "TIME") << unit;
        EXPECT_EQ(Bound(dial), Prm(kTargetChAux, 0, 100)) << unit;
    }
}

// ---- outputs

TEST_F(ChDispCentre, MatrixSourcesEditTheSourcesSendToTheSelectedMatrixWithoutARebuild)
{
    // Index 2 is MTX 3. The sources are the eight AUX buses, and AUX 5 is the first of the second
    // column.
    Select(kTargetChMtx, 2);
    std::vector<CChDispPaneFromAuxHolder*> rows;
    for (int i = 0; CChDispPaneFromAuxHolder* h = Find<CChDispPaneFromAuxHolder>(Centre(), i); ++i) rows.push_back(h);
    ASSERT_EQ(rows.size(), 8u);
    auto* aux5 = rows[4];
    EXPECT_EQ(aux5->GetRect().left, 79);
    EXPECT_EQ(aux5->GetRect().top, 0);
    ASSERT_NE(aux5->GetSendBar(), nullptr);
    // The send belongs to its source: the channel in the id is AUX 5, and the selected matrix is
    // only the last index.
    EXPECT_EQ(Bound(aux5->GetSendBar()), Prm(kTargetChAux, 4, kChPrmMtxSendLevel, 2));
    EXPECT_EQ(aux5->GetSendBar()->GetSwitchListener().GetRef().GetId(), Prm(kTargetChAux, 4, kChPrmMtxSendOn, 2));

    Focus(aux5->GetSendBar());
    const int before = Get(kTargetChAux, 4, kChPrmMtxSendLevel, 2);
    Key(kHMIKeyStepUp);
    EXPECT_NE(Get(kTargetChAux, 4, kChPrmMtxSendLevel, 2), before) << "AUX 5's send to MTX 3";

    Select(kTargetChMtx, 3);
    // The same pointer shows that the rows were bound anew in place. The loop below uses the
    // pointers collected before the selection, which is valid only as long as no row is replaced.
    EXPECT_EQ(Find<CChDispPaneFromAuxHolder>(Centre(), 4), aux5) << "not rebuilt";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Bound(rows[i]->GetSendBar()), Prm(kTargetChAux, i, kChPrmMtxSendLevel, 3)) << i;
        EXPECT_EQ(rows[i]->GetSendBar()->GetPointListener().GetRef().GetId(),
                  Prm(kTargetChAux, i, kChPrmMtxSendPoint, 3))
            << i;
    }
    auto* main = Find<CChDispPaneFromMainHolder>(Centre());
    ASSERT_TRUE(main && main->GetSendBar());
    EXPECT_EQ(Bound(main->GetSendBar()), Prm(kTargetChMain, 0, kChPrmMtxSendLevel, 3));
}

TEST_F(ChDispCentre, FromMainIsTitledMainLRInTheSubDisplay)
{
    Select(kTargetChMtx, 0);
    auto* main = Find<CChDispPaneFromMainHolder>(Centre());
    ASSERT_TRUE(main && main->GetSendBar());
    auto* drawer = dynamic_cast<CChEditSubDispDrawMtxFrom*>(main->GetSendBar()->GetDrawer());
    ASSERT_NE(drawer, nullptr);
    EXPECT_STREQ(drawer->mSuffix, "MAIN L/R");
    // A negative bus leaves the number out of the title; AUX 1 has bus 0, as the count starts
    // there.
    EXPECT_LT(drawer->mBus, 0) << "no bus number after it";
    auto* aux1 = Find<CChDispPaneFromAuxHolder>(Centre());
    auto* auxDrawer = dynamic_cast<CChEditSubDispDrawMtxFrom*>(aux1->GetSendBar()->GetDrawer());
    ASSERT_NE(auxDrawer, nullptr);
    EXPECT_EQ(auxDrawer->mBus, 0);
}

TEST_F(ChDispCentre, TheAuxMainSwitchFollowsTheLcrMode)
{
    Select(kTargetChAux, 1);
    auto* block = Find<CChDispPanePrmBlkOutLCR>(Centre());
    ASSERT_NE(block, nullptr);
    // The LCR mode is set as a loaded scene holds it (edits refuse it).
    ASSERT_TRUE(gCurSceneRW->SetChecked(Prm(kTargetChAux, 1, kChPrmLcrSw), 1, kPrmWriteClamp));
    // The block swaps its button when the mode changes, so the button is searched for again each
    // time: parameter 75 with LCR on, 95 with it off.
    Ticks(2);
    auto* button = Find<CLCDCrsColorBtnSwBF>(block);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Bound(button), Prm(kTargetChAux, 1, 75));
    ASSERT_TRUE(gCurSceneRW->SetChecked(Prm(kTargetChAux, 1, kChPrmLcrSw), 0, kPrmWriteClamp));
    Ticks(2);
    button = Find<CLCDCrsColorBtnSwBF>(block);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Bound(button), Prm(kTargetChAux, 1, 95));
    EXPECT_EQ(Count<CChDispPaneMtxSendsFrm>(Centre()), 1);
    // MAIN has no LCR block but keeps its matrix sends and its delay line.
    Select(kTargetChMain, 0);
    EXPECT_EQ(Find<CChDispPanePrmBlkOutLCR>(Centre()), nullptr);
    EXPECT_EQ(Count<CChDispPaneMtxSendsFrm>(Centre()), 1);
    EXPECT_NE(Find<CChDispPaneDlyTimeInfo>(Centre()), nullptr);
}

// The channel display with the selected send bus and the panel's bus keys.
class ChDispSendBus : public ChDispCentre {
protected:
    // The base fixture comes first because the bus selection and the key handler work on its
    // running project. TearDown goes the other way round, removing the key handler before the bus
    // selection and the base last.
    void SetUp() override
    {
        ChDispCentre::SetUp();
        CreateUISelectedAux();
        gUISelectedAux->Start();
        CreateSendsKeyHandler();
        Ticks(3);
    }
    void TearDown() override
    {
        DestroySendsKeyHandler();
        DestroyUISelectedAux();
        ChDispCentre::TearDown();
    }
    // The LCD's colour indexes over the AUX sends frame.
    static std::vector<std::vector<int>> AuxSendsPixels()
    {
        // Without the frame the result is empty. The test must check for that, since two empty
        // pictures would compare as equal.
        CHMIPane* frame = Find<CChDispPaneAuxSendsFrm>(Centre());
        return frame ? graphtest::Indexes(*GetLCDGraphDevice(), frame->GetGlobalRect())
                     : std::vector<std::vector<int>>{};
    }
};

TEST_F(ChDispSendBus, ChoosingABusRedrawsItsHighlightedRowWithItsSendBars)
{
    for (int bus = 0; bus < 2; ++bus) Set(kTargetChCh, 0, kChPrmAuxSendLevel, bus, 0);  // bars at 0 dB
    Ticks(2);
    // The screen as it opens with AUX 1 the selected bus, then AUX 2 and back.
    Screen()->Draw();
    // AUX 2 is chosen first, because AUX 1 is already selected and choosing it would change
    // nothing.
    for (int bus : {1, 0}) {
        // The key code holds the group above bit 6 and the bus in the low seven bits, so AUX 2 is
        // the group times 128, plus 1.
        Key((kUIKeyGroupSofAux << 7) | bus);  // the panel's AUX key
        Ticks(2);
        // Copied before the full redraw below: this is what the partial update left on the LCD,
        // and drawing first would hide a row that was not drawn whole.
        const std::vector<std::vector<int>> shown = AuxSendsPixels();
        ASSERT_FALSE(shown.empty());
        Screen()->Draw();  // the whole screen drawn afresh
        // Compared with == inside EXPECT_TRUE, so a failure prints the message and not two grids
        // of pixel numbers.
        EXPECT_TRUE(shown == AuxSendsPixels()) << "AUX " << bus + 1 << " chosen: the rows as a fresh draw shows them";
    }
}

}  // namespace
