/*
 * Draws the meter picture of channels, buses, DCAs and mute masters in one of three fixed layouts,
 * and frames the strips that the current fader layer controls. Backgrounds and line art are
 * constant tables run by one small interpreter, while the live strips come from scripts built once
 * per layout. The layer pane reads the model kind when it is loaded, and that number picks both. A
 * layer change does not redraw the picture: the pane erases the frames it remembers in their block
 * colours, works out the new ones and draws them.
 */
#include "console/screens/meter/MeterLayer.h"

#include <array>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/groups/GrpAsgn.h"
#include "console/screens/meter/MeterSetup.h"
#include "console/screens/meter/MeterStrips.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UICtrlPrm.h"

namespace {

constexpr PrmId kMonitorLevelId = ScenePrmId::Make(kPrmBlockMon, 0, 0, kMonPrmLevel);
constexpr PrmId kMainFaderId = ScenePrmId::Make(kPrmBlockMain, 0, 0, kChPrmFader);
// The meters of the monitor pair and of the MAIN pair.

constexpr int kBlockColorB = 64, kAuxBlockColorB = 96;
constexpr int kAuxBlockColor = 3, kChBlockColor = 63, kMonitorFill = 68;
constexpr int kMuteMasterColor = 3;
constexpr int kStripPitch = 24;
constexpr int kScaleHeight = 41;

// ---- draw lists: the layouts' draw scripts as tables

enum class Op : uint8_t { kFill, kBar, kText, kScale };
// One record serves all four operations, and fields an operation does not use stay 0 or null. Only
// the text pointer is kept, so the text must be a literal or live as long as the table.
struct SDrawOp {
    Op op;
    int16_t l, t, r, b;  // kText and kScale: the point (l, t)
    uint8_t color;       // kFill
    const char* text;    // kText
};
constexpr SDrawOp Fill(int color, int l, int t, int r, int b)
{
    return {Op::kFill, int16_t(l), int16_t(t), int16_t(r), int16_t(b), uint8_t(color), nullptr};
}
constexpr SDrawOp Bar(int l, int t, int r, int b)
{
    return {Op::kBar, int16_t(l), int16_t(t), int16_t(r), int16_t(b), 0, nullptr};
}
constexpr SDrawOp Text(int x, int y, const char* text)
{
    return {Op::kText, int16_t(x), int16_t(y), 0, 0, 0, text};
}
constexpr SDrawOp Scale(int x, int y)
{
    return {Op::kScale, int16_t(x), int16_t(y), 0, 0, 0, nullptr};
}

// The 7 x 41 meter scale: a spine with a tick every 5 rows, longer every 10.
void DrawScale(CHMIGraphPort& port, int x, int y)
{
    // The spine is the seventh column. Ticks fall on rows 0 to 40: rows 0, 10, 20, 30 and 40 are 6
    // pixels wide, rows 5, 15, 25 and 35 are 3.
    port.PaintRect(CHMIRect(x + 6, y, x + 7, y + kScaleHeight));
    for (int row = 0; row < kScaleHeight; row += 5) {
        const int left = row % 10 == 0 ? x : x + 3;
        port.PaintRect(CHMIRect(left, y + row, x + 6, y + row + 1));
    }
}

// The table is a template argument, so each one yields a function of its own that needs no data at
// run time. That is why the stream goes unused.
template <const auto& Ops>
void DrawOps(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    for (const SDrawOp& o : Ops) {
        switch (o.op) {
        case Op::kFill: {
            // Saved and restored for each fill, so bars, scales and texts later in the table keep
            // the colour that was set before it.
            CHMIGraphPortColorSaver colors(port);
            port.SetForeColor(o.color);
            port.PaintRect(CHMIRect(o.l, o.t, o.r, o.b));
            break;
        }
        case Op::kBar: port.PaintRect(CHMIRect(o.l, o.t, o.r, o.b)); break;
        case Op::kText:
            port.MoveTo(o.l, o.t);
            port.DrawString(o.text);
            break;
        case Op::kScale: DrawScale(port, o.l, o.t); break;
        }
    }
}
// For panes that take a draw script. The layer pane calls DrawOps directly instead.
template <const auto& Ops>
const uint8_t* Draw()
{
    return HMINativeDrawScript<&DrawOps<Ops>>();
}

// The layer pane's backgrounds.
constexpr std::array kBackgroundB = {Fill(kAuxBlockColorB, 45, 3, 671, 135), Fill(kBlockColorB, 45, 135, 671, 377)};
// Entries are drawn in order, so the fills come first and captions and bars lie over them.
constexpr std::array kBackgroundC = {
    Fill(3, 47, 5, 81, 37),    Fill(3, 83, 5, 598, 139),     Fill(63, 47, 139, 81, 171), Fill(63, 83, 139, 598, 379),
    Fill(3, 603, 5, 702, 139), Fill(63, 603, 139, 702, 379), Text(626, 8, "MONITOR"),    Bar(607, 179, 627, 181),
    Text(635, 168, "MUTE"),    Text(631, 182, "GROUP"),      Bar(679, 179, 698, 181),    Bar(607, 260, 627, 262),
    Text(639, 248, "DCA"),     Text(631, 262, "GROUP"),      Bar(679, 260, 698, 262)};
// No MONITOR caption here: this layout has its monitor strip beside MAIN, captioned by kMainD. The
// right column changes colour at y 124 instead of 139.
constexpr std::array kBackgroundD = {
    Fill(3, 47, 5, 81, 37),    Fill(3, 83, 5, 598, 139),     Fill(63, 47, 139, 81, 171), Fill(63, 83, 139, 598, 379),
    Fill(3, 603, 5, 702, 124), Fill(63, 603, 124, 702, 379), Bar(607, 45, 627, 47),      Text(635, 34, "MUTE"),
    Text(631, 48, "GROUP"),    Bar(679, 45, 698, 47),        Bar(607, 141, 627, 143),    Text(639, 129, "DCA"),
    Text(631, 143, "GROUP"),   Bar(679, 141, 698, 143)};

// Layout B's parts.
constexpr std::array kMPInfoBlocksB = {Fill(kAuxBlockColorB, 0, 3, 34, 35), Fill(kBlockColorB, 0, 136, 34, 168)};
// Coordinates count from the pane that runs the table: at (45, 256) the first scale lands on (51,
// 284). The middle scale at 309 fits between the two blocks of twelve strips, the first ending at
// 20 + 12 * 24 = 308 and the second starting at 324.
constexpr std::array kChRowB = {Scale(6, 28), Scale(309, 28), Scale(612, 28)};
constexpr std::array kAuxRowB = {Scale(6, 39),        Scale(612, 39),      Bar(20, 5, 194, 7),  Bar(230, 5, 404, 7),
                                 Text(199, 1, "AUX"), Bar(420, 5, 487, 7), Bar(543, 5, 608, 7), Text(491, 1, "MATRIX")};
constexpr std::array kMainFrameB = {Scale(8, 39),   Scale(63, 39),      Scale(84, 39),
                                    Scale(139, 39), Text(7, 16, "MON"), Text(6, 137, "MAIN")};
// Layouts C and D.
constexpr std::array kChRowCD = {Scale(48, 29), Scale(255, 29), Scale(461, 29)};
constexpr std::array kAuxRowCD = {Scale(48, 41),          Scale(255, 41),      Bar(60, 7, 136, 9),
                                  Text(140, 3, "AUX"),    Bar(171, 7, 247, 9), Bar(268, 7, 286, 9),
                                  Text(290, 3, "MATRIX"), Bar(341, 7, 359, 9)};
constexpr std::array kMainC = {Scale(367, 41), Scale(461, 41), Bar(388, 7, 403, 9), Text(407, 3, "MAIN"),
                               Bar(441, 7, 456, 9)};
constexpr std::array kMainD = {Scale(375, 41), Scale(437, 41), Text(394, 3, "MAIN"), Text(452, 3, "MON"),
                               Fill(kMonitorFill, 452, 17, 479, 31)};

// ---- the highlight tables

struct SLayerFrame {
    CHMIRect rect;
    uint8_t eraseColor;
};
// Indexed by layer. Layer 0 is the bottom row and layer 2 the top one, so the y values fall as the
// layer rises. The erase colour is the fill of that row's block.
constexpr SLayerFrame kFramesB[3] = {
    {CHMIRect(63, 258, 659, 379), 64}, {CHMIRect(63, 137, 659, 258), 64}, {CHMIRect(63, 16, 659, 137), 96}};
constexpr SLayerFrame kFramesCD[3] = {
    {CHMIRect(139, 258, 542, 379), 63}, {CHMIRect(139, 139, 542, 260), 63}, {CHMIRect(139, 5, 542, 139), 3}};
// Layer 2's first frame narrows to the AUX and MTX strips (and on model
// index 2 to the AUX strips while the DCAs take the last faders); the
// 16-strip models frame their DCA strips too.
constexpr int kLayer2WidthB = 392, kLayer2WidthCD = 307;
constexpr SLayerFrame kDcaFrameC = {CHMIRect(603, 245, 702, 379), 63};
constexpr SLayerFrame kDcaFrameD = {CHMIRect(603, 273, 702, 379), 63};

// Draws two nested outlines, the second one pixel further in. Drawing and erasing both go through
// here, so an erase covers the same pixels the frame used.
void FrameTwice(CHMIGraphPort& port, const CHMIRect& rect)
{
    port.FrameRect(rect);
    CHMIRect inner = rect;
    inner.Inset(1, 1);
    port.FrameRect(inner);
}

// ---- layout rows

void AddChRow(CHMIScriptBuilder& b, int kind, int first, int count, int x, int y)
{
    // `first` shifts only the channel number, never the place: first 24, count 8 and x 268 put
    // channel index 24 at 268 and index 31 at 436.
    for (int i = 0; i < count; ++i) b.Add<CLCDCrsMeterHolderCh>(HMIPt(x + kStripPitch * i, y), kind, first + i);
}

void AddAuxRow(CHMIScriptBuilder& b, int count, int x, int y)
{
    for (int i = 0; i < count; ++i) b.Add<CLCDCrsMeterHolderAux>(HMIPt(x + kStripPitch * i, y), kTargetChAux, i);
}

void AddDcaRow(CHMIScriptBuilder& b, int first, int y)
{
    // A bank is always four strips, at x 4, 28, 52 and 76; `first` picks the bank, 0 or 4.
    for (int k = 0; k < 4; ++k) b.Add<CLCDCrsMeterHolderDCA>(HMIPt(4 + kStripPitch * k, y), kTargetChDca, first + k);
}

void AddMuteMasters(CHMIScriptBuilder& b)
{
    // Sized by kMuteGroupCount: a count below four would not compile, a larger one would leave
    // null captions.
    static const char* const kCaptions[kMuteGroupCount] = {"M1", "M2", "M3", "M4"};
    for (int k = 0; k < kMuteGroupCount; ++k) {
        b.Add<CLCDPaneMeterChNumber>(HMIPt(4 + kStripPitch * k, 58), kTargetChMute, k);
        // Button k works on the mute parameter of mute group k, and the shared mute-master lock is
        // added right behind it in the same pass.
        b.Add<CLCDCrsColorBtnSS>(HMIPt(4 + kStripPitch * k, 74),
                                 HMICtrl<CUICtrlPrm>(ScenePrmId::Make(kPrmBlockMuteGrp, k, 0, kGrpPrmMute)),
                                 kCaptions[k], kMuteMasterColor);
        b.Add<CtrlLock>(&MuteMasterLock());
    }
}

// The strips of the 32 channels, the AUX and MTX buses and the metering points.
void AddSharedCD(CHMIScriptBuilder& b)
{
    // Layouts C and D both start with these parts, so a change here moves both. From the bottom up
    // the rows are channel indices 0 to 15, 16 to 31, then AUX and MTX, the same order as the
    // layers in kFramesCD.
    b.Add<CMeterPaneMPInfoAux>(HMIPt(48, 7), kAuxBlockColor);
    b.Add<CMeterPaneMPInfoCh>(HMIPt(48, 141), kChBlockColor);
    b.Add<CMeterPaneScriptWithBG>(HMIPt(81, 255), Draw<kChRowCD>(), kChBlockColor).Children([](CHMIScriptBuilder& c) {
        AddChRow(c, kTargetChCh, 0, 8, 60, 5);
        AddChRow(c, kTargetChCh, 8, 8, 268, 5);
    });
    b.Add<CMeterPaneScriptWithBG>(HMIPt(81, 136), Draw<kChRowCD>(), kChBlockColor).Children([](CHMIScriptBuilder& c) {
        AddChRow(c, kTargetChCh, 16, 8, 60, 5);
        AddChRow(c, kTargetChCh, 24, 8, 268, 5);
    });
    b.Add<CMeterPaneScriptWithBG>(HMIPt(81, 3), Draw<kAuxRowCD>(), kAuxBlockColor).Children([](CHMIScriptBuilder& c) {
        AddAuxRow(c, 8, 60, 17);
        AddChRow(c, kTargetChMtx, 0, 4, 268, 17);
    });
}

const CHMIScript& LayoutB()
{
    // Built on the first call and kept until the program ends, which keeps the address given out
    // by MeterLayoutScript valid. Layouts C and D do the same.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CHMIPaneScript>(HMIPt(9, 0), Draw<kMPInfoBlocksB>()).Children([](CHMIScriptBuilder& c) {
            c.Add<CMeterPaneMPInfoAux>(HMIPt(3, 7), kAuxBlockColorB);
            c.Add<CMeterPaneMPInfoCh>(HMIPt(3, 140), kBlockColorB);
        });
        b.Add<CMeterPaneScriptWithBG>(HMIPt(45, 256), Draw<kChRowB>(), kBlockColorB).Children([](CHMIScriptBuilder& c) {
            AddChRow(c, kTargetChCh, 0, 12, 20, 4);
            AddChRow(c, kTargetChCh, 12, 12, 324, 4);
        });
        // The upper channel row holds indices 24 to 47, above 0 to 23.
        b.Add<CMeterPaneScriptWithBG>(HMIPt(45, 135), Draw<kChRowB>(), kBlockColorB).Children([](CHMIScriptBuilder& c) {
            AddChRow(c, kTargetChCh, 24, 12, 20, 4);
            AddChRow(c, kTargetChCh, 36, 12, 324, 4);
        });
        b.Add<CMeterPaneScriptWithBG>(HMIPt(45, 3), Draw<kAuxRowB>(), kAuxBlockColorB)
            .Children([](CHMIScriptBuilder& c) {
                // Sixteen AUX strips run from x 20 to 380 and eight MTX strips from 420 to 588,
                // all in the same pane.
                AddAuxRow(c, 16, 20, 15);
                AddChRow(c, kTargetChMtx, 0, 8, 420, 15);
            });
        // Monitor and MAIN share this narrow frame, the monitor above. They are given a level
        // parameter and a meter number instead of a channel kind and index.
        b.Add<CLCDPaneMeterFrame>(HMIPt(675, 3), HMISz(40, 252), kAuxBlockColorB, Draw<kMainFrameB>())
            .Children([](CHMIScriptBuilder& c) {
                c.Add<CLCDCrsMeterHolderMon>(HMIPt(2, 15), kMonitorLevelId, kMonitorMeterNumber);
                c.Add<CLCDCrsMeterHolderMain>(HMIPt(2, 136), kMainFaderId, kMainMeterNumber);
            });
        return b.Build();
    }();
    return script;
}

const CHMIScript& LayoutC()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddSharedCD(b);
        // Stands at the same origin as the shared AUX row, so its x values carry on from there:
        // the matrix strips end at 268 + 4 * 24 = 364 and the first scale here is at 367. The
        // centre strip sits between the two MAIN strips.
        b.Add<CHMIPaneScript>(HMIPt(81, 3), Draw<kMainC>()).Children([](CHMIScriptBuilder& c) {
            c.Add<CLCDCrsMeterHolderCh>(HMIPt(388, 17), kTargetChMain, 0);
            c.Add<CLCDCrsMeterHolderCh>(HMIPt(412, 17), kTargetChMainC, 0);
            c.Add<CLCDCrsMeterHolderCh>(HMIPt(436, 17), kTargetChMain, 1);
        });
        b.Add<CLCDCrsMeterHolderMon>(HMIPt(637, 20), kMonitorLevelId, kMonitorMeterNumber);
        // No draw script, because the bars and captions of this column are already in
        // kBackgroundC; the pane adds its children and their back colour.
        b.Add<CMeterPaneScriptWithBG>(HMIPt(601, 137), nullptr, kChBlockColor).Children([](CHMIScriptBuilder& c) {
            AddMuteMasters(c);
            AddDcaRow(c, 0, 138);
        });
        return b.Build();
    }();
    return script;
}

const CHMIScript& LayoutD()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        AddSharedCD(b);
        // Without a centre strip the MAIN pair moves together, and the monitor takes the room to
        // its right.
        b.Add<CHMIPaneScript>(HMIPt(81, 3), Draw<kMainD>()).Children([](CHMIScriptBuilder& c) {
            c.Add<CLCDCrsMeterHolderCh>(HMIPt(388, 17), kTargetChMain, 0);
            c.Add<CLCDCrsMeterHolderCh>(HMIPt(412, 17), kTargetChMain, 1);
            c.Add<CLCDCrsMeterHolderMon>(HMIPt(452, 17), kMonitorLevelId, kMonitorMeterNumber);
        });
        // The mute masters stand in the top block and so get the AUX colour, unlike in layout C.
        // The DCA banks below are stacked like the channel rows, 0 to 3 at the bottom and 4 to 7
        // above.
        b.Add<CMeterPaneScriptWithBG>(HMIPt(601, 0), nullptr, kAuxBlockColor).Children(&AddMuteMasters);
        b.Add<CMeterPaneScriptWithBG>(HMIPt(601, 255), nullptr, kChBlockColor).Children([](CHMIScriptBuilder& c) {
            AddDcaRow(c, 0, 20);
        });
        b.Add<CMeterPaneScriptWithBG>(HMIPt(601, 136), nullptr, kChBlockColor).Children([](CHMIScriptBuilder& c) {
            AddDcaRow(c, 4, 20);
        });
        return b.Build();
    }();
    return script;
}

}  // namespace

const CHMIScript* MeterLayoutScript(int modelIndex)
{
    switch (modelIndex) {
    case kMeterLayoutB: return &LayoutB();
    case kMeterLayoutC: return &LayoutC();
    case kMeterLayoutD: return &LayoutD();
    // With null here the pane has no child script, and its drawing code likewise leaves out
    // background and frames for such a model.
    default: return nullptr;
    }
}

// ---- the layer pane

CLCDPaneMeterLayer::CLCDPaneMeterLayer(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent),
      CUIPanelLayerListener(gUIPanelLayer),
      CPrmListenerUser(static_cast<CPrmDrawTarget*>(this))
{
    // A negative inset grows the pane by kMargin on each side. DrawSelf and PrepareClientPort
    // shift the origin back by the same amount, so the tables still count from the corner the
    // script gave.
    CHMIRect rect = GetRect();
    rect.Inset(-kMargin, -kMargin);
    SetRect(rect);
    InitPrm(UserPrmId(kUserPrmAuxLayerMtx));
}

void CLCDPaneMeterLayer::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    // Must be set before BuildChildren, because GetChildScript chooses the layout by it.
    mModelIndex = ModelConfig().GetMeterLayerKind();
    BuildChildren();
}

const CHMIScript* CLCDPaneMeterLayer::GetChildScript() const
{
    return MeterLayoutScript(mModelIndex);
}

void CLCDPaneMeterLayer::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortOriginSaver origin(port);
    origin.Offset(kMargin, kMargin);
    switch (mModelIndex) {
    case kMeterLayoutB: DrawOps<kBackgroundB>(port, GetDataStreamZero()); break;
    case kMeterLayoutC: DrawOps<kBackgroundC>(port, GetDataStreamZero()); break;
    case kMeterLayoutD: DrawOps<kBackgroundD>(port, GetDataStreamZero()); break;
    default: break;
    }
    // Comes after the background, which has just painted over any earlier frame.
    DrawHighlight(port);
}

// Leaves the port's origin moved, so a caller has to hold an origin saver made beforehand.
CHMIGraphPort& CLCDPaneMeterLayer::PrepareClientPort()
{
    CHMIGraphPort& port = PreparePort();
    port.SetOrigin(port.GetOrigin().x + kMargin, port.GetOrigin().y + kMargin);
    return port;
}

void CLCDPaneMeterLayer::OnLayerChanged()
{
    // A hidden pane skips the update; its next DrawSelf works the frames out from the layer
    // current by then.
    if (!IsVisible()) return;
    CHMIGraphPortOriginSaver origin(*mPort);
    DrawHighlight(PrepareClientPort());
}

// Draws the remembered frames again without erasing or recomputing them, unlike OnLayerChanged.
void CLCDPaneMeterLayer::RedrawHighlight()
{
    if (!IsVisible()) return;
    CHMIGraphPortOriginSaver origin(*mPort);
    DrawFrames(PrepareClientPort());
}

void CLCDPaneMeterLayer::DrawFrames(CHMIGraphPort& port)
{
    const int layer = gUIPanelLayer ? gUIPanelLayer->GetCurrentLayer() : -1;
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(ModelConfig().GetLayerColour(layer));
    // An unused slot has an empty rectangle and is skipped; the second slot is filled only for the
    // DCA frame.
    for (const SMeterHighlight& h : mHighlight)
        if (!h.rect.IsEmpty()) FrameTwice(port, h.rect);
}

void CLCDPaneMeterLayer::DrawHighlight(CHMIGraphPort& port)
{
    CHMIGraphPortColorSaver colors(port);
    // Each slot is erased in the block colour stored with it and then emptied, so an early return
    // below leaves no frame on the screen or in memory. Going from layer 2 to 0 in layout C erases
    // both the bus frame and the DCA frame.
    for (SMeterHighlight& h : mHighlight) {
        if (!h.rect.IsEmpty()) {
            port.SetForeColor(h.eraseColor);
            FrameTwice(port, h.rect);
        }
        h = SMeterHighlight();
    }
    const int layer = gUIPanelLayer ? gUIPanelLayer->GetCurrentLayer() : -1;
    const bool wide = mModelIndex == kMeterLayoutB;
    // User layers and unknown models end here with the old frames gone and no new ones.
    if (layer < 0 || layer > 2 || (!wide && mModelIndex != kMeterLayoutC && mModelIndex != kMeterLayoutD)) return;
    const SLayerFrame& row = wide ? kFramesB[layer] : kFramesCD[layer];
    mHighlight[0] = SMeterHighlight{row.rect, row.eraseColor};
    if (layer == 2) {
        CHMIRect& rect = mHighlight[0].rect;
        // The row frame is cut on the right for layer 2. In C and D it ends at 139 + 307 = 446,
        // just past the last matrix strip, which starts at 81 + 268 + 72 = 421. In B it ends at 63
        // + 392 = 455, between the AUX strips and the matrix strips from 465, but only while the
        // parameter reads 0; otherwise the full row stays framed.
        if (!wide)
            rect.right = rect.left + kLayer2WidthCD;
        else if (GetPrmRW() && GetValue() == 0)
            rect.right = rect.left + kLayer2WidthB;
        if (!wide) {
            // The faders beyond the narrowed row belong to the DCAs, so these get the second
            // frame; layout B has none.
            const SLayerFrame& dca = mModelIndex == kMeterLayoutC ? kDcaFrameC : kDcaFrameD;
            mHighlight[1] = SMeterHighlight{dca.rect, dca.eraseColor};
        }
    }
    DrawFrames(port);
}

// ---- the script pane with a colour, the metering points

CMeterPaneScriptWithBG::CMeterPaneScriptWithBG(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneScript(stream, parent), mBackColor(HMIReadU8(stream))
{
}

CMeterPaneMPInfo::CMeterPaneMPInfo(CDataStream& stream, CHMIPane* parent, int prm)
    : CHMIPane(stream, parent), CPrmListenerSys(static_cast<CPrmDrawTarget*>(this)), mColor(HMIReadU8(stream))
{
    // Fixed size for two short lines; the script gives only position and fill colour, read in that
    // order.
    SetSize(30, 24);
    InitPrm(SysPrmId(prm));
}

void CMeterPaneMPInfo::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortTextStateSaver saved(port);
    port.SetBackColor(mColor);
    mField.Erase(port, GetLocalBounds(), mColor);  // the pane stands on a block of its colour
    const char* first = nullptr;
    const char* second = nullptr;
    // The erase above has already run, so an unavailable parameter or an unknown value leaves an
    // empty box and not the old text.
    if (!GetPrmRW() || !GetLines(GetValue(), &first, &second)) return;
    SetLCDTextStyle(port);
    port.MoveTo(0, 0);
    mField.DrawString(port, first);
    port.MoveTo(0, 14);
    mField.DrawString(port, second);
}

CMeterPaneMPInfoCh::CMeterPaneMPInfoCh(CDataStream& stream, CHMIPane* parent)
    : CMeterPaneMPInfo(stream, parent, kSysPrmMeterChPoint)
{
}

bool CMeterPaneMPInfoCh::GetLines(int value, const char** first, const char** second) const
{
    switch (value) {
    case kMeterChPointPreamp: *first = "PRE", *second = "AMP"; return true;
    case kMeterChPointPreFader: *first = "PRE", *second = "FD"; return true;
    case kMeterChPointPostFader: *first = "PST", *second = "FD"; return true;
    // The pointers stay untouched on false, so the caller must not draw them.
    default: return false;
    }
}

CMeterPaneMPInfoAux::CMeterPaneMPInfoAux(CDataStream& stream, CHMIPane* parent)
    : CMeterPaneMPInfo(stream, parent, kSysPrmMeterBusPoint)
{
}

bool CMeterPaneMPInfoAux::GetLines(int value, const char** first, const char** second) const
{
    // Works like the channel version but on the bus metering points, whose values have their own
    // names and texts.
    switch (value) {
    case kMeterBusPointPreEq: *first = "PRE", *second = "EQ"; return true;
    case kMeterBusPointPreFader: *first = "PRE", *second = "FD"; return true;
    case kMeterBusPointPostLimiter: *first = "PST", *second = "LIM"; return true;
    default: return false;
    }
}
