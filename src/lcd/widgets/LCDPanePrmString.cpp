/*
 * Builds two panes from a script stream: one keeps a text and draws it in the LCD text style, the
 * other acts only while it is constructed, setting its root window's title and redrawing that
 * window's background.
 */
#include "lcd/widgets/LCDPanePrmString.h"

#include "hmi/graph/HMIGraphPort.h"
#include "hmi/graph/LCDGraph.h"
#include "hmi/script/HMIPaneStream.h"
#include "hmi/window/HMIWindow.h"

CLCDPanePrmString::CLCDPanePrmString(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    SetText(HMIReadRef<const char>(stream));
}

void CLCDPanePrmString::DrawSelf(CHMIGraphPort& port)
{
    SetLCDTextStyle(port);
    if (const char* text = GetText()) port.DrawString(text);
}

CLCDPaneWinTitleChanger::CLCDPaneWinTitleChanger(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    // Read before the window check, so the script field is taken even when there is no root
    // window.
    const char* title = HMIReadRef<const char>(stream);
    CHMIWindow* window = GetRootWindow();
    if (!window) return;
    window->SetTitle(title);
    CHMIGraphPort& port = *window->GetGraphPort();
    CHMIGraphPortOriginSaver origin(port);
    port.SetOrigin(window->GetOrigin());
    window->DrawBackground(port);
}
