/*
 * Passes each parameter value straight to the sink function, if set.
 */
#include "link/online/SendConsoleParam_standin.h"

ConsoleParamSink gConsoleParamSink = nullptr;

void SendConsoleParam(PrmId id, int32_t value)
{
    if (gConsoleParamSink)
        gConsoleParamSink(id, value);
}
