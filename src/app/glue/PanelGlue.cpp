#include "app/glue/PanelGlue.h"

#include <cstdio>
#include <memory>

#include "app/glue/KeyGlue.h"
#include "app/glue/PanelOutput.h"
#include "app/frame/MainFrame.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "link/online/OnlineManager.h"
#include "link/online/SyncDialogs.h"
#include "console/params/target/TargetCh.h"
#include "console/panel/CurrentPanelHandlers.h"
#include "console/panel/PanePanelChStrip.h"
#include "console/panel/PanePanelSwLED.h"
#include "console/panel/PanelGlue.h"
#include "console/panel/PanelLeds.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelLayer.h"
#include "console/panel/UISelectedAux.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UIPanelHandlers.h"

void MakeLCDMouseCurrent()
{
    if (CLCDMouse* mouse = GetLCDMouse()) gHMICurrentMouse = mouse;
}

void LcdMouseAt(int x, int y)
{
    CLCDMouse* mouse = GetLCDMouse();
    if (!mouse) return;
    mouse->SetPoint(CQ15(x), CQ15(y));
    mouse->UpdatePosition();
}

void LcdMousePress(int x, int y)
{
    LcdMouseAt(x, y);
    if (CLCDMouse* mouse = GetLCDMouse()) mouse->ButtonDown(0);
}

void LcdMouseRelease(int x, int y)
{
    LcdMouseAt(x, y);
    if (CLCDMouse* mouse = GetLCDMouse()) mouse->ButtonUp(0);
}

void PanelCreated()
{
    if (gUISelectedAux) gUISelectedAux->SetLampsDirty();
    if (gUIPanelLayer) gUIPanelLayer->ResetLayer();
    ShowOnlineKeyState();
    if (gUILEDManager) gUILEDManager->ShowAll();
}

void PanelFaderMoved(int strip, int position) { PostPanelFaderMove(strip, position == 195 ? 194 : position); }

void PanelWheel(int delta)
{
    // A fraction of a notch still reaches the handlers, as 0 detents.
    if (gDefaultPanelEncoderHandler) PostEncoderTurn(kWheelEncoder, delta / 120);
}

void PanelPostStripCommand(int value) { PostPanelFaderHome(value); }

void RefreshAllPanelStrips()
{
    UpdatePanelSelLeds(-1);
    RefreshPanelSoloLeds(-1);
    RefreshPanelMuteLeds(-1);
}

bool IsPanelStripAssigned(int index) { return HasPanelStripChannel(index); }

void GetPanelStripNumberText(int index, char* buffer, size_t size) { GetPanelStripNumber(index, buffer, size); }

void GetPanelGroupTitle(int index, char* buffer, size_t size)
{
    if (!buffer || size == 0) return;
    buffer[0] = '\0';
    if (gCurPanelFaderHandler) gCurPanelFaderHandler->GetGroupTitle(index, buffer, size);
    buffer[size - 1] = '\0';
}

namespace {

class CHostPanelGlue : public CPanelGlue {
public:
    void OnHostKeyDown(int word) override { ::OnHostKeyDown(word); }
    void OnHostKeyUp(int word) override { ::OnHostKeyUp(word); }
    void LcdMousePress(int x, int y) override { ::LcdMousePress(x, y); }
    void LcdMouseRelease(int x, int y) override { ::LcdMouseRelease(x, y); }
    void PanelFaderMoved(int strip, int position) override { ::PanelFaderMoved(strip, position); }
    void PanelWheel(int delta) override { ::PanelWheel(delta); }
    void PanelPostStripCommand(int value) override { ::PanelPostStripCommand(value); }
    void OnlineKeyClicked() override { RequestConnect(); }
};

// The ONLINE key's lamp follows the online state.
class CHostOnlineKey : public COnlineListener {
public:
    void OnOnlineStateChanged() override { ShowOnlineKeyState(); }
};
std::unique_ptr<CHostOnlineKey> gHostOnlineKey;

CHostPanelGlue gHostPanelGlue;

// The console's LED states reach the replica's LED table.
class CHostPanelLeds : public CPanelLedSink {
public:
    void SetPanelLED(int led, int state) override { ::SetPanelLED(led, state); }
};

CHostPanelLeds gHostPanelLeds;

// What a swap of the panel's current handlers shows on the replica.
class CHostPanelReplica : public CUIPanelReplica {
public:
    void SuspendFaderUpdates(bool suspended) override { SuspendPanelFaderUpdates(suspended); }
    void AssignAllFaders() override { AssignAllPanelFaders(); }
    void RefreshMeters() override { RefreshPanelMeters(-1); }
    void SetStripFrameMode(int mode) override { SetPanelStripFrameMode(mode); }
    // The group titles, the SEL key panes and the AUX layer key.
    void RefreshStripLabels() override { UpdatePanelLayerPanes(); }
};

CHostPanelReplica gHostPanelReplica;

// What the panel layer, its strips and the selected bus show on the replica.
class CHostPanelReplicaView : public CPanelReplicaView {
public:
    void SetFader(int strip, int position) override { SetPanelFader(strip, position); }
    void SetChSelLED(int strip, int state) override { SetPanelChSelLED(strip, state); }
    void SetChSoloLED(int strip, int state) override { SetPanelChSoloLED(strip, state); }
    void SetChMuteLED(int strip, int state) override { SetPanelChMuteLED(strip, state); }
    void ShowSendsOnFader(bool on) override { SetPanelSendsOnFader(on); }
    void UpdateStripPane(int strip) override { UpdatePanelStripPane(strip); }
    void UpdateLayerPanes() override { UpdatePanelLayerPanes(); }
};

CHostPanelReplicaView gHostPanelReplicaView;

}  // namespace

void ShowOnlineKeyState()
{
    SetMainPanelCtrlValue(CPanePanelSwOnline::kCtrlId, CPanePanelSwOnline::LedStateFor(GetOnlineState()));
}

CPanelGlue& HostPanelGlue() { return gHostPanelGlue; }
CPanelLedSink& HostPanelLeds() { return gHostPanelLeds; }
CUIPanelReplica& HostPanelReplica() { return gHostPanelReplica; }
CPanelReplicaView& HostPanelReplicaView() { return gHostPanelReplicaView; }

void CreateOnlineKeyLamp()
{
    if (!gHostOnlineKey && gOnlineManager) gHostOnlineKey = std::make_unique<CHostOnlineKey>();
}

void DestroyOnlineKeyLamp() { gHostOnlineKey.reset(); }
