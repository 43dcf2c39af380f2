// The program's MIDI client: a change of the MIDI set-up becomes a
// device-change message to the main frame, handled by its next timer tick.
#pragma once

#include "link/midi/LMidiClient.h"

class CMidiClient : public LMidiClient {
public:
    CMidiClient() : LMidiClient(nullptr) {}
    void OnNotify(int messageId) override;
};
