/*
 * Implements the popups that rename a unit and move it within its port's list. Panes and keys meet
 * in two shared variables: the number cell leaves the chosen position in QuilloArrangeTarget for
 * the OK key, and the blink key and the indicator pane share QuilloBlinkLeds. A name edit fixes
 * its unit and loads the name from the current store; OK writes the edit's buffer back. The
 * indicator pane sends the blink state to its unit, moves it along when the unit changes and
 * switches it off when the pane goes.
 */
#include "console/screens/pmm/QuilloUnitEdit.h"

#include "console/hmi/input/HMIKey.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/pmm/QuilloPopups.h"

int16_t QuilloArrangeTarget = 0;
int8_t QuilloBlinkLeds = 0;

namespace {

// Without the local system parameters the answer is -1; callers take a negative number as no
// monitor unit.
int MonitorUnit()
{
    return gLocalSysPrmRW ? gLocalSysPrmRW->Get(SysPrmId(kSysPrmEngMonDevId)) : -1;
}

}  // namespace

// --- name edits ----------------------------------------------------------------------------

CLCDCrsQuilloNameEdit::CLCDCrsQuilloNameEdit(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsNameEditGen(stream, parent, kQuilloUnitNameSize)
{
}

void CLCDCrsQuilloNameEdit::ReadRest(CDataStream& stream)
{
    // GetInitialText reads mUnit, so the unit must be known before the base class can ask for the
    // text. It is taken here and not in the constructor, where the virtual call would not reach
    // the derived class.
    GetUnitId(mUnit);
    CLCDCrsNameEditGen::ReadRest(stream);
}

// Fills the whole of `out` and adds no terminator. Positions past the name size, a missing unit or
// store, and zero bytes in the stored name become blanks, so a stored "AB" followed by zeros is
// edited as "AB" and blanks.
void CLCDCrsQuilloNameEdit::GetInitialText(char* out, int length)
{
    for (int i = 0; i < length; ++i) {
        int c = ' ';
        if (i < kQuilloUnitNameSize && mUnit.IsValid() && gQuilloCurStore)
            c = gQuilloCurStore->Get(QuilloUnitNamePrm(mUnit.mPort, mUnit.mUnit, i));
        out[i] = static_cast<char>(c ? c : ' ');
    }
}

void CLCDCrsSelQuilloNameEdit::GetUnitId(CVeskSplitDevID& id)
{
    id = gTargetQuilloServer ? CVeskSplitDevID(gTargetQuilloServer->GetPort(), gTargetQuilloServer->GetUnit())
                             : CVeskSplitDevID();
}

// The monitor unit lives on port 1, whichever port is selected.
void CLCDCrsEngMonQuilloNameEdit::GetUnitId(CVeskSplitDevID& id)
{
    const int unit = MonitorUnit();
    id = unit >= 0 ? CVeskSplitDevID(1, unit) : CVeskSplitDevID();
}

// False means that no unit name edit is current. Without a valid unit or a store it answers true
// and writes nothing. The closer is destroyed on return, after the buffer has been read.
bool StoreQuilloUnitName(int32_t, CHMIFKeyCmdr* key)
{
    CHMIFKeyWinCloser closer(key);
    auto* edit = dynamic_cast<CLCDCrsQuilloNameEdit*>(CLCDCrsNameEdit::GetCurrent());
    if (!edit) return false;
    const CVeskSplitDevID& unit = edit->GetUnit();
    if (!unit.IsValid() || !gQuilloCurStore) return true;
    // Each position is written, trailing blanks included, so nothing of a longer old name remains.
    // The cast keeps characters above 127 from turning negative.
    for (int i = 0; i < kQuilloUnitNameSize; ++i)
        WriteQuilloNameChar(QuilloUnitNamePrm(unit.mPort, unit.mUnit, i), static_cast<uint8_t>(edit->GetBuffer()[i]));
    return true;
}

// --- indicator ----------------------------------------------------------------------------------

CLCDPaneQuilloIndicator::CLCDPaneQuilloIndicator(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent) {}

CLCDPaneQuilloIndicator::~CLCDPaneQuilloIndicator()
{
    // Uses the unit kept in mUnit: in a destructor the virtual GetPort and GetUnit no longer reach
    // the derived class. The shared variable itself is not changed here.
    if (CPrmListenerVarChar::GetValue() == 1) SetBlink(0);
}

void CLCDPaneQuilloIndicator::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    BindVar(HMIReadRef<int8_t>(stream));
    TakeUnit();
    // UpdateUnit ignores notices until this point, because the variable and the unit are not set
    // before. A variable already at 1 then starts the blinking at once.
    mReady = true;
    if (CPrmListenerVarChar::GetValue() == 1) SetBlink(1);
}

void CLCDPaneQuilloIndicator::TakeUnit()
{
    const int port = GetPort(), unit = GetUnit();
    // Both numbers must be zero or more; a missing server or monitor unit gives an invalid ID, for
    // which SetBlink sends nothing.
    mUnit = port >= 0 && unit >= 0 ? CVeskSplitDevID(port, unit) : CVeskSplitDevID();
}

void CLCDPaneQuilloIndicator::SetBlink(int on)
{
    if (mUnit.IsValid()) CTargetQuillo(mUnit.mPort, mUnit.mUnit).SendIndicator(on);
}

void CLCDPaneQuilloIndicator::UpdateUnit()
{
    if (!mReady) return;
    const bool blinking = CPrmListenerVarChar::GetValue() == 1;
    // The old unit is switched off while mUnit still names it; after TakeUnit the command would go
    // to the new unit and leave the old one blinking.
    if (blinking) SetBlink(0);
    TakeUnit();
    if (blinking) SetBlink(1);
}

// Takes over a state reported for this pane's unit. Reports for other units are dropped, and one
// equal to the variable sets nothing again.
void CLCDPaneQuilloIndicator::OnIndicator(int port, int unit, int value)
{
    if (!mUnit.IsValid() || port != mUnit.mPort || unit != mUnit.mUnit) return;
    if (value != CPrmListenerVarChar::GetValue()) CPrmListenerVarChar::SetValue(value);
}

int CLCDPaneSelQuilloIndicator::GetPort() { return gTargetQuilloServer ? gTargetQuilloServer->GetPort() : -1; }
int CLCDPaneSelQuilloIndicator::GetUnit() { return gTargetQuilloServer ? gTargetQuilloServer->GetUnit() : -1; }

CLCDPaneEngMonQuilloIndicator::CLCDPaneEngMonQuilloIndicator(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneQuilloIndicator(stream, parent), mMonitor(this)
{
    // Watches the system parameter that GetUnit reads, so the pane can follow a change of the
    // monitor unit.
    mMonitor.InitPrm(SysPrmId(kSysPrmEngMonDevId));
}

int CLCDPaneEngMonQuilloIndicator::GetUnit() { return MonitorUnit(); }

// --- arrangement --------------------------------------------------------------------------------

CLCDCrsSelQuilloNumber::CLCDCrsSelQuilloNumber(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneSelQuilloNumber(stream, parent), CHMICursor(this, nullptr)
{
    const CHMIRect r = CHMIPane::GetRect();
    // Enlarges the cell for the cursor, starting 3 above the number; EraseBack takes the 3 off
    // again at top and bottom so that the text keeps its place.
    SetRect(CHMIRect(r.left, r.top - 3, r.left + 25, r.top + 14));
}

void CLCDCrsSelQuilloNumber::ReadRest(CDataStream& stream)
{
    CLCDPaneSelQuilloNumber::ReadRest(stream);
    mVariable = HMIReadRef<int16_t>(stream);
    mPort = gTargetQuilloServer ? gTargetQuilloServer->GetPort() : 0;
    mValue = gTargetQuilloServer ? gTargetQuilloServer->GetListIndex() : -1;
    // Stores the current position at once, so OK without a dial step targets the place the unit
    // already has.
    if (mVariable) *mVariable = static_cast<int16_t>(mValue);
}

// Moves the chosen position and holds it within the list. With 5 units, position 3 and step 3, the
// sum 6 becomes 4, is stored and drawn, and the overflow ends the key repeat. False is answered
// just for an empty list; a step against the end still counts as handled.
bool CLCDCrsSelQuilloNumber::OnValueStep(int step, int)
{
    const int count = CTargetQuilloList(mPort).GetCount();
    if (count <= 0) return false;
    int value = mValue + step;
    const bool overflow = value < 0 || value > count - 1;
    value = value < 0 ? 0 : (value > count - 1 ? count - 1 : value);
    const bool changed = value != mValue;
    mValue = value;
    if (mVariable) *mVariable = static_cast<int16_t>(value);
    if (changed) CHMIPane::Draw();
    if (overflow) {
        ++mOverflows;
        HMIKeyManager().CancelRepeat();
    }
    return true;
}

bool CLCDCrsSelQuilloNumber::OnKeyEvent(int code)
{
    // The dial steps first: without a control the cursor's own handling would swallow them.
    const int plain = code & ~0x3000;
    const int step = plain == kHMIKeyStepUp ? 1 : (plain == kHMIKeyStepDown ? -1 : 0);
    if (step != 0) return OnValueStep(step, 0);
    return CHMICursor::OnKeyEvent(code);
}

CHMIRect CLCDCrsSelQuilloNumber::EraseBack(CHMIGraphPort& port)
{
    if (GetState() == kFocused) {
        port.SetForeColor(0);
        port.SetBackColor(36);
        port.FillRect(GetLocalBounds());
    } else {
        CLCDPaneSelQuilloNumber::EraseBack(port);
    }
    CHMIRect r = GetLocalBounds();
    r.top += 3;
    r.bottom -= 3;
    return r;
}

void CLCDCrsSelQuilloNumber::OnTargetChanged()
{
    // The port must follow the selection, since OnValueStep takes the list length from it.
    if (gTargetQuilloServer) mPort = gTargetQuilloServer->GetPort();
    CHMIPane::Draw();
}

bool MoveQuilloUnit(int32_t user, CHMIFKeyCmdr* key)
{
    CHMIFKeyWinCloser closer(key);
    // `user` is a registry index standing for the address of the target variable, read when the
    // key is pressed and not when the popup is built.
    const int16_t* target = RefRegistry::Resolve<int16_t>(static_cast<RefIndex>(user));
    if (!target || !gTargetQuilloServer) return false;
    // The destination position comes first, then the unit that moves.
    return CTargetQuilloList(gTargetQuilloServer->GetPort()).MoveUnit(*target, gTargetQuilloServer->GetUnit());
}

// --- scripts ------------------------------------------------------------------------------------

namespace {

void DrawArrow(CHMIGraphPort& port, CDataStream&)
{
    port.SetForeColor(15);
    port.DrawLine(325, 50, 378, 50);
    // The arrow head is made of single dots, from 377, 49 and 377, 51 back to 373, 45 and 373, 55.
    for (int k = 1; k <= 5; ++k) {
        port.DrawLine(378 - k, 50 - k, 378 - k, 50 - k);
        port.DrawLine(378 - k, 50 + k, 378 - k, 50 + k);
    }
}

void DrawNameTitle(CHMIGraphPort& port, CDataStream&)
{
    SetLCDTextStyle(port);
    port.MoveTo(315, 41);
    port.DrawString("Pimbo");
    port.MoveTo(353, 41);
    port.DrawString("NAME");
}

// The three classes must stand for the same unit, selected or monitor; otherwise the LEDs would
// blink on one unit while another is renamed.
template <class Window, class Indicator, class Edit>
CHMIScript NameEditPopup()
{
    return CHMIScriptBuilder()
        .Add<Window>(HMIPt(-1, -1), HMISz(-1, 170), "NAME EDIT", nullptr)
        .Children([](CHMIScriptBuilder& b) {
            b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), HMINativeDrawScript<&DrawNameTitle>());
            // The indicator gets the same variable as the BLINK key below; this is their only
            // link.
            b.Add<Indicator>(HMIPt(0, 0), &QuilloBlinkLeds);
            b.Add<CLCDPaneNameEditFrame>(HMIPt(301, 61), HMISz(97, 28)).Children([](CHMIScriptBuilder& f) {
                f.Add<Edit>(HMIPt(13, 8));
            });
            b.Include(NameEditFKeyBar());
            b.Add<CLCDFKeyCmdrCtrl>(5, HMICtrl<CUICtrlQuilloBlinkLeds>(&QuilloBlinkLeds), "BLINK\rLEDs");
            b.Add<CLCDFKeyCmdr>(7, "OK", &StoreQuilloUnitName, 0).Add<FKeyActive>();
        })
        .Build();
}

}  // namespace

const CHMIScript& QuilloArrangePopup()
{
    static const CHMIScript script = [] {
        // Runs once, on the first call, so the variable is registered a single time. The key's
        // argument is an int32_t, too narrow for a 64-bit pointer, hence the index.
        const int32_t target = static_cast<int32_t>(RefRegistry::Register(&QuilloArrangeTarget));
        return CHMIScriptBuilder()
            .Add<CLCDWinPopupSelQuillo>(HMIPt(-1, -1), HMISz(-1, 140), "ARRANGE UNIT", nullptr)
            .Children([target](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), HMINativeDrawScript<&DrawArrow>());
                AddQuilloUnitFrame(b, HMIPt(94, 19), false);
                AddQuilloUnitFrame(b, HMIPt(399, 19), true);
                b.Add<CLCDFKeyCmdr>(6, "CANCEL", &FKeyCloseWindow, 0);
                b.Add<CLCDFKeyCmdr>(7, "OK", &MoveQuilloUnit, target);
            })
            .Build();
    }();
    return script;
}

const CHMIScript& QuilloSelNameEditPopup()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const CHMIScript script =
        NameEditPopup<CLCDWinPopupSelQuillo, CLCDPaneSelQuilloIndicator, CLCDCrsSelQuilloNameEdit>();
    return script;
}

const CHMIScript& QuilloEngMonNameEditPopup()
{
    static const CHMIScript script =
        NameEditPopup<CLCDWinPopupEngMonQuillo, CLCDPaneEngMonQuilloIndicator, CLCDCrsEngMonQuilloNameEdit>();
    return script;
}
