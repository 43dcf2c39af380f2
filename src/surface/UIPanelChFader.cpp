/*
 * Sends on-screen fader moves and home commands to the fader object entered for the strip, and
 * drops them when there is none.
 */
#include "surface/UIPanelChFader.h"

namespace {
CUIPanelChFader* gPanelFaders[kPanelFaderCount] = {};
}

CUIPanelChFader::~CUIPanelChFader()
{
    // One fader may stand in several entries, so the search does not stop at the first match.
    for (CUIPanelChFader*& entry : gPanelFaders)
        if (entry == this) entry = nullptr;
}

CUIPanelChFader* GetPanelFaderEntry(int strip)
{
    return strip >= 0 && strip < kPanelFaderCount ? gPanelFaders[strip] : nullptr;
}

void SetPanelFaderEntry(int strip, CUIPanelChFader* fader)
{
    if (strip >= 0 && strip < kPanelFaderCount) gPanelFaders[strip] = fader;
}

void PostPanelFaderMove(int strip, int position)
{
    if (CUIPanelChFader* fader = GetPanelFaderEntry(strip)) fader->OnPanelMove(position);
}

void PostStripCommand(int strip)
{
    if (CUIPanelChFader* fader = GetPanelFaderEntry(strip)) fader->MoveToHome();
}
