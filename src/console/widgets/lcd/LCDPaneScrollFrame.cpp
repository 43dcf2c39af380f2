/*
 * Draws a titled frame in order: sunken frame, title bar with its title, then black body. The
 * title is a separate virtual step, so the script-titled variant replaces only that. The title
 * bar's height shifts both the body and the children's area.
 */
#include "console/widgets/lcd/LCDPaneScrollFrame.h"

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/hmi/script/HMIPaneStream.h"

CLCDPaneScrollFrame::CLCDPaneScrollFrame(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneScrollFrame(stream, parent, NoTitle{})
{
    SetText(HMIReadRef<const char>(stream));
}

CHMIRect CLCDPaneScrollFrame::GetLocalRect() const
{
    const CHMIRect b = GetLocalBounds();
    // With the default 28 and 6, a 200 by 100 frame gives its children the area from (5, 37) to
    // (195, 93).
    return CHMIRect(b.left + 5, mTitleBarHeight + mInset + 3, b.right - 5, b.bottom - 7);
}

void CLCDPaneScrollFrame::DrawSelf(CHMIGraphPort& port)
{
    if (gLCDFrameDrawBlueS[1]) gLCDFrameDrawBlueS[1]->Draw(port, GetLocalBounds());
    DrawTitleBar(port);
    DrawFrameBody(port);
}

void CLCDPaneScrollFrame::DrawTitleBar(CHMIGraphPort& port)
{
    if (mTitleBarHeight > 0) {
        CHMIRect bar = GetLocalBounds();
        bar.Inset(3, 3);
        bar.bottom = static_cast<int16_t>(mTitleBarHeight + 3);
        // This colour and the pen position below carry over into DrawFrameTitle, whose text
        // version sets neither.
        port.SetForeColor(34);
        port.SetBackColor(32);
        port.FillRect(bar);
        port.MoveTo(12, 12);
    }
    DrawFrameTitle(port);
}

void CLCDPaneScrollFrame::DrawFrameTitle(CHMIGraphPort& port)
{
    if (const char* title = GetText()) port.DrawString(title);
}

void CLCDPaneScrollFrame::DrawFrameBody(CHMIGraphPort& port)
{
    CHMIRect body = GetLocalBounds();
    body.Inset(3, 3);
    // By default this is 3 + 28 = 31, exactly where the title bar's fill ends.
    body.top = static_cast<int16_t>(body.top + mTitleBarHeight);
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(0);
    port.PaintRect(body);
}

// The NoTitle constructor stops after the size, so the next reference is still unread and can be
// taken here as a draw script.
CLCDPaneScrollFrameTS::CLCDPaneScrollFrameTS(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneScrollFrame(stream, parent, NoTitle{}), mTitleScript(HMIReadRef<const uint8_t>(stream))
{
}

void CLCDPaneScrollFrameTS::DrawFrameTitle(CHMIGraphPort& port)
{
    CHMIDrawScript::RunScript(gHMIDrawScript, port, mTitleScript);
}
