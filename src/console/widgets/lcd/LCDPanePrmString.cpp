/*
 * Draws a fixed text, or sets a window's title once during construction and repaints that window's
 * background with the new title in place.
 */
#include "console/widgets/lcd/LCDPanePrmString.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"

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
    const char* title = HMIReadRef<const char>(stream);
    CHMIWindow* window = GetRootWindow();
    // The title reference has already been consumed here, so a pane without a root window still
    // leaves the stream in step.
    if (!window) return;
    window->SetTitle(title);
    CHMIGraphPort& port = *window->GetGraphPort();
    CHMIGraphPortOriginSaver origin(port);
    port.SetOrigin(window->GetOrigin());
    window->DrawBackground(port);
}
