#include "link/online/ConsoleOutput.h"

#include "link/online/MidiTxHub.h"

ConsoleParamSink gConsoleParamSink = nullptr;

namespace {
CConsoleOutput gConsoleOutput;
}

void SendConsoleParam(PrmId id, int32_t value)
{
    if (gConsoleParamSink)
        gConsoleParamSink(id, value);
}

void CConsoleOutput::AnnounceCurrentScene(int origin)
{
    if (gMidiTxHub)
        gMidiTxHub->AnnounceCurrentScene(origin);
}

void CConsoleOutput::AnnounceFxUnit(int unit, int origin)
{
    if (gMidiTxHub)
        gMidiTxHub->AnnounceFxUnit(unit, origin);
}

void CConsoleOutput::AnnounceGeqUnit(int unit, int origin)
{
    if (gMidiTxHub)
        gMidiTxHub->AnnounceGeqUnit(unit, origin);
}

void InstallConsoleOutput() { gPrmTransmitter = &gConsoleOutput; }

void RemoveConsoleOutput()
{
    if (gPrmTransmitter == &gConsoleOutput)
        gPrmTransmitter = nullptr;
}
