/*
 * Binds a parameter listener to the name of the channel it targets and draws that name, its number
 * or a filler. A new target comes in through SetTargetCh, which rebinds without drawing, or
 * through OnTargetChanged; both then settle the centre-bus membership. CPrmListenerChNumber owns
 * such a listener and points it at the channel its own value names.
 */
#include "console/hmi/pane/PrmListenerChName.h"

#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/pane/HMIPane.h"

CPrmListenerChName::CPrmListenerChName(CHMIPane* pane) : CPrmListenerName(6, 256, pane), CUICenterBusListener(false) {}

bool CPrmListenerChName::SetTargetCh(int kind, int index)
{
    if (!Assign(kind, index)) return false;
    const PrmId id = NameId();
    if (id == kNoPrmId)
        ClearPrm();
    else
        InitPrm(id);
    UpdateCenterBusMembership(false);
    return true;
}

void CPrmListenerChName::OnTargetChanged()
{
    const PrmId id = NameId();
    if (id == kNoPrmId)
        ClearPrm();
    else
        SetPrm(id);
    UpdateCenterBusMembership(true);
}

void CPrmListenerChName::UpdateCenterBusMembership(bool redraw)
{
    // The old flag is kept because the next line sets it: a draw follows only when the name was
    // hidden before.
    const bool wasShown = mShown;
    mShown = true;
    if (!mFixed && (mKind == kTargetChAux || mKind == kTargetChMainC))
        Join();
    else
        Leave();
    if (redraw && !wasShown && mPane) mPane->Draw();
}

bool CPrmListenerChName::RefreshCache()
{
    // Text and glyph are both worked out before they are combined, so a changed text can't leave
    // the glyph cache stale.
    const bool text = RefreshText();
    const int glyph = IsNone() ? 0 : GetColorGlyph();
    const bool colour = glyph != mCache;
    mCache = glyph;
    return text || colour;
}

void CPrmListenerChName::DrawChName(CHMIGraphPort& port, const CHMIRect& rect, int colour)
{
    CHMIGraphPortStateSaver saved(port);
    if (mShown && !IsNone()) {
        DrawChNameCentred(port, rect);
    } else {
        port.SetBackColor(colour);
        port.FillRect(rect);
    }
}

namespace {
// A text right-aligned in a box of width w at the pen, on the colour.
void DrawInBox(CHMIGraphPort& port, const char* text, int width, int height, int colour)
{
    const CHMIPoint pen = port.GetPen();
    port.SetBackColor(colour);
    port.FillRect(pen.x, pen.y, pen.x + width, pen.y + height);
    port.DrawString(text);
}
}  // namespace

void CPrmListenerChName::DrawNumber(CHMIGraphPort& port, int colour)
{
    CHMIGraphPortStateSaver saved(port);
    char text[12] = "--";
    // The index counts from 0 and the number from 1: index 0 prints 1, and the mask wraps index
    // 255 to 0.
    if (mShown && !IsNone()) std::snprintf(text, sizeof text, "%d", (mIndex + 1) & 0xFF);
    DrawInBox(port, text, 19, 10, colour);
}

void CPrmListenerChName::DrawName(CHMIGraphPort& port, int colour)
{
    CHMIGraphPortStateSaver saved(port);
    char text[16] = "----";
    if (mShown && !IsNone()) GetLongName(text);
    DrawInBox(port, text, 45, 10, colour);
}

CPrmListenerChNumber::CPrmListenerChNumber(CHMIPane* pane) : CPrmListener(pane), mName(pane)
{
}

bool CPrmListenerChNumber::RefreshCache()
{
    // Two separate calls, because a short-circuit || would skip the name's cache whenever the own
    // value had changed.
    const bool own = CPrmListener::RefreshCache();
    const bool name = mName.RefreshCache();
    return own || name;
}

void CPrmListenerChNumber::OnChange()
{
    // The name is repointed before the base's OnChange, so a draw made from there already uses the
    // new channel.
    const CTargetCh channel = GetChannelOfValue(GetValue());
    mName.Select(channel.GetKind(), channel.GetIndex());
    CPrmListener::OnChange();
}
