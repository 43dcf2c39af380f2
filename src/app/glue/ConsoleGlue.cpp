#include "app/glue/ConsoleGlue.h"

#include "hmi/core/Periodical.h"

void ConsoleSoftwareTick()
{
    if (CHMIPeriodicalService* service = GetHMIPeriodicalService()) service->TickAll();
}
