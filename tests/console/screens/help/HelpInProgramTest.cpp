// Console > HELP in the running program over the popups that stand in front
// of the plain popups (the libraries, TEMPO, the select popups, the scene
// popups, Pimbo SETUP), each opened with real clicks and keys: the page comes
// up in front on the panel's LCD with HELP's keys, and F8 (CLOSE) gives back
// the popup as it was: its pixels, its cursor and its keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame/MainFrame.h"
#include "app/glue/KeyGlue.h"
#include "console/data/library/SceneManager.h"
#include "console/frame/LCDScreen.h"
#include "console/graph/LCDPalette.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/kit/ScreenKeyCodes.h"
#include "console/kit/channel/ChEditGatePopup.h"
#include "console/kit/channel/ChEditKeyIn.h"
#include "console/kit/channel/EqPopup.h"
#include "console/panel/PaneEmuLCD.h"
#include "console/panel/PanePanelSwLED.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/screens/fx/rack/RackScreen.h"
#include "console/screens/help/HelpWindow.h"
#include "console/screens/patchbay/PBScreens.h"
#include "console/screens/system/TbMic.h"
#include "host/os/os_menu.h"
#include "host/os/os_x11_probe.h"
#include "support/AppPanelFixture.h"
#include "support/GraphTestSupport.h"
#include "support/PaneSearch.h"

// Names of its own: the test is compiled in a batch with others.
namespace helpinprogram {
namespace {

class HelpInProgram;
struct SPopupCase {
    const char* what;
    void (*open)(HelpInProgram&);  // real input, each step awaited
    const char* title;             // the popup's
};

class HelpInProgram : public test::AppPanelInputFixture, public ::testing::WithParamInterface<SPopupCase> {
public:
    // The panel's key of that console key, clicked.
    void PanelKey(int code)
    {
        if (HasFatalFailure()) return;  // a step before failed
        auto* key = test::PanelInput::Find<CPanePanelSwLED>(
            root, [&](CPanePanelSwLED& k) { return HostKeyToConsoleKey(k.GetKeyWord()) == code; });
        ASSERT_NE(key, nullptr) << code;
        ASSERT_TRUE(input.Click(key->GetRootRect()));
    }
    // A key of the keyboard ("F4").
    void Key(const char* name)
    {
        if (HasFatalFailure()) return;  // a step before failed
        ASSERT_TRUE(input.Key(name));
    }
    // A click on the middle of the first pane of type T in the front window.
    template <class T>
    void ClickOnLcd()
    {
        if (HasFatalFailure()) return;  // a step before failed
        T* pane = Front() ? test::FindPaneOfType<T>(Front()) : nullptr;
        ASSERT_NE(pane, nullptr);
        const CHMIRect r = pane->GetGlobalRect();
        const LRect at = gMainFrame->GetLCDPane()->GetRootRect();
        const int x = at.left + (r.left + r.right) / 2, y = at.top + (r.top + r.bottom) / 2;
        ASSERT_TRUE(input.Click(LRect{x, y, x + 1, y + 1}));
    }
    // An item of the Console menu by its letter, typed once the menu shows.
    void ConsoleMenu(const char* letter)
    {
        if (HasFatalFailure()) return;  // a step before failed
        ASSERT_TRUE(input.Key("c", os::X11Probe::kAlt));
        ASSERT_TRUE(Pump(MenuShown)) << "the Console menu";
        ASSERT_TRUE(input.Key(letter));
        ASSERT_TRUE(Pump([] { return !MenuShown(); }));
    }
    // Waits for the popup of that title in front.
    static void Shows(const char* title)
    {
        if (HasFatalFailure()) return;  // a step before failed
        ASSERT_TRUE(Pump([&] { return FrontTitle() == title; }, 10000)) << title << ", not " << FrontTitle();
    }
    // Waits for that tab of a screen family in front (a tab's screen marks
    // itself current as it is built).
    static void ShowsTab(const CLCDTabScreenMemorizer& tabs, int index)
    {
        if (HasFatalFailure()) return;  // a step before failed
        ASSERT_TRUE(Pump([&] { return dynamic_cast<CLCDScreen*>(Front()) && tabs.mCurrent == index; }, 10000))
            << FrontTitle() << " on tab " << tabs.mCurrent;
    }
    // Waits for the screen of that key in front.
    static void ShowsScreenOf(int key)
    {
        if (HasFatalFailure()) return;  // a step before failed
        ASSERT_TRUE(Pump(
            [&] {
                auto* screen = dynamic_cast<CLCDScreen*>(Front());
                return screen && screen->mScreenKey == key;
            },
            10000))
            << FrontTitle();
    }

    // Scene 000 stored under a name, as the SCENE screen's STORE does.
    static void StoredScene()
    {
        if (HasFatalFailure()) return;                                          // a step before failed
        gLocalUsrPrmRW->Set(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 0);  // no question first
        ASSERT_TRUE(gSceneCtrl.StoreSceneNamed(0, "Opening", SSceneLinkOptions{}, nullptr));
        ASSERT_TRUE(Pump([] { return gSceneManager->IsEntryPresent(0); }));
    }
    static void Fx1(int algorithm)
    {
        if (HasFatalFailure()) return;  // a step before failed
        const PrmId id = ScenePrmId::Make(kPrmBlockFx, 0, 0, kUnitPrmAlgorithm);
        ASSERT_TRUE(gCurSceneRW->Set(id, algorithm));
        ASSERT_EQ(gCurSceneRW->Get(id), algorithm);
    }

protected:
    static bool MenuShown() { return os::IsMenuShown(gMainFrame->GetNSWindow()->Native()); }
    static CHMIWindow* Front()
    {
        CLCDWindowGroup* group = GetLCDWindowGroup();
        return group && !group->GetWindows().empty() ? group->GetWindows().front() : nullptr;
    }
    static std::string FrontTitle() { return Front() && Front()->GetTitle() ? Front()->GetTitle() : ""; }
    static CHMIWindow* Help() { return GetHelpWindow() ? GetHelpWindow()->FindOpenWindow() : nullptr; }
    // The captions of the keys shown (empty for none).
    static std::vector<std::string> Captions()
    {
        std::vector<std::string> captions;
        for (int k = 0; k < gHMIFKeyManager->GetKeyCount(); ++k) {
            const CHMIFKeyCmdr* key = gHMIFKeyManager->GetShown(k);
            captions.push_back(key && key->GetLabel() ? key->GetLabel() : "");
        }
        return captions;
    }

    // What the panel shows of the front window: its pixels on the LCD, its
    // focused cursor and the keys shown, with their pixels.
    struct SFront {
        CHMIWindow* window = nullptr;
        CHMICursor* cursor = nullptr;
        std::vector<const CHMIFKeyCmdr*> keys;
        std::vector<uint32_t> pixels;
        bool operator==(const SFront&) const = default;
    };
    static SFront FrontShown()
    {
        SFront front;
        front.window = Front();
        CHMICrsGroup* group = front.window ? front.window->GetFocusedGroup() : nullptr;
        front.cursor = group ? group->GetCurrent() : nullptr;
        for (int k = 0; k < gHMIFKeyManager->GetKeyCount(); ++k) front.keys.push_back(gHMIFKeyManager->GetShown(k));
        const os::RgbaImage lcd = Lcd();
        const auto take = [&](const CHMIRect& r) {
            for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, 480); ++y)
                for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, 800); ++x)
                    front.pixels.push_back(lcd.at(x, y));
        };
        if (front.window) take(front.window->GetGlobalRect());
        take(CHMIRect(0, kLCDFKeyTop, LCDFKeyLeft(kLCDFKeyCount + 1), 480));  // the keys, not the sub-display
        return front;
    }
    // Nothing left to draw: the windows redrawn, the keys up to date and the
    // panel showing the LCD as drawn (the front window and the keys).
    static bool Settled()
    {
        CLCDWindowGroup* group = GetLCDWindowGroup();
        if (!group || group->IsLayoutChanged() || group->GetRedrawPosition()) return false;
        if (gHMIFKeyManager->IsStale() || gHMIFKeyManager->IsRunning()) return false;
        const os::RgbaImage shown = Lcd(false), drawn = graphtest::ToImage(*GetLCDGraphDevice());
        for (const CHMIRect& r : {Front()->GetGlobalRect(), CHMIRect(0, kLCDFKeyTop, 800, 480)})
            for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, 480); ++y)
                for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, 800); ++x)
                    if ((shown.at(x, y) ^ drawn.at(x, y)) & 0xFFFFFFu) return false;
        return true;
    }
    // The panel's LCD shows the top of HELP's page in its pane.
    static bool PageShown()
    {
        auto* pane = Help() ? test::FindPaneOfType<CHelpPaneHelpBrowser>(Help()) : nullptr;
        if (!pane || pane->GetScroll().GetTop() != 0 || pane->IsDrawPending()) return false;
        const CHMIGraphDevice8& page = pane->GetOffScreen().Device();
        const CHMIRect r = pane->GetGlobalRect();
        const os::RgbaImage lcd = Lcd();
        // Inside the pane's frame: the page's rows, then paper.
        for (int y = 1; y < r.Height() - 1; ++y)
            for (int x = 1; x < std::min(r.Width() - 1, page.Width()); ++x) {
                const int color =
                    y - 1 < page.Height() ? *page.GetPixelAddress(x, y - 1) : CHelpPageLayout::kPaperColor;
                if ((lcd.at(r.left + x, r.top + y) & 0xFFFFFFu) != kLCDPalette[color]) return false;
            }
        return true;
    }
};

// clang-format off
const SPopupCase kPopupCases[] = {
    {"FxLibrary", [](HelpInProgram& t) {  // the way: EFFECTS/GEQ, EDIT FX4, LIBRARY
         t.PanelKey(kKeyEffectsGeq), t.ShowsScreenOf(kKeyEffectsGeq), t.Key("F1"), t.ShowsTab(RackTabs(), 0);
         t.Key("F8"), t.Shows("FX EDIT"), t.Key("F7");
     }, "FX LIBRARY"},
    {"GeqLibrary", [](HelpInProgram& t) {
         t.PanelKey(kKeyEffectsGeq), t.ShowsScreenOf(kKeyEffectsGeq), t.Key("F2"), t.ShowsTab(RackTabs(), 1);
         t.Key("F5"), t.Shows("GEQ EDIT"), t.Key("F4");
     }, "FX LIBRARY"},
    {"EqLibrary", [](HelpInProgram& t) { t.PanelKey(kKeyChEditEq), t.Shows("4-BAND EQ"), t.Key("F4"); }, "EQ LIBRARY"},
    {"ChannelLibrary", [](HelpInProgram& t) { t.ShowsScreenOf(kKeyHomeChannel), t.Key("F4"); }, "CHANNEL LIBRARY"},
    {"OutputPatchbayLibrary", [](HelpInProgram& t) {
         t.PanelKey(kPBScreenKey), t.ShowsScreenOf(kPBScreenKey), t.Key("F2"), t.ShowsTab(PBTabs(), 1);
         t.Key("F6");
     }, "OUTPUT PATCHBAY LIBRARY"},
    {"Tempo", [](HelpInProgram& t) {  // FX EDIT of FX 1 on DELAY x2, TEMPO
         t.Fx1(kFxAlgoDelayX2), t.PanelKey(kKeyEffectsGeq), t.ShowsScreenOf(kKeyEffectsGeq), t.Key("F1");
         t.ShowsTab(RackTabs(), 0), t.Key("F5"), t.Shows("FX EDIT"), t.Key("F6");
     }, "TEMPO"},
    {"KeyInSelect", [](HelpInProgram& t) {
         t.PanelKey(kKeyChEditGate), t.Shows("GATE / EXPANDER"), t.ClickOnLcd<CChEditCrsBtnKeyIn>();
     }, "KEY-IN SELECT"},
    {"TalkbackMicSelect", [](HelpInProgram& t) {
         t.PanelKey(kKeyTbOsc), t.ShowsScreenOf(kKeyTbOsc), t.ClickOnLcd<CTbCrsBtnMicSel>();
     }, "TALKBACK MIC SELECT"},
    {"RecorderSourceSelect", [](HelpInProgram& t) { t.ConsoleMenu("1"); }, "RECORDER SOURCE SELECT"},
    {"SceneStore", [](HelpInProgram& t) { t.PanelKey(kKeyScene), t.ShowsScreenOf(kKeyScene), t.Key("F2"); }, "SCENE STORE"},
    {"SceneNameEdit", [](HelpInProgram& t) {  // SCENE LIST EDIT's NAME EDIT of a stored scene
         t.StoredScene(), t.PanelKey(kKeyScene), t.ShowsScreenOf(kKeyScene), t.Key("F3"), t.Shows("SCENE LIST EDIT");
         t.Key("F1");
     }, "NAME EDIT"},
    {"RecallParameterEdit", [](HelpInProgram& t) {
         t.StoredScene(), t.PanelKey(kKeyScene), t.ShowsScreenOf(kKeyScene), t.Key("F4");
     }, "RECALL PARAMETER EDIT"},
    {"PimboSetup", [](HelpInProgram& t) {  // MONITOR, Pimbo MANAGER, SETUP
         t.PanelKey(kKeyMonitor), t.ShowsScreenOf(kKeyMonitor), t.Key("F8"), t.Shows("Pimbo MANAGER"), t.Key("F2");
     }, "Pimbo SETUP"},
};
// clang-format on

TEST_P(HelpInProgram, TheConsoleMenusHelpShowsThePageInFrontAndCloseGivesThePopupBack)
{
    GetParam().open(*this);
    ASSERT_FALSE(HasFatalFailure());
    Shows(GetParam().title);
    ASSERT_FALSE(HasFatalFailure());
    CHMIWindow* popup = Front();
    ASSERT_TRUE(Pump(Settled, 10000)) << "the popup drawn and shown";
    const SFront before = FrontShown();

    ConsoleMenu("h");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Pump([] { return Help() != nullptr; })) << "HELP opens";
    EXPECT_EQ(Front(), Help()) << "HELP in front of " << GetParam().title;
    EXPECT_TRUE(Pump(PageShown, 10000)) << "the page shows on the panel's LCD";
    const std::vector<std::string> closeOnly = {"", "", "", "", "", "", "", "CLOSE"};
    EXPECT_TRUE(Pump([&] { return Captions() == closeOnly; })) << "HELP's keys: CLOSE (F8) alone";

    Key("F8");
    ASSERT_TRUE(Pump([] { return Help() == nullptr; })) << "CLOSE closes HELP";
    EXPECT_EQ(Front(), popup) << "the popup in front again";
    EXPECT_TRUE(Pump([&] { return FrontShown() == before; }, 10000)) << "as it was: pixels, cursor and keys";
}

INSTANTIATE_TEST_SUITE_P(Popups, HelpInProgram, ::testing::ValuesIn(kPopupCases),
                         [](const ::testing::TestParamInfo<SPopupCase>& info) { return info.param.what; });

}  // namespace
}  // namespace helpinprogram
