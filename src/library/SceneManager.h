// The scene manager as the parameter stores see it.
#pragma once

#include <cstdint>

#include "params/store/SceneRW.h"

class CLibManager;

// stand-in: scenes are not built yet; the scene-modified flag and the edit
// notification are missing, so OnParamWritten does nothing, there is no
// scene library (GetLibrary answers null) and recall and store are refused.
class CSceneManager : public CScenePrmWriteListener {
public:
    // Called by the scene stores after every stored write (origin flag 0).
    void OnParamWritten(PrmId id, int originFlag) override { (void)id, (void)originFlag; }
    // The library manager of the scene memories, null when there is none.
    virtual CLibManager* GetLibrary() { return nullptr; }
    // True when a scene memory is protected.
    bool HasLockedEntries();
    // Recalls scene `number` by its own recall filter; stores the current
    // scene as `number` under a 16-byte name and status record.  0 when
    // done, a negative library result code otherwise.
    virtual int RecallScene(int number, int flags);
    virtual int StoreScene(int number, const uint8_t* name16, const uint8_t* status16, int flags);
};

// The global scene manager; null until start-up installs one.
extern CSceneManager* gSceneManager;

// ClearAllEntries on the scene manager's library.
void ClearSceneMemories(bool includeProtected);
// Clears a scene's 16-byte status record, all but its byte 3.
void ClearSceneStatus(uint8_t* record);
