// Sending one parameter value to the console.
#pragma once

#include <cstdint>

#include "params/PrmId.h"

// Sends one parameter to the console as one data-set message at once; no
// reply is awaited.
// stand-in: the parameter-address map and the console output port are not
// tied in yet, so nothing is sent; a sink set here sees every call.
void SendConsoleParam(PrmId id, int32_t value);

using ConsoleParamSink = void (*)(PrmId id, int32_t value);
// Null: calls go nowhere.
extern ConsoleParamSink gConsoleParamSink;
