// Two F-keys of the channel screens: the copy/library key, shown and usable
// only while its channel is of a kind with copy and library functions, and
// the stereo-link key, which asks before linking a pair which channel hands
// its settings to the other.
#pragma once

#include <cstdint>

#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/params/target/TargetCh.h"

struct CHMIBitmap;

// A plain key (script entry: caption, action, user value) on a target
// server: captioned and usable for CH, AUX, MAIN, MTX and MAIN C only.
class CChEditFKeyCmdrCopyLib : public CLCDFKeyCmdr, public CTargetChListener {
public:
    CChEditFKeyCmdrCopyLib(CDataStream& stream, CTargetChServer* server);

    bool IsAvailable() const override;
    void DrawCaption(CHMIGraphPort& port, const CHMIRect& rect) override;
    void OnTargetChChanged() override { NotifyKeyListeners(); }
    void OnTargetKindChanged() override { NotifyKeyListeners(); }
};

// The same on the selected channel.
class CChDispFKeyCmdrCopyLib : public CChEditFKeyCmdrCopyLib {
public:
    explicit CChDispFKeyCmdrCopyLib(CDataStream& stream) : CChEditFKeyCmdrCopyLib(stream, gSelTargetCh) {}
};

// The LINK key of the selected channel: linking an unlinked pair goes
// through the confirmation; unlinking, and MAIN C, switch at once.
class CChEditFKeyCmdrLink : public CLCDFKeyCmdrChLink {
public:
    CChEditFKeyCmdrLink(CDataStream& stream, CTargetChServer* server) : CLCDFKeyCmdrChLink(stream, server) {}
    bool Execute() override;
};

// The channel whose link waits for confirmation (none at first).
class CChEditLinkConfirm : public CTargetCh {
public:
    CChEditLinkConfirm() = default;
};
CChEditLinkConfirm& GetChEditLinkConfirm();

// Opens the link confirmation for the server's channel unless it is linked,
// locked or MAIN C; the pending channel records it.  True when it opened.
bool ConfirmLink(CTargetCh& pending, CTargetChServer* server, CHMIPane* owner);
// The LINK keys of the box: user value 1 writes the right channel's link
// switch ("L <- R"), 0 the left one's ("L -> R"); then the box closes.
bool LinkFKeyAction(int32_t user, CHMIFKeyCmdr* command);
// The confirmation's panes and keys, and its text for a pair.
const CHMIScript& LinkConfirmScript();
void FormatLinkQuestion(const CTargetCh& channel, char* text, int size);
// The 34 x 34 one-bit link icon.
const CHMIBitmap* LinkIcon();
