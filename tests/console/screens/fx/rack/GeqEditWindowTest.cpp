// GEQ EDIT: keys 392-395, the popup following the selected GEQ (link
// caption, cursor per GEQ), the pair link under its lock, FLAT and LIBRARY.
#include <algorithm>
#include <string>
#include <utility>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/library/GeqLibPopup.h"
#include "console/screens/fx/rack/GeqEditWindow.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "support/SentParams.h"

using namespace vfxtest;

namespace {

// Drives the GEQ EDIT popup with key presses and checks the parameter store, the sub-display and
// the message box for what each press did. Most cases start with OpenFor, which presses a unit's
// key and waits until the popup has settled; the helpers then read the key bar, the band faders
// and the parameters they are bound to. The popup works on the unit held by the target GEQ server,
// so one open window is moved from GEQ to GEQ.
class GeqEditWindowTest : public VFxTest {
protected:
    void SetUp() override
    {
        VFxTest::SetUp();
        CreateGeqEditKeyHandler();
    }
    void TearDown() override
    {
        // Windows go first, while the key handler and the fixture below them still exist; the base
        // class is torn down last, the reverse of SetUp.
        CloseAll();
        DestroyGeqEditKeyHandler();
        VFxTest::TearDown();
    }
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        return ConsoleTaskTest::MatchesLcd("screens/vfx/" + name);
    }

    static CHMIWindow* GeqPopup() { return GeqEditWindow().FindOpenWindow(); }
    void OpenFor(int geq)
    {
        // Unit 2, for example, is key 392 + 2 = 394. The same key closes a popup already open for
        // that unit, so call this with the popup closed or on another unit.
        Key(kGeqEditFirstKey + geq);
        ASSERT_NE(GeqPopup(), nullptr);
        ASSERT_EQ(GetTargetGeqServer().GetUnit(), geq);
        Ticks(12);  // the focused band's sub-display tick has passed
    }
    // The command the bar shows at key k.
    static CHMIFKeyCmdr* Shown(int k) { return GetLCDFKeyManager() ? GetLCDFKeyManager()->GetShown(k) : nullptr; }
    static std::string Label(int k)
    {
        CHMIFKeyCmdr* key = Shown(k);
        return key ? key->GetLabel() : "?";
    }
    static PrmId Right(int geq) { return UserPrmId(kUserPrmGeqAccess, geq); }
    static CGeqEditPaneGeqFaderHolder* Holder() { return Nth<CGeqEditPaneGeqFaderHolder>(0); }
    static PrmId BoundId(CHMICtrlHolder* fader)
    {
        // A null fader, or a control that is no parameter listener, yields 0, so a comparison with
        // a real id fails instead of crashing.
        auto* control = fader ? dynamic_cast<CPrmListener*>(fader->GetControl()) : nullptr;
        return control ? control->GetPrmId() : 0;
    }

    // As a fixture member it is constructed before SetUp runs and destroyed after TearDown, so it
    // spans the whole life of the popup.
    ScopedGeqOnFaderRange range{0};
};

TEST_F(GeqEditWindowTest, GeqKeysOpenSwitchAndClose)
{
    OpenFor(0);
    EXPECT_EQ(GeqPopup()->GetGlobalRect(), CHMIRect(1, 45, 721, 427)) << "full width at the bottom of the LCD";
    EXPECT_STREQ(GeqPopup()->GetTitle(), "GEQ EDIT");
    EXPECT_EQ(Label(0), "LINK\rGEQ1/2");
    EXPECT_EQ(Label(7), "CLOSE");
    Key(kGeqEditFirstKey + 1);
    ASSERT_NE(GeqPopup(), nullptr) << "393 moves the open popup to GEQ 2";
    EXPECT_EQ(GetTargetGeqServer().GetUnit(), 1);
    Key(kGeqEditFirstKey + 1);
    EXPECT_EQ(GeqPopup(), nullptr) << "393 with GEQ EDIT open for GEQ 2 closes it";

    OpenFor(1);
    Key(kGeqEditFirstKey + 2);
    ASSERT_NE(GeqPopup(), nullptr) << "394 moves it to GEQ 3";
    EXPECT_EQ(GetTargetGeqServer().GetUnit(), 2);
    EXPECT_EQ(Label(0), "LINK\rGEQ3/4") << "the link caption follows";
    // The last key is GEQ 4, unit 3. It shares its pair with GEQ 3, so the unit changes while the
    // caption stays.
    Key(kGeqEditLastKey);
    EXPECT_EQ(Label(0), "LINK\rGEQ3/4");
    Key(kGeqEditFirstKey - 1);
    Key(kGeqEditLastKey + 1);
    EXPECT_EQ(GetTargetGeqServer().GetUnit(), 3) << "the keys around the range are not GEQ EDIT's";
    Key(7);  // CLOSE
    EXPECT_EQ(GeqPopup(), nullptr);
}

TEST_F(GeqEditWindowTest, LinkKeySwitchesTheSelectedUnitsOwnSwitch)
{
    OpenFor(1);
    Key(0);  // LINK on GEQ 2
    EXPECT_EQ(Get(Geq(1, kUnitPrmPairLink)), 1) << "GEQ 2's own parameter 8";
    EXPECT_EQ(Get(GetGeqLinkPrmId(1)), 1) << "the link rule sets GEQ 1's too";
    auto* link = dynamic_cast<CGeqEditFKeyGeqLink*>(Shown(0));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsOn()) << "the key is on while the switch is";
    Key(0);
    EXPECT_EQ(Get(Geq(1, kUnitPrmPairLink)), 0);
}

TEST_F(GeqEditWindowTest, LinkKeyAsksTheRightsOnBothUnits)
{
    // The right withdrawn is the partner's, not that of the unit being edited: a refusal here
    // proves that the link key checks both units of the pair.
    SetUser(Right(1), 0);
    OpenFor(0);
    // Emptied first, so that the denial found below can only come from the LINK press.
    subdisptest::ClearSubDisp();
    Key(0);  // LINK on GEQ 1, GEQ 2 withdrawn
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
    EXPECT_EQ(Get(Geq(0, kUnitPrmPairLink)), 0);
    EXPECT_EQ(Get(Geq(1, kUnitPrmPairLink)), 0);
    SetUser(Right(1), 1);
}

TEST_F(GeqEditWindowTest, LibraryKeyOpensTheGeqLibrary)
{
    OpenFor(2);
    Key(3);  // LIBRARY
    CHMIWindow* top = Popup();
    ASSERT_NE(top, nullptr);
    EXPECT_NE(dynamic_cast<CLCDWinPopupGeqLib*>(top), nullptr);
}

TEST_F(GeqEditWindowTest, BandFadersAndCursorFollowTheSelectedGeq)
{
    OpenFor(1);
    CGeqEditPaneGeqFaderHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetId(), 1000);
    // Band b is kept in unit value b + 2, so band 17 is value 19 and the last band, 30, is value
    // 32.
    EXPECT_EQ(holder->GetBandPrmRef(17).GetId(), Geq(1, kUnitPrmValues, 19));
    EXPECT_EQ(BoundId(holder->GetBandFaderPane(17)), Geq(1, kUnitPrmValues, 19));
    // Puts GEQ 2's cursor on band 17, the position that has to be remembered while GEQ 3 is shown
    // and restored on the way back.
    Focus(holder->GetBandFaderPane(17));
    Key(kGeqEditFirstKey + 2);
    ASSERT_EQ(GeqPopup(), static_cast<CHMIWindow*>(GeqEditWindow().FindOpenWindow()));
    EXPECT_EQ(Holder()->GetBandPrmRef(17).GetId(), Geq(2, kUnitPrmValues, 19)) << "the band faders follow";
    EXPECT_EQ(BoundId(Holder()->GetBandFaderPane(17)), Geq(2, kUnitPrmValues, 19));
    CHMICursor* current = GeqPopup()->GetOwnGroup()->GetCurrent();
    EXPECT_NE(current, static_cast<CHMICursor*>(Holder()->GetBandFaderPane(17))) << "GEQ 3's memo is empty";
    Key(kGeqEditFirstKey + 1);
    EXPECT_EQ(GeqPopup()->GetOwnGroup()->GetCurrent(), static_cast<CHMICursor*>(Holder()->GetBandFaderPane(17)))
        << "GEQ 2's band 17 again";
}

TEST_F(GeqEditWindowTest, FlatAsksThenResetsEveryBand)
{
    OpenFor(3);
    // The first, a middle and the last band, values 2, 19 and 32, so a reset that stops short at
    // either end is noticed.
    for (int band : {0, 17, 30}) Write(Geq(3, kUnitPrmValues, band + 2), -45);
    Key(2);  // FLAT
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Message());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetText(), "Are you sure you want to make GEQ flat?");
    EXPECT_STREQ(box->GetBtnLabel(), "FLAT");
    Key(6);  // CANCEL
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(Get(Geq(3, kUnitPrmValues, 19)), -45) << "cancel changes nothing";
    // Declared after the cancelled round, so the list checked below belongs to the confirmed FLAT.
    test::SentParams sent;
    Key(2);
    Key(7);  // FLAT
    EXPECT_EQ(Message(), nullptr);
    // Looks for the pair of id and 0 among the sent parameters: the reset has to go out as well as
    // change the local store.
    for (int band : {0, 17, 30})
        EXPECT_NE(std::find(sent.sent.begin(), sent.sent.end(), std::make_pair(Geq(3, kUnitPrmValues, band + 2), 0)), sent.sent.end())
            << "sent to the console: band " << band;
    for (int band : {0, 17, 30}) EXPECT_EQ(Get(Geq(3, kUnitPrmValues, band + 2)), 0) << band;
    Key(2);
    EXPECT_NE(Message(), nullptr) << "a flat GEQ still asks";
    Key(7);
    EXPECT_EQ(Get(Geq(3, kUnitPrmValues, 2)), 0);

    // The right is withdrawn with the popup open, so the lock has to be asked at the key press and
    // before the question.
    SetUser(Right(3), 0);
    subdisptest::ClearSubDisp();
    Key(2);
    EXPECT_EQ(Message(), nullptr) << "under the lock no question";
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
    SetUser(Right(3), 1);
}

}  // namespace
