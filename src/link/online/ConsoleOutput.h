// The console-output bridge: how the console software's edits reach the
// console.
#pragma once

#include <cstdint>

#include "params/id/PrmId.h"
#include "params/store/PrmTransmitter.h"

// Sends one parameter to the console as one data-set message at once; no
// reply is awaited.
// stand-in: the parameter-address map and the console output port are not
// tied in yet, so nothing is sent; a sink set here sees every call.
void SendConsoleParam(PrmId id, int32_t value);

using ConsoleParamSink = void (*)(PrmId id, int32_t value);
// Null: calls go nowhere.
extern ConsoleParamSink gConsoleParamSink;

// The parameter stores' transmitter: values go to SendConsoleParam, the
// scene and unit announcements to the library-message hub (gMidiTxHub).
class CConsoleOutput : public CPrmTransmitter {
public:
    void SendParam(PrmId id, int32_t value) override { SendConsoleParam(id, value); }
    void AnnounceCurrentScene(int origin) override;
    void AnnounceFxUnit(int unit, int origin) override;
    void AnnounceGeqUnit(int unit, int origin) override;
};

// Start-up: makes the bridge the stores' transmitter; shut-down removes it.
void InstallConsoleOutput();
void RemoveConsoleOutput();
