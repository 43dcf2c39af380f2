// Fixture of the effect, GEQ and insert widget tests: the console task
// running on a fresh project, the selected-unit locks built as at start-up,
// FX 1, GEQ 1 and EXT FX 1 selected, and a popup built from a script.
#pragma once

#include <functional>
#include <string>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/FxTarget.h"
#include "console/kit/fx/FxControls.h"
#include "support/ConsoleTaskFixture.h"
#include "support/SubDispChecks.h"

namespace vfxtest {

constexpr PrmId Fx(int unit, int prm, int sub = 0) { return ScenePrmId::Make(kPrmBlockFx, unit, sub, prm); }
constexpr PrmId Geq(int unit, int prm, int sub = 0) { return ScenePrmId::Make(kPrmBlockGeq, unit, sub, prm); }
constexpr PrmId ExtIns(int unit, int prm) { return ScenePrmId::Make(kPrmBlockExtIns, unit, 0, prm); }

class CountingFxListener : public CTargetFxListener {
public:
    void OnTargetFxChanged() override { ++calls; }
    int calls = 0;
};

class VFxTest : public consoletest::ConsoleTaskTest {
protected:
    void SetUp() override
    {
        consoletest::ConsoleTaskTest::SetUp();
        CreateFxCtrlLocks();
        GetTargetFxServer().Select(0, 0, true);
        GetTargetGeqServer().Select(0, true);
        GetTargetExtInsServer().Select(0, true);
    }
    void TearDown() override
    {
        CloseAll();
        DestroyFxCtrlLocks();
        consoletest::ConsoleTaskTest::TearDown();
    }
    void CloseAll()
    {
        for (int i = 0; i < 8 && Popup(); ++i) {
            Popup()->Close();
            Ticks(2);
        }
    }

    // Opens a popup of the given children and brings it up to date.
    CHMIWindow* OpenPopup(const std::function<void(CHMIScriptBuilder&)>& children, int height = 300)
    {
        popup = CHMIScriptBuilder()
                    .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, height), "VFX", nullptr)
                    .Children(children)
                    .Build();
        CHMIWindow* w = OpenWindowScript(&popup);
        Ticks(4);
        return w;
    }
    // The frontmost popup (null when only the screen is open).
    static CHMIWindow* Popup()
    {
        CHMIWindow* top = GetLCDWindowGroup()->GetFocusWindow();
        return top && top->GetId() != kWinIdScreen ? top : nullptr;
    }
    // The n-th pane of type T in the front popup (depth first).
    template <class T>
    static T* Nth(int n)
    {
        int i = 0;
        T* found = nullptr;
        Walk(Popup(), [&](CHMIPane* p) {
            if (auto* t = dynamic_cast<T*>(p); t && !found && i++ == n) found = t;
        });
        return found;
    }
    static void Walk(CHMIPane* pane, const std::function<void(CHMIPane*)>& visit)
    {
        if (!pane) return;
        visit(pane);
        for (CHMIPane* c = pane->GetFirstChild(); c; c = c->GetNextSibling()) Walk(c, visit);
    }
    // Makes a cursor the focused one of its window.
    void Focus(CHMICursor* cursor)
    {
        ASSERT_NE(cursor, nullptr);
        cursor->GetOwnerWindow()->GetOwnGroup()->SetCurrent(cursor);
        Ticks(2);
    }
    // A scene value as an edit writes it (the scene rules apply).
    static void Write(PrmId id, int value)
    {
        gCurSceneRW->Set(id, value);
        ASSERT_EQ(gCurSceneRW->Get(id), value) << std::hex << id;
    }
    static int Get(PrmId id) { return gCurSceneRW->Get(id); }
    // A value as the console or a library recall loads it, heard by the
    // listeners; the edit rules stay out of it.
    static void Load(PrmId id, int value)
    {
        SPrmHandle h;
        ASSERT_TRUE(gCurSceneRW->Resolve(id, &h));
        gCurSceneRW->WriteValue(&h, value);
        gDefaultPrmNotifier->NotifyChanged(id);
    }

    CHMIScript popup;
};

}  // namespace vfxtest
