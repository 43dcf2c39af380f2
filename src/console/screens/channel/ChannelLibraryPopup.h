// The channel library that the channel display's LIBRARY key opens for the
// selected channel.
#pragma once

class CHMIPane;
class CHMIScript;

// stand-in: the channel library list (recall and store of channel and
// output channel entries) belongs to the library screens; until they exist
// the key opens this popup with its title, an empty frame and CLOSE.
const CHMIScript& ChannelLibraryPopupScript();
// Opens it as a child of the owner's window; true when it opened.
bool OpenChannelLibrary(CHMIPane* owner);
