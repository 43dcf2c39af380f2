/*
 * Turns data sets from the console and the units into main-frame messages, and hands the contents
 * of such messages to the current synchronisation state. The Receive functions return true when
 * they have taken a data set, so a caller can try them in turn. Values are packed into the two
 * message words on one side and unpacked by the Deliver functions on the other, so both must
 * change together. Larger records travel as heap pointers whose ownership passes with a successful
 * post. Parameter blocks are decoded by walking the addresses one parameter at a time.
 */
#include "link/online/SyncReceivers.h"

#include <algorithm>
#include <memory>

#include "console/widgets/meters/LevelMeterManager.h"
#include "link/online/LibraryRouting.h"
#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "link/online/SyncAddresses.h"
#include "link/sysex/MidiExAddressMap.h"
#include "link/sysex/MidiExFrame.h"
#include "link/sysex/MidiLinkStores.h"
#include "link/sysex/QuilloAddressMap.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/VeskInfoPrms.h"
#include "console/data/pmm/VeskStartup.h"

namespace {

constexpr uint32_t kMsgAlarm = 0x800C;
constexpr uint32_t kMsgQuilloParam = 0x8010;

// The value of `size` 7-bit bytes, most significant first.
int ReadValue(const uint8_t* data, int size) { return static_cast<int>(MidiExDecode7Bit(data, static_cast<size_t>(size))); }

}  // namespace

bool BuildSnakeUnitRecord(const uint8_t* data, size_t count, SSnakeUnitRecord* record)
{
    if (!data || !record || count < kSnakeInfoBytes) return false;
    uint8_t* r = record->bytes;
    // 0x7F, the highest 7-bit value, is widened to 0xFF; other values stay as they are.
    r[0] = data[0] == 0x7F ? 0xFF : data[0];
    r[1] = data[1];
    r[2] = data[2];
    // Bytes 3 to 7 are left out: the 37 bytes from data[8] to data[44] go to r[3] to r[39].
    std::copy(data + 8, data + 45, r + 3);
    return true;
}

bool ReceiveSyncNotification(uint32_t address, const uint8_t* data, size_t count)
{
    if (!data) return false;
    // The mask leaves out the second address byte, which carries the kind. Address 0x21050000 with
    // data 1, 2, 0 gives kind 5, number 1 * 128 + 2 = 130 and result 0.
    if ((address & 0xFF00FFFFu) == 0x21000000u && count >= 3) {
        const uintptr_t kind = (address >> 16) & 0xFF;
        const int number = (data[0] << 7) | data[1];
        PostMainFrameMessage(kMsgLibAck, uintptr_t(data[2]) << 8 | kind, number);
        return true;
    }
    if (address >= kSyncModeAddress && address <= kSyncAbandonAddress && count >= 1) {
        PostMainFrameMessage(kMsgPrmNotify, data[0], static_cast<intptr_t>(address));
        return true;
    }
    if (address == kSyncSceneAddress && count >= 2) {
        PostMainFrameMessage(kMsgConsoleScene, static_cast<uintptr_t>((data[0] << 7) | data[1]), 0);
        return true;
    }
    if (address == kSyncLockedAddress && count >= kSyncLockedBytes) {
        intptr_t mask = 0;
        // Any non-zero byte i sets bit i: with bytes 0 and 3 set the mask is 0x9, kLockedScenes
        // and kLockedChLib.
        for (size_t i = 0; i < kSyncLockedBytes; ++i)
            if (data[i]) mask |= intptr_t(1) << i;
        PostMainFrameMessage(kMsgLockedMask, 0, mask);
        return true;
    }
    return false;
}

bool ReceiveSnakeUnitInfo(uint32_t address, const uint8_t* data, size_t count)
{
    if (address != kSnakeInfoPort0 && address != kSnakeInfoPort1) return false;
    auto record = std::make_unique<SSnakeUnitRecord>();
    // A block that is too short is not taken, even though the address matched.
    if (!BuildSnakeUnitRecord(data, count, record.get())) return false;
    const uintptr_t port = address == kSnakeInfoPort0 ? 0 : 1;
    // Once posted, the record belongs to the message and DeliverSnakeUnitInfo frees it. If posting
    // fails, the unique_ptr still owns it and frees it here.
    if (PostMainFrameMessage(kMsgSnakeUnitInfo, port, reinterpret_cast<intptr_t>(record.get()))) record.release();
    return true;
}

bool ReceiveConsoleAlarm(uint32_t address, const uint8_t* data, size_t count)
{
    if (address != kAlarmAddress || !data || count == 0) return false;
    PostMainFrameMessage(kMsgAlarm, data[0], 0);
    return true;
}

bool ReceiveMeterData(uint32_t address, const uint8_t* data, size_t count)
{
    if (address != kMeterDataAddress) return false;
    // With the meters off or no manager the data is dropped but still counts as taken, so it
    // doesn't go on to the general data-set path.
    if (LevelMeterSwitch && gLevelMeterManager) gLevelMeterManager->OnMeterData(address, data, count);
    return true;
}

void PostConsoleDataSet(uint32_t address, const uint8_t* data, size_t count)
{
    if (!data || count == 0) return;
    auto set = std::make_unique<SConsoleDataSet>();
    set->address = address;
    // The bytes are copied so that the posted message doesn't depend on the caller's buffer.
    set->bytes.assign(data, data + count);
    if (PostMainFrameMessage(kMsgConsoleDataSet, 0, reinterpret_cast<intptr_t>(set.get()))) set.release();
}

void DecodeQuilloDataSet(int deviceId, uint32_t address, const uint8_t* data, size_t count)
{
    // In linear form the next address is a plain sum; the mask below wraps it to 28 bits, the room
    // of four 7-bit bytes.
    uint32_t linear = MidiExWordToLinear(address);
    while (data && count > 0) {
        PrmId id = 0;
        int kind = 1;
        const int size = QuilloAddressToPrmId(deviceId, linear, &id, &kind);
        // An address without a size ends the walk, because the start of the next parameter can't
        // be known. A value cut short does too: two bytes wanted with one left are dropped.
        if (size <= 0 || static_cast<size_t>(size) > count) break;
        // Places without a parameter post nothing, but their bytes are still stepped over.
        if (id != 0 && id != kNoPrmId)
            PostMainFrameMessage(kMsgQuilloParam, static_cast<uint32_t>(id), MidiExValueFromWire(ReadValue(data, size), kind));
        linear = (linear + static_cast<uint32_t>(size)) & 0x0FFFFFFFu;
        data += size;
        count -= static_cast<size_t>(size);
    }
}

// Returns how many values were decoded for use, counting them even when apply is empty.
int DecodeConsoleDataSet(uint32_t address, const uint8_t* data, size_t count,
                         const std::function<void(PrmId id, int value)>& apply)
{
    int applied = 0;
    uint32_t linear = MidiExWordToLinear(address);
    while (data && count > 0) {
        PrmId id = 0;
        int kind = 1;
        const int size = ConsoleAddressToPrmId(linear, &id, &kind);
        if (size <= 0 || static_cast<size_t>(size) > count) break;
        // The logged-in account is never applied from received data; its bytes are skipped and not
        // counted.
        if (id != 0 && id != kNoPrmId && id != SysPrmId(kSysPrmLoggedInAccount)) {
            int value = MidiExValueFromWire(ReadValue(data, size), kind);
            // Such a value carries half a byte, so the other half comes from the store. With 0x35
            // stored, a value of 0x0A gives 0xA5 as high nibble and 0x3A as low. When a block
            // holds both halves, apply has to store the first before the second is read, or the
            // first is lost.
            if (kind == kMidiExHighNibble || kind == kMidiExLowNibble) {
                const int stored = GetMidiLinkStore(id).Get(id);
                value = kind == kMidiExHighNibble ? (stored & 0x0F) | ((value & 0x0F) << 4)
                                                  : (stored & 0xF0) | (value & 0x0F);
            }
            if (apply) apply(id, value);
            ++applied;
        }
        linear = (linear + static_cast<uint32_t>(size)) & 0x0FFFFFFFu;
        data += size;
        count -= static_cast<size_t>(size);
    }
    return applied;
}

// Looked up at each delivery, since the state may have changed after the message was posted. Null
// means there is nobody to tell, and the callers drop the event.
COnlineSyncState* CurrentSyncState() { return gOnlineManager ? gOnlineManager->GetSyncState() : nullptr; }

void DeliverPrmNotify(uintptr_t value, intptr_t address)
{
    if (COnlineSyncState* state = CurrentSyncState())
        state->OnPrmNotify(static_cast<uint32_t>(address), static_cast<int>(value & 0x7F));
}

void DeliverLockedMask(intptr_t mask)
{
    // 0x1FFF keeps 13 bits, one for each of the kSyncLockedBytes in the report.
    if (COnlineSyncState* state = CurrentSyncState()) state->OnLockedMask(static_cast<int>(mask & 0x1FFF));
}

void DeliverSnakeUnitInfo(uintptr_t port, intptr_t record)
{
    // Ownership is taken back first, so the record is freed even when no state is current.
    std::unique_ptr<SSnakeUnitRecord> r(reinterpret_cast<SSnakeUnitRecord*>(record));
    const int p = port ? 1 : 0;
    if (r) {
        // The new words are stored before the unit list is applied, and the state is told last,
        // when the port's information is up to date.
        GetVeskInfo(p).SetWords(r->bytes);
        ClearPendingVeskUnitList(p);
        ApplyVeskUnitList(p);
    }
    if (COnlineSyncState* state = CurrentSyncState()) state->OnSnakeUnitInfo(p);
}

void DeliverBlockReceived()
{
    if (COnlineSyncState* state = CurrentSyncState()) state->OnBlockReceived();
}

void DeliverLibAck(uintptr_t resultAndKind, intptr_t number)
{
    if (COnlineSyncState* state = CurrentSyncState())
        state->OnLibAck(static_cast<int>((resultAndKind >> 8) & 0x7F), static_cast<int>(resultAndKind & 0xFF),
                        static_cast<int>(number));
}

void DeliverLibEntryReceived(int kind, CLibMsgParserGen* parser)
{
    // The parser is only passed through; it is neither kept nor freed here.
    if (COnlineSyncState* state = CurrentSyncState()) state->OnLibEntryReceived(kind, parser);
}

void DeliverSnakeListDone(int kind, CLibMsgParserGen* parser)
{
    if (COnlineSyncState* state = CurrentSyncState()) state->OnSnakeListDone(kind, parser);
}

void DeliverQuilloDataDone()
{
    if (COnlineSyncState* state = CurrentSyncState()) state->OnQuilloDataDone();
}
