/*
 * Shows which effect units, graphic EQs and external inserts sit on the selected channel. The
 * channel's kind and index become one insert point number, each unit's stored point is compared
 * with it, and the outcome per unit is cached in mStates. Drawing and pressing work from that
 * cache, not from the parameters. UpdateInsertState refills it, and Store tells whether anything
 * differs, which is the answer RefreshCache passes on.
 */
#include "console/screens/channel/ChDispInsert.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/PrmId.h"
#include "console/params/notify/PrmNotifiers.h"
#include "console/params/store/PrmRW.h"
#include "console/params/target/FxTarget.h"
#include "console/kit/ScreenOpeners.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/widgets/ui/UISelectedCh.h"

namespace {

// Must equal the length of mStates and of the local state arrays, which the loops index without
// another check.
constexpr int kUnits = 4;
constexpr int kCursorBack = 64;
constexpr int kOnColour = 37, kOffColour = 15;

// Effect prm 3: both inputs share input A's switch; prm 4: switch, prm 5: point (sub = input).
constexpr int kFxShared = 3, kFxSwitch = 4, kFxPoint = 5;
constexpr int kGeqSwitch = 4, kGeqPoint = 5;
constexpr int kExtSwitch = 2, kExtPoint = 3;

// Indexed by four bits: 1 for input A inserted here, 2 for input B inserted here, 4 for A on, 8
// for B on. Both inserted with only A on gives 1 + 2 + 4 = 7, so state 5; both on gives 15, so
// state 6.
constexpr uint8_t kFxStates[16] = {0, 1, 3, 5, 0, 2, 3, 5, 0, 1, 4, 5, 0, 2, 4, 6};

int Read(int block, int unit, int sub, int prm)
{
    return gCurPrmRW ? gCurPrmRW->Get(ScenePrmId::Make(block, unit, sub, prm)) : 0;
}

void DrawBlockBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(3, 8);
    port.DrawString("FX/GEQ");
    port.MoveTo(3, 25);
    port.DrawString("EXT FX");
}

}  // namespace

// index is not range-checked, so it must fit its kind: aux index 2 gives 36, but 16 would give 50,
// the number of the first matrix.
int ChInsertPoint(int kind, int index)
{
    switch (kind) {
    case kTargetChCh: return index;
    case kTargetChMain: return 32 + index;
    case kTargetChAux: return 34 + index;
    case kTargetChMtx: return 50 + index;
    case kTargetChMainC: return 54;
    default: return -1;
    }
}

// point must not be negative. The caller rules that out here, while GeqInsertState tests for it
// itself.
int FxInsertState(int unit, int point)
{
    int idx = 0;
    if (Read(kPrmBlockFx, unit, 0, kFxPoint) == point) idx = Read(kPrmBlockFx, unit, 0, kFxSwitch) == 0 ? 1 : 5;
    if (Read(kPrmBlockFx, unit, 1, kFxPoint) == point) {
        idx |= 2;
        const int sub = Read(kPrmBlockFx, unit, 0, kFxShared) == 0 ? 1 : 0;
        if (Read(kPrmBlockFx, unit, sub, kFxSwitch) != 0) idx |= 8;
    }
    return kFxStates[idx];
}

int GeqInsertState(int unit, int point)
{
    if (point < 0 || Read(kPrmBlockGeq, unit, 0, kGeqPoint) != point) return 0;
    return Read(kPrmBlockGeq, unit, 0, kGeqSwitch) != 0 ? 2 : 1;
}

// An external insert that is switched off counts as not inserted, so unlike the other two kinds it
// has no "inserted but off" state.
bool ExtInsInserted(int unit, int point)
{
    return Read(kPrmBlockExtIns, unit, 0, kExtSwitch) != 0 && Read(kPrmBlockExtIns, unit, 0, kExtPoint) == point;
}

// ---- the cursors

CChDispCrsInsert::CChDispCrsInsert(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsEnterAction(stream, parent), CTargetChListener(gSelTargetCh), CPrmListener(static_cast<CHMIPane*>(this))
{
}

CChDispCrsInsert::~CChDispCrsInsert() { DetachAnchor(); }

void CChDispCrsInsert::ReadRest(CDataStream& stream)
{
    CLCDCrsEnterAction::ReadRest(stream);
    // Told after every flush, whichever unit parameter changed.
    if (gPrmNotifierScene) gPrmNotifierScene->AttachWhole(this);
    // The first fill waits until here because the constructor of this class could not reach a
    // derived UpdateInsertState.
    UpdateInsertState();
}

void CChDispCrsInsert::OnTargetChChanged() { CPrmListener::Update(); }

int CChDispCrsInsert::InsertPoint() const
{
    const CTargetChServer* server = GetServer();
    return server ? ChInsertPoint(server->GetKind(), server->GetIndex()) : -1;
}

bool CChDispCrsInsert::Store(const std::array<uint8_t, 4>& states)
{
    if (states == mStates) return false;
    mStates = states;
    return true;
}

// The fill erases the digits of units that are no longer inserted. The background then turns
// transparent, so the digits the derived classes draw next keep the fill around them.
void CChDispCrsInsert::DrawSelf(CHMIGraphPort& port)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetBackColor(kCursorBack);
    port.FillRect(GetLocalBounds());
    port.SetBackTransparent();
}

void CChDispCrsInsert::DrawDigit(CHMIGraphPort& port, int unit, int colour)
{
    if (colour >= 0) port.SetForeColor(colour);
    port.MoveTo(1 + 10 * unit, 2);
    const char digit[2] = {static_cast<char>('1' + unit), 0};
    port.DrawString(digit);
}

bool CChDispCrsInsert::OnEnter()
{
    // The target is chosen before the rack opens. With no unit inserted the target stays as it
    // was, and the page is still requested.
    const int page = SelectFirstUnit();
    return gOpenRackTab && gOpenRackTab(page);
}

bool CChDispCrsFxIns::UpdateInsertState()
{
    const int point = InsertPoint();
    std::array<uint8_t, 4> states{};
    if (point >= 0)
        for (int u = 0; u < kUnits; ++u) states[u] = static_cast<uint8_t>(FxInsertState(u, point));
    return Store(states);
}

void CChDispCrsFxIns::DrawSelf(CHMIGraphPort& port)
{
    CChDispCrsInsert::DrawSelf(port);
    for (int u = 0; u < kUnits; ++u) {
        const int s = mStates[u];
        // The even states are the "on" ones. State 5 takes the off colour, so a unit with both
        // inputs inserted lights up only when both are on.
        if (s) DrawDigit(port, u, s == 2 || s == 4 || s == 6 ? kOnColour : kOffColour);
    }
}

int CChDispCrsFxIns::SelectFirstUnit()
{
    for (int u = 0; u < kUnits; ++u)
        if (mStates[u]) {
            GetTargetFxServer().Select(u, 0, false);
            break;
        }
    return kRackTabFx;
}

bool CChDispCrsGeqIns::UpdateInsertState()
{
    const int point = InsertPoint();
    std::array<uint8_t, 4> states{};
    for (int u = 0; u < kUnits; ++u) states[u] = static_cast<uint8_t>(GeqInsertState(u, point));
    return Store(states);
}

void CChDispCrsGeqIns::DrawSelf(CHMIGraphPort& port)
{
    CChDispCrsInsert::DrawSelf(port);
    for (int u = 0; u < kUnits; ++u)
        if (mStates[u]) DrawDigit(port, u, mStates[u] == 2 ? kOnColour : kOffColour);
}

int CChDispCrsGeqIns::SelectFirstUnit()
{
    for (int u = 0; u < kUnits; ++u)
        if (mStates[u]) {
            GetTargetGeqServer().Select(u, false);
            break;
        }
    return kRackTabGeq;
}

bool CChDispCrsExtIns::UpdateInsertState()
{
    const int point = InsertPoint();
    std::array<uint8_t, 4> states{};
    if (point >= 0)
        for (int u = 0; u < kUnits; ++u) states[u] = ExtInsInserted(u, point) ? 1 : 0;
    return Store(states);
}

void CChDispCrsExtIns::DrawSelf(CHMIGraphPort& port)
{
    CChDispCrsInsert::DrawSelf(port);
    // A listed unit is on by definition, so one colour is enough and -1 keeps the port's current
    // one.
    for (int u = 0; u < kUnits; ++u)
        if (mStates[u]) DrawDigit(port, u, -1);
}

int CChDispCrsExtIns::SelectFirstUnit()
{
    for (int u = 0; u < kUnits; ++u)
        if (mStates[u]) {
            GetTargetExtInsServer().Select(u, false);
            break;
        }
    return kRackTabExtFx;
}

// ---- the block

const CHMIScript& ChDispInsertScript()
{
    // Built once, on the first call. The cursors are 42 by 15, so x 38 and 82 and y 4 and 21 leave
    // gaps of 2 pixels: 38 + 42 = 80, 4 + 15 = 19.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        const int w = CChDispCrsInsert::kWidth, h = CChDispCrsInsert::kHeight;
        b.Add<CChDispCrsFxIns>(HMIPt(38, 4)).Add<PaneSize>(w, h);
        b.Add<CChDispCrsGeqIns>(HMIPt(82, 4)).Add<PaneSize>(w, h);
        b.Add<CChDispCrsExtIns>(HMIPt(38, 21)).Add<PaneSize>(w, h);
        return b.Build();
    }();
    return script;
}

const uint8_t* ChDispInsertDraw() { return HMINativeDrawScript<&DrawBlockBackground>(); }
