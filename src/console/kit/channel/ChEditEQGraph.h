// The EQ popup's response graph: the selected channel's EQ curve with a
// dotted grid and a marker per band, whose markers the mouse drags; the
// horizontal place sets the band's frequency, the vertical its gain.
#pragma once

#include "console/hmi/input/HMIMouse.h"
#include "console/widgets/graphs/LCDPaneEQGraphCh.h"
#include "console/widgets/ui/UICtrlLock.h"

class CChEditPaneEQGraph : public CLCDPaneEQGraphSelCh, public CHMIMouseTracker {
public:
    static constexpr int kGridLines = 8;

    // Script: position and size.
    CChEditPaneEQGraph(CDataStream& stream, CHMIPane* parent);

    // The grid columns and the 0 dB row.
    void ReadRest(CDataStream& stream) override;
    // The curve, then the markers of the bands' new places.
    void DrawCurve() override;
    // Dotted grid lines, then the markers (band 3 first, LO on top).
    void DrawGrid(CHMIGraphPort& port) override;

    void OnTrackBegin() override { Press(gHMIMouse.startLocal); }
    bool OnTrackMove(CHMIPoint point) override
    {
        Drag(point);
        return true;
    }
    void OnTrackRelease() override { mPicked = -1; }

    // Picks the marker nearest the press (graph coordinates) within its
    // 27 x 27 square; -1 when none.
    int Press(CHMIPoint point);
    // Writes gain then frequency of the picked band for a move to `point`;
    // 1 when written, 0 without a band or when the lock refuses.
    int Drag(CHMIPoint point);

    // The marker rectangle (7 x 7) of band 0..3 from its record.
    CHMIRect ComputeMarker(int band) const;
    const CHMIRect& GetMarker(int band) const { return mMarkers[band]; }
    int GetGridX(int line) const { return mGridX[line]; }
    int GetZeroRow() const { return mZeroRow; }
    int GetPickedBand() const { return mPicked; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size)
    {
        CHMIPaneRect::WriteScript(w, position, size);
    }

private:
    void UpdateMarkers();

    int mGridX[kGridLines] = {};
    int mZeroRow = 0;
    CHMIRect mMarkers[4];
    int mPicked = -1;
    CHMIPoint mGrab;
    CUICtrlLockSelCh mLock;
};

// The graph's own frequency-ratio table (made empty at start-up, sized by
// the graph).
CEQGraphRatioTable& ChEditEQGraphRatioTable();
