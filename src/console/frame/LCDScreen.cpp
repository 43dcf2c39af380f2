/*
 * Draws the LCD screens and the frame panes around them, and builds the script that lays the frame
 * out. An activated screen hands its title to the title server, which redraws the title panes on
 * its next tick; a closed screen normally ends in a press of the home key. The frame panes read
 * the selected channel, patch, clock and scene when they draw, and listener callbacks tell them
 * when to draw again. The blinking panes share one pattern, a phase counting 0, 1, 2 with the item
 * hidden or unlit at 0. CreateLCDScreenFrame has to run before the frame script is turned into
 * panes, because a title pane joins the server only in its constructor.
 */
#include "console/frame/LCDScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/meters/LevelMeterScale.h"
#include "console/params/target/FxTarget.h"
#include "console/params/system/VeskInfoPrms.h"
#include "console/params/id/PrmNames.h"
#include "console/widgets/patchbay/PBPortBank.h"
#include "console/widgets/ui/UICtrlPrm.h"

namespace {

// Owned by CreateLCDScreenFrame and DestroyLCDScreenFrame; it is null outside that span, so its
// users here test it first.
CLCDScrTitleServer* gTitleServer = nullptr;

constexpr PrmId kSysSceneChanged = SysPrmId(kSysPrmSceneChanged);
constexpr PrmId kSysMeterKind = SysPrmId(kSysPrmMeterKind);
constexpr PrmId kSysVeskLinkState = SysPrmId(kSysPrmVeskLinkState);

}  // namespace

// Without the user parameter store the answer is false, so GoHomeScreen falls back to the channel
// key.
bool IsHomeScreenMeter() { return gLocalUsrPrmRW && gLocalUsrPrmRW->Get(UserPrmId(kUserPrmHomeScreen)) == 1; }

void GoHomeScreen() { HMIKeyManager().KeyDown(IsHomeScreenMeter() ? kKeyHomeMeter : kKeyHomeChannel); }

// ---- screens

CLCDScreen::CLCDScreen(CDataStream& stream, CHMIPane* parent) : CLCDWindow(GetDataStreamZero(), parent)
{
    // The record holds the title and the draw script only; the window's
    // other fields come from the layout below.
    SetTitle(HMIReadRef<const char>(stream));
    // The two references must be read in the order in which WriteScript writes them, title first.
    mDrawScript = HMIReadRef<const uint8_t>(stream);
    // In a constructor this virtual call runs CLCDScreen's own version, so an override in a
    // derived screen has no effect here and must be called by that class itself.
    ResetLayout();
}

// Puts the screen back to its defaults, including no extra close key. A key set by a ScreenKey
// item is lost if this runs again afterwards.
void CLCDScreen::ResetLayout()
{
    SetWindowId(kWinIdScreen);
    // Only this one flag is cleared and the other open flags stay. Esc is handled in OnKey
    // instead, under bit 0 of mFlags.
    SetOpenFlags(GetOpenFlags() & ~kOpenExitKeyCloses);
    mFlags = 1;
    mScreenKey = -1;
    SetWindowRect(kLCDScreenArea);
}

void CLCDScreen::Activate()
{
    CLCDWindow::Activate();
    // The server keeps just the pointer, so the title text has to stay valid until another title
    // replaces it.
    if (gTitleServer) gTitleServer->SetTitle(GetTitle());
}

void CLCDScreen::DrawBackground(CHMIGraphPort& port)
{
    CLCDWindow::DrawBackground(port);
    // The script runs after the base background, so its drawing lies on top; a null script leaves
    // the plain background.
    if (mDrawScript) CHMIDrawScript::RunScript(gHMIDrawScript, port, mDrawScript);
}

bool CLCDScreen::OnKey(int key)
{
    // The base window gets the key first, and a key it uses up never closes the screen.
    if (CLCDWindow::OnKey(key)) return true;
    // Both close keys are compared as 16-bit codes, so higher bits of the argument are ignored:
    // 0x10783 counts as 0x783, which is 1923, the Esc code.
    const int16_t code = static_cast<int16_t>(key);
    if (code == mScreenKey || (code == kKeyEsc && (mFlags & 1))) {
        CloseScreen();
        return true;
    }
    return false;
}

// Nothing is destroyed here. Unless OnScreenClose returns nonzero, the screen is left by pressing
// the home key.
void CLCDScreen::CloseScreen()
{
    if (OnScreenClose() == 0) GoHomeScreen();
}

CHMIPane* SetScreenKeyItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    // The key is read even if the window being built is not a CLCDScreen; otherwise the stream
    // would be out of step for the next item.
    const int16_t key = HMIReadI16(stream);
    if (auto* screen = dynamic_cast<CLCDScreen*>(gHMIBuild.window)) screen->mScreenKey = key;
    // This item only sets an attribute, so there is no pane to return.
    return nullptr;
}

// ---- title

CLCDScrTitleServer::CLCDScrTitleServer() : CHMIPeriodical(false) {}

// Unlinks the title panes that are still listed, since they may outlive the server. Their own
// destructors then find gTitleServer null and skip the removal.
CLCDScrTitleServer::~CLCDScrTitleServer()
{
    while (CLCDPaneScrTitle* p = mPanes.GetTop()) mPanes.Remove(p);
}

// Null is stored as an empty string, so GetTitle never gives null. Drawing waits for the next
// tick, and several calls before it lead to one redraw with the last title.
void CLCDScrTitleServer::SetTitle(const char* text)
{
    mTitle = text ? text : "";
    Register(false);
    SetPeriodAndRestart(1);
}

void CLCDScrTitleServer::OnPeriodical()
{
    // Makes the redraw a one-shot; SetTitle registers the server again for the next title.
    Unregister();
    for (CLCDPaneScrTitle* p = mPanes.GetFirst(); p; p = mPanes.GetNext()) p->Draw();
}

CLCDScrTitleServer* GetLCDScrTitleServer() { return gTitleServer; }

CLCDPaneScrTitle::CLCDPaneScrTitle(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent)
{
    if (gTitleServer) gTitleServer->GetPanes().AddTail(this);
}

CLCDPaneScrTitle::~CLCDPaneScrTitle()
{
    if (gTitleServer) gTitleServer->GetPanes().Remove(this);
}

// Splits the title into centred lines. "INPUT\r\rPATCH" gives two lines at y 0 and 14, while a
// single line is drawn at y 7 to sit in the middle of the pane.
void CLCDPaneScrTitle::DrawSelf(CHMIGraphPort& port)
{
    constexpr int kLinePitch = 14;
    port.SetBackColor(GetBackColor());
    mField.Erase(port, GetLocalBounds(), GetBackColor());
    port.SetForeColor(15);
    const char* text = gTitleServer ? gTitleServer->GetTitle() : "";
    if (!text || !*text) return;
    port.SetFont(&gLCDTextFont14pl);
    port.SetBackTransparent();

    // Lines split at carriage returns; a run of them is one break.
    struct Line {
        const char* start;
        int length;
    };
    Line lines[8];
    int count = 0;
    // Stops after eight lines, the size of the array; further text is dropped.
    for (const char* p = text; *p && count < 8;) {
        const char* end = std::strchr(p, '\r');
        const int len = end ? static_cast<int>(end - p) : static_cast<int>(std::strlen(p));
        // The length is 0 only when the title begins with a carriage return. Such a line is not
        // counted, so "\rABC" is still a single line at y 7.
        if (len > 0) lines[count++] = Line{p, len};
        if (!end) break;
        p = end;
        while (*p == '\r') ++p;
    }
    // In the 114-pixel title pane of the frame script this gives 114 / 2 - 1 = 56.
    const int x = GetLocalBounds().Width() / 2 - 1;
    int y = count == 1 ? 7 : 0;
    for (int i = 0; i < count; ++i, y += kLinePitch) {
        port.MoveTo(x, y);
        mField.DrawStringFieldCentered(port, lines[i].start, lines[i].length);
    }
}

// ---- top row

CLCDPaneFrameTop::CLCDPaneFrameTop(CDataStream& stream, CHMIPane* parent) : CHMIPaneFrameScript(stream, parent)
{
    SetFill(true);
}

void CLCDPaneFrameTop::DrawFrame(CHMIGraphPort& port)
{
    if (gLCDFrameDrawGrayB) gLCDFrameDrawGrayB->Draw(port, GetLocalRect());
}

// Draws the dividers and fixed labels over the base frame. The divider positions fit the child
// panes in GetLCDScreenFrameScript: the clock covers x 479 to 559, between the dividers at 473 and
// 561. Move a child and its dividers together.
void CLCDPaneFrameTop::DrawSelf(CHMIGraphPort& port)
{
    CHMIPaneFrameScript::DrawSelf(port);
    if (gLCDFrameDrawGrayS)
        for (int x : {122, 441, 473, 561, 643}) gLCDFrameDrawGrayS->DrawVStretch(port, x, 3, 40);
    port.SetForeColor(15);
    port.SetBackTransparent();
    port.SetFont(port.GetDefaultFont() ? port.GetDefaultFont() : &gLCDTextFont14pl);
    // This label belongs to the row, not to the scene pane at (649, 2). In its upper part that
    // pane fills only from x 49 rightwards, so the label survives the pane's own redraws.
    port.MoveTo(649, 7);
    port.DrawString("SCENE");
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(448, 10);
    port.DrawString("Vesk");
}

CLCDPaneSelChName::CLCDPaneSelChName(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CTargetChListener(gSelTargetCh), mName(this), mColour(this)
{
    BindName();
}

// Points both listeners at the selected channel. With no selection they are cleared, so that they
// do not go on following the previous channel.
void CLCDPaneSelChName::BindName()
{
    if (gSelTargetCh && !gSelTargetCh->IsNone()) {
        const int index = gSelTargetCh->GetIndex();
        mName.InitPrm(gSelTargetCh->GetPrmId(index, 0, 0));
        mColour.InitPrm(gSelTargetCh->GetPrmId(index, kChPrmColour, 0));
    } else {
        mName.ClearPrm();
        mColour.ClearPrm();
    }
}

void CLCDPaneSelChName::OnTargetChChanged()
{
    // Rebinding comes before the redraw so that later name and colour changes are reported for the
    // new channel.
    BindName();
    Draw();
}

void CLCDPaneSelChName::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(GetBackColor());
    // The pane is cleared before the selection is tested, so losing the selection leaves it blank
    // rather than showing the old name.
    port.FillRect(GetLocalBounds());
    const CTargetCh* t = gSelTargetCh;
    if (!t || t->IsNone()) return;
    // The two main kinds are set further right. Their kind name ends at x 34 and the number starts
    // at 39; for other kinds these are 28 and 30.
    const bool main = t->GetKind() == kTargetChMain || t->GetKind() == kTargetChMainC;
    port.SetForeColor(15);
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont14pl);
    port.MoveTo(main ? 34 : 28, 8);
    port.DrawStringRight(GetTargetChKindName(t->GetKind()));
    port.SetFont(&gLCDTextFont20pl);
    char number[12];
    t->GetNumberText(number);
    port.MoveTo(main ? 39 : 30, 4);
    port.DrawString(number);
    t->DrawChName(port, CHMIRect(60, 0, 157, 22), CHMIPoint(108, 4), &gLCDTextFont20pl);
}

CLCDPaneSelChAsgn::CLCDPaneSelChAsgn(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CTargetChListener(gSelTargetCh), CHMIPeriodical(true), mPatch(this),
      mVesk(&mPatch)
{
    SetPeriod(275);
    CHMIPeriodical::Stop();
    // The patch must be bound before UpdateBlink, which reads it through IsAssignValid. As mSteady
    // starts true, the timer is started here only if the assignment is not valid.
    BindPatch();
    UpdateBlink();
}

// Only an input channel has a patch to follow. For other kinds the listener is unbound, which
// IsAssignValid and DrawSelf treat as the value -1 when they read the patch.
void CLCDPaneSelChAsgn::BindPatch()
{
    if (gSelTargetCh && gSelTargetCh->IsInputCh())
        mPatch.InitPrm(ScenePrmId::Make(kPrmBlockInPb, gSelTargetCh->GetIndex(), 0, 0));
    else
        mPatch.ClearPrm();
}

void CLCDPaneSelChAsgn::OnTargetChChanged()
{
    BindPatch();
    UpdateBlink();
    Draw();
}

// Decides whether the text stands still or blinks. Aux, main and matrix kinds are valid without
// looking at a patch, and a kind not listed, or no selection, is invalid. A channel needs an
// assigned source, and for values below 80 also a device that offers that input.
bool CLCDPaneSelChAsgn::IsAssignValid()
{
    const int kind = gSelTargetCh ? gSelTargetCh->GetKind() : kTargetChNone;
    switch (kind) {
    case kTargetChAux:
    case kTargetChMain:
    case kTargetChMtx:
    case kTargetChMainC: return true;
    case kTargetChCh: break;
    default: return false;
    }
    const int v = mPatch.GetPrmId() == kNoPrmId ? -1 : mPatch.GetValue();
    if (v < 0) return false;
    if (v >= 80) return true;
    // The value splits into a port and an input on it. For example, kVeskInputsPerPort + 1 means
    // port 1, input 1 counted from zero, so that device must report at least two inputs.
    const CVeskInfoPrms& unit = GetVeskInfo(v / kVeskInputsPerPort);
    return unit.GetModelCode() != kVeskNoDevice && v % kVeskInputsPerPort < unit.GetInputCount();
}

void CLCDPaneSelChAsgn::UpdateBlink()
{
    const bool valid = IsAssignValid();
    // Acts only on a change between steady and blinking, so repeated notices do not reset the
    // phase of a running blink.
    if (valid == mSteady) return;
    mSteady = valid;
    if (mSteady) {
        CHMIPeriodical::Stop();
    } else {
        // Phase 0 is the hidden one, so the text disappears at once when blinking begins.
        mPhase = 0;
        SetPeriodAndRestart(275);
    }
    Draw();
}

void CLCDPaneSelChAsgn::OnPeriodical()
{
    // Covers a tick that arrives although the text is already steady.
    if (mSteady) {
        CHMIPeriodical::Stop();
        return;
    }
    mPhase = (mPhase + 1) % 3;
    Draw();
}

void CLCDPaneSelChAsgn::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(GetBackColor());
    mField.Erase(port, GetLocalBounds(), GetBackColor());
    if (!mSteady && mPhase == 0) return;  // a missing source: two periods shown, one hidden
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont14pl);
    port.MoveTo(153, 0);
    // The same -1 rule as in IsAssignValid, so a channel without a source shows a blinking "NO
    // ASSIGN".
    const int v = mPatch.GetPrmId() == kNoPrmId ? -1 : mPatch.GetValue();
    if (v >= 0) {
        // The value is an input port: its short label.
        char text[32];
        // The buffer is uninitialised, so a failed lookup must empty it before it is drawn.
        if (!GetInputPortShortLabel(v, text, sizeof text)) text[0] = 0;
        port.SetForeColor(15);
        mField.DrawStringRight(port, text);
    } else {
        port.SetForeColor(10);
        mField.DrawStringRight(port, "NO ASSIGN");
    }
}

CLCDPaneVeskStatus::CLCDPaneVeskStatus(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneCtrlHolder(stream, parent), CHMIPeriodical(true)
{
    SetSize(10, 10);
    SetPeriod(275);
    // Only state 1 needs the timer; OnSourceChanged starts it when that state comes later. Without
    // a control the state reads as 0.
    if (GetState() != 1) CHMIPeriodical::Stop();
}

// The record carries a control bound to the link state parameter. GetState takes its value from
// that control.
void CLCDPaneVeskStatus::WriteScript(CHMIScriptWriter& w, CHMIPoint position)
{
    CHMIPaneCtrlHolder::WriteScript(w, position, HMICtrl<CUICtrlPrmSys>(kSysVeskLinkState));
}

void CLCDPaneVeskStatus::OnSourceChanged()
{
    if (GetState() == 1) {
        // Each change notice in state 1 restarts the blink from its unlit phase.
        mPhase = 0;
        SetPeriodAndRestart(275);
    } else {
        CHMIPeriodical::Stop();
    }
    Draw();
}

void CLCDPaneVeskStatus::OnPeriodical()
{
    if (GetState() != 1) {
        CHMIPeriodical::Stop();
        return;
    }
    mPhase = (mPhase + 1) % 3;
    Draw();
}

bool CLCDPaneVeskStatus::IsLit()
{
    const int v = GetState();
    // In state 1 the phases 0, 1, 2 give unlit, lit, lit. State 2 ignores the phase.
    return v == 2 || (v == 1 && mPhase != 0);
}

void CLCDPaneVeskStatus::DrawSelf(CHMIGraphPort& port)
{
    // The two states of the link icon: a dark square, or a lit one.
    port.SetBackColor(GetBackColor());
    port.FillRect(GetLocalBounds());
    port.SetForeColor(0);
    port.FrameRect(0, 0, 10, 10);
    port.SetBackColor(IsLit() ? 20 : 10);
    port.FillRect(1, 1, 9, 9);
}

// ---- clock

CLCDPaneCurTime::CLCDPaneCurTime(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    SetSize(80, 36);
}

namespace {

constexpr CHMIPoint kClockDateAt{0, 0};     // left end of the date
constexpr CHMIPoint kClockTimeEnd{78, 20};  // right end of the time

// The caller must have checked that gUIRtcManager is not null.
CLCDPaneCurTime::Texts ReadClockTexts()
{
    CLCDPaneCurTime::Texts t;
    gUIRtcManager->FormatDate(t.date, sizeof t.date);
    gUIRtcManager->FormatTime(t.time, sizeof t.time);
    return t;
}

// Columns [from, to) of a line drawn from x whose glyphs differ between the
// two texts (character or place), a column wider on each side than their
// cells; false when the texts are the same.  A glyph writes its whole cell
// (ink and background) and nothing outside it, so the pixels outside those
// columns are the same in both drawings.
bool ChangedColumns(const CHMITextFont& font, const char* a, int ax, const char* b, int bx, int& from, int& to)
{
    constexpr int margin = 1;
    bool changed = false;
    for (; *a || *b; ++a, ++b) {
        const int aw = *a ? font.GetCharWidth(static_cast<uint8_t>(*a)) : 0;
        const int bw = *b ? font.GetCharWidth(static_cast<uint8_t>(*b)) : 0;
        // Equal characters count as changed too when they have moved. With glyphs 7 pixels wide
        // and both texts starting at 0, "12" against "13" differs in the cell from 7 to 14, giving
        // columns 6 to 15.
        if (*a != *b || ax != bx) {
            const int l = std::min(ax, bx) - margin, r = std::max(ax + aw, bx + bw) + margin;
            from = changed ? std::min(from, l) : l;
            to = changed ? std::max(to, r) : r;
            changed = true;
        }
        ax += aw, bx += bw;
        // The loop increment then brings the pointer back to the terminator, where the width is 0
        // and the position no longer moves, while the longer text runs on.
        if (!*a) --a;  // stays on the end of the shorter text
        if (!*b) --b;
    }
    return changed;
}

}  // namespace

// Records what is drawn, since OnClockTick compares the next texts with it. Without a clock
// service mShowing is false, and the next tick takes the full redraw.
void CLCDPaneCurTime::DrawSelf(CHMIGraphPort& port)
{
    mShowing = gUIRtcManager != nullptr;
    if (mShowing) mShown = ReadClockTexts();
    DrawTexts(port, mShown);
}

void CLCDPaneCurTime::DrawTexts(CHMIGraphPort& port, const Texts& texts)
{
    port.SetFont(&gLCDTextFont14pl);
    port.SetForeColor(15);
    port.SetBackColor(96);
    port.FillRect(GetLocalBounds());
    // The background is already filled, so without a clock service the pane is blank.
    if (!gUIRtcManager) return;
    port.MoveTo(kClockDateAt.x, kClockDateAt.y);
    port.DrawString(texts.date);
    port.MoveTo(kClockTimeEnd.x, kClockTimeEnd.y);
    port.DrawStringRight(texts.time);
}

// The result holds only while DrawTexts uses the same font and the same two anchor points; change
// them in both places.
CHMIRect CLCDPaneCurTime::ChangedArea(const Texts& from, const Texts& to) const
{
    const CHMITextFont& font = gLCDTextFont14pl;
    const int h = font.GetHeight();
    CHMIRect area;
    int l = 0, r = 0;
    if (ChangedColumns(font, from.date, kClockDateAt.x, to.date, kClockDateAt.x, l, r))
        area.Union(CHMIRect(l, kClockDateAt.y, r, kClockDateAt.y + h));
    // The time is right-aligned, so its start depends on its width. A text 56 pixels wide starts
    // at 78 - 56 = 22 and one of 63 at 15; when the width changes, the shifted characters are
    // redrawn as well.
    if (ChangedColumns(font, from.time, kClockTimeEnd.x - font.GetStringWidth(from.time), to.time,
                       kClockTimeEnd.x - font.GetStringWidth(to.time), l, r))
        area.Union(CHMIRect(l, kClockTimeEnd.y, r, kClockTimeEnd.y + h));
    return area;
}

void CLCDPaneCurTime::OnClockTick()
{
    // The partial update is valid only if the recorded texts are really on display and no cursor
    // or child pane is involved. In other cases the whole pane is drawn.
    if (!gUIRtcManager || !mShowing || !IsVisible() || mCursor || mChildren.GetTop()) {
        Draw();
        return;
    }
    const Texts now = ReadClockTexts();
    const CHMIRect area = ChangedArea(mShown, now);
    // Stored before the early return and the drawing, so the next tick compares with the newest
    // texts.
    mShown = now;
    if (area.IsEmpty()) return;
    // The full drawing of the new texts, clipped to where it differs from
    // the old one: the pixels come out as a whole redraw would leave them.
    CHMIGraphPortOriginSaver origin(*mPort);
    CHMIGraphPort& port = PreparePort();
    const CHMIRect clip = port.GetClipRect();
    // The area is in pane coordinates, so the pane's origin is added first. Intersecting with the
    // present clip can only narrow it, and that clip is put back after drawing.
    port.SetClipRect(area.OffsetBy(mOrigin).Intersection(clip));
    DrawTexts(port, now);
    port.SetClipRect(clip);
}

// ---- current scene

namespace {

// The scene selection, or no scene at all while no source is installed.
class CNoSceneStatus : public CSceneStatusSource {
public:
    int GetSelectedNumber() override { return 0; }
    bool GetName(int, char* buffer) override
    {
        buffer[0] = 0;
        return false;
    }
    bool IsProtected(int) override { return false; }
    bool IsEdited(int) override { return false; }
};

CSceneStatusSource& Scenes()
{
    // A permanent stand-by object spares the callers a null test. With it the pane shows scene 000
    // with no name, no lock and no edit mark, and a source installed later is used from the next
    // call on.
    static CNoSceneStatus none;
    return gSceneStatusSource ? *gSceneStatusSource : none;
}

}  // namespace

CLCDPaneCurScene::CLCDPaneCurScene(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CHMIPeriodical(true), CPrmListenerSys(static_cast<CPrmDrawTarget*>(nullptr))
{
    SetSize(150, 40);
    InitPrm(kSysSceneChanged);
    SetPeriod(275);
    FollowSceneStatus();
}

void CLCDPaneCurScene::RestartBlink()
{
    FollowSceneStatus();
    Draw();
}

// The number blinks while the selected scene differs from the current one: with scene 5 current
// and 8 selected, 008 blinks until the two agree. A negative current number means no blinking.
void CLCDPaneCurScene::FollowSceneStatus()
{
    // Starts in a visible phase, so stopping the blink can never leave the number hidden.
    mVisible = 1;
    const int n = Scenes().GetSelectedNumber();
    const int current = GetCurSceneNumber();
    if (current < 0 || current == n)
        CHMIPeriodical::Stop();
    else
        SetPeriodAndRestart(275);
}

void CLCDPaneCurScene::OnPeriodical()
{
    // Runs 1, 2, 0: two periods shown, then one hidden.
    mVisible = (mVisible + 1) % 3;
    Draw();
}

void CLCDPaneCurScene::DrawSelf(CHMIGraphPort& port)
{
    const int n = Scenes().GetSelectedNumber();
    port.SetForeColor(15);
    port.SetBackColor(96);
    if (mVisible) {
        port.MoveTo(49, 1);
        port.SetFont(&gLCDTextFont20pl);
        port.DrawNumberZeroPad(n, 3);
    } else {
        // Clears just the number's field in its hidden phase; the rest of the pane does not blink.
        port.FillRect(49, 1, 79, 21);
    }
    // Name and lock mark on every draw: a redraw after the pane was covered
    // (the console lock) must bring them back too.
    port.SetFont(&gLCDTextFont14pl);
    // Erased first, so a shorter name leaves nothing of a longer one, and a scene without a name
    // leaves the line empty.
    port.FillRect(0, 25, 144, 39);
    // GetName is not told the size, so a source must fit the name and its terminator into these 20
    // bytes.
    char name[20];
    if (Scenes().GetName(n, name)) {
        port.MoveTo(144, 25);
        port.DrawStringRight(name);
    }
    if (Scenes().IsProtected(n)) {
        port.FrameRect(105, 1, 146, 17);
        port.MoveTo(126, 4);
        port.DrawStringCentered("LOCK");
    } else {
        // Wipes the same rectangle that the lock mark occupies, so unprotecting a scene removes
        // the mark.
        port.FillRect(105, 1, 146, 17);
    }
    if (Scenes().IsEdited(n)) {
        // The edit mark is drawn with the pane's two colours swapped.
        port.SetForeColor(96);
        port.SetBackColor(15);
        port.SetFont(&gLCDTextFont14pl);
        port.FillRect(87, 1, 102, 17);
        port.MoveTo(90, 4);
        port.DrawChar('E');
    } else {
        port.SetBackColor(96);
        port.FillRect(87, 1, 102, 17);
    }
}

// ---- help frame

CLCDPaneFrameHelp::CLCDPaneFrameHelp(CDataStream& stream, CHMIPane* parent) : CHMIPaneFrameScript(stream, parent)
{
    SetFill(true);
}

void CLCDPaneFrameHelp::DrawFrame(CHMIGraphPort& port)
{
    if (gLCDFrameDrawDBlueB) gLCDFrameDrawDBlueB->Draw(port, GetLocalRect());
}

void CLCDPaneFrameHelp::DrawSelf(CHMIGraphPort& port)
{
    CHMIPaneFrameScript::DrawSelf(port);
    port.SetForeColor(0);
    port.FrameRect(9, 9, 155, 43);
    port.FrameRect(8, 8, 156, 44);
    if (gLCDFrameDrawDBlueS) gLCDFrameDrawDBlueS->Draw(port, CHMIRect(7, 7, 157, 45));
    // Comes last because the frame drawing has painted over the sub-display's picture, which this
    // pane does not keep.
    if (CLCDSubDispManager* m = GetLCDSubDispManager()) m->RedrawCurrent();
}

// Copies the changed part of a sub-display layer into the frame. The offset of 10 puts the layer's
// corner just inside the black border at 9, so layer point (20, 5) lands on (30, 15). Updates for
// a hidden pane are dropped; DrawSelf asks for the picture again.
void CLCDPaneFrameHelp::OnLayerUpdate(CLCDSubDispLayer& layer, const CHMIRect& rect)
{
    if (!IsVisible()) return;
    CHMIGraphPort& port = PreparePort();
    layer.CopyTo(rect, port, CHMIPoint(rect.left + 10, rect.top + 10));
}

// ---- meter column

CLCDPaneFrameMeter::CLCDPaneFrameMeter(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneFrameScript(stream, parent), CPrmListenerSys(static_cast<CPrmDrawTarget*>(nullptr))
{
    SetFill(true);
    InitPrm(kSysMeterKind);
    Join();
}

void CLCDPaneFrameMeter::ReadRest(CDataStream& stream)
{
    CHMIPaneFrameScript::ReadRest(stream);
    UpdateMeterKind();
}

// Picks the meter kind and replaces the meter panes if it changed. The initial -1 matches no kind,
// so the first call always builds the children.
void CLCDPaneFrameMeter::UpdateMeterKind()
{
    const int v = GetPrmRW() ? GetValue() : 0;
    // Parameter values 1 and 2 become kinds 2 and 4; any other value, or an unbound parameter,
    // gives kind 0, dBFS.
    const int kind = v == 1 ? 2 : v == 2 ? 4 : 0;
    if (kind == mKind) return;
    const bool first = mKind < 0;
    // Must be set before the children are built, because GetChildScript chooses by it.
    mKind = kind;
    CHMIWindow* window = GetRootWindow();
    if (!first && IsVisible() && window && window->IsOpen()) {
        Rebuild();
        return;
    }
    // Not on the LCD (yet): new meters without erasing or drawing.
    DestroyChildren();
    BuildChildren();
}

// The caller receives a pointer, so the scripts are static and each is built just once. The
// type_identity arguments pass the pane classes to the lambda without creating a pane.
const CHMIScript* CLCDPaneFrameMeter::GetChildScript() const
{
    // The L and R meters of MAIN (slots 31 and 32) for each scale.
    auto pair = [](auto left, auto right) {
        using L = typename decltype(left)::type;
        using R = typename decltype(right)::type;
        return CHMIScriptBuilder().Add<L>(HMIPt(22, 31), 31).template Add<R>(HMIPt(36, 31), 32).Build();
    };
    static const CHMIScript dbfs =
        pair(std::type_identity<CLCDPaneLvMeterVLF_L>{}, std::type_identity<CLCDPaneLvMeterVLF_R>{});
    static const CHMIScript bbc =
        pair(std::type_identity<CLCDPaneLvMeterVLF_BBC_L>{}, std::type_identity<CLCDPaneLvMeterVLF_BBC_R>{});
    static const CHMIScript nordic =
        pair(std::type_identity<CLCDPaneLvMeterVLF_NORDIC_L>{}, std::type_identity<CLCDPaneLvMeterVLF_NORDIC_R>{});
    return mKind == 2 ? &bbc : mKind == 4 ? &nordic : &dbfs;
}

void CLCDPaneFrameMeter::DrawFrame(CHMIGraphPort& port)
{
    if (gLCDFrameDrawDBlueB) gLCDFrameDrawDBlueB->Draw(port, GetLocalRect());
}

void CLCDPaneFrameMeter::DrawSelf(CHMIGraphPort& port)
{
    CHMIPaneFrameScript::DrawSelf(port);
    SetLCDTextStyle(port);
    port.MoveTo(20, 8);
    port.DrawString("MAIN");
    port.MoveTo(25, 356);
    port.DrawChar('L');
    port.MoveTo(37, 356);
    port.DrawChar('R');
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetForeColor(10);
    port.MoveTo(51, 31);
    port.DrawString("OL");
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    // Kind 0 has no caption under its meters.
    if (mKind == 2) {
        port.MoveTo(6, 371);
        port.DrawString("BBC PPM SCALE");
    } else if (mKind == 4) {
        port.MoveTo(35, 371);
        port.DrawStringCentered("NORDIC");
    }
    // The scale of the kind and the tick columns beside the two meters (the
    // right-hand column one pixel further right); BBC has its own ticks.
    SetLCDTextStyle(port);
    port.SetForeColor(10);
    DrawMeterScaleItem(mKind == 2 ? &DrawScaleBbc : mKind == 4 ? &DrawScaleNordic : &DrawScaleDbfs25, port, 54, 44);
    auto* ticks = mKind == 2 ? &DrawMeterTicks20 : &DrawMeterTicks25;
    DrawMeterScaleItem(ticks, port, 19, 47);
    DrawMeterScaleItem(ticks, port, 49, 47 | 0x8000);
}

// ---- F-key row

CLCDPaneFrameFKey::CLCDPaneFrameFKey(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent) {}

void CLCDPaneFrameFKey::DrawSelf(CHMIGraphPort& port)
{
    // The colour is fetched at each draw, so a layer change needs only the Invalidate in
    // OnModelLayerChanged. The key panes are 48 rows high and start at 0, so they stay clear of
    // this bar.
    port.SetBackColor(CurrentLayerColour());
    port.FillRect(0, 49, 633, 52);
}

// CHMIPane is the first base, so it reads the position before the key byte is taken from the
// stream, matching WriteScript. Changing the order of the bases would break this. The mask keeps
// the key within 0 to 7.
CLCDPaneFKey::CLCDPaneFKey(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CHMIFKeyListener(stream.ReadByte() & 7, &HMIFKeyManager()),
      CHMIMouseCommander(this)
{
    SetSize(78, 48);
    SetKeepHover(true);
}

void CLCDPaneFKey::DrawSelf(CHMIGraphPort& port)
{
    if (CHMIFKeyCmdr* c = GetCmdr()) c->Draw(port, GetLocalBounds());
}

bool CLCDPaneFKey::OnMouseDown(int /*button*/, CHMIPoint /*point*/)
{
    // A click goes through the key manager by position, and its result tells whether the press was
    // used.
    return HMIFKeyManager().PressKey(GetPosition());
}

// ---- the frame script

const CHMIScript& GetLCDScreenFrameScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDPaneFrameTop>(HMIPt(1, 1), HMISz(798, 44), nullptr).Children([](CHMIScriptBuilder& k) {
            k.Add<CLCDPaneScrTitle>(HMIPt(5, 10), HMISz(114, 24));
            k.Add<CLCDPaneSelChName>(HMIPt(202, 4), HMISz(180, 22));
            k.Add<CLCDPaneSelChAsgn>(HMIPt(202, 28), HMISz(180, 10));
            k.Add<CLCDPaneVeskStatus>(HMIPt(454, 24));
            k.Add<CLCDPaneCurTime>(HMIPt(479, 7));
            k.Add<CLCDPaneCurScene>(HMIPt(649, 2));
        });
        b.Add<CLCDPaneFrameHelp>(HMIPt(636, 428), HMISz(163, 51), nullptr);
        b.Add<CLCDPaneFrameMeter>(HMIPt(722, 46), HMISz(77, 381), nullptr);
        b.Add<CLCDPaneFrameFKey>(HMIPt(1, 427), HMISz(633, 52)).Children([](CHMIScriptBuilder& k) {
            // Keys are spaced by their own width of 78. The last starts at 8 + 78 * 7 = 554 and
            // ends at 632, within the row's 633.
            for (int key = 0; key < 8; ++key) k.Add<CLCDPaneFKey>(HMIPt(8 + 78 * key, 0), key);
        });
        return b.Build();
    }();
    return script;
}

// A second call keeps the existing server and the panes listed in it.
void CreateLCDScreenFrame()
{
    if (!gTitleServer) gTitleServer = new CLCDScrTitleServer;
}

void DestroyLCDScreenFrame()
{
    // The pointer is cleared right after the delete, so title panes destroyed later do not touch
    // the dead server.
    delete gTitleServer;
    gTitleServer = nullptr;
}
