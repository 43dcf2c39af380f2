/*
 * Draws the panel's lamp keys and sends their key words through the glue when they are pressed and
 * released. The lamp state and the pressed state together select a picture frame, and labels are
 * drawn over it in a colour that follows the lamp. For blinking, a finished picture is copied out
 * of the port and put back when its phase returns, until an ordinary drawing discards the copies.
 * Constructors read the stream in base-to-derived order, so each class's fields must follow those
 * of its base.
 */
#include "console/panel/PanePanelSwLED.h"

#include <algorithm>

#include "host/core/RefRegistry.h"
#include "host/draw/LGraphPort.h"
#include "host/draw/LTextFont.h"
#include "host/ui/pane/LGPFocusDraw.h"
#include "host/ui/pane/LKeyManager.h"
#include "console/panel/PanePanelChStrip.h"
#include "console/panel/PanelGlue.h"

namespace {

// Label colours while the key shows lit and dark.
constexpr int kLabelLit = 0x1B1B1B;   // RGB (27, 27, 27)
constexpr int kLabelDark = 0xD9D5CE;  // RGB (217, 213, 206)

const char* ReadLabel(LDataStream& stream) { return RefRegistry::Resolve<const char>(uint32_t(ReadPaneInt32(stream))); }

}  // namespace

CPanePanelSwLED::CPanePanelSwLED(LDataStream& stream, LPane* parent) : LPaneImgBtn2sV(stream, parent)
{
    ReadHostKeyCode(stream, mKeyWord);
    mLed = ReadPaneInt16(stream);
    // Without a LED number (-1) the id is 10999, just below the lamp ids.
    if (mOwned) mOwned->mId = kLedCtrlBase + mLed;
    // The key pictures' rounded corners let the panel show through: a
    // redraw starts from the background, not from the key's last picture.
    SetTransparent(true);
}

void CPanePanelSwLED::OnPress()
{
    LPaneImgBtn::OnPress();
    if (mKeyWord != kNoKey && gPanelGlue) gPanelGlue->OnHostKeyDown(mKeyWord);
}

void CPanePanelSwLED::OnRelease()
{
    LPaneImgBtn::OnRelease();
    if (mKeyWord != kNoKey && gPanelGlue) gPanelGlue->OnHostKeyUp(mKeyWord);
}

bool CPanePanelSwLED::ShowsLit()
{
    const int state = GetLedState();
    // States 0 and 1 ignore the blink phase; from 2 on the phase alone decides.
    return state >= 2 ? GetBlinkPhase() != 0 : state != 0;
}

// A lit key held down gives 2 + 1 = 3; a blinking one held down alternates between 1 and 3.
int CPanePanelSwLED::GetImageIndex() { return (ShowsLit() ? 2 : 0) + (IsPressed() ? 1 : 0); }

void CPanePanelSwLED::OnBlink()
{
    // A hidden key is drawn in its phase when it shows again.
    if (GetLedState() < 2 || !IsVisible()) return;
    const int index = GetImageIndex();
    // Pictures can only be copied from a port backed by an image; with another port, or an index
    // outside the kept array, the key is simply drawn in full.
    auto* port = dynamic_cast<LGraphPortCGImage*>(GetGraphPort());
    if (!port || index < 0 || index >= kKeptCount) {
        Update();
        return;
    }
    if (PutBack(*port, index)) return;
    // The flag spans just this drawing, so that OnDraw leaves the other phase's picture in place.
    // Without it each phase would discard the other's copy and none would ever be reused.
    mKeeping = true;
    Update();
    mKeeping = false;
    Keep(*port, index);
}

void CPanePanelSwLED::OnDraw(LGraphPort* port)
{
    if (!mKeeping)
        for (auto& kept : mKept) kept.reset();
    LPaneImgBtn2sV::OnDraw(port);
}

void CPanePanelSwLED::Keep(LGraphPortCGImage& port, int index)
{
    // The key's rectangle in the port's image, whole or not at all.
    LCGImageARGB* image = port.Image();
    const LPoint o = OriginInPort(&port);
    LRect r = mLocal;
    r.Offset(o.x, o.y);
    if (!image || !image->HasPixels() || r.left < 0 || r.top < 0 || r.right > image->IntWidth() ||
        r.bottom > image->IntHeight() || r.Width() <= 0 || r.Height() <= 0)
        return;
    auto kept = std::make_unique<LCGImageARGB>();
    if (!kept->Create(float(r.Width()), float(r.Height()))) return;
    // Strides in pixels of 4 bytes: 256 bytes a row make 64. The two images may pad their rows
    // differently, so the copy goes row by row.
    const size_t from = image->RowBytes() / 4, to = kept->RowBytes() / 4;
    for (int y = 0; y < r.Height(); ++y) {
        const uint32_t* row = image->Pixels() + size_t(r.top + y) * from + size_t(r.left);
        std::copy(row, row + r.Width(), kept->Pixels() + size_t(y) * to);
    }
    mKept[index] = std::move(kept);
}

bool CPanePanelSwLED::PutBack(LGraphPort& port, int index)
{
    LCGImageARGB* kept = mKept[index].get();
    // A copy of another size than the key has now is refused, and the caller draws the key afresh.
    if (!kept || kept->IntWidth() != mLocal.Width() || kept->IntHeight() != mLocal.Height()) return false;
    LGPFocusDraw focus(&port, this, &mLocal);
    port.DrawImagePart(kept, LRect{0, 0, kept->IntWidth(), kept->IntHeight()}, mLocal);
    focus.Flush();
    return true;
}

CPanePanelSwLEDwTS::CPanePanelSwLEDwTS(LDataStream& stream, LPane* parent) : CPanePanelSwLED(stream, parent)
{
    mLabel = ReadLabel(stream);
}

void CPanePanelSwLEDwTS::DrawLabel(LGraphPort* port, const char* text, int y)
{
    LTextFont* font = HostFontProp6x8();
    if (!port || !text || !font) return;
    LTextFont* saved = port->mFont;
    port->mFont = font;
    port->SetTextColor(ShowsLit() ? kLabelLit : kLabelDark);
    port->SetBackColor(-1);
    port->mPen = LPoint{mLocal.Width() / 2, y};
    port->DrawTextCentered(text);
    port->mFont = saved;
}

void CPanePanelSwLEDwTS::OnDraw(LGraphPort* port)
{
    CPanePanelSwLED::OnDraw(port);
    // A key 30 high puts the label's top at 15 - 4 = 11.
    DrawLabel(port, mLabel, mLocal.Height() / 2 - 4);
}

CPanePanelSwLEDwTS2::CPanePanelSwLEDwTS2(LDataStream& stream, LPane* parent) : CPanePanelSwLEDwTS(stream, parent)
{
    mLabel2 = ReadLabel(stream);
}

void CPanePanelSwLEDwTS2::OnDraw(LGraphPort* port)
{
    if (!mLabel2) {
        CPanePanelSwLEDwTS::OnDraw(port);
        return;
    }
    // Skips the one-label class, which would also draw the first label in the middle. In a key 30
    // high the lines start at 6 and 16.
    CPanePanelSwLED::OnDraw(port);
    DrawLabel(port, mLabel, mLocal.Height() / 2 - 9);
    DrawLabel(port, mLabel2, mLocal.Height() / 2 + 1);
}

CPanePanelChSwLED::CPanePanelChSwLED(LDataStream& stream, LPane* parent)
    : CPanePanelSwLED(stream, parent), mStrip(int(UserValue()))
{
    // The base has already set the control id from the unshifted LED number, so it is set again
    // here: LED 20 on strip 3 becomes 23, control id 11023. The "none" values stay unshifted,
    // otherwise they would turn into real keys or lamps.
    if (mKeyWord != kNoKey) mKeyWord += mStrip;
    if (mLed >= 0) {
        mLed += mStrip;
        if (mOwned) mOwned->mId = kLedCtrlBase + mLed;
    }
}

void CPanePanelChSwLED::LayoutSprites()
{
    // The frames are stacked vertically: a picture 120 high gives frames of 20, at y = 0, 20 and
    // so on to 100.
    const LSize s = mImage->GetSize();
    const int h6 = s.height / 6;
    for (int i = 0; i < 6; ++i) mStateOffsets[i] = LPoint{0, i * h6};
    mInitialSize = LSize{s.width, h6};
    mSourceOffset = LPoint{};
}

CPanePanelChSelSwLED::CPanePanelChSelSwLED(LDataStream& stream, LPane* parent) : CPanePanelChSwLED(stream, parent)
{
    mId = kPaneIdBase + mStrip;
}

int CPanePanelChSelSwLED::GetImageIndex()
{
    // Without a channel neither the lamp nor a press changes the picture.
    return HasPanelStripChannel(mStrip) ? CPanePanelChSwLED::GetImageIndex() : 4;
}

void CPanePanelSwOnline::OnRelease()
{
    CPanePanelSwLED::OnRelease();
    if (gPanelGlue) gPanelGlue->OnlineKeyClicked();
}

int CPanePanelSwOnline::LedStateFor(OnlineState state)
{
    switch (state) {
    case OnlineState::Online: return 1;
    case OnlineState::Offline:
    case OnlineState::ConnectRequested: return 0;
    default: return 2;
    }
}
