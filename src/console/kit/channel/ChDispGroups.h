// Group membership on the channel display: the DCA GROUP and MUTE GROUP
// blocks light the numbers of the groups the selected channel belongs to;
// pressing one (or the screen's GROUP ASSIGN key) opens GROUP ASSIGN, whose
// named buttons switch the selected channel's membership in each of the 8
// DCA groups and 4 mute groups.  Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "console/hmi/pane/PrmListenerChName.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneColorBox.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UICtrlLock.h"

inline constexpr int kChDispDcaGroups = 8, kChDispMuteGroups = 4;
// The cursor ids of the first DCA and the first mute button of GROUP ASSIGN,
// which the info cursors ask the popup to focus.
inline constexpr int kGrpAsgnFocusDca = 1000, kGrpAsgnFocusMute = 1001;
// The user switches that allow DCA and mute group assignment.
inline constexpr PrmId kUserPrmDcaAssign = 0x1800050C, kUserPrmMuteAssign = 0x1800040C;

// The membership switch of group `group` (0-based) of kind DCA or MUTE for
// channel (kind, index): block 11 or 10, element the channel's pair index.
// Kinds without membership give the CH column with element 0.
PrmId ChDispGroupAssignPrmId(int groupKind, int group, const CTargetCh& ch);
// True for the kinds that have a membership (CH, MAIN, AUX, MTX, MAIN C).
bool ChDispHasGroupMembership(int kind);

// The focus request from an info cursor to the popup (0: none).
extern int16_t gGrpAsgnFocusRequest;

// The numbers of a group kind, lit for the groups the channel is in; ENTER
// opens GROUP ASSIGN focused on the script's cursor id.  Script: position,
// the popup cursor id (int16).
class CChDispCrsGrpInfo : public CLCDCrsEnterAction, public CTargetChListener, public CPrmListener {
public:
    CChDispCrsGrpInfo(CDataStream& stream, CHMIPane* parent, int groupKind, int count, int litColor);

    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    bool OnEnter() override;
    void OnTargetChChanged() override { Bind(); }
    void OnTargetLinkChanged() override { Bind(); }

    PrmId GetAssignPrmId(int group) const;
    // Bit g set while the channel is in group g.
    int GetMembership();
    int GetCount() const { return mCount; }
    int GetLitColor() const { return mLitColor; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int popupCursorId)
    {
        w.Point(position).I16(static_cast<int16_t>(popupCursorId));
    }

private:
    void Bind();

    int mGroupKind;
    int mCount;
    int mLitColor;
    int16_t mPopupCursor = 0;
    CTargetCh mCached;
    std::array<CPrmListener, kChDispDcaGroups - 1> mMore;
};
class CChDispCrsGrpInfoDCA : public CChDispCrsGrpInfo {
public:
    CChDispCrsGrpInfoDCA(CDataStream& stream, CHMIPane* parent);
};
class CChDispCrsGrpInfoMute : public CChDispCrsGrpInfo {
public:
    CChDispCrsGrpInfoMute(CDataStream& stream, CHMIPane* parent);
};

// GROUP ASSIGN: focuses the cursor an info cursor asked for.
class CLCDPUWGrpAsgn : public CLCDWindowPopup {
public:
    using CLCDWindowPopup::CLCDWindowPopup;
    void OnOpened() override;
};

// The selected channel's label and name.
class CChDispPaneAsgnInfoCurCh : public CLCDPaneInfoBox, public CTargetChListener {
public:
    CChDispPaneAsgnInfoCurCh(CDataStream& stream, CHMIPane* parent);
    void DrawInfo(CHMIGraphPort& port) override;
    void OnTargetChChanged() override;

private:
    CPrmListenerChName mName;
};

// A group's button: the group number and name; switches the selected
// channel's membership.  While the selected channel has no membership (a
// DCA or mute group is selected) it keeps showing the previous channel's
// switch but a press changes nothing.  Script: position, control (any
// parameter, re-bound), group number (one byte, 0-based).
class CChDispCrsSelBtnAsgn : public CLCDCrsSelBtnBlue, public CTargetChListener {
public:
    CChDispCrsSelBtnAsgn(CDataStream& stream, CHMIPane* parent, int groupKind, PrmId userPrm);

    void ReadRest(CDataStream& stream) override;
    void DrawTitle(CHMIGraphPort& port) override;
    bool Push() override;
    // The dial: as a press.
    void Step(int delta, int extra) override;
    void BindGroup();
    void OnTargetChChanged() override;
    void OnTargetLinkChanged() override { OnTargetChChanged(); }

    int GetGroup() const { return mGroup; }
    const CPrmListenerChName& GetGroupName() const { return mName; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int group)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.U8(static_cast<uint8_t>(group));
    }

private:
    bool SelectionHasMembership() const;

    int mGroupKind;
    uint8_t mGroup = 0;
    CPrmListenerChName mName;
    CUICtrlLockUser mLock;
};
class CChDispCrsSelBtnAsgnDCA : public CChDispCrsSelBtnAsgn {
public:
    CChDispCrsSelBtnAsgnDCA(CDataStream& stream, CHMIPane* parent);
};
class CChDispCrsSelBtnAsgnMute : public CChDispCrsSelBtnAsgn {
public:
    CChDispCrsSelBtnAsgnMute(CDataStream& stream, CHMIPane* parent);
};

// The children of the DCA GROUP and MUTE GROUP blocks, and their backgrounds.
const CHMIScript& ChDispDcaGroupScript();
const CHMIScript& ChDispMuteGroupScript();
const uint8_t* ChDispDcaGroupDraw();
const uint8_t* ChDispMuteGroupDraw();
// The GROUP ASSIGN window.
const CHMIScript& GroupAssignPopupScript();
// Opens GROUP ASSIGN over the screen of `from` (null: the LCD's screen).
bool OpenGroupAssign(CHMIPane* from);
