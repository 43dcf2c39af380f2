// MUTE GROUP: the masters of the four mute groups (a MUTE switch and the
// name each); the column of the focused cursor is the chosen group.  F-keys
// switch the four masters and MUTE ALL OUT, edit the chosen group's name and
// open MUTE GROUP ASSIGN, which switches which channels belong to the chosen
// group, with its buttons and with the panel's SEL keys.  The MUTE GROUP
// key (0x106) opens the screen.  Main thread only.
#pragma once

#include "console/kit/ScreenKeyCodes.h"
#include "console/panel/UIGrpAsgnSelChHandler.h"
#include "console/kit/groups/GrpAsgn.h"
#include "console/widgets/ui/UICtrlPrm.h"

inline constexpr int kMuteGrpLed = 6;
inline constexpr const char* kMuteGrpTitle = "MUTE\rGROUP";

// The chosen mute group (kind MUTE, index 0..3); null outside
// CreateMuteGrpScreen .. DestroyMuteGrpScreen.
extern CTargetChServer* sMuteGrpTarget;
// The mute-group assignment permission (function switch 0 of the shared
// user locks), on the channel buttons and the SEL keys.
extern CUICtrlLockShared sMuteGrpAsgnLock;
// The popup's pages: 0 "CH 1-32", 1 "AUX/MTX\rMAIN" (the page used last).
CUITabWindowMemorizer& MuteGrpAsgnTabs();

// The membership switch of a channel in the chosen mute group.
bool GetMuteAsgnPrmRef(const CTargetCh& channel, PrmId& prm);

// Does not follow its server: a group chosen elsewhere leaves the cursor.
class CLCDScrMuteGrpAsgn : public CLCDScreenGrpAsgn {
public:
    // Chooses mute group 1 before the panes are built.
    CLCDScrMuteGrpAsgn(CDataStream& stream, CHMIPane* parent);

    // Columns of 80 pixels from x 200.
    int GetColumnOfRect(const CHMIRect& rect) const override { return (rect.left - 200) / 80; }
    CHMIRect GetColumnRect(int n) const override { return CHMIRect(200 + 80 * n, 0, 280 + 80 * n, 381); }
    bool GetAssignPrmRef(const CTargetCh& channel, PrmId& prm) const override
    {
        return GetMuteAsgnPrmRef(channel, prm);
    }
};

class CLCDWinPopupMuteGrpAsgn : public CLCDWinPopupGrpAsgn {
public:
    CLCDWinPopupMuteGrpAsgn(CDataStream& stream, CHMIPane* parent);
    CUIPanelChSelHandler* GetChSelHandler() override { return &mSelHandler; }
    CUIGrpAsgnSelChHandler& GetSelHandler() { return mSelHandler; }

private:
    CUIGrpAsgnSelChHandler mSelHandler;
};

// A channel's button: its membership in the chosen mute group.
class CMGrpCrsSelBtn : public CGrpAsgnCrsSelBtn {
public:
    using CGrpAsgnCrsSelBtn::CGrpAsgnCrsSelBtn;
    void BindAssignPrm(int kind, int index) override { BindWith(&GetMuteAsgnPrmRef, kind, index); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int kind,
                            int index)
    {
        CLCDCrsSelBtnChName::WriteScript(w, position, control, kind, index);
    }
};

// A mute group's master switch on an F-key, locked by the mute-group
// permission (the channel rule of a MUTE target).  Script: the PrmId.
class CMuteGrpCtrlPrmMst : public CUICtrlPrm, public CUICtrlLockTargetCh {
public:
    CMuteGrpCtrlPrmMst(CDataStream& stream, CHMICtrlHolder* holder);

private:
    CTargetCh mTarget{kTargetChMute, 0};
};

const CHMIScript& MuteGrpScreenScript();
// Page 0 or 1 of MUTE GROUP ASSIGN.
const CHMIScript& MuteGrpAsgnPageScript(int page);

// The chosen group, the popup's first page and the MUTE GROUP key; made
// with the home screens' keys.
void CreateMuteGrpScreen();
void DestroyMuteGrpScreen();
