/*
 * Defines the global scene manager pointer, which starts out null.
 */
#include "library/SceneManager_standin.h"

CSceneManager* gSceneManager = nullptr;
