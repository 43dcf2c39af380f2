// The personal-mixer manager popup ("Pimbo MANAGER") of one snake port: the
// port's unit list, the number of units, the engineer's-monitor strip and the
// keys to the setup, copy, library and engineer's-monitor screens; the two
// console keys that open it per port; and the initialize popup ("Pimbo
// INITIALIZE") that resets chosen sections of the selected unit.
#pragma once

#include <cstdint>

#include "console/hmi/list/HMIScrollList.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/params/target/TargetCh.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UIWindowStatus.h"

// Id 640 with close range -1: opening it closes the windows 301..640.  Keys
// its own handling leaves get the status popups' channel-key rule.
class CLCDWinPopupQuilloManager : public CLCDWinStatusPopup {
public:
    CLCDWinPopupQuilloManager(CDataStream& stream, CHMIPane* parent);
};

// A text on the selected port, in 34 on 0, centred at the top; redrawn when
// the selection, the snake status or the selected port's units change.
class CLCDPaneTargetQuillo : public CHMIPane, public CTargetQuilloListener, public CUIVeskStatusListener {
public:
    CLCDPaneTargetQuillo(CDataStream& stream, CHMIPane* parent, int width, int height);

    void DrawSelf(CHMIGraphPort& port) override;
    void OnUnitChanged() override { CHMIPane::Draw(); }
    void OnVeskStatusChanged() override { CHMIPane::Draw(); }
    void OnVeskUnitChanged(int port) override;

    virtual void FormatText(char* out, int size) const = 0;
};

// "%d unit" of the selected port's list, "s" added above 1.  63 x 12.
class CLCDPaneQuilloNumOfUnits : public CLCDPaneTargetQuillo {
public:
    CLCDPaneQuilloNumOfUnits(CDataStream& stream, CHMIPane* parent) : CLCDPaneTargetQuillo(stream, parent, 63, 12) {}
    void FormatText(char* out, int size) const override;
};

// The port's label, "Vesk".  49 x 12.
class CLCDPaneTargetQuilloPort : public CLCDPaneTargetQuillo {
public:
    CLCDPaneTargetQuilloPort(CDataStream& stream, CHMIPane* parent) : CLCDPaneTargetQuillo(stream, parent, 49, 12) {}
    void FormatText(char* out, int size) const override;
};

// The unit picture while its control (system parameter 63) names an
// engineer's-monitor unit, else black.  43 x 26.
class CLCDPaneQuilloEngMonIcon : public CLCDPaneCtrlHolder {
public:
    CLCDPaneQuilloEngMonIcon(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnValueChanged(int) override { CHMIPane::Draw(); }
    void OnSourceChanged() override { CHMIPane::Draw(); }
};

// The engineer's-monitor key.  Its control holds system parameter 63 (-1:
// no monitor); it follows the unit list of its window (pane 0xFF04), which
// it joins the first time its caption is asked for.  Without a monitor it
// offers "SET AS\rENG MON" for the list's unit on port 1; with one, "ENG
// MON\rSETUP".  Script entry: key, control, caption (not shown).
class CLCDFKeyCmdrQuilloEngMon : public CLCDFKeyCmdrCtrl,
                                 public CHMIScrollListener,
                                 public CUIVeskStatusListener,
                                 public CTargetQuilloListener {
public:
    explicit CLCDFKeyCmdrQuilloEngMon(CDataStream& stream);

    const char* GetLabel() const override;
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
    bool Execute() override;
    bool IsAvailable() const override { return IsAvailable(GetMonitorUnit()); }
    // For the monitor unit `monitor` (-1: none).
    bool IsAvailable(int monitor) const;

    void OnControlChanged() override;
    void OnScrollChanged() override { NotifyKeyListeners(); }
    void OnVeskStatusChanged() override { NotifyKeyListeners(); }
    void OnUnitChanged() override { NotifyKeyListeners(); }

    int GetMonitorUnit() const;

private:
    // Joins the list of the key's window once.
    void AttachList() const;

    mutable bool mAttached = false;
};

// The confirmation's OK: system parameter 63 := unit (the number of a port-1
// unit), then the box closes.
int SetQuilloEngMon(intptr_t unit, CHMIFKeyCmdr* key);

// The manager's list position and column, kept while the program runs.
extern int8_t QuilloManagerColumn;
extern int16_t QuilloManagerRow;
// The sections the initialize popup resets (QuilloSectionMask bits); none
// at start: the user ticks what goes.
constexpr uint8_t kQuilloInitializeAtStart = 0;
extern uint8_t QuilloInitializeSelection;

// The manager popup for the selected port, opened and closed through it.
CLCDUniStatusWindow& QuilloManagerWindow();
// Console keys 396 (port 0) and 397 (port 1).
extern CUIActionRangeKeyHandler QuilloManagerKeys;
// Key 396 or 397: closes the manager when it shows that port; else selects
// the port (the unit stays) and opens the manager.
bool ToggleQuilloManager(int key);

// F-key actions of the manager.
bool OpenQuilloSetup(int32_t user, CHMIFKeyCmdr* key);
bool OpenQuilloCopy(int32_t user, CHMIFKeyCmdr* key);

// The initialize popup and its OK: asks, then the selected unit's chosen
// sections get their defaults (UNIT NAME: the name a new unit has) and the
// unit its whole image; 1-128 then clears the unit's memories.
const CHMIScript& QuilloInitializePopup();
// Opens it for the selected unit; false when that unit is not listed.
bool OpenQuilloInitialize();
bool ConfirmQuilloInitialize(int32_t user, CHMIFKeyCmdr* key);
int InitializeSelectedQuillo(intptr_t selection, CHMIFKeyCmdr* key);

// The column header of a unit list ("NO.", "UNIT NAME", "MEMORY" over "NO."
// and "SAFE", "MUTE"), its top-left at (x, y).
void DrawQuilloListHeader(CHMIGraphPort& port, int x, int y);
