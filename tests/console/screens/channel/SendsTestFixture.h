// Fixture of the send popups' tests: the channel edit fixture with the
// selected send bus and its bus keys, the SENDS key and the edit targets.
#pragma once

#include <string>
#include <vector>

#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/widgets/lcd/LCDMouse.h"

#include "console/screens/channel/ChEditSendPoints.h"
#include "console/screens/channel/ChEditSendsPopup.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/panel/UISelectedAux.h"

namespace sendstest {

class SendsTest : public chedittest::ChEditTest {
protected:
    void SetUp() override
    {
        ChEditTest::SetUp();
        // The remembered focus lives for the program's run: each test starts afresh.
        gAuxSendsFocusMemo = CHMICrsMemo{};
        gMtxSendsFocusMemo = CHMICrsMemo{};
        CreateUISelectedAux();
        gUISelectedAux->Start();
        CreateSendsKeyHandler();
        Ticks(3);
        sent.clear();
    }
    void TearDown() override
    {
        while (CHMIWindow* w = Popup()) w->RequestClose();
        DestroySendsKeyHandler();
        DestroyUISelectedAux();
        ChEditTest::TearDown();
    }

    // The SENDS key.
    void SendsKey() { Key(kKeyChEditSends); }
    // A bus key of the panel (AUX 1-8 or MTX 1-4), as without SHIFT.
    void BusKey(int kind, int n) { Key(((kind == kTargetChAux ? kUIKeyGroupSofAux : kUIKeyGroupSofMtx) << 7) | n); }

    // The n-th pair holder of the open popup (aux or matrix).
    static CChEditPaneBusSendHolder* Holder(int n) { return Find<CChEditPaneBusSendHolder>(Popup(), n); }
    // The title of the window on top (the popup, or a popup it opened).
    static std::string PopupTitle()
    {
        CHMIWindow* w = GetLCDWindowGroup()->GetFocusWindow();
        return w && w->GetTitle() ? w->GetTitle() : "";
    }
    // The parameter a listener is bound to.
    static PrmId BoundTo(CPrmListener& l) { return l.GetRef().GetId(); }
    // Makes the cursor of `pane` the current one of the popup.
    static void Focus(CHMIPane* pane)
    {
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(pane->GetCursor(), nullptr);
        Popup()->GetOwnGroup()->SetCurrent(pane->GetCursor());
    }
    // The sub-display shows the refusal, pixel for pixel.
    static bool ShowsOperationDenied()
    {
        CLCDSubDispManager* m = GetLCDSubDispManager();
        if (!m || m->GetCurrent() != &m->GetPrmLayer()) return false;
        const std::vector<uint8_t> shown = Pixels(m->GetPrmLayer());
        GetSubDispDrawDenied().Show(0);
        return shown == Pixels(m->GetPrmLayer());
    }
    static std::vector<uint8_t> Pixels(CLCDSubDispLayer& layer)
    {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < kSubDispHeight; ++y)
            for (int x = 0; x < kSubDispWidth; ++x) pixels.push_back(*layer.Device().GetPixelAddress(x, y));
        return pixels;
    }
    static CHMICursor* Current() { return Popup() ? Popup()->GetOwnGroup()->GetCurrent() : nullptr; }
};

}  // namespace sendstest
