// Level-meter panes: a pane that listens to one meter slot and draws its bar
// from a pair of segment images, with a peak mark, an over block and a
// frame, redrawing only the rows that changed; a four-state level indicator
// and a clip lamp.
//
// A pane-script entry holds the pane's point and an int16 meter slot (-1 or
// a slot outside 0..438: the empty meter, never redrawn); a following
// MeterOffset item may attach the pane to a meter offset.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/meters/LevelMeter.h"
#include "console/widgets/meters/LevelMeterSegImg.h"

// The level-to-pixel maps of the bar sizes and scales.
enum class LvMeterScale : int {
    None = -1,
    VS,      // 37 px: VS and GrVS
    GrVSS,   // 13 px
    VM,      // 121 px: VM and GrVM
    VL,      // 301 px
    VL_BBC,  // 301 px
    VL_NORDIC,
};
// The bar height in pixels of a level (0 for levels <= 0).
int LevelMeterPixels(LvMeterScale scale, int level);

class CLCDPaneLvMeter : public CHMIPane, public CLevelMeterListenerU {
public:
    // Pane part, then the int16 slot, bound at once.
    CLCDPaneLvMeter(CDataStream& stream, CHMIPane* parent);
    // Pane part only, bound to `index`.
    CLCDPaneLvMeter(CDataStream& stream, CHMIPane* parent, int index);
    ~CLCDPaneLvMeter() override;

    // Redraws what changed since the last drawing.
    virtual void UpdateMeter() {}
    // The meter's shown level, with its held peak and over state.
    virtual int GetLevels(CLevelMeter& meter, int* peak, bool* over);
    virtual void DrawFrame(CHMIGraphPort& /*port*/) {}
    virtual void DrawBar(CHMIGraphPort& /*port*/, CLevelMeter& /*meter*/) {}
    virtual void DrawOver(CHMIGraphPort& /*port*/, CLevelMeter& /*meter*/) {}
    // The device rectangle to redraw for the new level and peak heights.
    virtual CHMIRect GetBarRect(int /*levelPx*/, int /*peakPx*/) { return GetGlobalRect(); }

    void OnLevelChanged() override { UpdateMeter(); }
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int index)
    {
        w.Point(position).I16(static_cast<int16_t>(index));
    }

protected:
    // True while drawing reaches the LCD (the window is open, the pane shown).
    bool CanDraw();
    // Brings the drawn state up to the meter without drawing (full redraws).
    virtual void TakeLevels() {}
};

// The meter pane built last (for the items and code that configure it).
extern CLCDPaneLvMeter* gLastLevelMeterPane;

// A bar from a segment image.
class CLCDPaneLvMeterBmp : public CLCDPaneLvMeter {
public:
    using CLCDPaneLvMeter::CLCDPaneLvMeter;

    void UpdateMeter() override;
    void OnBound() override { RefreshMeter(); }
    void RefreshMeter() { UpdateMeter(); }
    virtual int LevelToPixels(int level) { return LevelMeterPixels(mScale, level); }

    int GetLevelPx() const { return mLevelPx; }
    int GetPeakPx() const { return mPeakPx; }
    bool GetOverDrawn() const { return mOverDrawn; }
    CHMIPoint GetBarPosition() const { return CHMIPoint(mBarX, mBarY); }
    int GetBarHeight() const { return mBarHeight; }

protected:
    void Configure(const CLevelMeterSegImg& images, LvMeterScale scale, int width, int height, int barX, int barY);
    void TakeLevels() override;
    // Rows first..first+count-1 of `image` at row `first` of the bar.
    void DrawBarRows(CHMIGraphPort& port, const CHMIBitmap* image, int first, int count);
    // The bar rows h - hi .. h - lo on the device.
    CHMIRect BarRows(int lo, int hi);

    const CHMIBitmap* mOffImage = nullptr;
    const CHMIBitmap* mOnImage = nullptr;
    int16_t mBarX = 0;
    int16_t mBarY = 0;
    int mBarWidth = 0;
    int mBarHeight = 0;
    int mLevelPx = 0;
    int mPeakPx = 0;
    bool mOverDrawn = false;
    LvMeterScale mScale = LvMeterScale::None;
};

// A vertical bar with a peak mark and an over block.
class CLCDPaneLvMeterBmpV : public CLCDPaneLvMeterBmp {
public:
    using CLCDPaneLvMeterBmp::CLCDPaneLvMeterBmp;

    CHMIRect GetBarRect(int levelPx, int peakPx) override;
    void DrawFrame(CHMIGraphPort& port) override;
    void DrawBar(CHMIGraphPort& port, CLevelMeter& meter) override;
    void DrawOver(CHMIGraphPort& port, CLevelMeter& meter) override;
    virtual const CHMIBitmap* GetFrameImage() const { return mFrame; }

protected:
    void SetOverBlock(int x, int y, int height);
    void SetFrame(int width, bool leftEdge);

    int16_t mOverX = 0;
    int16_t mOverY = 0;
    int mOverHeight = 0;
    const CHMIBitmap* mFrame = nullptr;
};

// A gain-reduction bar: no peak mark, no over block.
class CLCDPaneLvMeterBmpGrV : public CLCDPaneLvMeterBmp {
public:
    using CLCDPaneLvMeterBmp::CLCDPaneLvMeterBmp;

    CHMIRect GetBarRect(int levelPx, int peakPx) override;
    void DrawFrame(CHMIGraphPort& port) override;
    void DrawBar(CHMIGraphPort& port, CLevelMeter& meter) override;
    virtual const CHMIBitmap* GetFrameImage() const { return mFrame; }

protected:
    void SetFrame(int width) ;

    const CHMIBitmap* mFrame = nullptr;
};

// ---- the bar panes

class CLCDPaneLvMeterVS : public CLCDPaneLvMeterBmpV {
public:
    CLCDPaneLvMeterVS(CDataStream& stream, CHMIPane* parent);
    // Built by screen code: bound to `index`, moved by `offset` (x in the low
    // 16 bits, y in the high 16 bits).
    CLCDPaneLvMeterVS(CHMIPane* parent, uint32_t offset, int index);

protected:
    void Setup(int width, int barX);
};
class CLCDPaneLvMeterVSF : public CLCDPaneLvMeterVS {
public:
    CLCDPaneLvMeterVSF(CDataStream& stream, CHMIPane* parent);
    CLCDPaneLvMeterVSF(CHMIPane* parent, uint32_t offset, int index);
};
class CLCDPaneLvMeterVSF_L : public CLCDPaneLvMeterVSF {
public:
    CLCDPaneLvMeterVSF_L(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVSF_R : public CLCDPaneLvMeterVSF {
public:
    CLCDPaneLvMeterVSF_R(CDataStream& stream, CHMIPane* parent);
};

class CLCDPaneLvMeterVMF : public CLCDPaneLvMeterBmpV {
public:
    CLCDPaneLvMeterVMF(CDataStream& stream, CHMIPane* parent);

protected:
    void Setup(int width, int barX, int frameWidth, bool leftEdge);
};
class CLCDPaneLvMeterVMF_L : public CLCDPaneLvMeterVMF {
public:
    CLCDPaneLvMeterVMF_L(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVMF_R : public CLCDPaneLvMeterVMF {
public:
    CLCDPaneLvMeterVMF_R(CDataStream& stream, CHMIPane* parent);
};

// The large bars: 319 rows, the bar at row 16, an over block 4 rows high.
class CLCDPaneLvMeterVLF : public CLCDPaneLvMeterBmpV {
public:
    CLCDPaneLvMeterVLF(CDataStream& stream, CHMIPane* parent);

protected:
    enum Variant { kFull, kLeft, kCentre, kRight };
    void Setup(const CLevelMeterSegImg& images, LvMeterScale scale, Variant variant);
};
class CLCDPaneLvMeterVLF_L : public CLCDPaneLvMeterVLF {
public:
    CLCDPaneLvMeterVLF_L(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVLF_C : public CLCDPaneLvMeterVLF {
public:
    CLCDPaneLvMeterVLF_C(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVLF_R : public CLCDPaneLvMeterVLF {
public:
    CLCDPaneLvMeterVLF_R(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVLF_BBC : public CLCDPaneLvMeterVLF {
public:
    CLCDPaneLvMeterVLF_BBC(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVLF_BBC_L : public CLCDPaneLvMeterVLF_BBC {
public:
    CLCDPaneLvMeterVLF_BBC_L(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVLF_BBC_C : public CLCDPaneLvMeterVLF_BBC {
public:
    CLCDPaneLvMeterVLF_BBC_C(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVLF_BBC_R : public CLCDPaneLvMeterVLF_BBC {
public:
    CLCDPaneLvMeterVLF_BBC_R(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVLF_NORDIC : public CLCDPaneLvMeterVLF {
public:
    CLCDPaneLvMeterVLF_NORDIC(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVLF_NORDIC_L : public CLCDPaneLvMeterVLF_NORDIC {
public:
    CLCDPaneLvMeterVLF_NORDIC_L(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVLF_NORDIC_C : public CLCDPaneLvMeterVLF_NORDIC {
public:
    CLCDPaneLvMeterVLF_NORDIC_C(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVLF_NORDIC_R : public CLCDPaneLvMeterVLF_NORDIC {
public:
    CLCDPaneLvMeterVLF_NORDIC_R(CDataStream& stream, CHMIPane* parent);
};

class CLCDPaneLvMeterGrVS : public CLCDPaneLvMeterBmpGrV {
public:
    CLCDPaneLvMeterGrVS(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterGrVSF : public CLCDPaneLvMeterGrVS {
public:
    CLCDPaneLvMeterGrVSF(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterGrVSSF : public CLCDPaneLvMeterBmpGrV {
public:
    CLCDPaneLvMeterGrVSSF(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterGrVMF : public CLCDPaneLvMeterBmpGrV {
public:
    CLCDPaneLvMeterGrVMF(CDataStream& stream, CHMIPane* parent);
};

// ---- indicator and clip lamp

// A 10 x 10 four-state indicator of the shown level; bound by code
// (SetMeterIndex), it reads no slot from its script.
class CLCDPaneLevelIndi : public CLCDPaneLvMeter {
public:
    CLCDPaneLevelIndi(CDataStream& stream, CHMIPane* parent);

    // 0 up to 16384 (below -48 dB), 1 up to 26624, 2 up to 32768, 3 at full scale.
    static int LevelToImage(int level);
    void SetMeterIndex(int index);
    void UpdateMeter() override;
    void OnBound() override {}
    void DrawBar(CHMIGraphPort& port, CLevelMeter& meter) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void ReadRest(CDataStream& stream) override;
    int GetImageNumber() const { return mImage; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }

private:
    int mIndex = -1;
    int mImage = 0;
};

// A clip lamp: lit while the meter's over indication is.
class CLCDPaneClipIndi : public CLCDPaneLvMeter {
public:
    CLCDPaneClipIndi(CDataStream& stream, CHMIPane* parent);

    void UpdateMeter() override;
    void OnBound() override { UpdateMeter(); }
    void DrawOver(CHMIGraphPort& port, CLevelMeter& meter) override;
    void DrawSelf(CHMIGraphPort& port) override;
    bool GetLampState() const { return mState; }

protected:
    const CHMIBitmap* mLamp = nullptr;
    bool mState = false;
};
class CLCDPaneClipIndi1 : public CLCDPaneClipIndi {
public:
    CLCDPaneClipIndi1(CDataStream& stream, CHMIPane* parent);
};
