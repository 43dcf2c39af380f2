// The console lock: a full-screen window reading "CONSOLE LOCKED" that takes
// every key until the current user's password is given (ENTER asks for it).
// While it is open the UI manager passes only function keys on, the panel
// faders are inert and the encoders refuse every turn.  Main thread only.
#pragma once

#include "console/hmi/window/LCDWindow.h"
#include "console/hmi/window/PanelHandlers.h"

// The window part: Activate and Deactivate redraw the whole window.  (Kept
// apart so that the panel's own Activate and Deactivate of the fader handler
// part stay those of the handler.)
class CLCDWinConsoleLockFrame : public CLCDWindow {
public:
    using CLCDWindow::CLCDWindow;
    void Activate() override;
    void Deactivate() override;
};

class CLCDWinConsoleLock : public CLCDWinConsoleLockFrame, public CUIPanelFaderHandler {
public:
    // Becomes the UI manager's lock window.
    CLCDWinConsoleLock(CDataStream& stream, CHMIPane* parent);
    // The console is unlocked.
    ~CLCDWinConsoleLock() override;

    // ENTER asks for the password and unlocks; every other key is swallowed.
    bool OnKey(int key) override;
    bool OnKeyUp(int /*key*/) override { return true; }
    // Its own fader handler, which binds nothing.
    CUIPanelFaderHandler* GetFaderHandler() override { return this; }
};

const CHMIScript& ConsoleLockScript();

// The lock command: after the current user's password (at once for a user
// without one) the lock window opens.
bool LockConsole();
