// RECALL PARAMETER EDIT, keys through the key manager and clicks with the
// LCD mouse: the popup shows the selected scene's recall settings, excluding
// a group sets all of its filter bits, the filter key keeps the groups, a
// selection elsewhere reloads the controls, OK writes only a change (a
// status of bit 14 alone is rebuilt and written), and the scene store's
// user lock refuses every control.
#include <array>
#include <initializer_list>

#include "ScenePopupFixture.h"
#include "console/screens/library/ScenePopups.h"
#include "console/screens/library/SceneRecallPrmEdit.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "support/PaneSearch.h"

namespace {

using scenepopuptest::kSceneStoreAllowed;

constexpr int kBus = 4, kFx = 5, kMemoryButton = kSceneRecallGroupCount;
constexpr int kFKeyFilter = 0, kFKeyCancel = 6, kFKeyOk = 7;

class SceneRecallPrmEditTest : public scenepopuptest::ScenePopupTest {
protected:
    void Open(int n)
    {
        Select(n);
        ASSERT_TRUE(OpenSceneRecallPrmEditPopup(nullptr));
        Ticks(4);
        ASSERT_EQ(FocusTitle(), "RECALL PARAMETER EDIT");
    }
    // The nine group buttons, then "RECALL from".
    static CLCDCrsSelBtnBlue* Button(int i)
    {
        auto buttons = test::AllPanesOfType<CLCDCrsSelBtnBlue>(WindowTitled("RECALL PARAMETER EDIT"));
        return i < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(i)] : nullptr;
    }
    static bool Lit(int i) { return Button(i) && Button(i)->GetImageIndex() == 1; }
    static bool Bit(int n, int bit) { return SceneFilterBit(Status(n).data(), bit); }
    // Scene n's filter on and its filter bits exactly `bits`.
    static void SetFilter(int n, std::initializer_list<int> bits)
    {
        std::array<uint8_t, kSceneStatusSize> status = Status(n);
        status[0] |= kSceneStatusFilterOn;
        status[4] = status[5] = 0;
        for (int bit : bits) status[4 + bit / 8] |= static_cast<uint8_t>(1 << (bit % 8));
        ASSERT_EQ(gSceneManager->SetStatus(n, status.data(), kLibFlagsLocal), kLibDone);
    }
};

TEST_F(SceneRecallPrmEditTest, ExcludingBusSetsItsThreeBitsAndIncludingItClearsThem)
{
    StoreScene(1, "ONE");
    Open(1);
    for (int k = 0; k < kSceneRecallGroupCount; ++k) EXPECT_TRUE(Lit(k)) << "group " << k << " recalled";
    Click(Button(kBus));
    EXPECT_FALSE(Lit(kBus));
    Key(kFKeyOk);
    EXPECT_EQ(PopupCount(), 0);
    EXPECT_TRUE(Bit(1, 5) && Bit(1, 6) && Bit(1, 14)) << "BUS excluded";
    EXPECT_FALSE(Bit(1, 10)) << "EFFECTS still recalled";
    EXPECT_EQ(StatusEditsSent(), 1) << "the change goes to the console";

    Open(1);
    EXPECT_FALSE(Lit(kBus));
    EXPECT_TRUE(Lit(kFx));
    Click(Button(kBus));
    Key(kFKeyOk);
    EXPECT_FALSE(Bit(1, 5) || Bit(1, 6) || Bit(1, 14));
}

TEST_F(SceneRecallPrmEditTest, TheFilterKeyTogglesTheFilterAndKeepsTheGroups)
{
    StoreScene(1, "ONE");
    SetFilter(1, {10, 11, 12});
    Open(1);
    EXPECT_FALSE(Lit(kFx));
    Key(kFKeyFilter);  // off
    Key(kFKeyOk);
    EXPECT_EQ(Status(1)[0] & kSceneStatusFilterOn, 0);
    EXPECT_TRUE(Bit(1, 10) && Bit(1, 11) && Bit(1, 12)) << "the groups are kept, only dimmed";
}

TEST_F(SceneRecallPrmEditTest, OkUntouchedWritesOnlyWhatTheRebuiltStatusChanges)
{
    struct Case {
        const char* what;
        bool lcr;  // stored in LCR mode: byte 0 bit 7
        std::initializer_list<int> bits;
        bool writes;
    };
    const Case cases[] = {
        {"groups excluded whole", false, {0, 7, 8}, false},
        {"stored in LCR mode", true, {10, 11, 12}, false},
        {"bit 14 alone: BUS shows recalled and the rebuilt set has bit 14 clear", false, {14}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmMainC), c.lcr ? 1 : 0));
        StoreScene(1, "ONE");
        SetFilter(1, c.bits);
        const auto before = Status(1);
        const int sent = StatusEditsSent();
        Open(1);
        Key(kFKeyOk);
        EXPECT_EQ(PopupCount(), 0);
        EXPECT_EQ(StatusEditsSent(), sent + (c.writes ? 1 : 0));
        EXPECT_EQ(Status(1)[0], before[0]);
        EXPECT_FALSE(Bit(1, 14));
    }
}

TEST_F(SceneRecallPrmEditTest, CancelDropsTheEdits)
{
    StoreScene(1, "ONE");
    const int sent = StatusEditsSent();
    Open(1);
    Click(Button(kBus));
    Key(kFKeyCancel);
    EXPECT_EQ(PopupCount(), 0);
    EXPECT_EQ(StatusEditsSent(), sent);
    EXPECT_FALSE(Bit(1, 6));
    Open(1);
    EXPECT_TRUE(Lit(kBus)) << "loaded again from the status";
}

TEST_F(SceneRecallPrmEditTest, AnotherSceneSelectedReloadsTheControlsAndAnEmptyOneClosesThePopup)
{
    StoreScene(1, "ONE");
    StoreScene(2, "TWO");
    SetFilter(2, {6, 5, 14});
    Open(1);
    Click(Button(kFx));  // an edit that the reload drops
    Key(kUIKeySceneNext);
    ASSERT_EQ(FocusTitle(), "RECALL PARAMETER EDIT");
    EXPECT_FALSE(Lit(kBus));
    EXPECT_TRUE(Lit(kFx));
    Key(kUIKeySceneNext);  // scene 3 is empty
    EXPECT_EQ(PopupCount(), 0);
}

TEST_F(SceneRecallPrmEditTest, RecallFromWithMemory0IsStoredAsLinkedWithNone)
{
    StoreScene(1, "ONE");
    Open(1);
    Click(Button(kMemoryButton));
    EXPECT_TRUE(Lit(kMemoryButton));
    Key(kFKeyOk);
    EXPECT_EQ(Status(1)[0] & kSceneStatusMemoryLink, kSceneStatusMemoryLink);
    EXPECT_EQ(Status(1)[1], 0);
}

TEST_F(SceneRecallPrmEditTest, TheStoreLockRefusesEveryControl)
{
    StoreScene(1, "ONE");
    Open(1);
    SetUser(kSceneStoreAllowed, 0);
    Key(kFKeyFilter);
    Click(Button(kBus));
    Click(Button(kMemoryButton));
    EXPECT_TRUE(Lit(kBus));
    EXPECT_FALSE(Lit(kMemoryButton));
    EXPECT_EQ(SceneRecallEdit().mFilterOn, 0);
}

}  // namespace
