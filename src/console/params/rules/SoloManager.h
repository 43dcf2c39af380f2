// Lookup and start-up of the solo managers of the scene stores.
#pragma once

#include "console/params/rules/PrmSoloManager.h"

class CSceneRW;

// The solo manager of a store; null when the store has none.
CPrmSoloManager* GetSoloRules(CSceneRW* store);
// Forgets every remembered solo (the shared bit sets).
void ClearRememberedSolos();
