#include "link/online/LibConsoleLink.h"

#include <cstdint>

#include "console/data/library/LibManager.h"
#include "link/online/ConsoleOutput.h"
#include "link/online/MidiTxHub.h"
#include "link/sysex/LibCtrlMsg.h"

namespace {

constexpr uint32_t kCurrentSceneAddress = 0x22000008;

class CLibConsoleOutput : public CLibConsoleLink {
public:
    void SendLibEditMessage(int kind, int number, int command) override { gMidiTxHub.SendLibEdit(kind, number, command); }
    void SendCurrentSceneNumber(int number) override
    {
        const uint8_t bytes[2] = {static_cast<uint8_t>((number >> 7) & 0x7F), static_cast<uint8_t>(number & 0x7F)};
        SendConsoleDT1(kCurrentSceneAddress, bytes, sizeof bytes);
    }
    void SendConsoleUndo() override { gMidiTxHub.SendLibCtrl(kLibKindCurrentScene, kLibCtrlOwn, -1); }
};

CLibConsoleOutput gLibConsoleOutput;

}  // namespace

void InstallLibConsoleLink() { gLibConsoleLink = &gLibConsoleOutput; }

void RemoveLibConsoleLink()
{
    if (gLibConsoleLink == &gLibConsoleOutput) gLibConsoleLink = nullptr;
}
