/*
 * Paints the panel's background from four images, placed by their own sizes, and passes keyboard
 * and wheel input on. Keys go to the glue if one is installed, the wheel to the panel's encoder
 * path.
 */
#include "console/panel/PaneRoot.h"

#include "host/draw/LGraphPort.h"
#include "console/panel/PanelGlue.h"
#include "console/panel/PanelOutput.h"

namespace {
constexpr int kImageLeft = 167, kImageTop = 164, kImageRight = 168, kImageCentre = 166;
}

CPaneRoot::CPaneRoot(LWindow* window, const LRect& rect)
    : LPaneRoot(window, rect), mLeft(kImageLeft), mTop(kImageTop), mRight(kImageRight), mCentre(kImageCentre)
{
    Attach(window);
}

CPaneRoot::~CPaneRoot()
{
    // Another root registered in the meantime stays registered.
    if (GetPanelRoot() == this) SetPanelRoot(nullptr);
}

void CPaneRoot::OnDraw(LGraphPort* port)
{
    if (!port) return;
    const LSize left = mLeft->GetSize(), top = mTop->GetSize(), centre = mCentre->GetSize();
    // With a left image of 50 x 400, a top 300 wide and a centre 350 high, the right part starts
    // at (350, 0) and the centre at (50, 50).
    const LPoint atLeft{0, 0}, atTop{left.width, 0}, atRight{left.width + top.width, 0},
        atCentre{left.width, left.height - centre.height};
    mLeft->DrawAt(port, nullptr, &atLeft);
    mTop->DrawAt(port, nullptr, &atTop);
    mRight->DrawAt(port, nullptr, &atRight);
    mCentre->DrawAt(port, nullptr, &atCentre);
}

bool CPaneRoot::OnKeyDown(int code)
{
    if (gPanelGlue) gPanelGlue->OnHostKeyDown(code & 0xFFFF);
    return true;
}

bool CPaneRoot::OnKeyUp(int code)
{
    if (gPanelGlue) gPanelGlue->OnHostKeyUp(code & 0xFFFF);
    return true;
}

bool CPaneRoot::ScrollWheel(int, double delta, const LPoint&)
{
    PanelWheel(static_cast<int>(delta * 120.0));
    return true;
}
