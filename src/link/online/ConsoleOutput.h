// The console-output bridge: how the console software's edits reach the
// console and the personal mixers.  Every record goes at once through the
// online manager's console output (dropped while the port is closed); no
// reply is awaited and send errors are ignored.  Main thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/params/id/PrmId.h"
#include "console/params/store/PrmTransmitter.h"

// One parameter as one data set at its console address, the value coded for
// its kind and split into 7-bit bytes, most significant first.  A nibble
// setting goes whole: one data set to both nibble addresses, high then low.
// An identifier without an address sends nothing.
void SendConsoleParam(PrmId id, int32_t value);
// The same for a personal-mixer parameter; the unit (bits 20-26 of the
// identifier) is the device id.
void SendQuilloParam(PrmId id, int32_t value);

// A data set of `count` bytes to the address word.  `wait`: when the console
// output is open on a device, the call returns once the record has been
// transmitted.
void SendConsoleDT1(uint32_t addressWord, const uint8_t* bytes, size_t count, bool wait = false);
void SendConsoleDT1Byte(uint32_t addressWord, int value);
void SendQuilloDT1(int unit, uint32_t addressWord, const uint8_t* bytes, size_t count, bool wait = false);
void SendQuilloDT1Byte(int unit, uint32_t addressWord, int value);
// A request of `size` bytes from the address word.
void SendConsoleRQ1(uint32_t addressWord, int32_t size);
void SendQuilloRQ1(int unit, uint32_t addressWord, int32_t size);
// A System Exclusive message; `bytes` is its payload without F0 and F7.
void SendRawSysEx(const uint8_t* bytes, size_t count);
// The current scene's number: data set to 22 00 00 08, bits 7-13 then 0-6.
void SendCurrentSceneNumber(int number);

// The parameter stores' transmitter: values go to SendConsoleParam, the
// current scene and unit announcements to the library-message hub.
class CConsoleOutput : public CPrmTransmitter {
public:
    void SendParam(PrmId id, int32_t value) override { SendConsoleParam(id, value); }
    void AnnounceCurrentScene(int origin) override;
    void AnnounceFxUnit(int unit, int origin) override;
    void AnnounceGeqUnit(int unit, int origin) override;
};

// The bridge; start-up installs it in gPrmTransmitter.
CPrmTransmitter& ConsoleOutput();
