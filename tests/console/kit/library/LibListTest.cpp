// The library list over a library with factory presets (the gate library):
// preset rows first with their letter, number and PRESET box, the dial's
// steps gathered for the periodic tick, Shift's half page, preset rows
// refusing clear, store and name edit without a word, and the store popup's
// question and store.
#include "console/kit/library/LibList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/hmi/input/HMIKey.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/data/library/LibData.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/UserPrm.h"
#include "console/kit/library/LibNameEdit.h"
#include "support/GraphTestSupport.h"
#include "support/LibraryStack.h"
#include "support/LcdWidgetFixture.h"
#include "support/ScopedGlobal.h"

namespace {

// Shift is a plain flag here, so a test holds or releases the key by assigning it. It starts
// released, and a test that never sets it sees the unshifted behaviour.
struct ShiftWidgetKeys : lcdwidgettest::WidgetKeys {
    bool IsShiftDown() override { return shift; }
    bool shift = false;
};

class LibListTest : public lcdwidgettest::LcdWidgets {
protected:
    // The order matters: the keys are in place before the window opens, and the libraries exist
    // before the gate manager is looked up. The list gets pointers to that manager and to
    // position, so both have to outlive the window.
    void SetUp() override
    {
        LcdWidgets::SetUp();
        UseKeys(shiftKeys);
        libraries = std::make_unique<test::LibraryStack>();
        CLibManager* gate = CLibManagerServer::GetManager(kLibKindGate);
        ASSERT_NE(gate, nullptr);
        OpenScreen([gate, this](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsLibList>(HMIPt(10, 10), HMISz(282, 165), 8, nullptr, gate, &position);
        });
        // The list belongs to the window and is only borrowed here. The pointer is good while that
        // window stays open.
        list = FindLibList(GetLCDWindowGroup()->GetFocusWindow());
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        // The window goes first, with a tick after it, because its list still refers to a library
        // manager that libraries.reset() takes away.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        libraries.reset();
        LcdWidgets::TearDown();
    }
    // Draws the row into a recording port and returns the text that arrived there, so the tests
    // check what the user would read and not the stored data.
    std::string RowText(int row)
    {
        graphtest::RecordingPort port;
        list->DrawItemText(port, row);
        return port.text;
    }
    static int Windows() { return static_cast<int>(GetLCDWindowGroup()->GetWindows().size()); }
    static void TickMs(int ms)
    {
        // Integer division: only whole ticks are run, a remainder is dropped, and a time shorter
        // than kTickMs runs none.
        for (int t = 0; t < ms / CHMIPeriodicalService::kTickMs; ++t) GetHMIPeriodicalService()->TickAll();
    }

    std::unique_ptr<test::LibraryStack> libraries;
    ShiftWidgetKeys shiftKeys;
    SHMIScrollPosition position;
    CLCDCrsLibList* list = nullptr;
};

// Row numbers run through both groups: with p presets, row p + n is user entry n. The letter and
// number on the row restart at the group change, so row p + 12 reads U012.
TEST_F(LibListTest, PresetRowsComeFirstThenTheUserEntriesNumberedFromZero)
{
    const int presets = list->GetPresetCount();
    // Without a preset, row 0 would be a user entry and the checks on the preset row would have
    // nothing to look at.
    ASSERT_GT(presets, 0);
    CLibData* users = CLibManagerServer::GetManager(kLibKindGate)->GetLibData();
    EXPECT_EQ(list->GetList().GetCount(), presets + users->GetEntryCount());

    const std::string first = RowText(0);
    EXPECT_EQ(first.substr(0, 4), "P000");
    EXPECT_NE(first.find("PRESET"), std::string::npos) << first;
    const std::string user = RowText(presets);
    EXPECT_EQ(user.substr(0, 4), "U000");
    // The libraries are made anew for each test and nothing has been stored yet, so the first user
    // entry still shows as empty.
    EXPECT_NE(user.find("NO DATA"), std::string::npos) << user;
    EXPECT_EQ(user.find("PRESET"), std::string::npos);
    EXPECT_EQ(RowText(presets + 12).substr(0, 4), "U012");
}

// Steps are only added up by OnValueStep; the periodic tick applies the sum. A negative step moves
// down the list, so five steps of -1 from row 10 end on row 15.
TEST_F(LibListTest, DialStepsWaitForTheNextTickAndMoveOnce)
{
    list->GetList().SetCurrent(10);
    for (int i = 0; i < 5; ++i) list->OnValueStep(-1, 0);
    EXPECT_EQ(list->GetList().GetCurrent(), 10) << "nothing moves at once";
    TickMs(100);
    EXPECT_EQ(list->GetList().GetCurrent(), 15);
    EXPECT_EQ(list->GetPendingSteps(), 0);
    // A second wait shows that the sum was used up by the first move. If it were kept, the list
    // would run on to row 20.
    TickMs(100);
    EXPECT_EQ(list->GetList().GetCurrent(), 15);
}

// Half a page is the row count halved: 8 rows give 4, so Shift goes from 11 to 15 and back to 11.
// The key is reported as handled even when there is no row left to move to.
TEST_F(LibListTest, CursorKeysMoveOneRowOrHalfAPageWithShift)
{
    list->GetList().SetCurrent(10);
    EXPECT_TRUE(list->OnKeyEvent(kHMIKeyCursorDown));
    EXPECT_EQ(list->GetList().GetCurrent(), 11);
    shiftKeys.shift = true;
    EXPECT_TRUE(list->OnKeyEvent(kHMIKeyCursorDown));
    EXPECT_EQ(list->GetList().GetCurrent(), 15) << "8 rows: 4";
    EXPECT_TRUE(list->OnKeyEvent(kHMIKeyCursorUp));
    EXPECT_EQ(list->GetList().GetCurrent(), 11);
    list->GetList().SetCurrent(list->GetList().GetCount() - 1);
    EXPECT_TRUE(list->OnKeyEvent(kHMIKeyCursorDown)) << "taken at the end too";
}

// A refusal shows only in the false result. A message would be a window of its own, so an
// unchanged window count proves that none was opened.
TEST_F(LibListTest, PresetRowsRefuseClearStoreAndNameEditSilently)
{
    list->GetList().SetCurrent(0);
    // The library screen is itself in this count, so the checks compare with the count taken here
    // and not with zero.
    const int before = Windows();
    EXPECT_FALSE(list->RequestClear());
    EXPECT_FALSE(list->CanModifyCurrent());
    EXPECT_FALSE(list->ToggleLock());
    EXPECT_EQ(Windows(), before) << "no message";
    // An empty user row: nothing to recall or clear either.
    list->GetList().SetCurrent(list->GetPresetCount());
    EXPECT_FALSE(list->RequestRecall(nullptr));
    EXPECT_FALSE(list->RequestClear());
    EXPECT_EQ(Windows(), before);
}

// A list of 10 presets and 200 user entries (9 rows shown) with the LCD's
// F-key manager: the row letters and numbers of the questions, the dial's
// single move and bar rebuild, and Shift's half page at the end.
class CountedLibData : public CLibData {
public:
    // One flag answers for all entries, so a whole library is either used or empty. The base class
    // gets a null pointer, as these entries have no storage behind them.
    CountedLibData(int count, bool used) : CLibData(nullptr), mCount(count), mUsed(used) {}
    bool IsUsed(int) override { return mUsed; }
    bool IsProtected(int) override { return false; }
    bool IsPreset() override { return false; }
    int GetEntryCount() override { return mCount; }
    // The buffer must have room for 13 bytes: 12 characters and the terminator. The longest name
    // in these tests, "ENTRY 199", takes 9 characters.
    bool GetName(int number, char* buffer, bool) override
    {
        std::snprintf(buffer, 13, "ENTRY %d", number);
        return true;
    }
    int GetDataSize() override { return 4; }
    // Capture and recall report success without touching the data passed in, so a test can't use
    // them to check contents.
    bool CaptureData(void*, int, int) override { return true; }
    bool RecallData(void*, int, int, CLibRecallFilter*) override { return true; }
    int ReadBody(CLibByteStream&, void*) override { return 0; }
    bool WriteBody(CLibByteStream&, void*, const char*, const uint8_t*) override { return false; }
    void ConvertEndian(void*) override {}

private:
    int mCount;
    bool mUsed;
};

// Counts the rebuilds of the F-key bar of its window.
struct CountingFKeys : CHMIFKeyHandler {
    using CHMIFKeyHandler::CHMIFKeyHandler;
    bool FillBuffer(CHMIFKeyBuffer& buffer) override
    {
        // Counted before the base class runs, so a fill counts whatever its result is.
        ++fills;
        return CHMIFKeyHandler::FillBuffer(buffer);
    }
    int fills = 0;
};

// The list runs over the users server, which has the presets server attached: rows 0 to 9 are
// presets and rows 10 to 209 are user entries. All of them count as used.
class LibListRowsTest : public lcdwidgettest::LcdWidgets {
protected:
    void SetUp() override
    {
        LcdWidgets::SetUp();
        UseKeys(shiftKeys);
        // The manager has to exist before it can be made the current one, and both steps come
        // before the window opens.
        CreateLCDFKeyManager();
        currentFKeys.emplace(GetLCDFKeyManager());
        OpenScreen([this](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsLibList>(HMIPt(10, 10), HMISz(282, 185), 9, nullptr, &users, &position);
        });
        list = FindLibList(GetLCDWindowGroup()->GetFocusWindow());
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        // SetUp in reverse: the window closes while the F-key manager is still there, then the
        // manager stops being the current one, and only then is it destroyed.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        currentFKeys.reset();
        DestroyLCDFKeyManager();
        LcdWidgets::TearDown();
    }

    // The declaration order matters: each server takes the address of its data, and users also
    // takes that of presets. Members are destroyed in reverse, so nothing is left pointing to a
    // member that is already gone.
    CountedLibData presetData{10, true};
    CountedLibData userData{200, true};
    CLibManagerServer presets{&presetData};
    CLibManagerServer users{&userData, nullptr, -1, &presets};
    lcdwidgettest::ShiftWidgetKeys shiftKeys;
    std::optional<ScopedFKeyManager> currentFKeys;  // the LCD's, from SetUp to TearDown
    SHMIScrollPosition position;
    CLCDCrsLibList* list = nullptr;
};

// The question uses the same letter and number as the row. With 10 presets, row 10 becomes U000
// (10 - 10) and row 9, the last preset, stays P009.
TEST_F(LibListRowsTest, RowTenIsTheFirstUserEntryInTheQuestions)
{
    ASSERT_EQ(list->GetList().GetCount(), 210);
    list->GetList().SetCurrent(10);
    char text[48];
    list->FormatRowQuestion("Recall from Library", text, sizeof text);
    EXPECT_STREQ(text, "Recall from Library U000?");
    list->FormatRowQuestion("Clear Library", text, sizeof text);
    EXPECT_STREQ(text, "Clear Library U000?");
    list->GetList().SetCurrent(9);
    list->FormatRowQuestion("Store to Library", text, sizeof text);
    EXPECT_STREQ(text, "Store to Library P009?");
}

TEST_F(LibListRowsTest, FiveDetentsMoveOnceAndRebuildTheBarOnce)
{
    list->GetList().SetCurrent(20);
    // Lets the work caused by SetCurrent(20) finish before the counter exists. Otherwise a bar
    // rebuild from this preparation could be counted with the one under test.
    lcdtest::Tick(4);
    CountingFKeys counter(list->GetRootWindow());
    // Five separate calls stand for five detents. They must end as one move from 20 to 25 with one
    // rebuild of the bar, not as five of each.
    for (int i = 0; i < 5; ++i) list->OnValueStep(-1, 0);
    EXPECT_EQ(list->GetList().GetCurrent(), 20);
    lcdtest::Tick(10);
    EXPECT_EQ(list->GetList().GetCurrent(), 25);
    EXPECT_EQ(counter.fills, 1);
}

// An odd page rounds down: 9 / 2 is 4, so row 100 goes to 104. The repeat lives on only while the
// cursor moves.
TEST_F(LibListRowsTest, ShiftDownOnNineRowsMovesFourAndStopsTheRepeatAtTheEnd)
{
    shiftKeys.shift = true;
    list->GetList().SetCurrent(100);
    // The repeat is started by hand, so that there is a running one for the key handling to keep
    // or cancel.
    shiftKeys.StartRepeat(kHMIKeyCursorDown);
    EXPECT_TRUE(Key(kHMIKeyCursorDown));
    EXPECT_EQ(list->GetList().GetCurrent(), 104);
    EXPECT_TRUE(shiftKeys.IsRunning()) << "a move keeps the repeat";
    list->GetList().SetCurrent(209);
    EXPECT_TRUE(Key(kHMIKeyCursorDown));
    EXPECT_EQ(list->GetList().GetCurrent(), 209);
    EXPECT_FALSE(shiftKeys.IsRunning()) << "no move at the last row: the repeat is cancelled";
}

// A library's store popup over the list: the store name edit and STORE,
// with the store allowed and its confirmation on.
class LibStoreTest : public LibListTest {
protected:
    // The list is opened by the base class first. The user store is then built over the cleared
    // record and put behind both globals, and only after that are the two settings written,
    // because they go through gPrmUsrPrmRW.
    void SetUp() override
    {
        LibListTest::SetUp();
        CUserPrm::Init(userRecord.data(), 0, nullptr, 1);
        userStore = std::make_unique<CPrmUsrPrmRW>(userRecord.data());
        userRW.emplace(gPrmUsrPrmRW, userStore.get());
        localUser.emplace(gLocalUsrPrmRW, userStore.get());
        gPrmUsrPrmRW->Set(static_cast<PrmId>(0x1800080C), 1);  // store allowed
        gPrmUsrPrmRW->Set(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 1);
        // This only builds the script. A test opens it itself after choosing the row, with the
        // list's window as the argument.
        storePopup = CHMIScriptBuilder()
                         .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 170), "LIBRARY STORE", nullptr)
                         .Children([](CHMIScriptBuilder& b) {
                             b.Add<CLCDCrsLibStoreNameEdit>(HMIPt(20, 20));
                             b.Add<CLCDFKeyCmdr>(7, "STORE", &LibStoreKeyAction, 0);
                         })
                         .Build();
    }
    // The base class closes the windows while the user store is still in place. The globals are
    // then put back before the store they pointed to is freed.
    void TearDown() override
    {
        LibListTest::TearDown();
        localUser.reset();
        userRW.reset();
        userStore.reset();
    }
    static CHMIWindow* Focus() { return GetLCDWindowGroup()->GetFocusWindow(); }
    // Presses whatever key 7 is in the focus window, so the same call serves the popup's STORE and
    // then the question's. It gives false when no window has the focus, when that window has no
    // key 7, or when the key refuses.
    static bool PressKey7()
    {
        CHMIFKeyCmdr* key = Focus() ? Focus()->FindCmdr(7, -1) : nullptr;
        const bool done = key && key->Execute();
        lcdtest::Tick(2);
        return done;
    }

    // Declared before userStore, which works on these bytes, so the record is destroyed after it.
    std::vector<uint8_t> userRecord = std::vector<uint8_t>(4096);
    std::unique_ptr<CPrmUsrPrmRW> userStore;
    // The user store over userRecord from SetUp to TearDown.
    std::optional<test::ScopedGlobal<CPrmUsrPrmRW*>> userRW;
    std::optional<test::ScopedGlobal<CPrmRW*>> localUser;
    CHMIScript storePopup;
};

// The row is three past the presets, so the question must say U003 and the data must land in user
// entry 3. The name comes from the edit field and not from the entry, which is still empty.
TEST_F(LibStoreTest, StoreAsksWithTheRowsLetterAndNumberAndTheAnswerStoresUnderTheEditedName)
{
    const int row = list->GetPresetCount() + 3;
    list->GetList().SetCurrent(row);
    ASSERT_NE(OpenWindowScriptWithArg(&storePopup, list->GetRootWindow()), nullptr);
    lcdtest::Tick(2);
    auto* edit = dynamic_cast<CLCDCrsLibNameEdit*>(CLCDCrsNameEdit::GetCurrent());
    ASSERT_NE(edit, nullptr);
    // The edit field has to have found the list behind the popup, since that list's current row
    // decides where the store goes.
    ASSERT_EQ(edit->GetLibList(), list);
    edit->SetName("KICK GATE");

    ASSERT_TRUE(PressKey7());
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Focus());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetText(), "Store to Library U003?");
    EXPECT_STREQ(box->GetBtnLabel(), "STORE");
    CLibData* users = CLibManagerServer::GetManager(kLibKindGate)->GetLibData();
    EXPECT_FALSE(users->IsUsed(3)) << "nothing before the answer";

    // The question has the focus now, so this second press is the answer to it.
    PressKey7();
    ASSERT_TRUE(users->IsUsed(3));
    char name[24] = {};
    users->GetName(3, name, true);
    EXPECT_STREQ(name, "KICK GATE");
    // The list's own window is among those closed, so list must not be used after this point.
    EXPECT_EQ(Windows(), 0) << "the library window closes, and the store popup with it";
}

}  // namespace
