/*
 * Hands each call of the transmitter interface straight on to the free parameter sender or to the
 * MIDI transmit hub, and owns the listener that passes online-state changes on to the virtual
 * split unit. The transmitter is a static object reached through QuilloOutput(). The listener
 * lives on the heap instead, so that the create and destroy calls bound its life.
 */
#include "link/online/QuilloOutput.h"

#include <memory>

#include "link/online/ConsoleOutput.h"
#include "link/online/MidiTxHub.h"
#include "link/online/OnlineManager.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/VeskSplitDevInfo.h"

namespace {

class CQuilloOutput : public CQuilloTransmitter {
public:
    // The leading :: picks the free function; without it the name would find this method, which
    // would call itself without end.
    void SendQuilloParam(PrmId id, int32_t value) override { ::SendQuilloParam(id, value); }
    void SendQuilloLibMessage(int port, int unit, int kind, int argument, int mode) override
    {
        gMidiTxHub.SendQuilloLibMessage(port, unit, kind, argument, mode);
    }
    void SendQuilloUnitParam(int port, int unit, int parameter, int32_t value) override
    {
        gMidiTxHub.SendQuilloUnitParam(port, unit, parameter, value);
    }
    void SendVeskUnitList(int port, int kind) override { gMidiTxHub.SendVeskUnitList(port, kind, -1); }
    void SendQuilloEndOfTransfer(int port, int unit) override { gMidiTxHub.SendQuilloEndOfTransfer(port, unit); }
    // The argument travels in the request's size field.
    void RequestQuilloLibData(int port, int unit, int kind, int argument) override
    {
        gMidiTxHub.RequestQuilloData(port, unit, kind, argument);
    }
};

// Tells the virtual unit of every state: going offline after the console's
// units could have come puts it back on port 0.
class CVeskVirtualOnlineListener : public COnlineListener {
public:
    void OnOnlineStateChanged() override
    {
        if (CVeskVirtualSplitUnitManager* manager = GetVeskVirtualSplitUnitManager())
            manager->OnOnlineStateChanged();
    }
};

CQuilloOutput gQuilloOutput;  // no state: it only forwards
std::unique_ptr<CVeskVirtualOnlineListener> gVeskVirtualOnlineListener;

}  // namespace

CQuilloTransmitter& QuilloOutput() { return gQuilloOutput; }

void CreateQuilloOnlineListener()
{
    // A repeated call keeps the existing listener, so two can't report the same change.
    if (!gVeskVirtualOnlineListener) gVeskVirtualOnlineListener = std::make_unique<CVeskVirtualOnlineListener>();
}

// Does nothing when no listener exists, and a later create call makes a new one.
void DestroyQuilloOnlineListener() { gVeskVirtualOnlineListener.reset(); }
