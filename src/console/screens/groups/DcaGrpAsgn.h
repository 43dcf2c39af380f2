// DCA GROUP: the masters of the eight DCA groups (fader, SOLO, MUTE, level,
// name) side by side; the column of the focused cursor is the chosen DCA,
// and a DCA chosen elsewhere moves the cursor into its column.  DCA GROUP
// ASSIGN (F-key 7) switches which channels belong to the chosen DCA, with
// its buttons and with the panel's SEL keys.  The DCA GROUP key (0x105)
// opens the screen.  Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/kit/ScreenKeyCodes.h"
#include "console/panel/UIGrpAsgnSelChHandler.h"
#include "console/panel/UIPanelLayer.h"
#include "console/kit/groups/GrpAsgn.h"

inline constexpr int kDcaGrpLed = 5;
inline constexpr const char* kDcaGrpTitle = "DCA\rGROUP";

// The chosen DCA (kind DCA, index 0..7); null outside CreateDcaGrpScreen ..
// DestroyDcaGrpScreen.
extern CTargetChServer* sDcaGrpTarget;
// The popup's pages: 0 "CH 1-32", 1 "AUX/MTX\rMAIN" (the page used last).
CUITabWindowMemorizer& DcaGrpAsgnTabs();

// The membership switch of a channel in the chosen DCA.
bool GetDcaAsgnPrmRef(const CTargetCh& channel, PrmId& prm);

// The eight DCA masters on the panel's first eight strips: fader, SOLO and
// MUTE of DCA 1..8 (the MUTE keys and faders under the DCA lock), the strip
// group titled "DCA".  SEL keys do nothing and their lamps are dark.
class CDcaGrpStripHandler : public CUIPanelChStripHandler {
public:
    CDcaGrpStripHandler();

    void UpdateSelLed(int strip) override;
    void UpdateSoloLed(int strip) override;
    void OnSoloPress(int strip) override;
    void UpdateMuteLed(int strip) override;
    void OnMutePress(int strip) override;
    CUIPanelChFader* GetFader(int strip) override;
    const CTargetCh* GetAssignedStrip(int strip) override;
    void GetGroupTitle(int group, char* text, size_t size) override;

private:
    CUIPanelChStrip* Strip(int strip);
    CUIPanelChStrip mStrips[kDcaGroupCount];
};

// Puts the DCA masters on the panel strips while DCA GROUP is shown
// (non-zero) and no assignment popup is open.  Off by default; DCA GROUP
// watches it through the variable notifier.
extern int8_t sDcaGrpStripSwitch;

class CLCDScrDcaGrpAsgn : public CLCDScreenGrpAsgn, public CTargetChListener {
public:
    // Chooses DCA 1 before the panes are built.
    CLCDScrDcaGrpAsgn(CDataStream& stream, CHMIPane* parent);

    // Columns of 80 pixels from x 40.
    int GetColumnOfRect(const CHMIRect& rect) const override { return (rect.left - 40) / 80; }
    CHMIRect GetColumnRect(int n) const override { return CHMIRect(40 + 80 * n, 0, 120 + 80 * n, 381); }
    bool GetAssignPrmRef(const CTargetCh& channel, PrmId& prm) const override
    {
        return GetDcaAsgnPrmRef(channel, prm);
    }
    // Opened by OpenDcaGroupScreen: its DCA is chosen once the focused
    // column has spoken.
    void Activate() override;
    void ChoosePendingDca();
    // The cursor follows a DCA chosen elsewhere.
    void OnTargetChChanged() override;
    // The DCA masters while the strip switch is on and no assignment popup
    // is open; else the panel keeps its layer.
    CUIPanelChStripHandler* GetChStripHandler() override;

private:
    // A change of the strip switch lets the panel choose its handlers again.
    class CSwitchListener : public CPrmListenerVarChar {
    public:
        void OnChange() override;
    };
    CDcaGrpStripHandler mStripHandler;
    CSwitchListener mStripSwitch;
};

class CLCDWinPopupDcaGrpAsgn : public CLCDWinPopupGrpAsgn {
public:
    CLCDWinPopupDcaGrpAsgn(CDataStream& stream, CHMIPane* parent);
    CUIPanelChSelHandler* GetChSelHandler() override { return &mSelHandler; }
    CUIDcaGrpAsgnSelChHandler& GetSelHandler() { return mSelHandler; }

private:
    CUIDcaGrpAsgnSelChHandler mSelHandler;
};

// A channel's button: its membership in the chosen DCA.
class CDGrpCrsSelBtn : public CGrpAsgnCrsSelBtn, public CTargetChListener {
public:
    CDGrpCrsSelBtn(CDataStream& stream, CHMIPane* parent);
    void BindAssignPrm(int kind, int index) override { BindWith(&GetDcaAsgnPrmRef, kind, index); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int kind,
                            int index)
    {
        CLCDCrsSelBtnChName::WriteScript(w, position, control, kind, index);
    }
};

const CHMIScript& DcaGrpScreenScript();
// Page 0 or 1 of DCA GROUP ASSIGN.
const CHMIScript& DcaGrpAsgnPageScript(int page);
// Opens DCA GROUP with DCA `dca` (0-based) chosen and the cursor in its column.
void OpenDcaGroupScreen(int dca);

// The chosen DCA, the popup's first page and the DCA GROUP key; made with
// the home screens' keys.
void CreateDcaGrpScreen();
void DestroyDcaGrpScreen();
