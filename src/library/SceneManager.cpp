/*
 * Holds the global scene manager pointer and passes clearing and the locked check on to the
 * manager's library; without a library, clearing does nothing and the check answers false.
 */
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

int CSceneManager::RecallScene(int, int) { return kLibRefused; }

int CSceneManager::StoreScene(int, const uint8_t*, const uint8_t*, int) { return kLibRefused; }

void ClearSceneStatus(uint8_t* record)
{
    if (!record) return;
    // Saved first because the memset zeroes all 16 bytes, which the record must have.
    const uint8_t kept = record[3];
    std::memset(record, 0, 16);
    record[3] = kept;
}
