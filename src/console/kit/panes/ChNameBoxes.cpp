/*
 * Works out which channel a parameter belongs to and draws that channel's label and user name in
 * buttons, radio buttons and panes. The button boxes take a kind and index from the script, while
 * the name panes derive theirs from their control through PrmRefToTargetCh, on reading and again
 * whenever the control's source changes. Box titles go through DrawChNameBoxLine; panes draw the
 * name centred or a placeholder. The last class keeps one sub-listener per input channel and
 * searches them by source value.
 */
#include "console/kit/panes/ChNameBoxes.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/id/PrmNames.h"

namespace {

constexpr int kPlaceholderBack = 213, kPlaceholderFore = 34;
constexpr int kLitFore = 15, kUnlitFore = 10;

// The insertion source values of effects, GEQs and external inserts.
constexpr int kSrcMainFirst = 32, kSrcAuxFirst = 34, kSrcAuxFxFirst = 42, kSrcMtxFirst = 50, kSrcMainC = 54;

// The channel an insertion source value names; `geq`: a GEQ, which has no
// input channels and no effect sends.
bool InsertSourceToCh(int v, bool geq, int& kind, int& index)
{
    // Ranges are tested in rising order, so each branch checks only its upper limit and counts the
    // index from its range's first value: 33 is main 1, 36 is aux 2, 51 is matrix 1. Values
    // outside 0 to 54 leave kind and index untouched.
    if (v < 0 || v > kSrcMainC) return false;
    if (v < kSrcMainFirst) {
        if (geq) return false;
        kind = kTargetChCh, index = v;
    } else if (v < kSrcAuxFirst) {
        kind = kTargetChMain, index = v - kSrcMainFirst;
    } else if (v < kSrcAuxFxFirst) {
        kind = kTargetChAux, index = v - kSrcAuxFirst;
    } else if (v < kSrcMtxFirst) {
        if (geq) return false;
        // This range names the aux channels a second time: 44 gives aux 2, just as 36 does.
        kind = kTargetChAux, index = v - kSrcAuxFxFirst;
    } else if (v < kSrcMainC) {
        kind = kTargetChMtx, index = v - kSrcMtxFirst;
    } else {
        kind = kTargetChMainC, index = 0;
    }
    return true;
}

// Fails when there is no current scene access or the id does not resolve, and value then keeps
// what the caller put in it.
bool ReadSceneValue(PrmId id, int& value)
{
    if (!gCurPrmRW) return false;
    SPrmHandle handle;
    if (!gCurPrmRW->Resolve(id, &handle)) return false;
    value = gCurPrmRW->ReadValue(&handle);
    return true;
}

}  // namespace

bool PrmRefToTargetCh(const SPrmRef& ref, int& kind, int& index)
{
    const PrmId id = ref.GetId();
    const uint32_t u = static_cast<uint32_t>(id);
    // The block is the id's top byte, so this admits blocks 0x04 to 0x13 only; the switch then
    // refuses those without a channel.
    if (u < 0x04000000u || u > 0x13FFFFFFu) return false;
    const int block = static_cast<int>(u >> 24);
    // The cast keeps the sign: a byte of 0xFF becomes -1, which the name pane shows as "----" for
    // an aux.
    const int n = static_cast<int8_t>(u >> 16);
    const int prm = static_cast<int>(u & 0xFF);
    int sourcePrm = -1;
    bool geq = false;
    switch (block) {
    case kPrmBlockCh: kind = kTargetChCh, index = n; return true;
    case kPrmBlockAux: kind = kTargetChAux, index = n; return true;
    case kPrmBlockMain: kind = kTargetChMain, index = n; return true;
    case kPrmBlockMuteGrp: kind = kTargetChMute, index = n; return true;
    case kPrmBlockDcaGrp: kind = kTargetChDca, index = n; return true;
    case kPrmBlockMtx: kind = kTargetChMtx, index = n; return true;
    case kPrmBlockMainC: kind = kTargetChMainC, index = 0; return true;
    case kPrmBlockFx:
        // An effect has a channel only through its insert position; its other parameters fail here
        // instead of falling back to the first channel as those of a GEQ do.
        if (prm != kUnitPrmInsertPosition) return false;
        sourcePrm = kUnitPrmInsertPosition;
        break;
    case kPrmBlockGeq:
        sourcePrm = kUnitPrmInsertPosition;
        geq = true;
        break;
    case kPrmBlockExtIns: sourcePrm = kExtInsPrmPosition; break;
    default: return false;
    }
    if (prm != sourcePrm) {
        // Another parameter of a GEQ or an external insert: the first channel.
        kind = kTargetChCh, index = 0;
        return true;
    }
    int v = -1;
    // The id is the position parameter itself by now, so its scene value is the insertion source.
    if (!ReadSceneValue(id, v)) return false;
    return InsertSourceToCh(v, geq, kind, index);
}

void DrawChNameBoxLine(CHMIGraphPort& port, const char* caption, bool useListener, CPrmListenerChName& name,
                       CHMIPoint origin, int back)
{
    // The label goes at the port's current pen, so the caller must place it first. Any non-null
    // caption wins over the listener's label.
    if (caption)
        port.DrawString(caption);
    else if (useListener)
        name.DrawName(port, back);
    else
        name.DrawLongName(port);
    // With the default origin (65, -1) the field spans x 65 to 126 and y -1 to 17.
    const CHMIRect field(origin.x, origin.y, origin.x + kChNameFieldWidth, origin.y + kChNameFieldHeight);
    name.DrawChName(port, field, back);
}

// ---- select button

CLCDCrsSelBtnChNameBox::CLCDCrsSelBtnChNameBox(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsSelBtnBlue(stream, parent), mName(this)
{
}

void CLCDCrsSelBtnChNameBox::ReadRest(CDataStream& stream)
{
    CLCDCrsSelBtnBlue::ReadRest(stream);
    // The base class must have read its fields first, as these two bytes follow them in the
    // stream. They are signed, so 0xFF selects -1.
    const int kind = static_cast<int8_t>(HMIReadU8(stream));
    const int index = static_cast<int8_t>(HMIReadU8(stream));
    mName.SelectQuiet(kind, index);
}

void CLCDCrsSelBtnChNameBox::DrawTitle(CHMIGraphPort& port)
{
    DrawChNameBoxLine(port, GetText(), mUseListener, mName, GetNameOrigin(), GetBackColor());
}

// ---- radio buttons

CLCDCrsRadioChNameBox::CLCDCrsRadioChNameBox(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsRadioBlue(stream, parent), mName(this)
{
}

void CLCDCrsRadioChNameBox::ReadRest(CDataStream& stream)
{
    CLCDCrsRadioBlue::ReadRest(stream);
    const int kind = static_cast<int8_t>(HMIReadU8(stream));
    const int index = static_cast<int8_t>(HMIReadU8(stream));
    mName.SelectQuiet(kind, index);
}

void CLCDCrsRadioChNameBox::DrawLine(CHMIGraphPort& port, CPrmListenerChName& name, CHMIPoint origin)
{
    DrawChNameBoxLine(port, GetText(), mUseListener, name, origin, GetBackColor());
}

void CLCDCrsRadioChNameBox::DrawTitle(CHMIGraphPort& port) { DrawLine(port, mName, GetNameOrigin()); }

CLCDCrsRadioOutLinkChNameBox::CLCDCrsRadioOutLinkChNameBox(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsRadioChNameBox(stream, parent), mSecond(this)
{
}

void CLCDCrsRadioOutLinkChNameBox::ReadRest(CDataStream& stream)
{
    CLCDCrsRadioChNameBox::ReadRest(stream);
    // The partner is derived from mName, so the base class must have selected the first channel
    // already.
    mSecond.SelectQuiet(mName.GetKind(), mName.GetPairIndex() + 1);
    // The drop is added to the present offset and margin, so running this twice on one button
    // would lower it by 20 pixels.
    mImageOffset = CHMIPoint(mImageOffset.x, mImageOffset.y + kImageDrop);
    const CHMIRect margin = GetMargin();
    SetMargin(CHMIRect(margin.left, margin.top + kImageDrop, margin.right, margin.bottom + kImageDrop));
}

int CLCDCrsRadioOutLinkChNameBox::GetImageIndex()
{
    // A radio value of 4 lights the button for control values 4 and 5. Without a control the value
    // counts as -1.
    const int value = GetControl() ? GetControl()->GetValue() : -1;
    return value == GetRadioValue() || value == GetRadioValue() + 1 ? 1 : 0;
}

bool CLCDCrsRadioOutLinkChNameBox::HitTest(CHMIPoint point) const
{
    // The point is moved up instead of the area down: a click at y 15 is tested as y 5.
    return CLCDCrsRadioChNameBox::HitTest(point.Sub(CHMIPoint(0, kImageDrop)));
}

void CLCDCrsRadioOutLinkChNameBox::DrawTitle(CHMIGraphPort& port)
{
    CLCDCrsRadioChNameBox::DrawTitle(port);
    // The second line's field lies 20 pixels below the first one's (19 against -1), and its label
    // lights together with the button, whichever channel of the pair is chosen.
    port.MoveTo(19, 23);
    port.SetForeColor(GetImageIndex() != 0 ? kLitFore : kUnlitFore);
    port.SetBackColor(GetBackColor());
    DrawLine(port, mSecond, CHMIPoint(65, 19));
}

// ---- name panes

CLCDPaneChName::CLCDPaneChName(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneCtrlHolder(stream, parent), CPrmListenerChName(this)
{
    // The script carries no size for this pane, so it is fixed here.
    SetSize(kChNameFieldWidth, kChNameFieldHeight);
}

bool CLCDPaneChName::Retarget()
{
    auto* control = dynamic_cast<CHMICtrlPrm*>(GetControl());
    int kind = -1, index = -1;
    // The cast also yields null when there is no control. On any failure the previous target stays
    // selected.
    if (!control || !PrmRefToTargetCh(control->GetRef(), kind, index)) return false;
    SetTargetCh(kind, index);
    return true;
}

void CLCDPaneChName::ReadRest(CDataStream& stream)
{
    CHMIPaneCtrlHolder::ReadRest(stream);
    Retarget();
}

void CLCDPaneChName::OnSourceChanged()
{
    Retarget();
    // Redrawn even if no channel was found, since derived classes may draw from the control's
    // value alone.
    CHMIPane::Draw();
}

void CLCDPaneChName::DrawPlaceholder(CHMIGraphPort& port, const char* text)
{
    CHMIGraphPortStateSaver saved(port);
    const CHMIRect r = GetLocalBounds();
    port.SetBackColor(kPlaceholderBack);
    port.FillRect(r);
    port.SetForeColor(kPlaceholderFore);
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont14pl);
    // In a 61 x 18 pane the pen lands at (30, 4), the middle of the width and 5 pixels above the
    // middle of the height.
    port.MoveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2 - 5);
    port.DrawStringCentered(text);
}

void CLCDPaneChName::DrawSelf(CHMIGraphPort& port)
{
    if (GetKind() == kTargetChAux && GetIndex() == -1) {
        DrawPlaceholder(port, "----");
        return;
    }
    CHMIGraphPortStateSaver saved(port);
    DrawChNameCentred(port, GetLocalBounds());
}

CLCDCrsChName::CLCDCrsChName(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneChName(stream, parent), CLCDCursorFrame(this, this), CLCDMouseCommander(this)
{
    SetLinkedCursor(this);
}

bool CLCDCrsChName::OnKeyEvent(int code)
{
    if (code == kHMIKeyEnter) return OnEnterKey();
    return CHMICursor::OnKeyEvent(code);
}

bool CLCDCrsChName::OnMouseDown(int /*button*/, CHMIPoint /*point*/)
{
    // The focus moves whatever OnEnterKey answers, but only that answer is returned.
    const bool handled = OnEnterKey();
    FocusCursor();
    return handled;
}

void CLCDCrsSelSrcChName::DrawSelf(CHMIGraphPort& port)
{
    // This test comes before the base drawing because an insertion source of -1 names no channel:
    // Retarget fails and the pane would go on showing the earlier one.
    if (GetControl() && GetControl()->GetValue() == -1) {
        DrawPlaceholder(port, "NONE");
        return;
    }
    CLCDPaneChName::DrawSelf(port);
}

// ---- input patch sources

CPrmListenerInPbChSrc::CPrmListenerInPbChSrc(CPrmDrawTarget* pane) : CPrmListener(pane)
{
    // Bound without a notice: the owner (a pane, often a class derived from
    // this one) is not whole yet and draws once it is.
    for (int i = 0; i < kInputChannelCount; ++i) {
        mChannels[i] = new CPrmListenerSub(this);
        mChannels[i]->InitPrm(ScenePrmId::Make(kPrmBlockInPb, i, 0, kPbPrmSource));
    }
}

int CPrmListenerInPbChSrc::FindChannelWithValue(int value)
{
    // The scan runs upwards, so if channels 3 and 7 share a source the answer is 3.
    for (int i = 0; i < kInputChannelCount; ++i)
        if (mChannels[i]->GetValue() == value) return i;
    return -1;
}
