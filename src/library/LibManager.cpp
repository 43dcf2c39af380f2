/*
 * Keeps a table of library managers by kind and supplies the base manager's defaults: edits,
 * recalls and stores are refused, while the locked check scans the entries through the virtual
 * accessors. Clearing all user libraries looks up each kind in the table and skips empty slots.
 */
#include "library/LibManager.h"

namespace {
CLibManager* sManagers[69] = {};
}

int CLibManager::SetRawData(int, const uint8_t*, uint32_t, int) { return kLibRefused; }
int CLibManager::SetProtect(int, bool, int) { return kLibRefused; }
int CLibManager::ClearEntry(int, int) { return kLibRefused; }
int CLibManager::RenameEntry(int, const uint8_t*, int) { return kLibRefused; }
int CLibManager::DeleteEntry(int, int) { return kLibRefused; }
int CLibManager::InsertRawData(int, const uint8_t*, uint32_t, int) { return kLibRefused; }
int CLibManager::LibraryOperation(int, int, const uint8_t*, uint32_t, int) { return kLibRefused; }
int CLibManager::RecallEntry(int, const CTargetCh&, CLibRecallFilter*, int) { return kLibRefused; }
int CLibManager::StoreEntry(int, const uint8_t*, const CTargetCh&, int) { return kLibRefused; }
int CLibManager::SetEntryStatus(int, const uint8_t*, int) { return kLibRefused; }

CLibManager* CLibManagerServer::GetManager(int kind)
{
    return kind >= 0 && kind <= 68 ? sManagers[kind] : nullptr;
}

void CLibManagerServer::SetManager(int kind, CLibManager* manager)
{
    // A kind outside 0 to 68 is ignored. Null empties a slot, and a manager that is replaced is
    // not deleted here.
    if (kind >= 0 && kind <= 68) sManagers[kind] = manager;
}

bool CLibManager::HasLockedEntries() const
{
    // Presence is tested first, so a protect mark on an empty entry does not count as locked.
    for (int n = 0; n < GetEntryCount(); ++n)
        if (IsEntryPresent(n) && IsEntryProtected(n)) return true;
    return false;
}

void ClearAllLibraries(bool includeProtected)
{
    for (int kind : {kLibKindFx, kLibKindGeq, kLibKindGate, kLibKindComp, kLibKindEq, kLibKindOutEq, kLibKindLmt,
                     kLibKindInPb, kLibKindOutPb, kLibKindCh, kLibKindOutCh, kLibKindQuillo}) {
        if (CLibManager* manager = CLibManagerServer::GetManager(kind))
            manager->ClearAllEntries(includeProtected);
    }
}
