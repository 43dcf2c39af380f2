/*
 * Builds the start of data sets and whole requests for the console and the personal mixers. The
 * base constructors append the header, so the derived ones only add the command byte, the checksum
 * mark and the address; a request also gets its size and is closed, while a data set stays open
 * for the caller's bytes.
 */
#include "link/online/VariDataSysExOstra.h"

#include "link/sysex/MidiExFrame.h"

namespace {

constexpr uint32_t kConsoleModel = 0x000024;
constexpr uint32_t kQuilloModel = 0x000038;

void AppendHeader(LVariDataSysEx& out, int deviceId, uint32_t model)
{
    out.AppendByte(kMidiExManufacturer);
    // Kept to seven bits, as a set top bit would make it a status byte within the record.
    out.AppendByte(static_cast<uint8_t>(deviceId & 0x7F));
    out.AppendPacked24(model);
}

void AppendDT1(LVariDataSysEx& out, uint32_t addressWord)
{
    out.AppendByte(kMidiExDT1);
    // Set after the command byte, so the checksum starts with the address.
    out.SetChecksumMark();
    out.AppendPacked32(addressWord);
}

void AppendRQ1(LVariDataSysEx& out, uint32_t addressWord, int32_t size)
{
    out.AppendByte(kMidiExRQ1);
    out.SetChecksumMark();
    out.AppendPacked32(addressWord);
    out.AppendValue28(size);
    out.Close();
}

}  // namespace

CVariDataSysExOstra::CVariDataSysExOstra(int deviceId)
{
    AppendHeader(*this, deviceId < 0 ? GetConsoleDeviceId() : deviceId, kConsoleModel);
}

CVariDataSysExOstraDT1::CVariDataSysExOstraDT1(uint32_t addressWord, int deviceId) : CVariDataSysExOstra(deviceId)
{
    AppendDT1(*this, addressWord);
}

CVariDataSysExOstraRQ1::CVariDataSysExOstraRQ1(uint32_t addressWord, int32_t size, int deviceId)
    : CVariDataSysExOstra(deviceId)
{
    AppendRQ1(*this, addressWord, size);
}

CVariDataSysExQuillo::CVariDataSysExQuillo(int unit) { AppendHeader(*this, unit < 0 ? 0 : unit, kQuilloModel); }

CVariDataSysExQuilloDT1::CVariDataSysExQuilloDT1(int unit, uint32_t addressWord) : CVariDataSysExQuillo(unit)
{
    AppendDT1(*this, addressWord);
}

CVariDataSysExQuilloRQ1::CVariDataSysExQuilloRQ1(int unit, uint32_t addressWord, int32_t size)
    : CVariDataSysExQuillo(unit)
{
    AppendRQ1(*this, addressWord, size);
}
