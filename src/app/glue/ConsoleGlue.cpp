/*
 * Each call ticks either the started HMI task or, failing that, the periodic service, never both.
 */
#include "app/glue/ConsoleGlue.h"

#include "console/runtime/Periodical.h"
#include "console/task/HMITask.h"

void ConsoleSoftwareTick()
{
    if (CHMITask* task = GetHMITask(); task && task->IsStarted()) {
        task->Tick();
        return;
    }
    if (CHMIPeriodicalService* service = GetHMIPeriodicalService()) service->TickAll();
}
