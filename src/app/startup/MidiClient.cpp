#include "app/startup/MidiClient.h"

#include <cstring>

#include "app/frame/MainFrame.h"

void CMidiClient::OnNotify(int messageId)
{
    if (messageId == kNotifySetupChanged && gMainFrame) {
        // Sent from the MIDI backend's thread, this becomes a post: the record
        // must outlive the call.
        static const LDevBroadcastDeviceInterface record = [] {
            LDevBroadcastDeviceInterface r;
            std::memcpy(r.classId, kMidiDeviceInterfaceClass, sizeof r.classId);
            return r;
        }();
        gMainFrame->SendMessage(WM_DEVICECHANGE, kDeviceArrival, reinterpret_cast<intptr_t>(&record));
    }
    LMidiClient::OnNotify(messageId);
}
