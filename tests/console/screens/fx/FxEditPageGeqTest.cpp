// The effect GEQ page: algorithm 12's page in FX EDIT with the unit's 31
// bands, the pair caption of its LINK key, FLAT and the ranges of bands on
// the faders it shares with GEQ EDIT; and its reviewed picture.
#include <algorithm>
#include <string>
#include <utility>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/FxEditGeqFaders.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/fx/pages/FxEditPageGeq.h"
#include "console/screens/fx/rack/GeqEditWindow.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "support/SentParams.h"

using namespace vfxtest;

namespace {

constexpr int kGeqAlgorithm = kFxAlgoGeq;

// Gives every effect unit the GEQ algorithm, so FX EDIT opens on the GEQ page whichever unit key
// is pressed. The GEQ EDIT keys are set up as well, because one test carries the fader range from
// that popup to this page.
class FxEditPageGeqTest : public VFxTest {
protected:
    void SetUp() override
    {
        VFxTest::SetUp();
        CreateFxEditKeyHandler();
        CreateGeqEditKeyHandler();
        // All units are loaded, not just the first, since a test switches between units while the
        // popup is open and expects the GEQ page on each.
        for (int unit = 0; unit < kFxUnitCount; ++unit) Load(Fx(unit, kUnitPrmAlgorithm), kGeqAlgorithm);
        Ticks(2);
    }
    void TearDown() override
    {
        // The popups close before their key handlers are destroyed, and the handlers go in the
        // reverse order of SetUp.
        CloseAll();
        DestroyGeqEditKeyHandler();
        DestroyFxEditKeyHandler();
        VFxTest::TearDown();
    }
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        // Adds this screen's picture folder. The base class is named because a plain call would
        // come back to this override.
        return ConsoleTaskTest::MatchesLcd("screens/fx/" + name);
    }

    static CHMIWindow* FxPopup() { return FxEditUniWindow().FindOpenWindow(); }
    // The unit keys follow one another from kFxEditFirstKey. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void OpenFor(int unit)
    {
        Key(kFxEditFirstKey + unit);
        ASSERT_NE(FxPopup(), nullptr);
        ASSERT_EQ(GetTargetFxServer().GetUnit(), unit);
        Ticks(12);  // the focused band's sub-display tick has passed
    }
    // The command the bar shows at key k.
    static CHMIFKeyCmdr* Shown(int k) { return GetLCDFKeyManager() ? GetLCDFKeyManager()->GetShown(k) : nullptr; }
    // "?" stands for no command at the position, which differs from a command whose label is
    // empty, like F2 on this page.
    static std::string Label(int k)
    {
        CHMIFKeyCmdr* key = Shown(k);
        return key ? key->GetLabel() : "?";
    }
    // Searches the open windows anew on each call, so a test gets the present holder after a unit
    // change.
    static CFxEditPaneGeqFaderHolder* Holder() { return Nth<CFxEditPaneGeqFaderHolder>(0); }

    // Built before SetUp runs, so every popup of a test opens with the strips on the channels.
    ScopedGeqOnFaderRange range{0};
};

TEST_F(FxEditPageGeqTest, PageShowsTheUnitsBandsAndItsOwnKeys)
{
    OpenFor(2);
    CFxEditPaneGeqFaderHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetId(), kGeqFaderHolderId);
    const CHMIRect r = holder->GetGlobalRect();
    EXPECT_EQ(r.right - r.left, 624);
    EXPECT_EQ(holder->GetBandPrmRef(17).GetId(), Fx(2, kUnitPrmValues, 19)) << "band b is parameter b + 2";
    // The fader's control holds a parameter id of its own, so it is checked apart from the
    // holder's reference: both must name parameter 17 + 2 = 19.
    auto* band17 = dynamic_cast<CPrmListener*>(holder->GetBandFaderPane(17)->GetControl());
    ASSERT_NE(band17, nullptr);
    EXPECT_EQ(band17->GetPrmId(), Fx(2, kUnitPrmValues, 19)) << "the band fader edits it";
    // The LINK caption names the pair the unit is in: units 2 and 3 both give GEQ3/4, unit 1 gives
    // GEQ1/2.
    const char* const labels[8] = {"LINK\rGEQ3/4", "", "FLAT", "LIBRARY", "20-630\rON FADER",
                                   "125-4k\rON FADER", "630-20k\rON FADER", "CLOSE"};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Label(k), labels[k]) << "F" << k + 1;
    // The popup is open on unit 2, so the key of unit 3 switches it in place. The caption stays
    // and the band parameters must move.
    Key(kFxEditFirstKey + 3);
    ASSERT_NE(FxPopup(), nullptr);
    EXPECT_EQ(Label(0), "LINK\rGEQ3/4") << "FX 4";
    EXPECT_EQ(Holder()->GetBandPrmRef(0).GetId(), Fx(3, kUnitPrmValues, 2)) << "the holder follows the unit";
    band17 = dynamic_cast<CPrmListener*>(Holder()->GetBandFaderPane(17)->GetControl());
    EXPECT_EQ(band17->GetPrmId(), Fx(3, kUnitPrmValues, 19));
    Key(kFxEditFirstKey + 1);
    EXPECT_EQ(Label(0), "LINK\rGEQ1/2") << "FX 2";
}

TEST_F(FxEditPageGeqTest, LinkKeyRefusesWithoutTheUnitsRight)
{
    OpenFor(0);
    SetUser(UserPrmId(kUserPrmFxAccess, 0), 0);
    subdisptest::ClearSubDisp();
    Key(0);  // LINK
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
    // The refused press must leave the pair unlinked, so that the press with the right is what
    // sets 1.
    EXPECT_EQ(Get(Fx(0, kUnitPrmPairLink)), 0);
    SetUser(UserPrmId(kUserPrmFxAccess, 0), 1);
    Key(0);
    EXPECT_EQ(Get(Fx(0, kUnitPrmPairLink)), 1) << "with the right it switches";
}

TEST_F(FxEditPageGeqTest, FlatAsksThenResetsEveryBand)
{
    OpenFor(0);
    // The first, a middle and the last band stand for all 31. They start off zero, or the reset
    // would have nothing to show.
    for (int band : {0, 17, 30}) Write(Fx(0, kUnitPrmValues, band + 2), 30);
    Key(2);  // FLAT
    ASSERT_NE(Message(), nullptr);
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Message());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetText(), "Are you sure you want to make GEQ flat?");
    EXPECT_STREQ(box->GetBtnLabel(), "FLAT");
    // While the message is open F7 and F8 belong to it: F7 cancels here, though on the page below
    // it selects a range.
    Key(6);  // CANCEL
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 19)), 30) << "cancel changes nothing";
    // Created after the cancelled round, so the list holds only what the confirmed reset sends.
    test::SentParams sent;
    Key(2);
    Key(7);  // FLAT
    EXPECT_EQ(Message(), nullptr);
    // The sent list is checked as well as the stored values, since a reset that changed only the
    // local store would pass the second check alone.
    for (int band : {0, 17, 30})
        EXPECT_NE(std::find(sent.sent.begin(), sent.sent.end(), std::make_pair(Fx(0, kUnitPrmValues, band + 2), 0)), sent.sent.end())
            << "sent to the console: band " << band;
    for (int band : {0, 17, 30}) EXPECT_EQ(Get(Fx(0, kUnitPrmValues, band + 2)), 0) << band;

    SetUser(UserPrmId(kUserPrmFxAccess, 0), 0);
    subdisptest::ClearSubDisp();
    Key(2);
    // The right is tested before the question is asked, so no message opens that could not be
    // carried out.
    EXPECT_EQ(Message(), nullptr) << "under the lock no question";
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
}

TEST_F(FxEditPageGeqTest, RangeChosenInGeqEditHoldsOnThePage)
{
    // The range is one value shared by both popups: chosen with F6 in GEQ EDIT, it must still be 2
    // after that popup has closed and the page opens.
    Key(kGeqEditFirstKey);
    Key(5);  // 125-4k ON FADER
    EXPECT_EQ(GeqOnFaderRange, 2);
    Key(7);  // CLOSE
    OpenFor(0);
    EXPECT_EQ(GeqOnFaderRange, 2);
    auto* rangeKey = dynamic_cast<CFxEditFKeyGeqOnFader*>(Shown(5));
    ASSERT_NE(rangeKey, nullptr);
    EXPECT_TRUE(rangeKey->IsCurrent());
    EXPECT_TRUE(Holder()->IsBandOnFader(8));
    EXPECT_FALSE(Holder()->IsBandOnFader(7));
    Key(5);
    EXPECT_EQ(GeqOnFaderRange, 0) << "the current range key again gives the strips back";
}

TEST_F(FxEditPageGeqTest, Picture)
{
    // The gains repeat every seven bands from -120 to 120 in steps of 40, so band 0 has -120, band
    // 6 has 120 and band 30 has -40. They are written before opening, so the page is drawn with
    // them from the start.
    for (int band = 0; band < 31; ++band) Write(Fx(0, kUnitPrmValues, band + 2), (band % 7 - 3) * 40);
    OpenFor(0);
    EXPECT_TRUE(MatchesLcd("fx1_geq_page"));
}

}  // namespace
