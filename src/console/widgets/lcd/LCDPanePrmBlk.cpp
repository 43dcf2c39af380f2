/*
 * Shows or empties a group of children together with its drawing, depending on one state value.
 * The state is computed when the block is read and again on each update, and the stored copy gates
 * both the child script and the draw script. Channel-bound blocks are updated as listeners of a
 * target channel server.
 */
#include "console/widgets/lcd/LCDPanePrmBlk.h"

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/hmi/script/HMIPaneStream.h"

CLCDPanePrmBlk::CLCDPanePrmBlk(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent)
{
    mChildScript = HMIReadRef<const CHMIScript>(stream);
    mDrawScript = HMIReadRef<const uint8_t>(stream);
}

void CLCDPanePrmBlk::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    // The state waits for this step because the base constructor could not reach a derived
    // GetBlockState, and the section mask is read only in a derived constructor.
    mState = GetBlockState();
    RebuildKeepingBuild();
}

void CLCDPanePrmBlk::RebuildKeepingBuild()
{
    // Building children can move these shared pointers, while the enclosing script still needs its
    // own values for the items that follow.
    CHMIPane* const pane = gHMIBuild.pane;
    CHMIControl* const control = gHMIBuild.control;
    CHMICursor* const cursor = gHMIBuild.cursor;
    Rebuild();
    gHMIBuild.pane = pane;
    gHMIBuild.control = control;
    gHMIBuild.cursor = cursor;
}

const CHMIScript* CLCDPanePrmBlk::GetChildScript() const
{
    return mState != 0 ? mChildScript : nullptr;
}

const uint8_t* CLCDPanePrmBlk::GetBlockDrawScript() const
{
    return mState != 0 ? mDrawScript : nullptr;
}

void CLCDPanePrmBlk::UpdateBlock()
{
    const int state = GetBlockState();
    if (state == mState) return;
    // Stored before the rebuild, since GetChildScript reads mState to choose the new children.
    mState = state;
    RebuildKeepingBuild();
}

void CLCDPanePrmBlk::DrawSelf(CHMIGraphPort& port)
{
    CHMIDrawScript::RunScript(gHMIDrawScript, port, GetBlockDrawScript());
}

// ---- channel-bound blocks

CLCDPanePrmBlkChPrm::CLCDPanePrmBlkChPrm(CDataStream& stream, CHMIPane* parent, CTargetChServer* server)
    : CLCDPanePrmBlk(stream, parent), CTargetChListener(server)
{
    mSectionMask = static_cast<uint32_t>(HMIReadI32(stream));
}

int CLCDPanePrmBlkChPrm::GetBlockState() const
{
    const CTargetChServer* server = GetServer();
    if (!server) return 0;
    // One shared bit is enough: sections 0x5 and mask 0x6 meet in 0x4 and give 1. A mask of 0
    // gives 0 for every channel.
    return (static_cast<uint32_t>(server->GetSectionMask()) & mSectionMask) != 0 ? 1 : 0;
}

CLCDPanePrmBlkSelCh::CLCDPanePrmBlkSelCh(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlkChPrm(stream, parent, gSelTargetCh)
{
}

CLCDPanePrmBlkSelChF::CLCDPanePrmBlkSelChF(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlkSelCh(stream, parent), mPainter(gLCDFrameDrawBlueB)
{
}

void CLCDPanePrmBlkSelChF::DrawSelf(CHMIGraphPort& port)
{
    if (mPainter) mPainter->Draw(port, GetLocalBounds());
    CLCDPanePrmBlkSelCh::DrawSelf(port);
}

void CLCDPanePrmBlkSelChF::EraseForRebuild()
{
    CHMIGraphPort& port = *GetGraphPort();
    CHMIGraphPortOriginSaver origin(port);
    CHMIGraphPortColorSaver colors(port);
    // The rectangles below are local to the pane, so the port's origin has to be moved to it
    // first.
    port.SetOrigin(GetOrigin());
    port.SetBackColor(GetBackColor());
    port.FillRect(GetLocalRect());
    if (mPainter) mPainter->Draw(port, GetLocalBounds());
}
