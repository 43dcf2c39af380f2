// Incoming MIDI bytes: the input parser, and every System Exclusive message it
// delivers through the console frame decoder.
#include <cstddef>
#include <cstdint>

#include "link/midi/LMidiParser.h"

namespace {

class FuzzHandler : public LMidiHandlerNC16 {
public:
    int HandleSysEx(const LMidiPacketSysEx& p) override
    {
        volatile size_t sum = 0;
        for (size_t i = 0; i < p.GetLength(); ++i) sum = sum + p.GetData()[i];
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
