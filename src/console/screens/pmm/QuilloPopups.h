// The two window bases of the personal-mixer popups: one about the unit that
// was selected when it opened, one about the engineer's-monitor unit; and the
// confirmation that the screens' destructive keys ask first.
#pragma once

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/data/pmm/VeskSplitDevInfo.h"

// Stays open when another unit is selected; closes itself when its unit
// leaves its port's list.
class CLCDWinPopupSelQuillo : public CLCDWindowPopupX, public CTargetQuilloListener, public CUIVeskStatusListener {
public:
    CLCDWinPopupSelQuillo(CDataStream& stream, CHMIPane* parent);

    virtual void CheckUnitPresent();
    void OnVeskStatusChanged() override { CheckUnitPresent(); }
    void OnVeskUnitChanged(int port) override;
    void OnUnitChanged() override { CheckUnitPresent(); }

    const CVeskSplitDevID& GetUnit() const { return mUnit; }

private:
    CVeskSplitDevID mUnit;
};

// Closes itself when system parameter 63 changes.
class CLCDWinPopupEngMonQuillo : public CLCDWindowPopupX, public CPrmListenerSys {
public:
    CLCDWinPopupEngMonQuillo(CDataStream& stream, CHMIPane* parent);
    virtual void OnEngMonUnitChanged();
    void OnChange() override { OnEngMonUnitChanged(); }
};

// A solid triangle 5 wide and 9 high with its top-left corner at (x, y),
// pointing right or left, in the port's colour.
void DrawQuilloTriangle(CHMIGraphPort& port, int x, int y, bool right);

// A confirmation over `parent` (may be null): the text, the question
// "Are you sure you want to <verb>?", the OK key's caption and action, the
// user value the action gets and the box's title (null: the
// confirmation's own).  Answers
// whether the box opened.
bool OpenQuilloConfirm(CHMIPane* parent, const char* text, const char* verb, const char* button, UIMsgCallback* onOK,
                       intptr_t user = 0, const char* title = nullptr);
// The same over the window of `key`, with a title.
bool ConfirmQuilloAction(CHMIFKeyCmdr* key, const char* title, const char* text, const char* verb,
                         const char* button, UIMsgCallback* onOK);
