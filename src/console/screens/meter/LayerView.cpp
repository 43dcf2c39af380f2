/*
 * Shows the panel layer as a row of channel strips and ties the focus to the selected channel in
 * both directions. The screen holds one target server per strip, filled from the panel layer. A
 * script item sets the current strip in two file statics, and a strip's constructor takes its
 * index and server from there, so the item has to come before the strip. Moving the focus into a
 * strip selects its channel, while a change of the selected channel moves the focus; mFocusGuard
 * keeps the second from setting off the first.
 */
#include "console/screens/meter/LayerView.h"

#include "console/graph/HMIGraphPort.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/channel/EqPopup.h"
#include "console/screens/meter/LayerViewControls.h"
#include "console/screens/meter/LayerViewLayouts.h"
#include "console/screens/meter/MeterScreen.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/values/UIValueFormatters.h"

namespace {

constexpr int kStripWidth = 26, kStripHeight = 320, kBelvoStripWidth = 37;
constexpr int kStripBackColor = 68;
// The fader's track at the foot of the strip, and the focus frame around it.
constexpr int kTrackX = 3, kTrackY = 231, kBelvoTrackShift = 5;
constexpr int kFrameTop = 229, kFrameBottom = -2, kBelvoFrameInset = 6;
// The fader's access bytes (input and output section).
constexpr int kFaderAccessIn = 7, kFaderAccessOut = 2;

int8_t sStripIndex = 0;
CTargetChServer* sStripServer = nullptr;

CLCDScreenMeterLV* LayerViewOf(CHMIPane* pane)
{
    return pane ? dynamic_cast<CLCDScreenMeterLV*>(pane->GetRoot()) : nullptr;
}

CHMIPane* SetMeterLVStripProc(CDataStream& stream, CHMIPane* parent)
{
    SetMeterLVStrip(parent, static_cast<int8_t>(HMIReadU8(stream)));
    return nullptr;
}

}  // namespace

// ---- the strip context

CTargetChServer& MeterLVIdleServer()
{
    static CTargetChServer idle;
    return idle;
}

int MeterLVStripIndex() { return sStripIndex; }

CTargetChServer* MeterLVStripServer() { return sStripServer ? sStripServer : &MeterLVIdleServer(); }

// An index out of range, or a pane whose root is not the layer view, gives the idle server, so the
// context never holds null after this.
void SetMeterLVStrip(CHMIPane* pane, int index)
{
    sStripIndex = static_cast<int8_t>(index);
    CTargetChServer* server = GetStripServer(pane, index);
    sStripServer = server ? server : &MeterLVIdleServer();
}

void SetMeterLVStripItem::WriteScript(CHMIScriptWriter& w, int strip)
{
    w.I8(static_cast<int8_t>(strip));
}

void AddMeterLVStrip(CHMIScriptBuilder& b, int strip)
{
    b.Item(&SetMeterLVStripProc);
    SetMeterLVStripItem::WriteScript(b, strip);
}

CTargetChServer* GetStripServer(CHMIPane* pane, int index)
{
    CLCDScreenMeterLV* screen = LayerViewOf(pane);
    if (!screen || index < 0 || index >= kMeterLVStrips) return nullptr;
    return &screen->GetStripServerAt(index);
}

CHMIRect GetStripRect(CHMIWindow* screen, int strip)
{
    CHMIPane* pane = screen ? screen->FindPane(kMeterLVStripPaneIdBase + strip) : nullptr;
    return pane ? pane->GetRectInRoot() : CHMIRect(0, 0, 0, 0);
}

// Only the top left corner counts, so a rectangle that reaches over two strips belongs to the one
// it starts in.
CTargetChServer* FindStripOfRect(CHMIWindow* screen, const CHMIRect& rect)
{
    for (int i = 0; i < kMeterLVStrips; ++i)
        if (GetStripRect(screen, i).Contains(CHMIPoint(rect.left, rect.top))) return GetStripServer(screen, i);
    return nullptr;
}

// Gives the cursor the focus should go to, or null to leave it: when nothing is selected, when the
// focus already is in a strip of that channel, or when no strip of this layer shows it.
CHMICursor* FindStripCursor(CHMIWindow* screen)
{
    if (!LayerViewOf(screen) || !gSelTargetCh || gSelTargetCh->IsNone()) return nullptr;
    const CTargetCh selected(gSelTargetCh->GetKind(), gSelTargetCh->GetIndex());
    CHMICrsGroup* group = screen->GetOwnGroup();
    CHMICursor* current = group->GetCurrent();
    if (current) {
        const CTargetChServer* strip = FindStripOfRect(screen, current->GetRect());
        if (strip && strip->GetKind() == selected.GetKind() && strip->GetIndex() == selected.GetIndex())
            return nullptr;
    }
    for (int i = 0; i < kMeterLVStrips; ++i) {
        const CTargetChServer* strip = GetStripServer(screen, i);
        if (strip->GetKind() != selected.GetKind() || strip->GetIndex() != selected.GetIndex()) continue;
        const CHMIRect r = GetStripRect(screen, i);
        CHMIRect from(r.left, r.bottom - 1, r.right, r.bottom);
        if (current) {
            from = current->GetRect();
            // The present focus rectangle is moved sideways to the strip's left edge and keeps its
            // height on the screen, so the search starts from the same row. With left 100 and a
            // strip at 130 it shifts by 30. Without a focus the search starts from the strip's
            // bottom pixel row.
            from = from.OffsetBy(CHMIPoint(r.left - from.left, 0));
        }
        return group->FindNearestIn(r, from);
    }
    return nullptr;
}

// ---- the screen

CLCDScreenMeterLV::CLCDScreenMeterLV(CDataStream& stream, CHMIPane* parent)
    : CLCDScreen(stream, parent), CTargetChListener(gSelTargetCh), CUIPanelLayerListener(gUIPanelLayer)
{
    UpdateStripTargets();
}

CLCDScreenMeterLV::~CLCDScreenMeterLV()
{
    // The children go first because strips listen to servers that are members here and end with
    // this destructor, before the base class could delete the children.
    DestroyChildren();
    sStripServer = &MeterLVIdleServer();
}

void CLCDScreenMeterLV::NotifyUser(CHMICursor* cursor)
{
    CLCDScreen::NotifyUser(cursor);
    // With the guard up the focus was moved by the program, and selecting from it would override
    // the channel just selected.
    if (mFocusGuard || !cursor || !gSelTargetCh) return;
    const CTargetChServer* strip = FindStripOfRect(this, cursor->GetRect());
    // The selected channel is never a DCA or a mute group.
    if (!strip || strip->IsNone() || strip->GetKind() == kTargetChDca || strip->GetKind() == kTargetChMute) return;
    gSelTargetCh->Select(strip->GetKind(), strip->GetIndex());
}

void CLCDScreenMeterLV::OnOpened()
{
    CLCDScreen::OnOpened();
    CHMICursor* cursor = FindStripCursor(this);
    if (!cursor) return;
    // Writes the target into the group's memory rather than moving the focus at once; with no
    // cursor found, the old memory stays.
    CHMICrsMemo* memo = GetOwnGroup()->GetMemo();
    memo->index = static_cast<int16_t>(cursor->GetIndex());
    memo->rect = cursor->GetRect();
}

int CLCDScreenMeterLV::OnScreenClose()
{
    return IsHomeScreenMeter() ? 1 : 0;
}

void CLCDScreenMeterLV::OnSelectedChChanged()
{
    mFocusGuard = true;
    if (CHMICursor* cursor = FindStripCursor(this)) GetOwnGroup()->SetCurrent(cursor);
    mFocusGuard = false;
}

void CLCDScreenMeterLV::UpdateStripTargets()
{
    for (int i = 0; i < kMeterLVStrips; ++i) {
        CUIPanelChStrip* strip = gUIPanelLayer ? gUIPanelLayer->GetStrip(i) : nullptr;
        if (strip && !strip->IsNone())
            mStripServers[i].Select(strip->GetKind(), strip->GetIndex());
        else
            mStripServers[i].Clear();
    }
}

// ---- the strip

CMeterLVPaneChStrip::CMeterLVPaneChStrip(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsFaderVS(stream, parent),
      CTargetChListener(MeterLVStripServer()),
      CLCDSubDispPrmDraw("FADER", nullptr, gUIFormatters ? &gUIFormatters->level : nullptr)
{
    // GetStripRect finds the strip by this id, so the context must name the right strip when it is
    // constructed.
    CHMIPane::SetId(kMeterLVStripPaneIdBase + MeterLVStripIndex());
    Place(CHMIPoint(kTrackX, kTrackY), kStripWidth, CHMIRect(0, kFrameTop, 0, kFrameBottom));
    AttachDrawer(this, false);
    if (CHMIControl* control = GetControl()) {
        if (gUICtrl) control->SetStepper(&gUICtrl->levelTable[SUICtrlGlobals::kLevel128]);
        control->SetDefault(kLevelTable128ZeroDb);
    }
}

void CMeterLVPaneChStrip::WriteScript(CHMIScriptWriter& w, CHMIPoint position)
{
    CLCDCrsFaderVS::WriteScript(w, position,
                                HMICtrl<CUICtrlPrmMeterLVX>(kChPrmFader, kFaderAccessIn, kFaderAccessOut, kDcaPrmLevel));
}

// The offset adds to what the rectangles already have, while size and margin are replaced. A Belvo
// strip passes here twice, first with (3, 231) and then with (5, 0), so its track ends up shifted
// by (8, 231).
void CMeterLVPaneChStrip::Place(CHMIPoint offset, int width, const CHMIRect& frameMargin)
{
    mTrackRect = mTrackRect.OffsetBy(offset);
    mLineRect = mLineRect.OffsetBy(offset);
    SetSize(width, kStripHeight);
    SetMargin(frameMargin);
}

void CMeterLVPaneChStrip::ReadRest(CDataStream& stream)
{
    CLCDCrsFaderVS::ReadRest(stream);
    // Rebuild returns early for a strip that stays empty, so the cursor is disabled here first.
    CHMICursor::SetEnabled(false);
    Rebuild();
}

int CMeterLVPaneChStrip::GetBackColor() const
{
    return kStripBackColor;
}

const CHMIScript* CMeterLVPaneChStrip::GetChildScript() const
{
    return mActive ? &MeterLVStripScript() : nullptr;
}

const CHMIScript* CMeterLVPaneChStripBelvo::GetChildScript() const
{
    return IsActive() ? &MeterLVStripScriptBelvo() : nullptr;
}

// Acts only when the strip turns from empty to used or back; going from one channel to another
// returns early. mActive is set before the children are rebuilt because GetChildScript reads it.
void CMeterLVPaneChStrip::Rebuild()
{
    CTargetChServer* server = CTargetChListener::GetServer();
    const bool active = server && !server->IsNone();
    if (active == mActive) return;
    mActive = active;
    CLCDScreenMeterLV* screen = LayerViewOf(this);
    // Noted before the cursor is disabled or the children are rebuilt, since either may take the
    // focus away.
    const bool hadFocus = screen && screen->GetOwnGroup()->GetCurrent();
    CHMICursor::SetEnabled(mActive);
    // The context may still name another strip, so it is set again before the children are built.
    SetMeterLVStrip(this, GetStripIndex());
    CHMIPane::Rebuild();
    if (hadFocus && !screen->GetOwnGroup()->GetCurrent()) {
        screen->SetFocusGuard(true);
        screen->GetOwnGroup()->RestoreFocus();
        screen->SetFocusGuard(false);
    }
    CHMIPane::Draw();
}

void CMeterLVPaneChStrip::DrawTrack(CHMIGraphPort& port)
{
    {
        // The background is painted for empty strips too, which wipes a fader left from before;
        // the inner block restores the colours before the fader draws.
        CHMIGraphPortColorSaver colors(port);
        port.SetForeColor(GetBackColor());
        port.PaintRect(CHMIRect(0, 0, GetSize().x, GetSize().y));
    }
    if (mActive) CLCDCrsFaderVS::DrawTrack(port);
}

void CMeterLVPaneChStrip::DrawTrackArea(CHMIGraphPort& port)
{
    if (mActive) CLCDCrsFaderVS::DrawTrackArea(port);
}

void CMeterLVPaneChStrip::DrawKnobAtValue(CHMIGraphPort& port)
{
    if (mActive) CLCDCrsFaderVS::DrawKnobAtValue(port);
}

bool CMeterLVPaneChStrip::HitTest(CHMIPoint point) const
{
    return mActive && CLCDCrsFaderVS::HitTest(point);
}

void CMeterLVPaneChStrip::DrawTitle(CHMIGraphPort& port)
{
    if (const CTargetChServer* server = CTargetChListener::GetServer()) {
        server->DrawLongName(port);
        port.DrawString(" ");
    }
    CLCDSubDispPrmDraw::DrawTitle(port);
}

CMeterLVPaneChStripBelvo::CMeterLVPaneChStripBelvo(CDataStream& stream, CHMIPane* parent)
    : CMeterLVPaneChStrip(stream, parent)
{
    Place(CHMIPoint(kBelvoTrackShift, 0), kBelvoStripWidth,
          CHMIRect(kBelvoFrameInset, kFrameTop, -kBelvoFrameInset, kFrameBottom));
}

// ---- the screen's script

const CHMIScript& MeterLayerViewScreenScript()
{
    // Assigns the script into the place for this tab and keeps a reference to it, so the place is
    // filled only once this function has run.
    static const CHMIScript& script = MeterTabScriptPlace(kMeterTabLayerView) = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDScreenMeterLV>(kMeterScreenTitle, nullptr);
        b.Add<WindowKeyCallback>(&MeterScreenKeys).Add<WindowLED>(kMeterScreenLed).Add<ScreenKey>(kMeterScreenKey);
        b.Add<TabIndex>(&MeterTabMemo(), kMeterTabLayerView);
        b.Children([](CHMIScriptBuilder& c) {
            c.Add<CMeterLVPaneSwitcher>(HMIPt(0, 0), HMISz(-1, -1));
            AddMeterTabKeys(c, kMeterTabLayerView);
            c.Add<CLCDFKeyCmdr>(4, "PEAK\rCLEAR", &PeakClearAction, 0);
            c.Add<CLCDFKeyCmdr>(5, "METER\rSETUP", &MeterSetupAction, 0);
        });
        return b.Build();
    }();
    return script;
}
