#include "library/SceneManager.h"

#include <cstring>

#include "library/LibManager.h"

CSceneManager* gSceneManager = nullptr;

void ClearSceneMemories(bool includeProtected)
{
    if (!gSceneManager) return;
    if (CLibManager* library = gSceneManager->GetLibrary())
        library->ClearAllEntries(includeProtected);
}

bool CSceneManager::HasLockedEntries()
{
    CLibManager* library = GetLibrary();
    return library && library->HasLockedEntries();
}

void ClearSceneStatus(uint8_t* record)
{
    if (!record) return;
    const uint8_t kept = record[3];
    std::memset(record, 0, 16);
    record[3] = kept;
}
