// The LCD windows of a network-module update: the prompt to insert the
// update medium, the progress window, and the window that shows how the
// update ended.  No code of this program starts an update; the windows are
// here for the update command that will use them.
#pragma once

#include "console/widgets/message/CmdHandler.h"
#include "console/widgets/message/LCDMsgWindow.h"

// The prompt (window 499): "Please insert the USB memory to USB WLAN ADAPTOR
// connector."; its CANCEL key (F-key 6) stops the update command.
class CLCDWinPopupUpdateTrevi : public CLCDWindowPopupMsg {
public:
    CLCDWinPopupUpdateTrevi(CDataStream& stream, CHMIPane* parent);

    CCmdHandler* GetCommand() const { return mCommand; }

private:
    friend CLCDWinPopupUpdateTrevi* OpenUpdatePrompt(CCmdHandler* command);
    CCmdHandler* mCommand = nullptr;
};

// A popup the user cannot leave: it takes every key (the console has to be
// restarted after an update).
class CLCDWinPopupUpdateLock : public CLCDWindowPopupMsg {
public:
    using CLCDWindowPopupMsg::CLCDWindowPopupMsg;
    bool OnKey(int key) override;
};

// The progress window "SYSTEM UPDATE": only the keys with key-manager codes
// 2, 3, 12 and 13 reach it; it takes every other key.
class CLCDProgressWindowUpdate : public CLCDProgressWindow {
public:
    using CLCDProgressWindow::CLCDProgressWindow;
    bool OnKey(int key) override;
};

CLCDWinPopupUpdateTrevi* OpenUpdatePrompt(CCmdHandler* command);
CLCDProgressWindow* OpenUpdateProgress(CCmdHandler* command);

// The window for an update command's result: 0 "Update completed." (locked);
// 1 and 2 the closable failure with error code 7, 3 with 8, 5 with 9; 6 none;
// any other the locked failure.  Answers the window opened, null for none.
CHMIWindow* ShowUpdateResult(int result);
