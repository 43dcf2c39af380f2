// The scene manager as the parameter stores see it.
#pragma once

#include <cstdint>

#include "params/store/SceneRW.h"

class CLibManager;

// stand-in: scenes are not built yet; the scene-modified flag and the edit
// notification are missing, so OnParamWritten does nothing, and there is no
// scene library (GetLibrary answers null).
class CSceneManager : public CScenePrmWriteListener {
public:
    // Called by the scene stores after every stored write (origin flag 0).
    void OnParamWritten(PrmId id, int originFlag) override { (void)id, (void)originFlag; }
    // The library manager of the scene memories, null when there is none.
    virtual CLibManager* GetLibrary() { return nullptr; }
    // True when a scene memory is protected.
    bool HasLockedEntries();
};

// The global scene manager; null until start-up installs one.
extern CSceneManager* gSceneManager;

// ClearAllEntries on the scene manager's library.
void ClearSceneMemories(bool includeProtected);
// Clears a scene's 16-byte status record, all but its byte 3.
void ClearSceneStatus(uint8_t* record);
