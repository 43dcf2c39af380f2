// The list of units found on a snake port, exchanged with the console as a
// library-style series at 30 K 00 00, K = port << 6 | unit kind.  Only the
// personal mixers (unit kind 5) have a list.  The first frame's 16-byte
// block holds the entry count (2 bytes, 7 bits each), six zero bytes and the
// packed length (8 nibbles); the entries follow packed 7 into 8, 12 bytes
// each: identifier word (32 bits), unit (16), order (16), all big-endian,
// then four bytes as they are.
#pragma once

#include <cstddef>
#include <cstdint>

#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/LibMsgParser.h"

struct SVeskSplitDevInfo;

inline constexpr size_t kVeskUnitEntryBytes = 12;
inline constexpr uint8_t kVeskUnitListBank = 0x30;

// The entry in its wire form and back.
void VeskUnitEntryToWire(const SVeskSplitDevInfo& entry, uint8_t out[kVeskUnitEntryBytes]);
void VeskUnitEntryFromWire(const uint8_t in[kVeskUnitEntryBytes], SVeskSplitDevInfo* entry);

// The port's list of a unit kind (kind byte port << 6 | unit kind); the
// number is the entry count.  Preparation fails for a kind without list.
class CVeskUnitListSetupper : public CLibSetupper {
public:
    explicit CVeskUnitListSetupper(int kindByte) : CLibSetupper(kindByte & 0x7F, -1) {}
    bool Prepare() override;

protected:
    uint8_t GetBank() const override { return kVeskUnitListBank; }
};

// The frames of a list; an empty list is one frame with the block alone.
class CVeskUnitListDT1Msg : public CLibDT1MsgBase {
public:
    CVeskUnitListDT1Msg(const CMidiDevInfo& info, int kindByte);

protected:
    bool Prepare() override;
    int BuildNext() override;

private:
    int mCount = -1;
};

// A list from the console.  Complete when every announced byte arrived;
// Apply replaces the list of port (kind >> 6) & 1 with the entries, never
// more than the bytes received hold.
class CVeskUnitListMsgParser : public CLibMsgParserBase {
public:
    int GetCount() const { return mCount; }
    // The kind byte: port << 6 | unit kind.
    int GetPortByte() const { return mKind & 0x7F; }
    // The count the bytes received bear out: the announced count, at most
    // received / 12.
    int GetEntryCount() const;
    bool Apply() override;

protected:
    int ReceiveBlock(int kind, const uint8_t* block) override;
    void Reset() override;

private:
    int mCount = 0;
};
