// The libraries' messages to the console: library edit messages, the
// current scene number and the console's own undo.
#pragma once

class CLibConsoleLink;

// The libraries' way to the console; start-up installs it in gLibConsoleLink.
CLibConsoleLink& LibConsoleOutput();
