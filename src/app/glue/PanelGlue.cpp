/*
 * Forwards the panel's key and ONLINE callbacks to the host's functions, and keeps the listener
 * that updates the ONLINE lamp.
 */
#include "app/glue/PanelGlue.h"

#include <memory>

#include "app/glue/KeyGlue.h"
#include "console/panel/PanelGlue.h"
#include "console/panel/PanelOutput.h"
#include "link/online/OnlineManager.h"
#include "link/online/SyncDialogs.h"

namespace {

class CHostPanelGlue : public CPanelGlue {
public:
    // The leading :: picks the free function; without it the member would call itself without end.
    void OnHostKeyDown(int word) override { ::OnHostKeyDown(word); }
    void OnHostKeyUp(int word) override { ::OnHostKeyUp(word); }
    void OnlineKeyClicked() override { RequestConnect(); }
};

CHostPanelGlue gHostPanelGlue;

// The ONLINE key's lamp follows the online state.
class CHostOnlineKey : public COnlineListener {
public:
    void OnOnlineStateChanged() override { ShowOnlineKeyState(); }
};
std::unique_ptr<CHostOnlineKey> gHostOnlineKey;

}  // namespace

CPanelGlue& HostPanelGlue()
{
    return gHostPanelGlue;
}

void CreateOnlineKeyLamp()
{
    // A second call keeps the existing listener, and a call before the online manager exists
    // creates none.
    if (!gHostOnlineKey && gOnlineManager) gHostOnlineKey = std::make_unique<CHostOnlineKey>();
}

void DestroyOnlineKeyLamp() { gHostOnlineKey.reset(); }
