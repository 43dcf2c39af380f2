/*
 * Shows a GEQ's bands as a row of faders on the screen and keeps the panel's strips in step with
 * the chosen range. GeqOnFaderRange is the shared state: layer keys and range function keys change
 * it through SetGeqOnFaderRange, and the row, bound to that variable, answers in OnRangeChanged by
 * rebinding, refreshing lamps and redrawing. The band faders exist only after ReadRest, which
 * takes their controls from the derived holder. The last part lets a pane's function keys lie over
 * those of its window.
 */
#include "console/screens/fx/FxEditGeqFaders.h"

#include <cstdio>
#include <cstdlib>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/panel/PanelLeds.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelGeqFader.h"
#include "console/screens/fx/rack/GeqFaderPopup.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UIPanelHandlers.h"

namespace {

constexpr int kGeqRowFaderTop = 26;
constexpr int kGeqRowFaderLeft = 3;
constexpr int kGeqRowBack = 64;
constexpr int kGeqRowBandBack = 68;
constexpr int kGeqRowOnFaderBack = 93;
constexpr int kGeqRowDimText = 34;
constexpr int kGeqRowLabelY = 5;
constexpr int kGeqRowStripNumberY = 130;
constexpr int kGeqRowLayerLeds = 7;

// The 31 band faders at their places, each holding a placeholder control
// until the holder gives it its band's.
const CHMIScript& GeqRowFaderScript()
{
    // Built once and shared by every row, so nothing in it may depend on one GEQ. Band 2, for
    // example, sits at x 3 + 20 * 2 = 43.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        for (int i = 0; i < CFxEditPaneGeqFaderHolderBase::kBands; ++i)
            b.Add<CFxEditPaneGeqFader>(
                HMIPt(kGeqRowFaderLeft + CFxEditPaneGeqFaderHolderBase::kBandPitch * i, kGeqRowFaderTop),
                HMICtrlCharInline(nullptr, 0, 0));
        return b.Build();
    }();
    return script;
}

void GeqRowPaint(CHMIGraphPort& port, int color, const CHMIRect& rect)
{
    port.SetForeColor(color);
    port.PaintRect(rect);
}

}  // namespace

// ---- one band's fader

CFxEditPaneGeqFader::CFxEditPaneGeqFader(CDataStream& stream, CHMIPane* parent) : CLCDCrsFaderEditGeq(stream, parent)
{
}

// The control id is the band index that BuildBandFaders sets. A fader without a handler or control
// counts as off the panel.
bool CFxEditPaneGeqFader::IsBandOnFader()
{
    CFxEditOnFaderHandler* h = GetHandler();
    CHMIControl* control = GetControl();
    return h && control && h->IsBandOnFader(control->GetId());
}

// ---- the row

CFxEditPaneGeqFaderHolderBase::CFxEditPaneGeqFaderHolderBase(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CFxEditOnFaderHndlrGeq(static_cast<CHMIPane*>(this))
{
    SetSize(kWidth, kHeight);
    // Subscribes the row to the range, so a change made anywhere arrives in OnChange.
    BindVar(&GeqOnFaderRange);
}

CFxEditPaneGeqFaderHolderBase::~CFxEditPaneGeqFaderHolderBase()
{
    // The band faders are children of the pane and go after the handler part.
    for (CFxEditPaneGeqFader*& f : mBandFaders) {
        // Takes the fader off this handler's listener list, so the fader's own destructor, which
        // runs later, finds no handler to leave.
        if (f) f->SetHandler(nullptr);
        f = nullptr;
    }
}

void CFxEditPaneGeqFaderHolderBase::ReadRest(CDataStream& stream)
{
    // Both steps below call functions that are pure virtual here (GetBandPrmRef,
    // CreateBandControl), so they can't run in this class's constructor, where the derived
    // versions are not yet reachable.
    CHMIPane::ReadRest(stream);
    RebindGeqFaders();
    BuildBandFaders();
}

void CFxEditPaneGeqFaderHolderBase::BuildBandFaders()
{
    CHMIPane* first = AddChildrenFromScript(&GeqRowFaderScript());
    int band = 0;
    for (CHMIPane* p = first; p && band < kBands; p = p->GetNextSibling()) {
        auto* fader = dynamic_cast<CFxEditPaneGeqFader*>(p);
        if (!fader) continue;
        mBandFaders[band] = fader;
        fader->SetMargin(CHMIRect(-2, -12, 2, 12));
        fader->SetHandler(this);
        // Band 0 takes parameter 2 and band 30 parameter 32. The stepper and id are set afterwards
        // because they belong to the new control, not to the script's placeholder.
        fader->SetControl(CreateBandControl(band + kGeqBandPrmFirst, fader));
        if (CHMIControl* control = fader->GetControl()) {
            if (gUICtrl) control->SetStepper(&gUICtrl->gainGeq);
            control->SetId(band);
        }
        fader->AttachPrmDraw(GeqBandFreqLabels[band]);
        ++band;
    }
}

CFxEditPaneGeqFader* CFxEditPaneGeqFaderHolderBase::GetBandFaderPane(int band) const
{
    return band >= 0 && band < kBands ? mBandFaders[band] : nullptr;
}

// Ranges count from 1 and banks from 0, so range 2 asks for bank 1. Range 0 also answers 0, which
// is why IsBandOnFader and the drawing test the range themselves.
int CFxEditPaneGeqFaderHolderBase::GetFirstBandOnFaders()
{
    return GeqOnFaderRange > 0 ? GetGeqBankStart(GeqOnFaderRange - 1) : 0;
}

bool CFxEditPaneGeqFaderHolderBase::IsBandOnFader(int band)
{
    if (GeqOnFaderRange <= 0) return false;
    const int first = GetFirstBandOnFaders();
    // With a first band of 8 and 16 strips, bands 8 to 23 are on the faders and band 24 is not.
    return band >= first && band < first + ModelConfig().GetChannelStripCount();
}

void CFxEditPaneGeqFaderHolderBase::RebindGeqFaders()
{
    const int first = GetFirstBandOnFaders();
    const int strips = ModelConfig().GetChannelStripCount();
    // Stops at the smaller of the model's strip count and the 64 band faders. Strips that would
    // reach past band 30 are passed over, so GetBandPrmRef gets no band beyond the last. The fader
    // is null when the row has no GEQ popup.
    for (int strip = 0; strip < strips && strip < kBandFaders; ++strip) {
        CUIPanelGeqFaderPrm* fader = GetBandFader(strip);
        const int band = first + strip;
        if (!fader || band >= kBands) continue;
        fader->BindParam(GetBandPrmRef(band));
        fader->SetBand(band);
    }
}

void CFxEditPaneGeqFaderHolderBase::OnRangeChanged()
{
    // Rebinding comes first because the MUTE lamps refreshed below read the band and value of each
    // strip's fader.
    RebindGeqFaders();
    SelectCurrentPanelHandlers(true);
    UpdatePanelSelLeds(-1);
    RefreshPanelSoloLeds(-1);
    RefreshPanelMuteLeds(-1);
    RefreshPanelMeters();
    // The band cursors of every GEQ editor follow the bank.
    if (GeqOnFaderRange == 0 || !SelectGeqBank(GeqOnFaderRange - 1)) NotifyGeqOnFaderListeners();
    CHMIPane::Draw();
}

bool CFxEditPaneGeqFaderHolderBase::OnLayerKey(int code)
{
    // Key index 0 gives range 1. A key past the third changes nothing but still counts as handled.
    const int range = CUIKeyManager::GetKeyIndex(code) + 1;
    if (range <= kGeqOnFaderRanges) SetGeqOnFaderRange(range);
    return true;
}

void CFxEditPaneGeqFaderHolderBase::RefreshLayerLeds()
{
    // Writes all seven LEDs although ranges end at 3, so 4 to 7 go dark, as does the whole set at
    // range 0.
    for (int i = 1; i <= kGeqRowLayerLeds; ++i)
        ModelConfig().SetLayerLED(i, GeqOnFaderRange == i ? CModelConfig::kLedBlink : CModelConfig::kLedOff);
}

void CFxEditPaneGeqFaderHolderBase::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortColorSaver colors(port);
    const int w = GetSize().x, h = GetSize().y;
    CHMIRect r = GetLocalBounds();
    if (gLCDFrameDrawDBlueS) gLCDFrameDrawDBlueS->Draw(port, r);
    r = CHMIRect(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2);
    port.SetForeColor(0);
    port.FrameRect(r);
    r = CHMIRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    GeqRowPaint(port, 0, r);

    GeqRowPaint(port, kGeqRowBack, CHMIRect(r.left, 3, r.right, 15));
    GeqRowPaint(port, kGeqRowBack, CHMIRect(r.left, 128, r.right, 144));
    GeqRowPaint(port, kGeqRowBandBack, CHMIRect(r.left, 16, r.right, 27));
    GeqRowPaint(port, kGeqRowBandBack, CHMIRect(r.left, 116, r.right, 127));

    const int first = GetFirstBandOnFaders();
    const int strips = ModelConfig().GetChannelStripCount();
    if (GeqOnFaderRange != 0) {
        // Marks the bands on the faders in the two outer stripes. For first band 8 and 16 strips
        // this runs from x 163 to 481, where the separator after band 23 begins (21 + 20 * 23). It
        // must follow the plain stripes, which would cover it, and precede the lines and texts.
        const int x = kBandPitch * first + 3;
        const int width = kBandPitch * strips - 2;
        GeqRowPaint(port, kGeqRowOnFaderBack, CHMIRect(x, 3, x + width, 15));
        GeqRowPaint(port, kGeqRowOnFaderBack, CHMIRect(x, 128, x + width, 144));
    }

    port.SetForeColor(0);
    port.DrawLine(r.left, 14, r.right - 1, 14);
    port.DrawLine(r.left, 16, r.right - 1, 16);
    port.DrawLine(r.left, 126, r.right - 1, 126);
    port.DrawLine(r.left, 128, r.right - 1, 128);
    for (int k = 0; k < kBands - 1; ++k) {
        const int x = 21 + kBandPitch * k;
        port.FrameRect(CHMIRect(x, 3, x + 3, h - 2));
    }

    port.SetBackTransparent();
    for (int i = 0; i < kBands; ++i) {
        // The middle of the band's column: band 0 lies between x 3 and the separator at 21.
        const int x = 12 + kBandPitch * i;
        const bool on = IsBandOnFader(i);
        if (on) {
            char number[12];
            // Strip numbers count from 1 at the first band of the range, so band 10 shows 3 when
            // the range starts at band 8.
            std::snprintf(number, sizeof number, "%d", i - first + 1);
            port.SetFont(&gLCDTextFont14p);
            port.SetForeColor(0);
            port.MoveTo(x - 1, kGeqRowStripNumberY);
            port.DrawStringCentered(number);
        }
        port.SetFont(&gLCDTextFont5x9pl);
        port.SetForeColor(on ? 0 : kGeqRowDimText);
        port.MoveTo(x, kGeqRowLabelY);
        port.DrawStringCentered(GeqBandFreqLabels[i]);
    }

    // The dB scale beside the row.
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetForeColor(kGeqRowDimText);
    for (int k = 0; k < 7; ++k) {
        // Runs from 15 at y 37 down to -15 at y 97. The sign is drawn apart from the digits, so
        // all numbers start at the same x, and 0 has no sign.
        const int db = 15 - 5 * k, y = 37 + 10 * k;
        if (db != 0) {
            port.MoveTo(w + 1, y);
            port.DrawString(db > 0 ? "+" : "-");
        }
        char text[12];
        std::snprintf(text, sizeof text, "%d", std::abs(db));
        port.MoveTo(w + 8, y);
        port.DrawString(text);
    }
}

// ---- range keys

CFxEditFKeyGeqOnFader::CFxEditFKeyGeqOnFader(CDataStream& stream) : CLCDFKeyCmdr(stream), mRange(GetUserValue())
{
    BindVar(&GeqOnFaderRange);
}

CFxEditFKeyGeqOnFader::CFxEditFKeyGeqOnFader(const char* label, int range)
    : CLCDFKeyCmdr(label, nullptr, range), mRange(range)
{
    BindVar(&GeqOnFaderRange);
}

bool CFxEditFKeyGeqOnFader::Execute()
{
    if (!IsAvailable()) return false;
    // Works as a toggle: with range 2 on the faders, key 2 sets 0 and key 3 sets 3.
    SetGeqOnFaderRange(IsCurrent() ? 0 : mRange);
    CHMIFKeyCmdr::Execute();
    return true;
}

void CFxEditFKeyGeqOnFader::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    if (!IsAvailable()) {
        DrawFace(port, rect, kFKeyFacePlain);
        return;
    }
    const bool on = IsCurrent();
    DrawFaceAndCaption(port, rect, on ? kFKeyFaceOn : kFKeyFaceOff, on ? kCaptionOnColor : kCaptionColor);
}

void CFxEditFKeyGeqOnFader::OnChange()
{
    // A negative position means the key is not on the bar, so it needs no update.
    if (GetShownPosition() >= 0) HMIFKeyManager().RequestUpdate();
}

// ---- the pane whose keys take the window's places

void CFxEditPaneFKeyHolder::OnBuilt()
{
    CHMIPaneFKeyHandler::OnBuilt();
    // Must follow the base call so that the window is the handler left in place for the rest of
    // the build.
    if (CHMIWindow* w = GetRootWindow()) gHMIBuild.fkeyHandler = w;
}

bool CFxEditPaneFKeyHolder::FillBuffer(CHMIFKeyBuffer& buffer)
{
    const int base = GetFirstKeyNumber();
    // Slot i stands for key number base + i. Where this pane has no command the slot keeps its
    // content, so the window's key stays usable.
    for (int i = 0; i < buffer.GetCount(); ++i)
        if (CHMIFKeyCmdr* c = FindCmdr(base + i, -1)) {
            buffer.SetAt(i, c);
            c->SetShownPosition(-1);
        }
    return true;
}
