/*
 * Builds a strip from the pane table's stream and publishes its number as the building context
 * value, through which the number box, keys and fader built after it find their strip. The number
 * text comes from the current strip handler at each drawing, so nothing is cached here. The fader
 * takes the mouse only on its knob and hands its value on to the panel's fader table.
 */
#include "console/panel/PanePanelChStrip.h"

#include <cstdio>

#include "console/params/target/TargetCh.h"
#include "host/draw/LGraphPort.h"
#include "host/draw/LTextFont.h"
#include "host/ui/pane/LKeyManager.h"
#include "console/panel/PanelGlue.h"
#include "console/widgets/ui/UIPanelHandlers.h"

namespace {

constexpr int kNumberBackground = 0x2E2E2E;
constexpr int kNumberText = 0xFFFFFF;

// Folds three cases into null: no handler, no target on the strip, and a target that is none, so
// callers need a single test.
const CTargetCh* AssignedStrip(int strip)
{
    const CTargetCh* t = gCurPanelChStripHandler ? gCurPanelChStripHandler->GetAssignedStrip(strip) : nullptr;
    return t && !t->IsNone() ? t : nullptr;
}

}  // namespace

CPanePanelChStrip::CPanePanelChStrip(LDataStream& stream, LPane* parent) : LPaneImage(stream, parent, kImage)
{
    // The cast keeps the sign: a byte of 255 becomes strip -1 and pane id 2999.
    mStrip = int8_t(ReadPaneUInt8(stream));
    sBuildingContextValue = mStrip;
    mId = kPaneIdBase + mStrip;
}

bool HasPanelStripChannel(int strip) { return AssignedStrip(strip) != nullptr; }

void GetPanelStripNumber(int strip, char* buffer, size_t size)
{
    if (!buffer || size == 0) return;
    buffer[0] = '\0';
    const CTargetCh* t = AssignedStrip(strip);
    if (!t) return;
    switch (t->GetKind()) {
    case kTargetChCh:
    case kTargetChAux:
    case kTargetChDca:
    // Indexes count from 0, so index 0 shows as "1".
    case kTargetChMtx: std::snprintf(buffer, size, "%d", t->GetIndex() + 1); break;
    case kTargetChMainC: std::snprintf(buffer, size, "C"); break;
    default: break;
    }
}

CPanePanelChNumber::CPanePanelChNumber(LDataStream& stream, LPane* parent) : LPane(stream, parent)
{
    mId = kPaneIdBase + int(UserValue());
}

void CPanePanelChNumber::OnDraw(LGraphPort* port)
{
    if (!port) return;
    port->FillRect(mLocal, kNumberBackground);
    char text[12];  // room for any int in decimal
    GetPanelStripNumber(int(UserValue()), text, sizeof text);
    LTextFont* font = HostFontProp6x8();
    if (!*text || !font) return;
    LTextFont* saved = port->mFont;
    port->mFont = font;
    port->SetTextColor(kNumberText);
    port->SetBackColor(-1);
    // The pen is the top centre of the text: a box 20 high with a font 8 high starts it at y = 6.
    port->mPen = LPoint{mLocal.Width() / 2, (mLocal.Height() - font->GetHeight()) / 2};
    port->DrawTextCentered(text);
    port->mFont = saved;
}

CPanePanelFader::CPanePanelFader(LDataStream& stream, LPane* parent)
    : LPaneSliderV(stream, parent), mKnob(kKnobImage), mStrip(int(UserValue()))
{
    SetKnobHeight(kKnobLength);
    if (mControl) mControl->mId = kCtrlIdBase + mStrip;
}

void CPanePanelFader::DrawKnob(LGraphPort* port, const LRect& knob, int)
{
    if (port && mKnob.Get()) port->DrawImageAt(mKnob->GetImage(), LPoint{knob.left, knob.top});
}

void CPanePanelFader::OnMouseDown(int flags, const LPoint& local)
{
    // Cleared before either early return, so the drag that follows a Control-press or a press off
    // the knob moves nothing.
    mTracking = false;
    if (KeyManager() && KeyManager()->IsControlDown()) {
        PanelPostStripCommand(mStrip);
        return;
    }
    // A stray click never jumps a level: only the knob can be taken.
    if (!KnobRect().Contains(local)) return;
    mTracking = true;
    LPaneSliderV::OnMouseDown(flags, local);
}

void CPanePanelFader::OnMouseDrag(int flags, const LPoint& local)
{
    if (mTracking) LPaneSliderV::OnMouseDrag(flags, local);
}

void CPanePanelFader::ShowValue()
{
    if (LPane* strip = Parent())
        strip->Update();
    else
        LPaneSliderV::ShowValue();
}

void CPanePanelFader::OnValueChanged(int value)
{
    // The base handles the value first, then the fader table receives it.
    LPaneSliderV::OnValueChanged(value);
    PanelFaderMoved(mStrip, value);
}
