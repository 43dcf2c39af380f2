// Which personal mixer a screen is about: the number, name and picture panes,
// the group names with their edit popup, the unit arrangement, the unit and
// engineer's-monitor name popups and their LED blinking.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "console/hmi/input/HMIKey.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/OnlineState.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloUnitEdit.h"
#include "support/QuilloWidgetFixture.h"
#include "support/golden.h"
#include "console/widgets/ui/UICtrlPrm.h"

namespace {

using UnitParams = std::vector<std::tuple<int, int, int, int>>;

// Checks the panes, cursors and popups that show or edit a personal mixer's name, list position
// and group names. A test fills the current store and the unit list, chooses port, unit or group
// on the target server, then opens a screen or popup and drives it with keys, clicks or value
// steps. Results are read from pixels, from the store and from the messages collected in `units`,
// which is cleared just before the step under test. Changes made through the server need LCD ticks
// before the panes show them.
class QuilloNames : public quillotest::QuilloScreenTest {
protected:
    void SetUp() override
    {
        QuilloScreenTest::SetUp();
        // The flag is global and outlives a popup. Left at 1 by an earlier test, it would make the
        // next name popup blink its unit on opening.
        QuilloBlinkLeds = 0;
    }
    static void SetName(int port, int unit, const std::string& name)
    {
        // All eight characters are written, with blanks past the end, so a shorter name leaves no
        // tail of a longer one: "VOCAL" is followed by three blanks.
        for (int i = 0; i < 8; ++i)
            gQuilloCurStore->Set(QuilloUnitNamePrm(port, unit, i), i < static_cast<int>(name.size()) ? name[i] : ' ');
    }
    // The leftmost and rightmost columns of a pane holding colour `color`, -1 when none.
    std::pair<int, int> Columns(CHMIPane* pane, int color) const
    {
        // Goes column by column and stops at the first matching pixel of each. Gaps inside the
        // text don't matter: colour in columns 3, 4 and 9 gives {3, 9}.
        int first = -1, last = -1;
        const CHMIPoint o = pane->GetOrigin();
        const CHMIPoint size = pane->GetSize();
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y)
                if (Pixel(o.x + x, o.y + y) == color) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
    bool Click(CHMIPane* pane, int dx = 2, int dy = 2) { return ClickPane(pane, dx, dy); }
    CHMIWindow* Top() const
    {
        return GetLCDWindowGroup()->GetFocusWindow();
    }
    bool PressKey(CHMIWindow* w, int key)
    {
        CHMIFKeyCmdr* k = w ? w->FindCmdr(key, -1) : nullptr;
        const bool done = k && k->Execute();
        // Execute may have closed `w`, so the window is not touched after it.
        lcdtest::Tick(2);
        return done;
    }
    template <class T>
    static T* Find(CHMIPane* root)
    {
        // Depth first, the root included: of several matches the first in child order wins, and a
        // null root gives null.
        if (auto* t = dynamic_cast<T*>(root)) return t;
        for (CHMIPane* c = root ? root->GetFirstChild() : nullptr; c; c = c->GetNextSibling())
            if (T* t = Find<T>(c)) return t;
        return nullptr;
    }
    std::vector<uint32_t> SentIds() const
    {
        std::vector<uint32_t> ids;
        // Order and repeats are kept, so comparing the result also checks how many messages went
        // out and in which sequence.
        for (const auto& [id, value] : units->params) ids.push_back(id);
        return ids;
    }
};

// --- panes ------------------------------------------------------------------------------------

TEST_F(QuilloNames, TheListNumberMovesLeftFromOneHundredAndAnUnlistedUnitShowsZero)
{
    // Units 0 to 99 in order, so that a unit's number equals its zero-based list position.
    std::initializer_list<int> hundred = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                          17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                          34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,
                                          51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67,
                                          68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84,
                                          85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99};
    test::ListQuilloUnits(0, hundred);
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) { b.Add<CLCDPaneSelQuilloNumber>(HMIPt(10, 10)); });
    auto* pane = Nth<CLCDPaneSelQuilloNumber>(w, 0);
    auto leftOf = [&](int unit) {
        // The ticks let the pane redraw for the new unit before its pixels are read.
        gTargetQuilloServer->SetUnit(unit);
        lcdtest::Tick(2);
        return Columns(pane, 34).first;
    };
    // Unit 99 is at position 99, which is what GetNumber returns; the picture counts from one and
    // shows 100.
    const int hundredAt = leftOf(99);
    EXPECT_EQ(pane->GetNumber(), 99);
    EXPECT_LE(hundredAt, 2) << "100 from the left edge (the glyph's own margin)";
    EXPECT_EQ(leftOf(8), hundredAt + 4) << "09 four pixels in";
    // Unit 120 is not in the new list, so the position becomes -1. The pane then draws the two
    // digits 00, which start where 09 did.
    test::ListQuilloUnits(0, {1, 3});
    EXPECT_EQ(leftOf(120), hundredAt + 4) << "an unlisted unit: 00";
    EXPECT_EQ(pane->GetNumber(), -1);
}

TEST_F(QuilloNames, NamesAreTrimmedAndGroupNamesCentred)
{
    // A name of blanks only is trimmed to a single blank, not to an empty string.
    SetName(0, 2, "        ");
    gQuilloCurStore->Set(gTargetQuilloServer->GetGroupPrmId(7, 0, 0), 'A');
    gQuilloCurStore->Set(gTargetQuilloServer->GetGroupPrmId(7, 0, 1), 'B');
    for (int i = 2; i < 6; ++i) gQuilloCurStore->Set(gTargetQuilloServer->GetGroupPrmId(7, 0, i), ' ');
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneSelQuilloName>(HMIPt(10, 10));
        b.Add<CLCDPaneQuilloGrpName>(HMIPt(100, 10), HMISz(60, 20), 7);
    });
    char text[16];
    CopyQuilloNameText(Nth<CLCDPaneSelQuilloName>(w, 0)->GetName(), text);
    EXPECT_STREQ(text, " ");
    auto* group = Nth<CLCDPaneQuilloGrpName>(w, 1);
    const auto [left, right] = Columns(group, 0);
    ASSERT_GE(left, 0);
    // The sum of both edges is twice the text's middle. The pane's columns 0 to 59 have their
    // middle at 29.5, hence 59; the tolerance of 4 allows two pixels off centre. Columns 22 to 35,
    // for example, sum to 57 and pass.
    EXPECT_NEAR(left + right, 60 - 1, 4) << "AB centred on the pane's middle";
    EXPECT_LT(right - left, 16) << "two characters, not six";
}

TEST_F(QuilloNames, TheMonitorNameFollowsParameter63OnPort1)
{
    // The name is stored under port 1; the system parameter set further down supplies only the
    // unit number.
    SetName(1, 5, "MONITOR5");
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsEngMonQuilloName>(HMIPt(10, 10), HMICtrl<CUICtrlPrmSys>(SysPrmId(kSysPrmEngMonDevId)),
                                       HMISz(80, 16), 4);
    });
    auto* name = Nth<CLCDCrsEngMonQuilloName>(w, 0);
    // The cursor exists already but stays unavailable until the parameter names a unit.
    EXPECT_FALSE(name->IsAvailable()) << "no monitor unit";
    SetSys(kSysPrmEngMonDevId, 5);
    lcdtest::Tick(2);
    EXPECT_TRUE(name->IsAvailable());
    EXPECT_EQ(name->GetMonitorUnit(), 5);
    lcdtest::Tick(2);
    ASSERT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(name));
    // The text x is the 4 passed as the constructor's last argument, so no black may appear left
    // of it.
    EXPECT_GE(Columns(name, 0).first, 4) << "focused: black on the focus colour, from the text x";
}

TEST_F(QuilloNames, FocusingAGroupNameSelectsItsGroupAndItsPopupWritesAllSixCharacters)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsQuilloGrpName>(HMIPt(10, 10), HMISz(60, 20), 3);
        b.Add<CLCDCrsQuilloGrpName>(HMIPt(100, 10), HMISz(60, 20), 7);
    });
    // Moving the cursor is enough to change the server's group; the popup opened next takes its
    // group from there.
    Key(kHMIKeyCursorRight);
    lcdtest::Tick(2);
    ASSERT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(Nth<CLCDCrsQuilloGrpName>(w, 1)));
    EXPECT_EQ(gTargetQuilloServer->GetGroup(), 7);
    char title[24];
    FormatQuilloGrpNameTitle(title, sizeof title);
    // Groups count from zero on the server and from one on the screen: group 7 is titled GROUP8.
    EXPECT_STREQ(title, "GROUP8 NAME");

    ASSERT_TRUE(Key(kHMIKeyEnter));
    lcdtest::Tick(2);
    CHMIWindow* popup = Top();
    ASSERT_NE(popup, w);
    CLCDCrsNameEdit* edit = CLCDCrsNameEdit::GetCurrent();
    ASSERT_NE(edit, nullptr);
    // This name was not set by the test; its four characters are padded to the group name's six.
    EXPECT_EQ(std::string(edit->GetBuffer(), 6), "GRP8  ") << "the group's name, padded";
    edit->SetName("DRUMS");
    units->Clear();
    // Key 6 throws the edited text away, so the popup is opened and filled a second time below.
    PressKey(popup, 6);
    EXPECT_TRUE(units->params.empty()) << "CANCEL writes nothing";
    EXPECT_EQ(Top(), w);

    Key(kHMIKeyEnter);
    lcdtest::Tick(2);
    // The earlier `edit` belonged to the cancelled popup, so the current one has to be fetched
    // again.
    CLCDCrsNameEdit::GetCurrent()->SetName("DRUMS");
    PressKey(Top(), 7);
    EXPECT_EQ(Top(), w) << "OK closes";
    std::vector<uint32_t> expected;
    for (int i = 0; i < 6; ++i) expected.push_back(static_cast<uint32_t>(gTargetQuilloServer->GetGroupPrmId(7, 0, i)));
    // "DRUMS" has five letters; the sixth message carries a blank, which overwrites whatever
    // character stood there.
    EXPECT_EQ(SentIds(), expected) << "every character, the blank too";
    char name[8];
    gTargetQuilloServer->GetGroupName(7, name);
    // Reading the name back drops the padding blank.
    EXPECT_STREQ(name, "DRUMS");
}

TEST_F(QuilloNames, OfflineTheMutePictureAndTheNameIgnoreClicks)
{
    const PrmId mute = QuilloPrmId::OnUnit(static_cast<PrmId>(0x28000005), 0, 2);
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) { b.Include(QuilloSelUnitHeader()); });
    auto* icon = Find<CLCDPaneQuilloIcon>(w);
    auto* name = Find<CLCDPaneSelQuilloName>(w);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(name, nullptr);
    // The state changes after the panes are built, so they have to look at it when the click
    // arrives.
    online.state = OnlineState::Offline;
    Click(icon);
    Click(name);
    EXPECT_EQ(gQuilloCurStore->Get(mute), 0);
    EXPECT_EQ(Top(), w);

    // The same panes get the same clicks again; only the online state differs.
    online.state = OnlineState::Online;
    Click(icon);
    EXPECT_EQ(gQuilloCurStore->Get(mute), 1);
    // The popup opened by this click takes the focus, so Top() no longer returns the screen.
    Click(name);
    EXPECT_NE(Top(), w) << "the unit's NAME EDIT";
    EXPECT_NE(Find<CLCDCrsSelQuilloNameEdit>(Top()), nullptr);
}

// --- arrangement and unit names -----------------------------------------------------------------

TEST_F(QuilloNames, TheNewPositionStaysInTheListAndOkMovesTheUnit)
{
    // Five units, so positions run from 0 to 4; unit 2 starts at position 1.
    test::ListQuilloUnits(0, {1, 2, 3, 4, 8});
    gTargetQuilloServer->SetUnit(2);
    ASSERT_NE(OpenWindowScript(&QuilloArrangePopup()), nullptr);
    lcdtest::Tick(2);
    CHMIWindow* popup = Top();
    auto* number = Find<CLCDCrsSelQuilloNumber>(popup);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetValue(), 1);
    EXPECT_EQ(QuilloArrangeTarget, 1);
    // The first step goes from 1 to 0 and is legal; the second would leave the list, so the value
    // stays at 0 and the overflow count rises.
    number->OnValueStep(-1, 0);
    EXPECT_EQ(number->GetOverflows(), 0);
    number->OnValueStep(-1, 0);
    EXPECT_EQ(number->GetValue(), 0);
    EXPECT_EQ(number->GetOverflows(), 1) << "below the first";
    // Four of the six steps lead from 0 to 4, the last position. The other two are refused and
    // raise the overflow count from 1 to 3.
    for (int k = 0; k < 6; ++k) number->OnKeyEvent(kHMIKeyStepUp);
    EXPECT_EQ(number->GetValue(), 4);
    EXPECT_EQ(number->GetOverflows(), 3) << "past the fifth, twice";
    EXPECT_EQ(QuilloArrangeTarget, 4);
    // One step back leaves the target at 3, between the ends of the list.
    number->OnValueStep(-1, 0);
    units->Clear();
    PressKey(popup, 7);
    // The unit is moved, not swapped: without 2 the list is 1, 3, 4, 8, and inserting it at
    // position 3 gives 1, 3, 4, 2, 8.
    EXPECT_EQ(test::ListedQuilloUnits(0), (std::vector<int>{1, 3, 4, 2, 8}));
    ASSERT_EQ(units->lists.size(), 1u) << "the new order goes to the console";
    EXPECT_EQ(units->lists[0].second, (std::vector<int>{1, 3, 4, 2, 8}));
    EXPECT_TRUE(Ids().empty());
}

TEST_F(QuilloNames, TheUnitNamePopupWritesAllEightCharactersAndBlinksTheUnit)
{
    SetName(0, 2, "STAGE");
    ASSERT_NE(OpenWindowScript(&QuilloSelNameEditPopup()), nullptr);
    lcdtest::Tick(2);
    CLCDCrsNameEdit* edit = CLCDCrsNameEdit::GetCurrent();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(std::string(edit->GetBuffer(), 8), "STAGE   ");
    // SetUp cleared the blink flag, so opening the popup sends nothing.
    EXPECT_TRUE(units->unitParams.empty()) << "not blinking";

    PressKey(Top(), 5);
    EXPECT_EQ(QuilloBlinkLeds, 1);
    // The last element is the on or off state; port 0 and unit 2 come from the target server.
    EXPECT_EQ(units->unitParams, (UnitParams{{0, 2, 4, 1}}));
    // The unit's own report of 0 turns the key off.
    gTargetQuilloServer->OnIndicator(0, 2, 0);
    lcdtest::Tick(2);
    EXPECT_EQ(QuilloBlinkLeds, 0);
    // Blinking is switched on again so that closing has something to stop. The clear after it
    // drops the switch-on message from the later comparison.
    PressKey(Top(), 5);
    units->Clear();

    edit->SetName("DRUMMER");
    PressKey(Top(), 7);
    EXPECT_TRUE(Ids().empty());
    std::vector<uint32_t> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(static_cast<uint32_t>(QuilloUnitNamePrm(0, 2, i)));
    // "DRUMMER" has seven letters, so the eighth message is the blank that pads it.
    EXPECT_EQ(SentIds(), expected) << "one message per character";
    // Closing sends 0 to the unit but leaves the flag at 1, and the reopening below relies on that
    // difference.
    EXPECT_EQ(units->unitParams, (UnitParams{{0, 2, 4, 0}})) << "closing stops the blinking";
    EXPECT_EQ(QuilloBlinkLeds, 1) << "kept for the next opening";
    units->Clear();
    ASSERT_NE(OpenWindowScript(&QuilloSelNameEditPopup()), nullptr);
    // No tick precedes this check: the message goes out while the popup is being opened.
    EXPECT_EQ(units->unitParams, (UnitParams{{0, 2, 4, 1}})) << "reopening blinks at once";
}

TEST_F(QuilloNames, TheMonitorPopupsActOnPort1AndCloseWhenTheMonitorGoes)
{
    sys.values[ruletest::Sys(kSysPrmEngMonDevId)] = 4;
    test::ListQuilloUnits(1, {4, 5, 6});
    // Both ports have a unit 4 with a name of its own, so reading or writing on the wrong port
    // shows up as "WRONG" or as its loss.
    SetName(1, 4, "ENGINEER");
    SetName(0, 4, "WRONG");
    QuilloBlinkLeds = 1;
    // The target stays on port 0; the popup has to use port 1 without help from it.
    ASSERT_EQ(gTargetQuilloServer->GetPort(), 0);
    ASSERT_NE(OpenWindowScript(&QuilloEngMonNameEditPopup()), nullptr);
    lcdtest::Tick(2);
    EXPECT_EQ(units->unitParams, (UnitParams{{1, 4, 4, 1}})) << "port 1's unit 4, not port 0's";
    CLCDCrsNameEdit* edit = CLCDCrsNameEdit::GetCurrent();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(std::string(edit->GetBuffer(), 8), "ENGINEER");
    edit->SetName("MIX");
    PressKey(Top(), 7);
    char name[16];
    CPrmListenerQuilloName listener;
    // The listener is given the first character's parameter and yields the whole name. Pointed at
    // port 0 afterwards, it shows that OK left the other unit 4 alone.
    listener.InitPrm(QuilloUnitNamePrm(1, 4, 0));
    CopyQuilloNameText(listener, name);
    EXPECT_STREQ(name, "MIX");
    listener.SetPrm(QuilloUnitNamePrm(0, 4, 0));
    CopyQuilloNameText(listener, name);
    EXPECT_STREQ(name, "WRONG");

    units->Clear();
    ASSERT_NE(OpenWindowScript(&QuilloEngMonNameEditPopup()), nullptr);
    lcdtest::Tick(2);
    // With -1 there is no monitor unit any more. The popup closes itself during the ticks, and the
    // message that stops the blinking still goes to unit 4, the one it was opened for.
    SetSys(kSysPrmEngMonDevId, -1);
    lcdtest::Tick(2);
    EXPECT_TRUE(Ids().empty()) << "releasing the monitor closes the popup";
    EXPECT_EQ(units->unitParams, (UnitParams{{1, 4, 4, 1}, {1, 4, 4, 0}})) << "and its unit stops blinking";
}

// --- pictures ----------------------------------------------------------------------------------

class QuilloNamePictures : public QuilloNames {
protected:
    void SetUp() override
    {
        QuilloNames::SetUp();
        // The popups' keys need this manager, so it exists before a window is opened.
        CreateLCDFKeyManager();
        SetName(0, 2, "VOCAL");
        SetName(0, 3, "BASS");
        // Unit 3 is muted and unit 2 is not, so the header and the arrangement are drawn with
        // different states.
        gQuilloCurStore->Set(QuilloPrmId::OnUnit(static_cast<PrmId>(0x28000005), 0, 3), 1);
    }
    void TearDown() override
    {
        // Windows are closed and ticked away while the F-key manager still exists; the base
        // fixture goes last, the reverse of SetUp.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick(2);
        DestroyLCDFKeyManager();
        QuilloNames::TearDown();
    }
    os::RgbaImage Lcd() const
    {
        // Pending redraws have to reach the device before it is copied.
        lcdtest::Tick(4);
        return graphtest::ToImage(*lcd->device);
    }
};

TEST_F(QuilloNamePictures, TheHeaderTheGroupNameEditAndTheArrangement)
{
    OpenScreen([](CHMIScriptBuilder& b) {
        b.Include(QuilloFramedSelUnitHeader());
        b.Add<CLCDCrsQuilloGrpName>(HMIPt(20, 90), HMISz(60, 20), 7);
    });
    EXPECT_TRUE(test::MatchesGolden(Lcd(), "pmm/screens/unit_header"));

    // The popup is opened by its script, not through a focused group name, so the group has to be
    // chosen here.
    gTargetQuilloServer->SetGroup(7);
    ASSERT_NE(OpenWindowScript(&QuilloGrpNameEditPopup()), nullptr);
    EXPECT_TRUE(test::MatchesGolden(Lcd(), "pmm/screens/group_name_edit"));
    GetLCDWindowGroup()->CloseWindows(-1, -1);

    gTargetQuilloServer->SetUnit(3);
    ASSERT_NE(OpenWindowScript(&QuilloArrangePopup()), nullptr);
    Find<CLCDCrsSelQuilloNumber>(Top())->OnValueStep(-2, 0);
    EXPECT_TRUE(test::MatchesGolden(Lcd(), "pmm/screens/arrange_unit"));
}

}  // namespace

