/*
 * Draws a background picture, read from the stream after the base pane's data; the SOF variant
 * starts hidden.
 */
#include "console/panel/PaneButtonsFrame.h"

CPaneButtonsFrame::CPaneButtonsFrame(LDataStream& stream, LPane* parent)
    : LPaneOffScreen(stream, parent), mBackground(stream)
{
}

void CPaneButtonsFrame::OnDraw(LGraphPort* port)
{
    if (port) mBackground->DrawAt(port, nullptr, nullptr);
}

CPaneButtonsFrameSOF::CPaneButtonsFrameSOF(LDataStream& stream, LPane* parent) : CPaneButtonsFrame(stream, parent)
{
    Show(false);
}
