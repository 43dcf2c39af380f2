#include "app/glue/ConsoleGlue.h"

namespace {
uint32_t gConsoleTicks = 0;
}

void ConsoleSoftwareTick() { ++gConsoleTicks; }

uint32_t ConsoleSoftwareTickCount() { return gConsoleTicks; }
