/*
 * Carries panel input to the console software: mouse events to the LCD mouse, fader and wheel
 * moves as posted commands. Each handler or manager is tested before use, so calls made while one
 * is absent do nothing with it.
 */
#include "console/panel/PanelGlue.h"

#include "console/panel/CurrentPanelHandlers.h"
#include "console/panel/PanelOutput.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelLayer.h"
#include "console/panel/UISelectedAux.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UIPanelHandlers.h"

constinit Hook<CPanelGlue*> gPanelGlue;

void MakeLCDMouseCurrent()
{
    if (CLCDMouse* mouse = GetLCDMouse()) gHMICurrentMouse = mouse;
}

void LcdMouseAt(int x, int y)
{
    CLCDMouse* mouse = GetLCDMouse();
    if (!mouse) return;
    // The position is set before the update and before any button change, so a press or release
    // counts at the new point.
    mouse->SetPoint(CQ15(x), CQ15(y));
    mouse->UpdatePosition();
}

void LcdMousePress(int x, int y)
{
    LcdMouseAt(x, y);
    if (CLCDMouse* mouse = GetLCDMouse()) mouse->ButtonDown(0);
}

void LcdMouseRelease(int x, int y)
{
    LcdMouseAt(x, y);
    if (CLCDMouse* mouse = GetLCDMouse()) mouse->ButtonUp(0);
}

void PanelCreated()
{
    if (gUISelectedAux) gUISelectedAux->SetLampsDirty();
    if (gUIPanelLayer) gUIPanelLayer->ResetLayer();
    ShowOnlineKeyState();
    // Comes last, so that it shows the lamps as the steps above left them.
    if (gUILEDManager) gUILEDManager->ShowAll();
}

void PanelFaderMoved(int strip, int position)
{
    PostPanelFaderMove(strip, position == kPanelFaderUnityCatch ? kPanelFaderUnity : position);
}

void PanelWheel(int delta)
{
    // A fraction of a notch still reaches the handlers, as 0 detents.
    if (gDefaultPanelEncoderHandler) PostEncoderTurn(kWheelEncoder, delta / 120);
}

void PanelPostStripCommand(int value)
{
    PostPanelFaderHome(value);
}

void GetPanelGroupTitle(int index, char* buffer, size_t size)
{
    if (!buffer || size == 0) return;
    buffer[0] = '\0';
    if (gCurPanelFaderHandler) gCurPanelFaderHandler->GetGroupTitle(index, buffer, size);
    // Ends the text within the buffer whatever the handler wrote.
    buffer[size - 1] = '\0';
}
