/*
 * Draws the parts of a strip that depend on its channel, and the texts that depend on the layer or
 * the metering point. Channel panes listen to a target-channel server: the meters take the one
 * current while they are constructed, the name boxes look theirs up by strip number. When a strip
 * gets another channel, its panes read the new meter number, colour or name source from the server
 * and draw again. The current layer is not stored but read from gUIPanelLayer at drawing time, so
 * a redraw is enough after a layer change.
 */
#include "console/screens/meter/LayerViewPanes.h"

#include <cstring>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/pane/HMIGeometryOps.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/meter/LayerView.h"
#include "console/screens/meter/MeterSetup.h"
#include "console/widgets/ui/ModelConfig.h"

namespace {

constexpr int kOutDynComp = 1;  // kChPrmOutDynType: the compressor
// Section bits of the gain-reduction meters.
constexpr int kSectionGate = 0x20, kSectionComp = 0x40, kSectionOutDyn = 0x200;
// Gain-reduction meters: gate and compressor of CH i, output dynamics of the buses.
constexpr int kGrGate = 80, kGrComp = 112, kGrAux = 147, kGrMain = 144, kGrMainC = 146, kGrMtx = 155;
constexpr int kGrCompX = 12, kGrOutDynX = 8;
// Each label starts one pixel right of its meter: 0 and 1 for the gate, 12 and 13 for the
// compressor, 8 and 9 for the output dynamics.
constexpr int kLabelY = 19, kLabelGateX = 1, kLabelCompX = 13, kLabelOutDynX = 9;

constexpr int kMPInfoW = 100, kMPInfoH = 10;

constexpr int kNameBoxColor = 64, kNameBoxBelvoColor = 63, kLVPaneNameTextColor = 15;
constexpr int kGroupWordColor = 34;
constexpr int kNoChannelColor = 208;
// Boxes of the 24- and 12-strip layouts: the number, or the label of a user
// layer in one of two rows.
constexpr int kNumberW = 26, kNumberH = 15, kLVPaneNumberX = 6, kNumberY = 2;
// A label is 52 pixels wide but boxes stand 28 apart, so neighbours would overlap in one row. With
// two rows, the next label in the same row starts at 56 - 8 = 48, clear of the 44 where this one
// ends.
constexpr int kLabelLeft = -8, kLabelRight = 44, kLabelRowStep = 16;
// The group word above the first box.
constexpr int kWordHalfW = 30, kWordW = 60, kWordH = 12, kWordY = -14;
// The 16-strip layout's two-line box.
constexpr int kBelvoW = 37, kBelvoLine1H = 15, kBelvoLine2Top = 16, kBelvoLine2Bottom = 27;

// Without a panel layer object this is false, so the boxes show plain numbers.
bool OnUserLayer() { return gUIPanelLayer && ModelConfig().IsUserLayer(gUIPanelLayer->GetCurrentLayer()); }

// Falls back to the idle server, so a name box has something to listen to even where its strip has
// no server.
CTargetChServer* StripServerOf(CHMIPane* pane, int strip)
{
    CTargetChServer* server = GetStripServer(pane, strip);
    return server ? server : &MeterLVIdleServer();
}

}  // namespace

// ---- level meter

CMeterLVPaneMeterVSF::CMeterLVPaneMeterVSF(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneLvMeterVSF(stream, parent), CTargetChListener(MeterLVStripServer())
{
    // Overrides the index the script gave to the base meter; -1 stands for no meter.
    const CTargetChServer* strip = GetServer();
    SetMeterIndex(strip ? strip->GetMeterNumber() : -1);
}

void CMeterLVPaneMeterVSF::UpdateChannelMeter()
{
    const CTargetChServer* strip = GetServer();
    SetMeterIndex(strip ? strip->GetMeterNumber() : -1);
    CHMIPane::Draw();
}

// ---- gain-reduction meters

CMeterLVPaneMeterGCL::CMeterLVPaneMeterGCL(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CTargetChListener(MeterLVStripServer()), CPrmListener()
{
    if (CTargetChServer* strip = GetServer()) {
        const SPrmRef ref = strip->GetPrmRef(kChPrmOutDynType, 0);
        InitPrm(ref.mId, ref.mOffset);
    }
}

void CMeterLVPaneMeterGCL::ReadRest(CDataStream& stream)
{
    // The children follow from the channel and not from a script, so the pane builds them itself
    // after the base step.
    CHMIPaneRect::ReadRest(stream);
    Rebuild();
}

void CMeterLVPaneMeterGCL::AddMeter(int index, int x)
{
    // The meter pane is constructed from a stream, so a small script is written just for it, with
    // place and index 0, and the real values are set afterwards. `w` owns the bytes the stream
    // reads and must outlive the constructor call.
    CHMIScriptWriter w;
    CLCDPaneLvMeter::WriteScript(w, HMIPt(0, 0), 0);
    CHMIStream stream(w.Bytes().data());
    auto* meter = new CLCDPaneLvMeterGrVSSF(stream, this);
    meter->SetMeterIndex(index);
    meter->MoveTo(HMIPt(x, 0));
}

void CMeterLVPaneMeterGCL::BuildChildren()
{
    // Cleared first, so a strip that loses its channel also loses its labels.
    mShown = 0;
    const CTargetChServer* strip = GetServer();
    if (!strip || strip->IsNone()) return;
    const int mask = strip->GetSectionMask(), kind = strip->GetKind(), index = strip->GetIndex();
    // Meter numbers are a base plus the channel index: index 5 has gate meter 85 and compressor
    // meter 117. The compressor keeps its place at x 12 even when there is no gate.
    if (kind == kTargetChCh && (mask & kSectionGate)) {
        mShown |= kGate;
        AddMeter(kGrGate + index, 0);
    }
    if (kind == kTargetChCh && (mask & kSectionComp)) {
        mShown |= kComp;
        AddMeter(kGrComp + index, kGrCompX);
    }
    if (mask & kSectionOutDyn) {
        int meter = -1;
        // Each bus kind has its own base, so matrix index 1 is meter 156 and the MAIN pair 144 and
        // 145, while the centre is fixed at 146. Other kinds leave before mShown gets the bit, so
        // they have neither meter nor label.
        switch (kind) {
        case kTargetChAux: meter = kGrAux + index; break;
        case kTargetChMain: meter = kGrMain + index; break;
        case kTargetChMtx: meter = kGrMtx + index; break;
        case kTargetChMainC: meter = kGrMainC; break;
        default: return;
        }
        mShown |= kOutDyn;
        AddMeter(meter, kGrOutDynX);
    }
}

// Counts through the sibling chain from 0; gives -1 past the last child or for a child that is not
// a level meter.
int CMeterLVPaneMeterGCL::GetMeterOf(int child) const
{
    int i = 0;
    for (CHMIPane* p = GetFirstChild(); p; p = p->GetNextSibling(), ++i)
        if (i == child) {
            auto* meter = dynamic_cast<CLCDPaneLvMeter*>(p);
            return meter ? meter->GetMeterIndex() : -1;
        }
    return -1;
}

void CMeterLVPaneMeterGCL::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortTextStateSaver saved(port);
    SetLCDTextStyle(port);
    {
        CHMIGraphPortColorSaver colors(port);
        // One band covers the three label places, from x 1 to the end of a "C" at 13, so letters
        // of the previous channel are wiped even when this one draws fewer.
        port.SetForeColor(GetBackColor());
        port.PaintRect(CHMIRect(kLabelGateX, kLabelY, kLabelCompX + gLCDTextFont14pl.GetStringWidth("C"),
                                kLabelY + gLCDTextFont14pl.GetHeight()));
    }
    port.SetFont(&gLCDTextFont5x9pl);
    auto label = [&](int x, const char* text) {
        port.MoveTo(x, kLabelY);
        port.DrawString(text);
    };
    if (mShown & kGate) label(kLabelGateX, "G");
    if (mShown & kComp) label(kLabelCompX, "C");
    // Any value other than the compressor's reads as "L".
    if (mShown & kOutDyn) label(kLabelOutDynX, CPrmListener::GetValue() == kOutDynComp ? "C" : "L");
}

// ---- metering points

CMeterLVPaneMPInfo::CMeterLVPaneMPInfo(CDataStream& stream, CHMIPane* parent, PrmId id)
    : CHMIPane(stream, parent), CPrmListenerSys(static_cast<CPrmDrawTarget*>(this)), mColor(HMIReadU8(stream))
{
    // The size is fixed here because the script carries only position and colour. The base
    // constructor reads the position before mColor is read, so WriteScript must keep that order.
    SetSize(kMPInfoW, kMPInfoH);
    InitPrm(id);
}

void CMeterLVPaneMPInfo::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortTextStateSaver saved(port);
    port.SetBackColor(mColor);
    mField.Erase(port, GetLocalBounds(), mColor);  // the pane stands on a box of its colour
    SetLCDTextStyle(port);
    // A value without a text leaves the freshly erased, empty box.
    if (const char* text = GetPointText(CPrmListenerSys::GetValue())) {
        port.MoveTo(0, 0);
        mField.DrawString(port, text);
    }
}

CMeterLVPaneMPInfoCh::CMeterLVPaneMPInfoCh(CDataStream& stream, CHMIPane* parent)
    : CMeterLVPaneMPInfo(stream, parent, SysPrmId(kSysPrmMeterChPoint))
{
}

const char* CMeterLVPaneMPInfoCh::GetPointText(int value) const
{
    switch (value) {
    case kMeterChPointPreamp: return "PREAMP";
    case kMeterChPointPreFader: return "PRE FADER";
    case kMeterChPointPostFader: return "POST FADER";
    default: return nullptr;
    }
}

CMeterLVPaneMPInfoAux::CMeterLVPaneMPInfoAux(CDataStream& stream, CHMIPane* parent)
    : CMeterLVPaneMPInfo(stream, parent, SysPrmId(kSysPrmMeterBusPoint))
{
}

const char* CMeterLVPaneMPInfoAux::GetPointText(int value) const
{
    switch (value) {
    case kMeterBusPointPreEq: return "PRE EQ";
    case kMeterBusPointPreFader: return "PRE FADER";
    case kMeterBusPointPostLimiter: return "OUTPUT LEVEL";
    default: return nullptr;
    }
}

// ---- name boxes

CMeterLVPaneNameBox::CMeterLVPaneNameBox(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CUIPanelLayerListener(gUIPanelLayer)
{
}

void CMeterLVPaneNameBox::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(GetBackColor());
    // GetBackColor is virtual, so the 16-strip box paints its own colour through this same code.
    port.PaintRect(GetLocalBounds());
}

// Name boxes without a channel use this colour too: ChannelColor asks the parent pane for it,
// which makes them merge into the row.
int CMeterLVPaneNameBox::GetBackColor() const { return kNameBoxColor; }

CMeterLVPaneNameBoxBelvo::CMeterLVPaneNameBoxBelvo(CDataStream& stream, CHMIPane* parent)
    : CMeterLVPaneNameBox(stream, parent), mBoxIndex(HMIReadU8(stream))
{
}

int CMeterLVPaneNameBoxBelvo::GetBackColor() const { return kNameBoxBelvoColor; }

void CMeterLVPaneNameBoxBelvo::DrawSelf(CHMIGraphPort& port)
{
    CMeterLVPaneNameBox::DrawSelf(port);
    CHMIGraphPortTextStateSaver saved(port);
    port.SetFont(&gLCDTextFont14pl);
    port.SetForeColor(kLVPaneNameTextColor);
    port.SetBackTransparent();
    const int width = GetSize().x;
    auto centred = [&](int x, const char* text) {
        port.MoveTo(x, 0);
        port.DrawStringCentered(text);
    };
    const char *left = nullptr, *right = nullptr;
    GetCaptions(&left, &right);
    // A null right caption means one text for the whole box. At width 317 that is centred on 158;
    // two captions are centred on 79 and 237.
    if (!right) {
        centred(width / 2, left);
        return;
    }
    centred(width / 4, left);
    centred(3 * width / 4, right);
}

void CMeterLVPaneNameBoxBelvo::GetCaptions(const char** left, const char** right) const
{
    // Without a panel layer object the caption is that of layer 0. Layer 2 is the only one where
    // the two boxes differ: box 0 is AUX, box 1 is split into MTX and DCA. Layers outside 0 to 2
    // count as user layers.
    const int layer = gUIPanelLayer ? gUIPanelLayer->GetCurrentLayer() : 0;
    *right = nullptr;
    if (layer < 0 || layer > 2)
        *left = "USER";
    else if (layer < 2)
        *left = "CH";
    else if (mBoxIndex == 0)
        *left = "AUX";
    else {
        *left = "MTX";
        *right = "DCA";
    }
}

// ---- channel names

CMeterLVPaneChName::CMeterLVPaneChName(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent),
      CTargetChListener(nullptr),
      mStripIndex(static_cast<int8_t>(HMIReadU8(stream))),
      mColorListener(static_cast<CPrmDrawTarget*>(this))
{
    // The listener base starts without a server because the strip index is read from the stream
    // only after the bases are constructed.
    SetServer(StripServerOf(this, mStripIndex));
    if (CTargetChServer* strip = GetServer(); strip && !strip->IsNone()) {
        const SPrmRef ref = strip->GetPrmRef(kChPrmColour, 0);
        mColorListener.InitPrm(ref.mId, ref.mOffset);
    }
}

void CMeterLVPaneChName::OnChannelChanged()
{
    // The colour listener has to move along with the strip; left on the old parameter, it would
    // redraw for the former channel's colour and miss the new one's.
    CTargetChServer* strip = GetServer();
    if (strip && !strip->IsNone()) {
        const SPrmRef ref = strip->GetPrmRef(kChPrmColour, 0);
        mColorListener.InitPrm(ref.mId, ref.mOffset);
    } else {
        mColorListener.ClearPrm();
    }
    CHMIPane::Draw();
}

int CMeterLVPaneChName::ChannelColor() const
{
    const CTargetChServer* strip = GetServer();
    // Falls back to the parent's background without a channel, and to 0 without a parent.
    return strip && !strip->IsNone() ? strip->GetColorGlyph() : GetParent() ? GetParent()->GetBackColor() : 0;
}

CHMIRect CMeterLVPaneChName::GetLabelRect() const
{
    // Odd strips move up: strip 3 fills y -16 to -1, strip 4 fills y 0 to 15. The negative values
    // lie above the pane's own origin.
    const int up = (mStripIndex & 1) ? kLabelRowStep : 0;
    return CHMIRect(kLabelLeft, -up, kLabelRight, kNumberH - up);
}

void CMeterLVPaneChName::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortTextStateSaver saved(port);
    const CTargetChServer* strip = GetServer();
    const bool channel = strip && !strip->IsNone();
    port.SetForeColor(ChannelColor());
    if (OnUserLayer()) {
        const CHMIRect r = GetLabelRect();
        port.PaintRect(r);
        // Leaves only after painting, so the label of a channel that has gone is covered. The
        // number branch below works the same way.
        if (!channel) return;
        char label[16];
        strip->GetName(label);
        port.SetForeColor(kLVPaneNameTextColor);
        port.SetBackTransparent();
        port.MoveTo((r.left + r.right) / 2, r.top + 2);
        port.DrawStringCentered(label);
        return;
    }
    port.PaintRect(CHMIRect(0, 0, kNumberW, kNumberH));
    if (!channel) return;
    port.SetForeColor(kLVPaneNameTextColor);
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFontChNumber);
    port.MoveTo(kLVPaneNumberX, kNumberY);
    // The centre bus has no number of its own and passes -1 instead of its index.
    port.DrawGlyph(strip->GetKind() == kTargetChMainC ? -1 : strip->GetIndex());
}

CMeterLVPaneChNameWG::CMeterLVPaneChNameWG(CDataStream& stream, CHMIPane* parent)
    : CMeterLVPaneChName(stream, parent), mGroupWidth(HMIReadI16(stream))
{
}

const char* CMeterLVPaneChNameWG::GetKindWord() const
{
    const CTargetChServer* strip = GetServer();
    if (!strip || strip->IsNone()) return nullptr;
    return strip->GetKind() == kTargetChMtx ? "MATRIX" : GetTargetChKindName(strip->GetKind());
}

void CMeterLVPaneChNameWG::DrawSelf(CHMIGraphPort& port)
{
    CMeterLVPaneChName::DrawSelf(port);
    // On a user layer the upper label row covers y -16 to -1, which takes in the word's rows from
    // -14 to -2, so the word must not be drawn.
    if (OnUserLayer()) return;
    CHMIGraphPortTextStateSaver saved(port);
    port.SetForeColor(kNameBoxColor);
    // Measured from the first box but centred on the group: a width of 222 clears x 81 to 141 and
    // centres the word on 110. Clearing comes before the null check, so the old word goes when the
    // strip has no channel.
    port.PaintRect(HMIRectOriginSize(HMIPt(mGroupWidth / 2 - kWordHalfW, kWordY), HMIPt(kWordW, kWordH)));
    const char* word = GetKindWord();
    if (!word) return;
    port.SetFont(&gLCDTextFont14pl);
    port.SetForeColor(kGroupWordColor);
    port.SetBackTransparent();
    port.MoveTo(mGroupWidth / 2 - 1, kWordY);
    port.DrawStringCentered(word);
}

CMeterLVPaneChNameBelvo::CMeterLVPaneChNameBelvo(CDataStream& stream, CHMIPane* parent)
    : CMeterLVPaneChName(stream, parent),
      CUIPanelLayerListener(gUIPanelLayer),
      mNameListener(this)
{
    // The name has its own listener beside the colour's, so both must follow the strip's channel.
    if (const CTargetChServer* strip = GetServer(); strip && !strip->IsNone())
        mNameListener.SetTargetCh(strip->GetKind(), strip->GetIndex());
}

void CMeterLVPaneChNameBelvo::OnChannelChanged()
{
    // Moves the name listener first; the base method then moves the colour listener and draws, so
    // one redraw shows both. kTargetChNone with -1 takes the listener off the old channel.
    const CTargetChServer* strip = GetServer();
    if (strip && !strip->IsNone())
        mNameListener.SetTargetCh(strip->GetKind(), strip->GetIndex());
    else
        mNameListener.SetTargetCh(kTargetChNone, -1);
    CMeterLVPaneChName::OnChannelChanged();
}

void CMeterLVPaneChNameBelvo::GetLines(char* first, char* second) const
{
    // Both lines are valid empty strings without a channel, so DrawSelf can draw them unchecked.
    // It passes buffers of 16 characters.
    first[0] = second[0] = 0;
    const CTargetChServer* strip = GetServer();
    if (!strip || strip->IsNone()) return;
    const int kind = strip->GetKind();
    // The MAIN kinds keep their number text even on a user layer, where the other kinds show their
    // label.
    if (OnUserLayer() && kind != kTargetChMain && kind != kTargetChMainC)
        strip->GetName(first);
    else
        strip->GetNumberText(first);
    GetTargetChName(kind, strip->GetIndex(), second);
}

void CMeterLVPaneChNameBelvo::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortTextStateSaver saved(port);
    const CTargetChServer* strip = GetServer();
    const bool channel = strip && !strip->IsNone();
    // Two boxes with a one-pixel gap: y 0 to 15 and y 16 to 27 count the bottom as exclusive, so
    // the second starts one row below the first's edge.
    const CHMIRect a(0, 0, kBelvoW, kBelvoLine1H), b(0, kBelvoLine2Top, kBelvoW, kBelvoLine2Bottom);
    port.SetForeColor(channel ? strip->GetColorGlyph() : kNoChannelColor);
    port.PaintRect(a);
    port.PaintRect(b);
    char first[16], second[16];
    GetLines(first, second);
    port.SetForeColor(kLVPaneNameTextColor);
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont14pl);
    port.MoveTo((a.left + a.right) / 2, 2);
    port.DrawStringCentered(first);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo((b.left + b.right) / 2, b.top + 2);
    port.DrawStringCentered(second);
}
