// The dynamics and EQ library popups behind the channel edit popups'
// LIBRARY keys, through the key manager: the gate list and its recall, the
// compressor list following the selected channel (output library on an AUX
// with compressor dynamics, closing on a limiter, its question with it),
// and the EQ recall without the unlit HPF.
#include "console/kit/library/DynLibPopups.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/store/UserPrm.h"
#include "console/kit/channel/ChEditCompGraph.h"
#include "console/kit/channel/ChEditCompPopup.h"
#include "console/kit/channel/ChEditGateGraph.h"
#include "console/kit/channel/ChEditGatePopup.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/kit/library/LibFrame.h"
#include "console/kit/library/LibPopupTestFixture.h"
#include "support/PaneSearch.h"
#include "support/ScopedGlobal.h"

namespace {

using namespace libtest;

// FKey takes the LCD keys counted from 0, so 3 is the LCD's F3.
constexpr int kFKeyLibrary = 3;

// Starts each test with no EQ part masked out, and closes the popups before the base fixture goes
// down.
class DynLib : public LibPopupTest {
protected:
    void SetUp() override
    {
        LibPopupTest::SetUp();
        // In this mask a set bit leaves a part out of the EQ recall, so 0 recalls everything. The
        // optional lets the override start after the base set-up.
        eqMask.emplace(gEqLibMask, 0u);
    }
    void TearDown() override
    {
        // The windows go first, while the mask override and the base fixture they were opened
        // under still stand.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        Ticks(2);
        eqMask.reset();
        LibPopupTest::TearDown();
    }

    // The channel edit popup of `key` on the channel, then its LIBRARY key.
    void OpenFrom(int key, int kind, int index)
    {
        Select(kind, index);
        // The section key also closes its own popup, so it is pressed only when none is open. A
        // popup already open is taken whatever `key` says.
        if (!Popup()) Key(key);
        ASSERT_NE(Popup(), nullptr);
        FKey(kFKeyLibrary);
        // A failed ASSERT returns from this helper alone; the calling test carries on after it.
        ASSERT_NE(List(), nullptr);
    }

    std::optional<test::ScopedGlobal<uint32_t>> eqMask;
};

TEST_F(DynLib, GateLibraryListsItsPresetsAndRecallsIntoTheSelectedChannel)
{
    Set(kTargetChCh, 0, kGatePrmThreshold, -300);
    StoreFrom(kLibKindGate, 0, kTargetChCh, 0, "KICK GATE");
    // Moves the threshold off the stored -300, so the -300 read at the end can only have come from
    // the recall.
    Set(kTargetChCh, 0, kGatePrmThreshold, -100);
    OpenFrom(kKeyChEditGate, kTargetChCh, 0);
    EXPECT_EQ(Title(), "GATE/EXP LIBRARY");
    EXPECT_EQ(List()->GetLibManager(), CLibManagerServer::GetManager(kLibKindGate));
    EXPECT_EQ(RowName(0), "Gate");
    // User entries follow the presets, so U000 sits at the row numbered by the preset count.
    EXPECT_EQ(RowName(List()->GetPresetCount()), "KICK GATE");
    RecallUser(0);
    EXPECT_EQ(Library(), nullptr) << "the recall worked and closed the popup";
    EXPECT_EQ(Get(kTargetChCh, 0, kGatePrmThreshold), -300);
}

TEST_F(DynLib, CompListFollowsTheOutputChannelsDynamicsType)
{
    Set(kTargetChAux, 0, kLmtPrmType, kLmtTypeComp);
    Set(kTargetChAux, 1, kLmtPrmType, kLmtTypeLimiter);
    // Opened on its own: the channel edit popup it opens over follows the
    // selection with its own windows.
    Select(kTargetChCh, 0);
    ASSERT_TRUE(OpenCompLibrary(0, nullptr));
    Ticks(2);
    EXPECT_EQ(Title(), "COMP LIBRARY");
    auto* comp = dynamic_cast<CLCDCrsCompLibList*>(List());
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->GetLibManager(), CLibManagerServer::GetManager(kLibKindComp));
    const int rows = Rows();
    EXPECT_EQ(rows, 218) << "presets and user entries";

    Select(kTargetChAux, 0);
    // The same list object has to survive the change of library, since `comp` is used again below;
    // only its manager is swapped.
    ASSERT_EQ(List(), comp) << "still open on AUX 1";
    EXPECT_EQ(comp->GetLibManager(), CLibManagerServer::GetManager(kLibKindOutComp));
    EXPECT_EQ(Rows(), rows);
    // The list hears the output library: an entry stored there shows.
    StoreFrom(kLibKindOutComp, 0, kTargetChAux, 0, "BUS COMP");
    Ticks(2);
    EXPECT_EQ(RowName(comp->GetPresetCount()), "BUS COMP");

    // The selection alone changes here: AUX 2 was made a limiter before the popup opened.
    Select(kTargetChAux, 1);
    EXPECT_EQ(Library(), nullptr) << "AUX 2 has limiter dynamics";
}

TEST_F(DynLib, ALimiterTypeClosesThePopupWithItsRecallQuestion)
{
    Set(kTargetChAux, 0, kLmtPrmType, kLmtTypeComp);
    StoreFrom(kLibKindOutComp, 0, kTargetChAux, 0, "BUS COMP");
    // With the confirmation on, RecallUser stops at the question instead of recalling, which
    // leaves two windows open for the type change.
    SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 1);
    OpenFrom(kKeyChEditComp, kTargetChAux, 0);
    ASSERT_EQ(Title(), "COMP LIBRARY");
    RecallUser(0);
    auto* question = dynamic_cast<CLCDWindowPopupMsg*>(GetLCDWindowGroup()->GetFocusWindow());
    ASSERT_NE(question, nullptr);
    EXPECT_STREQ(question->GetText(), "Recall from Library U000?");

    // The selection stays on AUX 1; the parameter change by itself has to close the popup.
    Set(kTargetChAux, 0, kLmtPrmType, kLmtTypeLimiter);
    Ticks(4);
    EXPECT_EQ(Library(), nullptr);
    // The question is a window of its own, so a null Library() does not prove that it went too.
    for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
        EXPECT_EQ(dynamic_cast<CLCDWindowPopupMsg*>(w), nullptr) << "the question closed with it";
}

TEST_F(DynLib, EqWithHpfUnlitRecallsTheEqAloneAndOutputsHaveNoRecallParam)
{
    const int hpfMin = GetChPrmDesc(kChPrmHpfFreq, 0)->mMin, hpfMax = GetChPrmDesc(kChPrmHpfFreq, 0)->mMax;
    Set(kTargetChCh, 0, kChPrmHpfFreq, hpfMin);
    Set(kTargetChCh, 0, kChPrmEqBandGain, 60, 1);
    StoreFrom(kLibKindEq, 0, kTargetChCh, 0, "VOX EQ");
    // Both values now differ from the entry: the HPF is at its maximum against the stored minimum,
    // the gain at -60 against 60. The recall must change one and leave the other.
    Set(kTargetChCh, 0, kChPrmHpfFreq, hpfMax);
    Set(kTargetChCh, 0, kChPrmEqBandGain, -60, 1);

    OpenFrom(kKeyChEditEq, kTargetChCh, 0);
    EXPECT_EQ(Title(), "EQ LIBRARY");
    CLCDCrsSelBtnBlueRev* hpf = nullptr;
    // Buttons of this class are told apart by their text; a missing one leaves `hpf` null for the
    // check below.
    for (auto* b : test::AllPanesOfType<CLCDCrsSelBtnBlueRev>(Library()))
        if (std::string(b->GetText()) == "HPF") hpf = b;
    ASSERT_NE(hpf, nullptr);
    EXPECT_EQ(hpf->GetImageIndex(), 1) << "lit: recalled";
    hpf->Push();
    Ticks(2);
    // Unlighting HPF sets bit 0, so the mask goes from 0 to 1.
    EXPECT_EQ(gEqLibMask, 1u);
    RecallUser(0);
    EXPECT_EQ(Library(), nullptr);
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmEqBandGain, 1), 60) << "the EQ recalled";
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmHpfFreq), hpfMax) << "the HPF kept";

    OpenFrom(kKeyChEditEq, kTargetChAux, 0);
    EXPECT_EQ(Title(), "EQ LIBRARY");
    EXPECT_TRUE(test::AllPanesOfType<CLCDCrsSelBtnBlueRev>(Library()).empty()) << "no RECALL PARAM box";
    // Unlike the compressor, whose outputs have a library of their own, the EQ uses one library
    // for inputs and outputs.
    EXPECT_EQ(List()->GetLibManager(), CLibManagerServer::GetManager(kLibKindEq));
}

}  // namespace
