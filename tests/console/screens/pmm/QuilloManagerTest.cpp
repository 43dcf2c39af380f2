// The personal-mixer manager popup: its two console keys through the key
// manager, the unit count, the engineer's-monitor key and its confirmation,
// MUTE CLEAR, the keys that lead on (and what they refuse), the list's
// memory, and the initialize popup.
#include "console/screens/pmm/QuilloManagerWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/data/pmm/QuilloMemory.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SysPrmRW.h"
#include "console/screens/pmm/QuilloFKeys.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloScreenLinks.h"
#include "console/screens/pmm/QuilloSetupWindow.h"
#include "console/screens/pmm/QuilloUnitList.h"
#include "support/QuilloConsoleKeysFixture.h"
#include "support/ScopedGlobal.h"

namespace {

using ruletest::Sys;

// Pressing one of these opens the manager on its port, switches an open manager over to that port,
// or closes it when it already shows it.
constexpr int kPort0Key = 396, kPort1Key = 397;

// Opens the manager with the console's own port keys and follows what its list, unit count and
// F-keys do as the unit lists, the selected unit and the system parameters change. The helpers
// find the window and its parts anew on each call, because the manager opens and closes within a
// test. The unit store, the target server and the recorded system parameters are shared with the
// screen, so tests prepare them directly, tick, and then read the panes and key captions.
class QuilloManager : public quillotest::QuilloConsoleKeysTest {
protected:
    CHMIWindow* Manager() const { return QuilloManagerWindow().FindOpenWindow(); }
    CLCDCrsQuilloList* List() const { return Find<CLCDCrsQuilloList>(Manager()); }
    std::string Count() const
    {
        auto* pane = Find<CLCDPaneQuilloNumOfUnits>(Manager());
        if (!pane) return "(none)";
        char text[32];
        // Asks the pane for its text instead of reading pixels, so the count is the one that holds
        // at the moment of the call.
        pane->FormatText(text, sizeof text);
        return text;
    }
    CLCDFKeyCmdrQuilloEngMon* EngMonKey() const
    {
        CHMIWindow* w = Manager();
        return w ? dynamic_cast<CLCDFKeyCmdrQuilloEngMon*>(w->FindCmdr(5, -1)) : nullptr;
    }
    static std::string Label(const CHMIFKeyCmdr* key) { return key ? Text(key->GetLabel()) : "(no key)"; }
    static void SetVersion(int port, int unit, uint16_t version)
    {
        // The version goes straight into the unit's image at its byte offset, not through a
        // parameter write; memcpy works at any alignment.
        std::memcpy(gQuilloCurStore->GetUnitImage(port, unit) + kQuilloImageVersionOffset, &version, sizeof version);
    }
    static void Name(int port, int unit, const char* name)
    {
        // The rest of the name is filled with blanks, so no letters of an earlier name remain.
        for (int i = 0; i < kQuilloUnitNameSize; ++i)
            gQuilloCurStore->Set(QuilloUnitNamePrm(port, unit, i), i < static_cast<int>(std::strlen(name)) ? name[i] : ' ');
    }
    // The message box in front, if any.
    static CLCDWindowPopupMsg* Box() { return dynamic_cast<CLCDWindowPopupMsg*>(FocusWindow()); }
    // The box key whose caption is `label`.
    static CHMIFKeyCmdr* BoxKey(const char* label)
    {
        // Null means either that no message box is in front or that none of its eight keys has
        // that caption.
        CHMIWindow* w = Box();
        for (int k = 0; w && k < 8; ++k)
            if (CHMIFKeyCmdr* key = w->FindCmdr(k, -1); key && Text(key->GetLabel()) == label) return key;
        return nullptr;
    }
    // -1 stands for no monitor; otherwise this is a unit number on port 1.
    int Monitor() { return sys.Get(Sys(kSysPrmEngMonDevId)); }
};

TEST_F(QuilloManager, TheCountReadsTheSelectedPortsListWithoutTheMonitor)
{
    // Of the two units listed, 5 is the monitor, so one row and a count of 1 remain; without a
    // monitor both count.
    test::ListQuilloUnits(1, {3, 5});
    SetSys(kSysPrmEngMonDevId, 5);
    ConsoleKey(kPort1Key);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(FocusTitle(), "Pimbo MANAGER");
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->GetList().GetCount(), 1);
    EXPECT_EQ(List()->UnitAt(0), 3) << "unit 5 is the engineer's monitor";
    EXPECT_EQ(Count(), "1 unit");

    SetSys(kSysPrmEngMonDevId, -1);
    EXPECT_EQ(Count(), "2 units");
    test::ListQuilloUnits(1, {});
    lcdtest::Tick(2);
    // The singular is used for 0 as well as for 1; the plural is seen at 2.
    EXPECT_EQ(Count(), "0 unit");
}

TEST_F(QuilloManager, EachPortKeySwitchesToItsPortAndClosesItsOwnManager)
{
    ASSERT_TRUE(QuilloSetupWindow().Open(nullptr, 0));
    lcdtest::Tick(2);
    ConsoleKey(kPort0Key);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(QuilloSetupWindow().FindOpenWindow(), nullptr) << "the manager closes the popups in front of 640";
    EXPECT_EQ(Manager()->GetWindowId(), kWinIdPopup);
    // Opening on the port that is already selected must not disturb the unit selection.
    EXPECT_EQ(gTargetQuilloServer->GetUnit(), 2) << "the unit stays";

    CHMIWindow* first = Manager();
    ConsoleKey(kPort1Key);
    EXPECT_EQ(gTargetQuilloServer->GetPort(), 1);
    // Comparing the pointers shows that the window was kept and moved to port 1, not closed and
    // opened again.
    EXPECT_EQ(Manager(), first) << "the same window, now on port 1";
    EXPECT_EQ(List()->GetPort(), 1);
    EXPECT_EQ(List()->UnitAt(0), 5);

    ConsoleKey(kPort1Key);
    EXPECT_EQ(Manager(), nullptr) << "its own port's key closes it";
    ConsoleKey(kPort0Key);
    EXPECT_EQ(gTargetQuilloServer->GetPort(), 0);
    EXPECT_NE(Manager(), nullptr);
}

TEST_F(QuilloManager, SetAsEngineersMonitorAsksWithTheNameAndWritesTheUnit)
{
    test::ListQuilloUnits(1, {3, 4, 5});
    gTargetQuilloServer->SetPortUnit(1, 4);
    // 0x1003 is accepted as a monitor here, while 0x1002 is refused in the test of old units.
    SetVersion(1, 4, 0x1003);
    Name(1, 4, "KEYS");
    ConsoleKey(kPort1Key);
    auto* key = EngMonKey();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(Label(key), "SET AS\rENG MON");
    ASSERT_TRUE(key->Execute());
    lcdtest::Tick(2);
    ASSERT_NE(Box(), nullptr);
    // The question quotes the name without the blanks that fill it up in the store.
    EXPECT_EQ(Text(Box()->GetText()), "Are you sure you want to Set \"KEYS\"");
    EXPECT_EQ(Text(Box()->GetText2()), "as ENGINEER'S MONITOR?");
    EXPECT_EQ(Monitor(), -1) << "nothing before the answer";
    CHMIFKeyCmdr* set = BoxKey("SET");
    ASSERT_NE(set, nullptr);
    // The box's key does the write: the monitor is still -1 before it and 4 after.
    set->Execute();
    lcdtest::Tick(2);
    EXPECT_EQ(Monitor(), 4);
    EXPECT_EQ(Box(), nullptr) << "the box closed";
    EXPECT_EQ(Label(EngMonKey()), "ENG MON\rSETUP");

    // With a monitor the key leads to its setup popup.
    const std::string setup = TitleOf(QuilloEngMonSetupPopup());
    // The same key now has a second role: once a monitor is set, it opens the setup popup without
    // asking anything.
    ASSERT_TRUE(EngMonKey()->Execute());
    lcdtest::Tick(2);
    EXPECT_EQ(FocusTitle(), setup);
}

// The records a system store works on, made before the store.
struct SysRecords {
    std::array<uint8_t, 274> system{};
    std::array<uint8_t, kSysExtRecordSize> extension{};
};

// A system store that records the flags of its checked writes.
class FlagRecordingSysStore : private SysRecords, public CPrmSysPrmRW {
public:
    // Bases are constructed in the order they are listed, so the records inherited from SysRecords
    // exist before CPrmSysPrmRW receives pointers to them. As ordinary members they would be
    // constructed only after that base.
    FlagRecordingSysStore() : CPrmSysPrmRW(system.data(), extension.data()) {}
    // Notes the write and then passes it on, so the store still behaves as usual.
    void AfterWrite(const SPrmHandle* handle, int value, int flags) override
    {
        writes.push_back({static_cast<uint32_t>(handle->mId), value, flags});
        CPrmSysPrmRW::AfterWrite(handle, value, flags);
    }
    struct Write {
        uint32_t id;
        int value, flags;
        // Lets a whole vector of writes be compared at once, including their number and order.
        bool operator==(const Write&) const = default;
    };
    std::vector<Write> writes;
};

TEST_F(QuilloManager, TheMonitorIsWrittenAsACheckedTransmittedWrite)
{
    FlagRecordingSysStore store;
    {
        // Installed only around the call, while the store itself lives on so its writes can be
        // read afterwards.
        test::ScopedGlobal localSys(gLocalSysPrmRW, &store);
        SetQuilloEngMon(4, nullptr);
    }
    // Comparing the complete list also rules out a second write: one entry, unit 4, with all three
    // flags.
    const std::vector<FlagRecordingSysStore::Write> expected = {
        {static_cast<uint32_t>(SysPrmId(kSysPrmEngMonDevId)), 4, kPrmWriteCheck | kPrmWriteTransmit | kPrmWriteClamp}};
    EXPECT_EQ(store.writes, expected);
}

TEST_F(QuilloManager, AnOldOrPort0UnitCannotBecomeTheMonitor)
{
    test::ListQuilloUnits(1, {3, 4, 5});
    gTargetQuilloServer->SetPortUnit(1, 4);
    SetVersion(1, 4, 0x1002);
    ConsoleKey(kPort1Key);
    // The key still executes for an old unit, but it leads to a message without a SET key, so no
    // monitor can be written from there.
    ASSERT_TRUE(EngMonKey()->Execute());
    lcdtest::Tick(2);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Text(Box()->GetText()), "This function is not supported in this Pimbo.");
    EXPECT_EQ(Text(Box()->GetText2()), "Please update this Pimbo.");
    EXPECT_EQ(BoxKey("SET"), nullptr);
    Box()->RequestClose();
    lcdtest::Tick(2);

    // On port 0 the number would name another unit (port 1's): no offer.
    ConsoleKey(kPort0Key);
    gTargetQuilloServer->SetUnit(2);
    // The version is new enough, so the port alone is the reason for the missing offer.
    SetVersion(0, 2, 0x1003);
    lcdtest::Tick(2);
    EXPECT_EQ(gTargetQuilloServer->GetPort(), 0);
    // An empty caption goes with a key that does nothing: Execute answers false and no box
    // appears.
    EXPECT_EQ(Label(EngMonKey()), "");
    EXPECT_FALSE(EngMonKey()->Execute());
    lcdtest::Tick(2);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(Monitor(), -1);
    // An existing monitor's setup stays reachable from port 0.
    SetSys(kSysPrmEngMonDevId, 5);
    EXPECT_EQ(Label(EngMonKey()), "ENG MON\rSETUP");

    // Unit 1 is never offered.
    SetSys(kSysPrmEngMonDevId, -1);
    test::ListQuilloUnits(1, {1, 3});
    ConsoleKey(kPort1Key);
    gTargetQuilloServer->SetUnit(1);
    lcdtest::Tick(2);
    // Row 0 confirms that unit 1 is listed and selected, so the empty caption is not due to a
    // missing selection.
    EXPECT_EQ(List()->GetList().GetCurrent(), 0);
    EXPECT_EQ(Label(EngMonKey()), "");
}

TEST_F(QuilloManager, MuteClearUnmutesEveryUnitOfThePort)
{
    // Make takes the unit before the port, the reverse of this lambda's own order.
    const auto mute = [](int port, int unit) { return QuilloPrmId::Make(QuilloPrmId::kMixMisc, unit, port, 0, 0, 5); };
    // Two units on port 0 and one on port 1 are muted: the first two have to be cleared together,
    // and the third shows that the key keeps to its port.
    for (int unit : {1, 3}) gQuilloCurStore->Set(mute(0, unit), 1);
    gQuilloCurStore->Set(mute(1, 5), 1);
    ConsoleKey(kPort0Key);
    auto* key = dynamic_cast<CLCDFKeyCmdrQuilloCtrl*>(Manager()->FindCmdr(0, -1));
    ASSERT_NE(key, nullptr);
    // The key is lit while a unit of the port is muted, and goes dark once it has cleared them.
    EXPECT_TRUE(key->IsOn());
    EXPECT_TRUE(PressFKey(0));
    EXPECT_EQ(gQuilloCurStore->Get(mute(0, 1)), 0);
    EXPECT_EQ(gQuilloCurStore->Get(mute(0, 3)), 0);
    EXPECT_EQ(gQuilloCurStore->Get(mute(1, 5)), 1) << "the other port's";
    EXPECT_FALSE(key->IsOn());
}

TEST_F(QuilloManager, SetupAndCopyOnlyForAListedUnitAndCopyOnlyWithAnother)
{
    const std::string copy = TitleOf(QuilloCopyPopup());
    const std::string library = TitleOf(QuilloLibraryPopup());
    ConsoleKey(kPort0Key);
    // Unit 9 is selected but not listed, so setup and copy both refuse and the manager keeps the
    // focus.
    gTargetQuilloServer->SetUnit(9);  // not on the port
    lcdtest::Tick(2);
    EXPECT_FALSE(PressFKey(1));
    EXPECT_FALSE(PressFKey(2));
    EXPECT_EQ(FocusTitle(), "Pimbo MANAGER");

    test::ListQuilloUnits(0, {9});
    lcdtest::Tick(2);
    EXPECT_FALSE(PressFKey(2)) << "a single unit: nothing to copy to";
    EXPECT_EQ(FocusTitle(), "Pimbo MANAGER");

    // With unit 2 as a second unit on the port there is something to copy to, and the key works.
    test::ListQuilloUnits(0, {9, 2});
    lcdtest::Tick(2);
    EXPECT_TRUE(PressFKey(2));
    EXPECT_EQ(FocusTitle(), copy);
    // The popup is closed so that the manager has the focus again before its next key is pressed.
    FocusWindow()->RequestClose();
    lcdtest::Tick(2);
    EXPECT_TRUE(PressFKey(3));
    EXPECT_EQ(FocusTitle(), library);
    FocusWindow()->RequestClose();
    lcdtest::Tick(2);
    EXPECT_TRUE(PressFKey(1));
    EXPECT_NE(QuilloSetupWindow().FindOpenWindow(), nullptr);
    EXPECT_EQ(FocusTitle(), "Pimbo SETUP");
}

TEST_F(QuilloManager, TheListReopensOnItsColumnAndScrollPosition)
{
    test::ListQuilloUnits(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    gTargetQuilloServer->SetUnit(7);
    ConsoleKey(kPort0Key);
    // Column 3 and top row 4 are set by hand, so that opening the list at its start could not pass
    // for remembering them.
    ASSERT_TRUE(List()->SetColumn(3));
    List()->GetList().SetTop(4);
    lcdtest::Tick(2);
    // The same port key first closes the manager and then opens it again, so the position has to
    // outlive the window.
    ConsoleKey(kPort0Key);
    ASSERT_EQ(Manager(), nullptr);
    ConsoleKey(kPort0Key);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->GetColumn(), 3);
    EXPECT_EQ(List()->GetList().GetTop(), 4);
    // The units are listed from 1, so unit 7 sits on row 6. The current row follows the selected
    // unit, while column and top row come from the list's memory.
    EXPECT_EQ(List()->GetList().GetCurrent(), 6) << "on the selected unit";
}

// --- initialize -----------------------------------------------------------------------------

class QuilloInitialize : public quillotest::QuilloConsoleKeysTest {
protected:
    // The popup for the selected unit (port 0, unit 2) with that selection,
    // OK and the confirmation's INITIALIZE; the selection is put back after.
    void Initialize(uint8_t selection)
    {
        // The selection is a global shared with the popup, so its old value is kept here and put
        // back below.
        const uint8_t kept = QuilloInitializeSelection;
        ASSERT_TRUE(OpenQuilloInitialize());
        lcdtest::Tick(2);
        QuilloInitializeSelection = selection;
        ASSERT_TRUE(PressFKey(7));
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(FocusWindow());
        // Put back before the assertion can leave the method, and also before INITIALIZE is
        // pressed. The initialize must therefore work with the selection as it was when OK was
        // pressed, not with what the global holds at the answer.
        QuilloInitializeSelection = kept;
        ASSERT_NE(box, nullptr);
        for (int k = 0; k < 8; ++k)
            if (CHMIFKeyCmdr* key = box->FindCmdr(k, -1); key && Text(key->GetLabel()) == "INITIALIZE") {
                key->Execute();
                lcdtest::Tick(2);
                return;
            }
        // Reached only when no key carried the caption, since the loop returns after pressing it.
        ADD_FAILURE() << "no INITIALIZE key";
    }
    static PrmId OnUnit(int block, int index, int element, int prm)
    {
        // Fixes unit 2 and port 0, in the order Make expects them.
        return QuilloPrmId::Make(block, 2, 0, index, element, prm);
    }
};

TEST_F(QuilloInitialize, UnitNameAndMemoriesAreTheUnitsOwnChoices)
{
    const auto name = [] {
        std::string text;
        // Reads all characters, blanks included, so a cleared name compares as eight blanks and
        // not as an empty string.
        for (int i = 0; i < kQuilloUnitNameSize; ++i) text += char(gQuilloCurStore->Get(QuilloUnitNamePrm(0, 2, i)));
        return text;
    };
    const auto cleared = [&] {
        std::vector<int> memories;
        // Picks out the clear commands sent to unit 2 of port 0 and keeps their memory numbers in
        // the order they were sent.
        for (const auto& [port, unit, command, memory] : units->unitParams)
            if (port == 0 && unit == 2 && command == kQuilloCmdClearMemory) memories.push_back(memory);
        return memories;
    };
    // Comparing with this list asks for each memory to be cleared exactly once, in rising order
    // from 0.
    std::vector<int> every(kQuilloMemoryCount);
    for (int m = 0; m < kQuilloMemoryCount; ++m) every[m] = m;
    struct Case {
        uint8_t selection;
        const char* name;
        bool memories;
    } const cases[] = {
        {kQuilloSectionUnitName, "        ", false},  // the name a new unit has
        {kQuilloSectionAllUnits, "STAGE L ", true},
        {kQuilloSectionPreferences, "STAGE L ", false},
    };
    for (const Case& c : cases) {
        // The name is written again for each case, because the first case blanks it. The literal
        // has eight characters, one for each place.
        for (int i = 0; i < kQuilloUnitNameSize; ++i) gQuilloCurStore->Set(QuilloUnitNamePrm(0, 2, i), "STAGE L "[i]);
        units->Clear();
        Initialize(c.selection);
        EXPECT_EQ(name(), c.name) << int(c.selection);
        EXPECT_EQ(cleared(), c.memories ? every : std::vector<int>{}) << int(c.selection);
    }
}

TEST_F(QuilloInitialize, GroupMixOnlyResetsTheGroupsAndKeepsTheirNames)
{
    // Both ids belong to group 3: element 0 holds its mix values and element 1 the characters of
    // its name, which is how the test tells the two apart.
    const PrmId level = OnUnit(QuilloPrmId::kMixGrp, 3, 0, 6);
    const PrmId name = OnUnit(QuilloPrmId::kMixGrp, 3, 1, 0);
    const PrmId source = OnUnit(QuilloPrmId::kMixCh, 5, 0, 14);
    gQuilloCurStore->Set(level, -300);
    gQuilloCurStore->Set(name, 'Q');
    gQuilloCurStore->Set(source, -200);

    CHMIWindow* popup = OpenWindowScriptWithArg(&QuilloInitializePopup(), nullptr);
    ASSERT_NE(popup, nullptr);
    lcdtest::Tick(2);
    EXPECT_EQ(Title(popup), "Pimbo INITIALIZE");
    // CLR, then the GROUP MIX button, with the mouse.
    auto* clear = Find<CLCDCrsSelBtnCLR>(popup);
    ASSERT_NE(clear, nullptr);
    // Starts with several bits set, so that the click on CLR has something to clear.
    QuilloInitializeSelection = 0x16;
    ClickPane(clear, 5, 5);
    EXPECT_EQ(QuilloInitializeSelection, 0);
    CLCDCrsSelBtnBlue* groupMix = nullptr;
    // Walks the siblings of the CLR button and picks the blue one that lies 103 below it, since
    // the class alone does not tell the buttons apart.
    for (CHMIPane* p = clear->GetParent()->GetFirstChild(); p; p = p->GetNextSibling())
        if (auto* b = dynamic_cast<CLCDCrsSelBtnBlue*>(p); b && b->GetOrigin().y - clear->GetOrigin().y == 103)
            groupMix = b;
    ASSERT_NE(groupMix, nullptr);
    ClickPane(groupMix, 5, 5);
    // Here a set bit chooses a section, the opposite of the library popup, where a set bit leaves
    // one out.
    ASSERT_EQ(QuilloInitializeSelection, 0x04);

    units->Clear();
    EXPECT_TRUE(PressFKey(7));
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(FocusWindow());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Text(box->GetText()), "Are you sure you want to Initialize?");
    // OK only brings the question, so the changed level has to be intact until INITIALIZE is
    // pressed.
    EXPECT_EQ(gQuilloCurStore->Get(level), -300) << "nothing before the answer";
    CHMIFKeyCmdr* ok = nullptr;
    for (int k = 0; k < 8 && !ok; ++k)
        if (CHMIFKeyCmdr* key = box->FindCmdr(k, -1); key && Text(key->GetLabel()) == "INITIALIZE") ok = key;
    ASSERT_NE(ok, nullptr);
    ok->Execute();
    lcdtest::Tick(2);

    EXPECT_EQ(gQuilloCurStore->Get(level), gQuilloCurStore->GetDefault(level));
    EXPECT_EQ(gQuilloCurStore->Get(name), 'Q') << "the group keeps its name";
    EXPECT_EQ(gQuilloCurStore->Get(source), -200) << "sources were not chosen";
    // No window is left at all, so the answer closed the popup under the box as well.
    EXPECT_EQ(Ids(), std::vector<int>{}) << "the box and the popup closed";
    bool sent = false;
    // One whole-image transfer to unit 2 of port 0 is enough; other transfers among the records do
    // not matter.
    for (const auto& [port, unit, kind, argument, mode] : units->libs)
        sent |= port == 0 && unit == 2 && kind == kQuilloTransferImage;
    EXPECT_TRUE(sent) << "the unit gets its whole image";
}

}  // namespace
