// Fixture of the scene popup tests: the console software running as in the
// program (keys through the key manager), the libraries with the scene
// manager, the panel's scene keys, SCENE STORE behind the scene functions'
// store, a recording console link, scene store and recall allowed and no
// confirmations; and an opener window holding a list pane where the scene
// screens hold their scene list.
#pragma once

#include <optional>
#include <string>

#include "console/data/library/LibCommands.h"
#include "console/data/library/LibData.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/SceneMsgWin.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/store/UserPrm.h"
#include "console/screens/library/SceneList.h"
#include "console/screens/library/SceneNameEdit.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "support/ConsoleTaskFixture.h"
#include "support/LibManagerFixture.h"
#include "support/LibraryStorage.h"

namespace scenepopuptest {

constexpr PrmId kSceneStoreAllowed = static_cast<PrmId>(0x1800060C);

class ScenePopupTest : public consoletest::ConsoleTaskTest {
protected:
    void BeforeTask() override
    {
        ConsoleTaskTest::BeforeTask();
        test::MakeLibraries();
        sceneManagerBack.emplace(gSceneManager);
        CreateSceneManager();
        hooks.Install(gOpenSceneStore, &OpenSceneStorePopup);
        hooks.Install(gLibConsoleLink, &link);
        CreateSceneKeyHandlers();
    }
    void AfterTask() override
    {
        DestroySceneKeyHandlers();
        DestroySceneManager();
        sceneManagerBack.reset();
        test::DropLibraries();
        ConsoleTaskTest::AfterTask();
    }
    void SetUp() override
    {
        ConsoleTaskTest::SetUp();
        SetUser(kSceneStoreAllowed, 1);
        SetUser(static_cast<PrmId>(0x1800070C), 1);
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 0);
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 0);
        screenWindows = WindowCount();
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        Ticks(2);
        ConsoleTaskTest::TearDown();
    }

    // Scene n stored under the name with the memory link, made current.
    void StoreScene(int n, const char* name, int linked = 0, int memory = 0)
    {
        SSceneLinkOptions options;
        options.mLinkMemory = static_cast<int8_t>(linked);
        options.mMemory = static_cast<int16_t>(memory);
        ASSERT_TRUE(gSceneCtrl.StoreSceneNamed(n, name, options, nullptr));
        ASSERT_TRUE(gSceneManager->IsEntryPresent(n)) << n;
        Ticks(2);
    }
    static void Select(int n) { ASSERT_TRUE(gSceneManager->SelectNumber(n, false)); }
    static std::string Name(int n)
    {
        char name[kSceneNameLength + 1] = {};
        gSceneManager->GetLibData()->GetName(n, name, true);
        return name;
    }
    static std::array<uint8_t, kSceneStatusSize> Status(int n)
    {
        std::array<uint8_t, kSceneStatusSize> status{};
        gSceneManager->GetLibData()->GetEntryInfo(n, status.data());
        return status;
    }
    static CHMIWindow* Focus() { return GetLCDWindowGroup()->GetFocusWindow(); }
    static std::string FocusTitle() { return Focus() && Focus()->GetTitle() ? Focus()->GetTitle() : ""; }
    static std::string MessageText()
    {
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Focus());
        return box && box->GetText() ? box->GetText() : "";
    }
    static int WindowCount() { return static_cast<int>(GetLCDWindowGroup()->GetWindows().size()); }
    // The windows open over the screen.
    int PopupCount() const { return WindowCount() - screenWindows; }
    // The focused window's window of that title, or null.
    static CHMIWindow* WindowTitled(const std::string& title)
    {
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (w->GetTitle() && title == w->GetTitle()) return w;
        return nullptr;
    }
    // The window a scene screen would be: a popup holding a list pane.
    CHMIWindow* OpenListWindow()
    {
        static const CHMIScript script =
            CHMIScriptBuilder()
                .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 300), "SCENE LIST", nullptr)
                .Children([](CHMIScriptBuilder& b) { b.Add<CLCDCrsSceneListBase>(HMIPt(10, 40), HMISz(466, 200), 10); })
                .Build();
        CHMIWindow* window = OpenWindowScriptWithArg(&script, nullptr);
        Ticks(4);
        return window;
    }
    // The number of status messages sent for scenes (library edit command 8).
    int StatusEditsSent() const
    {
        int count = 0;
        for (const auto& [kind, number, command] : link.edits) count += command == 8 ? 1 : 0;
        return count;
    }

    libtest::RecordingConsoleLink link;
    int screenWindows = 0;                                               // the background and the home screen
    std::optional<test::ScopedGlobal<CSceneManager*>> sceneManagerBack;  // around the scene manager made here
};

}  // namespace scenepopuptest
