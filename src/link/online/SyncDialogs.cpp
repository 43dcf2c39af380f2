#include "link/online/SyncDialogs.h"

#include "link/online/OnlineManager.h"

CDlgOnlineSync::~CDlgOnlineSync()
{
    if (LObjAnchor<CDlgOnlineSync>* anchor = LObjLinker<CDlgOnlineSync>::GetAnchor()) anchor->Remove(this);
}

bool CDlgOnlineSync::OnInitDialog()
{
    if (!LFrameDialog::OnInitDialog()) return false;
    if (gOnlineManager) gOnlineManager->SyncDialogs().AddTail(this);
    return true;
}

void EndSyncDialogs(LObjAnchor<CDlgOnlineSync>& dialogs)
{
    for (CDlgOnlineSync* d = dialogs.GetTop(); d;) {
        CDlgOnlineSync* next = d->LObjLinker<CDlgOnlineSync>::GetNextObject();
        if (d->IsModal()) d->EndDialog(IDCANCEL);
        d = next;
    }
}
