// Real X input on the panel of the application running in the test's
// process: the main window found on the display, panel coordinates turned
// into the window's (below its menu bar), and a strip's SEL key and fader
// found among the panes.  The clicks, drags and wheel turns go through XTest;
// the test pumps the main loop to let the program take them.
#pragma once

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "host/os/os_runloop.h"
#include "host/os/os_x11_probe.h"
#include "host/ui/pane/LPane.h"
#include "console/panel/PanePanelChStrip.h"
#include "console/panel/PanePanelSwLED.h"
#include "console/panel/UIPanelLayer.h"

namespace test {

class PanelInput {
public:
    static constexpr int kPanelHeight = 685;

    // Opens the display the program uses (the fixture's, so only once it is
    // set up) and waits for the main window of this process (up to ms); false
    // when it does not show.
    bool Open(int ms = 10000)
    {
        mProbe = std::make_unique<os::X11Probe>();
        if (!mProbe->IsOpen()) return false;
        const std::string title = "Untitled - " YUBO_DISPLAY_NAME;
        os::RunLoopRunUntil(os::MainRunLoop(), [&] { return (window = mProbe->FindWindow(title, getpid())) != 0; }, ms);
        int width = 0, height = 0;
        if (!window || !mProbe->GetSize(window, width, height)) return false;
        menuBar = height - kPanelHeight;
        return menuBar >= 0;
    }
    int X(const LRect& r) const { return (r.left + r.right) / 2; }
    int Y(const LRect& r) const { return menuBar + (r.top + r.bottom) / 2; }

    // The first visible pane of type T under root that `match` accepts.
    template <class T, class Match>
    static T* Find(LPane* root, Match match)
    {
        std::vector<LPane*> todo{root};
        while (!todo.empty()) {
            LPane* p = todo.back();
            todo.pop_back();
            if (auto* t = dynamic_cast<T*>(p); t && t->IsVisible() && match(*t)) return t;
            for (LPane* c = p->Children().GetTop(); c; c = c->GetNextObject()) todo.push_back(c);
        }
        return nullptr;
    }
    // A strip's SEL key and fader, once the panel shows its first layer (the
    // strips are built with the panel, their channels come on the console's
    // first tick); null before.
    static CPanePanelChSelSwLED* SelKey(LPane* root, int strip)
    {
        if (!LayerShown()) return nullptr;
        return Find<CPanePanelChSelSwLED>(root, [&](CPanePanelChSelSwLED& k) { return k.GetStrip() == strip; });
    }
    static CPanePanelFader* Fader(LPane* root, int strip)
    {
        if (!LayerShown()) return nullptr;
        return Find<CPanePanelFader>(root, [&](CPanePanelFader& f) { return f.GetStrip() == strip; });
    }
    static bool LayerShown() { return gUIPanelLayer && gUIPanelLayer->GetCurrentLayer() >= 0; }
    // A key's caption on one line, its two lines joined by a blank ("SENDS
    // ON FADER").
    static std::string KeyLabel(const CPanePanelSwLEDwTS& key)
    {
        std::string label = key.GetLabel() ? key.GetLabel() : "";
        if (auto* two = dynamic_cast<const CPanePanelSwLEDwTS2*>(&key); two && two->GetLabel2())
            label = label + " " + two->GetLabel2();
        return label;
    }
    // The fader's knob where it stands now, in panel coordinates.
    static LRect Knob(CPanePanelFader& fader)
    {
        LRect knob = fader.GetKnobRect(fader.GetValue(0));
        const LRect at = fader.GetRootRect();
        knob.Offset(at.left - fader.GetBounds().left, at.top - fader.GetBounds().top);
        return knob;
    }

    // On the panel (panel coordinates; XTest).
    bool Click(const LRect& r, unsigned modifiers = 0) { return mProbe->Click(window, X(r), Y(r), modifiers); }
    bool DragTo(const LRect& from, int x, int y, int steps = 8)
    {
        return mProbe->Drag(window, X(from), Y(from), x, menuBar + y, steps);
    }
    bool Scroll(const LRect& over, int notches, unsigned modifiers = 0)
    {
        return mProbe->Scroll(window, X(over), Y(over), notches, modifiers);
    }

    // A key of the computer keyboard by its X name ("Return", "F1").
    bool Key(const std::string& name, unsigned modifiers = 0) { return mProbe->SendKey(window, name, modifiers); }

    // A dialog of the program is up (the panel takes no input meanwhile).
    bool DialogOpen() { return mProbe->FindDialog(getpid()) != 0; }

    unsigned long window = 0;
    int menuBar = 0;

private:
    std::unique_ptr<os::X11Probe> mProbe;
};

}  // namespace test
