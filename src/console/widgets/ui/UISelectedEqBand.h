// Which EQ band of the selected channel the EQ keys and encoders work on.
// The band handler comes from the first open LCD window that offers one,
// else from the selected channel's kind: the buses have 8 bands, the input
// channels 4 (LO, LO-MID, HI-MID, HI), everything else none.  Main thread
// only.
#pragma once

#include "console/runtime/ObjList.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/params/target/TargetCh.h"

// Four bands with a lamp each (LEDs 67 to 70); a band key selects its band.
class CUIEqBandHandler4Band : public CUIEqBandHandler {
public:
    void Activate() override;
    bool SelectBand(int band) override;
    bool OnBandKey(int n) override { return SelectBand(n); }
};

// N bands without lamps; band keys 2 and 3 step to the previous and next band.
class CUIEqBandHandlerNBand : public CUIEqBandHandler {
public:
    explicit CUIEqBandHandlerNBand(int count) : mCount(count) {}
    bool SelectBand(int band) override;
    bool OnBandKey(int n) override;
    int GetCount() const { return mCount; }

private:
    int mCount;
};

// A pane that shows one band of one handler: shown (1) while its handler
// is current, shown and selected (2) while that band is the current band,
// else not shown (0).  Joins the global list at construction.
class CUISelEqBandListener : public CObjLinker<CUISelEqBandListener> {
public:
    CUISelEqBandListener(CUIEqBandHandler* handler = nullptr, int band = -1);
    virtual ~CUISelEqBandListener();
    CUISelEqBandListener(const CUISelEqBandListener&) = delete;
    CUISelEqBandListener& operator=(const CUISelEqBandListener&) = delete;

    // Recomputes the state; OnStateChanged when it changed.
    virtual void OnSelEqBandChanged();
    virtual bool IsSelected() const { return mState == 2; }
    virtual void UpdateState();
    virtual void OnStateChanged() {}

    void SetBand(CUIEqBandHandler* handler, int band)
    {
        mHandler = handler;
        mBand = band;
    }
    int GetState() const { return mState; }

protected:
    CUIEqBandHandler* mHandler;
    int mBand;
    int mState = 0;
};
CObjAnchor<CUISelEqBandListener>& UISelEqBandListeners();

class CUISelectedEqBand : public CTargetChListener {
public:
    explicit CUISelectedEqBand(CTargetChServer* server);

    void OnTargetChChanged() override { SelectHandler(); }
    // The first open window's band handler, else the one of the selected
    // channel's kind; a new handler is activated and the listeners told.
    void SelectHandler();
    // An EQ band key (0 to 3); always handled.
    bool OnBandKey(int n);

    CUIEqBandHandler* GetHandler() const { return mCurrent; }
    CUIEqBandHandler& NoEqHandler() { return mNoEq; }
    CUIEqBandHandler4Band& FourBandHandler() { return mFourBand; }
    CUIEqBandHandlerNBand& EightBandHandler() { return mEightBand; }
    CUIEqBandHandlerNBand& TwoBandHandler() { return mTwoBand; }

private:
    void NotifyListeners();

    CUIEqBandHandler mNoEq;
    CUIEqBandHandler4Band mFourBand;
    CUIEqBandHandlerNBand mEightBand{8};
    CUIEqBandHandlerNBand mTwoBand{2};
    CUIEqBandHandler* mCurrent = &mNoEq;
};

// Null outside CreateUISelectedEqBand .. DestroyUISelectedEqBand (made after
// the selected channel, which it follows).
extern CUISelectedEqBand* gUISelectedEqBand;
void CreateUISelectedEqBand();
void DestroyUISelectedEqBand();
