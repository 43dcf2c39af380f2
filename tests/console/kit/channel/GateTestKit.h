// Helpers of the gate and key-in tests: the sub-display checks, the text a
// pane draws, and a replica view that records the SEL lamps.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "console/hmi/pane/HMIPane.h"
#include "support/GraphTestSupport.h"
#include "support/SubDispChecks.h"
#include "console/panel/UIPanelChFader.h"

namespace gatetest {

using subdisptest::ClearSubDisp;
using subdisptest::PrmLayerPixels;
using subdisptest::ShowsOperationDenied;

// The characters a pane draws (its own drawing only).
inline std::string DrawnText(CHMIPane& pane)
{
    graphtest::RecordingPort port;
    pane.DrawSelf(port);
    return port.text;
}

// The SEL lamps the console software shows on the replica.
class SelLampView : public CPanelReplicaView {
public:
    std::map<int, int> sel;
    void SetFader(int, int) override {}
    void SetChSelLED(int strip, int state) override { sel[strip] = state; }
    void SetChSoloLED(int, int) override {}
    void SetChMuteLED(int, int) override {}
    void ShowSendsOnFader(bool) override {}
    void UpdateStripPane(int) override {}
    void UpdateLayerPanes() override {}
};

}  // namespace gatetest
