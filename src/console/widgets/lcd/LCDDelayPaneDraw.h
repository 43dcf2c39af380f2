// A one-shot delayed redraw of a pane: every request within one delay is
// served by a single Draw of the pane when the delay ends (lists and graphs
// that change many times in a row redraw once).
#pragma once

#include "console/runtime/Periodical.h"

class CHMIPane;

class CLCDDelayPaneDraw : public CHMIPeriodical {
public:
    // A listener of the HMI periodic service that stays in its list, stopped.
    CLCDDelayPaneDraw(CHMIPane* owner, int delayMs);

    // Starts the countdown; a request while it runs changes nothing.
    void Request() { Start(); }
    // Drops a pending redraw.
    void Cancel() { Stop(); }
    bool IsPending() const { return IsRunning(); }
    void OnPeriodical() override;

private:
    CHMIPane* mOwner;
};
