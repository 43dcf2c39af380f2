/*
 * Chooses between two child scripts by comparing the toggle parameter with the ends of its range.
 * A new unit or a changed link switch binds the listener again before the state is updated; a
 * change of the parameter itself only updates it.
 */
#include "console/screens/fx/vintage/VFxToggleBlock.h"

#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/PrmNames.h"

// Members are initialised in the order of their declaration, which must match the field order in
// WriteScript.
CLCDPaneSelFxToggleCtrlPrmBlk::CLCDPaneSelFxToggleCtrlPrmBlk(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent), mAtMax(HMIReadRef<const CHMIScript>(stream)),
      mToggleParam(HMIReadI16(stream)), mBackColor(HMIReadU8(stream))
{
    InitPrm(GetServer()->GetLinkPrmId());
    BindToggle();
}

void CLCDPaneSelFxToggleCtrlPrmBlk::BindToggle()
{
    mToggle.InitPrm(GetServer()->GetPrmId(kUnitPrmValues, mToggleParam));
    mToggle.RefreshCache();
}

int CLCDPaneSelFxToggleCtrlPrmBlk::GetBlockState() const
{
    int min = 0;
    int max = 0;
    const int value = mToggle.GetRange(&min, &max);
    // The minimum is tested first, so it wins when both ends are equal.
    if (value == min) return CLCDPaneToggleCtrlPrmBlk::kStateMin;
    if (value == max) return CLCDPaneToggleCtrlPrmBlk::kStateMax;
    return CLCDPaneToggleCtrlPrmBlk::kStateNone;
}

const CHMIScript* CLCDPaneSelFxToggleCtrlPrmBlk::GetChildScript() const
{
    switch (mState) {
    case CLCDPaneToggleCtrlPrmBlk::kStateMin: return mChildScript;
    case CLCDPaneToggleCtrlPrmBlk::kStateMax: return mAtMax;
    default: return nullptr;
    }
}

void CLCDPaneSelFxToggleCtrlPrmBlk::OnTargetFxChanged()
{
    InitPrm(GetServer()->GetLinkPrmId());
    RefreshCache();
    BindToggle();
    UpdateBlock();
}

void CLCDPaneSelFxToggleCtrlPrmBlk::OnChange()
{
    BindToggle();
    UpdateBlock();
}

void CLCDPaneSelFxToggleCtrlPrmBlk::OnSubChange(CPrmListener* sub)
{
    if (sub == &mToggle) UpdateBlock();
}
