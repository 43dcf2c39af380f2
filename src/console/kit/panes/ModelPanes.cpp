/*
 * Draws the current model's name and the console's picture in two panes. Each constructor keeps
 * the size as the script gave it, and drawing uses the sign of each dimension to choose between
 * centring and starting at 0.
 */
#include "console/kit/panes/ModelPanes.h"

#include "console/graph/LCDTextFont.h"
#include "console/hmi/pane/HMIGeometryOps.h"
#include "console/hmi/script/HMIScript.h"
#include "console/widgets/patchbay/UnitPictures.h"

namespace {

CHMIPoint ReadSize(CHMIPane& pane, CDataStream& stream)
{
    // The script's numbers are returned as read, since the pane's own size may differ after
    // SetSize.
    const CHMIPoint size = HMIReadSize(stream);
    pane.SetSize(size.x, size.y);
    return size;
}

}  // namespace

const char* CurrentModelName()
{
    if (gModelInfoServer) return gModelInfoServer->GetModelName();
    // Static, so that the returned name stays valid after the call.
    static const CModelInfo fresh;
    return fresh.GetModelName();
}

CLCDPaneModelName::CLCDPaneModelName(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    mScriptSize = ReadSize(*this, stream);
    mFore = HMIReadU8(stream);
    mBack = HMIReadU8(stream);
}

void CLCDPaneModelName::DrawSelf(CHMIGraphPort& port)
{
    const CHMIRect r = GetLocalBounds();
    port.SetForeColor(mFore);
    port.SetBackColor(mBack);
    if (mBack != 255) port.FillRect(r);
    port.SetFont(&gLCDTextFont14pl);
    port.SetBackTransparent();
    const bool centreX = mScriptSize.x >= 0;
    // The 7 is half the 14-pixel font: a pane 40 high puts the text at y 13.
    port.MoveTo(centreX ? r.Width() / 2 : 0, mScriptSize.y >= 0 ? r.Height() / 2 - 7 : 0);
    if (centreX)
        port.DrawStringCentered(CurrentModelName());
    else
        port.DrawString(CurrentModelName());
}

CLCDPaneModelIcon::CLCDPaneModelIcon(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    mScriptSize = ReadSize(*this, stream);
    mSpare = HMIReadU8(stream);
}

void CLCDPaneModelIcon::DrawSelf(CHMIGraphPort& port)
{
    SPBPictureSize half;
    const CHMIBitmap* picture = GetPBUnitPicture(kConsolePicture, &half);
    if (!picture) return;
    const CHMIRect r = GetLocalBounds();
    // A picture with a half width of 30 starts at x 20 in a pane 100 wide.
    port.MoveTo(mScriptSize.x >= 0 ? r.Width() / 2 - half.halfWidth : 0,
                mScriptSize.y >= 0 ? r.Height() / 2 - half.halfHeight : 0);
    port.DrawImage(picture);
}
