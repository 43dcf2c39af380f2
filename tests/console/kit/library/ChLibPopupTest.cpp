// The channel library popup behind the channel display's LIBRARY key, keys
// through the key manager: the first opening's recall parts, CLR, the
// output library on an AUX, the NAME EDIT closing with the kind, the flows
// of the shared keys (recall, preview, clear, lock, name edit) with their
// locks and messages, the store popup's number heading and proposal, and an
// entry name of 12 characters without terminator.
#include "console/kit/library/ChLibPopup.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/params/store/UserPrm.h"
#include "console/screens/channel/ChDispTestFixture.h"
#include "console/kit/library/LibFrame.h"
#include "console/kit/library/LibNameEdit.h"
#include "support/CaseName.h"
#include "support/LibraryStorage.h"
#include "support/ScopedGlobal.h"

namespace {

// As with the other rights, 1 allows and 0 refuses. Starting a preview needs the recall right too,
// while ending one does not.
constexpr PrmId kRecallAllowed = static_cast<PrmId>(0x1800090C);
constexpr PrmId kStoreAllowed = static_cast<PrmId>(0x1800080C);
// These are the numbers FKey and FindCmdr take in the library popup. Number 7 depends on the
// window in front: CLOSE in the library, STORE in the store popup.
constexpr int kFKeyPreview = 1, kFKeyNameEdit = 2, kFKeyRecall = 3, kFKeyStore = 4, kFKeyClear = 5, kFKeyLock = 6;
constexpr int kChDispLibraryKey = 3;

// The tests store entries from CH 1, open the library with the channel display's key and press
// keys as a user would. The high-pass frequency serves as the probe: an entry is stored with it at
// its minimum, the channel is then set to the maximum, and a return to the minimum shows that the
// entry was recalled.
class ChLibTest : public chdisptest::ChDispTest {
protected:
    void SetUp() override
    {
        ChDispTest::SetUp();
        test::MakeLibraries();
        // A fatal failure in MakeLibraries only leaves that function, so it is checked here before
        // going on. GoogleTest still calls TearDown after a failed SetUp.
        if (HasFatalFailure()) return;
        SetUser(kRecallAllowed, 1);
        SetUser(kStoreAllowed, 1);
        // With the recall and store questions off, those keys act at once. The clear question is
        // not affected and still appears.
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 0);
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 0);
        firstOpening.emplace(gChLibFirstOpening, true);
    }
    void TearDown() override
    {
        // Windows are closed before the libraries are dropped, because an open popup's list refers
        // to a library manager.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        firstOpening.reset();
        Ticks(2);
        test::DropLibraries();
        ChDispTest::TearDown();
    }

    // Searches all windows by type and not just the front one, so the library is found while a
    // message or NAME EDIT covers it. Null means it has closed, which the tests use as their sign
    // of a finished recall or store.
    static CLCDWinPopupChLib* Library()
    {
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (auto* lib = dynamic_cast<CLCDWinPopupChLib*>(w)) return lib;
        return nullptr;
    }
    // Looked up anew on each call, so no list pointer is kept across a change of channel kind,
    // which switches the library shown.
    static CLCDCrsLibList* List() { return FindLibList(Library()); }
    static CHMIWindow* Focus() { return GetLCDWindowGroup()->GetFocusWindow(); }
    static std::string FocusTitle() { return Focus() && Focus()->GetTitle() ? Focus()->GetTitle() : ""; }
    // Empty when the front window is not a message box as well as when the box has no text, so an
    // empty result can stand for "no message".
    static std::string MessageText()
    {
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Focus());
        return box && box->GetText() ? box->GetText() : "";
    }
    void OpenLibrary()
    {
        FKey(kChDispLibraryKey);
        ASSERT_NE(Library(), nullptr);
        ASSERT_NE(List(), nullptr);
    }
    static CLibManager& Channels() { return *CLibManagerServer::GetManager(kLibKindCh); }
    // User entry n of the channel library, stored from CH 1.
    static void StoreUser(int n, const char* name)
    {
        // The record is 12 characters filled up with spaces and has no terminator: "A" becomes an
        // A and 11 spaces, and a 12-character name leaves no space at all.
        uint8_t record[12];
        std::fill(std::begin(record), std::end(record), ' ');
        for (int i = 0; i < 12 && name[i]; ++i) record[i] = static_cast<uint8_t>(name[i]);
        ASSERT_EQ(Channels().Store(n, kTargetChCh, 0, record, kLibFlagsLocal), kLibDone);
    }
    // The list on row `row` (the presets come first).
    void GoTo(int row)
    {
        // The row is set directly in the list, without cursor keys, and the ticks let the popup
        // take up the new row before a key is pressed.
        List()->GetList().SetCurrent(row);
        Ticks(4);
    }
    // Turns an entry number into a list row: with 17 presets, user entry 5 is row 22.
    int UserRow(int n) const { return List()->GetPresetCount() + n; }
    // The select button captioned `caption` in the popup (null: none).
    static CLCDCrsSelBtnBlueRev* Button(const char* caption)
    {
        for (auto* b : test::AllPanesOfType<CLCDCrsSelBtnBlueRev>(Library()))
            if (b->GetText() && std::string(b->GetText()) == caption) return b;
        return nullptr;
    }
    // Image index 1 is the lit picture. The captions come in pane order, so the lists the tests
    // compare with depend on that order.
    static std::vector<std::string> LitButtons()
    {
        std::vector<std::string> lit;
        for (auto* b : test::AllPanesOfType<CLCDCrsSelBtnBlueRev>(Library()))
            if (b->GetImageIndex() == 1) lit.push_back(b->GetText());
        return lit;
    }
    // Null when the library is closed or key n is of another type. In the key's state 1 is lit and
    // 2 unlit.
    static CLCDFKeyLibList* LibKey(int n)
    {
        return Library() ? dynamic_cast<CLCDFKeyLibList*>(Library()->FindCmdr(n, -1)) : nullptr;
    }
    // CH 1's high-pass frequency, which the first opening's choice recalls.
    int Hpf() { return Get(kTargetChCh, 0, kChPrmHpfFreq); }
    void SetHpf(int value) { Set(kTargetChCh, 0, kChPrmHpfFreq, value); }
    static int HpfMin() { return GetChPrmDesc(kChPrmHpfFreq, 0)->mMin; }
    static int HpfMax() { return GetChPrmDesc(kChPrmHpfFreq, 0)->mMax; }

    // Optional, so that the flag can be taken over in SetUp once the libraries exist and released
    // in TearDown after the windows have closed.
    std::optional<test::ScopedGlobal<bool>> firstOpening;  // every test opens it first
};

TEST_F(ChLibTest, TheFirstOpeningRecallsTheDynamicsAndEqThenClrRecallsNothingFiltered)
{
    SetHpf(HpfMin());
    StoreUser(0, "LOW CUT");
    OpenLibrary();
    EXPECT_EQ(FocusTitle(), "CHANNEL LIBRARY");
    EXPECT_EQ(LitButtons(), (std::vector<std::string>{"HPF", "Gate", "Comp", "EQ"}));

    // CLR: every button off, every filter bit with a button set.
    CLCDCrsSelBtnAllRev* clr = nullptr;
    for (auto* b : test::AllPanesOfType<CLCDCrsSelBtnAllRev>(Library()))
        if (std::string(b->GetText()) == "CLR") clr = b;
    ASSERT_NE(clr, nullptr);
    clr->Push();
    Ticks(2);
    EXPECT_TRUE(LitButtons().empty());
    // A set bit keeps its part out of a recall, so CLR sets the bits while the buttons go dark.
    for (int bit : {3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}) EXPECT_TRUE(ChLibInputFilter().Test(bit)) << bit;

    // The entry holds the minimum. Still finding the maximum after the recall proves that the
    // filter held the value back, while the closed popup proves that the recall itself ran.
    SetHpf(HpfMax());
    GoTo(UserRow(0));
    FKey(kFKeyRecall);
    EXPECT_EQ(Library(), nullptr) << "the recall worked and closed the popup";
    EXPECT_EQ(Hpf(), HpfMax()) << "the high-pass filter kept";

    // The output library keeps its own first choice: COMP, EQ, Limiter.
    Select(kTargetChAux, 1);
    OpenLibrary();
    EXPECT_EQ(FocusTitle(), "AUX/MTX/MAIN LIBRARY");
    EXPECT_EQ(LitButtons(), (std::vector<std::string>{"COMP", "EQ", "Limiter"}));
}

TEST_F(ChLibTest, AnAuxSelectionRetitlesItShowsTheOutputLibraryAndClosesItsNameEdit)
{
    StoreUser(0, "VOCAL");
    OpenLibrary();
    EXPECT_EQ(List()->GetLibManager(), &Channels());
    GoTo(UserRow(0));
    FKey(kFKeyNameEdit);
    ASSERT_EQ(FocusTitle(), "NAME EDIT");
    ASSERT_NE(dynamic_cast<CLCDWinPopupChLibNameEdit*>(Focus()), nullptr);

    // Changing the kind of channel while NAME EDIT is open closes only that window; the library
    // under it stays and switches to the output library.
    Select(kTargetChAux, 1);
    EXPECT_EQ(dynamic_cast<CLCDWinPopupChLibNameEdit*>(Focus()), nullptr) << "NAME EDIT closed";
    ASSERT_NE(Library(), nullptr);
    EXPECT_STREQ(Library()->GetTitle(), "AUX/MTX/MAIN LIBRARY");
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->GetLibManager(), CLibManagerServer::GetManager(kLibKindOutCh));
    // The RECALL PARAM box changes with the library: Delay is among the output buttons, and
    // Polarity is not.
    EXPECT_NE(Button("Delay"), nullptr) << "the output RECALL PARAM box";
    EXPECT_EQ(Button("Polarity"), nullptr);

    Select(kTargetChCh, 2);
    EXPECT_STREQ(Library()->GetTitle(), "CHANNEL LIBRARY");
}

TEST_F(ChLibTest, AuxOnlyIsDrawnWhileToMainIsAvailable)
{
    Select(kTargetChAux, 0);
    OpenLibrary();
    auto* toMain = test::FindPaneOfType<CLCDCrsSelBtnBlueRevAuxOnly>(Library());
    ASSERT_NE(toMain, nullptr);
    graphtest::RecordingPort port;
    // The recording port collects the text that is drawn. A second port is used after disabling
    // the button, so the text of the first drawing cannot be found again.
    toMain->DrawSelf(port);
    EXPECT_NE(port.text.find("(AUX ONLY)"), std::string::npos) << port.text;
    toMain->SetEnabled(false);
    graphtest::RecordingPort off;
    toMain->DrawSelf(off);
    EXPECT_EQ(off.text.find("(AUX ONLY)"), std::string::npos) << off.text;
}

// The flows of the shared keys, each on one kind of row.
enum class Row { Empty, Used, Locked, Newer, Preset };
struct FlowCase {
    const char* name;
    Row row;
    bool recallAllowed;
    int key;
    const char* message;  // the message shown, "" none
    bool libraryOpen;     // the library popup still open
};

class ChLibFlow : public ChLibTest, public ::testing::WithParamInterface<FlowCase> {
protected:
    // Sets up user entry 0 as used, 1 as locked, 2 as a newer version and leaves 3 empty, then
    // opens the library on the wanted row. The entries are stored first, with the high-pass
    // frequency at its minimum.
    void Prepare(Row row)
    {
        SetHpf(HpfMin());
        StoreUser(0, "USED");
        StoreUser(1, "LOCKED");
        ASSERT_EQ(Channels().SetProtect(1, true, kLibFlagsLocal), kLibDone);
        // Entry 2: every chunk but the name newer than this program reads.
        std::vector<uint8_t> raw(Channels().GetRawEntrySize(0));
        ASSERT_EQ(Channels().ReadRawEntry(0, raw.data()), kLibDone);
        // Chunks start at byte 8 with a four-byte header: an id, a version and a length with the
        // high byte first. Length bytes 01 04 give 260, so the next header is 264 bytes on. The
        // bound keeps the whole header inside the buffer.
        for (size_t p = 8; p + 4 <= raw.size(); p += 4 + static_cast<size_t>(raw[p + 2] << 8 | raw[p + 3]))
            if (raw[p] != 255) raw[p + 1] = 9;
        // The altered copy of entry 0 is written to entry 2, and entry 0 itself stays readable for
        // the Used row.
        ASSERT_EQ(Channels().SetRawData(2, raw.data(), static_cast<uint32_t>(raw.size()), kLibFlagsConsole), kLibDone);
        OpenLibrary();
        switch (row) {
        case Row::Empty: GoTo(UserRow(3)); break;
        case Row::Used: GoTo(UserRow(0)); break;
        case Row::Locked: GoTo(UserRow(1)); break;
        case Row::Newer: GoTo(UserRow(2)); break;
        case Row::Preset: GoTo(0); break;
        }
    }
};

TEST_P(ChLibFlow, KeyGivesItsMessageAndLeavesThePopups)
{
    const FlowCase& c = GetParam();
    Prepare(c.row);
    // The right is set after the popup has opened, so the keys must read it when pressed.
    SetUser(kRecallAllowed, c.recallAllowed ? 1 : 0);
    SetHpf(HpfMax());
    // Counted before the key, so that a window opened without a message is noticed as well.
    const size_t windows = GetLCDWindowGroup()->GetWindows().size();
    FKey(c.key);
    EXPECT_EQ(MessageText(), c.message);
    EXPECT_EQ(Library() != nullptr, c.libraryOpen);
    if (!*c.message && c.libraryOpen) {
        EXPECT_EQ(GetLCDWindowGroup()->GetWindows().size(), windows) << "nothing opened";
    }
    // Of all the cases only an allowed recall of the used entry may change the channel, bringing
    // the minimum from the entry. A refused preview or an unreadable version must leave the
    // maximum.
    const bool recalled = c.row == Row::Used && c.key == kFKeyRecall && c.recallAllowed;
    EXPECT_EQ(Hpf(), recalled ? HpfMin() : HpfMax()) << "the channel changes only on a recall";
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChLibFlow,
    ::testing::Values(
        FlowCase{"RecallOfAnEmptyRowDoesNothing", Row::Empty, true, kFKeyRecall, "", true},
        FlowCase{"RecallClosesThePopup", Row::Used, true, kFKeyRecall, "", false},
        FlowCase{"RecallOfANewerVersionSaysSo", Row::Newer, true, kFKeyRecall, "The data is unknown version.", true},
        FlowCase{"RecallLockRefusesRecall", Row::Used, false, kFKeyRecall, "This operation is not allowed.", true},
        FlowCase{"RecallLockRefusesAPreview", Row::Used, false, kFKeyPreview, "This operation is not allowed.", true},
        FlowCase{"ClearOfALockedEntrySaysSo", Row::Locked, true, kFKeyClear, "The data is locked.", true},
        FlowCase{"ClearOfAPresetDoesNothing", Row::Preset, true, kFKeyClear, "", true},
        FlowCase{"NameEditOfAnEmptyRowOpensNothing", Row::Empty, true, kFKeyNameEdit, "", true},
        FlowCase{"NameEditOfAPresetOpensNothing", Row::Preset, true, kFKeyNameEdit, "", true},
        FlowCase{"NameEditOfALockedEntrySaysSo", Row::Locked, true, kFKeyNameEdit, "The data is locked.", true},
        FlowCase{"ClearOfAUsedEntryAsks", Row::Used, true, kFKeyClear, "Clear Library U000?", true}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST_F(ChLibTest, APreviewEndsWithRestoreOnAMoveAndUnderTheRecallLock)
{
    SetHpf(HpfMin());
    StoreUser(0, "ZERO");
    SetHpf(HpfMax());
    OpenLibrary();
    GoTo(UserRow(0));
    FKey(kFKeyPreview);
    ASSERT_TRUE(List()->IsPreviewing());
    EXPECT_EQ(LibKey(kFKeyPreview)->GetState(), 1) << "PREVIEW lit";
    EXPECT_EQ(Hpf(), HpfMin()) << "previewed";

    // Moving the cursor is enough to end the preview: the frequency goes from the entry's minimum
    // back to the maximum the channel had before.
    Key(kHMIKeyCursorDown);
    EXPECT_FALSE(List()->IsPreviewing());
    EXPECT_EQ(Hpf(), HpfMax()) << "restored";
    EXPECT_EQ(LibKey(kFKeyPreview)->GetState(), 2) << "PREVIEW unlit";

    // Under the recall lock a running preview still ends.
    GoTo(UserRow(0));
    FKey(kFKeyPreview);
    ASSERT_TRUE(List()->IsPreviewing());
    // The right is withdrawn while the preview runs. The second press must still end it without a
    // message, or the channel would be left with the previewed settings.
    SetUser(kRecallAllowed, 0);
    FKey(kFKeyPreview);
    EXPECT_FALSE(List()->IsPreviewing());
    EXPECT_EQ(MessageText(), "");
    EXPECT_EQ(Hpf(), HpfMax());

    // Closing the popup ends a preview too.
    SetUser(kRecallAllowed, 1);
    FKey(kFKeyPreview);
    ASSERT_TRUE(List()->IsPreviewing());
    FKey(7);  // CLOSE
    EXPECT_EQ(Library(), nullptr);
    EXPECT_EQ(Hpf(), HpfMax()) << "restored on closing";
}

TEST_F(ChLibTest, LockIsLitOnALockedRowAndUnlitOnTheNextAndTogglesTheEntry)
{
    StoreUser(0, "A");
    StoreUser(1, "B");
    OpenLibrary();
    GoTo(UserRow(0));
    FKey(kFKeyLock);
    EXPECT_TRUE(Channels().IsEntryProtected(0));
    EXPECT_EQ(LibKey(kFKeyLock)->GetState(), 1);
    // The next row, B, is not locked, so the lamp goes out: it follows the current row and not the
    // last press. Going back up makes the second press act on entry 0 again.
    Key(kHMIKeyCursorDown);
    EXPECT_EQ(LibKey(kFKeyLock)->GetState(), 2);
    Key(kHMIKeyCursorUp);
    FKey(kFKeyLock);
    EXPECT_FALSE(Channels().IsEntryProtected(0));
}

TEST_F(ChLibTest, StoreProposesTheChannelsNameStoresAndClosesTheLibrary)
{
    SetTargetChName("KICK", kTargetChCh, 0);
    OpenLibrary();
    GoTo(UserRow(5));
    FKey(kFKeyStore);
    ASSERT_EQ(FocusTitle(), "LIBRARY STORE");
    auto* edit = dynamic_cast<CLCDCrsLibNameEdit*>(CLCDCrsNameEdit::GetCurrent());
    ASSERT_NE(edit, nullptr);
    // Only the first four characters are compared, which leaves open how the rest of the buffer is
    // filled.
    EXPECT_EQ(std::string(edit->GetBuffer()).substr(0, 4), "KICK");
    FKey(7);  // STORE, the question off
    EXPECT_EQ(Library(), nullptr);
    // With the screen in front again, the store popup has closed along with the library.
    EXPECT_EQ(Focus(), Screen());
    // The buffer is larger than the 12 characters of a name and zeroed, so the text read into it
    // ends in a terminator.
    char name[16] = {};
    Channels().GetLibData()->GetName(5, name, true);
    EXPECT_STREQ(name, "KICK");
}

TEST_F(ChLibTest, TheNumberHeadingHasTwoDigitsForAHundredRows)
{
    OpenLibrary();
    GoTo(UserRow(5));
    FKey(kFKeyStore);
    ASSERT_EQ(FocusTitle(), "LIBRARY STORE");
    const std::vector<CHMIPaneGen*> heads = test::AllPanesOfType<CHMIPaneGen>(Focus());
    // Checked before the headings are used by index: the first draws the window title, the second
    // the number heading.
    ASSERT_EQ(heads.size(), 2u);
    graphtest::RecordingPort title;
    DrawLibWindowTitle(heads[0], title, 0);
    EXPECT_EQ(title.text, "CHANNEL LIBRARY");
    const struct {
        int rows;
        const char* text;
    } cases[] = {{117, "U005 NAME"}, {100, "U05 NAME"}, {101, "U005 NAME"}, {10, "U005 NAME"}};
    // The width depends on the list's row count and not on the entry number: exactly 100 rows give
    // "U05", while 101, 117 and even 10 rows give "U005". Only the count is changed; the entry
    // stays number 5.
    for (const auto& c : cases) {
        List()->GetList().SetCount(c.rows);
        graphtest::RecordingPort port;
        DrawEntryNumberTitle(heads[1], port, 0);
        EXPECT_EQ(port.text, c.text) << c.rows << " rows";
    }
}

TEST_F(ChLibTest, ATwelveCharacterNameWithoutTerminatorShowsAsTwelve)
{
    // All 12 characters are used, so neither a space nor a terminator marks the end of the stored
    // name. Both the list and the edit buffer must stop after the L.
    StoreUser(0, "ABCDEFGHIJKL");
    OpenLibrary();
    GoTo(UserRow(0));
    char name[16] = {};
    List()->GetRowName(UserRow(0), name);
    EXPECT_STREQ(name, "ABCDEFGHIJKL");
    FKey(kFKeyNameEdit);
    auto* edit = dynamic_cast<CLCDCrsLibNameEdit*>(CLCDCrsNameEdit::GetCurrent());
    ASSERT_NE(edit, nullptr);
    EXPECT_STREQ(edit->GetBuffer(), "ABCDEFGHIJKL");
}

}  // namespace
