/*
 * Lets the user pick a send point per aux and matrix bus and apply the picks to the input channels
 * in one go. The picks live in two global arrays, not in the window: a pair holder sets
 * gCurrentSendPairBus, then builds radios that bind to that bus's entry and reset it to Keep. OK
 * closes the window, copies a linked pair's first entry to its second, writes the entries that are
 * not Keep to the scene store and resets them. The matrix holder reuses the aux one with its own
 * bus kind, link watch and scripts.
 */
#include "console/screens/channel/ChEditSendPoints.h"

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/store/SceneRW.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

int8_t gAuxSendPointChoices[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
int8_t gMtxSendPointChoices[4] = {-1, -1, -1, -1};

namespace {

constexpr int kNameWidth = 57, kRowHeight = 35, kSecondRow = 37;

// One script per background type serves all its pairs: the last argument, 0 or 1, is added to the
// pair's first bus when the name pane is built.
template <class BG>
const CHMIScript& NamesScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CSendPointPaneSendsBGOf<BG>>(HMIPt(0, 0), HMISz(kNameWidth, kRowHeight), 0);
        b.Add<CSendPointPaneSendsBGOf<BG>>(HMIPt(0, kSecondRow), HMISz(kNameWidth, kRowHeight), 1);
        return b.Build();
    }();
    return script;
}

// The script carries the array's address, so the array must outlive it, as the globals do. Values
// 1 to 3 match the kSendPoint constants.
CHMIScript ChoiceRowScript(int8_t* choices)
{
    CHMIScriptBuilder b;
    b.Add<CHMIPane>(HMIPt(60, 0)).Children([&](CHMIScriptBuilder& c) {
        struct Choice {
            int x;
            const char* title;
            int value;
        };
        static constexpr Choice kChoices[] = {
            {0, "Keep", kSendPointKeep}, {60, "PRE EQ", 1}, {135, "PRE FD", 2}, {209, "POST FD", 3}};
        for (const Choice& k : kChoices)
            c.Add<CLCDCrsRadioBlue>(HMIPt(k.x, 9), HMICtrl<CUICtrlSendPointsSel>(choices, kSendPointKeep, 3), k.title,
                                    k.value);
    });
    return b.Build();
}

}  // namespace

// ---- holders

CSendPointPaneAuxSendHolder::CSendPointPaneAuxSendHolder(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneAuxSendHolder(stream, parent)
{
}

const CHMIScript& CSendPointPaneAuxSendHolder::GetRowBackScript() const
{
    return NamesScript<CChEditPaneAuxSendsBG>();
}

const CHMIScript& CSendPointPaneAuxSendHolder::GetChoiceRowScript() const
{
    static const CHMIScript script = ChoiceRowScript(gAuxSendPointChoices);
    return script;
}

// Fills from x 58 rightwards only, leaving the name column to the name panes, which paint their
// own background.
void CSendPointPaneAuxSendHolder::Erase()
{
    CHMIGraphPort& port = PreparePort();
    port.SetBackColor(GetBackColor());
    const CHMIRect local = GetLocalRect();
    port.FillRect(kNameWidth + 1, local.top, local.right, local.bottom);
}

void CSendPointPaneAuxSendHolder::DrawSelf(CHMIGraphPort& port)
{
    Erase();
    if (mState != 1) return;
    port.SetBackColor(0);
    port.FillRect(0, kRowHeight, GetLocalRect().Width(), kSecondRow);
}

void CSendPointPaneAuxSendHolder::BuildChoiceRow(CHMIPoint origin)
{
    // Each radio redraws its whole row when the choice moves.
    for (CHMIPane* row = BuildRowAt(GetChoiceRowScript(), origin); row; row = row->GetNextSibling())
        for (CHMIPane* p = row->GetFirstChild(); p; p = p->GetNextSibling())
            if (CHMICursor* c = p->GetCursor()) c->AddUpdateFlags(CHMICursor::kUpdateParentChildren);
}

void CSendPointPaneAuxSendHolder::BuildChildren()
{
    mFirstRow = mSecondRow = nullptr;
    // Must be set before the scripts run, since names and radios read it while they are
    // constructed. With mBus 2 unlinked, the names reach 2 and 3 through their offsets, the first
    // row binds to entry 2 and the second, after the step to 3, to entry 3.
    gCurrentSendPairBus = mBus;
    BuildRowAt(GetRowBackScript(), HMIPt(0, 0));
    if (mState == 1) {
        BuildChoiceRow(HMIPt(0, 0));
        gCurrentSendPairBus = static_cast<uint8_t>(mBus + 1);
        BuildChoiceRow(HMIPt(0, kSecondRow));
    } else if (mState == 2) {
        BuildChoiceRow(HMIPt(0, 0));
    }
}

CSendPointPaneMtxSendHolder::CSendPointPaneMtxSendHolder(CDataStream& stream, CHMIPane* parent)
    : CSendPointPaneAuxSendHolder(stream, parent)
{
    // The base constructor has set up an aux pair, so kind, range and link watch must all move to
    // the matrix, whose last pair starts at bus 2.
    mBusKind = kTargetChMtx;
    if (mBus > 2) mBus = 2;
    WatchLink(SendPairLinkPrmId(kTargetChMtx, mBus));
}

const CHMIScript& CSendPointPaneMtxSendHolder::GetRowBackScript() const
{
    return NamesScript<CChEditPaneMtxSendsBG>();
}

const CHMIScript& CSendPointPaneMtxSendHolder::GetChoiceRowScript() const
{
    static const CHMIScript script = ChoiceRowScript(gMtxSendPointChoices);
    return script;
}

// ---- names

template <class BG>
CSendPointPaneSendsBGOf<BG>::CSendPointPaneSendsBGOf(CDataStream& stream, CHMIPane* parent) : BG(stream, parent)
{
    this->TakeRowOffset(stream, BG::kBusKind);
    this->mForeColor = 34;
    // These colours stay: UpdateColors returns false here, so a change of the selected send bus
    // neither highlights nor repaints the name.
    this->mBackColor = this->mNormalBackColor = 66;
}

template <class BG>
void CSendPointPaneSendsBGOf<BG>::DrawSelf(CHMIGraphPort& port)
{
    BG::DrawSelf(port);
    this->DrawNumberAndName(port, &gLCDTextFont14pl, HMIPt(29, 3), CHMIRect(0, 17, kNameWidth, 35));
}

template class CSendPointPaneSendsBGOf<CChEditPaneAuxSendsBG>;
template class CSendPointPaneSendsBGOf<CChEditPaneMtxSendsBG>;

// ---- the choice control

CUICtrlSendPointsSel::CUICtrlSendPointsSel(CDataStream& stream, CHMICtrlHolder* holder) : CHMICtrlChar(stream, holder)
{
    // The script gives the array's start. The address has to move to the bus's entry before Keep
    // is put, or entry 0 would be overwritten.
    if (uint8_t* base = VariableAddress()) SetVariable(base + gCurrentSendPairBus);
    PutValue(kSendPointKeep);
}

// ---- OK

bool SetSendPointForAllCh(CPrmRW* store, CUICtrlLockTargetChSelf& lock, int prm, int bus, int value)
{
    if (!store) return false;
    bool wrote = false;
    for (int ch = 0; ch < kInputChannelCount; ++ch) {
        // The lock judges one channel at a time, so it is pointed at the channel before it is
        // asked; locked channels are skipped and the loop goes on.
        lock.SelectQuiet(kTargetChCh, ch);
        if (lock.IsLocked()) continue;
        wrote |= store->Set(CTargetCh(kTargetChCh, ch).GetPrmId(ch, prm, bus), value);
    }
    return wrote;
}

namespace {
void ApplyChoices(int8_t* choices, int count, int kind, int prm, CUICtrlLockTargetChSelf& lock)
{
    // A linked pair has no radio for its second bus, whose entry may be left from earlier, so it
    // is overwritten even by Keep. Linked, {2, -1} writes 2 to both buses; unlinked, the second
    // bus is left alone.
    for (int first = 0; first + 1 < count; first += 2) {
        CTargetChServer pair;
        pair.Select(kind, first);
        if (pair.IsStereoLinked()) choices[first + 1] = choices[first];
    }
    for (int bus = 0; bus < count; ++bus) {
        if (choices[bus] == kSendPointKeep) continue;
        SetSendPointForAllCh(gCurSceneRW, lock, prm, bus, choices[bus]);
        choices[bus] = kSendPointKeep;
    }
}
}  // namespace

bool ApplySendPoints(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    // The choices are in the globals, so they outlast the window; command is not used after
    // closing.
    if (command) command->CloseWindow();
    // The channel's send rights: input section 10, output section 8.
    struct SendLock : CUICtrlLockTargetChSelf {
        SendLock()
        {
            mInputMask = 10;
            mOutputMask = 8;
        }
    } lock;
    ApplyChoices(gAuxSendPointChoices, 8, kTargetChAux, kChPrmAuxSendPoint, lock);
    ApplyChoices(gMtxSendPointChoices, 4, kTargetChMtx, kChPrmMtxSendPoint, lock);
    return true;
}

// ---- the popup

namespace {
void DrawSendPointsBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetBackColor(32);
    port.FillRect(0, 0, 702, 30);
    // There are only two matrix pairs, so no holder covers the right side from y 180 down; it gets
    // the name and row colours to continue the grid.
    port.SetBackColor(66);
    port.FillRect(352, 180, 409, 326);
    port.SetBackColor(63);
    port.FillRect(410, 180, 702, 326);
    port.SetForeColor(0);
    port.SetBackColor(0);
    port.DrawLine(57, 0, 57, 326);
    port.DrawLine(409, 0, 409, 326);
    port.FillRect(350, 0, 352, 326);
    for (const int y : {30, 104, 178, 252}) port.FillRect(0, y, 702, y + 2);
    for (const int y : {215, 289}) port.FillRect(352, y, 702, y + 2);
    port.DrawLine(0, 326, 702, 326);
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont14p);
    port.SetForeColor(35);
    port.SetBackColor(32);
    for (const int x : {107, 459}) {
        port.MoveTo(x, 10);
        port.DrawString("SET SEND POINTS for CH1-32");
    }
}

}  // namespace

const CHMIScript& SendPointsPopupScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopup>(HMIPt(-1, -1), HMISz(-1, 381), "ALL CH SEND POINTS", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CHMIPaneScript>(HMIPt(0, 0), HMINativeDrawScript<&DrawSendPointsBackground>());
                // Each holder is 72 high (two rows of 35 and a gap of 2) and a 2 pixel line makes
                // the step 74; the first buses are 0, 2, 4 and 6.
                for (int pair = 0; pair < 4; ++pair)
                    b.Add<CSendPointPaneAuxSendHolder>(HMIPt(0, 32 + 74 * pair), HMISz(350, 72), 2 * pair);
                for (int pair = 0; pair < 2; ++pair)
                    b.Add<CSendPointPaneMtxSendHolder>(HMIPt(352, 32 + 74 * pair), HMISz(350, 72), 2 * pair);
                b.Add<CLCDFKeyCmdr>(6, "CANCEL", &FKeyCloseWindow, 0);
                b.Add<CLCDFKeyCmdr>(7, "OK", &ApplySendPoints, 0);
            })
            .Build();
    return script;
}
