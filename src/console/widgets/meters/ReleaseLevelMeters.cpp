/*
 * Clears each entry before deleting its meter, so the table never holds a dangling pointer.
 */
#include "console/widgets/meters/ReleaseLevelMeters.h"

void ReleaseLevelMeters(CLevelMeter* (&table)[kLevelMeterCount])
{
    for (CLevelMeter*& meter : table) {
        CLevelMeter* m = meter;
        if (!m) continue;
        meter = nullptr;
        delete m;
    }
}
