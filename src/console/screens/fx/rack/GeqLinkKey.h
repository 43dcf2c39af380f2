// The pair-link key of the GEQ editors (F1 of GEQ EDIT and of the effect
// GEQ page): a key bound to the edited unit's link switch whose caption
// names the pair ("LINK\rGEQ1/2", "LINK\rGEQ3/4") and which redraws itself
// when either unit of the pair changes its type.  The editors give the
// control its lock in the script, so a refused change shows "OPERATION
// DENIED" and leaves the switch as it was.
#pragma once

#include "console/params/id/PrmId.h"
#include "console/params/notify/PrmListener.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"

class CLCDFKeyGeqLinkBase : public CLCDFKeyCmdrCtrl {
public:
    explicit CLCDFKeyGeqLinkBase(CDataStream& stream);

    // The pair's caption in place of the script's.
    const char* GetLabel() const override { return mCaption; }

    // Watches the types of the pair of `unit` (the two ids `typeOf` gives for
    // the even and the odd unit) and names the pair in the caption.
    void BindLinkPair(int unit, PrmId (*typeOf)(int unit));
    // A type changed: the key is redrawn while it is on the bar.
    void OnPairTypeChanged();

    PrmId GetEvenTypeId() const { return mEven.GetPrmId(); }
    PrmId GetOddTypeId() const { return mOdd.GetPrmId(); }

private:
    class CTypeWatch : public CPrmListener {
    public:
        explicit CTypeWatch(CLCDFKeyGeqLinkBase& key) : mKey(key) {}
        void OnChange() override { mKey.OnPairTypeChanged(); }

    private:
        CLCDFKeyGeqLinkBase& mKey;
    };

    char mCaption[32] = "LINK\rGEQ1/2";
    CTypeWatch mEven{*this};
    CTypeWatch mOdd{*this};
};
