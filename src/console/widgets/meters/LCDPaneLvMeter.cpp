/*
 * Turns meter levels into lit pixel rows with an over block, a small level picture or a clip lamp.
 * A pane keeps what it last showed; an update converts the meter's new values, compares them with
 * that state, and draws when they differ and the pane can be drawn. A full draw of the bar panes
 * reads the levels afresh before painting frame, bar and over block. The concrete panes choose
 * images, scale and geometry in their constructors, where a derived class's setup runs after its
 * base's and replaces it.
 */
#include "console/widgets/meters/LCDPaneLvMeter.h"

#include <algorithm>
#include <array>
#include <vector>

#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/meters/LevelMeterScale.h"

// The pane built last. Deleting that pane leaves null here, not the pane built before it.
CLCDPaneLvMeter* gLastLevelMeterPane = nullptr;

// ---- level to pixels

namespace {

// One map: k = ((L - 1) >> shift) - base; below 0: 0; pieces p0 + floor((k - k0) * num / den).
struct PixelRule {
    int shift;
    int base;
    int entries;    // k = 0 .. entries - 1
    int zeroBelow;  // k below this: 0 pixels
    struct Piece {
        int k0, p0, num, den;
    } pieces[2];
    // In VL_BBC the second piece reaches 61 + 256 * 15 / 16 = 301 at k = 448, and the entries from
    // 449 on stay at that height. Where this equals the entry count, no entry uses it.
    int fullFrom;  // k from here: the full height (or past the table)
    int full;
};

// Indexed by the LvMeterScale value, so the rows must follow the order of the enum. On VS, level
// 24577 gives k = (24576 >> 8) - 64 = 32, where the second piece starts, so 13 pixels; level 32769
// gives k = 64 and 13 + 32 * 3 / 4 = 37.
constexpr PixelRule kRules[] = {
    /* VS */ {8, 64, 65, 0, {{0, 1, 3, 8}, {32, 13, 3, 4}}, 65, 37},
    /* GrVSS */ {10, 0, 33, 16, {{16, 1, 1, 2}, {24, 5, 1, 1}}, 33, 13},
    /* VM */ {7, 128, 129, 0, {{0, 1, 5, 8}, {64, 41, 5, 4}}, 129, 121},
    /* VL */ {6, 256, 257, 0, {{0, 1, 25, 32}, {128, 101, 25, 16}}, 257, 301},
    /* VL_BBC */ {6, 0, 513, 0, {{0, 1, 5, 16}, {192, 61, 15, 16}}, 449, 301},
    /* VL_NORDIC */ {6, 0, 513, 0, {{0, 1, 25, 64}, {128, 51, 25, 32}}, 449, 301},
};

const std::vector<uint16_t>& PixelTable(int scale)
{
    // Built once, on the first call, for all scales. The 6 here and in the loop must match the
    // number of rows in kRules.
    static const std::array<std::vector<uint16_t>, 6> tables = [] {
        std::array<std::vector<uint16_t>, 6> out;
        for (int s = 0; s < 6; ++s) {
            const PixelRule& r = kRules[s];
            for (int k = 0; k < r.entries; ++k) {
                int px = 0;
                if (k >= r.fullFrom)
                    px = r.full;
                else if (k >= r.zeroBelow) {
                    const PixelRule::Piece& p = k >= r.pieces[1].k0 ? r.pieces[1] : r.pieces[0];
                    // Multiplying before dividing keeps the fraction until the end: 5 * 3 / 8 is
                    // 1, while 3 / 8 alone would be 0.
                    px = p.p0 + (k - p.k0) * p.num / p.den;
                }
                out[static_cast<size_t>(s)].push_back(static_cast<uint16_t>(px));
            }
        }
        return out;
    }();
    return tables[static_cast<size_t>(scale)];
}

}  // namespace

int LevelMeterPixels(LvMeterScale scale, int level)
{
    // None has no row in kRules, so it must leave before the scale is used as an index.
    if (scale == LvMeterScale::None || level <= 0) return 0;
    const PixelRule& r = kRules[static_cast<int>(scale)];
    const int k = ((level - 1) >> r.shift) - r.base;
    if (k < 0) return 0;
    const std::vector<uint16_t>& table = PixelTable(static_cast<int>(scale));
    // Levels past the table take its last entry: on VS, level 40000 gives k = 92, which is held at
    // 64 and gives 37 pixels.
    return table[static_cast<size_t>(std::min<int>(k, static_cast<int>(table.size()) - 1))];
}

// ---- CLCDPaneLvMeter

CLCDPaneLvMeter::CLCDPaneLvMeter(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    SetMeterIndex(HMIReadI16(stream));
    gLastLevelMeterPane = this;
}

CLCDPaneLvMeter::CLCDPaneLvMeter(CDataStream& stream, CHMIPane* parent, int index) : CHMIPane(stream, parent)
{
    SetMeterIndex(index);
    gLastLevelMeterPane = this;
}

CLCDPaneLvMeter::~CLCDPaneLvMeter()
{
    // A newer pane may have taken the pointer over, and its entry must survive the end of this
    // one.
    if (gLastLevelMeterPane == this) gLastLevelMeterPane = nullptr;
    Unbind();  // the pane's notices stop before the pane goes
}

// Either output may be null when the caller has no use for it; the shown level is the result.
int CLCDPaneLvMeter::GetLevels(CLevelMeter& meter, int* peak, bool* over)
{
    if (peak) *peak = meter.GetPeak();
    if (over) *over = meter.GetOver();
    return meter.GetShown();
}

bool CLCDPaneLvMeter::CanDraw()
{
    CHMIWindow* window = GetRootWindow();
    return IsVisible() && window && window->IsOpen();
}

void CLCDPaneLvMeter::DrawSelf(CHMIGraphPort& port)
{
    // Comes first so that the stored values are the ones painted below; the next update compares
    // against them.
    TakeLevels();
    CLevelMeter& meter = GetMeterOrEmpty();
    DrawFrame(port);
    DrawBar(port, meter);
    DrawOver(port, meter);
}

// ---- CLCDPaneLvMeterBmp

void CLCDPaneLvMeterBmp::Configure(const CLevelMeterSegImg& images, LvMeterScale scale, int width, int height,
                                   int barX, int barY)
{
    // Can run several times on one pane, once for each constructor level that sets it up; the last
    // call wins.
    mOffImage = images.GetOffImage();
    mOnImage = images.GetOnImage();
    mBarWidth = images.Width();
    mBarHeight = images.Height();
    mScale = scale;
    mBarX = static_cast<int16_t>(barX);
    mBarY = static_cast<int16_t>(barY);
    SetSize(width, height);
    TakeLevels();
}

void CLCDPaneLvMeterBmp::TakeLevels()
{
    int peak = 0;
    bool over = false;
    const int shown = GetLevels(GetMeterOrEmpty(), &peak, &over);
    mLevelPx = LevelToPixels(shown);
    mPeakPx = LevelToPixels(peak);
    mOverDrawn = over;
}

// Compares pixels, not levels, so a level that moves within the same row costs no drawing. Bar and
// over block are checked apart and each is redrawn only for its own change.
void CLCDPaneLvMeterBmp::UpdateMeter()
{
    CLevelMeter& meter = GetMeterOrEmpty();
    int peak = 0;
    bool over = false;
    const int shown = GetLevels(meter, &peak, &over);
    const int levelPx = LevelToPixels(shown);
    const int peakPx = LevelToPixels(peak);
    const bool barChanged = levelPx != mLevelPx || peakPx != mPeakPx;
    const bool overChanged = over != mOverDrawn;
    if (!barChanged && !overChanged) return;
    // A pane that can't draw still follows the meter, so its stored state stays current without
    // touching the port.
    if (!CanDraw()) {
        mLevelPx = levelPx;
        mPeakPx = peakPx;
        mOverDrawn = over;
        return;
    }
    CHMIGraphPortOriginSaver origin(*mPort);
    CHMIGraphPort& port = PreparePort();
    if (barChanged) {
        // The area spans old and new values, so it is worked out before the members are
        // overwritten. Storing first would make GetBarRect see no change and return the whole bar.
        CHMIClipSaver clip(port, GetBarRect(levelPx, peakPx));
        mLevelPx = levelPx;
        mPeakPx = peakPx;
        DrawBar(port, meter);
    }
    if (overChanged) {
        mOverDrawn = over;
        DrawOver(port, meter);
    }
}

// One row number sets both the place in the bar and the row taken from the image, so the on and
// off images must line up row by row.
void CLCDPaneLvMeterBmp::DrawBarRows(CHMIGraphPort& port, const CHMIBitmap* image, int first, int count)
{
    if (count <= 0) return;
    port.MoveTo(mBarX, mBarY + first);
    port.DrawImageRows(image, first, count);
}

// Heights count up from the bottom of the bar, while y counts down from the top. For a bar of 37
// rows at y 10, lo 5 and hi 8 give y 39 to 43; the + 1 takes in the row at y 42, where a peak mark
// of height 5 sits.
CHMIRect CLCDPaneLvMeterBmp::BarRows(int lo, int hi)
{
    const CHMIRect local(mBarX, mBarY + mBarHeight - hi, mBarX + mBarWidth, mBarY + mBarHeight - lo + 1);
    return local.OffsetBy(GetOrigin());
}

// ---- CLCDPaneLvMeterBmpV

void CLCDPaneLvMeterBmpV::SetOverBlock(int x, int y, int height)
{
    mOverX = static_cast<int16_t>(x);
    mOverY = static_cast<int16_t>(y);
    mOverHeight = height;
}

void CLCDPaneLvMeterBmpV::SetFrame(int width, bool leftEdge) { mFrame = GetLevelMeterFrameImage(width, leftEdge); }

// Finds the smallest span of rows covering what moved, comparing the new values with the members,
// which must still hold the old ones. Level 20 to 24 with the peak going from 30 to 31 gives the
// rows for 20 to 31.
CHMIRect CLCDPaneLvMeterBmpV::GetBarRect(int levelPx, int peakPx)
{
    int lo = 0, hi = 0;
    if (levelPx != mLevelPx) {
        lo = std::min(mLevelPx, levelPx);
        hi = std::max(mLevelPx, levelPx);
        if (peakPx != mPeakPx) {
            for (int p : {mPeakPx, peakPx}) {
                // A peak of 0 has no mark, and counting it would stretch the area to the foot of
                // the bar.
                if (p == 0) continue;
                lo = std::min(lo, p);
                hi = std::max(hi, p);
            }
        }
    } else if (peakPx != mPeakPx) {
        lo = std::min(mPeakPx, peakPx);
        hi = std::max(mPeakPx, peakPx);
    } else {
        return BarRows(0, mBarHeight);
    }
    return BarRows(lo, hi);
}

void CLCDPaneLvMeterBmpV::DrawFrame(CHMIGraphPort& port)
{
    const CHMIBitmap* frame = GetFrameImage();
    if (!frame) return;
    port.MoveTo(0, 0);
    // Two frames are drawn, one round the over block and one round the bar, each with a margin of
    // 2 rows. With an over height of 2, a bar at y 10 and a pane height of 49, the first is 6 high
    // and the second runs from y 8 for 41.
    port.DrawImageStretchV(frame, mOverHeight + 4, 0, 5);
    const int top = mBarY - 2;
    port.MoveTo(0, top);
    port.DrawImageStretchV(frame, GetSize().y - top, 0, 5);
}

void CLCDPaneLvMeterBmpV::DrawBar(CHMIGraphPort& port, CLevelMeter& /*meter*/)
{
    const int h = mBarHeight;
    // The level is held to the bar's height, so the two row counts below always add up to h. With
    // h = 37 and a = 10, rows 0 to 26 come from the off image and 27 to 36 from the on image.
    const int a = std::clamp(mLevelPx, 0, h);
    DrawBarRows(port, mOffImage, 0, h - a);
    DrawBarRows(port, mOnImage, h - a, a);
    // The peak is a single lit row on top of the bar drawn before it, so it must come last. A peak
    // beyond the bar's height gets no mark.
    if (mPeakPx > 0 && mPeakPx <= h) DrawBarRows(port, mOnImage, h - mPeakPx, 1);
}

void CLCDPaneLvMeterBmpV::DrawOver(CHMIGraphPort& port, CLevelMeter& /*meter*/)
{
    if (mOverHeight == 0) return;
    port.MoveTo(mOverX, mOverY);
    // The over block has no image of its own: it borrows the top rows of the bar images.
    port.DrawImageRows(mOverDrawn ? mOnImage : mOffImage, 0, mOverHeight);
}

// ---- CLCDPaneLvMeterBmpGrV

void CLCDPaneLvMeterBmpGrV::SetFrame(int width) { mFrame = GetLevelMeterFrameImage(width, true); }

CHMIRect CLCDPaneLvMeterBmpGrV::GetBarRect(int levelPx, int /*peakPx*/)
{
    // A change of the peak alone also lands here and takes the whole bar, as this kind of bar
    // draws no peak mark.
    if (levelPx == mLevelPx) return BarRows(0, mBarHeight);
    return BarRows(std::min(mLevelPx, levelPx), std::max(mLevelPx, levelPx));
}

void CLCDPaneLvMeterBmpGrV::DrawFrame(CHMIGraphPort& port)
{
    const CHMIBitmap* frame = GetFrameImage();
    if (!frame) return;
    port.MoveTo(0, 0);
    port.DrawImageStretchV(frame, GetSize().y, 0, 5);
}

void CLCDPaneLvMeterBmpGrV::DrawBar(CHMIGraphPort& port, CLevelMeter& /*meter*/)
{
    const int h = mBarHeight;
    const int a = std::clamp(mLevelPx, 0, h);
    DrawBarRows(port, mOffImage, 0, h - a);
    DrawBarRows(port, mOnImage, h - a, a);
}

// ---- the bar panes

CLCDPaneLvMeterVS::CLCDPaneLvMeterVS(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeterBmpV(stream, parent)
{
    Setup(11, 2);
}

CLCDPaneLvMeterVS::CLCDPaneLvMeterVS(CHMIPane* parent, uint32_t offset, int index)
    : CLCDPaneLvMeterBmpV(GetDataStreamZero(), parent, index)
{
    Setup(11, 2);
    // The offset packs x in the low 16 bits and y in the high 16, both signed: 0x000A0014 is x 20,
    // y 10, and a low half of 0xFFFE is x -2.
    MoveTo(CHMIPoint(static_cast<int16_t>(offset & 0xFFFF), static_cast<int16_t>(offset >> 16)));
}

void CLCDPaneLvMeterVS::Setup(int width, int barX)
{
    // The height is the bar's y of 10, the 37 pixels the VS scale can reach and 2 rows below: 49.
    // A change to the scale's full height has to be carried over here.
    Configure(LevelMeterSegImgVS(), LvMeterScale::VS, width, 49, barX, 10);
    SetOverBlock(barX, 2, 2);
}

CLCDPaneLvMeterVSF::CLCDPaneLvMeterVSF(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeterVS(stream, parent)
{
    SetFrame(11, true);
}

CLCDPaneLvMeterVSF::CLCDPaneLvMeterVSF(CHMIPane* parent, uint32_t offset, int index)
    : CLCDPaneLvMeterVS(parent, offset, index)
{
    SetFrame(11, true);
}

CLCDPaneLvMeterVSF_L::CLCDPaneLvMeterVSF_L(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeterVSF(stream, parent)
{
    // The base constructors have already set the 11-wide layout. Setup leaves the frame alone, so
    // the matching frame has to be set separately.
    Setup(10, 2);
    SetFrame(10, true);
}

CLCDPaneLvMeterVSF_R::CLCDPaneLvMeterVSF_R(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeterVSF(stream, parent)
{
    Setup(9, 0);
    SetFrame(9, false);
}

CLCDPaneLvMeterVMF::CLCDPaneLvMeterVMF(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeterBmpV(stream, parent)
{
    Setup(11, 2, 11, true);
}

void CLCDPaneLvMeterVMF::Setup(int width, int barX, int frameWidth, bool leftEdge)
{
    // Same sum as for VS: 11 + 121 + 2 = 134. Unlike the VS setup, this one also sets the frame,
    // so the left and right panes need just one call.
    Configure(LevelMeterSegImgVM(), LvMeterScale::VM, width, 134, barX, 11);
    SetOverBlock(barX, 2, 3);
    SetFrame(frameWidth, leftEdge);
}

CLCDPaneLvMeterVMF_L::CLCDPaneLvMeterVMF_L(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeterVMF(stream, parent)
{
    Setup(10, 2, 10, true);
}

CLCDPaneLvMeterVMF_R::CLCDPaneLvMeterVMF_R(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeterVMF(stream, parent)
{
    Setup(9, 0, 9, false);
}

CLCDPaneLvMeterVLF::CLCDPaneLvMeterVLF(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeterBmpV(stream, parent)
{
    Setup(LevelMeterSegImgVL(), LvMeterScale::VL, kFull);
}

void CLCDPaneLvMeterVLF::Setup(const CLevelMeterSegImg& images, LvMeterScale scale, Variant variant)
{
    // pane width, bar x, frame width per variant
    static constexpr int kGeometry[4][3] = {{15, 2, 15}, {13, 2, 14}, {11, 0, 12}, {14, 0, 13}};
    // The variant's value is the row number, so the enum and the table must keep the same order.
    const int* g = kGeometry[variant];
    Configure(images, scale, g[0], 319, g[1], 16);
    SetOverBlock(g[1], 2, 4);
    SetFrame(g[2], variant == kFull || variant == kLeft);
}

// Defines a constructor that repeats Setup with its own images, scale and variant after the base
// has run its own. A NORDIC left pane is thus set up three times: as plain full, NORDIC full and
// NORDIC left. The images argument is pasted onto LevelMeterSegImg to form the function name.
#define YUBO_VLF_PANE(name, base, images, scale, variant)                                \
    name::name(CDataStream& stream, CHMIPane* parent) : base(stream, parent)            \
    {                                                                                    \
        Setup(LevelMeterSegImg##images(), LvMeterScale::scale, variant);                 \
    }
YUBO_VLF_PANE(CLCDPaneLvMeterVLF_L, CLCDPaneLvMeterVLF, VL, VL, kLeft)
YUBO_VLF_PANE(CLCDPaneLvMeterVLF_C, CLCDPaneLvMeterVLF, VL, VL, kCentre)
YUBO_VLF_PANE(CLCDPaneLvMeterVLF_R, CLCDPaneLvMeterVLF, VL, VL, kRight)
YUBO_VLF_PANE(CLCDPaneLvMeterVLF_BBC, CLCDPaneLvMeterVLF, VL_BBC, VL_BBC, kFull)
YUBO_VLF_PANE(CLCDPaneLvMeterVLF_BBC_L, CLCDPaneLvMeterVLF_BBC, VL_BBC, VL_BBC, kLeft)
YUBO_VLF_PANE(CLCDPaneLvMeterVLF_BBC_C, CLCDPaneLvMeterVLF_BBC, VL_BBC, VL_BBC, kCentre)
YUBO_VLF_PANE(CLCDPaneLvMeterVLF_BBC_R, CLCDPaneLvMeterVLF_BBC, VL_BBC, VL_BBC, kRight)
YUBO_VLF_PANE(CLCDPaneLvMeterVLF_NORDIC, CLCDPaneLvMeterVLF, VL_NORDIC, VL_NORDIC, kFull)
YUBO_VLF_PANE(CLCDPaneLvMeterVLF_NORDIC_L, CLCDPaneLvMeterVLF_NORDIC, VL_NORDIC, VL_NORDIC, kLeft)
YUBO_VLF_PANE(CLCDPaneLvMeterVLF_NORDIC_C, CLCDPaneLvMeterVLF_NORDIC, VL_NORDIC, VL_NORDIC, kCentre)
YUBO_VLF_PANE(CLCDPaneLvMeterVLF_NORDIC_R, CLCDPaneLvMeterVLF_NORDIC, VL_NORDIC, VL_NORDIC, kRight)
#undef YUBO_VLF_PANE

CLCDPaneLvMeterGrVS::CLCDPaneLvMeterGrVS(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeterBmpGrV(stream, parent)
{
    // With no over block above it, the bar starts at y 2: 2 + 37 + 2 gives the height of 41.
    Configure(LevelMeterSegImgGrVS(), LvMeterScale::VS, 12, 41, 2, 2);
}

CLCDPaneLvMeterGrVSF::CLCDPaneLvMeterGrVSF(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeterGrVS(stream, parent)
{
    SetFrame(11);
}

CLCDPaneLvMeterGrVSSF::CLCDPaneLvMeterGrVSSF(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneLvMeterBmpGrV(stream, parent)
{
    // The GrVSS scale ends at 13 pixels, so the height is 2 + 13 + 2 = 17.
    Configure(LevelMeterSegImgGrVSS(), LvMeterScale::GrVSS, 8, 17, 2, 2);
    SetFrame(8);
}

CLCDPaneLvMeterGrVMF::CLCDPaneLvMeterGrVMF(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneLvMeterBmpGrV(stream, parent)
{
    Configure(LevelMeterSegImgGrVM(), LvMeterScale::VM, 12, 125, 2, 2);
    SetFrame(11);
}

// ---- level indicator

CLCDPaneLevelIndi::CLCDPaneLevelIndi(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeter(stream, parent, -1)
{
    SetSize(10, 10);
}

// Each limit belongs to the lower picture: 16384 gives 0 and 16385 gives 1, 32768 gives 2 and
// 32769 gives 3.
int CLCDPaneLevelIndi::LevelToImage(int level)
{
    if (level <= 16384) return 0;
    if (level <= 26624) return 1;
    if (level <= 32768) return 2;
    return 3;
}

void CLCDPaneLevelIndi::ReadRest(CDataStream& /*stream*/)
{
    if (CLevelMeter* m = GetMeter()) mImage = LevelToImage(m->GetShown());
}

// The base constructor's call with -1 does not reach this version, since the derived part does not
// exist yet. Later calls with the same index return without a redraw.
void CLCDPaneLevelIndi::SetMeterIndex(int index)
{
    if (index == mIndex) return;
    CLevelMeterListener::SetMeterIndex(index);
    // Stored before Draw, because DrawSelf paints nothing while the index is negative.
    mIndex = index;
    if (CLevelMeter* m = GetMeter()) mImage = LevelToImage(m->GetShown());
    if (CanDraw()) Draw();
}

void CLCDPaneLevelIndi::UpdateMeter()
{
    const int image = LevelToImage(GetMeterOrEmpty().GetShown());
    // Many levels share one picture, so most of the meter's movement can end here.
    if (image == mImage) return;
    mImage = image;
    if (!CanDraw()) return;
    CHMIGraphPortOriginSaver origin(*mPort);
    CHMIGraphPort& port = PreparePort();
    DrawBar(port, GetMeterOrEmpty());
}

void CLCDPaneLevelIndi::DrawBar(CHMIGraphPort& port, CLevelMeter& /*meter*/)
{
    port.MoveTo(0, 0);
    // The strip holds the pictures one below the other, 10 rows each: picture 2 is rows 20 to 29.
    port.DrawImageRows(GetLevelIndicatorStrip(), mImage * 10, 10);
}

void CLCDPaneLevelIndi::DrawSelf(CHMIGraphPort& port)
{
    if (mIndex < 0) return;
    DrawBar(port, GetMeterOrEmpty());
}

// ---- clip lamp

CLCDPaneClipIndi::CLCDPaneClipIndi(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeter(stream, parent)
{
    // Later updates draw only when the over flag differs from this starting state.
    mState = GetMeterOrEmpty().GetOver();
}

void CLCDPaneClipIndi::UpdateMeter()
{
    const bool over = GetMeterOrEmpty().GetOver();
    if (over == mState) return;
    mState = over;
    if (!CanDraw()) return;
    CHMIGraphPort& port = PreparePort();
    DrawOver(port, GetMeterOrEmpty());
    // The origin is put back to 0, 0 by hand here, where the bar panes use a saver object.
    port.SetOrigin(0, 0);
}

void CLCDPaneClipIndi::DrawOver(CHMIGraphPort& port, CLevelMeter& /*meter*/)
{
    if (!mLamp) return;
    // The upper half of the image is the unlit lamp and the lower half the lit one. A height of 20
    // gives rows 0 to 9 or 10 to 19.
    const int half = mLamp->Height() / 2;
    port.MoveTo(0, 0);
    port.DrawImageRows(mLamp, mState ? half : 0, half);
}

// Paints the stored state without reading the over flag again.
void CLCDPaneClipIndi::DrawSelf(CHMIGraphPort& port) { DrawOver(port, GetMeterOrEmpty()); }

CLCDPaneClipIndi1::CLCDPaneClipIndi1(CDataStream& stream, CHMIPane* parent) : CLCDPaneClipIndi(stream, parent)
{
    // Set only after the base constructor has run; until then the null check in DrawOver matters.
    mLamp = GetClipLampImage();
    SetSize(10, 10);
}
