/*
 * Turns the four ticks into one initialise request. OnOK reads the ticks, closes the dialog, and
 * then asks for confirmation and about locked data; the local data goes first, then a connected
 * console gets the same choice.
 */
#include "app/dialogs/DlgInitialize.h"

#include "app/glue/InitializeRequest.h"
#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "host/core/LVariString.h"
#include "console/data/pmm/VeskStartup.h"

void CDlgInitialize::DoDataExchange(LFrameDlgDataXchg*)
{
    for (int i = 0; i < 4; ++i) BindInt(this, kFirstFlagTag + i, &sFlags[i]);
}

void CDlgInitialize::OnOK()
{
    GetDataExchange()->Exchange(true);
    if (!sFlags[0] && !sFlags[1] && !sFlags[2] && !sFlags[3]) return;
    EndDialog(IDOK);
    if (ShowAlert("Are you sure you want to initialize?\t", 0x21, "Initialize") != IDOK) return;

    // A section that is not ticked loses its lock bit, so locked scenes raise no question when
    // just the libraries are ticked.
    uint32_t mask = GetLockedDataMask();
    if (!sFlags[2]) mask &= ~uint32_t(kLockedScenes);
    if (!sFlags[3]) mask &= ~uint32_t(kLockedLibraries);
    bool confirmed = false;
    if (mask) {
        LVariString text("Locked data exist in ");
        const bool scene = mask & kLockedScenes;
        if (scene) text.Append("SCENE");
        if (mask & kLockedLibraries) {
            if (scene) text.Append(" and ");
            text.Append("LIBRARY");
        }
        text.Append(".\t\n");
        text.Append("Do you want to initialize locked data?");
        text.Append("\t");
        switch (ShowAlert(text.CStr(), 0x33, "Caution")) {
        case IDYES:
        case IDOK: confirmed = true; break;
        // No goes on with the locked data left unconfirmed; Cancel drops the whole request.
        case IDNO: break;
        default: return;
        }
    }
    RequestInitialize(sFlags, confirmed);
    ApplyVeskUnitList(0);
    ApplyVeskUnitList(1);
    // Copied before the first tick is cleared, as the console needs it too; that tick alone sends
    // the console nothing.
    const int32_t chosen[4] = {sFlags[0], sFlags[1], sFlags[2], sFlags[3]};
    sFlags[0] = 0;
    // A connected console is initialised as well (a partial transfer).
    if ((chosen[1] || chosen[2] || chosen[3]) && gOnlineManager)
        if (COnlineSyncState* state = gOnlineManager->GetSyncState())
            state->OnInitializeRequest(chosen[0], chosen[1], chosen[2], chosen[3]);
}
