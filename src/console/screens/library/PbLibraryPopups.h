// The patchbay libraries' popups, which the PATCHBAY screens' LIBRARY keys
// open.
#pragma once

#include <cstdint>

class CHMIFKeyCmdr;

// stand-in: the patchbay library lists (recall, store, names and protection
// of the input and output patchbay entries) belong to the library screens;
// until they exist these keys open "INPUT PATCHBAY LIBRARY" and "OUTPUT
// PATCHBAY LIBRARY" with an empty frame and CLOSE.
bool OpenInPbLibrary(int32_t user, CHMIFKeyCmdr* command);
bool OpenOutPbLibrary(int32_t user, CHMIFKeyCmdr* command);
