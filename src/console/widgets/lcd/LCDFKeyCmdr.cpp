/*
 * Draws the LCD's function keys and the line over the current tab, and carries out what a press
 * does. The faces, tab lines, empty-key command and manager live in one block between creation and
 * destruction; the getters for them answer null outside that span. A key reads its fields from the
 * window script, picks a face when drawn and lays its caption over it. Control keys ask virtual
 * methods for their control and state, which lets the stereo-link key swap in another control
 * without drawing or press code of its own.
 */
#include "console/widgets/lcd/LCDFKeyCmdr.h"

#include <memory>

#include "console/graph/HMITextUtil.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDDrawnImage.h"
#include "console/params/id/PrmNames.h"

namespace {

constexpr int kBackground = 67;  // the LCD's ground between the keys

// One face: its outline, bevel and body colours, and whether its top is open
// (the current tab) or lowered (the other tabs).
struct SFaceStyle {
    int outline, light, dark, body;
    int top;       // first row of the face
    bool open;     // no top edge: the face runs into the screen above
    int lamp;      // colour of the lamp strip, -1 for none
};

// Paints from the outside in: the whole face in the outline colour, the body one pixel smaller,
// then the bevel on the body's edge. Later steps overwrite earlier ones, so their order matters.
CLCDDrawnImage DrawFace(const SFaceStyle& s)
{
    CLCDDrawnImage image(kLCDFKeyWidth, kLCDFKeyHeight, kBackground);
    image.HLine(0, 0, kLCDFKeyWidth - 1, kLCDDrawnTransparent);  // the frame line at y 427 stays
    const CHMIRect face(1, s.top, kLCDFKeyWidth - 1, kLCDFKeyHeight - 1);
    image.Fill(face, s.outline);
    CHMIRect inner = face;
    inner.Inset(1, 1);
    // An open face takes its body up to the first row, which removes the outline there.
    if (s.open) inner.top = face.top;
    image.Fill(inner, s.body);
    image.Bevel(inner, s.light, s.dark);
    // Paints over the light top line the bevel has just drawn, keeping only its leftmost pixel.
    if (s.open) image.HLine(inner.left + 1, inner.top, inner.right - 2, s.body);
    // Rounded corners: the outer corner pixel shows the ground, the one
    // inside it the outline.
    const int l = face.left, r = face.right - 1, b = face.bottom - 1, t = face.top;
    for (int x : {l, r}) {
        image.Set(x, b, kBackground);
        if (!s.open) image.Set(x, t, kBackground);
    }
    image.Set(l + 1, b - 1, s.outline);
    image.Set(r - 1, b - 1, s.outline);
    if (!s.open) {
        image.Set(l + 1, t + 1, s.outline);
        image.Set(r - 1, t + 1, s.outline);
    }
    // The strip is one row of lamp colour in a one-pixel frame: with top 2 the frame covers x 12
    // to 65 and rows 5 to 7, the lamp x 13 to 64 on row 6.
    if (s.lamp >= 0) {
        image.Fill(CHMIRect(12, s.top + 3, kLCDFKeyWidth - 12, s.top + 6), s.outline);
        image.Fill(CHMIRect(13, s.top + 4, kLCDFKeyWidth - 13, s.top + 5), s.lamp);
    }
    return image;
}

CLCDDrawnImage DrawTabLine(int edge, int body)
{
    CLCDDrawnImage image(kLCDFKeyWidth, 1, body);
    image.Set(0, 0, edge);
    image.Set(kLCDFKeyWidth - 1, 0, edge);
    return image;
}

// The outlines keep clear of the caption colours 15 and 72.
constexpr SFaceStyle kFaceStyles[kFKeyFaceCount] = {
    {1, 78, 73, 75, 2, false, -1},    // plain
    {1, 89, 84, 86, 2, false, 89},    // on: lit
    {1, 78, 73, 75, 2, false, 74},    // off: the lamp dark
    {1, 19, 102, 14, 1, true, -1},    // current tab, style G
    {64, 14, 69, 71, 1, true, -1},    // current tab, style B
    {1, 102, 96, 98, 4, false, -1},   // other tab, style G
    {1, 68, 64, 65, 4, false, -1},    // other tab, style B
};
// Indexed by face like kFaceStyles; both tables must follow the order of LCDFKeyFace.
constexpr int kCaptionColors[kFKeyFaceCount] = {15, 72, 15, 72, 72, 15, 15};

struct SFKeyGlobals {
    CLCDDrawnImage faces[kFKeyFaceCount] = {
        DrawFace(kFaceStyles[0]), DrawFace(kFaceStyles[1]), DrawFace(kFaceStyles[2]), DrawFace(kFaceStyles[3]),
        DrawFace(kFaceStyles[4]), DrawFace(kFaceStyles[5]), DrawFace(kFaceStyles[6]),
    };
    // The bodies 71 and 14 repeat those of the current-tab faces in styles B and G, so line and
    // tab run together in one colour. A new body colour there is needed here too.
    CLCDDrawnImage tabLine = DrawTabLine(64, 71);
    CLCDDrawnImage tabLineG = DrawTabLine(72, 14);
    // Declared before the manager that points to it, so it is destroyed after it.
    CLCDFKeyCmdrNop empty;
    CLCDFKeyManager manager{&empty};
};
SFKeyGlobals* gFKeys = nullptr;

}  // namespace

int GetLCDFKeyCaptionColor(int face)
{
    return face >= 0 && face < kFKeyFaceCount ? kCaptionColors[face] : CLCDFKeyCmdr::kCaptionColor;
}

const CHMIBitmap* GetLCDFKeyFace(int face)
{
    if (!gFKeys || face < 0 || face >= kFKeyFaceCount) return nullptr;
    return gFKeys->faces[face].Get();
}

const CHMIBitmap* GetLCDTabLineImage(bool styleG)
{
    if (!gFKeys) return nullptr;
    return styleG ? gFKeys->tabLineG.Get() : gFKeys->tabLine.Get();
}

CLCDFKeyManager* GetLCDFKeyManager()
{
    return gFKeys ? &gFKeys->manager : nullptr;
}

CLCDFKeyCmdrNop* GetLCDFKeyCmdrNop()
{
    return gFKeys ? &gFKeys->empty : nullptr;
}

void CreateLCDFKeyManager()
{
    if (!gFKeys) gFKeys = new SFKeyGlobals;
}

void DestroyLCDFKeyManager()
{
    if (!gFKeys) return;
    // The current manager is reset before the block goes, or the global pointer would be left
    // dangling. Another manager installed meanwhile stays.
    if (gHMIFKeyManager == &gFKeys->manager) SetCurrentFKeyManager(nullptr);
    delete gFKeys;
    gFKeys = nullptr;
}

// ---- plain keys

CLCDFKeyCmdr::CLCDFKeyCmdr(CDataStream& stream) : CHMIFKeyCmdr(stream) {}

void CLCDFKeyCmdr::MarkBuilt()
{
    gHMIBuild.fkeyCmdr = this;
}

void CLCDFKeyCmdr::DrawFace(CHMIGraphPort& port, const CHMIRect& rect, int face)
{
    port.MoveTo(rect.left, rect.top);
    port.DrawImage(GetLCDFKeyFace(face));
}

void CLCDFKeyCmdr::DrawFaceAndCaption(CHMIGraphPort& port, const CHMIRect& rect, int face, int color)
{
    DrawFace(port, rect, face);
    // Keeps the caption's colours from leaking into later drawing on this port; the font set by
    // DrawCaption is not covered.
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(color);
    port.SetBackTransparent();
    DrawCaption(port, rect);
}

void CLCDFKeyCmdr::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    DrawFaceAndCaption(port, rect, kFKeyFacePlain, kCaptionColor);
}

void CLCDFKeyCmdr::DrawCaption(CHMIGraphPort& port, const CHMIRect& rect)
{
    const char* label = GetLabel();
    if (!label || !*label) return;
    port.SetFont(&gLCDTextFont14p);
    // For key 1, whose left edge is 9, the centre is 9 + 39 - 1 = 47.
    const int x = rect.left + (rect.right - rect.left) / 2 - 1;
    // Two lines stand at 10 and 27 below the key's top, a single one at 18.
    int y = rect.top + (CountLines(label) > 1 ? 10 : 18);
    for (const char* line = label; *line;) {
        const int length = LineLength(line);
        port.MoveTo(x, y);
        port.DrawStringFieldCentered(line, length);
        y += 17;
        // Moves past the line and the carriage returns after it; several in a row leave no blank
        // line.
        line += length;
        while (*line == '\r') ++line;
    }
}

void CLCDFKeyCmdr::NotifyKeyListeners()
{
    HMIFKeyManager().NotifyListeners(GetKeyNumber());
}

void CLCDFKeyCmdrNop::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    DrawFace(port, rect, kFKeyFacePlain);
}

// ---- control keys

CLCDFKeyCmdrCtrl::CLCDFKeyCmdrCtrl(CDataStream& stream)
    : CHMICtrlHolder(stream), CLCDFKeyCmdr(HMIReadRef<const char>(stream), nullptr, 0)
{
    // The bases are built in the order the class lists them, so the control is read before the
    // caption, as the script entry has them. Swapping the bases would misread the stream.
    MarkBuilt();
}

bool CLCDFKeyCmdrCtrl::IsOn()
{
    CHMIControl* control = GetControl();
    // The top of the range alone counts as on; a value in between, or no control, shows the off
    // face.
    return control && control->GetStepValue() == control->GetStepRange().max;
}

void CLCDFKeyCmdrCtrl::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    if (!IsAvailable()) {
        DrawFace(port, rect, kFKeyFacePlain);
        return;
    }
    const bool on = IsOn();
    DrawFaceAndCaption(port, rect, on ? kFKeyFaceOn : kFKeyFaceOff, on ? kCaptionOnColor : kCaptionColor);
}

bool CLCDFKeyCmdrCtrl::Execute()
{
    if (!IsAvailable()) return false;
    if (CHMIControl* control = GetControl()) {
        const CHMIRange range = control->GetStepRange();
        // With a range of 0 to 10, a value of 4 goes to 0 and the next press sends it to 10.
        control->SetValue(control->GetStepValue() == range.min ? range.max : range.min);
    }
    // The action's own answer is dropped: an available key answers true even without a control.
    CLCDFKeyCmdr::Execute();
    return true;
}

void CLCDFKeyCmdrCtrl::RequestBarUpdate()
{
    if (GetKeyNumber() >= 0) HMIFKeyManager().RequestUpdate();
}

// The selection byte follows the fields the base constructor has already read.
CLCDFKeyCmdrCtrlSel::CLCDFKeyCmdrCtrlSel(CDataStream& stream) : CLCDFKeyCmdrCtrl(stream), mSelection(HMIReadU8(stream))
{
}

bool CLCDFKeyCmdrCtrlSel::IsOn()
{
    CHMIControl* control = GetControl();
    // Keys on one control with different selections are thus never lit together.
    return control && control->GetStepValue() == mSelection;
}

void CLCDFKeyCmdrCtrlSel::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    // Unlike the base key, this one draws its state without asking IsAvailable.
    const bool on = IsOn();
    DrawFaceAndCaption(port, rect, on ? kFKeyFaceOn : kFKeyFaceOff, on ? kCaptionOnColor : kCaptionColor);
}

bool CLCDFKeyCmdrCtrlSel::Execute()
{
    // Sets the value again even when already selected, and runs no further action.
    if (CHMIControl* control = GetControl()) control->SetValue(mSelection);
    return true;
}

// ---- the link key

CLCDFKeyCmdrChLink::CLCDFKeyCmdrChLink(CDataStream& stream, CTargetChServer* server)
    : CLCDFKeyCmdrCtrl(stream), CTargetChListener(server), mLinkCtrl(this), mLinkWatch(*this)
{
    // The own control must not become the control that later script items adjust.
    gHMIBuild.control = CHMICtrlHolder::GetControl();
    // The lock is declared before the link control that points to it, so it outlives that control.
    if (server) mLinkLock.SetTarget(server);
    mLinkCtrl.SetLock(&mLinkLock);
    // Bound once to the MAIN C parameter, whatever the target is; IsMainC decides when this
    // control is used.
    mLinkCtrl.InitPrm(ScenePrmId::Make(kPrmBlockMainC, 0, 0, kMainCPrmFollowsMain));
    // Added last, so setting up the parameter cannot call back into a key still being built.
    mLinkCtrl.AddListener(&mLinkWatch);
}

bool CLCDFKeyCmdrChLink::IsMainC() const
{
    // Without a server this is false, and the key falls back to the script's caption and control.
    const CTargetChServer* server = GetServer();
    return server && server->GetKind() == kTargetChMainC;
}

const char* CLCDFKeyCmdrChLink::GetLabel() const
{
    // The carriage return makes DrawCaption use its two-line layout.
    return IsMainC() ? "LINK to\rMAIN L/R" : CLCDFKeyCmdrCtrl::GetLabel();
}

bool CLCDFKeyCmdrChLink::IsAvailable() const
{
    const CTargetChServer* server = GetServer();
    // The base class's Draw and Execute ask this method, so a target of another kind gets the
    // plain face and its presses are refused.
    if (!server || !CLCDFKeyCmdrCtrl::IsAvailable()) return false;
    switch (server->GetKind()) {
    case kTargetChCh:
    case kTargetChAux:
    case kTargetChMtx:
    case kTargetChMainC: return true;
    default: return false;
    }
}

CHMIControl* CLCDFKeyCmdrChLink::GetControl() const
{
    // The base class's IsOn, Draw and Execute fetch their control here, so on MAIN C they show and
    // switch the link parameter. The cast is needed because this method is const while callers
    // change the control.
    if (IsMainC()) return const_cast<CUICtrlPrm*>(&mLinkCtrl);
    return CLCDFKeyCmdrCtrl::GetControl();
}

// ---- tabs

CLCDFKeyTabCurrent::CLCDFKeyTabCurrent(CDataStream& stream) : CLCDFKeyCmdr(HMIReadRef<const char>(stream), nullptr, 0)
{
    MarkBuilt();
}

void CLCDFKeyTabCurrentG::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    DrawFaceAndCaption(port, rect, kFKeyFaceTabCurrentG, kCaptionColors[kFKeyFaceTabCurrentG]);
}

void CLCDFKeyTabCurrentB::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    DrawFaceAndCaption(port, rect, kFKeyFaceTabCurrentB, kCaptionColors[kFKeyFaceTabCurrentB]);
}

void CLCDFKeyTabOthersG::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    DrawFaceAndCaption(port, rect, kFKeyFaceTabOthersG, kCaptionColors[kFKeyFaceTabOthersG]);
}

CLCDFKeyTabOthersB::SEntry CLCDFKeyTabOthersB::ReadEntry(CDataStream& stream)
{
    // Reading into a struct by separate statements fixes the order, caption then user value; two
    // reads as constructor arguments could run either way round.
    SEntry entry;
    entry.label = HMIReadRef<const char>(stream);
    entry.user = HMIReadI32(stream);
    return entry;
}

CLCDFKeyTabOthersB::CLCDFKeyTabOthersB(const SEntry& entry) : CLCDFKeyCmdr(entry.label, nullptr, entry.user)
{
    MarkBuilt();
}

void CLCDFKeyTabOthersB::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    DrawFaceAndCaption(port, rect, kFKeyFaceTabOthersB, kCaptionColors[kFKeyFaceTabOthersB]);
}

bool CLCDFKeyTabScreen::Execute()
{
    if (!IsAvailable()) return false;
    // The user value is the registry index of the screen's script, stored by WriteScript.
    OpenLCDScreen(RefRegistry::Resolve<const CHMIScript>(static_cast<RefIndex>(GetUserValue())));
    return true;
}

// ---- the current tab's line

CLCDPaneTabCurLine::CLCDPaneTabCurLine(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CHMIFKeyListener(-1, &HMIFKeyManager())
{
}

const CHMIBitmap* CLCDPaneTabCurLine::GetLineImage() const
{
    return GetLCDTabLineImage(false);
}

const CHMIBitmap* CLCDPaneTabCurLineG::GetLineImage() const
{
    return GetLCDTabLineImage(true);
}

void CLCDPaneTabCurLine::OnBuilt()
{
    // Without a positive id the line stays unplaced until OnFKeyChanged finds the tab.
    if (GetId() > 0) PlaceAtTab(GetId());
}

void CLCDPaneTabCurLine::PlaceAtTab(int n)
{
    const CHMIBitmap* line = GetLineImage();
    const int w = line ? line->Width() : kLCDFKeyWidth;
    const int h = line ? line->Height() : 1;
    const CHMIPoint origin = GetParent() ? GetParent()->GetClientOrigin() : CHMIPoint();
    // Key positions are LCD coordinates, while the pane's rectangle is relative to its parent's
    // client area. With an origin of 0, 0 and a one-row image, tab 2 gives left 87, top 426, right
    // 165, bottom 427.
    const int left = LCDFKeyLeft(n) - origin.x;
    const int top = kLCDFKeyTop - h - origin.y;
    SetRect(CHMIRect(left, top, left + w, top + h));
    mPlaced = true;
}

void CLCDPaneTabCurLine::OnFKeyChanged()
{
    // The search ends for good once the line is placed; later updates do not move it.
    if (mPlaced) return;
    CHMIWindow* window = GetRootWindow();
    if (!window) return;
    for (int key = 0; key < kLCDFKeyCount; ++key) {
        // The cast matches current tabs of either style and gives null for an empty key or another
        // kind of command.
        auto* tab = dynamic_cast<CLCDFKeyTabCurrent*>(window->FindCmdr(key, -1));
        if (!tab) continue;
        // A tab without a key number yet ends this attempt; the next update tries again.
        if (tab->GetKeyNumber() < 0) return;
        // Key numbers start at 0, tabs at 1.
        PlaceAtTab(tab->GetKeyNumber() + 1);
        Draw();
        return;
    }
}

void CLCDPaneTabCurLine::DrawSelf(CHMIGraphPort& port)
{
    // Until placed, the pane has no tab to mark and draws nothing.
    if (!mPlaced) return;
    port.MoveTo(0, 0);
    port.DrawImage(GetLineImage());
}

// ---- switching popups

bool FKeySwitchWindow(int32_t user, CHMIFKeyCmdr* cmdr)
{
    if (!cmdr) return false;
    // The window is sought through the command's handler first, then through its owner pane.
    CHMIWindow* window = cmdr->GetHandler() ? cmdr->GetHandler()->GetOwnerWindow() : nullptr;
    if (!window)
        if (CHMIPane* pane = cmdr->GetOwnerPane()) window = pane->GetRootWindow();
    // Taken before the close, since the window cannot be asked for its owner afterwards.
    CHMIPane* argument = window ? window->GetOwner() : nullptr;
    // Closing the window deletes the command: nothing of it is read after.
    if (!FKeyCloseWindow(0, cmdr)) return false;
    // Uses only the copied user value and the saved argument, both independent of the deleted
    // command.
    return OpenWindowScriptWithArg(RefRegistry::Resolve<const CHMIScript>(static_cast<RefIndex>(user)), argument) !=
           nullptr;
}
