#include "console/panel/PaneEmuLCD.h"

#include <algorithm>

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
    lcd->SetPane(this);
    lcd->CreateImage();
    if (mImage.Create(static_cast<float>(lcd->Width()), static_cast<float>(lcd->Height())))
        CopyFromLCD(LRect{0, 0, lcd->Width(), lcd->Height()});
}

void CPaneEmuLCD::CopyFromLCD(const LRect& rect)
{
    CEmuGraphDeviceLCD* lcd = GetEmuGraphDeviceLCD();
    if (!lcd || !mImage.HasPixels()) return;
    const int right = std::min(rect.right, mImage.IntWidth());
    const int bottom = std::min(rect.bottom, mImage.IntHeight());
    const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    if (left >= right || top >= bottom) return;
    const int stride = static_cast<int>(mImage.RowBytes() / 4);
    lcd->Image().CopyToARGB(CHMIRect(left, top, right, bottom), mImage.Pixels() + top * stride + left, stride);
}

void CPaneEmuLCD::OnDraw(LGraphPort* port)
{
    if (port && mImage.HasPixels()) port->DrawImageAt(&mImage, LPoint{0, 0});
}

void CPaneEmuLCD::InvalidateRect(int left, int top, int right, int bottom, int /*flag*/)
{
    const LRect r{left, top, right, bottom};
    CopyFromLCD(r);
    Invalidate(r, false);
}

bool CPaneEmuLCD::AcceptsMouseDown(int, const LPoint& local)
{
    if (gPanelGlue) gPanelGlue->LcdMousePress(local.x, local.y);
    return true;
}

void CPaneEmuLCD::OnMouseDrag(int, const LPoint& local)
{
    CLCDMouse* mouse = GetLCDMouse();
    if (!mouse) return;
    mouse->SetPoint(CQ15(local.x & 0xFFFFFF), CQ15(local.y & 0xFFFFFF));
    mouse->UpdatePosition();
}

bool CPaneEmuLCD::HandleMouseUp(int flags, const LPoint& local)
{
    if (gPanelGlue) gPanelGlue->LcdMouseRelease(local.x, local.y);
    return LMouseHandler::HandleMouseUp(flags, local);
}
