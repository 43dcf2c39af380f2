// The HELP window: a popup with one help page in a scrolling pane.
//
// The pane lays its page out twice when it is built (once into the null port
// to measure it, once into an 8-bit off-screen of at most 10000 rows) and
// afterwards only copies the visible band to the LCD.  The cursor keys, the
// value dial and mouse drags move the band in lines of 10 pixels; the scroll
// bar (pane 0xFF02 of the window) follows it.  Redraws wait 20 ms, so a burst
// of changes is drawn once.
//
// The window opens in front of every popup open (it is asked for from the
// host's Console menu, over whatever the LCD shows), so its page covers the
// window it explains; closing it gives that window back as it was, and the
// sub-display's readout with it (CHelpWindowPopup).
//
// Pages are files in resources/help: the page of the front-most popup that
// has one (a table by the popup's title), else the page of the screen shown
// (a table by the screen's key), else the index.  A page above 64 KiB or one that
// cannot be read gives the index, and an index that cannot be read the empty
// page.  Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/hmi/input/HMIKey.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/hmi/list/HMIScrollList.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/graph/help/HelpPageLayout.h"
#include "console/widgets/lcd/LCDDelayPaneDraw.h"

class CHelpPaneHelpBrowser : public CHMIPaneRect,
                             public CHMIScrollOwner,
                             public CHMIKeyHandler,
                             public CHMIValueDialHandler,
                             public CHMIMouseTracker,
                             public CHelpPageLayout {
public:
    static constexpr int kLinePixels = 10;
    static constexpr int kMaxPageRows = 10000;

    // Pane fields and size; the page is the one the HELP window is opening on.
    CHelpPaneHelpBrowser(CDataStream& stream, CHMIPane* parent);

    // Lays the page out and draws it into the off-screen, then attaches the
    // window's scroll bar.
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void Invalidate() override { mDelayDraw.Request(); }
    void OnScrollChanged() override { Invalidate(); }

    // Up and down scroll a line; other keys go on to the window.
    bool OnKeyDown(int code) override;
    // Steps n > 0 scroll up n lines, n < 0 down -n lines (refused when fewer
    // than -n lines are left below the page).
    bool OnValueDial(int steps, int flag) override;
    void OnTrackBegin() override;
    bool OnTrackMove(CHMIPoint point) override;

    CHMIScrollList& GetScroll() { return mScroll; }
    const CHMIOffScreen8& GetOffScreen() const { return mOffScreen; }
    bool IsDrawPending() const { return mDelayDraw.IsPending(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size)
    {
        CHMIPaneRect::WriteScript(w, position, size);
    }

private:
    CHMIScrollList mScroll;
    CLCDDelayPaneDraw mDelayDraw;
    CHMIOffScreen8 mOffScreen;
};

// The top row when the current drag started.
extern int sDragTop;

// The HELP popup.  It takes the sub-display's readout when it opens (the
// value the operator last touched, "20Hz GAIN 0.0dB" over a GEQ), which
// runs out while the page is read, and gives it back when the user closes
// it (F8, the menu item, Esc); a close by the console itself (a new show,
// another window taking the place) gives back nothing.
class CHelpWindowPopup : public CLCDWindowPopup {
public:
    using CLCDWindowPopup::CLCDWindowPopup;
    void OnOpened() override;
    int RequestClose() override;

private:
    CLCDSubDispReadout mReadout;
};

// The HELP window's uni-window: opening it hands its pane the page.
class CHMIUniWinHelpBrowser : public CHMIUniWindow {
public:
    CHMIUniWinHelpBrowser();
    // Opens the window on the page (null: the empty page); a page the window
    // did not take is dropped.
    bool OpenOn(std::unique_ptr<CDataStream> page);
    // The page of the opening under way, once; null otherwise.
    std::unique_ptr<CDataStream> TakePage() { return std::move(mPage); }

private:
    std::unique_ptr<CDataStream> mPage;
};

constexpr int kHelpWindowLed = 17;
constexpr int kHelpWindowHeight = 381;
constexpr int kHelpTextWidth = 618;
// Pages above this size are refused.
constexpr size_t kMaxHelpPageBytes = 64 * 1024;

const CHMIScript& HelpWindowScript();
// Made by the start-up; null outside it.
void CreateHelpWindow();
void DestroyHelpWindow();
CHMIUniWinHelpBrowser* GetHelpWindow();

// The page file of a screen key; null when the screen has none.
const char* HelpPageName(int screenKey);
// The page file of a popup by its title; null when it has none.
const char* HelpPageOfPopup(const char* title);
// The page HELP shows now: the front-most popup that has a page, else the
// screen's, else null (the index).
const char* HelpPageShown();
// The page that shows for a name in the folder: that file, else the index,
// else nothing (the empty page).  A page that can't be read is named on
// standard error (once a run, ReportResourceFault).
std::vector<uint8_t> ReadHelpPage(const std::string& folder, const char* name);
// resources/help of the build.
std::string HelpPageFolder();

// Opens the HELP window on the page of the screen shown (from the folder),
// or closes it when it is open; nothing while the console is locked.  True
// when the window opened or closed.
bool OpenHelpWindowFrom(const std::string& folder);
bool OpenHelpWindow();
