// The host dialogs of the console link: the synchronise dialog, in which the
// user picks a console and the direction and extent of the synchronisation,
// and the base of the dialogs shown while a synchronisation runs, which every
// change of the synchronisation state ends.
#pragma once

#include <cstdint>

#include "platform/core/LObjAnchor.h"
#include "platform/window/LFrameDialog.h"

class CDlgOnlineSync : public LFrameDialog, public LObjLinker<CDlgOnlineSync> {
public:
    CDlgOnlineSync(int32_t templateId, LWindow* parent) : LFrameDialog(templateId, parent) {}
    ~CDlgOnlineSync() override;
    // The host's initialisation, then the dialog joins the end of the online
    // manager's list of synchronisation dialogs.
    bool OnInitDialog() override;
};

// Ends (result 2) every dialog of the list that runs modally.
void EndSyncDialogs(LObjAnchor<CDlgOnlineSync>& dialogs);
