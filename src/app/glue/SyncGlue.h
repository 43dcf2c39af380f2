// What the console link's synchronisation asks of the application: the
// system settings sent to the console, the project's synchronisation word,
// the locked-data mask and the decoding of received data sets.
#pragma once

#include <cstdint>

struct SConsoleDataSet;
struct SOnlineSyncHost;

// The current values of system parameters 0x17000005, 0x17000006-0x1700000A,
// 0x17000002, 0x17000003, 0x17000026, 0x17000027, then scene parameters
// 0x09000001 and 0x09000002-0x0900000F, in this order, each as its data set.
void SendSystemSetupToConsole();
// The project record's last word before its end mark (byte 16,776): its
// low half is the current scene number.
uint32_t GetProjectSyncWord();
// Main thread: every value of a data set from the console applied without
// being sent back; the record is deleted.
void ApplyConsoleDataSet(SConsoleDataSet* set);
// What the synchronisation asks of the application (the locked-data mask,
// the system setup, the current scene number); start-up installs it in
// gOnlineSyncHost.
const SOnlineSyncHost& SyncGlueHost();
