/*
 * Draws equaliser and filter responses as filled one-bit images with a grid on top, and supplies
 * the band markers and frequency labels that go with them. On a draw, the base pane checks whether
 * an update is flagged or a band is dirty, asks the derived pane's GetResponse for each column,
 * scales the decibels to rows and renders the image; otherwise it copies the image it has. Reading
 * the band curves clears their dirty flags, so each pane has to read all the bands its
 * IsUpdateNeeded looks at. Colours are applied while copying, so a colour change needs no new
 * rendering.
 */
#include "console/widgets/graphs/LCDPaneEQGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIScript.h"

// ---- the one-bit curve image

namespace {

void SetBit(CHMIGraphDevice& device, int x, int y)
{
    if (y < 0 || y >= device.Height()) return;
    *device.GetPixelAddress(x, y) |= static_cast<uint8_t>(0x80u >> (x & 7));
}

}  // namespace

void RenderEQCurveImage(CHMIOffScreen1& image, const int* rows, int half)
{
    CHMIGraphDevice& device = image.Device();
    uint8_t* pixels = device.Pixels();
    const int w = device.Width(), h = device.Height();
    if (!pixels || w <= 0 || h <= 0) return;
    const int rowBytes = device.RowBytes();
    std::memset(pixels, 0, static_cast<size_t>(rowBytes) * h);

    // Each column gets a start mark and an end mark, and the pass below fills from the first up to
    // the row before the second. With half = 20, d = 5 marks rows 5 and 21 and fills 5 to 20; d =
    // 30 marks 20 and 30 and fills 20 to 29. The row half is thus filled in either case. For d at
    // or beyond h the end mark is left out and the fill runs to the bottom.
    for (int x = 0; x < w; ++x) {
        const int d = rows[x];
        if (d < half) {
            SetBit(device, x, std::max(d, 0));
            SetBit(device, x, half + 1);
        } else if (d == half) {
            SetBit(device, x, half);
            SetBit(device, x, half + 1);
        } else {
            SetBit(device, x, half);
            if (d < h) SetBit(device, x, d);
        }
    }

    // Column-wise running exclusive-or, a 32-bit word at a time.
    const int words = rowBytes / 4;
    // The rows must be taken from top to bottom, since each one combines with the finished row
    // above. Only whole words are processed, so rowBytes has to be a multiple of four for the
    // right edge to be filled.
    for (int y = 1; y < h; ++y) {
        auto* above = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y - 1) * rowBytes);
        auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * rowBytes);
        for (int i = 0; i < words; ++i) row[i] ^= above[i];
    }
    device.AddDirty(0, 0, w - 1, h - 1);
}

bool EQCurveImageBit(CHMIOffScreen1& image, int x, int y)
{
    CHMIGraphDevice& device = image.Device();
    if (!device.Pixels() || x < 0 || y < 0 || x >= device.Width() || y >= device.Height()) return false;
    return (*device.GetPixelAddress(x, y) & (0x80u >> (x & 7))) != 0;
}

void DrawEQBandMarker(CHMIGraphPort& port, int x, int y, bool filled, int color)
{
    static constexpr uint8_t kHollow[7] = {0x10, 0x38, 0x6C, 0xC6, 0x6C, 0x38, 0x10};
    static constexpr uint8_t kFilled[7] = {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10};
    const uint8_t* rows = filled ? kFilled : kHollow;
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(color);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (rows[r] & (0x80u >> c)) port.DrawPoint(x + c, y + r);
}

// Picks the marker whose centre is nearest by horizontal plus vertical distance, the lower index
// winning a tie, and then accepts it only if the press lies within its rectangle widened by
// margin. offset is the centre minus the press, so adding it to later pointer positions keeps the
// marker from jumping; it is left untouched when -1 is returned.
int PickEQBandMarker(const CHMIRect* markers, int count, CHMIPoint press, int margin, CHMIPoint& offset)
{
    int nearest = -1, best = 0;
    for (int b = 0; b < count; ++b) {
        const int distance = std::abs(markers[b].left + 3 - press.x) + std::abs(markers[b].top + 3 - press.y);
        if (nearest < 0 || distance < best) nearest = b, best = distance;
    }
    if (nearest < 0) return -1;
    CHMIRect reach = markers[nearest];
    reach.Inset(-margin, -margin);
    if (!reach.Contains(press)) return -1;
    offset = CHMIPoint(markers[nearest].left + 3 - press.x, markers[nearest].top + 3 - press.y);
    return nearest;
}

// ---- the base pane

CLCDPaneEQGraphBase::CLCDPaneEQGraphBase(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table)
    : CHMIPaneRect(stream, parent), mTable(table), mDelay(this, kGraphRedrawDelayMs)
{
    // The pane's width becomes the column count, so a table shared by several panes follows the
    // width set last.
    if (mTable) mTable->SetCount(GetSize().x);
    FitImage(mImage);
}

CLCDPaneEQGraphBase::CLCDPaneEQGraphBase(CHMIPane* parent, const CHMIRect& rect, CEQGraphRatioTable* table)
    : CHMIPaneRect(parent), mTable(table), mDelay(this, kGraphRedrawDelayMs)
{
    SetRect(rect);
    if (mTable) mTable->SetCount(GetSize().x);
    FitImage(mImage);
}

// A replaced image has lost its curve, so a caller must render into it before it is copied to the
// screen.
void CLCDPaneEQGraphBase::FitImage(std::unique_ptr<CHMIOffScreen1>& image)
{
    const CHMIPoint size = GetSize();
    if (image && image->Device().Width() == size.x && image->Device().Height() == size.y) return;
    image = std::make_unique<CHMIOffScreen1>(CHMIPoint(std::max<int>(size.x, 0), std::max<int>(size.y, 0)));
}

void CLCDPaneEQGraphBase::DrawSelf(CHMIGraphPort& port)
{
    // While the delay is pending the curve is neither recalculated nor copied and only the grid is
    // drawn, so a run of quick changes costs one calculation at the end.
    if (!mDelay.IsPending()) {
        if (mUpdateNeeded || IsUpdateNeeded()) {
            mUpdateNeeded = false;
            DrawCurve();
        }
        port.SetForeColor(mCurveColor);
        port.SetBackColor(mBackColor);
        CopyCurveImage(*mImage, port, mImagePos);
    }
    DrawGrid(port);
}

void CLCDPaneEQGraphBase::RenderValues(CHMIOffScreen1& image, const CQ15* values)
{
    const int w = image.Device().Width(), h = image.Device().Height();
    const int half = h / 2;
    mColumnRows.resize(static_cast<size_t>(std::max(w, 0)));
    for (int x = 0; x < w; ++x) {
        // |v| x half / range in fixed point, rounded; 64-bit so that a deep
        // cut cannot wrap into a boost.
        const int64_t scaled = std::abs(int64_t{values[x].Raw()}) * half / mRange;
        // Bit 14 is the half-pixel bit and rounds the result up. With half = 30 and mRange = 20, 5
        // dB scales to 7.5 pixels and becomes 8. The limit of h + 1 on the next line keeps the
        // number within int while still reaching past the image.
        const int64_t pixels = (scaled >> 15) + ((scaled >> 14) & 1);
        mColumnRows[x] = EQCurveRow(values[x], static_cast<int>(std::min<int64_t>(pixels, h + 1)), half);
    }
    RenderEQCurveImage(image, mColumnRows.data(), half);
}

void CLCDPaneEQGraphBase::DrawCurve()
{
    FitImage(mImage);
    const int w = mImage->Device().Width();
    mColumnValues.resize(static_cast<size_t>(std::max(w, 0)));
    for (int x = 0; x < w; ++x) mColumnValues[x] = GetResponse(x);
    RenderValues(*mImage, mColumnValues.data());
}

void CLCDPaneEQGraphBase::CopyCurveImage(CHMIOffScreen1& image, CHMIGraphPort& port, CHMIPoint at)
{
    image.CopyTo(image.GetBounds(), port, at);
}

// ---- channel EQ

CLCDPaneEQGraph::CLCDPaneEQGraph(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table)
    : CLCDPaneEQGraphBase(stream, parent, table)
{
    for (CEQGraphBandCurve& band : mBands) band.SetRatioTable(table);
    FitImage(mFilterImage);
}

CLCDPaneEQGraph::CLCDPaneEQGraph(CHMIPane* parent, const CHMIRect& rect, CEQGraphRatioTable* table)
    : CLCDPaneEQGraphBase(parent, rect, table)
{
    for (CEQGraphBandCurve& band : mBands) band.SetRatioTable(table);
    FitImage(mFilterImage);
}

CQ15 CLCDPaneEQGraph::GetResponse(int column)
{
    // Band 0 is the filter; when shown separately it is left out of the sum.
    CQ15 sum = mSeparateFilter ? CQ15(0) : mBands[0].GetValue(column);
    for (int b = 1; b < kBands; ++b) sum += mBands[b].GetValue(column);
    return sum;
}

bool CLCDPaneEQGraph::IsUpdateNeeded()
{
    return std::any_of(std::begin(mBands), std::end(mBands), [](const CEQGraphBandCurve& b) { return b.IsDirty(); });
}

// The second pass draws band 0 into its own image. It is also what clears that band's dirty flag,
// which would otherwise make every draw recalculate the curves.
void CLCDPaneEQGraph::DrawCurve()
{
    CLCDPaneEQGraphBase::DrawCurve();
    if (!mSeparateFilter) return;
    FitImage(mFilterImage);
    const int w = mFilterImage->Device().Width();
    mColumnValues.resize(static_cast<size_t>(std::max(w, 0)));
    for (int x = 0; x < w; ++x) mColumnValues[x] = mBands[0].GetValue(x);
    RenderValues(*mFilterImage, mColumnValues.data());
}

void CLCDPaneEQGraph::DrawSelf(CHMIGraphPort& port)
{
    CLCDPaneEQGraphBase::DrawSelf(port);
    if (!mSeparateFilter || mDelay.IsPending()) return;
    port.SetForeColor(mOnColor);
    port.SetBackColor(255);
    CopyCurveImage(*mFilterImage, port, mImagePos);
}

// ---- eight bands

CLCDPaneEQGraph8::CLCDPaneEQGraph8(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table)
    : CLCDPaneEQGraphBase(stream, parent, table)
{
    for (CEQGraphBandCurve& band : mBands) band.SetRatioTable(table);
}

CLCDPaneEQGraph8::CLCDPaneEQGraph8(CHMIPane* parent, const CHMIRect& rect, CEQGraphRatioTable* table)
    : CLCDPaneEQGraphBase(parent, rect, table)
{
    for (CEQGraphBandCurve& band : mBands) band.SetRatioTable(table);
}

CQ15 CLCDPaneEQGraph8::GetResponse(int column)
{
    CQ15 sum(0);
    for (CEQGraphBandCurve& band : mBands) sum += band.GetValue(column);
    return sum;
}

bool CLCDPaneEQGraph8::IsUpdateNeeded()
{
    return std::any_of(std::begin(mBands), std::end(mBands), [](const CEQGraphBandCurve& b) { return b.IsDirty(); });
}

// ---- key-in filter

CLCDPaneKeyInFltGraph::CLCDPaneKeyInFltGraph(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table)
    : CLCDPaneEQGraphBase(stream, parent, table), mBand(table), mSwitch(this), mType(this), mFreq(this), mQ(this)
{
}

CLCDPaneKeyInFltGraph::CLCDPaneKeyInFltGraph(CHMIPane* parent, const CHMIRect& rect, CEQGraphRatioTable* table)
    : CLCDPaneEQGraphBase(parent, rect, table), mBand(table), mSwitch(this), mType(this), mFreq(this), mQ(this)
{
}

void CLCDPaneKeyInFltGraph::ReadRest(CDataStream& stream)
{
    CLCDPaneEQGraphBase::ReadRest(stream);
    UpdateBand();
}

CQ15 CLCDPaneKeyInFltGraph::GetResponse(int column) { return mBand.GetValue(column) - mOffset; }

// Derives everything the graph shows from the four parameters. Only the band-pass takes its Q from
// mQ, in hundredths, so 141 means 1.41; an unlisted type is drawn flat. SetPrm must come before
// the offset is worked out, because that uses the band's limited Q. Switching the filter off
// changes the colour but keeps the curve.
void CLCDPaneKeyInFltGraph::UpdateBand()
{
    CEQGraphBandPrm prm;
    prm.SetFreq(CQ15(mFreq.GetValue()));
    switch (mType.GetValue()) {
    case 2:
        mBand.SetFilterType(kEQCalcBPF2);
        prm.SetQ(CQ15(mQ.GetValue() / 100.0));
        break;
    case 3:
        mBand.SetFilterType(kEQCalcLPF2);
        // With this Q the response at the corner frequency is about -3 dB: 1 / 0.71^2 is 1.98, or
        // 2.97 dB.
        prm.SetQ(CQ15(0.71));
        break;
    case 0:
        mBand.SetFilterType(kEQCalcHPF2);
        prm.SetQ(CQ15(0.71));
        break;
    default: mBand.SetFilterType(kEQCalcFlat); break;
    }
    mBand.SetPrm(prm);
    mCurveColor = mSwitch.GetValue() != 0 ? mOnColor : mOffColor;
    // The band-pass peak (20 log10 Q) is lifted off so that the peak reads 0 dB.
    mOffset = mBand.GetCalc() == GetEQGraphCalc(kEQCalcBPF2)
                  ? GetEQGraphCalc(kEQCalcBPF2)->CalcResponse(CQ15(0), CQ15(0), mBand.mQ)
                  : CQ15(0);
}

void CLCDPaneKeyInFltGraph::OnChange()
{
    // The band is updated at once, but its columns are recalculated only at the next draw.
    UpdateBand();
    Invalidate();
}

void CLCDPaneKeyInFltGraph::OnSubChange(CPrmListener*) { OnChange(); }

// ---- grid

CLCDGraphScaleDraw::CLCDGraphScaleDraw() : mHPattern(&gHMIPatternEvenColumns), mVPattern(&gHMIPatternEvenRows)
{
    // A negative entry ends the list of vertical lines; DrawScale stops at the first one.
    std::fill(std::begin(mLines), std::end(mLines), -1);
}

void CLCDGraphScaleDraw::DrawScale(CHMIGraphPort& port, CHMIPoint size, int count) const
{
    CHMIGraphPortStateSaver state(port);
    port.SetForeColor(kGraphGridColor);
    port.SetBackColor(255);
    port.SetPattern(mHPattern);
    // The lines divide the height evenly: 5 lines over 40 pixels lie at 0, 10, 20, 30 and 40.
    // Fewer than two draw nothing, which also avoids dividing by zero.
    for (int i = 0; i < count && count > 1; ++i) {
        const int y = i * size.y / (count - 1);
        port.DrawHLine(-mExtension, y, mExtension + size.x + 1);
    }
    port.SetPattern(mVPattern);
    for (int x : mLines) {
        if (x < 0) break;
        port.DrawVLine(x, 1, size.y - 1);
    }
}

void CLCDGraphScaleDraw5::SetWidth(int width)
{
    const double decades = std::log(1000.0);
    mLines[0] = 0;
    // The factors are frequencies relative to 20 Hz on an axis spanning a ratio of 1000, so 5, 50
    // and 500 stand for 100 Hz, 1 kHz and 10 kHz. A width of 130 puts them at 30, 73 and 116,
    // between the end lines at 0 and 129.
    mLines[1] = static_cast<int>(width * std::log(5.0) / decades);
    mLines[2] = static_cast<int>(width * std::log(50.0) / decades);
    mLines[3] = static_cast<int>(width * std::log(500.0) / decades);
    mLines[4] = width - 1;
    std::fill(std::begin(mLines) + 5, std::end(mLines), -1);
}

// ---- labels

std::vector<uint8_t> MakeEQGraphLabelScript(int color, std::initializer_list<SEQGraphLabel> labels)
{
    CHMIScriptWriter w;
    w.U8(30).Ref(static_cast<const CHMITextFont*>(&gLCDTextFont5x9pl));
    // A negative colour writes no colour bytes, leaving the script without a colour setting of its
    // own.
    if (color >= 0) w.U8(4).U8(static_cast<uint8_t>(color)).U8(255);
    for (const SEQGraphLabel& label : labels) w.U8(31).Point(HMIPt(label.x, label.y)).Ref(label.text);
    w.U8(0);
    return w.TakeBytes();
}

const uint8_t* EQGraphSmallFreqLabels()
{
    // Built on the first call and kept, so the returned pointer stays valid between draws.
    static const std::vector<uint8_t> script =
        MakeEQGraphLabelScript(10, {{"20", 0, 0}, {"100", 26, 0}, {"1k", 69, 0}, {"10k", 104, 0}, {"20k", 122, 0}});
    return script.data();
}
