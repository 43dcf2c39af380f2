// The source select popups: FX INSERT/SOURCE SELECT, GEQ INSERT SELECT,
// EXT FX INSERT SELECT and RECORDER SOURCE SELECT, with the panel's SEL keys
// as source pickers, their lamps, the pictures, locks, tabs and cursors.
#include <cstring>
#include <string>
#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/panel/UIPanelLayer.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmNotifiers.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/GateTestKit.h"
#include "console/screens/select/SelSrcFx.h"
#include "console/screens/select/SelSrcIns.h"
#include "console/screens/select/SelSrcRec.h"
#include "console/screens/fx/rack/FxSourceButtons.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/widgets/ui/ModelConfig.h"
#include "support/GraphTestSupport.h"
#include "support/PaneSearch.h"

using namespace vfxtest;

namespace {

// Opens the source select popups over known scene values and checks what keys, radios and clicks
// write and what the popup then shows. Everything meets in the source parameter of the selected
// unit: input changes it, and box, mode text, radios and lamps follow it within a few ticks,
// whoever wrote it. The unit is therefore selected before its popup is opened. The tab memories
// outlive a popup, so a test that depends on a tab sets mCurrent first. A recording view stands in
// for the panel's lamps throughout a test.
class SelSrcTest : public VFxTest {
protected:
    static CLCDWinPopupSelSrc* Win() { return dynamic_cast<CLCDWinPopupSelSrc*>(Window(kWinIdPopup2)); }
    void Open(CUITabMemorizer& tabs)
    {
        // -1 asks for the remembered tab, the one in mCurrent, so a test picks a tab by setting
        // that beforehand.
        ASSERT_TRUE(tabs.OpenTab(-1, nullptr));
        Ticks(4);
        ASSERT_NE(Win(), nullptr);
    }
    void OpenRec(int input)
    {
        ASSERT_TRUE(OpenRecSrcSelect(input));
        Ticks(4);
        ASSERT_NE(Win(), nullptr);
    }
    // Closes the open select popup only.
    void CloseSel()
    {
        // The check for null lets this be called when the popup has already closed.
        if (Win()) Win()->Close();
        Ticks(4);
        ASSERT_EQ(Win(), nullptr);
    }
    // F-key n (0-based) of the LCD.
    void FKey(int n) { Key(n); }
    static int MainStrip() { return ModelConfig().GetMainStripIndex(); }
    // Presses the SEL key of the strip of `ch` (the main strip for MAIN L, R),
    // changing layers until one shows it; false when no layer does.
    bool PressSel(const CTargetCh& ch)
    {
        // The main strip is the same on all layers, so no search is needed; its key serves MAIN L
        // and R alike.
        if (ch.GetKind() == kTargetChMain) return PressStrip(MainStrip());
        for (int layer = 0; layer < 4; ++layer) {
            // The layer on which the channel is found stays selected after the press, which
            // matters to later lamp checks.
            gUIPanelLayer->SelectLayer(layer, 0);
            Ticks(2);
            for (int s = 0; s < ModelConfig().GetStripCount(); ++s)
                if (s != MainStrip() && gUIPanelLayer->GetStripTarget(s) == ch) return PressStrip(s);
        }
        return false;
    }
    bool PressStrip(int strip)
    {
        Key(512 + strip);
        Ticks(2);
        // The constant result lets PressSel return this call directly: true means that a key was
        // pressed, not that it changed anything.
        return true;
    }
    // The strip that shows `ch` on the layer now shown, -1 for none.
    static int StripShowing(const CTargetCh& ch)
    {
        // Searches only the layer now shown, so the caller selects the layer and lets some ticks
        // pass first.
        for (int s = 0; s < ModelConfig().GetStripCount(); ++s)
            if (gUIPanelLayer->GetStrip(s) && gUIPanelLayer->GetStrip(s)->HasChannel() &&
                gUIPanelLayer->GetStrip(s)->Matches(ch))
                return s;
        return -1;
    }
    // The source box's text: "NONE" or the label and name of its channel.
    static std::string Box()
    {
        CLCDPaneSelSrc* box = Nth<CLCDPaneSelSrc>(0);
        int kind = -1, index = -1;
        // A missing box and a box without a source both read as "NONE".
        if (!box || !box->GetSourceCh(kind, index)) return "NONE";
        char label[16] = {};
        CTargetCh(kind, index).GetName(label);
        return label;
    }
    static std::string Mode(bool* insert = nullptr)
    {
        char text[16] = {};
        // The result tells an insert loop (true) from a send and return (false). With no source
        // the text stays empty.
        const bool loop = Nth<CLCDPaneSelSrcInfo>(0)->GetModeText(text);
        if (insert) *insert = loop;
        return text;
    }
    // The radio values lit in the popup.
    static std::vector<int> Lit()
    {
        std::vector<int> lit;
        // Nth gives null past the last radio, which ends the loop. Only the radios of the open tab
        // are found.
        for (int i = 0; CLCDCrsRadioBlue* r = Nth<CLCDCrsRadioBlue>(i); ++i)
            if (r->GetImageIndex() == 1) lit.push_back(r->GetRadioValue());
        return lit;
    }
    // The strips whose SEL lamp is on.
    std::vector<int> Lamps()
    {
        std::vector<int> on;
        for (const auto& [strip, state] : view.sel)
            if (state != 0) on.push_back(strip);
        return on;
    }
    // A value the scene rules refuse to an edit, as a loaded project or the
    // console may hold it: stored unchecked, then announced.
    void Loaded(PrmId id, int value)
    {
        gCurSceneRW->SetChecked(id, value, kPrmWritePlain);
        gPrmNotifierScene->NotifyAll();
        Ticks(2);
        // Makes sure that the refused value really got into the store; otherwise the checks after
        // it would test the old one.
        ASSERT_EQ(Get(id), value) << std::hex << id;
    }
    static void Forbid(int group, int unit) { gLocalUsrPrmRW->Set(UserPrmId(group, unit), 0); }

    // Members are destroyed in reverse order, so the view is still there for as long as the hook
    // holds its address.
    gatetest::SelLampView view;
    HookInstaller<CPanelReplicaView*> lamps{gPanelReplicaView, &view};
};

// The names count from 1, the indexes from 0: AUX 3 is index 2.
const CTargetCh kAux3(kTargetChAux, 2), kAux5(kTargetChAux, 4), kSelSrcCh5(kTargetChCh, 4), kMtx2(kTargetChMtx, 1);
const CTargetCh kMain(kTargetChMain, 0), kDca1(kTargetChDca, 0);

TEST_F(SelSrcTest, FxSelKeysStepTheSource)
{
    // Inserts on AUX buses start at 34 and AUX outputs at 42, so AUX 3 (index 2) is 36 or 44. Its
    // key steps -1, 36, 44 and back to -1. A channel has no second form, so CH 5's key on source 4
    // goes straight to -1. The main key alternates between 32 and 33, and a DCA leaves the source
    // alone.
    struct Case {
        int from;
        CTargetCh pressed;
        int to;
        const char* mode;
        bool loop;
    } const cases[] = {
        {-1, kAux3, 36, "FX INSERT", true}, {36, kAux3, 44, "SEND/RETURN", false}, {44, kAux3, -1, "", false},
        {44, kAux5, 46, "SEND/RETURN", false}, {4, kSelSrcCh5, -1, "", false}, {4, kMtx2, 51, "FX INSERT", true},
        {-1, kMain, 32, "FX INSERT", true}, {32, kMain, 33, "FX INSERT", true}, {33, kMain, 32, "FX INSERT", true},
        {7, kDca1, 7, "FX INSERT", true},
    };
    Open(FxSrcSelectTabs());
    ASSERT_EQ(gCurPanelChSelHandler, static_cast<CUIPanelChSelHandler*>(Win()));
    for (const Case& c : cases) {
        // One popup serves all cases; it must take over each starting source before the key is
        // pressed.
        Write(Fx(0, kUnitPrmInsertPosition), c.from);
        Ticks(2);
        ASSERT_TRUE(PressSel(c.pressed)) << "no strip shows " << c.pressed.GetKind() << "/" << c.pressed.GetIndex();
        EXPECT_EQ(Get(Fx(0, kUnitPrmInsertPosition)), c.to) << c.from;
        bool loop = false;
        EXPECT_EQ(Mode(&loop), c.mode) << c.from;
        EXPECT_EQ(loop, c.loop) << c.from;
        if (c.to == -1) {
            EXPECT_EQ(Box(), "NONE") << c.from;
        }
    }
    // A mute group is no source either.
    const int before = Get(Fx(0, kUnitPrmInsertPosition));
    Win()->AssignCh(CTargetCh(kTargetChMute, 0), false);
    EXPECT_EQ(Get(Fx(0, kUnitPrmInsertPosition)), before);
}

TEST_F(SelSrcTest, FxSecondSideFeedsTheLowerInputAndClearsOnlyItself)
{
    Write(Fx(1, kUnitPrmInsertPosition, 0), 40);
    Write(Fx(1, kUnitPrmInsertPosition, 1), 41);
    // Unit 1, side 1 is chosen before opening, so the popup works on the second side's parameter.
    GetTargetFxServer().Select(1, 1, true);
    Open(FxSrcSelectTabs());
    auto* info = Nth<CLCDPaneSelSrcInfoFx>(0);
    ASSERT_NE(info, nullptr);
    // The second side's line is anchored at the lower input, the same height as for the recorder's
    // second input.
    EXPECT_EQ(info->GetAnchor().y, 29);
    // 41 is 34 + 7, the insert on the eighth AUX.
    EXPECT_EQ(Box(), "AUX8");
    FKey(5);  // SELECT NONE
    EXPECT_EQ(Get(Fx(1, kUnitPrmInsertPosition, 1)), -1);
    EXPECT_EQ(Get(Fx(1, kUnitPrmInsertPosition, 0)), 40);
    EXPECT_EQ(Box(), "NONE");
}

TEST_F(SelSrcTest, FxAuxOutputLightsItsRadioAndLampOnly)
{
    Write(Fx(0, kUnitPrmInsertPosition), 44);
    // Tab 2 holds the AUX outputs, the only tab of this popup with a radio for 44.
    FxSrcSelectTabs().mCurrent = 2;
    Open(FxSrcSelectTabs());
    EXPECT_EQ(Lit(), std::vector<int>{44});
    gUIPanelLayer->SelectLayer(2, 0);
    Ticks(4);
    const int strip = StripShowing(kAux3);
    ASSERT_GE(strip, 0) << "a layer with the AUX strips";
    // The AUX strip lights for its output just as it would for its insert.
    EXPECT_EQ(Lamps(), std::vector<int>{strip});
    EXPECT_EQ(view.sel[strip], CUIPanelChSelAssigner::kAssignedLamp);
    FKey(1);  // BUS INSERT
    // This tab has a radio for AUX 3's insert, 36, which must not light for the output 44.
    EXPECT_TRUE(Lit().empty());
}

TEST_F(SelSrcTest, FxRenameRedrawsTheUnitsName)
{
    Open(FxSrcSelectTabs());
    auto* info = Nth<CLCDPaneSelSrcInfoFx>(0);
    const CHMIRect r = info->GetGlobalRect();
    // Reads the display anew on each call, so the same lambda gives the picture before and after
    // the rename.
    const auto pixels = [&] { return graphtest::Indexes(*GetLCDGraphDevice(), r); };
    const auto before = pixels();
    const char* name = "VOX HALL";
    // The name has 12 characters; the 4 after "VOX HALL" are written as spaces.
    for (int i = 0; i < 12; ++i) Write(Fx(0, kUnitPrmName, i), i < 8 ? name[i] : ' ');
    Ticks(4);
    EXPECT_NE(pixels(), before);
    EXPECT_TRUE(MatchesLcd("screens/library/selsrc_fx_named"));
}

TEST_F(SelSrcTest, LocksRefuseKeysRadiosAndSelectNone)
{
    struct Case {
        const char* name;
        CUITabMemorizer& tabs;
        int group;
        PrmId source;
    } const cases[] = {
        {"FX", FxSrcSelectTabs(), kUserPrmFxAccess, Fx(0, kUnitPrmInsertPosition)},
        {"GEQ", GeqSrcSelectTabs(), kUserPrmGeqAccess, Geq(0, kUnitPrmInsertPosition)},
        {"EXT FX", ExtInsSrcSelectTabs(), kUserPrmExtInsAccess, ExtIns(0, kExtInsPrmPosition)},
    };
    // An external insert that is switched off closes its popup, so it is switched on first.
    Write(ExtIns(0, kExtInsPrmOn), 1);
    Forbid(kUserPrmFxAccess, 0);
    Forbid(kUserPrmGeqAccess, 0);
    Forbid(kUserPrmExtInsAccess, 0);
    for (const Case& c : cases) {
        // Source 4 is CH 5. Each attempt below would change it if allowed: the AUX 3 key to an AUX
        // source, SELECT NONE and the NONE radio to -1.
        Write(c.source, 4);
        // On tab 0 the first radio is NONE, which the push below relies on.
        c.tabs.mCurrent = 0;
        Open(c.tabs);
        ASSERT_TRUE(PressSel(kAux3));
        EXPECT_EQ(Get(c.source), 4) << c.name << ": SEL key";
        FKey(5);
        EXPECT_EQ(Get(c.source), 4) << c.name << ": SELECT NONE";
        Nth<CLCDCrsRadioBlue>(0)->Push();  // NONE
        Ticks(2);
        EXPECT_EQ(Get(c.source), 4) << c.name << ": radio";
        CloseSel();
    }
}

TEST_F(SelSrcTest, GeqAndExtInsertSelKeys)
{
    Write(ExtIns(2, kExtInsPrmOn), 1);
    // GEQ and external inserts have no AUX output step: a second press on AUX 1 goes from 34
    // straight to -1, where an effect would go on to the output. Matrix inserts start at 50, so
    // MTX 3 is 50 + 2 = 52.
    struct Case {
        const char* name;
        CUITabMemorizer& tabs;
        int unit;
        PrmId source;
        int from;
        CTargetCh pressed;
        int to;
    } const cases[] = {
        {"GEQ AUX 1", GeqSrcSelectTabs(), 1, Geq(1, kUnitPrmInsertPosition), 34, CTargetCh(kTargetChAux, 0), -1},
        {"GEQ MTX 3", GeqSrcSelectTabs(), 1, Geq(1, kUnitPrmInsertPosition), 34, CTargetCh(kTargetChMtx, 2), 52},
        {"GEQ main", GeqSrcSelectTabs(), 1, Geq(1, kUnitPrmInsertPosition), 32, kMain, 33},
        {"EXT AUX 1", ExtInsSrcSelectTabs(), 2, ExtIns(2, kExtInsPrmPosition), 34, CTargetCh(kTargetChAux, 0), -1},
        {"EXT MTX 3", ExtInsSrcSelectTabs(), 2, ExtIns(2, kExtInsPrmPosition), 34, CTargetCh(kTargetChMtx, 2), 52},
        {"EXT CH 12", ExtInsSrcSelectTabs(), 2, ExtIns(2, kExtInsPrmPosition), 11, CTargetCh(kTargetChCh, 11), -1},
        {"EXT DCA", ExtInsSrcSelectTabs(), 2, ExtIns(2, kExtInsPrmPosition), 11, kDca1, 11},
    };
    for (const Case& c : cases) {
        // Both servers are set to the case's unit, so the loop need not know which of them the
        // popup uses.
        GetTargetGeqServer().Select(c.unit, true);
        GetTargetExtInsServer().Select(c.unit, true);
        Write(c.source, c.from);
        Open(c.tabs);
        ASSERT_TRUE(PressSel(c.pressed)) << c.name;
        EXPECT_EQ(Get(c.source), c.to) << c.name;
        CloseSel();
    }
    // MAIN C asks for 54, which the scene rules refuse to an insert; one
    // loaded shows in the box and lights its radio and the main strip.
    EXPECT_EQ(SelSrcInsertForCh(CTargetCh(kTargetChMainC, 0), false), 54);
    // With the flag set, the same channel gives -1, the removal, in place of its number.
    EXPECT_EQ(SelSrcInsertForCh(CTargetCh(kTargetChMainC, 0), true), -1);
    GetTargetExtInsServer().Select(2, true);
    ExtInsSrcSelectTabs().mCurrent = 1;
    Open(ExtInsSrcSelectTabs());
    // Loaded is needed here, since an ordinary edit to 54 would be refused.
    Loaded(ExtIns(2, kExtInsPrmPosition), 54);
    EXPECT_EQ(Box(), "MAIN C");
    EXPECT_EQ(Lit(), std::vector<int>{54});
    EXPECT_EQ(Lamps(), std::vector<int>{MainStrip()});
    Win()->AssignCh(CTargetCh(kTargetChMainC, 0), true);
    EXPECT_EQ(Get(ExtIns(2, kExtInsPrmPosition)), -1) << "the same channel removes it";
}

TEST_F(SelSrcTest, GeqOpensOnBusInsertAndHidesAuxOutputs)
{
    // The tab each popup starts on before any has been chosen.
    EXPECT_EQ(GeqSrcSelectTabs().mCurrent, 1);
    EXPECT_EQ(ExtInsSrcSelectTabs().mCurrent, 0);
    EXPECT_EQ(FxSrcSelectTabs().mCurrent, 0);
    // 45 is the output of AUX 4 (42 + 3), a source for which this popup has no button.
    Write(Geq(0, kUnitPrmInsertPosition), 45);
    Open(GeqSrcSelectTabs());
    // On the GEQ's bus tab the first radio is NONE, while the effect popup's bus tab starts with
    // AUX 1.
    auto* none = Nth<CLCDCrsRadioBlue>(0);
    ASSERT_NE(none, nullptr);
    EXPECT_STREQ(none->GetText(), "NONE");
    EXPECT_EQ(static_cast<CHMIPane*>(none)->GetRect().left, 145);
    EXPECT_EQ(static_cast<CHMIPane*>(none)->GetRect().top, 32);
    EXPECT_EQ(Box(), "NONE");
    EXPECT_TRUE(Lit().empty());
    EXPECT_TRUE(Lamps().empty());
    bool loop = false;
    // The mode text depends only on there being a source: 45 still reads as an insert although
    // box, radios and lamps show nothing.
    EXPECT_EQ(Mode(&loop), "GEQ INSERT");
    EXPECT_TRUE(loop);
    Write(Geq(0, kUnitPrmInsertPosition), -1);
    Ticks(2);
    EXPECT_EQ(Mode(&loop), "");
    EXPECT_FALSE(loop);
}

TEST_F(SelSrcTest, ExtInsertSwitchedOffClosesItsPopup)
{
    Write(ExtIns(0, kExtInsPrmOn), 1);
    Open(ExtInsSrcSelectTabs());
    Loaded(ExtIns(0, kExtInsPrmPosition), 43);
    // 43 is 42 + 1, the output of AUX 2. The box names it here, unlike in the GEQ popup, but no
    // radio or lamp stands for it.
    EXPECT_EQ(Box(), "AUX2") << "an AUX output shows its AUX";
    EXPECT_TRUE(Lit().empty());
    EXPECT_TRUE(Lamps().empty());
    bool loop = false;
    EXPECT_EQ(Mode(&loop), "EXT INSERT");
    EXPECT_TRUE(loop);
    Write(ExtIns(0, kExtInsPrmOn), 0);
    Ticks(4);
    // The popup goes away by itself a few ticks after the switch.
    EXPECT_EQ(Win(), nullptr);
}

TEST_F(SelSrcTest, RecorderMainStripStepsLRC)
{
    // The steps: three presses from AUX 2 give MAIN L, R, C, a fourth L.
    struct Step {
        // Recorder sources have their own numbers: MAIN L, R, C are 0, 1, 2, AUX starts at 7 and
        // MTX at 15. So AUX 4 is 7 + 3 = 10 and MTX 2 is 15 + 1 = 16. From 4 or 6, which are not
        // steps of the L, R, C round, the main key starts again at 0. Channels, DCAs and mute
        // groups are ignored.
        int from;
        CTargetCh pressed;
        int to;
    } const steps[] = {
        {8, kMain, 0}, {0, kMain, 1}, {1, kMain, 2}, {2, kMain, 0}, {4, kMain, 0}, {6, kMain, 0},
        {0, CTargetCh(kTargetChMainC, 0), 2}, {0, CTargetCh(kTargetChAux, 3), 10}, {0, kMtx2, 16},
        {0, kSelSrcCh5, kSelSrcIgnored}, {0, kDca1, kSelSrcIgnored}, {0, CTargetCh(kTargetChMute, 1), kSelSrcIgnored},
    };
    for (const Step& s : steps)
        EXPECT_EQ(CLCDWinPopupSelSrcRec::NextSource(s.pressed, s.from), s.to) << s.from;

    // Through the panel.  The scene rules refuse MAIN C (2) and MAIN L+C,
    // R+C (4, 5) to the recorder: from MAIN R the main key goes on to MAIN L.
    struct Case {
        // Pressing the key of the present source keeps it: AUX 4 on 10 stays 10, where an insert
        // would be removed.
        int input, from;
        CTargetCh pressed;
        int to;
    } const cases[] = {
        {0, 8, kMain, 0}, {0, 0, kMain, 1}, {0, 1, kMain, 0}, {0, 4, kMain, 0}, {0, 6, kMain, 0},
        {1, 10, CTargetCh(kTargetChAux, 3), 10}, {1, 0, kMtx2, 16}, {1, 16, kSelSrcCh5, 16}, {1, 16, kDca1, 16},
    };
    for (const Case& c : cases) {
        OpenRec(c.input);
        // The starting source is loaded unchecked because the rules would refuse 4 as an edit.
        Loaded(RecSrcPrmId(c.input), c.from);
        ASSERT_TRUE(PressSel(c.pressed));
        EXPECT_EQ(Get(RecSrcPrmId(c.input)), c.to) << c.input << " from " << c.from;
        CloseSel();
    }
}

TEST_F(SelSrcTest, ButtonsOfRefusedSourcesAreUnavailableAndDeafToClicks)
{
    // The radio of value v in the open popup.
    const auto radio = [](int v) -> CLCDCrsRadioBlue* {
        // Looks a radio up by its value, so the test does not depend on the order of the buttons.
        for (int i = 0; CLCDCrsRadioBlue* r = Nth<CLCDCrsRadioBlue>(i); ++i)
            if (r->GetRadioValue() == v) return r;
        return nullptr;
    };
    struct Case {
        int value;
        bool available;
    } const recorder[] = {{0, true}, {1, true}, {2, false}, {4, false}, {5, false}, {6, true}, {7, true}, {18, true}};
    OpenRec(0);
    // 7 is AUX 1, a permitted source from which a wrongly accepted click would be seen.
    Loaded(RecSrcPrmId(0), 7);
    for (const Case& c : recorder) {
        CLCDCrsRadioBlue* r = radio(c.value);
        ASSERT_NE(r, nullptr) << c.value;
        // Refused sources keep their button; it is only marked unavailable.
        EXPECT_EQ(r->IsAvailable(), c.available) << c.value;
        Click(r);
        EXPECT_EQ(Get(RecSrcPrmId(0)), c.available ? c.value : 7) << c.value;
        // Back to 7, so that the next case does not start from the source just chosen.
        Loaded(RecSrcPrmId(0), 7);
    }
    CloseSel();

    // The external insert's MAIN C on the BUS INSERT tab; MAIN L beside it works.
    Write(ExtIns(0, kExtInsPrmOn), 1);
    ExtInsSrcSelectTabs().mCurrent = 1;
    Open(ExtInsSrcSelectTabs());
    const PrmId position = ExtIns(0, kExtInsPrmPosition);
    // Starts from an AUX insert, so both the refused click on MAIN C and the accepted one on MAIN
    // L can be told from the starting value.
    Loaded(position, kSelSrcAuxInsert);
    ASSERT_NE(radio(kSelSrcMainC), nullptr);
    EXPECT_FALSE(radio(kSelSrcMainC)->IsAvailable());
    Click(radio(kSelSrcMainC));
    EXPECT_EQ(Get(position), kSelSrcAuxInsert);
    Click(radio(kSelSrcMainL));
    EXPECT_EQ(Get(position), kSelSrcMainL);
    CloseSel();
}

TEST_F(SelSrcTest, RecorderSourcesOutsideTheTableShowNone)
{
    // A negative lit value means that no radio is lit. Source 3 has no channel for the box but
    // still lights the main strip, 5 names MAIN C, and 19 lies past the last matrix (15 + 3 = 18)
    // and shows nothing.
    struct Case {
        int value;
        const char* box;
        bool mainLamp;
        int lit;
    } const cases[] = {
        {0, "MAIN L", true, 0}, {2, "MAIN C", true, 2}, {3, "NONE", true, -9},
        {5, "MAIN C", true, 5}, {12, "AUX6", false, 12}, {19, "NONE", false, -9},
    };
    OpenRec(0);
    for (const Case& c : cases) {
        Loaded(RecSrcPrmId(0), c.value);
        EXPECT_EQ(Box(), c.box) << c.value;
        EXPECT_EQ(view.sel[MainStrip()] != 0, c.mainLamp) << c.value;
        EXPECT_EQ(Lit(), c.lit < 0 ? std::vector<int>{} : std::vector<int>{c.lit}) << c.value;
    }
    CloseSel();
    OpenRec(1);
    auto* info = Nth<CLCDPaneSelSrcInfoRec>(0);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsSecondSide());
    EXPECT_EQ(info->GetAnchor().y, 29);
}

TEST_F(SelSrcTest, AConsoleChangeMovesRadioBoxLampAndPicture)
{
    Write(Fx(0, kUnitPrmInsertPosition), 36);
    FxSrcSelectTabs().mCurrent = 1;
    Open(FxSrcSelectTabs());
    // Layer 2 shows both AUX 3 and MTX 2, so the lamp can be seen to move from one strip to the
    // other without a layer change.
    gUIPanelLayer->SelectLayer(2, 0);
    Ticks(4);
    EXPECT_EQ(Lit(), std::vector<int>{36});
    EXPECT_EQ(Lamps(), std::vector<int>{StripShowing(kAux3)});
    // As the console reports it: straight into the store, heard at the flush.
    Write(Fx(0, kUnitPrmInsertPosition), 51);
    Ticks(2);
    // 51 is MTX 2 (50 + 1); the radio for 36 must go out as this one lights.
    EXPECT_EQ(Lit(), std::vector<int>{51});
    EXPECT_EQ(Box(), "MTX2");
    EXPECT_EQ(Lamps(), std::vector<int>{StripShowing(kMtx2)});
    EXPECT_EQ(Mode(), "FX INSERT");
}

TEST_F(SelSrcTest, TabAndFocusSurviveClosing)
{
    Open(FxSrcSelectTabs());
    FKey(1);  // BUS INSERT
    ASSERT_NE(Win(), nullptr);
    // Choosing a tab by its F-key is remembered at once, before the popup closes.
    EXPECT_EQ(FxSrcSelectTabs().mCurrent, 1);
    CLCDCrsRadioBlue* mtx3 = nullptr;
    for (int i = 0; CLCDCrsRadioBlue* r = Nth<CLCDCrsRadioBlue>(i); ++i)
        if (r->GetRadioValue() == 52) mtx3 = r;
    // The radio for MTX 3, 52, is focused. It goes away with the popup, so after reopening the
    // focus is compared by value, not by pointer.
    Focus(mtx3);
    FKey(7);  // CLOSE
    EXPECT_EQ(Win(), nullptr);
    Open(FxSrcSelectTabs());
    auto* focused = dynamic_cast<CLCDCrsRadioBlue*>(Win()->GetOwnGroup()->GetCurrent());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->GetRadioValue(), 52);
    // 34 is the first value on this tab, so the remembered tab came back along with the focus.
    EXPECT_EQ(Nth<CLCDCrsRadioBlue>(0)->GetRadioValue(), 34) << "the BUS INSERT tab";
}

TEST_F(SelSrcTest, RackButtonsOpenThePopupOfTheirUnit)
{
    Write(Geq(2, kUnitPrmInsertPosition), 50);
    Write(Fx(1, kUnitPrmInsertPosition, 1), 45);
    Write(ExtIns(3, kExtInsPrmOn), 1);
    // The script is kept in a member and not in a local variable, because the window is opened
    // from its address.
    popup = CHMIScriptBuilder()
                .Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, 300), "RACK", nullptr)
                .Children([](CHMIScriptBuilder& b) {
                    b.Add<CLCDCrsBtnSelSrcRackGeq>(HMIPt(10, 10), HMICtrl<CUICtrlPrmGeq>(Geq(2, kUnitPrmInsertPosition)));
                    b.Add<CLCDCrsBtnSelSrcRackFx>(HMIPt(10, 60), HMICtrl<CUICtrlPrmFx>(Fx(1, kUnitPrmInsertPosition, 1)));
                    b.Add<CLCDCrsBtnSelSrcRackExtIns>(HMIPt(10, 110), HMICtrl<CUICtrlPrm>(ExtIns(3, kExtInsPrmPosition)));
                })
                .Build();
    ASSERT_NE(OpenWindowScript(&popup), nullptr);
    Ticks(4);
    struct Case {
        const char* title;
        PrmId source;
        const char* box;
    } const cases[] = {
        {"GEQ INSERT SELECT", Geq(2, kUnitPrmInsertPosition), "MTX1"},
        {"FX INSERT/SOURCE SELECT", Fx(1, kUnitPrmInsertPosition, 1), "AUX4"},
        {"EXT FX INSERT SELECT", ExtIns(3, kExtInsPrmPosition), "NONE"},
    };
    for (int i = 0; i < 3; ++i) {
        // The rack is searched again on each round; it stays open in its own window while the
        // select popup uses another. The buttons come in the order they were added, which is also
        // the order of the cases.
        const auto buttons = test::AllPanesOfType<CLCDCrsBtnSelSrc>(Window(kWinIdPopup));
        ASSERT_EQ(buttons.size(), 3u);
        auto* button = buttons[i];
        button->Push();
        Ticks(4);
        ASSERT_NE(Win(), nullptr) << cases[i].title;
        EXPECT_STREQ(Win()->GetTitle(), cases[i].title);
        // The button, not an earlier selection, must decide which unit the popup works on.
        EXPECT_EQ(Win()->GetSourcePrmId(), cases[i].source) << cases[i].title;
        // 50 is MTX 1, and 45 is the output of AUX 4. The external insert has been given no
        // source.
        EXPECT_EQ(Box(), cases[i].box) << cases[i].title;
        CloseSel();
    }
}

TEST_F(SelSrcTest, EveryPopupAndTab)
{
    // The names are set before the first picture, as they are drawn in the boxes.
    SetTargetChName("VOCAL", kTargetChCh, 4);
    SetTargetChName("MON1", kTargetChAux, 2);
    Write(Fx(0, kUnitPrmInsertPosition), 4);
    Write(Geq(0, kUnitPrmInsertPosition), 36);
    Write(ExtIns(0, kExtInsPrmOn), 1);
    Write(ExtIns(0, kExtInsPrmPosition), 52);
    Write(RecSrcPrmId(1), 12);
    struct Case {
        CUITabMemorizer& tabs;
        int tab;
        const char* golden;
    } const cases[] = {
        {FxSrcSelectTabs(), 0, "selsrc_fx_ch"},      {FxSrcSelectTabs(), 1, "selsrc_fx_bus"},
        {FxSrcSelectTabs(), 2, "selsrc_fx_auxout"},  {GeqSrcSelectTabs(), 0, "selsrc_geq_ch"},
        {GeqSrcSelectTabs(), 1, "selsrc_geq_bus"},   {ExtInsSrcSelectTabs(), 0, "selsrc_ext_ch"},
        {ExtInsSrcSelectTabs(), 1, "selsrc_ext_bus"},
    };
    for (const Case& c : cases) {
        // Setting the remembered tab makes Open show it, whatever tab was shown last.
        c.tabs.mCurrent = c.tab;
        Open(c.tabs);
        EXPECT_TRUE(MatchesLcd(std::string("screens/library/") + c.golden)) << c.golden;
        CloseSel();
    }
    for (int input = 0; input < kRecInputCount; ++input) {
        OpenRec(input);
        // Inputs count from 0 and the pictures from 1. Only the second input was given a source
        // above, 12 for AUX 6.
        EXPECT_TRUE(MatchesLcd("screens/library/selsrc_rec" + std::to_string(input + 1))) << input;
        CloseSel();
    }
}

}  // namespace
