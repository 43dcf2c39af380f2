// Fixture of the channel display tests: the channel edit fixture, whose HMI
// task opens the channel display as the home screen on CH 1, with the
// screen's blocks, the patched input port and the sub-display at hand.
#pragma once

#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/screens/channel/ChDispMeters.h"
#include "console/screens/channel/ChDispPanMain.h"
#include "console/screens/channel/ChDispScreen.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/params/id/PrmNames.h"
#include "support/SubDispChecks.h"

namespace chdisptest {

class ChDispTest : public chedittest::ChEditTest {
protected:
    static CHMIWindow* Screen() { return GetLCDWindowGroup()->FindWindow(kWinIdScreen); }
    static bool ChDispShown()
    {
        CHMIWindow* screen = Screen();
        return screen && screen->GetTitle() && std::string(screen->GetTitle()) == kChDispTitle;
    }

    // The screen's blocks.
    static CChDispPanePrmBlkPREAMP* Preamp() { return Find<CChDispPanePrmBlkPREAMP>(Screen()); }
    // The gate block: the framed block after the preamp (its first child).
    static CLCDPanePrmBlk* Gate() { return Child<CLCDPanePrmBlk>(1); }
    static CChDispPanePrmBlkCompLmt* Comp() { return Find<CChDispPanePrmBlkCompLmt>(Screen()); }
    static CChDispPanePrmBlkCenter* Centre() { return Find<CChDispPanePrmBlkCenter>(Screen()); }
    static CChDispDPanePrmBlkPanBal* PanBal() { return Find<CChDispDPanePrmBlkPanBal>(Screen()); }
    // The switch block under the fader (a child of the screen; the AUX
    // centre holds a block of the same kind).
    static CChDispPanePrmBlkMainLCR* Switches()
    {
        for (CHMIPane* p = Screen() ? Screen()->GetFirstChild() : nullptr; p; p = p->GetNextSibling())
            if (auto* block = dynamic_cast<CChDispPanePrmBlkMainLCR*>(p)) return block;
        return nullptr;
    }
    // The n-th direct child of the screen of type T.
    template <class T>
    static T* Child(int n)
    {
        int i = 0;
        for (CHMIPane* p = Screen() ? Screen()->GetFirstChild() : nullptr; p; p = p->GetNextSibling(), ++i)
            if (i == n) return dynamic_cast<T*>(p);
        return nullptr;
    }

    // The focused cursor's id, and a cursor key through the UI manager.
    static int FocusId()
    {
        CHMICursor* c = Screen() ? Screen()->GetOwnGroup()->GetCurrent() : nullptr;
        return c ? c->GetId() : -1;
    }
    static CHMICursor* CursorWithId(int id)
    {
        CHMIWindow* screen = Screen();
        if (!screen) return nullptr;
        CObjAnchor<CHMICursor>& list = screen->GetOwnGroup()->GetCursors();
        for (CHMICursor* c = list.GetFirst(); c; c = list.GetNext())
            if (c->GetId() == id) return c;
        return nullptr;
    }
    void FocusOn(int id)
    {
        CHMICursor* c = CursorWithId(id);
        ASSERT_NE(c, nullptr) << id;
        Screen()->GetOwnGroup()->SetCurrent(c);
        Ticks(2);
    }

    // CH `ch`'s input patched to port `port`, whose unit is of `kind`.
    void PatchUnit(int ch, int port, int kind)
    {
        Write(ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource), port);
        const PrmId unit = ScenePrmId::Make(kPrmBlockInBrd, port, 0, kInBrdPrmKind);
        gCurSceneRW->Set(unit, kind);
        ASSERT_EQ(gCurSceneRW->Get(unit) & 0xFF, kind) << "the unit kind byte";
        Ticks(2);
    }
    static void SetPort(int port, int prm, int value) { Write(ScenePrmId::Make(kPrmBlockInBrd, port, 0, prm), value); }
    // A scene write that must hold (a store answers false for an unchanged value).
    static void Write(PrmId id, int value)
    {
        gCurSceneRW->Set(id, value);
        ASSERT_EQ(gCurSceneRW->Get(id), value) << std::hex << id;
    }
    static void SetSys(PrmId id, int value) { ASSERT_TRUE(gLocalSysPrmRW->Set(id, value)) << std::hex << id; }
    void Link(int kind, int left)
    {
        Set(kind, left, kChPrmLink, 1);
        Ticks(2);
    }

    static std::vector<uint8_t> PrmLayerPixels() { return subdisptest::PrmLayerPixels(); }
    static bool ShowsOperationDenied() { return subdisptest::ShowsOperationDenied(); }
};

}  // namespace chdisptest
