/*
 * Adapts the libraries' console link to the online code, passing edits and undo to the transmit
 * hub and scene numbers to the console output.
 */
#include "link/online/LibConsoleLink.h"

#include <cstdint>

#include "console/data/library/LibManager.h"
#include "link/online/ConsoleOutput.h"
#include "link/online/MidiTxHub.h"
#include "link/sysex/LibCtrlMsg.h"

namespace {

class CLibConsoleOutput : public CLibConsoleLink {
public:
    void SendLibEditMessage(int kind, int number, int command) override { gMidiTxHub.SendLibEdit(kind, number, command); }
    // The leading colons reach the free function; without them the method would call itself
    // endlessly.
    void SendCurrentSceneNumber(int number) override { ::SendCurrentSceneNumber(number); }
    void SendConsoleUndo() override { gMidiTxHub.SendLibCtrl(kLibKindCurrentScene, kLibCtrlOwn, -1); }
};

CLibConsoleOutput gLibConsoleOutput;

}  // namespace

CLibConsoleLink& LibConsoleOutput() { return gLibConsoleOutput; }
