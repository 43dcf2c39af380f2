/*
 * Turns a parameter value into one of 13 knob positions and paints the dial for it. Leaf classes
 * choose the threshold table, the fill and the centre value, while the base class fixes the
 * drawing order. Group dials also listen to the group assignment of each source of the selected
 * unit; when an assignment or the unit changes they redraw, and IsLedLit decides whether the LEDs
 * appear or just the bare face.
 */
#include "console/screens/pmm/QuilloLedDial.h"

#include "console/kit/pmm/QuilloImages.h"

namespace {
void DrawAt(CHMIGraphPort& port, int x, int y, int image)
{
    port.MoveTo(x, y);
    port.DrawImage(GetQuilloImage(image));
}

// The descriptor default of the control's parameter, 0 without one.
int RawDefault(CHMIControl* control)
{
    // The default is looked up in the control's own parameter store. A control that is not a
    // parameter control, a missing store or an id that does not resolve each give 0, and the
    // handle is read only after Resolve has succeeded.
    auto* prm = dynamic_cast<CHMICtrlPrm*>(control);
    if (!prm) return 0;
    SPrmHandle handle;
    handle.mId = prm->GetPrmId();
    CPrmRW* store = prm->GetPrmRW();
    return store && store->Resolve(handle.mId, &handle) ? store->ReadDefault(&handle) : 0;
}

// Twelve ascending thresholds make 13 positions. In the level, send, pan and gain tables six
// entries lie below zero, so 0 lands on position 6, the middle. The negative entries are one above
// a round number to keep the sides symmetric: in the pan table -10 gives 5, -9 to 9 give 6, and 10
// gives 7.
constexpr int kGrpLevel[12] = {-419, -299, -179, -99, -59, -19, 10, 40, 80, 120, 160, 200};
constexpr int kLedDialRevSend[12] = {-419, -299, -179, -99, -59, -19, 10, 30, 50, 70, 90, 100};
constexpr int kLedDialPan[12] = {-59, -49, -39, -29, -19, -9, 10, 20, 30, 40, 50, 60};
constexpr int kEqGain[12] = {-129, -99, -79, -59, -39, -19, 20, 40, 60, 80, 100, 130};
// These thresholds are compared with the raw value: below 40 gives 0, 1000 passes seven entries
// and gives 7, and 12500 or more gives 12.
constexpr int kLedDialEqFreq[12] = {40, 80, 160, 250, 400, 630, 1000, 1600, 2500, 4000, 6300, 12500};
}  // namespace

// --- the plain LED dial ---------------------------------------------------------------

CLCDCrsQuilloLedDial::CLCDCrsQuilloLedDial(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* face,
                                           const CHMIBitmap* strip)
    : CLCDPaneDial(stream, parent, face, strip, kPositions), CLCDCursorFrame(this, this)
{
    SetLinkedCursor(this);
    // Read once, at construction. Subclasses that want another centre overwrite it in their own
    // constructors, which run later.
    mCentre = RawDefault(GetControl());
}

int CLCDCrsQuilloLedDial::GetRawValue()
{
    CHMIControl* control = GetControl();
    return control ? control->GetValue() : 0;
}

int CLCDCrsQuilloLedDial::PositionOf(int v, const int (&thresholds)[12])
{
    int position = 0;
    // Adds 1 for each threshold reached, a value equal to a threshold included, so the result
    // stays within 0 to 12 for any int.
    for (int t : thresholds) position += v >= t;
    return position;
}

CHMIPoint CLCDCrsQuilloLedDial::GetPointerPos(int position)
{
    if (position <= 2) return CHMIPoint(0, 13);
    if (position <= 5) return CHMIPoint(0, 0);
    if (position <= 9) return CHMIPoint(13, 0);
    return CHMIPoint(13, 13);
}

void CLCDCrsQuilloLedDial::DrawSelf(CHMIGraphPort& port)
{
    // The LEDs and the mark of the last drawing go first.
    port.SetBackColor(GetEraseColor());
    port.FillRect(GetLocalBounds());
    if (const CHMIBitmap* face = GetFaceImage()) {
        port.MoveTo(0, 0);
        port.DrawImage(face);
    }
    // An unlit dial ends here with its face drawn, and so shows neither the fill, the lit LED nor
    // the centre mark.
    if (!IsLedLit()) return;
    const int position = GetKnobIndex();
    if (position < 0) return;
    // The fill goes first because the lit LED's image is drawn in one of the same corners and must
    // end up on top.
    DrawLedFill(port, position);
    const CHMIPoint at = GetPointerPos(position);
    port.MoveTo(at.x, at.y);
    // The strip stacks one 15-row picture per position: position 7 uses rows 105 to 119. A strip
    // therefore needs 13 * 15 = 195 rows.
    port.DrawImageRows(GetKnobImage(), position * kRow, kRow);
    DrawCentreMark(port);
}

void CLCDCrsQuilloLedDial::DrawCentreMark(CHMIGraphPort& port)
{
    if (GetRawValue() == mCentre) DrawAt(port, 12, 24, kQuilloImgCentreMark);
}

// --- group dials --------------------------------------------------------------------------

CLCDCrsQuilloLedGrpDial::CLCDCrsQuilloLedGrpDial(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* face,
                                                 const CHMIBitmap* strip)
    : CLCDCrsQuilloLedDial(stream, parent, face, strip)
{
    // One listener per source, owned by this dial and reporting to its OnChange. They are created
    // once, and BindSources merely points them at another unit.
    for (int s = 0; s < kQuilloSourceCount; ++s)
        mSources.push_back(std::make_unique<CPrmListenerQuillo>(static_cast<CPrmListener*>(this)));
    BindSources();
}

// Lets go of the listeners in reverse order of creation, while the dial they report to still
// exists.
CLCDCrsQuilloLedGrpDial::~CLCDCrsQuilloLedGrpDial()
{
    while (!mSources.empty()) mSources.pop_back();
}

void CLCDCrsQuilloLedGrpDial::BindSources()
{
    const CTargetQuilloServer* target = gTargetQuilloServer;
    const int port = target ? target->GetPort() : 0, unit = target ? target->GetUnit() : 0;
    // Make takes the unit before the port. Without a target server both are 0, so the listeners
    // are still bound to a valid-looking id.
    for (int s = 0; s < kQuilloSourceCount; ++s)
        mSources[static_cast<size_t>(s)]->InitPrm(QuilloPrmId::Make(QuilloPrmId::kMixAsgn, unit, port, s, 0, 0));
}

void CLCDCrsQuilloLedGrpDial::OnUnitChanged()
{
    // Rebinding comes before drawing, because IsLedLit reads the assignments through these
    // listeners and would otherwise judge by the old unit.
    BindSources();
    CHMIPane::Draw();
}

bool CLCDCrsQuilloLedGrpDial::IsLedLit()
{
    auto* control = dynamic_cast<CHMICtrlPrm*>(GetControl());
    if (!control) return false;
    const int group = QuilloPrmId::Index(control->GetPrmId());
    // One source assigned to the group is enough to light the dial.
    for (const auto& source : mSources)
        if (source->GetValue() == group) return true;
    return false;
}

void CLCDCrsQuilloLedDialLevel::DrawLedFill(CHMIGraphPort& port, int position)
{
    // The steps add up: position 7 paints the two left corners, position 12 all three.
    if (position >= 3) DrawAt(port, 0, 15, kQuilloImgFillLowerLeft);
    if (position >= 6) DrawAt(port, 0, 0, kQuilloImgFillUpperLeft);
    if (position >= 9) DrawAt(port, 13, 0, kQuilloImgFillUpperRight);
}

CLCDCrsQuilloLedDialGrpLevel::CLCDCrsQuilloLedDialGrpLevel(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsQuilloLedDialLevel(stream, parent, GetQuilloImage(kQuilloImgKnobFace),
                                GetQuilloImage(kQuilloImgLevelStrip))
{
    // Replaces the descriptor default read by the base constructor, so the centre mark stands at 0
    // whatever the default is.
    mCentre = 0;
}

int CLCDCrsQuilloLedDialGrpLevel::GetKnobIndex()
{
    return PositionOf(GetRawValue(), kGrpLevel);
}

CLCDCrsQuilloLedDialRevSend::CLCDCrsQuilloLedDialRevSend(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsQuilloLedDialLevel(stream, parent, GetQuilloImage(kQuilloImgKnobFace),
                                GetQuilloImage(kQuilloImgLevelStrip))
{
    mCentre = 0;
}

int CLCDCrsQuilloLedDialRevSend::GetKnobIndex()
{
    return PositionOf(GetRawValue(), kLedDialRevSend);
}

CLCDCrsQuilloLedDialPan::CLCDCrsQuilloLedDialPan(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsQuilloLedGrpDial(stream, parent, GetQuilloImage(kQuilloImgKnobFace), GetQuilloImage(kQuilloImgPanStrip))
{
}

int CLCDCrsQuilloLedDialPan::GetKnobIndex()
{
    // Measured from the centre value: a pan at its default gives offset 0, position 6, and
    // DrawCentreMark shows the mark as well.
    return PositionOf(GetRawValue() - mCentre, kLedDialPan);
}

void CLCDCrsQuilloLedDialPan::DrawLedFill(CHMIGraphPort& port, int position)
{
    // Positions 3 to 9 need no extra fill; beyond them just the upper corner on the knob's side is
    // painted.
    if (position <= 2) DrawAt(port, 0, 0, kQuilloImgFillUpperLeft);
    if (position >= 10) DrawAt(port, 13, 0, kQuilloImgFillUpperRight);
}

int CLCDCrsQuilloLedDialEqGain::GetKnobIndex()
{
    // Takes the raw value without subtracting the centre, unlike the pan dial it derives from,
    // whose fill it keeps.
    return PositionOf(GetRawValue(), kEqGain);
}

CLCDCrsQuilloLedDialEqFreq::CLCDCrsQuilloLedDialEqFreq(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsQuilloLedGrpDial(stream, parent, GetQuilloImage(kQuilloImgFreqFace), GetQuilloImage(kQuilloImgFreqStrip))
{
}

int CLCDCrsQuilloLedDialEqFreq::GetKnobIndex()
{
    return PositionOf(GetRawValue(), kLedDialEqFreq);
}

void CLCDPaneQuilloLedValueBox::DrawRightOf(CHMIGraphPort& port, const char* text, int inset)
{
    port.MoveTo(mValueRect.right - inset, (mValueRect.top + mValueRect.bottom) / 2 - 5);
    port.DrawStringRight(text);
}
