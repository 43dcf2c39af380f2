/*
 * Converts between source numbers and channels, writes the chosen number, and draws and scripts
 * the parts that the source select popups share. The panes bind their listeners in ReadRest, once
 * the derived class exists, and ask for the source again at each draw instead of keeping a decoded
 * copy. A SEL key goes through SelSrcInsertForCh and WriteAssigned, and SELECT NONE through
 * SelSrcSelectNone; both test a lock before they write. The script helpers build a tab: frame and
 * button box first, then the radios, with the F-keys added separately.
 */
#include "console/screens/select/SelSrc.h"

#include <cstring>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/screens/select/SelSrcFx.h"
#include "console/screens/select/SelSrcIns.h"
#include "console/screens/select/SelSrcRec.h"
#include "console/kit/panes/ChNameBoxes.h"
#include "console/kit/fx/FxControls.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"

// ---- values

bool SelSrcValueToCh(int value, bool auxOut, int& kind, int& index)
{
    // Each range runs from its own first value up to the next one's, so the index is the distance
    // from the start: 33 gives MAIN 1, 36 gives AUX 2, 51 gives MTX 1.
    if (value >= 0 && value < kSelSrcMainL) {
        kind = kTargetChCh, index = value;
    } else if (value >= kSelSrcMainL && value < kSelSrcAuxInsert) {
        kind = kTargetChMain, index = value - kSelSrcMainL;
    } else if (value >= kSelSrcAuxInsert && value < kSelSrcAuxOut) {
        kind = kTargetChAux, index = value - kSelSrcAuxInsert;
    } else if (value >= kSelSrcAuxOut && value < kSelSrcMtx) {
        // Without auxOut, 42..49 are refused and not taken for AUX inserts. With it, 44 gives AUX
        // 2, the same channel as insert 36, so the channel alone does not tell the two apart.
        if (!auxOut) return false;
        kind = kTargetChAux, index = value - kSelSrcAuxOut;
    } else if (value >= kSelSrcMtx && value < kSelSrcMainC) {
        kind = kTargetChMtx, index = value - kSelSrcMtx;
    } else if (value == kSelSrcMainC) {
        kind = kTargetChMainC, index = 0;
    } else {
        // Reached by -1, -2 and 55 upwards. kind and index are left untouched on failure, so
        // callers preset them.
        return false;
    }
    return true;
}

CTargetCh SelSrcValueToTarget(int value, bool auxOut)
{
    int kind = kTargetChNone, index = -1;
    return SelSrcValueToCh(value, auxOut, kind, index) ? CTargetCh(kind, index) : CTargetCh();
}

int SelSrcInsertForCh(const CTargetCh& pressed, bool same)
{
    // The reverse of SelSrcValueToCh for inserts: AUX index 2 gives 34 + 2 = 36. The AUX output
    // values 42..49 are not produced here.
    int first = 0;
    switch (pressed.GetKind()) {
    case kTargetChCh: first = 0; break;
    case kTargetChMain: first = kSelSrcMainL; break;
    case kTargetChAux: first = kSelSrcAuxInsert; break;
    case kTargetChMtx: first = kSelSrcMtx; break;
    case kTargetChMainC: first = kSelSrcMainC; break;
    // Returns before `same` is looked at, so a key without an insert cannot clear the source.
    default: return kSelSrcIgnored;
    }
    return same ? kSelSrcNone : first + pressed.GetIndex();
}

// ---- locks

constinit CUICtrlLockSelSrc gSelSrcLockFx(CUICtrlLockSelSrc::kFx);
constinit CUICtrlLockSelSrc gSelSrcLockGeq(CUICtrlLockSelSrc::kGeq);
constinit CUICtrlLockSelSrc gSelSrcLockExtIns(CUICtrlLockSelSrc::kExtIns);

bool CUICtrlLockSelSrc::IsLocked() const
{
    // The lock group is looked up at each call and its pointer is not kept, so the group may be
    // built after the scripts that refer to this object.
    if (!gFxCtrlLocks) return false;
    switch (mKind) {
    case kFx: return gFxCtrlLocks->selFx.IsLocked();
    case kGeq: return gFxCtrlLocks->selGeq.IsLocked();
    case kExtIns: return gFxCtrlLocks->selExtInsSrc.IsLocked();
    }
    return false;
}

// True means that the lock let the press through, not that a value was stored: without a current
// scene store nothing is written and the result is still true.
bool SelSrcSelectNone(PrmId id, CHMICtrlLock& lock)
{
    if (CUICtrlLock::CheckLocked(lock)) return false;
    if (gCurSceneRW) gCurSceneRW->SetChecked(id, kSelSrcNone, kPrmWriteEdit);
    return true;
}

// ---- window

CLCDWinPopupSelSrc::CLCDWinPopupSelSrc(CDataStream& stream, CHMIPane* parent) : CLCDWindowPopup2(stream, parent)
{
    // mSource is built after the bases and already has the assigner's listener as its owner, so
    // the link back is made here, when both ends exist.
    SetOwnerListener(&mSource);
}

void CLCDWinPopupSelSrc::WriteAssigned(int value, CHMICtrlLock* lock)
{
    // Tested before the lock, so a key that means nothing does not reach CheckLocked, and -2 is
    // never written as a source.
    if (value == kSelSrcIgnored) return;
    if (lock && CUICtrlLock::CheckLocked(*lock)) return;
    mSource.SetValue(value);
}

// ---- source box

CLCDPaneSelSrc::CLCDPaneSelSrc(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CPrmListenerChName(this)
{
}

void CLCDPaneSelSrc::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    // BindSource and GetSourceCh are pure virtual and so cannot be called from the constructor.
    // Binding comes first, so that the channel is looked up from a bound source.
    BindSource();
    int kind = kTargetChNone, index = -1;
    if (GetSourceCh(kind, index)) SetTargetCh(kind, index);
}

void CLCDPaneSelSrc::RefreshSource()
{
    int kind = kTargetChNone, index = -1;
    // Without a source channel the name listener keeps its former target; DrawSource asks again
    // and shows NONE instead of that name.
    if (GetSourceCh(kind, index)) SetTargetCh(kind, index);
    CHMIPane::Draw();
}

void CLCDPaneSelSrc::DrawSource(CHMIGraphPort& port)
{
    int kind = kTargetChNone, index = -1;
    if (!GetSourceCh(kind, index)) {
        port.DrawString("NONE");
        return;
    }
    // The label goes at the pen position DrawSelf set, while the name has a fixed field from x 55.
    DrawName(port, kBack);
    DrawChName(port, CHMIRect(55, 4, 55 + kChNameFieldWidth, 4 + kChNameFieldHeight), kBack);
}

void CLCDPaneSelSrc::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver saved(port);
    port.SetForeColor(kSelSrcFore);
    port.SetBackColor(kBack);
    port.FillRect(GetLocalBounds());
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(9, 8);
    DrawSource(port);
}

// ---- information pane

CLCDPaneSelSrcInfo::CLCDPaneSelSrcInfo(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CPrmListener(static_cast<CHMIPane*>(this))
{
}

void CLCDPaneSelSrcInfo::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    BindInfo();
}

void CLCDPaneSelSrcInfo::DrawBoxText(CHMIGraphPort& port, const CHMIRect& box, int dy, const char* text)
{
    // For kBox the middle is (97 + 223) / 2 = 160, the same x as the mode text below the box.
    port.MoveTo((box.left + box.right) / 2, box.top + dy);
    port.DrawStringCentered(text);
}

void CLCDPaneSelSrcInfo::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver saved(port);
    const CHMIPoint size = GetSize();
    port.SetForeColor(kSelSrcFore);
    port.SetBackColor(kBack);
    port.FillRect(0, 0, size.x, size.y);
    const CHMIPoint a = GetAnchor();
    // The feed: up from the signal line, right into the box.
    port.DrawVLine(43, a.y, 61);
    // With the default anchor (10, 19) the line ends at x 83 and the arrow's tip is at 90, 7 short
    // of the box's left edge at 97.
    port.DrawHLine(44, a.y, a.x + 73);
    port.FillTriangle(CHMIPoint(a.x + 74, a.y - 6), CHMIPoint(a.x + 74, a.y + 6), CHMIPoint(a.x + 80, a.y));
    // GetModeText must fit its text and the terminator into these 16 bytes. Zero-filled, so an
    // override that writes nothing leaves an empty text.
    char text[16] = {};
    const bool insert = GetModeText(text);
    // FillRect paints in the back colour, so this makes the junction squares below match the
    // lines.
    port.SetBackColor(kSelSrcFore);
    if (!insert) {
        // No insert: the signal line ends where the feed turns up at x 43.
        port.DrawHLine(0, 62, 43);
    } else {
        // An insert keeps the signal line going, with a gap from 120 to 200 for the mode text
        // centred on 160.
        port.DrawHLine(0, 62, 120);
        port.DrawHLine(200, 62, size.x - 1);
        port.FillRect(42, 61, 45, 64);
        // The return: from the box's right, down into the line.
        port.DrawHLine(240 - a.x, a.y, 273);
        // The return mirrors the feed about the box: it starts at 240 - a.x, which is 230 for the
        // default anchor, 7 beyond the right edge at 223.
        port.DrawVLine(273, a.y, 52);
        port.FillTriangle(CHMIPoint(267, 52), CHMIPoint(279, 52), CHMIPoint(273, 58));
        port.FillRect(272, 61, 275, 64);
    }
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(160, 57);
    port.DrawStringCentered(text);
    port.SetBackColor(kBoxBack);
    // FillRect leaves out its right and bottom edges; the + 1 includes kBox's own last column and
    // row.
    port.FillRect(kBox.left, kBox.top, kBox.right + 1, kBox.bottom + 1);
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont14pl);
    DrawTarget(port, kBox);
}

void CLCDPaneSelSrcInfoStereo::DrawSelf(CHMIGraphPort& port)
{
    // The base picture comes first, because it fills the whole pane and would wipe out the marks.
    CLCDPaneSelSrcInfo::DrawSelf(port);
    CHMIGraphPortStateSaver saved(port);
    port.SetForeColor(kSelSrcFore);
    port.SetBackColor(kBack);
    port.SetFont(&gLCDTextFont5x9pl);
    // The anchors at y 9 and 29 lie 4 below the tops of L and R. Their x of 0 puts the arrow's tip
    // at 80, clear of the marks at 86; keep these numbers in step with GetAnchor.
    static constexpr struct {
        int x, y;
        const char* text;
    } kMarks[] = {{86, 5, "L"}, {86, 25, "R"}, {225, 5, "L"}, {225, 25, "R"}};
    for (const auto& m : kMarks) {
        port.MoveTo(m.x, m.y);
        port.DrawString(m.text);
    }
}

// ---- tab scripts

namespace {

void DrawSelSrcWindow(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetForeColor(63);
    port.SetBackColor(67);
    port.FillTriangle(CHMIPoint(131, 130), CHMIPoint(118, 143), CHMIPoint(144, 143));
}

}  // namespace

const uint8_t* SelSrcWindowDrawScript() { return HMINativeDrawScript<&DrawSelSrcWindow>(); }

CRackTabWindowMemorizer::CRackTabWindowMemorizer(int count, const CHMIScript* const (&tabs)[8]) : CUITabMemorizer(tabs)
{
    // With a count of 0 the base's starting tab stays, instead of becoming -1.
    if (count > 0) mCurrent = count - 1;
}

bool CRackTabWindowMemorizer::OpenTab(int index, CHMIPane* parent)
{
    const CHMIScript* script = GetTabScript(index);
    // False both for a tab without a script and for a window that did not open.
    return script && OpenWindowScriptWithArg(script, parent) != nullptr;
}

void AddSelSrcFrame(CHMIScriptBuilder& b, const std::function<void(CHMIScriptBuilder&)>& body, const char* label,
                    CHMIPoint labelPos, const std::function<void(CHMIScriptBuilder&)>& buttons)
{
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([&](CHMIScriptBuilder& f) {
        body(f);
        f.Add<CHMIPane>(HMIPt(0, 90)).Children([&](CHMIScriptBuilder& area) {
            area.Add<CLCDPaneSelBtnBox>(HMIPt(43, 8), HMISz(616, 214), label);
            area.Add<SelBtnBoxLabelPos>(labelPos.x, labelPos.y);
            area.Children(buttons);
        });
    });
}

// Tabs take F-keys 0 to count - 1, while SELECT NONE and CLOSE sit on keys 5 and 7, so a popup
// with SELECT NONE has room for five tabs at most. The pages of all tabs but the current one are
// dereferenced and must not be null.
void AddSelSrcTabKeys(CHMIScriptBuilder& b, const SSelSrcTabs& tabs, int tab)
{
    b.Add<CLCDPaneTabCurLineG>(HMIPt(tab + 1, 0));
    b.Add<TabIndex>(tabs.memo, tab);
    for (int t = 0; t < tabs.count; ++t)
        if (t != tab)
            b.Add<CLCDFKeyTabOthersG>(t, tabs.captions[t], &FKeySwitchWindow, HMIScriptUserValue(*tabs.pages[t]));
    if (tabs.selectNone) b.Add<CLCDFKeyCmdr>(5, "SELECT\rNONE", tabs.selectNone, 0);
    b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
    b.Add<CLCDFKeyTabCurrentG>(tab, tabs.captions[tab]);
}

namespace {

// A source radio button that is unavailable while the scene rules refuse its
// value for the control's parameter.
template <class Radio>
class CSelSrcRadio : public Radio {
public:
    using Radio::Radio;

    void ReadRest(CDataStream& stream) override
    {
        // The base goes first: IsRefused needs the control and radio value that it reads. The
        // result is set once here, so a later change of the rules does not alter a button already
        // built.
        Radio::ReadRest(stream);
        CHMICursor::SetEnabled(!IsRefused());
    }
    bool OnMouseDown(int button, CHMIPoint point) override
    {
        return CHMICursor::IsAvailable() ? Radio::OnMouseDown(button, point) : true;
    }
    void DrawSelf(CHMIGraphPort& port) override
    {
        Radio::DrawSelf(port);
        if (CHMICursor::IsAvailable()) return;
        // Greyed: every other pixel in the background colour.
        CHMIGraphPortStateSaver saved(port);
        const CHMIPoint size = this->GetSize();
        port.SetForeColor(this->GetBackColor());
        port.SetPattern(&gHMIPatternChecker);
        port.FillRectPattern(0, 0, size.x, size.y);
    }

private:
    bool IsRefused()
    {
        CHMICtrlHolder* holder = CHMICursor::GetHolder();
        auto* control = holder ? dynamic_cast<CHMICtrlPrm*>(holder->GetControl()) : nullptr;
        // Without a holder, or with a control that is not bound to a parameter, there is nothing
        // to check and the button stays enabled.
        return control && IsRefusedValue(control->GetPrmRW(), control->GetPrmId(), this->GetRadioValue());
    }
};

}  // namespace

void AddSelSrcRadio(CHMIScriptBuilder& b, CHMIPoint at, const SHMICtrlFields& control, int value, int kind, int index,
                    const char* caption, const CHMICtrlLock* lock)
{
    // kind and index serve only the first form and caption only the second, so callers pass a
    // dummy for the rest.
    if (kind >= 0)
        b.Add<CSelSrcRadio<CLCDCrsRadioChNameBox>>(at, control, nullptr, value, kind, index);
    else
        b.Add<CSelSrcRadio<CLCDCrsRadioBlue>>(at, control, caption, value);
    if (value != kSelSrcNone) b.Add<CtrlId>(value);
    if (lock) b.Add<CtrlLock>(lock);
}

void AddSelSrcChannelRadios(CHMIScriptBuilder& b, const SHMICtrlFields& control, const CHMICtrlLock* lock)
{
    AddSelSrcRadio(b, HMIPt(5, 32), control, kSelSrcNone, -1, 0, "NONE", lock);
    // n is both channel index and source value, since channels start at 0; the count must not pass
    // 32, where MAIN L begins. Columns are filled downwards: n = 10 is column 1, row 2, at (165,
    // 92).
    for (int n = 0; n < kInputChannelCount; ++n)
        AddSelSrcRadio(b, HMIPt(5 + 160 * (n / 8), 52 + 20 * (n % 8)), control, n, kTargetChCh, n, nullptr, lock);
}

void ResetSelSrcPopups()
{
    // Each popup family resets its own state; a new family needs its call added here.
    ResetSelSrcFxPopup();
    ResetSelSrcInsPopups();
    ResetSelSrcRecPopups();
}
