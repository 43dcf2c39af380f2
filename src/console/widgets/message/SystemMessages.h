// Message windows opened and closed by window id, as the console software's
// system helpers do it, and the view through which the parameter rules show
// their cautions.
#pragma once

// Message-window kinds of PostMessageWindow.
enum : int { kMsgWinCaution = 0, kMsgWinCautionOK = 1, kMsgWinError = 2, kMsgWinConfirm = 3 };

// Opens a message window of the kind under windowId (-1: the default id),
// replacing a window open under that id.  Both texts are copied; with none
// the text is "Error.".  A confirmation shows text2 only.
void PostMessageWindow(int kind, const char* text, const char* text2, int windowId);
// Closes the window with that id; -1 does nothing.
void CloseMessageWindow(int windowId);

class CPrmCautionView;

// The parameter rules' cautions as caution boxes with an OK key; start-up
// installs it in gPrmCautionView.
CPrmCautionView& LCDPrmCautionView();
