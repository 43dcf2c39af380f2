/*
 * Places the EQ popup's band markers from the inherited curve records and turns mouse drags on
 * them into parameter writes. ReadRest fixes the grid columns and the zero row from the pane's
 * size, and both the marker and the drag arithmetic rely on that row. Marker rectangles are
 * derived data, recomputed before a grid draw or a press uses them. Press keeps the picked band
 * and the grab offset, and Drag needs both.
 */
#include "console/kit/channel/ChEditEQGraph.h"

#include <algorithm>
#include <cstdlib>

#include "console/runtime/DataStream.h"
#include "console/graph/HMIGraphPort.h"
#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/EqBandParts.h"

namespace {
constexpr int kGridHz[CChEditPaneEQGraph::kGridLines] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
}  // namespace

CEQGraphRatioTable& ChEditEQGraphRatioTable()
{
    static CEQGraphRatioTable table(0);
    return table;
}

CChEditPaneEQGraph::CChEditPaneEQGraph(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneEQGraphSelCh(stream, parent, &ChEditEQGraphRatioTable()), CHMIMouseTracker(this)
{
    static constexpr uint8_t kEqLockArgs[2] = {6, 1};
    CHMIStream args(kEqLockArgs);
    mLock.ReadLockArgs(args);
}

void CChEditPaneEQGraph::ReadRest(CDataStream& stream)
{
    CLCDPaneEQGraphSelCh::ReadRest(stream);
    const CHMIPoint size = GetSize();
    // Without a table every column falls on size.x.
    for (int i = 0; i < kGridLines; ++i) mGridX[i] = size.x - (mTable ? mTable->FindStart(CQ15(kGridHz[i])) : 0);
    mZeroRow = size.y / 2;
    UpdateMarkers();
}

CHMIRect CChEditPaneEQGraph::ComputeMarker(int band) const
{
    const CEQGraphBandCurve& curve = mBands[band + 1];  // record 0 is the high-pass filter
    const int x = GetSize().x - (mTable ? mTable->FindStart(curve.mFreq) : 0);
    // Distance from the zero row, widened to 64 bits before the product and rounded to nearest by
    // adding bit 14. With a zero row of 80, a gain of half kRangeDB gives 40, so y is 40 for a
    // boost and 121 for a cut, which starts one row lower.
    const int64_t scaled = std::abs(int64_t{curve.mGain.Raw()}) * mZeroRow / kRangeDB;
    const int t = static_cast<int>((scaled >> 15) + ((scaled >> 14) & 1));
    const int y = curve.mGain.Raw() >= 0 ? mZeroRow - t : mZeroRow + 1 + t;
    return CHMIRect(x - 3, y - 3, x + 4, y + 4);
}

void CChEditPaneEQGraph::UpdateMarkers()
{
    for (int b = 0; b < 4; ++b) mMarkers[b] = ComputeMarker(b);
}

void CChEditPaneEQGraph::DrawCurve()
{
    CLCDPaneEQGraphSelCh::DrawCurve();
    UpdateMarkers();
}

void CChEditPaneEQGraph::DrawGrid(CHMIGraphPort& port)
{
    const CHMIPoint size = GetSize();
    CHMIGraphPortStateSaver state(port);
    port.SetForeColor(kGraphGridColor);
    port.SetBackColor(255);
    port.SetPattern(&gHMIPatternEvenColumns);
    for (int k = 0; k <= 8; ++k) port.DrawHLine(-3, k * (size.y / 8), size.x + 2);
    port.SetPattern(&gHMIPatternEvenRows);
    port.DrawVLine(0, 0, size.y - 1);
    for (const int x : mGridX) port.DrawVLine(x, 0, size.y - 1);
    port.DrawVLine(size.x - 1, 0, size.y - 1);
    // Pattern off again, so that the dots do not carry over into the markers.
    port.SetPattern(nullptr);
    UpdateMarkers();
    for (int b = 3; b >= 0; --b) DrawEQBandMarker(port, mMarkers[b].left, mMarkers[b].top, false, EQBandMarkerColor(b));
}

int CChEditPaneEQGraph::Press(CHMIPoint point)
{
    mPicked = -1;
    UpdateMarkers();
    int winner = -1, best = 99999;
    for (int b = 0; b < 4; ++b) {
        // Horizontal plus vertical distance to the marker's centre, 3 pixels in from its corner.
        // On a tie the strict comparison keeps the lower band, which is also the one drawn on top.
        const int d = std::abs(mMarkers[b].left + 3 - point.x) + std::abs(mMarkers[b].top + 3 - point.y);
        if (d < best) winner = b, best = d;
    }
    if (winner < 0) return -1;
    const CHMIRect& m = mMarkers[winner];
    const CHMIRect reach(m.left - kEQBandPickMargin, m.top - kEQBandPickMargin, m.right + kEQBandPickMargin,
                         m.bottom + kEQBandPickMargin);
    if (point.x < reach.left || point.x >= reach.right || point.y < reach.top || point.y >= reach.bottom) return -1;
    mPicked = winner;
    // Offset from the press to the marker's centre; Drag adds it back, so an off-centre grab does
    // not make the marker jump.
    mGrab = CHMIPoint(m.left + 3 - point.x, m.top + 3 - point.y);
    return mPicked;
}

int CChEditPaneEQGraph::Drag(CHMIPoint point)
{
    if (mPicked < 0 || !gCurSceneRW) return 0;
    mLock.SetTarget(GetServer());
    if (CUICtrlLock::CheckLocked(mLock)) return 0;
    const CHMIPoint size = GetSize();
    const int x = std::clamp<int>(point.x + mGrab.x, 0, size.x);
    const int y = std::clamp<int>(point.y + mGrab.y, 0, size.y - 1);
    const CQ15 ratio = mTable ? mTable->GetRatio(x) : CQ15(0);
    // The ratio is a fraction of 20000 Hz in Q15: raw 16384, one half, gives 10000.
    const int hz = static_cast<int>(static_cast<int64_t>(ratio.Raw() * 20000.0) >> 15);
    // Linear from 200 at row 0 down to 0 at the zero row, and negative below it. With a zero row
    // of 80, y = 40 gives 40 * 20 / 80 * 10 = 100.
    const int gain = mZeroRow > 0 ? static_cast<int>((mZeroRow - y) * 20 / static_cast<double>(mZeroRow) * 10.0) : 0;
    CTargetChServer* server = GetServer();
    if (!server) return 0;
    gCurSceneRW->SetChecked(server->GetPrmRef(kChPrmEqBandGain, mPicked).GetId(), gain, kPrmWriteEdit);
    gCurSceneRW->SetChecked(server->GetPrmRef(kChPrmEqBandFreq, mPicked).GetId(), hz, kPrmWriteEdit);
    return 1;
}
