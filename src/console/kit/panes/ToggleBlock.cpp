/*
 * Turns a control's value into a block state, and that state into a child script. A value change
 * passes through the control holder first and then UpdateBlock.
 */
#include "console/kit/panes/ToggleBlock.h"

#include "console/hmi/script/HMIPaneStream.h"

SToggleBlockTop::SToggleBlockTop(CDataStream& stream) : mAtMax(HMIReadRef<const CHMIScript>(stream)) {}

CLCDPaneToggleCtrlPrmBlk::CLCDPaneToggleCtrlPrmBlk(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent), SToggleBlockTop(stream), CHMICtrlHolder(stream)
{
}

int CLCDPaneToggleCtrlPrmBlk::GetBlockState() const
{
    CHMIControl* control = GetControl();
    if (!control) return kStateNone;
    const int value = control->GetValue();
    const CHMIRange range = control->GetRange();
    // The bottom is tested first, so a range whose ends coincide gives kStateMin. In a range of 0
    // to 2, a value of 1 gives kStateNone.
    if (value == range.min) return kStateMin;
    if (value == range.max) return kStateMax;
    return kStateNone;
}

const CHMIScript* CLCDPaneToggleCtrlPrmBlk::GetChildScript() const
{
    switch (mState) {
    case kStateMin: return mChildScript;
    case kStateMax: return mAtMax;
    default: return nullptr;
    }
}

void CLCDPaneToggleCtrlPrmBlk::OnValueChanged(int position)
{
    CHMICtrlHolder::OnValueChanged(position);
    UpdateBlock();
}
