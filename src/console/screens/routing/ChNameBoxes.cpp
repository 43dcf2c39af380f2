/*
 * Draws an output channel's radio button as a label at the pen and a name field at a given origin.
 * Both come from a name listener that the script's kind and index select; the linked button
 * derives a second listener from the first, so its base must be read before it, and draws the same
 * line twice.
 */
#include "console/screens/routing/ChNameBoxes.h"

#include "console/graph/HMIGraphPort.h"
#include "console/hmi/script/HMIScript.h"

CLCDCrsRadioChNameBox::CLCDCrsRadioChNameBox(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsRadioBlue(stream, parent), mName(this)
{
}

void CLCDCrsRadioChNameBox::ReadRest(CDataStream& stream)
{
    CLCDCrsRadioBlue::ReadRest(stream);
    // The cast keeps the sign: a script byte of 0xFF reads as -1.
    const int kind = static_cast<int8_t>(HMIReadU8(stream));
    const int index = static_cast<int8_t>(HMIReadU8(stream));
    mName.SelectQuiet(kind, index);
}

void CLCDCrsRadioChNameBox::DrawLine(CHMIGraphPort& port, CPrmListenerChName& name, CHMIPoint origin)
{
    const int back = GetBackColor();
    if (GetText())
        port.DrawString(GetText());
    else if (mUseListener)
        name.DrawName(port, back);
    else
        name.DrawLongName(port);
    const CHMIRect field(origin.x, origin.y, origin.x + kNameWidth, origin.y + kNameHeight);
    name.DrawChName(port, field, back);
}

void CLCDCrsRadioChNameBox::DrawTitle(CHMIGraphPort& port) { DrawLine(port, mName, GetNameOrigin()); }

CLCDCrsRadioOutLinkChNameBox::CLCDCrsRadioOutLinkChNameBox(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsRadioChNameBox(stream, parent), mSecond(this)
{
}

void CLCDCrsRadioOutLinkChNameBox::ReadRest(CDataStream& stream)
{
    CLCDCrsRadioChNameBox::ReadRest(stream);
    mSecond.SelectQuiet(mName.GetKind(), mName.GetPairIndex() + 1);
    // Added to the present offset, so this must run once per button.
    mImageOffset = CHMIPoint(mImageOffset.x, mImageOffset.y + 10);
}

int CLCDCrsRadioOutLinkChNameBox::GetImageIndex()
{
    const int value = GetControl() ? GetControl()->GetValue() : -1;
    // With radio value 6 the button is lit at 6 and at 7.
    return value == GetRadioValue() || value == GetRadioValue() + 1 ? 1 : 0;
}

void CLCDCrsRadioOutLinkChNameBox::DrawTitle(CHMIGraphPort& port)
{
    CLCDCrsRadioChNameBox::DrawTitle(port);
    // DrawLine puts the label at the pen, so the second line needs its own pen position.
    port.MoveTo(19, 23);
    port.SetForeColor(GetImageIndex() != 0 ? 15 : 10);
    port.SetBackColor(GetBackColor());
    DrawLine(port, mSecond, CHMIPoint(65, 19));
}
