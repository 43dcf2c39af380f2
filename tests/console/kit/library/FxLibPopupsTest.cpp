// The effect and GEQ library popups through the key manager, each test
// storing its own entries: rows that would give a second St.REVERB or take
// the units' memory above 100 % are grey (the current row never) and
// refused with their message, the reverb's first; storing names the target
// unit first; DETAIL's memory column and bar (kept in its box for a sum
// above 100); a type word naming no algorithm shows no TYPE; the GEQ list
// takes only GEQ entries; another unit or GEQ selected closes the popup.
#include "console/kit/library/FxLibPopup.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "console/graph/LCDGraph.h"
#include "console/widgets/lcd/LCDCrsNameEdit.h"
#include "console/data/library/LibData.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/target/FxTarget.h"
#include "console/kit/library/FxLibList.h"
#include "console/kit/library/GeqLibPopup.h"
#include "console/kit/library/LibPopupTestFixture.h"
#include "support/GraphTestSupport.h"
#include "support/PaneSearch.h"
#include "support/ScopedGlobal.h"

namespace {

using namespace libtest;

constexpr int kFKeyDetail = 0;
constexpr int kGrey = CLCDCrsLibList::kEmptyRowColor;
constexpr int kBarColor = 93;
// Algorithms and their memory: St.REVERB 44, REVERB+GATE 28, DELAY x2 5,
// St.PHASER 0.
constexpr int kStReverb = kFxAlgoStReverb, kReverbGate = kFxAlgoReverbGate, kDelay = kFxAlgoDelayX2,
              kPhaser = kFxAlgoStPhaser;
const char* const kReverbText = "Only one St.REVERB can be active at a time.";
const char* const kRamText = "Total memory (RAM) usage by effects cannot exceed 100%.";

class FxLib : public LibPopupTest {
protected:
    void SetUp() override
    {
        LibPopupTest::SetUp();
        detail.emplace(gFxLibDetail, int8_t{0});
        Target(0);
        GetTargetGeqServer().Select(0, true);
        for (int u = 0; u < kFxUnitCount; ++u) Algorithm(u, -1);
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        Ticks(2);
        Target(0);
        GetTargetGeqServer().Select(0, true);
        detail.reset();
        LibPopupTest::TearDown();
    }

    static void Target(int unit) { GetTargetFxServer().Select(unit, 0, true); }
    // The unit's algorithm as a loaded scene may hold it: no rule runs.
    void Algorithm(int unit, int algorithm)
    {
        ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrm(kPrmBlockFx, unit, kUnitPrmAlgorithm), algorithm, kPrmWritePlain));
        gPrmNotifierScene->NotifyAll();
        Ticks(1);
    }
    // The unit's algorithm word as a damaged project may hold it.
    void LoadedAlgorithm(int unit, int algorithm)
    {
        const int now = gCurSceneRW->Get(ScenePrm(kPrmBlockFx, unit, kUnitPrmAlgorithm));
        WritePrmValue(GetFxPrmDesc(kUnitPrmAlgorithm, 0, now, 0),
                      LocateFxPrm(Scene(kPrmBlockFx, unit), kUnitPrmAlgorithm, 0, now, 0), algorithm);
        gPrmNotifierScene->NotifyAll();
        Ticks(1);
    }
    // User entry n of the effect library holding `algorithm`, stored from FX4.
    void StoreFx(int n, int algorithm)
    {
        const int keep = gCurSceneRW->Get(ScenePrm(kPrmBlockFx, 3, kUnitPrmAlgorithm));
        Algorithm(3, algorithm);
        StoreFrom(kLibKindFx, n, 0, 3, "FX ENTRY");
        Algorithm(3, keep);
    }
    void Open()
    {
        ASSERT_TRUE(OpenFxLibPopup(0, nullptr));
        Ticks(4);
        ASSERT_EQ(Title(), "FX LIBRARY");
        ShowUserRows();
    }
    // The page starts at U000 (the tests' rows stay on it).
    void ShowUserRows()
    {
        List()->GetList().SetTop(UserRow(0));
        Ticks(2);
    }
    CLCDCrsFxLibList* FxList() { return dynamic_cast<CLCDCrsFxLibList*>(List()); }
    int UserRow(int n) { return List()->GetPresetCount() + n; }

    // The palette indexes of a visible row's NAME column.
    std::set<int> NameColors(int row)
    {
        Ticks(2);
        const CHMIRect list = List()->GetGlobalRect();
        const int top = list.top + CLCDPaneScrollListV::kRowPitch * (row - List()->GetList().GetTop());
        std::set<int> colors;
        for (int y = top + 4; y < top + 16; ++y)
            for (int x = list.left + 54; x < list.left + 200; ++x)
                colors.insert(graphtest::PaletteIndexOf(*lcd->device->PixelWord(x, y)));
        return colors;
    }
    bool IsGrey(int row) { return NameColors(row).count(kGrey) > 0; }
    // RECALL on the row: the message it shows ("" none), closed again.
    std::string RecallMessage(int row)
    {
        SelectRow(row);
        FKey(kFKeyRecall);
        const std::string text = MessageText(0);
        if (Message()) FKey(kFKeyOK);
        return text;
    }

    // STORE, the name typed over the one proposed, then the store popup's
    // STORE (no question).
    void StoreNamed(const char* name)
    {
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 0);
        FKey(kFKeyStore);
        CLCDCrsNameEdit* edit = CLCDCrsNameEdit::GetCurrent();
        ASSERT_NE(edit, nullptr) << "LIBRARY STORE";
        edit->SetName(name);
        FKey(kFKeyOK);
        Ticks(20);
        EXPECT_EQ(Library(), nullptr) << "stored: the library closed";
    }

    std::optional<test::ScopedGlobal<int8_t>> detail;
};

TEST_F(FxLib, AStReverbOnAnotherUnitGreysAndRefusesStReverbEntries)
{
    StoreFx(0, kStReverb);
    StoreFx(1, kDelay);
    Algorithm(0, kStReverb);
    struct SCase {
        int target;
        bool usable;
    } const cases[] = {{1, false}, {0, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.target);
        Target(c.target);
        Open();
        SelectRow(UserRow(1));
        EXPECT_EQ(FxList()->CanUseRow(UserRow(0)), c.usable);
        EXPECT_EQ(IsGrey(UserRow(0)), !c.usable);
        EXPECT_FALSE(IsGrey(UserRow(1))) << "DELAY x2 fits";
        if (!c.usable) EXPECT_EQ(RecallMessage(UserRow(0)), kReverbText);
        else {
            SelectRow(UserRow(0));
            FKey(kFKeyRecall);
            EXPECT_EQ(Library(), nullptr) << "recalled into FX1";
            EXPECT_EQ(gCurSceneRW->Get(ScenePrm(kPrmBlockFx, 0, kUnitPrmAlgorithm)), kStReverb);
        }
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        Ticks(2);
    }
}

TEST_F(FxLib, FullMemoryGreysEveryCostlyEntryButTheCurrentOne)
{
    StoreFx(0, kDelay);
    StoreFx(1, kPhaser);
    StoreFx(2, kStReverb);
    // FX2-FX4: 44 + 28 + 28 = 100 %.
    Algorithm(1, kStReverb);
    Algorithm(2, kReverbGate);
    Algorithm(3, kReverbGate);
    Open();
    SelectRow(UserRow(1));
    EXPECT_EQ(FxList()->GetOtherFxCost(), 100);
    EXPECT_TRUE(IsGrey(UserRow(0))) << "DELAY x2 costs 5 %";
    EXPECT_FALSE(IsGrey(UserRow(1))) << "St.PHASER costs nothing";
    EXPECT_TRUE(IsGrey(UserRow(2)));
    SelectRow(UserRow(0));
    EXPECT_FALSE(IsGrey(UserRow(0))) << "the current row is never grey";

    EXPECT_EQ(RecallMessage(UserRow(0)), kRamText);
    EXPECT_EQ(RecallMessage(UserRow(2)), kReverbText) << "both faults: the reverb's message alone";
    EXPECT_NE(Library(), nullptr);

    // PREVIEW on a refused row does nothing and says nothing.
    SelectRow(UserRow(0));
    FKey(kFKeyPreview);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_FALSE(List()->IsPreviewing());

    EXPECT_EQ(RecallMessage(UserRow(1)), "");
    EXPECT_EQ(Library(), nullptr) << "St.PHASER recalled";
    EXPECT_EQ(gCurSceneRW->Get(ScenePrm(kPrmBlockFx, 0, kUnitPrmAlgorithm)), kPhaser);
}

TEST_F(FxLib, StoringNamesTheTargetUnitFirst)
{
    Algorithm(2, kDelay);
    Target(2);
    Open();
    SelectRow(UserRow(5));
    StoreNamed("ABCD");
    char name[16] = {};
    GetFxName(name, 2);
    EXPECT_STREQ(name, "ABCD");
    for (int i = 0; i < kUnitNameLength; ++i)
        EXPECT_EQ(gCurSceneRW->Get(GetFxPrmId(2, kUnitPrmName, i)), i < 4 ? "ABCD"[i] : ' ') << i;
    CLibData* data = CLibManagerServer::GetManager(kLibKindFx)->GetLibData();
    ASSERT_TRUE(data->IsUsed(5));
    char stored[16] = {};
    data->GetName(5, stored, true);
    EXPECT_STREQ(stored, "ABCD");
    Open();
    EXPECT_EQ(FxList()->GetRowInfo(UserRow(5)), kDelay);
}

TEST_F(FxLib, AnotherUnitClosesThePopup)
{
    Open();
    GetTargetFxServer().Select(2, 0, false);
    Ticks(2);
    EXPECT_EQ(Library(), nullptr);
}

TEST_F(FxLib, DetailShowsTheMemoryAndKeepsTheBarInItsBox)
{
    struct SCase {
        int algorithms[3];  // FX1, FX3, FX4
        int sum;
    } const cases[] = {{{kReverbGate, kDelay, kPhaser}, 28 + 5}, {{kStReverb, kStReverb, 13}, 44 + 44 + 52}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.sum);
        Algorithm(0, c.algorithms[0]);
        Algorithm(2, c.algorithms[1]);
        Algorithm(3, c.algorithms[2]);
        Target(1);
        Open();
        if (gFxLibDetail == 0) FKey(kFKeyDetail);  // the second opening is in DETAIL already
        ASSERT_EQ(gFxLibDetail, 1);
        auto* panel = test::FindPaneOfType<CLCDPaneFxLibRamAcsInfo>(Library());
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(dynamic_cast<CLCDCrsFxLibListDetail*>(List()), nullptr);
        Ticks(2);
        const CHMIRect r = panel->GetGlobalRect();
        int bar = 0;
        for (int x = r.left + 24; x < r.left + 124; ++x)
            bar += graphtest::PaletteIndexOf(*lcd->device->PixelWord(x, r.top + 80)) == kBarColor;
        EXPECT_EQ(bar, std::min(c.sum, 100));
        EXPECT_EQ(graphtest::PaletteIndexOf(*lcd->device->PixelWord(r.left + 124, r.top + 80)), 32)
            << "the box's right edge stays";
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        Ticks(2);
    }
    EXPECT_EQ(gFxLibDetail, 1) << "the view chosen last stays";
}

class GeqLib : public FxLib {
protected:
    // User entry n of the GEQ library holding type `type`, stored from GEQ4.
    void StoreGeq(int n, int type)
    {
        const PrmId id = ScenePrm(kPrmBlockGeq, 3, kUnitPrmAlgorithm);
        const int keep = gCurSceneRW->Get(id);
        ASSERT_TRUE(gCurSceneRW->SetChecked(id, type, kPrmWritePlain));
        StoreFrom(kLibKindGeq, n, 0, 3, "GEQ ENTRY");
        ASSERT_TRUE(gCurSceneRW->SetChecked(id, keep, kPrmWritePlain));
    }
    void OpenGeq()
    {
        ASSERT_TRUE(OpenGeqLibPopup(0, nullptr));
        Ticks(4);
        ASSERT_EQ(Title(), "FX LIBRARY");
        ASSERT_NE(dynamic_cast<CLCDCrsGeqLibList*>(List()), nullptr);
        ShowUserRows();
    }
};

TEST_F(GeqLib, OnlyGeqEntriesCanBeRecalledOrPreviewed)
{
    StoreGeq(0, 3);
    StoreGeq(1, kFxAlgoGeq);
    OpenGeq();
    SelectRow(UserRow(1));
    EXPECT_TRUE(IsGrey(UserRow(0))) << "type 3";
    EXPECT_FALSE(IsGrey(UserRow(1)));
    EXPECT_TRUE(IsGrey(UserRow(2))) << "empty";
    SelectRow(UserRow(0));
    EXPECT_FALSE(IsGrey(UserRow(0))) << "current";
    for (int key : {kFKeyRecall, kFKeyPreview}) {
        FKey(key);
        EXPECT_EQ(Message(), nullptr) << key;
        EXPECT_NE(Library(), nullptr);
        EXPECT_FALSE(List()->IsPreviewing());
    }
    SelectRow(UserRow(1));
    FKey(kFKeyRecall);
    EXPECT_EQ(Library(), nullptr) << "a GEQ entry recalls";
}

TEST_F(GeqLib, StoringNamesTheGeqFirstAndAnotherGeqCloses)
{
    GetTargetGeqServer().Select(2, true);
    OpenGeq();
    SelectRow(UserRow(0));
    StoreNamed("HALLS");
    for (int i = 0; i < kUnitNameLength; ++i)
        EXPECT_EQ(gCurSceneRW->Get(GetGeqPrmId(2, kUnitPrmName, i)), i < 5 ? "HALLS"[i] : ' ') << i;
    EXPECT_TRUE(CLibManagerServer::GetManager(kLibKindGeq)->GetLibData()->IsUsed(0));
    OpenGeq();
    GetTargetGeqServer().Select(1, false);
    Ticks(2);
    EXPECT_EQ(Library(), nullptr);
}

TEST_F(FxLib, ATypeWordNamingNoAlgorithmShowsNoType)
{
    LoadedAlgorithm(3, 25);
    StoreFrom(kLibKindFx, 0, 0, 3, "FX ENTRY");
    Open();
    EXPECT_EQ(FxList()->GetRowInfo(UserRow(0)), 25);
    EXPECT_EQ(GetFxAlgoName(kFxAlgoCount), nullptr);
    SelectRow(UserRow(0));
    // Nothing is drawn in the TYPE column of that row (selected: 0 on 36/37).
    const CHMIRect list = List()->GetGlobalRect();
    const int top = list.top + CLCDPaneScrollListV::kRowPitch * (UserRow(0) - List()->GetList().GetTop());
    std::set<int> colors;
    for (int y = top + 4; y < top + 16; ++y)
        for (int x = list.left + 212; x < list.left + 400; ++x)
            colors.insert(graphtest::PaletteIndexOf(*lcd->device->PixelWord(x, y)));
    EXPECT_EQ(colors.size(), 1u) << "the row's background alone";
}

// The popups as drawn: FX LIBRARY for FX2 with FX1 on St.REVERB (its
// St.REVERB entry grey), then DETAIL (the other units' 77 %, 23 % left);
// the GEQ library for GEQ2 with a type-3 entry and a "Dual GEQ V1" one
// grey.
TEST_F(GeqLib, ThePopupsAsDrawn)
{
    StoreFx(0, kStReverb);
    StoreFx(1, kDelay);
    Algorithm(0, kStReverb);
    Algorithm(2, kReverbGate);
    Algorithm(3, kDelay);
    Target(1);
    Open();
    SelectRow(UserRow(1));
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "screens/library/fx_library"));
    FKey(kFKeyDetail);
    Ticks(2);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "screens/library/fx_library_detail"));
    Library()->RequestClose();
    Ticks(2);

    StoreGeq(0, kFxAlgoGeq);
    StoreGeq(1, 3);
    StoreGeq(2, 0);
    GetTargetGeqServer().Select(1, true);
    OpenGeq();
    SelectRow(UserRow(0));
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "screens/library/geq_library"));
}

}  // namespace
