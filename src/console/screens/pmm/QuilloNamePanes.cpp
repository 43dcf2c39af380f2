/*
 * Draws the list numbers, names and pictures of personal mixer units and the names of a unit's
 * groups, and stores an edited group name. Most panes take their port, unit and group from the
 * shared gTargetQuilloServer, which is tested for null before use. On a target change the name
 * panes first bind their name listener to the new parameter and then ask for a redraw, since most
 * of them draw the text held by that listener. Focusing or clicking a group name makes it the
 * server's selected group; the popup, its title and its OK key later read the group back from
 * there, so the selection must come before the popup opens. The script builders at the end
 * assemble these panes into headers and the popup.
 */
#include "console/screens/pmm/QuilloNamePanes.h"

#include <cstdio>
#include <cstring>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDDrawScript.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/OnlineState.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/kit/pmm/QuilloImages.h"
#include "console/screens/pmm/QuilloUnitEdit.h"

namespace {

constexpr int kGrpBack = 34;  // the group names' light band

const CHMITextFont& NumberFont() { return gLCDTextFont12f; }

// Answers -1 for a negative port or unit without building a list, so callers need one test, index
// >= 0, for both an unset unit and an unlisted one.
int ListIndexOf(int port, int unit)
{
    if (port < 0 || unit < 0) return -1;
    return CTargetQuilloList(port).IndexOf(unit);
}

bool NamePaneSelectedListed()
{
    return gTargetQuilloServer && ListIndexOf(gTargetQuilloServer->GetPort(), gTargetQuilloServer->GetUnit()) >= 0;
}

// Takes the number as shown, not the index: 7 gives "07", 100 gives "100", and 0, the result for
// an unlisted unit, gives "00".
void FormatListNumber(int n, char* out, size_t size) { std::snprintf(out, size, n >= 100 ? "%03d" : "%02d", n); }

// The fill uses the back colour. The fore colour stays set in the port afterwards, and the panes
// that draw text after this call rely on it, as they set no text colour themselves.
void FillPane(CHMIPane& pane, CHMIGraphPort& port, int fore, int back)
{
    port.SetForeColor(fore);
    port.SetBackColor(back);
    port.FillRect(pane.GetLocalBounds());
}

}  // namespace

bool IsQuilloLinkUp() { return GetOnlineState() != OnlineState::Offline; }

// Without a store nothing is written. A changed character goes through the store's Set; an equal
// one is passed straight to the transmitter, unless the transmit mode is 1. Changing "BASS" to
// "BAND" thus sends B and A directly and leaves N and D to Set.
void WriteQuilloNameChar(PrmId id, int c)
{
    if (!gQuilloCurStore) return;
    // The store sends changes only; a name goes to the unit whole.
    if (gQuilloCurStore->Get(id) == c) {
        if (gQuilloTransmitter && gQuilloCurStore->GetTransmitMode() != 1) gQuilloTransmitter->SendQuilloParam(id, c);
        return;
    }
    gQuilloCurStore->Set(id, c);
}

// --- list number -------------------------------------------------------------------------

CLCDPaneSelQuilloNumber::CLCDPaneSelQuilloNumber(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    SetSize(24, 12);
}

// Without a server the answer is -1, which DrawNumber turns into 0 and shows as "00".
int CLCDPaneSelQuilloNumber::GetNumber() { return gTargetQuilloServer ? gTargetQuilloServer->GetListIndex() : -1; }

CHMIRect CLCDPaneSelQuilloNumber::EraseBack(CHMIGraphPort& port)
{
    FillPane(*this, port, kQuilloTextColor, 0);
    return GetLocalBounds();
}

// Expects the fore colour left by EraseBack. Index 6 is drawn as "07" at 4 pixels from the left;
// index 99 becomes "100" and starts at the left edge, using the room the two-digit form leaves
// free.
void CLCDPaneSelQuilloNumber::DrawNumber(CHMIGraphPort& port, const CHMIRect& rect)
{
    const int n = GetNumber() + 1;
    char text[8];
    FormatListNumber(n, text, sizeof text);
    port.SetFont(&NumberFont());
    port.SetBackTransparent();
    port.MoveTo(rect.left + (n >= 100 ? 0 : 4), rect.top);
    port.DrawString(text);
}

// EraseBack runs as an argument, so the background is filled before the number is drawn on it.
void CLCDPaneSelQuilloNumber::DrawSelf(CHMIGraphPort& port) { DrawNumber(port, EraseBack(port)); }

// --- selected unit's name ---------------------------------------------------------------------

CLCDPaneSelQuilloName::CLCDPaneSelQuilloName(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CLCDMouseCommander(this), mName(this)
{
    SetSize(64, 12);
    // Only binds the name; OnTargetChanged would also draw, while the pane is still being
    // constructed.
    FollowTarget();
}

// The binding has to change before the draw, because DrawSelf copies its text from mName.
void CLCDPaneSelQuilloName::OnTargetChanged()
{
    FollowTarget();
    CHMIPane::Draw();
}

void CLCDPaneSelQuilloName::FollowTarget()
{
    // With no server the earlier binding stays as it is.
    if (gTargetQuilloServer) mName.InitPrm(gTargetQuilloServer->GetUnitPrmId(0, 0));
}

void CLCDPaneSelQuilloName::DrawSelf(CHMIGraphPort& port)
{
    FillPane(*this, port, kQuilloTextColor, 0);
    char text[16];
    CopyQuilloNameText(mName, text);
    port.SetFont(&NumberFont());
    port.SetBackTransparent();
    port.MoveTo(0, 0);
    port.DrawString(text);
}

// The result tells whether a popup opened: false while offline, and false when the window could
// not be created.
bool CLCDPaneSelQuilloName::OnClick()
{
    if (!IsQuilloLinkUp()) return false;
    return OpenWindowScriptWithArg(&QuilloSelNameEditPopup(), GetRootWindow()) != nullptr;
}

// --- number and name -----------------------------------------------------------------------

CLCDPaneQuilloNumberNameC::CLCDPaneQuilloNumberNameC(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), mName(this)
{
    // The script's x is the centre, so the rectangle reaches 35 pixels to each side: x = 100 gives
    // 65 to 135. The top stays where the script put it.
    const CHMIRect r = CHMIPane::GetRect();
    SetRect(CHMIRect(r.left - 35, r.top, r.left + 35, r.top + 26));
    mName.ClearPrm();
}

// Keeps the unit for the list lookup in DrawSelf and binds the name separately. It invalidates
// instead of drawing at once; the constructor of the selected-unit pane also comes through here.
void CLCDPaneQuilloNumberNameC::SetUnit(int port, int unit)
{
    mUnit = CTargetQuillo(port, unit);
    if (port < 0 || unit < 0)
        mName.ClearPrm();
    else
        mName.InitPrm(QuilloUnitNamePrm(port, unit, 0));
    CHMIPane::Invalidate();
}

void CLCDPaneQuilloNumberNameC::DrawSelf(CHMIGraphPort& port)
{
    FillPane(*this, port, kQuilloTextColor, 0);
    // The index is looked up on every draw and not stored, so a redraw after a list change shows
    // the new number, or a blank pane once the unit has left the list.
    const int index = ListIndexOf(mUnit.GetPort(), mUnit.GetUnit());
    if (index < 0) return;
    const int c = GetLocalBounds().Width() / 2;
    char text[16];
    FormatListNumber(index + 1, text, sizeof text);
    port.SetFont(&NumberFont());
    port.SetBackTransparent();
    // The offsets are half the text width at 8 pixels a digit: 8 for two digits, 12 for three.
    // With the centre at 35 the number starts at 27 or 23.
    port.MoveTo(c - (index + 1 >= 100 ? 12 : 8), 0);
    port.DrawString(text);
    // The buffer is reused for the name, so this must come after the number has been drawn.
    CopyQuilloNameText(mName, text);
    port.MoveTo(c, 14);
    port.DrawStringCentered(text);
}

CLCDPaneSelQuilloNumberNameC::CLCDPaneSelQuilloNumberNameC(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneQuilloNumberNameC(stream, parent), CUIVeskStatusListener(nullptr)
{
    // A virtual call inside a constructor reaches this class's version, not an override in a class
    // derived from it.
    OnTargetChanged();
}

void CLCDPaneSelQuilloNumberNameC::OnTargetChanged()
{
    if (gTargetQuilloServer) SetUnit(gTargetQuilloServer->GetPort(), gTargetQuilloServer->GetUnit());
}

// --- pictures ----------------------------------------------------------------------------------

CLCDPaneSelQuilloIcon::CLCDPaneSelQuilloIcon(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CUIVeskStatusListener(nullptr)
{
    SetSize(70, 44);
}

void CLCDPaneSelQuilloIcon::DrawSelf(CHMIGraphPort& port)
{
    // Whether the unit is listed is tested at each draw; the status and unit callbacks therefore
    // only need to redraw.
    if (!NamePaneSelectedListed()) {
        FillPane(*this, port, kQuilloTextColor, 0);
        return;
    }
    port.MoveTo(0, 0);
    port.DrawImage(GetQuilloImage(kQuilloImgUnit));
}

CLCDPaneSelQuilloScript::CLCDPaneSelQuilloScript(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CUIVeskStatusListener(nullptr)
{
    mScript = HMIReadRef<const uint8_t>(stream);
}

void CLCDPaneSelQuilloScript::DrawSelf(CHMIGraphPort& port)
{
    // A missing draw script is treated like an unlisted unit: the pane is filled and nothing is
    // run.
    if (!NamePaneSelectedListed() || !mScript) {
        FillPane(*this, port, kQuilloTextColor, 0);
        return;
    }
    CHMIDrawScript::RunScript(&LCDDrawScript(), port, mScript);
}

CLCDPaneQuilloIcon::CLCDPaneQuilloIcon(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneVImgBtn(stream, parent, GetQuilloImage(kQuilloImgUnitMute), 2)
{
}

// The link test comes first, so while offline the control is not touched and the push answers
// false.
bool CLCDPaneQuilloIcon::Push() { return IsQuilloLinkUp() && ToggleBottomTop(); }

// --- the engineer's monitor's name ----------------------------------------------------------------

CLCDPaneEngMonQuilloName::CLCDPaneEngMonQuilloName(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneCtrlHolder(stream, parent), CLCDMouseCommander(this), mName(this)
{
}

// The fields are read in the order WriteScript puts them: the holder's, width, height, text x.
// Bind comes last because it needs the control that the holder's part sets up.
void CLCDPaneEngMonQuilloName::ReadRest(CDataStream& stream)
{
    CLCDPaneCtrlHolder::ReadRest(stream);
    const int16_t width = HMIReadI16(stream);
    const int16_t height = HMIReadI16(stream);
    mTextX = HMIReadI16(stream);
    SetSize(width, height);
    Bind();
}

int CLCDPaneEngMonQuilloName::GetMonitorUnit()
{
    CHMIControl* control = GetControl();
    return control ? control->GetValue() : -1;
}

void CLCDPaneEngMonQuilloName::Bind()
{
    const int u = GetMonitorUnit();
    // The low 7 bits of the unit go in from bit 20 up: unit 3 gives 0x50380000. A unit of -1 is
    // masked to 127 and gives 0x57F80000; DrawSelf tests for a negative unit itself and leaves the
    // pane blank.
    mName.SetPrm(static_cast<PrmId>(0x50080000u | static_cast<uint32_t>(u & 0x7F) << 20));
}

void CLCDPaneEngMonQuilloName::OnControlChanged()
{
    Bind();
    CHMIPane::Draw();
}

// Reads the characters from the store for port 1 and not from mName. Focus swaps the look to dark
// text on a light fill; IsFocused is false here and overridden by the cursor version.
void CLCDPaneEngMonQuilloName::DrawSelf(CHMIGraphPort& port)
{
    const int u = GetMonitorUnit();
    if (u < 0) {
        FillPane(*this, port, kQuilloTextColor, 0);
        return;
    }
    if (IsFocused())
        FillPane(*this, port, 0, 36);
    else
        FillPane(*this, port, kQuilloTextColor, 0);
    port.SetFont(&NumberFont());
    port.SetBackTransparent();
    port.MoveTo(mTextX, (GetLocalBounds().Height() - 10) / 2);
    for (int i = 0; i < kQuilloUnitNameSize; ++i) {
        // Every position of the name is drawn: a zero character, or a missing store, becomes a
        // space instead of ending the text.
        const int c = gQuilloCurStore ? gQuilloCurStore->Get(QuilloUnitNamePrm(1, u, i)) : ' ';
        port.DrawChar(c ? c : ' ');
    }
}

bool CLCDPaneEngMonQuilloName::OpenNameEdit()
{
    return OpenWindowScriptWithArg(&QuilloEngMonNameEditPopup(), GetRootWindow()) != nullptr;
}

// The cursor moves here whether or not the popup opened; only the popup's success is reported.
bool CLCDPaneEngMonQuilloName::OnClick()
{
    const bool opened = OpenNameEdit();
    FocusCursor();
    return opened;
}

CLCDCrsEngMonQuilloName::CLCDCrsEngMonQuilloName(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneEngMonQuilloName(stream, parent), CLCDCursorFrame(this, this)
{
    SetLinkedCursor(this);
}

void CLCDCrsEngMonQuilloName::ReadRest(CDataStream& stream)
{
    CLCDPaneEngMonQuilloName::ReadRest(stream);
    // The unit is known only after the base class has read the control, so the enabled state
    // cannot be set earlier.
    SetEnabled(GetMonitorUnit() >= 0);
}

void CLCDCrsEngMonQuilloName::OnControlChanged()
{
    // Settles the enabled state before the base class redraws, as the drawing depends on the
    // cursor's state.
    SetEnabled(GetMonitorUnit() >= 0);
    CLCDPaneEngMonQuilloName::OnControlChanged();
}

bool CLCDCrsEngMonQuilloName::OnKeyEvent(int code)
{
    if (code == kHMIKeyEnter) return OpenNameEdit();
    return CLCDCursorFrame::OnKeyEvent(code);
}

// --- group names ------------------------------------------------------------------------------------

CLCDPaneQuilloGrpName::CLCDPaneQuilloGrpName(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), mName(this)
{
}

void CLCDPaneQuilloGrpName::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    // The mask keeps the group in 0 to 15; a stored 17 would become 1. It must be set before
    // OnTargetChanged, which builds the parameter id from it.
    mGroupNo = HMIReadU8(stream) & 15;
    OnTargetChanged();
}

void CLCDPaneQuilloGrpName::OnTargetChanged()
{
    if (gTargetQuilloServer) mName.SetPrm(gTargetQuilloServer->GetGroupPrmId(mGroupNo, 0, 0));
    CHMIPane::Draw();
}

void CLCDPaneQuilloGrpName::DrawSelf(CHMIGraphPort& port)
{
    FillPane(*this, port, 0, kGrpBack);
    // One byte more than the name, for the terminating zero.
    char text[kQuilloGroupNameSize + 1];
    CopyQuilloNameText(mName, text);
    const CHMIRect r = GetLocalBounds();
    port.SetFont(&NumberFont());
    port.SetBackTransparent();
    port.MoveTo(r.Width() / 2, r.Height() / 2 - 5);
    port.DrawStringCentered(text);
}

CLCDCrsQuilloGrpName::CLCDCrsQuilloGrpName(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneQuilloGrpName(stream, parent), CLCDMouseCommander(this), CLCDCursorFrame(this, nullptr)
{
    SetLinkedCursor(this);
}

void CLCDCrsQuilloGrpName::OnStateChanged()
{
    // The group is selected as soon as the cursor arrives, so ENTER afterwards opens the popup for
    // the group under the cursor.
    if (GetState() == kFocused && gTargetQuilloServer) gTargetQuilloServer->SetGroup(mGroupNo);
    CLCDCursorFrame::OnStateChanged();
}

bool CLCDCrsQuilloGrpName::OnKeyEvent(int code)
{
    if (code == kHMIKeyEnter) return OpenNameEdit();
    return CLCDCursorFrame::OnKeyEvent(code);
}

// Other buttons, and a pane without a linked cursor, leave the press unhandled. The group is set
// here as well as on focus, so it is right even if the cursor already stood on this pane and its
// state did not change.
bool CLCDCrsQuilloGrpName::OnMouseDown(int button, CHMIPoint)
{
    if (button != 0 || !GetLinkedCursor()) return false;
    FocusCursor();
    if (gTargetQuilloServer) gTargetQuilloServer->SetGroup(mGroupNo);
    return OpenNameEdit();
}

bool CLCDCrsQuilloGrpName::OpenNameEdit()
{
    return OpenWindowScriptWithArg(&QuilloGrpNameEditPopup(), GetRootWindow()) != nullptr;
}

// Fills the whole edit buffer, padding with spaces and adding no terminator: "VOX" in a
// 6-character edit becomes VOX and three spaces. Without a server the zeroed name yields only
// spaces.
void CLCDCrsQuilloGrpNameEdit::LoadName(char* buffer, int length)
{
    char name[kQuilloGroupNameSize + 1] = {};
    if (gTargetQuilloServer) gTargetQuilloServer->GetGroupName(gTargetQuilloServer->GetGroup(), name);
    for (int i = 0; i < length; ++i) buffer[i] = i < kQuilloGroupNameSize && name[i] ? name[i] : ' ';
}

bool StoreQuilloGrpName(int32_t, CHMIFKeyCmdr* key)
{
    // A named local, so that its destructor runs on each return below, the failing one included;
    // that is how the popup closes even when nothing is stored.
    CHMIFKeyWinCloser closer(key);
    CLCDCrsNameEdit* edit = CLCDCrsNameEdit::GetCurrent();
    if (!edit || !gTargetQuilloServer || !gQuilloCurStore) return false;
    // Read once before the loop, so all characters go to the same group.
    const int group = gTargetQuilloServer->GetGroup();
    // Stops at the shorter of the name size and the edit's length. The cast to uint8_t keeps
    // characters above 127 positive where char is signed: 0xE9 is passed as 233, not -23.
    for (int i = 0; i < kQuilloGroupNameSize && i < edit->GetLength(); ++i)
        WriteQuilloNameChar(gTargetQuilloServer->GetGroupPrmId(group, 0, i), static_cast<uint8_t>(edit->GetBuffer()[i]));
    return true;
}

// Group 0 gives "GROUP1 NAME"; without a server the number is 0. Text that does not fit in size is
// cut and still terminated.
void FormatQuilloGrpNameTitle(char* out, int size)
{
    std::snprintf(out, static_cast<size_t>(size), "%s%d %s", "GROUP",
                  gTargetQuilloServer ? gTargetQuilloServer->GetGroup() + 1 : 0, "NAME");
}

// The text is formatted on every draw because the popup's script is built only once, while the
// selected group can differ each time it opens.
void DrawQuilloGrpNameTitle(CHMIPane*, CHMIGraphPort& port, int32_t width)
{
    char text[24];
    FormatQuilloGrpNameTitle(text, sizeof text);
    port.SetForeColor(kQuilloTextColor);
    port.SetBackColor(67);
    port.FillRect(0, 0, width, 12);
    port.SetFont(&NumberFont());
    port.SetBackTransparent();
    port.MoveTo(width / 2, 0);
    port.DrawStringCentered(text);
}

// --- scroll bar --------------------------------------------------------------------------------------

CLCDPaneQuilloListScrollBar::CLCDPaneQuilloListScrollBar(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneScrollBarVwF(stream, parent), CUIVeskStatusListener(nullptr)
{
}

void CLCDPaneQuilloListScrollBar::OnVeskUnitChanged(int port)
{
    // Changes on other ports do not concern the list shown, so they cause no refresh.
    if (gTargetQuilloServer && port == gTargetQuilloServer->GetPort()) OnTargetChanged();
}

void CLCDPaneQuilloListScrollBar::OnTargetChanged() { OnScrollChanged(); }

// --- scripts ---------------------------------------------------------------------------------------

namespace {

// The frame of a unit: "NO." and "UNIT NAME" over the number, picture and name columns.
void DrawUnitFrame(CHMIGraphPort& port, CDataStream&)
{
    port.SetForeColor(0);
    port.SetBackColor(32);
    port.FrameRect(2, 2, 209, 48);
    port.FrameRect(4, 19, 207, 46);
    port.FillRect(3, 3, 208, 19);
    port.SetBackColor(0);
    port.FillRect(5, 20, 206, 45);
    // The separators at x = 39 and 115 bound the columns in which AddQuilloUnitFrame places the
    // number (9), the mute picture (57) and the name (125); move them together. They are drawn
    // after the fills, which would otherwise cover them.
    for (int x : {39, 115}) {
        port.DrawLine(x, 3, x, 18);
        port.DrawLine(x, 19, x, 45);
    }
    port.DrawLine(3, 19, 3, 45);
    port.DrawLine(207, 19, 207, 45);
    port.DrawLine(3, 46, 207, 46);
    SetLCDTextStyle(port);
    port.MoveTo(12, 6);
    port.DrawString("NO.");
    port.MoveTo(126, 6);
    port.DrawString("UNIT NAME");
}

void DrawHeaderLine(CHMIGraphPort& port, CDataStream&)
{
    port.SetForeColor(0);
    port.DrawLine(0, 64, 701, 64);
}

}  // namespace

// The children's positions are relative to the frame, so the unit moves as a whole with `at`. The
// flag is captured by value and only chooses the number pane; both kinds stand at the same place.
void AddQuilloUnitFrame(CHMIScriptBuilder& b, CHMIPoint at, bool numberCursor)
{
    b.Add<CLCDPaneFrameBlueSi2>(at, HMISz(211, 50), HMINativeDrawScript<&DrawUnitFrame>())
        .Children([numberCursor](CHMIScriptBuilder& c) {
            if (numberCursor)
                c.Add<CLCDCrsSelQuilloNumber>(HMIPt(9, 28), &QuilloArrangeTarget);
            else
                c.Add<CLCDPaneSelQuilloNumber>(HMIPt(9, 28));
            c.Add<CLCDPaneQuilloIcon>(HMIPt(57, 20), HMICtrl<CUICtrlPrmSelQuillo>(kQuilloUnitMutePrm));
            c.Add<CLCDPaneSelQuilloName>(HMIPt(125, 28));
        });
}

const CHMIScript& QuilloSelUnitHeader()
{
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid for the screens that include it.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CHMIPaneScript>(HMIPt(0, 0), HMINativeDrawScript<&DrawHeaderLine>());
        // The frame starts at y = 7 and is 50 high, so it ends at 57, above the header line at 64.
        AddQuilloUnitFrame(b, HMIPt(245, 7), false);
        return b.Build();
    }();
    return script;
}

const CHMIScript& QuilloFramedSelUnitHeader()
{
    static const CHMIScript script = CHMIScriptBuilder()
                                         .Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, 64), nullptr)
                                         .Children([](CHMIScriptBuilder& b) { b.Include(QuilloSelUnitHeader()); })
                                         .Build();
    return script;
}

const CHMIScript& QuilloGrpNameEditPopup()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 170), "NAME EDIT", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                // The background frame is added before the title and edit panes that lie on it.
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr);
                // The title has the same x and width as the edit frame below, 265 and 169, so the
                // two line up.
                b.Add<CHMIPaneGen>(HMIPt(265, 41), &DrawQuilloGrpNameTitle, 169);
                b.Add<CLCDPaneNameEditFrame>(HMIPt(265, 61), HMISz(169, 28)).Children([](CHMIScriptBuilder& f) {
                    f.Add<CLCDCrsQuilloGrpNameEdit>(HMIPt(46, 8));
                });
                b.Include(NameEditFKeyBar());
                // The OK handler finds its text through CLCDCrsNameEdit::GetCurrent, not through
                // an argument; the user value 0 is not used by it.
                b.Add<CLCDFKeyCmdr>(7, "OK", &StoreQuilloGrpName, 0).Add<FKeyActive>();
            })
            .Build();
    return script;
}
