// The selected channel: the one server of the channel that the SEL keys,
// the user buttons and the screens choose, which every control, encoder
// handler, lock and screen pane of the selected channel follows.  A
// selection takes effect on the next console tick.  Main thread only.
#pragma once

#include "console/runtime/Periodical.h"
#include "console/widgets/meters/LevelMeter.h"
#include "console/params/target/CenterBus.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UIKeyManager.h"

class CUISelectedCh : public CTargetChServer,
                      public CUIGlobalKeyHandler,
                      public CHMIPeriodical,
                      public CUICenterBusListener {
public:
    static constexpr int kTouchSelectLed = 72;

    CUISelectedCh();
    ~CUISelectedCh() override = default;

    // CH, MAIN, MTX and MAIN C by the channel rule, AUX only with an index;
    // every other kind is refused (kind -1, false).
    bool Normalize(int& kind, int& index) const override;
    // Records the selection; the next tick applies it.  Always true (a
    // refusal happens when the tick applies it).
    bool Select(int kind, int index) override;
    // Select; follow asks for the channel display once the selection holds.
    bool SelectWithDisplay(int kind, int index, bool follow);
    // The next (previous) channel over CH, AUX, MTX and MAIN.
    bool SelectNext(bool follow);
    bool SelectPrevious(bool follow);
    // At the console task's start: CH 1 at once, and the centre-bus list joined.
    void Start();

    // Key 1924 toggles the touch-select flag (LED 72).
    bool OnKeyAction(int code) override;
    // Applies the pending selection; then the channel display when asked.
    void OnPeriodical() override;
    // A centre-bus change leaves the selection as it is.
    void OnCenterBusChanged() override {}

    bool IsTouchSelect() const { return mTouchSelect; }
    bool IsFollowDisplay() const { return mFollowDisplay; }
    const CTargetCh& GetPending() const { return mPending; }

    // Offsets (0 or 1) the selected-channel meters add to their slots: the
    // odd flag (index bit 0), the right-of-pair flag (odd and not linked)
    // and the linked-or-odd flag (linked, or odd).
    CLvMeterOffset& GetOddOffset() { return mOdd; }
    CLvMeterOffset& GetRightOfPairOffset() { return mRightOfPair; }
    CLvMeterOffset& GetLinkedOrOddOffset() { return mLinkedOrOdd; }
    // The server's offsets, then the three meter offsets.
    void UpdateOffsets() override;

private:
    CTargetCh mPending;
    bool mTouchSelect = false;
    bool mFollowDisplay = false;
    CLvMeterOffset mOdd, mRightOfPair, mLinkedOrOdd;
};

// The selected channel, which is also gSelTargetCh; null outside
// CreateUISelectedCh (before the target servers are made) ..
// DestroyUISelectedCh (before they are destroyed).
extern CUISelectedCh* gUISelectedCh;
void CreateUISelectedCh();
void DestroyUISelectedCh();
