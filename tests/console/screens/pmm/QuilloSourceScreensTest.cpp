// The personal-mixer source level and pan screen: the scrolling strips with
// their cursor, cells and names, the windows' keys and reset, and the copy
// mix popup.
#include "host/core/Hook.h"
#include "console/screens/pmm/QuilloSourceWindows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/hmi/input/HMIKey.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/TargetCh.h"
#include "console/data/pmm/QuilloCopyMix.h"
#include "console/kit/pmm/QuilloCopyMixPopup.h"
#include "support/PaneSearch.h"
#include "support/QuilloWidgetFixture.h"
#include "support/golden.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "console/params/id/PrmNames.h"

namespace {

using quillotest::ShiftKeys;

// Takes the place of a fader's drawer and keeps each shown value as text, title first, so a test
// can check what would have been drawn.
class RecordingDrawer : public CLCDSubDispDrawQuilloPrm {
public:
    RecordingDrawer(const char* suffix) : CLCDSubDispDrawQuilloPrm("SRC", suffix, nullptr) {}
    void Show(int value) override
    {
        char title[64];
        FormatTitle(title, sizeof title);
        shown.push_back(std::string(title) + " " + std::to_string(value));
    }
    std::vector<std::string> shown;
};

class QuilloSourceScreens : public quillotest::QuilloScreenTest {
protected:
    // The scene stores are handed raw pointers to image and record, so both are made first and
    // stay alive until after DestroySceneStores. The fixture gets shiftKeys before a window opens,
    // and tests change its shift flag afterwards.
    void SetUp() override
    {
        QuilloScreenTest::SetUp();
        CreateLCDWidgetImages();
        UseKeys(shiftKeys);
        image = std::make_unique<SceneImage>();
        record = std::make_unique<SystemPart>();
        CreateSceneStores(image.get(), record.get());
        // Outputs 0-39 feed the sources of port 0 and 40-79 those of port 1. All start with no
        // signal (-1), so a test patches only the few it needs.
        for (int o = 0; o < 80; ++o) Poke(ScenePrmId::Make(kPrmBlockOutPb, o, 0, kPbPrmSource), -1);
        // This global outlives the window, so without the reset a test would reopen the list where
        // the previous one left it.
        QuilloSourceListState = {};
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        QuilloScreenTest::TearDown();
        DestroySceneStores();
        DestroyLCDWidgetImages();
    }
    static void Poke(PrmId id, int value)
    {
        SPrmHandle h;
        // On failure the assertion leaves only this helper: the test is marked failed but runs on,
        // with nothing written. The id is printed in hex.
        ASSERT_TRUE(gCurSceneRW->Resolve(id, &h)) << std::hex << id;
        gCurSceneRW->WriteValue(&h, value);
    }
    // Unit 2 of port 0, the one selected at the start. Source parameter 14 is the level, 15 the
    // pan and 16 the AUX switch; s counts from 0.
    static PrmId Source(int s, int prm) { return CTargetQuillo(0, 2).GetSourcePrmId(s, prm); }
    static int Get(PrmId id) { return gQuilloCurStore->Get(id); }

    CHMIWindow* Open()
    {
        CHMIWindow* w = OpenWindowScriptWithArg(&QuilloSourceListWindow(), nullptr);
        lcdtest::Tick(2);
        return w;
    }
    static CLCDCrsQuilloChStripList* List(CHMIWindow* w)
    {
        return w ? dynamic_cast<CLCDCrsQuilloChStripList*>(w->FindDescendant(CLCDPaneScrollListH::kPaneId)) : nullptr;
    }
    static CHMIWindow* Focus() { return FocusWindow(); }
    static bool Press(int key) { return PressFKey(key); }
    static std::string BoxText(CHMIWindow* w)
    {
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(w);
        if (!box) return "no box";
        return std::string(box->GetText() ? box->GetText() : "") + " | " + (box->GetText2() ? box->GetText2() : "") +
               " | " + box->GetBtnLabel();
    }

    // The pixels in which the LCD now differs from a fresh drawing of window w.
    int DifferFromFreshDrawing(CHMIWindow* w)
    {
        // Both pictures come from the same device: the screen as the test left it is saved first,
        // then the window is drawn over it. Traces that the drawing covers are missing from the
        // second picture and so are counted. Afterwards the LCD holds the fresh drawing.
        const os::RgbaImage walked = graphtest::ToImage(*lcd->device);
        w->Draw();
        const os::RgbaImage fresh = graphtest::ToImage(*lcd->device);
        int differ = 0;
        for (size_t i = 0; i < fresh.pixels.size(); ++i) differ += walked.pixels[i] != fresh.pixels[i];
        return differ;
    }

    ShiftKeys shiftKeys;
    std::unique_ptr<SceneImage> image;
    std::unique_ptr<SystemPart> record;
};

TEST_F(QuilloSourceScreens, TheStripsReopenWhereTheyWereLeftAndShiftStepsSixteen)
{
    CHMIWindow* w = Open();
    auto* list = List(w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetList().GetTop(), 0) << "sources 1-16";
    EXPECT_EQ(list->GetList().GetCurrent(), 0);
    EXPECT_EQ(list->GetRow(), kQuilloBandLevel);

    list->GetList().SetCurrent(22);
    lcdtest::Tick(2);
    EXPECT_EQ(gTargetQuilloServer->GetSource(), 22) << "the selected source follows the column";
    EXPECT_EQ(list->GetBoundFirst(), list->GetList().GetTop()) << "the cells follow the scroll";
    const int top = list->GetList().GetTop();
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    lcdtest::Tick(2);
    list = List(Open());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetList().GetTop(), top);
    EXPECT_EQ(list->GetList().GetCurrent(), 22);
    EXPECT_EQ(list->GetRow(), kQuilloBandLevel);

    list->GetList().SetCurrent(30);
    // The list must hold the cursor in the focused window before the cursor keys below can move
    // its column.
    GetLCDWindowGroup()->GetFocusWindow()->GetCrsGroup()->SetCurrent(list);
    lcdtest::Tick(2);
    shiftKeys.shift = true;
    Key(kHMIKeyCursorRight);
    lcdtest::Tick(2);
    EXPECT_EQ(list->GetList().GetCurrent(), 30) << "46 is past the last source: nothing moves";
    // 30 - 16 = 14 fits, so the step is taken; to the right there was no shorter step to the last
    // source, 39. Without shift the step is one: 14 to 15.
    Key(kHMIKeyCursorLeft);
    lcdtest::Tick(2);
    EXPECT_EQ(list->GetList().GetCurrent(), 14);
    shiftKeys.shift = false;
    Key(kHMIKeyCursorRight);
    lcdtest::Tick(2);
    EXPECT_EQ(list->GetList().GetCurrent(), 15);
}

TEST_F(QuilloSourceScreens, EnterTogglesTheAuxSwitchClicksPickTheRowAndTheDialEditsTheCurrentSource)
{
    // The switch starts on and the level at 0, so toggling gives 0 and one step up gives something
    // above 0.
    gQuilloCurStore->Set(Source(0, 16), 1);
    gQuilloCurStore->Set(Source(0, 14), 0);
    auto* list = List(Open());
    ASSERT_NE(list, nullptr);
    Focus()->GetCrsGroup()->SetCurrent(list);
    lcdtest::Tick(2);
    EXPECT_TRUE(Key(kHMIKeyEnter));
    EXPECT_EQ(Get(Source(0, 16)), 1) << "the level row: nothing";
    list->SetRow(kQuilloBandAux);
    EXPECT_TRUE(Key(kHMIKeyEnter));
    EXPECT_EQ(Get(Source(0, 16)), 0);

    // This is 20 pixels into the strip with index 3, at a height in the pan band. The second
    // click, at height 215, hits the group band, which is no row for the cursor, so pan stays.
    ClickPane(list, 3 * kQuilloStripWidth + 20, 100);
    EXPECT_EQ(list->GetRow(), kQuilloBandPan);
    EXPECT_EQ(list->GetList().GetCurrent(), 3);
    ClickPane(list, 3 * kQuilloStripWidth + 20, 215);
    EXPECT_EQ(list->GetRow(), kQuilloBandPan) << "the group band keeps the row";

    // The clicks left the cursor on source 3 and the pan row; the dial edits the current cell, so
    // it is moved back first.
    list->GetList().SetCurrent(0);
    list->SetRow(kQuilloBandLevel);
    auto* fader = dynamic_cast<CLCDPaneQuilloChStripFaderVS*>(list->GetCell(0, kQuilloBandLevel));
    ASSERT_NE(fader, nullptr);
    auto drawer = std::make_unique<RecordingDrawer>("LEVEL");
    // The fader owns the drawer after the move, so this plain pointer is taken before; it is good
    // only as long as the fader keeps that drawer.
    RecordingDrawer* shown = drawer.get();
    fader->SetDrawer(std::move(drawer));
    EXPECT_TRUE(Key(kHMIKeyStepUp));
    lcdtest::Tick(2);
    EXPECT_GT(Get(Source(0, 14)), 0) << "one level step up from 0 dB";
    ASSERT_EQ(shown->shown.size(), 1u);
    EXPECT_EQ(shown->shown[0].substr(0, 16), "Pimbo SRC1 LEVEL");
}

TEST_F(QuilloSourceScreens, TheRowIsKeptInItsPlaceWhileTheListIsOpen)
{
    auto* list = List(Open());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SetRow(kQuilloBandPan));
    EXPECT_EQ(QuilloSourceListState.row, kQuilloBandPan) << "before the window closes";

    // Another writer of the place moves the list's row; an impossible row doesn't.
    CPrmListenerVarChar other;
    // A second listener on the same byte that the list watches, so a value set through it reaches
    // the list as a change made elsewhere. The cast gives BindVar the int8_t pointer it is called
    // with.
    other.BindVar(reinterpret_cast<int8_t*>(&QuilloSourceListState.row));
    other.SetValue(kQuilloBandAux);
    lcdtest::Tick(2);
    EXPECT_EQ(list->GetRow(), kQuilloBandAux);
    other.SetValue(7);
    lcdtest::Tick(2);
    EXPECT_EQ(list->GetRow(), kQuilloBandAux);
}

TEST_F(QuilloSourceScreens, TheCellFrameLeavesNoTraceWhereItWas)
{
    CHMIWindow* w = Open();
    auto* list = List(w);
    ASSERT_NE(list, nullptr);
    w->GetCrsGroup()->SetCurrent(list);
    // The first, a middle and the last of the visible columns with each of the three rows make
    // nine positions, and each move must erase the frame of the one before.
    for (int column : {0, 7, 15})
        for (int row : {kQuilloBandLevel, kQuilloBandAux, kQuilloBandPan}) {
            list->GetList().SetCurrent(column);
            list->SetRow(row);
            lcdtest::Tick(2);
        }
    // Moves the frame off the pan band too, so that the last position of the loop is also checked
    // for traces.
    list->SetRow(kQuilloBandLevel);
    lcdtest::Tick(2);
    EXPECT_EQ(DifferFromFreshDrawing(w), 0);
}

TEST_F(QuilloSourceScreens, DraggingAFaderMovesTheCursorThereAndTheLevel)
{
    auto* list = List(Open());
    ASSERT_NE(list, nullptr);
    auto* fader = dynamic_cast<CLCDPaneQuilloChStripFaderVS*>(list->GetCell(4, kQuilloBandLevel));
    ASSERT_NE(fader, nullptr);
    const int before = Get(Source(4, 14));
    const CHMIPoint o = fader->GetOrigin(), knob = fader->GetKnobPos();
    CLCDMouse* mouse = GetLCDMouse();
    // The press has to land on the knob: half the fader's width across, and half a knob below the
    // knob's top.
    const int x = o.x + fader->GetLocalBounds().Width() / 2, y = o.y + knob.y + fader->GetKnobSize() / 2;
    mouse->SetPoint(CQ15(x), CQ15(y));
    mouse->UpdatePosition();
    EXPECT_TRUE(mouse->ButtonDown(0));
    // Screen y grows downwards, so 20 pixels less drags the knob up and raises the level.
    mouse->SetPoint(CQ15(x), CQ15(y - 20));
    mouse->UpdatePosition();
    mouse->ButtonUp(0);
    lcdtest::Tick(2);
    EXPECT_GT(Get(Source(4, 14)), before);
    EXPECT_EQ(list->GetList().GetCurrent(), 4);
    EXPECT_EQ(list->GetRow(), kQuilloBandLevel);
}

TEST_F(QuilloSourceScreens, CellsShowGroupsMetersAndTheNamesOfTheFeedingSignals)
{
    // An assignment of -1 is no group and is shown as "--". Source 1 goes to group 3, whose
    // six-character name "ABCDE " is shown without its blank.
    gQuilloCurStore->Set(CTargetQuillo(0, 2).GetAssignPrmId(0), -1);
    gQuilloCurStore->Set(CTargetQuillo(0, 2).GetAssignPrmId(1), 3);
    for (int i = 0; i < 6; ++i) gQuilloCurStore->Set(CTargetQuillo(0, 2).GetGroupPrmId(3, 0, i), "ABCDE "[i]);
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 0, 0, kPbPrmSource), 150);  // console input 3
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 1, 0, kPbPrmSource), 6);    // MAIN M
    auto* list = List(Open());
    ASSERT_NE(list, nullptr);
    char text[16];
    dynamic_cast<CLCDPaneQuilloChStripGrpAsgnBase*>(list->GetCell(0, kQuilloBandGroup))->GetText(text, sizeof text);
    EXPECT_STREQ(text, "--");
    dynamic_cast<CLCDPaneQuilloChStripGrpAsgnBase*>(list->GetCell(1, kQuilloBandGroup))->GetText(text, sizeof text);
    EXPECT_STREQ(text, "ABCDE");
    auto* names = test::FindPaneOfType<CLCDPaneQuilloChScrollNames>(Focus());
    ASSERT_NE(names, nullptr);
    int colour = 0;
    names->GetName(0, text, sizeof text, &colour);
    EXPECT_STREQ(text, "INPUT3");
    names->GetName(1, text, sizeof text, &colour);
    EXPECT_STREQ(text, "MAIN M");
    EXPECT_FALSE(names->HasSignal(2));
    // Source 0 of port 0 has meter slot 343; port 1 begins 40 slots on, at 383, just as its
    // outputs begin at 40.
    EXPECT_EQ(dynamic_cast<CLCDPaneQuilloLvMeterVSF*>(list->GetCell(0, kQuilloBandMeter))->GetMeterIndex(), 343);

    // Port 1: source 0 is fed by output 40 and metered by slot 383.
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 40, 0, kPbPrmSource), 55);
    // The window stays open, so its cells and names must follow the newly selected port by
    // themselves.
    gTargetQuilloServer->SetPortUnit(1, 5);
    lcdtest::Tick(2);
    EXPECT_EQ(dynamic_cast<CLCDPaneQuilloLvMeterVSF*>(list->GetCell(0, kQuilloBandMeter))->GetMeterIndex(), 383);
    names->GetName(0, text, sizeof text, &colour);
    EXPECT_STREQ(text, "TB/OSC");
}

TEST_F(QuilloSourceScreens, ResetAsksThenResetsTheSourcesAloneInOneTransfer)
{
    const CTargetQuillo unit(0, 2);
    // None of the three is at its reset value (1, 64 and -32768), so source 5 shows that the reset
    // wrote them. The three lines after them set what must survive it.
    gQuilloCurStore->Set(Source(5, 16), 0);
    gQuilloCurStore->Set(Source(5, 15), 10);
    gQuilloCurStore->Set(Source(5, 14), 50);
    gQuilloCurStore->Set(unit.GetAssignPrmId(5), 4);
    gQuilloCurStore->Set(unit.GetGroupPrmId(4, 0, 0), 'X');
    gQuilloCurStore->Set(unit.GetUnitPrmId(4), 1);
    Open();
    units->Clear();
    ASSERT_TRUE(Press(6));
    EXPECT_EQ(BoxText(Focus()), "This resets all AUX sw=ON, PAN=C, LEV=-Inf dB. | Are you sure you want to Reset? | RESET");
    EXPECT_TRUE(units->libs.empty()) << "nothing before the answer";
    ASSERT_TRUE(Press(7));
    EXPECT_EQ(BoxText(Focus()), "no box");
    for (int s : {0, 5, 39}) {
        EXPECT_EQ(Get(Source(s, 16)), 1) << s;
        EXPECT_EQ(Get(Source(s, 15)), 64) << s;
        EXPECT_EQ(Get(Source(s, 14)), -32768) << s;
    }
    EXPECT_EQ(Get(unit.GetAssignPrmId(5)), 4) << "assignments stay";
    EXPECT_EQ(Get(unit.GetGroupPrmId(4, 0, 0)), 'X') << "groups stay";
    EXPECT_EQ(Get(unit.GetUnitPrmId(4)), 1) << "unit settings stay";
    ASSERT_EQ(units->libs.size(), 1u);
    EXPECT_EQ(std::get<2>(units->libs[0]), kQuilloTransferMemory);
}

TEST_F(QuilloSourceScreens, TheTabKeysAndThePanel)
{
    auto* w = dynamic_cast<CLCDWindow*>(Open());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::string(w->FindCmdr(1, -1)->GetLabel()), "Velmar\rLAYOUT");
    EXPECT_EQ(w->GetFaderHandler(), nullptr) << "the panel faders keep their console work";
    EXPECT_EQ(w->GetChMeterHandler(), nullptr);
    EXPECT_EQ(w->GetChSelHandler(), nullptr);
    Press(0);
    EXPECT_EQ(Focus(), static_cast<CHMIWindow*>(w)) << "key 0 is this window's own tab";
}

TEST_F(QuilloSourceScreens, CopyMixChoosesTheFirstOfALinkedPairAndAsksBeforeCopying)
{
    Open();
    ASSERT_TRUE(Press(2));
    CHMIWindow* popup = Focus();
    ASSERT_NE(popup, nullptr);
    // Both choices are globals that SetUp does not reset, so this check relies on no earlier test
    // leaving another selection; the last line of this test puts MAIN back.
    EXPECT_EQ(QuilloCopyMixSelection, kQuilloCopyMixMain) << "MAIN LCR at the first opening";
    EXPECT_EQ(QuilloCopyPanFlag, 1);

    // AUX1-2 linked: AUX2 becomes AUX1.
    Poke(ScenePrmId::Make(kPrmBlockAux, 0, 0, kChPrmLink), 1);
    auto* keeper = test::FindPaneOfType<CLCDPaneQuilloCopyMixLevel>(popup);
    ASSERT_NE(keeper, nullptr);
    // Value 1 is AUX2. Keep stores the choice, and as the link flag is set on AUX1 it stores 0,
    // the first of the pair; the question then names AUX1.
    keeper->SetValue(1);
    keeper->Keep();
    EXPECT_EQ(QuilloCopyMixSelection, 0);
    ASSERT_TRUE(Press(7));
    EXPECT_EQ(BoxText(Focus()), "Are you sure you want to copy AUX1 MIX levels | to the Pimbo? | COPY");

    char text[80];
    // Selection 9 is MTX2. For 13 there is no question to form, so the function returns false.
    EXPECT_TRUE(FormatQuilloCopyMixQuestion(9, text, sizeof text));
    EXPECT_STREQ(text, "Are you sure you want to copy MTX2 MIX levels");
    EXPECT_FALSE(FormatQuilloCopyMixQuestion(13, text, sizeof text));
    QuilloCopyMixSelection = kQuilloCopyMixMain;
}

TEST_F(QuilloSourceScreens, PicturesOfTheSourceWindowAndTheCopyPopup)
{
    // Every third strip, from 0, has its switch off. Pan runs from 0 to 120, with the centre, 64,
    // at strip 8. Strip 0 is at minus infinity and the levels after it fall from -60 to -900.
    for (int s = 0; s < 16; ++s) {
        gQuilloCurStore->Set(Source(s, 16), s % 3 ? 1 : 0);
        gQuilloCurStore->Set(Source(s, 15), 8 * s);
        gQuilloCurStore->Set(Source(s, 14), s == 0 ? -32768 : -60 * s);
    }
    gQuilloCurStore->Set(CTargetQuillo(0, 2).GetAssignPrmId(2), 0);
    for (int i = 0; i < 6; ++i) gQuilloCurStore->Set(CTargetQuillo(0, 2).GetGroupPrmId(0, 0, i), "DRUMS "[i]);
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 0, 0, kPbPrmSource), 23);   // channel 1
    SetTargetChName("KICK", kTargetChCh, 0);
    Poke(CTargetCh(kTargetChCh, 0).GetPrmId(0, 1, 0), 3);  // its colour mark
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 1, 0, kPbPrmSource), 150);  // console input 3
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 2, 0, kPbPrmSource), 6);    // MAIN M
    auto* list = List(Open());
    ASSERT_NE(list, nullptr);
    Focus()->GetCrsGroup()->SetCurrent(list);
    list->GetList().SetCurrent(2);
    lcdtest::Tick(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/source_list"));

    Poke(ScenePrmId::Make(kPrmBlockAux, 2, 0, kChPrmLink), 1);  // AUX3-4 linked
    ASSERT_TRUE(Press(2));
    lcdtest::Tick(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/copy_mix_level"));
}

// The panel's strips as the test assigns them, and its current layer.
class FakePanel : public CUIPanelChStripHandler, public CModelLayerState {
public:
    // Installed as the panel layer for its lifetime.
    FakePanel() = default;
    const CTargetCh* GetAssignedStrip(int strip) override { return strip >= 0 && strip < 16 ? &strips[strip] : nullptr; }
    int GetCurrentLayer() const override { return layer; }
    int GetLastNormalLayer() const override { return 0; }
    int GetLastUserIndex() const override { return 0; }

    CTargetCh strips[16];
    int layer = 0;

private:
    // Declared last so that strips and layer exist before this object is put in the two globals,
    // and are still there when the hooks are destroyed. Each global receives the base class it
    // expects.
    HookInstaller<CUIPanelChStripHandler*> mStrips{gPanelLayerStripHandler, this};
    HookInstaller<CModelLayerState*> mLayer{gModelLayerState, this};
};

class QuilloSourceLayout : public QuilloSourceScreens {
protected:
    void SetUp() override
    {
        QuilloSourceScreens::SetUp();
        for (int i = 0; i < 16; ++i) panel.strips[i] = CTargetCh(kTargetChCh, i);
    }
    CHMIWindow* OpenLayout()
    {
        CHMIWindow* w = OpenWindowScriptWithArg(&QuilloSourceLayoutWindow(), nullptr);
        lcdtest::Tick(2);
        return w;
    }
    static std::vector<CLCDPaneQuilloChStripPrmBlk*> Blocks(CHMIWindow* w)
    {
        std::vector<CLCDPaneQuilloChStripPrmBlk*> blocks;
        auto* all = test::FindPaneOfType<CLCDPaneQuilloChLayerPrmBlk>(w);
        // Only the block panes are collected, in sibling order, and the tests use the index as the
        // strip number. Without the layer pane the list is empty.
        for (CHMIPane* c = all ? all->GetFirstChild() : nullptr; c; c = c->GetNextSibling())
            if (auto* b = dynamic_cast<CLCDPaneQuilloChStripPrmBlk*>(c)) blocks.push_back(b);
        return blocks;
    }
    // The source a block's level cell edits (-1: no cells).
    static int LevelSource(CLCDPaneQuilloChStripPrmBlk* block)
    {
        auto* fader = test::FindPaneOfType<CLCDCrsQuilloChStripFaderVS>(block);
        auto* control = fader ? dynamic_cast<CHMICtrlPrm*>(fader->GetControl()) : nullptr;
        // The source number is taken out of the parameter id that the control edits, so this
        // checks the real binding and not a label.
        return control ? QuilloPrmId::Index(control->GetPrmId()) : -1;
    }
    static void LayerChanged(CHMIWindow* w)
    {
        // Changing the FakePanel's fields announces nothing, so each block is told by hand that
        // the layer may have changed.
        for (CLCDPaneQuilloChStripPrmBlk* b : Blocks(w)) b->OnLayerNotice();
        lcdtest::Tick(2);
    }

    FakePanel panel;
};

TEST_F(QuilloSourceLayout, EachStripEditsTheLowestSourceItsChannelFeeds)
{
    // Signal 22 + n is channel n here: 23 is CH1, 24 is CH2, 25 is CH3. CH1 feeds outputs 3 and 7,
    // and its strip takes the lower.
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 3, 0, kPbPrmSource), 23);  // CH1
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 7, 0, kPbPrmSource), 23);
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 9, 0, kPbPrmSource), 24);  // CH2
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 50, 0, kPbPrmSource), 25);  // CH3 on port 1's source 10
    CHMIWindow* w = OpenLayout();
    auto blocks = Blocks(w);
    ASSERT_EQ(blocks.size(), 16u);
    EXPECT_EQ(LevelSource(blocks[0]), 3) << "source 4, not 8";
    EXPECT_EQ(LevelSource(blocks[1]), 9);
    EXPECT_EQ(LevelSource(blocks[2]), -1) << "CH3 feeds nothing on port 0: the number alone";
    EXPECT_EQ(blocks[2]->GetFirstChild()->GetNextSibling(), nullptr);
    char text[8];
    CLCDPaneQuilloChLayerNumber::GetText(2, text, sizeof text);
    EXPECT_STREQ(text, "3");

    // A layer change rebuilds only the blocks whose source changed.
    CHMIPane* kept = blocks[0]->GetFirstChild();
    // Strip 1 moves from CH2 to CH3, which feeds only output 50, so its cells go. Strip 0 must
    // keep the same child pane: the pointer is compared to show that it was not rebuilt.
    panel.strips[1] = CTargetCh(kTargetChCh, 2);
    LayerChanged(w);
    EXPECT_EQ(blocks[0]->GetFirstChild(), kept);
    EXPECT_EQ(LevelSource(blocks[1]), -1);

    // A port-1 unit selected while the window is open: outputs 40-79.
    gTargetQuilloServer->SetPortUnit(1, 5);
    // No LayerChanged here: selecting the unit is enough. Output 50 is source 50 - 40 = 10 of port
    // 1, while CH1's outputs 3 and 7 belong to port 0, so strip 0 loses its cells.
    lcdtest::Tick(2);
    EXPECT_EQ(LevelSource(blocks[1]), 10) << "CH3 feeds port 1's source 11";
    EXPECT_EQ(LevelSource(blocks[0]), -1);
    auto* names = test::FindPaneOfType<CLCDPaneQuilloChLayerNames>(w);
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->HasSignal(1));
    EXPECT_FALSE(names->HasSignal(0));
}

TEST_F(QuilloSourceLayout, LabelsNumbersOnUserLayersAndTheFocusedSource)
{
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 3, 0, kPbPrmSource), 23);
    CHMIWindow* w = OpenLayout();
    auto* label = test::FindPaneOfType<CLCDPaneQuilloChLayerLabel>(w);
    ASSERT_NE(label, nullptr);
    const char* labels[] = {"CH1-16", "CH17-32", "AUX/MTX/DCA", "USER", "USER"};
    for (int layer = 0; layer < 5; ++layer) EXPECT_STREQ(label->GetText(layer), labels[layer]) << layer;
    EXPECT_STREQ(label->GetText(5), "USER") << "a layer above 4 keeps the last text";

    char text[8];
    // The static GetText reads the layer and the strip from the installed FakePanel, so no notice
    // is needed.
    panel.layer = 3;
    CLCDPaneQuilloChLayerNumber::GetText(0, text, sizeof text);
    EXPECT_STREQ(text, "") << "no numbers on a user layer";
    panel.layer = 0;
    panel.strips[4] = CTargetCh(kTargetChMainC, 0);
    CLCDPaneQuilloChLayerNumber::GetText(4, text, sizeof text);
    EXPECT_STREQ(text, "C");

    auto* fader = test::FindPaneOfType<CLCDCrsQuilloChStripFaderVS>(Blocks(w)[0]);
    ASSERT_NE(fader, nullptr);
    // Block 0 has a fader only because output 3 was patched to CH1; giving it the cursor selects
    // source 3.
    w->GetCrsGroup()->SetCurrent(fader);
    lcdtest::Tick(2);
    EXPECT_EQ(gTargetQuilloServer->GetSource(), 3);
}

TEST_F(QuilloSourceLayout, TheCursorFrameCoversTheWholeBandAndLeavesNoTrace)
{
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 0, 0, kPbPrmSource), 23);  // CH1 feeds source 1
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 1, 0, kPbPrmSource), 38);  // CH16, the last strip, source 2
    CHMIWindow* w = OpenLayout();
    auto blocks = Blocks(w);
    ASSERT_EQ(blocks.size(), 16u);

    // The frame in strip coordinates: from the separator left of the strip to
    // the one right of it (the frame's dark edge for the last strip), from
    // the separator above the band to the one below it.
    struct Case {
        int strip;
        CLCDCursorFrame* cell;
        // Left, top, right and bottom. The last strip's frame ends one pixel earlier, at 39. The
        // dial's ends at 122 and the fader's begins at 120, so neighbours overlap on the
        // separator, which erasing one frame must not spoil.
        CHMIRect frame;
    } cases[] = {
        {0, test::FindPaneOfType<CLCDCrsQuilloChStripVImgBtn2S>(blocks[0]), CHMIRect(-2, 27, 40, 46)},
        {0, test::FindPaneOfType<CLCDCrsQuilloChStripDialSSN>(blocks[0]), CHMIRect(-2, 97, 40, 122)},
        {0, test::FindPaneOfType<CLCDCrsQuilloChStripFaderVS>(blocks[0]), CHMIRect(-2, 120, 40, 211)},
        {15, test::FindPaneOfType<CLCDCrsQuilloChStripFaderVS>(blocks[15]), CHMIRect(-2, 120, 39, 211)},
        {15, test::FindPaneOfType<CLCDCrsQuilloChStripVImgBtn2S>(blocks[15]), CHMIRect(-2, 27, 39, 46)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.cell, nullptr) << c.strip;
        CHMIRect rect;
        EXPECT_EQ(c.cell->GetFrameRect(rect), 2);
        // GetFrameRect answers in the cell's own coordinates; adding the cell's offset within its
        // block gives the strip coordinates of the table.
        const CHMIPoint at = c.cell->GetPane()->GetOrigin().Sub(blocks[c.strip]->GetOrigin());
        rect.Offset(at.x, at.y);
        EXPECT_EQ(rect, c.frame) << "strip " << c.strip << " cell at y " << at.y;
        EXPECT_EQ(c.cell->GetEraseColor(), 0);
    }

    // Walking the cursor over every cell leaves the picture of a fresh drawing.
    for (const Case& c : cases) {
        w->GetCrsGroup()->SetCurrent(c.cell);
        lcdtest::Tick(2);
    }
    // Leaves the last cell of the walk as well, so its frame is erased before the comparison.
    w->GetCrsGroup()->SetCurrent(cases[0].cell);
    lcdtest::Tick(2);
    EXPECT_EQ(DifferFromFreshDrawing(w), 0);
}

TEST_F(QuilloSourceLayout, KeyOneReplacesTheSourceWindowAndTheNextOpeningShowsTheLayout)
{
    Open();
    ASSERT_TRUE(Press(1));
    EXPECT_NE(dynamic_cast<CLCDWinPopupQuilloChLayerFader*>(Focus()), nullptr);
    EXPECT_EQ(GetLCDWindowGroup()->GetWindows().size(), 1u) << "in place of the source window";
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    lcdtest::Tick(2);
    // With nothing open, the screen opens as the layout, because key 1 made it the remembered
    // choice; key 0 then leads back to the strip list.
    ASSERT_TRUE(OpenQuilloSourceScreen(nullptr));
    lcdtest::Tick(2);
    EXPECT_NE(dynamic_cast<CLCDWinPopupQuilloChLayerFader*>(Focus()), nullptr);
    Press(0);
    EXPECT_NE(dynamic_cast<CLCDWinPopupQuilloChListFader*>(Focus()), nullptr) << "and back";
}

TEST_F(QuilloSourceLayout, PictureOfTheLayoutWindow)
{
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 0, 0, kPbPrmSource), 23);  // CH1 feeds source 1
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 5, 0, kPbPrmSource), 25);  // CH3 feeds source 6
    Poke(ScenePrmId::Make(kPrmBlockOutPb, 6, 0, kPbPrmSource), 27);  // CH5 feeds source 7
    SetTargetChName("KICK", kTargetChCh, 0);
    Poke(CTargetCh(kTargetChCh, 0).GetPrmId(0, 1, 0), 3);
    SetTargetChName("BASS", kTargetChCh, 1);  // feeds nothing
    SetTargetChName("SNARE", kTargetChCh, 2);
    // Source 5 is fed by CH3, so the lowered level and the switched-off AUX belong on strip 2.
    gQuilloCurStore->Set(Source(5, 14), -100);
    gQuilloCurStore->Set(Source(5, 16), 0);
    CHMIWindow* w = OpenLayout();
    lcdtest::Tick(4);
    auto* names = test::FindPaneOfType<CLCDPaneQuilloChLayerNames>(w);
    ASSERT_NE(names, nullptr);
    // Checked before the picture, so that wrong patching can be told from wrong drawing: strips 0,
    // 2 and 4 feed a source, while strip 1 has a name but feeds nothing.
    EXPECT_TRUE(names->HasSignal(0) && names->HasSignal(2) && names->HasSignal(4) && !names->HasSignal(1));
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/source_layout"));
}

}  // namespace
