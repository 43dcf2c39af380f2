// The scene manager as the parameter stores see it.
#pragma once

#include "params/PrmId.h"

// stand-in: scenes are not built yet; the scene-modified flag and the edit
// notification are missing, so OnParamWritten does nothing.
class CSceneManager {
public:
    virtual ~CSceneManager() = default;

    // Called by the scene stores after every stored write (origin flag 0).
    virtual void OnParamWritten(PrmId id, int originFlag) { (void)id, (void)originFlag; }
};

// The global scene manager; null until start-up installs one.
extern CSceneManager* gSceneManager;
