/*
 * Connects a GEQ popup with the panel faders that carry its bands. The popup answers for the
 * channel strips with its first active on-fader handler, while each panel fader moves the popup's
 * cursor on touch and shows its gain on a move.
 */
#include "console/screens/fx/rack/GeqFaderPopup.h"

#include "console/graph/HMIGraphPort.h"
#include "console/hmi/input/HMICursor.h"
#include "console/screens/fx/FxEditOnFaderHandler.h"
#include "console/widgets/values/UIValueFormatters.h"

// Indexed by band from 0, so entry 8 is "125" and DrawTitle writes "125Hz GAIN".
const char* const GeqBandFreqLabels[31] = {
    "20",  "25",  "31.5", "40",  "50",   "63",   "80", "100", "125", "160", "200", "250", "315", "400", "500", "630",
    "800", "1k",  "1.25", "1.6k", "2k", "2.5k", "3.15", "4k", "5k",  "6.3k", "8k", "10k", "12.5", "16k", "20k"};

// The loop takes the first handler again each time, so it ends only because Leave removes the
// handler from mHandlers.
CLCDWinPopupGeqFader::~CLCDWinPopupGeqFader()
{
    // The handlers outlive their list only while their panes go: they find no popup.
    for (CFxEditOnFaderHandler* h = mHandlers.GetFirst(); h; h = mHandlers.GetFirst()) h->Leave();
}

CFxEditOnFaderHandler* CLCDWinPopupGeqFader::FindActiveOnFaderHandler()
{
    for (CFxEditOnFaderHandler* h = mHandlers.GetFirst(); h; h = mHandlers.GetNext())
        if (h->IsActive()) return h;
    return nullptr;
}

CUIPanelChStripHandler* CLCDWinPopupGeqFader::GetChStripHandler() { return FindActiveOnFaderHandler(); }

CUIPanelGeqFaderPrm::CUIPanelGeqFaderPrm(CLCDWinPopupGeqFader* owner)
    : CLCDSubDispPrmDraw(nullptr, nullptr, gUIFormatters ? &gUIFormatters->db01 : nullptr), mOwner(owner)
{
}

void CUIPanelGeqFaderPrm::SetBand(int band)
{
    mBand = band;
    // A band outside 0..30 has no name, and DrawTitle then leaves the frequency out.
    mName = band >= 0 && band < 31 ? GeqBandFreqLabels[band] : nullptr;
}

void CUIPanelGeqFaderPrm::OnTouch(bool touched)
{
    if (touched) FollowCursor();
    CUIPanelGeqFader::OnTouch(touched);
}

void CUIPanelGeqFaderPrm::OnPanelMove(int position)
{
    CUIPanelGeqFader::OnPanelMove(position);
    Show(GetToWrite());
}

void CUIPanelGeqFaderPrm::FollowCursor()
{
    if (!mOwner) return;
    CHMICrsGroup* group = mOwner->GetFocusedGroup() ? mOwner->GetFocusedGroup() : mOwner->GetOwnGroup();
    CHMICursor* current = group->GetCurrent();
    if (!current || current->GetId() < 0) return;
    // If the group has no cursor with the band's id, the current one stays.
    if (CHMICursor* band = group->FindCursor(mBand)) group->SetCurrent(band);
}

void CUIPanelGeqFaderPrm::DrawTitle(CHMIGraphPort& port)
{
    if (mName) port.DrawString(mName);
    port.DrawString("Hz ");
    port.DrawString("GAIN");
}
