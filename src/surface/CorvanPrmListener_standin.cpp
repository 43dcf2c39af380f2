/*
 * Reads look up the current store each time; listeners take the notifier once, when constructed.
 */
#include "surface/CorvanPrmListener_standin.h"

CPrmRW* gCorvanPrmRW = &GetNullPrmRW();
CPrmNotifier* gCorvanPrmNotifier = nullptr;
