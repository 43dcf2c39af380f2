#include "console/panel/PaneEmuLCD.h"

#include "console/graph/LCDGraph.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "host/draw/LGraphPort.h"
#include "console/panel/PanelGlue.h"

CPaneEmuLCD::CPaneEmuLCD(LDataStream& stream, LPane* parent) : LPane(stream, parent), LMouseHandler(this) { Bind(); }

CPaneEmuLCD::CPaneEmuLCD(const LRect& rect) : LPane(rect), LMouseHandler(this) { Bind(); }

CPaneEmuLCD::~CPaneEmuLCD()
{
    if (CEmuGraphDeviceLCD* lcd = GetEmuGraphDeviceLCD())
        if (lcd->GetPane() == this) lcd->SetPane(nullptr);
}

void CPaneEmuLCD::Bind()
{
    CEmuGraphDeviceLCD* lcd = GetEmuGraphDeviceLCD();
    if (!lcd) return;
    lcd->CreateImage();
    lcd->SetPane(this);
    // A pane that has just bound was never drawn: its first drawing shows
    // every pixel as the LCD holds it then, so the changes made before it
    // bound (at start, the home screen, drawn before the panel is built)
    // are not handed to it again as a redraw of the same pixels.
    if (CLCDGraphDevice* device = GetLCDGraphDevice()) device->ResetDirty();
}

void CPaneEmuLCD::OnDraw(LGraphPort* port)
{
    if (CEmuGraphDeviceLCD* lcd = GetEmuGraphDeviceLCD()) lcd->DrawImage(port);
}

void CPaneEmuLCD::InvalidateRect(int left, int top, int right, int bottom, int /*flag*/)
{
    Invalidate(LRect{left, top, right, bottom}, false);
}

bool CPaneEmuLCD::AcceptsMouseDown(int, const LPoint& local)
{
    LcdMousePress(local.x, local.y);
    return true;
}

void CPaneEmuLCD::OnMouseDrag(int, const LPoint& local)
{
    CLCDMouse* mouse = GetLCDMouse();
    if (!mouse) return;
    mouse->SetFixedPosition(CHMIPoint(local.x, local.y));
    mouse->UpdatePosition();
}

bool CPaneEmuLCD::HandleMouseUp(int flags, const LPoint& local)
{
    LcdMouseRelease(local.x, local.y);
    return LMouseHandler::HandleMouseUp(flags, local);
}
