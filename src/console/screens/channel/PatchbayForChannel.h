// The patchbay screen positioned on the selected channel's port, opened by
// the channel display's Patchbay key.
#pragma once

class CHMIScript;

// stand-in: the input and output patchbay screens belong to the routing
// screens; until they exist the key opens a plain "INPUT PATCH" screen for
// an input channel and "OUTPUT PATCH" for an output, without the matrix.
const CHMIScript& PatchbayStandInScript(bool output);
// Opens the input or the output patchbay for the selected channel; false
// with nothing selected.
bool OpenPatchbayForChannel();
