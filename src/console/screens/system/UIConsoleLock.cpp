/*
 * Guards the console with two password requests, each given the function to run once the password
 * is accepted. LockConsole passes OpenLockWindow; ENTER in the lock window passes CloseLockWindow.
 * The window enters itself in the UI manager when built and removes itself when destroyed, and the
 * closing function finds it through that entry.
 */
#include "console/screens/system/UIConsoleLock.h"

#include <array>

#include "console/frame/LCDScreen.h"
#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UIUser.h"

namespace {

void DrawLockTexts(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetBackColor(0);
    port.FillRect(0, 0, 799, 479);
    const CHMIRect frame(200, 170, 599, 309);
    if (gLCDFrameDrawBlueS[1]) gLCDFrameDrawBlueS[1]->Draw(port, frame);
    port.SetBackColor(32);
    port.FillRect(frame.left + 3, frame.top + 3, frame.right - 3, frame.bottom - 3);
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont20pl);
    port.MoveTo(400, 205);
    port.DrawStringCentered("CONSOLE LOCKED");
    port.SetFont(&gLCDTextFont14pl);
    port.MoveTo(400, 260);
    port.DrawStringCentered("Press [ENTER] key to unlock.");
}

int OpenLockWindow(int32_t /*command*/)
{
    // The script only builds the window; it has to be activated separately. The answer is 0 when
    // no window could be opened.
    CHMIWindow* window = OpenWindowScript(&ConsoleLockScript());
    if (window) window->Activate();
    return window ? 1 : 0;
}

// Asks the window to close instead of deleting it; the UI manager's entry is cleared later, by the
// destructor. Answers 0 when no lock window is entered.
int CloseLockWindow(int32_t /*command*/)
{
    CHMIWindow* lock = gUIManager ? gUIManager->GetConsoleLock() : nullptr;
    if (lock) lock->RequestClose();
    return lock ? 1 : 0;
}

}  // namespace

CLCDWinConsoleLock::CLCDWinConsoleLock(CDataStream& stream, CHMIPane* parent) : CLCDWinConsoleLockFrame(stream, parent)
{
    SetWindowId(kWinIdPopup);
    SetOpenFlags(kOpenModal);
    if (gUIManager) gUIManager->SetConsoleLock(this);
}

CLCDWinConsoleLock::~CLCDWinConsoleLock()
{
    // Clears the entry only if it is still this window's, so that a lock window entered later
    // keeps its place.
    if (gUIManager && gUIManager->GetConsoleLock() == this) gUIManager->SetConsoleLock(nullptr);
}

bool CLCDWinConsoleLock::OnKey(int key)
{
    // Modifier bits are masked off first, so ENTER also counts while a modifier is held.
    if ((key & ~kUIKeyModifierFlags) == kHMIKeyEnter) RequestCurrentUserPassword(&CloseLockWindow, this);
    return true;
}

void CLCDWinConsoleLockFrame::Activate()
{
    CLCDWindow::Activate();
    Invalidate();
}

void CLCDWinConsoleLockFrame::Deactivate()
{
    CLCDWindow::Deactivate();
    Invalidate();
}

const CHMIScript& ConsoleLockScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinConsoleLock>(HMIPt(0, 0), HMISz(800, 480), nullptr, HMINativeDrawScript<&DrawLockTexts>())
            .Children([](CHMIScriptBuilder& b) {
                for (int key = 0; key < 8; ++key) b.Add<CLCDPaneFKey>(HMIPt(9 + 78 * key, 427), key);
            })
            .Build();
    return script;
}

bool LockConsole() { return RequestCurrentUserPassword(&OpenLockWindow, nullptr); }
