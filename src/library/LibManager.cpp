#include "library/LibManager.h"

namespace {
CLibManager* sManagers[69] = {};
}

CLibManager* CLibManagerServer::GetManager(int kind)
{
    return kind >= 0 && kind <= 68 ? sManagers[kind] : nullptr;
}

void CLibManagerServer::SetManager(int kind, CLibManager* manager)
{
    if (kind >= 0 && kind <= 68) sManagers[kind] = manager;
}

bool CLibManager::HasLockedEntries() const
{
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
