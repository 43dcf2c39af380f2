// The channel library that the channel display's LIBRARY key opens for the
// selected channel.
#pragma once

class CHMIPane;
class CHMIScript;

// stand-in: the CHANNEL LIBRARY popup (recall and store of channel and
// output channel entries) replaces this; until then the key opens this popup
// with its title, an empty frame and CLOSE.
const CHMIScript& ChannelLibraryPopupScript();
// Opens it as a child of the owner's window; true when it opened.
bool OpenChannelLibrary(CHMIPane* owner);
