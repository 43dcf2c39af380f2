// Panes and windows that tests of the pane framework build from scripts.
#pragma once

#include <string>
#include <vector>

#include "console/hmi/control/HMIControl.h"
#include "console/runtime/Periodical.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"

namespace hmitest {

// One console-software tick: the window groups' redraw step, then the HMI
// periodic service.
inline void Tick(int n = 1)
{
    for (int i = 0; i < n; ++i) {
        HMIRedrawWindowGroups();
        CreateHMIPeriodicalService()->TickAll();
    }
}

// A plain window: pane fields, size, no title, no background.
inline CHMIScriptBuilder& AddWindow(CHMIScriptBuilder& b, CHMIPoint pos, CHMIPoint size)
{
    return b.Add<CHMIWindow>(pos, size, nullptr, nullptr);
}

// A window with a window id (lower ids in front).
class TestWindow : public CHMIWindow {
public:
    TestWindow(CDataStream& stream, CHMIPane* parent) : CHMIWindow(stream, parent)
    {
        SetWindowId(HMIReadI16(stream));
    }
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint pos, CHMIPoint size, int id)
    {
        CHMIWindow::WriteScript(w, pos, size, nullptr, nullptr);
        w.I16(static_cast<int16_t>(id));
    }
};

// Closes every window still in the active group (tests that fail half way).
inline void CloseAllWindows()
{
    while (!HMIActiveWindowGroup().GetWindows().empty()) HMIActiveWindowGroup().GetWindows().front()->Close();
}

// A pane holding a control with a cursor over it; the control id names it.
class CursorPane : public CHMIPaneCtrlHolder {
public:
    CursorPane(CDataStream& stream, CHMIPane* parent) : CHMIPaneCtrlHolder(stream, parent), mCursor(this, this) {}
    // The pane's corner; its size comes from a PaneSize item.
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint pos)
    {
        CHMIPaneCtrlHolder::WriteScript(w, pos, HMICtrlCharInline(nullptr, 0, 0));
    }
    CHMICursor mCursor;
};

// A key manager whose codes 128-131 are the four cursor directions; tests
// derive from it for the other key kinds they need.
struct CursorKeyManager : CHMIKeyManager {
    CursorKeyManager() : CHMIKeyManager(0) {}
    int MakeKeyCode(int g, int i) const override { return g << 7 | i; }
    void OnKeyDown(int) override {}
    bool GetCursorDirection(int code, int& d) const override
    {
        if (code < 128 || code > 131) return false;
        d = code - 128;
        return true;
    }
};

}  // namespace hmitest
