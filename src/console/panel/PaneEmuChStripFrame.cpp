#include "console/panel/PaneEmuChStripFrame.h"

#include <cstring>

#include "host/draw/LGraphPort.h"
#include "host/draw/LTextFont.h"
#include "console/panel/PanelGlue.h"
#include "console/panel/PanelLeds.h"
#include "console/panel/UIPanelChFader.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UIPanelHandlers.h"

namespace {

const LPaneTable* gLayouts[CPaneEmuChStripFrame::kLayoutCount] = {};

constexpr int kSinkFrameImage = 133;
constexpr int kTitleBackground = 0x2E2E2E;
constexpr int kTitleText = 0xFFFFFF;

// `text` in white centred in `r`.
void DrawPanelTitleText(LGraphPort* port, const LRect& r, const char* text)
{
    LTextFont* font = HostFontProp6x8();
    if (!port || !text || !*text || !font) return;
    LTextFont* saved = port->mFont;
    port->mFont = font;
    port->SetTextColor(kTitleText);
    port->SetBackColor(-1);
    port->mPen = LPoint{(r.left + r.right) / 2, r.top + (r.Height() - font->GetHeight()) / 2};
    port->DrawTextCentered(text);
    port->mFont = saved;
}

// Fills a title's frame and draws `text` in white centred in it.
void DrawPanelTitle(LGraphPort* port, const LRect& frame, const char* text)
{
    if (!port) return;
    port->FillRect(frame, kTitleBackground);
    DrawPanelTitleText(port, frame, text);
}

}  // namespace

CPaneEmuChStripFrame::CPaneEmuChStripFrame(LDataStream& stream, LPane* parent) : LPaneSubPanesBuilder(stream, parent)
{
    mId = kPaneId;
    // A panel built while the console runs (the program's, after its start)
    // gets its strips with the rest of the panel, in the mode the fader
    // handler asks for: the console's first tick then finds the mode shown
    // and draws the panel no second time.
    if (IsPanelHandlerSchemeRunning()) {
        const int mode = FaderHandlerFrameMode();
        if (mode >= 0 && mode < kLayoutCount && gLayouts[mode]) mMode = mode;
    }
}

const LPaneTable* CPaneEmuChStripFrame::GetPaneTable()
{
    return mMode >= 0 && mMode < kLayoutCount ? gLayouts[mMode] : nullptr;
}

void CPaneEmuChStripFrame::SetFrameMode(int mode)
{
    if (mode == mMode) return;
    mMode = mode;
    RebuildSubPanes();
    RefreshAllPanelStrips();
    const int strips = ModelConfig().GetStripCount();
    for (int strip = 0; strip < strips; ++strip) CUIPanelChFader::UpdatePanelFader(strip, nullptr);
    // The frame is transparent: the panel below it is drawn again, with the
    // new strips.
    if (LPane* parent = Parent()) parent->DrawNow();
}

void CPaneEmuChStripFrame::SetLayouts(const LPaneTable* const (&layouts)[kLayoutCount])
{
    for (int i = 0; i < kLayoutCount; ++i) gLayouts[i] = layouts[i];
}

CPaneSinkFrameB::CPaneSinkFrameB(LDataStream& stream, LPane* parent) : LPane(stream, parent), mImage(kSinkFrameImage) {}

void CPaneSinkFrameB::OnDraw(LGraphPort* port)
{
    if (port) port->DrawFrameImage(mImage->GetImage(), mLocal);
}

CPanePanelChGrpTitle::CPanePanelChGrpTitle(LDataStream& stream, LPane* parent) : LPane(stream, parent)
{
    mGroup = ReadPaneUInt8(stream);
    mId = kPaneIdBase + mGroup;
}

void CPanePanelChGrpTitle::OnDraw(LGraphPort* port)
{
    char title[64];
    GetPanelGroupTitle(mGroup, title, sizeof title);
    if (char* cr = std::strchr(title, '\r')) {
        *cr = '\0';
        DrawPanelTitle(port, mLocal, nullptr);
        const int half = mLocal.Width() / 2;
        DrawPanelTitleText(port, LRect{0, 0, half, mLocal.Height()}, title);
        DrawPanelTitleText(port, LRect{half, 0, mLocal.Width(), mLocal.Height()}, cr + 1);
        return;
    }
    DrawPanelTitle(port, mLocal, title);
}

CPanePanelChTitleMain::CPanePanelChTitleMain(LDataStream& stream, LPane* parent) : LPane(stream, parent) {}

void CPanePanelChTitleMain::OnDraw(LGraphPort* port) { DrawPanelTitle(port, mLocal, "MAIN"); }
