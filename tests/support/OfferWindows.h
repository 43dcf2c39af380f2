// LCD windows for the key-routing and current-handler tests: each takes the
// keys its offer names, records what it got, and offers the panel handlers
// and EQ band handler of its offer.  A window reads its id and the number
// of its offer (0 to 3) from its script.
#pragma once

#include <deque>
#include <set>
#include <vector>

#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/LCDWindow.h"

namespace offertest {

struct Offer {
    CUIPanelChStripHandler* strip = nullptr;
    CUIPanelChMuteHandler* mute = nullptr;
    CUIEqBandHandler* eq = nullptr;
    std::set<int> takes;     // key codes the window takes
    std::vector<int> keys;   // every key-down it was offered
    std::vector<int> keyUps;
};

inline Offer gOffers[4];

inline void ResetOffers()
{
    for (Offer& o : gOffers) o = Offer();
}

class OfferWindow : public CLCDWindow {
public:
    OfferWindow(CDataStream& stream, CHMIPane* parent) : CLCDWindow(stream, parent)
    {
        SetWindowId(HMIReadI16(stream));
        mOffer = &gOffers[HMIReadU8(stream) & 3];
    }
    static void WriteScript(CHMIScriptWriter& w, int id, int offer)
    {
        CLCDWindow::WriteScript(w, HMIPt(100, 100), HMISz(100, 100), nullptr, nullptr);
        w.I16(static_cast<int16_t>(id));
        w.U8(static_cast<uint8_t>(offer));
    }
    bool OnKey(int key) override
    {
        mOffer->keys.push_back(key);
        return mOffer->takes.count(key) != 0;
    }
    bool OnKeyUp(int key) override
    {
        mOffer->keyUps.push_back(key);
        return mOffer->takes.count(key) != 0;
    }
    CUIPanelChStripHandler* GetChStripHandler() override { return mOffer->strip; }
    CUIPanelChMuteHandler* GetChMuteHandler() override { return mOffer->mute ? mOffer->mute : mOffer->strip; }
    CUIEqBandHandler* GetEqBandHandler() override { return mOffer->eq; }

private:
    Offer* mOffer;
};

// Opens a window with that id and offer.
inline CHMIWindow* OpenOfferWindow(int id, int offer)
{
    static std::deque<CHMIScript> scripts;
    scripts.push_back(CHMIScriptBuilder().Add<OfferWindow>(id, offer).Build());
    return OpenWindowScript(&scripts.back());
}

}  // namespace offertest
