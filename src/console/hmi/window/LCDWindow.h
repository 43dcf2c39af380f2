// LCD windows: every window on the 800 x 480 LCD, the popups docked to the
// bottom of the screen area, the background window with the screen frame, the
// window identifiers, the LCD window group with its deferred screen switching,
// and the tab memorizers of screen families.
#pragma once

#include <cstdint>

#include "console/runtime/Periodical.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/target/TargetCh.h"
#include "console/hmi/window/PanelHandlers.h"

// Window identifiers: lower ids stand in front.
enum : int {
    kWinIdPowerOff = 100,
    kWinIdLibProgress = 200,
    kWinIdMessage = 300,
    kWinIdUpdateTrevi = 499,
    kWinIdProgress = 500,
    kWinIdDefault = 600,
    kWinIdPopupX = 620,
    kWinIdPopup2 = 630,
    kWinIdPopup = 640,
    kWinIdScreen = 700,
    kWinIdBackground = 1000,
};

// The screen area between the title row and the F-key row.
constexpr CHMIRect kLCDScreenArea(1, 46, 721, 427);

class CLCDWindow : public CHMIWindow {
public:
    CLCDWindow(CDataStream& stream, CHMIPane* parent);

    void SetGraphPort(CHMIGraphPort* port) override;
    int GetBackColor() const override { return 67; }
    void Activate() override;
    bool IsTransient() const override { return static_cast<unsigned>(GetWindowId() - 300) <= 699u; }
    void EraseWindow() override {}
    // A window marked in front first takes its place before every popup open.
    void Open() override;
    void OnOpened() override;
    void OnClosing() override;

    // Substitute panel handlers while the window is the topmost one.
    virtual CUIPanelChSelHandler* GetChSelHandler() { return GetChStripHandler(); }
    virtual CUIPanelChSoloHandler* GetChSoloHandler() { return GetChStripHandler(); }
    virtual CUIPanelChMuteHandler* GetChMuteHandler() { return GetChStripHandler(); }
    virtual CUIPanelFaderHandler* GetFaderHandler() { return GetChStripHandler(); }
    virtual CUIPanelChMeterHandler* GetChMeterHandler() { return GetChStripHandler(); }
    virtual CUIPanelChStripHandler* GetChStripHandler() { return nullptr; }
    virtual CUIPanelEncoderHandler* GetEncoderHandler() { return nullptr; }
    virtual CUIEqBandHandler* GetEqBandHandler() { return nullptr; }

    uint16_t mLED = 0xFFFF;
    bool mReportCursor = false;
    // Opens in front of every popup (ids kWinIdDefault up to the screens')
    // open at that moment, on the front-most one's id (a window inserts
    // before those of its id), at most on its own; messages and progress
    // displays stay in front of it.  A window opened from outside the LCD
    // (a menu of the host) about whatever is in front uses it.
    bool mInFront = false;
};

// A popup; a script that stores a negative left and top docks it to the
// bottom of the screen area.  Its panes lie in (9, 46, W - 9, H - 9).
class CLCDWindowPopup : public CLCDWindow {
public:
    CLCDWindowPopup(CDataStream& stream, CHMIPane* parent);

    CHMIRect GetLocalRect() const override;
    // Closes the windows with ids between the close range and 301.
    void Create() override;
    void DrawBackground(CHMIGraphPort& port) override;
    void DrawPopupFrame(CHMIGraphPort& port, const CHMIRect& local, const CHMIRect& client);

    // Script item: builds the popup and creates it.
    template <class U>
    static CHMIPane* ScriptFactory(CDataStream& stream, CHMIPane* parent)
    {
        U* window = nullptr;
        {
            CHMIPaneBuild building;
            window = new U(stream, parent);
        }
        window->Create();
        return window;
    }

    int32_t mCloseRange = -2;
};

class CLCDWindowPopupX : public CLCDWindowPopup {
public:
    CLCDWindowPopupX(CDataStream& stream, CHMIPane* parent);
};

class CLCDWindowPopup2 : public CLCDWindowPopup {
public:
    CLCDWindowPopup2(CDataStream& stream, CHMIPane* parent);
};

// The background window: the frame of title row, screen area and F-key row.
// The screen frame's panes (title, F-key row, clock, scene, channel and
// meter panes) come from the frame script its maker gives it.
class CLCDWindowBG : public CLCDWindow {
public:
    CLCDWindowBG(CDataStream& stream, CHMIPane* parent, const CHMIScript* frame = nullptr);
    // Adds the frame script's panes as its children.
    void ReadRest(CDataStream& stream) override;
    void DrawBackground(CHMIGraphPort& port) override;
    // True when the rectangle reaches outside the screen area.
    bool IntersectsPort(const CHMIRect& rect) const override;
    virtual int BGHook() { return 0; }

private:
    const CHMIScript* mFrame;
};

// An invisible pane that closes its window when the target channel changes.
class CLCDPaneWinCloseTargetCh : public CHMIPane, public CTargetChListener {
public:
    CLCDPaneWinCloseTargetCh(CDataStream& stream, CHMIPane* parent, CTargetChServer* server);
    void OnTargetChChanged() override;
};
// The same for the selected channel.
class CLCDPaneWinCloseSelCh : public CLCDPaneWinCloseTargetCh {
public:
    CLCDPaneWinCloseSelCh(CDataStream& stream, CHMIPane* parent);
};

// Attribute item: the LED lit while the window built last is open.
CHMIPane* SetWindowLEDItem(CDataStream& stream, CHMIPane* parent);
struct WindowLED {
    static constexpr HMIItemProc* kItem = &SetWindowLEDItem;
    static void WriteScript(CHMIScriptWriter& w, int led) { w.I16(static_cast<int16_t>(led)); }
};

// Attribute item: the window built last opens in front of every popup.
CHMIPane* SetWindowInFrontItem(CDataStream& stream, CHMIPane* parent);
struct WindowInFront {
    static constexpr HMIItemProc* kItem = &SetWindowInFrontItem;
    static void WriteScript(CHMIScriptWriter& /*w*/) {}
};

// The one window group of the LCD.
class CLCDWindowGroup : public CHMIWindowGroup, public CHMIPeriodical {
public:
    CLCDWindowGroup();

    CHMIGraphPort* GetDefaultPort() override;
    bool GivesOwnPorts() const override { return true; }
    void OnWindowsChanged() override;
    CHMIPoint GetScreenSize() const override { return CHMIPoint(800, 480); }
    void OnPeriodical() override;

    // The first request opens at once; later ones on the next service tick,
    // the last request winning.  Requesting the shown screen closes 600..699.
    void RequestScreen(const CHMIScript* script);
    // A request waiting for its tick is handled now, then the base.
    void CatchUp() override;
    bool AnyWindowHasFlags(int mask) const;
    // After a channel was selected with "Ch Display with Select" on: 0 in
    // test mode; 1 doing nothing while a window has flag 8; else presses the
    // channel-display key (0x101) and answers 1.
    int ShowChDisplayForSelect();
    const CHMIScript* GetPendingScreen() const { return mPendingScreen; }

private:
    const CHMIScript* mPendingScreen = nullptr;
};

// Start-up and shut-down of the LCD window group (after the HMI periodic
// service and the LCD graphics; destroyed after its windows are closed).
CLCDWindowGroup* CreateLCDWindowGroup();
void DestroyLCDWindowGroup();
CLCDWindowGroup* GetLCDWindowGroup();

// Opens an LCD screen through the LCD window group.
void OpenLCDScreen(const CHMIScript* script);

// Tab memorizers: the tab of a screen family shown last.
class CUITabMemorizer {
public:
    explicit CUITabMemorizer(const CHMIScript* const (&tabs)[8]);
    CUITabMemorizer(const CUITabMemorizer&) = delete;
    CUITabMemorizer& operator=(const CUITabMemorizer&) = delete;
    virtual bool OpenTab(int index, CHMIPane* parent) = 0;

    // Index < 0: the current tab; above 7: null.
    const CHMIScript* GetTabScript(int index) const;

    int mCurrent = 0;
    const CHMIScript* mTabs[8];

protected:
    ~CUITabMemorizer() = default;
};

class CLCDTabScreenMemorizer : public CUITabMemorizer {
public:
    using CUITabMemorizer::CUITabMemorizer;
    virtual ~CLCDTabScreenMemorizer() = default;
    bool OpenTab(int index, CHMIPane* parent) override;
};

class CUITabWindowMemorizer final : public CUITabMemorizer {
public:
    using CUITabMemorizer::CUITabMemorizer;
    bool OpenTab(int index, CHMIPane* parent) override;
};

CHMIPane* SetTabMemoItem(CDataStream& stream, CHMIPane* parent);
CHMIPane* SetTabIndexItem(CDataStream& stream, CHMIPane* parent);
struct TabMemo {
    static constexpr HMIItemProc* kItem = &SetTabMemoItem;
    static void WriteScript(CHMIScriptWriter& w, const CUITabMemorizer* memo, const CHMIScript* script)
    {
        w.Ref(memo).Ref(script);
    }
};
struct TabIndex {
    static constexpr HMIItemProc* kItem = &SetTabIndexItem;
    static void WriteScript(CHMIScriptWriter& w, const CUITabMemorizer* memo, int index)
    {
        w.Ref(memo).U8(static_cast<uint8_t>(index));
    }
};
// F-key action whose user value is a memorizer: opens its current tab
// without a parent.
bool OpenCurrentTabAction(int32_t user, CHMIFKeyCmdr* cmdr);
