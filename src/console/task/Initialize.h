// Initialising: chosen parts of the console's data back to their factory
// state (the current mixer settings, the system settings, the scene
// memories, the libraries, the user settings, the network settings), locked
// scene and library entries included or not.  The host's initialise dialog
// and New call InitializeDirect; CCmdInitialize is the console software's
// command form with a progress window and a "Completed." message.
#pragma once

#include <cstdint>

#include "console/widgets/message/CmdHandler.h"

class CHMIFKeyCmdr;
class CHMIScript;
class CHMIWindow;
class CPrmRW;

// Bits of the initialise mask.
enum InitializeMask : int {
    kInitCurrentScene = 0x1,
    kInitSystem = 0x2,
    kInitSceneMemories = 0x4,
    kInitLibraries = 0x8,
    kInitUsers = 0x10,
    kInitNetwork = 0x20,
};

// The three parts below in order; done when it returns.
void InitializeDirect(int mask, bool includeLocked);
// The parameter stores: the current scene (defaults, with the talkback
// parameter 4, monitor parameter 13 and system parameter 77 reset and sent),
// the system settings (parameters 5-10 reset and sent first; 53, 54, 5-10
// and 12-25 kept; the extension parameters untouched; then the scene
// store's system part), the network settings, and for the scene memories
// the scene-memory system parameters 12-25 and the current scene's status.
void InitializeConsoleData(int mask);
// The storage: with locked data and both scenes and libraries the whole
// library storage is formatted, else the scene memories and the libraries
// are cleared one by one; the user settings are reset.
void ClearInitializedStorage(int mask, bool includeLocked);
// With the scene memories: scene 0 becomes current and selected.
void FinishInitialize(int mask);

// Every copy and element of a system parameter back to its default (through
// the store's own writes).
void ResetSysPrmGroup(CPrmRW* store, int prm);
// Every copy and element of a system parameter from one store to another.
void CopySysPrmGroup(CPrmRW* from, CPrmRW* to, int prm);

class CCmdInitialize : public CCmdHandler {
public:
    static constexpr const char* kTitle = "INITIALIZE";

    CCmdInitialize(int mask, bool showCompletion)
        : mMask(static_cast<uint8_t>(mask)), mShowCompletion(showCompletion ? 1 : 0)
    {
    }

    // The stores, then the base Start (Execute, then the end).
    void Start(intptr_t includeLocked) override;
    // The storage; result 0.
    intptr_t Execute(intptr_t includeLocked) override;
    // The scene selection, the "Completed." message when asked for and the
    // result is 0, then the base Finish (the command goes).
    void Finish(intptr_t result) override;

    // A command that shows its completion, run under a progress window
    // titled "INITIALIZE"; then the window (its owner window when it has one)
    // is asked to close: that request's answer, or true without a window.
    static bool Run(int mask, bool includeLocked, CHMIWindow* window);

private:
    uint8_t mMask;
    uint8_t mShowCompletion;
};

// The action of the F-key "DON'T\rINIT" (key 5): runs the command with mask 0
// and closes its window.  No window of this program offers the key.
bool InitializeSkipFKeyAction(int32_t user, CHMIFKeyCmdr* command);
