/*
 * Turns parameter edits, scene numbers and raw byte strings into System Exclusive messages and
 * hands them to the online manager's console output. A parameter passes through its address lookup
 * and WireBytes, then joins the plain data sets in SendConsoleDT1 or SendQuilloDT1, where a record
 * is built, closed and sent. Raw messages skip the record, and the announcements go to gMidiTxHub
 * instead.
 */
#include "link/online/ConsoleOutput.h"

#include "link/midi/LMidiHandler.h"
#include "link/midi/LMidiPacket.h"
#include "link/online/MidiTxHub.h"
#include "link/online/OnlineManager.h"
#include "link/online/SyncAddresses.h"
#include "link/online/VariDataSysExOstra.h"
#include "link/sysex/MidiDevInfo.h"
#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiExFrame.h"

namespace {

CConsoleOutput gConsoleOutput;

// Without an online manager the null handler takes the message, so callers need no test of their
// own.
LMidiHandler& Output() { return gOnlineManager ? gOnlineManager->GetConsoleOutput() : MidiNullHandler(); }

void Send(const LVariData& record, bool wait)
{
    // Waiting needs a device that is really open; otherwise even a waiting call takes the plain
    // path and cannot block.
    if (wait && gOnlineManager && gOnlineManager->ConsoleOutputHasDevice())
        Output().HandleSysEx(CMidiPacketSysExWithReply(record));
    else
        Output().HandleSysEx(LMidiPacketSysEx(record));
}

// The wire bytes of a value at its address: the value of a nibble setting
// whole (high nibble, then low); otherwise `size` 7-bit bytes, most
// significant first.  Answers the byte count.
int WireBytes(int32_t value, int size, int kind, uint8_t out[4])
{
    // The size from the address lookup is not used here: 0xA5 goes out as 0A 05, always two bytes.
    if (kind == kMidiExHighNibble) {
        out[0] = static_cast<uint8_t>((value >> 4) & 15);
        out[1] = static_cast<uint8_t>(value & 15);
        return 2;
    }
    int wire = MidiExValueToWire(value, kind);
    // Filled from the last byte backwards: a wire value of 300 in two bytes gives 2C, then 02, so
    // 02 2C is sent.
    for (int i = size - 1; i >= 0; --i) {
        out[i] = static_cast<uint8_t>(wire & 0x7F);
        wire >>= 7;
    }
    return size;
}

// The unit a personal-mixer parameter belongs to.
int QuilloUnitOf(PrmId id) { return static_cast<int>((static_cast<uint32_t>(id) >> 20) & 0x7F); }

}  // namespace

void SendConsoleParam(PrmId id, int32_t value)
{
    uint32_t address = 0;
    int kind = 1;
    const int size = PrmIdToConsoleAddress(id, &address, &kind);
    // Zero or less means no address; more than four bytes would overrun the buffer below.
    if (size <= 0 || size > 4) return;
    uint8_t bytes[4];
    const int n = WireBytes(value, size, kind, bytes);
    SendConsoleDT1(MidiExLinearToWord(address), bytes, static_cast<size_t>(n));
}

void SendQuilloParam(PrmId id, int32_t value)
{
    // The unit serves twice, for the address lookup and as the record's device.
    const int unit = QuilloUnitOf(id);
    uint32_t address = 0;
    int kind = 1;
    const int size = CQuilloMidiDevInfoBase(0, unit).PrmIdToAddress(id, &address, &kind);
    if (size <= 0 || size > 4) return;
    uint8_t bytes[4];
    const int n = WireBytes(value, size, kind, bytes);
    SendQuilloDT1(unit, MidiExLinearToWord(address), bytes, static_cast<size_t>(n));
}

void SendConsoleDT1(uint32_t addressWord, const uint8_t* bytes, size_t count, bool wait)
{
    CVariDataSysExOstraDT1 record(addressWord);
    if (bytes && count) record.AppendBytes(bytes, static_cast<uint32_t>(count));
    // Close comes after the last append, since the checksum covers only what is already in the
    // record.
    record.Close();
    Send(record, wait);
}

void SendConsoleDT1Byte(uint32_t addressWord, int value)
{
    const uint8_t byte = static_cast<uint8_t>(value & 0x7F);
    SendConsoleDT1(addressWord, &byte, 1);
}

void SendQuilloDT1(int unit, uint32_t addressWord, const uint8_t* bytes, size_t count, bool wait)
{
    CVariDataSysExQuilloDT1 record(unit, addressWord);
    if (bytes && count) record.AppendBytes(bytes, static_cast<uint32_t>(count));
    record.Close();
    Send(record, wait);
}

void SendQuilloDT1Byte(int unit, uint32_t addressWord, int value)
{
    const uint8_t byte = static_cast<uint8_t>(value & 0x7F);
    SendQuilloDT1(unit, addressWord, &byte, 1);
}

void SendConsoleRQ1(uint32_t addressWord, int32_t size) { Send(CVariDataSysExOstraRQ1(addressWord, size), false); }

void SendQuilloRQ1(int unit, uint32_t addressWord, int32_t size)
{
    Send(CVariDataSysExQuilloRQ1(unit, addressWord, size), false);
}

void SendRawSysEx(const uint8_t* bytes, size_t count)
{
    if (!bytes || !count) return;
    Output().HandleSysEx(LMidiPacketSysEx(bytes, count));
}

void SendCurrentSceneNumber(int number)
{
    // Scene 300 goes as 02 2C, because 300 is 2 * 128 + 44.
    const uint8_t bytes[2] = {static_cast<uint8_t>((number >> 7) & 0x7F), static_cast<uint8_t>(number & 0x7F)};
    SendConsoleDT1(kSyncSceneAddress, bytes, sizeof bytes);
}

void CConsoleOutput::AnnounceCurrentScene(int origin) { gMidiTxHub.SendCurrentScene(origin); }

void CConsoleOutput::AnnounceFxUnit(int unit, int origin) { gMidiTxHub.SendCurrentFxEntry(unit, origin); }

void CConsoleOutput::AnnounceGeqUnit(int unit, int origin) { gMidiTxHub.SendCurrentGeqEntry(unit, origin); }

CPrmTransmitter& ConsoleOutput() { return gConsoleOutput; }
