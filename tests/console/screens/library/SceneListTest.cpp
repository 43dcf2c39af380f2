// The SCENE screen, SCENE LIST EDIT and SCENE QUICKVIEW with their scene
// lists, keys through the key manager: the cursor and the selected scene
// following each other (dial, scene keys, a click, a project load's empty
// selection), the row texts and columns, the top row kept between
// openings, the clipboard keys with their questions and refusals, and a
// failing raw read.
#include "console/screens/library/SceneList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "console/data/library/LibData.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/SceneMsgWin.h"
#include "console/screens/library/SceneMemoryWindow.h"
#include "console/screens/library/SceneNameEdit.h"
#include "console/screens/library/SceneScreen.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "support/ConsoleTaskFixture.h"
#include "support/LibraryStack.h"
#include "support/ScopedGlobal.h"

namespace {

// This is the same id as kSceneStoreAllowed in the popup fixture, so one user right covers storing
// scenes and editing the list.
constexpr PrmId kSceneEditAllowed = static_cast<PrmId>(0x1800060C);
constexpr PrmId kSceneRecallAllowed = static_cast<PrmId>(0x1800070C);
// SCENE: F2 LIST EDIT, F3 PARAM EDIT, F6 LOCK.  SCENE LIST EDIT: F0 NAME
// EDIT, F1 COPY, F2 CUT, F3 PASTE, F4 INSERT, F6 LOCK, F7 CLOSE.
constexpr int kListEdit = 2, kParamEdit = 3, kLock = 6;
// These numbers overlap those of the SCENE screen: key 2 is LIST EDIT there and CUT here, key 3 is
// PARAM EDIT there and PASTE here. Which one a press means depends on the window that is open.
constexpr int kNameEdit = 0, kCopy = 1, kCut = 2, kPaste = 3, kInsert = 4, kClose = 7;
// The number equals kClose, so AnswerOK() first checks that a box is open; without one, the same
// key would close SCENE LIST EDIT.
constexpr int kOK = 7;  // a question's OK key

// A port that records each text it draws (pen and colour at its start) and
// the colour of each line.
struct TextPort : CHMIOffScreen8 {
    struct Run {
        CHMIPoint pen;
        int color;
        std::string text;
    };
    TextPort() : CHMIOffScreen8(720, 20) {}
    void BeginText() override
    {
        CHMIOffScreen8::BeginText();
        // The run is opened with an empty text that DrawGlyph() then fills one character at a
        // time, so pen and colour are those in force before the first glyph.
        runs.push_back({GetPen(), GetForeColor(), ""});
    }
    void DrawGlyph(int ch) override
    {
        // A glyph drawn before any BeginText() has no run to join, so it is drawn but not
        // recorded.
        if (!runs.empty()) runs.back().text += static_cast<char>(ch);
        CHMIOffScreen8::DrawGlyph(ch);
    }
    void DrawLine(int x1, int y1, int x2, int y2) override
    {
        lineColors.push_back(GetForeColor());
        CHMIOffScreen8::DrawLine(x1, y1, x2, y2);
    }
    // Matches the whole text and returns the first hit, or null. The pointer leads into runs, so
    // it holds only while the port lives and draws no further text.
    const Run* Find(const std::string& text) const
    {
        for (const Run& r : runs)
            if (r.text == text) return &r;
        return nullptr;
    }
    std::vector<Run> runs;
    std::vector<int> lineColors;
};

// Counts the selections the scene manager announces.
struct SelectionCounter : CTargetSceneListener {
    void OnSelectedNumberChanged() override { ++count; }
    int count = 0;
};

// Scene data whose raw reads fail (the manager answers -3).
class UnreadableScenes : public CLibDataScene {
public:
    using CLibDataScene::CLibDataScene;
    // Only the raw read is replaced; names and presence still come from the base class, so the
    // list looks normal while copy and cut fail.
    bool ReadRawEntry(int, uint8_t*) override { return false; }
};

// Each test starts with scenes 0 to 7 stored under the names "SCENE 0" to "SCENE 7", scene 0
// selected, both user rights granted and the store and recall confirmations off. Tests that need
// an empty scene use a number from 8 up.
class SceneListTest : public consoletest::ConsoleTaskTest {
protected:
    void SetUp() override
    {
        ConsoleTaskTest::SetUp();
        // The top row is a static shared by the scene lists, so without this guard a test that
        // scrolled would change where the next one starts.
        top.emplace(CLCDCrsSceneListBase::sSceneListTop, 0);
        // The libraries come first, then the scene manager, then the key handlers; TearDown()
        // takes them away in the opposite order.
        libraries = std::make_unique<test::LibraryStack>();
        CreateSceneManager();
        CreateSceneKeyHandlers();
        SetUser(kSceneEditAllowed, 1);
        SetUser(kSceneRecallAllowed, 1);
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 0);
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 0);
        for (int n = 0; n < 8; ++n) Store(n, ("SCENE " + std::to_string(n)).c_str());
        ASSERT_TRUE(gSceneManager->SelectNumber(0, false));
    }
    void TearDown() override
    {
        // Windows are closed and given two ticks first, so that no open list outlives the scene
        // manager it shows.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        Ticks(2);
        DestroySceneKeyHandlers();
        DestroySceneManager();
        libraries.reset();
        top.reset();
        ConsoleTaskTest::TearDown();
    }

    static void Store(int n, const char* name, const SSceneLinkOptions& options = {})
    {
        ASSERT_TRUE(gSceneCtrl.StoreSceneNamed(n, name, options, nullptr));
        ASSERT_TRUE(gSceneManager->IsEntryPresent(n)) << n;
    }
    static std::string Name(int n)
    {
        char name[kSceneNameLength + 1];
        // A false answer gives an empty string, so an expected name also proves that the scene
        // could be read.
        return GetSceneName(n, name) ? name : "";
    }
    static int Selected() { return gSceneManager->GetSelectedNumber(); }
    static void Select(int n) { ASSERT_TRUE(gSceneManager->SelectNumber(n, false)); }
    static void SetStatus(int n, uint8_t flags, uint8_t memory, uint16_t excluded)
    {
        // Byte 0 holds the flags, byte 1 the memory number, and bytes 4 and 5 the excluded groups,
        // low byte first. For example 1u << 9 is 0x0200, which gives byte 4 = 0 and byte 5 = 2.
        uint8_t status[kSceneStatusSize] = {flags, memory, 0, 0, static_cast<uint8_t>(excluded),
                                            static_cast<uint8_t>(excluded >> 8)};
        // This replaces the whole status in the library data, so a test that also wants the scene
        // locked calls Lock() afterwards.
        ASSERT_TRUE(gSceneManager->GetLibData()->SetEntryStatus(n, status));
    }
    static void Lock(int n) { ASSERT_EQ(gSceneManager->SetProtect(n, true, kLibFlagsLocal), kLibDone); }

    void OpenScene()
    {
        Key(kKeyScene);
        ASSERT_NE(Screen(), nullptr);
        ASSERT_NE(List(), nullptr);
    }
    void OpenListEdit()
    {
        OpenScene();
        Key(kListEdit);
        ASSERT_NE(ListEdit(), nullptr);
    }
    static CHMIWindow* Screen()
    {
        CHMIWindow* w = Window(kWinIdScreen);
        // The id alone does not tell which screen is shown, so the title decides; another screen
        // in that place gives null.
        return w && w->GetTitle() && std::string(w->GetTitle()) == "SCENE" ? w : nullptr;
    }
    static CHMIWindow* ListEdit()
    {
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (w->GetTitle() && std::string(w->GetTitle()) == "SCENE LIST EDIT") return w;
        return nullptr;
    }
    // SCENE LIST EDIT opens over the SCENE screen, so its list is preferred while it exists. The
    // result changes when that window opens or closes, so tests call List() each time and don't
    // keep the pointer.
    static CLCDCrsSceneListBase* List() { return FindSceneList(ListEdit() ? ListEdit() : Screen()); }
    static CLCDWindowPopupMsg* Box()
    {
        // Finds a message box wherever it is in the window group, focused or not. Null means that
        // no question or message is open, which the refusal tests rely on.
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (auto* box = dynamic_cast<CLCDWindowPopupMsg*>(w)) return box;
        return nullptr;
    }
    static std::string BoxText() { return Box() && Box()->GetText() ? Box()->GetText() : ""; }
    void CloseBox()
    {
        if (Box()) Box()->RequestClose();
        Ticks(2);
    }
    // Answers the question with its OK key, then lets the progress popup go.
    void AnswerOK()
    {
        ASSERT_NE(Box(), nullptr);
        Key(kOK);
        Ticks(10);
    }
    // The division drops any remainder, so the wait is never longer than the time asked for.
    void TickMs(int ms) { Ticks(ms / CHMIPeriodicalService::kTickMs); }
    std::unique_ptr<TextPort> Row(int n)
    {
        auto port = std::make_unique<TextPort>();
        port->SetForeColor(34);  // the row's text colour
        // The row is drawn straight into the recording port, so row contents can be checked
        // without scrolling to them or ticking.
        List()->DrawItemText(*port, n);
        return port;
    }

    std::unique_ptr<test::LibraryStack> libraries;
    std::optional<test::ScopedGlobal<int16_t>> top;  // every test's lists start at row 0
};

TEST_F(SceneListTest, SceneKeyShowsTheScreenWithItsLampAndClosesItAgain)
{
    Select(3);
    OpenScene();
    Ticks(10);  // the lamps follow on a later tick
    EXPECT_EQ(Led(kSceneLed), 1);
    EXPECT_EQ(List()->GetVisibleRows(), 16);
    EXPECT_EQ(List()->GetList().GetCount(), kSceneCount);
    EXPECT_EQ(List()->GetCurrentRow(), 3) << "the cursor on the selected scene";
    Key(kKeyScene);
    EXPECT_EQ(Screen(), nullptr);
    Ticks(10);
    EXPECT_EQ(Led(kSceneLed), 0);
}

TEST_F(SceneListTest, TenDetentsInOneTickSelectOnlyTheRowUnderTheCursor)
{
    OpenScene();
    Select(20);
    // The counter is made after Select(20), so that selection is not counted.
    SelectionCounter counter;
    // The steps go to the list directly, with no tick between them. Each step of -1 moves the
    // cursor one row down, so ten lead from row 20 to row 30.
    for (int i = 0; i < 10; ++i) List()->OnValueStep(-1, 0);
    EXPECT_EQ(Selected(), 20) << "nothing before the tick";
    TickMs(200);
    EXPECT_EQ(List()->GetCurrentRow(), 30);
    EXPECT_EQ(Selected(), 30);
    EXPECT_EQ(counter.count, 1) << "one selection, not ten";
}

TEST_F(SceneListTest, SceneKeysAndAClickMoveTheCursorAndTheLockKeyFollows)
{
    Lock(1);
    OpenScene();
    auto* lock = dynamic_cast<CLCDFKeyLibList*>(Screen()->FindCmdr(kLock, -1));
    ASSERT_NE(lock, nullptr);
    // The lock key's state is 2 for an unlocked scene and 1 for a locked one.
    EXPECT_EQ(lock->GetState(), 2) << "scene 0: unlocked";
    Key(kUIKeySceneNext);
    EXPECT_EQ(List()->GetCurrentRow(), 1);
    EXPECT_EQ(lock->GetState(), 1) << "scene 1: locked";
    Key(kUIKeyScenePrev);
    EXPECT_EQ(List()->GetCurrentRow(), 0);
    EXPECT_EQ(lock->GetState(), 2);

    // A press on row 5 selects scene 5 without focusing the list; a drag does nothing.
    const CHMIPoint row5 = HMIPt(100, 5 * CLCDCrsSceneListBase::kRowHeight + 5);
    // The point is 5 pixels into the sixth row of the pane. The list's top is row 0 here, so that
    // row is scene 5.
    EXPECT_TRUE(List()->OnPress(0, row5));
    EXPECT_EQ(Selected(), 5);
    EXPECT_EQ(List()->GetCurrentRow(), 5);
    EXPECT_FALSE(List()->OnPressAgain(0, HMIPt(100, 7 * CLCDCrsSceneListBase::kRowHeight + 5)));
    EXPECT_EQ(Selected(), 5);
}

TEST_F(SceneListTest, RowsShowNumberNameLockFilterMarksAndTheMemoryColumn)
{
    SetStatus(2, kSceneStatusFilterOn | kSceneStatusMemoryLink, 120, 1u << 9);  // OUT excluded
    Lock(2);
    SetStatus(3, kSceneStatusMemoryLink, 7, 0);
    SetStatus(4, 0, 5, 0);
    SetStatus(5, kSceneStatusMemoryLink, 0, 0);
    OpenScene();

    // The port is held by name because Find() returns pointers into it.
    const auto row2 = Row(2);
    const TextPort& locked = *row2;
    ASSERT_NE(locked.Find("002"), nullptr);
    EXPECT_EQ(locked.Find("002")->pen.x, 8);
    ASSERT_NE(locked.Find("SCENE 2"), nullptr);
    EXPECT_EQ(locked.Find("SCENE 2")->pen.x, 50);
    ASSERT_NE(locked.Find("LOCK"), nullptr);
    EXPECT_EQ(locked.Find("LOCK")->pen.x, 358);
    ASSERT_NE(locked.Find("FILT"), nullptr);
    EXPECT_EQ(locked.Find("FILT")->pen.x, 417);
    ASSERT_NE(locked.Find("120"), nullptr);
    EXPECT_EQ(locked.Find("120")->pen.x, 647);
    EXPECT_EQ(locked.Find("120")->color, 34);
    // Eight marks of four strokes (OUT excluded), in the text colour.
    EXPECT_EQ(locked.lineColors, std::vector<int>(8 * 4, 34));

    // The link flag chooses the colour, and digits need both the link and a memory other than 0.
    // Row 4 keeps memory 5 in its status but has no link, so it shows dashes in 32; row 5 is
    // linked to 0, so it shows dashes in 34. The two-digit "07" starts 4 pixels further right than
    // three characters do.
    struct Case {
        int row;
        const char* memory;
        int x;
        int color;
    } const cases[] = {
        {3, "07", 651, 34},   // linked to memory 7
        {4, "---", 647, 32},  // not linked: dimmed
        {5, "---", 647, 34},  // linked to no memory
    };
    for (const Case& c : cases) {
        const auto drawn = Row(c.row);
        const TextPort& row = *drawn;
        const TextPort::Run* run = row.Find(c.memory);
        ASSERT_NE(run, nullptr) << c.row;
        EXPECT_EQ(run->pen.x, c.x) << c.row;
        EXPECT_EQ(run->color, c.color) << c.row;
        EXPECT_EQ(row.Find("FILT"), nullptr) << "filter off: no FILT box";
        EXPECT_EQ(row.lineColors, std::vector<int>(9 * 4, 32)) << "filter off: every mark, dimmed";
    }
    // Scene 200 was never stored.
    const auto drawnEmpty = Row(200);
    const TextPort& empty = *drawnEmpty;
    EXPECT_NE(empty.Find("NO DATA"), nullptr);
    EXPECT_TRUE(empty.lineColors.empty()) << "no marks for an empty scene";
}

TEST_F(SceneListTest, ReopeningKeepsTheTopRowWithTheCursorOnTheSelectedScene)
{
    OpenScene();
    Select(40);
    const int top = List()->GetList().GetTop();
    // The list scrolls only as far as it must: with 16 visible rows, scene 40 becomes the bottom
    // row and the top is 25.
    EXPECT_EQ(top, 40 - 16 + 1);
    Key(kKeyScene);
    ASSERT_EQ(Screen(), nullptr);
    // Scene 30 lies within rows 25 to 40, so the reopened list can show it without moving its top.
    // A scene outside that range would not test the kept top row.
    Select(30);
    OpenScene();
    EXPECT_EQ(List()->GetList().GetTop(), top);
    EXPECT_EQ(List()->GetCurrentRow(), 30);
}

TEST_F(SceneListTest, AfterAProjectLoadItsCurrentSceneIsSelectedAndTheCursorOnIt)
{
    // The project's current scene (none: scene 0) as the loaded file records it.
    const struct {
        int current, selected;
    } cases[] = {{7, 7}, {-1, 0}, {kSceneCount, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        // Starting from scene 40, which no case expects, makes each case prove that selection and
        // cursor really moved.
        Select(40);
        OpenScene();
        // The current number has to be set first, because SelectLoadedScene() takes its selection
        // from it. Both -1 and kSceneCount lie outside the list and give scene 0.
        SetCurrentSceneNumber(c.current);
        gSceneManager->SelectLoadedScene();
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(List()->GetCurrentRow(), c.selected);
        // The list's periodic work selects the row under the cursor, as the dial test shows. A
        // cursor left on row 40 would pull the selection back there within this time.
        TickMs(300);
        EXPECT_EQ(Selected(), c.selected) << "the periodic keeps it";
        Key(kKeyScene);
        OpenScene();
        EXPECT_EQ(List()->GetCurrentRow(), c.selected) << "a list built then starts on it";
        Key(kKeyScene);
    }
}

TEST_F(SceneListTest, CopyAsksThenTheClipboardGoesWithTheList)
{
    Select(5);
    OpenListEdit();
    EXPECT_EQ(List()->GetVisibleRows(), 13);
    Key(kCopy);
    EXPECT_EQ(BoxText(), "Are you sure you want to copy SCENE #005?");
    ASSERT_NE(Box()->FindCmdr(kOK, -1), nullptr);
    EXPECT_STREQ(Box()->FindCmdr(kOK, -1)->GetLabel(), "COPY");
    AnswerOK();
    EXPECT_TRUE(List()->HasClipboard());

    Key(kClose);
    ASSERT_EQ(ListEdit(), nullptr);
    Key(kListEdit);
    ASSERT_NE(ListEdit(), nullptr);
    // The clipboard belongs to the list pane, so closing SCENE LIST EDIT discards it and the new
    // list starts without one.
    EXPECT_FALSE(List()->HasClipboard());
    Key(kPaste);
    Key(kInsert);
    EXPECT_EQ(Box(), nullptr) << "PASTE and INSERT do nothing without a clipboard";
}

TEST_F(SceneListTest, CutMovesTheLaterScenesDownAndInsertMovesThemUp)
{
    Select(4);
    OpenListEdit();
    // Scene 4 goes to the clipboard and scenes 5, 6 and 7 each move down one number, which leaves
    // 7 empty.
    Key(kCut);
    EXPECT_EQ(BoxText(), "Are you sure you want to cut SCENE #004?");
    AnswerOK();
    EXPECT_EQ(Name(4), "SCENE 5");
    EXPECT_EQ(Name(6), "SCENE 7");
    EXPECT_FALSE(gSceneManager->IsEntryPresent(7));

    Select(3);
    // Before this key, numbers 3 to 6 hold SCENE 3, 5, 6 and 7. The clipboard's SCENE 4 goes in at
    // 3 and the rest move up one, so 3 to 7 then hold SCENE 4, 3, 5, 6 and 7.
    Key(kInsert);
    EXPECT_EQ(BoxText(), "Are you sure you want to insert in SCENE #003?");
    AnswerOK();
    EXPECT_EQ(Name(3), "SCENE 4");
    EXPECT_EQ(Name(4), "SCENE 3");
    EXPECT_EQ(Name(5), "SCENE 5");
    EXPECT_EQ(Name(7), "SCENE 7");

    Select(0);
    // INSERT has not used up the clipboard, so PASTE can still write SCENE 4. It overwrites scene
    // 0 and moves nothing, which the unchanged name of scene 1 shows.
    Key(kPaste);
    EXPECT_EQ(BoxText(), "Are you sure you want to paste to SCENE #000?");
    AnswerOK();
    EXPECT_EQ(Name(0), "SCENE 4");
    EXPECT_EQ(Name(1), "SCENE 1");
}

TEST_F(SceneListTest, CutOfAnEmptySceneDeletesItsSlotAndKeepsTheClipboard)
{
    // Storing 9 and not 8 leaves a gap with a scene behind it, so the removal of the empty slot
    // can be seen.
    Store(9, "SCENE 9");
    Select(6);
    OpenListEdit();
    Key(kCopy);
    AnswerOK();
    ASSERT_TRUE(List()->HasClipboard());

    Select(8);
    Key(kCut);
    EXPECT_EQ(BoxText(), "Are you sure you want to cut SCENE #008?");
    AnswerOK();
    // There is no error box, although scene 8 had nothing to read into the clipboard.
    EXPECT_EQ(Box(), nullptr) << BoxText();
    EXPECT_EQ(Name(8), "SCENE 9") << "the later scenes move down";
    EXPECT_FALSE(gSceneManager->IsEntryPresent(9));

    Select(0);
    Key(kPaste);
    AnswerOK();
    EXPECT_EQ(Name(0), "SCENE 6") << "the clipboard still holds the copied scene";
}

TEST_F(SceneListTest, ALockedSceneRefusesCutPasteNameEditAndParamEdit)
{
    Select(6);
    OpenListEdit();
    Key(kCopy);
    AnswerOK();
    ASSERT_TRUE(List()->HasClipboard());
    Lock(2);
    Select(2);
    // COPY and INSERT are not in this list; the keys here would overwrite, remove or rename the
    // locked scene itself. The message comes in place of the question.
    for (int key : {kCut, kPaste, kNameEdit}) {
        Key(key);
        EXPECT_EQ(BoxText(), "The data is locked.") << "key " << key;
        // The box is closed before the next key, which would otherwise go to the box and not to
        // SCENE LIST EDIT.
        CloseBox();
    }
    Key(kClose);
    Key(kParamEdit);
    EXPECT_EQ(BoxText(), "The data is locked.") << "PARAM EDIT";
    EXPECT_EQ(Name(2), "SCENE 2");
}

TEST_F(SceneListTest, WithoutTheEditRightEveryEditingKeyIsRefusedBeforeAnyQuestion)
{
    Select(3);
    OpenListEdit();
    // The clipboard is filled while the right is still granted. Without it PASTE and INSERT would
    // stay silent anyway, and their refusal would prove nothing.
    Key(kCopy);
    AnswerOK();
    ASSERT_TRUE(List()->HasClipboard());
    SetUser(kSceneEditAllowed, 0);
    for (int key : {kNameEdit, kCopy, kCut, kPaste, kInsert, kLock}) {
        Key(key);
        // A missing right is refused without a message, unlike a locked scene, which shows one.
        EXPECT_EQ(Box(), nullptr) << "key " << key;
    }
    Key(kClose);
    Key(kParamEdit);
    EXPECT_EQ(Box(), nullptr) << "PARAM EDIT";
    // The lock key was among those pressed, so the scene must still be unlocked.
    EXPECT_FALSE(gSceneManager->IsEntryProtected(3));
    EXPECT_EQ(Name(3), "SCENE 3");
}

TEST_F(SceneListTest, AFailingRawReadShowsItsResultLeavesNoClipboardAndCutKeepsTheScene)
{
    // The data sits on the storage already in use, so the scenes stored by SetUp() are visible
    // through it.
    UnreadableScenes data(gSceneManager->GetLibData()->GetStorage());
    CSceneManager manager(&data);
    test::ScopedGlobal<CSceneManager*> scenes(gSceneManager, &manager);
    // gSceneCtrl is replaced along with gSceneManager because it is built on a manager of its own;
    // otherwise it would go on working with the readable data. Both guards come after the objects
    // they point to, so the globals are restored before those objects go.
    test::ScopedGlobal<CSceneCtrl> ctrl(gSceneCtrl, CSceneCtrl(&manager));
    Select(4);
    OpenListEdit();
    Key(kCopy);
    AnswerOK();
    EXPECT_EQ(BoxText(), "Not exist.");
    EXPECT_FALSE(List()->HasClipboard());
    CloseBox();

    // CUT has to copy the scene before it removes it, so a failed read must stop it before any
    // scene moves.
    Key(kCut);
    AnswerOK();
    EXPECT_EQ(BoxText(), "Not exist.");
    EXPECT_FALSE(List()->HasClipboard());
    EXPECT_EQ(Name(4), "SCENE 4") << "the scene stays";
    EXPECT_EQ(Name(5), "SCENE 5");
    CloseBox();
    Key(kInsert);
    EXPECT_EQ(Box(), nullptr) << "nothing to insert";
}

TEST_F(SceneListTest, QuickViewRunsRecallAndStoreFromThePanelKeys)
{
    // Scene 2 is neither the first scene nor the default selection, so the cursor and the recalled
    // number can be told from their starting values.
    Select(2);
    ASSERT_TRUE(SceneMemoryWindow().Open(nullptr, 0));
    Ticks(4);
    CHMIWindow* quick = SceneMemoryWindow().FindOpenWindow();
    ASSERT_NE(quick, nullptr);
    EXPECT_STREQ(quick->GetTitle(), "SCENE QUICKVIEW");
    CLCDCrsSceneListBase* list = FindSceneList(quick);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetVisibleRows(), 3);
    EXPECT_EQ(list->GetCurrentRow(), 2);

    Key(kUIKeySceneRecall);
    EXPECT_EQ(GetCurrentSceneNumber(), 2);
    EXPECT_EQ(SceneMemoryWindow().FindOpenWindow(), nullptr) << "a recall closes the popup";

    // STORE opens SCENE STORE over it, whose STORE stores.
    HookInstaller storePopup(gOpenSceneStore, &OpenSceneStorePopup);
    // The recall closed the popup, so it is opened again for the store half of the test.
    ASSERT_TRUE(SceneMemoryWindow().Open(nullptr, 0));
    Ticks(4);
    // Scene 9 is empty at this point, so its presence later can only come from the store made
    // here.
    Select(9);
    Key(kUIKeySceneStore);
    Ticks(4);
    CHMIWindow* store = GetLCDWindowGroup()->GetFocusWindow();
    ASSERT_NE(store, nullptr);
    EXPECT_STREQ(store->GetTitle(), "SCENE STORE");
    EXPECT_FALSE(gSceneManager->IsEntryPresent(9)) << "nothing stored before SCENE STORE's STORE";
    // In SCENE STORE key 7 is the STORE key; the panel key before it only opened the popup.
    Key(7);
    Ticks(4);
    EXPECT_TRUE(gSceneManager->IsEntryPresent(9));
}

}  // namespace
