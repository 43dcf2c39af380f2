// EQ and filter graph panes: the summed response of a set of bands, drawn as
// a filled curve between the response and the 0 dB row over a logarithmic
// 20 Hz - 20 kHz axis and +-20 dB.  The curve is rendered into a one-bit
// image, again only when a band changed, and copied to the LCD; redraws are
// delayed by 20 ms so that a burst of changes costs one.
//
// The channel-bound variants are in LCDPaneEQGraphCh.h.  The grid painter
// and the small graphs' frequency labels are here for the screens that put
// a grid under a curve.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/graphs/EQGraphCalc.h"
#include "console/widgets/graphs/GraphLook.h"
#include "console/widgets/lcd/LCDDelayPaneDraw.h"
#include "console/params/notify/PrmListener.h"

// ---- the one-bit curve image

// Clears the image, then for each column x marks the curve row rows[x]
// against the 0 dB row `half` (a boost: rows rows[x] and half + 1; no
// change: half and half + 1; a cut: half and rows[x]) and fills each column
// with the running exclusive-or from the top, which lights the rows from
// the curve to the 0 dB row.
void RenderEQCurveImage(CHMIOffScreen1& image, const int* rows, int half);
// The row of a response of v dB at `pixels` pixels for |v| (a boost rises
// from half, a cut falls from half + 1).
inline int EQCurveRow(CQ15 v, int pixels, int half) { return v.Raw() >= 0 ? half - pixels : half + 1 + pixels; }
// Whether a pixel of a one-bit image is set (false outside it).
bool EQCurveImageBit(CHMIOffScreen1& image, int x, int y);

// The 7 x 7 band marker (bands 1-4 hollow, 5-8 filled) with its top-left
// corner at (x, y), in the port's clip.
void DrawEQBandMarker(CHMIGraphPort& port, int x, int y, bool filled, int color);
// The band whose marker centre is nearest to the press (city-block distance,
// the first of equals) when the press lies within `margin` pixels of its
// rectangle, with offset = centre - press; else -1.
int PickEQBandMarker(const CHMIRect* markers, int count, CHMIPoint press, int margin, CHMIPoint& offset);
// The margin of the panes that pick a marker.
inline constexpr int kEQBandPickMargin = 10;
// The marker colours of bands 0-7: 56, 57, 58, 59, 56, 57, 58, 59.
inline int EQBandMarkerColor(int band) { return 56 + (band & 3); }

// ---- the graph panes

class CLCDPaneEQGraphBase : public CHMIPaneRect {
public:
    static constexpr int kRangeDB = 20;

    // The script gives x, y, width and height.  The ratio table (not owned)
    // is set to the pane's width, so one table serves graphs of one width.
    CLCDPaneEQGraphBase(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table);
    // Made by code at `rect` of the parent.
    CLCDPaneEQGraphBase(CHMIPane* parent, const CHMIRect& rect, CEQGraphRatioTable* table);

    // The curve (rendered again when needed and the delayed redraw is not
    // counting down), then the grid.
    void DrawSelf(CHMIGraphPort& port) override;
    // A delayed redraw 20 ms later; requests within the delay add nothing.
    void Invalidate() override { mDelay.Request(); }

    virtual void DrawGrid(CHMIGraphPort& /*port*/) {}
    // Renders the curve image from GetResponse.
    virtual void DrawCurve();
    // The dB value plotted in a pixel column.
    virtual CQ15 GetResponse(int column) = 0;
    virtual bool IsUpdateNeeded() = 0;
    // Copies the image: set bits in the port's fore colour, clear bits in its
    // back colour (transparent for 255).
    virtual void CopyCurveImage(CHMIOffScreen1& image, CHMIGraphPort& port, CHMIPoint at);

    CHMIOffScreen1& GetCurveImage() { return *mImage; }
    int GetCurveColor() const { return mCurveColor; }
    const CLCDDelayPaneDraw& GetDelay() const { return mDelay; }
    CEQGraphRatioTable* GetRatioTable() const { return mTable; }
    void SetUpdateNeeded() { mUpdateNeeded = true; }

protected:
    // Renders `image` from one dB value per column.
    void RenderValues(CHMIOffScreen1& image, const CQ15* values);
    // The image again at the pane's size when that changed.
    void FitImage(std::unique_ptr<CHMIOffScreen1>& image);

    CEQGraphRatioTable* mTable;
    std::unique_ptr<CHMIOffScreen1> mImage;
    CLCDDelayPaneDraw mDelay;
    CHMIPoint mImagePos;
    uint8_t mOnColor = kGraphCurveColor;
    uint8_t mOffColor = kGraphOffColor;
    uint8_t mCurveColor = kGraphCurveColor;
    uint8_t mBackColor = kGraphBackColor;
    int mRange = kRangeDB;
    bool mUpdateNeeded = true;
    std::vector<CQ15> mColumnValues;
    std::vector<int> mColumnRows;
};

// A channel EQ: band 0 the high-pass filter, bands 1-4 the EQ bands.  With
// the separate-filter flag the filter is drawn alone in a second image over
// the EQ bands' sum.
class CLCDPaneEQGraph : public CLCDPaneEQGraphBase {
public:
    static constexpr int kBands = 5;

    CLCDPaneEQGraph(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table);
    CLCDPaneEQGraph(CHMIPane* parent, const CHMIRect& rect, CEQGraphRatioTable* table);

    void DrawSelf(CHMIGraphPort& port) override;
    void DrawCurve() override;
    CQ15 GetResponse(int column) override;
    bool IsUpdateNeeded() override;

    CEQGraphBandCurve& GetBand(int band) { return mBands[band]; }
    bool IsFilterSeparate() const { return mSeparateFilter; }
    void SetFilterSeparate(bool on) { mSeparateFilter = on; }
    CHMIOffScreen1& GetFilterImage() { return *mFilterImage; }

protected:
    CEQGraphBandCurve mBands[kBands];
    std::unique_ptr<CHMIOffScreen1> mFilterImage;
    bool mSeparateFilter = false;
};

// Eight bands, summed.
class CLCDPaneEQGraph8 : public CLCDPaneEQGraphBase {
public:
    static constexpr int kBands = 8;

    CLCDPaneEQGraph8(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table);
    CLCDPaneEQGraph8(CHMIPane* parent, const CHMIRect& rect, CEQGraphRatioTable* table);

    CQ15 GetResponse(int column) override;
    bool IsUpdateNeeded() override;

    CEQGraphBandCurve& GetBand(int band) { return mBands[band]; }

protected:
    CEQGraphBandCurve mBands[kBands];
};

// A dynamics key-in filter: one band from four parameters (switch, type,
// frequency, Q) that the dynamics screens bind.  Types: 0 high-pass and 3
// low-pass (Q 0.71), 2 band-pass (Q from its parameter, hundredths, the
// curve lowered so that its peak reads 0 dB), any other flat.
class CLCDPaneKeyInFltGraph : public CLCDPaneEQGraphBase, public CPrmListener {
public:
    CLCDPaneKeyInFltGraph(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table);
    CLCDPaneKeyInFltGraph(CHMIPane* parent, const CHMIRect& rect, CEQGraphRatioTable* table);

    // Updates the band at once.
    void ReadRest(CDataStream& stream) override;
    CQ15 GetResponse(int column) override;
    bool IsUpdateNeeded() override { return mBand.IsDirty(); }
    // Updates the band and asks for the delayed redraw.
    void OnChange() override;
    void OnSubChange(CPrmListener* sub) override;

    // Reads the four parameters into the band.
    void UpdateBand();

    CPrmListener& GetSwitchListener() { return mSwitch; }
    CPrmListener& GetTypeListener() { return mType; }
    CPrmListener& GetFreqListener() { return mFreq; }
    CPrmListener& GetQListener() { return mQ; }
    CEQGraphBandCurve& GetBand() { return mBand; }
    CQ15 GetLevelOffset() const { return mOffset; }

private:
    CEQGraphBandCurve mBand;
    CPrmListenerSub mSwitch;
    CPrmListenerSub mType;
    CPrmListenerSub mFreq;
    CPrmListenerSub mQ;
    CQ15 mOffset;
};

// ---- grid

// Dotted grid lines (colour 17): `count` horizontal lines spread over the
// height, each from -extension to extension + width + 1, and up to eight
// vertical lines (the first -1 ends the list) from y 1 to height - 1.
class CLCDGraphScaleDraw {
public:
    static constexpr int kMaxLines = 8;

    CLCDGraphScaleDraw();
    virtual ~CLCDGraphScaleDraw() = default;

    virtual void SetWidth(int width) = 0;
    void DrawScale(CHMIGraphPort& port, CHMIPoint size, int count) const;

    const int* GetLines() const { return mLines; }
    void SetExtension(int pixels) { mExtension = pixels; }

protected:
    const CHMIPattern* mHPattern;
    const CHMIPattern* mVPattern;
    int mExtension = 0;
    int mLines[kMaxLines];
};

// The decade lines of a 20 Hz - 20 kHz axis: 20 Hz, 100 Hz, 1 kHz, 10 kHz, 20 kHz.
class CLCDGraphScaleDraw5 : public CLCDGraphScaleDraw {
public:
    void SetWidth(int width) override;
};

// A draw script of labels in the 5 x 9 font; with a colour (0-254) the
// labels are drawn in it with no background, else in the port's colours.
struct SEQGraphLabel {
    const char* text;
    int x;
    int y;
};
std::vector<uint8_t> MakeEQGraphLabelScript(int color, std::initializer_list<SEQGraphLabel> labels);
// The frequency labels of the small EQ graphs ("20", "100", "1k", "10k",
// "20k" in the 5 x 9 font, colour 10).
const uint8_t* EQGraphSmallFreqLabels();
