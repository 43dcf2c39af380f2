// The HELP window in the running console software: which page opens over
// which screen, in front of it, pages that are missing or too large, the
// locked console, the pane's scrolling by keys, dial and drags, its delayed
// redraw, the band past the off-screen's 10000 rows, and every page shipped
// in resources/help, down to the function keys it names.
#include "console/screens/help/HelpWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/kit/ScreenKeyCodes.h"
#include "console/kit/channel/ChEditCompPopup.h"
#include "console/kit/channel/ChEditGatePopup.h"
#include "console/kit/channel/ChEditKeyIn.h"
#include "console/kit/channel/EqPopup.h"
#include "console/kit/library/FxLibPopup.h"
#include "console/kit/library/LibList.h"
#include "console/kit/panes/TempoPopup.h"
#include "console/screens/channel/ChEditSendsPopup.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/fx/rack/GeqEditWindow.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/screens/groups/DcaGrpAsgn.h"
#include "console/screens/library/SceneMemoryWindow.h"
#include "console/screens/library/SceneNameEdit.h"
#include "console/screens/library/ScenePopupFixture.h"
#include "console/task/ScreenKeys.h"
#include "console/screens/select/SelDstPopups.h"
#include "console/screens/select/SelSrcRec.h"
#include "console/screens/select/SrcSelectPopups.h"
#include "console/screens/system/TbMic.h"
#include "console/screens/meter/MeterScreen.h"
#include "console/screens/system/SysScreen.h"
#include "console/screens/system/UIConsoleLock.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/ui/UIEncoderHandler.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "support/CaseName.h"
#include "support/ConsoleTaskFixture.h"
#include "support/HTMLRecordingBrowser.h"
#include "support/LcdArea.h"

namespace {

namespace fs = std::filesystem;

// A page of n lines of 10 pixels (a rule of 6 and its 4 pixels of space).
std::string Lines(int n)
{
    std::string page;
    for (int i = 0; i < n; ++i) page += "<hr size=6>";
    return page;
}

class HelpFolder {
public:
    HelpFolder()
    {
        char tmpl[] = "/tmp/yubo-help-XXXXXX";
        path = mkdtemp(tmpl) ? tmpl : "";
    }
    ~HelpFolder()
    {
        std::error_code error;
        if (!path.empty()) fs::remove_all(path, error);
    }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path + "/" + name, std::ios::binary) << text;
    }
    std::string path;
};

// The HELP window's helpers over a console fixture.
template <class Console>
class HelpWindowOver : public Console {
protected:
    using Console::Ticks;

    static CHMIWindow* Open() { return GetHelpWindow() ? GetHelpWindow()->FindOpenWindow() : nullptr; }
    static CHelpPaneHelpBrowser* Pane()
    {
        return Open() ? test::FindPaneOfType<CHelpPaneHelpBrowser>(Open()) : nullptr;
    }
    // Opens the window from the folder; the page's height (-1 when it did not open).
    int OpenOn(const HelpFolder& folder)
    {
        if (!OpenHelpWindowFrom(folder.path)) return -1;
        Ticks(4);
        return Pane() ? Pane()->GetPageHeight() : -1;
    }
    void Close()
    {
        if (GetHelpWindow()) GetHelpWindow()->Close();
        Ticks(4);
    }
    // The palette indexes inside the pane's frame on the LCD.
    static std::vector<std::vector<int>> Inside(CHMIPane* pane)
    {
        CHMIRect r = pane->GetGlobalRect();
        r = CHMIRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
        return graphtest::Indexes(*GetLCDGraphDevice(), r);
    }
    static bool AllPaper(const std::vector<std::vector<int>>& rows)
    {
        for (const auto& row : rows)
            for (int c : row)
                if (c != CHelpPageLayout::kPaperColor) return false;
        return true;
    }

    HelpFolder folder;
};

using HelpWindow = HelpWindowOver<consoletest::ConsoleTaskTest>;

TEST_F(HelpWindow, OpensThePageOfTheScreenShownElseTheIndex)
{
    folder.Write("index.html", Lines(20));
    folder.Write("system.html", Lines(40));
    folder.Write("meter.html", Lines(7));

    Key(kKeySystem);
    EXPECT_EQ(Led(kHelpWindowLed), 0);
    EXPECT_EQ(OpenOn(folder), 400) << "the SYSTEM page";
    EXPECT_EQ(Led(kHelpWindowLed), 1);
    EXPECT_TRUE(OpenHelpWindowFrom(folder.path)) << "the item again closes it";
    Ticks(4);
    EXPECT_EQ(Open(), nullptr);
    Ticks(30);  // the lamp follows at the LED manager's next flush
    EXPECT_EQ(Led(kHelpWindowLed), 0);

    Key(kKeySystem);  // closes SYSTEM: the channel display, which has no page here
    EXPECT_EQ(OpenOn(folder), 200) << "the index";
    Close();

    Key(kKeyHomeMeter);
    EXPECT_EQ(OpenOn(folder), 70) << "the METER group's page";
    Close();
}

// HELP over every screen and every popup a user opens: the front window's
// own page, not the index.  Each case opens its window as the program does
// (panel keys, F-keys, clicks, or the launcher a menu item runs) on a fresh
// console, choosing the tab first where a screen reopens on the tab shown
// last; every page of the table gets a height of its own in a folder, so
// the height of the page that opens tells which page it is.
class HelpTour;
struct SHelpCase {
    const char* what;
    void (*open)(HelpTour&);
    const char* page;
    const char* front;  // the front-most popup's title; null over a screen
};
constexpr int F(int n)
{
    return kUIKeyGroupFKey << 7 | (n - 1);
}

// The console with what the tour opens; HelpTour walks the table with it.
class HelpConsole : public HelpWindowOver<scenepopuptest::ScenePopupTest> {
public:
    void Press(std::initializer_list<int> keys)
    {
        for (int key : keys) Key(key);
    }
    // A click on the first pane of type T in the front-most window that has one.
    template <class T>
    void ClickFirst()
    {
        for (CHMIWindow* window : GetLCDWindowGroup()->GetWindows())
            if (T* pane = FindIn<T>(window)) return Click(pane);
        FAIL() << "no such pane";
    }
    void Select(int kind, int index)
    {
        gUISelectedCh->Select(kind, index);
        Ticks(2);
    }
    static void Write(PrmId id, int value) { ASSERT_TRUE(gCurSceneRW->Set(id, value)) << std::hex << id; }
    static void SetUser(PrmId id, int value) { ScenePopupTest::SetUser(id, value); }
    // FX EDIT of a unit on that algorithm: the first unit that has it, else
    // FX 1 set to it as an edit chooses it.
    void EditFxOn(int algorithm)
    {
        int unit = 0;
        while (unit < kFxUnitCount && gCurSceneRW->Get(vfxtest::Fx(unit, kUnitPrmAlgorithm)) != algorithm) ++unit;
        if (unit == kFxUnitCount) {
            unit = 0;
            Write(vfxtest::Fx(0, kUnitPrmAlgorithm), algorithm);
        }
        Press({kFxEditFirstKey + unit});
    }
    // The library in front on its first user entry.
    void FirstUserRow()
    {
        CHMIWindow* front = GetLCDWindowGroup()->GetWindows().front();
        auto* list = test::FindPaneOfType<CLCDCrsLibList>(front);
        ASSERT_NE(list, nullptr);
        list->GetList().SetCurrent(list->GetPresetCount());
        Ticks(2);
    }
    // SCENE on scene 000, stored.
    void SceneWithAStoredScene()
    {
        StoreScene(0, "Opening");
        Press({kKeyScene});
    }
    void Run(bool opened)
    {
        ASSERT_TRUE(opened);
        Ticks(6);
    }

    // What the LCD shows in front: the front window, its focused cursor, the
    // F-key row's captions and the pixels of the window and the keys.
    struct SFront {
        CHMIWindow* window = nullptr;
        CHMICursor* cursor = nullptr;
        std::vector<std::string> keys;
        std::vector<uint32_t> pixels;
        bool operator==(const SFront&) const = default;
    };
    static SFront Front()
    {
        SFront front;
        const std::vector<CHMIWindow*>& windows = GetLCDWindowGroup()->GetWindows();
        front.window = windows.empty() ? nullptr : windows.front();
        CHMICrsGroup* group = front.window ? front.window->GetFocusedGroup() : nullptr;
        front.cursor = group ? group->GetCurrent() : nullptr;
        for (int k = 0; k < gHMIFKeyManager->GetKeyCount(); ++k) {
            const CHMIFKeyCmdr* key = gHMIFKeyManager->GetShown(k);
            front.keys.push_back(key && key->GetLabel() ? key->GetLabel() : "");
        }
        const CHMIGraphDevice32& lcd = *GetLCDGraphDevice();
        const auto take = [&](const CHMIRect& r) {
            for (int y = r.top; y < r.bottom; ++y)
                front.pixels.insert(front.pixels.end(), lcd.PixelWord(r.left, y), lcd.PixelWord(r.right, y));
        };
        if (front.window) take(front.window->GetGlobalRect().Intersection(CHMIRect(0, 0, 800, 480)));
        take(CHMIRect(0, kLCDFKeyTop, LCDFKeyLeft(kLCDFKeyCount + 1), 480));  // the keys, not the sub-display
        return front;
    }
    // The titles of the windows open, front to back.
    static std::string Titles()
    {
        std::string titles;
        for (CHMIWindow* window : GetLCDWindowGroup()->GetWindows())
            titles += std::string(window->GetTitle() ? window->GetTitle() : "-") + "; ";
        return titles;
    }
    // Ticks until the front is `expected` (at most 100); answers whether it is.
    bool TicksUntil(const SFront& expected)
    {
        for (int i = 0; i < 100 && !(Front() == expected); ++i) Ticks(1);
        return Front() == expected;
    }

protected:
    void SetUp() override
    {
        ScenePopupTest::SetUp();
        // What the start-up adds: the keys of the screens and popups, the
        // units' locks with FX 1, GEQ 1 and EXT FX 1 chosen, the openers and
        // the vintage panels' font and frames.
        CreateGlobalScreenKeys();
        CreateFxCtrlLocks();
        GetTargetFxServer().Select(0, 0, true);
        GetTargetGeqServer().Select(0, true);
        GetTargetExtInsServer().Select(0, true);
        hooks.Install(gOpenDcaGroupScreen, &OpenDcaGroupScreen);
        CreateVFxValueGlobals();  // the vintage effects' pages
        CreateVFxPainters();
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        Ticks(2);
        DestroyVFxPainters();
        DestroyVFxValueGlobals();
        DestroyFxCtrlLocks();
        DestroyGlobalScreenKeys();
        ScenePopupTest::TearDown();
    }
};

class HelpTour : public HelpConsole, public ::testing::WithParamInterface<SHelpCase> {};

// The mute group key of the MONITOR screen's F8: Pimbo MANAGER.
constexpr int kPimboManagerKey = 396;

// clang-format off
const SHelpCase kHelpCases[] = {
    // The screens.
    {"ChannelDisplay", [](HelpTour&) {}, "chdisp.html", nullptr},
    {"ChannelDisplayOfAnAux", [](HelpTour& t) { t.Select(kTargetChAux, 0); }, "chdisp.html", nullptr},
    {"ChannelDisplayOfAMatrix", [](HelpTour& t) { t.Select(kTargetChMtx, 0); }, "chdisp.html", nullptr},
    {"Meter", [](HelpTour& t) { t.Press({kKeyHomeMeter}); }, "meter.html", nullptr},
    {"LayerView", [](HelpTour& t) { t.Press({kKeyHomeMeter, F(2)}); }, "meter.html", nullptr},
    {"NameList", [](HelpTour& t) { t.Press({kKeyHomeMeter, F(3)}); }, "meter.html", nullptr},
    {"Patchbay", [](HelpTour& t) { t.Press({kPBScreenKey}); }, "patchbay.html", nullptr},
    {"DcaGroup", [](HelpTour& t) { t.Press({kKeyDcaGroup}); }, "groups.html", nullptr},
    {"MuteGroup", [](HelpTour& t) { t.Press({kKeyMuteGroup}); }, "groups.html", nullptr},
    {"System", [](HelpTour& t) { t.Press({kKeySystem}); }, "system.html", nullptr},
    {"TalkbackOscillator", [](HelpTour& t) { t.Press({kKeyTbOsc}); }, "tbosc.html", nullptr},
    {"Monitor", [](HelpTour& t) { t.Press({kKeyMonitor}); }, "monitor.html", nullptr},
    {"Scene", [](HelpTour& t) { t.Press({kKeyScene}); }, "scene.html", nullptr},
    {"EffectsGeq", [](HelpTour& t) { t.Press({kKeyEffectsGeq}); }, "effects.html", nullptr},
    {"EffectsGeqOnTheGeqTab", [](HelpTour& t) { t.Press({kKeyEffectsGeq, F(2)}); }, "effects.html", nullptr},
    // The channel display's popups.
    {"ChannelNameEdit", [](HelpTour& t) { t.Press({F(2)}); }, "name.html", "NAME EDIT"},
    {"ChannelCopy", [](HelpTour& t) { t.Press({F(3)}); }, "chcopy.html", "CHANNEL COPY"},
    {"AuxMtxMainCopy", [](HelpTour& t) { t.Select(kTargetChAux, 0), t.Press({F(3)}); }, "chcopy.html", "AUX/MTX/MAIN COPY"},
    {"ChannelLibrary", [](HelpTour& t) { t.Press({F(4)}); }, "library.html", "CHANNEL LIBRARY"},
    {"LibraryStoreHasNoPageOfItsOwn", [](HelpTour& t) { t.Press({F(4)}), t.FirstUserRow(), t.Press({F(5)}); }, "library.html",
     "LIBRARY STORE"},
    {"GroupAssign", [](HelpTour& t) { t.Press({F(5)}); }, "groupassign.html", "GROUP ASSIGN"},
    {"CopyMtxMix", [](HelpTour& t) { t.Select(kTargetChMtx, 0), t.Press({F(7)}); }, "copymtx.html", "COPY MTX MIX"},
    // The channel edit popups.
    {"Gate", [](HelpTour& t) { t.Press({kKeyChEditGate}); }, "gate.html", "GATE / EXPANDER"},
    {"GateOverview", [](HelpTour& t) { t.Press({kKeyChEditGate, F(1)}); }, "overview.html", "GATE / EXPANDER OVERVIEW"},
    {"GateLibrary", [](HelpTour& t) { t.Press({kKeyChEditGate, F(4)}); }, "library.html", "GATE/EXP LIBRARY"},
    {"GateKeyInSelect", [](HelpTour& t) { t.Press({kKeyChEditGate}), t.ClickFirst<CChEditCrsBtnKeyIn>(); }, "keyin.html", "KEY-IN SELECT"},
    {"Compressor", [](HelpTour& t) { t.Press({kKeyChEditComp}); }, "comp.html", "COMPRESSOR"},
    {"CompressorLimiter", [](HelpTour& t) { t.Select(kTargetChAux, 0), t.Press({kKeyChEditComp}); }, "comp.html", "COMPRESSOR / LIMITER"},
    {"CompOverview", [](HelpTour& t) { t.Press({kKeyChEditComp, F(1)}); }, "overview.html", "COMPRESSOR OVERVIEW"},
    {"CompLibrary", [](HelpTour& t) { t.Press({kKeyChEditComp, F(4)}); }, "library.html", "COMP LIBRARY"},
    {"CompKeyInSelect", [](HelpTour& t) { t.Press({kKeyChEditComp}), t.ClickFirst<CChEditCrsBtnKeyIn>(); }, "keyin.html", "KEY-IN SELECT"},
    {"Equalizer", [](HelpTour& t) { t.Press({kKeyChEditEq}); }, "eq.html", "4-BAND EQ"},
    {"EqLibrary", [](HelpTour& t) { t.Press({kKeyChEditEq, F(4)}); }, "library.html", "EQ LIBRARY"},
    {"Sends", [](HelpTour& t) { t.Press({kKeyChEditSends}); }, "sends.html", "AUX / MTX SENDS"},
    {"AllChSendPoints", [](HelpTour& t) { t.Press({kKeyChEditSends, F(6)}); }, "sendpoints.html", "ALL CH SEND POINTS"},
    // METER, PATCHBAY, the groups, SYSTEM, TALKBACK / OSCILLATOR, MONITOR.
    {"MeterSetup", [](HelpTour& t) { t.Press({kKeyHomeMeter, F(1), F(6)}); }, "meter.html", "METER SETUP"},
    {"PreampEdit", [](HelpTour& t) { t.Press({kPBScreenKey, F(1), F(7)}); }, "preamp.html", "PREAMP EDIT"},
    {"InputPatchbayLibrary", [](HelpTour& t) { t.Press({kPBScreenKey, F(1), F(6)}); }, "pblibrary.html", "INPUT PATCHBAY LIBRARY"},
    {"OutputPatchbayLibrary", [](HelpTour& t) { t.Press({kPBScreenKey, F(2), F(6)}); }, "pblibrary.html", "OUTPUT PATCHBAY LIBRARY"},
    {"DcaGroupAssign", [](HelpTour& t) { t.Press({kKeyDcaGroup, F(8)}); }, "groups.html", "DCA GROUP ASSIGN"},
    {"DcaGroupNameEdit", [](HelpTour& t) { t.Press({kKeyDcaGroup, F(7)}); }, "name.html", "NAME EDIT"},
    {"MuteGroupAssign", [](HelpTour& t) { t.Press({kKeyMuteGroup, F(8)}); }, "groups.html", "MUTE GROUP ASSIGN"},
    {"PanelBlackout", [](HelpTour& t) { t.Press({kKeySystem}), t.Run(OpenPanelBlackout()); }, "blackout.html", "PANEL BLACKOUT"},
    {"EnterPassword",
     [](HelpTour& t) {
         HelpTour::SetUser(UserPrmId(1, 0), 'a');  // the user's password: "a"
         t.Press({kKeySystem, F(8)});
     },
     "password.html", "ENTER PASSWORD"},
    {"LcrSetup", [](HelpTour& t) { t.Run(OpenWindowScriptWithArg(&LcrSetupScript(), nullptr)); }, "lcr.html", "LCR SETUP"},
    {"TalkbackMicSelect", [](HelpTour& t) { t.Press({kKeyTbOsc}), t.ClickFirst<CTbCrsBtnMicSel>(); }, "tbosc.html", "TALKBACK MIC SELECT"},
    {"PersonalMixerManager", [](HelpTour& t) { t.Press({kPimboManagerKey}); }, "pmm.html", "Pimbo MANAGER"},
    // SCENE.
    {"SceneStore", [](HelpTour& t) { t.Press({kKeyScene, F(2)}); }, "scenestore.html", "SCENE STORE"},
    {"SceneListEdit", [](HelpTour& t) { t.Press({kKeyScene, F(3)}); }, "scenelist.html", "SCENE LIST EDIT"},
    {"SceneNameEdit", [](HelpTour& t) { t.SceneWithAStoredScene(), t.Press({F(3), F(1)}); }, "name.html", "NAME EDIT"},
    {"RecallParameterEdit", [](HelpTour& t) { t.SceneWithAStoredScene(), t.Press({F(4)}); }, "sceneparam.html", "RECALL PARAMETER EDIT"},
    {"GlobalScope", [](HelpTour& t) { t.Press({kKeyScene, F(6)}); }, "globalscope.html", "GLOBAL SCOPE"},
    {"SceneQuickView", [](HelpTour& t) { t.Run(SceneMemoryWindow().Open(nullptr, 0)); }, "quickview.html", "SCENE QUICKVIEW"},
    // EFFECTS / GEQ.
    {"FxEdit", [](HelpTour& t) { t.Press({kFxEditFirstKey}); }, "fxedit.html", "FX EDIT"},  // FX 1 starts on GEQ
    {"FxLibrary", [](HelpTour& t) { t.Press({kFxEditFirstKey}), t.Run(OpenFxLibPopup(0, nullptr)); }, "library.html", "FX LIBRARY"},
    {"Tempo", [](HelpTour& t) { t.Run(OpenWindowScriptWithArg(&TempoPopupScript(), nullptr)); }, "tempo.html", "TEMPO"},
    {"TempoOfFxEdit", [](HelpTour& t) { t.EditFxOn(kFxAlgoDelayX2), t.Press({F(6)}); }, "tempo.html", "TEMPO"},
    // FX EDIT's keys follow the algorithm.
    {"FxEditStReverb", [](HelpTour& t) { t.EditFxOn(kFxAlgoStReverb); }, "fxedit.html", "FX EDIT"},
    {"FxEditReverbGate", [](HelpTour& t) { t.EditFxOn(kFxAlgoReverbGate); }, "fxedit.html", "FX EDIT"},
    {"FxEditChStripX2", [](HelpTour& t) { t.EditFxOn(kFxAlgoChStripX2); }, "fxedit.html", "FX EDIT"},
    {"FxEditDelayX2", [](HelpTour& t) { t.EditFxOn(kFxAlgoDelayX2); }, "fxedit.html", "FX EDIT"},
    {"FxEditDimmo", [](HelpTour& t) { t.EditFxOn(kFxAlgoDimmo); }, "fxedit.html", "FX EDIT"},
    {"GeqEdit", [](HelpTour& t) { t.Press({kGeqEditFirstKey}); }, "geqedit.html", "GEQ EDIT"},
    {"GeqLibrary", [](HelpTour& t) { t.Press({kGeqEditFirstKey, F(4)}); }, "library.html", "FX LIBRARY"},
    {"FxSourceSelect", [](HelpTour& t) { t.Run(FxSrcSelectTabs().OpenTab(-1, nullptr)); }, "srcselect.html", "FX INSERT/SOURCE SELECT"},
    {"GeqSourceSelect", [](HelpTour& t) { t.Run(GeqSrcSelectTabs().OpenTab(-1, nullptr)); }, "srcselect.html", "GEQ INSERT SELECT"},
    {"ExtFxSourceSelect",
     [](HelpTour& t) {
         HelpTour::Write(vfxtest::ExtIns(0, kExtInsPrmOn), 1);
         t.Run(ExtInsSrcSelectTabs().OpenTab(-1, nullptr));
     },
     "srcselect.html", "EXT FX INSERT SELECT"},
    {"RecorderSourceSelect", [](HelpTour& t) { t.Run(OpenRecSrcSelect(0)); }, "srcselect.html", "RECORDER SOURCE SELECT"},
    {"FxDestinationSelect",
     [](HelpTour& t) {
         HelpTour::Write(vfxtest::Fx(0, kUnitPrmInsertPosition, 0), 42);  // fed from AUX 7
         t.Run(FxDstSelectTabs().OpenTab(-1, nullptr));
     },
     "dstselect.html", "FX DESTINATION SELECT"},
    {"RecorderDestinationSelect", [](HelpTour& t) { t.Run(OpenRecDstSelectPopup(0)); }, "dstselect.html", "RECORDER DESTINATION SELECT"},
};
// clang-format on

// The pages of the table in their order.
std::vector<std::string> TourPages()
{
    std::vector<std::string> pages;
    for (const SHelpCase& c : kHelpCases)
        if (std::find(pages.begin(), pages.end(), c.page) == pages.end()) pages.push_back(c.page);
    return pages;
}

TEST_P(HelpTour, ShowsTheFrontWindowsOwnPage)
{
    // The pages of the table, page k being k + 4 lines high; the index 3.
    const std::vector<std::string> pages = TourPages();
    folder.Write("index.html", Lines(3));
    for (size_t k = 0; k < pages.size(); ++k) folder.Write(pages[k], Lines(static_cast<int>(k) + 4));
    const auto page = std::find(pages.begin(), pages.end(), GetParam().page);
    ASSERT_TRUE(fs::is_regular_file(HelpPageFolder() + "/" + GetParam().page)) << "shipped";

    GetParam().open(*this);
    ASSERT_FALSE(HasFatalFailure());
    const std::string windows = Titles();
    CHMIWindow* front = GetLCDWindowGroup()->GetWindows().empty() ? nullptr : GetLCDWindowGroup()->GetWindows().front();
    if (GetParam().front) {
        ASSERT_NE(front, nullptr);
        EXPECT_STREQ(front->GetTitle(), GetParam().front) << "the window opened: " << windows;
    } else {
        EXPECT_NE(dynamic_cast<CLCDScreen*>(front), nullptr) << "a screen in front: " << windows;
    }
    EXPECT_STREQ(HelpPageShown(), GetParam().page) << windows;
    Ticks(6);  // the front drawn whole
    const SFront before = Front();

    EXPECT_EQ(OpenOn(folder), 10 * static_cast<int>(page - pages.begin() + 4)) << "that page, not the index";
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(GetLCDWindowGroup()->GetWindows().front(), Open()) << "HELP in front: " << Titles();
    EXPECT_EQ(GetLCDWindowGroup()->GetFocusWindow(), Open()) << "HELP takes the keys";
    const std::vector<std::string> closeOnly = {"", "", "", "", "", "", "", "CLOSE"};
    EXPECT_EQ(Front().keys, closeOnly) << "HELP's F-keys";

    Close();
    EXPECT_TRUE(TicksUntil(before)) << "closing HELP gives back the window as it was: " << Titles();
    EXPECT_EQ(Front().window, before.window);
    EXPECT_EQ(Front().cursor, before.cursor);
    EXPECT_EQ(Front().keys, before.keys);
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpTour, ::testing::ValuesIn(kHelpCases),
                         [](const ::testing::TestParamInfo<SHelpCase>& info) { return info.param.what; });

// The sub-display's readout over GEQ LIBRARY ("20Hz GAIN 0.0dB" of GEQ
// EDIT's band behind it) runs out while HELP is open: F8 gives it back with
// the window, unless the layer showed something else or was hidden meanwhile.
struct SReadoutCase {
    const char* what;
    void (*meanwhile)();
    bool givenBack;
};

class HelpReadout : public HelpConsole, public ::testing::WithParamInterface<SReadoutCase> {
public:
    // The layer's place in the frame's sub-display box.
    test::LcdArea SubDisplay()
    {
        const CHMIPoint box = FindIn<CLCDPaneFrameHelp>(task->GetBackground())->GetOrigin();
        return test::TakeLcdArea(
            CHMIRect(box.x + 10, box.y + 10, box.x + 10 + kSubDispWidth, box.y + 10 + kSubDispHeight));
    }
    static bool ReadoutShown()
    {
        return GetLCDSubDispManager()->GetCurrent() == &GetLCDSubDispManager()->GetPrmLayer();
    }
    // GEQ EDIT, its band's readout shown (a tick after the focus), then its LIBRARY.
    void OpenGeqLibrary()
    {
        Press({kGeqEditFirstKey});
        Ticks(6);
        ASSERT_TRUE(ReadoutShown()) << "GEQ EDIT's band";
        Press({F(4)});
        ASSERT_STREQ(GetLCDWindowGroup()->GetWindows().front()->GetTitle(), "FX LIBRARY");
        ASSERT_TRUE(ReadoutShown()) << "over the library, for the rest of its time";
    }
};

TEST_P(HelpReadout, ClosingHelpGivesBackTheReadoutThatRanOut)
{
    folder.Write("index.html", Lines(3));
    OpenGeqLibrary();
    const test::LcdArea readout = SubDisplay();

    ASSERT_GT(OpenOn(folder), 0);
    GetParam().meanwhile();
    Ticks(220);  // past the readout's 2000 ms
    ASSERT_FALSE(ReadoutShown()) << "it ran out";
    ASSERT_FALSE(test::SameLcdArea(SubDisplay(), readout));

    Key(F(8));
    ASSERT_EQ(Open(), nullptr);
    Ticks(6);
    EXPECT_EQ(ReadoutShown(), GetParam().givenBack);
    EXPECT_EQ(static_cast<bool>(test::SameLcdArea(SubDisplay(), readout)), GetParam().givenBack);
}

const SReadoutCase kReadoutCases[] = {
    {"RanOut", [] {}, true},
    {"AnotherShownMeanwhile", [] { GetSubDispDrawDenied().Show(0); }, false},
    {"HiddenMeanwhile", [] { GetLCDSubDispManager()->GetPrmLayer().SetMode(0); }, false},
};
INSTANTIATE_TEST_SUITE_P(Readouts, HelpReadout, ::testing::ValuesIn(kReadoutCases),
                         [](const ::testing::TestParamInfo<SReadoutCase>& info) { return info.param.what; });

TEST_F(HelpWindow, APopupWithoutAPageOfItsOwnIsLookedBehind)
{
    EXPECT_EQ(HelpPageOfPopup("NO SUCH POPUP"), nullptr);
    EXPECT_EQ(HelpPageOfPopup(nullptr), nullptr);
    EXPECT_STREQ(HelpPageOfPopup("GATE/EXP LIBRARY"), "library.html");
}

TEST_F(HelpWindow, AMissingOrOversizedPageGivesTheIndexThenTheEmptyPage)
{
    Key(kKeySystem);
    folder.Write("index.html", Lines(20));
    EXPECT_EQ(OpenOn(folder), 200) << "no SYSTEM page";
    Close();

    folder.Write("system.html", std::string(70 * 1024, 'a'));
    EXPECT_EQ(OpenOn(folder), 200) << "a 70-KiB page is refused";
    Close();

    folder.Write("system.html", std::string(kMaxHelpPageBytes - 11, ' ') + Lines(1));
    EXPECT_EQ(OpenOn(folder), 10) << "64 KiB is taken";
    Close();

    fs::remove(folder.path + "/system.html");
    fs::remove(folder.path + "/index.html");
    EXPECT_EQ(OpenOn(folder), 0) << "no index: the empty page";
    Close();

    folder.Write("index.html", "");
    EXPECT_EQ(OpenOn(folder), 0) << "an empty file is an empty page";
    Close();

    fs::create_directory(folder.path + "/system.html");
    folder.Write("index.html", Lines(3));
    EXPECT_EQ(OpenOn(folder), 30) << "a folder is not a page";
    EXPECT_EQ(GetHelpWindow()->TakePage(), nullptr) << "no page left for the next opening";
}

TEST_F(HelpWindow, DoesNothingWhileTheConsoleIsLocked)
{
    folder.Write("index.html", Lines(3));
    ASSERT_TRUE(LockConsole());
    Ticks(4);
    EXPECT_FALSE(OpenHelpWindowFrom(folder.path));
    Ticks(4);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(GetHelpWindow()->TakePage(), nullptr) << "no page left for the next opening";
    Key(kHMIKeyEnter);  // unlocks
    EXPECT_EQ(OpenOn(folder), 30);
}

TEST_F(HelpWindow, ShowsAPageWithHeadingsListsRulesAndATable)
{
    fs::copy_file(HelpPageFolder() + "/index.html", folder.path + "/index.html");
    ASSERT_GT(OpenOn(folder), 0);
    EXPECT_TRUE(MatchesLcd("screens/routing/help_index")) << "the index page at the top, the bar's thumb at the top";
    Key(kHMIKeyCursorDown);
    EXPECT_TRUE(MatchesLcd("screens/routing/help_index_down")) << "the page 10 pixels higher";
}

TEST_F(HelpWindow, AnEmptyPageShowsItsFrameOnPaperAndDoesNotScroll)
{
    folder.Write("index.html", "");
    ASSERT_EQ(OpenOn(folder), 0);
    CHelpPaneHelpBrowser* pane = Pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetRect().Width(), 620);
    EXPECT_EQ(pane->GetRect().Height(), 308);
    EXPECT_EQ(pane->GetScroll().GetCount(), 0);
    EXPECT_EQ(pane->GetScroll().GetPageSize(), 30);
    Key(kHMIKeyCursorDown);
    pane->OnValueDial(-1, 0);
    Ticks(4);
    EXPECT_EQ(pane->GetScroll().GetTop(), 0);
    const CHMIRect r = pane->GetGlobalRect();
    EXPECT_TRUE(AllPaper(graphtest::Indexes(*GetLCDGraphDevice(), r))) << "frame and inside in colour 15";
}

TEST_F(HelpWindow, KeysDialAndDragsScrollInLinesOf10Pixels)
{
    folder.Write("index.html", Lines(35));
    ASSERT_EQ(OpenOn(folder), 350);
    CHelpPaneHelpBrowser* pane = Pane();
    ASSERT_NE(pane, nullptr);
    CHMIScrollList& scroll = pane->GetScroll();
    EXPECT_EQ(scroll.GetCount(), 35);
    EXPECT_EQ(scroll.GetPageSize(), 30);

    pane->OnValueDial(-6, 0);
    EXPECT_EQ(scroll.GetTop(), 0) << "six lines down with five left: refused";
    for (int i = 0; i < 7; ++i) Key(kHMIKeyCursorDown);
    EXPECT_EQ(scroll.GetTop(), 5) << "down stops at count - page";
    Key(kHMIKeyCursorUp);
    EXPECT_EQ(scroll.GetTop(), 4);
    pane->OnValueDial(9, 0);
    EXPECT_EQ(scroll.GetTop(), 0) << "up stops at the top";
    CUIEncoderHndlrAlpha dial;  // the value dial, as the panel turns it
    EXPECT_TRUE(dial.OnEncoder(-2));
    EXPECT_EQ(scroll.GetTop(), 2) << "over the channel display's focused control";

    EXPECT_FALSE(pane->OnKeyDown(kHMIKeyCursorLeft)) << "cursor left goes on to the window";
    EXPECT_TRUE(pane->OnKeyDown(kHMIKeyCursorDown));
    pane->OnValueDial(1, 0);

    ASSERT_EQ(scroll.GetTop(), 2);
    pane->OnMouseDown(0, CHMIPoint(100, 200));
    EXPECT_EQ(sDragTop, 2);
    pane->OnTrackMove(CHMIPoint(100, 195));
    EXPECT_EQ(scroll.GetTop(), 2) << "5 pixels: no line";
    pane->OnTrackMove(CHMIPoint(100, 175));
    EXPECT_EQ(scroll.GetTop(), 4) << "25 pixels up: two lines";
    pane->OnTrackMove(CHMIPoint(100, 0));
    EXPECT_EQ(scroll.GetTop(), 5) << "at most count - page";
    pane->OnTrackMove(CHMIPoint(100, 300));
    EXPECT_EQ(scroll.GetTop(), 0);
    pane->OnMouseUp(0, CHMIPoint(100, 300));
}

TEST_F(HelpWindow, TheBandFollowsTheTopOnceAfter20Milliseconds)
{
    // Rows of text: the band shows different pixels at every top.
    std::string page;
    for (int i = 0; i < 60; ++i) page += "line " + std::to_string(i) + "<br>";
    folder.Write("index.html", page);
    ASSERT_EQ(OpenOn(folder), 900);
    CHelpPaneHelpBrowser* pane = Pane();
    ASSERT_NE(pane, nullptr);
    const auto atTop0 = Inside(pane);

    CHMIScrollList& scroll = pane->GetScroll();
    for (int i = 0; i < 3; ++i) scroll.ScrollTo(CHMIScrollList::kLineDown, 1);
    EXPECT_TRUE(pane->IsDrawPending());
    EXPECT_EQ(Inside(pane), atTop0) << "nothing drawn yet";
    Ticks(4);
    EXPECT_FALSE(pane->IsDrawPending()) << "drawn once, at top 3";
    const auto atTop3 = Inside(pane);
    ASSERT_NE(atTop3, atTop0);
    // Row y of the band at top 3 is row y + 30 of the band at top 0.
    for (size_t y = 0; y + 30 < atTop0.size(); ++y) ASSERT_EQ(atTop3[y], atTop0[y + 30]) << y;

    const CLCDPaneScrollBarVwF* bar = FindIn<CLCDPaneScrollBarVwF>(Open());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetInfo().top, 3) << "the scroll bar follows";
}

TEST_F(HelpWindow, RowsPast10000PixelsShowBlank)
{
    std::string page = "text<br>" + Lines(1100) + "end";
    folder.Write("index.html", page);
    ASSERT_EQ(OpenOn(folder), 15 + 11000 + 15);
    CHelpPaneHelpBrowser* pane = Pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetOffScreen().GetBounds().Height(), 10000);
    EXPECT_EQ(pane->GetOffScreen().GetBounds().Width(), 619);
    CHMIScrollList& scroll = pane->GetScroll();
    scroll.ScrollTo(CHMIScrollList::kLineDown, 980);  // rows 9800 - 10105: the first 200 drawn
    Ticks(4);
    const auto band = Inside(pane);
    EXPECT_FALSE(AllPaper({band.begin(), band.begin() + 190}));
    EXPECT_TRUE(AllPaper({band.begin() + 200, band.end()}));
    scroll.ScrollTo(CHMIScrollList::kLineDown, scroll.GetCount() - scroll.GetPageSize() - scroll.GetTop());
    Ticks(4);
    EXPECT_TRUE(AllPaper(Inside(pane))) << "the last lines are blank";
}

// ---- the pages we ship

std::vector<std::string> ShippedPages()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(HelpPageFolder())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedHelpPage : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedHelpPage, IsSmallPlainAsciiAndFitsTheOffScreen)
{
    const std::string path = HelpPageFolder() + "/" + GetParam();
    const std::vector<uint8_t> bytes = ReadHelpPage(HelpPageFolder(), GetParam().c_str());
    ASSERT_EQ(bytes.size(), fs::file_size(path)) << "read whole, at most 64 KiB";
    for (uint8_t b : bytes) ASSERT_TRUE(b == '\n' || (b >= 0x20 && b < 0x7F)) << "ASCII text: " << int(b);

    CHelpPageLayout layout(test::PageStream(bytes.data(), bytes.size()));
    layout.Render(kHelpTextWidth);
    EXPECT_GT(layout.GetPageHeight(), 0);
    EXPECT_LE(layout.GetPageHeight(), CHelpPaneHelpBrowser::kMaxPageRows);
    EXPECT_EQ(layout.mParser.OpenTagCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(HelpPages, ShippedHelpPage, ::testing::ValuesIn(ShippedPages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return test::CaseName(info.param); });

TEST(HelpPages, EveryPageOfTheTableIsShipped)
{
    const int keys[] = {kKeyHomeMeter, kKeyHomeChannel, 0x104, 0x105, 0x106, 264, 0x10B, 0x10C, kKeyEffectsGeq};
    for (int key : keys) {
        const char* name = HelpPageName(key);
        ASSERT_NE(name, nullptr) << key;
        EXPECT_TRUE(fs::is_regular_file(HelpPageFolder() + "/" + name)) << name;
    }
    EXPECT_EQ(HelpPageName(-1), nullptr);
    EXPECT_TRUE(fs::is_regular_file(HelpPageFolder() + "/index.html"));
}

TEST(HelpPages, EveryShippedPageIsTheIndexOrTheHelpOfAWindow)
{
    std::vector<std::string> reached = TourPages();
    reached.push_back("index.html");
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(ShippedPages(), reached) << "a page no window shows, or a window without its page";
}

// ---- the keys the pages name

// A window open while HELP shows a page: its title and the captions of its
// F1-F8 (a two-line caption's lines joined by a space; empty: no key).
struct SWindowKeys {
    std::string title;
    std::vector<std::string> keys;
};

std::string OneLine(const char* caption)
{
    std::string line = caption ? caption : "";
    std::replace(line.begin(), line.end(), '\r', ' ');
    return line;
}

// The windows open, front to back, once a tour case has opened its window
// on a fresh console; each case is visited once a run.
const std::vector<SWindowKeys>& WindowsOfCase(const SHelpCase& c)
{
    static std::map<std::string, std::vector<SWindowKeys>> visited;
    if (auto at = visited.find(c.what); at != visited.end()) return at->second;
    class Visit final : public HelpTour {
    public:
        void TestBody() override {}
        using HelpTour::SetUp;
        using HelpTour::TearDown;
    } visit;
    std::vector<SWindowKeys> windows;
    visit.SetUp();
    if (!::testing::Test::HasFatalFailure()) c.open(visit);
    if (!::testing::Test::HasFatalFailure())
        for (CHMIWindow* window : GetLCDWindowGroup()->GetWindows()) {
            // The keys the window shows when it is in front.
            CHMIFKeyBuffer buffer(gHMIFKeyManager->GetKeyCount());
            window->FillBuffer(buffer);
            SWindowKeys shown{OneLine(window->GetTitle()), {}};
            for (int k = 0; k < buffer.GetCount(); ++k)
                shown.keys.push_back(buffer.GetAt(k) ? OneLine(buffer.GetAt(k)->GetLabel()) : "");
            windows.push_back(std::move(shown));
        }
    // Filling a buffer marks the commands as shown nowhere: the bar takes
    // those it shows again.
    if (gHMIFKeyManager) gHMIFKeyManager->Update();
    visit.TearDown();
    return visited[c.what] = std::move(windows);
}

// A key a page names: "CAPTION (Fn)".  `before` is the text of its passage
// (a paragraph, list item, heading or table row, tags dropped, spaces
// collapsed) up to the parenthesis; `row` the first cell of its table row.
// Key 0: "(F" and a digit not followed by one key number and ")".
struct SKeyMention {
    int key;
    std::string before;
    std::string row;
};

std::vector<SKeyMention> KeyMentions(const std::string& html)
{
    std::vector<SKeyMention> mentions;
    std::string text, row;
    int cells = 0;
    const auto add = [&](char c) {
        if (c == '\n' || c == '\t') c = ' ';
        if (c == ' ' && (text.empty() || text.back() == ' ')) return;
        text += c;
    };
    const auto passageEnds = [&] {
        for (size_t at = text.find("(F"); at != std::string::npos; at = text.find("(F", at + 1)) {
            if (at + 2 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at + 2]))) continue;  // "(FX"
            const bool one = at + 4 <= text.size() && text[at + 2] >= '1' && text[at + 2] <= '8' && text[at + 3] == ')';
            std::string before = text.substr(0, at);
            while (!before.empty() && before.back() == ' ') before.pop_back();
            mentions.push_back({one ? text[at + 2] - '0' : 0, before, row});
        }
        text.clear();
        row.clear();
        cells = 0;
    };
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            const size_t end = html.find('>', i);
            std::string tag = html.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            tag = tag.substr(0, tag.find(' '));
            std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
            i = end == std::string::npos ? html.size() : end;
            const std::string name = tag.substr(tag[0] == '/' ? 1 : 0);
            static const std::string kPassageTags = " tr li h1 h2 h3 p table ul ol ";
            if (kPassageTags.find(" " + name + " ") != std::string::npos) {
                passageEnds();
            } else if (tag == "td" || tag == "th") {
                if (++cells == 2) row = text.substr(0, text.find_last_not_of(' ') + 1);
                add(' ');
            } else if (tag == "br") {
                add(' ');
            }
        } else if (html[i] == '&') {
            static const std::pair<const char*, char> kEntities[] = {
                {"&gt;", '>'}, {"&lt;", '<'}, {"&amp;", '&'}, {"&quot;", '"'}};
            bool known = false;
            for (const auto& [name, c] : kEntities)
                if (html.compare(i, std::strlen(name), name) == 0) {
                    add(c);
                    i += std::strlen(name) - 1;
                    known = true;
                    break;
                }
            if (!known) add('&');
        } else {
            add(html[i]);
        }
    }
    passageEnds();
    return mentions;
}

// Whether the text ends with the caption as words of its own.
bool EndsWithCaption(const std::string& text, const std::string& caption)
{
    if (caption.empty() || text.size() < caption.size()) return false;
    if (text.compare(text.size() - caption.size(), caption.size(), caption) != 0) return false;
    return text.size() == caption.size() ||
           !std::isalnum(static_cast<unsigned char>(text[text.size() - caption.size() - 1]));
}

std::vector<std::string> PagesNamingKeys()
{
    std::vector<std::string> pages;
    for (const std::string& name : ShippedPages()) {
        std::ifstream in(HelpPageFolder() + "/" + name, std::ios::binary);
        const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!KeyMentions(html).empty()) pages.push_back(name);
    }
    return pages;
}

TEST(HelpPageMentions, AMentionIsTheCaptionBeforeTheKeyInItsPassage)
{
    const std::vector<SKeyMention> mentions = KeyMentions(
        "<h1>T</h1>Press LINK\n(F1) &amp; <b>NAME EDIT</b> (F2).<table><tr><td>POPUP A<td>SELECT NONE (F6), (F9)"
        "</table><ul><li>x (F1-F3) (FX 1-4)</ul>");
    ASSERT_EQ(mentions.size(), 5u) << "(FX names no key";
    EXPECT_EQ(mentions[0].key, 1);
    EXPECT_EQ(mentions[0].before, "Press LINK");
    EXPECT_EQ(mentions[0].row, "");
    EXPECT_EQ(mentions[1].key, 2);
    EXPECT_EQ(mentions[1].before, "Press LINK (F1) & NAME EDIT");
    EXPECT_EQ(mentions[2].key, 6);
    EXPECT_EQ(mentions[2].before, "POPUP A SELECT NONE");
    EXPECT_EQ(mentions[2].row, "POPUP A");
    EXPECT_EQ(mentions[3].key, 0) << "no such key";
    EXPECT_EQ(mentions[4].key, 0) << "a range names no one key";
    EXPECT_TRUE(EndsWithCaption("the channel display's LIBRARY", "LIBRARY"));
    EXPECT_FALSE(EndsWithCaption("the channel display's GEQ LIBRARY", "Q LIBRARY"));
    EXPECT_FALSE(EndsWithCaption("RECALL", "LIBRARY"));
}

// Every "CAPTION (Fn)" of a page is key n of a window open while the page
// shows: over any of the page's tour cases (over any case for the index);
// in a table row that starts with a popup's title, over that popup's cases
// (the popup or a window it stands in front of).
class HelpPageKeys : public ::testing::TestWithParam<std::string> {};

TEST_P(HelpPageKeys, EveryKeyThePageNamesIsThatKeyOfAWindowItShowsOver)
{
    std::ifstream in(HelpPageFolder() + "/" + GetParam(), std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<const std::vector<SWindowKeys>*> cases;  // the windows of each case of the page
    for (const SHelpCase& c : kHelpCases) {
        if (GetParam() != c.page && GetParam() != "index.html") continue;
        cases.push_back(&WindowsOfCase(c));
        ASSERT_FALSE(cases.back()->empty()) << c.what;
    }
    ASSERT_FALSE(cases.empty()) << "a page of the tour";
    for (const SKeyMention& m : KeyMentions(html)) {
        const std::string tail = m.before.substr(m.before.size() > 40 ? m.before.size() - 40 : 0);
        if (m.key == 0) {
            ADD_FAILURE() << "\"" << tail << " (F...\": name one key as \"CAPTION (Fn)\"";
            continue;
        }
        std::vector<SWindowKeys> candidates;
        for (bool anyCase : {false, true}) {
            for (const std::vector<SWindowKeys>* windows : cases)
                if (anyCase || (!m.row.empty() && windows->front().title == m.row))
                    candidates.insert(candidates.end(), windows->begin(), windows->end());
            if (!candidates.empty()) break;
        }
        bool found = false;
        std::string captions;
        for (const SWindowKeys& w : candidates) {
            const std::string& caption = w.keys[static_cast<size_t>(m.key - 1)];
            found = found || EndsWithCaption(m.before, caption);
            captions += w.title + ": \"" + caption + "\"; ";
        }
        EXPECT_TRUE(found) << "\"" << tail << " (F" << m.key << ")\": F" << m.key << " reads " << captions;
    }
}

INSTANTIATE_TEST_SUITE_P(HelpPages, HelpPageKeys, ::testing::ValuesIn(PagesNamingKeys()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return test::CaseName(info.param); });

}  // namespace
