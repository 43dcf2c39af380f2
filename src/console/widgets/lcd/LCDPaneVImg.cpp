/*
 * Shows a control's state as one frame of a vertical image strip and turns presses into new step
 * values. DrawImage asks the virtual GetImageIndex for the frame and copies it or builds a
 * stretched face from it; captioned classes then set pen and colour and call the virtual
 * DrawTitle. On the focusable buttons a click and the enter key both end in Push. Constructors and
 * ReadRest take their fields from one stream, so the order of reads has to match what WriteScript
 * wrote. Channel captions go through shared drawers, which are given the button and its name
 * listener on each call.
 */
#include "console/widgets/lcd/LCDPaneVImg.h"

#include "console/graph/HMITextUtil.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/lcd/LCDWidgetImages.h"

// The drawers hold no data, so one of each can serve many buttons. Their constexpr constructor
// lets them be set up before dynamic initialisation runs.
CLCDDrawForChBtn gLCDDrawForChBtn;
CLCDDrawForChBtnGrpChName gLCDDrawForChBtnGrpChName;
CLCDDrawForChBtnTypGrpChName gLCDDrawForChBtnTypGrpChName;
CLCDDrawForChBtnGrpChNameA gLCDDrawForChBtnGrpChNameA;
CLCDDrawForChBtnNumName gLCDDrawForChBtnNumName;

namespace {

constexpr SLCDStateColors kPopupColors[] = {{71, 68, 66}};
// DrawImage indexes this table with the frame index, so it needs one row per frame of the strip:
// four here, one for the popup face.
constexpr SLCDStateColors kSMLColors[] = {{103, 37, 97}, {52, 93, 94}, {152, 86, 87}, {186, 149, 81}};

// Text colours of captions: on (or selected) and off.
constexpr int kCaptionOn = 15;
constexpr int kCaptionOff = 10;

CLCDFrameDraw* BlueFramePainter()
{
    return gLCDFrameDrawBlueS[0];
}

// Leaves the fore colour changed; DrawImage calls it under a colour saver.
void HLineAt(CHMIGraphPort& port, int color, int x1, int x2, int y)
{
    port.SetForeColor(color);
    port.DrawLine(x1, y, x2, y);
}

}  // namespace

// ---- image pane

CLCDPaneVImg::CLCDPaneVImg(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, int count)
    : CLCDPaneCtrlHolder(stream, parent)
{
    SetImage(image, count);
}

void CLCDPaneVImg::SetImage(const CHMIBitmap* image, int count)
{
    mImage = image;
    mImageCount = count;
    SizeFromImage();
}

void CLCDPaneVImg::SizeFromImage()
{
    // A nonzero mFrameHeight marks the pane as sized, so a later image or ReadRest does not undo a
    // size set by a derived constructor. The count test also keeps the division below from
    // dividing by zero. A strip 48 high with 3 frames gives frames 16 high.
    if (mFrameHeight != 0 || !mImage || mImageCount <= 0) return;
    mFrameHeight = mImage->Height() / mImageCount;
    SetSize(mImage->Width(), mFrameHeight);
}

void CLCDPaneVImg::ReadRest(CDataStream& stream)
{
    CLCDPaneCtrlHolder::ReadRest(stream);
    SizeFromImage();
}

int CLCDPaneVImg::StepValue()
{
    return GetStepValue();
}

CHMIRange CLCDPaneVImg::StepRange()
{
    CHMIControl* control = GetControl();
    // With no control both ends are 0, so the toggles work out a step of 0.
    return control ? control->GetStepRange() : CHMIRange{0, 0};
}

int CLCDPaneVImg::GetImageIndex()
{
    const int v = StepValue();
    // Falling back to frame 0 keeps the rows inside the strip: with 4 frames, a value of 4 or -1
    // shows frame 0.
    return v < 0 || v >= mImageCount ? 0 : v;
}

void CLCDPaneVImg::DrawTitle(CHMIGraphPort& port)
{
    if (GetText()) port.DrawString(GetText());
}

void CLCDPaneVImg::DrawImage(CHMIGraphPort& port)
{
    const int index = GetImageIndex();
    CHMIRect rect = GetLocalBounds();
    // The painter gets the full bounds, before the inset, and draws even when there is no image.
    if (mFramePainter) mFramePainter->Draw(port, rect);
    if (!mImage) return;
    const int first = index * mFrameHeight;
    // Without state colours the frame is copied at its own size. With them its rows serve as the
    // two end caps, and the middle is painted from the colour table.
    if (!mStateColors) {
        port.MoveTo(mImageOffset.x, mImageOffset.y);
        port.DrawImageRows(mImage, first, mFrameHeight);
        return;
    }
    rect.Inset(mImageOffset.x, mImageOffset.y);
    port.MoveTo(rect.left, rect.top);
    // The upper half of the frame is the left cap and the lower half the right cap, each stretched
    // to the face height. With frames 12 high and index 2, the left cap comes from rows 24 to 29
    // and the right one from rows 30 to 35.
    port.DrawImageStretchV(mImage, rect.Height(), first, mBandHeight);
    port.MoveTo(rect.right - mCapWidth, rect.top);
    port.DrawImageStretchV(mImage, rect.Height(), first + mBandHeight, mBandHeight);
    rect.left = static_cast<int16_t>(rect.left + mCapWidth);
    rect.right = static_cast<int16_t>(rect.right - mCapWidth);
    const SLCDStateColors& c = mStateColors[index];
    CHMIGraphPortColorSaver colors(port);
    // A face no wider than its two caps has no middle, so the lines are left out. A 38-pixel face
    // with 3-pixel caps has its middle from x 3 up to 35.
    if (rect.right > rect.left) {
        HLineAt(port, c.top, rect.left, rect.right - 1, rect.top);
        HLineAt(port, c.bottom, rect.left, rect.right - 1, rect.bottom - 1);
    }
    // Keeps the fill off the top and bottom lines just drawn.
    rect.Inset(0, 1);
    port.SetForeColor(c.fill);
    if (!rect.IsEmpty()) port.PaintRect(rect);
}

// ---- buttons

CLCDPaneVImgBtn::CLCDPaneVImgBtn(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, int count)
    : CLCDPaneVImg(stream, parent, image, count), CLCDMouseCommander(this)
{
}

bool CLCDPaneVImgBtn::OnMouseDown(int /*button*/, CHMIPoint /*point*/)
{
    // The focus is taken whatever Push answers, but only Push's answer is returned.
    const bool handled = Push();
    FocusCursor();
    return handled;
}

bool CLCDPaneVImgBtn::ToggleBottomTop()
{
    const CHMIRange range = StepRange();
    // A value between the ends goes to the bottom: in a range of 0 to 3, 0 becomes 3, while 1, 2
    // and 3 become 0.
    SetStep(StepValue() == range.min ? range.max : range.min);
    return true;
}

CLCDPaneVImgBtn2S::CLCDPaneVImgBtn2S(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneVImgBtn(stream, parent, nullptr, 2)
{
    // The reference follows the control's fields, which the base constructor has to read first.
    // The base therefore starts without an image, and the pane is sized here.
    SetImage(HMIReadRef<const CHMIBitmap>(stream), 2);
}

CLCDPaneVImgBtn2S::CLCDPaneVImgBtn2S(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image)
    : CLCDPaneVImgBtn(stream, parent, image, 2)
{
}

int CLCDPaneVImgBtn2S::GetImageIndex()
{
    // A step above 1 still shows frame 1, where the base class would fall back to frame 0.
    return StepValue() != 0 ? 1 : 0;
}

void CLCDPaneVImgBtn2S::DrawImage(CHMIGraphPort& port)
{
    port.MoveTo(mImageOffset.x, mImageOffset.y);
    port.DrawImageRows(mImage, GetImageIndex() * mFrameHeight, mFrameHeight);
}

namespace {
// Enter runs the button's Push; other keys go to the cursor.
template <class B>
bool ButtonKey(B& button, CHMICursor& cursor, int code)
{
    if (code == kHMIKeyEnter) return button.Push();
    // The qualified name bypasses virtual dispatch. A plain call would come back to the button's
    // own OnKeyEvent and recurse without end.
    return cursor.CHMICursor::OnKeyEvent(code);
}
}  // namespace

CLCDCrsVImgBtn::CLCDCrsVImgBtn(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, int count)
    : CLCDPaneVImgBtn(stream, parent, image, count), CLCDCursorFrame(this, this)
{
    // Makes this button the cursor that a mouse press focuses.
    SetLinkedCursor(this);
}

bool CLCDCrsVImgBtn::OnKeyEvent(int code)
{
    return ButtonKey(*this, *this, code);
}

void CLCDCrsVImgBtn::SetFramePainter(CLCDFrameDraw* painter, int inset)
{
    mFramePainter = painter;
    const CHMIPoint size = GetSize();
    // Grows the size the pane has at the time of the call, so order matters: SetSize before it
    // gives the face size, SetSize after it the outer size. Each further call would grow the pane
    // again.
    SetSize(size.x + 2 * inset, size.y + 2 * inset);
    mImageOffset = CHMIPoint(inset, inset);
}

CLCDCrsVImgBtn2S::CLCDCrsVImgBtn2S(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneVImgBtn2S(stream, parent), CLCDCursorFrame(this, this)
{
    SetLinkedCursor(this);
}

CLCDCrsVImgBtn2S::CLCDCrsVImgBtn2S(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image)
    : CLCDPaneVImgBtn2S(stream, parent, image), CLCDCursorFrame(this, this)
{
    SetLinkedCursor(this);
}

bool CLCDCrsVImgBtn2S::OnKeyEvent(int code)
{
    return ButtonKey(*this, *this, code);
}

// ---- radio buttons

CLCDCrsRadioBmp::CLCDCrsRadioBmp(CDataStream& stream, CHMIPane* parent) : CLCDCrsVImgBtn(stream, parent, nullptr, 2)
{
    SetImage(HMIReadRef<const CHMIBitmap>(stream), 2);
    // Read as a signed byte, so 0xFF stands for -1.
    mRadioValue = static_cast<int8_t>(HMIReadU8(stream));
}

CLCDCrsRadioBmp::CLCDCrsRadioBmp(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, Caption caption)
    : CLCDCrsVImgBtn(stream, parent, image, 2)
{
    // The caption comes before the radio value in the entry. With kNone the next byte is already
    // the value.
    if (caption == Caption::kRead) SetText(HMIReadRef<const char>(stream));
    mRadioValue = static_cast<int8_t>(HMIReadU8(stream));
}

int CLCDCrsRadioBmp::GetImageIndex()
{
    return StepValue() == mRadioValue ? 1 : 0;
}

bool CLCDCrsRadioBmp::Push()
{
    // Pressing a button that is already on writes the same value again, so a press never turns it
    // off.
    SetStep(mRadioValue);
    return true;
}

CLCDCrsRadioBlue::CLCDCrsRadioBlue(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsRadioBlue(stream, parent, Caption::kRead)
{
}

CLCDCrsRadioBlue::CLCDCrsRadioBlue(CDataStream& stream, CHMIPane* parent, Caption caption)
    : CLCDCrsRadioBmp(stream, parent, GetLCDWidgetImage(kImgRadioBlue), caption)
{
}

void CLCDCrsRadioBlue::DrawSelf(CHMIGraphPort& port)
{
    DrawImage(port);
    port.MoveTo(mCaptionPos.x, mCaptionPos.y);
    // Uses the same test as the image, so caption and frame agree on the state.
    port.SetForeColor(GetImageIndex() != 0 ? kCaptionOn : kCaptionOff);
    port.SetBackTransparent();
    DrawTitle(port);
}

CLCDCrsRadioChName::CLCDCrsRadioChName(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsRadioBlue(stream, parent, Caption::kNone), mChName(this), mDrawer(&gLCDDrawForChBtnGrpChName)
{
}

void CLCDCrsRadioChName::ReadRest(CDataStream& stream)
{
    CLCDCrsRadioBlue::ReadRest(stream);
    // Kind and index follow the fields read by the base, so the base step comes first. The kind is
    // signed and the index is not: 0xFF gives kind -1 but index 255.
    const int kind = static_cast<int8_t>(HMIReadU8(stream));
    const int index = HMIReadU8(stream);
    mChName.SetTargetCh(kind, index);
}

void CLCDCrsRadioChName::DrawTitle(CHMIGraphPort& port)
{
    mDrawer->Draw(port, *this, mChName);
}

// ---- select buttons

CLCDCrsSelBtnBase::CLCDCrsSelBtnBase(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, int count)
    : CLCDCrsVImgBtn(stream, parent, image, count), CLCDSelBtnCtrl(this)
{
    // Leaves no caption, so the channel drawers fall back to the listener's name.
    // CLCDCrsSelBtnBlue sets its own text afterwards.
    SetText(nullptr);
}

int CLCDCrsSelBtnBase::GetImageIndex()
{
    return StepValue() != StepRange().min ? 1 : 0;
}

bool CLCDCrsSelBtnBase::Push()
{
    const CHMIRange range = StepRange();
    // A value between the ends goes to the top, unlike ToggleBottomTop: in a range of 0 to 3, a
    // press on 1 gives 3.
    SetStep(StepValue() == range.max ? range.min : range.max);
    return true;
}

void CLCDCrsSelBtnBase::DrawSelf(CHMIGraphPort& port)
{
    DrawImage(port);
    port.MoveTo(19, 3);
    port.SetForeColor(GetImageIndex() != 0 ? kCaptionOn : kCaptionOff);
    port.SetBackTransparent();
    DrawTitle(port);
}

void CLCDCrsSelBtnBase::Select()
{
    // Goes straight to one end whatever the current value, so selecting a button twice leaves it
    // selected, where Push would toggle it.
    SetStep(StepRange().max);
}

void CLCDCrsSelBtnBase::Deselect()
{
    SetStep(StepRange().min);
}

CLCDCrsSelBtnBlue::CLCDCrsSelBtnBlue(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsSelBtnBlue(stream, parent, NoCaption{})
{
    // Delegation has already read the control's fields and cleared the text, so the caption is
    // next in the stream.
    SetText(HMIReadRef<const char>(stream));
}

// The count of 3 sets the frame height to a third of the strip; GetImageIndex picks only frames 0
// and 1.
CLCDCrsSelBtnBlue::CLCDCrsSelBtnBlue(CDataStream& stream, CHMIPane* parent, NoCaption)
    : CLCDCrsSelBtnBase(stream, parent, GetLCDWidgetImage(kImgCheckBlue), 3)
{
}

CLCDCrsSelBtnChName::CLCDCrsSelBtnChName(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsSelBtnBlue(stream, parent, NoCaption{}), mChName(this), mDrawer(&gLCDDrawForChBtnGrpChName)
{
}

void CLCDCrsSelBtnChName::ReadRest(CDataStream& stream)
{
    CLCDCrsSelBtnBlue::ReadRest(stream);
    const int kind = static_cast<int8_t>(HMIReadU8(stream));
    const int index = HMIReadU8(stream);
    mChName.SetTargetCh(kind, index);
}

void CLCDCrsSelBtnChName::DrawTitle(CHMIGraphPort& port)
{
    mDrawer->Draw(port, *this, mChName);
}

// ---- ALL and CLR

CLCDCrsSelBtnALL::CLCDCrsSelBtnALL(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsVImgBtn(GetDataStreamZero(), parent, GetLCDWidgetImage(kImgAllClrFace), 1)
{
    // The base took the holder's fields from the zero stream, because this entry has only x and y.
    // Reading those fields from `stream` would eat into the entries that follow.
    const int x = HMIReadI16(stream);
    const int y = HMIReadI16(stream);
    MoveTo(CHMIPoint(x, y));
    SetText("ALL");
}

bool CLCDCrsSelBtnALL::Push()
{
    // The group is looked up at each press, and the button's own control is not changed. Outside a
    // group the press counts as not handled.
    CLCDPaneSelBtnGroup* group = CLCDPaneSelBtnGroup::FindFor(this);
    if (!group) return false;
    if (mSelectValue == 1)
        group->Select();
    else
        group->Deselect();
    return true;
}

void CLCDCrsSelBtnALL::DrawSelf(CHMIGraphPort& port)
{
    DrawImage(port);
    // The pen stands at mid-width because this class's DrawTitle centres the text on it.
    port.MoveTo(GetSize().x / 2, 5);
    port.SetForeColor(kCaptionOn);
    port.SetBackTransparent();
    DrawTitle(port);
}

void CLCDCrsSelBtnALL::DrawTitle(CHMIGraphPort& port)
{
    if (GetText()) port.DrawStringCentered(GetText());
}

CLCDCrsSelBtnCLR::CLCDCrsSelBtnCLR(CDataStream& stream, CHMIPane* parent) : CLCDCrsSelBtnALL(stream, parent)
{
    // The base constructor has already set up the button as ALL; a value other than 1 makes Push
    // deselect.
    mSelectValue = 0;
    SetText("CLR");
}

// ---- popup-window button

CLCDCrsPUWinBtnLF::CLCDCrsPUWinBtnLF(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsVImgBtn(stream, parent, GetLCDWidgetImage(kImgPopupCaps), 1)
{
    // Called before SetSize, so 102 x 35 is the outer size and the face inside the 2-pixel frame
    // is 98 x 31.
    SetFramePainter(BlueFramePainter(), 2);
    SetSize(102, 35);
    mStateColors = kPopupColors;
    mCapWidth = static_cast<int16_t>(mImage ? mImage->Width() : 0);
    // Half a frame for each cap, as DrawImage expects. Without an image both measures are 0 and
    // DrawImage returns before using them.
    mBandHeight = static_cast<int16_t>(mFrameHeight / 2);
}

bool CLCDCrsPUWinBtnLF::Push()
{
    const CHMIScript* script = GetPopupScript();
    // The base GetPopupScript gives null, so a button whose class supplies no script opens nothing
    // and reports the press as not handled.
    if (!script) return false;
    return OpenWindowScriptWithArg(script, mPassRoot ? GetRoot() : nullptr) != nullptr;
}

void CLCDCrsPUWinBtnLF::DrawSelf(CHMIGraphPort& port)
{
    DrawImage(port);
    port.MoveTo(5, 6);
    port.SetForeColor(kCaptionOn);
    port.SetBackTransparent();
    DrawTitle(port);
}

void CLCDCrsPUWinBtnLF::DrawImage(CHMIGraphPort& port)
{
    CLCDCrsVImgBtn::DrawImage(port);
    const CHMIBitmap* arrow = GetLCDWidgetImage(kImgPopupArrow);
    if (!arrow) return;
    const CHMIPoint size = GetSize();
    // The added 1 puts an odd spare pixel above the arrow: in a height of 35, an arrow 8 high
    // starts at y 14, with 13 rows below it.
    port.MoveTo(size.x - 15, (size.y + 1 - arrow->Height()) / 2);
    port.DrawImage(arrow);
}

// ---- coloured buttons

CLCDCrsColorBtnBase::CLCDCrsColorBtnBase(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, int count)
    : CLCDCrsVImgBtn(stream, parent, image, count)
{
    uint32_t caption = 0;
    // The reference is read raw because its type is known only from the flag byte after it. Flags
    // of 0x83 mean colour 3 with a bitmap caption.
    stream.Read(&caption, 4);
    const int flags = HMIReadU8(stream);
    mColor = static_cast<uint8_t>(flags & 0x7F);
    mCaptionIsImage = static_cast<uint8_t>(flags >> 7);
    if (mCaptionIsImage)
        mCaptionImage = RefRegistry::Resolve<const CHMIBitmap>(caption);
    else
        SetText(RefRegistry::Resolve<const char>(caption));
}

int CLCDCrsColorBtnBase::GetImageIndex()
{
    // A colour past the strip shows frame 0 rather than rows outside it.
    if (StepValue() == 0 || mColor >= mImageCount) return 0;
    // Frame 0 is also the off face, so a button of colour 0 changes only its text colour when
    // switched on.
    return mColor;
}

void CLCDCrsColorBtnBase::DrawSelf(CHMIGraphPort& port)
{
    DrawImage(port);
    port.SetBackTransparent();
    // Tests the step value and not the frame index, because colour 0 shows frame 0 in both states.
    port.SetForeColor(StepValue() != 0 ? mOnTextColor : mOffTextColor);
    DrawTitle(port);
}

void CLCDCrsColorBtnBase::DrawTitle(CHMIGraphPort& port)
{
    const CHMIPoint size = GetSize();
    if (mCaptionIsImage) {
        if (!mCaptionImage) return;
        port.MoveTo((size.x - mCaptionImage->Width()) / 2, (size.y - mCaptionImage->Height()) / 2);
        port.DrawImage(mCaptionImage);
        return;
    }
    const char* caption = GetText();
    if (!caption) return;
    const CHMITextFont* font = port.GetFont();
    // The descent is left out, so centring goes by the part of the letters above the baseline.
    const int h = font ? font->GetHeight() - font->GetDescent() : 0;
    const int n = CountLines(caption);
    if (n <= 1) {
        port.MoveTo(size.x / 2, (size.y - h) / 2);
        port.DrawStringCentered(caption);
        return;
    }
    // n lines with 3-pixel gaps take n * (h + 3) - 3 pixels, and the rest is halved. With height
    // 31, h 7 and 2 lines, y starts at 7, the second line is at 17 and 7 pixels remain below.
    int y = (size.y + 3 - n * (h + 3)) / 2;
    for (const char* p = caption; *p;) {
        const int len = LineLength(p);
        port.MoveTo(size.x / 2, y);
        port.DrawStringFieldCentered(p, len);
        // A run of carriage returns counts as one break here, so blank lines take up no height.
        p += len;
        while (*p == '\r') ++p;
        y += h + 3;
    }
}

CLCDCrsColorBtnSS::CLCDCrsColorBtnSS(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsColorBtnBase(stream, parent, GetLCDWidgetImage(kImgColorBtnSS), 4)
{
}

void CLCDCrsColorBtnSS::DrawTitle(CHMIGraphPort& port)
{
    // Set before the base call, which measures the port's font to centre the caption.
    port.SetFont(&gLCDTextFont5x9pl);
    CLCDCrsColorBtnBase::DrawTitle(port);
}

CLCDCrsColorBtnSML::CLCDCrsColorBtnSML(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsColorBtnBase(stream, parent, GetLCDWidgetImage(kImgColorBtnSML), 4)
{
    // Setting the table switches DrawImage to the stretched face, which lets the derived classes
    // choose their own sizes.
    mStateColors = kSMLColors;
    mCapWidth = static_cast<int16_t>(mImage ? mImage->Width() : 0);
    mBandHeight = static_cast<int16_t>(mFrameHeight / 2);
    mOnTextColor = 72;
    mOffTextColor = 15;
}

CLCDCrsColorBtnS::CLCDCrsColorBtnS(CDataStream& stream, CHMIPane* parent) : CLCDCrsColorBtnSML(stream, parent)
{
    // Replaces the size taken from the strip; mFrameHeight keeps the strip's frame height, which
    // the drawing still needs.
    SetSize(38, 18);
}

CLCDCrsColorBtnSwBF::CLCDCrsColorBtnSwBF(CDataStream& stream, CHMIPane* parent) : CLCDCrsColorBtnS(stream, parent)
{
    SetFramePainter(BlueFramePainter(), 2);
}

CLCDCrsColorBtnM::CLCDCrsColorBtnM(CDataStream& stream, CHMIPane* parent) : CLCDCrsColorBtnSML(stream, parent)
{
    SetSize(58, 31);
}

CLCDCrsColorBtnMwBF::CLCDCrsColorBtnMwBF(CDataStream& stream, CHMIPane* parent) : CLCDCrsColorBtnM(stream, parent)
{
    SetFramePainter(BlueFramePainter(), 2);
}

CLCDCrsColorBtnXwBF::CLCDCrsColorBtnXwBF(CDataStream& stream, CHMIPane* parent) : CLCDCrsColorBtnSML(stream, parent)
{
    // The frame comes before SetSize, so the entry gives the outer size: 60 x 20 leaves a face of
    // 56 x 16.
    SetFramePainter(BlueFramePainter(), 2);
    const int width = HMIReadI16(stream);
    const int height = HMIReadI16(stream);
    SetSize(width, height);
}

// ---- channel-button drawers

CHMIRect CLCDDrawForChBtn::GetNameBox() const
{
    const uint32_t packed = static_cast<uint32_t>(GetNameBoxPos());
    const int x = static_cast<int16_t>(packed & 0xFFFF);
    // The 16-bit cast brings back the sign. Pack(65, -1) is 0xFFFF0041, which gives x 65 and y -1
    // and a box from (65, -1) to (126, 17); without the cast y would be 65535.
    const int y = static_cast<int16_t>(packed >> 16);
    return CHMIRect(x, y, x + kNameBoxWidth, y + kNameBoxHeight);
}

void CLCDDrawForChBtn::Draw(CHMIGraphPort& port, CHMIPane& button, CPrmListenerChName& listener) const
{
    // The button's own text takes precedence over the channel's name. It is drawn at the pen,
    // which the caller has to place first.
    if (const char* caption = Caption(button))
        port.DrawString(caption);
    else
        listener.DrawName(port, button.GetBackColor());
}

void CLCDDrawForChBtnGrpChName::Draw(CHMIGraphPort& port, CHMIPane& button, CPrmListenerChName& listener) const
{
    CLCDDrawForChBtn::Draw(port, button, listener);
    // The name has its own box, so it is drawn whether the base used the caption or the listener.
    listener.DrawChName(port, GetNameBox(), button.GetBackColor());
}

void CLCDDrawForChBtnNumName::Draw(CHMIGraphPort& port, CHMIPane& button, CPrmListenerChName& listener) const
{
    // The button's text is not consulted here. The name box starts at x 39 instead of 65, closer
    // to the number.
    listener.DrawNumber(port, button.GetBackColor());
    listener.DrawChName(port, GetNameBox(), button.GetBackColor());
}

void CLCDDrawForChBtnGrpChNameA::Draw(CHMIGraphPort& port, CHMIPane& button, CPrmListenerChName& listener) const
{
    if (const char* caption = Caption(button))
        port.DrawString(caption);
    else
        listener.DrawLongName(port);
    // Drawn in both cases, centred in the name box.
    listener.DrawChNameCentred(port, GetNameBox());
}

void CLCDDrawForChBtnTypGrpChName::Draw(CHMIGraphPort& port, CHMIPane& button, CPrmListenerChName& listener) const
{
    if (const char* caption = Caption(button)) {
        port.DrawString(caption);
    } else {
        // Limits the back colour change to this block, so the port's state is restored before the
        // channel name is drawn.
        CHMIGraphPortStateSaver saved(port);
        const CHMIPoint pen = port.GetPen();
        port.SetBackColor(button.GetBackColor());
        // Clears a 45 x 10 box at the pen, so a shorter label leaves nothing of a longer one
        // behind.
        port.FillRect(pen.x, pen.y, pen.x + 45, pen.y + 10);
        // Zeroed so that the text is terminated even if GetLabel writes nothing.
        char label[16] = {};
        listener.GetLabel(label);
        port.DrawString(label);
    }
    listener.DrawChName(port, GetNameBox(), button.GetBackColor());
}
