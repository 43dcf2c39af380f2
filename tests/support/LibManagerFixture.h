// Fixture of the library-manager and scene tests: the project record with
// every store over it, the library storage, entry models and managers of the
// program, the scene manager, the LCD window group for the boxes, and a
// recording console link.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/core/Hook.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/UserPrm.h"
#include "support/GraphTestSupport.h"
#include "support/ProjectFixture.h"

namespace libtest {

// What the libraries sent to the console.
class RecordingConsoleLink : public CLibConsoleLink {
public:
    void SendLibEditMessage(int kind, int number, int command) override { edits.push_back({kind, number, command}); }
    void SendCurrentSceneNumber(int number) override
    {
        sceneBytes.push_back({(number >> 7) & 0x7F, number & 0x7F});
    }
    void SendConsoleUndo() override { ++undos; }

    std::vector<std::tuple<int, int, int>> edits;  // kind, number, command
    std::vector<std::pair<int, int>> sceneBytes;   // the two data bytes of 22 00 00 08
    int undos = 0;
};

class LibManagerTest : public projtest::ProjectTest {
protected:
    void SetUp() override
    {
        projtest::ProjectTest::SetUp();
        lcd = std::make_unique<graphtest::LcdGlobals>();
        activeGroup.emplace(CreateLCDWindowGroup());
        CreateLibDataMemory();
        ASSERT_TRUE(GetLibDataMemory()->Open());
        ASSERT_TRUE(FormatLibraryStorage());
        CreateLibraries();
        CreateLibManagers();
        CreateSceneManager();
        sceneEdits.emplace(gScenePrmWriteListener, gSceneManager);
        linkHook.emplace(gLibConsoleLink, &link);
        // Scene store and recall allowed, no confirmations.
        SetUser(0x1800060C, 1);
        SetUser(0x1800070C, 1);
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 0);
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 0);
    }
    void TearDown() override
    {
        linkHook.reset();
        SetLibraryLock(false);
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        sceneEdits.reset();
        DestroySceneManager();
        DestroyLibManagers();
        DestroyLibraries();
        DestroyLibDataMemory();
        activeGroup.reset();
        DestroyLCDWindowGroup();
        lcd.reset();
        projtest::ProjectTest::TearDown();
    }

    static void SetUser(uint32_t id, int value) { gPrmUsrPrmRW->Set(static_cast<PrmId>(id), value); }
    static void SetSys(int prm, int value, int sub = 0) { gPrmSysPrmRW->Set(SysPrmId(prm, 0, sub), value); }
    static CLibManager& Manager(int kind) { return *CLibManagerServer::GetManager(kind); }
    static PrmId ChId(int ch, int prm, int sub = 0) { return ScenePrmId::Make(kPrmBlockCh, ch, sub, prm); }
    static int Live(PrmId id) { return gCurSceneRW->Get(id); }
    static void SetLive(PrmId id, int value) { gCurSceneRW->SetChecked(id, value, kPrmWriteSet); }

    // The message box on top: its text, second text and key caption.
    static CLCDWindowPopupMsg* Box() { return dynamic_cast<CLCDWindowPopupMsg*>(GetLCDWindowGroup()->GetFocusWindow()); }
    static std::string BoxText()
    {
        CLCDWindowPopupMsg* box = Box();
        return box && box->GetText() ? box->GetText() : "";
    }
    // The caption of the box's OK key (F-key 7).
    static std::string BoxKey()
    {
        CLCDWindowPopupMsg* box = Box();
        CHMIFKeyCmdr* ok = box ? box->FindCmdr(7, -1) : nullptr;
        return ok && ok->GetLabel() ? ok->GetLabel() : "";
    }
    static void PressOK()
    {
        CLCDWindowPopupMsg* box = Box();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->FindCmdr(7, -1), nullptr);
        box->FindCmdr(7, -1)->Execute();
    }
    int BoxCount() const { return static_cast<int>(GetLCDWindowGroup()->GetWindows().size()); }

    std::unique_ptr<graphtest::LcdGlobals> lcd;
    std::optional<ScopedActiveWindowGroup> activeGroup;  // the LCD's group, from SetUp to TearDown
    RecordingConsoleLink link;
    std::optional<HookInstaller<CLibConsoleLink*>> linkHook;  // link from SetUp to TearDown
    std::optional<HookInstaller<CScenePrmWriteListener*>> sceneEdits;  // the scene manager, likewise
};

// ... with the program's scene rules checking every write and load.
class LibManagerRulesTest : public LibManagerTest {
protected:
    void SetUp() override
    {
        checkers.emplace(gSceneCheckerFactory, &MakeSceneRuleChecker);  // before the stores make their checker chains
        CreateScenePrmCheckNotifier();
        LibManagerTest::SetUp();
    }
    void TearDown() override
    {
        LibManagerTest::TearDown();
        checkers.reset();
        GetScenePrmCheckNotifier().Clear();
    }
    std::optional<HookInstaller<SceneCheckerFactory>> checkers;
};

}  // namespace libtest
