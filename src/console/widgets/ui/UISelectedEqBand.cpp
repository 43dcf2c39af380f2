/*
 * Tracks which EQ band of the selected channel is being worked on and tells the panes that show
 * it. SelectHandler picks a band handler, from an open window or else from the channel's kind, and
 * OnBandKey moves the band inside that handler. Both finish with Activate and then
 * NotifyListeners, where each listener compares its own handler and band with the current ones.
 */
#include "console/widgets/ui/UISelectedEqBand.h"

#include "console/hmi/input/HMIKey.h"
#include "console/hmi/window/LCDWindow.h"

CUISelectedEqBand* gUISelectedEqBand = nullptr;

void CUIEqBandHandler4Band::Activate()
{
    if (!gHMILEDManager) return;
    for (int i = 0; i < 4; ++i) gHMILEDManager->SetOnOff(kFirstBandLed + i, i == mBand);
}

bool CUIEqBandHandler4Band::SelectBand(int band)
{
    // Choosing the current band again answers false, just like a band out of range, so OnBandKey
    // then neither rewrites the lamps nor notifies the panes.
    if (band < 0 || band > 3 || band == mBand) return false;
    mBand = band;
    return true;
}

bool CUIEqBandHandlerNBand::SelectBand(int band)
{
    if (band < 0 || band >= mCount || band == mBand) return false;
    mBand = band;
    return true;
}

bool CUIEqBandHandlerNBand::OnBandKey(int n)
{
    switch (n) {
    // The bands do not wrap round: at band 0 the previous band is -1, which SelectBand refuses.
    case 2: return SelectBand(mBand - 1);
    case 3: return SelectBand(mBand + 1);
    default: return false;
    }
}

// ---- listeners

CObjAnchor<CUISelEqBandListener>& UISelEqBandListeners()
{
    static CObjAnchor<CUISelEqBandListener> anchor;
    return anchor;
}

CUISelEqBandListener::CUISelEqBandListener(CUIEqBandHandler* handler, int band) : mHandler(handler), mBand(band)
{
    UISelEqBandListeners().AddTail(this);
}

CUISelEqBandListener::~CUISelEqBandListener() { UISelEqBandListeners().Remove(this); }

void CUISelEqBandListener::OnSelEqBandChanged()
{
    const int old = mState;
    UpdateState();
    if (mState != old) OnStateChanged();
}

// SetBand leaves mState alone, so a new pairing shows only after this has run again. With band 3
// current, a pane of the same handler gets 2 for band 3 and 1 for band 1.
void CUISelEqBandListener::UpdateState()
{
    const CUIEqBandHandler* current = gUISelectedEqBand ? gUISelectedEqBand->GetHandler() : nullptr;
    if (!mHandler || mHandler != current)
        mState = 0;
    else
        mState = mBand == mHandler->GetBand() ? 2 : 1;
}

// ---- the selected band

CUISelectedEqBand::CUISelectedEqBand(CTargetChServer* server) : CTargetChListener(server) {}

void CUISelectedEqBand::SelectHandler()
{
    CUIEqBandHandler* next = nullptr;
    if (CLCDWindowGroup* group = GetLCDWindowGroup())
        for (CHMIWindow* w : group->GetWindows())
            if (auto* lcd = dynamic_cast<CLCDWindow*>(w))
                if ((next = lcd->GetEqBandHandler())) break;
    if (!next) {
        switch (GetServer() ? GetServer()->GetKind() : kTargetChNone) {
        case kTargetChAux:
        case kTargetChMain:
        case kTargetChMtx:
        case kTargetChMainC: next = &mEightBand; break;
        case kTargetChCh: next = &mFourBand; break;
        default: next = &mNoEq; break;
        }
    }
    // The four-band handler keeps its mBand while another one is current, so coming back to it
    // resumes the earlier band.
    if (next == mCurrent) return;
    mCurrent = next;
    mCurrent->Activate();
    NotifyListeners();
}

bool CUISelectedEqBand::OnBandKey(int n)
{
    if (mCurrent->OnBandKey(n)) {
        mCurrent->Activate();
        NotifyListeners();
    }
    return true;
}

void CUISelectedEqBand::NotifyListeners()
{
    CObjAnchor<CUISelEqBandListener>& list = UISelEqBandListeners();
    for (CUISelEqBandListener* l = list.GetFirst(); l; l = list.GetNext()) l->OnSelEqBandChanged();
}

void CreateUISelectedEqBand()
{
    if (!gUISelectedEqBand) gUISelectedEqBand = new CUISelectedEqBand(gSelTargetCh);
}

void DestroyUISelectedEqBand()
{
    delete gUISelectedEqBand;
    gUISelectedEqBand = nullptr;
}
