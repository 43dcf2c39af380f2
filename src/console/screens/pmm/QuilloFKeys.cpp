/*
 * Runs function keys that show and clear one parameter across many units or groups, steps the
 * selected unit and titles the sub-display. The two clearing keys own one listener per unit or
 * group, bound to ids derived from the key's own control. IsOn compares the listeners' values with
 * the top of the control's range, and Execute writes the bottom through the same listeners. When
 * the selection moves, OnUnitChanged rebinds them where needed and then tells the key's listeners.
 */
#include "console/screens/pmm/QuilloFKeys.h"

#include <cstdio>

#include "console/kit/pmm/QuilloImages.h"

namespace {
const CTargetQuilloServer* Target()
{
    return gTargetQuilloServer;
}
// Port 0, and unit 0 in SelectedUnit, stand in while there is no target server, so a key can be
// built and bound before one exists.
int FKeySelectedPort()
{
    return Target() ? Target()->GetPort() : 0;
}
int SelectedUnit()
{
    return Target() ? Target()->GetUnit() : 0;
}

PrmId ControlId(CHMIControl* control)
{
    // The cast also covers a null control: like a control that is not a parameter, it gives
    // kNoPrmId.
    auto* prm = dynamic_cast<CHMICtrlPrm*>(control);
    return prm ? prm->GetPrmId() : kNoPrmId;
}

void MakeListeners(std::vector<std::unique_ptr<CPrmListenerQuillo>>& listeners, int count, CPrmListener* owner)
{
    for (int i = 0; i < count; ++i) listeners.push_back(std::make_unique<CPrmListenerQuillo>(owner));
}
void DestroyLastToFirst(std::vector<std::unique_ptr<CPrmListenerQuillo>>& listeners)
{
    while (!listeners.empty()) listeners.pop_back();
}

// The key's control range; false without a control.
bool ControlRange(CHMIControl* control, CHMIRange& range)
{
    if (!control) return false;
    // The range is written only on this path, so callers must test the result before they use it.
    range = control->GetRange();
    return true;
}
}  // namespace

// --- many units ------------------------------------------------------------------------

CLCDFKeyCmdrQuilloCtrl::CLCDFKeyCmdrQuilloCtrl(CDataStream& stream)
    : CLCDFKeyCmdrCtrl(stream), CUIVeskStatusListener(static_cast<CPrmListener*>(this))
{
    // The listeners must exist before Bind, which indexes mUnits by unit number.
    MakeListeners(mUnits, kQuilloUnitsPerPort, static_cast<CPrmListener*>(this));
    Bind(FKeySelectedPort());
}

CLCDFKeyCmdrQuilloCtrl::~CLCDFKeyCmdrQuilloCtrl()
{
    // Done in the destructor body, while the key that the listeners name as owner is still whole.
    DestroyLastToFirst(mUnits);
}

void CLCDFKeyCmdrQuilloCtrl::Bind(int port)
{
    // Remembered so that OnUnitChanged rebinds all the listeners only when the port differs, not
    // at each step within a port.
    mPort = port;
    const PrmId id = ControlId(GetControl());
    for (int u = 0; u < kQuilloUnitsPerPort; ++u)
        mUnits[static_cast<size_t>(u)]->InitPrm(QuilloPrmId::OnUnit(id, port, u));
}

template <class Fn>
void CLCDFKeyCmdrQuilloCtrl::ForListedUnits(Fn fn)
{
    // The list is made anew on each call, so it reflects the port's units at that moment. It gives
    // unit numbers by position: a list of units 4 and 9 visits mUnits[4] and mUnits[9]. Numbers
    // out of range are skipped without ending the loop, and fn ends it by returning true.
    const CTargetQuilloList list(FKeySelectedPort());
    for (int i = 0; i < kQuilloUnitsPerPort; ++i) {
        const int unit = list.GetUnit(i);
        if (unit >= 0 && unit < kQuilloUnitsPerPort && fn(*mUnits[static_cast<size_t>(unit)])) return;
    }
}

bool CLCDFKeyCmdrQuilloCtrl::IsOn()
{
    CHMIRange range;
    if (!ControlRange(GetControl(), range)) return false;
    bool on = false;
    // The assignment is also the return value, so the search stops at the first lit unit. With an
    // empty list the key stays unlit.
    ForListedUnits([&](CPrmListenerQuillo& l) { return on = l.GetValue() == range.max; });
    return on;
}

bool CLCDFKeyCmdrQuilloCtrl::Execute()
{
    if (!IsAvailable()) return false;
    CHMIRange range;
    if (ControlRange(GetControl(), range))
        ForListedUnits([&](CPrmListenerQuillo& l) {
            l.SetValue(range.min);
            return false;
        });
    // The call names CLCDFKeyCmdr, so any Execute of CLCDFKeyCmdrCtrl in between is bypassed. It
    // runs after the values are written, and also when there is no control range.
    CLCDFKeyCmdr::Execute();
    return true;
}

void CLCDFKeyCmdrQuilloCtrl::OnUnitChanged()
{
    // The listeners follow the selected port, so that a press acts on the
    // units it shows.
    if (FKeySelectedPort() != mPort) Bind(FKeySelectedPort());
    NotifyKeyListeners();
}

void CLCDFKeyCmdrQuilloCtrl::OnVeskUnitChanged(int port)
{
    // A unit on another port cannot change what this key shows.
    if (port == FKeySelectedPort()) NotifyKeyListeners();
}

// --- the selected unit's groups ----------------------------------------------------------

CLCDFKeyCmdrSelQuilloGrpCtrl::CLCDFKeyCmdrSelQuilloGrpCtrl(CDataStream& stream) : CLCDFKeyCmdrCtrl(stream)
{
    MakeListeners(mGroups, kQuilloGroupCount, static_cast<CPrmListener*>(this));
    Bind();
}

CLCDFKeyCmdrSelQuilloGrpCtrl::~CLCDFKeyCmdrSelQuilloGrpCtrl()
{
    DestroyLastToFirst(mGroups);
}

void CLCDFKeyCmdrSelQuilloGrpCtrl::Bind()
{
    const uint32_t id =
        static_cast<uint32_t>(QuilloPrmId::OnUnit(ControlId(GetControl()), FKeySelectedPort(), SelectedUnit()));
    // Mask 0x7E000 clears bits 13 to 18, the group field, and g goes there instead: group 5 gives
    // 0xA000, group 15 0x1E000. The group in the control's own id therefore does not matter.
    for (int g = 0; g < kQuilloGroupCount; ++g)
        mGroups[static_cast<size_t>(g)]->InitPrm(static_cast<PrmId>((id & ~0x7E000u) | static_cast<uint32_t>(g) << 13));
}

bool CLCDFKeyCmdrSelQuilloGrpCtrl::IsOn()
{
    CHMIRange range;
    if (!ControlRange(GetControl(), range)) return false;
    for (const auto& g : mGroups)
        if (g->GetValue() == range.max) return true;
    return false;
}

bool CLCDFKeyCmdrSelQuilloGrpCtrl::Execute()
{
    if (!IsAvailable()) return false;
    CHMIRange range;
    if (ControlRange(GetControl(), range))
        for (const auto& g : mGroups) g->SetValue(range.min);
    CLCDFKeyCmdr::Execute();
    return true;
}

void CLCDFKeyCmdrSelQuilloGrpCtrl::OnUnitChanged()
{
    // The unit is part of each bound id, so this key rebinds at every change, and before
    // notifying, so that a listener asking IsOn gets the new unit's state.
    Bind();
    NotifyKeyListeners();
}

// --- arrows and unit stepping ---------------------------------------------------------------

void CLCDFKeyCmdrArrow::DrawCaption(CHMIGraphPort& port, const CHMIRect& rect)
{
    CLCDFKeyCmdr::DrawCaption(port, rect);
    const int user = GetUserValue();
    if (user != 1 && user != 2) return;
    port.MoveTo(rect.left + (user == 1 ? 12 : 60), rect.top + 21);
    port.DrawImage(GetQuilloImage(user == 1 ? kQuilloImgArrowLeft : kQuilloImgArrowRight));
}

namespace {
bool StepUnit(bool next)
{
    CTargetQuilloServer* target = gTargetQuilloServer;
    if (!target) return true;
    const CTargetQuilloList list(target->GetPort());
    const int unit = next ? list.GetNext(target->GetUnit()) : list.GetPrev(target->GetUnit());
    // A negative answer means there is no unit to step to, and the selection stays as it is.
    if (unit >= 0) target->SetUnit(unit);
    return true;
}
}  // namespace

bool SelectPrevQuilloUnit(int32_t, CHMIFKeyCmdr*)
{
    return StepUnit(false);
}
bool SelectNextQuilloUnit(int32_t, CHMIFKeyCmdr*)
{
    return StepUnit(true);
}

// --- the sub-display ----------------------------------------------------------------------------

int CLCDSubDispDrawQuilloPrm::GetPrmIndex() const
{
    const PrmId id = mHolder ? ControlId(mHolder->GetControl()) : kNoPrmId;
    return id == kNoPrmId ? -1 : QuilloPrmId::Index(id);
}

void CLCDSubDispDrawQuilloPrm::FormatTitle(char* out, int size) const
{
    const int n = GetPrmIndex();
    char number[16] = "";
    // The index counts from 0 and the title from 1. With name "Grp ", index 4 and suffix "EQ" the
    // title is "Pimbo Grp 5 EQ"; the format puts no space between name and number, so the name
    // must bring its own.
    if (n >= 0) std::snprintf(number, sizeof number, "%d", n + 1);
    std::snprintf(out, static_cast<size_t>(size), "Pimbo %s%s%s%s", mName ? mName : "", number, mSuffix ? " " : "",
                  mSuffix ? mSuffix : "");
}

void CLCDSubDispDrawQuilloPrm::DrawTitle(CHMIGraphPort& port)
{
    char title[64];
    FormatTitle(title, sizeof title);
    port.DrawString(title);
}

void CLCDSubDispDrawQuilloPrm::ShowCurrentValue()
{
    if (CHMIControl* control = mHolder ? mHolder->GetControl() : nullptr) Show(control->GetValue());
}
