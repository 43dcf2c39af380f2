/*
 * Draws the summed curve of up to eight parametric bands under a dotted grid, and lets the larger
 * graphs edit a band by dragging its marker. UpdateBands pulls a record for each band through
 * GetBand, and DrawSelf renders the sum of the active ones into a one-bit image when something
 * changed. A drag runs the other way: it reads the picked band's record, replaces gain and
 * frequency and hands it to SetBand. Layout must run before drawing, since it sets the ratio
 * table, image, 0 dB row and scale that the curve, grid and markers share.
 */
#include "console/widgets/graphs/LCDPanePEQGraph.h"

#include <algorithm>
#include <cstdlib>

#include "console/widgets/graphs/LCDPaneEQGraph.h"

// This numbering differs from the channel EQ's: type 3 is kEQCalcLPF1 here, while CPrmListenersEQ
// maps 3 to kEQCalcLPF2. A type outside 0-8 gives a flat band.
int PEQTypeToCalcType(int type)
{
    static constexpr int kMap[9] = {kEQCalcPKG2, kEQCalcLSV1, kEQCalcHSV1, kEQCalcLPF1, kEQCalcHPF1,
                                    kEQCalcLPF2, kEQCalcHPF2, kEQCalcBPF2, kEQCalcBRF2};
    return type >= 0 && type < 9 ? kMap[type] : kEQCalcFlat;
}

CEQGraphRatioTable& PEQGraphRatioTableWide()
{
    // The range is a little wider than 20 Hz - 20 kHz, which puts those two grid lines inside the
    // pane. The upper end must equal the 22200.0 in CLCDPanePEQGraphL::Drag. The table is shared
    // and Layout sets its count, so the panes using it need the same width.
    static CEQGraphRatioTable table(18.4, 22200.0);
    return table;
}

CEQGraphRatioTable& PEQGraphRatioTable20k()
{
    static CEQGraphRatioTable table(20.0, 20000.0);
    return table;
}

// ---- base

CLCDPanePEQGraph::CLCDPanePEQGraph(CDataStream& stream, CHMIPane* parent, CHMIPoint size, CEQGraphRatioTable& table)
    : CHMIPane(stream, parent), mTable(table), mDelay(this, kGraphRedrawDelayMs)
{
    SetSize(size.x, size.y);
    Layout();
}

CLCDPanePEQGraph::CLCDPanePEQGraph(CHMIPane* parent, CHMIPoint position, CHMIPoint size, CEQGraphRatioTable& table)
    : CHMIPane(parent), mTable(table), mDelay(this, kGraphRedrawDelayMs)
{
    SetRect(CHMIRect(position.x, position.y, position.x + size.x, position.y + size.y));
    // During construction this reaches the base Layout and not a derived one, so the derived
    // constructors call Layout again to place their grid lines.
    Layout();
}

void CLCDPanePEQGraph::Layout()
{
    const CHMIPoint size = GetSize();
    mTable.SetCount(size.x);
    for (Band& band : mBands) band.curve.SetRatioTable(&mTable);
    if (!mImage || mImage->Device().Width() != size.x || mImage->Device().Height() != size.y)
        mImage = std::make_unique<CHMIOffScreen1>(size);
    // A pane 41 rows high has its 0 dB row at 20 and a scale of 1 pixel per dB; one of 161 rows
    // has row 80 and 4 pixels per dB.
    mHalf = (size.y - 1) / 2;
    mScale = mHalf / 20.0;
}

void CLCDPanePEQGraph::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    Layout();
}

// The distance from the 0 dB row, without sign and rounded to the nearest pixel: at 1 pixel per
// dB, 6.5 dB gives 7. The first limit keeps the conversion to an integer in range, the second lets
// callers add the result to mHalf without overflow.
int CLCDPanePEQGraph::PixelsOf(CQ15 db) const
{
    const double raw = static_cast<double>(std::abs(int64_t{db.Raw()})) * mScale;
    const auto scaled = static_cast<int64_t>(std::min(raw, 1e12));
    return static_cast<int>(std::min<int64_t>((scaled >> 15) + ((scaled >> 14) & 1), 1 << 20));
}

// Inactive bands are read too, so that one switched on later already has its current values. Their
// changes do not ask for a redraw.
bool CLCDPanePEQGraph::UpdateBands()
{
    bool changed = false;
    for (int b = 0; b < kMaxBands; ++b) {
        SPEQBandRecord record;
        GetBand(b, record);
        Band& band = mBands[b];
        band.curve.SetPrm(record.prm);
        band.curve.SetFilterType(PEQTypeToCalcType(record.type));
        // Switching a band on or off changes the sum but not the band's own curve, so the dirty
        // test below would miss it.
        if (record.active != band.active) {
            band.active = record.active;
            mRedrawNeeded = true;
        }
        if (band.curve.IsDirty() && band.active) changed = true;
    }
    return changed || mRedrawNeeded;
}

void CLCDPanePEQGraph::UpdateAndRedraw()
{
    if (UpdateBands()) Invalidate();
}

void CLCDPanePEQGraph::DrawSelf(CHMIGraphPort& port)
{
    if (mReadBandsOnDraw) {
        mReadBandsOnDraw = false;
        UpdateBands();
    }
    // While the delay is pending, neither the rendering nor the copy is done and just the grid is
    // drawn. Changes stay marked until a draw after the delay.
    if (!mDelay.IsPending()) {
        const bool dirty =
            std::any_of(std::begin(mBands), std::end(mBands), [](const Band& b) { return b.active && b.curve.IsDirty(); });
        if (mRedrawNeeded || dirty) {
            mRedrawNeeded = false;
            DrawCurve();
        }
        port.SetForeColor(mCurveColor);
        port.SetBackColor(mBackColor);
        mImage->CopyTo(mImage->GetBounds(), port, mImagePos);
    }
    DrawGrid(port);
}

void CLCDPanePEQGraph::DrawCurve()
{
    const int w = mImage->Device().Width();
    mColumnRows.resize(static_cast<size_t>(std::max(w, 0)));
    for (int x = 0; x < w; ++x) {
        CQ15 v(0);
        // Responses in dB add up, so cascaded bands are a plain sum. A boost of 6 dB and a cut of
        // 6 dB at the same column cancel to the 0 dB row.
        for (Band& band : mBands)
            if (band.active) v += band.curve.GetValue(x);
        const int m = PixelsOf(v);
        mColumnRows[x] = v.Raw() >= 0 ? mHalf - m : mHalf + m;
    }
    RenderEQCurveImage(*mImage, mColumnRows.data(), mHalf);
}

namespace {

// Leaves its pattern set in the port. Callers rely on their state saver, or set a solid pattern
// before drawing anything else.
void DrawDottedHLine(CHMIGraphPort& port, int y, int x1, int x2)
{
    port.SetPattern(&gHMIPatternEvenColumns);
    port.DrawHLine(x1, y, x2);
}

void DrawDottedVLine(CHMIGraphPort& port, int x, int y1, int y2)
{
    port.SetPattern(&gHMIPatternEvenRows);
    port.DrawVLine(x, y1, y2);
}

}  // namespace

// ---- small

CLCDPanePEQGraphS::CLCDPanePEQGraphS(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePEQGraph(stream, parent, kSize, PEQGraphRatioTable20k())
{
    Layout();
}

CLCDPanePEQGraphS::CLCDPanePEQGraphS(CHMIPane* parent, CHMIPoint position)
    : CLCDPanePEQGraph(parent, position, kSize, PEQGraphRatioTable20k())
{
    Layout();
}

void CLCDPanePEQGraphS::Layout()
{
    CLCDPanePEQGraph::Layout();
    // 20 Hz and 20 kHz are left out because on this table they are the borders of the pane.
    static constexpr int kFreqs[kVLines] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
    for (int i = 0; i < kVLines; ++i) mVLines[i] = GetSize().x - mTable.FindStart(CQ15(kFreqs[i]));
}

void CLCDPanePEQGraphS::DrawGrid(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver state(port);
    port.SetForeColor(kGraphGridColor);
    // 255 is transparent, so the curve stays visible between the dots.
    port.SetBackColor(255);
    const CHMIPoint size = GetSize();
    // These rows are fixed numbers and do not follow the height, so a change of kSize has to bring
    // them along.
    for (int y : {9, 19, 29}) DrawDottedHLine(port, y, 0, size.x - 1);
    for (int x : mVLines) DrawDottedVLine(port, x, 0, size.y - 2);
}

// ---- large and medium

CLCDPanePEQGraphL::CLCDPanePEQGraphL(CDataStream& stream, CHMIPane* parent) : CLCDPanePEQGraphL(stream, parent, kSize)
{
}

CLCDPanePEQGraphL::CLCDPanePEQGraphL(CHMIPane* parent, CHMIPoint position)
    : CLCDPanePEQGraphL(parent, position, kSize)
{
}

CLCDPanePEQGraphL::CLCDPanePEQGraphL(CDataStream& stream, CHMIPane* parent, CHMIPoint size)
    : CLCDPanePEQGraph(stream, parent, size, PEQGraphRatioTableWide()), CHMIMouseTracker(this)
{
    Layout();
}

CLCDPanePEQGraphL::CLCDPanePEQGraphL(CHMIPane* parent, CHMIPoint position, CHMIPoint size)
    : CLCDPanePEQGraph(parent, position, size, PEQGraphRatioTableWide()), CHMIMouseTracker(this)
{
    Layout();
}

void CLCDPanePEQGraphL::Layout()
{
    CLCDPanePEQGraph::Layout();
    static constexpr int kFreqs[kVLines] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
    for (int i = 0; i < kVLines; ++i) mVLines[i] = GetSize().x - mTable.FindStart(CQ15(kFreqs[i]));
}

// Uses the same row formula as DrawCurve, so the marker height matches a curve value equal to the
// band's gain.
CHMIRect CLCDPanePEQGraphL::GetMarkerRect(int band) const
{
    const CEQGraphBandCurve& curve = mBands[band].curve;
    const int x = GetSize().x - mTable.FindStart(curve.mFreq);
    const int m = PixelsOf(curve.mGain);
    const int y = curve.mGain.Raw() >= 0 ? mHalf - m : mHalf + m;
    return CHMIRect(x - 3, y - 3, x + 4, y + 4);
}

void CLCDPanePEQGraphL::DrawCurve()
{
    CLCDPanePEQGraph::DrawCurve();
    for (int b = 0; b < kMaxBands; ++b) mMarkers[b] = GetMarkerRect(b);
}

void CLCDPanePEQGraphL::DrawHLines(CHMIGraphPort& port)
{
    const CHMIPoint size = GetSize();
    // Multiplying before dividing keeps the lines evenly spread and puts the last one on the
    // bottom row. With 161 rows they are 20 pixels, or 5 dB, apart.
    for (int c = 0; c <= 8; ++c) DrawDottedHLine(port, (size.y - 1) * c / 8, 0, size.x - 1);
}

void CLCDPanePEQGraphL::DrawGrid(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver state(port);
    port.SetForeColor(kGraphGridColor);
    port.SetBackColor(255);
    DrawHLines(port);
    const CHMIPoint size = GetSize();
    for (int x : mVLines) DrawDottedVLine(port, x, 0, size.y - 1);
    // The line helpers left a dotted pattern, which would break up the markers.
    port.SetSolidPattern();
    CHMIPaneClipSaver clip(port, *this);
    // Drawn from the last band to the first, so band 0 lies on top. This agrees with
    // PickEQBandMarker, which takes the lowest band among equal distances.
    for (int b = kMaxBands - 1; b >= 0; --b) {
        const CHMIRect r = GetMarkerRect(b);
        DrawEQBandMarker(port, r.left, r.top, b >= 4, EQBandMarkerColor(b));
    }
}

void CLCDPanePEQGraphL::BeginDrag(CHMIPoint press)
{
    for (int b = 0; b < kMaxBands; ++b) mMarkers[b] = GetMarkerRect(b);
    mPicked = PickEQBandMarker(mMarkers, kMaxBands, press, kEQBandPickMargin, mDragOffset);
}

// Returns 0 when the lock refuses the drag, and 1 otherwise, even with no band picked. A null
// mLock means the drag is not restricted.
int CLCDPanePEQGraphL::Drag(CHMIPoint point)
{
    if (mLock && CUICtrlLock::CheckLocked(*mLock)) return 0;
    if (mPicked < 0) return 1;
    const CHMIPoint size = GetSize();
    const int x = std::clamp<int>(point.x + mDragOffset.x, 0, size.x);
    const int y = std::clamp<int>(point.y + mDragOffset.y, 0, size.y - 1);
    SPEQBandRecord record;
    // The record is read first so that type, Q and the active flag go back unchanged with the new
    // gain and frequency.
    GetBand(mPicked, record);
    // The inverse of GetMarkerRect: with mHalf 80 and 4 pixels per dB, row 56 gives 24 / 4 = 6 dB.
    record.prm.SetGain(CQ15((mHalf - y) / mScale));
    // The product keeps the ratio's 15 fraction bits, so there is no shift: a ratio of 0.5 is
    // 11100 Hz. The largest value, 22200 * 32768, still fits in 32 bits.
    record.prm.SetFreq(CQ15::FromRaw(CQ15::Low32(static_cast<int64_t>(mTable.GetRatio(x).Raw() * 22200.0))));
    SetBand(mPicked, record);
    return 1;
}

CLCDPanePEQGraphM::CLCDPanePEQGraphM(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePEQGraphL(stream, parent, kSize)
{
}

CLCDPanePEQGraphM::CLCDPanePEQGraphM(CHMIPane* parent, CHMIPoint position) : CLCDPanePEQGraphL(parent, position, kSize)
{
}

void CLCDPanePEQGraphM::DrawHLines(CHMIGraphPort& port)
{
    const CHMIPoint size = GetSize();
    // Half as many steps as the large graph: with 41 rows the lines are 10 pixels, or 10 dB,
    // apart.
    for (int c = 0; c <= 4; ++c) DrawDottedHLine(port, (size.y - 1) * c / 4, 0, size.x - 1);
}

// ---- labels

const uint8_t* PEQGraphFreqLabelsL()
{
    // Built on the first call and kept in a static, so the returned pointer stays valid after the
    // function returns.
    static const std::vector<uint8_t> script = MakeEQGraphLabelScript(
        -1, {{"20", -1, 0}, {"50", 79, 0}, {"100", 137, 0}, {"200", 196, 0}, {"500", 276, 0}, {"1k", 340, 0},
             {"2k", 399, 0}, {"5k", 479, 0}, {"10k", 537, 0}, {"20k", 596, 0}});
    return script.data();
}

const uint8_t* PEQGraphDBLabelsL()
{
    // The labels step by 20 pixels for 5 dB, the spacing of the nine lines of a graph 161 rows
    // high. Some signs are separate labels, placed closer to their digits.
    static const std::vector<uint8_t> script = MakeEQGraphLabelScript(
        -1, {{"+20", -1, 0}, {"+", -1, 20}, {"15", 6, 20}, {"+", -1, 40}, {"10", 6, 40}, {"+5", -1, 60}, {"0", 5, 80},
             {"-5", 0, 100}, {"-", 0, 120}, {"10", 6, 120}, {"-", 0, 140}, {"15", 6, 140}, {"-20", 0, 160}});
    return script.data();
}

const uint8_t* PEQGraphDBLabelsM()
{
    static const std::vector<uint8_t> script = MakeEQGraphLabelScript(
        -1, {{"+20", -1, 0}, {"+", -1, 10}, {"10", 6, 10}, {"0", 5, 20}, {"-", 0, 30}, {"10", 6, 30}, {"-20", 0, 40}});
    return script.data();
}

const uint8_t* PEQGraphFreqLabelsS()
{
    static const std::vector<uint8_t> script = MakeEQGraphLabelScript(
        -1, {{"20", -1, 0}, {"50", 35, 0}, {"100", 60, 0}, {"200", 86, 0}, {"500", 122, 0}, {"1k", 153, 0},
             {"2k", 179, 0}, {"5k", 215, 0}, {"10k", 241, 0}, {"20k", 267, 0}});
    return script.data();
}
