// Group assignment, shared by the DCA GROUP and MUTE GROUP screens: a screen
// of group master columns whose focused cursor chooses the group being
// worked on, the assignment popups whose channel buttons switch each
// channel's membership in that group, the box naming the chosen group and
// the label of one group column.  Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "console/frame/LCDScreen.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/lcd/LCDPaneColorBox.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/ui/UIKeyManager.h"

class CHMICursor;
class CHMIFKeyCmdr;

// The groups of each kind (the index field of kPrmBlockDcaGrp and
// kPrmBlockMuteGrp ids).
inline constexpr int kDcaGroupCount = 8, kMuteGroupCount = 4;
// The mute-group permission, on the MUTE buttons of the mute masters (the
// MUTE GROUP screen's and the meter screen's), made on first use.
CUICtrlLockUser& MuteMasterLock();
// The colours of the masters' SOLO and MUTE buttons.
inline constexpr int kGrpAsgnSoloColor = 2, kGrpAsgnMuteColor = 3;

// The membership switch of `channel` in the group that `group` has chosen
// (kind DCA: block 11, kind MUTE: block 10): element the channel's pair
// index (MAIN always 0), the parameter by the channel's kind.  False, and
// `prm` untouched, for a DCA, a mute group, no channel or no server.
// GetDcaAsgnPrmRef and GetMuteAsgnPrmRef (DcaGrpAsgn.h, MuteGrpAsgn.h) ask it
// with their screen's server.
bool GrpAsgnPrmRef(const CTargetChServer* group, const CTargetCh& channel, PrmId& prm);

// What a group screen owns from start-up to exit: the target server of its
// groups, which `alias` (the screen's server pointer) reaches, and the key
// that opens the screen.
class CGrpScreenOwned {
public:
    // Makes them once: the server chooses the first group of `kind`.
    void Create(CTargetChServer*& alias, int kind, int keyCode, const CHMIScript& script);
    void Destroy(CTargetChServer*& alias);

private:
    std::unique_ptr<CTargetChServer> mTarget;
    std::unique_ptr<CUIScrKeyHandler> mKey;
};

// A user lock of the controls' shared set (SUICtrlGlobals::userLock), asked
// when a control changes; refuses while the set does not exist.  Scripts
// built once refer to it, so it outlives the set, which the start-up remakes.
class CUICtrlLockShared : public CUICtrlLock {
public:
    explicit constexpr CUICtrlLockShared(int which) : mWhich(which) {}
    bool IsLocked() const override;

private:
    int mWhich;
};

// A screen of group columns: the focused cursor's column is the group of the
// target server.
class CLCDScreenGrpAsgn : public CLCDScreen {
public:
    CLCDScreenGrpAsgn(CDataStream& stream, CHMIPane* parent, CTargetChServer* server);

    // The group column (0-based) of a cursor rectangle; the rectangle of
    // column n.
    virtual int GetColumnOfRect(const CHMIRect& rect) const = 0;
    virtual CHMIRect GetColumnRect(int n) const = 0;
    // The membership switch of a channel in the chosen group.
    virtual bool GetAssignPrmRef(const CTargetCh& channel, PrmId& prm) const = 0;

    // The column of the focused cursor (0..7; 0 without one) becomes the
    // server's group; an unchanged group tells nobody.
    void NotifyUser(CHMICursor* cursor) override;
    // The cursor of column n nearest the focused cursor moved across into it
    // (without one, nearest the column's bottom line); null when the focused
    // cursor is in column n already or the column has none.
    CHMICursor* FindCursorInColumn(int n);

    CTargetChServer* GetTargetServer() const { return mTargetServer; }

protected:
    CTargetChServer* mTargetServer;
};

// The base of both assignment popups.
class CLCDWinPopupGrpAsgn : public CLCDWindowPopup {
public:
    using CLCDWindowPopup::CLCDWindowPopup;
};

// A select button captioned with a channel's name whose control is that
// channel's membership switch in the chosen group; it binds again when the
// link switch of the channel's pair changes.  Script: position, control (a
// CUICtrlPrm on PrmId 0, bound here), channel kind and index.
class CGrpAsgnCrsSelBtn : public CLCDCrsSelBtnChName {
public:
    CGrpAsgnCrsSelBtn(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    virtual void OnLinkChanged();
    // Binds the control to the membership switch of channel (kind, index);
    // a kind without one leaves the control as it is.
    virtual void BindAssignPrm(int kind, int index) = 0;

    PrmId GetBoundPrm() const;

protected:
    // Binds the control to what `rule` gives for channel (kind, index).
    void BindWith(bool (*rule)(const CTargetCh&, PrmId&), int kind, int index);

private:
    class CLinkWatch : public CPrmListener {
    public:
        explicit CLinkWatch(CGrpAsgnCrsSelBtn* button) : mButton(button) {}
        void OnChange() override { mButton->OnLinkChanged(); }

    private:
        CGrpAsgnCrsSelBtn* mButton;
    };
    CLinkWatch mLink;
};

// The box naming the chosen group: its long label ("DCA1", "MUTE3") and its
// name, of the group the server had when the box was built.  Script: the
// rectangle, then a reference to the global that points at the server.
class CGrpAsgnPaneTargetInfo : public CLCDPaneInfoBoxBFi2 {
public:
    CGrpAsgnPaneTargetInfo(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawInfo(CHMIGraphPort& port) override;

    const CTargetCh& GetGroup() const { return mName; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, CTargetChServer* const* server)
    {
        CLCDPaneInfoBox::WriteScript(w, position, size);
        w.Ref(server);
    }

private:
    CPrmListenerChName mName;
};

// The label of one group column: "GROUP", the number and the name.  Script:
// position, group kind and index.
class CGrpAsgnPaneGrpInfo : public CHMIPane {
public:
    CGrpAsgnPaneGrpInfo(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;

    const CTargetCh& GetGroup() const { return mName; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int kind, int index)
    {
        w.Point(position).U8(static_cast<uint8_t>(kind)).U8(static_cast<uint8_t>(index));
    }

private:
    CPrmListenerChName mName;
};

// What differs between the two popups' pages.
struct SGrpAsgnPopupPage {
    const char* title;       // "DCA GROUP ASSIGN"
    const uint8_t* caption;  // the frame's draw script: "Assign CH to this DCA"
    const char* boxLabel;    // "Select Channel for DCA"
    CTargetChServer* const* server;
    const CHMICtrlLock* lock;  // of every channel button
    CUITabMemorizer* tabs;  // gets the two pages as its tabs 0 and 1
};
// The tab captions of the popups.
inline constexpr const char* kGrpAsgnPageNames[2] = {"CH 1-32", "AUX/MTX\rMAIN"};
// The client content of page `page` (0 "CH 1-32", 1 "AUX/MTX\rMAIN"): the
// frame, the group box, the channel buttons of type Button with ALL and CLR,
// the tab line, the memorizer's tab, the tab keys (the other one switches to
// `pages`) and CLOSE.
void AddGrpAsgnPage(CHMIScriptBuilder& b, const SGrpAsgnPopupPage& p, int page, const CHMIScript* const (&pages)[2],
                    void (*addButton)(CHMIScriptBuilder& b, CHMIPoint position, int kind, int index));
// Page 0 or 1 of a popup of window class Popup with buttons of type Button,
// both built on the first call, which makes them the memorizer's tabs.
template <class Popup, class Button>
const CHMIScript& GrpAsgnPageScript(const SGrpAsgnPopupPage& p, int page)
{
    static CHMIScript pages[2];
    static const bool built = [&p] {
        const CHMIScript* const refs[2] = {&pages[0], &pages[1]};
        const auto button = [](CHMIScriptBuilder& b, CHMIPoint at, int kind, int index) {
            b.Add<Button>(at, HMICtrl<CUICtrlPrm>(PrmId{0}), kind, index);
        };
        for (int n = 0; n < 2; ++n) {
            CHMIScriptBuilder b;
            b.Add<Popup>(HMIPt(-1, -1), HMISz(-1, 351), p.title, nullptr).Children([&](CHMIScriptBuilder& w) {
                AddGrpAsgnPage(w, p, n, refs, button);
            });
            pages[n] = b.Build();
            p.tabs->mTabs[n] = &pages[n];
        }
        return true;
    }();
    (void)built;
    return pages[page == 1 ? 1 : 0];
}
// The F-key user value of a memorizer (OpenCurrentTabAction).
int32_t GrpAsgnTabsUserValue(CUITabMemorizer& tabs);
// NAME EDIT of the group chosen on the key's screen.
bool GrpAsgnNameEditAction(int32_t user, CHMIFKeyCmdr* command);
