/*
 * Holds the shared pointer to the tempo task, null at start-up.
 */
#include "surface/TempoTask.h"

CTempoTask* gTempoTask = nullptr;
