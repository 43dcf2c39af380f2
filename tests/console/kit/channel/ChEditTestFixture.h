// Fixture of the channel edit popup tests: a fresh project with the scene
// rules, the panel's selected channel, the controls' globals, the value
// boxes and widget images, the LCD mouse, LEDs and level meters, and the HMI
// task started (the LCD frame, the key, UI and F-key managers), with the EQ
// key registered.  Keys go through the UI manager; LCD pictures are whole.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/frame/LCDScreen.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/task/HMITask.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDDrawScript.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/data/library/TargetScene.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/rules/PrmChecker.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/target/TargetCh.h"
#include "console/kit/channel/ChEditPopup.h"
#include "console/kit/channel/EqPopup.h"
#include "support/GraphTestSupport.h"
#include "support/ConsoleTaskFixture.h"
#include "support/HMITaskFixture.h"
#include "support/ProjectFixture.h"
#include "support/golden.h"
#include "console/panel/CurrentPanelHandlers.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UISelectedCh.h"

namespace chedittest {

class ChEditTest : public consoletest::ConsoleTaskTest {
protected:
    void SetUp() override
    {
        ConsoleTaskTest::SetUp();
        sent.clear();
    }
    // The EQ key in place of the panel's bus keys; the strips as the task leaves them.
    void BeforeTask() override { CreateChEditKeyHandlers(); }
    void AfterTask() override { DestroyChEditKeyHandlers(); }
    void AfterStart() override {}

    // A key press and release through the UI manager, then the ticks that
    // bring the F-key bar up to date.
    void Key(int code)
    {
        gUIManager->OnKeyDown(code);
        gUIManager->OnKeyUp(code);
        Ticks(6);
    }
    // F-key n (0-based) of the LCD: key code n.
    void FKey(int n) { Key(n); }
    // Selects a channel the way the SEL keys do (applied by the next tick).
    void Select(int kind, int index)
    {
        gUISelectedCh->Select(kind, index);
        Ticks(2);
    }
    static CHMIWindow* Popup() { return GetLCDWindowGroup()->FindWindow(kWinIdPopup); }
    // Whether an LED is lit once the LED manager has flushed (every 100 ms).
    bool LedLit(int led)
    {
        Ticks(11);
        return gUILEDManager && gUILEDManager->GetState(led) != 0;
    }

    // Channel parameters by kind and index.
    static PrmId Prm(int kind, int index, int prm, int sub = 0)
    {
        return CTargetCh(kind, index).GetPrmId(index, prm, sub);
    }
    static int Get(int kind, int index, int prm, int sub = 0) { return gCurSceneRW->Get(Prm(kind, index, prm, sub)); }
    void Set(int kind, int index, int prm, int value, int sub = 0)
    {
        ASSERT_TRUE(gCurSceneRW->Set(Prm(kind, index, prm, sub), value));
        Ticks(1);
    }
    // A value written into the scene as a loaded project may hold it,
    // unchecked, then announced to every listener.
    void Loaded(int ch, int prm, int value, int sub = 0)
    {
        WritePrmValue(GetChPrmDesc(prm, sub), LocateChPrm(Scene(kPrmBlockCh, ch), prm, sub), value);
        gPrmNotifierScene->NotifyAll();
        Ticks(2);
    }

    // The first pane of type T below `pane` (depth first).
    template <class T>
    static T* Find(CHMIPane* pane, int skip = 0)
    {
        return pane ? FindSkipping<T>(pane, skip) : nullptr;
    }
    template <class T>
    static T* FindSkipping(CHMIPane* pane, int& skip)
    {
        for (CHMIPane* p = pane->GetFirstChild(); p; p = p->GetNextSibling()) {
            if (auto* t = dynamic_cast<T*>(p))
                if (skip-- == 0) return t;
            if (T* t = FindSkipping<T>(p, skip)) return t;
        }
        return nullptr;
    }
    template <class T>
    static int Count(CHMIPane* pane)
    {
        int n = 0;
        for (CHMIPane* p = pane ? pane->GetFirstChild() : nullptr; p; p = p->GetNextSibling())
            n += (dynamic_cast<T*>(p) ? 1 : 0) + Count<T>(p);
        return n;
    }

    // The parameter a control holder's control is bound to (-1: none).
    static PrmId Bound(CHMICtrlHolder* holder)
    {
        auto* prm = holder ? dynamic_cast<CPrmListener*>(holder->GetControl()) : nullptr;
        return prm ? prm->GetRef().GetId() : kNoPrmId;
    }
    // "title:prm" of every value box below `pane` ("-" for no parameter).
    static std::vector<std::string> Rows(CHMIPane* pane)
    {
        std::vector<std::string> rows;
        for (int i = 0; CLCDPaneValueBox* box = Find<CLCDPaneValueBox>(pane, i); ++i) {
            const PrmId id = Bound(box);
            rows.push_back(std::string(box->GetTitle() ? box->GetTitle() : "") + ":" +
                           (id == kNoPrmId ? "-" : std::to_string(id & 0xFF)));
        }
        return rows;
    }
    // A panel encoder turned, then a tick.
    void Turn(int encoder, int detents)
    {
        PostEncoderTurn(encoder, detents);
        Ticks(1);
    }
    // Pushes the radio button of the popup with that caption.
    void PushRadio(const char* caption)
    {
        for (int i = 0; CLCDCrsRadioBlue* r = Find<CLCDCrsRadioBlue>(Popup(), i); ++i)
            if (r->GetText() && std::string(r->GetText()) == caption) {
                r->Push();
                Ticks(2);
                return;
            }
        ADD_FAILURE() << "no radio " << caption;
    }

    // The open overview and the strip of channel index `ch` in it.
    static CLCDWinPopupGCOvView* Overview() { return dynamic_cast<CLCDWinPopupGCOvView*>(Popup()); }
    template <class Strip>
    static Strip* StripOf(int ch)
    {
        for (int i = 0; Strip* s = Find<Strip>(Overview(), i); ++i)
            if (s->GetChannel() == ch) return s;
        return nullptr;
    }

    // The whole LCD against a reviewed picture of the channel screens.
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        return ConsoleTaskTest::MatchesLcd("screens/channel/" + name);
    }
};

}  // namespace chedittest
