/*
 * Hands each pointer move to the current mouse commander or finds a new one, and holds the one LCD
 * mouse that also serves as the HMI layer's current mouse.
 */
#include "console/widgets/lcd/LCDMouse.h"

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/window/HMIWindow.h"

namespace {
CLCDMouse* gLCDMouse = nullptr;
}  // namespace

void CLCDMouse::SetPoint(CQ15 x, CQ15 y)
{
    mX = x.Raw();
    mY = y.Raw();
}

void CLCDMouse::OnMove(CHMIPoint point)
{
    CHMIWindowGroup& group = HMIActiveWindowGroup();
    if (CHMIMouseCommander* current = gHMIMouse.hovered) {
        if (current->OnTrackedMove(point)) return;
        // The window test makes a commander give way where WindowAt reports another window, even
        // if its own area contains the point.
        if (group.WindowAt(point) == current->GetOwner() && current->HitTest(point)) {
            current->OnHoverMove(point);
            return;
        }
        ReleaseHoveredCommander();
    }
    if (CHMIMouseCommander* found = group.FindMouseCommander(point)) SetCurrentCommander(found);
}

CLCDMouse* GetLCDMouse()
{
    return gLCDMouse;
}

void CreateLCDMouse()
{
    if (gLCDMouse) return;
    gLCDMouse = new CLCDMouse;
    gHMICurrentMouse = gLCDMouse;
}

void DestroyLCDMouse()
{
    // Cleared before the delete, or the HMI layer would keep a dangling pointer.
    if (gHMICurrentMouse == gLCDMouse) gHMICurrentMouse = nullptr;
    delete gLCDMouse;
    gLCDMouse = nullptr;
}

void FocusLinkedCursor(CHMICursor* cursor)
{
    if (!cursor || !cursor->IsAvailable()) return;
    if (CHMICrsGroup* group = cursor->GetGroup()) group->SetCurrent(cursor);
}
