/*
 * Builds the two-phaser page from tables of parts and supplies the parameter control that lets
 * channel B follow channel A. One table of rows serves both channel panels, the second time with a
 * parameter offset, and one draw script holds their artwork. The page table places the two panels
 * and the lower panel. At run time the control watches MOD LINK: a change of it, or of the edited
 * unit, leads back to the choice of parameter.
 */
#include "console/screens/fx/vintage/VFxPageVeltro.h"

#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxPageParts.h"
#include "console/screens/fx/vintage/VFxPanels.h"

// ---- the control

CUICtrlPrmSelFxVeltro::CUICtrlPrmSelFxVeltro(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmSelFx(stream, holder)
{
    // The listener is a member, so it exists only after the base constructor has finished; it gets
    // its first parameter here.
    mModLink.InitPrm(GetServer()->GetPrmId(kUnitPrmValues, kModLink));
}

// The requested id holds the parameter group in its low byte and the selector in the next. With
// MOD LINK at 1, selector 13 of the unit values becomes 13 - 10 = 3, while selector 16 or another
// group passes unchanged.
void CUICtrlPrmSelFxVeltro::ResolveParam()
{
    const auto requested = static_cast<uint32_t>(mRequested);
    const int prm = static_cast<int>(requested & 0xFF);
    const int selector = static_cast<int>(requested >> 8 & 0xFF);
    // Starting from the request, not from the parameter bound last, brings channel B's own
    // parameter back once MOD LINK is off.
    PrmId id = mRequested;
    // Clearing only bits 8 to 15 keeps the group and the upper bits of the id.
    if (prm == kUnitPrmValues && mModLink.GetValue() == 1 && selector >= kFirstLinked && selector <= kLastLinked)
        id = static_cast<PrmId>((requested & ~0xFF00u) | static_cast<uint32_t>(selector - kLinkedOffset) << 8);
    SetPrm(ResolveFxPrmId(id));
}

void CUICtrlPrmSelFxVeltro::OnTargetFxChanged()
{
    // ResolveParam reads this listener, so it has to leave the former unit first; otherwise that
    // unit's link could decide the new binding.
    mModLink.InitPrm(GetServer()->GetPrmId(kUnitPrmValues, kModLink));
    CUICtrlPrmSelFx::OnTargetFxChanged();
}

void CUICtrlPrmSelFxVeltro::OnSubChange(CPrmListener* sub)
{
    // The listener's address tells a change of the link from the changes that the base class
    // handles.
    if (sub == &mModLink) {
        ResolveParam();
        // A focused knob shows the parameter it now edits on the sub-display too.
        CHMICtrlHolder* holder = GetHolder();
        CHMICursor* cursor = holder ? holder->GetCursor() : nullptr;
        // Without focus there is nothing of this knob to renew on the sub-display, so the refresh
        // is left out.
        if (cursor && cursor->GetState() == CHMICursor::kFocused) holder->Refresh(0);
    } else {
        CUICtrlPrmSelFx::OnSubChange(sub);
    }
}

namespace {

// ---- the panels

constexpr int kVeltroRuleEnd = 692;

std::vector<uint8_t> BuildVeltroPanel()
{
    CVFxDrawScriptWriter w;
    // 97 agrees with the page table below, where the lower panel starts at 98 + 97 = 195.
    VFxRetraPanel(w, 97);
    for (int x : {22, 304, 502, 596}) w.Bar(CHMIRect(x, 7, x + 2, 89));
    // The two LFOs: legends, scale marks and the rate knobs' range legends.
    w.Picture(HMIPt(125, 3), kVFxImgVeltroMultiMod);
    w.Picture(HMIPt(37, 13), kVFxImgVeltroLfo1Depth).Picture(HMIPt(104, 13), kVFxImgVeltroLfo1Rate);
    w.Picture(HMIPt(175, 13), kVFxImgVeltroLfo2Depth).Picture(HMIPt(242, 13), kVFxImgVeltroLfo2Rate);
    // The marks lie symmetrically about x = 60, at 43 and 77, and the first is 7 to the right of
    // its dial's x of 36. The other two sets keep that distance (181 to 174, 389 to 382), so a
    // dial and its marks have to move together.
    VFxScaleMarks(w, HMIPt(43, 85), HMIPt(60, 22), HMIPt(77, 85));
    w.Picture(HMIPt(97, 85), kVFxImgVeltroRate1Low).Picture(HMIPt(139, 85), kVFxImgVeltroRate1High);
    VFxScaleMarks(w, HMIPt(181, 85), HMIPt(198, 22), HMIPt(215, 85));
    w.Picture(HMIPt(237, 85), kVFxImgVeltroRate2Low).Picture(HMIPt(274, 85), kVFxImgVeltroRate2High);
    // Centre frequency, resonance and the stage switch.
    w.Picture(HMIPt(316, 13), kVFxImgVeltroCenterFreq).Picture(HMIPt(383, 13), kVFxImgVeltroResonance);
    w.Picture(HMIPt(448, 22), kVFxImgVeltroShiftMode);
    w.Picture(HMIPt(319, 85), kVFxImgVeltroFreqLow).Picture(HMIPt(340, 22), kVFxImgVeltroFreqMid);
    w.Picture(HMIPt(353, 85), kVFxImgVeltroFreqHigh);
    VFxScaleMarks(w, HMIPt(389, 85), HMIPt(406, 22), HMIPt(423, 85));
    w.Picture(HMIPt(455, 36), kVFxImgVeltro8Stage).Picture(HMIPt(455, 75), kVFxImgVeltro4Stage);
    // EFFECT and DIRECT, ON above, OFF below.
    w.Picture(HMIPt(514, 22), kVFxImgEffect).Picture(HMIPt(523, 36), kVFxImgOn).Picture(HMIPt(522, 75), kVFxImgOff);
    w.Picture(HMIPt(555, 22), kVFxImgDirect).Picture(HMIPt(563, 36), kVFxImgOn).Picture(HMIPt(562, 75), kVFxImgOff);
    // The unit legend over the level window.
    w.Picture(HMIPt(601, 18), kVFxImgVeltroPhaseShifter);
    w.HLine(HMIPt(601, 26), kVeltroRuleEnd);
    w.Picture(HMIPt(613, 30), kVFxImgVeltroModel);
    w.Framed(&VFxPainterFrontSink, CHMIRect(604, 55, 697, 90));
    return w.End();
}

std::vector<uint8_t> BuildVeltroUnder()
{
    CVFxDrawScriptWriter w;
    w.Picture(HMIPt(112, 6), kVFxImgModLink).Picture(HMIPt(191, 6), kVFxImgChBMod);
    w.Picture(HMIPt(110, 31), kVFxImgOff).Picture(HMIPt(136, 31), kVFxImgOn);
    w.Picture(HMIPt(183, 31), kVFxImgNorm).Picture(HMIPt(219, 31), kVFxImgInv);
    return w.End();
}

// ---- the controls

using K = VFxPartKind;
constexpr VFxPartCtrl kLinked = VFxPartCtrl::kVeltro;

// Channel A's rows; channel B's are the same ten parameters later.
constexpr SVFxPartRow kVeltroChannelRows[] = {
    {K::kDialDS, {36, 31}, 2, kLinked, "LFO-1", "DEPTH", true},
    {K::kDialDS, {100, 31}, 3, kLinked, "LFO-1", "RATE"},
    {K::kDialDS, {174, 31}, 4, kLinked, "LFO-2", "DEPTH", true},
    {K::kDialDS, {238, 31}, 5, kLinked, "LFO-2", "RATE"},
    {K::kDialDS, {318, 31}, 6, kLinked, "CENTER", "FREQ"},
    {K::kDialDS, {382, 31}, 7, kLinked, "RESONANCE", nullptr, true},
    {K::kSlideV, {465, 44}, 8, kLinked},
    {K::kSlideV, {522, 44}, 9, kLinked},
    {K::kSlideV, {562, 44}, 10, kLinked},
    {K::kLevelDb, {610, 59}, 11},
};
// Must agree with kLinkedOffset of the control. Rows 2 to 5 become 12 to 15, the range
// ResolveParam redirects; rows 6 to 11 become 16 to 21 and stay channel B's own.
constexpr int kVeltroChannelBOffset = 10;

constexpr SVFxPartRow kVeltroUnderRows[] = {
    {K::kSlideH, {117, 13}, 0, kLinked},
    {K::kSlideH, {197, 13}, 1, kLinked},
};

constexpr SVFxPartGroup kVeltroChannelA{kVeltroChannelRows};
constexpr SVFxPartGroup kVeltroChannelB{kVeltroChannelRows, kVeltroChannelBOffset};
constexpr SVFxPartGroup kVeltroUnder{kVeltroUnderRows};

// Positions are relative to the page: channel B repeats channel A's layout 98 rows lower.
constexpr SVFxPartRow kVeltroPageRows[] = {
    {.kind = K::kPanel, .at = {0, 0}, .inside = &kVeltroChannelA},
    {.kind = K::kPanel, .at = {0, 98}, .inside = &kVeltroChannelB},
    {.kind = K::kUnderPanel, .at = {0, 195}, .inside = &kVeltroUnder, .draw = &VFxDrawScriptOnce<&BuildVeltroUnder>},
};
constexpr SVFxPage kVeltroPage{.algo = kFxAlgoVeltroX2, .rows = kVeltroPageRows};

}  // namespace

const uint8_t* VFxVeltroPanelScript() { return VFxDrawScriptOnce<&BuildVeltroPanel>(); }

const CHMIScript& VFxVeltroPageScript()
{
    // Passes the builder, not a finished script, so the moment of building is left to
    // FxPageScript.
    return FxPageScript(&BuildVFxPageOf<kVeltroPage>);
}
