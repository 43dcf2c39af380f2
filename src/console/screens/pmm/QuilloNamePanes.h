// The panes that tell which personal mixer a screen is about: the selected
// unit's list number, name and picture, the number and name of any unit, the
// engineer's-monitor unit's name, the names of the selected unit's groups
// with their edit popup, the unit-list scroll bar, and the selected-unit
// header that the personal-mixer edit screens include at their top.
//
// A unit is listed when its port's list holds it; a screen shows its list
// number (index + 1), never its unit number.
#pragma once

#include <array>
#include <cstdint>

#include "console/graph/HMIDrawScript.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/kit/panes/NameEdit.h"

// The text colour on the personal-mixer panes' black, and their lines'.
inline constexpr int kQuilloTextColor = 34;
inline constexpr int kQuilloLineColor = 32;
// The group screens show the groups eight to a page, one column each.
inline constexpr int kQuilloGroupColumns = 8;

class CHMIFKeyCmdr;

// True unless the console link is offline: clicks that change a unit act only then.
bool IsQuilloLinkUp();
// A name character through the current store, sent to the unit even when it
// did not change.
void WriteQuilloNameChar(PrmId id, int c);
// The name character i of (port, unit).
constexpr PrmId QuilloUnitNamePrm(int port, int unit, int i)
{
    return QuilloPrmId::Make(QuilloPrmId::kSystem, unit, port, 0, i, 0);
}

// The selected unit's list number: "%02d" 4 pixels in, "%03d" from 100 at the
// left edge; "00" for a unit that is not listed.  24 x 12.
class CLCDPaneSelQuilloNumber : public CHMIPane, public CTargetQuilloListener {
public:
    CLCDPaneSelQuilloNumber(CDataStream& stream, CHMIPane* parent);

    void DrawSelf(CHMIGraphPort& port) override;
    void OnUnitChanged() override { OnTargetChanged(); }

    // The list index shown (-1 when not listed).
    virtual int GetNumber();
    virtual void OnTargetChanged() { CHMIPane::Draw(); }
    // Fills the pane; answers the rectangle the number goes in.
    virtual CHMIRect EraseBack(CHMIGraphPort& port);
    virtual void DrawNumber(CHMIGraphPort& port, const CHMIRect& rect);
};

// The selected unit's name, 64 x 12; a click while the link is up opens the
// unit's "NAME EDIT".
class CLCDPaneSelQuilloName : public CHMIPane, public CLCDMouseCommander, public CTargetQuilloListener {
public:
    CLCDPaneSelQuilloName(CDataStream& stream, CHMIPane* parent);

    void DrawSelf(CHMIGraphPort& port) override;
    bool OnMouseDown(int button, CHMIPoint) override { return button == 0 && OnClick(); }
    void OnUnitChanged() override { OnTargetChanged(); }

    virtual bool OnClick();
    virtual void OnTargetChanged();
    const CPrmListenerQuilloName& GetName() const { return mName; }

private:
    // Binds the selected unit's name, without a redraw.
    void FollowTarget();

    CPrmListenerQuilloName mName;
};

// The list number and name of its own unit, 70 x 26 centred on the script x;
// blank while the unit is not listed.
class CLCDPaneQuilloNumberNameC : public CHMIPane {
public:
    CLCDPaneQuilloNumberNameC(CDataStream& stream, CHMIPane* parent);

    void DrawSelf(CHMIGraphPort& port) override;
    // Binds the name to (port, unit); a negative one unbinds it.
    void SetUnit(int port, int unit);
    const CTargetQuillo& GetUnit() const { return mUnit; }

private:
    CTargetQuillo mUnit;
    CPrmListenerQuilloName mName;
};

// The same for the selected unit.
class CLCDPaneSelQuilloNumberNameC : public CLCDPaneQuilloNumberNameC,
                                     public CTargetQuilloListener,
                                     public CUIVeskStatusListener {
public:
    CLCDPaneSelQuilloNumberNameC(CDataStream& stream, CHMIPane* parent);
    void OnUnitChanged() override { OnTargetChanged(); }
    void OnVeskStatusChanged() override { OnTargetChanged(); }
    void OnVeskUnitChanged(int) override { OnTargetChanged(); }
    virtual void OnTargetChanged();
};

// The 70 x 44 personal-mixer picture while the selected unit is listed.
class CLCDPaneSelQuilloIcon : public CHMIPane, public CTargetQuilloListener, public CUIVeskStatusListener {
public:
    CLCDPaneSelQuilloIcon(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnUnitChanged() override { CHMIPane::Draw(); }
    void OnVeskStatusChanged() override { CHMIPane::Draw(); }
    void OnVeskUnitChanged(int) override { CHMIPane::Draw(); }
};

// Its draw script while the selected unit is listed.  Fields: position,
// size, draw script.
class CLCDPaneSelQuilloScript : public CHMIPaneRect, public CTargetQuilloListener, public CUIVeskStatusListener {
public:
    CLCDPaneSelQuilloScript(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnUnitChanged() override { CHMIPane::Draw(); }
    void OnVeskStatusChanged() override { CHMIPane::Draw(); }
    void OnVeskUnitChanged(int) override { CHMIPane::Draw(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const uint8_t* draw)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.Ref(draw);
    }

private:
    const uint8_t* mScript = nullptr;
};

// The unit and its mute: image 0 or 1 by its control; a click while the
// link is up sends the control to the other end of its range.
class CLCDPaneQuilloIcon : public CLCDPaneVImgBtn {
public:
    CLCDPaneQuilloIcon(CDataStream& stream, CHMIPane* parent);
    bool Push() override;
    using CLCDPaneVImg::WriteScript;
};

// The engineer's-monitor unit's name: its control holds the unit number
// (system parameter 63); port 1's unit.  Fields: the holder's, then width,
// height and the text's x.
class CLCDPaneEngMonQuilloName : public CLCDPaneCtrlHolder, public CLCDMouseCommander {
public:
    CLCDPaneEngMonQuilloName(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    bool OnMouseDown(int button, CHMIPoint) override { return button == 0 && OnClick(); }
    void OnSourceChanged() override { OnControlChanged(); }
    void OnValueChanged(int) override { OnControlChanged(); }

    virtual void OnControlChanged();
    virtual bool OnClick();
    virtual bool OpenNameEdit();
    virtual bool IsFocused() { return false; }
    // The monitor unit, -1 when none.
    int GetMonitorUnit();

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, CHMIPoint size,
                            int textX)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
        w.Point(size).I16(static_cast<int16_t>(textX));
    }

protected:
    void Bind();

    CPrmListenerQuilloName mName;
    int16_t mTextX = 0;
};

// The same as a cursor stop, enabled while there is a monitor unit; ENTER
// opens the name edit.
class CLCDCrsEngMonQuilloName : public CLCDPaneEngMonQuilloName, public CLCDCursorFrame {
public:
    CLCDCrsEngMonQuilloName(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void OnControlChanged() override;
    bool IsFocused() override { return GetState() == kFocused; }
    bool OnKeyEvent(int code) override;
    void OnStateChanged() override { CHMIPane::Draw(); }
    int GetEraseColor() const override { return 0; }
    using CHMIPane::Draw;
    using CHMIPane::GetId;
};

// Group g's name of the selected unit, centred.  Fields: position, size, group.
class CLCDPaneQuilloGrpName : public CHMIPaneRect, public CTargetQuilloListener {
public:
    CLCDPaneQuilloGrpName(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void OnUnitChanged() override { OnTargetChanged(); }
    virtual void OnTargetChanged();
    int GetGroup() const { return mGroupNo; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int group)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.U8(static_cast<uint8_t>(group));
    }

protected:
    CPrmListenerQuilloGrpName mName;
    int mGroupNo = 0;
};

// The same as a cursor stop: focused, its group becomes the selected group;
// ENTER and a click open the group's "NAME EDIT".
class CLCDCrsQuilloGrpName : public CLCDPaneQuilloGrpName, public CLCDMouseCommander, public CLCDCursorFrame {
public:
    CLCDCrsQuilloGrpName(CDataStream& stream, CHMIPane* parent);

    // Focused: its group becomes the selected group.
    void OnStateChanged() override;
    bool OnEnter() override { return OpenNameEdit(); }
    bool OnKeyEvent(int code) override;
    bool OnMouseDown(int button, CHMIPoint point) override;
    int GetEraseColor() const override { return 0; }
    virtual bool OpenNameEdit();
    using CHMIPane::Draw;
    using CHMIPane::GetId;
};

// The edit of the selected group's name (6 characters).
class CLCDCrsQuilloGrpNameEdit : public CLCDCrsNameEditGen {
public:
    CLCDCrsQuilloGrpNameEdit(CDataStream& stream, CHMIPane* parent) : CLCDCrsNameEditGen(stream, parent, 6) {}
    void LoadName(char* buffer, int length) override;
};

// The scroll bar of a unit list, refreshed when the units change.
class CLCDPaneQuilloListScrollBar : public CLCDPaneScrollBarVwF,
                                    public CTargetQuilloListener,
                                    public CUIVeskStatusListener {
public:
    CLCDPaneQuilloListScrollBar(CDataStream& stream, CHMIPane* parent);
    void OnUnitChanged() override { OnTargetChanged(); }
    void OnVeskStatusChanged() override { OnTargetChanged(); }
    void OnVeskUnitChanged(int port) override;
    virtual void OnTargetChanged();
};

// Shows nothing: keeps its control alive on a screen.
class CLCDPaneQuilloDisplayed : public CHMIPaneCtrlHolder {
public:
    using CHMIPaneCtrlHolder::CHMIPaneCtrlHolder;
    void DrawSelf(CHMIGraphPort&) override {}
};

// OK of the group "NAME EDIT": the 6 characters of the current name edit
// into the selected group's name; the popup closes in every case.
bool StoreQuilloGrpName(int32_t user, CHMIFKeyCmdr* key);
// "GROUP<n> NAME" of the selected group (n = group + 1), centred in a line `width` wide.
void FormatQuilloGrpNameTitle(char* out, int size);
void DrawQuilloGrpNameTitle(CHMIPane* pane, CHMIGraphPort& port, int32_t width);

// The 211 x 50 frame of a unit with "NO." and "UNIT NAME": its list number
// (the arrangement's number cursor when asked), mute picture and name.
void AddQuilloUnitFrame(CHMIScriptBuilder& b, CHMIPoint at, bool numberCursor);

// Scripts: the selected-unit header, the header in its own frame, and the
// group "NAME EDIT" popup.
const CHMIScript& QuilloSelUnitHeader();
const CHMIScript& QuilloFramedSelUnitHeader();
const CHMIScript& QuilloGrpNameEditPopup();
