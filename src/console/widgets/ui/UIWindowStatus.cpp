/*
 * Links windows that can be opened from several places to listeners that follow their state.
 * CLCDUniStatusWindow opens the window and hands itself to the window's notifier, whose destructor
 * later sends the closing notice through that same server. Server and listeners point at each
 * other, so whichever dies first unlinks itself from the other, while a notifier holds just a
 * plain pointer to its server. HandlePopupChannelKey lets SEL and SOLO strip keys close such a
 * popup.
 */
#include "console/widgets/ui/UIWindowStatus.h"

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/SceneRW.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UIPanelHandlers.h"

CUIWindowStatusServer::~CUIWindowStatusServer()
{
    // Clearing mServer keeps a listener that outlives the server from removing itself from a
    // destroyed list.
    while (CUIWindowStatusListener* l = mListeners.GetTop()) {
        mListeners.Remove(l);
        l->mServer = nullptr;
    }
}

void CUIWindowStatusServer::NotifyListeners()
{
    for (CUIWindowStatusListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnWindowStatusChanged();
}

bool CLCDUniStatusWindow::Open(CHMIPane* owner, uint8_t flags)
{
    if (!CHMIUniWindow::Open(owner, flags)) return false;
    // The cast gives null for a null window as well as for one without the notifier mix-in;
    // listeners are then not told.
    if (auto* notifier = dynamic_cast<CUIWindowStatusNotifier*>(FindOpenWindow())) {
        notifier->SetStatusServer(this);
        NotifyListeners();
    }
    return true;
}

CUIWindowStatusNotifier::~CUIWindowStatusNotifier()
{
    if (mServer) mServer->NotifyListeners();
}

CUIWindowStatusListener::CUIWindowStatusListener(CUIWindowStatusServer* server) : mServer(server)
{
    if (mServer) mServer->GetListeners().AddTail(this);
}

CUIWindowStatusListener::~CUIWindowStatusListener()
{
    if (mServer) mServer->GetListeners().Remove(this);
}

namespace {
bool UserSetting(int group) { return gLocalUsrPrmRW && gLocalUsrPrmRW->Get(UserPrmId(group)) != 0; }

// The channel of strip `strip` when it is neither a DCA nor a MUTE channel.
const CTargetCh* SelectableStrip(int strip)
{
    const CTargetCh* ch = gCurPanelChStripHandler ? gCurPanelChStripHandler->GetAssignedStrip(strip) : nullptr;
    if (!ch || ch->IsNone() || ch->GetKind() == kTargetChDca || ch->GetKind() == kTargetChMute) return nullptr;
    return ch;
}
}  // namespace

bool HandlePopupChannelKey(CHMIWindow* popup, int code)
{
    const int index = CUIKeyManager::GetKeyIndex(code);
    switch (CUIKeyManager::GetKeyGroup(code)) {
    case kUIKeyGroupSel: {
        if (!UserSetting(kUserPrmChDisplayWithSelect) || !SelectableStrip(index) || !popup) return false;
        popup->RequestClose();
        if (gCurPanelChStripHandler) gCurPanelChStripHandler->OnSelPress(index);
        return true;
    }
    case kUIKeyGroupSolo: {
        if (!UserSetting(kUserPrmSelectWithSolo) || !UserSetting(kUserPrmChDisplayWithSelect)) return false;
        // The null test comes first because two null pointers would compare equal and pass as a
        // match.
        if (!gPanelLayerStripHandler ||
            gCurPanelChSoloHandler != static_cast<CUIPanelChSoloHandler*>(gPanelLayerStripHandler))
            return false;
        const CTargetCh* ch = SelectableStrip(index);
        // Read before the key goes on to its own handler, so 0 is the state ahead of this press.
        if (ch && popup && gCurSceneRW && gCurSceneRW->Get(ch->GetPrmId(ch->GetIndex(), kChPrmSolo, 0)) == 0)
            popup->RequestClose();
        return false;
    }
    default: return false;
    }
}

bool CLCDWinStatusPopup::OnKey(int key)
{
    if (CLCDWindowPopup::OnKey(key)) return true;
    return HandlePopupChannelKey(this, key);
}
