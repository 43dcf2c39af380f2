// FX INSERT/SOURCE SELECT: what feeds one input (side) of the effect unit
// held by the target effect server: an insert on an input channel, on an
// output bus, or the output of an AUX bus as a send and return.  Tabs
// "CH 1-32\rINSERT", "BUS\rINSERT", "AUX\rOUT".
#pragma once

#include "console/params/target/FxTarget.h"
#include "console/screens/select/SelSrc.h"
#include "console/screens/select/SrcSelectPopups.h"
#include "console/widgets/ui/UICtrlPrm.h"


class CLCDWinPopupSelSrcFx : public CLCDWinPopupSelSrc {
public:
    // The source listener on the target effect's source, side as targeted.
    CLCDWinPopupSelSrcFx(CDataStream& stream, CHMIPane* parent);
    CTargetCh ValueToCh(int value) override { return SelSrcValueToTarget(value, true); }
    // AUX steps insert, send and return, none; another AUX key keeps the
    // send-and-return mode; every other channel inserts, or removes itself.
    void AssignCh(const CTargetCh& pressed, bool same) override;
    // The value a press gives from `current`; kSelSrcIgnored for none.
    static int NextSource(const CTargetCh& pressed, bool same, int current);
};

class CLCDPaneSelSrcFx : public CLCDPaneSelSrc, public CTargetFxListener {
public:
    using CLCDPaneSelSrc::CLCDPaneSelSrc;
    bool GetSourceCh(int& kind, int& index) override;
    void BindSource() override;
    void OnTargetFxChanged() override;
};

// "FX INSERT", "SEND/RETURN" or nothing; "FX1".."FX4" and the effect's name.
class CLCDPaneSelSrcInfoFx : public CLCDPaneSelSrcInfoStereo, public CTargetFxListener {
public:
    CLCDPaneSelSrcInfoFx(CDataStream& stream, CHMIPane* parent);
    bool GetModeText(char* text) override;
    void DrawTarget(CHMIGraphPort& port, const CHMIRect& box) override;
    void BindInfo() override;
    bool IsSecondSide() override;
    void OnTargetFxChanged() override;

private:
    CPrmListenerName mName;
};

// The radio buttons' control: the target effect's source on the target side.
class CUICtrlPrmRackFxIn : public CUICtrlPrmS {
public:
    using CUICtrlPrmS::CUICtrlPrmS;
    void BindParam(PrmId baseId, int selector) override;
};

// The target effect's source parameter on the target side.
PrmId SelSrcFxPrmId();
// SELECT NONE of the target side, under the FX lock.
bool SelectNoneFx(int32_t user, CHMIFKeyCmdr* command);

// The three tabs (0 CH 1-32 INSERT, 1 BUS INSERT, 2 AUX OUT).
const CHMIScript& FxSrcSelectPageScript(int tab);
void ResetSelSrcFxPopup();
