#include "library/SceneManager.h"

#include "library/LibManager.h"

CSceneManager* gSceneManager = nullptr;

void ClearSceneMemories(bool includeProtected)
{
    if (!gSceneManager) return;
    if (CLibManager* library = gSceneManager->GetLibrary())
        library->ClearAllEntries(includeProtected);
}
