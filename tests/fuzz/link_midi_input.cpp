// Incoming MIDI bytes: the input parser, and every System Exclusive message it
// delivers through the frame check, the console data-set walk and the 7-in-8
// unpacking of library bodies.
#include <cstddef>
#include <cstdint>

#include "link/midi/LMidiParser.h"
#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiExFrame.h"
#include "console/params/store/PrmRW.h"

namespace {

// Board types and effect settings that follow the data, so every table is reached.
class FuzzStore : public CPrmRW {
public:
    int seed = 0;
    int Get(PrmId id) override { return (static_cast<int>(id & 0x7FFF) + seed) % 13; }
};

class FuzzHandler : public LMidiHandlerNC16 {
public:
    FuzzStore store;
    int HandleSysEx(const LMidiPacketSysEx& p) override
    {
        SMidiExFrameView frame;
        if (!MidiExParseFrame(p.GetData(), p.GetLength(), frame)) return 0;
        store.seed = frame.deviceId;
        if (frame.model == kMidiExModelConsole)
            MidiExWalkDataSet(frame.address, frame.body, frame.bodyLength, [](PrmId, int) {}, &store);
        uint8_t data[512];
        MidiExUnpack(frame.body, frame.bodyLength, data, sizeof data);
        return 1;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHandler handler;
    LMidiParser parser(512);
    parser.SetHandler(&handler, -1);
    // Split the input into packets at the first byte's value, so messages
    // cross packet boundaries.
    const size_t step = size ? (data[0] % 17) + 1 : 1;
    for (size_t pos = 0; pos < size; pos += step) {
        const size_t n = size - pos < step ? size - pos : step;
        parser.ParseBytes(pos, data + pos, n);
    }
    parser.SetHandler(nullptr, -1);
    return 0;
}
