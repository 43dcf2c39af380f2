#include "app/glue/ConsoleGlue.h"

#include "hmi/core/Periodical.h"
#include "hmi/task/HMITask.h"

void ConsoleSoftwareTick()
{
    if (CHMITask* task = GetHMITask(); task && task->IsStarted()) {
        task->Tick();
        return;
    }
    if (CHMIPeriodicalService* service = GetHMIPeriodicalService()) service->TickAll();
}
