// The personal-mixer preference popups: PHONES asks first, RESET restores
// the preferences alone, the engineer's-monitor popup edits the monitor unit
// and releases it, and the pictures of both popups.
#include "console/screens/pmm/QuilloPrefPopups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SysPrmRW.h"
#include "console/screens/pmm/QuilloPopups.h"
#include "support/QuilloWidgetFixture.h"
#include "support/ScopedGlobal.h"
#include "support/SentParams.h"
#include "support/golden.h"

namespace {

// The system store the program's own edits go through (it tells the
// console), over records of the test's own.
struct SystemStore {
    uint8_t system[274] = {};
    uint8_t extension[kSysExtRecordSize] = {};
    // Members are built from the top down and destroyed in reverse, so both arrays exist before
    // the store that points into them, and the two global guards below go before the store they
    // refer to. Keep this order.
    CRemoteSysPrmRW store{system, extension};
    test::ScopedGlobal<CRemoteSysPrmRW*> remote{gRemoteSysPrmRW, &store};
    test::ScopedGlobal<CPrmRW*> local{gLocalSysPrmRW, &store};
};

class QuilloPrefPopups : public quillotest::QuilloScreenTest {
protected:
    // The system store is made after the base fixture, and SetSystem needs it, so the two values
    // come last. Each test therefore starts with MONITOR-ONLY at 1 and no engineer's monitor (-1).
    void SetUp() override
    {
        QuilloScreenTest::SetUp();
        CreateLCDWidgetImages();
        system = std::make_unique<SystemStore>();
        SetSystem(kSysPrmEngMonDevId, -1);
        SetSystem(kSysPrmEngMonMonitorOnly, 1);
    }
    void TearDown() override
    {
        // The windows close, and a tick passes, while the system store is still installed. The
        // store goes next, and the shared images last, after the base fixture has finished.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        system.reset();
        QuilloScreenTest::TearDown();
        DestroyLCDWidgetImages();
    }
    // Writes through the store, gives two ticks, then empties the record of sent parameters. Call
    // it before the action under test, not after, because whatever was recorded until then is
    // lost.
    void SetSystem(int prm, int value)
    {
        system->store.Set(SysPrmId(prm), value);
        lcdtest::Tick(2);
        sent.sent.clear();
    }
    static int System(int prm) { return gLocalSysPrmRW->Get(SysPrmId(prm)); }
    static PrmId Setting(int port, int unit, int prm) { return CTargetQuillo(port, unit).GetUnitPrmId(prm); }
    static PrmId Output(int port, int unit, int prm)
    {
        // Make takes the unit before the port, the reverse of this helper's own order: Output(1,
        // 6, 3) is parameter 3 of unit 6 on port 1.
        return QuilloPrmId::Make(QuilloPrmId::kMixAux, unit, port, 0, 0, prm);
    }
    static int Get(PrmId id) { return gQuilloCurStore->Get(id); }

    CHMIWindow* Open(const CHMIScript& script)
    {
        CHMIWindow* w = OpenWindowScriptWithArg(&script, nullptr);
        lcdtest::Tick(2);
        return w;
    }
    // The buttons of the window (every image button with a caption), by caption.
    static CLCDCrsVImgBtn* Button(CHMIWindow* w, const char* caption)
    {
        // A depth-first search with its own stack, starting at the window itself. A null window
        // gives a null result, as no children are pushed. Siblings are popped from the back, so
        // with equal captions the later sibling is found first.
        std::vector<CHMIPane*> todo{w};
        while (!todo.empty()) {
            CHMIPane* p = todo.back();
            todo.pop_back();
            auto* button = dynamic_cast<CLCDCrsVImgBtn*>(p);
            if (button && button->GetText() && std::string(button->GetText()) == caption) return button;
            for (CHMIPane* c = p ? p->GetFirstChild() : nullptr; c; c = c->GetNextSibling()) todo.push_back(c);
        }
        return nullptr;
    }
    bool Click(CHMIWindow* w, const char* caption)
    {
        CLCDCrsVImgBtn* b = Button(w, caption);
        return b && ClickPane(b, 4, 4);
    }
    static bool Lit(CHMIWindow* w, const char* caption)
    {
        CLCDCrsVImgBtn* b = Button(w, caption);
        return b && b->GetImageIndex() != 0;
    }
    // Joins the two text lines of the focused message box and its button label, a null line
    // counting as empty. The answer "no box" is how the tests see that a box has closed.
    static std::string BoxText()
    {
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(FocusWindow());
        if (!box) return "no box";
        return std::string(box->GetText() ? box->GetText() : "") + " | " + (box->GetText2() ? box->GetText2() : "") +
               " | " + box->GetBtnLabel();
    }

    test::SentParams sent;
    std::unique_ptr<SystemStore> system;
};

TEST_F(QuilloPrefPopups, PhonesAsksFirstCancelKeepsTheSourceAndChangeStoresIt)
{
    // Output parameter 0 holds the source: 0 is MAIN BUS, 1 is AUX BUS and 2 is PHONES. Cancelling
    // is tried from both sources that are not PHONES.
    for (const int source : {0, 1}) {
        SCOPED_TRACE(source);
        const char* shown = source == 0 ? "MAIN BUS" : "AUX BUS";
        gQuilloCurStore->Set(Output(0, 2, 0), source);
        CHMIWindow* w = Open(QuilloPreferencesPopup());
        // Cleared after the popup has opened, so the empty list checked below covers the click and
        // the cancel alone.
        units->Clear();
        ASSERT_TRUE(Click(w, "PHONES"));
        EXPECT_EQ(BoxText(), "PHONES includes Ambient Mic that may cause feedback. | "
                             "Are you sure you want to change to PHONES? | CHANGE");
        EXPECT_EQ(Get(Output(0, 2, 0)), source) << "not before the answer";
        EXPECT_TRUE(Lit(w, shown));
        EXPECT_FALSE(Lit(w, "PHONES"));

        // In the box, key 6 cancels and key 7 confirms.
        ASSERT_TRUE(PressFKey(6));
        EXPECT_EQ(BoxText(), "no box");
        EXPECT_EQ(Get(Output(0, 2, 0)), source);
        EXPECT_TRUE(Lit(w, shown));
        EXPECT_TRUE(units->params.empty()) << "nothing reached the unit";
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick(2);
    }

    // The second pass left source 1 in the store, so this opening starts from AUX BUS; that is why
    // AUX BUS is the button checked to have gone out.
    CHMIWindow* w = Open(QuilloPreferencesPopup());
    ASSERT_TRUE(Click(w, "PHONES"));
    ASSERT_TRUE(PressFKey(7));
    EXPECT_EQ(BoxText(), "no box");
    EXPECT_EQ(Get(Output(0, 2, 0)), 2);
    EXPECT_TRUE(Lit(w, "PHONES"));
    EXPECT_FALSE(Lit(w, "AUX BUS"));
    ASSERT_FALSE(units->params.empty());
    EXPECT_EQ(units->params.back(), std::make_pair(static_cast<uint32_t>(Output(0, 2, 0)), 2));

    // The other controls store at once.
    ASSERT_TRUE(Click(w, "80Hz"));
    EXPECT_EQ(Get(Output(0, 2, 1)), 1);
    ASSERT_TRUE(Click(w, "Disable STORE button"));
    EXPECT_EQ(Get(Setting(0, 2, 6)), 1);
}

TEST_F(QuilloPrefPopups, ResetRestoresTheSevenPreferencesInOneWholeImageTransfer)
{
    const CTargetQuillo unit(0, 2);
    // The seven are unit settings 2, 3, 5 and 6 and output parameters 0, 1 and 3. Each gets a
    // value other than the 0 that the reset must bring back.
    for (const int prm : {2, 3, 5, 6}) gQuilloCurStore->Set(Setting(0, 2, prm), 1);
    gQuilloCurStore->Set(Output(0, 2, 0), 2);
    gQuilloCurStore->Set(Output(0, 2, 1), 2);
    gQuilloCurStore->Set(Output(0, 2, 3), 1);
    // From here on come the values that the reset must leave alone: the unit's name, a source
    // level, a group assignment, the memory's name and MONITOR-ONLY.
    for (int k = 0; k < 8; ++k) gQuilloCurStore->Set(unit.GetUnitPrmId(0, k), "MONITOR1"[k]);
    gQuilloCurStore->Set(unit.GetSourcePrmId(3, 14), -200);
    gQuilloCurStore->Set(unit.GetAssignPrmId(3), 5);
    std::memcpy(gQuilloCurStore->GetUnitImage(0, 2) + kQuilloNameOffset, "MEMORY NAME 01  ", kQuilloNameSize);
    SetSystem(kSysPrmEngMonMonitorOnly, 0);
    CHMIWindow* w = Open(QuilloPreferencesPopup());
    units->Clear();

    // Key 6 acts on the window in focus: in the popup it asks for the reset, in the box it would
    // cancel.
    ASSERT_TRUE(PressFKey(6));
    EXPECT_EQ(BoxText(), "This resets the Preference settings. | Are you sure you want to Reset? | RESET");
    EXPECT_EQ(Get(Setting(0, 2, 3)), 1) << "nothing before the answer";
    ASSERT_TRUE(PressFKey(7));
    EXPECT_EQ(FocusWindow(), w) << "the confirmation closes, the popup stays";
    for (const int prm : {2, 3, 5, 6}) EXPECT_EQ(Get(Setting(0, 2, prm)), 0) << prm;
    for (const int prm : {0, 1, 3}) EXPECT_EQ(Get(Output(0, 2, prm)), 0) << prm;
    EXPECT_TRUE(Lit(w, "ADD ON") && Lit(w, "MAIN BUS") && Lit(w, "OFF"));
    EXPECT_EQ(Get(unit.GetUnitPrmId(0, 7)), '1') << "the name stays";
    EXPECT_EQ(Get(unit.GetSourcePrmId(3, 14)), -200) << "the mix stays";
    EXPECT_EQ(Get(unit.GetAssignPrmId(3)), 5);
    EXPECT_EQ(std::memcmp(gQuilloCurStore->GetUnitImage(0, 2) + kQuilloNameOffset, "MEMORY NAME 01  ", kQuilloNameSize), 0)
        << "the memory's name stays";
    EXPECT_EQ(System(kSysPrmEngMonMonitorOnly), 0) << "MONITOR-ONLY is the console's";
    ASSERT_EQ(units->libs.size(), 1u);
    EXPECT_EQ(std::get<2>(units->libs[0]), kQuilloTransferImage);
    EXPECT_TRUE(units->params.empty());
}

TEST_F(QuilloPrefPopups, TheMonitorSetupEditsTheMonitorUnitOfPortOne)
{
    // The selected unit stays 0/2 while the monitor is unit 6 of port 1, so an edit sent to the
    // wrong one would show up in the two checks for 0.
    SetSystem(kSysPrmEngMonDevId, 6);
    CHMIWindow* w = Open(QuilloEngMonSetupPopup());
    ASSERT_TRUE(Click(w, "MONO"));
    ASSERT_TRUE(Click(w, "LAST"));
    ASSERT_TRUE(Click(w, "LAYER select clears SOLO"));
    EXPECT_EQ(Get(Output(1, 6, 3)), 1);
    EXPECT_EQ(Get(Setting(1, 6, 2)), 1);
    EXPECT_EQ(Get(Setting(1, 6, 3)), 1);
    EXPECT_EQ(Get(Output(0, 2, 3)), 0) << "not the selected unit";
    EXPECT_EQ(Get(Setting(0, 2, 2)), 0);
    EXPECT_EQ(Button(w, "Disable STORE button"), nullptr) << "memory keys are not the monitor's";

    ASSERT_TRUE(Click(w, "MONITOR-ONLY"));
    // SetUp left this at 1 and the click toggles it, in the system store and not in the unit.
    EXPECT_EQ(System(kSysPrmEngMonMonitorOnly), 0);
    EXPECT_EQ(sent.sent.back(), std::make_pair(SysPrmId(kSysPrmEngMonMonitorOnly), 0));
}

TEST_F(QuilloPrefPopups, ReleaseAsksByNameOnPortOneAndGivesTheUnitBack)
{
    // Key 5 releases only with port 1 selected, as the next test shows. The selected unit is 5, so
    // the name in the question has to come from the monitor, unit 6.
    gTargetQuilloServer->SetPortUnit(1, 5);
    for (int k = 0; k < 8; ++k) gQuilloCurStore->Set(CTargetQuillo(1, 6).GetUnitPrmId(0, k), "ABC     "[k]);
    SetSystem(kSysPrmEngMonDevId, 6);
    EXPECT_LT(CTargetQuilloList(1).IndexOf(6), 0) << "the monitor is not in port 1's list";
    Open(QuilloEngMonSetupPopup());

    ASSERT_TRUE(PressFKey(5));
    EXPECT_EQ(BoxText(), "Are you sure you want to  Release \"ABC\" | from ENGINEER'S MONITOR? | RELEASE");
    EXPECT_EQ(System(kSysPrmEngMonDevId), 6);
    ASSERT_TRUE(PressFKey(7));
    EXPECT_EQ(System(kSysPrmEngMonDevId), -2);
    EXPECT_EQ(sent.sent, (std::vector<std::pair<PrmId, int>>{{SysPrmId(kSysPrmEngMonDevId), -2}})) << "told to the console";
    EXPECT_TRUE(GetLCDWindowGroup()->GetWindows().empty()) << "the box and the popup close";
    EXPECT_GE(CTargetQuilloList(1).IndexOf(6), 0) << "back in port 1's list";

    char question[80];
    // Trailing blanks are cut from the eight-character name: X and seven blanks give "X". Cutting
    // stops at the first character, so eight blanks leave one blank between the quotes.
    FormatQuilloReleaseQuestion("X       ", question, sizeof question);
    EXPECT_STREQ(question, "Are you sure you want to  Release \"X\"");
    FormatQuilloReleaseQuestion("        ", question, sizeof question);
    EXPECT_STREQ(question, "Are you sure you want to  Release \" \"") << "the first character stays";
}

TEST_F(QuilloPrefPopups, ReleaseDoesNothingOnPortZeroAndNeedsNoQuestionWithoutAMonitor)
{
    SetSystem(kSysPrmEngMonDevId, 6);
    Open(QuilloEngMonSetupPopup());
    EXPECT_FALSE(PressFKey(5)) << "port 0 is selected";
    EXPECT_EQ(BoxText(), "no box");
    EXPECT_EQ(System(kSysPrmEngMonDevId), 6);
    EXPECT_EQ(GetLCDWindowGroup()->GetWindows().size(), 1u);
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    lcdtest::Tick(2);

    gTargetQuilloServer->SetPortUnit(1, 5);
    // Here -1 stands for no monitor. With port 1 selected the key writes -2 and closes the popup
    // without a box.
    SetSystem(kSysPrmEngMonDevId, -1);
    Open(QuilloEngMonSetupPopup());
    EXPECT_TRUE(PressFKey(5));
    EXPECT_EQ(System(kSysPrmEngMonDevId), -2) << "written all the same";
    EXPECT_TRUE(GetLCDWindowGroup()->GetWindows().empty()) << "no question, the popup closes";
}

TEST_F(QuilloPrefPopups, PicturesOfBothPopups)
{
    gQuilloCurStore->Set(Setting(0, 2, 2), 1);
    gQuilloCurStore->Set(Setting(0, 2, 5), 1);
    gQuilloCurStore->Set(Output(0, 2, 0), 1);
    gQuilloCurStore->Set(Output(0, 2, 1), 2);
    Open(QuilloPreferencesPopup());
    lcdtest::Tick(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/preferences"));
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    lcdtest::Tick(2);

    for (int k = 0; k < 8; ++k) gQuilloCurStore->Set(CTargetQuillo(1, 6).GetUnitPrmId(0, k), "ENG MON "[k]);
    const uint16_t version = 0x1103;
    std::memcpy(gQuilloCurStore->GetUnitImage(1, 6) + kQuilloImageVersionOffset, &version, sizeof version);
    gQuilloCurStore->Set(Output(1, 6, 3), 1);
    SetSystem(kSysPrmEngMonDevId, 6);
    Open(QuilloEngMonSetupPopup());
    lcdtest::Tick(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/eng_mon_setup"));
}

}  // namespace
