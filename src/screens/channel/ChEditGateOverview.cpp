#include "screens/channel/ChEditGateOverview.h"

#include <array>
#include <cstdio>

#include "hmi/graph/HMIGraphPort.h"
#include "hmi/graph/LCDGraph.h"
#include "hmi/graph/LCDTextFont.h"
#include "hmi/script/HMIPaneStream.h"
#include "lcd/meters/LCDPaneLvMeter.h"
#include "lcd/values/UIValueFormatters.h"
#include "lcd/widgets/LCDCursorFrame.h"
#include "lcd/widgets/LCDFKeyCmdr.h"
#include "lcd/widgets/LCDPaneDial.h"
#include "lcd/widgets/LCDPaneFrame.h"
#include "lcd/widgets/LCDPaneVImg.h"
#include "lcd/widgets/LCDWidgetImages.h"
#include "screens/channel/ChEditGateGraph.h"
#include "screens/channel/ChEditPopup.h"
#include "surface/ui/UICtrlPrmTargetCh.h"
#include "surface/ui/UIValueStepper.h"

namespace {

constexpr int kGateInputMask = 4, kGateOutputMask = 255;

struct OverviewTools {
    CUIValueFormatterLevel level;
    CUIValueStepperGain gain{true};
};
OverviewTools& Tools()
{
    static OverviewTools tools;
    return tools;
}

SHMICtrlFields StripPrm(int prm)
{
    return HMICtrl<CUICtrlPrmTargetChVwL>(PrmId{static_cast<PrmId>(prm)}, kGateInputMask, kGateOutputMask);
}

CLCDSubDispPrmDraw* NewStripDrawer() { return new CLCDSubDispDrawSelCh2S(gUIScriptTargetCh); }

const CHMIScript& StripScript()
{
    static const CHMIScript script = [] {
        OverviewTools& t = Tools();
        CHMIScriptBuilder b;
        b.Add<CGateOvPaneGateSw>(HMIPt(8, 33), StripPrm(kGatePrmSw));
        b.Add<CGateOvPaneGateType>(HMIPt(7, 49), HMICtrl<CUICtrlPrmTargetChV>(PrmId{kGatePrmType}));
        b.Add<CGateOvPaneGateGraph>(HMIPt(9, 63), HMISz(17, 17));
        b.Add<CLCDPaneLvMeterGrVSSF>(HMIPt(14, 98), 0);
        b.Add<CLCDCrsDialSSP>(HMIPt(8, 132), StripPrm(kGatePrmThreshold));
        b.Add<CtrlStepper>(&t.gain);
        b.Add<CursorFramePrmDraw>(&NewStripDrawer,
                                  [&](CHMIScriptWriter& w) { w.Ref("GATE").Ref(&t.level).Ref("THRE"); });
        return b.Build();
    }();
    return script;
}

void PaintBody(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetForeColor(63);
    port.SetBackColor(63);
    port.FillRect(4, 4, 699, 324);
}

const uint8_t* BodyDraw()
{
    static const std::array<uint8_t, 6> script = [] {
        const uint32_t ref = HMIScriptRefNative(&PaintBody);
        return std::array<uint8_t, 6>{40, static_cast<uint8_t>(ref), static_cast<uint8_t>(ref >> 8),
                                      static_cast<uint8_t>(ref >> 16), static_cast<uint8_t>(ref >> 24), 0};
    }();
    return script.data();
}

}  // namespace

const CHMIScript& GateOverviewScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupGCOvView>(HMIPt(-1, -1), HMISz(-1, 381), "GATE / EXPANDER OVERVIEW", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), BodyDraw()).Children([](CHMIScriptBuilder& c) {
                    for (int ch = 0; ch < CLCDWinPopupGCOvView::kCells; ++ch)
                        c.Add<CLCDPaneGateOvChStrip>(HMIPt(0, 0), ch);
                });
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

// ---- the strip

CLCDPaneGateOvChStrip::CLCDPaneGateOvChStrip(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), mName(this), mColor(this)
{
    mChannel = HMIReadU8(stream) % CLCDWinPopupGCOvView::kCells;
    mServer.Select(kTargetChCh, mChannel);
    mName.SetTargetCh(kTargetChCh, mChannel);
    mColor.InitPrm(mServer.GetPrmRef(1).GetId());
    SetSize(kWidth, kHeight);
    if (auto* view = dynamic_cast<CLCDWinPopupGCOvView*>(GetRootWindow())) MoveTo(view->GetCellPos(mChannel));
}

void CLCDPaneGateOvChStrip::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    CTargetChServer* before = gUIScriptTargetCh;
    gUIScriptTargetCh = &mServer;
    CHMIPane* first = AddChildrenFromScript(&StripScript());
    gUIScriptTargetCh = before;
    for (CHMIPane* p = first; p; p = p->GetNextSibling())
        if (auto* meter = dynamic_cast<CLCDPaneLvMeterGrVSSF*>(p)) meter->SetMeterIndex(80 + mChannel);
}

void CLCDPaneGateOvChStrip::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(mServer.GetColorGlyph());
    port.FillRect(0, 0, kWidth, 15);
    char number[12];
    std::snprintf(number, sizeof number, "%d", mChannel + 1);
    port.SetForeColor(15);
    port.SetBackColor(255);
    port.SetFont(&gLCDTextFont14pl);
    port.MoveTo(kWidth / 2, 2);
    port.DrawStringCentered(number);

    port.SetBackColor(18);
    port.FillRect(0, 16, kWidth, 28);
    char name[8] = {};
    if (GetTargetChName(kTargetChCh, mChannel, name)) {
        port.SetForeColor(19);
        port.SetBackColor(255);
        port.SetFont(&gLCDTextFont5x9pl);
        port.MoveTo(kWidth / 2, 17);
        port.DrawStringCentered(name);
    }

    port.SetBackColor(kBackColor);
    port.FillRect(0, 29, kWidth, kHeight);
    SetLCDTextStyle(port);
    port.SetBackColor(255);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(12, 88);
    port.DrawString("GR");
    port.MoveTo(9, 121);
    port.DrawString("THR");
    port.SetForeColor(0);
    port.FrameRect(8, 62, 27, 81);
}

CGateOvPaneGateSw::CGateOvPaneGateSw(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsVImgBtn2S(stream, parent, GetLCDWidgetImage(kImgRadioBlue))
{
}

// ---- the mode box

CGateOvPaneGateType::CGateOvPaneGateType(CDataStream& stream, CHMIPane* parent) : CHMIPaneCtrlHolder(stream, parent)
{
    SetSize(22, 7);
}

const char* CGateOvPaneGateType::TypeText(int value)
{
    switch (value) {
    case kGateTypeGate: return "GATE";
    case kGateTypeDucking: return "DUCK";
    case kGateTypeExpander: return "EXP";
    default: return "";
    }
}

void CGateOvPaneGateType::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(GetBackColor());
    port.FillRect(GetLocalRect());
    SetLCDTextStyle(port);
    port.SetBackColor(255);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(11, 0);
    port.DrawStringCentered(TypeText(mControl ? mControl->GetValue() : -1));
}
