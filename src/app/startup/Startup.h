// The program's run from entry to exit: the global objects, built in one
// explicit order and destroyed in reverse, the main loop, and the system's
// sleep and wake.
#pragma once

#include <cstdint>

#include <memory>

class CMidiClient;
class LMidiHandlerPrint;
class COnlineManager;
class MyAppDelegate;
class Cquorin_emuApp;

// The program's MIDI client and the diagnostic MIDI handler; built by the
// start-up sequence (which also builds the MIDI device lists of the link).
extern std::unique_ptr<CMidiClient> gMidiClient;
extern std::unique_ptr<LMidiHandlerPrint> gMidiHandlerPrint;

// The objects the start-up sequence owns and installs (app/startup/Wiring.h);
// null outside BuildGlobalObjects .. DestroyGlobalObjects.
COnlineManager* StartupOnlineManager();
MyAppDelegate* StartupAppDelegate();
Cquorin_emuApp* StartupApplication();

// Builds every global object of the program, in this order: the host periodic
// service, the main loop object, the host drawing globals (fonts, default
// port, image bank), the console software's periodic service, the emulated
// flash, the project record with the user accounts and the configuration
// block, the MIDI client, the console link's managers, the application object with the
// MIDI device lists.  Globals added as the program grows take their places in this sequence.
void BuildGlobalObjects();
// Destroys them in reverse order.
void DestroyGlobalObjects();

// System power message types.
constexpr uint32_t kIOMessageCanSystemSleep = 0xE0000270;
constexpr uint32_t kIOMessageSystemWillSleep = 0xE0000280;
constexpr uint32_t kIOMessageSystemHasPoweredOn = 0xE0000300;

// Passes sleep and wake to the main frame (when there is one) as
// WM_POWERBROADCAST 4 and 7.  The sleep is allowed once this returns.
void SystemPowerCallback(uint32_t messageType, intptr_t messageArgument);

// After the toolkit is up: builds the globals, binds the main loop, registers
// the panel images, watches power events, launches the application, runs until the main window closes,
// ends the application and destroys the globals.  Answers the exit code.
int RunApplication();
