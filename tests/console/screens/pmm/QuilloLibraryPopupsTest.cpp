// The "Pimbo LIBRARY" popup over the real personal-mixer library: recall at
// once or after the question, the RECALL PARAMETERS buttons, clear, lock,
// the user locks, the store and name popups, and the pictures.
#include "console/screens/pmm/QuilloLibraryPopups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/data/library/LibData.h"
#include "console/data/library/QuilloLibManager.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/UserPrm.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "support/GraphTestSupport.h"
#include "support/LibraryStack.h"
#include "QuilloPopupFixture.h"
#include "support/ScopedGlobal.h"
#include "support/golden.h"

namespace {

using Image = std::vector<uint8_t>;

// Recall and clear are allowed while their user parameter is 1 and refused at 0. SetUp allows
// both, and the user lock test withdraws them.
constexpr PrmId kRecallLock = static_cast<PrmId>(0x1800090C);
constexpr PrmId kClearLock = static_cast<PrmId>(0x1800080C);

// Drives the library popup against a real library and a real user parameter store. Unit 3 of port
// 0 supplies the contents of entries, and unit 2, the selected one, receives the recalls. A test
// stores an entry, opens the popup on its row, presses F-keys, and compares whole unit images or
// the library's own data with what it expects. The recall bits, the confirm settings and the user
// locks are shared state that steers the popup, so SetUp puts them all at known values.
class QuilloLibraryTest : public quillotest::QuilloPopupTest {
protected:
    void SetUp() override
    {
        QuilloPopupTest::SetUp();
        libraries = std::make_unique<test::LibraryStack>();
        ASSERT_EQ(gPrmUsrPrmRW, nullptr);
        // The record is initialized before the store is built over it.
        CUserPrm::Init(userRecord.data(), 0, nullptr, 1);
        userStore = std::make_unique<CPrmUsrPrmRW>(userRecord.data());
        userRW.emplace(gPrmUsrPrmRW, userStore.get());
        // Both globals get the same store, so a setting written through one is seen through the
        // other.
        localUser.emplace(gLocalUsrPrmRW, userStore.get());
        SetUser(kRecallLock, 1);
        SetUser(kClearLock, 1);
        // With both questions off, a key acts at once; a test that wants a question turns it on
        // itself.
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 0);
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 0);
        // A set bit leaves its section out of a recall, so 0 recalls everything and 0x0F nothing.
        QuilloLibRecallBits = 0;
        SetName(0, 2, "MON  L 2");
        SetName(0, 3, "DRUMMER3");
    }
    void TearDown() override
    {
        // Order matters: the windows close first, then the globals let go of the user store, and
        // only then is the store itself destroyed.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        localUser.reset();
        userRW.reset();
        userStore.reset();
        libraries.reset();
        QuilloPopupTest::TearDown();
    }

    static void SetName(int port, int unit, const char* name)
    {
        // The name must have at least eight characters, because it is read without looking for its
        // end; shorter ones are padded by the caller, as in "MON  L 2".
        for (int i = 0; i < 8; ++i) gQuilloCurStore->Set(QuilloUnitNamePrm(port, unit, i), name[i]);
    }
    static CLibManager& Manager() { return *CLibManagerServer::GetManager(kLibKindQuillo); }
    static CLibData& Data() { return *Manager().GetLibData(); }
    // Unit 3 of port 0, with other values in every byte but its name, as
    // entry `entry`; answers the image stored.
    static Image StoreEntry(int entry, const char* name)
    {
        ChangeUnitImage(0, 3);
        // An entry's name is 12 characters without a terminator, so "VOCAL MIX" is followed by
        // three blanks. A longer name would overrun the record.
        uint8_t record[12];
        std::memset(record, ' ', sizeof record);
        std::memcpy(record, name, std::strlen(name));
        EXPECT_EQ(Manager().Store(entry, 0, 3, record, kLibFlagsLocal), kLibDone);
        Image stored(kQuilloImageSize);
        // Read back from the library, so that tests compare with what the entry really holds.
        EXPECT_EQ(Data().ReadEntry(entry, stored.data()), 1);
        return stored;
    }
    CLCDCrsQuilloLibList* Open(int row)
    {
        OpenWindowScriptWithArg(&QuilloLibraryPopup(), nullptr);
        lcdtest::Tick(2);
        CLCDCrsQuilloLibList* list = List();
        // The row is chosen after the popup has settled, and two more ticks let the F-keys follow
        // it. The result is null when the popup did not open.
        if (list) list->GetList().SetCurrent(row);
        lcdtest::Tick(2);
        return list;
    }
    static CLCDCrsQuilloLibList* List()
    {
        // Searches every window, not just the focused one, because a question or the name popup
        // may be in front. Null therefore means that the library popup itself is gone.
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (auto* list = dynamic_cast<CLCDCrsQuilloLibList*>(FindLibList(w))) return list;
        return nullptr;
    }
    static std::string Box()
    {
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(FocusWindow());
        if (!box) return "no box";
        return std::string(box->GetText() ? box->GetText() : "") + " | " + box->GetBtnLabel();
    }
    static std::string Title() { return FocusWindow() && FocusWindow()->GetTitle() ? FocusWindow()->GetTitle() : ""; }

    static void SetUser(PrmId id, int value)
    {
        // Reading the value back catches an id the user store does not take, which would otherwise
        // leave a test running with a lock or question it did not choose.
        gPrmUsrPrmRW->Set(id, value);
        ASSERT_EQ(gPrmUsrPrmRW->Get(id), value) << std::hex << id;
    }

    std::unique_ptr<test::LibraryStack> libraries;
    std::vector<uint8_t> userRecord = std::vector<uint8_t>(4096);
    std::unique_ptr<CPrmUsrPrmRW> userStore;
    // The user store over userRecord from SetUp to TearDown.
    std::optional<test::ScopedGlobal<CPrmUsrPrmRW*>> userRW;
    std::optional<test::ScopedGlobal<CPrmRW*>> localUser;
};

TEST_F(QuilloLibraryTest, RecallAtOnceClosesThePopupOrAfterTheQuestion)
{
    const Image stored = StoreEntry(5, "VOCAL MIX");
    Image expected = UnitImage(0, 2);
    // Expected is unit 2's own image with all four sections taken from the entry; whatever lies
    // outside the sections has to stay.
    CopyQuilloSections(expected.data(), stored.data(), 0x0F);
    // Without a difference beforehand, a recall that did nothing would pass.
    ASSERT_NE(expected, UnitImage(0, 2));

    ASSERT_NE(Open(5), nullptr);
    FKey(3);
    EXPECT_EQ(UnitImage(0, 2), expected) << "every section into the selected unit";
    EXPECT_EQ(List(), nullptr) << "the popup closes";

    SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 1);
    // A second entry with other values is needed: unit 2 already holds entry 5, and recalling that
    // again would change nothing.
    StoreEntry(7, "BAND");
    Open(7);
    const Image before = UnitImage(0, 2);
    FKey(3);
    EXPECT_EQ(Box(), "Recall from Library 07? | RECALL");
    EXPECT_EQ(UnitImage(0, 2), before) << "nothing before the answer";
    FKey(7);
    EXPECT_NE(UnitImage(0, 2), before);
    EXPECT_EQ(List(), nullptr);

    // An empty row recalls nothing and asks nothing.
    Open(9);
    // Row 9 was never stored, so the key leaves both the unit and the popup alone.
    FKey(3);
    EXPECT_EQ(Box(), "no box");
    EXPECT_NE(List(), nullptr);
}

TEST_F(QuilloLibraryTest, QuestionsNameTheEntryWithTwoDigitsThenThree)
{
    // Two digits are a minimum width: 5 becomes 05, while 100 keeps its three digits.
    const struct {
        int number;
        const char* text;
    } cases[] = {{0, "Clear Library 00?"}, {5, "Clear Library 05?"}, {99, "Clear Library 99?"}, {100, "Clear Library 100?"}};
    for (const auto& c : cases) {
        char text[40];
        FormatQuilloLibQuestion("Clear Library", c.number, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(QuilloLibraryTest, TheRecallParameterButtonsChooseTheSectionsRecalled)
{
    const Image stored = StoreEntry(5, "GROUPS");
    CLCDCrsQuilloLibList* list = Open(5);
    ASSERT_NE(list, nullptr);
    // CLR, then GROUP MIX alone lit, with the mouse.
    CHMIPane* box = list->GetRootWindow()->GetFirstChild()->GetFirstChild()->GetNextSibling();
    // The box is found by its place in the pane tree and the buttons by coordinates inside it, so
    // a change of layout changes what the clicks hit.
    ASSERT_NE(box, nullptr);
    ClickPane(box, 150, 30);
    EXPECT_EQ(QuilloLibRecallBits, 0x0Fu) << "nothing lit";
    // Lighting a button clears its bit: 0x0F without 0x04 is 0x0B.
    ClickPane(box, 10, 120);
    EXPECT_EQ(QuilloLibRecallBits, 0x0Bu) << "GROUP MIX lit";

    Image expected = UnitImage(0, 2);
    CopyQuilloSections(expected.data(), stored.data(), kQuilloSectionGroupMix);
    FKey(3);
    // The filter mirrors the bits, with true for a section that is kept out: 0x0B sets 0, 1 and 3
    // and leaves 2, the groups, open.
    CLibRecallFilter& filter = CQuilloLibManager::GetFilter();
    EXPECT_TRUE(filter.Test(0) && filter.Test(1) && !filter.Test(2) && filter.Test(3)) << "the others kept";
    EXPECT_EQ(UnitImage(0, 2), expected) << "the groups alone";

    // Nothing lit: the unit keeps everything.
    QuilloLibRecallBits = 0x0F;
    const Image before = UnitImage(0, 2);
    Open(5);
    FKey(3);
    EXPECT_EQ(UnitImage(0, 2), before);
}

TEST_F(QuilloLibraryTest, ClearAsksAndALockedEntryShowsLockAndRefusesClear)
{
    StoreEntry(5, "OLD");
    CLCDCrsQuilloLibList* list = Open(5);
    FKey(5);
    EXPECT_EQ(Box(), "Clear Library 05? | CLEAR");
    // F7 gives the answer, here CLEAR; the same key later dismisses the locked message.
    FKey(7);
    EXPECT_FALSE(Data().IsUsed(5));
    EXPECT_NE(List(), nullptr) << "the popup stays";

    StoreEntry(5, "KEEP");
    list = List();
    FKey(6);  // LOCK
    EXPECT_TRUE(Data().IsProtected(5));
    auto* lock = dynamic_cast<CLCDFKeyLibList*>(HMIFKeyManager().GetShown(6));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->GetState(), 1) << "lit on a locked entry";
    // Drawing the row into a recording port lets the LOCK mark be checked as text instead of
    // pixels.
    graphtest::RecordingPort row;
    list->DrawItemText(row, 5);
    EXPECT_NE(row.text.find("LOCK"), std::string::npos) << row.text;
    // On a locked entry the message comes in place of the question, so F7 only closes it and the
    // entry survives.
    FKey(5);
    EXPECT_EQ(Box(), "The data is locked. | OK");
    FKey(7);
    EXPECT_TRUE(Data().IsUsed(5));
}

TEST_F(QuilloLibraryTest, TheUserLocksRefuseRecallWithAMessageAndClearSilently)
{
    StoreEntry(5, "LOCKED");
    SetUser(kRecallLock, 0);
    SetUser(kClearLock, 0);
    const Image before = UnitImage(0, 2);
    Open(5);
    FKey(3);
    EXPECT_EQ(Box(), "This operation is not allowed. | OK");
    EXPECT_EQ(UnitImage(0, 2), before);
    // The message has to go first, so that the next key reaches the library popup.
    FKey(7);
    FKey(5);
    EXPECT_EQ(Box(), "no box");
    EXPECT_TRUE(Data().IsUsed(5));
}

TEST_F(QuilloLibraryTest, StoreProposesTheUnitsNameAndStoresUnderTheEditedName)
{
    CLCDCrsQuilloLibList* list = Open(4);
    ASSERT_NE(list, nullptr);
    FKey(4);
    EXPECT_EQ(Title(), "LIBRARY STORE");
    CLCDCrsNameEdit* edit = CLCDCrsNameEdit::GetCurrent();
    ASSERT_NE(edit, nullptr);
    // Library names have 12 characters and unit names 8, so four blanks follow the unit's name,
    // while the blanks inside it stay.
    EXPECT_EQ(std::string(edit->GetBuffer()), "MON  L 2    ") << "8 characters, blanks kept, then blanks";

    // Turned on with the name popup already open: the first F7 then brings the question and the
    // second one stores.
    SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 1);
    edit->SetName("STAGE LEFT");
    FKey(7);
    EXPECT_EQ(Box(), "Store to Library 04? | STORE");
    FKey(7);
    ASSERT_TRUE(Data().IsUsed(4));
    char name[16];
    // The name comes back without the blanks that fill it up to 12 characters, unlike the edit
    // buffer checked further on.
    Data().GetName(4, name, true);
    EXPECT_STREQ(name, "STAGE LEFT");
    EXPECT_EQ(List(), nullptr) << "the store and the library popup close";

    // NAME EDIT renames the entry.
    Open(4);
    FKey(2);
    EXPECT_EQ(Title(), "NAME EDIT");
    // The first editor closed with the store popup, so the current one is fetched again.
    edit = CLCDCrsNameEdit::GetCurrent();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(std::string(edit->GetBuffer()), "STAGE LEFT  ");
    edit->SetName("STAGE RIGHT");
    FKey(7);
    Data().GetName(4, name, true);
    EXPECT_STREQ(name, "STAGE RIGHT");
    EXPECT_NE(List(), nullptr) << "the library popup stays";
}

TEST_F(QuilloLibraryTest, PicturesOfTheLibraryAndItsStorePopup)
{
    StoreEntry(0, "VOCAL MIX");
    StoreEntry(1, "DRUMS");
    StoreEntry(3, "KEYS");
    // Rows 0, 1 and 3 are used, row 1 is locked and row 2 is empty, so the picture shows all three
    // kinds of row. The bits set next leave GROUP MIX out, which puts lit and unlit buttons side
    // by side.
    Manager().SetProtect(1, true, kLibFlagsLocal);
    QuilloLibRecallBits = 0x04;
    Open(3);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/library_popup"));
    FKey(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/library_store"));
}

}  // namespace
