// The scene manager as the parameter stores see it.
#pragma once

#include "params/PrmId.h"

class CLibManager;

// stand-in: scenes are not built yet; the scene-modified flag and the edit
// notification are missing, so OnParamWritten does nothing, and there is no
// scene library (GetLibrary answers null).
class CSceneManager {
public:
    virtual ~CSceneManager() = default;

    // Called by the scene stores after every stored write (origin flag 0).
    virtual void OnParamWritten(PrmId id, int originFlag) { (void)id, (void)originFlag; }
    // The library manager of the scene memories, null when there is none.
    virtual CLibManager* GetLibrary() { return nullptr; }
};

// The global scene manager; null until start-up installs one.
extern CSceneManager* gSceneManager;
