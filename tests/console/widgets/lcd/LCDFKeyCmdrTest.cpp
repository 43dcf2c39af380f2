// The LCD's function keys: where the keys lie, the faces and captions each
// command draws, control, selection and link keys, tab keys and the current
// tab's line, switching popups, and a picture of a whole bar.
#include "console/widgets/lcd/LCDFKeyCmdr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "console/frame/LCDScreen.h"
#include "console/graph/LCDTextFont.h"
#include "console/params/id/PrmNames.h"
#include "support/LcdWindowFixture.h"
#include "support/UICtrlFixture.h"
#include "support/golden.h"

namespace {

using lcdtest::TestScreen;

// The F-key row of the screen frame: the row pane and its eight keys.
const CHMIScript& KeyRow()
{
    // The script is built once, on the first call, and reused by each fixture. Being a function
    // static it outlives the background window that is filled from it.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDPaneFrameFKey>(HMIPt(1, 427), HMISz(633, 52)).Children([](CHMIScriptBuilder& k) {
            // The x is relative to the row pane, which itself stands at x 1. Key 0 lands at 1 + 8
            // = 9 and key 7 at 1 + 8 + 546 = 555, the values LCDFKeyLeft gives for keys 1 and 8.
            for (int key = 0; key < 8; ++key) k.Add<CLCDPaneFKey>(HMIPt(8 + 78 * key, 0), key);
        });
        return b.Build();
    }();
    return script;
}

// A project with every store and the target servers (UICtrlTest), the LCD,
// its window group, the LCD F-key manager and a background window with the
// F-key row.
class FKeys : public ctrltest::UICtrlTest {
protected:
    // The group and the key manager are made current before the first window opens, because
    // OpenWindowScript puts its windows into the active group. The background comes last and gets
    // the key row as its children.
    void SetUp() override
    {
        UICtrlTest::SetUp();
        lcd = std::make_unique<graphtest::LcdGlobals>();
        activeGroup.emplace(CreateLCDWindowGroup());
        CreateLCDFKeyManager();
        currentFKeys.emplace(GetLCDFKeyManager());
        static const CHMIScript bg =
            CHMIScriptBuilder().Add<CLCDWindowBG>(HMIPt(0, 0), HMISz(0, 0), nullptr, nullptr).Build();
        background = OpenWindowScript(&bg);
        background->AddChildrenFromScript(&KeyRow());
    }
    // Takes things down in the opposite order of need: the windows go first, while the manager and
    // the device still exist, and each scoped object is reset before the group or manager it made
    // current is destroyed.
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        activeGroup.reset();
        DestroyLCDWindowGroup();
        currentFKeys.reset();
        DestroyLCDFKeyManager();
        lcd.reset();
        UICtrlTest::TearDown();
    }
    // A screen whose script `keys` adds F-key items to.
    CHMIWindow* OpenKeys(const std::function<void(CHMIScriptBuilder&)>& keys, int color = 67)
    {
        // The script is kept in the fixture, so it outlives this call. The next OpenKeys replaces
        // it.
        script = CHMIScriptBuilder().Add<TestScreen>(color).Children(keys).Build();
        CHMIWindow* w = OpenWindowScript(&script);
        // The ticks run before a test reads shown commands or pixels.
        lcdtest::Tick(3);
        return w;
    }
    // The palette index at (x, y) of key n (0-based).
    int KeyPixel(int n, int x, int y) const
    {
        // n counts from 0 but LCDFKeyLeft from 1, hence the n + 1. For n = 2 the key starts at 78
        // * 3 - 69 = 165, so x = 5 reads screen column 170.
        return graphtest::PaletteIndexOf(*lcd->device->PixelWord(LCDFKeyLeft(n + 1) + x, kLCDFKeyTop + y));
    }
    // The pixels of key n that differ from a face (its transparent ones aside).
    int DiffersFromFace(int n, int face) const
    {
        const CHMIBitmap* image = GetLCDFKeyFace(face);
        const uint8_t* rows = image->Data();
        int differing = 0;
        for (int y = 0; y < image->Height(); ++y)
            for (int x = 0; x < image->Width(); ++x) {
                // The image is read as rows of one byte per pixel, each exactly Width() bytes
                // long.
                const int index = rows[y * image->Width() + x];
                // Index 255 marks a transparent pixel. What shows there belongs to the background,
                // so it is not compared.
                if (index != 255 && KeyPixel(n, x, y) != index) ++differing;
            }
        return differing;
    }
    // The rows of key n that hold pixels of the caption colour.
    std::set<int> CaptionRows(int n, int color) const
    {
        // Collecting rows without their columns makes the comparison independent of how the
        // caption is centred.
        std::set<int> rows;
        for (int y = 0; y < kLCDFKeyHeight; ++y)
            for (int x = 0; x < kLCDFKeyWidth; ++x)
                if (KeyPixel(n, x, y) == color) rows.insert(y);
        return rows;
    }
    // The rows a caption line of `text` inks when its top is at y.
    static std::set<int> LineRows(const char* text, int y)
    {
        // Draws the line with the real font on a scratch canvas, so the expected rows come from
        // the glyphs and not from a table. Ink on canvas row 3 with y = 18 is reported as row 21.
        CHMIOffScreen8 canvas(kLCDFKeyWidth, 20);
        canvas.SetBackColor(0);
        // The canvas is cleared to 0 before drawing in colour 1, so a pixel equal to 1 can only be
        // ink.
        canvas.FillRect(0, 0, kLCDFKeyWidth, 20);
        canvas.SetFont(&gLCDTextFont14p);
        canvas.SetForeColor(1);
        canvas.MoveTo(0, 0);
        canvas.DrawString(text);
        std::set<int> rows;
        for (int r = 0; r < 20; ++r)
            for (int x = 0; x < kLCDFKeyWidth; ++x)
                if (*canvas.Device().GetPixelAddress(x, r) == 1) rows.insert(y + r);
        return rows;
    }
    static std::set<int> Lines(const char* first, const char* second)
    {
        // The tops of the two lines of a caption are 10 and 27. The set merges rows that both
        // lines might ink.
        std::set<int> rows = LineRows(first, 10);
        for (int y : LineRows(second, 27)) rows.insert(y);
        return rows;
    }
    bool Press(int key)
    {
        // The key counts from 0. The result tells whether the command used the press, and the
        // ticks after it let the key be redrawn before a test looks at its pixels.
        const bool used = GetLCDFKeyManager()->PressKey(key);
        lcdtest::Tick(2);
        return used;
    }

    std::unique_ptr<graphtest::LcdGlobals> lcd;
    std::optional<ScopedActiveWindowGroup> activeGroup;  // the LCD's group, from SetUp to TearDown
    std::optional<ScopedFKeyManager> currentFKeys;       // the LCD's F-key manager, likewise
    CHMIWindow* background = nullptr;
    CHMIScript script;
};

// Captions are named arrays with static lifetime, so a pointer to one stays valid for as long as a
// script or window uses it.
const char kStore[] = "STORE";
// Counts at file scope because the command is a plain function and cannot reach the fixture. The
// test that uses it sets it to 0 first.
int gPresses = 0;
bool Count(int32_t /*user*/, CHMIFKeyCmdr*)
{
    // Returning true makes PressKey report the press as used, which the test checks besides the
    // count.
    ++gPresses;
    return true;
}

TEST_F(FKeys, KeyNLiesAt78NMinus69FromRow427To475)
{
    std::vector<CHMIPane*> keys;
    for (CHMIPane* p = background->GetFirstChild()->GetFirstChild(); p; p = p->GetNextSibling()) keys.push_back(p);
    ASSERT_EQ(keys.size(), 8u);
    // Each key ends where the next begins: key 1 spans x 9 to 87 and key 2 starts at 78 * 2 - 69 =
    // 87.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(keys[n - 1]->GetGlobalRect(), CHMIRect(78 * n - 69, 427, 78 * n + 9, 475)) << "key " << n;
    EXPECT_EQ(LCDFKeyLeft(1), 9);
    EXPECT_EQ(LCDFKeyLeft(8), 555);
}

TEST_F(FKeys, AKeyWithoutCommandShowsThePlainFaceAndNoCaption)
{
    gPresses = 0;
    OpenKeys([](CHMIScriptBuilder& b) { b.Add<CLCDFKeyCmdr>(0, kStore, &Count, 0); });
    for (int n = 1; n < 8; ++n) {
        // Keys without a command share one do-nothing command, so the manager hands out a command
        // for them rather than null.
        EXPECT_EQ(GetLCDFKeyManager()->GetShown(n), GetLCDFKeyCmdrNop()) << n;
        EXPECT_EQ(DiffersFromFace(n, kFKeyFacePlain), 0) << "key " << n;
        EXPECT_FALSE(Press(n)) << "an empty key does nothing";
    }
    EXPECT_GT(DiffersFromFace(0, kFKeyFacePlain), 0) << "the caption over the face";
    EXPECT_EQ(CaptionRows(0, CLCDFKeyCmdr::kCaptionColor), LineRows(kStore, 18)) << "one line at y 18";
    // left starts beyond the last column and right before the first, so the first inked pixel sets
    // both.
    int left = kLCDFKeyWidth, right = -1;
    for (int y = 18; y < 32; ++y)
        for (int x = 0; x < kLCDFKeyWidth; ++x)
            if (KeyPixel(0, x, y) == CLCDFKeyCmdr::kCaptionColor) left = std::min(left, x), right = std::max(right, x);
    // The middle is taken from the inked columns: ink from 10 to 65 gives 37.5. The tolerance of 2
    // leaves room for the blank margins of the glyphs.
    EXPECT_NEAR((left + right) / 2.0, 37.5, 2.0) << "centred on the key's middle";
    EXPECT_TRUE(Press(0));
    EXPECT_EQ(gPresses, 1);
}

TEST_F(FKeys, AControlKeyTogglesBetweenTheEndsOfItsRange)
{
    // The values are static so that the lambda can name them without a capture and their addresses
    // stay valid for the controls in the script.
    static int8_t value = 1;
    static int8_t single = 3;
    // The doubled break still gives two lines and no empty one between them: the rows expected
    // below are those of "ON" and "KEY" at 10 and 27.
    static const char kOn[] = "ON\r\rKEY";
    OpenKeys([](CHMIScriptBuilder& b) {
        b.Add<CLCDFKeyCmdrCtrl>(2, HMICtrlCharInline(&value, 0, 1), kOn);
        b.Add<CLCDFKeyCmdrCtrl>(3, HMICtrlCharInline(&single, 3, 3), kOn);
    });
    const std::set<int> twoLines = Lines("ON", "KEY");
    struct Step {
        int value;
        int face, caption;
    };
    // The value starts at its maximum, so the key opens on. Each press then goes to the other end
    // of the range: 1, 0, 1.
    const Step steps[] = {{1, kFKeyFaceOn, 72}, {0, kFKeyFaceOff, 15}, {1, kFKeyFaceOn, 72}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Step 0 checks the key as it opened, before a press.
        if (i > 0) {
            EXPECT_TRUE(Press(2));
        }
        EXPECT_EQ(value, steps[i].value) << i;
        // One pixel low on the left of the key tells the faces apart: index 86 when on, 75 when
        // off.
        EXPECT_EQ(KeyPixel(2, 5, 40), steps[i].face == kFKeyFaceOn ? 86 : 75) << i;
        EXPECT_EQ(CaptionRows(2, steps[i].caption), twoLines) << "two lines from y 10, 17 apart; " << i;
    }
    // With the range 3 to 3 both ends are the same value. The press still counts as used, and the
    // value equals the maximum, so the key is on.
    EXPECT_TRUE(Press(3));
    EXPECT_EQ(single, 3) << "a range of one value keeps it";
    EXPECT_EQ(KeyPixel(3, 5, 40), 86) << "and it is the maximum: on";
}

TEST_F(FKeys, ASelectionKeyIsOnWhileItsValueIsSelected)
{
    static int8_t mode = 0;
    static const char kMode[] = "MODE 2";
    // The control runs from 0 to 3 and the last argument, 2, is the value this key selects. With
    // mode at 0 the key starts off.
    OpenKeys([](CHMIScriptBuilder& b) { b.Add<CLCDFKeyCmdrCtrlSel>(4, HMICtrlCharInline(&mode, 0, 3), kMode, 2); });
    EXPECT_EQ(KeyPixel(4, 5, 40), 75);
    EXPECT_TRUE(Press(4));
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(KeyPixel(4, 5, 40), 86);
    // Unlike the toggling key above, a second press does not return to the old value.
    EXPECT_TRUE(Press(4));
    EXPECT_EQ(mode, 2) << "pressing again keeps the selection";
}

TEST_F(FKeys, TheLinkKeyWorksTheMainCLinkOnMainCAndNothingOnMain)
{
    // The control given in the script is separate from the scene parameter read through link. The
    // test watches both, to see which one a press reaches.
    static int8_t chLink = 0;
    static const char kLink[] = "ST LINK";
    OpenKeys([](CHMIScriptBuilder& b) { b.Add<CLCDFKeyCmdrChLink>(1, HMICtrlCharInline(&chLink, 0, 1), kLink); });
    const PrmId link = ScenePrmId::Make(kPrmBlockMainC, 0, 0, kMainCPrmFollowsMain);
    // Pins the composed id to its number, so a change in how ids are put together shows up here.
    ASSERT_EQ(link, 0x13000061);

    ASSERT_TRUE(gSelTargetCh->Select(kTargetChMain, 0));
    lcdtest::Tick(2);
    const int before = gCurSceneRW->Get(link);
    EXPECT_EQ(DiffersFromFace(1, kFKeyFacePlain), 0) << "MAIN: a plain key without caption";
    EXPECT_FALSE(Press(1));
    EXPECT_EQ(gCurSceneRW->Get(link), before);
    EXPECT_EQ(chLink, 0);

    ASSERT_TRUE(gSelTargetCh->Select(kTargetChMainC, 0));
    lcdtest::Tick(2);
    // On MAIN C the command shows its own caption in place of the one from the script.
    EXPECT_STREQ(GetLCDFKeyManager()->GetShown(1)->GetLabel(), "LINK to\rMAIN L/R");
    // Two presses flip the link and bring it back, whatever it was at first: from 1 it goes to 0
    // and 1, from 0 to 1 and 0.
    for (int expected : {before ? 0 : 1, before}) {
        // The colour is chosen from the state before the press: 72 while linked, 15 while not.
        const int caption = gCurSceneRW->Get(link) ? 72 : 15;
        EXPECT_EQ(CaptionRows(1, caption), Lines("LINK to", "MAIN L/R")) << "\"LINK to\" at y 10, \"MAIN L/R\" at y 27";
        EXPECT_TRUE(Press(1));
        EXPECT_EQ(gCurSceneRW->Get(link), expected);
    }
    EXPECT_EQ(chLink, 0) << "the script's control stays";

    // Without the right to MAIN C the press is refused and says so.
    const int allowed = gCurSceneRW->Get(link);
    SetUser(ctrltest::UserId(kUserPrmChannelAccess, 34), 0);
    // The result is not looked at here. What counts is the unchanged parameter and the notice.
    Press(1);
    EXPECT_EQ(gCurSceneRW->Get(link), allowed);
    EXPECT_TRUE(ShowsOperationDenied());
    // The right is given back before the test goes on to the channel.
    SetUser(ctrltest::UserId(kUserPrmChannelAccess, 34), 1);

    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 3));
    lcdtest::Tick(2);
    EXPECT_STREQ(GetLCDFKeyManager()->GetShown(1)->GetLabel(), kLink);
    EXPECT_TRUE(Press(1));
    EXPECT_EQ(chLink, 1) << "on a channel the script's control";
}

TEST_F(FKeys, ATabLineStandsOverItsTab)
{
    static const char kTab[] = "TAB";
    CHMIWindow* w = OpenKeys([](CHMIScriptBuilder& b) {
        // The id belongs to the line added just before it and counts keys from 1. Id 3 means the
        // key that starts at 165.
        b.Add<CLCDPaneTabCurLine>(HMIPt(0, 0)).Add<PaneId>(3);
        // This line gets no id and must look for the current tab itself. Key 1 is another tab and
        // key 5 the current one, so it goes to LCDFKeyLeft(6) = 399.
        b.Add<CLCDPaneTabCurLineG>(HMIPt(0, 0));
        b.Add<CLCDFKeyTabOthersB>(1, kTab, 0);
        b.Add<CLCDFKeyTabCurrentG>(5, kTab);
    });
    auto* fixed = dynamic_cast<CLCDPaneTabCurLine*>(w->GetFirstChild());
    auto* found = dynamic_cast<CLCDPaneTabCurLineG*>(fixed->GetNextSibling());
    ASSERT_TRUE(fixed && found);
    // The line is as wide as a key's 78 pixels and one pixel high, on row 426 directly above the
    // keys.
    EXPECT_EQ(fixed->GetGlobalRect(), CHMIRect(165, 426, 243, 427)) << "pane id 3: over the third key";
    EXPECT_TRUE(found->IsPlaced());
    EXPECT_EQ(found->GetGlobalRect(), CHMIRect(LCDFKeyLeft(6), 426, LCDFKeyLeft(6) + 78, 427))
        << "found at the current tab, key 5";
    EXPECT_EQ(graphtest::PaletteIndexOf(*lcd->device->PixelWord(200, 426)), 71);
    EXPECT_EQ(graphtest::PaletteIndexOf(*lcd->device->PixelWord(LCDFKeyLeft(6) + 30, 426)), 14);

    // Neither an id nor a tab key is given, so the line has nowhere to stand and stays unplaced.
    CHMIWindow* none = OpenKeys([](CHMIScriptBuilder& b) { b.Add<CLCDPaneTabCurLine>(HMIPt(0, 0)); });
    EXPECT_FALSE(dynamic_cast<CLCDPaneTabCurLine*>(none->GetFirstChild())->IsPlaced()) << "no current tab";
}

TEST_F(FKeys, AScreenTabOpensItsScreen)
{
    // Colour 22 differs from the 67 that OpenKeys uses by default, so the check below can tell the
    // new screen from the old.
    static const CHMIScript next = CHMIScriptBuilder().Add<TestScreen>(22).Build();
    static const char kNext[] = "NEXT";
    OpenKeys([](CHMIScriptBuilder& b) { b.Add<CLCDFKeyTabScreen>(6, kNext, next); });
    EXPECT_TRUE(Press(6));
    auto* screen = dynamic_cast<TestScreen*>(GetLCDWindowGroup()->FindWindow(kWinIdScreen));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mColor, 22);
    // The two windows left are the background and the new screen.
    EXPECT_EQ(GetLCDWindowGroup()->GetWindows().size(), 2u) << "the screen replaced the one with the tab";
}

// A popup of id 620 whose key 0 switches to the popup of the user value.
class Popup : public CLCDWindow {
public:
    // The base class reads its part of the stream first, then the name byte, in the order
    // WriteScript wrote them.
    Popup(CDataStream& stream, CHMIPane* parent) : CLCDWindow(stream, parent), mName(HMIReadU8(stream))
    {
        // Both popups carry the same id, so finding window 620 does not tell which one is open.
        // The name does.
        SetWindowId(620);
    }
    static void WriteScript(CHMIScriptWriter& w, char name)
    {
        CHMIWindow::WriteScript(w, HMIPt(100, 100), HMISz(200, 100), nullptr, nullptr);
        w.U8(static_cast<uint8_t>(name));
    }
    char mName;
};

TEST_F(FKeys, SwitchingPopupTabsKeepsTheOwner)
{
    static CHMIScript b;
    static const char kB[] = "B";
    static const CHMIScript a = [] {
        // b is built inside the initialiser of a because the key in a carries b's user value. b
        // must therefore exist first and keep its address, which its static lifetime provides.
        b = CHMIScriptBuilder().Add<Popup>('b').Build();
        CHMIScriptBuilder s;
        s.Add<Popup>('a').Add<CLCDFKeyTabOthersG>(0, kB, &FKeySwitchWindow, HMIScriptUserValue(b));
        return s.Build();
    }();
    CHMIWindow* screen = OpenKeys([](CHMIScriptBuilder&) {});
    // The screen is passed as the open argument and becomes the popup's owner. The switch has to
    // hand the same one to the second popup.
    CHMIWindow* popup = OpenWindowScriptWithArg(&a, screen);
    ASSERT_NE(popup, nullptr);
    lcdtest::Tick(2);
    EXPECT_TRUE(Press(0));
    auto* opened = dynamic_cast<Popup*>(GetLCDWindowGroup()->FindWindow(620));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->mName, 'b');
    EXPECT_EQ(opened->GetOwner(), screen) << "the same open argument";
    // The three windows are the background, the screen and popup b.
    EXPECT_EQ(GetLCDWindowGroup()->GetWindows().size(), 3u) << "the first popup closed";
    // Without a key command the switch function opens nothing and returns false.
    EXPECT_FALSE(FKeySwitchWindow(HMIScriptUserValue(b), nullptr));
}

TEST_F(FKeys, ABarOfKeysFacesAndTabsGolden)
{
    static int8_t on = 1, off = 0;
    static const char kStoreKey[] = "STORE", kOn[] = "ON", kOff[] = "PHANTOM\r+48V", kCurG[] = "EQ", kOthG[] = "DYN",
                      kCurB[] = "SEND\rA", kOthB[] = "SEND\rB";
    OpenKeys([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneTabCurLineG>(HMIPt(0, 0));
        // Pane id 6 counts from 1, so the line stands over key index 5, the CLCDFKeyTabCurrentB
        // below.
        b.Add<CLCDPaneTabCurLine>(HMIPt(0, 0)).Add<PaneId>(6);
        // A null function is enough here, since the picture needs no press.
        b.Add<CLCDFKeyCmdr>(0, kStoreKey, nullptr, 0);
        b.Add<CLCDFKeyCmdrCtrl>(1, HMICtrlCharInline(&on, 0, 1), kOn);
        b.Add<CLCDFKeyCmdrCtrl>(2, HMICtrlCharInline(&off, 0, 1), kOff);
        b.Add<CLCDFKeyTabCurrentG>(3, kCurG);
        b.Add<CLCDFKeyTabOthersG>(4, kOthG, nullptr, 0);
        b.Add<CLCDFKeyTabCurrentB>(5, kCurB);
        b.Add<CLCDFKeyTabOthersB>(6, kOthB, 0);
    });
    // Compares the whole LCD, not just the bar. Key 7 gets no command and appears with the plain
    // face.
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "lcd/widgets/fkey_bar"));
}

}  // namespace
