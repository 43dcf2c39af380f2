// Factory presets recalled in the running program with real keys and clicks:
// EFFECTS/GEQ, "EDIT FX1", LIBRARY (F7) and RECALL of "St.CHORUS" give FX 1
// that effect on the rack and in FX EDIT; "Small Hall" into FX 4 gives its
// REV TIME; a recall the units' rules refuse shows the rule's message and
// leaves the unit byte for byte as it was; "Dual Echo LR" into FX 3 leaves
// its LINK as it was and shows both delay times only with LINK off; GEQ
// EDIT's LIBRARY takes only
// the GEQ row; the EQ key's LIBRARY recalls
// "Kick 1" into CH 1 and the CHANNEL DISPLAY's EQ curve changes, and
// "Radio Voice" arrives with every band its table row lists; the COMP
// key's LIBRARY recalls "Vocalist 1" into CH 1 with its compressor on and
// it stays on with the preset's ratio; a project saved after such recalls
// opens with the same units and values.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/Cquorin_emuApp.h"
#include "app/glue/ProjectImage.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/LibPresetTables.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/FxTarget.h"
#include "console/params/target/TargetCh.h"
#include "console/hmi/input/HMICursor.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/kit/library/LibList.h"
#include "console/screens/fx/rack/GeqEditWindow.h"
#include "console/screens/fx/rack/RackScreen.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/ui/UILEDManager.h"
#include "host/core/LVariData.h"
#include "host/core/LVariString.h"
#include "host/ui/window/LShellDialogs.h"
#include "support/AppPanelFixture.h"
#include "support/ModalAnswers.h"
#include "support/PaneSearch.h"
#include "support/ScopedGlobal.h"

// Names of its own: the test is compiled in a batch with others.
namespace unitlibinprogram {
namespace {

// The replica's keys (panel coordinates): EFFECTS/GEQ, the section keys.
constexpr LRect kRackKey{853, 137, 857, 141};
constexpr LRect kEqKey{918, 201, 922, 205};
constexpr LRect kCompKey{853, 220, 857, 224};
// The CHANNEL DISPLAY's EQ curve (LCD coordinates).
constexpr int kCurveLeft = 278, kCurveTop = 108, kCurveRight = 410, kCurveBottom = 155;
// The rack's diagram of FX 1 (LCD coordinates).
constexpr int kFx1DiagramLeft = 285, kFx1DiagramTop = 60, kFx1DiagramRight = 405, kFx1DiagramBottom = 142;
// ... and the graph with its scales.
constexpr int kGraphLeft = 270, kGraphTop = 95, kGraphRight = 415, kGraphBottom = 170;

constexpr PrmId FxAlgorithm(int unit)
{
    return ScenePrmId::Make(kPrmBlockFx, unit, 0, kUnitPrmAlgorithm);
}
constexpr PrmId ChPrm(int ch, int prm, int sub = 0)
{
    return ScenePrmId::Make(kPrmBlockCh, ch, sub, prm);
}
constexpr int kCompRatio = 43;

std::vector<uint8_t> UnitBytes(int block, int unit)
{
    const uint8_t* r = GetSceneRecord(gCurSceneRW->GetImage(), block, unit);
    return {r, r + kUnitDataSize};
}

CHMIWindow* TopWindow()
{
    return GetLCDWindowGroup()->GetFocusWindow();
}
CLCDCrsLibList* LibraryList()
{
    return test::FindPaneOfType<CLCDCrsLibList>(TopWindow());
}
std::string FKeyLabel(int key)
{
    CHMIFKeyCmdr* cmdr = TopWindow() ? TopWindow()->FindCmdr(key, -1) : nullptr;
    return cmdr && cmdr->GetLabel() ? cmdr->GetLabel() : "";
}
std::string MessageShown()
{
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(TopWindow());
    return box && box->GetText() ? box->GetText() : "";
}

// The row of a preset by its name, -1 for none.
int PresetRow(int presetKind, const char* name)
{
    CLibData* table = GetLibData(presetKind);
    char row[CLibData::kEntryInfoMax + 1];
    for (int n = 0; table && n < table->GetEntryCount(); ++n)
        if (table->GetName(n, row, true) && std::strcmp(row, name) == 0) return n;
    return -1;
}

// A preset as its library holds it.
template <class T>
T ReadPreset(int presetKind, int row)
{
    T entry{};
    EXPECT_EQ(GetLibData(presetKind)->ReadEntry(row, &entry), 1) << row;
    return entry;
}

class UnitLibInProgram : public test::AppPanelInputFixture {
protected:
    // A part of the LCD: where a cursor stands elsewhere on the screen
    // depends on what was done on it before.
    static os::RgbaImage LcdPart(int left, int top, int right, int bottom)
    {
        const os::RgbaImage lcd = Lcd();
        os::RgbaImage part(right - left, bottom - top);
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x) part.at(x, y) = lcd.at(left + x, top + y);
        return part;
    }
    bool OpenRackFxEdit(int unit)
    {
        if (!input.Click(kRackKey) || !Pump([] { return gUILEDManager->GetState(kRackScreenLed) != 0; })) return false;
        // Open, and its page built with the focus in it, as the user sees
        // it before the next key: a key before that leaves the popup's
        // remembered cursor elsewhere.
        return input.Key("F" + std::to_string(5 + unit)) && Pump([] {
                   CHMIWindow* popup = FxEditUniWindow().FindOpenWindow();
                   CHMIPane* page = popup ? test::FindPaneOfType<CLCDPanePrmBlkEditFxPrms>(popup) : nullptr;
                   CHMICursor* focused = GetFocusedCursor();
                   for (CHMIPane* p = focused ? focused->GetPane() : nullptr; page && p; p = p->GetParent())
                       if (p == page) return true;
                   return false;
               });
    }
    // A library popup's key that opens it (F7 in FX EDIT, F4 in the
    // section popups), then the cursor to the first row (the list reopens
    // where it was left) and down to the row: the page shows the same rows
    // whatever came before.
    bool OpenLibraryAt(const std::string& key, int row)
    {
        if (row < 0 || !input.Key(key) || !Pump([] { return LibraryList() != nullptr; })) return false;
        CLCDCrsLibList* list = LibraryList();
        for (int target : {0, row}) {
            for (int at = list->GetList().GetCurrent(); at != target;) {
                const int next = at < target ? at + 1 : at - 1;
                if (!input.Key(at < target ? "Down" : "Up") ||
                    !Pump([&] { return list->GetList().GetCurrent() == next; }))
                    return false;
                at = next;
            }
        }
        return true;
    }
    // RECALL (F4), and the question's RECALL (F8) when it is asked.
    bool Recall()
    {
        if (!input.Key("F4")) return false;
        Pump([] {
            auto* box = dynamic_cast<CLCDWindowPopupMsg*>(TopWindow());
            return box != nullptr || LibraryList() == nullptr;
        });
        auto* question = dynamic_cast<CLCDWindowPopupMsg*>(TopWindow());
        if (question && question->GetBtnLabel() && std::string(question->GetBtnLabel()) == "RECALL")
            return input.Key("F8") &&
                   Pump([] { return TopWindow() && LibraryList() == nullptr && MessageShown().empty(); });
        return true;
    }
};

TEST_F(UnitLibInProgram, StChorusIntoFx1ShowsOnTheRackAndInFxEdit)
{
    const int row = PresetRow(kLibKindFx + kLibKindPreset, "St.CHORUS");
    test::ScopedGlobal<CHMICrsMemo> memo{*FxEditCrsMemo(0), CHMICrsMemo{}};  // FX EDIT's focus on the first
    ASSERT_TRUE(OpenRackFxEdit(0));
    // FX 1 of a new project runs GEQ: its LIBRARY key is F4.
    ASSERT_TRUE(OpenLibraryAt("F4", row));
    ASSERT_TRUE(Recall());
    ASSERT_TRUE(Pump([] { return gCurSceneRW->Get(FxAlgorithm(0)) == 7; })) << "FX 1 runs St.CHORUS";
    EXPECT_EQ(LibraryList(), nullptr) << "the library closed";
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "screens/library/app_fx1_st_chorus_edit")) << "FX EDIT";
    ASSERT_TRUE(input.Key("F8"));  // CLOSE
    ASSERT_TRUE(Pump([] { return FxEditUniWindow().FindOpenWindow() == nullptr; }));
    EXPECT_TRUE(BecomesGolden([] { return LcdPart(kFx1DiagramLeft, kFx1DiagramTop, kFx1DiagramRight, kFx1DiagramBottom); },
                              "screens/library/app_fx1_st_chorus_rack"))
        << "the rack's FX 1 diagram";
}

// FX 4 of a new project runs St.REVERB, as Small Hall does.
TEST_F(UnitLibInProgram, SmallHallIntoFx4TakesItsTime)
{
    const int row = PresetRow(kLibKindFx + kLibKindPreset, "Small Hall");
    test::ScopedGlobal<CHMICrsMemo> memo{*FxEditCrsMemo(3), CHMICrsMemo{}};
    SLibFxPrm preset = ReadPreset<SLibFxPrm>(kLibKindFx + kLibKindPreset, row);
    const auto presetValue = [&](int e) {
        return ReadPrmValue(GetFxPrmDesc(kUnitPrmValues, e, 1, 0), LocateFxPrm(preset.mBytes, kUnitPrmValues, e, 1, 0));
    };
    ASSERT_TRUE(OpenRackFxEdit(3));
    ASSERT_TRUE(OpenLibraryAt("F7", row));
    ASSERT_TRUE(Recall());
    ASSERT_TRUE(Pump([] { return LibraryList() == nullptr; }));
    constexpr int kRevTime = 2;
    EXPECT_EQ(presetValue(kRevTime), 16) << "1.6 s";
    for (int e = 0; e < GetFxAlgoPrmCount(kFxAlgoStReverb); ++e)
        EXPECT_EQ(gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockFx, 3, e, kUnitPrmValues)), presetValue(e)) << e;
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "screens/library/app_fx4_small_hall_edit")) << "TIME 1.6s";
}

// FX 3 of a new project has its LINK on, under which both sides of DELAY x2
// run the left side's values.  "Dual Echo LR" leaves LINK as it is: FX EDIT
// shows 250 ms on both sides, every value the left side's.  With LINK off
// first, the same row shows 250 and 375 ms and every value of the row.
TEST_F(UnitLibInProgram, DualEchoLrShowsBothTimesOnlyWithLinkOff)
{
    constexpr int kUnit = 2;
    const PrmId link = ScenePrmId::Make(kPrmBlockFx, kUnit, 0, kFxPrmDualLink);
    ASSERT_EQ(gCurSceneRW->Get(link), 1);
    const int row = PresetRow(kLibKindFx + kLibKindPreset, "Dual Echo LR");
    SLibFxPrm preset = ReadPreset<SLibFxPrm>(kLibKindFx + kLibKindPreset, row);
    const auto presetValue = [&](int e) {
        return ReadPrmValue(GetFxPrmDesc(kUnitPrmValues, e, kFxAlgoDelayX2, 0),
                            LocateFxPrm(preset.mBytes, kUnitPrmValues, e, kFxAlgoDelayX2, 0));
    };
    constexpr int kLeftTime = 0, kRightTime = 9;
    test::ScopedGlobal<CHMICrsMemo> memo{*FxEditCrsMemo(kUnit), CHMICrsMemo{}};
    ASSERT_TRUE(OpenRackFxEdit(kUnit));
    for (const int linked : {1, 0}) {
        SCOPED_TRACE(linked ? "linked" : "unlinked");
        ASSERT_TRUE(gCurSceneRW->SetChecked(link, linked, kPrmWriteEdit));
        ASSERT_TRUE(OpenLibraryAt(FKeyLabel(6) == "LIBRARY" ? "F7" : "F4", row));
        ASSERT_TRUE(Recall());
        ASSERT_TRUE(Pump([] { return LibraryList() == nullptr; }));
        EXPECT_EQ(gCurSceneRW->Get(link), linked) << "a recall leaves LINK as it was";
        EXPECT_EQ(gCurSceneRW->Get(GetFxPrmId(kUnit, kUnitPrmValues, kLeftTime)), 250);
        EXPECT_EQ(gCurSceneRW->Get(GetFxPrmId(kUnit, kUnitPrmValues, kRightTime)), linked ? 250 : 375);
        for (int e = 0; e < GetFxAlgoPrmCount(kFxAlgoDelayX2); ++e) {
            if (GetFxPrmDesc(kUnitPrmValues, e, kFxAlgoDelayX2, 0)->mType == kPrmNone)
                continue;  // a time's second word
            const PrmId shown = GetFxPrmId(kUnit, kUnitPrmValues, e);
            EXPECT_EQ(gCurSceneRW->Get(shown), presetValue(ScenePrmId::Sub(shown))) << e;
        }
        EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, linked ? "screens/library/app_fx3_dual_echo_linked"
                                                               : "screens/library/app_fx3_dual_echo_edit"))
            << (linked ? "250 ms on both sides" : "250 and 375 ms");
    }
}

// FX 4 of a new project runs St.REVERB: the St.REVERB preset into FX 2 is
// refused with the rule's message, and FX 2 stays byte for byte.
TEST_F(UnitLibInProgram, ARefusedRecallShowsWhyAndChangesNothing)
{
    ASSERT_EQ(gCurSceneRW->Get(FxAlgorithm(3)), 1);
    const std::vector<uint8_t> before = UnitBytes(kPrmBlockFx, 1);
    ASSERT_TRUE(OpenRackFxEdit(1));
    ASSERT_TRUE(OpenLibraryAt("F4", PresetRow(kLibKindFx + kLibKindPreset, "St.REVERB")));  // FX 2 runs GEQ
    ASSERT_TRUE(input.Key("F4"));                                                           // RECALL
    ASSERT_TRUE(Pump([] { return !MessageShown().empty(); }));
    EXPECT_EQ(MessageShown(), "Only one St.REVERB can be active at a time.");
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "screens/library/app_fx2_second_st_reverb"));
    ASSERT_TRUE(input.Key("F8"));  // OK
    ASSERT_TRUE(Pump([] { return MessageShown().empty(); }));
    EXPECT_NE(LibraryList(), nullptr) << "the library stays open";
    EXPECT_TRUE(UnitBytes(kPrmBlockFx, 1) == before);
}

// GEQ EDIT's LIBRARY: every effect row is grey, RECALL on St.REVERB does
// nothing and GEQ 1 stays byte for byte; the GEQ row recalls.
TEST_F(UnitLibInProgram, TheGeqLibraryTakesOnlyTheGeqRow)
{
    const std::vector<uint8_t> before = UnitBytes(kPrmBlockGeq, 0);
    ASSERT_TRUE(input.Click(kRackKey));
    ASSERT_TRUE(Pump([] { return gUILEDManager->GetState(kRackScreenLed) != 0; }));
    ASSERT_TRUE(input.Key("F2"));  // GEQ 1-4
    ASSERT_TRUE(Pump([] { return FKeyLabel(4) == "EDIT\rGEQ1"; }));
    ASSERT_TRUE(input.Key("F5"));  // EDIT GEQ1
    ASSERT_TRUE(Pump([] { return GeqEditWindow().FindOpenWindow() != nullptr; }));
    ASSERT_TRUE(OpenLibraryAt("F4", PresetRow(kLibKindFx + kLibKindPreset, "St.REVERB")));
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "screens/library/app_geq1_library")) << "effect rows grey";
    ASSERT_TRUE(input.Key("F4"));  // RECALL
    // The key after it moves to the GEQ row: RECALL has been taken by then.
    ASSERT_TRUE(input.Key("Up"));
    ASSERT_TRUE(Pump([] { return LibraryList() && LibraryList()->GetList().GetCurrent() == 1; })) << "the GEQ row";
    EXPECT_EQ(MessageShown(), "");
    EXPECT_TRUE(UnitBytes(kPrmBlockGeq, 0) == before);
    ASSERT_TRUE(Recall());
    EXPECT_TRUE(Pump([] {
        return LibraryList() == nullptr && MessageShown().empty() && TopWindow() == GeqEditWindow().FindOpenWindow();
    })) << "recalled: the library closed without a message";
}

TEST_F(UnitLibInProgram, Kick1ChangesTheEqCurveOnChannelDisplay)
{
    const auto curve = [] {
        const os::RgbaImage lcd = Lcd();
        std::vector<uint32_t> pixels;
        for (int y = kCurveTop; y < kCurveBottom; ++y)
            for (int x = kCurveLeft; x < kCurveRight; ++x) pixels.push_back(lcd.at(x, y));
        return pixels;
    };
    const std::vector<uint32_t> flat = curve();
    ASSERT_TRUE(input.Click(kEqKey));
    ASSERT_TRUE(OpenLibraryAt("F4", PresetRow(kLibKindEq + kLibKindPreset, "Kick 1")));
    ASSERT_TRUE(Recall());
    ASSERT_TRUE(input.Click(kEqKey));  // the EQ popup closes: CHANNEL DISPLAY
    EXPECT_TRUE(Pump([&] { return curve() != flat; }, 5000)) << "the curve follows Kick 1";
    // +4 dB at 63 Hz, -5 dB at 355 Hz, +3.5 dB at 4 kHz, the EQ on.
    const struct {
        int prm, band, value;
    } kick1[] = {{kChPrmEqSw, 0, 1},       {kChPrmEqBandGain, 0, 40}, {kChPrmEqBandFreq, 0, 63},
                 {kChPrmEqBandGain, 1, -50}, {kChPrmEqBandFreq, 1, 355}, {kChPrmEqBandGain, 2, 35}};
    for (const auto& k : kick1) EXPECT_EQ(gCurSceneRW->Get(ChPrm(0, k.prm, k.band)), k.value) << k.prm << "/" << k.band;
    EXPECT_TRUE(BecomesGolden([] { return LcdPart(kGraphLeft, kGraphTop, kGraphRight, kGraphBottom); },
                              "screens/library/app_ch1_kick1"))
        << "CHANNEL DISPLAY's EQ graph";
}

// Radio Voice into CH 1: every value of its table row arrives, the shelves
// cutting both ends of the curve (an input channel's bands have no cut
// filters).
TEST_F(UnitLibInProgram, RadioVoiceArrivesWithEveryBandOfItsRow)
{
    const int row = PresetRow(kLibKindEq + kLibKindPreset, "Radio Voice");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(input.Click(kEqKey));
    ASSERT_TRUE(OpenLibraryAt("F4", row));
    ASSERT_TRUE(Recall());
    const std::vector<SLibPresetRow> rows = GetFltEqPresetRows();
    const SLibPresetRow& radio = rows[static_cast<size_t>(row)];
    ASSERT_STREQ(radio.name, "Radio Voice");
    ASSERT_TRUE(Pump([&] { return gCurSceneRW->Get(ChPrm(0, kChPrmHpfFreq)) == 400; }));
    for (const SLibPresetValue& v : radio.values)
        EXPECT_EQ(gCurSceneRW->Get(ChPrm(0, v.prm, v.element)), v.value) << v.prm << "/" << v.element;
    ASSERT_TRUE(input.Click(kEqKey));  // the EQ popup closes: CHANNEL DISPLAY
    EXPECT_TRUE(BecomesGolden([] { return LcdPart(kGraphLeft, kGraphTop, kGraphRight, kGraphBottom); },
                              "screens/library/app_ch1_radio_voice"))
        << "CHANNEL DISPLAY's EQ graph";
}

TEST_F(UnitLibInProgram, Vocalist1KeepsTheCompressorOnWithItsRatio)
{
    const int row = PresetRow(kLibKindComp + kLibKindPreset, "Vocalist 1");
    const SLibCompPrm preset = ReadPreset<SLibCompPrm>(kLibKindComp + kLibKindPreset, row);
    const int ratio =
        ReadPrmValue(GetChCompPrmDesc(kCompRatio), LocateCompRel(const_cast<uint8_t*>(preset.mBytes), kCompRatio));
    ASSERT_TRUE(gCurSceneRW->SetChecked(ChPrm(0, kChPrmCompSw), 1, kPrmWriteEdit));
    ASSERT_NE(gCurSceneRW->Get(ChPrm(0, kCompRatio)), ratio) << "the preset's ratio is a change";
    ASSERT_TRUE(input.Click(kCompKey));
    ASSERT_TRUE(OpenLibraryAt("F4", row));
    ASSERT_TRUE(Recall());
    ASSERT_TRUE(Pump([&] { return gCurSceneRW->Get(ChPrm(0, kCompRatio)) == ratio; }));
    EXPECT_EQ(gCurSceneRW->Get(ChPrm(0, kChPrmCompSw)), 1) << "still on";
}

// Presets recalled (FX 2 to 4, CH 1's EQ and compressor), the project saved,
// a new one made and the saved one opened: the same units and values.
TEST_F(UnitLibInProgram, AProjectSavedAfterRecallsOpensWithTheSameUnits)
{
    const struct {
        int kind, target, index;
        const char* name;
    } recalls[] = {
        {kLibKindFx, 0, 1, "DELAY x2"},
        {kLibKindFx, 0, 2, "St.CHORUS"},
        {kLibKindFx, 0, 3, "M.TAP DELAY"},
        {kLibKindEq, kTargetChCh, 0, "Kick 1"},
        {kLibKindComp, kTargetChCh, 0, "Vocalist 1"},
    };
    for (const auto& r : recalls) {
        CLibManager* presets = CLibManagerServer::GetManager(r.kind + kLibKindPreset);
        ASSERT_EQ(
            presets->Recall(PresetRow(r.kind + kLibKindPreset, r.name), r.target, r.index, nullptr, kLibFlagsLocal),
            kLibDone)
            << r.name;
    }
    // Each unit's name, algorithm (type) and the values it has.
    const auto units = [] {
        std::vector<std::vector<int>> all;
        for (int u = 0; u < 5; ++u) {
            const int block = u < 4 ? kPrmBlockFx : kPrmBlockGeq, unit = u < 4 ? u : 0;
            const int algorithm = gCurSceneRW->Get(ScenePrmId::Make(block, unit, 0, kUnitPrmAlgorithm));
            const int count = u < 4 ? GetFxAlgoPrmCount(algorithm) : GetGeqTypePrmCount(algorithm);
            std::vector<int> values{algorithm};
            for (int i = 0; i < 12; ++i)
                values.push_back(gCurSceneRW->Get(ScenePrmId::Make(block, unit, i, kUnitPrmName)));
            for (int e = 0; e < count; ++e)
                values.push_back(gCurSceneRW->Get(ScenePrmId::Make(block, unit, e, kUnitPrmValues)));
            all.push_back(values);
        }
        return all;
    };
    const auto channel = [] {
        std::vector<int> values;
        for (int prm = kChPrmCompSw; prm <= kChPrmEqBandQ; ++prm) {
            const SPrmDesc* d = GetChPrmDesc(prm, 0);
            for (int e = 0; d && e < d->mCount; ++e) values.push_back(gCurSceneRW->Get(ChPrm(0, prm, e)));
        }
        return values;
    };
    const auto unitsSaved = units();
    const auto channelSaved = channel();
    LVariData image;
    ASSERT_TRUE(SaveProjectImage(image));
    const std::string show = mDir + "/Presets.dlpx";
    std::ofstream(show, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.GetData()), std::streamsize(image.GetLength()));

    test::ModalAnswers answers;
    answers.Press(IDNO);  // the save question
    gTheApp->OnFileNew();
    ASSERT_TRUE(answers.AllUsed()) << answers.Messages();
    ASSERT_TRUE(Pump([&] { return units() != unitsSaved; })) << "the new project's units";
    ASSERT_TRUE(gTheApp->PostMessage(kMsgOpenPath, 0, reinterpret_cast<intptr_t>(new LVariString(show.c_str()))));
    ASSERT_TRUE(
        Pump([] { return std::string(gMainFrame->GetWindowTitle().CStr()) == "Presets - " YUBO_DISPLAY_NAME; }, 10000));
    EXPECT_EQ(units(), unitsSaved);
    EXPECT_EQ(channel(), channelSaved);
}

}  // namespace
}  // namespace unitlibinprogram
