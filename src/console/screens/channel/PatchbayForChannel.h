// The patchbay screen positioned on the selected channel's port, opened by
// the channel display's Patchbay key.
#pragma once

// Opens INPUT on the selected input channel or OUTPUT on the selected
// output channel, with the channel's row and its port's bank and column
// current; false with nothing (or a group) selected.
bool OpenPatchbayForChannel();
