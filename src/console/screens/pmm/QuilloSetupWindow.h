// The personal-mixer setup popup ("Pimbo SETUP"), the hub of one unit's
// screens: its line of the unit list with its software versions, the
// positions of its seven knobs, its 40 source levels as faders and its 16
// group levels as knobs, and the keys to the source, assignment, group-mix
// and preference screens.  Console keys 398..461 open it for the unit at
// that position of port 1's list.
#pragma once

#include "console/hmi/input/HMICursor.h"
#include "console/screens/pmm/QuilloPopups.h"
#include "console/screens/pmm/QuilloSteppers.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UIWindowStatus.h"

// Closes itself when its unit leaves the list.  A channel key that its own
// handling leaves also opens the channel display when the user settings ask
// for it (a SEL key with "Ch Display with Select"; a SOLO key about to switch
// a solo on with "Ch Select with SOLO" as well), except for DCA and mute-group
// strips; the key's own action follows in every case.
class CLCDWinPopupQuilloOverview : public CLCDWinPopupSelQuillo, public CUIWindowStatusNotifier {
public:
    using CLCDWinPopupSelQuillo::CLCDWinPopupSelQuillo;
    bool OnKey(int key) override;
};

// The popup for the selected unit, opened and closed through it.
CLCDUniStatusWindow& QuilloSetupWindow();
// The popup's focused cursor, kept while the program runs.
extern CHMICrsMemo QuilloSetupCrsMemo;
// The knob converters of the level knobs and of the limiter knob.
extern const CUIDialValueCnvQuilloVol& QuilloVolDialCnv;
extern const CUIDialValueCnvQuilloLmt& QuilloLmtDialCnv;

// Console keys 398..461: the unit at list position key - 398 of port 1.
extern CUIActionRangeKeyHandler QuilloSetupKeys;
// The key of the unit the open popup shows closes it.  Otherwise the unit at
// that position of port 1's list is selected with its port and the popup
// opens; a position without a unit does nothing (false).
bool OpenQuilloSetupByKey(int key);
