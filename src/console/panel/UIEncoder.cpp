/*
 * Owns the handlers of the panel's encoders, passes each turn to the handler of that encoder and
 * keeps the encoder lamps up to date. Changes of the selected channel, bus, centre bus or head-amp
 * mode all end in ScheduleLamps, whose one-shot timer refreshes the lamps together. The send
 * handler holds no fixed parameter: each GetControl call binds it afresh to what is selected at
 * that moment.
 */
#include "console/panel/UIEncoder.h"

#include <cstdio>

#include "console/panel/PanelLeds.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/params/id/PrmNames.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIPanelHandlers.h"

CUIEncoder* gUIEncoder = nullptr;

// ---- sends

// The send rule alone decides (an AUX bus has MTX sends without the
// AUX-send section), so no section mask.
CUIEncoderHndlrSelChPrmAux::CUIEncoderHndlrSelChPrmAux() : CUIEncoderHndlrSelChPrm("AUX", "SEND", nullptr, nullptr, 0, 10, 8)
{
}

void CUIEncoderHndlrSelChPrmAux::UseLevel(const char* title, const char* suffix)
{
    mName = title;
    mSuffix = suffix;
    // Formatter and stepper are looked up at each binding, and null is passed on while the object
    // that holds them does not exist.
    mFormatter = gUIFormatters ? &gUIFormatters->level : nullptr;
    SetStepper(gUICtrl ? &gUICtrl->levelTable[SUICtrlGlobals::kLevel43] : nullptr);
}

void CUIEncoderHndlrSelChPrmAux::UsePan(const char* title)
{
    mName = title;
    mSuffix = "PAN";
    mFormatter = gUIFormatters ? &gUIFormatters->pan : nullptr;
    SetStepper(gUICtrl ? &gUICtrl->pan : nullptr);
}

CHMIControl* CUIEncoderHndlrSelChPrmAux::GetControl()
{
    // Reset first, so that every early return leaves -1 and DrawTitle adds no number left over
    // from an earlier binding.
    mBusIndex = -1;
    if (!gUISelectedAux || !Server()) return nullptr;
    const int n = gUISelectedAux->GetBus().GetIndex();
    // On a linked pair the level is that of the even bus: index 5 gives 4 when linked and stays 5
    // when not.
    const int pair = gUISelectedAux->IsLinked() ? n & ~1 : n;
    // The pan of a send, or the channel's own pan while the send's pan
    // follows it.
    auto bindPan = [this, n](int panPrm, int linkPrm) {
        // Only a channel of kind kTargetChCh can have its send pan follow its own pan. Both the
        // link and the pan are read at the even index, whether or not the buses are linked.
        const bool own = Server()->GetKind() == kTargetChCh && gCurPrmRW &&
                         Server()->GetPrmRef(linkPrm, n & ~1).Get(gCurPrmRW) != 0;
        if (own)
            BindParam(kChPrmPan, 0);
        else
            BindParam(panPrm, n & ~1);
    };
    switch (gUISelectedAux->GetSendMode()) {
    case 1:
        BindParam(kChPrmAuxSendLevel, pair);
        UseLevel("AUX", "SEND");
        break;
    case 2:
        bindPan(kChPrmAuxSendPan, kChPrmAuxSendPanLink);
        UsePan("AUX");
        break;
    case 3:
        BindParam(kChPrmMtxSendLevel, pair);
        UseLevel("MTX", "SEND");
        break;
    case 4:
        bindPan(kChPrmMtxSendPan, kChPrmMtxSendPanLink);
        UsePan("MTX");
        break;
    case 6:
        // The AUX bus's send to the selected matrix.
        SetPrm(ScenePrmId::Make(kPrmBlockAux, pair, Server()->GetIndex(), kChPrmMtxSendLevel));
        UseLevel("FROM", "AUX");
        break;
    default: return nullptr;
    }
    mBusIndex = n;
    return this;
}

void CUIEncoderHndlrSelChPrmAux::DrawTitle(CHMIGraphPort& port)
{
    CUIEncoderHndlrSelChPrm::DrawTitle(port);
    if (mBusIndex < 0) return;
    char number[16];
    // Shows the selected bus itself, counted from one, and not the even bus of its pair: index 5
    // reads "6" even when the level bound is that of index 4.
    std::snprintf(number, sizeof number, "%d", mBusIndex + 1);
    port.DrawString(number);
}

// ---- the default handler

CUIEncoder::CUIEncoder() : CTargetChListener(gSelTargetCh), CUICenterBusListener(true), mHeadAmpMode(this)
{
    mHeadAmpMode.InitPrm(SysPrmId(kSysPrmPreampEncoder));
    // The lamp timer runs only after a change.
    SetPeriod(kPanelLampDelayMs);
    Stop();
    Unregister();
    if (!gDefaultPanelEncoderHandler) mDefaultHook.emplace(gDefaultPanelEncoderHandler, this);
}

CUIEncoder::~CUIEncoder()
{
    for (CUIEncoderHandler*& h : mHandlers) {
        delete h;
        // Cleared as it goes, so GetHandler cannot return a deleted handler during the rest of the
        // destruction.
        h = nullptr;
    }
}

void CUIEncoder::CreateHandlers()
{
    // The first slot stands for the whole set, so a repeated call makes nothing new. The slot
    // number is the encoder number.
    if (mHandlers[0]) return;
    mHandlers[0] = new CUIEncoderHndlrSelChPreAmp;
    mHandlers[1] = new CUIEncoderHndlrSelChPrmEqQ;
    mHandlers[2] = new CUIEncoderHndlrSelChPrmEqFreq;
    mHandlers[3] = new CUIEncoderHndlrSelChPrmEqGain;
    mHandlers[4] = new CUIEncoderHndlrSelChPrmAux;
    mHandlers[5] = new CUIEncoderHndlrSelChPrmPan;
    mHandlers[6] = new CUIEncoderHndlrAlpha;
    mHandlers[7] = new CUIEncoderHandler;
}

CUIEncoderHandler* CUIEncoder::GetHandler(int encoder) const
{
    return encoder >= 0 && encoder < kEncoders ? mHandlers[encoder] : nullptr;
}

bool CUIEncoder::OnEncoder(int encoder, int detents)
{
    CUIEncoderHandler* handler = GetHandler(encoder);
    return handler && handler->OnEncoder(detents);
}

int CUIEncoder::GetEncoderLED(int encoder)
{
    CUIEncoderHandler* handler = GetHandler(encoder);
    // Asking for the control is not a plain read: on encoder 4 it also rebinds the send handler.
    return handler && handler->GetControl() ? 1 : 0;
}

void CUIEncoder::ScheduleLamps()
{
    // The first change starts the delay and later ones join it without pushing it back: changes at
    // 0, 4 and 9 ms share one refresh about 10 ms after the first.
    if (IsRunning()) return;
    Register(false);
    SetPeriodAndRestart(kPanelLampDelayMs);
}

void CUIEncoder::OnPeriodical()
{
    // Stopped before the refresh, so that a change arriving during it can start a new run.
    Stop();
    Unregister();
    RefreshPanelEncoderLeds(-1);
}

void CreateUIEncoder()
{
    if (gUIEncoder) return;
    gUIEncoder = new CUIEncoder;
    // The handlers exist before the current handler is chosen, so the choice never meets an empty
    // set.
    gUIEncoder->CreateHandlers();
    SelectCurrentEncoderHandler();
}

void DestroyUIEncoder()
{
    delete gUIEncoder;
    gUIEncoder = nullptr;
}
