// The console's synchronisation area (data sets 22 00 00 xx): the words the
// program writes to steer a transfer and those the console reports there.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kSyncModeAddress = 0x22000000;     // the transfer's mode (first notified word)
inline constexpr uint32_t kSyncEndAddress = 0x22000001;      // a transfer ends
inline constexpr uint32_t kSyncRequestAddress = 0x22000002;  // the console asks for a transfer
inline constexpr uint32_t kSyncWriteAddress = 0x22000003;    // the console is ready to be written
inline constexpr uint32_t kSyncAbandonAddress = 0x22000004;  // a transfer is given up (last notified word)
inline constexpr uint32_t kSyncSceneAddress = 0x22000008;    // the current scene number, two 7-bit bytes
inline constexpr uint32_t kSyncLockedAddress = 0x22000010;   // one byte per lockable kind, set when locked
inline constexpr size_t kSyncLockedBytes = 13;

// Bits of the locked-data mask (bit i: byte i of the console's report): the
// scenes and the libraries that hold protected entries.
enum LockedDataBit : uint32_t {
    kLockedScenes = 0x1,
    kLockedFxLib = 0x2,
    kLockedChLib = 0x8,
    kLockedOutChLib = 0x10,
    kLockedGateLib = 0x40,
    kLockedCompLib = 0x80,
    kLockedEqLib = 0x100,
    kLockedLmtLib = 0x200,
    kLockedInPbLib = 0x400,
    kLockedOutPbLib = 0x800,
    kLockedQuilloLib = 0x1000,
    kLockedLibraries = 0x1FDE,  // every library bit
};
