/*
 * Turns requests for library entries, scenes, unit lists and mixer data into System Exclusive
 * messages for the console. Operations with library content build a message object on the stack
 * and let SendLibMessage step it, frame by frame, into SendRawSysEx; short replies and parameter
 * changes go out directly. The hub keeps no state, so what is sent depends on the arguments and on
 * gOnlineManager, which gates the current scene and library edits.
 */
#include "link/online/MidiTxHub.h"

#include "console/data/library/LibManager.h"
#include "link/online/ConsoleOutput.h"
#include "link/online/OnlineManager.h"
#include "link/sysex/LibCtrlMsg.h"
#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/MidiDevInfo.h"
#include "link/sysex/MidiExFrame.h"
#include "link/sysex/VeskUnitListMsg.h"

CMidiTxHub gMidiTxHub;

namespace {
constexpr int kModeNoSend = 1;
}  // namespace

int CMidiTxHub::SendLibMessage(CLibDT1MsgBase& message, int* frames)
{
    int result;
    int sent = 0;
    // Each positive step leaves one frame to fetch. A frame goes out without its F0 and F7, so 10
    // bytes become 8; one lacking either mark or any content is skipped and not counted, but
    // stepping goes on.
    while ((result = message.Step()) > 0) {
        const auto& frame = message.GetFrame();
        if (frame.size() > 2 && frame.front() == 0xF0 && frame.back() == 0xF7) {
            SendRawSysEx(frame.data() + 1, frame.size() - 2);
            ++sent;
        }
    }
    if (frames) *frames = sent;
    return result;
}

int CMidiTxHub::SendLibEntry(int kind, int number, int* frames)
{
    CLibDT1Msg message(GetOstraMidiDevInfoVari(), kind, number);
    return SendLibMessage(message, frames);
}

void CMidiTxHub::SendCurrentScene(int mode)
{
    // Asked before the mode is tested: joining both tests with the mode first would skip the call
    // for mode 1.
    const bool agreed = gOnlineManager ? gOnlineManager->Throttle() : true;
    if (agreed && mode != kModeNoSend) SendLibEntry(kLibKindCurrentScene, 0);
}

void CMidiTxHub::SendCurrentFxEntry(int number, int mode)
{
    if (mode != kModeNoSend) SendLibEntry(kLibKindCurrentFx, number);
}

void CMidiTxHub::SendCurrentGeqEntry(int number, int mode)
{
    if (mode != kModeNoSend) SendLibEntry(kLibKindCurrentGeq, number);
}

int CMidiTxHub::SendLibEdit(int kind, int number, int operation)
{
    // A refused edit answers 0, which a caller cannot tell from a message that ended with step
    // result 0.
    if (!IsLibKindMirrored(kind)) return 0;
    CLibEditDT1Msg message(GetOstraMidiDevInfoVari(), kind, number, operation);
    return SendLibMessage(message);
}

bool CMidiTxHub::SendLibCtrl(int kind, int command, int number, const CTargetCh* target)
{
    CLibCtrlMsg message;
    if (!message.Set(kind, command, number, target)) return false;
    const auto& frame = message.GetFrame();
    SendRawSysEx(frame.data() + 1, frame.size() - 2);
    return true;
}

void CMidiTxHub::SendLibReply(int kind, int number, int result)
{
    uint8_t bytes[3];
    // The mask keeps the number to the 14 bits that two 7-bit bytes can hold. Kind 64 gives
    // address 0x21400000.
    MidiExEncode7Bit(static_cast<uint32_t>(number) & 0x3FFF, 2, bytes);
    bytes[2] = static_cast<uint8_t>(result & 0x7F);
    SendConsoleDT1(0x21000000u | (static_cast<uint32_t>(kind & 0x7F) << 16), bytes, 3);
}

void CMidiTxHub::SendVeskUnitList(int portBit, int number, int mode)
{
    if (mode == kModeNoSend) return;
    // Only the lowest bit of portBit survives the mask: port bit 1 with number 5 gives 0x45.
    CVeskUnitListDT1Msg message(GetOstraMidiDevInfoVari(), ((portBit << 6) & 0x7F) | (number & 0x3F));
    SendLibMessage(message);
}

void CMidiTxHub::SendQuilloLibMessage(int port, int unit, int kind, int number, int mode)
{
    if (mode == kModeNoSend) return;
    const CQuilloMidiDevInfo info(port, unit);
    CLibDT1Msg message(info, kind, number);
    SendLibMessage(message);
}

void CMidiTxHub::SendQuilloPrm(PrmId id, int32_t value, int mode)
{
    if (mode != kModeNoSend) SendQuilloParam(id, value);
}

void CMidiTxHub::SendQuilloUnitParam(int bank, int unit, int parameter, int32_t value)
{
    // Bank 1, unit 2 and parameter 5 give 0x58280005.
    const uint32_t id = 0x58000000u | (static_cast<uint32_t>(unit & 0x7F) << 20) |
                        (static_cast<uint32_t>(bank & 1) << 19) | static_cast<uint32_t>(parameter & 0x7F);
    SendQuilloParam(static_cast<PrmId>(id), value);
}

void CMidiTxHub::RequestQuilloData(int area, int unit, int kind, int32_t size)
{
    const CQuilloMidiDevInfo info(area, unit);
    SendQuilloRQ1(unit, static_cast<uint32_t>(info.GetLibDataAddress(kind)), size);
}

void CMidiTxHub::SendQuilloEndOfTransfer(int port, int unit)
{
    SendQuilloDT1Byte(unit, static_cast<uint32_t>(port & 1) << 24 | 0x00157F7Fu, 0);
}

bool IsLibKindMirrored(int kind)
{
    // The user's choices count only while online; in the other states, synchronising included,
    // every kind passes.
    if (!gOnlineManager || gOnlineManager->GetState() != OnlineState::Online) return true;
    if (IsLibKindCurrent(kind)) return true;
    if (kind == kLibKindScene) return gOnlineManager->AreScenesChosen();
    return gOnlineManager->AreLibrariesChosen();
}
