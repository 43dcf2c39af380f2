// The name edit: typing, deleting and inserting, the cursor keys and a
// click, the F-key actions, the history, a locked control, the encoder
// stepping through a character table, loading and storing through the
// screen's class, the password edit, and which edit is current.
#include "console/widgets/lcd/LCDCrsNameEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/hmi/input/HMIKey.h"
#include "support/ControlTestKit.h"
#include "support/WidgetTestKit.h"

namespace {

using widgettest::WidgetScreens;

// A screen's edit of N characters: loads `gLoaded`, records what it stores.
std::string gLoaded;
// Gets one entry for each StoreName call, so an empty list means nothing was stored since it was
// last cleared. Both globals outlive the windows, which is why SetUp clears them for each test.
std::vector<std::string> gStored;
// The length is part of the type because the script creates the pane with a stream and a parent
// only, leaving no constructor argument for it.
template <int N>
class ScreenEdit : public CLCDCrsNameEdit {
public:
    ScreenEdit(CDataStream& stream, CHMIPane* parent) : CLCDCrsNameEdit(stream, parent, N) {}
    // Copies at most the characters gLoaded has and adds neither blanks nor a terminator. For
    // "KICK" four characters are written, and the padding to six is left to the edit.
    void LoadName(char* buffer, int length) override { gLoaded.copy(buffer, static_cast<size_t>(length)); }
    void StoreName(const char* buffer, int length) override
    {
        gStored.push_back(std::string(buffer, static_cast<size_t>(length)));
    }
};
using Edit6 = ScreenEdit<6>;

// LoadName offers gLoaded just as the plain edit does, so the password test can show that the edit
// starts empty even when there is a name to load.
template <int N>
class Password : public CLCDCrsNameEditPW {
public:
    Password(CDataStream& stream, CHMIPane* parent) : CLCDCrsNameEditPW(stream, parent, N) {}
    void LoadName(char* buffer, int length) override { gLoaded.copy(buffer, static_cast<size_t>(length)); }
};

// Key code of a typed character.
int Char(int c)
{
    // The character fills the low seven bits and 17 lies above them: 'x' is 120, which gives 17 *
    // 128 + 120 = 2296. The shift binds before the OR.
    return 17 << 7 | (c & 127);
}

class NameEdits : public WidgetScreens {
protected:
    void SetUp() override
    {
        WidgetScreens::SetUp();
        gLoaded.clear();
        gStored.clear();
    }
    // A screen with one edit of 6 characters holding `name`, focused.
    template <class E = Edit6>
    E* Open(const std::string& name)
    {
        gLoaded = name;
        CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) { b.Add<E>(HMIPt(100, 100)); });
        // The name is needed only while the window is built; emptied here, it cannot come back
        // through a later load.
        gLoaded.clear();
        return Nth<E>(w, 0);
    }
    // Built with the edit's length rather than up to a terminator, so the padding blanks are part
    // of what the tests compare.
    static std::string Name(CLCDCrsNameEdit* e) { return std::string(e->GetBuffer(), static_cast<size_t>(e->GetLength())); }
    // Moves the position by clicking on a character.
    void ClickChar(int index) { Press(HMIPt(100 + 9 * index + 4, 105)), Release(); }
};

TEST_F(NameEdits, ANameIsLoadedPaddedAndTheFieldSizedByTheFont)
{
    Edit6* e = Open("KICK");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Name(e), "KICK  ");
    EXPECT_STREQ(e->GetSavedCopy(), "KICK  ");
    // Six characters of 9 pixels make the width of 54; ClickChar counts on the same 9 pixels a
    // character.
    EXPECT_EQ(e->CHMIPane::GetSize(), CHMIPoint(54, 14));
    EXPECT_EQ(e->GetId(), static_cast<int16_t>(CLCDCrsNameEdit::kPaneId));
    EXPECT_EQ(CLCDCrsNameEdit::FindInPane(e->GetRoot()), e);
    EXPECT_EQ(CLCDCrsNameEdit::GetCurrent(), e);
    // The edit is a pane and a cursor at once; the cast picks its cursor part, the type the focus
    // is kept in.
    EXPECT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(e));
}

TEST_F(NameEdits, TypingWritesAllowedCharactersAndMovesOn)
{
    struct Case {
        const char* table;
        int position;
        int c;
        bool used;
        const char* name;
        int after;
    };
    // A typed character overwrites and moves on, except at 5, the last position, where it stays.
    // 127 deletes the character at the position and 11 the one before it: at 3, 11 removes the C
    // and moves to 2, while at 0 it is refused. Without a table 'x' is allowed and 31 is not; with
    // one, only its characters are, so "ABC012 " takes '0' and refuses 'x'.
    const Case cases[] = {
        {nullptr, 0, 'x', true, "xBCDEF", 1},   {nullptr, 5, 'x', true, "ABCDEx", 5},
        {nullptr, 2, 31, false, "ABCDEF", 2},   {nullptr, 2, 127, true, "ABDEF ", 2},
        {nullptr, 5, 127, true, "ABCDE ", 5},   {nullptr, 0, 11, false, "ABCDEF", 0},
        {nullptr, 3, 11, true, "ABDEF ", 2},    {"ABC012 ", 1, 'x', false, "ABCDEF", 1},
        {"ABC012 ", 1, '0', true, "A0CDEF", 2},
    };
    for (const Case& c : cases) {
        Edit6* e = Open("ABCDEF");
        ASSERT_NE(e, nullptr);
        e->SetCharTable(c.table);
        e->SetCharPos(c.position);
        // Drops whatever was stored while the edit was opened and set up, so that only the key
        // counts.
        gStored.clear();
        EXPECT_EQ(Key(Char(c.c)), c.used) << c.c << " at " << c.position;
        EXPECT_EQ(Name(e), c.name) << c.c << " at " << c.position;
        EXPECT_EQ(e->GetPosition(), c.after) << c.c << " at " << c.position;
        EXPECT_EQ(gStored.empty(), Name(e) == "ABCDEF") << "every change is stored";
        // Each row needs its own edit with a fresh name, so the old one is closed before the next
        // is opened.
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(NameEdits, InsertAndDeleteShiftTheRestOfTheName)
{
    struct Case {
        int position;
        bool insert;
        const char* name;
    };
    // Inserting pushes the rest right and the last character drops out: at 2, "ABCDEF" becomes "AB
    // CDE". Deleting pulls the rest left and puts a blank at the end. At 5 there is no rest to
    // move, so both give "ABCDE ".
    const Case cases[] = {{0, true, " ABCDE"}, {2, true, "AB CDE"}, {5, true, "ABCDE "},
                          {0, false, "BCDEF "}, {5, false, "ABCDE "}};
    for (const Case& c : cases) {
        Edit6* e = Open("ABCDEF");
        e->SetCharPos(c.position);
        // The F-key actions are static and are given no edit; they work on the current one, which
        // is the edit just opened.
        EXPECT_TRUE(c.insert ? CLCDCrsNameEdit::FKeyInsert(0, nullptr) : CLCDCrsNameEdit::FKeyDelete(0, nullptr));
        EXPECT_EQ(Name(e), c.name) << c.position << (c.insert ? " insert" : " delete");
        Group().CloseWindows(-1, -1);
    }
}

TEST_F(NameEdits, CaseAndDigitKeysPutTheirCharacter)
{
    struct Case {
        const char* table;
        char fill;
        const char* start;
        bool digit;
        const char* name;
    };
    // The case key swaps the case of a letter and turns another character into 'A', as "5bc"
    // shows; the digit key puts '0'. If the table lacks the wanted character, the fill character
    // goes in instead: "abc " has no 'A', so "abc" becomes "-bc". The fill character itself need
    // not be in the table, as '-' is in neither.
    const Case cases[] = {
        {nullptr, ' ', "abc", false, "Abc   "}, {nullptr, ' ', "Abc", false, "abc   "},
        {nullptr, ' ', "5bc", false, "Abc   "}, {nullptr, ' ', "abc", true, "0bc   "},
        {"ABCabc ", '-', "abc", true, "-bc   "}, {"abc ", '-', "abc", false, "-bc   "},
    };
    for (const Case& c : cases) {
        Edit6* e = Open(c.start);
        e->SetCharTable(c.table);
        e->SetFillChar(c.fill);
        EXPECT_TRUE(c.digit ? CLCDCrsNameEdit::FKeyNum(0, nullptr) : CLCDCrsNameEdit::FKeyCase(0, nullptr));
        EXPECT_EQ(Name(e), c.name) << c.start << (c.digit ? " NUM" : " A/a");
        Group().CloseWindows(-1, -1);
    }
    // The loop has closed its last edit by now, so each action finds no current edit and reports
    // the key as unused.
    for (auto* action : {&CLCDCrsNameEdit::FKeyHistory, &CLCDCrsNameEdit::FKeyInsert, &CLCDCrsNameEdit::FKeyCase,
                         &CLCDCrsNameEdit::FKeyNum, &CLCDCrsNameEdit::FKeyDelete})
        EXPECT_FALSE(action(0, nullptr)) << "no name edit open";
}

// The edit uses left and right only while there is a character to move to. Left at 0 and right at
// 5, the last of the six, are reported as unused and the position stays.
TEST_F(NameEdits, TheCursorKeysAndAClickMoveThePosition)
{
    Edit6* e = Open("ABCDEF");
    EXPECT_FALSE(Key(kHMIKeyCursorLeft)) << "at the start the key goes on to the cursor (no neighbour here)";
    EXPECT_EQ(e->GetPosition(), 0);
    EXPECT_TRUE(Key(kHMIKeyCursorRight));
    EXPECT_EQ(e->GetPosition(), 1);
    // Presses at x = 100 + 9 * 4 + 4 = 140, near the middle of the fifth character.
    ClickChar(4);
    EXPECT_EQ(e->GetPosition(), 4);
    ClickChar(5);
    EXPECT_FALSE(Key(kHMIKeyCursorRight));
    EXPECT_EQ(e->GetPosition(), 5);
    EXPECT_TRUE(Key(kHMIKeyCursorLeft));
    EXPECT_EQ(e->GetPosition(), 4);
}

TEST_F(NameEdits, TheEncoderStepsThroughTheCharacterTable)
{
    Edit6* e = Open("B");
    EXPECT_TRUE(Key(kHMIKeyStepUp));
    EXPECT_EQ(Name(e)[0], 'C') << "without a table: the next character code";
    // From here the table sets the order: 'C' steps to 'E', although 'D' is next by code. At the
    // end of the table the key still counts as used, but the character stays.
    e->SetCharTable("ACE");
    EXPECT_TRUE(Key(kHMIKeyStepUp));
    EXPECT_EQ(Name(e)[0], 'E');
    EXPECT_TRUE(Key(kHMIKeyStepUp));
    EXPECT_EQ(Name(e)[0], 'E') << "the end of the table";
    EXPECT_TRUE(Key(kHMIKeyStepDown));
    EXPECT_EQ(Name(e)[0], 'C');
}

// Two keys, four F-key actions, Clear and SetName make eight tries, and none may get past the lock
// of the character control. At least seven refusals must have been shown.
TEST_F(NameEdits, ALockedControlLeavesTheNameAsItIs)
{
    ctrltest::SwitchLock lock;
    Edit6* e = Open("ABCDEF");
    e->GetCharControl()->SetLock(&lock);
    e->SetCharPos(2);
    EXPECT_FALSE(Key(Char('x')));
    EXPECT_FALSE(Key(Char(127)));
    CLCDCrsNameEdit::FKeyInsert(0, nullptr);
    CLCDCrsNameEdit::FKeyDelete(0, nullptr);
    CLCDCrsNameEdit::FKeyCase(0, nullptr);
    CLCDCrsNameEdit::FKeyNum(0, nullptr);
    e->Clear();
    e->SetName("OTHER");
    EXPECT_EQ(Name(e), "ABCDEF");
    EXPECT_GE(lock.shown, 7) << "each refusal is shown";
    // The lock is asked at each change, so the same edit takes Clear as soon as it opens.
    lock.locked = false;
    e->Clear();
    EXPECT_EQ(Name(e), "      ");
}

TEST_F(NameEdits, TheHistoryKeyLoadsTheEntriesThatDifferFromTheName)
{
    CUINameEditHistory history(6, 4);
    history.Add("BBB");
    // "AAA" was added last and so lies in front, but it matches the name in the edit. The first
    // press therefore passes over it and loads "BBB"; with two entries the presses then alternate.
    // A loaded entry becomes the saved copy too.
    history.Add("AAA");
    Edit6* e = Open("AAA");
    e->SetHistory(&history);
    EXPECT_TRUE(CLCDCrsNameEdit::FKeyHistory(0, nullptr));
    EXPECT_EQ(Name(e), "BBB   ");
    EXPECT_STREQ(e->GetSavedCopy(), "BBB   ");
    CLCDCrsNameEdit::FKeyHistory(0, nullptr);
    EXPECT_EQ(Name(e), "AAA   ");
    CLCDCrsNameEdit::FKeyHistory(0, nullptr);
    EXPECT_EQ(Name(e), "BBB   ");

    CUINameEditHistory same(6, 4);
    same.Add("BBB");
    e->SetHistory(&same);
    e->CommitName();
    CLCDCrsNameEdit::FKeyHistory(0, nullptr);
    EXPECT_EQ(Name(e), "BBB   ") << "no entry differs: nothing changes";
}

TEST_F(NameEdits, AddingMovesTheNameToTheFrontAndTheOldestDropsOff)
{
    struct Case {
        std::vector<std::string> before;
        const char* added;
        std::vector<std::string> after;
    };
    // `before` is listed from oldest to newest, `after` from entry 1, the newest. In the first row
    // "BBB" is already there and moves to the front, leaving no duplicate. In the second the list
    // is full, so "DDD", the oldest, drops off. An empty name is ignored, and "LONGNAME" is cut to
    // six characters.
    const Case cases[] = {
        {{"CCC", "BBB", "AAA"}, "BBB", {"BBB", "AAA", "CCC", ""}},
        {{"DDD", "CCC", "BBB", "AAA"}, "EEE", {"EEE", "AAA", "BBB", "CCC"}},
        {{"AAA"}, "", {"AAA", "", "", ""}},
        {{}, "LONGNAME", {"LONGNA", "", "", ""}},
    };
    for (const Case& c : cases) {
        CUINameEditHistory h(6, 4);
        for (const std::string& s : c.before) h.Add(s.c_str());
        h.Add(c.added);
        // Added in every row: a null name must leave the entries as they are.
        h.Add(nullptr);
        std::vector<std::string> entries;
        for (int i = 1; i <= 4; ++i) entries.push_back(h.GetEntry(i));
        EXPECT_EQ(entries, c.after) << c.added;
    }
    EXPECT_EQ(GetNameEditHistory().GetCount(), 16);
    EXPECT_EQ(GetNameEditHistory().GetNameLength(), 6);
}

// The name enters the history at the closing of the window, not while typing. The first edit
// closes unchanged and leaves the history empty; the second has its first character overwritten
// and enters as "XAA   ", with its padding.
TEST_F(NameEdits, AChangedNameGoesToTheHistoryWhenTheEditCloses)
{
    CUINameEditHistory history(6, 4);
    Edit6* e = Open("AAA");
    e->SetHistory(&history);
    Group().CloseWindows(-1, -1);
    EXPECT_STREQ(history.GetEntry(1), "") << "unchanged";
    e = Open("AAA");
    e->SetHistory(&history);
    Key(Char('X'));
    Group().CloseWindows(-1, -1);
    EXPECT_STREQ(history.GetEntry(1), "XAA   ");
    EXPECT_EQ(CLCDCrsNameEdit::GetCurrent(), nullptr);
}

// The position of a password edit runs from 0 to the entered length, not to the edit's size. After
// "ab" it stands at 2, just behind the last character, and the right key is refused there.
TEST_F(NameEdits, APasswordEditHidesWhatIsTypedAndKeepsTheCursorWithinIt)
{
    using PW = Password<8>;
    PW* e = Open<PW>("SECRET");
    ASSERT_NE(e, nullptr);
    char text[8] = {};
    EXPECT_EQ(e->GetName(text, 8), 0) << "starts empty: nothing stored is loaded";
    EXPECT_FALSE(Key(kHMIKeyCursorRight));
    EXPECT_EQ(e->GetPosition(), 0);
    EXPECT_TRUE(Key(Char('a')));
    EXPECT_TRUE(Key(Char('b')));
    EXPECT_EQ(e->GetEnteredLength(), 2);
    EXPECT_EQ(e->GetPosition(), 2);
    EXPECT_EQ(e->GetName(text, 8), 2);
    EXPECT_EQ(std::string(text, 2), "ab");
    EXPECT_FALSE(Key(kHMIKeyCursorRight)) << "not past the entered length";
    EXPECT_TRUE(Key(kHMIKeyCursorLeft));
    // The left key has moved the position to 1, so the blank lands between the two characters and
    // the length grows to 3. Deleting at the same place takes it out again.
    CLCDCrsNameEdit::FKeyInsert(0, nullptr);
    EXPECT_EQ(e->GetEnteredLength(), 3);
    // Read as a plain string, so the buffer must be terminated right after the entered characters,
    // without padding.
    EXPECT_EQ(std::string(e->GetBuffer()), "a b");
    CLCDCrsNameEdit::FKeyDelete(0, nullptr);
    EXPECT_EQ(std::string(e->GetBuffer()), "ab");
    e->Clear();
    EXPECT_EQ(e->GetEnteredLength(), 0);
    EXPECT_EQ(e->GetPosition(), 0);
    EXPECT_TRUE(gStored.empty()) << "the screen reads the password itself";
}

}  // namespace
