// The libraries' messages to the console: library edit messages, the
// current scene number and the console's own undo.
#pragma once

// Start-up: the libraries send through the console output.
void InstallLibConsoleLink();
void RemoveLibConsoleLink();
