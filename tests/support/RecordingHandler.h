// A MIDI handler that records every message it gets as text, for the tests of
// the MIDI layer.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "link/midi/LMidiHandler.h"

namespace test {

// Upper-case pairs with single spaces between them: {0x90, 0x3C} gives "90 3C", and n = 0 gives an
// empty string. The longest piece, a space and two digits, fills buf exactly with its terminator.
inline std::string Hex(const uint8_t* bytes, size_t n)
{
    std::string s;
    char buf[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%s%02X", i ? " " : "", bytes[i]);
        s += buf;
    }
    return s;
}

inline std::string Hex(const std::vector<uint8_t>& v)
{
    return Hex(v.data(), v.size());
}

// Channel messages all go through Add, so log keeps them in order of arrival together with the
// sysex and realtime lines.
class RecordingHandler : public LMidiHandler {
public:
    std::vector<std::string> log;
    std::vector<std::vector<uint8_t>> sysex;

    int HandleNoteOff(const LMidiPacketNoteOff& p) override { return Add("off", p.mChannel, p.mKey, p.mVelocity); }
    int HandleNoteOn(const LMidiPacketNoteOn& p) override { return Add("on", p.mChannel, p.mKey, p.mVelocity); }
    int HandlePAF(const LMidiPacketPAF& p) override { return Add("paf", p.mChannel, p.mKey, p.mValue); }
    int HandleCCHG(const LMidiPacketCCHG& p) override { return Add("cc", p.mChannel, p.mNumber, p.mValue); }
    int HandlePCHG(const LMidiPacketPCHG& p) override { return Add("pc", p.mChannel, p.mProgram, p.mBankMSB); }
    int HandleCAF(const LMidiPacketCAF& p) override { return Add("caf", p.mChannel, p.mValue, 0); }
    int HandleBender(const LMidiPacketBender& p) override { return Add("bend", p.mChannel, p.mValue, 0); }
    // The log line holds only the length; the bytes are copied to sysex, whose nth element belongs
    // to the nth "sysex" line.
    int HandleSysEx(const LMidiPacketSysEx& p) override
    {
        sysex.emplace_back(p.GetData(), p.GetData() + p.GetLength());
        log.push_back("sysex " + std::to_string(p.GetLength()));
        return 1;
    }
    void HandleRealtime(uint64_t, uint8_t b) override { log.push_back("rt " + Hex(&b, 1)); }

private:
    // The channel is printed in decimal as it comes, the two values as the low byte in hex: ("on",
    // 0, 60, 100) gives "on 0 3C 64", and a value of -1 shows as FF.
    int Add(const char* what, int ch, int a, int b)
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s %d %02X %02X", what, ch, a & 0xFF, b & 0xFF);
        log.emplace_back(buf);
        return 1;
    }
};

}  // namespace test
