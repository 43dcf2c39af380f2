// The console link's sender of library, snake-unit and personal-mixer
// messages: one global object without data.  An operation's final `mode` of 1
// means "do not send" (what came from the console is not echoed back).
// Main thread.
#pragma once

#include <cstdint>

#include "console/params/id/PrmId.h"

class CLibDT1MsgBase;
class CTargetCh;

class CMidiTxHub {
public:
    // Sends the message's frames one after the other until it has no more;
    // answers its last step result (0 or less); `frames` (when given) gets
    // how many went out.
    int SendLibMessage(CLibDT1MsgBase& message, int* frames = nullptr);
    // Library entry `number` of `kind` from the console's libraries.
    int SendLibEntry(int kind, int number, int* frames = nullptr);
    // The current scene (kind 64, entry 0) when the synchronisation state's
    // throttle agrees (asked in every mode) and mode is not 1.
    void SendCurrentScene(int mode);
    // The current settings of effect unit / GEQ unit `number` (kinds 66, 68).
    void SendCurrentFxEntry(int number, int mode);
    void SendCurrentGeqEntry(int number, int mode);
    // Edit `operation` on entry `number` of `kind`, only for a mirrored kind.
    int SendLibEdit(int kind, int number, int operation);
    // A library control message (28 kind command 00) with the number and,
    // when a target channel is given, its option; false when the message
    // does not take the arguments.
    bool SendLibCtrl(int kind, int command, int number, const CTargetCh* target = nullptr);
    // The acknowledgement of a library entry received from the console:
    // data set to 21 kind 00 00 with the number (two 7-bit bytes) and the
    // result byte.
    void SendLibReply(int kind, int number, int result);
    // The snake unit list of kind byte (portBit << 6) & 0x7F | number & 0x3F
    // from the port's split-device list.
    void SendVeskUnitList(int portBit, int number, int mode);
    // A personal mixer's memory, settings, name or image (kinds 0-5) to the
    // unit on a snake port.
    void SendQuilloLibMessage(int port, int unit, int kind, int number, int mode);
    void SendQuilloPrm(PrmId id, int32_t value, int mode);
    // Identifier 0x58000000 | unit << 20 | bank << 19 | parameter.
    void SendQuilloUnitParam(int bank, int unit, int parameter, int32_t value);
    // A request of `size` for library kind (kind & 15) of a unit on port
    // `area`: at area, 0x10 + kind, 00, 00.
    void RequestQuilloData(int area, int unit, int kind, int32_t size);
    // The end of a transfer to a unit: data byte 00 at port, 15 7F 7F.
    void SendQuilloEndOfTransfer(int port, int unit);
};

extern CMidiTxHub gMidiTxHub;

// Whether edits of a library kind go to the console: always unless online;
// online the current scene and units (64, 66, 68) always, the scene
// memories (0) when scenes were chosen for synchronisation, every other kind
// when libraries were.
bool IsLibKindMirrored(int kind);
