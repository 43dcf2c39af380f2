// Records addressed to the console and to the personal mixers: the five
// header bytes (manufacturer, device id, three-byte model id), then a data set
// (12, address, the caller's data, checksum) or a request (11, address, size,
// checksum).  The builders keep no state of their own: any thread may build a
// record, reading only the console device id.
#pragma once

#include <cstdint>

#include "link/midi/LVariDataSysEx.h"
#include "link/sysex/MidiDevInfo.h"  // the console device id

class CVariDataSysExOstra : public LVariDataSysEx {
public:
    // deviceId < 0: the console device id.
    explicit CVariDataSysExOstra(int deviceId = -1);
};

// A data set to the address word (four 7-bit address bytes, a1 in the top
// byte); the caller appends the data bytes and calls Close.
class CVariDataSysExOstraDT1 : public CVariDataSysExOstra {
public:
    explicit CVariDataSysExOstraDT1(uint32_t addressWord, int deviceId = -1);
};

// A request of `size` bytes from the address word; closed on construction.
class CVariDataSysExOstraRQ1 : public CVariDataSysExOstra {
public:
    CVariDataSysExOstraRQ1(uint32_t addressWord, int32_t size, int deviceId = -1);
};

// The same for a personal mixer: its model id, the unit as device id
// (a negative unit gives 0).
class CVariDataSysExQuillo : public LVariDataSysEx {
public:
    explicit CVariDataSysExQuillo(int unit);
};

class CVariDataSysExQuilloDT1 : public CVariDataSysExQuillo {
public:
    CVariDataSysExQuilloDT1(int unit, uint32_t addressWord);
};

class CVariDataSysExQuilloRQ1 : public CVariDataSysExQuillo {
public:
    CVariDataSysExQuilloRQ1(int unit, uint32_t addressWord, int32_t size);
};
