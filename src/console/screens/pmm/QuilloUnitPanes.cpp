/*
 * Draws the two version numbers held in a unit's stored image, and gives the knob and the faders
 * their pictures and travel. A version pane gets port, unit and word from its subclasses and looks
 * the image up again on each draw, so it keeps no copy. The cursor fader turns focus into a source
 * selection on the shared target server at once, and leaves its own update to the next periodic
 * call.
 */
#include "console/screens/pmm/QuilloUnitPanes.h"

#include <cstdio>
#include <cstring>

#include "console/graph/LCDTextFont.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/kit/pmm/QuilloImages.h"

namespace {
uint16_t WordAt(const uint8_t* image, int offset)
{
    // Copied bytewise because the offset need not be aligned for a 16-bit read; the processor's
    // own byte order applies.
    uint16_t word;
    std::memcpy(&word, image + offset, sizeof word);
    return word;
}
}  // namespace

// --- versions ---------------------------------------------------------------------------

CLCDPaneQuilloVersion::CLCDPaneQuilloVersion(CDataStream& stream, CHMIPane* parent, const char* label)
    : CHMIPane(stream, parent), mLabel(label)
{
}

void CLCDPaneQuilloVersion::FormatVersionWord(uint16_t w, char* out, int size)
{
    // 0x1234 gives "1.234". A group above 9 takes two digits: 0x10A5 gives "1.0105".
    std::snprintf(out, static_cast<size_t>(size), "%d.%d%d%d", w >> 12, (w >> 8) & 15, (w >> 4) & 15, w & 15);
}

void CLCDPaneQuilloVersion::FormatVersion(char* out, int size) const
{
    // Emptied first, so without a store or an image the caller draws the label alone; size must be
    // at least 1.
    out[0] = '\0';
    const uint8_t* image = gQuilloCurStore ? gQuilloCurStore->GetUnitImage(GetUnitPort(), GetUnitNumber()) : nullptr;
    if (image) FormatVersionWord(GetVersionWord(image), out, size);
}

void CLCDPaneQuilloVersion::DrawSelf(CHMIGraphPort& port)
{
    port.SetFont(&gLCDTextFont14p);
    port.SetForeColor(34);
    port.SetBackColor(GetBackColor());
    port.MoveTo(0, 0);
    port.DrawString(mLabel);
    char version[24];
    FormatVersion(version, sizeof version);
    if (!version[0]) return;
    port.Move(4, 0);
    port.DrawString(version);
}

uint16_t CLCDPaneQuilloSysVersion::GetVersionWord(const uint8_t* image) const
{
    return WordAt(image, kQuilloImageVersionOffset);
}

uint16_t CLCDPaneQuilloPanelVersion::GetVersionWord(const uint8_t* image) const
{
    return WordAt(image, kQuilloPanelVersionOffset);
}

// --- knob and fader ----------------------------------------------------------------------

CLCDPaneQuilloVolKnob::CLCDPaneQuilloVolKnob(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneDialSS(stream, parent, GetQuilloImage(kQuilloImgVolFace), GetQuilloImage(kQuilloImgVolKnob))
{
    SetPositionRange(3, 21);
}

CLCDPaneQuilloChFaderV::CLCDPaneQuilloChFaderV(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFaderV(stream, parent, GetQuilloImage(kQuilloImgFaderKnob), GetQuilloImage(kQuilloImgFaderTrack))
{
    SetGeometry(CHMIRect(2, 0, 11, 39), CHMIRect(6, 3, 7, 35));
}

CLCDCrsFaderQuilloChV::CLCDCrsFaderQuilloChV(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneQuilloChFaderV(stream, parent), CLCDCursorFrame(this, this)
{
    SetLinkedCursor(this);
    SetPeriod(100);
}

void CLCDCrsFaderQuilloChV::OnStateChanged()
{
    CLCDCursorFrame::OnStateChanged();
    // Losing the focus before the tick cancels the update still waiting.
    if (GetState() != kFocused) {
        mPendingRefresh = false;
        return;
    }
    auto* control = dynamic_cast<CHMICtrlPrm*>(GetControl());
    if (control && gTargetQuilloServer) gTargetQuilloServer->SetSource(QuilloPrmId::Index(control->GetPrmId()));
    mPendingRefresh = true;
}

void CLCDCrsFaderQuilloChV::OnPeriodical()
{
    if (!mPendingRefresh) return;
    // Cleared before the update, so one gain of focus gives one update.
    mPendingRefresh = false;
    UpdateFromControl();
}
