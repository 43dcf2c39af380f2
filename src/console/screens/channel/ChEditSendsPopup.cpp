/*
 * Builds the send popups of the selected channel as static HMI scripts and decides which one the
 * SENDS key opens. The scripts describe the windows, while the pane classes fill them in when a
 * window is built, taking their bus from shared globals, so the build order of the panes matters.
 * Moving the cursor stores its row in the edit target of the bus kind, and UNITY later writes to
 * that bus. A change of the selected bus or channel reaches the key handler, which compares script
 * addresses and reopens the popup only if the choice changed. CreateSendsKeyHandler has to run
 * before a popup is used, since it makes the edit targets and the key.
 */
#include "console/screens/channel/ChEditSendsPopup.h"

#include <vector>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDPaneColorBox.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/ChEditFKeys.h"
#include "console/screens/channel/ChEditSendPoints.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UIValueStepper.h"

CChEditTargetAux* gAuxEditTarget = nullptr;
CChEditTargetMtx* gMtxEditTarget = nullptr;
CHMICrsMemo gAuxSendsFocusMemo;
CHMICrsMemo gMtxSendsFocusMemo;

namespace {

// Used both by the locks in the row scripts and by SendLockRefuses, so the F-keys are refused
// under the same lock as the controls.
constexpr int kLockInput = 10, kLockOutput = 8;
// The names take x 0 to 124, the divider line is drawn at x 125, and the rows start at
// kSendsPopupNameWidth + 1 = 126.
constexpr int kSendsPopupNameWidth = 125;

// Steppers and formatters of the rows, kept for the run: the row scripts
// are built once and refer to them.
struct SendRowTools {
    CUIValueStepperLevelTbl level{GetLevelTable128(), 0, 127, true};
    CUIValueStepperNormal plain{0};
    CUIValueFormatterLevel levelFormat;
    CUIValueFormatterPan panFormat;
};
SendRowTools& SendsPopupTools()
{
    // Built on the first call, inside the first row script. It is therefore destroyed after the
    // static scripts that hold pointers to its members.
    static SendRowTools tools;
    return tools;
}

// What differs between an aux and a matrix row: the parameter ids and the cursor frame drawer. One
// set of script builders can so serve both kinds.
struct SendKind {
    int kind;
    int on, point, level, pan, panLink;
    LCDSubDispPrmDrawFactory* drawer;
};
constexpr SendKind kAuxSends{kTargetChAux,       kChPrmAuxSendOn,      kChPrmAuxSendPoint,  kChPrmAuxSendLevel,
                             kChPrmAuxSendPan,   kChPrmAuxSendPanLink, &NewSubDispDrawAux};
constexpr SendKind kMtxSends{kTargetChMtx,       kChPrmMtxSendOn,      kChPrmMtxSendPoint,  kChPrmMtxSendLevel,
                             kChPrmMtxSendPan,   kChPrmMtxSendPanLink, &NewSubDispDrawMtx};

// Call this after a control and its attributes and before the next pane is added, as the
// attributes follow the control they belong to.
void SendsPopupAddSendLock(CHMIScriptBuilder& b)
{
    b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockSelCh>,
                          [](CHMIScriptWriter& w) { w.U8(kLockInput).U8(kLockOutput); });
}

template <class Ctrl>
SHMICtrlFields SendCtrl(int prm)
{
    return HMICtrl<Ctrl>(PrmId{prm});
}

// Level bar, value, ON and the three send points.
CHMIScript BusRowScript(const SendKind& k)
{
    SendRowTools& t = SendsPopupTools();
    CHMIScriptBuilder b;
    // The bar has to stay the first pane of the row: BuildBusRow casts the pane it gets back from
    // BuildRowAt to CLCDCrsVBarSendH.
    b.Add<CLCDCrsVBarSendHM>(HMIPt(34, 5), SendCtrl<CUICtrlPrmSelChAux>(k.level));
    b.Add<CtrlStepper>(&t.level);
    b.Add<CtrlDefault>(kLevelTable128ZeroDb);
    b.Add<CursorFrameMargin>(-2, -4, 2, 20);
    SendsPopupAddSendLock(b);
    b.Add<CursorFramePrmDraw>(k.drawer, "SEND", &t.levelFormat);
    // Shows the same level parameter as the bar and shares its formatter, so the box and the
    // cursor frame give the value in the same form.
    b.Add<CLCDPaneValueBoxLow>(HMIPt(34, 21), SendCtrl<CUICtrlPrmSelChAux>(k.level), nullptr, &t.levelFormat);
    b.Add<CLCDCrsColorBtnSwBF>(HMIPt(195, 9), SendCtrl<CUICtrlPrmSelChAux>(k.on), "ON", 2);
    SendsPopupAddSendLock(b);
    b.Add<CLCDPaneColorBox>(HMIPt(256, 6), HMISz(247, 26), 63).Children([&](CHMIScriptBuilder& c) {
        static const char* const kPoints[] = {"PRE EQ", "PRE FD", "POST FD"};
        for (int i = 0; i < 3; ++i) {
            // The buttons stand at x 5, 85 and 165 and carry the values 1, 2 and 3, not 0 to 2, so
            // the order of kPoints has to match the values of the send point parameter.
            c.Add<CLCDCrsRadioBlue>(HMIPt(5 + 80 * i, 5), SendCtrl<CUICtrlPrmSelChAux>(k.point), kPoints[i], i + 1);
            SendsPopupAddSendLock(c);
        }
    });
    return b.Build();
}

// Pan fader, value and (input channels) PAN LINK.
template <class PanCtrl>
CHMIScript PanRowScript(const SendKind& k, const CHMIScript* panLink)
{
    SendRowTools& t = SendsPopupTools();
    CHMIScriptBuilder b;
    b.Add<CLCDCrsFaderPanHM>(HMIPt(19, 2), SendCtrl<PanCtrl>(k.pan));
    b.Add<CtrlStepper>(&t.plain);
    b.Add<CursorFrameMargin>(9, -2, -9, 20);
    SendsPopupAddSendLock(b);
    b.Add<CursorFramePrmDraw>(k.drawer, "PAN", &t.panFormat);
    b.Add<CLCDPaneValueBoxLow>(HMIPt(34, 22), SendCtrl<PanCtrl>(k.pan), nullptr, &t.panFormat);
    // The link script is passed by pointer, so the caller must hand in one that outlives this
    // script.
    b.Add<CLCDPanePrmBlkPanLink>(HMIPt(199, 4), HMISz(35, 35), panLink, nullptr, 0);
    return b.Build();
}

CHMIScript PanLinkScript(const SendKind& k)
{
    CHMIScriptBuilder b;
    // No title is given because DrawTitle paints the two words itself. The cast makes the deduced
    // argument type const char* instead of nullptr_t.
    b.Add<CChDetailCrsBtnPanLink>(HMIPt(0, 0), SendCtrl<CUICtrlPrmSelChAux>(k.panLink), static_cast<const char*>(nullptr), 1);
    SendsPopupAddSendLock(b);
    return b.Build();
}

// All six scripts are built on the first call, whichever is asked for. The link scripts come
// before the pan scripts, which take their addresses. Any kind other than kTargetChMtx gets the
// aux scripts.
const CHMIScript& SendsPopupRowScript(int kind, bool pan)
{
    static const CHMIScript auxRow = BusRowScript(kAuxSends), mtxRow = BusRowScript(kMtxSends);
    static const CHMIScript auxLink = PanLinkScript(kAuxSends), mtxLink = PanLinkScript(kMtxSends);
    static const CHMIScript auxPan = PanRowScript<CUICtrlPrmSelChAuxPan>(kAuxSends, &auxLink);
    static const CHMIScript mtxPan = PanRowScript<CUICtrlPrmSelChMtxPan>(kMtxSends, &mtxLink);
    if (kind == kTargetChMtx) return pan ? mtxPan : mtxRow;
    return pan ? auxPan : auxRow;
}

template <class BG>
const CHMIScript& SendsPopupNamesScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        // Two fields of 40 pixels with one pixel between them fill the 81 pixels of a holder. The
        // last argument is the row offset, not a bus number, which lets all pairs of a kind share
        // this script.
        b.Add<CChDetailPaneSendsBGOf<BG>>(HMIPt(0, 0), HMISz(kSendsPopupNameWidth, 40), 0);
        b.Add<CChDetailPaneSendsBGOf<BG>>(HMIPt(0, 41), HMISz(kSendsPopupNameWidth, 40), 1);
        return b.Build();
    }();
    return script;
}

const CHMIScript& AuxLinkScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CChDetailPaneAuxLink>(HMIPt(637, 0));
        // PrmId 0 is only a filler: the CChDetailCrsBtnBusLink constructor binds the control to
        // the link parameter of its pair.
        b.Add<CChDetailCrsBtnAuxLink>(HMIPt(652, 23), HMICtrl<CUICtrlPrm>(PrmId{0}), static_cast<const char*>(nullptr), 1);
        b.Add<CChDetailCrsAuxDmmy>(HMIPt(160, 3), HMISz(132, 34));
        return b.Build();
    }();
    return script;
}

// The selected send bus: kind and index (kind -1 without one).
CTargetCh SelectedSendBus()
{
    if (!gUISelectedAux) return CTargetCh();
    return gUISelectedAux->GetBus();
}

}  // namespace

// ---- the popup

CLCDWinPopupBusSends::CLCDWinPopupBusSends(CDataStream& stream, CHMIPane* parent, int kind)
    : CLCDWinPopupChEdit(stream, parent), mKind(kind)
{
    // Only an unset target is put on bus 0. A row chosen earlier is kept, and UNITY has a bus to
    // act on even before the cursor moves.
    if (CTargetChServer* target = EditTarget(); target && target->IsNone()) target->Select(kind, 0);
}

CTargetChServer* CLCDWinPopupBusSends::EditTarget() const
{
    // The two target classes are siblings, so one operand is cast to the base to give the
    // conditional a common type.
    return mKind == kTargetChMtx ? static_cast<CTargetChServer*>(gMtxEditTarget) : gAuxEditTarget;
}

void CLCDWinPopupBusSends::NotifyUser(CHMICursor* cursor)
{
    CLCDWinPopupChEdit::NotifyUser(cursor);
    if (!cursor) return;
    // Turns the top of the cursor into a row: a top of 132 gives 86 / 41 = 2. The division
    // truncates toward zero, so tops from 6 to 45 also count as row 0. Cursors from 374 down give
    // 8 or more and leave the target as it was.
    const int16_t row = static_cast<int16_t>(static_cast<int16_t>(cursor->GetRect().top - 46) / kSendsRowPitch);
    if (row < 0 || row > 7) return;
    if (CTargetChServer* target = EditTarget()) target->Select(mKind, row);
}

void CLCDWinPopupBusSends::OnSelAuxChanged()
{
    // A bus of the other kind is not handled here; the key handler changes the page for it.
    if (SelectedSendBus().GetKind() != mKind) return;
    if (mKind == kTargetChMtx)
        SetMtxSendsFocus();
    else
        SetAuxSendsFocus();
    CHMICrsGroup* group = GetOwnGroup();
    // The memo has to be moved before this search, which starts from its rectangle. If no cursor
    // is found, the current one stays.
    if (CHMICursor* c = group->FindNearest(group->GetMemo()->rect)) group->SetCurrent(c);
}

namespace {
// Without a selected bus, or with an index outside the page, the memo keeps its old place.
void SetSendsFocus(CHMICrsMemo& memo, int count)
{
    const CTargetCh bus = SelectedSendBus();
    if (bus.IsNone() || bus.GetIndex() >= count) return;
    // Must agree with the row calculation in NotifyUser: bus 3 gives y 173, and (173 - 46) / 41 is
    // 3 again. The rectangle is a single pixel, used as a point from which the nearest cursor is
    // sought.
    const int y = 50 + kSendsRowPitch * (bus.GetIndex() % 8);
    memo.index = 0;
    memo.rect = CHMIRect(170, y, 171, y + 1);
}
}  // namespace

void SetAuxSendsFocus() { SetSendsFocus(gAuxSendsFocusMemo, 8); }
void SetMtxSendsFocus() { SetSendsFocus(gMtxSendsFocusMemo, 4); }

// ---- the pair holders

template <class Holder>
void CChDetailPaneSendHolderOf<Holder>::Erase()
{
    // Clears from x 126 only, so the names and the divider line drawn by the page script are not
    // wiped.
    CHMIGraphPort& port = this->PreparePort();
    port.SetBackColor(GetBackColor());
    const CHMIRect local = this->GetLocalRect();
    port.FillRect(kSendsPopupNameWidth + 1, local.top, local.right, local.bottom);
}

template <class Holder>
void CChDetailPaneSendHolderOf<Holder>::DrawSelf(CHMIGraphPort& port)
{
    Erase();
    const int width = this->GetLocalRect().Width();
    // State 1 rules a line between the two rows over the full width. State 2 rules only the name
    // column, in the normal back colour of the name fields, and leaves the row area undivided.
    if (this->mState == 1) {
        port.SetForeColor(0);
        port.DrawLine(0, 40, width - 1, 40);
    } else if (this->mState == 2) {
        port.SetForeColor(66);
        port.DrawLine(0, 40, kSendsPopupNameWidth - 1, 40);
    }
}

template <class Holder>
void CChDetailPaneSendHolderOf<Holder>::BuildChildren()
{
    Holder::BuildChildren();
    // Has to be set before the name fields are built: their script holds only the offsets 0 and 1.
    // With mBus 4, the second field stands for bus 5.
    gCurrentSendPairBus = this->mBus;
    // Matrix holders stop after the names, because MtxBodyScript adds their link panes itself.
    if (this->GetBusKind() == kTargetChMtx) {
        this->BuildRowAt(SendsPopupNamesScript<CChEditPaneMtxSendsBG>(), HMIPt(0, 0));
        return;
    }
    this->BuildRowAt(SendsPopupNamesScript<CChEditPaneAuxSendsBG>(), HMIPt(0, 0));
    if (this->mState == 1 || this->mState == 2) this->BuildRowAt(AuxLinkScript(), HMIPt(0, 0));
}

template <class Holder>
CLCDCrsVBarSendH* CChDetailPaneSendHolderOf<Holder>::BuildBusRow(int /*bus*/, bool second)
{
    // The bus number is not needed here, as the buses of a kind share one row script and only the
    // y position differs. The result is null if the pane is not a send bar.
    CHMIPane* first = this->BuildRowAt(SendsPopupRowScript(this->GetBusKind(), false), HMIPt(kSendsPopupNameWidth + 1, second ? 41 : 0));
    return dynamic_cast<CLCDCrsVBarSendH*>(first);
}

template <class Holder>
void CChDetailPaneSendHolderOf<Holder>::BuildLinkedRow(int /*bus*/)
{
    // The pan row takes the upper half of the holder; y 41 is where BuildBusRow puts a second row.
    this->BuildRowAt(SendsPopupRowScript(this->GetBusKind(), true), HMIPt(kSendsPopupNameWidth + 1, 0));
}

// The member bodies are in this source file, so these instantiations are what other units link
// against. A new holder type needs its own line.
template class CChDetailPaneSendHolderOf<CChEditPaneAuxSendHolder>;
template class CChDetailPaneSendHolderOf<CChEditPaneMtxSendHolder>;

// ---- name backgrounds

template <class BG>
CChDetailPaneSendsBGOf<BG>::CChDetailPaneSendsBGOf(CDataStream& stream, CHMIPane* parent) : BG(stream, parent)
{
    // Reads the offset byte that WriteScript puts after position and size, so it must follow the
    // base constructor, which takes those first.
    this->TakeRowOffset(stream, BG::kBusKind);
    this->mNormalBackColor = 66;
    this->UpdateColors();
}

template <class BG>
void CChDetailPaneSendsBGOf<BG>::DrawSelf(CHMIGraphPort& port)
{
    BG::DrawSelf(port);
    this->DrawNumberAndName(port, &gLCDTextFont20p, HMIPt(25, 13), CHMIRect(59, 11, 120, 29));
}

template class CChDetailPaneSendsBGOf<CChEditPaneAuxSendsBG>;
template class CChDetailPaneSendsBGOf<CChEditPaneMtxSendsBG>;

// ---- links

CChDetailPaneBusLink::CChDetailPaneBusLink(CDataStream& stream, CHMIPane* parent, int kind, int bus)
    : CHMIPane(stream, parent), CPrmListener(static_cast<CPrmDrawTarget*>(this))
{
    InitPrm(SendPairLinkPrmId(kind, bus));
}

void CChDetailPaneBusLink::DrawSelf(CHMIGraphPort& port)
{
    port.SetForeColor(GetValue() != 0 ? 34 : 7);
    // Outlines two pixels thick: solid bars.
    port.FrameRect(0, 12, 33, 14);
    port.FrameRect(0, 67, 33, 69);
    // The two uprights leave y 21 to 60 open for the LINK switch, which stands at y 23 and is 35
    // high, thus ending at 58.
    port.FrameRect(31, 14, 33, 21);
    port.FrameRect(31, 60, 33, 67);
}

CChDetailCrsBtnBusLink::CChDetailCrsBtnBusLink(CDataStream& stream, CHMIPane* parent, int kind, int bus,
                                               const char* word)
    : CLCDCrsColorBtnSwBF(stream, parent), mLock(), mWord(word)
{
    SetSize(35, 35);
    // Clearing the lowest bit gives the first bus of the pair: bus 5 becomes 4. This is needed
    // because the bus built last may be the second one.
    mLock.SelectQuiet(kind, bus & ~1);
    // Replaces the filler parameter from the script. The lock is a member of this button, so the
    // control must not be used once the button is gone.
    if (auto* control = dynamic_cast<CUICtrlPrm*>(GetControl())) {
        control->InitPrm(SendPairLinkPrmId(kind, bus));
        control->SetLock(&mLock);
    }
}

void CChDetailCrsBtnBusLink::DrawTitle(CHMIGraphPort& port)
{
    port.MoveTo(5, 6);
    port.DrawString(mWord);
    port.MoveTo(4, 19);
    port.DrawString("LINK");
}

bool CChDetailCrsBtnBusLink::AskToLink()
{
    // A pair that is already linked is not asked about, so switching off goes straight to the base
    // class.
    if (!GetControl() || GetControl()->GetValue() != 0) return false;
    CTargetChServer pair;
    pair.Select(mLock.GetKind(), mLock.GetIndex());
    // When ConfirmLink returns false, the callers carry on with the plain switch. When it returns
    // true, the press or step counts as handled and the base class does not toggle the value as
    // well.
    if (!ConfirmLink(GetChEditLinkConfirm(), &pair, this)) return false;
    Draw();
    return true;
}

bool CChDetailCrsBtnBusLink::Push() { return AskToLink() || CLCDCrsColorBtnSwBF::Push(); }

bool CChDetailCrsBtnBusLink::OnValueStep(int step, int flag)
{
    // Only an upward step with flag 0 can lead to the question; other steps go to the base class
    // unchanged.
    if (flag == 0 && step > 0 && AskToLink()) return true;
    return CLCDCrsColorBtnSwBF::OnValueStep(step, flag);
}

CChDetailCrsBtnPanLink::CChDetailCrsBtnPanLink(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsColorBtnSwBF(stream, parent)
{
    SetSize(35, 35);
}

void CChDetailCrsBtnPanLink::DrawTitle(CHMIGraphPort& port)
{
    port.MoveTo(5, 6);
    port.DrawString("PAN");
    port.MoveTo(4, 19);
    port.DrawString("LINK");
}

void CLCDPanePrmBlkPanLink::BuildChildren()
{
    // Puts the global back to the bus this block was created for, since rows built later may have
    // moved it on before the children are built.
    gCurrentSendBus = mBus;
    CLCDPanePrmBlkSelCh::BuildChildren();
}

// Without a channel server the state is 0, the same as for a channel that is not an input channel.
int CLCDPanePrmBlkPanLink::GetBlockState() const
{
    const CTargetChServer* server = GetServer();
    return server && server->GetKind() == kTargetChCh ? 1 : 0;
}

// ---- ALL CH POINTS

CChDetailFKeySendPoints::CChDetailFKeySendPoints(CDataStream& stream)
    : CLCDFKeyCmdr(stream), CTargetChListener(gSelTargetCh)
{
}

// Uses the same test as DrawCaption. Keep the two alike, or the key could act without a caption or
// show one and do nothing.
bool CChDetailFKeySendPoints::Execute()
{
    const CTargetChServer* server = GetServer();
    if (!server || server->GetKind() != kTargetChCh) return false;
    return CLCDFKeyCmdr::Execute();
}

void CChDetailFKeySendPoints::DrawCaption(CHMIGraphPort& port, const CHMIRect& rect)
{
    const CTargetChServer* server = GetServer();
    if (server && server->GetKind() == kTargetChCh) CLCDFKeyCmdr::DrawCaption(port, rect);
}

// ---- F-key actions

namespace {
bool SendLockRefuses()
{
    CUICtrlLockSelCh lock(kLockInput, kLockOutput);
    return CUICtrlLock::CheckLocked(lock) != 0;
}

// Writes the ON parameter of buses 0 to count - 1. The lock is checked once before the loop, so a
// refusal leaves no bus half done.
bool SetAllSendsOn(int prm, int count, bool on)
{
    if (SendLockRefuses()) return false;
    if (!gSelTargetCh || !gCurSceneRW) return false;
    for (int bus = 0; bus < count; ++bus)
        gCurSceneRW->SetChecked(gSelTargetCh->GetPrmRef(prm, bus).GetId(), on ? 1 : 0, kPrmWriteEdit);
    return true;
}

// Only the lock gives false here. Without a channel, scene or target bus nothing is written, yet
// the result is true.
bool SetSendUnity(int prm, const CTargetChServer* target)
{
    if (SendLockRefuses()) return false;
    if (!gSelTargetCh || !gCurSceneRW || !target || target->IsNone()) return true;
    int bus = target->GetIndex();
    // A linked pair is written through its first bus: with the cursor on bus 5, the level of bus 4
    // is set.
    if (target->IsStereoLinked()) bus &= ~1;
    gCurSceneRW->SetChecked(gSelTargetCh->GetPrmRef(prm, bus).GetId(), 0, kPrmWriteEdit);
    return true;
}
}  // namespace

bool SetAllAuxSendsOn(int32_t on, CHMIFKeyCmdr*) { return SetAllSendsOn(kChPrmAuxSendOn, 8, on != 0); }
bool SetAllMtxSendsOn(int32_t on, CHMIFKeyCmdr*) { return SetAllSendsOn(kChPrmMtxSendOn, 4, on != 0); }
bool SetAuxSendUnity(int32_t, CHMIFKeyCmdr*) { return SetSendUnity(kChPrmAuxSendLevel, gAuxEditTarget); }
bool SetMtxSendUnity(int32_t, CHMIFKeyCmdr*) { return SetSendUnity(kChPrmMtxSendLevel, gMtxEditTarget); }

bool SwitchSendsPage(int32_t page, CHMIFKeyCmdr*)
{
    CUIPUWKeyAuxSends* key = GetSendsKeyHandler();
    // The page number is used directly as a mode, so the tabs must pass the values of kModeAux (0)
    // and kModeMtx (1). Without a key handler the result is false.
    return key && key->SwitchSendsPage(page);
}

// ---- scripts

namespace {

void DrawAuxPage(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetForeColor(0);
    // The holders are 81 high and start every 82 pixels, so these lines fall into the one-pixel
    // gaps: 81 lies between the holder ending at 80 and the one starting at 82.
    for (const int y : {81, 163, 245}) port.DrawLine(0, y, 701, y);
    port.DrawLine(kSendsPopupNameWidth, 0, kSendsPopupNameWidth, 326);
    port.DrawLine(636, 0, 636, 326);
}

void DrawMtxBody(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetForeColor(0);
    for (const int y : {81, 163}) port.DrawLine(0, y, 701, y);
    port.DrawLine(kSendsPopupNameWidth, 0, kSendsPopupNameWidth, 326);
    port.DrawLine(636, 0, 636, 326);
    port.SetBackColor(66);
    // Two matrix pairs fill only the upper half. The rest of the name column is coloured and ruled
    // like two further pairs without names; the right edge of 125 is exclusive and spares the
    // divider.
    port.FillRect(0, 164, 125, 327);
    for (const int y : {204, 286}) port.DrawLine(0, y, 636, y);
    port.DrawLine(0, 245, 701, 245);
}


// Slots 0 and 1 are left free for the page tabs. ALL ON and ALL OFF share one action and differ
// only in the user value.
void AddBodyKeys(CHMIScriptBuilder& b, HMIFKeyAction* allOn, HMIFKeyAction* unity)
{
    b.Add<CLCDFKeyCmdr>(2, "ALL\rON", allOn, 1);
    b.Add<CLCDFKeyCmdr>(3, "ALL\rOFF", allOn, 0);
    b.Add<CLCDFKeyCmdr>(4, "UNITY", unity, 0);
    b.Add<CChDetailFKeySendPoints>(5, "ALL CH\rPOINTS", &OpenWindowScriptFor, HMIScriptUserValue(SendPointsPopupScript()));
    b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
}

const CHMIScript& MtxBodyScript()
{
    // Static storage lets the lambda below use the pointer without capturing it.
    static const uint8_t* draw = HMINativeDrawScript<&DrawMtxBody>();
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CHMIPaneScript>(HMIPt(0, 0), draw);
        for (const int pair : {0, 1}) {
            const int y = 82 * pair;
            // The holder must come before the link panes of its pair, which take the bus built
            // last from gCurrentSendBus. If both holders were added first, both links would belong
            // to the second pair.
            b.Add<CChDetailPaneMtxSendHolder>(HMIPt(0, y), HMISz(636, 81), 2 * pair);
            b.Add<CChDetailPaneMtxLink>(HMIPt(637, y));
            b.Add<CChDetailCrsBtnMtxLink>(HMIPt(652, y + 23), HMICtrl<CUICtrlPrm>(PrmId{0}), static_cast<const char*>(nullptr), 1);
        }
        AddBodyKeys(b, &SetAllMtxSendsOn, &SetMtxSendUnity);
        return b.Build();
    }();
    return script;
}

constexpr CHMIPoint kPopupPos = HMIPt(-1, -1);
constexpr CHMIPoint kPopupSize = HMISz(-1, 381);

}  // namespace

const CHMIScript& AuxSendsPopupScript()
{
    static const uint8_t* draw = HMINativeDrawScript<&DrawAuxPage>();
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupAuxSends>(kPopupPos, kPopupSize, "AUX / MTX SENDS", nullptr, kChSectionAuxSends,
                                       kLedChEditSends)
            .Add<CrsMemo>(&gAuxSendsFocusMemo)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CHMIPaneScript>(HMIPt(0, 0), draw);
                // Each holder is given the first bus of its pair: pair 2 stands at y 164 and
                // starts with bus 4.
                for (int pair = 0; pair < 4; ++pair)
                    b.Add<CChDetailPaneAuxSendHolder>(HMIPt(0, 82 * pair), HMISz(636, 81), 2 * pair);
                b.Add<CLCDPaneTabCurLineG>(HMIPt(1, 0));
                b.Add<CLCDFKeyTabCurrentG>(0, "AUX\r1-8");
                b.Add<CLCDFKeyTabOthersG>(1, "MTX\r1-4", &SwitchSendsPage, 1);
                AddBodyKeys(b, &SetAllAuxSendsOn, &SetAuxSendUnity);
            })
            .Build();
    return script;
}

namespace {
// A matrix window: the body, with the page tabs when it is the AUX / MTX
// SENDS popup's matrix page.
CHMIScript MtxWindowScript(const char* title, bool tabs)
{
    // Both matrix windows share the body and the focus memo, so the focus is kept when one takes
    // the place of the other.
    return CHMIScriptBuilder()
        .Add<CLCDWinPopupMtxSends>(kPopupPos, kPopupSize, title, nullptr, kChSectionMtxSends, kLedChEditSends)
        .Add<CrsMemo>(&gMtxSendsFocusMemo)
        .Children([tabs](CHMIScriptBuilder& b) {
            b.Include(MtxBodyScript());
            if (!tabs) return;
            b.Add<CLCDPaneTabCurLineG>(HMIPt(2, 0));
            b.Add<CLCDFKeyTabOthersG>(0, "AUX\r1-8", &SwitchSendsPage, 0);
            b.Add<CLCDFKeyTabCurrentG>(1, "MTX\r1-4");
        })
        .Build();
}
}  // namespace

const CHMIScript& MtxSendsPageScript()
{
    // Each window needs a static script of its own, because SelectPopup tells popups apart by the
    // address of their script.
    static const CHMIScript script = MtxWindowScript("AUX / MTX SENDS", true);
    return script;
}

const CHMIScript& MtxSendsPopupScript()
{
    static const CHMIScript script = MtxWindowScript("MTX SENDS", false);
    return script;
}

// ---- the key

CUIPUWKeyAuxSends::CUIPUWKeyAuxSends()
    : CUIPUWKeyChEdit(kKeyChEditSends, nullptr, kChSectionAuxSends | kChSectionMtxSends),
      CTargetChListener(gSelTargetCh)
{
}

// Resolves the mode, picks the script and moves the focus memo, without opening a window. If the
// channel has no fitting section, mChosen stays null; matrix mode does not fall back to the aux
// page.
bool CUIPUWKeyAuxSends::SelectPopup(int mode)
{
    const CHMIScript* previous = mChosen;
    mChosen = nullptr;
    const uint32_t mask = gSelTargetCh ? static_cast<uint32_t>(gSelTargetCh->GetSectionMask()) : 0;
    const CTargetCh bus = SelectedSendBus();
    // Following the bus means matrix for everything but an aux bus, so also when no bus is
    // selected.
    mMode = mode == kModeFollowBus ? (bus.GetKind() == kTargetChAux ? kModeAux : kModeMtx) : mode;
    if (mMode == kModeAux && (mask & kChSectionAuxSends)) {
        mChosen = &AuxSendsPopupScript();
        if (!bus.IsNone() && bus.GetKind() == kTargetChAux && bus.GetIndex() <= 7) SetAuxSendsFocus();
    } else if (mask & kChSectionMtxSends) {
        // The tabs make sense only if the channel has both sections; otherwise the window without
        // tabs is chosen.
        mChosen = (mask & kChSectionAuxSends) ? &MtxSendsPageScript() : &MtxSendsPopupScript();
        if (!bus.IsNone() && bus.GetKind() == kTargetChMtx && bus.GetIndex() <= 3) SetMtxSendsFocus();
    }
    return mChosen != previous;
}

bool CUIPUWKeyAuxSends::OnKeyAction(int code)
{
    // The choice has to be made before the base class handles the key, since GetScript hands out
    // mChosen.
    SelectPopup(kModeFollowBus);
    return CUIPUWKeyChEdit::OnKeyAction(code);
}

void CUIPUWKeyAuxSends::FollowChoice(int mode)
{
    // The choice is updated even while the popup is closed. An open popup whose script stays the
    // same is not reopened; it moves its own focus in OnSelAuxChanged.
    if (SelectPopup(mode) && Close()) Toggle();
}

void CUIPUWKeyAuxSends::OnSelAuxChanged() { FollowChoice(kModeFollowBus); }

// Passes the mode already resolved, so a page picked by tab stays when another channel is
// selected, whatever the selected bus.
void CUIPUWKeyAuxSends::OnTargetChChanged() { FollowChoice(mMode); }

bool CUIPUWKeyAuxSends::SwitchSendsPage(int mode)
{
    // Unlike FollowChoice, this closes and toggles without comparing the old and new choice. The
    // page is stored in mMode and holds until the selected bus changes or the key is pressed.
    Close();
    SelectPopup(mode);
    return Toggle();
}

CUIPUWKeyAuxSends* gAuxSendsKey = nullptr;

CUIPUWKeyAuxSends* GetSendsKeyHandler() { return gAuxSendsKey; }

void CreateSendsKeyHandler()
{
    if (!gAuxEditTarget) gAuxEditTarget = new CChEditTargetAux;
    if (!gMtxEditTarget) gMtxEditTarget = new CChEditTargetMtx;
    // A repeated call ends here, so an existing key and the remembered focus are left alone.
    if (gAuxSendsKey) return;
    // A new console session starts the send pages on their first cursor.
    gAuxSendsFocusMemo = CHMICrsMemo();
    gMtxSendsFocusMemo = CHMICrsMemo();
    gAuxSendsKey = new CUIPUWKeyAuxSends;
}

// Deletes the key before the edit targets, the reverse of their creation. The pointers are cleared
// so that a second call does no harm and CreateSendsKeyHandler can build everything anew.
void DestroySendsKeyHandler()
{
    delete gAuxSendsKey;
    gAuxSendsKey = nullptr;
    delete gAuxEditTarget;
    gAuxEditTarget = nullptr;
    delete gMtxEditTarget;
    gMtxEditTarget = nullptr;
}
